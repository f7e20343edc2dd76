#!/usr/bin/env bash
# The job window with the job information form and its kept place as a shop meets them
# (job-window-form.brx): a new job made in the job window on the installation's form and confirmed is
# saved in the projects folder; the window left comes back where it was. (Without a window manager a drag
# of the title bar moves nothing: the moved place is JobWindowPlace's.)
# Usage: job-window-form.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=job-window-form
source "$(dirname "$0")/fixture-kit.sh"
run_fixture jobinfo "$(windows "$install/jobinfo.brx")" || exit 1
run_fixture jobinfo-option on || exit 1
listing=$(mktemp "$build/job-window-form.XXXXXX")
trap 'rm -rf "$install" "$listing"' EXIT
bash "$here/../brxdrive.sh" "$build" "$install" "$here/job-window-form.brx" "${winerun[@]}" | tee "$listing"
code=${PIPESTATUS[0]}
[ "$code" -eq 0 ] || exit "$code"
place() {
    tr -d '\r' <"$listing" | awk -v mark="  $1" '$0 == mark { on = 1; next }
        on && /^window "Job File List" \(#32770\) at / { split($0, w, " at "); split(w[2], p, " "); print p[1]; exit }'
}
first=$(place placed-first) again=$(place placed-again)
echo "job-window-form: first $first, again $again"
check "it opens again where it was left" "[ -n '$again' ] && [ '$again' = '$first' ]"
check "the new job was saved" "ls '$install/drawings' | grep -qi '\.BXJ$'"
exit $failed
