#!/usr/bin/env bash
# Times the start of the program on the sample project until its main window
# shows the project ("Quorvantile 2021R Amostra"): started directly, and
# through the README's run command with everything already set up. Runs under
# one Xvfb display; prints every start and the medians.
#   bash bench/app/start-time.sh [starts of each kind, default 5]
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${QLM_BUILD_DIR:-$root/build}
starts=${1:-5}
sample="${QLM_TEST_DATA:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvantile/testdata}/projects/Amostra.qlm"

command -v xwininfo >/dev/null || { echo "start-time.sh needs xwininfo (Debian package x11-utils)" >&2; exit 1; }

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" bash "$0" "$@"
fi

# Seconds from the start of the command until the window shows the project.
time_start() {
  local begin end
  begin=$(date +%s.%N)
  "$@" >/dev/null 2>&1 &
  local pid=$!
  until xwininfo -root -tree 2>/dev/null | grep -q '"Quorvantile 2021R Amostra"'; do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before showing its window" >&2; return 1; }
    sleep 0.05
  done
  end=$(date +%s.%N)
  pkill -P "$pid" 2>/dev/null
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pkill -x Quorvantile 2>/dev/null
  sleep 0.5
  awk -v begin="$begin" -v end="$end" 'BEGIN { printf "%.2f\n", end - begin }'
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Both commands once, so that the first timed start finds the caches warm.
time_start "$build/app/Quorvantile" "$sample" >/dev/null
time_start bash "$root/scripts/run-program.sh" >/dev/null

direct=() run=()
for ((i = 0; i < starts; ++i)); do
  direct+=("$(time_start "$build/app/Quorvantile" "$sample")")
  run+=("$(time_start bash "$root/scripts/run-program.sh")")
  echo "start $((i + 1)): direct ${direct[-1]} s, run command ${run[-1]} s"
done
d=$(printf '%s\n' "${direct[@]}" | median)
r=$(printf '%s\n' "${run[@]}" | median)
echo "median: direct $d s, run command $r s, ratio $(awk -v d="$d" -v r="$r" 'BEGIN { printf "%.2f", r / d }')"
