#!/usr/bin/env bash
# The barcode terminal numbers as a shop assigns them to a catalogue item (terminals.brx), from the lists of
# buttons and products beside the tables: the item file holds the product and the button chosen, by number.
# Usage: terminals.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=terminals
source "$(dirname "$0")/fixture-kit.sh"
db=$install/database
item=$(find "$install/catalogue" -name 'Bullhead tee (10).ITM')
[ -n "$item" ] || { echo "terminals: the fixture item is not there" >&2; exit 1; }
printf '; the shop'"'"'s products\r\n  Grille = 7\r\nDamper=8\r\n' >"$db/products.dat"
printf 'Bench = 1\r\nSaw = 2\r\nSaw again = 2\r\n' >"$db/buttons.dat"
before=$(run_fixture terminals "$(windows "$item")" | tr -d '\r')
check "the item starts without terminal numbers ($before)" "[[ '$before' == *'button 0 product 0' ]]"
drive terminals.brx
after=$(run_fixture terminals "$(windows "$item")" | tr -d '\r')
check "the item file holds product 7 and button 2 ($after)" "[[ '$after' == *'button 2 product 7' ]]"
exit $failed
