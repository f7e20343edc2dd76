#!/usr/bin/env bash
# The set-up's Items page as a user sets it (setup-items-1.brx): item sounds on and duplicates numbered,
# written into SETUP.BRX on OK; after TWMAIN is started again (setup-items-2.brx) the page shows both and
# Duplicate in the items view numbers the copies without being told.
# Usage: setup-items.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=setup-items
source "$(dirname "$0")/fixture-kit.sh"
db=$install/database
run_fixture job Items "$(windows "$install/catalogue/ducts/Rectangular taper.ITM")" || exit 1
export JOB
JOB=$(scripted "$install/drawings/Items.BXJ")

drive setup-items-1.brx
check "OK writes item sounds on and numbered duplicates into SETUP.BRX" \
    "/usr/bin/python3 '$here/check_setup_switches.py' '$db/SETUP.BRX' sounds=1 naming=1"
drive setup-items-2.brx
check "the switches are still set after the second run" \
    "/usr/bin/python3 '$here/check_setup_switches.py' '$db/SETUP.BRX' sounds=1 naming=1"
exit $failed
