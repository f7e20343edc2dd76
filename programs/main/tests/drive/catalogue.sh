#!/usr/bin/env bash
# The new catalogue as a shop first walks it (catalogue.brx): each family folder opened in the tree, one of
# its fittings opened by Return and accepted into the job, the job saved. The saved job holds the seven
# fittings by name, and no catalogue file changed.
# Usage: catalogue.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch-installation.sh"
cp -r "$install/catalogue" "$install/catalogue-before"
job="$install/drawings/Every family.BXJ"
CATALOGUE_JOB=$(scripted "$job") bash "$here/../brxdrive.sh" "$build" "$install" "$here/catalogue.brx" "$@"
code=$?
[ $code -eq 0 ] || exit $code

check "the job was saved" "[ -s '$job' ]"
for name in "Bullhead tee (1)" "Double rectangular transition" "Segmented round bend (1)" "Dished end cap" "Weather cap on struts (1)" "Cabinet" \
    "Four-sided plate"; do
    check "the job holds $name" "grep -aqF '$name' '$job'"
done
check "no catalogue file changed" "diff -r -x '*.dat' -x '*.DAT' '$install/catalogue-before' '$install/catalogue' >/dev/null"
exit $failed
