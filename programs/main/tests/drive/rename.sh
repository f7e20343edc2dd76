#!/usr/bin/env bash
# The console's search-and-correct renames as a shop's administrator runs them (rename.brx): the shop's first
# material was renamed from Steel to Mild, its first specification from Medium to Middle and the price list
# "A B" of the supplier Sup to C, while an item file of the catalogue and the job Renames still name the old
# records. "sac_material Steel Mild" rewrites the item file (the job box is off); "sac_spec Medium Middle" and
# sac_ptable "A B" C Sup rewrite the item file and the job. A copy of the item file held open elsewhere (its
# edit lock) and an estimate are left byte for byte.
# Usage: rename.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=rename
source "$(dirname "$0")/fixture-kit.sh"
item="$install/catalogue/ducts/Renamed straight.ITM"
run_fixture renames "$(windows "$install/catalogue/ducts/Round straight.ITM")" "$(windows "$item")" || exit 1
projects=$install/drawings
held="$install/catalogue/ducts/Held straight.ITM"
cp "$item" "$held"
printf 'Another User\r\n' >"${held%.ITM}.LOK"
cp "$projects/Renames.BXJ" "$projects/Quote.ESJ"
cp "$held" "$install/drive-held.bytes"
cp "$projects/Quote.ESJ" "$install/drive-quote.bytes"
names() { run_fixture names "$(windows "$1")" | tr -d '\r'; }
echo "before: item $(names "$item"); job $(names "$projects/Renames.BXJ")"
check "the item file names the old records before" "[ '$(names "$item")' = 'material Steel spec Medium price list Sup:A B' ]"

drive rename.brx

item_names=$(names "$item")
job_names=$(names "$projects/Renames.BXJ")
echo "after: item $item_names; job $job_names"
check "the item file reads back with the new names" "[ '$item_names' = 'material Mild spec Middle price list Sup:C' ]"
check "the job file reads back with the new specification and price list" "grep -q 'spec Middle price list Sup:C' <<<'$job_names'"
check "the item file held elsewhere is left byte for byte" "cmp -s '$held' '$install/drive-held.bytes'"
check "its holder's lock stays" "grep -q 'Another User' '${held%.ITM}.LOK'"
check "the estimate is left byte for byte" "cmp -s '$projects/Quote.ESJ' '$install/drive-quote.bytes'"
check "no lock of ours is left" "[ ! -e '${item%.ITM}.LOK' ] && [ ! -e '$projects/Renames.BXK' ]"
exit $failed
