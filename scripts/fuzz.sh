#!/usr/bin/env bash
# Fuzzes the readers with libFuzzer: `bash scripts/fuzz.sh [TARGET|all] [SECONDS]` (default all
# targets, 600 s each). Targets are fuzz/<name>.cpp, built with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/. The seed corpus comes from examples/, the test
# data and, when build/tests/kartavo-generator exists, a generated network. The growing corpus
# stays in build-fuzz/corpus/<name>/; a crash, hang, leak or sanitizer report is saved as
# build-fuzz/artifacts/<name>/crash-* (or timeout-*, leak-*, oom-*) and fails the script.
# Each run ends with a line "fuzz: <name>: <executions> executions in <seconds> s".
set -euo pipefail
cd "$(dirname "$0")/.."
cil="${1:-all}"
sekundy="${2:-600}"

cxx=""
for c in clang++ clang++-14; do
  if command -v "$c" >/dev/null 2>&1; then cxx="$c"; break; fi
done
[ -n "$cxx" ] || { echo "fuzz: clang++ is not installed (bash scripts/bootstrap.sh)"; exit 2; }

launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
b=build-fuzz
cmake -S . -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DKARTAVO_SANITIZE=address -DKARTAVO_FUZZ=ON -DKARTAVO_GUI=OFF -DKARTAVO_TESTS=OFF -DKARTAVO_BENCH=OFF \
  "${launcher[@]}" >/dev/null

targets=()
for f in fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
if [ "$cil" != all ]; then
  printf '%s\n' "${targets[@]}" | grep -qx "$cil" || { echo "fuzz: no target $cil (${targets[*]})"; exit 2; }
  targets=("$cil")
fi
cmake --build "$b" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

# Seeds: the first byte of the raw, coordinate and supplementary targets chooses the units.
seed() { # target file [first-byte-in-octal]
  local d="$b/seeds/$1"
  mkdir -p "$d"
  local n
  n="$d/$(basename "$2")"
  if [ -n "${3:-}" ]; then { printf "\\$3"; cat "$2"; } >"$n"; else cp "$2" "$n"; fi
}
rm -rf "$b/seeds"
gen=""
if [ -x build/tests/kartavo-generator ]; then
  gen="$b/generated"; rm -rf "$gen"; mkdir -p "$gen"
  build/tests/kartavo-generator --out "$gen" --points 12 >/dev/null 2>&1 || gen=""
fi
for t in "${targets[@]}"; do
  mkdir -p "$b/seeds/$t"
  case "$t" in
  surova_mtx) for f in examples/*/*.mtx ${gen:+$gen/*.mtx}; do seed "$t" "$f" 001; done ;;
  surova_asc) for f in examples/*/*.asc ${gen:+$gen/*.asc}; do seed "$t" "$f" 001; done ;;
  souradnice)
    for f in examples/*/*_fixni.txt examples/*/*_pravda.txt; do seed "$t" "$f" 000; done
    for f in examples/site/site_fixni.txt; do seed "$t" "$f" 140; done ;;  # YXZ, transformation points
  meritko) for f in examples/*/*_meritko.txt; do seed "$t" "$f"; done ;;
  doplnek)
    seed "$t" examples/supplement/supplement_doplnek_smernik.txt 001
    seed "$t" examples/supplement/supplement_doplnek_delka.txt 041
    seed "$t" examples/supplement/supplement_doplnek_prevyseni.txt 101 ;;
  projekt) for f in examples/*/*.kpj; do seed "$t" "$f"; done ;;
  nastaveni)
    for v in 0 1 -1 2 0.5 1E-6 1000000 abc; do printf "\\001%s" "$v" >"$b/seeds/$t/v$v"; printf "\\041%s" "$v" >"$b/seeds/$t/w$v"; printf "\\222%s" "$v" >"$b/seeds/$t/x$v"; done ;;  # 146: the first reliability setting
  text) for f in examples/*/*.mtx examples/*/*.kpj; do seed "$t" "$f"; done ;;
  esac
done

status=0
for t in "${targets[@]}"; do
  mkdir -p "$b/corpus/$t" "$b/artifacts/$t"
  log="$b/artifacts/$t/last.log"
  set +e
  ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$b/fuzz/fuzz_$t" -max_total_time="$sekundy" -timeout=20 -rss_limit_mb=2048 -max_len=200000 \
      -artifact_prefix="$b/artifacts/$t/" -print_final_stats=1 "$b/corpus/$t" "$b/seeds/$t" >"$log" 2>&1
  rc=$?
  set -e
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  secs="$(sed -n 's/^stat::slowest_unit_time_sec.*//p;s/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)"
  echo "fuzz: $t: ${runs:-?} executions in ${secs:-$sekundy} s$( [ $rc -ne 0 ] && echo " -- FAILED, see $log")"
  [ $rc -ne 0 ] && status=1
done
exit $status
