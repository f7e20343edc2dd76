#!/bin/sh
# Compares the pictures the picture field tests drew (BMPs in the build folder) with the goldens, which
# were looked at when made: ImageMagick's count of differing pixels beyond a 2 % fuzz must be 0.
# Usage: check_pictures.sh GOLDEN_FOLDER BUILD_FOLDER
goldens=$1
drawn=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for golden in "$goldens"/picture-*.png; do
    name=$(basename "$golden" .png)
    if ! convert "$drawn/$name.bmp" -alpha off "$work/$name.png"; then
        echo "$name: not drawn"
        failed=1
        continue
    fi
    differing=$(compare -metric AE -fuzz 2% "$golden" "$work/$name.png" null: 2>&1)
    echo "$name: $differing differing pixels"
    [ "$differing" = "0" ] || failed=1
done
exit $failed
