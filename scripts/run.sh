#!/usr/bin/env bash
# Installs what is missing, builds and starts the desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
bash scripts/build.sh
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/kartavo "$@"
fi
echo "No display is available: starting the program under a virtual display (xvfb-run)."
exec xvfb-run -a ./build/kartavo "$@"
