#!/usr/bin/python3
"""transcoda's conversions against iconv, on a corpus of every character of OpenCC's character tables.

For each conversion type the expected file is made by iconv: the source decoded to UTF-8, each character
given the form of the table (its first candidate that iconv encodes in the target code page), and encoded
character by character; where iconv refuses a character, or needs another number of bytes for it, the
target's question mark stands ('?' for one byte, the full-width one for two). The converter's output must
equal it byte for byte (cmp -l), with the input's size and line ends. The agreement with OpenCC's own
converter (phrases and all) is printed, not judged.

Usage: check_corpus.py --tables DIR --work DIR --converter EXE -- WINE-RUNNER...
"""

import argparse
import os
import subprocess
import sys

CRLF = "\r\n"
ASCII_LINES = [
    "".join(chr(c) for c in range(0x20, 0x7F)),
    "Tab\there, digits 0123456789, the end of a sentence.",
    "",
    "@[\\]^_`{|}~ stay as they are",
]
PHRASE_SAMPLE = 150


def read_table(path):
    table = {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            key, _, candidates = line.rstrip("\r\n").partition("\t")
            table[key] = candidates.split(" ")
    return table


def iconv(data, source, target, omit=False):
    args = ["iconv"] + (["-c"] if omit else []) + ["-f", source, "-t", target]
    done = subprocess.run(args, input=data, capture_output=True)
    if done.returncode != 0 and not omit:
        sys.exit(f"iconv -f {source} -t {target} failed: {done.stderr.decode(errors='replace')}")
    return done.stdout


def encodings(characters, codeset):
    """Each character's bytes in codeset by iconv, b'' where iconv refuses it."""
    characters = sorted(characters)
    lines = iconv("\n".join(characters).encode() + b"\n", "UTF-8", codeset, omit=True).split(b"\n")[:-1]
    if len(lines) != len(characters):
        sys.exit(f"iconv to {codeset}: {len(lines)} lines for {len(characters)} characters")
    return dict(zip(characters, lines))


def choose(table, encoded):
    """The table's form for a code page: the first candidate that iconv encodes there."""
    chosen = {}
    for key, candidates in table.items():
        pick = next((c for c in candidates if len(c) == 1 and encoded.get(c)), None)
        if len(key) == 1 and pick is not None:
            chosen[key] = pick
    return chosen


def phrases(work, name, encoded):
    text = os.path.join(work, name + ".txt")
    subprocess.run(["opencc_dict", "-i", f"/usr/share/opencc/{name}.ocd2", "-o", text, "-f", "ocd2", "-t", "text"],
                   check=True)
    keys = sorted(read_table(text))
    step = max(1, len(keys) // PHRASE_SAMPLE)
    return [k for k in keys[::step] if all(encoded.get(c) for c in k)]


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def line_ends(data):
    at, ends = 0, []
    while (at := data.find(b"\r\n", at)) >= 0:
        ends.append(at)
        at += 2
    return ends


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tables", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--converter", required=True)
    parser.add_argument("runner", nargs="+")
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)

    st = read_table(os.path.join(args.tables, "STCharacters.txt"))
    ts = read_table(os.path.join(args.tables, "TSCharacters.txt"))
    characters = {c for t in (st, ts) for k, v in t.items() for c in [k] + v if len(c) == 1 and ord(c) < 0x10000}
    big5 = encodings(characters, "CP950")
    gb = encodings(characters, "CP936")
    ts_big5 = phrases(args.work, "TSPhrases", big5)
    ts_gb = phrases(args.work, "TSPhrases", gb)
    st_gb = phrases(args.work, "STPhrases", gb)

    def corpus(name, encoded, phrase_lines, codeset):
        lines = ASCII_LINES + sorted(c for c in characters if encoded[c]) + phrase_lines + ["end"]
        data = iconv(CRLF.join(lines).encode(), "UTF-8", codeset)
        path = os.path.join(args.work, name)
        with open(path, "wb") as out:
            out.write(data)
        return path, len(ASCII_LINES), len(lines) - len(phrase_lines) - 1

    big5_corpus = corpus("corpus-big5.txt", big5, ts_big5, "CP950")
    gb_corpus = corpus("corpus-gb.txt", gb, st_gb + ts_gb, "CP936")
    # type: (corpus, source codeset, target codeset, table, OpenCC configuration)
    runs = {
        4: (big5_corpus, "CP950", "CP936", choose(ts, gb), "t2s.json"),
        3: (gb_corpus, "CP936", "CP950", choose(st, big5), "s2t.json"),
        1: (gb_corpus, "CP936", "CP936", choose(ts, gb), "t2s.json"),
        0: (gb_corpus, "CP936", "CP936", choose(st, gb), "s2t.json"),
    }
    outputs = {t: os.path.join(args.work, f"type{t}.out") for t in runs}
    command = args.runner + [args.converter]
    for t, run in runs.items():
        command += [str(t), windows_path(run[0][0]), windows_path(outputs[t])]
    converted = subprocess.run(command, capture_output=True)
    if converted.returncode != 0:
        sys.exit(f"the converter failed ({converted.returncode}): {converted.stderr.decode(errors='replace')}")

    failed = False
    for t, ((source, ascii_lines, phrases_from), source_set, target_set, table, config) in runs.items():
        data = open(source, "rb").read()
        text = iconv(data, source_set, "UTF-8").decode()
        mapped = "".join(table.get(c, c) for c in text)
        target_bytes = encodings(set(mapped) - {"\r", "\n"}, target_set)
        wide_mark = encodings({"\uff1f"}, target_set)["\uff1f"]
        expected = bytearray()
        for original, c in zip(text, mapped):
            width = 1 if ord(original) < 0x80 else 2
            code = c.encode() if c in "\r\n" else target_bytes[c]
            expected += code if len(code) == width else (b"?" if width == 1 else wide_mark)
        expected_path = os.path.join(args.work, f"type{t}.expected")
        with open(expected_path, "wb") as out:
            out.write(expected)
        output = open(outputs[t], "rb").read()

        problems = []
        if len(output) != len(data):
            problems.append(f"size {len(output)}, the input has {len(data)}")
        if line_ends(output) != line_ends(data):
            problems.append("the line ends moved")
        compared = subprocess.run(["cmp", "-l", expected_path, outputs[t]], capture_output=True, text=True)
        if compared.returncode != 0:
            listing = (compared.stdout + compared.stderr).splitlines()
            problems.append(f"{len(listing)} bytes differ from iconv's (cmp -l):\n    " + "\n    ".join(listing[:20]))
        status = "FAILED" if problems else "ok"
        print(f"type {t} ({source_set} -> {target_set}): {len(data)} bytes, {phrases_from - ascii_lines} "
              f"characters: {status}")
        for p in problems:
            print("  " + p)
        failed = failed or bool(problems)

        # What OpenCC's own converter makes of the same text, phrases included: printed for the record.
        opencc = subprocess.run(["opencc", "-c", config], input=text.encode(), capture_output=True, check=True)
        theirs = opencc.stdout.decode().split(CRLF)
        ours = iconv(output, target_set, "UTF-8").decode().split(CRLF)
        source_lines = text.split(CRLF)
        single = range(ascii_lines, phrases_from)
        phrase = range(phrases_from, len(source_lines) - 1)
        same_single = sum(ours[i] == theirs[i] for i in single)
        same_phrase = [i for i in phrase if ours[i] == theirs[i]]
        print(f"  agreement with opencc -c {config}: {same_single} of {len(single)} characters, "
              f"{len(same_phrase)} of {len(phrase)} phrases")
        for i in [i for i in phrase if ours[i] != theirs[i]][:8]:
            print(f"    {source_lines[i]}: ours {ours[i]}, opencc {theirs[i]}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
