#!/usr/bin/python3
"""Every item file of a new installation's catalogue holds what its item builds: each file is read from its
bytes alone (the item block's parameters and options), then itemrun builds the class and pattern from the
values the file holds (every input dimension, every option) on the installation's own
database, and every stored label, state, value and shown value must be the built item's.

The item block: int32 class id, uint32 length, uint32 part length, then int32 attachment version, pattern,
parameter-set version and class word, the parameter count and the parameter blocks (class 1000: label,
order key, float64 value, unit kind, state, the locked flag's block, the special-value flag, a count and
that many messages, a text (int32 length counting its zero, the characters), an attachment flag and its
block, group, float64 fallback), the option count and the option blocks (a range or integer option starts
with its float64 minimum and maximum, a choice option with a count and its choices; then label, order key,
float64 value, unit kind, kind, the special-value flag, a count and messages, group, keeps-value, the
locked flag's block).
Usage: check_catalogue_files.py INSTALLATION BUILD_DIR WINERUN [WINERUN ARGS...]
"""

import os
import struct
import subprocess
import sys
import tempfile

# The reducing tee with added branches, the reducer with rings of openings and the straight in sections.
ADDED_BY_COMMAND = {1302, 1316, 1324}

PARAMETER = 1000
RANGE_OPTIONS = (1008, 1007)
CHOICE_OPTION = 1002
PLAIN_OPTIONS = (251899, 13737, 1001)
SPECIAL = 1000000.0
STATES = {0: "input", 1: "secondary", 2: "hidden", 3: "calculated"}


class Reader:
    def __init__(self, data, at):
        self.data, self.at = data, at

    def i32(self):
        v = struct.unpack_from("<i", self.data, self.at)[0]
        self.at += 4
        return v

    def f64(self):
        v = struct.unpack_from("<d", self.data, self.at)[0]
        self.at += 8
        return v

    def ints(self):
        return [self.i32() for _ in range(self.i32())]

    def text(self):
        n = self.i32()
        raw = self.data[self.at:self.at + n]
        self.at += n
        return raw[:-1].decode("latin-1")

    def block(self):
        """A block's class id and where it ends; the reader stands at its first part's bytes."""
        class_id = self.i32()
        length = struct.unpack_from("<I", self.data, self.at)[0]
        end = self.at + 4 + length
        self.at += 8
        return class_id, end


def item_block(data):
    """The offset of the item's block: a class id whose one part starts with the item's header and, for
    an item with dimensions, a parameter block."""
    mark = struct.pack("<i", PARAMETER)
    first = data.find(mark)
    while first >= 32:
        at = first - 32
        class_id, length, part, _, _, _, _, count = struct.unpack_from("<iIIiiiii", data, at)
        if 1000 < class_id < 99000 and part == length - 4 and 0 < count < 500:
            return at
        first = data.find(mark, first + 1)
    # An item without dimensions: its header is followed by no parameter at all.
    for at in range(len(data) - 36):
        class_id, length, part, version, _, _, _, count = struct.unpack_from("<iIIiiiii", data, at)
        if 1000 < class_id < 99000 and part == length - 4 and 0 <= version < 10 and count == 0 \
                and at + 8 + length <= len(data):
            return at
    return None


def read_item(path):
    data = open(path, "rb").read()
    at = item_block(data)
    if at is None:
        raise ValueError("no item block")
    r = Reader(data, at)
    class_id, _ = r.block()
    r.i32()
    pattern = r.i32()
    r.i32()
    r.i32()
    parameters = []
    for _ in range(r.i32()):
        kind, end = r.block()
        assert kind == PARAMETER, "parameter block %d at %d" % (kind, r.at)
        label, _order, value, _unit, state = r.i32(), r.i32(), r.f64(), r.i32(), r.i32()
        r.at = r.block()[1]
        r.i32()
        r.ints()
        text = r.text()
        if r.i32():
            r.at = r.block()[1]
        r.i32()
        fallback = r.f64()
        parameters.append({"label": -1 if text else label, "value": value, "state": state, "fallback": fallback})
        r.at = end
    options = []
    for _ in range(r.i32()):
        kind, end = r.block()
        if kind in RANGE_OPTIONS:
            r.f64()
            r.f64()
        elif kind == CHOICE_OPTION:
            r.ints()
        elif kind not in PLAIN_OPTIONS:
            raise ValueError("option block of class %d" % kind)
        label, _order, value = r.i32(), r.i32(), r.f64()
        options.append({"label": label, "value": value})
        r.at = end
    return class_id, pattern, parameters, options


def number(value):
    text = "%.4f" % value
    return "0.0000" if text == "-0.0000" else text


