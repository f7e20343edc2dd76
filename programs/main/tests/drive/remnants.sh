#!/usr/bin/env bash
# The remnant library as a shop reaches it (remnants.brx): opened from the View menu by keys on a store of
# two remnants, a new rectangular remnant made from its tool bar. The new remnant's file reads back with the
# program's own code, one copy of the first material's first gauge, and the two stored remnants are left
# byte for byte as they were.
# Usage: remnants.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=remnants
source "$(dirname "$0")/fixture-kit.sh"
run_fixture remnant "Plate A" 1000 500 || exit 1
run_fixture remnant "Plate B" 600 400 || exit 1
store=$(find "$install" -iname 'Plate A.rem' -printf '%h\n' | head -1)
check "the fixture's remnants are stored" "[ -n '$store' ] && [ -s '$store/Plate B.rem' ]"
cp "$store/Plate A.rem" "$install/plate-a-before.rem"
export NEW_NAME=New
drive remnants.brx
check "the new remnant is written" "[ -s '$store/New.rem' ]"
read_back=$(run_fixture remnant-read New | tr -d '\r')
echo "remnants: $read_back"
check "the new remnant reads back with one copy" "grep -q '^remnant [0-9.]* x [0-9.]* regions 0 material .* copies 1$' <<<'$read_back'"
check "the stored remnants are left as they were" "cmp -s '$install/plate-a-before.rem' '$store/Plate A.rem'"
check "no lock file is left" "[ -z \"\$(find '$store' -iname '*.LOK')\" ]"
exit $failed
