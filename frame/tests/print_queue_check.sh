#!/usr/bin/env bash
# Prints to the real printer path and reads the paper back: a CUPS queue of its own on the PDF backend
# (tools/printer.sh) is made the default printer of a Wine prefix of its own before that prefix starts, the PrintQueue tests of the
# frame program print a listing and a page range with copies to it and record what the preview painted,
# and check_print_queue.py compares the PDFs with that. Without CUPS it skips (exit 77) and says so.
# Usage: print_queue_check.sh SOURCE_DIR BUILD_DIR
set -u
src=$1
build=$2
source "$src/tools/printer.sh"
out="$build/printed-queue"
rm -rf "$out"
if ! start_printer "$out"; then
    echo "print_queue: SKIPPED: no CUPS queue on the PDF backend can be set up here"
    exit 77
fi
source "$src/tools/desktops.sh"
use_test_display || exit 1
check=$(mktemp -d "${TMPDIR:-/tmp}/print-queue.XXXXXX")
# A prefix of its own, so that its spooler starts after the queue exists.
prefix="$build/wineprefix-print"
printer_prefix "$prefix"
BRX_PRINT_CHECK="Z:$check" BRX_PRINT_QUEUE=$BRX_PRINT_QUEUE \
    "$src/tools/run-test-program" --prefix "$prefix" "$build/frame/frame_tests.exe" --gtest_filter='PrintQueue.*' ||
    { echo "print_queue: the printing program failed"; exit 1; }
# The listing and the range's copies always print; the item list and the sheet picture when their tests left
# what they showed.
jobs=2
[ -f "$check/report.pages" ] && jobs=$((jobs + 1))
[ -f "$check/sheet-picture.labels" ] && jobs=$((jobs + 1))
[ -f "$check/takeoff.lines" ] && jobs=$((jobs + 1))
[ -f "$check/takeoff-defaults.lines" ] && jobs=$((jobs + 1))
wait_printed "$jobs" || { echo "print_queue: the $jobs printouts did not all come out of the queue $BRX_PRINT_QUEUE (above)"; exit 1; }
/usr/bin/python3 "$src/frame/tests/check_print_queue.py" "$check" "$out" "${SCREENSHOT_DIR:-$build}"
result=$?
rm -rf "$check"
exit $result
