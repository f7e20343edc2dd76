#!/usr/bin/python3
"""Reads SETUP.BRX from its layout alone and checks fields of its fifth part, the switches of the item
windows, the items view, adding items, labels and the slice.

The file: int32 file type, the block tag and double tag, then the set-up's block (int32 class id, uint32
length, its parts each a uint32 length and its bytes). The fifth part: five int32 switches, the DXF folder
(an int32 length counting its zero, the characters and the zero; 0 for an empty text), then int32 each:
digitizer, sounds, naming, part check, six of adding items, four of labels, two of the slice.
Usage: check_setup_switches.py FILE NAME=VALUE...
"""

import struct
import sys

NAMES = ["lockedOptions", "keepValueOptions", "lockedParameters", "addItems", "dxfExport", "dxfFolder",
         "digitizer", "sounds", "naming", "partCheck", "numberNames", "numberReferences",
         "numberReferencesToo", "saveAfter", "saveAfterCount", "defaultMaterials", "nestLabels", "itemLabels",
         "labelPerJobItem", "skipFillParts", "secondSliceLayer", "sliceValues"]


def fifth_part(data):
    at = 12
    length = struct.unpack_from("<I", data, at + 4)[0]
    end = at + 8 + length
    at += 8
    parts = []
    while at + 4 <= end:
        n = struct.unpack_from("<I", data, at)[0]
        parts.append(data[at + 4:at + 4 + n])
        at += 4 + n
    if len(parts) < 5:
        sys.exit("the set-up has %d parts, no fifth" % len(parts))
    return parts[4]


def fields(part):
    values, at = {}, 0
    for name in NAMES:
        if at + 4 > len(part):
            break
        n = struct.unpack_from("<i", part, at)[0]
        at += 4
        if name == "dxfFolder":
            values[name] = part[at:at + n].rstrip(b"\0").decode("latin-1") if n > 0 else ""
            at += max(n, 0)
        else:
            values[name] = str(n)
    return values


def main():
    with open(sys.argv[1], "rb") as f:
        values = fields(fifth_part(f.read()))
    failed = 0
    for wanted in sys.argv[2:]:
        name, value = wanted.split("=", 1)
        if values.get(name) != value:
            print("%s is %r, not %r" % (name, values.get(name), value))
            failed = 1
    print(" ".join("%s=%s" % (k, v) for k, v in values.items()))
    return failed


if __name__ == "__main__":
    sys.exit(main())
