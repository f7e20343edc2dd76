#!/usr/bin/python3
"""Writes the last part of a stored job item, as the layout gives it, for each case the record tests write:
a little-endian 32-bit part length, then terminal button, terminal product, service record, restore flag
and supplier-priced flag, each a 32-bit signed integer.

Usage: make_item_last_part.py FOLDER
"""
import os
import struct
import sys

# name: (button, product, service record, restore flag, supplier-priced flag)
CASES = {
    "terminals": (3, 7, -1, 0, 0),
    "service-record": (0, 0, 3, 0, 0),
    "restore": (0, 0, -1, 1, 0),
    "supplier-priced": (0, 0, -1, 0, 1),
    "all": (12, 9, 0, 1, 1),
}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, values in CASES.items():
        payload = struct.pack("<5i", *values)
        with open(os.path.join(folder, name + ".part"), "wb") as out:
            out.write(struct.pack("<I", len(payload)) + payload)


if __name__ == "__main__":
    main()
