#!/usr/bin/env bash
# The nest report as a shop prints it: a job of round straights and a taper, each item's parts on a sheet
# of its own, the report one sheet a page under a page frame of the job's name and "Page n" (drive_fixture
# nest-report), the job named on TWMAIN's command line, File > Print Preview and File > Print from the menu
# bar by keys with the nest report ticked in the selection page (nest-report.brx). The PDF the run's CUPS
# queue wrote is read back: pdfinfo's pages one per sheet, pdftotext's text of each page its job name and
# "Page n", and each page cut to an image whose middle is not blank (the sheet's picture). Skips (77),
# saying why, without the poppler tools or where no CUPS queue can be set up.
# Usage: nest-report.sh SOURCE_DIR BUILD_DIR
set -u
src=$1
build=$2
kind=nest-report
for tool in pdftoppm pdftotext pdfinfo; do
    if ! command -v $tool >/dev/null; then
        echo "$kind: SKIPPED: $tool is needed (tools/setup installs it)"
        exit 77
    fi
done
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
run_fixture "$kind" "Nest Job" "$(windows "$catalogue/Round straight.ITM")" \
    "$(windows "$catalogue/Round straight 78.ITM")" "$(windows "$catalogue/Rectangular taper.ITM")" | tr -d '\r' >"$out/expected.txt" ||
    { echo "$kind: the fixture failed"; cat "$out/expected.txt"; exit 1; }
echo "$kind: the parts by sheet:"
cat "$out/expected.txt"
export NEST_JOB NEST_TICK_X=${NEST_TICK_X:-47} NEST_TICK_Y=${NEST_TICK_Y:-24}
NEST_JOB=$(scripted "$install/drawings/Nest Job.BXJ")
drive nest-report.brx

if ! wait_printed 1; then
    echo "$kind: the run's queue $BRX_PRINT_QUEUE did not print (above)"
    exit 1
fi
pdfs=("$out"/printed/*.pdf)
[ -e "${pdfs[0]}" ] || { echo "$kind: nothing was printed"; exit 1; }
pdftoppm -r 50 -png "${pdfs[0]}" "$out/$kind-page"
/usr/bin/python3 "$here/check_nest_report.py" "${pdfs[0]}" "$out/expected.txt" "Nest Job" || failed=1
exit ${failed:-0}
