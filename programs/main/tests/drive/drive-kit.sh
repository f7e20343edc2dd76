# Sourced by the driven runs (end-to-end.sh, hot-folder.sh): one part of a run, the failure count and the
# NC numbering. Needs drive_label (the run's name in its messages), build, install, drive and winerun.
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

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
