#!/usr/bin/env bash
# The label layouts and the nest report settings from TWMAIN's menus by keys, on a job whose parts lie on
# one sheet and whose installation has no label layout yet (drive_fixture placed-job): File > Report
# Templates > Labels, the part labels chosen, the label split and a field dragged into each half, the label
# sheet set to a user-defined stock of 2 x 5 labels, both dialogs closed with OK, then File > Print Preview
# of the part labels (label-layouts.brx); File > Settings > Nest Report Settings... with four nests a page
# and OK (nest-report-settings.brx). The written layout, stock and print set-up are read back: the layout's
# two cells, the stock's sizes, and PRINT96.INI by python's configparser. Skips (77), saying why, where no
# CUPS queue can be set up for the preview.
# Usage: layout-dialogs.sh SOURCE_DIR BUILD_DIR
set -u
src=$1
build=$2
kind=layout-dialogs
source "$src/tools/desktops.sh"
use_test_display || exit 1
source "$src/tools/printer.sh"
out=$build/$kind-drive
rm -rf "$out"
mkdir -p "$out"
if ! start_printer "$out/printed"; then
    echo "$kind: SKIPPED: no CUPS queue on the PDF backend can be set up here"
    exit 77
fi
prefix=$build/wineprefix-$kind
printer_prefix "$prefix"
drive_label=$kind
source "$src/programs/main/tests/drive/fixture-kit.sh" "$build" "$src/tools/winerun" --prefix "$prefix"
export SCREENSHOT_DIR=${SCREENSHOT_DIR:-$out}

catalogue=$install/catalogue/ducts
run_fixture placed-job "Layout Job" "$(windows "$catalogue/Round straight.ITM")" \
    "$(windows "$catalogue/Round straight 78.ITM")" >/dev/null ||
    { echo "$kind: the fixture job was not written"; exit 1; }
export LAYOUT_JOB
LAYOUT_JOB=$(scripted "$install/drawings/Layout Job.BXJ")
drive label-layouts.brx
cp "$install/PRINT96.INI" "$out/PRINT96-labels.INI" 2>/dev/null
drive nest-report-settings.brx
cp "$install/PRINT96.INI" "$out/PRINT96.INI" 2>/dev/null

layout=$install/mis/DEFAULT.LZN
stock=$install/mis/New.LBL
check "the part label layout was written" "[ -f '$layout' ]"
check "the label stock was written under the default name" "[ -f '$stock' ]"
/usr/bin/python3 - "$layout" "$stock" "$out/PRINT96.INI" <<'PY' || failed=1
import configparser, struct, sys
layout, stock, ini = (open(sys.argv[1], 'rb').read(), open(sys.argv[2], 'rb').read(), sys.argv[3])
cells = layout.count((7079802).to_bytes(4, 'little'))
print(f'layout-dialogs: the part label layout has {cells} cells')
ok = cells == 2
# The stock's label size and pitch in millimetres, as the archive keeps its doubles.
for name, values in (('size', (90.0, 48.0)), ('pitch', (95.0, 52.0))):
    found = struct.pack('<dd', *values) in stock
    print(f'layout-dialogs: the stock {"holds" if found else "LACKS"} the label {name} {values}')
    ok = ok and found
parser = configparser.ConfigParser(interpolation=None, strict=True, allow_no_value=True)
parser.optionxform = str
with open(ini, encoding='latin-1') as f:
    parser.read_file(f)
labels, nest = parser['LABEL INFO'], parser['NEST INFO']
print(f"layout-dialogs: [LABEL INFO] LABEL TYPE={labels.get('LABEL TYPE')} CUSTOM={labels.get('CUSTOM')} "
      f"ZONE FILE={labels.get('ZONE FILE')}; [NEST INFO] PERPAGE={nest.get('PERPAGE')} LISTING={nest.get('LISTING')!r}")
ok = ok and labels.get('LABEL TYPE') == 'CUSTOM' and labels.get('CUSTOM', '').upper() == 'NEW.LBL'
ok = ok and nest.get('PERPAGE') == '4' and nest.get('LISTING') == ''
sys.exit(0 if ok else 1)
PY
exit $failed
