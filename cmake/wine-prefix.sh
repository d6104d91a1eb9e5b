#!/bin/sh
# wine-prefix.sh init|stop PREFIX - creates the build's Wine prefix (once) and keeps one
# wineserver alive for a run; stop ends that wineserver so nothing outlives the run.
set -eu
action=$1
export WINEPREFIX=$2
export WINEARCH=win32
export WINEDEBUG=-all
export LC_ALL=ja_JP.UTF-8
export WINEDLLOVERRIDES="mscoree=d;mshtml=d"
case "$action" in
  init)
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      mkdir -p "$WINEPREFIX"
      wineboot -i >/dev/null 2>&1 || true
      wineserver -w
    fi
    [ -f "$WINEPREFIX/system.reg" ] || { echo "wine-prefix.sh: could not create the Wine prefix $WINEPREFIX" >&2; exit 1; }
    # Detached from our output, so that a caller waiting for it to close is not held up.
    wineserver -p </dev/null >/dev/null 2>&1 || true  # fails only when one already runs
    # Start the prefix's services now, away from our output: started by the first test
    # instead, they would inherit its pipes and hold the test runner up.
    wineboot </dev/null >/dev/null 2>&1 || true
    ;;
  stop)
    wineserver -k 2>/dev/null || true
    ;;
  *)
    echo "usage: wine-prefix.sh init|stop PREFIX" >&2
    exit 2
    ;;
esac
