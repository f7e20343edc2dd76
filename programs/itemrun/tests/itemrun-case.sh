#!/usr/bin/env bash
# One itemrun case: runs the harness into a fresh output folder, checks its exit code and, when a golden
# summary is named, compares summary.txt with it line for line.
# Usage: itemrun-case.sh BUILD_DIR CASE EXPECTED_EXIT GOLDEN|- WINERUN [WINERUN ARGS...] -- [ITEMRUN ARGS...]
set -u
build=$1 case=$2 expected=$3 golden=$4
shift 4
winerun=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do winerun+=("$1"); shift; done
shift
out=$build/programs/itemrun/cases/$case
rm -rf "$out"
mkdir -p "$out"
# A wineserver that this run happens to start keeps the streams it was given until it ends: it gets a
# file, never CTest's pipe, so that the test ends with the program.
"${winerun[@]}" "$build/programs/itemrun/itemrun.exe" "$@" "--out=Z:$out" >"$out/run.log" 2>&1 </dev/null
code=$?
cat "$out/run.log"
if [ "$code" != "$expected" ]; then
    echo "itemrun exited with $code, expected $expected"
    exit 1
fi
if [ "$golden" != "-" ]; then
    diff -u "$golden" "$out/summary.txt" || { echo "summary.txt differs from $golden"; exit 1; }
fi
echo "$case: exit $code as expected"
