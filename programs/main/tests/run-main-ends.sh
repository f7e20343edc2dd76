#!/usr/bin/env bash
# tools/run-main without a display, as a new user runs it on a server: it starts TWMAIN on a private Xvfb
# display in a Wine virtual desktop, where the splash picture shows (its commonest colour is seen on the
# display, read by ImageMagick), the user closes TWMAIN (a real click on its close box), and run-main then
# ends with TWMAIN's exit code, leaving neither the display nor a process in its installation behind.
# Usage: run-main-ends.sh SOURCE_DIR BUILD_DIR
set -u
src=$1
build=$2
install=$build/run-main-ends/install
log=$build/run-main-ends/run-main.log
rm -rf "$build/run-main-ends"
mkdir -p "$install"
install=$(cd "$install" && pwd -P)

env -u DISPLAY BUILD_DIR="$build" INSTALL_DIR="$install" SCREENSHOT_DELAY=1 "$src/tools/run-main" >"$log" 2>&1 &
runner=$!
display=
for _ in $(seq 600); do
    display=$(sed -n 's/.*runs on the private display \(:[0-9]*\).*/\1/p' "$log")
    [ -n "$display" ] && break
    kill -0 "$runner" 2>/dev/null || break
    sleep 0.2
done
# The splash's own colour, as many pixels of it as the picture has.
picture=$build/new-installation/intro.bmp
read -r splash_pixels splash_colour < <(convert "$picture" -format %c histogram:info:- | sort -rn | head -n 1 |
    sed -n 's/^ *\([0-9]*\):.*\(#[0-9A-Fa-f]\{6\}\).*/\1 \2/p')
splash_seen=0
for i in $(seq 100); do
    [ -n "$display" ] || break
    shot=$build/run-main-ends/start-$i.png
    if DISPLAY=$display import -window root "$shot" 2>/dev/null; then
        shown=$(convert "$shot" -fill black +opaque "$splash_colour" -fill white -opaque "$splash_colour" \
            -format "%[fx:round(mean*w*h)]" info: 2>/dev/null)
        if [ "${shown:-0}" -ge $((splash_pixels / 2)) ]; then
            splash_seen=1
            break
        fi
    fi
    grep -q "screenshot of the private display" "$log" && [ "$i" -gt 40 ] && break
    sleep 0.2
done
for _ in $(seq 300); do
    grep -q "screenshot of the private display" "$log" && break
    kill -0 "$runner" 2>/dev/null || break
    sleep 0.5
done
if [ -z "$display" ] || ! grep -q "screenshot of the private display" "$log"; then
    echo "run_main_ends: TWMAIN did not come up on a private display"
    cat "$log"
    kill "$runner" 2>/dev/null
    exit 1
fi
# The display's own server, run-main's child: once it is gone, a run beside this one may take the same
# display number, so the number alone cannot tell.
server=$(pgrep -x Xvfb -P "$runner" | head -1)
# The main window fills the virtual desktop: its close box is the top right corner's button.
width=$(DISPLAY=$display xdpyinfo | awk '/dimensions:/ { split($2, size, "x"); print size[1]; exit }')
DISPLAY=$display xdotool mousemove $((width - 10)) 8 click 1
code=
for _ in $(seq 120); do
    if ! kill -0 "$runner" 2>/dev/null; then
        wait "$runner"
        code=$?
        break
    fi
    sleep 0.5
done
failed=0
check() {
    if eval "$2"; then echo "run_main_ends: $1"; else echo "run_main_ends: NOT $1" >&2; failed=1; fi
}
check "the splash picture showed on the display" "[ $splash_seen = 1 ]"
check "run-main ended when TWMAIN closed" "[ -n '$code' ]"
[ -n "$code" ] || kill "$runner" 2>/dev/null
check "with TWMAIN's exit code 0" "[ '$code' = 0 ]"
# A server told to end takes its clients down first: it is given time to go.
for _ in $(seq 100); do
    [ -n "$server" ] && kill -0 "$server" 2>/dev/null || break
    sleep 0.2
done
check "its private display $display is gone" "[ -n '$server' ] && ! kill -0 '$server' 2>/dev/null"
running_here() {
    local pid
    for pid in /proc/[0-9]*; do
        [ "$(readlink "$pid/cwd" 2>/dev/null)" = "$install" ] && return 0
    done
    return 1
}
check "no process runs in its installation" "! running_here"
[ $failed = 0 ] || cat "$log"
exit $failed
