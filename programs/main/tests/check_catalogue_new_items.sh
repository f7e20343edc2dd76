#!/usr/bin/env bash
# The items the catalogue's new-item commands made (kept by tests/drive/catalogue-new-items.sh) read back as
# they were made: each file rewritten by itemrun (--rewrite); the rewritten item built by itemrun from it,
# in millimetres and in inches (class, pattern, the dimension labels and the first side typed); the
# rewritten job item's ends, seams and category read by the drive fixture.
# Usage: check_catalogue_new_items.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
kept="$build/programs/main/catalogue-new-items"
itemrun="$build/programs/itemrun/itemrun.exe"
work=$(mktemp -d "$build/catalogue-new-items-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
windows() { local path=${1//\//\\}; echo "Z:$path"; }
failed=0
installation=$(mktemp -d "$build/catalogue-new-items-install.XXXXXX")
trap 'rm -rf "$work" "$installation"' EXIT
# name, pattern, labels, first side, what the job item keeps
for row in "Hand straight|838|50 1 120|400|ends 2 seams 1 category 34 pattern 838" \
    "Hand round end|837|76|250|ends 1 seams 0 category 36 pattern 837"; do
    IFS='|' read -r name pattern labels first kept_ends <<<"$row"
    file="$kept/$name.ITM"
    [ -s "$file" ] || { echo "NOT there: $file" >&2; failed=1; continue; }
    "$@" "$itemrun" --rewrite "$(windows "$file")" "$(windows "$work/$name.ITM")" ||
        { echo "NOT rewritten: $name" >&2; failed=1; continue; }
    for units in "" --imperial; do
        out="$work/$name$units"
        mkdir -p "$out"
        "$@" "$itemrun" "--item=$(windows "$work/$name.ITM")" $units "--out=$(windows "$out")" >/dev/null
        summary="$out/summary.txt"
        if ! [ -s "$summary" ]; then echo "NOT summarised: $name $units" >&2; failed=1; continue; fi
        tr -d '\r' <"$summary" >"$summary.txt"
        head -3 "$summary.txt"
        grep -q "class 1263" "$summary.txt" || { echo "NOT class 1263: $name $units" >&2; failed=1; }
        grep -q "pattern $pattern" "$summary.txt" || { echo "NOT pattern $pattern: $name $units" >&2; failed=1; }
        shown=$(sed -n 's/^label parameter [0-9]* //p' "$summary.txt" | tr '\n' ' ' | sed 's/ $//')
        [ "$shown" = "$labels" ] || { echo "NOT labels $labels ($shown): $name $units" >&2; failed=1; }
    done
    grep -q "  A 0 input $first\." "$work/$name/summary.txt.txt" ||
        { echo "NOT the first side $first: $name" >&2; failed=1; }
    said=$("$@" "$build/programs/main/drive_fixture.exe" "$(windows "$installation")" ends \
        "$(windows "$work/$name.ITM")" | tr -d '\r')
    [ "$said" = "$kept_ends" ] || { echo "NOT $kept_ends ($said): $name" >&2; failed=1; }
    echo "$name: $said"
done
exit $failed
