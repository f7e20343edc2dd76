"""Reads remnant files with struct, apart from the program's own reader.

  read_remnant_file.py FILE            the layout: file type 7, the two header tags, the record block, the
                                       sheet block, and a database block holding one material with one gauge
  read_remnant_file.py --race DIR N    after N rounds of two processes taking the last copy of RACE<r>.rem:
                                       exactly one took it each round, every file is at count 0, no lock left
"""
import glob
import os
import struct
import sys

RECORD, SHEET, DATABASE = 17119801, 21070001, 3139801
MATERIAL, GAUGE = 2110397, 1110397


def blocks(data, at):
    """Top-level blocks from offset at: (type id, start of body, end)."""
    found = []
    while at < len(data):
        type_id, length = struct.unpack_from('<iI', data, at)
        found.append((type_id, at + 8, at + 8 + length))
        at += 8 + length
    if at != len(data):
        raise SystemExit('blocks overrun the file')
    return found


def record(data, body):
    """The remnant record's fields from its block body (first part)."""
    part_length = struct.unpack_from('<I', data, body)[0]
    at = body + 4
    n = struct.unpack_from('<i', data, at)[0]
    name = data[at + 4:at + 4 + n - 1].decode('latin-1')
    at += 4 + n
    thickness, count, used, width, height, _ = struct.unpack_from('<did3d', data, at)
    if at + 44 != body + 4 + part_length:
        raise SystemExit('record part length %d does not match its fields' % part_length)
    return dict(material=name, thickness=thickness, count=count, used=used, width=width, height=height)


def read(path):
    data = open(path, 'rb').read()
    file_type, tag, doubles = struct.unpack_from('<3i', data, 0)
    if (file_type, tag, doubles) != (7, 17099701, 2410100):
        raise SystemExit('%s: header %r' % (path, (file_type, tag, doubles)))
    found = blocks(data, 12)
    ids = [b[0] for b in found]
    if ids != [RECORD, SHEET, DATABASE]:
        raise SystemExit('%s: blocks %r' % (path, ids))
    return data, found, record(data, found[0][1])


def count_ids(data, start, end, type_id):
    key = struct.pack('<i', type_id)
    n, at = 0, data.find(key, start, end)
    while at >= 0:
        n += 1
        at = data.find(key, at + 1, end)
    return n


def check_layout(path):
    data, found, rec = read(path)
    _, start, end = found[2]
    materials, gauges = count_ids(data, start, end, MATERIAL), count_ids(data, start, end, GAUGE)
    if materials != 1 or gauges != 1:
        raise SystemExit('database block holds %d materials and %d gauges' % (materials, gauges))
    name = rec['material'].encode('latin-1') + b'\0'
    if data.find(name, start, end) < 0:
        raise SystemExit('the material %s is not in the database block' % rec['material'])
    expected = dict(material='STEEL', thickness=1.5, count=3, used=25.0, width=1000.0, height=500.0)
    if rec != expected:
        raise SystemExit('record %r, expected %r' % (rec, expected))
    print('remnant file: header, record %r, sheet, database of one material and one gauge' % rec)


def check_race(folder, rounds):
    for r in range(1, rounds + 1):
        took = [int(open(os.path.join(folder, '%s%d.txt' % (side, r))).read().strip()) for side in 'AB']
        if sorted(took) != [0, 1]:
            raise SystemExit('round %d: taken %r' % (r, took))
        _, _, rec = read(os.path.join(folder, 'RACE%d.rem' % r))
        if rec['count'] != 0:
            raise SystemExit('round %d: count %d left' % (r, rec['count']))
    locks = glob.glob(os.path.join(folder, '*.LOK')) + glob.glob(os.path.join(folder, '*.lok'))
    if locks:
        raise SystemExit('locks left: %r' % locks)
    print('%d rounds: one copy taken each time, counts at 0, no lock left' % rounds)


if __name__ == '__main__':
    if sys.argv[1] == '--race':
        check_race(sys.argv[2], int(sys.argv[3]))
    else:
        check_layout(sys.argv[1])
