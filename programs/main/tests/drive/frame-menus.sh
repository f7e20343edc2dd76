#!/usr/bin/env bash
# TWMAIN's title as its document windows come and go (frame-menus.brx), on a job holding a round straight:
# the remnant library opened over the sheets window names itself in the frame's title.
# Usage: frame-menus.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=frame-menus
source "$(dirname "$0")/fixture-kit.sh"
run_fixture decoiler-labels Menus "$(windows "$install/catalogue/ducts/Round straight.ITM")" >/dev/null || exit 1
export JOB SHEETS_TITLE LIBRARY_TITLE
JOB=$(scripted "$install/drawings/Menus.BXJ")
SHEETS_TITLE=$(scripted "$install/title-sheets.txt")
LIBRARY_TITLE=$(scripted "$install/title-library.txt")
drive frame-menus.brx
sheets=$(tr -d '\r' <"$install/title-sheets.txt")
library=$(tr -d '\r' <"$install/title-library.txt")
echo "frame-menus: over the sheets window: $sheets"
echo "frame-menus: over the remnant library: $library"
check "the sheets window, not maximised, leaves the title to the job" "grep -qF 'TWMAIN (Menus)' <<<'$sheets' && ! grep -qF '[' <<<'$sheets'"
check "the remnant library names itself in the title, not the sheets window" \
    "grep -qF '[Drawing]' <<<'$library' && ! grep -qF 'sheets window' <<<'$library'"
exit $failed
