#!/usr/bin/env bash
# Times `kartavo-cli adjust --json --report` on generated networks and prints the wall time,
# the peak memory and where the time went (input and analysis, assembly of the normal
# equations, solves with their factorisations, covariance, the rest of the adjustment, and
# writing the JSON and the report) of each run.
#
#   bash scripts/bench_cli.sh                 fixed 50 200 1000 2000 5000 10000 20000,
#                                             free 200 2000 10000
#   bash scripts/bench_cli.sh 50 200 f2000    only these (an "f" marks a free network)
#   BENCH_LIMIT=600 bash scripts/bench_cli.sh a run is stopped after so many seconds
#
# Needs a build (bash scripts/build.sh). The networks are random layouts with a fixed point
# for every 10 points, at least 8 (the approximate coordinates start from stations near known points),
# every point a station observing its 7 nearest points in two sets,
# noise of 0.3 mgon / 1 mm; they are written under build/bench_cli/ and kept for reuse.
# A free network is the same layout saved as a project whose known points are given but not
# fixed (the datum then comes from the condition rows); making that project takes one
# untimed adjustment of the fixed network.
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
RUNS=("$@")
[ ${#RUNS[@]} -gt 0 ] || RUNS=(50 200 1000 2000 5000 10000 20000 f200 f2000 f10000)
LIMIT=${BENCH_LIMIT:-900}
DIR=build/bench_cli
mkdir -p "$DIR"

# Runs a command and prints "seconds max_rss_kB exit_code cpu_seconds"; its stderr goes to
# last.err. The CPU time (user + system) shows the work itself when the cores are shared.
measure() {
  if [ -x /usr/bin/time ]; then
    local t
    t=$(mktemp)
    local rc=0
    KARTAVO_CASY=1 timeout "$LIMIT" /usr/bin/time -f "%e %M %U %S" -o "$t" "$@" >/dev/null 2>"$DIR/last.err" || rc=$?
    if [ -s "$t" ]; then
      read -r e m u s < <(tail -n 1 "$t")
      echo "$e $m $rc $(awk -v u="$u" -v s="$s" 'BEGIN { printf "%.2f", u + s }')"
    else
      echo "$LIMIT ? $rc ?"
    fi
    rm -f "$t"
  else
    python3 - "$LIMIT" "$@" <<'PY'
import os, subprocess, sys, time
t = time.monotonic()
env = dict(os.environ, KARTAVO_CASY="1")
with open(os.devnull, "w") as out, open("build/bench_cli/last.err", "w") as err:
    p = subprocess.Popen(sys.argv[2:], stdout=out, stderr=err, env=env)
    try:
        _, status, usage = os.wait4(p.pid, 0)
        rc = os.waitstatus_to_exitcode(status)
    except KeyboardInterrupt:
        raise
print(f"{time.monotonic() - t:.2f} {usage.ru_maxrss} {rc} {usage.ru_utime + usage.ru_stime:.2f}")
PY
  fi
}

network() {  # network N -> directory with sit.mtx and sit_fixni.txt
  local n=$1 net="$DIR/net$1"
  if [ ! -f "$net/sit.mtx" ]; then
    mkdir -p "$net"
    local fixed=$(( n / 10 > 8 ? n / 10 : 8 ))
    "$GEN" --out "$net" --points "$n" --fixed "$fixed" --neighbours 7 --random --spacing 150 \
      --seed "$n" --sigma-dir 0.3 --sigma-zen 0.3 --sigma-dist 1 --format mtx >/dev/null
  fi
  echo "$net"
}

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg) (other jobs share the cores: wall times include waiting)"
printf "%7s %5s %9s %8s %8s %9s | %8s %8s %8s %8s %8s %8s %s\n" points datum unknowns "wall s" "cpu s" "peak MiB" \
  analysis assembly solves covar. "rest" output status
for run in "${RUNS[@]}"; do
  datum=fixed
  n=$run
  if [ "${run#f}" != "$run" ]; then datum=free; n=${run#f}; fi
  net=$(network "$n")
  if [ "$datum" = fixed ]; then
    input=("$net/sit.mtx" --fixed "$net/sit_fixni.txt")
  else
    kpj="$net/free.kpj"
    if [ ! -f "$kpj" ]; then
      "$CLI" adjust "$net/sit.mtx" --fixed "$net/sit_fixni.txt" --lang en --save-project "$net/fixed.kpj" \
        >/dev/null 2>&1 || { echo "$run: could not make the project"; continue; }
      # the known points (third block of the project) become given but not fixed
      awk '/^<3>/{b=1; print; next} /^<\/3>/{b=0} b{sub(/[^\t]*$/, "0")} {print}' "$net/fixed.kpj" >"$kpj"
    fi
    input=("$kpj")
  fi
  read -r sec kb rc cpu < <(measure "$CLI" adjust "${input[@]}" --lang en --json "$net/result_$datum.json" \
    --report "$net/report_$datum.txt")
  unknowns="-"
  if [ "$rc" = 0 ] && command -v python3 >/dev/null; then
    unknowns=$(python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(d['n_unknowns'] + d['n_conditions'])" \
      "$net/result_$datum.json")
  fi
  if [ "$kb" = "?" ]; then mib="?"; else mib=$(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }'); fi
  status=ok
  [ "$rc" = 0 ] || status="exit $rc"
  [ "$rc" = 124 ] && status="stopped after $LIMIT s"
  split=$(grep '^times:' "$DIR/last.err" | awk '{printf "%8.2f %8.2f %8.2f %8.2f %8.2f %8.2f", $3, $5, $7, $9, $11, $13}')
  [ -n "$split" ] || split=$(printf "%8s %8s %8s %8s %8s %8s" - - - - - -)
  printf "%7s %5s %9s %8s %8s %9s | %s %s\n" "$n" "$datum" "$unknowns" "$sec" "$cpu" "$mib" "$split" "$status"
  # the processor seconds of the same steps (all threads), which waiting for the cores leaves out
  cpusplit=$(grep '^cpu:' "$DIR/last.err" | awk '{printf "%8.2f %8.2f %8.2f %8.2f %8.2f %8.2f", $3, $5, $7, $9, $11, $13}')
  [ -z "$cpusplit" ] || printf "%7s %5s %9s %8s %8s %9s | %s %s\n" "" "" "" "" "" "" "$cpusplit" "(processor s)"
  counts=$(grep '^times:' "$DIR/last.err" | sed -n 's/.*\(assemblies.*\)$/\1/p')
  [ -z "$counts" ] || printf "%51s %s\n" "" "$counts"
  [ "$rc" = 0 ] || [ "$rc" = 124 ] || grep -v '^times:' "$DIR/last.err" | sed 's/^/    /' >&2
done
