#!/usr/bin/python3
"""Checks a user file (.idu) as a reader we did not write would: the archive header, one user block with
its two parts, the CRC-32 of part 1 in part 2, and the stored password text against Python's own
PBKDF2-HMAC-SHA256 for its salt and count (which must be at least 600,000).

Usage: check_user_file.py FILE PASSWORD NAME
"""

import hashlib
import hmac
import re
import struct
import sys
import zlib


def fail(why):
    print("user file check FAILED: " + why)
    sys.exit(1)


def main():
    path, password, name = sys.argv[1], sys.argv[2].encode(), sys.argv[3].encode()
    data = open(path, "rb").read()
    file_type, block_tag, double_tag = struct.unpack_from("<iii", data, 0)
    if (file_type, block_tag, double_tag) != (1, 17099701, 2410100):
        fail("header %r" % ((file_type, block_tag, double_tag),))
    type_id, total = struct.unpack_from("<iI", data, 12)
    if type_id != 20039801 or 20 + total != len(data):
        fail("block type %d, length %d of %d bytes" % (type_id, total, len(data)))
    (part1_length,) = struct.unpack_from("<I", data, 20)
    part1 = data[24:24 + part1_length]
    (part2_length,) = struct.unpack_from("<I", data, 24 + part1_length)
    (check,) = struct.unpack_from("<I", data, 28 + part1_length)
    if part2_length != 4 or 32 + part1_length != len(data):
        fail("part 2 of %d bytes" % part2_length)

    at = 0
    texts = []
    for _ in range(2):
        (n,) = struct.unpack_from("<i", part1, at)
        texts.append(part1[at + 4:at + 4 + n - 1])
        if part1[at + 4 + n - 1] != 0:
            fail("text without its zero byte")
        at += 4 + n
    rights, user_id = struct.unpack_from("<ii", part1, at)
    if at + 8 != len(part1):
        fail("part 1 holds more than name, password, rights and id")
    if texts[0] != name:
        fail("name %r" % texts[0])
    if zlib.crc32(part1) != check:
        fail("check value %08x, CRC-32 of part 1 %08x" % (check, zlib.crc32(part1)))

    stored = texts[1].decode("ascii")
    m = re.fullmatch(r"pbkdf2-sha256\$(\d+)\$([0-9a-f]{32})\$([0-9a-f]{64})", stored)
    if not m:
        fail("password text is not a hash record")
    count, salt, digest = int(m.group(1)), bytes.fromhex(m.group(2)), bytes.fromhex(m.group(3))
    if count < 600000:
        fail("only %d iterations" % count)
    if not hmac.compare_digest(hashlib.pbkdf2_hmac("sha256", password, salt, count), digest):
        fail("the hash is not PBKDF2-HMAC-SHA256 of the password")
    if password in data:
        fail("the password is in the file")
    print("user file ok: id %d, rights %d, %d iterations, CRC-32 %08x" % (user_id, rights, count, check))


main()
