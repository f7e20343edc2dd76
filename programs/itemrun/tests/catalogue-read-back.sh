#!/usr/bin/env bash
# Every item file a new installation's catalogue holds, whatever make_database put there, read by the
# harness and written again (itemrun --rewrite, all in one batch: itemrun-batch.sh) must come back byte for
# byte the same (cmp): the job item and the records it uses, as the catalogue reads and writes them.
# Usage: catalogue-read-back.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
catalogue=$build/new-installation/catalogue
out=$build/programs/itemrun/catalogue-read-back
rm -rf "$out"
mkdir -p "$out/cases"
mapfile -d '' files < <(find "$catalogue" -type f -iname '*.itm' -print0 | LC_ALL=C sort -z)
[ "${#files[@]}" -gt 0 ] || { echo "no item files below $catalogue"; exit 1; }
list=$out/batch.txt
: >"$list"
for i in "${!files[@]}"; do
    printf 'file_%d\t0\t--rewrite\tZ:%s\tZ:%s\n' "$i" "${files[$i]}" "$out/cases/file_$i/again.ITM" >>"$list"
done
bash "${0%/*}/itemrun-batch.sh" "$build" "$list" "$out/cases" "$@" >"$out/batch.out" 2>&1 ||
    { cat "$out/batch.out"; exit 1; }
failed=0
for i in "${!files[@]}"; do
    file=${files[$i]} case=$out/cases/file_$i
    code=
    [ -f "$case/exit-code.txt" ] && read -r code <"$case/exit-code.txt"
    if [ "$code" != 0 ]; then
        echo "${file#"$catalogue"/}: the read-back exited with ${code:-nothing}"
        cat "$case/run.log" 2>/dev/null
        failed=$((failed + 1))
    elif ! cmp -s "$file" "$case/again.ITM"; then
        echo "${file#"$catalogue"/}: written again, it differs: $(cmp "$file" "$case/again.ITM" 2>&1)"
        failed=$((failed + 1))
    fi
done
echo "$((${#files[@]} - failed)) of ${#files[@]} item files read back and wrote again byte-identical"
[ "$failed" = 0 ]
