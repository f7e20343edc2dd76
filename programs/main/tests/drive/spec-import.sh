#!/usr/bin/env bash
# File > Import > Specifications as a user runs it (spec-import.brx): an exchange file whose specification
# names a connector the shop lacks, edited in the Edit sheet and cancelled; the specification and connector
# files stay byte for byte, with their times.
# Usage: spec-import.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=spec-import
source "$(dirname "$0")/fixture-kit.sh"
mkdir -p "$install/drops" "$install/kept"
run_fixture specs "$(windows "$install/drops/shop.mst")" || exit 1
tables=(Specs.BRX)
for table in "$install/database/"[Cc][Oo][Nn][Nn]*.[Bb][Rr][Xx]; do [ -e "$table" ] && tables+=("$(basename "$table")"); done
for table in "${tables[@]}"; do [ -e "$install/database/$table" ] && cp -p "$install/database/$table" "$install/kept/"; done
export SPECS=$(scripted "$install/drops/shop.mst")
drive spec-import.brx
for table in "${tables[@]}"; do
    if [ -e "$install/kept/$table" ]; then
        check "Cancel leaves $table as it was" "cmp -s '$install/kept/$table' '$install/database/$table'"
        check "Cancel leaves the time of $table" "[ ! '$install/database/$table' -nt '$install/kept/$table' ] && [ ! '$install/database/$table' -ot '$install/kept/$table' ]"
    else
        check "Cancel writes no $table" "[ ! -e '$install/database/$table' ]"
    fi
done
check "the file's connector stays out" "! grep -qa 'Fixture slip' '$install/database/'*"
exit $failed
