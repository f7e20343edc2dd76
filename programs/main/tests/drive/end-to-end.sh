#!/usr/bin/env bash
# The road of one job through TWMAIN, driven by brxdrive on a generated installation with the watchdog on,
# and checked with outside tools: the NC program that NC.INI names, read by the word-address grammar and
# the outside G-code readers; the item report printed through the CUPS queue on the PDF backend, read back
# with poppler for the job's name; the job saved, opened again from the command line and saved again into
# a file equal to the first apart from its dates. Skips (77), saying why, while TWMAIN's main window is no
# MDI frame or where no CUPS queue can be set up. Pictures of the catalogue, the job item window and the
# AutoNest progress view go to $SCREENSHOT_DIR (default: the run's folder).
# Usage: end-to-end.sh SOURCE_DIR BUILD_DIR
set -u
src=$1
build=$2
drive=$src/programs/main/tests
out=$build/end-to-end
rm -rf "$out"
mkdir -p "$out"
source "$src/tools/desktops.sh"
use_test_display || exit 1
drive_label=end_to_end
source "$drive/drive/drive-kit.sh"
start_printed_run end-to-end
export SCREENSHOT_DIR=${SCREENSHOT_DIR:-$out} E2E_OUT="Z:$out"
first_number=$(numbering "NEXT SHEET NUMBER")
pad=$(numbering "PAD TO LENGTH")

run_part end-to-end-1.brx

# The NC programs: the first bears the name NC.INI gave before the run; each is read by the outside checks.
first_program=$install/cnc/$(printf "%0${pad:-1}d" "$first_number").B3
echo "-- cnc: $(ls "$install/cnc" | tr '\n' ' ')"
[ -f "$first_program" ] || fail "no NC program $first_program"
for program in "$install"/cnc/*.B3; do
    [ -f "$program" ] || continue
    /usr/bin/python3 "$src/plugins/zovizpost/tests/word-address-grammar.py" "$program" ||
        fail "the grammar of $program"
    # No sheet of the generated installation is larger than 3000 x 1500.
    node "$src/tools/ncreaders/check-program.js" "$program" --within 3000 1500
    case $? in 0) ;; 77) echo "-- the outside G-code readers are not installed: that reading is skipped" ;;
    *) fail "the outside G-code readers refuse $program" ;; esac
done

# The printed item report names the job (the part of the title in parentheses, after any " - ").
job_name=$(sed -n 's/.*(\(.*\))[[:space:]]*$/\1/p' "$out/title-print.txt" | sed 's/.* - //')
if [ -z "$job_name" ]; then
    fail "the title \"$(cat "$out/title-print.txt")\" names no job"
else
    check_printed "$job_name"
fi

# The nest as the saved job holds it, however many sheets the run asked for: sheets, each holding parts.
saved=$(find "$install" -iname 'E2E Road.BXJ' | head -n 1)
if [ -n "$saved" ]; then
    sheets=$("${winerun[@]}" "$build/programs/main/drive_fixture.exe" "Z:${install//\//\\}" sheets "Z:${saved//\//\\}" |
        tr -d '\r')
    echo "-- $sheets"
    grep -q '^sheet .* parts [1-9]' <<<"$sheets" || fail "the saved job holds no nested sheet with parts"
    ! grep -q 'parts 0$' <<<"$sheets" || fail "a nested sheet of the saved job holds no part"
fi

# The job saved by 806, opened again from the command line and saved again with 805.
check_saved_again "$saved" "E2E Road" end-to-end-2.brx
echo "$failures failure(s)"
[ "$failures" = 0 ]
