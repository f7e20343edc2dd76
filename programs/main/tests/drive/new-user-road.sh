#!/usr/bin/env bash
# The road as a new user walks it, driven by brxdrive on a new installation with real clicks and keys only
# (new-user-road-1.brx): the catalogue from the View menu, a round straight and a taper typed and accepted,
# AutoNest with the installation's own options, whose sheet-size question comes up in front and is answered
# by keys, ending with its notice; the sheets' NC programs (every part of both items in them, each program
# read by the word-address grammar); the part labels previewed from the label layouts while the items view
# and the sheets window are open; the item report, the part labels and the nest report printed through the
# CUPS queue on the PDF backend and read back with poppler, the labels' bars with zbarimg
# (check_road_prints.py), all on the layouts the installation ships, the reports and nest reports on its A4
# while the queue's own paper is Letter; Save, Close Job, and the job reopened from the recent list. Then the same job
# opened while a second TWMAIN holds it (new-user-road-holder.brx beside new-user-road-2.brx): the stored
# process run on it leaves the job file and every NC program byte for byte as they were (cmp). Skips (77),
# saying why, while TWMAIN's main window is no MDI frame or where no CUPS queue can be set up. Pictures go to
# $SCREENSHOT_DIR (default: the run's folder).
# Usage: new-user-road.sh SOURCE_DIR BUILD_DIR
set -u
src=$1
build=$2
for tool in zbarimg pdftoppm pdftotext pdfinfo; do
    command -v $tool >/dev/null || { echo "new_user_road: SKIPPED: $tool is needed (tools/setup installs it)"; exit 77; }
done
drive=$src/programs/main/tests
out=$build/new-user-road
rm -rf "$out"
mkdir -p "$out"
source "$src/tools/desktops.sh"
use_test_display || exit 1
drive_label=new_user_road
source "$drive/drive/drive-kit.sh"
# The queue prints on Letter unless told otherwise: the reports' A4 comes from the installation.
start_printed_run new-user-road Letter
export SCREENSHOT_DIR=${SCREENSHOT_DIR:-$out} ROAD_OUT="Z:$out"
first=$(numbering "NEXT SHEET NUMBER")
pad=$(numbering "PAD TO LENGTH")
nc=$install/cnc/$(printf "%0${pad:-1}d" "${first:-1}").B3
export ROAD_NC="Z:${nc//\//\\\\}"

run_part new-user-road-1.brx

# Every sheet has its program, and between them they cut every part of both items (the taper's four, the
# straight's one): both items were nested.
next=$(numbering "NEXT SHEET NUMBER")
programs=("$install"/cnc/*.B3)
echo "-- cnc: $(ls "$install/cnc" | tr '\n' ' ')(numbers $first to $((next - 1)))"
[ -f "${programs[0]}" ] || fail "no NC program in $install/cnc"
[ "${#programs[@]}" = $((next - first)) ] || fail "${#programs[@]} programs for $((next - first)) numbers used"
for program in "${programs[@]}"; do
    [ -f "$program" ] || continue
    /usr/bin/python3 "$src/plugins/zovizpost/tests/word-address-grammar.py" "$program" || fail "the grammar of $program"
done
taper=$(cat "${programs[@]}" 2>/dev/null | grep -c '^(PART Rectangular taper/')
straight=$(cat "${programs[@]}" 2>/dev/null | grep -c '^(PART Round straight')
bend=$(cat "${programs[@]}" 2>/dev/null | grep -c '^(PART Rectangular bend \[1\]/')
[ "$taper" = 4 ] && [ "$straight" = 1 ] || fail "the programs cut $taper taper and $straight straight parts, not 4 and 1"
[ "$bend" -gt 0 ] || fail "the programs cut no part of the rectangular bend"
grep -qF "(E2E Road)" "$out/title-named.txt" || fail "the job was not named by its save: $(cat "$out/title-named.txt")"
grep -qF "(E2E Road)" "$out/title-reopened.txt" ||
    fail "the recent list did not reopen the job: $(cat "$out/title-reopened.txt")"
check_printed "E2E Road"
# The part labels and the nest report, ticked beside the item report and printed on the installation's own
# layouts: a label for each placed part whose bars read as its item number, a nest report page a sheet.
/usr/bin/python3 "$drive/drive/check_road_prints.py" "$out/printed" "$out" "E2E Road" "${#programs[@]}" ||
    fail "the part labels or the nest report (above)"
# The remnant drawn on the road holds the typed 200 x 200 square as its region.
remnant=$("${winerun[@]}" "$build/programs/main/drive_fixture.exe" "Z:${install//\//\\}" remnant-read New | tr -d '\r')
echo "-- remnant: $remnant"
grep -q ' regions 1 .* region area 40000\.000$' <<<"$remnant" || fail "the remnant lost its typed region: $remnant"
# The items' weights as the items view shows them: the round straight's is its part's density x area x gauge
# thickness; the fittings, with their connectors' weights besides, weigh something.
job=$(find "$install" -iname 'E2E Road.BXJ' | head -n 1)
if [ -n "$job" ]; then
    weights=$("${winerun[@]}" "$build/programs/main/job_reader.exe" "Z:${install//\//\\}" "Z:${job//\//\\}" weights |
        tr -d '\r')
    echo "$weights"
    awk -F'[| ]' '/^Round straight/ { straight = 1; next }
         /^weight / { n++; if (!($2 > 0)) bad++
                      if (straight && (!($4 > 0) || ($2 - $4) > 0.001 * $4 || ($4 - $2) > 0.001 * $4)) bad++
                      straight = 0 }
         END { exit !(n == 3 && bad == 0) }' <<<"$weights" ||
        fail "an item weighs nothing, or the straight's weight is not density x area x gauge thickness (above)"
fi

# The job opened read-only: a second TWMAIN holds it meanwhile.
job=$(find "$install" -iname 'E2E Road.BXJ' | head -n 1)
if [ -z "$job" ]; then
    fail "no saved job \"E2E Road.BXJ\""
else
    cp "$job" "$out/before.BXJ"
    cp -r "$install/cnc" "$out/cnc-before"
    export ROAD_JOB="Z:$job" ROAD_STOP="Z:$out/stop"
    bash "$drive/brxdrive.sh" "$build" "$install" "$drive/drive/new-user-road-holder.brx" "${winerun[@]}" \
        >"$out/holder.txt" 2>&1 &
    holder=$!
    for _ in $(seq 600); do
        grep -q 'wait-file' "$out/holder.txt" && break
        kill -0 "$holder" 2>/dev/null || break
        sleep 0.1
    done
    grep -qF "(E2E Road)" "$out/title-holder.txt" 2>/dev/null || fail "the holding TWMAIN did not open the job"
    grep -qF "[read only]" "$out/title-holder.txt" && fail "the holding TWMAIN's title calls its job read only"
    run_part new-user-road-2.brx
    grep -qF "(E2E Road) [read only]" "$out/title-read-only.txt" ||
        fail "the job opened without its lock is not called read only: $(cat "$out/title-read-only.txt")"
    touch "$out/stop"
    wait "$holder" || { fail "the holding TWMAIN did not end well"; cat "$out/holder.txt"; }
    cmp "$out/before.BXJ" "$job" || fail "the job opened read-only was written"
    diff -r "$out/cnc-before" "$install/cnc" && cmp_programs=0 || cmp_programs=1
    [ "$cmp_programs" = 0 ] || fail "the process on the read-only job wrote or replaced NC programs"
fi
echo "$failures failure(s)"
[ "$failures" = 0 ]
