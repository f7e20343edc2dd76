#!/usr/bin/env bash
# check-exports.sh GOLDEN FILE...: each file is a PE32+ x86-64 image that exports exactly the names of
# GOLDEN (one a line, sorted) and imports system DLLs only (no libstdc++, libgcc or libwinpthread).
set -euo pipefail
golden=$1
shift
objdump=x86_64-w64-mingw32-objdump
status=0
for file in "$@"; do
    dump=$($objdump -p "$file")
    if ! grep -q "file format pei-x86-64" <<<"$dump" || ! grep -Eq "^Magic[[:space:]]+020b" <<<"$dump"; then
        echo "$file: not a PE32+ x86-64 image"
        status=1
    fi
    # The export name table: lines "[   n] Name" after "[Ordinal/Name Pointer] Table".
    names=$(awk '/\[Ordinal\/Name Pointer\] Table/ {on = 1; next} on && /^[[:space:]]*\[ *[0-9]+\]/ {print $NF; next} on && !/^[[:space:]]*$/ {on = 0}' <<<"$dump" | sort)
    if ! diff <(sort "$golden") <(echo "$names") >/dev/null; then
        echo "$file: exports differ from $golden:"
        diff <(sort "$golden") <(echo "$names") || true
        status=1
    fi
    while read -r dll; do
        case "${dll,,}" in
            kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll | gdi32.dll | shell32.dll | ole32.dll | comdlg32.dll | \
            comctl32.dll | winmm.dll | uxtheme.dll | shlwapi.dll | version.dll | oleaut32.dll | ws2_32.dll | \
            winspool.drv | bcrypt.dll | msvfw32.dll | api-ms-win-*) ;;
            *) echo "$file: imports $dll"; status=1 ;;
        esac
    done < <(grep -E "^[[:space:]]*DLL Name:" <<<"$dump" | awk '{print $3}')
    [ $status -eq 0 ] && echo "$file: $(wc -l <<<"$names") exports, system imports only"
done
exit $status
