#!/usr/bin/env bash
# The items view from TWMAIN's menus by real keys and clicks (items-view.brx) on a fixture job of the
# catalogue's rectangular taper: the item menu, the item properties it opens, AutoNest of the selection and
# the sheets it made on the sheets tab, the thumbnails made larger by a typed command, the typed price table.
# Usage: items-view.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=items-view
source "$(dirname "$0")/fixture-kit.sh"
run_fixture job Items "$(windows "$install/catalogue/ducts/Rectangular taper.ITM")" || exit 1
export JOB
JOB=$(scripted "$install/drawings/Items.BXJ")
drive items-view.brx
check "the view kept its lists' layout" "[ -s '$install/detail.brx' ]"
exit $failed
