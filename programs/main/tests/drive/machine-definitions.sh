#!/usr/bin/env bash
# Settings > Machine Definitions... on a new installation (machine-definitions.brx), twice: a new definition's
# plug-in page lists the installation's plug-ins; userpost, which starts only with a MACHINE.CFG in its
# machine's folder, joins them once the definition's folder holds the ESSI configuration of userpost's tests.
# The plug-ins listed are read back through vpltest's three checks on the same files.
# Usage: machine-definitions.sh SOURCE_DIR BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
source=$1
build=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch-installation.sh"

DEFINITIONS_SHOT=machine-definitions-plugins bash "$here/../brxdrive.sh" "$build" "$install" \
    "$here/machine-definitions.brx" "$@" || exit $?
mkdir -p "$install/database/New.mch"
cp "$source/plugins/userpost/tests/essi/MACHINE.CFG" "$install/database/New.mch/MACHINE.CFG" || exit 1
DEFINITIONS_SHOT=machine-definitions-userpost bash "$here/../brxdrive.sh" "$build" "$install" \
    "$here/machine-definitions.brx" "$@" || exit $?

failed=0
for plugin in zovizpost p57post campost vexa3post cadpost userpost; do
    host=()
    [ $plugin = userpost ] && host=(--host "$(windows "$install/database/New.mch/")")
    if "$@" "$build/plugins/vpltest.exe" "$(windows "$install/$plugin.VPL")" "${host[@]}" | tr -d '\r' |
        grep -qx "Create: 1"; then
        echo "machine definitions: the installation's $plugin.VPL starts"
    else
        echo "machine definitions: the installation's $plugin.VPL does NOT start" >&2
        failed=1
    fi
done
exit $failed
