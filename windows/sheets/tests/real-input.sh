# Sourced by the sheet view's real-input scripts, after `here` names the source tree: the assigned display,
# and
# start_program VARIABLE FILTER PROGRAM WINERUN [WINERUN ARGS...]: runs the tests of the filter in the
# background with VARIABLE naming a fresh file into which the program writes its screen points; sets
# `points` (the file, removed on exit) and `runner` (the program's process);
# shoot NAME: photographs the display as NAME.png in SCREENSHOT_DIR when that is set.
source "$here/tools/desktops.sh"
source "$here/windows/items/tests/screen-point.sh"
use_assigned_display
start_program() {
    local variable=$1 filter=$2 program=$3
    shift 3
    points=$(mktemp -u /tmp/sheetinput.XXXXXXXX)
    trap 'rm -f "$points"' EXIT
    env "$variable=$points" "$@" "$program" --gtest_filter="$filter" &
    runner=$!
}
shoot() {
    if [ -n "${SCREENSHOT_DIR:-}" ]; then
        mkdir -p "$SCREENSHOT_DIR"
        import -window root "$SCREENSHOT_DIR/$1.png"
    fi
}
