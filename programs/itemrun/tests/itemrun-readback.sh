#!/usr/bin/env bash
# The item file of an itemrun case, read back by the harness and written again, must come out byte for byte
# the same (cmp).
# Usage: itemrun-readback.sh BUILD_DIR CASE WINERUN [WINERUN ARGS...]
set -u
build=$1 case=$2
shift 2
out=$build/programs/itemrun/cases/$case
rm -f "$out/again.bin"
# The program's streams go to a file, not to CTest's pipe (see itemrun-case.sh).
"$@" "$build/programs/itemrun/itemrun.exe" --rewrite "Z:$out/item.bin" "Z:$out/again.bin" \
    >"$out/rewrite.log" 2>&1 </dev/null
code=$?
cat "$out/rewrite.log"
[ "$code" = 0 ] || exit 1
cmp "$out/item.bin" "$out/again.bin" || exit 1
echo "$case: item.bin reads back and writes again byte-identical ($(stat -c %s "$out/item.bin") bytes)"
