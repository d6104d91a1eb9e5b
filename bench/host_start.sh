#!/usr/bin/env bash
# host_start.sh [RUNS] - how long the main job takes as a whole process, RUNS times each (5):
# bin/qlnhost --report with no wineserver running (a first run), the same again within the
# keep-alive time (a second run), and the bare host under the warm wineserver (the Wine
# program alone, without the launcher); milliseconds, min / median / max. Ends the
# wineserver of the build's prefix before each first run and when done.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
runs=${1:-5}
case "$runs" in ''|*[!0-9]*|0) echo "host_start.sh: RUNS must be a whole number from 1, not '$runs'" >&2; exit 2 ;; esac
prefix=$root/build/wineprefix
stop() { sh cmake/wine-prefix.sh stop "$prefix"; }
trap stop EXIT
# Builds and makes the prefix first, so that no run pays for them.
QLNHOST_KEEPALIVE=0 bin/qlnhost --report >/dev/null 2>&1

# Milliseconds of one run of the command, its output dropped.
time_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

report() {
  local name=$1
  shift
  local sorted
  sorted=($(printf '%s\n' "$@" | sort -n))
  printf '%-44s %6d %6d %6d   (%s)\n' "$name" "${sorted[0]}" "${sorted[$((${#sorted[@]} / 2))]}" \
    "${sorted[$((${#sorted[@]} - 1))]}" "$*"
}

first=() second=() bare=()
for ((i = 0; i < runs; i++)); do
  stop
  first+=("$(time_ms bin/qlnhost --report)")
  second+=("$(time_ms bin/qlnhost --report)")
  bare+=("$(time_ms build/wine-run.sh build/host/QLNCHECK.EXE --report)")
done
printf '%-44s %6s %6s %6s   (ms, in run order)\n' "bin/qlnhost --report, $runs runs each" min median max
report "first run (no wineserver running)" "${first[@]}"
report "second run (within the keep-alive time)" "${second[@]}"
report "bare host (QLNCHECK.EXE, warm wineserver)" "${bare[@]}"
