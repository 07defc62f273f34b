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
# The windows are drawn on a screen of KARTAVO_GALLERY_SCREEN (default 1920x1080; a window
# larger than it shrinks to it, and one that cannot is named on stderr), into
# KARTAVO_GALLERY_DIR (default build/gallery); QT_SCALE_FACTOR passes through as usual:
#   KARTAVO_GALLERY_SCREEN=1366x768 KARTAVO_GALLERY_DIR=build/gallery-1366 bash scripts/gallery.sh
#   QT_SCALE_FACTOR=2 KARTAVO_GALLERY_SCREEN=2732x1536 KARTAVO_GALLERY_DIR=build/gallery-x2 bash scripts/gallery.sh
out="${KARTAVO_GALLERY_DIR:-build/gallery}"
obrazovka="${KARTAVO_GALLERY_SCREEN:-1920x1080}"
cfg="$(mktemp)"
trap 'rm -f "$cfg"' EXIT
printf '{"screens":[{"name":"gallery","x":0,"y":0,"width":%s,"height":%s,"logicalDpi":96}]}\n' \
  "${obrazovka%x*}" "${obrazovka#*x}" >"$cfg"
platform="offscreen:configfile=$cfg"
rm -rf "$out"
QT_QPA_PLATFORM="$platform" ./build/kartavo --gallery "${1:-examples/gross/gross.kpj}" "$out"
