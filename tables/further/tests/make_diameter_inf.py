#!/usr/bin/python3
"""Builds the older diameter file the diameter table tests convert, from its layout.

Diameter.INF, exactly 1680 bytes: 60 records of 28 bytes, each seven little-endian 4-byte floats: the nominal
diameter, the sizes of an end the mating part fits over for end forms 0, 1, 2, and of one it fits inside.
Records 3 and 7 (1-based) hold diameter 0 (unused slots); the others hold the diameters 100 to 2450 in steps
of 50, written in a shuffled order. A second file, Short.INF, ends one byte early.
Usage: make_diameter_inf.py OUTPUT_FOLDER
"""

import os
import random
import struct
import sys

RECORDS = 60


def record(diameter):
    if diameter == 0:
        return struct.pack("<7f", *([0.0] * 7))
    return struct.pack("<7f", diameter, diameter - 1, diameter - 2, diameter - 3,
                       diameter + 1, diameter + 2, diameter + 3)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    diameters = [100 + 50 * k for k in range(RECORDS - 2)]
    random.Random(7).shuffle(diameters)
    for slot in (2, 6):
        diameters.insert(slot, 0)
    data = b"".join(record(d) for d in diameters)
    assert len(data) == 1680
    with open(os.path.join(folder, "Diameter.INF"), "wb") as f:
        f.write(data)
    with open(os.path.join(folder, "Short.INF"), "wb") as f:
        f.write(data[:-1])
    print("Diameter.INF: %d records, %d bytes" % (RECORDS, len(data)))


if __name__ == "__main__":
    main()
