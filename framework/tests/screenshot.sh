#!/usr/bin/env bash
# Photographs the drawing showcase window on the test display with ImageMagick.
# Usage: screenshot.sh TEST_EXE OUTPUT_PNG WINERUN [WINERUN ARGS...]
set -u
exe=$1
png=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -f "$png"
DRAWING_SHOWCASE_READY=$work/ready DRAWING_SHOWCASE_DONE=$work/done \
    "$@" "$exe" --gtest_filter='DrawingShowcase.*' &
runner=$!
for _ in $(seq 600); do
    [ -e "$work/ready" ] && break
    kill -0 "$runner" 2>/dev/null || break
    sleep 0.1
done
if [ ! -e "$work/ready" ]; then
    echo "screenshot: the showcase window never came up" >&2
    kill "$runner" 2>/dev/null
    wait "$runner"
    exit 1
fi
import -window root "$png"
shot=$?
touch "$work/done"
wait "$runner"
rc=$?
[ "$shot" -eq 0 ] || { echo "screenshot: import failed" >&2; exit 1; }
# The showcase window lies at (600, 400); its gradient starts navy and ends amber.
convert "$png" -format '%[pixel:p{610,470}] %[pixel:p{1008,470}]\n' info:
exit "$rc"
