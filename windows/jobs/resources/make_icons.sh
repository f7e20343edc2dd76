#!/usr/bin/env bash
# Draws the job file list's icons and the columns button of the job window with ImageMagick; run once, the
# outputs are committed.
set -euo pipefail
cd "$(dirname "$0")"
sheet() {  # name fill corner lock
    local draw=(-fill "$2" -stroke black -draw "polygon 6,2 20,2 26,8 26,29 6,29" -fill "$3" -draw "polygon 20,2 26,8 20,8"
                -fill none -stroke '#4b5b6b' -draw "line 9,13 22,13" -draw "line 9,17 22,17" -draw "line 9,21 18,21")
    [ "$4" = locked ] && draw+=(-fill '#c0392b' -stroke black -draw "rectangle 14,20 27,30"
                               -fill none -stroke black -strokewidth 2 -draw "arc 16,13 25,24 180,360")
    convert -size 32x32 xc:none "${draw[@]}" \( +clone -resize 16x16 \) "$1"
}
sheet job.ico white '#9aa7b5' open
sheet estimate.ico '#fff4c2' '#d4a72c' open
sheet template.ico '#dff0ff' '#2d6cdf' open
sheet job-locked.ico white '#9aa7b5' locked
sheet estimate-locked.ico '#fff4c2' '#d4a72c' locked
# The columns button: three columns under a heading, on the mask colour.
convert -size 16x16 xc:'rgb(192,192,192)' -fill white -stroke black -draw "rectangle 1,2 14,13" \
    -fill '#2d6cdf' -stroke none -draw "rectangle 2,3 13,5" -stroke black -draw "line 5,3 5,13" -draw "line 10,3 10,13" \
    -type TrueColor BMP3:columns.bmp
