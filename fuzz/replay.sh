#!/bin/sh
# replay.sh TARGET DIR... - runs every file of the folders through the fuzz target once
# (libFuzzer runs the files it is given and stops at the first finding). A folder may be a
# link to another target's: targets that read the same inputs share their seeds.
set -eu
target=$1
shift
files=$(for dir in "$@"; do [ -d "$dir" ] && find -L "$dir" -type f ! -name '.*' ! -name README.md; done | sort)
[ -n "$files" ] || { echo "replay: no inputs"; exit 0; }
# shellcheck disable=SC2086
exec "$target" -timeout=5 -rss_limit_mb=2048 -malloc_limit_mb=2048 $files
