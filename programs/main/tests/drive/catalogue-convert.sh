#!/usr/bin/env bash
# The part file conversion as a shop walks it (catalogue-convert.brx): an older part file with its item file
# chosen from the catalogue list's New menu becomes a folder of item files with their pictures beside the
# folder shown, registered under it, and the catalogue shows it.
# An item's sound dialog then opens on the installation's blank sound and is cancelled.
# Usage: catalogue-convert.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch-installation.sh"
parts=$(mktemp -d "$build/convert-parts.XXXXXX")
trap 'rm -rf "$install" "$parts"' EXIT
# Two flat parts of two items, written with the legacy fixtures' own record writers; their item file names
# nothing the new installation's tables lack, so the importer asks nothing.
PYTHONPATH=$here/../../../../costing/imports/tests/fixtures python3 - "$parts" <<'PY' || exit 1
import os, sys
from make_legacy_fixtures import contour_end, header, itm_record, part, square
folder = sys.argv[1]
with open(os.path.join(folder, "Older.PRT"), "wb") as f:
    f.write(part(header(0, 0, 0.0, 0), square(0, 0, 100) + [contour_end()]) +
            part(header(0, 0, 0.0, 1), square(0, 0, 60) + [contour_end()]))
with open(os.path.join(folder, "Older.itm"), "wb") as f:
    f.write(itm_record("P1", 998, 0, 2, [100, 100]) + itm_record("P2", 998, 0, 3, [60, 60]))
PY
CONVERT_FILE=$(scripted "$parts/Older.PRT") bash "$here/../brxdrive.sh" "$build" "$install" \
    "$here/catalogue-convert.brx" "$@"
code=$?
[ $code -eq 0 ] || exit $code

folder=$install/catalogue/ducts/Older
items=$(ls "$folder"/*.ITM 2>/dev/null | wc -l)
check "the part file's two items are item files of a new folder ($items)" "[ '$items' = 2 ]"
pictures=$(ls "$folder"/*.BMP 2>/dev/null | wc -l)
check "each flat part item has its picture ($pictures)" "[ '$pictures' = 2 ]"
for picture in "$folder"/*.BMP; do
    check "$(basename "$picture") is 64 x 64" "[ \"\$(identify -format '%wx%h' '$picture' 2>/dev/null)\" = 64x64 ]"
done
check "the item whose properties were accepted left no edit lock" "! ls '$folder' | grep -qi '\.LOK$'"
check "the cancelled sound dialog left no sound behind" "! ls '$folder' | grep -qi '\.wav$'"
check "the folder is registered under the ducts folder" "grep -aqi 'ducts/Older' '$install/FOLDERS.INI'"
exit $failed
