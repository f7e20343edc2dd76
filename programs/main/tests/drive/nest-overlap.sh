#!/usr/bin/env bash
# NC output refuses a sheet whose parts lie on each other and writes the others. The catalogue's rectangular
# bend nested by AutoNest by real clicks (nest-bend.brx) on stock sheets of 1250 x 2500; then a part of its
# first sheet moved onto another by drive_fixture overlap, since the sheets window itself never puts a part
# down on another; NC output from TWMAIN's menus (nest-overlap.brx). Its notice names the sheet and both
# parts; every other sheet's program is written and reads by the word-address grammar; the refused sheet has
# none, and its parts still lie on each other.
# Pictures go to $SCREENSHOT_DIR (default: the build folder).
# Usage: nest-overlap.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=nest-overlap
source "$(dirname "$0")/fixture-kit.sh"
bend="$install/catalogue/rectangular/Rectangular bend (1).ITM"
job="$install/drawings/Overlap.BXJ"
run_fixture stock 1250 2500 || exit 1
run_fixture job Overlap "$(windows "$bend")" || exit 1
export JOB SHOT=nest-overlap
JOB=$(scripted "$job")
drive nest-bend.brx
mapfile -t moved < <(run_fixture overlap "$(windows "$job")" | tr -d '\r')
[ "${#moved[@]}" -eq 3 ] || { echo "nest-overlap: no part was moved onto another" >&2; exit 1; }
place=${moved[0]#sheet }
parts=("${moved[@]:1}")
run_fixture outlines "$(windows "$job")" | tr -d '\r' >"$install/moved.outlines"
sheets=$(run_fixture sheets "$(windows "$job")" | tr -d '\r' | grep -c '^sheet ')
touch "$install/started"
drive nest-overlap.brx | tee "$install/drive.log"
code=${PIPESTATUS[0]}
[ "$code" -eq 0 ] || exit "$code"
tr -d '\r' <"$install/drive.log" | grep -F -- "${parts[0]} overlaps ${parts[1]}" >"$install/named"
check "the notice names the sheet and both parts" "grep -q '^Sheet [0-9]* (.*): ' '$install/named'"
check "the notice says the sheet was not written" "grep -qF 'These sheets were not written' '$install/drive.log'"
run_fixture outlines "$(windows "$job")" | tr -d '\r' >"$install/after.outlines"
# The refused sheet's parts, by their labels; output prepares the sheet for its machine all the same (its
# cut order and tools), so the outlines are compared by shapely: the two still lie on each other.
refused_parts() { awk -F'\t' -v place="$place" '$1 == "sheet" { n++ } n == place && $1 == "part" { print $3 }' "$1" | sort; }
check "the refused sheet keeps its parts" \
    "refused_parts '$install/moved.outlines' | grep -q . && \
     diff <(refused_parts '$install/moved.outlines') <(refused_parts '$install/after.outlines') >&2"
check "shapely finds the refused sheet's two parts still on each other" \
    "/usr/bin/python3 '$here/../../../../frame/tests/catalogue_nest_check.py' '$install/after.outlines' | \
     grep '^sheet $place: .* overlapping by ' | tee /dev/stderr | grep -q ."
programs=$(cd "$install/cnc" && find . -maxdepth 1 -iname '*.B3' -newer "$install/started" | sed 's|^\./||' | sort)
check "every other sheet's program is written" "[ $(echo "$programs" | grep -c .) -eq $((sheets - 1)) ]"
for program in $programs; do
    check "$program reads by the word-address grammar" \
        "/usr/bin/python3 '$here/../../../../plugins/zovizpost/tests/word-address-grammar.py' '$install/cnc/$program'"
done
exit $failed
