#!/usr/bin/env python3
"""The sheet list's DXF files: One.DXF and Two.DXF read by ezdxf, audited without errors, each holding the
lines of its sheet's part; nothing else was written into the folder."""
import pathlib
import sys

import ezdxf

folder = pathlib.Path(sys.argv[1])
names = sorted(p.name for p in folder.iterdir())
if names != ["One.DXF", "Two.DXF"]:
    sys.exit(f"unexpected files: {names}")
for name in names:
    doc = ezdxf.readfile(folder / name)
    auditor = doc.audit()
    if auditor.has_errors:
        sys.exit(f"{name}: {len(auditor.errors)} audit errors")
    lines = list(doc.modelspace().query("LINE"))
    if len(lines) < 4:
        sys.exit(f"{name}: {len(lines)} lines, a rectangle has 4")
    print(f"{name}: {len(lines)} lines, audit clean")
