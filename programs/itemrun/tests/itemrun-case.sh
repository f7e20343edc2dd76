#!/bin/sh
# One itemrun case, from what its batch (itemrun-batch.sh) left in its folder: what it printed, its exit
# code against the expected one and, when a golden summary is named, summary.txt against it line for line.
# Usage: itemrun-case.sh BUILD_DIR CASE EXPECTED_EXIT GOLDEN|-
set -u
. "${0%/*}/print_file.sh"
build=$1 case=$2 expected=$3 golden=$4
out=$build/programs/itemrun/cases/$case
[ -f "$out/run.log" ] && print_file "$out/run.log"
if [ ! -f "$out/exit-code.txt" ]; then
    echo "$case: no exit code recorded: its batch did not run it"
    exit 1
fi
read -r code <"$out/exit-code.txt"
if [ "$code" = crashed ]; then
    print_file "$out/crash.txt"
    echo "itemrun crashed, expected exit $expected"
    exit 1
fi
if [ "$code" != "$expected" ]; then
    echo "itemrun exited with $code, expected $expected"
    exit 1
fi
if [ "$golden" != "-" ]; then
    cmp -s "$golden" "$out/summary.txt" ||
        { diff -u "$golden" "$out/summary.txt"; echo "summary.txt differs from $golden"; exit 1; }
fi
echo "$case: exit $code as expected"
