#!/usr/bin/env bash
# Help > About... as a user opens it (about.brx), twice: on a new installation the built-in logo, then with
# the shop's own logo.bmp (400 x 100, red) in the program folder, which the box shows in its place: the
# picture of the open box holds the red of that logo only on the second run.
# Usage: about.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=about
source "$(dirname "$0")/fixture-kit.sh"
run_fixture job "Tower A" "$(windows "$install/catalogue/ducts/Round straight.ITM")" || exit 1
export JOB
JOB=$(scripted "$install/drawings/Tower A.BXJ")
shots=${SCREENSHOT_DIR:-$build}
red_pixels() {
    /usr/bin/python3 -c "
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert('RGB')
print(sum(1 for r, g, b in im.getdata() if r > 200 and g < 40 and b < 40))" "$1"
}

export ABOUT_SHOT=about-built-in
drive about.brx
check "the built-in logo shows no red" "[ \$(red_pixels '$shots/about-built-in.png') -lt 100 ]"

/usr/bin/python3 -c "
import sys
from PIL import Image
Image.new('RGB', (400, 100), (230, 20, 20)).save(sys.argv[1])" "$install/logo.bmp" || exit 1
export ABOUT_SHOT=about-shop-logo
drive about.brx
check "the shop's logo is shown" "[ \$(red_pixels '$shots/about-shop-logo.png') -gt 2000 ]"
exit $failed
