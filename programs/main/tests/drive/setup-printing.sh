#!/usr/bin/env bash
# The printing page's nest-label switch as a user sets it (setup-printing.brx), read back from SETUP.BRX.
# Usage: setup-printing.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=setup-printing
source "$(dirname "$0")/fixture-kit.sh"
db=$install/database
drive setup-printing.brx
check "OK writes the nest-label switch into SETUP.BRX" \
    "/usr/bin/python3 '$here/check_setup_switches.py' '$db/SETUP.BRX' nestLabels=1 itemLabels=0"
exit $failed
