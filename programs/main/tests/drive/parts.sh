#!/usr/bin/env bash
# The part imports and the item files of TWMAIN as a user reaches them, by real keys and clicks, on a new
# installation, and checked from outside:
# - Import Parts... on a drawing of two outlines with the part check: the job saved holds two items, of one
#   and of three islands (read back by job_reader), numbered plates-1 and plates-2 in the naming dialog;
#   BRX.INI remembers the import's folder and kind;
# - Import Parts List... on a list of a rectangle, the drawing and a drawing that does not exist: the job
#   holds the rectangle (quantity 4) and the drawing (quantity 2), and the missing drawing was named;
# - without a job, the catalogue's Open as New Item writes a new item file, its Edit writes the item back,
#   and Open in the Part Editor on the new item opens the editor, whose Save writes the file again;
# - in the editor a dimension typed in the command bar is drawn, erased with a click, and the item saved and
#   opened again shows it no more; the editor's View menu opens Item Properties.
# Usage: parts.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
winerun=("$@")
drive=$(cd "$(dirname "$0")/.." && pwd)
here=$drive/drive
install=$(mktemp -d "$build/brxdrive-install.XXXXXX")
trap 'rm -rf "$install"' EXIT
bash "$here/make-installation.sh" "$build" "$install" "${winerun[@]}" || exit 1
drive_label=parts
source "$here/drive-kit.sh"

windows() { local path=${1//\//\\}; echo "Z:$path"; }
# brxdrive takes a '\' as "the next character as it is": the script's paths have theirs doubled.
scripted() { local path; path=$(windows "$1"); echo "${path//\\/\\\\}"; }
drops=$install/drops
mkdir -p "$drops"
/usr/bin/python3 "$here/make_part_fixtures.py" "$drops" "$(windows "$drops")" || exit 1
export DXF BIF TITLE
DXF=$(scripted "$drops/plates.DXF")
BIF=$(scripted "$drops/plates.BIF")
TITLE=$(scripted "$install/title.txt")
read_job() { "${winerun[@]}" "$build/programs/main/job_reader.exe" "$(windows "$install")" "$(windows "$1")" | tr -d '\r'; }
stamp() { stat -c %.9Y "$1" 2>/dev/null; }

run_part parts-import.brx
items=$(read_job "$install/drawings/Parts Job.BXJ")
echo "-- Parts Job:"; echo "$items" | sed 's/^/   /'
grep -qx "items 2" <<<"$items" || fail "the imported drawing did not give two items"
[ "$(grep -c '^plates|1|1|' <<<"$items")" = 2 ] || fail "the two items are not the drawing's, one part each"
grep -q '^plates|1|1|1$' <<<"$items" && grep -q '^plates|1|1|3$' <<<"$items" ||
    fail "the outlines were not separated: one item of one island and one of three expected"
grep -aq 'plates-1' "$install/drawings/Parts Job.BXJ" && grep -aq 'plates-2' "$install/drawings/Parts Job.BXJ" ||
    fail "the two items of one name were not numbered from the base text"
remembered=$(tr -d '\r' <"$install/BRX.INI" | grep '^IMPORT ')
echo "-- BRX.INI:"; echo "$remembered" | sed 's/^/   /'
grep -qx 'IMPORT TYPE=DXF, plates.DXF' <<<"$remembered" || fail "BRX.INI does not remember the import's kind and file"
grep -qix "IMPORT DIR=Z:$drops/" <<<"$remembered" || fail "BRX.INI does not remember the import's folder"

run_part parts-list.brx
items=$(read_job "$install/drawings/List Job.BXJ")
echo "-- List Job:"; echo "$items" | sed 's/^/   /'
grep -qx "items 2" <<<"$items" || fail "the parts list did not give its two readable rows"
grep -qx 'Panel|4|1|1' <<<"$items" || fail "the rectangle row is not a panel of quantity 4"
grep -qx 'Plates|2|1|4' <<<"$items" || fail "the drawing row is not the drawing of quantity 2"

ducts=$install/catalogue/ducts
straight_before=$(stamp "$ducts/Round straight.ITM")
sleep 1
run_part parts-catalogue-1.brx
grep -qx "TWMAIN" <"$install/title.txt" || fail "a job is still open: $(cat "$install/title.txt")"
[ -s "$ducts/Taper copy.ITM" ] || fail "Open as New Item wrote no item file"
[ "$(stamp "$ducts/Round straight.ITM")" != "$straight_before" ] || fail "the job item window's Save did not write the item file"
copy_before=$(stamp "$ducts/Taper copy.ITM")
sleep 1
run_part parts-catalogue-2.brx
[ "$(stamp "$ducts/Taper copy.ITM")" != "$copy_before" ] || fail "the part editor's Save did not write the item file"
[ -e "$ducts/Taper copy.LOK" ] && fail "the part editor left its lock on the item file"

# A dimension typed in the editor's command bar, erased with a click, the item saved and opened again: the
# pictures are counted for the editor's dimension colour (PC_DM of the new installation's colour table).
export SCREENSHOT_DIR=${SCREENSHOT_DIR:-$install/shots}
mkdir -p "$SCREENSHOT_DIR"
copy_before=$(stamp "$ducts/Taper copy.ITM")
sleep 1
run_part parts-editor-erase.brx
dimension_pixels() {
    convert "$SCREENSHOT_DIR/$1.png" -fill black +opaque "rgb(255,0,55)" -fill white -opaque "rgb(255,0,55)" \
        -format "%[fx:round(mean*w*h)]" info:
}
for shot in parts-editor-before parts-editor-dimension parts-editor-erased parts-editor-reopened; do
    eval "pixels_${shot//-/_}=$(dimension_pixels "$shot")"
done
echo "-- dimension pixels: before $pixels_parts_editor_before, drawn $pixels_parts_editor_dimension," \
    "erased $pixels_parts_editor_erased, reopened $pixels_parts_editor_reopened"
[ "$pixels_parts_editor_before" = 0 ] || fail "the part showed a dimension before one was made"
[ "$pixels_parts_editor_dimension" -gt 500 ] || fail "the typed dimension was not drawn on the canvas"
[ "$pixels_parts_editor_erased" = 0 ] || fail "the erased dimension is still drawn"
[ "$pixels_parts_editor_reopened" = 0 ] || fail "the item opened again shows the erased dimension"
[ "$(stamp "$ducts/Taper copy.ITM")" != "$copy_before" ] || fail "the part editor's Save after the erase did not write the item file"
exit $((failures > 0))
