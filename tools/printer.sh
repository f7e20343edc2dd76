# The printer of the printing tests and of tools/run-main (sourced beside tools/display.sh): a CUPS queue on
# the cups-pdf backend for each output folder, whose jobs land as PDF files in that folder. Wine reads CUPS's
# queues when its spooler starts, so start_printer runs before the first Wine process of the prefix, and
# printer_prefix names the queue in the prefix. Each queue is this checkout's and its folder's alone: the
# queue's name holds a hash of both, and its cups-pdf instance reads a configuration file of its own
# (/etc/cups/cups-pdf-NAME.conf, for the device cups-pdf:/NAME), so runs of other checkouts side by side
# neither move its folder nor wait on its jobs. The machine's cups-pdf.conf and default destination are
# never changed.

printer_checkout=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

printer_hash() { printf '%s' "$1" | sha1sum | cut -c1-8; }

# printer_queue FOLDER: the queue of an absolute output folder (BRX_PDF_, the checkout's hash, the folder's).
printer_queue() { echo "BRX_PDF_$(printer_hash "$printer_checkout")_$(printer_hash "$1")"; }

# Removes this checkout's queues (and their configuration files) whose output folder is gone; the queues of
# other checkouts are theirs to tidy.
printer_tidy() {
    local mine queue conf folder
    mine="BRX_PDF_$(printer_hash "$printer_checkout")_"
    for conf in /etc/cups/cups-pdf-"$mine"*.conf; do
        [ -f "$conf" ] || continue
        queue=$(basename "$conf" .conf)
        queue=${queue#cups-pdf-}
        folder=$(awk '$1 == "Out" { sub(/^Out[[:space:]]+/, ""); print; exit }' "$conf")
        [ -n "$folder" ] && [ -d "$folder" ] && continue
        $SUDO lpadmin -x "$queue" 2>/dev/null || true
        $SUDO rm -f "$conf"
    done
}

# The highest job id CUPS has given on a queue, 0 when it has none.
printer_last_job() {
    lpstat -W all -o "$1" 2>/dev/null | awk -v q="$1-" 'index($1, q) == 1 { id = substr($1, length(q) + 1) + 0; if (id > max) max = id }
        END { print max + 0 }'
}

# start_printer FOLDER: makes (or reuses) FOLDER's queue and exports BRX_PRINT_QUEUE (its name),
# BRX_PRINT_OUT (the folder), BRX_PRINT_SINCE (the last job id before this run, which wait_printed counts
# from) and the queue as the default destination of the programs started from here on; answers 1, with a message, when CUPS or its PDF backend is missing or cannot be set up.
start_printer() {
    local out=$1 model name conf text SUDO=
    if ! command -v cupsd >/dev/null 2>&1 || ! command -v lpadmin >/dev/null 2>&1 ||
        ! command -v ipptool >/dev/null 2>&1 || [ ! -e /usr/lib/cups/backend/cups-pdf ]; then
        echo "printer: CUPS with the cups-pdf backend is not installed (tools/setup installs it)" >&2
        return 1
    fi
    mkdir -p "$out"
    out=$(cd "$out" && pwd)
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    if ! lpstat -r 2>/dev/null | grep -q "is running"; then
        $SUDO cupsd || { echo "printer: cupsd does not start" >&2; return 1; }
        for _ in $(seq 50); do
            lpstat -r 2>/dev/null | grep -q "is running" && break
            sleep 0.1
        done
    fi
    name=$(printer_queue "$out")
    conf=/etc/cups/cups-pdf-$name.conf
    # The package's own settings (Debian's group and hex strings) with this folder for every job, named and
    # anonymous; each file's name ends with its job id ("title-job_N.pdf"), which wait_printed reads, so two
    # jobs of one title never share a file.
    text=$(printf 'Out %s\nAnonDirName %s\nGrp lpadmin\nDecodeHexStrings 1\nLabel 2\n' "$out" "$out")
    # Tests of one checkout start side by side: one at a time tidies, writes and makes queues.
    (
        flock 9
        printer_tidy
        if [ "$(cat "$conf" 2>/dev/null)" != "$text" ]; then
            printf '%s\n' "$text" | $SUDO tee "$conf.new" >/dev/null && $SUDO mv -f "$conf.new" "$conf" ||
                { echo "printer: $conf cannot be written" >&2; exit 1; }
        fi
        if ! lpstat -v "$name" 2>/dev/null | grep -q "cups-pdf:/$name\$"; then
            model=$(lpinfo -m 2>/dev/null | awk 'tolower($0) ~ /cups-pdf/ { print $1; exit }')
            if [ -z "$model" ]; then
                echo "printer: lpinfo -m lists no cups-pdf model" >&2
                exit 1
            fi
            $SUDO lpadmin -p "$name" -E -v "cups-pdf:/$name" -m "$model" 2>/dev/null ||
                { echo "printer: the queue $name cannot be made" >&2; exit 1; }
        fi
    ) 9>"${TMPDIR:-/tmp}/brx-printer-$(printer_hash "$printer_checkout").lock" || return 1
    chmod 1777 "$out" 2>/dev/null || true
    # What an earlier run of this folder left waiting would land among this run's pages.
    $SUDO cancel -a "$name" 2>/dev/null || true
    $SUDO cupsenable "$name" 2>/dev/null || true
    $SUDO cupsaccept "$name" 2>/dev/null || true
    BRX_PRINT_SINCE=$(printer_last_job "$name")
    BRX_PRINT_QUEUE=$name
    BRX_PRINT_OUT=$out
    # Wine takes CUPS's default destination for its default printer as its printers load: for the programs
    # this run starts, the run's queue (CUPS reads these before the machine's default).
    LPDEST=$name
    PRINTER=$name
    export BRX_PRINT_QUEUE BRX_PRINT_OUT BRX_PRINT_SINCE LPDEST PRINTER
    return 0
}

# printer_paper PAPER: the run's queue (start_printer) prints on PAPER (a page size of its description, such
# as Letter or A4) unless a job asks for another; before the first Wine process of the prefix, whose spooler
# reads the queue's description as it starts. Answers 1, with a message, when CUPS refuses it.
printer_paper() {
    local SUDO=
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO lpadmin -p "$BRX_PRINT_QUEUE" -o "PageSize=$1" 2>/dev/null &&
        lpoptions -p "$BRX_PRINT_QUEUE" -l 2>/dev/null | grep -q "^PageSize.*\*$1\b" ||
        { echo "printer: the queue $BRX_PRINT_QUEUE does not take the paper $1" >&2; return 1; }
}

# The jobs of the queue that CUPS has finished since start_printer, as "id state" lines.
printer_finished_jobs() {
    ipptool -c "ipp://localhost/printers/$BRX_PRINT_QUEUE" get-completed-jobs.test 2>/dev/null |
        awk -F, -v since="$BRX_PRINT_SINCE" '$1 ~ /^[0-9]+$/ && $1 + 0 > since + 0 { print $1, $2 }'
}

# wait_printed [COUNT]: waits (at most BRX_PRINT_WAIT seconds, default 120) until this run's queue holds no
# pending job, CUPS has finished at least COUNT (default 1) of its jobs since start_printer, and each of them
# has left a complete PDF in the folder. A queue CUPS disabled, or a job it stopped, aborted or cancelled, is
# named with the queue's state; answers 1 then, or on the time running out, with a message on stderr.
wait_printed() {
    local want=${1:-1} deadline=$((SECONDS + ${BRX_PRINT_WAIT:-120})) finished id state pdf missing
    if [ -z "${BRX_PRINT_QUEUE:-}" ]; then
        echo "printer: no queue was started (start_printer)" >&2
        return 1
    fi
    while :; do
        if lpstat -p "$BRX_PRINT_QUEUE" 2>/dev/null | grep -q "disabled"; then
            echo "printer: CUPS disabled the queue $BRX_PRINT_QUEUE:" >&2
            lpstat -p "$BRX_PRINT_QUEUE" -l >&2
            lpstat -o "$BRX_PRINT_QUEUE" >&2
            return 1
        fi
        finished=$(printer_finished_jobs)
        if [ -z "$(lpstat -o "$BRX_PRINT_QUEUE" 2>/dev/null)" ] && [ "$(grep -c . <<<"$finished")" -ge "$want" ]; then
            break
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "printer: after ${BRX_PRINT_WAIT:-120} s the queue $BRX_PRINT_QUEUE has finished $(grep -c . <<<"$finished") of $want jobs; pending:" >&2
            lpstat -o "$BRX_PRINT_QUEUE" >&2
            lpstat -p "$BRX_PRINT_QUEUE" -l >&2
            return 1
        fi
        sleep 0.2
    done
    while read -r id state; do
        if [ "$state" != completed ]; then
            echo "printer: job $BRX_PRINT_QUEUE-$id ended $state in CUPS, without its PDF:" >&2
            lpstat -p "$BRX_PRINT_QUEUE" -l >&2
            return 1
        fi
    done <<<"$finished"
    # cups-pdf writes the file in place: it is whole once it ends with its trailer.
    while :; do
        missing=
        while read -r id state; do
            pdf=$(find "$BRX_PRINT_OUT" -maxdepth 1 -name "*job_$id.pdf" -print -quit)
            if [ -z "$pdf" ] || [ "$(tail -c 32 "$pdf" | tr -d '\r\n ' | tail -c 5)" != "%%EOF" ]; then
                missing="$missing $BRX_PRINT_QUEUE-$id"
            fi
        done <<<"$finished"
        [ -z "$missing" ] && return 0
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "printer: no complete PDF in $BRX_PRINT_OUT for the finished jobs$missing" >&2
            ls -l "$BRX_PRINT_OUT" >&2
            return 1
        fi
        sleep 0.2
    done
}

# printer_prefix PREFIX [BASE]: in the Wine prefix, the default printer (the "windows" profile's "Device" entry
# the printer layer reads) names the queue, and "Courier New" and "Arial" print with the Liberation faces. A
# new PREFIX is cloned from BASE (the build's shared prefix beside it) when that one is ready.
printer_prefix() {
    local prefix=$1 base=${2:-$(dirname "$1")/wineprefix} winerun device
    winerun="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/winerun"
    source "$(dirname "${BASH_SOURCE[0]}")/desktops.sh"
    [ "$prefix" = "$base" ] || clone_prefix "$base" "$prefix"
    "$winerun" --prefix "$prefix" reg.exe add 'HKCU\Software\Wine\Fonts\Replacements' /v "Courier New" /d "Liberation Mono" /f >/dev/null 2>&1 ||
        { echo "printer: could not print Courier New as Liberation Mono in $prefix" >&2; return 1; }
    "$winerun" --prefix "$prefix" reg.exe add 'HKCU\Software\Wine\Fonts\Replacements' /v "Arial" /d "Liberation Sans" /f >/dev/null 2>&1 ||
        { echo "printer: could not print Arial as Liberation Sans in $prefix" >&2; return 1; }
    # A prefix whose spooler has not named a default printer yet has no Device value at all, and reg.exe
    # answers such a query with exit code 1: that is the case to write it in, not a failure (under pipefail
    # it ended test.sh without a word).
    device=$("$winerun" --prefix "$prefix" reg.exe query 'HKCU\Software\Microsoft\Windows NT\CurrentVersion\Windows' /v Device 2>/dev/null | tr -d '\r' | awk '/Device/ { print $3 }' || true)
    if [[ $device != "$BRX_PRINT_QUEUE,"* ]]; then
        "$winerun" --prefix "$prefix" reg.exe add 'HKCU\Software\Microsoft\Windows NT\CurrentVersion\Windows' /v Device \
            /d "$BRX_PRINT_QUEUE,wineps.drv,CUPS:$BRX_PRINT_QUEUE" /f >/dev/null 2>&1 ||
            { echo "printer: could not make $BRX_PRINT_QUEUE the default printer of $prefix" >&2; return 1; }
    fi
}
