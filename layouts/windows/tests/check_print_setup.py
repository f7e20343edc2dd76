#!/usr/bin/env python3
"""The print set-up the nest report sheet wrote, read by configparser (strict: no section or key twice; the list sections hold bare names):
its nest report section must hold exactly the golden entries.
Usage: check_print_setup.py PRINT96.INI GOLDEN"""
import configparser
import sys


def section(path, name):
    parser = configparser.ConfigParser(interpolation=None, strict=True, allow_no_value=True)
    parser.optionxform = str
    with open(path, encoding='latin-1') as f:
        parser.read_file(f)
    if not parser.has_section(name):
        sys.exit(f'{path}: no [{name}] section')
    return dict(parser.items(name))


written = section(sys.argv[1], 'NEST INFO')
golden = section(sys.argv[2], 'NEST INFO')
failed = False
for key in sorted(set(written) | set(golden)):
    if written.get(key) != golden.get(key):
        print(f'[NEST INFO] {key}: written {written.get(key)!r}, golden {golden.get(key)!r}')
        failed = True
if failed:
    sys.exit(1)
print(f'[NEST INFO] holds the {len(golden)} golden entries')
