# The printer of the printing tests and of tools/run-main (sourced beside tools/display.sh): a CUPS queue on
# the cups-pdf backend, made the default, whose jobs land as PDF files in a folder of the build. Wine reads
# CUPS's queues when its spooler starts, so start_printer runs before the first Wine process of the prefix.
# The queue, the default and cups-pdf's folder are the machine's: runs side by side share the last folder set.
BRX_PRINT_QUEUE=${BRX_PRINT_QUEUE:-BRX_PDF}

# start_printer FOLDER: exports BRX_PRINT_QUEUE and BRX_PRINT_OUT (the folder) when the queue is ready;
# answers 1, with a message, when CUPS or its PDF backend is missing or cannot be set up.
start_printer() {
    local out=$1 conf=/etc/cups/cups-pdf.conf model SUDO=
    mkdir -p "$out"
    out=$(cd "$out" && pwd)
    if ! command -v cupsd >/dev/null 2>&1 || ! command -v lpadmin >/dev/null 2>&1 || [ ! -f "$conf" ]; then
        echo "printer: CUPS with the cups-pdf backend is not installed (tools/setup installs it)" >&2
        return 1
    fi
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    if ! lpstat -r 2>/dev/null | grep -q "is running"; then
        $SUDO cupsd || { echo "printer: cupsd does not start" >&2; return 1; }
        for _ in $(seq 50); do
            lpstat -r 2>/dev/null | grep -q "is running" && break
            sleep 0.1
        done
    fi
    # cups-pdf reads its settings at every job: the folder can change between runs without a restart.
    # Anonymous jobs go to the same folder, and the files keep the job's title as their name.
    if ! grep -qx "Out $out" "$conf" || ! grep -qx "AnonDirName $out" "$conf"; then
        $SUDO sed -i -e '/^[#[:space:]]*Out[[:space:]]/d' -e '/^[#[:space:]]*AnonDirName[[:space:]]/d' "$conf"
        printf 'Out %s\nAnonDirName %s\n' "$out" "$out" | $SUDO tee -a "$conf" >/dev/null
    fi
    chmod 1777 "$out" 2>/dev/null || true
    if ! lpstat -p "$BRX_PRINT_QUEUE" >/dev/null 2>&1; then
        model=$(lpinfo -m 2>/dev/null | awk 'tolower($0) ~ /cups-pdf/ { print $1; exit }')
        if [ -z "$model" ]; then
            echo "printer: lpinfo -m lists no cups-pdf model" >&2
            return 1
        fi
        $SUDO lpadmin -p "$BRX_PRINT_QUEUE" -E -v cups-pdf:/ -m "$model" ||
            { echo "printer: the queue $BRX_PRINT_QUEUE cannot be made" >&2; return 1; }
    fi
    $SUDO cupsenable "$BRX_PRINT_QUEUE" 2>/dev/null || true
    $SUDO cupsaccept "$BRX_PRINT_QUEUE" 2>/dev/null || true
    $SUDO lpadmin -d "$BRX_PRINT_QUEUE" >/dev/null
    export BRX_PRINT_QUEUE BRX_PRINT_OUT=$out
    return 0
}

# wait_printed: waits (at most a minute) until CUPS has no job left.
wait_printed() {
    for _ in $(seq 600); do
        [ -z "$(lpstat -o 2>/dev/null)" ] && return 0
        sleep 0.1
    done
    return 1
}

# printer_prefix PREFIX [BASE]: in the Wine prefix, the default printer (the "windows" profile's "Device" entry
# the printer layer reads) names the queue, and "Courier New" and "Arial" print with the Liberation faces. A
# new PREFIX is cloned from BASE (the build's shared prefix beside it) when that one is ready.
printer_prefix() {
    local prefix=$1 base=${2:-$(dirname "$1")/wineprefix} winerun device
    winerun="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/winerun"
    source "$(dirname "${BASH_SOURCE[0]}")/desktops.sh"
    clone_prefix "$base" "$prefix"
    "$winerun" --prefix "$prefix" reg.exe add 'HKCU\Software\Wine\Fonts\Replacements' /v "Courier New" /d "Liberation Mono" /f >/dev/null 2>&1
    "$winerun" --prefix "$prefix" reg.exe add 'HKCU\Software\Wine\Fonts\Replacements' /v "Arial" /d "Liberation Sans" /f >/dev/null 2>&1
    device=$("$winerun" --prefix "$prefix" reg.exe query 'HKCU\Software\Microsoft\Windows NT\CurrentVersion\Windows' /v Device 2>/dev/null | tr -d '\r' | awk '/Device/ { print $3 }')
    if [[ $device != "$BRX_PRINT_QUEUE,"* ]]; then
        "$winerun" --prefix "$prefix" reg.exe add 'HKCU\Software\Microsoft\Windows NT\CurrentVersion\Windows' /v Device \
            /d "$BRX_PRINT_QUEUE,wineps.drv,CUPS:$BRX_PRINT_QUEUE" /f >/dev/null 2>&1
    fi
}
