#!/usr/bin/env bash
# Prints to the real printer path and reads the paper back: the CUPS queue on the PDF backend is made the
# default printer (tools/printer.sh) before a Wine prefix of its own starts, the PrintQueue tests of the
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
wait_printed || { echo "print_queue: CUPS still holds jobs after a minute"; lpstat -o; exit 1; }
/usr/bin/python3 "$src/frame/tests/check_print_queue.py" "$check" "$out" "${SCREENSHOT_DIR:-$build}"
result=$?
rm -rf "$check"
exit $result
