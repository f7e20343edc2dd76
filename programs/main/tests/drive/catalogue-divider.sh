#!/usr/bin/env bash
# The catalogue's divider dragged by the mouse (catalogue-divider-1.brx) narrows the item list's group: the
# settings file keeps the new split when TWMAIN closes, and the catalogue opened in a new run
# (catalogue-divider-2.brx) keeps it too.
# Usage: catalogue-divider.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch-installation.sh"
split() { sed -n 's/^SPLIT=\([0-9.]*\).*/\1/p' "$install/FOLDERS.INI" 2>/dev/null | head -1; }
before=$(split)
check "the split starts at 75 or is unset" "[ -z '$before' ] || [ '$before' = 75.0 ] || [ '$before' = 75 ]"
# The catalogue view opens 900 points wide: the divider stands a quarter of its client area in.
export DIVIDER_X=219
for run in 1 2; do
    bash "$here/../brxdrive.sh" "$build" "$install" "$here/catalogue-divider-$run.brx" "$@"
    code=$?
    [ $code -eq 0 ] || exit $code
    [ $run = 1 ] && dragged=$(split)
done
check "the drag is kept in FOLDERS.INI ($dragged)" "awk 'BEGIN { exit !($dragged > 50 && $dragged < 70) }'"
check "the second run keeps the split" "[ '$(split)' = '$dragged' ]"
exit $failed
