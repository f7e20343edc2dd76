#!/bin/sh
# Holds each thumbnail the job tests drew against its reference with ImageMagick's compare: not one pixel
# may differ. Usage: compare_thumbnails.sh DRAWN_FOLDER REFERENCE_FOLDER
drawn=$1
reference=$2
status=0
for name in unchecked checked faults; do
    differing=$(compare -metric AE "$drawn/$name.bmp" "$reference/thumbnail-$name.png" null: 2>&1)
    echo "$name: $differing pixels differ"
    [ "$differing" = "0" ] || status=1
done
exit $status
