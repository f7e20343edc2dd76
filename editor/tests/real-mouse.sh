#!/usr/bin/env bash
# Real X input for the editor's mouse drawing test: the test program, started in the background, asks for
# one thing at a time by a file N.request in a folder of ours (written whole, then renamed); each holds
# "xdotool ARGS..." or "screenshot NAME". The answer, the command's exit code, goes to N.done. The
# pictures land in the build folder's editor/. Nothing is started from inside Wine, where a Unix program
# may take the test program's place.
# Usage: real-mouse.sh PROGRAM SHOTS_FOLDER WINERUN [WINERUN ARGS...]
set -u
program=$1
shots=$2
shift 2
here=$(cd "$(dirname "$0")/../.." && pwd)
source "$here/tools/desktops.sh"
use_assigned_display
requests=$(mktemp -d "${TMPDIR:-/tmp}"/editormouse.XXXXXXXX)
trap 'rm -rf "$requests"' EXIT
mkdir -p "$shots"
EDITOR_INPUT_REQUESTS=$requests "$@" "$program" --gtest_filter='*RealMouse*' &
runner=$!
answer() {
    local request=$1 code
    local -a words
    mapfile -t words <"$request"
    case "${words[0]:-}" in
        xdotool) xdotool "${words[@]:1}"; code=$? ;;
        screenshot) import -window root "$shots/${words[1]}.png"; code=$? ;;
        *) code=2 ;;
    esac
    rm -f "$request"
    echo "$code" >"${request%.request}.done.part"
    mv "${request%.request}.done.part" "${request%.request}.done"
}
while kill -0 "$runner" 2>/dev/null; do
    for request in "$requests"/*.request; do
        [ -e "$request" ] && answer "$request"
    done
    sleep 0.05
done
wait "$runner"
