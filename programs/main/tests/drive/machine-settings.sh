#!/usr/bin/env bash
# A machine's settings as a user sets them from File > Settings > Machines (machine-settings-set.brx): rip
# along the sheet, the origin from the picked point and whole circles reach ZOVIZ's MACHINE.BRX, and stay
# there once TWMAIN has been started again and has read and written the machine (machine-settings-again.brx).
# The tenth part of the record, read by check_machine_settings.py, is the file's last.
# Usage: machine-settings.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=machine-settings
source "$(dirname "$0")/fixture-kit.sh"
machine=$install/database/ZOVIZ.mch/MACHINE.BRX
settings() { /usr/bin/python3 "$here/check_machine_settings.py" "$machine" "$@"; }

check "a new installation's machine aligns, takes the typed origin, rips nothing and writes half arcs" \
    "settings alignToCorner=1 originMode=0 ripX=0 fullCircles=0"
drive machine-settings-set.brx
check "rip along the sheet, the origin from the picked point and whole circles are in MACHINE.BRX" \
    "settings alignToCorner=1 originMode=1 ripX=1 ripY=0 fullCircles=1 markAllFirst=0"
cp "$machine" "$install/MACHINE.first"
drive machine-settings-again.brx
check "started again, TWMAIN reads them and writes them back unchanged" \
    "settings originMode=1 ripX=1 fullCircles=1 && cmp -s '$machine' '$install/MACHINE.first'"
exit $failed
