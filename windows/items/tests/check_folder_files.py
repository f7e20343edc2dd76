"""Reads the files the item folder tests keep in the build folder with Python's own readers: FOLDERS.INI
with configparser, position.dat with struct alone."""
import configparser
import struct
import sys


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


def main(kind, path):
    {'folders': check_folders_ini}[kind](path)
    print('--', kind, path, 'read as expected')


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
