#!/usr/bin/python3
"""The records that DrawBarcode handed the spy library, decoded with Python's struct from the record's
layout alone (568 bytes, packed, little-endian) and checked field by field against what each case's
settings ask for. Usage: decode_records.py RECORDS CASES"""
import struct
import sys

SIZE = 568
DPI = 600


def decode(raw):
    r = {}
    r["text_length"], = struct.unpack_from("<i", raw, 0)
    r["text"] = raw[4:104]
    r["comment_length"], = struct.unpack_from("<i", raw, 104)
    r["comment"] = raw[108:208]
    (r["width"], r["gain"], r["height"], r["bar"], r["back"], r["ratio"]) = struct.unpack_from("<iiiIIi", raw, 208)
    r["font"] = raw[232:264]
    (r["font_size"], r["text_colour"], r["orientation"], r["options"], r["dpi_x"], r["dpi_y"],
     r["version"]) = struct.unpack_from("<iIiIiii", raw, 264)
    r["reserved"] = raw[292:556] + raw[564:568]
    r["x"], r["y"] = struct.unpack_from("<ff", raw, 556)
    return r


def text(field):
    return field.split(b"\0", 1)[0].decode("latin-1")


ALWAYS, NO_TEXT, ABOVE, COMMENT_BELOW, QUIET, BEARER, FULL, STOP_START, CHECK, ITALIC, BOLD = (
    0x10000, 0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x400, 0x800)
DEFAULT = ALWAYS | STOP_START

# What each case's record holds beyond the defaults (the keys of decode, plus the visible texts).
EXPECTED = {
    "defaults": {},
    "ean13-supplement": {"text": "123456789012,12", "text_length": 15},
    "upca-empty-supplement": {"text": "01234567890,", "text_length": 12},
    "angle-90": {"orientation": 1},
    "angle-minus-45": {"orientation": 0},
    "angle-180": {"orientation": 2},
    "angle-270": {"orientation": 3},
    "angle-44.9": {"orientation": 0},
    "angle-765": {"orientation": 1},
    "ratio-2.3": {"ratio": 23},
    # 1.5 x 33 = 49.5 and 10 x 35.2778 = 352.778 are cut, not rounded; a gain of 30 is handed on negated.
    "sizes": {"width": 49, "height": 352, "gain": -30},
    "no-text": {"options": DEFAULT | NO_TEXT},
    "text-above": {"options": DEFAULT | ABOVE},
    "comment-below": {"options": DEFAULT | COMMENT_BELOW, "comment": "Item", "comment_length": 4},
    "comment-hidden": {},
    "quiet-bearer-check": {"options": DEFAULT | QUIET | BEARER | CHECK, "text": "123456", "text_length": 6},
    "no-stop-start": {"options": ALWAYS},
    "full-ascii": {"options": ALWAYS | FULL},
    "bookland": {"options": ALWAYS | STOP_START, "text": "0306406152,", "text_length": 11},
    "gs1-128": {"options": ALWAYS | STOP_START, "text": "(01)09501101530003", "text_length": 18},
    "font": {"font": "Liberation Sans Narrow Bold Ita", "font_size": 12, "options": DEFAULT | BOLD | ITALIC},
    "font-without-size": {},
    "colours": {"bar": 0x0000FF, "back": 0x00FFFF, "text_colour": 0x0000FF},
    # Never cut: the whole length goes on, and the library refuses what does not fit its field.
    "long-text": {"text": "7" * 99, "text_length": 120},
    "long-comment": {"comment": "7" * 99, "comment_length": 99},
}

BASE = {"text": "PART-17", "text_length": 7, "comment": "", "comment_length": 0, "width": 33, "gain": 0,
        "height": 846, "bar": 0, "back": 0xFFFFFF, "ratio": 25, "font": "", "font_size": 0, "text_colour": 0,
        "orientation": 0, "options": DEFAULT, "dpi_x": DPI, "dpi_y": DPI, "version": 2}


def main():
    data = open(sys.argv[1], "rb").read()
    names = open(sys.argv[2]).read().split()
    failures = 0
    if len(data) != SIZE * len(names):
        print("FAILED: %d bytes for %d cases of %d bytes" % (len(data), len(names), SIZE))
        return 1
    for i, name in enumerate(names):
        raw = data[i * SIZE:(i + 1) * SIZE]
        r = decode(raw)
        want = dict(BASE)
        want.update(EXPECTED[name])
        got = dict(r)
        for key in ("text", "comment", "font"):
            got[key] = text(r[key])
        for key, value in want.items():
            if got[key] != value:
                print("FAILED: %s: %s is %r, not %r" % (name, key, got[key], value))
                failures += 1
        # Everything after the fixed fields is zero but the position, which is the rectangle's corner in
        # inches of the target (the canvas's origin is 0).
        if any(r["reserved"]):
            print("FAILED: %s: reserved bytes are not zero" % name)
            failures += 1
        if abs(r["x"] - 60 / DPI) > 1e-6 or abs(r["y"] - 120 / DPI) > 1e-6:
            print("FAILED: %s: position %r, %r" % (name, r["x"], r["y"]))
            failures += 1
        # The text fields end in a zero within their 100 bytes.
        if b"\0" not in r["text"] or b"\0" not in r["comment"] or b"\0" not in r["font"]:
            print("FAILED: %s: a text field without its terminator" % name)
            failures += 1
    print("%d records decoded: %d failed" % (len(names), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
