#!/usr/bin/env bash
# A real drag on the nest sheet view: the test program shows a nested sheet in an MDI child and writes two
# screen points into a file, "x y" a line; xdotool presses the left button on the first, moves to the second
# in steps and lets go, photographs the display (with SCREENSHOT_DIR set), presses Ctrl+Z, photographs it
# again and removes the file, which tells the program to check that the part moved and came back.
# Nothing is started from inside Wine. Usage: real-drag.sh PROGRAM WINERUN [WINERUN ARGS...]
set -u
program=$1
shift
here=$(cd "$(dirname "$0")/../../.." && pwd)
source "$here/windows/sheets/tests/real-input.sh"
start_program NEST_DRAG_FILE '*RealDrag*-*RealDragWithTheLeadTool*' "$program" "$@"
if wait_for_point "$points" "$runner"; then
    sleep 0.3
    read -r x1 y1 x2 y2 < <(tr '\n' ' ' <"$points")
    xdotool mousemove --sync "$x1" "$y1" sleep 0.2 mousedown 1 sleep 0.2
    for i in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --sync "$x1" $((y1 + (y2 - y1) * i / 8)) sleep 0.05
    done
    xdotool mouseup 1 sleep 0.4
    shoot nest-sheet-dragged
    xdotool key ctrl+z sleep 0.4
    shoot nest-sheet-undone
    rm -f "$points"
fi
wait "$runner"
