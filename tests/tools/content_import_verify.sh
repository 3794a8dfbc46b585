#!/usr/bin/env bash
# The committed content checked offline against its sources by the import tool: word lists,
# photo sizes and shapes against their crop boxes, and CREDITS.md and credits.txt against the
# tables they are written from. Needs Debian's Python with python3-pil; skipped (77) without.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
if ! /usr/bin/python3 -c 'import PIL' 2>/dev/null; then
  echo "SKIPPED: the import tool needs /usr/bin/python3 with python3-pil"
  exit 77
fi
exec /usr/bin/python3 "$root/tools/content-import/content_import.py" verify
