#!/usr/bin/python3
# Writes the worksheet template and label stock files the stored-form tests read, byte by byte from the
# file layout: header (file type, block tag, double tag), then blocks of type id, total length and parts
# each preceded by its length. Run it again after changing a case; the files are kept in templates/, and
# the layouts_template_goldens test writes them afresh into a folder of its own (the argument) and compares.
import os
import struct
import sys

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "templates")


def i32(*values):
    return b"".join(struct.pack("<i", v) for v in values)


def f64(*values):
    return b"".join(struct.pack("<d", v) for v in values)


def text(value):
    data = value.encode("latin-1") + b"\0"
    return i32(len(data)) + data


def block(type_id, *parts):
    body = b"".join(struct.pack("<I", len(p)) + p for p in parts)
    return i32(type_id) + struct.pack("<I", len(body)) + body


def header(file_type):
    return (i32(file_type) if file_type else b"") + i32(17099701, 2410100)


def stock(offset=(2, 2), size=(156, 92), pitch=(160, 96), millimetres=0, path="", standard=1, edge=0):
    return block(1996, f64(*offset, *size, *pitch) + i32(millimetres) + text(path) + i32(standard, edge))


def layout():
    # One horizontal guide at 40 per cent and one cell from it down, without a field.
    guide = block(7079801, f64(40.0))
    cell = block(7079802, i32(0, -1, 0, 0, 0, -1, 0, -1), i32(0, 0))
    return block(7079803, i32(1) + guide + i32(0) + i32(1) + cell)


def template(name, kind, choice=1, printer=None, settings=b"", length=None, sort=(5, 26), stock_used=1,
             condition="#5=A"):
    part1 = text(name) + text(condition) + i32(len(sort), *sort) + i32(choice, stock_used) + stock()
    part1 += i32(1)  # paper is pitch
    if printer is None:
        part1 += i32(0)
    else:
        part1 += i32(1) + text(printer) + i32(len(settings) if length is None else length) + settings
    part1 += i32(1, 0, kind)  # copies by quantity, reserved, kind
    return header(1) + block(10129801, part1, layout())


def devmode(size, extra, total):
    mode = bytearray(total)
    mode[0:7] = b"Printer"
    struct.pack_into("<HHHH", mode, 32, 0x401, 0, size, extra)
    return bytes(mode)


FILES = {
    # Read and written back byte for byte.
    "job.WZN": template("Job sheet", 9),
    "part.PWN": template("Part sheet", 13, sort=()),
    "own-printer.WZN": template("Own printer", 9, choice=3, printer="Label writer", settings=devmode(148, 8, 156)),
    "empty-settings.WZN": template("No settings", 9, choice=3, printer="Label writer"),
    # Stored kind 0: a job worksheet.
    "kind-zero.WZN": template("Old sheet", 0),
    # Damaged: settings longer than the file, negative, too short to be settings, a block that claims a
    # driver part beyond its end.
    "too-long.WZN": template("Bad", 9, choice=3, printer="P", settings=b"", length=100000),
    "negative.WZN": template("Bad", 9, choice=3, printer="P", settings=b"", length=-4),
    "short-devmode.WZN": template("Bad", 9, choice=3, printer="P", settings=devmode(100, 0, 100)),
    "driver-beyond.WZN": template("Bad", 9, choice=3, printer="P", settings=devmode(148, 64, 160)),
    # Another file type.
    "other-type.WZN": header(2) + block(10129801, text("Frame"), b""),
    # A label stock in millimetres, two across.
    "two-across.LBL": header(0) + stock(offset=(5, 10), size=(90, 40), pitch=(100, 50), millimetres=1,
                                         path="two-across.LBL", standard=0),
}

if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else HERE
    os.makedirs(folder, exist_ok=True)
    for name, data in FILES.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
