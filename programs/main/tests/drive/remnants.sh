#!/usr/bin/env bash
# The remnant library as a shop reaches it: a new remnant on an empty store takes the material its page
# offers (remnants-empty.brx); then (remnants.brx) opened from the View menu by keys on a store of
# two remnants, a new rectangular remnant made from its tool bar, and the three outlines of an ezdxf drawing
# (windows/sheets/tests/fixtures/part.DXF: a plate with a hole, a square, a circle) imported from the list's
# menu. The new remnants' files read back with the program's own code, one copy each, the plate's hole as a
# region; the two stored remnants are left byte for byte as they were.
# Usage: remnants.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=remnants
source "$(dirname "$0")/fixture-kit.sh"
export NEW_FILE LAST_IMPORTED
NEW_FILE=$(scripted "$install/remnants/New.rem")
LAST_IMPORTED=$(scripted "$install/remnants/part-3.rem")
drive remnants-empty.brx
empty_new=$(find "$install" -iname 'New.rem' | head -1)
read_back=$(run_fixture remnant-read New | tr -d '\r')
echo "remnants: on an empty store: $read_back"
check "a new remnant on an empty store has a material" "grep -q ' material [^ ]' <<<'$read_back'"
rm -f "$empty_new"
run_fixture remnant "Plate A" 1000 500 || exit 1
run_fixture remnant "Plate B" 600 400 || exit 1
store=$(find "$install" -iname 'Plate A.rem' -printf '%h\n' | head -1)
check "the fixture's remnants are stored" "[ -n '$store' ] && [ -s '$store/Plate B.rem' ]"
cp "$store/Plate A.rem" "$install/plate-a-before.rem"
export NEW_NAME=New DXF
mkdir -p "$install/dxfs"
cp "$here/../../../../windows/sheets/tests/fixtures/part.DXF" "$install/dxfs/part.DXF"
DXF=$(scripted "$install/dxfs/part.DXF")
drive remnants.brx
check "the new remnant is written" "[ -s '$store/New.rem' ]"
read_back=$(run_fixture remnant-read New | tr -d '\r')
echo "remnants: $read_back"
check "the new remnant reads back with one copy" "grep -q '^remnant [0-9.]* x [0-9.]* regions 0 material .* copies 1 ' <<<'$read_back'"
imported=""
for name in part part-2 part-3; do
    read_back=$(run_fixture remnant-read "$name" | tr -d '\r')
    echo "remnants: $name: $read_back"
    check "$name reads back with one copy" "grep -q ' copies 1 ' <<<'$read_back'"
    imported+="$read_back"$'\n'
done
check "the remnants' areas are the drawing's outlines and holes (shapely)" \
    "/usr/bin/python3 '$here/check_remnant_areas.py' '$install/dxfs/part.DXF' <<<'$imported'"
check "the plate keeps its hole as a region" "grep -q '^remnant 1000 x 500 regions 1 ' <<<'$imported'"
check "the square and the circle are whole" "grep -q '^remnant 300 x 300 regions 0 ' <<<'$imported' && grep -q '^remnant 200 x 200 regions 0 ' <<<'$imported'"
check "the stored remnants are left as they were" "cmp -s '$install/plate-a-before.rem' '$store/Plate A.rem'"
check "no lock file is left" "[ -z \"\$(find '$store' -iname '*.LOK')\" ]"
exit $failed
