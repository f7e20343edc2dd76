#!/usr/bin/env bash
# The hot folder under TWMAIN, driven by brxdrive on a generated installation with the watchdog on, and
# checked from outside:
# - the job start wizard's hot-folder entry, chosen with real input; a tagged-text job naming the straight
#   (with sizes of its own) and the taper, the material, gauge, quantities and the process NEST-NC-PRINT, and an .MJP with an empty
#   second line, both dropped beforehand, end in COMPLETE/ (the job's log holding the process's lines and
#   elapsed time, the .MJP without a log); a parts list dropped beside them becomes a saved job of its rows
#   (read back by job_reader), and the drawing it names that does not exist is named in its log; the NC
#   program equals the golden copy with its counters and dates masked; the PDF from the CUPS queue shows the
#   job name; the saved job opens again from the command line and saves into a file equal to the first apart
#   from its dates;
# - two TWMAINs on one installation, drops written while the second starts, chooses and tries the lock: the
#   second says another program watches while the lock stays the first's, and every drop (ten at least) is
#   processed exactly once; a file appended line by line from here every 0.5 s is taken only when complete.
# Skips (77), saying why, while TWMAIN's main window is no MDI frame or where no CUPS queue can be set up.
# Usage: hot-folder.sh SOURCE_DIR BUILD_DIR
set -u
src=$1
build=$2
drive=$src/programs/main/tests
out=$build/hot-folder
rm -rf "$out"
mkdir -p "$out"
source "$src/tools/desktops.sh"
use_test_display || exit 1
install=$out/install
bash "$drive/drive/make-installation.sh" "$build" "$install" "$src/tools/winerun" --prefix "$build/wineprefix" || exit 1
hot=$install/PROCESS
[ -d "$hot/PENDING" ] || { echo "hot_folder: the new installation has no hot folder"; exit 1; }
source "$src/tools/printer.sh"
if ! start_printer "$out/printed"; then
    echo "hot_folder: SKIPPED: no CUPS queue on the PDF backend can be set up here"
    exit 77
fi
prefix=$build/wineprefix-hot-folder
printer_prefix "$prefix"
winerun=("$src/tools/winerun" --prefix "$prefix")
export SCREENSHOT_DIR=${SCREENSHOT_DIR:-$out} E2E_OUT="Z:$out" HOT="Z:$hot"

drive_label=hot_folder
source "$drive/drive/drive-kit.sh"
crlf() { sed 's/$/\r/'; }

# The drops, in place before the watch starts.
catalogue="Z:$install/catalogue/ducts"
crlf >"$hot/PENDING/hot-e2e.TXT" <<EOF
JOBHEADER_START
JOB_NAME
HOT E2E
PROCESS
NEST-NC-PRINT
JOBHEADER_END
ITEM_START
ITEMHEADER_START
ITEMFILE
$catalogue/Round straight 78.ITM
MATERIAL
Galvanised steel
GAUGE
1.0
QUANTITY
2
ITEM_NUMBER
S1
ITEMHEADER_END
DIMS_START
200
500
DIMS_END
ITEM_END
ITEM_START
ITEMHEADER_START
ITEMFILE
$catalogue/Rectangular taper.ITM
MATERIAL
Galvanised steel
GAUGE
1.0
QUANTITY
1
ITEM_NUMBER
T1
ITEMHEADER_END
ITEM_END
ITEM_START
ITEMHEADER_START
ITEMFILE
$catalogue/Gone duct.ITM
QUANTITY
1
ITEM_NUMBER
G1
ITEMHEADER_END
ITEM_END
EOF
printf 'NEST-NC-PRINT\r\n\r\n' >"$hot/PENDING/empty-path.MJP"
printf 'RECT,Panel,,0,3,,500,1000\r\nRECT,Strip,,0,2,,100,2000\r\nDXF,Lost,,0,1,Z:\\no\\such\\drawing.DXF,,\r\n' \
    >"$hot/PENDING/parts-e2e.BIF"
first_number=$(numbering "NEXT SHEET NUMBER")
pad=$(numbering "PAD TO LENGTH")
run_part hot-folder-1.brx

