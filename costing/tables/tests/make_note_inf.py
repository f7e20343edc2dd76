#!/usr/bin/python3
# The older notes files the notes tests read: 40 records of 31 bytes (a length byte, then 30 characters),
# built with struct so that their sizes are exact.
import os
import struct
import sys

RECORDS = 40
TEXT = 30


def record(text, length=None):
    raw = text.encode('latin-1')
    return struct.pack('B30s', len(raw) if length is None else length, raw)


def write(folder, name, records, size=None):
    data = b''.join(records)
    if size is not None:
        data = data[:size]
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    empty = record('')
    three = [empty] * RECORDS
    three[0] = record('Seal all joints')
    three[5] = record('  Galvanised\t ')
    three[39] = record('ABCDEFGHIJKLMNOPQRSTUVWXYZ0123')
    write(folder, 'three.inf', three)
    write(folder, 'short.inf', three, size=RECORDS * 31 - 1)
    # A length byte past the record, and one whose text stops at a terminator before it.
    odd = [empty] * RECORDS
    odd[0] = record('X' * TEXT, length=200)
    odd[1] = struct.pack('B30s', 10, b'Cap\0Hidden')
    write(folder, 'odd.inf', odd)
    # A file longer than the 40 records: the rest is never read.
    write(folder, 'long.inf', three + [record('Never read')])


if __name__ == '__main__':
    main(sys.argv[1])
