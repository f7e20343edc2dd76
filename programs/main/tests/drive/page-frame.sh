#!/usr/bin/env bash
# File > Report Templates > Item reports, then Page layout, as a user runs it (page-frame.brx) on a job of
# one item: fields dragged from the tree into the page header, the header split from its context menu, the
# cell's properties opened and the dialog closed with OK; the template is saved with the split cells, and
# its print preview shows the header.
# Usage: page-frame.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=page-frame
source "$(dirname "$0")/fixture-kit.sh"
template=$install/mis/DEFAULT.IRP
[ -f "$template" ] || { echo "page-frame: the installation has no item report template" >&2; exit 1; }
catalogue=$install/catalogue/ducts
run_fixture job "Frame Job" "$(windows "$catalogue/Round straight.ITM")" >/dev/null ||
    { echo "page-frame: the fixture job was not written" >&2; exit 1; }
export FRAME_JOB
FRAME_JOB=$(scripted "$install/drawings/Frame Job.BXJ")
cells() { python3 -c "import sys; print(open(sys.argv[1], 'rb').read().count((7079802).to_bytes(4, 'little')))" "$template"; }
before=$(cells)
drive page-frame.brx
after=$(cells)
check "the saved page frame has the two split cells more ($before, then $after)" "[ $after -eq $((before + 2)) ]"
exit $failed
