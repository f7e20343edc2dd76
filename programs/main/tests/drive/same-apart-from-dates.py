#!/usr/bin/python3
"""same-apart-from-dates.py FIRST SECOND: the two job files have the same length and differ only inside
stored dates (eight little-endian 16-bit fields: year, month, day of week, day, hour, minute, second,
milliseconds), each such field plausible in both files."""
import struct
import sys


def plausible(data, at):
    if at < 0 or at + 16 > len(data):
        return False
    year, month, weekday, day, hour, minute, second, ms = struct.unpack_from("<8H", data, at)
    return (1990 <= year <= 2200 and 1 <= month <= 12 and weekday <= 6 and 1 <= day <= 31 and hour < 24
            and minute < 60 and second < 60 and ms < 1000)


first = open(sys.argv[1], "rb").read()
second = open(sys.argv[2], "rb").read()
if len(first) != len(second):
    print(f"the files differ in length: {len(first)} and {len(second)} bytes")
    sys.exit(1)
differing = [i for i in range(len(first)) if first[i] != second[i]]
dates = set()
for i in differing:
    start = next((s for s in range(i - 15, i + 1) if plausible(first, s) and plausible(second, s)), None)
    if start is None:
        print(f"byte {i} differs outside any date: {first[i]:#04x} and {second[i]:#04x}")
        sys.exit(1)
    dates.add(start)
print(f"{len(first)} bytes, {len(differing)} differing, all inside {len(dates)} date(s)")
