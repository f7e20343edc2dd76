# Sourced by the driven runs (end-to-end.sh, hot-folder.sh, new-user-road.sh): the start of a printed run,
# one part of a run, the failure count, the NC numbering and the checks of the printed pages and of a job
# saved again. Needs drive_label (the run's name in its messages), src, build, drive and out; install and
# winerun (set by start_printed_run).
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# A new installation in $out/install; whether TWMAIN has a main frame to drive, asked on a copy before a
# printer queue is made for nothing; then the run's own PDF queue (on the paper PAPER when one is given, else
# the queue's own) and a Wine prefix of its own ($build/wineprefix-NAME, so that its spooler starts after the
# queue exists). Sets install, prefix and winerun; a skip exits 77 and a failure 1, each saying why.
# Usage: start_printed_run NAME [PAPER]
start_printed_run() {
    install=$out/install
    bash "$drive/drive/make-installation.sh" "$build" "$install" "$src/tools/winerun" --prefix "$build/wineprefix" ||
        exit 1
    cp -r "$install" "$out/probe"
    bash "$drive/brxdrive.sh" "$build" "$out/probe" "$drive/drive/has-main-frame.brx" "$src/tools/winerun" \
        --prefix "$build/wineprefix"
    case $? in
    0) rm -rf "$out/probe" ;;
    77) echo "$drive_label: SKIPPED: TWMAIN has no main frame yet"; exit 77 ;;
    *) echo "$drive_label: TWMAIN could not be started and closed"; exit 1 ;;
    esac
    source "$src/tools/printer.sh"
    if ! start_printer "$out/printed"; then
        echo "$drive_label: SKIPPED: no CUPS queue on the PDF backend can be set up here"
        exit 77
    fi
    if [ -n "${2:-}" ]; then
        printer_paper "$2" || exit 1
    fi
    prefix=$build/wineprefix-$1
    printer_prefix "$prefix"
    winerun=("$src/tools/winerun" --prefix "$prefix")
}

# A brxdrive script on the installation; a skip (77) skips the whole run, any other failure ends it.
run_part() {
    bash "$drive/brxdrive.sh" "$build" "$install" "$drive/drive/$1" "${winerun[@]}"
    local code=$?
    if [ "$code" = 77 ]; then
        echo "$drive_label: SKIPPED: TWMAIN has no main frame yet"
        exit 77
    fi
    [ "$code" = 0 ] || { echo "$drive_label: $1 failed"; exit 1; }
}

# A key of the installation's NC.INI.
numbering() { tr -d '\r' <"$install/NC.INI" | awk -F= -v key="$1" '$1 == key { print $2 }'; }

# The pages printed into $out/printed (the run's own queue) show the text: fails when nothing was printed, when
# CUPS stopped the queue or a job, or when the text is missing.
check_printed() {
    if ! wait_printed 1; then
        fail "the run's queue $BRX_PRINT_QUEUE did not print (above)"
        return
    fi
    local pdfs=("$out"/printed/*.pdf) text
    if [ ! -e "${pdfs[0]}" ]; then
        fail "nothing was printed"
        return
    fi
    text=$(for pdf in "${pdfs[@]}"; do pdftotext -layout "$pdf" -; done)
    grep -qF -- "$1" <<<"$text" || fail "the printed report does not show the job name \"$1\""
    # The installation's item list: the sizes column has its heading, and the page foot reads "Page n", no
    # caption standing alone.
    grep -qw "Sizes" <<<"$text" || fail "the printed report's sizes column has no heading"
    local alone='(^|[[:space:]]):([[:space:]]|$)'
    grep -qE "$alone" <<<"$text" &&
        fail "the printed report has a colon standing alone: \"$(grep -E "$alone" <<<"$text" | head -n 1)\""
    grep -qE 'Page[[:space:]]+1\b' <<<"$text" || fail "the printed report's foot does not read \"Page 1\""
}

# The saved job JOB, named NAME, opened again from the command line by SCRIPT (which writes
# title-reopened.txt and saves with 805): saved again it must equal the first save apart from its dates.
check_saved_again() {
    local job=$1 name=$2 script=$3 saved_at
    if [ -z "$job" ]; then
        fail "no saved job \"$name.BXJ\""
        return
    fi
    cp "$job" "$out/first.BXJ"
    saved_at=$(stat -c %.9Y "$job")
    export E2E_JOB="Z:$job"
    run_part "$script"
    grep -qF "($name)" "$out/title-reopened.txt" ||
        fail "the job named on the command line is not the open job: \"$(cat "$out/title-reopened.txt")\""
    # 805 is refused for a job without items or sheets: an unchanged file would pass the comparison.
    [ "$(stat -c %.9Y "$job")" != "$saved_at" ] || fail "805 did not write the job again"
    /usr/bin/python3 "$drive/drive/same-apart-from-dates.py" "$out/first.BXJ" "$job" ||
        fail "the job saved again differs from the first save"
}
