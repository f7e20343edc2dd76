#!/bin/sh
# The round straight's item file with its first block's part length zeroed (bytes 16 to 19) was read as a
# default item and written back as 60 bytes; it is refused as damaged, and the file it would have been
# written over stays byte for byte as it was (cmp).
# Usage: itemrun-zeroed-length.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
out=$build/programs/itemrun/zeroed-length
rm -rf "$out"
mkdir -p "$out/case"
exe=$build/programs/itemrun/itemrun.exe
"$@" "$exe" 1010 40 "--out=Z:$out/case" >"$out/case.log" 2>&1 </dev/null || { cat "$out/case.log"; exit 1; }
size=$(stat -c %s "$out/case/item.bin")
cp "$out/case/item.bin" "$out/zeroed.bin"
printf '\000\000\000\000' | dd of="$out/zeroed.bin" bs=1 seek=16 conv=notrunc status=none
cp "$out/zeroed.bin" "$out/kept.bin"
"$@" "$exe" --rewrite "Z:$out/zeroed.bin" "Z:$out/zeroed.bin" >"$out/rewrite.log" 2>&1 </dev/null
code=$?
cat "$out/rewrite.log"
[ "$code" != 0 ] || { echo "the zeroed length was accepted"; exit 1; }
grep -q "holds no item" "$out/rewrite.log" || { echo "no refusal named"; exit 1; }
cmp "$out/zeroed.bin" "$out/kept.bin" || exit 1
echo "a $size-byte item file with its length zeroed is refused and left as it was"
