#!/usr/bin/env bash
# The catalogue's new items as a shop makes them (catalogue-new-items.brx): a rectangular straight and a
# round end from the list's Special menu, each filled in the job item window and saved under a name given;
# a part item from its properties, saved as the first free new name; a parts list started from the new
# straight and saved as a copy. The files are kept for catalogue_new_items_read_back, which reads them
# back with itemrun.
# Usage: catalogue-new-items.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch-installation.sh"
folder="$install/catalogue/ducts"
[ -d "$folder" ] || { echo "catalogue-new-items: the installation has no ducts folder" >&2; exit 1; }
kept="$build/programs/main/catalogue-new-items"
rm -rf "$kept"
mkdir -p "$kept"
bash "$here/../brxdrive.sh" "$build" "$install" "$here/catalogue-new-items.brx" "$@"
code=$?
[ $code -eq 0 ] || exit $code

for name in "Hand straight" "Hand round end" "New" "Hand straight list"; do
    check "the catalogue holds $name.ITM" "[ -s '$folder/$name.ITM' ]"
    cp "$folder/$name.ITM" "$kept/" 2>/dev/null
done
check "no edit lock is left behind" "! ls '$folder' | grep -qi '\.LOK$'"
exit $failed
