#!/usr/bin/env bash
# The items view's item menu changes by real keys and clicks (items-view-changes.brx) on a fixture job of the
# catalogue's rectangular taper and round straight that keeps a second revision: the job read back holds the
# taper three times and the straight 1500 long, each once in the current revision. The taper carries a part
# whose outline does not close, for the part check to find. Then the NC submenu opens a formed part's program
# (items-view-nc.brx).
# Usage: items-view-changes.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=items-view-changes
source "$(dirname "$0")/fixture-kit.sh"
run_fixture revised-job Changes "$(windows "$install/catalogue/ducts/Rectangular taper.ITM")" \
    "$(windows "$install/catalogue/ducts/Round straight.ITM")" || exit 1
job="$install/drawings/Changes.BXJ"
run_fixture faulty-part "$(windows "$job")" || exit 1
export JOB
JOB=$(scripted "$job")
drive items-view-changes.brx
items=$(run_fixture items "$(windows "$job")" | tr -d '\r')
echo "items-view-changes: $items"
check "the current revision holds two items" "[ \$(grep -c '^item ' <<<'$items') -eq 2 ]"
check "the taper is there three times" "grep -q '^item Rectangular taper quantity 3 ' <<<'$items'"
check "the straight is 1500 long" "grep -q '^item Round straight quantity 2 .*measure 1500.0' <<<'$items'"

# The NC submenu on a job whose parts are formed apart, once their programs are written.
run_fixture formed-job ItemsNc "$(windows "$install/catalogue/ducts/Round straight.ITM")" || exit 1
JOB=$(scripted "$install/drawings/ItemsNc.BXJ")
drive items-view-nc.brx
exit $failed
