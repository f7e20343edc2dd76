#!/usr/bin/env python3
"""Decodes a tool table file (<stem>.BRX) with struct alone, from the stored layout rather than our reader:
the archive header (block and double tags), then the table's object block (type id, length, one part of
its own length) holding name, two settings, the tools, texts, per-material items, numbers, material records,
stem, rules and state. Prints one line:

    <name> <stem> state <n> tools <codes> items <codes> rules <code>:<item codes>;... records <count>

and fails on anything left over or out of place.
"""

import struct
import sys

BLOCK_TAG, DOUBLE_TAG = 17099701, 2410100
TYPES = {'table': 13904, 'tool': 13903, 'item': 13905, 'rule': 14019901, 'record': 13902, 'row': 13901,
         'rules': 23039901}


class Reader:
    def __init__(self, data, at=0, end=None):
        self.data, self.at, self.end = data, at, len(data) if end is None else end

    def take(self, n):
        if self.at + n > self.end:
            raise ValueError('ran past the end at %d' % self.at)
        chunk = self.data[self.at:self.at + n]
        self.at += n
        return chunk

    def i32(self):
        return struct.unpack('<i', self.take(4))[0]

    def u32(self):
        return struct.unpack('<I', self.take(4))[0]

    def f64(self):
        return struct.unpack('<d', self.take(8))[0]

    def text(self):
        n = self.i32()
        raw = self.take(n)
        if n < 1 or raw[-1] != 0:
            raise ValueError('a text without its terminator')
        return raw[:-1].decode('latin-1')

    def block(self, kind):
        type_id, length = self.i32(), self.u32()
        if type_id != TYPES[kind]:
            raise ValueError('expected a %s block, found type %d' % (kind, type_id))
        body = Reader(self.data, self.at, self.at + length)
        self.at += length
        part_length = body.u32()
        part = Reader(body.data, body.at, body.at + part_length)
        body.at += part_length
        return part

    def blocks(self, kind, read):
        return [read(self.block(kind)) for _ in range(self.i32())]

    def texts(self):
        return [self.text() for _ in range(self.i32())]

    def doubles(self):
        return [self.f64() for _ in range(self.i32())]


def tool(r):
    name, number, code, kind, text = r.text(), r.f64(), r.text(), r.i32(), r.text()
    return code


def item(r):
    name, code, kind = r.text(), r.text(), r.i32()
    return code


def row(r):
    return (r.doubles(), r.texts())


def rule_table(r):
    return (r.doubles(), r.blocks('row', row), r.texts(), r.i32())


def record(r):
    return (r.text(), r.f64(), r.blocks('row', row), r.blocks('rules', rule_table))


def rule(r):
    name, code = r.text(), r.text()
    return code, r.blocks('item', item)


def main(path):
    with open(path, 'rb') as f:
        data = f.read()
    r = Reader(data)
    if (r.i32(), r.i32()) != (BLOCK_TAG, DOUBLE_TAG):
        raise ValueError('not an archive')
    t = r.block('table')
    name, setting1, setting2 = t.text(), t.i32(), t.i32()
    tools = t.blocks('tool', tool)
    t.texts()
    items = t.blocks('item', item)
    t.doubles()
    records = t.blocks('record', record)
    stem = t.text()
    rules = t.blocks('rule', rule)
    state = t.i32()
    if t.at != t.end or r.at != len(data):
        raise ValueError('bytes left over')
    print('%s %s state %d tools %s items %s rules %s records %d' % (
        name, stem, state, ','.join(tools), ','.join(items),
        ';'.join('%s:%s' % (code, ','.join(codes)) for code, codes in rules), len(records)))


if __name__ == '__main__':
    main(sys.argv[1])
