#!/usr/bin/env bash
# Times `kartavo-cli adjust` on generated networks and prints the wall time and the peak
# memory of each run.
#
#   bash scripts/bench_cli.sh [SIZES...]      (default: 50 200 500 1000 2000 points)
#
# Needs a build (bash scripts/build.sh). The networks are random layouts with a fixed point
# for every 10 points, at least 8 (the approximate coordinates start from stations near known points),
# every point a station observing its 7 nearest points in two sets,
# noise of 0.3 mgon / 1 mm; they are written under build/bench_cli/ and kept for reuse.
set -euo pipefail
cd "$(dirname "$0")/.."
CLI=./build/kartavo-cli
GEN=./build/tests/kartavo-generator
for p in "$CLI" "$GEN"; do
  if [ ! -x "$p" ]; then
    echo "$p is missing: build first (bash scripts/build.sh)" >&2
    exit 2
  fi
done
SIZES=("$@")
[ ${#SIZES[@]} -gt 0 ] || SIZES=(50 200 500 1000 2000)
DIR=build/bench_cli
mkdir -p "$DIR"

# Runs a command and prints "seconds max_rss_kB exit_code".
measure() {
  if [ -x /usr/bin/time ]; then
    local t
    t=$(mktemp)
    local rc=0
    /usr/bin/time -f "%e %M" -o "$t" "$@" >/dev/null 2>"$DIR/last.err" || rc=$?
    echo "$(tail -n 1 "$t") $rc"
    rm -f "$t"
  elif command -v python3 >/dev/null; then
    python3 - "$@" <<'PY'
import os, subprocess, sys, time
t = time.monotonic()
with open(os.devnull, "w") as out, open("build/bench_cli/last.err", "w") as err:
    p = subprocess.Popen(sys.argv[1:], stdout=out, stderr=err)
    _, status, usage = os.wait4(p.pid, 0)
print(f"{time.monotonic() - t:.2f} {usage.ru_maxrss} {os.waitstatus_to_exitcode(status)}")
PY
  else
    local s e rc=0
    s=$(date +%s.%N)
    "$@" >/dev/null 2>"$DIR/last.err" || rc=$?
    e=$(date +%s.%N)
    echo "$(echo "$e - $s" | bc) ? $rc"
  fi
}

printf "%8s %8s %10s %10s %12s %8s\n" points stations unknowns "wall s" "peak MiB" status
for n in "${SIZES[@]}"; do
  net="$DIR/net$n"
  if [ ! -f "$net/sit.mtx" ]; then
    mkdir -p "$net"
    fixed=$(( n / 10 > 8 ? n / 10 : 8 ))
    "$GEN" --out "$net" --points "$n" --fixed "$fixed" --neighbours 7 --random --spacing 150 \
      --seed "$n" --sigma-dir 0.3 --sigma-zen 0.3 --sigma-dist 1 --format mtx >/dev/null
  fi
  read -r sec kb rc < <(measure "$CLI" adjust "$net/sit.mtx" --fixed "$net/sit_fixni.txt" --lang en \
    --json "$net/result.json")
  unknowns="-"
  if [ "$rc" = 0 ] && command -v python3 >/dev/null; then
    unknowns=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['n_unknowns'])" "$net/result.json")
  fi
  if [ "$kb" = "?" ]; then mib="?"; else mib=$(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }'); fi
  status=ok
  [ "$rc" = 0 ] || status="exit $rc"
  printf "%8s %8s %10s %10s %12s %8s\n" "$n" "$n" "$unknowns" "$sec" "$mib" "$status"
  [ "$rc" = 0 ] || sed 's/^/    /' "$DIR/last.err" >&2
done
