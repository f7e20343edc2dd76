#!/bin/sh
# The data-entry files the job tests wrote: the empty folder's template file against its golden file (diff),
# and every file's line ends as file(1) sees them (line feeds alone: no CR).
# Usage: check_data_entry.sh OUTPUT_FOLDER GOLDEN_FOLDER
set -u
out=$1 golden=$2
status=0
diff -u "$golden/empty-templates.qdt" "$out/empty/templates.qdt" || status=1
for f in "$out"/*/templates.qdt "$out"/*/database.qdd; do
    [ -f "$f" ] || { echo "missing: $f"; status=1; continue; }
    kind=$(file -b "$f")
    echo "$f: $kind"
    case $kind in
    *CRLF* | *CR\ line*) echo "$f: carriage returns in the line ends"; status=1 ;;
    *text*) ;;
    *) echo "$f: not text"; status=1 ;;
    esac
done
exit $status
