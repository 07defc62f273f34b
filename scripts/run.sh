#!/usr/bin/env bash
# Installs what is missing, builds and starts the desktop program. Without a display it runs
# the command-line adjustment of a shipped sample network instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
bash scripts/build.sh
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/kartavo "$@"
fi
echo "No display is available: adjusting the sample network examples/site/site.kpj with kartavo-cli instead."
mkdir -p build/sample
./build/kartavo-cli adjust examples/site/site.kpj --lang en \
  --report build/sample/site-report.txt --json build/sample/site.json
echo "The report went to build/sample/site-report.txt and the JSON results to build/sample/site.json."
