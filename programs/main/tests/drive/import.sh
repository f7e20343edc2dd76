#!/usr/bin/env bash
# Command 818 on a new installation (import.brx): a tagged-text file naming the job "Tower 9" in the project
# area "Site A", with the installation's round straight and rectangular taper as its items, is imported and
# saved; a third item, whose quantity no count field holds, is left out and its line told in a box. The title
# names the job, the job file lies in the PROJECT folder's "Site A", and BRX.INI keeps the import's folder and
# kind.
# Usage: import.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch-installation.sh"
mkdir -p "$install/drops"
drop="$install/drops/Tower 9.txt"
printf '%s\r\n' JOBHEADER_START JOB_NAME "Tower 9" PROJECTAREA_START "Site A" PROJECTAREA_END PROCESS NEST-NC-PRINT \
    JOBHEADER_END \
    ITEM_START ITEMHEADER_START ITEMFILE "$(windows "$install/catalogue/ducts/Round straight.ITM")" QUANTITY 4 \
    ITEMHEADER_END DIMS_START 500 "" DIMS_END ITEM_END \
    ITEM_START ITEMHEADER_START ITEMFILE "$(windows "$install/catalogue/ducts/Rectangular taper.ITM")" QUANTITY 2 \
    ITEMHEADER_END ITEM_END \
    ITEM_START ITEMHEADER_START ITEMFILE "$(windows "$install/catalogue/ducts/Round straight.ITM")" \
    QUANTITY 99999999999999999999 ITEMHEADER_END ITEM_END >"$drop"

DROP=$(scripted "$drop") TITLE=$(scripted "$install/title.txt") \
    bash "$here/../brxdrive.sh" "$build" "$install" "$here/import.brx" "$@"
code=$?
[ $code -eq 0 ] || exit $code

check "the title names the job" "grep -q 'TWMAIN (Tower 9)' '$install/title.txt'"
check "the job was saved in the project area" "[ -s '$install/drawings/Site A/Tower 9.BXJ' ]"
check "BRX.INI keeps the import kind" "tr -d '\r' <'$install/BRX.INI' | grep -qx 'KTP IMPORT=TEXTIN'"
check "BRX.INI keeps the import folder" "tr -d '\r' <'$install/BRX.INI' | grep -qx 'PART DIR=$(windows "$install/drops/" | tr '\\\\' /)'"
exit $failed
