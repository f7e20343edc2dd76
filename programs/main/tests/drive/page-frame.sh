#!/usr/bin/env bash
# File > Report Templates > Item reports, then Page layout, as a user runs it (page-frame.brx): a field
# dragged from the tree into the page header, the header split from its context menu, the cell's
# properties opened and the dialog closed with OK; the template is saved and keeps the field in its header.
# Usage: page-frame.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=page-frame
source "$(dirname "$0")/fixture-kit.sh"
template=$install/mis/DEFAULT.IRP
[ -f "$template" ] || { echo "page-frame: the installation has no item report template" >&2; exit 1; }
cells() { python3 -c "import sys; print(open(sys.argv[1], 'rb').read().count((7079802).to_bytes(4, 'little')))" "$template"; }
before=$(cells)
drive page-frame.brx
after=$(cells)
check "the saved page frame has the two split cells more ($before, then $after)" "[ $after -eq $((before + 2)) ]"
exit $failed
