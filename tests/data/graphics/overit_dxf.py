"""Loads a DXF file with ezdxf, runs its audit and prints what the drawing tests check, one
fact per line:
  errors N / fixes N / version V
  layer NAME COLOR ON|OFF
  entity LAYER TYPE COUNT
  vertices LAYER COUNT          (vertices of the polylines on the layer)
  text LAYER VALUE              (every TEXT with its \\U+XXXX escapes decoded, as CAD
                                 programs display them)
Exit code 3 when ezdxf cannot be imported, 1 when the file cannot be loaded."""
import sys
from collections import Counter

try:
    import ezdxf
    from ezdxf.lldxf.encoding import decode_dxf_unicode
except ImportError:
    sys.exit(3)

try:
    doc = ezdxf.readfile(sys.argv[1])
except Exception as e:  # a structural error of the file
    print("load-error", type(e).__name__, e)
    sys.exit(1)

auditor = doc.audit()
print("errors", len(auditor.errors))
for err in auditor.errors:
    print("error-text", err.message)
print("fixes", len(auditor.fixes))
print("version", doc.dxfversion)
for layer in doc.layers:
    print("layer", layer.dxf.name, layer.color, "OFF" if layer.is_off() else "ON")
pocty = Counter()
vrcholy = Counter()
for e in doc.modelspace():
    pocty[(e.dxf.layer, e.dxftype())] += 1
    if e.dxftype() == "POLYLINE":
        vrcholy[e.dxf.layer] += len(e.vertices)
    if e.dxftype() == "TEXT":
        print("text", e.dxf.layer, decode_dxf_unicode(e.dxf.text))
for (vrstva, typ), n in sorted(pocty.items()):
    print("entity", vrstva, typ, n)
for vrstva, n in sorted(vrcholy.items()):
    print("vertices", vrstva, n)
