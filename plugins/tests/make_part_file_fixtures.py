#!/usr/bin/env python3
"""Writes the part file fixtures of the input filters and the keyed sheet texts from the files' layouts,
apart from the code that reads them: a CAM part list (text), VEXA3 records, CAD drawings in the named and
the headered layout, and keyed sheet texts. Usage: make_part_file_fixtures.py OUT_FOLDER

The binary files are checked in beside the tests; CTest makes them again and compares them byte for byte."""

import math
import os
import struct
import sys


def cam_part_list():
    # A square profile of five points (closed), a point line starting with "*" inside it, and two holes.
    return "\n".join([
        "* Contract : C1234 PHASE-2",
        "* Mark : M17",
        "* Grade",
        "S275",
        "* Stock Size",
        "PLATE X 3 X 1250 X 2500",
        "* Component No.",
        "COMP-1",
        "* Quantity",
        "12",
        "* Profile, No of points",
        "5",
        "*  X-ABS A      DIM     TOOL",
        "10 10 0",
        "110 10 0",
        "* a remark inside the list",
        "110 110 0",
        "10 110 0",
        "10 10 0",
        "*",
        "* No. of lines of drill data",
        "2",
        "40 A 40 10",
        "80 A 40 10",
        "*",
        "END*OF*FILE",
        "",
    ])


def vexa3_line(x1, y1, x2, y2):
    return b"\0" * 7 + struct.pack("<B4x4f4x", 1, x1, y1, x2, y2) + b"\0" * 5


def vexa3_arc(cx, cy, r, a0, a1, clockwise):
    return b"\0" * 7 + struct.pack("<B4x5fB4x", 2, cx, cy, r, a0, a1, clockwise)


def vexa3_square():
    # 100 by 100 with its top right corner rounded by radius 10, and a record of another type.
    records = [
        vexa3_line(0, 0, 100, 0),
        vexa3_line(100, 0, 100, 90),
        vexa3_arc(90, 90, 10, 0, 90, 0),
        vexa3_line(90, 100, 0, 100),
        b"\0" * 7 + struct.pack("<B", 3) + b"\x55" * 29,
        vexa3_line(0, 100, 0, 0),
    ]
    for r in records:
        assert len(r) == 37
    return b"".join(records)


def cad_named_line(x1, y1, x2, y2, attribute, named=True):
    body = b"\0" * 8 + struct.pack("<ddH", x1, y1, 1) + struct.pack("<ddH", x2, y2, attribute)
    assert len(body) == 44
    return (b"ELineEntity" if named else b"") + body


def cad_named_arc(cx, cy, r, start, sweep, attribute):
    body = b"\0" * 8 + struct.pack("<dddddH", cx, cy, r, start, sweep, attribute)
    assert len(body) == 50
    return b"EArcEntity" + body


def cad_named_text(text, x, y, height, width, angle, attribute):
    raw = text.encode("ascii")
    body = b"\0" * 4 + struct.pack("<B", len(raw)) + raw
    body += b"\0" * 2 + struct.pack("<ddddd", x, y, height, width, angle) + struct.pack("<HHHH", 0, 1, 2, attribute)
    assert len(body) == 55 + len(raw)
    return b"ETextEntity" + body


def cad_named():
    # Metres: a 100 mm line, a bare line continuing it, a quarter arc clockwise, a line with a refused
    # attribute, and a text.
    parts = [
        b"CADFILE\0" + b"\0" * 8,
        b"EMaterial" + b"\0" * 7,
        b"ECadObjectInfo" + b"\0" * 2,
        cad_named_line(0.0, 0.0, 0.1, 0.0, 0x8001),
        b"\0\0",
        b"\x80" + b"\x01" + cad_named_line(0.1, 0.0, 0.1, 0.1, 0xFFFF, named=False)[1:],
        b"\0\0",
        cad_named_arc(0.1, 0.0, 0.1, math.pi / 2, -1.5708, 0x8002),
        b"\0\0",
        cad_named_line(0.2, 0.0, 0.3, 0.0, 0x8123),
        b"\0\0",
        cad_named_text("MT", 0.05, 0.05, 0.01, 0.7, 0.0, 0x8003),
        b"\0\0",
    ]
    return b"".join(parts)


