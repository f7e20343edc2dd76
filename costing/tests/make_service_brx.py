#!/usr/bin/python3
"""Builds "Service.BRX" from its stored layout alone, for the service options test to read and write back.

The file: int32 file type 1, the archive's block tag 17099701 and double tag 2410100, then the record's
block. A block is its int32 class id, a uint32 length and its parts, each a uint32 length and its bytes.
A text is an int32 length counting its terminating zero, the characters and the zero.
  record 6080201, one part: the three lists, the record list and the order, each a block.
  list 18070202, one part: int32 count, each entry a block, int32 setting.
  entry 18070201, one part: int32 number, text name, text text, int32 value, int32 flag, text linked file.
  record list 7080203, one part: int32 count, each record a block.
  service record 7080202, part 1: int32 number, text name, text text, text origin; part 2: int32 line
  count, each line a block.
  line 7080201, one part: int32 code, text, text, int32 value.
  order 9080201, one part: int32 count, each kind an int32, text.
The built-in entries carry the names the dictionary gives them (read from its text files), so that a
read followed by a write gives the same bytes.
Usage: make_service_brx.py DICTIONARY_FOLDER OUTPUT_FOLDER
"""

import glob
import os
import re
import struct
import sys


def i32(v):
    return struct.pack("<i", v)


def text(s):
    raw = s.encode("latin-1") + b"\0"
    return i32(len(raw)) + raw


def block(class_id, *parts):
    body = b"".join(struct.pack("<I", len(p)) + p for p in parts)
    return i32(class_id) + struct.pack("<I", len(body)) + body


def dictionary(folder):
    texts = {}
    for name in glob.glob(os.path.join(folder, "*.txt")):
        with open(name, encoding="latin-1") as f:
            for line in f:
                m = re.match(r'^(\d+) \S+ "(.*)"\s*$', line)
                if m:
                    texts.setdefault(int(m.group(1)), m.group(2))
    return texts


def entry(number, name, txt="", value=7, flag=0, link=""):
    return block(18070201, i32(number) + text(name) + text(txt) + i32(value) + i32(flag) + text(link))


def entry_list(entries, setting=0):
    return block(18070202, i32(len(entries)) + b"".join(entries) + i32(setting))


def line(code, t1, t2, value):
    return block(7080201, i32(code) + text(t1) + text(t2) + i32(value))


def record(number, name, txt, origin, lines):
    return block(7080202, i32(number) + text(name) + text(txt) + text(origin),
                 i32(len(lines)) + b"".join(lines))


def main():
    words = dictionary(sys.argv[1])
    folder = sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    second_names = [4116, 4776, 4777, 4778, 4451, 4779]
    third_names = [4766, 4767, 4768, 4769, 1217, 4770, 4771, 4772, 4773, 4774, 4775]
    first = entry_list([entry(1, "Ductwork", "D"), entry(3, "Pipework", "P", 12, 1, "pipes.txt")], 5)
    second = entry_list([entry(n, words[m]) for n, m in enumerate(second_names)] + [entry(100, "Louvres")])
    third = entry_list([entry(n, words[m], "", 7 + n) for n, m in enumerate(third_names)])
    records = block(7080203, i32(2)
                    + record(0, "Supply", "Level 1", "", [line(1, "Cut", "Fold", 12), line(100, "a", "b", 7)])
                    + record(4, "Extract", "", "JOB7", []))
    order = block(9080201, i32(3) + i32(3) + i32(0) + i32(5) + text("By zone"))
    data = i32(1) + i32(17099701) + i32(2410100) + block(6080201, first + second + third + records + order)
    with open(os.path.join(folder, "Service.golden"), "wb") as f:
        f.write(data)
    print("Service.golden: %d bytes" % len(data))


if __name__ == "__main__":
    main()
