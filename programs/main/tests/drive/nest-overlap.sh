#!/usr/bin/env bash
# NC output refuses a sheet whose parts lie on each other and writes the others. The catalogue's rectangular
# bend nested by AutoNest by real clicks (nest-bend.brx) on stock sheets of 1250 x 2500. A part the sheets
# window shows dragged by real mouse moves to a free place and on onto another (nest-drag.brx, the points by
# drag_points.py from a picture of the window): the window puts it down apart, every part kept. Since by hand
# no part lands on another, drive_fixture overlap moves one of the first sheet's parts onto another; NC output
# from TWMAIN's menus (nest-overlap.brx) then names the sheet and both parts in its notice, every other
# sheet's program is written and reads by the word-address grammar, and the refused sheet has none and keeps
# its parts, which still lie on each other.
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
# A part dragged onto another by hand (pictures nest-overlap-free, -onto and -dropped): the sheets window puts
# it down at the last free place its moves reached.
run_fixture outlines "$(windows "$job")" | tr -d '\r' >"$install/nested.outlines"
shots=${SCREENSHOT_DIR:-$build}
rm -f "$shots/nest-overlap-look.png"
drive nest-drag-look.brx
steps=$(/usr/bin/python3 "$here/drag_points.py" "$shots/nest-overlap-look.png" "$install/nested.outlines") || exit 1
echo "nest-overlap: the drag: $steps"
eval "export $steps"
drive nest-drag.brx
run_fixture outlines "$(windows "$job")" | tr -d '\r' >"$install/dragged.outlines"
labels() { awk -F'\t' '$1 == "part" { print $2 "\t" $3 }' "$1" | sort; }
check "every sheet keeps its parts" "diff <(labels '$install/nested.outlines') <(labels '$install/dragged.outlines') >&2"
check "the dragged part lies on no other: shapely finds every part on its sheet and apart" \
    "/usr/bin/python3 '$here/../../../../frame/tests/catalogue_nest_check.py' '$install/dragged.outlines'"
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
