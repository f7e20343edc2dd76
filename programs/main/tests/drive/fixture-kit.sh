# Sourced by the driven runs on fixtures (suppliers.sh, tables.sh, job-start.sh) after set -u, with the
# build folder and Wine's command as their arguments: the run's own installation (scratch-installation.sh),
# drive_fixture on it, brxdrive on a script of this folder and the run's checks. Leaves build, here,
# install, winerun and failed set.
build=$1
shift
winerun=("$@")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/scratch-installation.sh"
run_fixture() { "${winerun[@]}" "$build/programs/main/drive_fixture.exe" "$(windows "$install")" "$@"; }
# The path of the NC program that NC.INI names for the next sheet.
next_program() {
    local number pad
    number=$(tr -d '\r' <"$install/NC.INI" | awk -F= '$1 == "NEXT SHEET NUMBER" { print $2 }')
    pad=$(tr -d '\r' <"$install/NC.INI" | awk -F= '$1 == "PAD TO LENGTH" { print $2 }')
    echo "$install/cnc/$(printf "%0${pad:-1}d" "${number:-1}").B3"
}
# TWMAIN run from the installation itself, as a shop has it: the windows that keep their layout files beside
# the program then start from this run's, never from what an earlier or a simultaneous run left there.
own_program() {
    cp "$build/programs/main/TWMAIN.exe" "$install/TWMAIN.exe" || { echo "fixture-kit: TWMAIN.exe not copied"; exit 1; }
    export BRXDRIVE_PROGRAM="$install/TWMAIN.exe"
}
# brxdrive on a script of this folder; a failed or skipped run ends the run with its code.
drive() {
    bash "$here/../brxdrive.sh" "$build" "$install" "$here/$1" "${winerun[@]}"
    local code=$?
    [ "$code" -eq 0 ] || exit "$code"
}
