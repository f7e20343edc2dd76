#!/usr/bin/env bash
# The sheets window from TWMAIN's menus by real keys (ndetail.brx) on a fixture job of the catalogue's
# rectangular taper after its AutoNest: the window opens on the run's sheet with its bars and the part
# palette; its pieces given back, one is dragged from the palette onto the sheet, taken back with Ctrl+Z and
# dragged again; the sheet's NC command writes the program NC.INI names, which the word-address grammar
# reads and the machine's own reader reads back to cuts; the saved job, read back, holds the sheet with that
# one part. The window's layout file is written beside TWMAIN (run from the installation) when it closes.
# Usage: ndetail.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=ndetail
source "$(dirname "$0")/fixture-kit.sh"
run_fixture job Sheets "$(windows "$install/catalogue/ducts/Rectangular taper.ITM")" || exit 1
own_program
program=$(next_program)
export JOB NC_FIRST
JOB=$(scripted "$install/drawings/Sheets.BXJ")
NC_FIRST=$(scripted "$program")
src=$(cd "$here/../../../.." && pwd)
drive ndetail.brx
check "the sheet's NC command wrote $program" "[ -s '$program' ]"
check "the program keeps the word-address grammar" "/usr/bin/python3 '$src/plugins/zovizpost/tests/word-address-grammar.py' '$program'"
read_back=$(run_fixture nc-read "$(windows "$program")" | tr -d '\r')
echo "ndetail: $read_back"
check "the machine's reader reads the program's cuts back" "grep -q '^program commands [1-9][0-9]* elements [1-9]' <<<'$read_back'"
sheets=$(run_fixture sheets "$(windows "$install/drawings/Sheets.BXJ")" | tr -d '\r')
echo "ndetail: $sheets"
check "the sheet holds the one dragged part" "grep -q '^sheet 1600.0000 x 2600.0000 parts 1\$' <<<'$sheets'"
check "the window kept its layout beside the program" "[ -n \"\$(find '$install' -maxdepth 1 -iname ndetail.brx)\" ]"
exit $failed
