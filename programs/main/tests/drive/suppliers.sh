#!/usr/bin/env bash
# Settings > Suppliers and Cost Tables... as a user runs it (suppliers-ok.brx, suppliers-cancel.brx): a
# supplier made and renamed, OK writes SUPPLIER.BRX with the new name; renamed again and cancelled, the
# supplier, cost and time files stay byte for byte.
# Usage: suppliers.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
install=$(mktemp -d "$build/brxdrive-install.XXXXXX")
trap 'rm -rf "$install"' EXIT
bash "$here/make-installation.sh" "$build" "$install" "$@" || exit 1
tables=(SUPPLIER.BRX Cost.BRX FTimes.BRX ETimes.BRX)

bash "$here/../brxdrive.sh" "$build" "$install" "$here/suppliers-ok.brx" "$@" || exit $?
failed=0
check() {
    if eval "$2"; then echo "suppliers: $1"; else echo "suppliers: NOT $1" >&2; failed=1; fi
}
check "OK writes the renamed supplier" "grep -qa 'Northern Steel' '$install/database/SUPPLIER.BRX'"
mkdir -p "$install/kept"
for table in "${tables[@]}"; do cp "$install/database/$table" "$install/kept/"; done

bash "$here/../brxdrive.sh" "$build" "$install" "$here/suppliers-cancel.brx" "$@" || exit $?
for table in "${tables[@]}"; do
    check "Cancel leaves $table as it was" "cmp -s '$install/kept/$table' '$install/database/$table'"
done
check "Cancel kept the name out" "! grep -qa 'Southern Steel' '$install/database/SUPPLIER.BRX'"
exit $failed
