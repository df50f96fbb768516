#!/usr/bin/env bash
# Runs the CTest tests of one built tree as CI runs them and sums them up:
#   run-ctest.sh <tree> <phase>
# Under Xvfb, each case in shuffled order with the seed QLM_TEST_SEED; ends with status 0 only when every case each program lists
# ran and passed (scripts/test-cases.py says what was lost).
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
tree=$1 phase=$2
seed=${QLM_TEST_SEED:?"the seed of the cases' order"}

# -noreset: an X server that resets when its last client leaves refuses
# the connections of tests that start during the reset.
runner=(xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset"
  env QT_QPA_PLATFORM=offscreen LP_NUM_THREADS=2 GTEST_RANDOM_SEED="$seed"
  LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp")

rm -rf "$tree/test-reports"
"${runner[@]}" ctest --test-dir "$tree" --output-on-failure --test-output-size-failed 4000000 \
  --test-output-truncation middle --output-junit "$tree/test-reports/ctest.junit" -j "$(nproc)"
status=$?
/usr/bin/python3 "$root/scripts/test-cases.py" "$phase" "$tree" "${runner[@]}" || status=1
exit $status
