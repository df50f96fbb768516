#!/usr/bin/env bash
# Builds the tests' parallel cases with ThreadSanitizer (build-tsan/) and runs
# them as CI runs a tree; on demand, not part of CI's run:
#   run-thread-sanitizer.sh [<ctest selection> ...]
# The cases are those each test program names with THREADS: its threads, the
# DICOM children and the reading process with several children. Each case
# makes the workers of its path meet inside their work (QlmWorkersMeet), so
# that an unguarded access they share is seen on every run, not on a lucky one.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
tree=${QLM_TSAN_BUILD_DIR:-$root/build-tsan}

# Only the programs that name parallel cases and what they link are built
# (thread_sanitized_tests), through ccache where there is one; QLM_TSAN_JOBS
# limits the compilers run at once on a shared machine.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQLM_THREAD_SANITIZE=ON -DQLM_BUILD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -O1" "-DCMAKE_C_FLAGS_DEBUG=-g1 -O1" "${launcher[@]}" || exit 1
cmake --build "$tree" -j "${QLM_TSAN_JOBS:-$(nproc)}" --target thread_sanitized_tests || exit 1

# Each process, the children a test forks and the reading processes it starts
# among them, writes its reports to a file of its own: a child's standard
# error goes where its parent puts it. The first report ends the process.
logs="$tree/tsan-reports"
rm -rf "$logs"
mkdir -p "$logs"
export TSAN_OPTIONS="log_path=$logs/report:exitcode=86:halt_on_error=1:second_deadlock_stack=1:history_size=7:suppressions=$root/tests/support/tsan.supp"
# VTK's threads (TBB) are not ours: VTK runs its work on the calling thread.
export VTK_SMP_BACKEND_IN_USE=Sequential

export QLM_TEST_SEED=${QLM_TEST_SEED:-$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))}
echo "run-thread-sanitizer: cases in shuffled order, seed $QLM_TEST_SEED"
bash "$root/scripts/run-ctest.sh" "$tree" "thread sanitizer" -L tsan "$@"
status=$?

for report in "$logs"/report.*; do
  [ -e "$report" ] || continue
  echo "run-thread-sanitizer: $report:"
  cat "$report"
  status=1
done
exit $status
