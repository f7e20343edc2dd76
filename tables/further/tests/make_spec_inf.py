#!/usr/bin/python3
"""Builds the older material files whose specifications the specification tests import, from the
file's layout alone.

Blocks of 6233 bytes, one material each; the material's name is a counted text (31 bytes) at 0. Eight
specification slots k per block: name (counted, 31 bytes) at 801 + 31k, short name (counted, 6 bytes) at
1049 + 6k, shape type (int16) at 1097 + 2k, ten rows r of 60 bytes at 1117 + 600k + 60r holding int32s
(+0 thickness in thousandths, +4 connector code, +8 seam code, +16 stiffener, +20 length, +24 stiffener
spacing), and ten size limits (float32) at 5913 + 40k + 4r. Little-endian.
Usage: make_spec_inf.py OUTPUT_FOLDER
"""

import os
import struct
import sys

BLOCK = 6233


def counted(text, width, length=None):
    """A counted text field: a length byte (the text's own unless given), the characters, zero fill."""
    raw = text.encode("latin-1")
    field = bytes([len(raw) if length is None else length]) + raw
    assert len(field) <= width, text
    return field + bytes(width - len(field))


def block(material, slots=()):
    """slots: up to 8 (k, name, short name, shape type, rows[, the name's length byte]); rows: up to 10
    tuples (thickness in thousandths, connector, seam, stiffener, length, spacing, limit)."""
    data = bytearray(BLOCK)
    data[0:31] = counted(material, 31)
    for k, name, short, shape, rows, *name_length in slots:
        data[801 + 31 * k:801 + 31 * (k + 1)] = counted(name, 31, *name_length)
        data[1049 + 6 * k:1049 + 6 * (k + 1)] = counted(short, 6)
        struct.pack_into("<h", data, 1097 + 2 * k, shape)
        for r, (thickness, connector, seam, stiffener, length, spacing, limit) in enumerate(rows):
            at = 1117 + 600 * k + 60 * r
            struct.pack_into("<iii", data, at, thickness, connector, seam)
            struct.pack_into("<iii", data, at + 16, stiffener, length, spacing)
            # Bytes of the row the import does not read: filled, so a reader that strays shows.
            struct.pack_into("<i", data, at + 12, 77)
            struct.pack_into("<f", data, 5913 + 40 * k + 4 * r, limit)
    assert len(data) == BLOCK
    return bytes(data)


def write(folder, name, data, size):
    assert len(data) == size, (name, len(data), size)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    nan = float("nan")
    inf = float("inf")

    first = block("  Galvanised ", [
        (0, "Low pressure", "LP", 1, [
            (800, 2, 3, 4, 1200, 600, 300.0),
            (0, 9, 9, 9, 9, 9, 450.0),          # thickness 0: no row, whatever else it holds
            (1000, 5, 1, 0, 0, 0, 600.0),
        ]),
        (1, "Round LP", "RLP", 2, [(800, 1, 2, 0, 0, 0, 500.0)]),
        # Oval seam 5 is index 45 when the seam table has it, else the round seam 25; seam 6 has 46.
        (2, "Oval LP", "OLP", 3, [(800, 5, 5, 0, 0, 0, nan), (800, 5, 6, 0, 0, 0, inf)]),
        (3, "", "", 1, [(800, 1, 1, 1, 1, 1, 1.0)]),                    # unnamed slot: skipped
        # A length byte that claims more than the field: the name stops at the field, before the next one.
        (5, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "", 1, [(800, 1, 1, 0, 0, 0, 100.0)], 60),
        (6, "Next", "", 1, [(800, 1, 1, 0, 0, 0, 100.0)]),
        (7, "Other shape", "X", 4, [(1000, 3, 3, 0, 0, 0, 100.0)]),      # shape 4: no connector, no seam
    ])
    unknown = block("Copper", [(0, "Copper only", "CU", 1, [(800, 1, 1, 0, 0, 0, 100.0)])])
    # The same specification named again under another material: its rows join the record already read.
    second = block("Aluminium", [(4, "LOW PRESSURE", "LP2", 1, [(1500, 1, 1, 0, 0, 0, 1000.0)])])
    write(folder, "specs.inf", first + unknown + second, 3 * BLOCK)

    # One whole block, then one cut short: the second ends the import, the first stays.
    cut = block("Aluminium", [(0, "Cut off", "C", 1, [(800, 1, 1, 0, 0, 0, 100.0)])])[:4000]
    write(folder, "specs-short.inf", first + cut, BLOCK + 4000)


if __name__ == "__main__":
    main()
