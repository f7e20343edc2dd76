#!/usr/bin/env bash
# File > Open on an older two-file job (older-job.brx): the ".OUT" items file typed into the open dialog, its
# ".OPT" sheets naming two sheet files of the CNC folder. The job opens named after the pair with its two
# items and two sheets; then a copy of the items file without its ".OPT" is refused: that job stays open
# and the message names the missing file. Last a pair whose ".OPT" names the serial port COM1 is refused
# with the sheet named, no port opened (the box comes at once; opening the port would hold File > Open).
# Usage: older-job.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch-installation.sh"
item() {
    printf '%s\r\n' START_ITEM ITEM_NO "$1" NO_OFF 2 PAT_GROUP 4 PATTERN_NO 3 "$2" "" "" MATERIAL_NO 0 "" "" END_ITEM
}
sheet() {
    printf '%s\r\n' "NEST EXPORT 1" "SHEET NAME" "$1" material ignored "Galvanised steel" GAUGE 0.6 "WIRE GAUGE" 0 LENGTH 2500 \
        WIDTH 1250 "SHEET START" "NUMBER OF PARTS" 1 "***** PART START *****" PART "$2" ITEM "$3" \
        skip skip skip skip skip skip skip skip skip ROTATION 0 FEEDRATE 1200 KERF LEFT "TOOL ON" 1 \
        MOVE 0 0 100 50 LINE 100 50 300 50 LINE 300 50 300 150 LINE 300 150 100 150 LINE 100 150 100 50 \
        "TOOL OFF" 1 "***** PART END *****"
}
{
    printf '%s\r\n' "DOS PART FILE" START_DRAWING 1 2 3 4 5 6 18/12/2026 a b c d LASER JOB-42 "Customer Ltd" \
        "1 High Street" COMPANY_NAME "Our Shop" "Line 1" "Line 2" "Line 3" HEADER 1 2 3 4 5
    item 0 "Panel A"
    item 1 "Panel B"
} >"$install/drawings/OLD.OUT"
printf '%s\r\n' 1 S-A x 2 "" x 3 S-B x >"$install/drawings/OLD.OPT"
cp "$install/drawings/OLD.OUT" "$install/drawings/HALF.OUT"
cp "$install/drawings/OLD.OUT" "$install/drawings/PORT.OUT"
printf '%s\r\n' 1 S-A x 2 COM1 x >"$install/drawings/PORT.OPT"
sheet S-A PANEL-A/1 0 >"$install/cnc/S-A.REL"
sheet S-B PANEL-B/1 1 >"$install/cnc/S-B.REL"

log=$install/older-job-drive.log
OLDJOB=$(scripted "$install/drawings/OLD.OUT") HALF=$(scripted "$install/drawings/HALF.OUT") \
    PORT=$(scripted "$install/drawings/PORT.OUT") \
    TITLE=$(scripted "$install/title.txt") TITLE2=$(scripted "$install/title2.txt") \
    bash "$here/../brxdrive.sh" "$build" "$install" "$here/older-job.brx" "$@" | tee "$log"
code=${PIPESTATUS[0]}
[ $code -eq 0 ] || exit $code

check "the title names the older job" "grep -q 'TWMAIN (OLD)' '$install/title.txt'"
check "the refused pair left the job open" "grep -q 'TWMAIN (OLD)' '$install/title2.txt'"
check "the box names the sheet COM1 as a device" "grep -q 'Sheet name of a device, not a file; it was not opened: COM1' '$log'"
exit $failed
