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
rm -rf build/gallery
QT_QPA_PLATFORM=offscreen ./build/kartavo --gallery "${1:-examples/gross/gross.kpj}" build/gallery
