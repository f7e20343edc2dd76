#!/usr/bin/env bash
# zovizpost writes the name it answers into ZOVIZPOST.INI beside itself when the file or its key is missing,
# leaves a file that names it as it was, answers the default from a folder it cannot write to, and never
# writes into the Windows folder.
# Usage: zoviz-ini-written.sh VPLTEST PLUGIN WINEPREFIX WINERUN [WINERUN ARGS...]
set -u
vpltest=$1
plugin=$2
prefix=$3
shift 3
work=$(mktemp -d "${TMPDIR:-/tmp}"/zovizini.XXXXXXXX) || exit 1
locked=$work/locked
# Root ignores write bits, so the locked folder is made immutable there.
lock() { if [ "$(id -u)" = 0 ]; then chattr +i "$1"; else chmod a-w "$1"; fi; }
unlock() { if [ "$(id -u)" = 0 ]; then chattr -i "$1" 2>/dev/null; else chmod u+w "$1" 2>/dev/null; fi; }
trap 'unlock "$locked"; rm -rf "$work"' EXIT
status=0
answer() { "${@:2}" "$vpltest" "$1" | sed -n 's/^IsBrxPostProcessor: //p' | tr -d '\r'; }

# No settings file: the default is answered and written with its section and key.
mkdir "$work/alone"
cp "$plugin" "$work/alone/zovizpost.VPL"
[ "$(answer "$work/alone/zovizpost.VPL" "$@")" = "Zoviz Post Processor" ] ||
    { echo "no default name without a settings file"; status=1; }
ini=$(find "$work/alone" -maxdepth 1 -iname 'zovizpost.ini')
if [ -z "$ini" ]; then
    echo "no ZOVIZPOST.INI written beside the plug-in"; status=1
else
    grep -q '^\[Post Processor\]' "$ini" || { echo "the written file has no [Post Processor] section"; status=1; }
    grep -q '^Name=Zoviz Post Processor' "$ini" || { echo "the written file does not name the default"; status=1; }
fi

# A file with its own name and another key: read, and left byte for byte.
mkdir "$work/named"
cp "$plugin" "$work/named/zovizpost.VPL"
printf '[Post Processor]\r\nName=Shop Zoviz 3\r\nTable=2\r\n' > "$work/named/ZOVIZPOST.INI"
cp "$work/named/ZOVIZPOST.INI" "$work/named.before"
[ "$(answer "$work/named/zovizpost.VPL" "$@")" = "Shop Zoviz 3" ] || { echo "the file's own name was not read"; status=1; }
cmp -s "$work/named/ZOVIZPOST.INI" "$work/named.before" || { echo "a file that names the plug-in was rewritten"; status=1; }

# A file without the key gets the key and keeps its other one.
mkdir "$work/keyless"
cp "$plugin" "$work/keyless/zovizpost.VPL"
printf '[Post Processor]\r\nTable=2\r\n' > "$work/keyless/ZOVIZPOST.INI"
[ "$(answer "$work/keyless/zovizpost.VPL" "$@")" = "Zoviz Post Processor" ] ||
    { echo "no default name from a file without the key"; status=1; }
grep -q '^Name=Zoviz Post Processor' "$work/keyless/ZOVIZPOST.INI" || { echo "the missing key was not written"; status=1; }
grep -q '^Table=2' "$work/keyless/ZOVIZPOST.INI" || { echo "the file's other key was lost"; status=1; }

# A folder that cannot be written to: the default, and nothing written.
mkdir "$locked"
cp "$plugin" "$locked/zovizpost.VPL"
lock "$locked"
[ "$(answer "$locked/zovizpost.VPL" "$@")" = "Zoviz Post Processor" ] ||
    { echo "no default name from a folder that cannot be written"; status=1; }
if find "$locked" -maxdepth 1 -iname 'zovizpost.ini' | grep -q .; then
    echo "a ZOVIZPOST.INI appeared in a folder that cannot be written"; status=1
fi

if find "$prefix/drive_c/windows" -maxdepth 1 -iname 'zovizpost.ini' | grep -q .; then
    echo "a ZOVIZPOST.INI was written into the Windows folder"; status=1
fi
[ $status = 0 ] && echo "-- the settings file is written back beside the plug-in when it lacks the name"
exit $status
