#!/usr/bin/env bash
# The job item window's catalogue modes as a shop reaches them (job-item-structure.brx): the kit writes a
# user-defined straight and a part item driven by dimensions into the round family; with no job open the
# run opens each from the catalogue: the straight's Edit button shows the item structure, the driven
# plate shows its dimension strip and takes clicks on its part. The pictures are looked at; the run passes
# when every step found its window.
# Usage: job-item-structure.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch-installation.sh"
round="$install/catalogue/round"
for kind in "free-item:Free straight" "driven-item:Driven plate"; do
    "$@" "$build/programs/main/item_file_kit.exe" "$(windows "$install")" "${kind%%:*}" \
        "$(windows "$round/${kind#*:}.ITM")" || { echo "job-item-structure: the kit wrote no ${kind#*:}"; exit 1; }
done
bash "$here/../brxdrive.sh" "$build" "$install" "$here/job-item-structure.brx" "$@"
