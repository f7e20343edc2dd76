#!/usr/bin/env bash
# Real input on the nest sheet view's item menu: the test program shows a nested sheet in shape nesting in
# an MDI child with the select tool and writes the screen points of two parts into a file; xdotool
# right-clicks the first, takes the menu's first command (the repeat settings) by keys, types a count of 3
# and confirms it with Return; it right-clicks the second, takes the menu's last command (the properties)
# and confirms the sheet with Return. It photographs the menu and both dialogs (with SCREENSHOT_DIR set)
# and removes the file, which tells the program to check the copies and what the view told its window.
# Nothing is started from inside Wine. Usage: real-repeat.sh PROGRAM WINERUN [WINERUN ARGS...]
set -u
program=$1
shift
here=$(cd "$(dirname "$0")/../../.." && pwd)
source "$here/windows/sheets/tests/real-input.sh"
start_program NEST_REPEAT_FILE '*RealRightClick*' "$program" "$@"
if wait_for_point "$points" "$runner"; then
    sleep 0.3
    read -r x1 y1 x2 y2 < <(tr '\n' ' ' <"$points")
    xdotool mousemove --sync "$x1" "$y1" sleep 0.2 click 3 sleep 0.5
    shoot nest-sheet-item-menu
    xdotool key Down sleep 0.2 key Return sleep 0.8
    shoot nest-sheet-repeat-dialog
    xdotool type --delay 50 3
    xdotool sleep 0.2 key Return sleep 0.5
    xdotool mousemove --sync "$x2" "$y2" sleep 0.2 click 3 sleep 0.5
    xdotool key Down sleep 0.2 key Down sleep 0.2 key Return sleep 1.0
    shoot nest-sheet-part-properties
    xdotool key Return sleep 0.6
    rm -f "$points"
fi
wait "$runner"
