#!/bin/sh
# One Python check of a batch (check_batch.py): what it printed, and its exit code as this test's.
# Usage: check_result.sh RESULTS NAME
set -u
. "${0%/*}/print_file.sh"
results=$1 name=$2
[ -f "$results/$name.log" ] && print_file "$results/$name.log"
if [ ! -f "$results/$name.code" ]; then
    echo "$name: no result recorded: its check batch did not run it"
    exit 1
fi
read -r code <"$results/$name.code"
if [ "$code" = crashed ]; then
    echo "$name: the checker crashed"
    exit 1
fi
exit "$code"
