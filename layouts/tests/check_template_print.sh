#!/bin/sh
# Reads the item report that the template editor printed (ReportTemplateEditorOnScreenTests.cpp) back
# through ghostscript and poppler: the heading given to the first column, the other field's caption and the three
# items' names and pattern numbers must be on the page.
# Usage: check_template_print.sh FOLDER
folder=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! ps2pdf "$folder/item-template.ps" "$work/report.pdf" || ! pdftotext -layout "$work/report.pdf" "$work/report.txt"; then
    echo "item-template.ps: ghostscript or poppler could not read it"
    exit 1
fi
failed=0
for text in "Duct heading" "Pattern" "Duct 1" "Duct 2" "Duct 3" "100" "102"; do
    if ! grep -q "$text" "$work/report.txt"; then
        echo "the printed template lacks \"$text\""
        failed=1
    fi
done
# The edited order: the renamed name column comes before the pattern columns on the heading line.
heading=$(grep "Duct heading" "$work/report.txt" | head -1)
case "$heading" in
    *"Duct heading"*Pattern*Pattern*) ;;
    *) echo "the heading line is not name, pattern, pattern: $heading"; failed=1 ;;
esac
[ $failed -eq 0 ] && echo "the printed template shows its columns as edited"
exit $failed
