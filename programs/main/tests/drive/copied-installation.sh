#!/usr/bin/env bash
# A new installation copied elsewhere and moved once more, as a shop copies or moves its installation,
# browses its own catalogue (copied-installation.brx): TWMAIN started in the copy, View > Item Catalogue
# lists the copy's families, and the bracket plate with inclined hole rows opens from the copy's non-duct
# folder with its rows named and goes into a saved job. The copy's non-duct folder lacks the plates with an
# inclined edge, whose names come first in the build's own: typing "Bracket" there would choose one.
# Usage: copied-installation.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "$build/brxdrive-copied.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cp -r "$build/new-installation" "$scratch/first" || exit 1
cp "$build/diction.ary" "$build/programs/main/bszip.dll" "$scratch/first/" || exit 1
mv "$scratch/first" "$scratch/moved copy" || exit 1
install="$scratch/moved copy"
rm "$install/catalogue/non-duct items/Bracket plate with an inclined edge ("*").ITM" || exit 1

windows() { local path=${1//\//\\}; echo "Z:$path"; }
scripted() { local path; path=$(windows "$1"); echo "${path//\\/\\\\}"; }
failed=0
check() {
    if eval "$2"; then echo "copied-installation: $1"; else echo "copied-installation: NOT $1" >&2; failed=1; fi
}

job="$install/drawings/Copied.BXJ"
COPIED_JOB=$(scripted "$job") bash "$here/../brxdrive.sh" "$build" "$install" "$here/copied-installation.brx" "$@"
code=$?
[ $code -eq 0 ] || exit $code
check "the job was saved in the copy" "[ -s '$job' ]"
check "the job holds the plate with inclined hole rows" "grep -aqF 'Bracket plate with inclined hole rows' '$job'"
check "the job holds no plate with an inclined edge" "! grep -aqF 'inclined edge' '$job'"
check "FOLDERS.INI still names its folders from the installation" "! grep -aiE '^[^=]*=([a-z]:|/)' '$install/FOLDERS.INI'"
exit $failed
