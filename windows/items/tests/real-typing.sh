#!/usr/bin/env bash
# Real typing into the job item window: the test program opens the window on the round straight and writes
# the screen point of the diameter's editor and the text to type into a file; xdotool clicks there, types the
# text and presses End on the same display; the program checks what the frame was handed.
# Usage: real-typing.sh PROGRAM WINERUN [WINERUN ARGS...]
set -u
program=$1
shift
here=$(cd "$(dirname "$0")/../../.." && pwd)
source "$here/tools/desktops.sh"
use_assigned_display
status=0
for test in RealTypingOf500AndEndAddsTheItem RealTypingOfAnInvalidValueStaysOpen; do
    typing=$(mktemp -u /tmp/itemtyping.XXXXXXXX)
    ITEM_TYPING_FILE=$typing "$@" "$program" --gtest_filter="*$test*" &
    runner=$!
    for _ in $(seq 600); do
        [ -s "$typing" ] && break
        kill -0 "$runner" 2>/dev/null || break
        sleep 0.05
    done
    if [ -s "$typing" ]; then
        read -r x y text <"$typing"
        xdotool mousemove --sync "$x" "$y" click 1
        sleep 0.8
        # The click puts the caret in the text: select it all from the start (End alone is the OK key).
        xdotool key --delay 50 Home shift+End
        xdotool type --delay 80 -- "$text"
        sleep 0.3
        xdotool key End
    fi
    wait "$runner" || status=1
    rm -f "$typing"
done
exit $status
