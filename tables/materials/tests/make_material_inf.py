#!/usr/bin/python3
"""Builds the older material files that the material tests import, from the file's layout alone.

Blocks of 6233 bytes; block 0 holds no material, blocks 1 to 8 one each. Offsets in a block:
name (counted text, 31 bytes) at 0, description (counted text, 6 bytes) at 31, density (float) at 37,
20 thicknesses at 41, 20 sheet y at 121, 20 sheet x at 201, 20 gauge numbers (floats) at 561.
Little-endian 4-byte floats. Usage: make_material_inf.py OUTPUT_FOLDER
"""

import os
import struct
import sys

BLOCK = 6233


def counted(text, width, length=None):
    """A counted text field: a length byte (the text's own unless given), the characters, zero fill."""
    raw = text.encode("latin-1")
    n = len(raw) if length is None else length
    field = bytes([n]) + raw
    assert len(field) <= width, text
    return field + bytes(width - len(field))


def block(name="", description="", density=0.0, slots=(), name_length=None, description_length=None,
          fill=0):
    """slots: up to 20 (thickness, gauge number, x, y)."""
    data = bytearray([fill]) * BLOCK
    data[0:31] = counted(name, 31, name_length)
    data[31:37] = counted(description, 6, description_length)
    struct.pack_into("<f", data, 37, density)
    for j in range(20):
        struct.pack_into("<f", data, 41 + 4 * j, 0.0)
    for j, (thickness, number, x, y) in enumerate(slots):
        struct.pack_into("<f", data, 41 + 4 * j, thickness)
        struct.pack_into("<f", data, 121 + 4 * j, y)
        struct.pack_into("<f", data, 201 + 4 * j, x)
        struct.pack_into("<f", data, 561 + 4 * j, number)
    assert len(data) == BLOCK
    return bytes(data)


def write(folder, name, blocks, size):
    data = b"".join(blocks)
    assert len(data) == size, (name, len(data), size)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)

    # Nine material blocks and two more: block 0 and the tenth and later are ignored whatever they hold.
    blocks = [block("Block zero", "", 1.0, [(1.0, 20, 1, 1)])]
    blocks.append(block("  Galvanised\t ", " G90 ", 7850.0, [
        (1.0, 20, 2500, 1250),
        (1.0, 20, 3000, 1500),
        (1.0, 20, 2000, 1000),   # three slots of one gauge: three sheet sizes
        (1.0, 0, 2500, 1250),    # the same thickness without a gauge number: a second gauge
        (0.0, 5, 999, 999),      # thickness 0: no gauge, sheet size or not
        (1.2, 19.9, 2500, 1250), # gauge number truncated to 19
        (-1.0, 18, 2500, 1250),  # below 0: no gauge
    ]))
    blocks.append(block("", "", 2700.0, [(2.0, 14, 2500, 1250)]))   # no name: no material, slot kept
    blocks.append(block("Aluminium", "Al", 2700.0, [(0.8, 22, 2000, 1000)]))
    for i in range(4, 9):
        blocks.append(block("Material %d" % i, "", 1000.0 * i, [(float(i), i, 100 * i, 50 * i)]))
    blocks.append(block("Tenth", "", 1.0, [(1.0, 1, 1, 1)]))
    blocks.append(block("Eleventh", "", 1.0, [(1.0, 1, 1, 1)]))
    write(folder, "Blocks.INF", blocks, 11 * BLOCK)

    # A short last block: what the previous block held must not show through.
    full = block("Long enough name", "Desc", 7850.0, [(float(j + 1), j + 1, 2500, 1250) for j in range(20)],
                 fill=0x41)
    short = counted("Tiny", 31) + counted("", 6)[:5]   # 36 bytes: the density is cut off
    write(folder, "Short.INF", [block(), full, short], 2 * BLOCK + 36)

    # Length bytes that claim more than the field: 127 and 200 on names, 127 on a description; the next
    # field's bytes are readable letters, so a read past the field would show.
    first = bytearray(block("", "", 1.0, [(1.0, 20, 1, 1)]))
    first[0:31] = bytes([127]) + b"N" * 30
    first[31:37] = bytes([127]) + b"DDDDD"
    second = bytearray(block("", "", 1.0, [(1.0, 20, 1, 1)]))
    second[0:31] = bytes([200]) + b"M" * 30
    second[31:37] = counted("ok", 6)
    write(folder, "Lengths.INF", [block(), bytes(first), bytes(second)], 3 * BLOCK)

    # Only block 0: a table without materials, and the import still succeeds.
    write(folder, "Single.INF", [block("Only zero")], BLOCK)


if __name__ == "__main__":
    main()
