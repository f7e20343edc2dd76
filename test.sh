#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under Wine on private X displays.
# Usage: ./test.sh [ctest arguments]   (BUILD_DIR chooses the build folder, default ./build;
# TEST_DESKTOP_COUNT the number of desktops for window tests, default two per three cores and at least 3, beside
# the one for the rest; TEST_JOBS the tests run at once, default twice the cores)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
tools/setup
export BUILD_DIR=${BUILD_DIR:-$here/build}
tools/build
source tools/desktops.sh
# The build's PDF printer queue before any Wine process: Wine reads CUPS's queues when its spooler starts, and
# each desktop's prefix names the queue as its printer. Without it the tests that print to a queue skip and
# say so (each of them makes a queue of its own).
source tools/printer.sh
start_printer "$BUILD_DIR/printed" || echo "test.sh: no PDF printer queue; the queue tests skip" >&2
export WINEPREFIX=$BUILD_DIR/wineprefix
# Wine's shell sends what a test deletes to the Recycle Bin, the desktop's trash folder in the user's data
# folder: the build's own, so that no test writes into the home folder or finds what an earlier run put there.
export XDG_DATA_HOME=$BUILD_DIR/user-data
rm -rf "$XDG_DATA_HOME"
mkdir -p "$XDG_DATA_HOME"
# The window tests are the run's tail: they take a desktop each and add up to most of its time. Two desktops per
# three cores (at least three) keep the cores busy: a window test spends most of its time waiting for its windows.
desktops=$((2 * $(nproc) / 3))
[ "$desktops" -ge 3 ] || desktops=3
start_desktops "${TEST_DESKTOP_COUNT:-$desktops}" "$BUILD_DIR/desktops.json"
stop_servers() {
    local id
    for ((id = 0; id < $(desktop_count); id++)); do
        WINEPREFIX=$(desktop_prefix "$BUILD_DIR/wineprefix" "$id") /usr/lib/wine/wineserver -k 2>/dev/null || true
    done
}
trap 'stop_servers; stop_desktops' EXIT
# Each desktop's prefix is made afresh from desktop 0's, and its server started with its services before the
# tests share them, kept for the whole run. The server comes first, on its own and with no end of its own:
# a Wine program that finds no server starts one that keeps the program's output open, and a test whose
# program did that would wait for every later test of its desktop (a server still running, as the settings
# import leaves one for a few seconds, would refuse a second start, so it is stopped first).
# The window settings the tests need go in as each prefix is made, which starts the services (desktop 0's
# registry may not have been saved when its server was stopped, so its copy of them is not trusted); the
# desktop's own process, which the first program with a window would start (keeping that test's output open
# as a server would), is started here too. It ends with the last program of its desktop, so an idle shell on
# each desktop, reading a pipe that only this script holds open, keeps it for the whole run.
rm -rf "$WINEPREFIX".desktop* "$WINEPREFIX"/.settings-*
keep=$BUILD_DIR/desktops.keep
rm -f "$keep"
mkfifo "$keep"
exec 7<>"$keep"
prepare_desktop() {
    local id=$1 prefix
    [ "$id" != 0 ] || [ -f "$WINEPREFIX/.ready" ] || tools/winerun cmd.exe /c exit 0 || true
    prefix=$(desktop_prefix "$WINEPREFIX" "$id")
    WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
    WINEPREFIX=$prefix /usr/lib/wine/wineserver -w 2>/dev/null || true
    WINEPREFIX=$prefix /usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1 || true
    if [ -f "$BUILD_DIR/unmanaged-windows.reg" ]; then
        CTEST_RESOURCE_GROUP_0_DESKTOPS=id:$id tools/wine-settings "$BUILD_DIR/unmanaged-windows.reg" || true
    else
        CTEST_RESOURCE_GROUP_0_DESKTOPS=id:$id tools/winerun cmd.exe /c exit 0 || true
    fi
    [ -z "${BRX_PRINT_QUEUE:-}" ] || printer_prefix "$prefix" "$WINEPREFIX" || return 1
    CTEST_RESOURCE_GROUP_0_DESKTOPS=id:$id tools/winerun cmd.exe <"$keep" >/dev/null 2>&1 &
    CTEST_RESOURCE_GROUP_0_DESKTOPS=id:$id tools/winerun rundll32.exe user32.dll,GetDesktopWindow || true
}
# Desktop 0's prefix first, since the others are made from it; then the others side by side.
prepare_desktop 0 || { echo "test.sh: desktop 0 could not be prepared" >&2; exit 1; }
preparing=()
for ((id = 1; id < $(desktop_count); id++)); do
    prepare_desktop "$id" &
    preparing+=($!)
done
# Only these: the displays are children of this shell too.
for pid in "${preparing[@]}"; do
    wait "$pid" || { echo "test.sh: a desktop could not be prepared" >&2; exit 1; }
done
cd "$BUILD_DIR"
# Most tests spend their time waiting on Wine and its windows, so twice as many tests as cores keep the cores busy.
ctest --output-on-failure -j "${TEST_JOBS:-$((2 * $(nproc)))}" --resource-spec-file "$BUILD_DIR/desktops.json" "$@" ||
    { "$here/tools/failed-output"; exit 8; }
