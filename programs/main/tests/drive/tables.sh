#!/usr/bin/env bash
# The table commands as a user runs them (tables.brx): the address book, the seam list, the database check on
# an installation whose seam table holds a seam merged in from another shop's job, the user's password,
# and the print list of the catalogue's item list.
# Usage: tables.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
install=$(mktemp -d "$build/brxdrive-install.XXXXXX")
trap 'rm -rf "$install"' EXIT
bash "$here/make-installation.sh" "$build" "$install" "$@" || exit 1
windows() { local path=${1//\//\\}; echo "Z:$path"; }
"$@" "$build/programs/main/drive_fixture.exe" "$(windows "$install")" merged "Site B.BXJ" || exit 1
PRINTED=Table bash "$here/../brxdrive.sh" "$build" "$install" "$here/tables.brx" "$@"
