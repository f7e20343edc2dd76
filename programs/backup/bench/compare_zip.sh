#!/usr/bin/env bash
# Runs the BRXBACK benchmark, then zip -r on the same item files, and prints both.
# Usage: compare_zip.sh <build folder>
set -eu
build=$1
here=$(cd "$(dirname "$0")/../../.." && pwd)
work=$build/programs/backup/bench-install
rm -rf "$work" && mkdir -p "$work"
sample=Z:$build/programs/backup/archive-install/Items/Ducts/b.itm
"$here/tools/winerun" --prefix "$build/wineprefix" "$build/bench/bench_BackupBench.exe" "$sample" "Z:$work"
start=$(date +%s.%N)
(cd "$work" && zip -qr "$work/zip-r.zip" Items)
end=$(date +%s.%N)
printf 'zip -r compress: %.3f s, %d bytes\n' "$(echo "$end - $start" | bc)" "$(stat -c %s "$work/zip-r.zip")"
