#!/usr/bin/env bash
# Sets up, builds and runs every test, each case once: first the suites of the
# file readers and decoders under AddressSanitizer and UndefinedBehaviorSanitizer
# (leaks included), then all the others in the optimised build; both under Xvfb
# for the render tests.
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

# The cases of a test program share processes, in shuffled order: one seed for
# the whole run, printed so that QLM_TEST_SEED=<seed> repeats it.
export QLM_TEST_SEED=${QLM_TEST_SEED:-$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))}
echo "run-tests: cases in shuffled order, seed $QLM_TEST_SEED (QLM_TEST_SEED=$QLM_TEST_SEED repeats the order)"

# Each tree's run, summed up: every case named, then the counts.
bash "$root/scripts/run-ctest.sh" "$asan_build" "sanitized tests"
asan_status=$?
phase_done "sanitized tests"
bash "$root/scripts/run-ctest.sh" "$build" "tests"
status=$?
phase_done "tests"

[ $asan_status -eq 0 ] || { echo "sanitizer tests failed"; exit $asan_status; }
exit $status
