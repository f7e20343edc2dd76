#!/usr/bin/env bash
# The options sheets as a user runs them from File > Settings (options-sheets-setup.brx, -cutting.brx,
# -cost.brx): the company's name typed on the set-up sheet's address page and the link values on its Links
# page reach SETUP.BRX, a custom lead named on the cutting sheet reaches LEADS.BRX, and the cost sheet, kept
# open by Cancel to its close-box question, writes Service.BRX on OK with the service record named and given
# a line, the item class ticked and the service order's kind added on it (read by a reader of its own).
# Usage: options-sheets.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=options-sheets
source "$(dirname "$0")/fixture-kit.sh"
db=$install/database

check "the new installation's set-up names no company yet" "! grep -qa 'Drive Ducts Ltd' '$db/SETUP.BRX'"
drive options-sheets-setup.brx
check "OK writes the company's name into SETUP.BRX" "grep -qa 'Drive Ducts Ltd' '$db/SETUP.BRX'"
links=$(run_fixture link-defaults | tr -d '\r')
check "OK writes the chain and bridge values of the Links page into SETUP.BRX ($links)" \
    "[ '$links' = 'chain 3.5 0.5 bridge 2 -0.25' ]"

drive options-sheets-cutting.brx
check "OK writes the named custom lead into LEADS.BRX" "grep -qa 'Drive lead' '$db/LEADS.BRX'"

cp "$db/Service.BRX" "$install/Service.before"
drive options-sheets-cost.brx
check "OK writes Service.BRX again" "[ '$db/Service.BRX' -nt '$install/Service.before' ] || ! cmp -s '$db/Service.BRX' '$install/Service.before'"
check "Service.BRX holds the built-in item kinds by name" "grep -qa 'Bought-in item' '$db/Service.BRX'"
check "the item class ticked, the kind ordered and the record made on the sheet are in Service.BRX" \
    "/usr/bin/python3 '$here/check_service_flag.py' '$db/Service.BRX' 1 1 0 'record:Supply air:1'"
exit $failed
