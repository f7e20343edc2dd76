"""Reads the files the item folder tests keep in the build folder with Python's own readers: FOLDERS.INI
with configparser, position.dat with struct alone."""
import configparser
import os
import struct
import sys

# The archive's block frames are read as the nesting checks read them.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'nesting', 'tests'))
from read_nesting_frames import BLOCK_TAG, DOUBLE_TAG, Reader, frame  # noqa: E402


def check_folders_ini(path):
    # An enabled folder of a role starts its key with '#', which configparser takes for a comment by default.
    parser = configparser.ConfigParser(strict=False, interpolation=None, comment_prefixes=(';',))
    parser.optionxform = str
    with open(path, encoding='latin-1') as f:
        parser.read_file(f)
    folders = parser['ITEM FOLDERS']
    assert list(folders) == ['Catalogue', '+Ducts', '!#2#++Old', '#5#+Special', '!Gone'], list(folders)
    assert folders['!#2#++Old'] == 'C:/cat/ducts/old/'
    assert parser.get('GENERAL', 'SELECTION') == '1'
    assert parser.get('GENERAL', 'SHOW SEARCH').upper() == 'ON'


LAYOUT_CLASS, TERM_CLASS = 8189801, 1301981


class LayoutReader(Reader):
    def text(self):
        n = self.take('i')
        raw = self.data[self.at:self.at + n]
        self.at += n
        assert n >= 1 and raw[-1] == 0, 'text without its terminator'
        return raw[:-1].decode('latin-1')

    def left(self):
        return len(self.data) - self.at


def check_position_dat(path):
    """The layout the full write test stored: details view, placed by hand, three rows, the default columns."""
    data = open(path, 'rb').read()
    r = Reader(data)
    assert r.take('iii') == (3, BLOCK_TAG, DOUBLE_TAG), 'header'
    class_id, parts = frame(r)
    assert r.at == len(data), 'bytes after the layout block'
    assert class_id == LAYOUT_CLASS and len(parts) == 3, (class_id, len(parts))
    assert struct.unpack('<ii', parts[0]) == (3, 0), 'view code and auto-arrange'
    lists = LayoutReader(parts[1])
    names = [lists.text() for _ in range(lists.take('i'))]
    assert names == ['Bend', 'Taper', 'Tee'], names
    large = [lists.take('ii') for _ in range(lists.take('i'))]
    small = [lists.take('ii') for _ in range(lists.take('i'))]
    orders = [lists.take('i') for _ in range(lists.take('i'))]
    assert large == [(10, 20), (-5, 40), (70, 20)], large
    assert small == [(1, 2), (3, 4), (5, 6)], small
    assert orders == [2, -1, 0], orders
    assert lists.left() == 0, 'bytes after the orders'
    columns = LayoutReader(parts[2])
    count = columns.take('i')
    assert count >= 1, 'no columns'
    for _ in range(count):
        term_id, _ = frame(columns)
        assert term_id == TERM_CLASS, term_id
    assert columns.take('i') == 1, 'version flag'
    assert columns.left() == 0, 'bytes after the version flag'


def main(kind, path):
    {'folders': check_folders_ini, 'layout': check_position_dat}[kind](path)
    print('--', kind, path, 'read as expected')


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
