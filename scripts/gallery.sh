#!/usr/bin/env bash
# Draws every window of the program offscreen over a sample project, in Czech and English:
# build/gallery/cs/<window class>.png and build/gallery/en/<window class>.png.
# Run after a build (bash scripts/build.sh); it builds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -x build/kartavo ]; then
  echo "gallery: build/kartavo is missing; run bash scripts/build.sh first" >&2
  exit 1
fi
# KARTAVO_GALLERY_SCREEN=1366x768 draws them on a screen of that size (the windows that do not
# fit are named on stderr), into KARTAVO_GALLERY_DIR (default build/gallery); QT_SCALE_FACTOR
# passes through as usual.
out="${KARTAVO_GALLERY_DIR:-build/gallery}"
platform=offscreen
if [ -n "${KARTAVO_GALLERY_SCREEN:-}" ]; then
  cfg="$(mktemp)"
  trap 'rm -f "$cfg"' EXIT
  printf '{"screens":[{"name":"gallery","x":0,"y":0,"width":%s,"height":%s,"logicalDpi":96}]}\n' \
    "${KARTAVO_GALLERY_SCREEN%x*}" "${KARTAVO_GALLERY_SCREEN#*x}" >"$cfg"
  platform="offscreen:configfile=$cfg"
fi
rm -rf "$out"
QT_QPA_PLATFORM="$platform" ./build/kartavo --gallery "${1:-examples/gross/gross.kpj}" "$out"
