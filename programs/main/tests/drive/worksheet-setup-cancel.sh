#!/usr/bin/env bash
# A worksheet's page set-up cancelled after a change of its printer (worksheet-setup-cancel.brx): the
# worksheet template of the drive fixture, the set-up put on the template's own printer, Printer settings
# OK'd with a margin changed, the set-up cancelled and the worksheet dialog's OK saving the template. The
# saved file is the one written before, byte for byte (cmp).
# Usage: worksheet-setup-cancel.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=worksheet-setup-cancel
source "$(dirname "$0")/fixture-kit.sh"
reports=$install/mis
rm -f "$reports"/*.WZN
catalogue=$install/catalogue/ducts
run_fixture worksheets "Sheet Job" "$(windows "$catalogue/Round straight.ITM")" >/dev/null ||
    { echo "worksheet-setup-cancel: the fixture was not written" >&2; exit 1; }
layout=$reports/ITEMS.WZN
[ -f "$layout" ] || { echo "worksheet-setup-cancel: no worksheet template at $layout" >&2; exit 1; }
cp "$layout" "$build/worksheet-setup-cancel.before.WZN"
before=$(stat -c %Y "$layout")
export SHEET_JOB
SHEET_JOB=$(scripted "$install/drawings/Sheet Job.BXJ")
sleep 1
drive worksheet-setup-cancel.brx
check "the worksheet dialog's OK saved the template again" "[ $(stat -c %Y "$layout") -ne $before ]"
check "the saved template is the one before the cancelled set-up" \
    "cmp '$build/worksheet-setup-cancel.before.WZN' '$layout'"
exit $failed
