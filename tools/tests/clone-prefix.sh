#!/usr/bin/env bash
# Cloned Wine prefixes keep the spooler's files apart (tools/desktops.sh): a PPD file or driver that one
# prefix's spooler writes over in place must not change another prefix's, which a process there may be
# reading at that moment. Checked for a new clone and for one made while the clones shared those files.
# Built on a small stand-in prefix; no Wine runs.
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
source "$here/tools/desktops.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
check() {
    if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; failed=1; fi
}

base=$work/base
drivers=drive_c/windows/system32/spool/drivers/x64/3
mkdir -p "$base/$drivers" "$base/drive_c/users/shop/Temp" "$base/dosdevices"
printf '*PPD-Adobe: "4.3"\n*NickName: "Queue"\n' >"$base/$drivers/QUEUE.ppd"
printf 'driver' >"$base/$drivers/wineps.drv"
printf 'library' >"$base/drive_c/windows/system32/kernel32.dll"
printf '[windows]\n' >"$base/drive_c/windows/win.ini"
printf 'WINE REGISTRY Version 2\n' >"$base/system.reg"
touch "$base/.ready"

# A clone as clone_prefix made it before: the whole Windows folder linked, and a PPD file of its own.
old=$work/old
mkdir -p "$old/drive_c" "$old/dosdevices"
cp -p "$base/system.reg" "$old/"
cp -al "$base/drive_c/windows" "$old/drive_c/"
printf '*PPD-Adobe: "4.3"\n*NickName: "Own"\n' >"$old/$drivers/OWN.ppd"
touch "$old/.ready"

new=$work/new
clone_prefix "$base" "$new"
clone_prefix "$base" "$old"

check "the new clone is ready" "[ -f '$new/.ready' ]"
check "the earlier clone keeps its own PPD file" "grep -q Own '$old/$drivers/OWN.ppd'"
for clone in "$new" "$old"; do
    name=$(basename "$clone")
    check "the $name clone has the base's PPD file and driver" \
        "cmp -s '$base/$drivers/QUEUE.ppd' '$clone/$drivers/QUEUE.ppd' && cmp -s '$base/$drivers/wineps.drv' '$clone/$drivers/wineps.drv'"
    # As the spooler copies a queue's PPD file over the one there: opened for writing, truncated, written.
    printf '*PPD-Adobe: "4.3"\n' >"$clone/$drivers/QUEUE.ppd"
    printf 'new' >"$clone/$drivers/wineps.drv"
    check "the $name clone's spooler writes leave the base's files as they were" \
        "grep -q Queue '$base/$drivers/QUEUE.ppd' && [ \"\$(cat '$base/$drivers/wineps.drv')\" = driver ]"
done
printf 'base' >"$base/$drivers/wineps.drv"
check "the base's spooler writes reach no clone" \
    "[ \"\$(cat '$new/$drivers/wineps.drv')\" = new ] && [ \"\$(cat '$old/$drivers/wineps.drv')\" = new ]"
# The rest of the Windows folder stays linked: a clone is not a second copy of it.
check "the new clone's system files are the base's" \
    "[ '$base/drive_c/windows/system32/kernel32.dll' -ef '$new/drive_c/windows/system32/kernel32.dll' ]"
exit $failed
