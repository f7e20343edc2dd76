#!/usr/bin/env bash
# zovizpost's display name comes from ZOVIZPOST.INI beside the library, the default without one, and no
# ZOVIZPOST.INI is ever written into the Windows folder.
# Usage: zoviz-name.sh VPLTEST PLUGIN WINEPREFIX WINERUN [WINERUN ARGS...]
set -u
vpltest=$1
plugin=$2
prefix=$3
shift 3
work=$(mktemp -d "${TMPDIR:-/tmp}"/zovizname.XXXXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
cp "$plugin" "$work/zovizpost.VPL"
status=0
printf '[Post Processor]\r\nName=Shop Zoviz 2\r\n' > "$work/ZOVIZPOST.INI"
"$@" "$vpltest" "$work/zovizpost.VPL" | grep -q "^IsBrxPostProcessor: Shop Zoviz 2" ||
    { echo "the name beside the plug-in was not read"; status=1; }
rm "$work/ZOVIZPOST.INI"
"$@" "$vpltest" "$work/zovizpost.VPL" | grep -q "^IsBrxPostProcessor: Zoviz Post Processor" ||
    { echo "no default name without the settings file"; status=1; }
if find "$prefix/drive_c/windows" -maxdepth 1 -iname 'zovizpost.ini' | grep -q .; then
    echo "a ZOVIZPOST.INI was written into the Windows folder"
    status=1
fi
[ $status = 0 ] && echo "-- the name comes from beside the plug-in"
exit $status