echo "-- COMPLETE: $(ls "$hot/COMPLETE" | tr '\n' ' ')"
for name in hot-e2e.TXT hot-e2e.log empty-path.MJP; do
    [ -f "$hot/COMPLETE/$name" ] || fail "COMPLETE/ lacks $name"
done
[ -e "$hot/COMPLETE/empty-path.log" ] && fail "the .MJP with an empty second line left a log"
left_over() { find "$hot/PENDING" "$hot/WORK" -type f -printf '%f '; }
[ -z "$(left_over)" ] || fail "files left in PENDING/ or WORK/: $(left_over)"
[ -e "$hot/WATCH.LCK" ] && fail "the watch lock stayed after TWMAIN closed"
log=$(tr -d '\r' <"$hot/COMPLETE/hot-e2e.log" 2>/dev/null)
echo "-- hot-e2e.log:"
echo "$log" | sed 's/^/   /'
grep -qE "Elapsed time: [0-9]+ " <<<"$log" || fail "the log holds no elapsed time"
# The item whose file is gone is named with why it was not made.
grep -qF "1/3 item(s) added had errors" <<<"$log" || fail "the log does not count the item that had errors"
grep -qF "G1 ($catalogue/Gone duct.ITM): no catalogue item or item file was found for it" <<<"$log" ||
    fail "the log does not name the item that had errors and why"
grep -q "Process finished: NEST-NC-PRINT" <<<"$log" || fail "the log does not say the process finished"

