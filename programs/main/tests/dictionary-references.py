#!/usr/bin/env python3
"""Every dictionary reference ("^1408") of the resource scripts names a message the built dictionary has a
text for: a reference without one shows as an empty menu item or label.
Usage: dictionary-references.py SOURCE_DIR DICTIONARY_TEXT_FORM"""
import os
import pathlib
import re
import sys

source, text_form = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
# The text form holds message N on line N + 1: the quoted text, then its symbol after "//".
texts = text_form.read_text(encoding="latin-1").split("\n")
known = {n for n, line in enumerate(texts) if line.strip().startswith('"') and not line.strip().startswith('"" ')}
reference = re.compile(r'"\^(\d+)')



def resource_scripts(root):
    """The .rc files of the sources; build folders are not walked (other tests change them meanwhile)."""
    for folder, subfolders, files in os.walk(root):
        if pathlib.Path(folder) == root:
            subfolders[:] = [d for d in subfolders if not d.startswith("build") and not d.startswith(".")]
        for name in files:
            if name.endswith(".rc"):
                yield pathlib.Path(folder) / name


scripts = sorted(resource_scripts(source))
missing = []
count = 0
for script in scripts:
    for number, line in enumerate(script.read_text(encoding="latin-1").splitlines(), 1):
        for match in reference.finditer(line):
            count += 1
            if int(match.group(1)) not in known:
                missing.append(f"{script.relative_to(source)}:{number}: ^{match.group(1)} has no text")
print("\n".join(missing))
print(f"-- {count} references in {len(scripts)} resource scripts, {len(missing)} without a text")
sys.exit(1 if missing or not count else 0)
