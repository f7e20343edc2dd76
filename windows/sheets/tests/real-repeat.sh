#!/usr/bin/env bash
# Real input on the nest sheet view's repeat settings: the test program shows a nested sheet in shape
# nesting in an MDI child with the select tool and writes the screen point of a part into a file; xdotool
# right-clicks there, takes the item menu's first command (the repeat settings) by keys, types a count of
# 3 into the dialog and confirms it with Return, photographing the menu and the dialog (with SCREENSHOT_DIR
# set), and removes the file, which tells the program to check the placement's copies.
# Nothing is started from inside Wine. Usage: real-repeat.sh PROGRAM WINERUN [WINERUN ARGS...]
set -u
program=$1
shift
here=$(cd "$(dirname "$0")/../../.." && pwd)
source "$here/tools/desktops.sh"
source "$here/windows/items/tests/screen-point.sh"
use_assigned_display
points=$(mktemp -u /tmp/nestrepeat.XXXXXXXX)
trap 'rm -f "$points"' EXIT
NEST_REPEAT_FILE=$points "$@" "$program" --gtest_filter='*RealRightClick*' &
runner=$!
shoot() {
    if [ -n "${SCREENSHOT_DIR:-}" ]; then
        mkdir -p "$SCREENSHOT_DIR"
        import -window root "$SCREENSHOT_DIR/$1.png"
    fi
}
if wait_for_point "$points" "$runner"; then
    sleep 0.3
    read -r x y <"$points"
    xdotool mousemove --sync "$x" "$y" sleep 0.2 click 3 sleep 0.5
    shoot nest-sheet-item-menu
    xdotool key Down sleep 0.2 key Return sleep 0.8
    shoot nest-sheet-repeat-dialog
    xdotool type --delay 50 3
    xdotool sleep 0.2 key Return sleep 0.5
    rm -f "$points"
fi
wait "$runner"
