#!/usr/bin/env bash
# The machine's kerf in TWMAIN (kerf.brx) on a new installation, whose machine ZOVIZ cuts its default
# material with the plasma table CT1's kerf for the gauge (1.0 at 0.6 and 0.8 mm, 1.2 at 1.6 mm): the kit
# writes the round straight in sections (class 1324) of 200, 0 and 300 into the catalogue's ducts; the run
# opens it from the catalogue into the new job, gives it the gauge 1.6 in the job item window (the job's own
# 0.6 cuts with the same kerf as 0.8: only a kerf of its own shows that the item's gauge was asked), accepts
# it and saves the job under a typed name. The saved job, read back by the kit, holds the item on that gauge with its
# outline 500 plus the kerf long and its one cross cut at 200 plus half of it. The job item window's
# pictures go to $SCREENSHOT_DIR (default: the build folder).
# Usage: kerf.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch-installation.sh"
kit() { "$@" "$build/programs/main/item_file_kit.exe" "$(windows "$install")" "${kit_args[@]}"; }
kit_args=(sections "$(windows "$install/catalogue/ducts/Sections.ITM")" 200 0 300)
kit "$@" || { echo "kerf: the kit could not write the item file"; exit 1; }

bash "$here/../brxdrive.sh" "$build" "$install" "$here/kerf.brx" "$@"
code=$?
[ $code -eq 0 ] || exit $code

job=$(find "$install" -iname 'Kerf Sections.BXJ' | head -n 1)
[ -n "$job" ] || { echo "kerf: NOT saved: no job \"Kerf Sections.BXJ\""; exit 1; }
kit_args=(parts "$(windows "$job")")
parts=$(kit "$@" | tr -d '\r')
echo "$parts"
failed=0
check() {
    if grep -qF -- "$2" <<<"$parts"; then echo "kerf: $1"; else echo "kerf: NOT $1" >&2; failed=1; fi
}
check "the item is on the default material at 1.6 mm" 'item 1324 "Sections" material "Galvanised steel" gauge 1.6000'
check "its outline is 500 and the kerf of 1.2 long" "part 1 outline 501.2000 x "
check "its cross cut lies at 200 and half the kerf" "part 1 cut 200.6000"
exit $failed
