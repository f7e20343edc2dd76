#!/usr/bin/env bash
# The item quantities window from TWMAIN's menus by real keys and clicks (quantities.brx) on a fixture job of
# the catalogue's rectangular taper: View > Quantities, a folder of the tree, an item file of its list shown as
# the working item; its diameter and quantity typed, Add, and the job's list shows the row; an item of parts
# alone shows its part; an item whose fabrication time record is gone asks before it is added (No adds
# nothing, Yes adds it); form mode and
# the layout sheet from the window's menu, a column of the item file list taken out on its page; the layout
# kept in QDETAIL.BRX. A run's length taken from a job's straight shortens its pieces. Then, with the option to open
# jobs in the quantities window, File > Open brings it up by itself.
# Usage: quantities.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=quantities
source "$(dirname "$0")/fixture-kit.sh"
run_fixture job Quantities "$(windows "$install/catalogue/ducts/Rectangular taper.ITM")" || exit 1
# A catalogue item whose fabrication time record is gone: the add asks before it prices the item.
run_fixture untimed "$(windows "$install/catalogue/ducts/Round straight.ITM")" \
    "$(windows "$install/catalogue/ducts/Untimed straight.ITM")" || exit 1
# A catalogue item of one flat part and no item object: the window shows the part.
run_fixture plate "$(windows "$install/catalogue/ducts/Wall plate.ITM")" || exit 1
export JOB
JOB=$(scripted "$install/drawings/Quantities.BXJ")
drive quantities.brx
check "the window kept its folder tree" "[ -s '$install/FOLDERS.INI' ]"
check "the window kept its layout" "[ -s '$install/QDETAIL.BRX' ]"
# A run's length taken from the job's straight (quantities-take.brx): the job read back holds it twice in its
# current revision, each piece shorter by half the run taken; the taper's quantity changed in the items view.
run_fixture revised-job Take "$(windows "$install/catalogue/ducts/Rectangular taper.ITM")" \
    "$(windows "$install/catalogue/ducts/Round straight.ITM")" || exit 1
take_job="$install/drawings/Take.BXJ"
before=$(run_fixture items "$(windows "$take_job")" | tr -d '\r')
echo "quantities: before $before"
JOB=$(scripted "$take_job")
drive quantities-take.brx
items=$(run_fixture items "$(windows "$take_job")" | tr -d '\r')
echo "quantities: $items"
check "the current revision holds two items" "[ \$(grep -c '^item ' <<<'$items') -eq 2 ]"
check "the taper is there three times" "grep -q '^item Rectangular taper quantity 3 ' <<<'$items'"
check "the straight's pieces are half as long" "grep -q '^item Round straight quantity 2 .*measure 500.0' <<<'$items'"
# The shop opens its jobs in the quantities window: File > Open brings it up (quantities-open.brx).
run_fixture detail-option 1 || exit 1
drive quantities-open.brx
exit $failed
