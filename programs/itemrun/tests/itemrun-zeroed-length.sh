#!/bin/sh
# The round straight's item file with its first block's part length zeroed was read as a default item and
# written back as 60 bytes; it is refused as damaged, the box naming the error, and the file it would have
# been written over stays byte for byte as it was (cmp). Both forms: a case's item.bin (bytes 16 to 19),
# and the catalogue's item file of the same straight (bytes 20 to 23, after its file type).
# Usage: itemrun-zeroed-length.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
out=$build/programs/itemrun/zeroed-length
rm -rf "$out"
mkdir -p "$out/case"
exe=$build/programs/itemrun/itemrun.exe
"$@" "$exe" 1010 40 "--out=Z:$out/case" >"$out/case.log" 2>&1 </dev/null || { cat "$out/case.log"; exit 1; }
for form in "zeroed.bin $out/case/item.bin 16" "zeroed.ITM $build/new-installation/catalogue/ducts/Round straight.ITM 20"
do
    name=${form%% *} offset=${form##* } file=${form#* }
    file=${file% *}
    size=$(stat -c %s "$file") || exit 1
    cp "$file" "$out/$name"
    printf '\000\000\000\000' | dd of="$out/$name" bs=1 seek="$offset" conv=notrunc status=none
    cp "$out/$name" "$out/kept-$name"
    "$@" "$exe" --rewrite "Z:$out/$name" "Z:$out/$name" >"$out/$name.log" 2>&1 </dev/null
    code=$?
    cat "$out/$name.log"
    [ "$code" != 0 ] || { echo "$name: the zeroed length was accepted"; exit 1; }
    grep -q "holds no item" "$out/$name.log" || { echo "$name: no refusal named"; exit 1; }
    grep -q " Error 64 - A length in the file does not fit its data" "$out/$name.log" ||
        { echo "$name: the box does not name the error"; exit 1; }
    cmp "$out/$name" "$out/kept-$name" || exit 1
    echo "$name: a $size-byte item file with its length zeroed is refused and left as it was"
done
