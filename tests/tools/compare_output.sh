#!/bin/sh
# compare_output.sh EXPECTED COMMAND... - runs COMMAND (for at most 60 s) and compares its
# stdout byte for byte with the file EXPECTED; a difference is shown, and fails.
set -u
expected=$1
shift
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
if ! timeout 60 "$@" >"$actual"; then
  echo "compare_output.sh: $* failed or ran longer than 60 s" >&2
  exit 1
fi
if ! cmp -s "$expected" "$actual"; then
  echo "compare_output.sh: the output of $* differs from $expected:" >&2
  diff "$expected" "$actual" | head -40 >&2
  exit 1
fi
