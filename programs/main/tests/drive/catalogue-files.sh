#!/usr/bin/env bash
# The catalogue's item file commands as a shop walks them (catalogue-files.brx): an item of the Rectangular
# folder renamed through its right-click menu, with its picture; another deleted by the Delete key, with its
# picture; no other file of the folder changed; the renamed item's record fields chosen and its quantity
# edited as its job values; two items given a barcode product at once. A collection of items without
# material goes into the job after the material and gauge dialog: the saved job holds its items.
# Usage: catalogue-files.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch-installation.sh"
renamed=$(find "$install/catalogue" -name 'Bullhead tee (10).ITM')
deleted=$(find "$install/catalogue" -name 'Bullhead tee (5).ITM')
[ -n "$renamed" ] && [ -n "$deleted" ] || { echo "catalogue-files: the fixture items are not there" >&2; exit 1; }
folder=$(dirname "$renamed")
# The shop's own picture (in place of the one the installation drew) and sound beside the items.
rm -f "$folder/Bullhead tee (10).BMP" "$folder/Bullhead tee (5).BMP"
convert -size 64x64 xc:'#d04020' -type TrueColor "BMP3:$folder/Bullhead tee (10).bmp"
cp "$folder/Bullhead tee (10).bmp" "$folder/Bullhead tee (5).BMP"
printf 'RIFF' >"$folder/Bullhead tee (10).wav"
second="$folder/Bullhead tee (1).ITM"
[ -s "$second" ] || { echo "catalogue-files: the second fixture item is not there" >&2; exit 1; }
printf 'Grille = 7\r\nDamper = 8\r\n' >"$install/database/products.dat"
# The Recycle Bin of Wine's shell is the desktop's trash folder in the user's data folder: the run's own one,
# so that the delete neither needs nor changes the home folder.
export XDG_DATA_HOME=$install/user-data
mkdir -p "$XDG_DATA_HOME"
listing() { (cd "$folder" && ls | grep -v -e '^Bullhead tee (10)\.' -e '^Bullhead tee (5)\.' -e '^Renamed by hand\.' \
    -e '\.dat$' -e '\.DAT$'); }
before=$(listing)
"$@" "$build/programs/main/drive_fixture.exe" "$(windows "$install")" collection \
    "$(windows "$install/catalogue/ducts/Unset.COL")" "$(windows "$install/catalogue/ducts/Rectangular taper.ITM")" \
    "$(windows "$install/catalogue/ducts/Round straight.ITM")" || exit 1
job="$install/drawings/Unset.BXJ"
FILES_JOB=$(scripted "$job") bash "$here/../brxdrive.sh" "$build" "$install" "$here/catalogue-files.brx" "$@"
code=$?
[ $code -eq 0 ] || exit $code

check "the item carries its new name" "[ -s '$folder/Renamed by hand.ITM' ] && [ ! -e '$renamed' ]"
check "its picture and sound went with it" "[ -s '$folder/Renamed by hand.bmp' ] && [ -s '$folder/Renamed by hand.wav' ] &&
    ! ls '$folder' | grep -qi '^Bullhead tee (10)\.'"
check "the deleted item and its picture are gone" "! ls '$folder' | grep -qi '^Bullhead tee (5)\.'"
check "they went to the Recycle Bin" "ls '$XDG_DATA_HOME/Trash/files' | grep -qi '^Bullhead tee (5)\.ITM'"
check "no other file of the folder changed" "[ \"\$(listing)\" = '$before' ]"
fixture() { "$@" "$build/programs/main/drive_fixture.exe" "$(windows "$install")" "${fixture_args[@]}" | tr -d '\r'; }
fixture_args=(quantity "$(windows "$folder/Renamed by hand.ITM")")
quantity=$(fixture "$@")
check "the renamed item file holds the quantity typed ($quantity)" "[ '$quantity' = 'quantity 4' ]"
fixture_args=(own-fields "$(windows "$folder/Renamed by hand.ITM")")
fields=$(fixture "$@")
check "it keeps its own record fields, the item number taken away ($fields)" "[[ '$fields' == 'fields 29 '* ]]"
fixture_args=(own-fields "$(windows "$second")")
fields=$(fixture "$@")
check "an item not edited keeps no choice of its own ($fields)" "[ '$fields' = 'fields none' ]"
for item in "$folder/Renamed by hand.ITM" "$second"; do
    fixture_args=(terminals "$(windows "$item")")
    terminals=$(fixture "$@")
    check "$(basename "$item") holds the product chosen for both ($terminals)" "[[ '$terminals' == *'product 7' ]]"
done
check "no edit lock is left behind" "! ls '$folder' | grep -qi '\.LOK$'"
check "the job was saved" "[ -s '$job' ]"
for name in "Rectangular taper" "Round straight"; do
    check "the job holds the collection's $name" "grep -aqF '$name' '$job'"
done
counted=$("$@" "$build/programs/main/drive_fixture.exe" "$(windows "$install")" count "$(windows "$job")" | tr -d '\r')
check "the job holds the collection's two items ($counted)" "[[ '$counted' == 'items 2 '* ]]"
exit $failed
