#!/usr/bin/env bash
# Runs brxdrive (the driver of TWMAIN) on a script and serves its requests from this side: real input with
# xdotool and pictures of the display with ImageMagick (also as BMP files in the requests folder, where the
# driver looks for menu items), each on the display the driver's TWMAIN uses, and the kill of a program it started.
# Pictures go to $SCREENSHOT_DIR (default: the build folder); BRXDRIVE_PROGRAM names another TWMAIN.exe than
# the build's. Passes brxdrive's exit code through.
# Usage: brxdrive.sh BUILD_DIR INSTALLATION SCRIPT WINERUN [WINERUN ARGS...]
set -u
build=$1
install=$(cd "$2" && pwd -P)
script=$3
shift 3
here=$(cd "$(dirname "$0")/../../.." && pwd)
source "$here/tools/desktops.sh"
use_test_display || exit 1
shots=${SCREENSHOT_DIR:-$build}
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
requests=$(mktemp -d "${TMPDIR:-/tmp}/brxdrive.XXXXXX")

# SIGKILL to the Wine processes of the program (its Windows path, as Wine shows it in the command line) that
# run in this installation folder: the TWMAIN this run started, and no other run's. Answers 1 when none.
kill_program() {
    local program=$1 pid found=1 first
    for pid in /proc/[0-9]*; do
        [ "$(readlink "$pid/cwd" 2>/dev/null)" = "$install" ] || continue
        first=$({ tr '\0' '\n' <"$pid/cmdline" | head -n 1; } 2>/dev/null)
        [ "${first,,}" = "${program,,}" ] || continue
        kill -KILL "${pid#/proc/}" 2>/dev/null && found=0
    done
    return $found
}

# One request file: its first line the kind, then one argument a line; the answer is the exit code.
serve_requests() {
    while [ ! -e "$requests/finished" ]; do
        for request in "$requests"/*.request; do
            [ -e "$request" ] || continue
            mapfile -t lines < <(tr -d '\r' <"$request" 2>/dev/null)
            # A request read as it arrives may show no line yet: it is read again on the next round.
            [ "${#lines[@]}" -gt 0 ] || continue
            code=2
            case "${lines[0]}" in
            xdotool) xdotool "${lines[@]:1}"; code=$? ;;
            screenshot) import -window root "$shots/${lines[1]}.png"; code=$? ;;
            kill) kill_program "${lines[1]}"; code=$? ;;
            grab) import -window root "bmp3:$requests/${lines[1]}.bmp"; code=$? ;;
            *) echo "brxdrive.sh: unknown request ${lines[0]}" >&2 ;;
            esac
            rm -f "$request"
            echo "$code" >"${request%.request}.done"
        done
        sleep 0.05
    done
}
serve_requests &
server=$!
finish() {
    touch "$requests/finished"
    wait "$server" 2>/dev/null
    rm -rf "$requests"
}
trap 'finish; [ -n "${XVFB_PID:-}" ] && stop_display' EXIT

program=()
[ -n "${BRXDRIVE_PROGRAM:-}" ] && program=(--program "Z:${BRXDRIVE_PROGRAM//\//\\}")
"$@" "$build/programs/main/brxdrive.exe" "${program[@]}" --folder "Z:${install//\//\\}" --requests "Z:${requests//\//\\}" \
    "Z:${script//\//\\}"
