#!/usr/bin/env bash
# TWMAIN found through the registry as an installer leaves it: the program's own key is written with
# Wine's reg, first naming an installation folder, then holding an empty text, and each time TWMAIN is
# started from a folder without BRX.INI (by twmain_driver, which checks what comes up and how it ends).
# Usage: registry-start.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
winerun=("$@")
key='HKLM\SOFTWARE\BRXLTD\TW4100'
install=$build/programs/main/registry-install
trap '"${winerun[@]}" reg delete "$key" /f >/dev/null 2>&1; rm -rf "$install"' EXIT

mkdir -p "$install"
printf '[GENERAL]\r\n' > "$install/BRX.INI"
cp "$build/diction.ary" "$install/diction.ary" || exit 1
cp -r "$build/new-installation/." "$install/" || exit 1
# The copy names its own catalogue folders, not the build's (which TWMAIN would browse and write into).
sed -i "s#Z:$build/new-installation/#Z:$install/#Ig" "$install/FOLDERS.INI" || exit 1
driver=$build/programs/main/twmain_driver.exe

"${winerun[@]}" reg add "$key" /v "Install Path" /t REG_SZ /d "Z:${install//\//\\}" /f || exit 1
echo "-- Install Path names $install"
"${winerun[@]}" "$driver" --registry found || exit 1

"${winerun[@]}" reg add "$key" /v "Install Path" /t REG_SZ /d "" /f || exit 1
echo "-- Install Path is an empty text"
"${winerun[@]}" "$driver" --registry none || exit 1
