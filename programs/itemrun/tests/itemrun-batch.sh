#!/usr/bin/env bash
# A batch of itemrun cases in one process (see itemrun --batch): each case's folder made afresh, then the
# harness run over the list. A case that ends the process (a crash, or the harness's time limit) gets
# "crashed" as its exit code and the batch starts again after it, so no other case is lost. The cases'
# own tests (itemrun-case.sh) judge them; this fails only when the batch could not run at all.
# Usage: itemrun-batch.sh BUILD_DIR LIST CASES_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1 list=$2 cases=$3
shift 3
mapfile -t names < <(cut -f1 "$list")
[ "${#names[@]}" -gt 0 ] || { echo "no cases in $list"; exit 1; }
for name in "${names[@]}"; do
    rm -rf "${cases:?}/$name"
    mkdir -p "$cases/$name"
done
log=${list%.txt}.log
from=0 ran=0
while [ "$from" -lt "${#names[@]}" ]; do
    # The program's streams go to a file, never to CTest's pipe: a wineserver this run starts keeps them.
    "$@" "$build/programs/itemrun/itemrun.exe" "--batch=Z:$list" "--cases=Z:$cases" "--from=$from" \
        >"$log" 2>&1 </dev/null
    code=$?
    cat "$log"
    next=$from
    while [ "$next" -lt "${#names[@]}" ] && [ -f "$cases/${names[$next]}/exit-code.txt" ]; do
        next=$((next + 1))
    done
    ran=$((ran + next - from))
    [ "$next" -lt "${#names[@]}" ] || break
    what="ended with $code"
    [ "$code" = 124 ] && what="stopped it at its time limit"
    echo "crashed" >"$cases/${names[$next]}/exit-code.txt"
    echo "${names[$next]}: itemrun $what during this case; the batch goes on after it" |
        tee "$cases/${names[$next]}/crash.txt"
    from=$((next + 1))
done
echo "$ran of ${#names[@]} cases ran to their end"
[ "$ran" -gt 0 ]
