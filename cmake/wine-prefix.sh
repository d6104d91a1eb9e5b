#!/bin/sh
# wine-prefix.sh init|stop|running|pid PREFIX [SECONDS] - init creates the build's Wine
# prefix (once, completely, under a lock, so that parallel callers never start Wine on a
# half-made prefix) and starts one wineserver for a run: kept alive until stop ends it, or,
# with SECONDS, one that ends by itself that many seconds after the prefix's last program
# (wineserver -p); stop ends the prefix's wineserver so nothing outlives the run; running
# tells (exit status 0) whether a wineserver serves the prefix now, pid prints its process id.
set -eu
action=$1
# Wine takes only an absolute prefix.
case "$2" in /*) WINEPREFIX=$2 ;; *) WINEPREFIX=$PWD/$2 ;; esac
export WINEPREFIX
. "$(dirname "$0")/wine-env.sh"
case "$action" in
  init)
    mkdir -p "$(dirname "$WINEPREFIX")"
    exec 9>"$WINEPREFIX.lock"
    if ! flock -w 600 9; then
      echo "wine-prefix.sh: waited 600 s for another run making $WINEPREFIX" >&2
      exit 1
    fi
    # system.reg appears half way through wineboot; the marker only once the prefix is whole.
    if [ ! -f "$WINEPREFIX/.qln-complete" ]; then
      rm -rf "$WINEPREFIX"
      mkdir -p "$WINEPREFIX"
      timeout 300 wineboot -i </dev/null >/dev/null 2>&1 9>&- || true
      timeout 300 wineserver -w 9>&- || true
      [ -f "$WINEPREFIX/system.reg" ] || { echo "wine-prefix.sh: could not create the Wine prefix $WINEPREFIX" >&2; exit 1; }
      touch "$WINEPREFIX/.qln-complete"
    fi
    # Detached from our output, so that a caller waiting for it to close is not held up.
    # Fails only when one already runs, which then keeps its own lifetime.
    wineserver -p${3:-} </dev/null >/dev/null 2>&1 9>&- || true
    # Start the prefix's services now, away from our output: started by the first test
    # instead, they would inherit its pipes and hold the test runner up.
    timeout 300 wineboot </dev/null >/dev/null 2>&1 9>&- || true
    ;;
  stop)
    wineserver -k 2>/dev/null || true
    ;;
  running|pid)
    # A wineserver runs in a folder named after its prefix's device and inode.
    [ -d "$WINEPREFIX" ] || exit 1
    id=$(printf 'server-%x-%x' $(stat -c '%d %i' "$WINEPREFIX"))
    # Built-in reads only: a busy machine has hundreds of processes, and a command for each
    # would cost the warm start a third of a second.
    for p in /proc/[0-9]*; do
      read -r comm 2>/dev/null <"$p/comm" || continue
      case "$comm" in wineserver*) ;; *) continue ;; esac
      case "$(readlink "$p/cwd" 2>/dev/null)" in
        */"$id") [ "$action" = pid ] && echo "${p#/proc/}"; exit 0 ;;
      esac
    done
    exit 1
    ;;
  *)
    echo "usage: wine-prefix.sh init|stop|running|pid PREFIX [SECONDS]" >&2
    exit 2
    ;;
esac
