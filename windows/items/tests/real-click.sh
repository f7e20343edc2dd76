#!/usr/bin/env bash
# A real double click on a catalogue row: the test program shows the list and writes the row's screen point
# into a file; xdotool moves the pointer there and clicks twice on the same display; the program checks
# what the frame was handed. Usage: real-click.sh PROGRAM WINERUN [WINERUN ARGS...]
set -u
program=$1
shift
here=$(cd "$(dirname "$0")/../../.." && pwd)
source "$here/tools/desktops.sh"
source "$(dirname "$0")/screen-point.sh"
use_assigned_display
click=$(mktemp -u /tmp/itemclick.XXXXXXXX)
trap 'rm -f "$click"' EXIT
ITEM_CLICK_FILE=$click "$@" "$program" --gtest_filter='*RealDoubleClick*' &
runner=$!
if wait_for_point "$click" "$runner"; then
    read -r x y <"$click"
    xdotool mousemove --sync "$x" "$y" click --repeat 2 --delay 60 1
fi
wait "$runner"
