#!/usr/bin/env bash
# The NC program window from TWMAIN's menu by real keys (nc-program.brx) on a new installation, whose one
# machine ZOVIZ reads its programs back through zovizpost: a program of a 1000 x 500 outline with a 100 mm
# hole (nc-program-rect.B3) and the plug-in's golden cut program, both in the installation's cnc folder.
# The pictures are read by ImageMagick: stepped into the hole cut, the hole's inside colour (red) shows and
# the outline's outside colour (blue) not yet; at the last line both show. Pictures go to $SCREENSHOT_DIR
# (default: the build folder).
# Usage: nc-program.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch-installation.sh"
src=$(cd "$here/../../../.." && pwd)
mkdir -p "$install/cnc"
cp "$here/nc-program-rect.B3" "$install/cnc/RECT.B3"
cp "$src/plugins/zovizpost/tests/golden/zoviz-cut.B3" "$install/cnc/12.B3"
export NC_FIRST NC_SECOND
NC_FIRST=$(scripted "$install/cnc/RECT.B3")
NC_SECOND=$(scripted "$install/cnc/12.B3")
bash "$here/../brxdrive.sh" "$build" "$install" "$here/nc-program.brx" "$@"
code=$?
[ $code -eq 0 ] || exit $code

shots=${SCREENSHOT_DIR:-$build}
# How many pixels of the drawing (the window's left part, where the first window opens at the display's top
# left; the line list at its right writes '^' lines in blue) have the colour.
pixels() {
    convert "$shots/$1.png" -crop 590x540+4+60 +repage -fill white +opaque "$2" -fill black -opaque "$2" -negate \
        -format "%[fx:int(mean*w*h+0.5)]" info:
}
hole_red=$(pixels nc-program-hole "#FF0000")
hole_blue=$(pixels nc-program-hole "#0000FF")
last_red=$(pixels nc-program-last "#FF0000")
last_blue=$(pixels nc-program-last "#0000FF")
echo "nc-program: stepped into the hole: red $hole_red blue $hole_blue; at the last line: red $last_red blue $last_blue"
check "the hole is drawn in its inside colour once the list stepped into it" "[ $hole_red -gt 50 ]"
check "the outline is not drawn before its lines" "[ $hole_blue -lt 20 ]"
check "at the last line the outline shows in its outside colour" "[ $last_blue -gt 200 ]"
check "at the last line the hole still shows" "[ $last_red -gt 50 ]"
exit $failed
