#!/usr/bin/env bash
# The slow zip test: an entry over 4 GiB (a sparse file of zeros, so the disk holds it cheaply), with a
# small entry behind it at an offset past 4 GiB. The foundation test program packs and extracts it, then
# the outside tools judge the archive. Skips (77) unless SLOW_TESTS=1.
# Usage: big_entry.sh foundation_tests.exe FOLDER check_archives.py
set -euo pipefail
[ "${SLOW_TESTS:-0}" = 1 ] || { echo "slow test: set SLOW_TESTS=1 to run it"; exit 77; }
program=$1 folder=$2 checker=$3
here=$(cd "$(dirname "$0")/../../.." && pwd)
rm -rf "$folder"
mkdir -p "$folder/out"
trap 'rm -rf "$folder"' EXIT
truncate -s $(( (4 << 30) + (300 << 20) )) "$folder/big.bin"
printf 'behind the big one\n' > "$folder/after.txt"
printf 'big.zip\tbig.bin\tbig.bin\nbig.zip\tafter.txt\tafter.txt\n' > "$folder/big.manifest"
BSZIP_BIG_FOLDER="Z:$folder" "$here/tools/winerun" "$program" --gtest_filter='ZipLibrarySlow.*'
cmp "$folder/after.txt" "$folder/out/after.txt"
/usr/bin/python3 "$checker" "$folder"
