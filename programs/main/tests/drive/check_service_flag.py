#!/usr/bin/python3
"""Reads Service.BRX from its layout alone and checks the flag of one entry of the third numbered list and,
when given, the kinds of the service order and the service records (each "record:NAME:LINES", a record of
that name with that many lines).

The file: int32 file type, the block tag and double tag, then the record's block (int32 class id, uint32
length, its parts each a uint32 length and its bytes). The record's one part holds the three list blocks
first; a list's part: int32 count, each entry a block (number, name, text, value, flag, linked file), then
int32 setting; then the record list's block (int32 count, each record a block: part 1 number, name,
text, origin; part 2 int32 line count and the line blocks) and the order's (int32 count, the kinds, a
text). A text is an int32 length counting its zero, then the characters and the zero.
Usage: check_service_flag.py FILE NUMBER FLAG [KIND...] [record:NAME:LINES...]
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
    records_end = r.block_start(7080203)
    records = []
    for _ in range(r.i32()):
        record_end = r.block_start(7080202)
        _number, record_name = r.i32(), r.text()
        r.text()
        r.text()
        r.at += 4   # the second part's length
        records.append("record:%s:%d" % (record_name, r.i32()))
        r.at = record_end
    r.at = records_end
    r.block_start(9080201)
    kinds = [r.i32() for _ in range(r.i32())]
    name, stored = lists[2][number]
    print("third list entry %d %s: flag %d; service order %s; %s" % (number, name, stored, kinds, records))
    wanted_records = [a for a in sys.argv[4:] if a.startswith("record:")]
    wanted_kinds = [int(k) for k in sys.argv[4:] if not k.startswith("record:")]
    ok = stored == flag and (not wanted_kinds or kinds == wanted_kinds)
    ok = ok and all(w in records for w in wanted_records)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
