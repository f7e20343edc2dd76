#!/usr/bin/env bash
# Draws the shortcut arrow put on the lower-left corner of a shortcut's picture (16 x 16, opaque); run once,
# the output is committed.
set -euo pipefail
cd "$(dirname "$0")"
convert -size 16x16 xc:white -fill white -stroke black -draw "rectangle 0,0 15,15" \
    -fill black -stroke none -draw "polygon 4,12 4,9 7,9 11,5 9,3 13,3 13,7 11,5 8,10 8,12" \
    -type TrueColor BMP3:link-arrow.bmp
