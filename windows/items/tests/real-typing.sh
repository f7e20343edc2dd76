#!/usr/bin/env bash
# Real typing into the job item window: the test program opens the window on the round straight, puts the
# focus in the diameter's editor and writes its screen point and the text to type into a file; xdotool types
# the text there and presses End on the same display; the program checks what the frame was handed.
# Usage: real-typing.sh PROGRAM WINERUN [WINERUN ARGS...]
set -u
program=$1
shift
here=$(cd "$(dirname "$0")/../../.." && pwd)
source "$here/tools/desktops.sh"
source "$(dirname "$0")/screen-point.sh"
use_assigned_display
status=0
for test in RealTypingOf500AndEndAddsTheItem RealTypingOfAnInvalidValueStaysOpen; do
    typing=$(mktemp -u /tmp/itemtyping.XXXXXXXX)
    ITEM_TYPING_FILE=$typing "$@" "$program" --gtest_filter="*$test*" &
    runner=$!
    if wait_for_point "$typing" "$runner"; then
        read -r x y text <"$typing"
        # The program has put the keyboard focus in the cell's editor; without a window manager the keys go to
        # the window under the pointer, so the pointer rests there (a click on the current cell would close
        # its editor). Clear the text from its start (no End, Shift+End or Ctrl+A: End is the OK key and a lost
        # Shift would press it) and type, again until the program says the cell holds the text (keys sent to
        # Xvfb are now and then lost), then End.
        xdotool mousemove --sync "$x" "$y"
        sleep 0.5
        for _ in 1 2 3 4 5; do
            xdotool key --delay 30 Home $(printf 'Delete %.0s' $(seq 12))
            xdotool type --delay 80 -- "$text"
            for _ in $(seq 30); do
                [ -e "$typing.typed" ] && break 2
                sleep 0.1
            done
        done
        xdotool key End
    fi
    wait "$runner" || status=1
    rm -f "$typing" "$typing.typed"
done
exit $status
