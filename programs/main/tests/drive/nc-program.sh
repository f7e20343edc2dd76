#!/usr/bin/env bash
# The NC program window from TWMAIN's menu by real keys (nc-program.brx) after the road's NC output: a fixture
# job of the catalogue's rectangular taper is nested by AutoNest and its sheet's program written through
# zovizpost, the installation's one machine ZOVIZ; then View > Open NC Program... opens that program, and a
# second file (a 1000 x 500 outline with a 100 mm hole, nc-program-rect.B3) a second window. The pictures
# are read by ImageMagick: the drawing (the left part of the first window, which opens at the display's top
# left) has more cut and move pixels after the Down arrows than when opened, and more again at the last line;
# the status bar's first-line button takes them back, its play button draws on until stopped, and its last-line
# button draws the whole program again.
# Pictures go to $SCREENSHOT_DIR (default: the build folder).
# Usage: nc-program.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=nc-program
source "$(dirname "$0")/fixture-kit.sh"
run_fixture job Road "$(windows "$install/catalogue/ducts/Rectangular taper.ITM")" || exit 1
key() { tr -d '\r' <"$install/NC.INI" | awk -F= -v key="$1" '$1 == key { print $2 }'; }
number=$(key "NEXT SHEET NUMBER")
pad=$(key "PAD TO LENGTH")
program=$install/cnc/$(printf "%0${pad:-1}d" "${number:-1}").B3
mkdir -p "$install/cnc"
cp "$here/nc-program-rect.B3" "$install/cnc/RECT.B3"
export JOB NC_FIRST NC_SECOND
JOB=$(scripted "$install/drawings/Road.BXJ")
NC_FIRST=$(scripted "$program")
NC_SECOND=$(scripted "$install/cnc/RECT.B3")
drive nc-program.brx
check "the road wrote the sheet's program $program" "[ -s '$program' ]"

shots=${SCREENSHOT_DIR:-$build}
# How many pixels of the first window's drawing are neither its background (black) nor its axes and
# extents outline (grey 192): the cuts and the moves drawn so far.
drawn() {
    convert "$shots/$1.png" -crop 590x540+4+60 +repage -fill white -opaque "#000000" -opaque "#C0C0C0" \
        -fill black +opaque white -negate -format "%[fx:int(mean*w*h+0.5)]" info:
}
opened=$(drawn nc-program-opened)
stepped=$(drawn nc-program-stepped)
last=$(drawn nc-program-last)
first=$(drawn nc-program-first-button)
played=$(drawn nc-program-played)
last_button=$(drawn nc-program-last-button)
echo "nc-program: drawn pixels: opened $opened, after the Down arrows $stepped, at the last line $last;" \
    "buttons: first line $first, played a while $played, last line $last_button"
check "the Down arrows draw the program's start" "[ $stepped -gt $((opened + 20)) ]"
check "the last line draws more of it" "[ $last -gt $((stepped + 20)) ]"
check "the first-line button goes back to the program's start" "[ $first -lt $((last - 20)) ]"
check "the play button draws on from there until stopped" "[ $played -gt $((first + 20)) ]"
check "the last-line button draws the whole program again" "[ $last_button -gt $((played + 20)) ]"
exit $failed
