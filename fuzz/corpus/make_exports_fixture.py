#!/usr/bin/python3
"""Writes exports.dll, the library-exports fuzz target's seed: the smallest 64-bit library image whose export
table names Create, FileVersion and IsBrxPostProcessor (DOS header, PE32+ header, one section holding the
export directory, its tables and the names), laid out from the format's description. objdump -p reads it.

Usage: make_exports_fixture.py [OUT]
"""
import struct
import sys

NAMES = [b"Create", b"FileVersion", b"IsBrxPostProcessor"]
FILE_ALIGN = 0x200
SECTION_RVA = 0x1000


def image():
    name_pointers = 40
    ordinals = name_pointers + 4 * len(NAMES)
    functions = (ordinals + 2 * len(NAMES) + 3) // 4 * 4
    strings_at = functions + 4 * len(NAMES)
    strings = bytearray(b"fixture.dll\0")
    name_rvas = []
    for name in NAMES:
        name_rvas.append(SECTION_RVA + strings_at + len(strings))
        strings += name + b"\0"
    data = bytearray(struct.pack("<IIHHIIIIIII", 0, 0, 0, 0, SECTION_RVA + strings_at, 1, len(NAMES), len(NAMES),
                                 SECTION_RVA + functions, SECTION_RVA + name_pointers, SECTION_RVA + ordinals))
    data += b"".join(struct.pack("<I", rva) for rva in name_rvas)
    data += b"".join(struct.pack("<H", i) for i in range(len(NAMES)))
    data += b"\0" * (functions - len(data))
    data += b"".join(struct.pack("<I", SECTION_RVA + 0x180 + i) for i in range(len(NAMES)))
    data += strings
    raw = bytes(data) + b"\0" * ((-len(data)) % FILE_ALIGN)
    dos = bytearray(64)
    dos[0:2] = b"MZ"
    struct.pack_into("<I", dos, 0x3C, 64)
    coff = struct.pack("<4sHHIIIHH", b"PE\0\0", 0x8664, 1, 0, 0, 0, 240, 0x2022)
    optional = bytearray(240)
    struct.pack_into("<H", optional, 0, 0x20B)
    struct.pack_into("<I", optional, 108, 16)
    struct.pack_into("<II", optional, 112, SECTION_RVA, len(data))
    headers = 64 + len(coff) + len(optional) + 40
    raw_at = (headers + FILE_ALIGN - 1) // FILE_ALIGN * FILE_ALIGN
    section = struct.pack("<8sIIIIIIHHI", b".edata\0\0", FILE_ALIGN, SECTION_RVA, len(raw), raw_at, 0, 0, 0, 0,
                          0x40000040)
    out = bytes(dos) + coff + bytes(optional) + section
    return out + b"\0" * (raw_at - len(out)) + raw


if __name__ == "__main__":
    with open(sys.argv[1] if len(sys.argv) > 1 else "exports.dll", "wb") as f:
        f.write(image())
