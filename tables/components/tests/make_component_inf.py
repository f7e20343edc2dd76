#!/usr/bin/python3
"""Builds the older notch and connector files that the component table tests import, from their layouts.

Notch2.inf, 14356 bytes: names of notch numbers 11..70 (counted texts of 31 bytes) at 0; side M polylines
of numbers 0..70 at 1860 + 80k and side F at 7540 + 80k, each 10 (length, angle) float pairs.
SNotch2.inf, 639 bytes: seam byte of number k at k, angle M at 71 + 4k, angle F at 355 + 4k.
Conn2.inf, 9720 bytes: for type t and entry j a counted name of 21 bytes at 840t + 21j, and fifteen floats
at 2520 + 2400t + 60j: B +0, C or AW +4, AD +8, kind code +16, NTN +40, TN +44.
stiff.inf, 3240 bytes: 40 counted names of 21 bytes at 0, then per entry a block of 60 bytes at 840 + 60i whose
floats at +4 and +8 are the long and short frame allowances.
Little-endian 4-byte floats. Usage: make_component_inf.py OUTPUT_FOLDER
"""

import math
import os
import struct
import sys

NOTCH_SIZE = 14356
SNOTCH_SIZE = 639
CONN_SIZE = 9720
STIFF_SIZE = 3240
NAN = float("nan")


def counted(text, width, length=None):
    """A counted text field: a length byte (the text's own unless given), the characters, zero fill."""
    raw = text.encode("latin-1")
    n = len(raw) if length is None else length
    field = bytes([n]) + raw
    assert len(field) <= width, text
    return field + bytes(width - len(field))


def write(folder, name, data, size):
    assert len(data) == size, (name, len(data), size)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def notch_files():
    """Numbers 11 to 25 as the tests expect them; 26 to 70 stay empty (trailing holes)."""
    notch = bytearray(NOTCH_SIZE)
    snotch = bytearray(SNOTCH_SIZE)

    def put(k, name="", m=(), f=(), seam=0, angle_m=90.0, angle_f=90.0, name_length=None):
        if name or name_length is not None:
            notch[31 * (k - 11):31 * (k - 10)] = counted(name, 31, name_length)
        for base, pairs in ((1860, m), (7540, f)):
            for i, (length, angle) in enumerate(pairs):
                struct.pack_into("<ff", notch, base + 80 * k + 8 * i, length, angle)
        snotch[k] = seam
        struct.pack_into("<f", snotch, 71 + 4 * k, angle_m)
        struct.pack_into("<f", snotch, 355 + 4 * k, angle_f)

    # Numbers 0 to 10 are never imported, whatever they hold.
    put(5, m=[(50.0, 0.0)], seam=9)
    put(11, "  Corner A ", m=[(10.0, 0.0), (5.0, 90.0)], f=[(0.0, 0.0), (4.0, 180.0)], seam=2,
        angle_m=45.0, angle_f=60.0)
    put(12, m=[(3.0, 0.0)])                             # unnamed with a step: named "New 0"
    put(13)                                             # unnamed without steps: a hole
    put(14, "Zero pairs", m=[(0.0, 0.0)] * 10, f=[(0.0004, 45.0)] * 10)   # nothing above the tolerance
    put(15, f=[(2.0, 90.0)], seam=3)                    # unnamed with a step: "New 1"
    put(16, "L" * 30, name_length=200)                  # a length that claims more than the field
    put(17, "Corner A", m=[(1.0, 0.0)])                 # a repeated name is kept
    put(18, "Damaged", m=[(NAN, 0.0), (1.0, NAN), (math.inf, 0.0), (6.0, 0.0)], angle_f=NAN,
        name_length=130)
    put(25, "Last")                                     # named, no steps; everything after is empty
    return bytes(notch), bytes(snotch)


def conn_file():
    data = bytearray(CONN_SIZE)

    def put(t, j, name, floats, name_length=None):
        data[840 * t + 21 * j:840 * t + 21 * (j + 1)] = counted(name, 21, name_length)
        for offset, value in floats.items():
            struct.pack_into("<f", data, 2520 + 2400 * t + 60 * j + offset, value)

    # Rectangular: B, AW, AD, the kind code, NTN, TN.
    put(0, 0, "Flange 20", {0: 20.0, 4: 5.0, 8: 6.0, 16: 1.0, 40: 32001.0, 44: 3.0})
    put(0, 1, "", {0: 99.0, 16: 1.0})                   # no name: slot 2 stays empty
    put(0, 2, "Split", {0: 30.0, 16: 5.9, 40: 1e10, 44: NAN})
    put(0, 3, "Code 3", {0: 25.0, 16: 3.0})
    put(0, 4, "Code 8", {0: 25.0, 16: 8.0})
    put(0, 5, "Code 9", {0: 25.0, 16: 9.0})
    put(0, 6, "Code 2", {0: 25.0, 16: 2.0})
    put(0, 7, "Code 4", {0: 25.0, 16: 4.0, 12: 7.0})
    put(0, 8, "X" * 20, {0: 1.0, 16: NAN}, name_length=200)
    # Circular and oval: B and C; the kind code and the allowances are not theirs.
    put(1, 0, "Round 1", {0: 100.0, 4: 10.0, 8: 3.0, 16: 2.0})
    put(2, 0, "Oval A", {0: 400.0, 4: 200.0})
    put(2, 5, "Oval F", {0: 500.0, 4: 250.0})
    put(2, 39, "Flange 20", {0: 1.0, 4: 2.0})           # a repeated name is kept, at its own index
    return bytes(data)


def stiff_file():
    data = bytearray(STIFF_SIZE)

    def put(i, name, long_allowance, short_allowance, name_length=None):
        if name or name_length is not None:
            data[21 * i:21 * (i + 1)] = counted(name, 21, name_length)
        struct.pack_into("<ff", data, 840 + 60 * i + 4, long_allowance, short_allowance)

    put(0, "A", 50.0, 40.0)
    put(1, "", 99.0, 99.0)                              # unnamed: its slot is taken by the next name
    put(2, " B ", NAN, math.inf)                        # trimmed; damaged floats read as 0
    put(3, "S" * 20, 1.5, -2.5, name_length=200)        # a length that claims more than the field
    return bytes(data)


def main():
    folder = sys.argv[1]
    short = os.path.join(folder, "short")
    os.makedirs(short, exist_ok=True)
    notch, snotch = notch_files()
    conn = conn_file()
    write(folder, "Notch2.inf", notch + b"\x41" * 100, NOTCH_SIZE + 100)   # longer: read only so far
    write(folder, "SNotch2.inf", snotch, SNOTCH_SIZE)
    write(folder, "Conn2.inf", conn, CONN_SIZE)
    stiff = stiff_file()
    write(folder, "stiff.inf", stiff, STIFF_SIZE)
    write(short, "Notch2.inf", notch, NOTCH_SIZE)
    write(short, "SNotch2.inf", snotch[:-1], SNOTCH_SIZE - 1)
    write(short, "Conn2.inf", conn[:-1], CONN_SIZE - 1)
    write(short, "stiff.inf", stiff[:-1], STIFF_SIZE - 1)


if __name__ == "__main__":
    main()
