#!/bin/sh
# Holds the progress view's pictures against their references with ImageMagick's compare: with 10 % fuzz at
# most 20 pixels may differ. Usage: compare_progress.sh DRAWN_FOLDER REFERENCE_FOLDER
drawn=$1
reference=$2
status=0
for name in progress-corner0 progress-corner3; do
    differing=$(compare -metric AE -fuzz 10% "$drawn/$name.bmp" "$reference/$name.png" null: 2>&1)
    echo "$name: $differing pixels differ"
    case $differing in
        ''|*[!0-9]*) status=1 ;;
        *) [ "$differing" -le 20 ] || status=1 ;;
    esac
done
exit $status
