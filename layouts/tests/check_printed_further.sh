#!/bin/sh
# Reads the further tables' printouts that the test printer wrote (FurtherTablePrintoutsOnScreenTests.cpp)
# back through ghostscript and poppler: each file holds the heading of every record the test printed, the
# splitters' file their blade positions, the diameters' file its sizes and the long specification its
# sections of both materials.
# Usage: check_printed_further.sh FOLDER
folder=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
check() {
    file=$1
    shift
    if ! ps2pdf "$folder/$file.ps" "$work/$file.pdf" || ! pdftotext -layout "$work/$file.pdf" "$work/$file.txt"; then
        echo "$file.ps: ghostscript or poppler could not read it"
        failed=1
        return
    fi
    for wanted in "$@"; do
        if ! grep -qF "$wanted" "$work/$file.txt"; then
            echo "$file.ps: \"$wanted\" is not printed"
            failed=1
        fi
    done
}
check supports 'Support "Hanger 1"' 'Support "Hanger 2"' 'Support "Hanger 3"'
check dampers 'Damper "Blade 1"' 'Damper "Blade 3"' '8.5'
check airturns 'Air turn "Vanes 1"' 'Air turn "Vanes 3"' '400.0'
check splitters 'Splitter "Split 1"' 'Splitter "Split 3"' '33.3' '66.6'
check diameters '100.0' '159.0' '160.0'
check specification 'Specification: Spec 200' 'Material: Galvanised' 'Material: Steel' '2500.0'
[ "$failed" = 0 ] && echo "the printed tables hold every record"
exit "$failed"