def read_summary(path):
    parameters, options, labels, option_labels = {}, {}, {}, {}
    section = None
    with open(path, encoding="latin-1") as f:
        for line in f:
            words = line.split()
            if line.startswith("parameters "):
                section = "parameters"
            elif line.startswith("options "):
                section = "options"
            elif line.startswith("  ") and section == "parameters":
                shows = words[words.index("shows") + 1] if "shows" in words else None
                parameters[int(words[1])] = (words[2], words[3], shows)
            elif line.startswith("  ") and section == "options":
                options[int(words[0])] = words[3]
            else:
                section = None
                if line.startswith("label parameter "):
                    labels[int(words[2])] = int(words[3])
                elif line.startswith("label option "):
                    option_labels[int(words[2])] = int(words[3])
    return parameters, options, labels, option_labels


def differences(stored, built):
    _, _, parameters, options = stored
    got_parameters, got_options, labels, option_labels = built
    found = []
    for n, p in enumerate(parameters):
        if n not in got_parameters:
            found.append("dimension %d is not built" % n)
            continue
        state, value, shows = got_parameters[n]
        if STATES.get(p["state"], "?") != state:
            found.append("dimension %d stored %s, built %s" % (n, STATES.get(p["state"], "?"), state))
        if p["state"] != 2 and number(p["value"]) != value:
            found.append("dimension %d stored %s, built %s" % (n, number(p["value"]), value))
        if p["value"] >= SPECIAL and shows is not None and number(p["fallback"]) != shows:
            found.append("dimension %d stored showing %s, built showing %s" % (n, number(p["fallback"]), shows))
        if n in labels and labels[n] != p["label"]:
            found.append("dimension %d stored label %d, built %d" % (n, p["label"], labels[n]))
    for k, o in enumerate(options):
        if k in option_labels and option_labels[k] != o["label"]:
            found.append("option %d stored label %d, built %d" % (k, o["label"], option_labels[k]))
        if k in got_options and number(o["value"]) != got_options[k]:
            found.append("option %d stored %s, built %s" % (k, number(o["value"]), got_options[k]))
    return found


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    installation, build, winerun = sys.argv[1], sys.argv[2], sys.argv[3:]
    files = []
    for folder, _, names in os.walk(os.path.join(installation, "catalogue")):
        files += [os.path.join(folder, n) for n in names if n.upper().endswith(".ITM")]
    files.sort()
    work = tempfile.mkdtemp(prefix="catalogue-files.", dir=build)
    cases, stored, failures = os.path.join(work, "cases"), {}, 0
    os.mkdir(cases)
    database = "Z:" + os.path.join(os.path.abspath(installation), "database").replace("/", "\\")
    lines = []
    for i, path in enumerate(files):
        try:
            item = read_item(path)
        except (ValueError, AssertionError, struct.error) as problem:
            print("%s: not read: %s" % (os.path.relpath(path, installation), problem))
            failures += 1
            continue
        class_id, pattern, parameters, options = item
        name = "file%03d" % i
        stored[name] = (path, item)
        arguments = [str(class_id), str(pattern), "--database=" + database]
        # A class whose new item has no group or section: its file holds the one its command adds first.
        arguments += ["--command=1"] if class_id in ADDED_BY_COMMAND else []
        arguments += ["%d=%r" % (n, p["value"]) for n, p in enumerate(parameters) if p["state"] == 0]
        arguments += ["o:%d=%r" % (k, o["value"]) for k, o in enumerate(options)]
        lines.append("\t".join([name, "0"] + arguments))
    case_list = os.path.join(work, "cases.txt")
    with open(case_list, "w") as f:
        f.write("\n".join(lines) + "\n")
    batch = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "itemrun", "tests",
                         "itemrun-batch.sh")
    run = subprocess.run(["bash", batch, build, case_list, cases] + winerun, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, text=True)
    if run.returncode != 0:
        print(run.stdout[-2000:])
        print("the itemrun batch did not run")
        return 1
    for name, (path, item) in sorted(stored.items()):
        summary = os.path.join(cases, name, "summary.txt")
        where = os.path.relpath(path, installation)
        if not os.path.exists(summary):
            print("%s: itemrun wrote no summary" % where)
            failures += 1
            continue
        found = differences(item, read_summary(summary))
        if found:
            failures += 1
            print("%s (class %d pattern %d): %s" % (where, item[0], item[1], "; ".join(found[:6])))
    print("-- %d catalogue files, %d not as built" % (len(files), failures))
    if failures == 0:
        subprocess.run(["rm", "-rf", work])
    return 1 if failures or not files else 0


if __name__ == "__main__":
    sys.exit(main())
