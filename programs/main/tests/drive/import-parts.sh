#!/usr/bin/env bash
# Import Item Files from TWMAIN's menus (import-parts.brx) on an older part file of three parts for two items:
# both items come into the new job, which is saved; the saved job, read back, holds the two items, and BRX.INI keeps the part
# file kind and its folder for the next import.
# Usage: import-parts.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch-installation.sh"
mkdir -p "$install/drops"
# The part file of three parts, two of them one item's, with its item file beside it.
cp "$here/../../../../costing/imports/tests/fixtures/three.prt" "$here/../../../../costing/imports/tests/fixtures/three.itm" \
    "$install/drops/"

PARTS=$(scripted "$install/drops/three.prt") bash "$here/../brxdrive.sh" "$build" "$install" "$here/import-parts.brx" "$@"
code=$?
[ $code -eq 0 ] || exit $code

job=$(find "$install" -iname 'Imported Parts.BXJ' | head -n 1)
check "the job was saved" "[ -n '$job' ]"
[ -n "$job" ] || exit 1
read=$("$@" "$build/programs/main/job_reader.exe" "$(windows "$install")" "$(windows "$job")" | tr -d '\r')
echo "$read"
check "the saved job holds the two imported items" "grep -qx 'items 2' <<<\"\$read\""
check "BRX.INI keeps the part file kind" "tr -d '\r' <'$install/BRX.INI' | grep -qx 'KTP IMPORT=KTP'"
check "BRX.INI keeps the part file folder" "tr -d '\r' <'$install/BRX.INI' | grep -qx 'PART DIR=$(windows "$install/drops/" | tr '\\\\' /)'"
exit $failed
