#!/usr/bin/env bash
# The sheets window from TWMAIN's menus by real keys (ndetail.brx) on a fixture job of the catalogue's
# rectangular taper after its AutoNest: the window opens on the run's sheet with its bars and the part
# palette; its pieces given back, one is dragged from the palette onto the sheet, taken back with Ctrl+Z and
# dragged again; the saved job, read back, holds the sheet with that one part. The window's layout file is
# written beside TWMAIN when it closes.
# Usage: ndetail.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=ndetail
source "$(dirname "$0")/fixture-kit.sh"
run_fixture job Sheets "$(windows "$install/catalogue/ducts/Rectangular taper.ITM")" || exit 1
export JOB
JOB=$(scripted "$install/drawings/Sheets.BXJ")
drive ndetail.brx
sheets=$(run_fixture sheets "$(windows "$install/drawings/Sheets.BXJ")" | tr -d '\r')
echo "ndetail: $sheets"
check "the sheet holds the one dragged part" "grep -q '^sheet 1600.0000 x 2600.0000 parts 1\$' <<<'$sheets'"
check "the window kept its layout" "[ -n \"\$(find '$build/programs/main' '$install' -maxdepth 1 -iname ndetail.brx)\" ]"
exit $failed
