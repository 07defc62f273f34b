#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug information). Extra arguments go to
# cmake's configure step; KARTAVO_TARGETS="a b" builds only those targets.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null 2>&1; then
  # Paths relative to the checkout, so that clones and work trees share the cache.
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
if [ -n "${KARTAVO_TARGETS:-}" ]; then
  # shellcheck disable=SC2086
  cmake --build build --parallel "$(nproc)" --target ${KARTAVO_TARGETS}
else
  cmake --build build --parallel "$(nproc)"
fi
