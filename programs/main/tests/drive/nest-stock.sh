#!/usr/bin/env bash
# AutoNest with stock sheets from an empty store, as a user runs it (nest-stock.brx) on a fixture job of the
# catalogue's rectangular taper: the options sheet's "from stock" and OK; no stored sheet, so the run asks
# whether to take the default size, No shows the sheet dialog, and the size typed there (1600 by 2600) is
# the sheet the part is nested on. The saved job, read back, holds that sheet with the part on it.
# Usage: nest-stock.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=nest-stock
source "$(dirname "$0")/fixture-kit.sh"
run_fixture job Stock "$(windows "$install/catalogue/ducts/Rectangular taper.ITM")" || exit 1
check "the remnant store is empty" "[ -z \"\$(find '$install' -iname '*.rem')\" ]"
export JOB
JOB=$(scripted "$install/drawings/Stock.BXJ")
drive nest-stock.brx
sheets=$(run_fixture sheets "$(windows "$install/drawings/Stock.BXJ")" | tr -d '\r')
echo "nest-stock: $sheets"
check "the group is nested on the typed size" "grep -q '^sheet 1600.0000 x 2600.0000 parts [1-9]' <<<'$sheets'"
check "every sheet has the typed size" "! grep -v '^sheet 1600.0000 x 2600.0000 ' <<<'$sheets' | grep -q ."
exit $failed
