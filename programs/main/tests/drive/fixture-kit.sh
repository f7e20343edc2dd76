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
# brxdrive on a script of this folder; a failed or skipped run ends the run with its code.
drive() {
    bash "$here/../brxdrive.sh" "$build" "$install" "$here/$1" "${winerun[@]}"
    local code=$?
    [ "$code" -eq 0 ] || exit "$code"
}
