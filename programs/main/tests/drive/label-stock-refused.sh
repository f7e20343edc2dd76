#!/usr/bin/env bash
# A damaged label stock chosen on the label sheet dialog by real clicks (label-stock-refused.brx): File >
# Report Templates > Labels, the label sheet button, the own stock and its Open button, and a ".LBL" whose
# label width reads -1e18. The refusal names the file and the field, and the dialog keeps its stock; before,
# fitting that stock to the printer's page counted columns for ever. The stock file is left as it was.
# Usage: label-stock-refused.sh SOURCE_DIR BUILD_DIR
set -u
src=$1
build=$2
kind=label-stock-refused
source "$src/tools/desktops.sh"
use_test_display || exit 1
source "$src/tools/printer.sh"
out=$build/$kind-drive
rm -rf "$out"
mkdir -p "$out"
prefix=$build/wineprefix-$kind
# With a printer the dialog fits the stock to its page, the place where the damaged width hung; without one
# the refusal on loading is what is seen.
if start_printer "$out/printed"; then
    printer_prefix "$prefix"
else
    echo "$kind: no CUPS queue here; the dialog shows no page"
fi
drive_label=$kind
source "$src/programs/main/tests/drive/fixture-kit.sh" "$build" "$src/tools/winerun" --prefix "$prefix"
export SCREENSHOT_DIR=${SCREENSHOT_DIR:-$out}

catalogue=$install/catalogue/ducts
run_fixture placed-job "Stock Job" "$(windows "$catalogue/Round straight.ITM")" >/dev/null ||
    { echo "$kind: the fixture job was not written"; exit 1; }
stock=$install/mis/WIDE.LBL
# The stock of two across with one double changed: the label width, the third value of the stock block.
/usr/bin/python3 - "$src/layouts/tests/templates/two-across.LBL" "$stock" <<'PY' || exit 1
import struct, sys
data = bytearray(open(sys.argv[1], 'rb').read())
at = data.find(struct.pack('<i', 1996)) + 12 + 2 * 8
data[at:at + 8] = struct.pack('<d', -1e18)
open(sys.argv[2], 'wb').write(bytes(data))
PY
cp "$stock" "$out/WIDE-before.LBL"
export STOCK_JOB STOCK log=$out/drive.log
STOCK_JOB=$(scripted "$install/drawings/Stock Job.BXJ")
STOCK=$(scripted "$stock")
bash "$here/../brxdrive.sh" "$build" "$install" "$here/label-stock-refused.brx" "$src/tools/winerun" --prefix "$prefix" |
    tee "$log"
code=${PIPESTATUS[0]}
[ "$code" -eq 0 ] || exit "$code"

check "the box names the stock file" "grep -q 'WIDE.LBL' '$log'"
check "the box names the label width" "grep -q 'its label width is outside the range of a label sheet' '$log'"
check "the stock file is left as it was" "cmp -s '$stock' '$out/WIDE-before.LBL'"
exit $failed
