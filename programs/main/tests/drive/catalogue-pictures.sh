#!/usr/bin/env bash
# A new installation's catalogue shows each fitting's own picture (catalogue-pictures.brx): every fitting of
# the Rectangular folder has its picture beside its file, two different fittings' pictures differ, and each
# is found, pixel for pixel, where the list shows it in the screenshot (check_item_pictures.py).
# Usage: catalogue-pictures.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch-installation.sh"
shots=${SCREENSHOT_DIR:-$build}
shot=catalogue-pictures
folder="$install/catalogue/rectangular"
items=$(find "$folder" -maxdepth 1 -iname '*.ITM' | wc -l)
pictures=$(find "$folder" -maxdepth 1 -iname '*.BMP' | wc -l)
check "each of the $items rectangular fittings has its picture ($pictures)" "[ $items -gt 0 ] && [ $pictures = $items ]"
PICTURES_SHOT=$shot bash "$here/../brxdrive.sh" "$build" "$install" "$here/catalogue-pictures.brx" "$@"
code=$?
[ $code -eq 0 ] || exit $code
shown=0
for n in 1 2 3; do
    /usr/bin/python3 "$here/check_item_pictures.py" "$shots/$shot-$n.png" "$folder/Arched hood.BMP" \
        "$folder/Double rectangular transition.BMP" && { shown=1; break; }
done
check "two fittings show their own, different pictures" "[ $shown = 1 ]"
exit $failed
