#!/usr/bin/env bash
# Draws the catalogue view's tool bar images with ImageMagick: one strip of 16 x 16 images on the mask colour,
# indexed as the view's tools use them; run once, the output is committed. Images of tools that are not
# built yet stay empty.
set -euo pipefail
cd "$(dirname "$0")"
draws=()
at() {  # index, then the drawing arguments of that image (coordinates inside its 16 x 16 cell)
    local x=$(($1 * 16))
    shift
    draws+=(-draw "translate $x,0 $*")
}
# 24: back to the folder: an arrow up and left out of a folder.
at 24 "fill '#f2c94c' stroke black polygon 1,7 6,7 7,5 14,5 14,14 1,14"
at 24 "fill '#1f6b2f' stroke none polygon 4,3 8,0 12,3 9,3 9,9 7,9 7,3"
# 25: large icons; 26: small icons; 27: list; 28: details.
at 25 "fill '#2d6cdf' stroke black rectangle 1,1 7,7 rectangle 9,1 15,7 rectangle 1,9 7,15 rectangle 9,9 15,15"
at 26 "fill '#2d6cdf' stroke none rectangle 1,2 3,4 rectangle 9,2 11,4 rectangle 1,9 3,11 rectangle 9,9 11,11"
at 26 "fill black stroke none rectangle 5,3 7,3 rectangle 13,3 15,3 rectangle 5,10 7,10 rectangle 13,10 15,10"
at 27 "fill '#2d6cdf' stroke none rectangle 1,2 2,3 rectangle 1,7 2,8 rectangle 1,12 2,13 rectangle 9,2 10,3 rectangle 9,7 10,8"
at 27 "fill black stroke none rectangle 4,3 7,3 rectangle 4,8 7,8 rectangle 4,13 7,13 rectangle 12,3 15,3 rectangle 12,8 15,8"
at 28 "fill '#9aa7b5' stroke none rectangle 0,1 15,3"
at 28 "fill '#2d6cdf' stroke none rectangle 1,6 2,7 rectangle 1,10 2,11 rectangle 1,14 2,15"
at 28 "fill black stroke none rectangle 4,7 8,7 rectangle 4,11 8,11 rectangle 4,15 8,15 rectangle 10,7 15,7 rectangle 10,11 15,11 rectangle 10,15 15,15"
convert -size $((39 * 16))x16 xc:'rgb(192,192,192)' "${draws[@]}" -type TrueColor BMP3:catalogue-tools.bmp
