#!/usr/bin/env bash
# The item list printed with its item numbers as barcodes, as a shop reaches it: barcode.brx choosing Code 128
# and the item list's item number column marked as a barcode (drive_fixture barcodes, which also writes a
# job of three numbered items), the job named on TWMAIN's command line, File > Print Preview and File >
# Print from the menu bar by keys (barcodes.brx). The PDF that the run's CUPS queue wrote, at 300 dpi through
# pdftoppm, is read by zbarimg to every item's number, and pdftotext finds the numbers printed under the
# bars. Skips (77), saying why, without zbarimg or where no CUPS queue can be set up.
# Usage: barcodes.sh SOURCE_DIR BUILD_DIR
set -u
src=$1
build=$2
if ! command -v zbarimg >/dev/null || ! command -v pdftoppm >/dev/null; then
    echo "barcodes: SKIPPED: zbarimg and pdftoppm are needed (tools/setup installs them)"
    exit 77
fi
source "$src/tools/desktops.sh"
use_test_display || exit 1
source "$src/tools/printer.sh"
out=$build/barcode-drive
rm -rf "$out"
mkdir -p "$out"
if ! start_printer "$out/printed"; then
    echo "barcodes: SKIPPED: no CUPS queue on the PDF backend can be set up here"
    exit 77
fi
# A prefix of its own, so that its spooler starts after the queue exists.
prefix=$build/wineprefix-barcodes
printer_prefix "$prefix"
drive_label=barcodes
source "$src/programs/main/tests/drive/fixture-kit.sh" "$build" "$src/tools/winerun" --prefix "$prefix"
export SCREENSHOT_DIR=${SCREENSHOT_DIR:-$out}

catalogue=$install/catalogue/ducts
numbers=$(run_fixture barcodes "Barcode Job" "$(windows "$catalogue/Rectangular taper.ITM")" \
    "$(windows "$catalogue/Round straight.ITM")" "$(windows "$catalogue/Round straight 78.ITM")" | tr -d '\r') ||
    { echo "barcodes: the fixture failed"; exit 1; }
echo "barcodes: item numbers $(echo $numbers)"
export BARCODE_JOB
BARCODE_JOB=$(scripted "$install/drawings/Barcode Job.BXJ")
drive barcodes.brx

if ! wait_printed 1; then
    echo "barcodes: the run's queue $BRX_PRINT_QUEUE did not print (above)"
    exit 1
fi
pdfs=("$out"/printed/*.pdf)
[ -e "${pdfs[0]}" ] || { echo "barcodes: nothing was printed"; exit 1; }
pdftoppm -r 300 -gray "${pdfs[0]}" "$out/page"
read_numbers=$(zbarimg --quiet --raw -Sdisable -Scode128.enable "$out"/page*.pgm | tr -d '\r' | sort)
echo "barcodes: zbarimg read $(echo $read_numbers)"
check "zbarimg reads every item's number from the printed bars" "[ '$(echo $read_numbers)' = '$(echo "$numbers" | sort | tr '\n' ' ' | sed 's/ $//')' ]"
text=$(pdftotext "${pdfs[0]}" -)
for number in $numbers; do
    check "the printed text shows $number" "grep -qw '$number' <<<\"\$text\""
done
exit $failed
