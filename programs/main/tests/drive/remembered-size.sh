#!/usr/bin/env bash
# The remembered connector size as a shop uses it (remembered-size.brx): the takeoff options' switch turned
# on, a round straight from the catalogue given a diameter of 500 in the job item window and accepted, then
# the same straight again, which starts at 500 and is accepted as it came. TAKEOFF.BRX keeps the size, and
# the saved job, read back as TWMAIN reads it, holds both straights at 500.
# Usage: remembered-size.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch-installation.sh"
job="$install/drawings/Remembered.BXJ"
SIZE_JOB=$(scripted "$job") bash "$here/../brxdrive.sh" "$build" "$install" "$here/remembered-size.brx" "$@"
code=$?
[ $code -eq 0 ] || exit $code

# The block's fourth part ends with the remembered width and height (doubles) and one integer; the fifth
# part (its length, then two integers) closes the block. A round end gives its diameter as both.
remembered() {
    /usr/bin/python3 -c "import struct, sys; print(*struct.unpack('<2d', open(sys.argv[1], 'rb').read()[-32:-16]))" "$1"
}
echo "remembered in TAKEOFF.BRX: $(remembered "$install/database/TAKEOFF.BRX")"
check "TAKEOFF.BRX keeps the size given last" "[ \"\$(remembered '$install/database/TAKEOFF.BRX')\" = '500.0 500.0' ]"
check "the job was saved" "[ -s '$job' ]"
read=$("$@" "$build/programs/main/job_reader.exe" "$(windows "$install")" "$(windows "$job")" dimensions | tr -d '\r')
echo "$read"
check "the job holds two items" "grep -q '^items 2\$' <<<\"\$read\""
check "both straights have the diameter 500" "[ \$(grep -c '^dimensions 500 ' <<<\"\$read\") -eq 2 ]"
exit $failed
