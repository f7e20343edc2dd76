#!/bin/sh
# Compares the value table file that the database tests leave behind with the dump kept beside the tests:
# the object's data (everything after the file and object headers) through xxd, and the file's size.
# Usage: xxd_golden.sh FILE GOLDEN_DUMP OFFSET SIZE
file=$1
golden=$2
offset=$3
size=$4
[ -f "$file" ] || { echo "missing $file"; exit 1; }
actual=$(stat -c %s "$file")
[ "$actual" -eq "$size" ] || { echo "$file is $actual bytes, not $size"; exit 1; }
xxd -s "$offset" "$file" | diff -u "$golden" - && echo "$file matches $golden"
