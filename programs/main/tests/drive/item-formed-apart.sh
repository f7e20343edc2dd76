#!/usr/bin/env bash
# A job item's parts marked apart on the item properties' general page (item-formed-apart.brx), on a fixture
# job of the catalogue's round straight whose parts are cut with the rest: the job saved under a new name,
# then NC Output for the Job writes the blank's lathe program. The saved job, read back, holds the blank
# formed apart with the program's number, the first LATHE.INI gave, and the program exists.
# Usage: item-formed-apart.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=item-formed-apart
source "$(dirname "$0")/fixture-kit.sh"
run_fixture job Plain "$(windows "$install/catalogue/ducts/Round straight.ITM")" || exit 1
formed() { run_fixture formed "$(windows "$1")" | tr -d '\r'; }
before=$(formed "$install/drawings/Plain.BXJ")
check "the fixture's parts are cut with the rest" "[ -z '$before' ]"
# The lathe programs' own numbering, far from the sheets' (NC.INI), so the program's number shows its source.
ncini=$(find "$install" -maxdepth 2 -iname NC.INI | head -1)
check "the installation has its NC.INI" "[ -n '$ncini' ]"
[ "$failed" -eq 0 ] || exit 1
printf '[CNC FILENAMES]\r\nNEXT SHEET NUMBER=700\r\n' >"$(dirname "$ncini")/LATHE.INI"

export JOB SAVED
JOB=$(scripted "$install/drawings/Plain.BXJ")
SAVED=$(scripted "$install/drawings/Apart.BXJ")
drive item-formed-apart.brx

check "the job was saved" "[ -s '$install/drawings/Apart.BXJ' ]"
after=$(formed "$install/drawings/Apart.BXJ")
echo "item-formed-apart: after: $after"
check "the saved job holds a part formed apart" "[[ '$after' == 'formed '* ]]"
check "its program is numbered from LATHE.INI" "grep -q ' number 700 file ' <<<'$after'"
while read -r _ _ _ _ _ _ _ _ _ number _ file; do
    [ -n "${file:-}" ] || continue
    program=$(sed -e 's/^[A-Za-z]://' -e 's/\\/\//g' <<<"$file")
    check "lathe program $number is written" "[ -s '$program' ]"
done <<<"$after"
check "LATHE.INI moved on" "grep -qi 'NEXT SHEET NUMBER=70[1-9]' '$(dirname "$ncini")/LATHE.INI'"
exit $failed
