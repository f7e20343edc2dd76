"""Reads what the print set-up tests left in the build folder with tools we did not write: every
PRINT96.INI through Python's own INI reader, and the drawn field cells turned from BMP into PNG (zlib)
for a look. Usage: check_print_setup.py BUILD_REPORTS_FOLDER"""
import configparser
import pathlib
import struct
import sys
import zlib


def read_ini(path):
    parser = configparser.ConfigParser(allow_no_value=True, delimiters=('=',), strict=False)
    parser.optionxform = str
    with open(path, encoding='latin-1') as f:
        parser.read_file(f)
    return parser


def bmp_to_png(bmp, png):
    data = bmp.read_bytes()
    if data[:2] != b'BM':
        raise ValueError(f'{bmp} is no bitmap')
    offset = struct.unpack_from('<I', data, 10)[0]
    width, height, _, bits = struct.unpack_from('<iiHH', data, 18)
    if bits != 32:
        raise ValueError(f'{bmp}: {bits} bits per pixel')
    rows = []
    for y in range(abs(height)):
        source = y if height < 0 else abs(height) - 1 - y
        start = offset + source * width * 4
        row = bytearray(b'\0')
        for x in range(width):
            b, g, r = data[start + 4 * x:start + 4 * x + 3]
            row += bytes((r, g, b))
        rows.append(bytes(row))

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))

    png.write_bytes(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, abs(height), 8, 2, 0, 0, 0))
                    + chunk(b'IDAT', zlib.compress(b''.join(rows))) + chunk(b'IEND', b''))


def main():
    folder = pathlib.Path(sys.argv[1])
    failures = []
    round_trip = folder / 'print-setup' / 'round-trip' / 'PRINT96.INI'
    ini = read_ini(round_trip)
    active = list(ini['ACTIVE REPORTS']) if ini.has_section('ACTIVE REPORTS') else []
    if 'Item 2' not in active or 'Ghost' in active:
        failures.append(f'active reports {active}')
    if ini.get('NEST INFO', 'PRINTER', fallback=None) != 'NSTPRINT.PRD':
        failures.append('nest printer profile not kept as a bare file name')
    if ini.get('ITEM LABEL INFO', 'LABEL TYPE', fallback=None) != 'CUSTOM':
        failures.append('item label type not written as CUSTOM')
    if ini.get('LAST EDIT', 'LABEL TYPE', fallback=None) != 'ITEM':
        failures.append('last edited label type not ITEM')
    if ini.has_section('REPORT FILTERS') and 'Ghost' in ini['REPORT FILTERS']:
        failures.append('filter of a report without a kind kept')
    label_type = read_ini(folder / 'print-setup' / 'label-type' / 'PRINT96.INI')
    if label_type.get('LAST EDIT', 'LABEL TYPE', fallback=None) != '':
        failures.append('unknown label type not saved empty')
    # The nest report's picture options as the set-up test left them.
    nest = read_ini(folder / 'print-setup' / 'nest-picture' / 'PRINT96.INI')
    wanted = {'OVERLAY': 'GLOBAL', 'SHOW REMNANT': 'YES', 'SHOW TRAVERSES': 'YES', 'SHOW PIERCES': 'YES',
              'CONDITIONAL OVERLAYS': 'YES', 'SHOW STITCHES': 'NO', 'SHOW RIPS': 'NO', 'SHOW ARROWS': 'YES',
              'PEN': '4'}
    for key, value in wanted.items():
        if nest.get('NEST INFO', key, fallback=None) != value:
            failures.append(f'nest picture option {key} is {nest.get("NEST INFO", key, fallback=None)!r}, not {value!r}')
    if 'Times New Roman' not in nest.get('NEST INFO', 'FONT', fallback=''):
        failures.append('nest picture font not kept')
    read = 0
    for path in sorted(folder.glob('print-setup/*/PRINT96.INI')):
        read_ini(path)
        read += 1
    print(f'{read} settings files read by configparser')

    cells = folder / 'field-cells.bmp'
    png = folder / 'field-cells.png'
    bmp_to_png(cells, png)
    if png.read_bytes()[:8] != b'\x89PNG\r\n\x1a\n':
        failures.append('field cells not written as PNG')
    print(f'field cells: {png}')
    for failure in failures:
        print('FAIL', failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
