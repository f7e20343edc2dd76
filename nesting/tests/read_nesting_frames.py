"""Reads NESTING.BRX with struct alone: the header, then every block frame (class id, total length, parts
each with its length), nested blocks where the option records sit, and the fields of the fixed parts."""
import struct
import sys

BLOCK_TAG, DOUBLE_TAG = 17099701, 2410100


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, fmt):
        values = struct.unpack_from('<' + fmt, self.data, self.at)
        self.at += struct.calcsize('<' + fmt)
        return values if len(values) > 1 else values[0]


def frame(r):
    """One block: (class id, [part bytes])."""
    class_id, total = r.take('iI')
    end = r.at + total
    parts = []
    while r.at < end:
        n = r.take('I')
        parts.append(r.data[r.at:r.at + n])
        r.at += n
    assert r.at == end, 'parts do not fill block %d' % class_id
    return class_id, parts


def main(path):
    data = open(path, 'rb').read()
    r = Reader(data)
    assert r.take('iii') == (1, BLOCK_TAG, DOUBLE_TAG), 'header'
    class_id, parts = frame(r)
    assert r.at == len(data), 'bytes after the options block'
    assert class_id == 21079701 and len(parts) == 2, (class_id, len(parts))
    fixed = Reader(parts[0])
    view_id, view = frame(fixed)
    auto_id, auto = frame(fixed)
    assert (view_id, auto_id) == (21079702, 21079703)
    assert struct.unpack_from('<7id', view[0])[7] == 22.5
    part_gap, threshold, source = fixed.take('ddi')
    strip_id, strip = frame(fixed)
    assert strip_id == 14049801 and struct.unpack_from('<iiid', strip[0])[3] == 250.0
    edge_margin = fixed.take('d')
    assert (part_gap, threshold, source, edge_margin) == (12.0, 0.5, 2, 3.0), (part_gap, threshold, source)
    later = Reader(parts[1])
    later.take('i')
    ids = [frame(later)[0], frame(later)[0]]
    count = later.take('i')
    numbers = [later.take('i') for _ in range(count)]
    ids.append(frame(later)[0])
    turned = later.take('i')
    assert turned in (0, 1), turned
    assert ids == [100060401, 13110001, 24010201], ids
    assert numbers == [7, -2, 11], numbers
    assert later.at == len(parts[1])
    print('NESTING.BRX frames read: part gap %.1f, edge margin %.1f, numbers %s' % (part_gap, edge_margin, numbers))


if __name__ == '__main__':
    main(sys.argv[1])