def cad_record(kind, floats):
    assert len(floats) <= 14
    data = struct.pack("<4xH2x", kind) + b"".join(struct.pack("<f", f) for f in floats)
    return data + b"\0" * (64 - len(data))


def cad_headered():
    records = [
        cad_record(0, []),
        # A line: the box in floats 0 to 3, the ends in 4 to 7.
        cad_record(1, [10, 10, 110, 10, 10, 10, 110, 10]),
        cad_record(1, [110, 10, 110, 110, 110, 10, 110, 110]),
        # A circle: the box of centre (60, 60), radius 20.
        cad_record(2, [40, 40, 80, 80, 1, 1, 1, 1]),
        # Nine values: nothing.
        cad_record(2, [40, 40, 80, 80, 1, 1, 1, 1, 1]),
        # An arc about (60, 60) of radius 20 from 0 turning -90 degrees.
        cad_record(2, [40, 40, 80, 80, 1, 1, 1, 1, 360, -90]),
        # Fourteen values with no end mark: the list stops at the record's end.
        cad_record(1, [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14]),
    ]
    header = struct.pack("<H14x", 1) + struct.pack("<H8xH4x", 999, len(records))
    return header + b"".join(records)


PART_BLOCK_SKIPPED = ["skip %d" % i for i in range(1, 10)]


def keyed_sheet():
    # Three parts announced, two blocks given. The first is turned by 90 degrees and cut with a lead-in;
    # the second has its leads off and an annotation before its first contour.
    lines = [
        "NEST EXPORT 1",
        "SHEET NAME", "SHEET-7",
        "material", "ignored line", "MILD STEEL",
        "GAUGE", "1.5",
        "WIRE GAUGE", "16",
        "LENGTH", "2500",
        "WIDTH", "1250",
        "SHEET START",
        "NUMBER OF PARTS", "3",
        "***** PART START *****",
        "PART", "BLANK-A",
        "ITEM", "4",
    ] + PART_BLOCK_SKIPPED + [
        "ROTATION", "90",
        "FEEDRATE", "1200",
        "KERF", "LEFT",
        "TOOL ON", "1",
        "MOVE", "90", "50", "100", "50",
        "***** LEADIN START *****",
        "LINE", "90", "50", "100", "50",
        "***** LEADIN END *****",
        "LINE", "100", "50", "300", "50",
        "LINE", "300", "50", "300", "150",
        "LINE", "300", "150", "100", "150",
        "LINE", "100", "150", "100", "50",
        "PIERCE",
        "TOOL OFF", "1",
        "***** PART END *****",
        "***** PART START *****",
        "PART", "BLANK-B",
        "ITEM", "5",
    ] + PART_BLOCK_SKIPPED + [
        "ROTATION", "0",
        "ANNOTATE", "NO ISLAND YET", "x", "y",
        "***** LEADS OFF *****",
        "TOOL ON", "1",
        "MOVE", "0", "0", "500", "500",
        "***** LEADIN START *****",
        "LINE", "490", "500", "500", "500",
        "***** LEADIN END *****",
        "LINE", "500", "500", "600", "500",
        "ARC", "600", "500", "600", "600", "600", "550", "CW",
        "LINE", "600", "600", "500", "600",
        "LINE", "500", "600", "500", "500",
        "ANNOTATE", "B-5", "x", "y",
        "TOOL OFF", "1",
        "***** PART END *****",
    ]
    return "\n".join(lines) + "\n"


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    files = {
        "part.CAM": cam_part_list().encode("ascii"),
        "square.CMP": vexa3_square(),
        "named.CAD": cad_named(),
        "headered.CAD": cad_headered(),
        "sheet.REL": keyed_sheet().encode("ascii"),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
