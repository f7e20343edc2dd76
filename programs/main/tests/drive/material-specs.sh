#!/usr/bin/env bash
# The material page's specification questions (material-specs.brx): a specification with two rows for the
# first material and one for the second; File > Settings > Set-up Options..., the Materials tab, New on the
# shown material answered Yes (a copy) and Yes to 2308/2309; OK gives the new material the two rows of the
# one it copies in the shop's specification file, and leaves those of the others.
# Usage: material-specs.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=material-specs
source "$(dirname "$0")/fixture-kit.sh"
run_fixture material-specs "Drive ducts" || exit 1
out="$install/drive-out"
mkdir -p "$out"
run_fixture spec-rows "Drive ducts" | tr -d '\r' > "$out/rows.before"
check "the fixture's rows: two for the first material, one for the second" \
    "[ \"\$(cat '$out/rows.before')\" = \"\$(printf 'material 0 rows 2\nmaterial 1 rows 1')\" ]"
table=$(find "$install" -maxdepth 2 -iname 'Specs.BRX' | head -n 1)
[ -n "$table" ] || { echo "material-specs: no specification file in the installation"; exit 1; }
cp -p "$table" "$out/specs.before"

drive material-specs.brx
check "OK wrote the specification file" "! cmp -s '$out/specs.before' '$table'"
run_fixture spec-rows "Drive ducts" | tr -d '\r' > "$out/rows.after"
cat "$out/rows.after"
check "the copied material's rows are kept" "grep -qx 'material 0 rows 2' '$out/rows.after'"
check "the second material's row is kept" "grep -qx 'material 1 rows 1' '$out/rows.after'"
check "the new material has the two rows of the one it copies" \
    "[ \"\$(grep -v -x -e 'material 0 rows 2' -e 'material 1 rows 1' '$out/rows.after' | sed 's/material [0-9]* //')\" = 'rows 2' ]"
exit $failed
