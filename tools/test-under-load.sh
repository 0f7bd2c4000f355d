#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the whole ctest suite of a built preset under three regimes, several times each, and says
# how many runs of each passed: all cores on an idle machine, one core, and every core busy with
# a spinning process. A test whose outcome depends on the machine's speed or load fails here
# sooner or later. Exits non-zero when any run failed.
#
#   tools/test-under-load.sh [preset] [runs]      defaults: default 3
#
# Build first (tools/build.sh), so that every run is a test run. The log of each run is kept in
# build/<preset>/load-runs/.
set -uo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
runs="${2:-3}"
cores="$(nproc)"
logs="build/$preset/load-runs"
mkdir -p "$logs"

spinners=()
stop_spinners() {
  if [ ${#spinners[@]} -ne 0 ]; then kill "${spinners[@]}" 2>/dev/null; wait "${spinners[@]}" 2>/dev/null; fi
  spinners=()
}
trap stop_spinners EXIT

# One busy process per core, each a shell loop that never sleeps.
start_spinners() {
  for ((k = 0; k < cores; ++k)); do
    bash -c 'while :; do :; done' &
    spinners+=("$!")
  done
}

run_ctest() {  # regime, run number, parallel jobs, command prefix...
  local regime="$1" run="$2" jobs="$3"
  shift 3
  local log="$logs/$regime-$run.log"
  if "$@" ctest --preset "$preset" -j "$jobs" --output-on-failure > "$log" 2>&1; then
    echo "  $regime run $run: passed ($(grep -m1 'tests passed' "$log"))"
    return 0
  fi
  echo "  $regime run $run: FAILED ($(grep -m1 'tests passed' "$log" || echo 'no summary'))"
  sed -n '/The following tests FAILED/,$p' "$log" | sed 's/^/    /'
  return 1
}

declare -A passed=()
failures=0
for regime in all-cores one-core busy; do
  passed[$regime]=0
  for ((run = 1; run <= runs; ++run)); do
    case "$regime" in
      all-cores) run_ctest "$regime" "$run" "$cores" ;;
      one-core) run_ctest "$regime" "$run" 4 taskset -c 0 ;;
      busy)
        start_spinners
        run_ctest "$regime" "$run" "$cores"
        result=$?
        stop_spinners
        (exit "$result")
        ;;
    esac
    if [ $? -eq 0 ]; then passed[$regime]=$((passed[$regime] + 1)); else failures=$((failures + 1)); fi
  done
done

echo "Passed: all cores ${passed[all-cores]}/$runs, one core ${passed[one-core]}/$runs," \
     "every core busy ${passed[busy]}/$runs (logs in $logs)"
[ "$failures" -eq 0 ]
