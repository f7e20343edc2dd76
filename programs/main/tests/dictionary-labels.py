#!/usr/bin/env python3
"""Every label, choice, special-value and part-title message that an itemrun case lists in its summary
(its "label" lines) has a text in the built dictionary: a message without one shows as an empty label in the
item window and in the data-entry template export. A listed dimension without a label and without a text
of its own counts as a miss too.
Usage: dictionary-labels.py CASES_DIR DICTIONARY_TEXT_FORM [--pending FILE] [--without N,N,...]
--pending names the messages still left without a text (one number first on a line): they are passed
over, and one that has a text meanwhile is reported, so that the list only shrinks.
--without reads the dictionary as if those messages had no text (the check's own check)."""
import pathlib
import re
import sys

args = sys.argv[1:]
without = set()
if "--without" in args:
    at = args.index("--without")
    without = {int(n) for n in args[at + 1].split(",") if n}
    args = args[:at] + args[at + 2:]
pending = set()
if "--pending" in args:
    at = args.index("--pending")
    for line in pathlib.Path(args[at + 1]).read_text().splitlines():
        if line and not line.startswith("#"):
            pending.add(int(line.split()[0]))
    args = args[:at] + args[at + 2:]
cases, text_form = pathlib.Path(args[0]), pathlib.Path(args[1])

# The text form holds message N on line N + 1: the quoted text, then its symbol after "//".
lines = text_form.read_text(encoding="latin-1").split("\n")
known = {n for n, line in enumerate(lines) if line.strip().startswith('"') and not line.strip().startswith('"" ')}
known -= without

entry = re.compile(r"^label (parameter|option) (\d+) (-?\d+)(?: (?:specials|choices)((?: -?\d+)*))?$")
misses = {}
summaries = sorted(cases.glob("**/summary.txt"))
looked = 0
for summary in summaries:
    text = summary.read_text(encoding="latin-1").splitlines()
    head = dict(line.split(" ", 1) for line in text[:2] if " " in line)
    where = (head.get("class", "?"), head.get("pattern", "?"))
    # The harness's own fittings (99100 on) are no catalogue item: their dimensions go unlabelled.
    if where[0].isdigit() and int(where[0]) >= 99000:
        continue
    for line in text:
        if not line.startswith("label "):
            continue
        if line.startswith("label titles"):
            found = [("title", int(n)) for n in line.split()[2:]]
        else:
            match = entry.match(line)
            if not match:
                print(f"{summary}: a line not understood: {line!r}")
                sys.exit(1)
            kind, index, label, more = match.groups()
            found = [(f"{kind} {index} label", int(label))]
            what = "choice" if kind == "option" else "special value"
            found += [(f"{kind} {index} {what}", int(n)) for n in (more or "").split()]
        for role, number in found:
            looked += 1
            if number in pending:
                continue
            if number not in known:
                misses.setdefault((where, number), (role, summary.parent.name))

for ((klass, pattern), number), (role, case) in sorted(misses.items(), key=lambda m: (m[0][0], m[0][1])):
    print(f"class {klass} pattern {pattern}: {role} {number} has no text (case {case})")
texted = sorted(n for n in pending if n in known)
for n in texted:
    print(f"message {n} has a text now: take it off the pending list")
print(f"-- {looked} messages in {len(summaries)} summaries, {len(misses)} without a text")
sys.exit(1 if misses or texted or not looked else 0)