# The parts list became a job of its two rows, saved; its log names the drawing it could not read.
[ -f "$hot/COMPLETE/parts-e2e.BIF" ] || fail "COMPLETE/ lacks parts-e2e.BIF"
grep -q 'drawing.DXF' "$hot/COMPLETE/parts-e2e.log" 2>/dev/null || fail "the parts list's log does not name the missing drawing"
listed=""
for saved in "$install"/drawings/*.BXJ; do
    read=$("${winerun[@]}" "$build/programs/main/job_reader.exe" "Z:${install//\//\\}" "Z:${saved//\//\\}" | tr -d '\r')
    grep -qx 'Panel|3|1|1' <<<"$read" && grep -qx 'Strip|2|1|1' <<<"$read" && listed=$saved
done
echo "-- the parts list's job: ${listed:-none}"
[ -n "$listed" ] || fail "no saved job holds the parts list's rows"

# The NC program: named by NC.INI before the run, equal to the golden copy with counters and dates masked.
program=$install/cnc/$(printf "%0${pad:-1}d" "$first_number").B3
echo "-- cnc: $(ls "$install/cnc" | tr '\n' ' ')"
# The program number (its first line and the P word) counts on from NC.INI; dates and times change.
mask() {
    tr -d '\r' <"$1" | sed -E '1s/^\([0-9]+\)$/(<number>)/; s/^P[0-9]+$/P<number>/;
        s/[0-9]{1,2}[./-][0-9]{1,2}[./-][0-9]{2,4}/<date>/g; s/[0-9]{1,2}:[0-9]{2}(:[0-9]{2})?/<time>/g'
}
if [ ! -f "$program" ]; then
    fail "no NC program $program"
else
    /usr/bin/python3 "$src/plugins/zovizpost/tests/word-address-grammar.py" "$program" || fail "the grammar of $program"
    mask "$program" >"$out/program.masked"
    diff -u "$drive/drive/golden/hot-folder.B3" "$out/program.masked" || fail "the NC program differs from the golden copy"
fi

# The printed reports name the job.
check_printed "HOT E2E"

# The saved job opens again with its items and sheets: saved again it equals the first save.
job=$(find "$install/drawings" -iname 'HOT E2E.BXJ' | head -n 1)
check_saved_again "$job" "HOT E2E" hot-folder-2.brx

# Two TWMAINs on one installation. The first watches; once it holds the lock the second starts, and drops
# come one after another from its launch until it has answered its notice, so that some come while it
# chooses in its wizard and tries the lock. The second says that another program watches, while the lock
# is still the first's; the first watches on until the second has answered: a TWMAIN that finds the lock
# free watches, as it should once the first has gone.
export STOP="Z:$out/stop"
rm -f "$out/stop"
bash "$drive/brxdrive.sh" "$build" "$install" "$drive/drive/hot-folder-watcher.brx" "${winerun[@]}" >"$out/first.txt" 2>&1 &
first=$!
# The second starts once the first is past its real input and watching.
for _ in $(seq 120); do grep -q 'wait-file ${STOP}' "$out/first.txt" && break; sleep 1; done
[ -e "$hot/WATCH.LCK" ] || fail "the first TWMAIN holds no watch lock"
# The lock's file and its holder's line, to tell whether anyone else made one later.
lock_of() { echo "$(stat -c %i "$hot/WATCH.LCK" 2>/dev/null) $(tr -d '\r\n' <"$hot/WATCH.LCK" 2>/dev/null)"; }
first_lock=$(lock_of)
bash "$drive/brxdrive.sh" "$build" "$install" "$drive/drive/hot-folder-second.brx" "${winerun[@]}" >"$out/second.txt" 2>&1 &
second=$!
answered() { grep -q 'wait-file ${STOP}\|FAILED' "$out/second.txt"; }
drops=0 choosing=0
while [ "$drops" -lt 10 ] || { ! answered && [ "$drops" -lt 80 ]; }; do
    drops=$((drops + 1))
    printf 'NO-SUCH-PROCESS\r\nZ:%s\r\n' "$job" >"$hot/PENDING/drop-$drops.tmp"
    mv "$hot/PENDING/drop-$drops.tmp" "$hot/PENDING/drop-$drops.MJP"
    grep -q 'press Start Finish' "$out/second.txt" && ! answered && choosing=$((choosing + 1))
    sleep 0.4
done
echo "-- $drops drops, $choosing of them after the second TWMAIN's wizard was finished and before its answer"
[ "$choosing" -gt 0 ] || fail "no drop came between the second TWMAIN's choice and its answer"
answered || fail "the second TWMAIN did not answer within $drops drops"
[ "$(lock_of)" = "$first_lock" ] || fail "the watch lock changed while the second TWMAIN started: $(lock_of)"
# Written line by line over several of the watcher's rounds.
slow=$hot/PENDING/slow.MJP
for line in "NO-SUCH-PROCESS" "" "a" "b" "c" "d" "e" "f"; do printf '%s\r\n' "$line" >>"$slow"; sleep 0.5; done
expected_slow=$(printf 'NO-SUCH-PROCESS\r\n\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\n')
for _ in $(seq 300); do
    [ "$(ls "$hot/COMPLETE"/drop-*.MJP "$hot/COMPLETE/slow.MJP" 2>/dev/null | wc -l)" = $((drops + 1)) ] && break
    sleep 1
done
touch "$out/stop"
wait "$first"; first_code=$?
wait "$second"; second_code=$?
sed 's/^/   first: /' "$out/first.txt"
sed 's/^/   second: /' "$out/second.txt"
[ "$first_code" = 0 ] || fail "the first TWMAIN's run failed ($first_code)"
[ "$second_code" = 0 ] || fail "the second TWMAIN's run failed ($second_code)"
for n in $(seq "$drops"); do
    [ -f "$hot/COMPLETE/drop-$n.MJP" ] || { fail "drop-$n.MJP did not reach COMPLETE/"; continue; }
    count=$(tr -d '\r' <"$hot/COMPLETE/drop-$n.log" 2>/dev/null | grep -c "No stored process is named NO-SUCH-PROCESS")
    [ "$count" = 1 ] || fail "drop-$n.MJP was processed $count times"
done
[ "$(cat "$hot/COMPLETE/slow.MJP" 2>/dev/null)" = "$expected_slow" ] || fail "slow.MJP was taken before it was complete"
[ -z "$(left_over)" ] || fail "files left in PENDING/ or WORK/: $(left_over)"
[ -e "$hot/WATCH.LCK" ] && fail "the watch lock stayed after both TWMAINs closed"
echo "$failures failure(s)"
[ "$failures" = 0 ]
