#!/usr/bin/env bash
# Draws the item list's icons and lock state pictures with ImageMagick; run once, the outputs are committed.
set -euo pipefail
cd "$(dirname "$0")"
folder() {  # name fill stripe
    convert -size 32x32 xc:none -fill "$2" -stroke black -draw "polygon 2,8 12,8 14,5 28,5 28,8 30,8 30,27 2,27" \
        -fill "$3" -stroke none -draw "rectangle 5,14 27,17" \( +clone -resize 16x16 \) "$1"
}
folder collection.ico '#f2c94c' '#2d6cdf'
folder catalogue.ico '#7bc67b' '#1f6b2f'
convert -size 32x32 xc:none -fill white -stroke black -draw "rectangle 6,2 26,29" \
    -fill '#9aa7b5' -stroke '#4b5b6b' -draw "polygon 9,20 15,11 23,11 23,20" \( +clone -resize 16x16 \) item.ico
convert -size 32x32 xc:none -fill '#eeeeee' -stroke '#9a9a9a' -draw "rectangle 6,2 26,29" \( +clone -resize 16x16 \) waiting.ico
# State pictures 16 x 16 side by side on the mask colour: 1 the item is locked for editing.
convert -size 16x16 xc:'rgb(192,192,192)' -fill '#c0392b' -stroke black -draw "rectangle 3,8 12,14" \
    -fill none -stroke black -draw "arc 5,3 10,11 180,360" BMP3:locks.bmp
# The folder tree's states: a folder coloured by its role; a bar under it when it lies on another computer.
tree_folder() {  # name fill mark remote
    local draw=(-fill "$2" -stroke black -draw "polygon 2,8 12,8 14,5 28,5 28,8 30,8 30,26 2,26")
    [ "$3" != none ] && draw+=(-fill "$3" -stroke none -draw "circle 16,17 16,12")
    [ "$4" = remote ] && draw+=(-fill '#333333' -stroke none -draw "rectangle 6,28 26,30")
    convert -size 32x32 xc:none "${draw[@]}" \( +clone -resize 16x16 \) "$1"
}
tree_folder tree-root.ico '#5b8bd6' none local
tree_folder tree-folder.ico '#f2c94c' none local
tree_folder tree-remote.ico '#f2c94c' none remote
convert -size 32x32 xc:none -fill '#cfcfcf' -stroke '#777777' -draw "polygon 2,8 12,8 14,5 28,5 28,8 30,8 30,26 2,26" \
    -stroke '#c0392b' -strokewidth 3 -draw "line 8,11 24,24" -draw "line 24,11 8,24" \( +clone -resize 16x16 \) tree-missing.ico
tree_folder tree-disabled.ico '#e6e6e6' none local
i=0
for role in '#2d6cdf' '#1f9d55' '#8e44ad' '#d35400' '#c0392b'; do
    i=$((i + 1))
    tree_folder "tree-role$i.ico" '#f2c94c' "$role" local
    tree_folder "tree-role$i-remote.ico" '#f2c94c' "$role" remote
done
# The handles of the reorder page's rows: at rest and taken.
handle() {  # name background
    convert -size 12x12 xc:"$2" -fill '#555555' -stroke none -draw "rectangle 3,3 8,3" \
        -draw "rectangle 3,6 8,6" -draw "rectangle 3,9 8,9" -type TrueColor BMP3:"$1"
}
handle handle-rest.bmp 'rgb(212,208,200)'
handle handle-taken.bmp '#f2c94c'
# The drop marks on the row under the pointer: the row goes in above it, or below it.
dropmark() {  # name triangle
    convert -size 12x12 xc:'rgb(212,208,200)' -fill '#1f5fbf' -stroke none -draw "polygon $2" \
        -type TrueColor BMP3:"$1"
}
dropmark drop-above.bmp '1,8 10,8 5,2'
dropmark drop-below.bmp '1,3 10,3 5,9'
