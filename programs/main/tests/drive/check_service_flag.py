#!/usr/bin/python3
"""Reads Service.BRX from its layout alone and checks the flag of one entry of the third numbered list and,
when given, the kinds of the service order.

The file: int32 file type, the block tag and double tag, then the record's block (int32 class id, uint32
length, its parts each a uint32 length and its bytes). The record's one part holds the three list blocks
first; a list's part: int32 count, each entry a block (number, name, text, value, flag, linked file), then
int32 setting; then the record list's block and the order's (int32 count, the kinds, a text). A text is
an int32 length counting its zero, then the characters and the zero.
Usage: check_service_flag.py FILE NUMBER FLAG [KIND...]
"""

import struct
import sys


class Reader:
    def __init__(self, data, at=0):
        self.data, self.at = data, at

    def i32(self):
        v = struct.unpack_from("<i", self.data, self.at)[0]
        self.at += 4
        return v

    def text(self):
        n = self.i32()
        raw = self.data[self.at:self.at + n]
        self.at += n
        return raw[:-1].decode("latin-1")

    def block_start(self, class_id):
        got = self.i32()
        assert got == class_id, "class %d expected, %d found at %d" % (class_id, got, self.at - 4)
        length = struct.unpack_from("<I", self.data, self.at)[0]
        self.at += 4
        end = self.at + length
        self.at += 4   # the first part's length
        return end


def read_list(r):
    end = r.block_start(18070202)
    entries = {}
    for _ in range(r.i32()):
        entry_end = r.block_start(18070201)
        number, name, _text, _value, flag = r.i32(), r.text(), r.text(), r.i32(), r.i32()
        entries[number] = (name, flag)
        r.at = entry_end
    r.at = end
    return entries


def main():
    data = open(sys.argv[1], "rb").read()
    number, flag = int(sys.argv[2]), int(sys.argv[3])
    r = Reader(data, 12)
    r.block_start(6080201)
    lists = [read_list(r) for _ in range(3)]
    r.at = r.block_start(7080203)
    r.block_start(9080201)
    kinds = [r.i32() for _ in range(r.i32())]
    name, stored = lists[2][number]
    print("third list entry %d %s: flag %d; service order %s" % (number, name, stored, kinds))
    wanted = [int(k) for k in sys.argv[4:]]
    sys.exit(0 if stored == flag and (not sys.argv[4:] or kinds == wanted) else 1)


if __name__ == "__main__":
    main()
