#!/usr/bin/env python3
"""The tenth part of a MACHINE.BRX (its last: the sheet's placement, the rips and the NC switches), checked
against NAME=VALUE pairs. The part is read backwards from the end of the file by its fixed layout, and its
length field, just before it, must give its size.
Usage: check_machine_settings.py MACHINE.BRX NAME=VALUE..."""
import struct
import sys

FIELDS = [("alignToCorner", "i"), ("originMode", "i"), ("ripY", "i"), ("ripX", "i"), ("ripYLimit", "d"),
          ("ripXLimit", "d"), ("ripYAtBottom", "i"), ("ripYSecond", "i"), ("ripXAtRight", "i"),
          ("ripXSecond", "i"), ("ripYProfile", "i"), ("ripXProfile", "i"), ("homeAtSheetOrigin", "i"),
          ("markAllFirst", "i"), ("fullCircles", "i"), ("noArcStubs", "i"), ("traverseSpeed", "d")]
layout = "<" + "".join(kind for _, kind in FIELDS)
size = struct.calcsize(layout)
data = open(sys.argv[1], "rb").read()
(stored_size,) = struct.unpack("<I", data[-size - 4:-size])
if stored_size != size:
    sys.exit("the last part holds %d bytes, not the %d of the tenth" % (stored_size, size))
values = dict(zip((name for name, _ in FIELDS), struct.unpack(layout, data[-size:])))
failed = False
for pair in sys.argv[2:]:
    name, _, wanted = pair.partition("=")
    if float(values[name]) != float(wanted):
        print("%s is %s, not %s" % (name, values[name], wanted), file=sys.stderr)
        failed = True
sys.exit(1 if failed else 0)
