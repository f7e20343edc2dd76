#!/usr/bin/env bash
# The new installation as make_database writes it: its files and their sizes equal the committed list, a
# second run writes the same bytes, every data file read back by its class and written again is the same
# file, every settings file parses with Python's configparser, and no printer driver is loaded. The runs go
# to a folder whose path has the same length on every machine, since the machine's plug-in path names it.
# Usage: new-installation-check.sh FILE_LIST BUILD_DIR WINERUN [WINERUN ARGS...]
# With UPDATE_LIST=1 the list is written instead of compared.
set -u
list=$1
build=$2
shift 2
winerun=("$@")
generator=$build/programs/main/make_database.exe
work=$(mktemp -d "${TMPDIR:-/tmp}"/newinst.XXXXXXXX) || exit 1
# Beside the build's prefix, whose Windows folder a clone links to.
prefix=$(mktemp -d "$build/newinst-prefix.XXXXXX") || exit 1
trap 'rm -rf "$work" "$prefix" "$prefix.lock"' EXIT

# A library's size follows the compiler, not the installation: plug-ins and barcode libraries are listed by
# name alone.
listing() { (cd "$1" && find . -type f -printf '%P %s\n' | sed -E 's/(\.VPL|\.DLL) [0-9]+$/\1 -/' | LC_ALL=C sort); }

# The first run lists the libraries it loads: a new installation names no printer, so no printer driver may
# load. Wine's spooler takes in every CUPS queue its prefix does not know yet as a process starts, loading the
# PostScript driver for each, and other runs make queues all the time: so this run has a clone of the prefix
# to itself, with CUPS out of its reach, where a driver that loads is make_database's own doing. Its default
# printer stays, on a port of no CUPS queue (the spooler drops the printers of the queues it does not find), so
# that a printer make_database opened would load the driver.
source "$(dirname "$0")/../../../tools/desktops.sh"
base_prefix=${WINEPREFIX:-$build/wineprefix}
[ "${winerun[1]:-}" = --prefix ] && base_prefix=${winerun[2]}
clone_prefix "$base_prefix" "$prefix"
in_clone=("${winerun[0]}" --prefix "$prefix")
printer=$("${in_clone[@]}" reg.exe query 'HKCU\Software\Microsoft\Windows NT\CurrentVersion\Windows' /v Device 2>/dev/null |
    tr -d '\r' | awk '/Device/ { print $3 }' | cut -d, -f1 || true)
if [ -n "$printer" ]; then
    "${in_clone[@]}" reg.exe add "HKLM\\System\\CurrentControlSet\\Control\\Print\\Printers\\$printer" /v Port /d FILE: /f \
        >/dev/null 2>&1 || { echo "the clone's default printer $printer could not be kept"; exit 1; }
fi
CUPS_SERVER=$work/no-cups.sock WINEDEBUG=+loaddll "${in_clone[@]}" "$generator" "$work/inst" 2>"$work/loaded" ||
    { echo "the first run failed"; exit 1; }
WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null
if grep -i 'wineps' "$work/loaded"; then
    echo "make_database loaded a printer driver"
    exit 1
fi
mv "$work/inst" "$work/first"
"${winerun[@]}" "$generator" "$work/inst" || { echo "the second run failed"; exit 1; }
status=0
if ! diff -r "$work/first" "$work/inst"; then
    echo "a second run wrote other bytes"
    status=1
fi
cp -r "$work/first" "$work/again"
"${winerun[@]}" "$generator" --rewrite "$work/again" || { echo "the read-back run failed"; exit 1; }
if ! diff -r "$work/first" "$work/again"; then
    echo "a file read back and written again by its class differs"
    status=1
fi
if [ "${UPDATE_LIST:-0}" = 1 ]; then
    listing "$work/inst" > "$list"
    echo "-- wrote $list"
elif ! diff <(listing "$work/inst") "$list"; then
    echo "the files differ from the committed list $list (UPDATE_LIST=1 writes it)"
    status=1
fi
while IFS= read -r -d '' ini; do
    /usr/bin/python3 -c '
import configparser, sys
# List sections (the active reports of PRINT96.INI) hold bare names.
parser = configparser.ConfigParser(strict=False, interpolation=None, allow_no_value=True)
with open(sys.argv[1], encoding="latin-1") as f:
    parser.read_file(f)
' "$ini" || { echo "$ini does not parse"; status=1; }
done < <(find "$work/inst" -iname '*.ini' -print0)
# The item folders are named from the installation folder, so that a copy browses its own catalogue; each
# is there.
/usr/bin/python3 -c '
import configparser, os, re, sys
parser = configparser.ConfigParser(strict=False, interpolation=None)
parser.optionxform = str
with open(os.path.join(sys.argv[1], "FOLDERS.INI"), encoding="latin-1") as f:
    parser.read_file(f)
bad = []
for key, path in parser["ITEM FOLDERS"].items():
    if re.match(r"^([A-Za-z]:|[/\\])", path):
        bad.append("%s names %s absolutely" % (key, path))
    elif not os.path.isdir(os.path.join(sys.argv[1], path)):
        bad.append("%s names %s, which is not in the installation" % (key, path))
print("\n".join(bad))
sys.exit(1 if bad else 0)
' "$work/inst" || { echo "FOLDERS.INI names folders outside the installation"; status=1; }
[ $status = 0 ] && echo "-- the installation matches its list, repeats byte for byte and its settings parse"
exit $status
