#!/usr/bin/env bash
# Sets up, builds and runs every test: first the file readers, codecs and
# hostile project files under AddressSanitizer and UndefinedBehaviorSanitizer
# (leaks included), then the whole suite; both under Xvfb for the render tests.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${QLM_BUILD_DIR:-$root/build}
asan_build=${QLM_ASAN_BUILD_DIR:-$root/build-asan}
jobs=$(nproc)

# Each phase's wall time and processor time (user + system of the commands it ran).
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
phase_start=0 phase_cpu=0
phase_done() {
  times > "$times_file"  # in this shell: a subshell would count none of its children
  local cpu
  cpu=$(awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/); printf "%d", u[1] * 60 + u[2] + s[1] * 60 + s[2] + 0.5 }' "$times_file")
  echo "run-tests: $1 done after $SECONDS s (phase: $((SECONDS - phase_start)) s wall, $((cpu - phase_cpu)) s processor)"
  phase_start=$SECONDS phase_cpu=$cpu
}

# Benchmarks are run on demand (see the README), not built here.
bash "$root/scripts/setup.sh" -DQLM_BUILD_BENCH=OFF || exit 1
phase_done "set-up and build"

# Line tables (-g1) are all that the sanitizers' reports need; the program
# at -O1 runs the suites about twice as fast as unoptimised and the
# sanitizers stay exact (the tests' own code stays at -O0).
cmake -S "$root" -B "$asan_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQLM_SANITIZE=ON -DQLM_BUILD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -O1" "-DCMAKE_C_FLAGS_DEBUG=-g1 -O1" || exit 1
cmake --build "$asan_build" -j "$jobs" --target sanitized_tests || exit 1
phase_done "sanitized build"

# Both runs under Xvfb, so that the sanitized render suites run too.
# -noreset: an X server that resets when its last client leaves refuses
# the connections of tests that start during the reset.
run_ctest() {
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
    env QT_QPA_PLATFORM=offscreen LP_NUM_THREADS=2 LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp" \
    ctest --test-dir "$1" --output-on-failure -j "$jobs"
}
run_ctest "$asan_build"
asan_status=$?
phase_done "sanitized tests"
run_ctest "$build"
status=$?
phase_done "tests"

[ $asan_status -eq 0 ] || { echo "sanitizer tests failed"; exit $asan_status; }
exit $status
