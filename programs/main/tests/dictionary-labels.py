#!/usr/bin/env python3
"""Every label, choice, special-value and part-title message that an itemrun case lists in its summary
(its "label" lines) has a text in the built dictionary: a message without one shows as an empty label in the
item window and in the data-entry template export. A listed dimension without a label and without a text
of its own counts as a miss too.
Usage: dictionary-labels.py CASES_DIR DICTIONARY_TEXT_FORM [--awaiting FILE] [--without N,N,...]
--awaiting names the class and message pairs still left without a text ("CLASS NUMBER" a line, '#' begins
a comment; a quoted text in the comment marks a number whose text was written for another use, as the item
window's check reads it): they are passed over, and a pair with no quoted text whose number has a text
meanwhile is reported, as is a pair after the line "summaries" (those the item window does not show) that
no summary lists, so that the list only shrinks.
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
awaiting = set()
summaries_only = set()
if "--awaiting" in args:
    at = args.index("--awaiting")
    after_marker = False
    for line in pathlib.Path(args[at + 1]).read_text().splitlines():
        words, _, comment = line.partition("#")
        if words.strip() == "summaries":
            after_marker = True
            continue
        words = words.split()
        if len(words) >= 2 and '"' not in comment:
            awaiting.add((words[0], int(words[1])))
            if after_marker:
                summaries_only.add((words[0], int(words[1])))
    args = args[:at] + args[at + 2:]
cases, text_form = pathlib.Path(args[0]), pathlib.Path(args[1])

# The text form holds message N on line N + 1: the quoted text, then its symbol after "//".
lines = text_form.read_text(encoding="latin-1").split("\n")
known = {n for n, line in enumerate(lines) if line.strip().startswith('"') and not line.strip().startswith('"" ')}
known -= without

entry = re.compile(r"^label (parameter|option) (\d+) (-?\d+)(?: choices((?: -?\d+)*))?(?: specials((?: -?\d+)*))?$")
misses = {}
listed = set()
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
            kind, index, label, choices, specials = match.groups()
            found = [(f"{kind} {index} label", int(label))]
            found += [(f"{kind} {index} choice", int(n)) for n in (choices or "").split()]
            found += [(f"{kind} {index} special value", int(n)) for n in (specials or "").split()]
        for role, number in found:
            looked += 1
            listed.add((where[0], number))
            # -1: the dimension shows a text of its own.
            if number == -1 or (where[0], number) in awaiting:
                continue
            if number not in known:
                misses.setdefault((where, number), (role, summary.parent.name))

for ((klass, pattern), number), (role, case) in sorted(misses.items(), key=lambda m: (m[0][0], m[0][1])):
    print(f"class {klass} pattern {pattern}: {role} {number} has no text (case {case})")
texted = sorted((int(klass), number) for klass, number in awaiting if number in known)
for klass, number in texted:
    print(f"class {klass} message {number} has a text now: its line leaves the list awaiting texts")
# The item window's check finds the stale pairs of its own part of the list; these are the summaries'.
unseen = sorted((int(klass), number) for klass, number in summaries_only - listed)
for klass, number in unseen:
    print(f"class {klass} message {number} is listed by no summary: its line leaves the list awaiting texts")
print(f"-- {looked} messages in {len(summaries)} summaries, {len(misses)} without a text")
sys.exit(1 if misses or texted or unseen or not looked else 0)
