#!/usr/bin/env bash
# The job window's open-now as a shop meets it (job-window-open-now.brx): with the installation's job
# information form, a new job made in the job window and confirmed by the form's own OK tool is saved and
# opened at once: the main window's title names it.
# Usage: job-window-open-now.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=job-window-open-now
source "$(dirname "$0")/fixture-kit.sh"
run_fixture jobinfo "$(windows "$install/jobinfo.brx")" || exit 1
run_fixture jobinfo-option on || exit 1
export TITLE
TITLE=$(scripted "$install/title.txt")
drive job-window-open-now.brx
saved=$(ls "$install/drawings" | grep -i '\.BXJ$' | head -1)
title=$(tr -d '\r' <"$install/title.txt" 2>/dev/null)
echo "job-window-open-now: saved $saved, title $title"
check "the new job was saved" "[ -n '$saved' ]"
check "the main window's title names it" "[ -n '$saved' ] && [[ '$title' == *'${saved%.*}'* ]]"
exit $failed
