#!/bin/sh
# The templates and label stock kept beside the stored-form tests, built again by make_templates.py into
# OUT and compared byte for byte. Usage: check_template_goldens.sh SOURCE_DIR OUT
set -e
src=$1
out=$2
rm -rf "$out"
/usr/bin/python3 "$src/layouts/tests/make_templates.py" "$out"
for kept in "$src"/layouts/tests/templates/*; do
    cmp "$kept" "$out/$(basename "$kept")"
done
echo "template goldens: $(ls "$out" | wc -l) files as kept"
