#!/bin/sh
# Compares every golden file of the folder with the file the table wrote after reading it: cmp, byte for
# byte. Usage: cmp_golden.sh FOLDER MINIMUM
folder=$1
minimum=$2
n=0
for golden in "$folder"/*.golden; do
    [ -f "$golden" ] || break
    cmp "$golden" "${golden%.golden}.rewritten" || exit 1
    n=$((n + 1))
done
echo "$n golden files compared"
[ "$n" -ge "$minimum" ]
