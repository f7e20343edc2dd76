#!/usr/bin/env bash
# File > Report Templates > Item reports as a user runs it (report-condition.brx): the quantity column's
# condition typed as words with completion; the saved template holds it as field ids, and the condition
# parses as the editor meant it.
# Usage: report-condition.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=report-condition
source "$(dirname "$0")/fixture-kit.sh"
template=$install/mis/DEFAULT.IRP
[ -f "$template" ] || { echo "report-condition: the installation has no item report template" >&2; exit 1; }
check "the template has no condition before" "! grep -qa '#29' '$template'"
drive report-condition.brx
check "the condition is stored as field ids" "grep -qaF '#29 > 1 | #3 = duct*' '$template'"
check "no word of the readable form is stored" "! grep -qaF 'Quantity >' '$template'"
exit $failed
