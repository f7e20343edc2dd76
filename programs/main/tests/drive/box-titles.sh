#!/usr/bin/env bash
# The boxes of a new installation as a user meets them (box-titles.brx), with a job whose round straight
# goes to the decoiler open: a cancelled import of fabrication times says nothing and writes nothing;
# Decoiler Output, its output dialog accepted, without a decoiler processor says that none is installed.
# Usage: box-titles.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=box-titles
source "$(dirname "$0")/fixture-kit.sh"
run_fixture decoiler-labels Coil "$(windows "$install/catalogue/ducts/Round straight.ITM")" >/dev/null || exit 1
export JOB
JOB=$(scripted "$install/drawings/Coil.BXJ")
cp "$install/database/FTimes.BRX" "$install/ftimes-before.brx"
drive box-titles.brx
check "the cancelled import leaves the fabrication times as they were" "cmp -s '$install/ftimes-before.brx' '$install/database/FTimes.BRX'"
exit $failed
