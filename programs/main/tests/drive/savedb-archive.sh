#!/usr/bin/env bash
# The console's savedb on an archive job's tables (savedb-archive.brx): the job "Archived.ESJ", written with
# the tables it carries, opened from TWMAIN's File menu. "savedb all" asks first; No leaves the shop's
# material table file as it was, bytes and time; Yes writes it.
# Usage: savedb-archive.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=savedb-archive
source "$(dirname "$0")/fixture-kit.sh"
run_fixture archive-job Archived "$(windows "$install/catalogue/ducts/Round straight.ITM")" || exit 1
table=$(find "$install" -maxdepth 2 -iname 'Material.BRX' | head -n 1)
[ -n "$table" ] || { echo "savedb-archive: no material table file in the installation"; exit 1; }
out="$install/drive-out"
mkdir -p "$out"
cp -p "$table" "$out/material.before"
stamp() { stat -c %Y.%y "$1"; }
before=$(stamp "$table")
export ARCHIVE ANSWER EXPECTED TITLE
ARCHIVE=$(scripted "$install/drawings/Archived.ESJ")
TITLE=$(scripted "$out/title.txt")

ANSWER=No EXPECTED="Operation aborted" drive savedb-archive.brx
check "the archive job is open" "grep -q 'Archived' '$out/title.txt'"
check "No leaves the material table's bytes" "cmp -s '$out/material.before' '$table'"
check "No leaves the material table's time" "[ '$(stamp "$table")' = '$before' ]"

# A second apart, so that a write shows in the file's time even where it keeps only seconds.
touch -d '2026-01-01 00:00:00' "$table"
before=$(stamp "$table")
ANSWER=Yes EXPECTED="All database saved" drive savedb-archive.brx
check "Yes writes the material table" "[ '$(stamp "$table")' != '$before' ]"
exit $failed
