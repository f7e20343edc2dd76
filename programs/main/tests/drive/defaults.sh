#!/usr/bin/env bash
# File > Settings > Defaults... as a user runs it (defaults.brx) with the job Tower A open: a seam made on
# the seam page, a facing on the facing page and the sheet's OK write Seam.BRX and Material.BRX with them,
# and TAKEOFF.BRX with the segment count typed on the takeoff defaults page (rounded) and the length records'
# clearing box clicked on the takeoff options page; the tables of the
# pages never shown keep their bytes.
# Usage: defaults.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=defaults
source "$(dirname "$0")/fixture-kit.sh"
run_fixture job "Tower A" "$(windows "$install/catalogue/ducts/Round straight.ITM")" || exit 1
export JOB
JOB=$(scripted "$install/drawings/Tower A.BXJ")
kept="$install/kept"
mkdir -p "$kept"
cp "$install/database/"*.BRX "$kept/"

drive defaults.brx
check "OK wrote Seam.BRX with the new seam" "! cmp -s '$kept/Seam.BRX' '$install/database/Seam.BRX'"
count_new() { /usr/bin/python3 -c "import sys; print(open(sys.argv[1], 'rb').read().count(b'New'))" "$1"; }
check "OK wrote Material.BRX with the new facing" "[ \$(count_new '$install/database/Material.BRX') -gt \$(count_new '$kept/Material.BRX') ]"
check "OK wrote TAKEOFF.BRX with the switch turned" "! cmp -s '$kept/TAKEOFF.BRX' '$install/database/TAKEOFF.BRX'"
# The sixth value of the takeoff settings' block (after its class id, two lengths, an integer and a text, and
# three integers): the segment count typed as 17.
model_segments() {
    /usr/bin/python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
at = data.find(struct.pack('<i', 26069701)) + 12
text = struct.unpack_from('<i', data, at + 4)[0]
print(struct.unpack_from('<4i', data, at + 8 + text)[3])
PY
}
check "the segment count typed as 17 was stored as 12" "[ \$(model_segments '$install/database/TAKEOFF.BRX') = 12 ]"
# The block's last part: the connector-clearing switch, then the length records' one, the box clicked.
clearing_switches() {
    /usr/bin/python3 -c "import struct, sys; print(*struct.unpack('<2i', open(sys.argv[1], 'rb').read()[-8:]))" "$1"
}
check "the length records' clearing box was stored" "[ \"\$(clearing_switches '$install/database/TAKEOFF.BRX')\" = '0 1' ]"
for table in Connectr.BRX STIFFNER.BRX DAMPER.BRX; do
    [ -e "$kept/$table" ] && check "$table keeps its bytes" "cmp -s '$kept/$table' '$install/database/$table'"
done
exit $failed
