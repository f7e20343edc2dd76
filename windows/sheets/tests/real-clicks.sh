#!/usr/bin/env bash
# Real clicks on the sheet view's test host: the test program shows a test sheet with the cut order tool
# and writes three screen points into a file, one "x y" line each; xdotool moves the pointer to each in
# turn and clicks on the same display; the program checks the order the clicks gave and waits until the
# file is gone, which this script removes once it has photographed the display (with SCREENSHOT_DIR set).
# Nothing is started from inside Wine. Usage: real-clicks.sh PROGRAM WINERUN [WINERUN ARGS...]
set -u
program=$1
shift
here=$(cd "$(dirname "$0")/../../.." && pwd)
source "$here/windows/sheets/tests/real-input.sh"
start_program SHEET_CLICK_FILE '*RealClicks*' "$program" "$@"
if wait_for_point "$points" "$runner"; then
    sleep 0.2
    while read -r x y; do
        xdotool mousemove --sync "$x" "$y" sleep 0.2 click 1 sleep 0.3
    done <"$points"
    sleep 0.3
    shoot sheet-view-real-clicks
    rm -f "$points"
fi
wait "$runner"
