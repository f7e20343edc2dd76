#!/usr/bin/python3
"""word-address-grammar.py FILE...: every line of each program is a remark in parentheses, "%", or words of
a letter and a signed number, with or without blanks between them."""
import re
import sys

WORD_LINE = re.compile(r"^\s*(?:[A-Z]\s*[+-]?(?:\d+\.?\d*|\.\d+)\s*)+$")
REMARK_LINE = re.compile(r"^\([^()]*\)$")

failures = 0
for path in sys.argv[1:]:
    with open(path, "rb") as f:
        data = f.read()
    if b"\n" in data.replace(b"\r\n", b""):
        print(f"{path}: a line ends without a carriage return")
        failures += 1
    for number, line in enumerate(data.decode("latin-1").split("\r\n"), 1):
        if line == "" or line == "%" or REMARK_LINE.match(line) or WORD_LINE.match(line):
            continue
        print(f"{path}:{number}: not a word-address line: {line!r}")
        failures += 1
    print(f"{path}: checked")
sys.exit(1 if failures else 0)
