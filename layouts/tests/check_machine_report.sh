#!/bin/sh
# Reads the machine report that the test printer wrote (MachineReportPrintOnScreenTests.cpp) back through
# ghostscript and poppler and compares its text, blanks collapsed and the header's time and date left out,
# with the golden text.
# Usage: check_machine_report.sh FOLDER GOLDEN
folder=$1
golden=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! ps2pdf "$folder/machine-report.ps" "$work/report.pdf" || ! pdftotext -layout "$work/report.pdf" "$work/report.txt"; then
    echo "machine-report.ps: ghostscript or poppler could not read it"
    exit 1
fi
# The printer font's hyphen comes back as a soft hyphen.
sed -E -e 's/\xc2\xad/-/g' -e 's/[0-9]{1,2}:[0-9]{2}(:[0-9]{2})?( [AP]M)?//g' \
    -e 's#[0-9]{1,2}[./-][0-9]{1,2}[./-][0-9]{2,4}##g' -e 's/[[:space:]]+/ /g' -e 's/^ //' -e 's/ $//' \
    "$work/report.txt" | grep -v '^$' > "$work/lines.txt"
if ! diff -u "$golden" "$work/lines.txt"; then
    echo "the printed machine report differs from the golden text"
    exit 1
fi
echo "the printed machine report matches the golden text"
