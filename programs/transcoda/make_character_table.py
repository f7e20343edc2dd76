#!/usr/bin/python3
"""Writes the character table of transcoda's conversion layer as a C++ source.

Input: OpenCC's simplified-to-traditional and traditional-to-simplified character tables in text form
(`opencc_dict -f ocd2 -t text`: one character, a tab, its candidates separated by spaces). For each target
code page the table keeps, per character, the first candidate that the code page encodes; a character whose
chosen candidate is itself, or that has no encodable candidate, stays out of the table and is kept as it is.

Usage: make_character_table.py ST.txt TS.txt OUTPUT.cpp
"""

import sys


def read_table(path):
    table = []
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\r\n")
            if not line:
                continue
            key, tab, candidates = line.partition("\t")
            if not tab or not candidates:
                sys.exit(f"{path}:{number}: expected a character, a tab and its candidates")
            table.append((key, candidates.split(" ")))
    return table


def encodes(character, codec):
    try:
        character.encode(codec)
        return True
    except UnicodeEncodeError:
        return False


def single_bmp(text):
    # Both code pages live in the basic plane; one UTF-16 unit is one character there.
    return len(text) == 1 and ord(text) < 0x10000


def choose(table, codec):
    pairs = {}
    for key, candidates in table:
        if not single_bmp(key):
            continue
        chosen = next((c for c in candidates if single_bmp(c) and encodes(c, codec)), None)
        if chosen is not None and chosen != key:
            pairs[ord(key)] = ord(chosen)
    return sorted(pairs.items())


def array(name, pairs):
    rows = [f"    {{0x{k:04X}, 0x{v:04X}}}," for k, v in pairs]
    return "\n".join([f"constexpr CharacterPair {name}[] = {{"] + rows + ["};"])


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    simplified_to_traditional = read_table(sys.argv[1])
    traditional_to_simplified = read_table(sys.argv[2])
    tables = [
        ("simplifiedToTraditionalGbk", choose(simplified_to_traditional, "gbk")),
        ("simplifiedToTraditionalBig5", choose(simplified_to_traditional, "cp950")),
        ("traditionalToSimplifiedGbk", choose(traditional_to_simplified, "gbk")),
    ]
    for name, pairs in tables:
        if len(pairs) < 1000:
            sys.exit(f"{name}: only {len(pairs)} characters; is the OpenCC data complete?")
    parts = [
        "// Written at build time by make_character_table.py from OpenCC's character tables (Apache-2.0).",
        '#include "programs/transcoda/CharacterTable.h"',
        "",
        "namespace transcoda {",
        "",
        "namespace {",
        "",
    ]
    for name, pairs in tables:
        parts += [array(name + "Pairs", pairs), ""]
    parts += ["} // namespace", ""]
    for name, _ in tables:
        parts.append(f"const std::span<const CharacterPair> {name}({name}Pairs);")
    parts += ["", "} // namespace transcoda", ""]
    with open(sys.argv[3], "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(parts))


if __name__ == "__main__":
    main()
