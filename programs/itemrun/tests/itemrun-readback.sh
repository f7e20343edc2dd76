#!/bin/sh
# The item file of an itemrun case, read back by the harness and written again (its read-back batch:
# itemrun_readback in CMakeLists.extra.cmake), must come out byte for byte the same (cmp).
# Usage: itemrun-readback.sh BUILD_DIR CASE [WINERUN [WINERUN ARGS...]]   (with WINERUN the read-back runs
# here, on its own, as tests added with add_test rather than itemrun_readback have it)
set -u
. "${0%/*}/print_file.sh"
build=$1 case=$2
shift 2
out=$build/programs/itemrun/cases/$case
log=$build/programs/itemrun/readbacks/$case
if [ $# -gt 0 ]; then
    rm -rf "$log" "$out/again.bin"
    mkdir -p "$log"
    # The program's streams go to a file, not to CTest's pipe (see itemrun-batch.sh).
    "$@" "$build/programs/itemrun/itemrun.exe" --rewrite "Z:$out/item.bin" "Z:$out/again.bin" \
        >"$log/run.log" 2>&1 </dev/null
    echo $? >"$log/exit-code.txt"
fi
[ -f "$log/run.log" ] && print_file "$log/run.log"
code=
[ -f "$log/exit-code.txt" ] && read -r code <"$log/exit-code.txt"
[ -n "$code" ] || { echo "$case: no read-back recorded: its batch did not run it"; exit 1; }
[ "$code" != crashed ] || { print_file "$log/crash.txt"; exit 1; }
[ "$code" = 0 ] || { echo "the read-back exited with $code"; exit 1; }
cmp "$out/item.bin" "$out/again.bin" || exit 1
echo "$case: item.bin reads back and writes again byte-identical ($(stat -c %s "$out/item.bin") bytes)"
