#!/usr/bin/env bash
# Import Item Files from TWMAIN's menus (import-parts.brx) on an older part file of three parts for two items:
# both items come into the new job, which is saved; the saved job, read back, holds the two items, and BRX.INI keeps the part
# file kind and its folder for the next import. Then the same with a part file of the duct program (.CDP).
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

# drive_job BRX NAME WHAT WINERUN...: runs the drive, then reads the job it saved as NAME (`job`) back into `read`;
# the script ends at a failed drive or when no such job was saved.
drive_job() {
    local brx=$1 name=$2 what=$3
    shift 3
    bash "$here/../brxdrive.sh" "$build" "$install" "$brx" "$@" || exit $?
    job=$(find "$install" -iname "$name.BXJ" | head -n 1)
    check "$what" "[ -n '$job' ]"
    [ -n "$job" ] || exit 1
    read=$("$@" "$build/programs/main/job_reader.exe" "$(windows "$install")" "$(windows "$job")" | tr -d '\r')
    echo "$read"
}

PARTS=$(scripted "$install/drops/three.prt")
export PARTS
drive_job "$here/import-parts.brx" 'Imported Parts' "the job was saved" "$@"
check "the saved job holds the two imported items" "grep -qx 'items 2' <<<\"\$read\""
# What the answers gave, whatever the number of questions: the two parts and the item whose records name a
# material of older number have the material and gauge taken for them; the third part, which names none, has
# none; the seam its item file names is carried by the saved job.
materials=$("$@" "$build/programs/main/drive_fixture.exe" "$(windows "$install")" materials "$(windows "$job")" | tr -d '\r')
echo "$materials"
check "the parts and the item that name a material have the one taken for them" \
    "[ \"\$(grep -c 'material Galvanised steel gauge 0\.6' <<<\"\$materials\")\" = 3 ]"
check "the part that names no material has none" "[ \"\$(grep -c '^part material - gauge -' <<<\"\$materials\")\" = 1 ]"
check "the saved job carries the item file's seam PITTS, added when asked" "grep -aq PITTS '$job'"
check "BRX.INI keeps the part file kind" "tr -d '\r' <'$install/BRX.INI' | grep -qx 'KTP IMPORT=KTP'"
check "BRX.INI keeps the part file folder" "tr -d '\r' <'$install/BRX.INI' | grep -qx 'PART DIR=$(windows "$install/drops/" | tr '\\\\' /)'"

# The duct program's part file (import-cdp.brx): two items naming the catalogue's round straight, three and
# two of it; the dialog offers the three kinds, the file comes into a new job, saved and read back.
straight=$(windows "$install/catalogue/ducts/Round straight.ITM")
{
    for quantity in 3 2; do
        printf 'ITEM_START\r\nITEMHEADER_START\r\nITEMFILE\r\n%s\r\nQUANTITY\r\n%s\r\nITEMHEADER_END\r\nITEM_END\r\n' \
            "$straight" "$quantity"
    done
} >"$install/drops/Run.cdp"
RUN=$(scripted "$install/drops/Run.cdp")
export RUN
drive_job "$here/import-cdp.brx" 'Imported Run' "the duct program's job was saved" "$@"
check "the saved job holds the two items of the part file" "grep -qx 'items 2' <<<\"\$read\""
check "with the part file's quantities" "[ \"\$(cut -d'|' -f2 <<<\"\$read\" | head -n 2 | tr '\n' ' ')\" = '3 2 ' ]"
check "BRX.INI keeps the duct program's kind" "tr -d '\r' <'$install/BRX.INI' | grep -qx 'KTP IMPORT=MERIDIAN'"
exit $failed
