#!/usr/bin/env bash
# Settings > Suppliers and Cost Tables... as a user runs it (suppliers-ok.brx, suppliers-cancel.brx): a
# supplier made and renamed, OK writes SUPPLIER.BRX with the new name; renamed again and cancelled, the
# supplier, cost and time files stay byte for byte.
# Usage: suppliers.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=suppliers
source "$(dirname "$0")/fixture-kit.sh"
tables=(SUPPLIER.BRX Cost.BRX FTimes.BRX ETimes.BRX)

drive suppliers-ok.brx
check "OK writes the renamed supplier" "grep -qa 'Northern Steel' '$install/database/SUPPLIER.BRX'"
mkdir -p "$install/kept"
for table in "${tables[@]}"; do cp "$install/database/$table" "$install/kept/"; done

drive suppliers-cancel.brx
for table in "${tables[@]}"; do
    check "Cancel leaves $table as it was" "cmp -s '$install/kept/$table' '$install/database/$table'"
done
check "Cancel kept the name out" "! grep -qa 'Southern Steel' '$install/database/SUPPLIER.BRX'"
exit $failed
