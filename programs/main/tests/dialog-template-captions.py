#!/usr/bin/env python3
"""Every dialog template of the resource scripts TWMAIN links, read without running: its title and each
control's text, every "^N" resolved through the built text form of the dictionary. The listing goes to
dialog-templates.tsv (template, control id, kind, text) in the build folder and is compared with the
template rows of the reviewed table dialog-captions.tsv: a text unlike its row, a text without a row and a
row that no template showed fail. So do, whatever the table says, a title holding '&' or ending in "...",
and a group of the frame's settings dialogs headed by an item option's label (the item classes' choices
keep their numbers) unless its row says what the group holds, where the text fits both.
This reaches the dialogs that only another dialog's buttons open.
Usage: dialog-template-captions.py SOURCE_DIR BUILD_DIR [TABLE]"""
import pathlib
import re
import sys

source, build = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
table_path = pathlib.Path(sys.argv[3]) if len(sys.argv) > 3 else source / "programs/main/tests/dialog-captions.tsv"
TEMPLATE = "template "   # a table row of a template: its dialog column is "template <id>"

# The text form holds message N on line N + 1: the quoted text, then its symbol after "//".
texts = (build / "dictionary/diction-text.ary").read_text(encoding="latin-1").split("\n")
quoted = re.compile(r'\s*"((?:[^"\\]|\\.)*)"')
ESCAPES = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\"}


def message(number):
    if number + 1 >= len(texts):
        return None
    found = quoted.match(texts[number])
    if not found:
        return None
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), found.group(1))


def linked_scripts():
    """The .rc files whose compiled resources TWMAIN's link line takes, as the build files name them."""
    for line in (build / "build.ninja").read_text(encoding="latin-1").splitlines():
        if line.startswith("build programs/main/TWMAIN.exe:"):
            names = re.findall(r"\.dir/(\S+\.rc)\.res", line)
            return [source / name for name in dict.fromkeys(names)]
    return []


def statements(lines):
    """The statements of a template's body, a statement that goes on over the next lines joined."""
    joined = []
    for line in lines:
        text = line.strip()
        if not text or text.startswith("//"):
            continue
        if joined and not re.match(r"[A-Z][A-Z0-9]*\s", text):
            joined[-1] += " " + text
        else:
            joined.append(text)
    return joined


def resolved(text):
    """A template text as the dialog shows it: each "^N" is message N, one without a text stays."""
    text = text.replace('""', '"')

    def text_of(found):
        shown = message(int(found.group(1)))
        return shown if shown is not None else found.group(0)
    return re.sub(r"\^(\d+)", text_of, text)


def plain(text):
    """A control's text as drawn: a single '&' marks the key and is not shown."""
    return re.sub(r"&(.)", r"\1", text)


TEXT_FIRST = {"LTEXT", "RTEXT", "CTEXT", "PUSHBUTTON", "DEFPUSHBUTTON", "GROUPBOX", "AUTOCHECKBOX", "CHECKBOX",
              "AUTORADIOBUTTON", "RADIOBUTTON", "AUTO3STATE", "STATE3", "ICON", "PUSHBOX", "CONTROL"}
NO_TEXT = {"EDITTEXT", "COMBOBOX", "LISTBOX", "SCROLLBAR"}
# The labels the item classes give their choice options, where the sources write the number itself.
option_labels = set()
for code in (source / "items").rglob("*.cpp"):
    for found in re.finditer(r"new ChoiceOption\(\s*[\w:]+\s*,\s*[\w:-]+\s*,\s*(\d+)\s*,",
                             code.read_text(encoding="latin-1")):
        option_labels.add(int(found.group(1)))

item = re.compile(r'(\w+)\s+(?:"((?:[^"]|"")*)"\s*,\s*)?([\w-]+)\s*(?:,\s*"([^"]*)")?')


def read_templates(script):
    rows = []
    lines = script.read_text(encoding="latin-1").splitlines()
    at = 0
    while at < len(lines):
        head = re.match(r"\s*(\w+)\s+DIALOGEX\b", lines[at])
        at += 1
        if not head:
            continue
        template = head.group(1)
        title = None
        while at < len(lines) and lines[at].strip() != "BEGIN":
            caption = re.match(r'\s*CAPTION\s+"((?:[^"]|"")*)"', lines[at])
            if caption:
                title = resolved(caption.group(1))
            at += 1
        body = []
        at += 1
        while at < len(lines) and lines[at].strip() != "END":
            body.append(lines[at])
            at += 1
        if title is not None:
            rows.append((template, "title", "CAPTION", title))
        statics = 0
        for statement in statements(body):
            found = item.match(statement)
            if not found or (found.group(1) not in TEXT_FIRST and found.group(1) not in NO_TEXT):
                continue
            kind, text, control, window_class = found.groups()
            if kind in NO_TEXT or text is None:
                continue
            if kind == "CONTROL":
                kind = window_class or kind
            shown = resolved(text)
            if kind == "ICON" or not shown:
                continue
            if control in ("-1", "IDC_STATIC"):
                statics += 1
                control = "-1" if statics == 1 else f"-1#{statics}"
            labels = [int(n) for n in re.findall(r"\^(\d+)", text) if int(n) in option_labels]
            if kind == "GROUPBOX" and labels and script.name == "frame.rc":
                group_clashes.append(((template, control),
                                      f"{script.relative_to(source).as_posix()}: {template} group \"{shown}\" "
                                      f"is headed by the item option label ^{labels[0]}"))
            rows.append((template, control, kind, plain(shown)))
    return rows


def field(text):
    return text.replace("\t", "\\t").replace("\n", "\\n")


failures = []
group_clashes = []
listing = []
for script in linked_scripts():
    for template, control, kind, text in read_templates(script):
        listing.append((template, control, kind, field(text), script.relative_to(source).as_posix()))
out = build / "dialog-templates.tsv"
out.write_text("template\tcontrol id\tkind\ttext\n" +
               "".join(f"{t}\t{c}\t{k}\t{x}\n" for t, c, k, x, _ in listing), encoding="latin-1")

# The table: dialog, opened by, page, control, caption, what it does where the number reads otherwise.
table = {}
kept = set()
for number, line in enumerate(table_path.read_text(encoding="latin-1").splitlines()[1:], 2):
    fields = line.split("\t")
    if len(fields) >= 5 and fields[0].startswith(TEMPLATE):
        table[(fields[0][len(TEMPLATE):], fields[3])] = fields[4]
        if len(fields) >= 6 and fields[5].strip():
            kept.add((fields[0][len(TEMPLATE):], fields[3]))

seen = set()
templates = set()
for template, control, kind, text, script in listing:
    templates.add(template)
    key = (template, control)
    where = f"{script}: {template} {control} ({kind}) \"{text}\""
    if key in seen:
        failures.append(f"{where}: a second control of that id")
    seen.add(key)
    if control == "title" and ("&" in text or text.endswith("...")):
        failures.append(f"{where}: a title holding '&' or ending in \"...\"")
    if key not in table:
        failures.append(f"{where} has no row")
    elif table[key] != text:
        failures.append(f"{where} should say \"{table[key]}\"")
for key, text in sorted(table.items()):
    if key not in seen:
        failures.append(f"template {key[0]} {key[1]} \"{text}\": no template showed it")

failures += [why for key, why in group_clashes if key not in kept]
print("\n".join(failures))
print(f"-- {len(templates)} templates, {len(listing)} texts, {len(failures)} faults; listing in {out}")
sys.exit(1 if failures or not templates else 0)
