#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under Wine on a private X display.
# Usage: ./test.sh [ctest arguments]   (BUILD_DIR chooses the build folder, default ./build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
tools/setup
export BUILD_DIR=${BUILD_DIR:-$here/build}
tools/build
source tools/display.sh
start_display
export WINEPREFIX=$BUILD_DIR/wineprefix
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; stop_display' EXIT
tools/winerun cmd.exe /c exit 0 || true   # make the prefix before tests share it
/usr/lib/wine/wineserver -p 60 || true     # keep one server for the whole run
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" "$@" || { "$here/tools/failed-output"; exit 8; }
