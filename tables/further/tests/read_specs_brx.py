#!/usr/bin/python3
"""Reads a "Specs.BRX" from its layout alone, independently of the program's reader, and checks what the
specification tests put in it.

The file: int32 file type 3, the archive's block and double tags, then the table block. A block is its
int32 class id, a uint32 length and its parts, each a uint32 length and its bytes. The table block's one
part: int32 slot count, per slot int32 1 (empty) or 0 and a specification block. A specification
(5029802): part 1 int32 kind, text name, text short name, int32 mode, text origin; part 2 one reserved
int32; part 3 the list slots. A list (5029807), one part: condition slots, then value slots. A condition
(5029805): part 1 int32 comparison, double value; part 2 int32 id. A value (5029806): part 1 double value;
part 2 int32 id. A text is an int32 length with its terminator, then the characters and a zero.
Usage: read_specs_brx.py FILE
"""

import struct
import sys

TABLE, SPECIFICATION, LIST, CONDITION, VALUE = 5029803, 5029802, 5029807, 5029805, 5029806


class Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, n):
        assert self.at + n <= len(self.data), "read past the end at %d" % self.at
        chunk = self.data[self.at:self.at + n]
        self.at += n
        return chunk

    def i32(self):
        return struct.unpack("<i", self.take(4))[0]

    def u32(self):
        return struct.unpack("<I", self.take(4))[0]

    def f64(self):
        return struct.unpack("<d", self.take(8))[0]

    def text(self):
        n = self.i32()
        raw = self.take(n)
        assert raw[-1:] == b"\0", "a text without its zero"
        return raw[:-1].decode("latin-1")

    def block(self, class_id):
        """The parts of the block, each a Reader of its own."""
        assert self.i32() == class_id, "class %d expected at %d" % (class_id, self.at - 4)
        length = self.u32()
        end = self.at + length
        parts = []
        while self.at < end:
            parts.append(Reader(self.take(self.u32())))
        assert self.at == end, "parts overrun their block"
        return parts

    def slots(self, read):
        items = []
        for _ in range(self.i32()):
            flag = self.i32()
            assert flag in (0, 1)
            items.append(None if flag == 1 else read(self))
        return items

    def done(self):
        assert self.at == len(self.data), "%d bytes left over" % (len(self.data) - self.at)


def entry(reader, class_id):
    parts = reader.block(class_id)
    head, tail = parts
    if class_id == CONDITION:
        comparison, value = head.i32(), head.f64()
    else:
        comparison, value = None, head.f64()
    head.done()
    entry_id = tail.i32()
    tail.done()
    return entry_id, comparison, value


def parameter_list(reader):
    (part,) = reader.block(LIST)
    conditions = part.slots(lambda r: entry(r, CONDITION))
    values = part.slots(lambda r: entry(r, VALUE))
    part.done()
    return conditions, values


def specification(reader):
    fixed, reserved, lists = reader.block(SPECIFICATION)
    spec = {"kind": fixed.i32(), "name": fixed.text(), "short": fixed.text(), "mode": fixed.i32(),
            "origin": fixed.text()}
    fixed.done()
    assert reserved.i32() == 0
    reserved.done()
    spec["lists"] = lists.slots(parameter_list)
    lists.done()
    return spec


def main():
    with open(sys.argv[1], "rb") as f:
        reader = Reader(f.read())
    assert reader.i32() == 3, "file type 3"
    reader.take(8)
    (table,) = reader.block(TABLE)
    specs = table.slots(specification)
    table.done()
    reader.done()

    assert len(specs) == 3 and specs[1] is None, "two specifications around a hole"
    low, medium = specs[0], specs[2]
    assert (low["name"], low["short"], low["mode"], low["origin"]) == ("Low pressure", "LP", 0, "")
    assert (medium["name"], medium["mode"], medium["origin"]) == ("Medium", 3, "J7")
    assert [len(s["lists"]) for s in (low, medium)] == [2, 3]
    condition_ids = [1000, 3000, 1001, 1003, 1004, 1005]
    value_ids = [3001, 3004, 2000, 2003, 2001, 3002, 3003, 3014, 3015, 3007, 3005, 3006, 2002, 3016, 3017, 3019]
    for spec in (low, medium):
        for conditions, values in spec["lists"]:
            assert [c[0] for c in conditions] == condition_ids
            assert [c[1] for c in conditions] == [3, 0, 1, 1, 1, 3], "the comparison codes"
            assert [v[0] for v in values] == value_ids
    row = dict((v[0], v[2]) for v in low["lists"][1][1])
    assert row[2003] == 4 and row[2000] == 3
    assert dict((v[0], v[2]) for v in low["lists"][0][1])[2003] == -1000000, "2003 not given"
    assert dict((c[0], c[2]) for c in medium["lists"][1][0])[1004] == 2000
    print("Specs.BRX: %d slots, %d rows read" % (len(specs), sum(len(s["lists"]) for s in specs if s)))


if __name__ == "__main__":
    main()
