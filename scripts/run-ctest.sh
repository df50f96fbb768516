#!/usr/bin/env bash
# Runs the CTest tests of one built tree as CI runs them and sums them up:
#   run-ctest.sh <tree> <phase> [<ctest selection> ...]
# Under Xvfb, each case in shuffled order with the seed QLM_TEST_SEED; ends
# with status 0 only when every case each program lists ran and passed
# (scripts/test-cases.py says what was lost). A selection (ctest's -R, -L,
# -E ...) runs some of the tests, summed up alone.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
tree=$1 phase=$2
shift 2
selection=("$@")
seed=${QLM_TEST_SEED:?"the seed of the cases' order"}

# GoogleTest's own settings from the caller's environment would filter,
# repeat or cut every process's cases, or send its results elsewhere: its
# flags (GTEST_*), those it takes from a build system's test runner
# (TESTBRIDGE_TEST_ONLY is a filter), its report and temporary folder. The
# run sets those it needs itself.
for variable in $(compgen -e); do
  case $variable in
  GTEST_* | TESTBRIDGE_* | XML_OUTPUT_FILE | TEST_PREMATURE_EXIT_FILE | TEST_TMPDIR)
    echo "run-tests: $phase: $variable=${!variable} from the environment is not used"
    unset "$variable"
    ;;
  esac
done

# -noreset: an X server that resets when its last client leaves refuses
# the connections of tests that start during the reset.
runner=(xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset"
  env QT_QPA_PLATFORM=offscreen LP_NUM_THREADS=2 GTEST_RANDOM_SEED="$seed"
  LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp")

reports="$tree/test-reports"
rm -rf "$reports"
"${runner[@]}" ctest --test-dir "$tree" --output-on-failure --test-output-size-failed 4000000 \
  --test-output-truncation middle --output-junit "$reports/ctest.junit" -j "$(nproc)" "${selection[@]}"
status=$?
# CTest's log of the run, in the order its processes started and ended; the
# summing-up's own ctest call would write over it.
cp "$tree/Testing/Temporary/LastTest.log" "$reports/ctest-run.log" 2>/dev/null
/usr/bin/python3 "$root/scripts/test-cases.py" "$phase" "$tree" "${selection[@]/#/--select=}" "${runner[@]}" || status=1
exit $status
