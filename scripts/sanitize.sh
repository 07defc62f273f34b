#!/usr/bin/env bash
# Sanitizer stages of CI, after the normal suite:
#   asan  AddressSanitizer + UndefinedBehaviorSanitizer (with floating division by zero) build of
#         the core, kartavo-cli and every test program but the windows', and the suite on it
#   tsan  ThreadSanitizer build of the worker and adjustment tests (test_engine), run on it
# `bash scripts/sanitize.sh [asan|tsan]...` (default both). Builds go to build-asan/ and
# build-tsan/. A real sanitizer report fails the stage; a stage that cannot start on this
# machine (the runtime refuses the kernel's memory layout and it cannot be switched off) is
# skipped with a notice instead of failing, and so is a stage that could not end before
# KARTAVO_SANITIZE_DEADLINE (seconds since the epoch; .ci/run sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
stages=("$@")
[ ${#stages[@]} -eq 0 ] && stages=(asan tsan)

launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

configure() { # dir sanitizer
  cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARTAVO_SANITIZE="$2" \
    -DKARTAVO_GUI=OFF -DKARTAVO_BENCH=OFF "${launcher[@]}" >/dev/null
}

# A prefix that lets a sanitized program start here: none, or without address randomisation
# (newer kernels randomise more bits than older sanitizer runtimes accept). Empty output and
# status 1 when neither works.
runner_for() { # probe-program
  if "$1" >/dev/null 2>&1; then echo ""; return 0; fi
  if command -v setarch >/dev/null 2>&1 && setarch "$(uname -m)" -R "$1" >/dev/null 2>&1; then
    echo "setarch $(uname -m) -R"; return 0
  fi
  return 1
}

probe() { # dir sanitizer-flags: a trivial threaded program built with the sanitizer
  mkdir -p "$1/probe"
  printf '#include <thread>\nint main(){int x=0; std::thread t([&]{x=1;}); t.join(); return x-1;}\n' >"$1/probe/p.cpp"
  c++ -std=c++20 -O1 -pthread "$2" "$1/probe/p.cpp" -o "$1/probe/p"
}

for stage in "${stages[@]}"; do
  start=$SECONDS
  # the longest a stage took on a 2-core machine from a fresh clone, with a margin
  case "$stage" in asan) cost=$((40 * 60)) ;; *) cost=$((20 * 60)) ;; esac
  if [ -n "${KARTAVO_SANITIZE_DEADLINE:-}" ] && [ "$(( $(date +%s) + cost ))" -gt "$KARTAVO_SANITIZE_DEADLINE" ]; then
    echo "sanitize: $stage skipped, it would not end within the run's time budget"; continue
  fi
  case "$stage" in
  asan)
    d=build-asan
    configure "$d" address
    if ! probe "$d" -fsanitize=address,undefined 2>/dev/null || ! r="$(runner_for "$d/probe/p")"; then
      echo "sanitize: AddressSanitizer cannot start on this machine; stage skipped"; continue
    fi
    # Leak checking needs ptrace-free process inspection; where it cannot work it is switched
    # off rather than failing every test.
    export ASAN_OPTIONS="abort_on_error=0:detect_stack_use_after_return=0:strict_string_checks=1:check_initialization_order=1"
    if ! ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=1" $r "$d/probe/p" >/dev/null 2>&1; then
      ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"; echo "sanitize: leak checking unavailable here, off"
    fi
    # leaks inside system libraries (fontconfig, loaded by Qt's painter) are not the program's
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    cmake --build "$d" --parallel "$jobs"
    # the address-randomisation setting of the runner is inherited by every test process
    (cd "$d" && $r ctest --output-on-failure --parallel "$jobs" --timeout 900)
    ;;
  tsan)
    d=build-tsan
    configure "$d" thread
    if ! probe "$d" -fsanitize=thread 2>/dev/null || ! r="$(runner_for "$d/probe/p")"; then
      echo "sanitize: ThreadSanitizer cannot start on this machine; stage skipped"; continue
    fi
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
    cmake --build "$d" --parallel "$jobs" --target test_engine
    (cd "$d/tests" && $r ./test_engine --gtest_brief=1)
    ;;
  *) echo "sanitize: unknown stage $stage (asan, tsan)"; exit 2 ;;
  esac
  echo "sanitize: $stage took $((SECONDS - start)) s"
done
