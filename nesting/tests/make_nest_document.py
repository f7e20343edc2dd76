#!/usr/bin/python3
"""Writes an older nest document with struct, step by step from its stored form.

Usage: make_nest_document.py FOLDER
FOLDER holds the blocks of the embedded objects, whose layouts are their own classes' (outline.bin, rip.bin,
laser.bin, oxy.bin, strips.bin, empty.bin, chop.bin, edges.bin); FOLDER/../nestdoc.golden gets the file: the
archive header without a file type, then the document's block. Three placed parts: one converted and
excluded, one written before the converted field existed, one whose job item is gone.
"""
import os
import struct
import sys

BLOCK_TAG, DOUBLE_TAG = 17099701, 2410100
DOCUMENT, PLACED_PART = 6180996, 28109702


def i32(*values):
    return struct.pack("<%di" % len(values), *values)


def f64(*values):
    return struct.pack("<%dd" % len(values), *values)


def text(s):
    data = s.encode("latin-1") + b"\0"
    return i32(len(data)) + data


def block(type_id, *parts):
    body = b"".join(struct.pack("<I", len(p)) + p for p in parts)
    return i32(type_id) + struct.pack("<I", len(body)) + body


def placed_part(item, part, x, y, angle, converted, excluded):
    fixed = f64(x, y, angle) + i32(0)  # mirrored
    if converted is not None:
        fixed += i32(converted, excluded)
    return block(PLACED_PART, i32(part, item), fixed, i32(0, 0, 0))  # three empty lists


def main(folder):
    def sub(name):
        with open(os.path.join(folder, name + ".bin"), "rb") as f:
            return f.read()

    # Steps 1-4: material, gauge, source job; source and stored remnant names; remnant taken, sheet number.
    fixed = i32(0, 0, 2) + text("SRC") + text("STORED") + i32(1, 7)
    # Steps 5-6: the outdated flag (0), then the placed parts.
    placed = i32(0, 3)
    placed += placed_part(0, 0, 100, 100, 0, 1, 1)
    placed += placed_part(1, 0, 500, 500, 0, None, 0)
    placed += placed_part(9, 0, 900, 900, 0, 1, 0)
    # Steps 7-10: outline present, no occupied parts, the extent, rip part present.
    shapes = i32(1) + sub("outline") + i32(0) + f64(0, 0, 0, 2500, 1250, 0) + i32(1) + sub("rip")
    # Steps 11-13: two NC machine names, two usage records.
    usage = i32(2) + text("PLASMA") + text("LASER") + i32(2) + sub("laser") + sub("oxy")
    # Steps 14-17: strip settings, the empty record, one chop line, edge settings; the block's end.
    rest = sub("strips") + sub("empty") + i32(1) + sub("chop") + sub("edges")
    data = i32(BLOCK_TAG, DOUBLE_TAG) + block(DOCUMENT, fixed, placed, shapes, usage, rest)
    with open(os.path.join(folder, "..", "nestdoc.golden"), "wb") as f:
        f.write(data)
    print("nestdoc.golden: %d bytes" % len(data))


if __name__ == "__main__":
    main(sys.argv[1])
