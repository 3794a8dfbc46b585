#!/bin/sh
# Runs the game headless on a fresh data folder with a script; passes when the run's exit
# status is the expected one (0 by default) and, if given, its output holds the expected line.
# usage: run-script.sh BRIVOLAN SCRIPT [STATUS [LINE]]
# Extra options for the game come from $BRIVOLAN_OPTIONS (for example --demo).
set -u
game=$1 script=$2 want=${3:-0} line=${4:-}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# shellcheck disable=SC2086  # the options are words on purpose
"$game" --headless --seed 1 --data-dir "$dir/data" ${BRIVOLAN_OPTIONS:-} --script "$script" >"$dir/out.txt" 2>"$dir/log.txt"
status=$?
if [ "$status" -ne "$want" ]; then
  echo "exit status $status, expected $want"; cat "$dir/out.txt" "$dir/log.txt"; exit 1
fi
if [ -n "$line" ] && ! grep -qxF "$line" "$dir/out.txt"; then
  echo "missing line: $line"; cat "$dir/out.txt"; exit 1
fi
exit 0
