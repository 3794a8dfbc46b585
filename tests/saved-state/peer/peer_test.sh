#!/usr/bin/env bash
# Checks the save codec against the platform's own binary formatter (Mono), both ways:
# files the peer writes must dump to the peer's JSON, and files we write from that JSON must
# read back in the peer to the same JSON. Exits 77 (skipped) when Mono is not installed.
# Usage: peer_test.sh TOOL PEER_SOURCE WORK_DIR
set -euo pipefail
tool=$1 source=$2 work=$3
if ! command -v mcs >/dev/null || ! command -v mono >/dev/null; then
  echo "SKIPPED: mcs/mono not installed (scripts/install-deps.sh test)"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work/ours"
mcs -nologo -out:"$work/Assembly-CSharp.exe" "$source"
mono "$work/Assembly-CSharp.exe" write "$work/peer"
status=0
for json in "$work"/peer/*.json; do
  name=$(basename "$json" .json)
  if ! "$tool" dump "$work/peer/$name.kelmorgame" | diff -u "$json" - ; then
    echo "FAIL: $name written by the peer does not decode to its JSON"; status=1
  fi
  "$tool" write "$json" "$work/ours/$name.kelmorgame"
  if ! mono "$work/Assembly-CSharp.exe" read "$work/ours/$name.kelmorgame" | diff -u "$json" - ; then
    echo "FAIL: $name written by us does not read back in the peer"; status=1
  fi
  echo "$name: both ways ok"
done
exit $status
