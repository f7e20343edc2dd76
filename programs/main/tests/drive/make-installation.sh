#!/usr/bin/env bash
# An installation as a new shop gets it, in FOLDER: make_database writes it for that folder (extra
# arguments ask it for more catalogue items and machines), and the splash picture, the built dictionary and
# the zip library go beside it.
# Usage: make-installation.sh BUILD_DIR FOLDER WINERUN [WINERUN ARGS...] [-- MAKE_DATABASE OPTIONS]
set -u
build=$1
install=$2
shift 2
winerun=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do winerun+=("$1"); shift; done
[ "${1:-}" = "--" ] && shift
mkdir -p "$install"
# Its output and Wine's error messages go to a log beside the installation, shown only when the run fails: a
# failure that ends before make_database says anything is then still explained by Wine's own words.
log=$(mktemp "$install.make-database.XXXXXX")
started=$SECONDS
WINEDEBUG=${WINEDEBUG:--all},err+all "${winerun[@]}" "$build/programs/main/make_database.exe" "$@" \
    "Z:${install//\//\\}" >"$log" 2>&1
status=$?
if [ "$status" != 0 ]; then
    echo "make-installation: make_database failed (exit status $status, after $((SECONDS - started)) s," \
        "DISPLAY=${DISPLAY:-} WINEPREFIX=${WINEPREFIX:-} desktop ${CTEST_RESOURCE_GROUP_0_DESKTOPS:-none}); its output:" >&2
    tail -n 30 "$log" >&2
    rm -f "$log"
    exit 1
fi
rm -f "$log"
cp "$build/new-installation/intro.bmp" "$build/diction.ary" "$build/programs/main/bszip.dll" "$install/" ||
    { echo "make-installation: the build lacks the dictionary, splash or zip library" >&2; exit 1; }
