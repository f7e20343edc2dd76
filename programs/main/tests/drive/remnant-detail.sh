#!/usr/bin/env bash
# The remnant window as a shop reaches it (remnant-detail.brx): from the library opened by keys, a real
# double click opens a stored 1000 x 500 remnant; a square typed into the command line becomes a region and
# Save writes it. The file reads back with the program's own code with one region and its outline as it
# was; the other stored remnant is left byte for byte, and no lock file is left behind.
# Usage: remnant-detail.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=remnant-detail
source "$(dirname "$0")/fixture-kit.sh"
run_fixture remnant "Plate A" 1000 500 || exit 1
run_fixture remnant "Plate B" 600 400 || exit 1
store=$(find "$install" -iname 'Plate A.rem' -printf '%h\n' | head -1)
check "the fixture's remnants are stored" "[ -n '$store' ] && [ -s '$store/Plate B.rem' ]"
cp "$store/Plate A.rem" "$install/plate-a-before.rem"
cp "$store/Plate B.rem" "$install/plate-b-before.rem"
drive remnant-detail.brx
read_back=$(run_fixture remnant-read "Plate A" | tr -d '\r')
echo "remnant-detail: $read_back"
check "the saved remnant has the typed square as its region" "grep -q '^remnant 1000 x 500 regions 1 ' <<<'$read_back'"
check "the saved remnant is not the one it was" "! cmp -s '$install/plate-a-before.rem' '$store/Plate A.rem'"
check "the other remnant is left as it was" "cmp -s '$install/plate-b-before.rem' '$store/Plate B.rem'"
check "no lock file is left" "[ -z \"\$(find '$store' -iname '*.LOK')\" ]"
exit $failed
