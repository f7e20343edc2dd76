#!/usr/bin/env bash
# The table commands as a user runs them (tables.brx): the address book, the seam list, the database check on
# an installation whose seam table holds a seam merged in from another shop's job, the user's password,
# and the print list of the catalogue's item list.
# Usage: tables.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=tables
source "$(dirname "$0")/fixture-kit.sh"
run_fixture merged "Site B.BXJ" || exit 1
export PRINTED=Table
cp "$install/database/address.brx" "$install/address.kept"
drive tables.brx
check "Cancel leaves the address book as it was" "cmp -s '$install/address.kept' '$install/database/address.brx'"
exit $failed
