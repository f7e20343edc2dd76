#!/usr/bin/env bash
# A job item's service record chosen on the item properties' further fields page (item-service-record.brx)
# of a fixture job in an installation that keeps two service records and an item field: the saved job, read
# back as TWMAIN reads it, names the chosen record.
# Usage: item-service-record.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=item-service-record
source "$(dirname "$0")/fixture-kit.sh"
run_fixture service-records || exit 1
run_fixture job Records "$(windows "$install/catalogue/ducts/Rectangular taper.ITM")" || exit 1
export JOB SAVED
JOB=$(scripted "$install/drawings/Records.BXJ")
SAVED=$(scripted "$install/drawings/Chosen.BXJ")
check "the fixture's item names no record" \
    "run_fixture service-record '$(windows "$install/drawings/Records.BXJ")' | tr -d '\r' | grep -q '^service record -1 $'"
drive item-service-record.brx
check "the job was saved" "[ -s '$install/drawings/Chosen.BXJ' ]"
read=$(run_fixture service-record "$(windows "$install/drawings/Chosen.BXJ")" | tr -d '\r')
echo "$read"
check "the saved item names the chosen record" "[ \"\$read\" = 'service record 1 Supply air' ]"
exit $failed
