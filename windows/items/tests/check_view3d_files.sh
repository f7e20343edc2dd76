#!/usr/bin/env bash
# Checks the files the 3D view tests leave: the item picture is 64 x 64, the fixed-size one 200 x 197 at
# 4 bits per pixel (identify), and the taper's DXF passes ezdxf's audit with one 3DFACE per model face.
set -eu
folder=$1
small=$(identify -format '%w %h' "$folder/view3d-picture.BMP")
[ "$small" = "64 64" ] || { echo "picture: $small"; exit 1; }
fixed=$(identify -format '%w %h %[bmp:bits-per-pixel]%z' "$folder/view3d-fixed.BMP" 2>/dev/null || true)
size=$(identify -format '%w %h' "$folder/view3d-fixed.BMP")
[ "$size" = "200 197" ] || { echo "fixed picture: $size"; exit 1; }
bits=$(/usr/bin/python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(30); print(struct.unpack('<H', d[28:30])[0])" "$folder/view3d-fixed.BMP")
[ "$bits" = "4" ] || { echo "fixed picture bits: $bits ($fixed)"; exit 1; }
/usr/bin/python3 - "$folder/view3d-taper.DXF" "$folder/view3d-taper.faces" <<'PY'
import sys
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
if auditor.has_errors:
    auditor.print_error_report()
    sys.exit(1)
faces = len(doc.modelspace().query("3DFACE"))
expected = int(open(sys.argv[2]).read())
if faces != expected or faces == 0:
    print(f"3DFACE entities {faces}, model faces {expected}")
    sys.exit(1)
print(f"taper DXF: {faces} faces, audit clean")
PY
echo "pictures: 64 x 64; 200 x 197 at 4 bits"
