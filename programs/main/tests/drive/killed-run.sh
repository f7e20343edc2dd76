#!/usr/bin/env bash
# A run of TWMAIN killed with its job open (killed-run-1.brx), then the next start (killed-run-2.brx): the job
# the killed run saved is in BRX.INI's recent jobs though TWMAIN never closed, its lock names the killed
# process, and the next start opens it from the recent list after one question naming the gone holder; the
# job's lock is gone once that run closes.
# Usage: killed-run.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
install=$(mktemp -d "$build/brxdrive-install.XXXXXX")
trap 'rm -rf "$install"' EXIT
bash "$here/make-installation.sh" "$build" "$install" "$@" || exit 1
export KILL_OUT="Z:${install//\//\\\\}"
job="$install/drawings/Killed Job.BXJ"
lock="$install/drawings/Killed Job.BXK"

failed=0
check() {
    if eval "$2"; then echo "killed_run: $1"; else echo "killed_run: NOT $1" >&2; failed=1; fi
}
recent() { tr -d '\r' <"$install/BRX.INI" | sed -n '/^\[RECENT FILES\]/,/^\[/p' | grep -c "Killed Job.BXJ"; }
# One script's run; a failed or skipped run ends the test with its code.
drive() {
    bash "$here/../brxdrive.sh" "$build" "$install" "$here/$1" "${winerun[@]}"
    local code=$?
    [ $code -eq 0 ] || exit $code
}
winerun=("$@")

drive killed-run-1.brx
check "the killed run saved its job" "[ -s '$job' ]"
check "the killed run left its lock, naming its program" "tr -d '\r' <'$lock' | grep -q '^PROCESS [0-9]* [0-9]* '"
check "BRX.INI lists the job among the recent jobs" "[ \"\$(recent)\" = 1 ]"

drive killed-run-2.brx
check "the job opened from the recent list" "grep -qF 'TWMAIN (Killed Job)' '$install/title-reopened.txt'"
check "its lock went with the run that broke it" "[ ! -e '$lock' ]"
check "BRX.INI still lists the job" "[ \"\$(recent)\" = 1 ]"
exit $failed
