#!/usr/bin/env bash
# The remnant window keeps its command line as the user left it (remnant-layout.brx): a stored remnant opened
# from the library, its command line hidden from the window's View menu, TWMAIN closed (which closes the
# window and writes "rdetail.brx" beside the program) and started again; the remnant opened again shows no
# command line. The installation's machine fixes the origin (origin mode 1): the origin dialog greys X and Y.
# Usage: remnant-layout.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=remnant-layout
source "$(dirname "$0")/fixture-kit.sh"
run_fixture remnant "Plate A" 1000 500 || exit 1
run_fixture origin-mode 1 || exit 1
own_program
drive remnant-layout.brx
check "the window kept its layout beside the program" "[ -n \"\$(find '$install' -maxdepth 1 -iname rdetail.brx)\" ]"
shots=${SCREENSHOT_DIR:-$build}
# The command line docks at the window's foot, which lies past this desktop's edge; the view above it
# centres the remnant, so the remnant's top edge (its blue outline) comes lower by half the line's height
# when the line is hidden: as low in the reopened window as in the first once it was hidden.
top() {
    /usr/bin/python3 -c "
from PIL import Image
im = Image.open('$shots/$1.png').convert('RGB')
print(next((y for y in range(80, im.size[1]) if (lambda p: p[2] > 150 and p[0] < 80 and p[1] < 80)(im.getpixel((500, y)))), -1))"
}
opened=$(top remnant-layout-opened)
hidden=$(top remnant-layout-hidden)
reopened=$(top remnant-layout-reopened)
echo "remnant-layout: the remnant's top edge at y $opened, hidden $hidden, reopened $reopened"
check "hiding the command line gives the view its room" "[ $hidden -gt $((opened + 20)) ]"
check "the reopened window has no command line" "[ $reopened -eq $hidden ]"
exit $failed
