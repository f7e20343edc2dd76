#!/usr/bin/env python3
"""The census of the dictionary numbers the code shows, checked against the reviewed table of shared numbers
and against the rules for box titles.

It reads the sources outside tests, fuzz and bench: the numbers handed to DictionaryText,
TheDictionary().text and the files' own text functions (a function handing its int parameter to one of
them), every call of a message function or of a wrapper (a function handing one of its parameters on as a
box's text or caption, followed one level deep) with the numbers of its text and caption and its buttons and
icon, and the "^N" of the resource scripts. It writes the census to OUTPUT and fails when
- a number with two or more use sites has no row in the table, a row's sites differ from the census's, or a
  row names a number the census no longer finds shared;
- a box's caption holds '&' or a tab, ends in "...", is a button word or the unknown-value text, or a box
  with a question's buttons or a warning or question icon is titled "Error" or "Information".
The item classes' labels, choices and special values are listed but not counted as sites to review.

Usage: dictionary-uses.py SOURCE_DIR DICTIONARY_TEXT_FORM TABLE OUTPUT [EXTRA_SOURCE...]"""
import os
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
texts = pathlib.Path(sys.argv[2]).read_text(encoding="latin-1").split("\n")
table_path, output = pathlib.Path(sys.argv[3]), pathlib.Path(sys.argv[4])
# --rows rewrites the table from the census, keeping the meanings already reviewed (new rows take the
# text, to be reviewed).
write_rows = "--rows" in sys.argv[5:]
extra = [pathlib.Path(p) for p in sys.argv[5:] if p != "--rows"]


def text_of(number):
    """The English text of a number from the built dictionary's text form (message N on line N + 1)."""
    if 0 <= number < len(texts):
        line = texts[number].strip()
        match = re.match(r'"((?:[^"\\]|\\.)*)"', line)
        if match:
            return match.group(1).replace("\\n", "\n").replace("\\t", "\t").replace('\\"', '"')
    return None


SKIPPED = {"tests", "fuzz", "bench", "benchmarks", "build", ".git", "drive"}
# The item classes: their labels, choices and special values are their own business.
ITEM_CLASS_FOLDERS = ("items/rectangular/", "items/round/", "items/transitions/", "items/branches/",
                      "items/further/", "items/nonduct/", "items/components/")


def sources():
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders if d not in SKIPPED and not d.startswith("build")
                               and not d.startswith("."))
        for name in sorted(files):
            if name.endswith((".cpp", ".h", ".rc")):
                yield pathlib.Path(folder) / name


def strip_comments(code):
    """Comments become blanks (line numbers and string literals stay)."""
    out, i, n = [], 0, len(code)
    while i < n:
        c = code[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and code[j] != c and code[j] != "\n":
                j += 2 if code[j] == "\\" else 1
            out.append(code[i:j + 1])
            i = j + 1
        elif code.startswith("//", i):
            j = code.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif code.startswith("/*", i):
            j = code.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * code.count("\n", i, j))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def call_arguments(code, start):
    """The arguments of the call whose '(' is at start, split at top-level commas, and the end offset."""
    depth, args, current, i, n = 0, [], [], start, len(code)
    while i < n:
        c = code[i]
        if c in "\"'":
            j = i + 1
            while j < n and code[j] != c:
                j += 2 if code[j] == "\\" else 1
            current.append(code[i:j + 1])
            i = j + 1
            continue
        if c in "([{":
            depth += 1
            if depth == 1:
                i += 1
                continue
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append("".join(current).strip())
                return args, i
        elif c == "," and depth == 1:
            args.append("".join(current).strip())
            current = []
            i += 1
            continue
        current.append(c)
        i += 1
    return args, n


ENUM_VALUE = re.compile(r"\b([A-Za-z_]\w*)\s*=\s*(\d+)\b")
ENUM_BLOCK = re.compile(r"\benum\b[^{;]*\{([^}]*)\}")
CONSTEXPR = re.compile(r"\bconstexpr\s+(?:unsigned\s+)?(?:int|long)\s+([A-Za-z_]\w*)\s*=\s*(\d+)\s*;")


def constants_of(code):
    found = {}
    for block in ENUM_BLOCK.finditer(code):
        for name, value in ENUM_VALUE.findall(block.group(1)):
            found[name] = int(value)
    for name, value in CONSTEXPR.findall(code):
        found[name] = int(value)
    return found


FUNCTION_HEAD = re.compile(r"(?m)^(?:[\w:<>,*&~ ]+?[\s*&])?([A-Za-z_][\w:~]*)\s*\(([^;{}()]*(?:\([^()]*\)[^;{}()]*)*)\)"
                           r"\s*(?:const\s*)?(?:override\s*)?(?::[^{;]*)?\{")


members = set()   # names some class defines as a member function


def functions_of(code):
    """(name, parameter names, body start, body end) of the function definitions of a file."""
    found = []
    for match in FUNCTION_HEAD.finditer(code):
        qualified = match.group(1)
        name = qualified.split("::")[-1]
        if name in ("if", "for", "while", "switch", "catch", "return", "sizeof"):
            continue
        params = []
        for part in match.group(2).split(","):
            part = part.split("=")[0].strip()
            words = re.findall(r"[A-Za-z_]\w*", part)
            if words:
                params.append(words[-1])
        open_at = match.end() - 1
        found.append((name, params, open_at, block_end(code, open_at)))
        if "::" in qualified:
            members.add(name)
    return found


def block_end(code, open_at):
    depth, i, n = 0, open_at, len(code)
    while i < n:
        c = code[i]
        if c in "\"'":
            j = i + 1
            while j < n and code[j] != c:
                j += 2 if code[j] == "\\" else 1
            i = j + 1
            continue
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                return i
        i += 1
    return n


# Message functions: name -> (text argument, caption argument or a fixed caption number, type argument or
# fixed flags).
MESSAGE_FUNCTIONS = {
    "ShowMessageBox": (2, 3, 4),
    "FoundationMessage": (0, 1, 2),
    "ShowInfoMessage": (1, ("fixed", 1041), ("fixed", 0x40)),
    "MessageQuery": (1, 3, 4),
}
DICTIONARY_CALLS = ["DictionaryText", "TheDictionary().text", "dictionary.text", "texts.text", "d.text"]
BUTTONS = {"MB_OK": 0, "HookOk": 0, "MB_OKCANCEL": 1, "HookOkCancel": 1, "MB_ABORTRETRYIGNORE": 2,
           "HookAbortRetryIgnore": 2, "MB_YESNOCANCEL": 3, "HookYesNoCancel": 3, "MB_YESNO": 4, "HookYesNo": 4,
           "MB_RETRYCANCEL": 5, "HookRetryCancel": 5}
ICONS = {"MB_ICONERROR": 0x10, "MB_ICONSTOP": 0x10, "MB_ICONHAND": 0x10, "HookIconError": 0x10,
         "MB_ICONQUESTION": 0x20, "HookIconQuestion": 0x20, "MB_ICONWARNING": 0x30, "MB_ICONEXCLAMATION": 0x30,
         "HookIconWarning": 0x30, "MB_ICONINFORMATION": 0x40, "MB_ICONASTERISK": 0x40, "HookIconInformation": 0x40}
BUTTON_NAMES = {0: "OK", 1: "OK/Cancel", 2: "Abort/Retry/Ignore", 3: "Yes/No/Cancel", 4: "Yes/No", 5: "Retry/Cancel"}
ICON_NAMES = {0: "no icon", 0x10: "error", 0x20: "question", 0x30: "warning", 0x40: "information"}


def flags_of(expression, constants):
    """(buttons, icon) of a type argument, or None when it is not written out at the call."""
    if isinstance(expression, tuple):
        return expression[1] & 0xF, expression[1] & 0xF0
    buttons, icon, known = 0, 0, False
    for token in re.findall(r"0x[0-9A-Fa-f]+|\d+|[A-Za-z_]\w*", expression):
        value = None
        if token in BUTTONS:
            buttons, known = BUTTONS[token], True
        elif token in ICONS:
            icon, known = ICONS[token], True
        elif re.fullmatch(r"0x[0-9A-Fa-f]+|\d+", token):
            value = int(token, 0)
        elif token in constants:
            value = constants[token]
        elif token in ("MB_TOPMOST", "MB_SETFOREGROUND", "MB_APPLMODAL", "MB_TASKMODAL", "MB_SYSTEMMODAL",
                       "unsigned", "static_cast"):
            continue
        else:
            return None
        if value is not None:
            buttons, icon, known = buttons | (value & 0xF), icon | (value & 0xF0), True
    return (buttons, icon) if known or expression.strip() == "" else None


class Census:
    def __init__(self):
        self.uses = {}       # number -> list of (file, constant, description)
        self.boxes = []      # (file, line, function, text numbers, caption numbers or literal, flags)
        self.faults = []

    def use(self, number, file, constant, what):
        self.uses.setdefault(number, []).append((file, constant, what))


census = Census()
files = list(sources()) + extra
codes = {}
for path in files:
    codes[path] = strip_comments(path.read_text(encoding="latin-1"))

# Constants the headers name for everyone (a name two headers give differently is left out).
shared_constants, clashes = {}, set()
for path, code in codes.items():
    if path.suffix == ".h":
        for name, value in constants_of(code).items():
            if name in shared_constants and shared_constants[name] != value:
                clashes.add(name)
            shared_constants[name] = value
for name in clashes:
    del shared_constants[name]


def relative(path):
    try:
        return str(path.relative_to(root))
    except ValueError:
        return str(path)


def file_constants(path):
    found = dict(shared_constants)
    partner = path.with_suffix(".h")
    if partner in codes and partner != path:
        found.update(constants_of(codes[partner]))
    found.update(constants_of(codes[path]))
    return found


def building(variable, body_before):
    """The statements before a call that build a local string."""
    name = re.escape(variable)
    return [m.group(0) for m in re.finditer(r"\b" + name + r"\s*(?:\.\s*(?:format|append|plus|assign)\s*\(|"
                                             r"\+?=[^=]|\()[^;]*;", body_before)]


# Text functions and wrappers, found over every file first.
text_functions = {}   # name -> parameter index
wrappers = {}         # name -> (text index or fixed, caption index or fixed, type index or fixed)
for path, code in codes.items():
    if path.suffix == ".rc":
        continue
    for name, params, start, end in functions_of(code):
        body = code[start:end]
        for index, param in enumerate(params):
            for call in DICTIONARY_CALLS:
                if re.search(re.escape(call) + r"\(\s*" + re.escape(param) + r"\s*\)", body):
                    if name not in MESSAGE_FUNCTIONS and name not in text_functions:
                        text_functions[name] = index
        if name in MESSAGE_FUNCTIONS:
            continue
        for function, (text_at, caption_at, type_at) in MESSAGE_FUNCTIONS.items():
            for match in re.finditer(r"\b" + function + r"\s*\(", body):
                args, _ = call_arguments(body, match.end() - 1)
                def param_at(at):
                    if isinstance(at, tuple) or at >= len(args):
                        return None
                    expression = args[at]
                    variable = re.fullmatch(r"([A-Za-z_]\w*)(?:\.c_str\(\))?", expression.strip())
                    if variable and variable.group(1) not in params:
                        expression = " ".join(building(variable.group(1), body[:match.start()]))
                    # The dictionary's own ".text(" is no parameter named text.
                    expression = re.sub(r"\.\s*text\s*\(", ".(", expression)
                    for index, param in enumerate(params):
                        if re.search(r"\b" + re.escape(param) + r"\b", expression):
                            return index
                    return None
                text_param, caption_param = param_at(text_at), param_at(caption_at)
                if text_param is None and caption_param is None:
                    continue
                type_param = param_at(type_at)
                wrappers.setdefault(name, (
                    text_param if text_param is not None else ("call", function, text_at, args),
                    caption_param if caption_param is not None else ("call", function, caption_at, args),
                    type_param if type_param is not None else ("call", function, type_at, args),
                    path))
# A wrapper takes the place of a text function of the same name.
for name in wrappers:
    text_functions.pop(name, None)
readers = {name: index for name, index in text_functions.items()}
number_call = re.compile(r"(?<![\w.>])(" + "|".join(re.escape(c) for c in DICTIONARY_CALLS + sorted(readers)) +
                         r")\s*\(\s*([A-Za-z_]\w*|\d+)\s*[,)]")


def numbers_in(expression, constants):
    """(number, constant) for each dictionary number an expression reads."""
    found = []
    for call, argument in number_call.findall(expression):
        if call in readers and readers[call] != 0:
            continue
        value = int(argument) if argument.isdigit() else constants.get(argument)
        if value is not None:
            found.append((value, argument if not argument.isdigit() else "#" + argument))
    return found


def resolve(expression, body_before, constants, bare_constants=False):
    """The numbers of a text or caption argument: read in the expression itself or, for a local string,
    in the statements before the call that build it. A bare constant counts where the wrapper reads it."""
    if isinstance(expression, tuple):
        return [(expression[1], "#%d" % expression[1])], None
    found = numbers_in(expression, constants)
    literal = None
    stripped = expression.strip()
    string = re.fullmatch(r'"((?:[^"\\]|\\.)*)"', stripped)
    if string:
        literal = string.group(1).replace("\\n", "\n")
    if bare_constants and re.fullmatch(r"[A-Za-z_]\w*|\d+", stripped):
        value = int(stripped) if stripped.isdigit() else constants.get(stripped)
        if value is not None:
            found.append((value, stripped if not stripped.isdigit() else "#" + stripped))
    if not found and not literal:
        variable = re.fullmatch(r"([A-Za-z_]\w*)(?:\.c_str\(\))?", stripped)
        if variable:
            for statement in building(variable.group(1), body_before):
                found.extend(numbers_in(statement, constants))
    return found, literal


# A wrapper that no header declares is its own file's.
declared = {name for name in wrappers if name not in members and
            any(p.suffix == ".h" and re.search(r"\b" + name + r"\s*\(", c) for p, c in codes.items())}
callees = dict((f, (t, c, k, None)) for f, (t, c, k) in MESSAGE_FUNCTIONS.items())
callees.update(wrappers)
callee_call = re.compile(r"(?<![\w.>:])(" + "|".join(re.escape(c) for c in sorted(callees)) + r")\s*\(")
LINE_OF = lambda code, offset: code.count("\n", 0, offset) + 1

for path, code in codes.items():
    name = relative(path)
    if path.suffix == ".rc":
        for number, line in enumerate(code.splitlines(), 1):
            for match in re.finditer(r'"\^(\d+)', line):
                census.use(int(match.group(1)), name, "script", "script line %d" % number)
        continue
    constants = file_constants(path)
    item_class = name.startswith(ITEM_CLASS_FOLDERS)
    functions = functions_of(code)
    for match in number_call.finditer(code):
        call, argument = match.group(1), match.group(2)
        if call in readers and readers[call] != 0:
            continue
        value = int(argument) if argument.isdigit() else constants.get(argument)
        if value is None:
            continue
        census.use(value, name, argument if not argument.isdigit() else "#" + argument,
                   "label" if item_class else "text")
    for match in callee_call.finditer(code):
            callee = match.group(1)
            text_at, caption_at, type_at, home = callees[callee]
            if home is not None and home != path and callee not in declared:
                continue
            start = match.start()
            enclosing = next(((f, s, e) for f, _, s, e in functions if s < start < e), None)
            if enclosing and enclosing[0] == callee:
                continue
            if callee in wrappers and enclosing and enclosing[0] in MESSAGE_FUNCTIONS:
                continue
            head = code[max(0, start - 200):start]
            if re.search(r"(?:void|int|bool|MessageAnswer|static|String)\s*$", head) or \
                    re.search(r"(?<!return)(?<!else)\b[A-Za-z_][\w:<>]*[\s*&]+$", head) and \
                    not re.search(r"\b(?:return|else|case|if|while|do)\s*$", head):
                continue   # a declaration, a definition or a variable of that name
            args, _ = call_arguments(code, match.end() - 1)
            body_before = code[enclosing[1]:start] if enclosing else code[:start]
            wrapped = callee in wrappers

            def argument(at):
                if isinstance(at, tuple) and at[0] == "fixed":
                    return at
                if isinstance(at, tuple):   # written inside the wrapper
                    return at[3][at[2]] if at[2] < len(at[3]) else ""
                return args[at] if at < len(args) else ""

            inner_constants = file_constants(home) if wrapped and home else constants
            text_expr, caption_expr, type_expr = argument(text_at), argument(caption_at), argument(type_at)
            text_numbers, text_literal = resolve(text_expr, body_before,
                                                 inner_constants if isinstance(text_at, tuple) else constants,
                                                 bare_constants=wrapped)
            caption_numbers, caption_literal = resolve(caption_expr, body_before,
                                                       inner_constants if isinstance(caption_at, tuple) else constants,
                                                       bare_constants=wrapped)
            flags = flags_of(type_expr, inner_constants if isinstance(type_at, tuple) else constants)
            line = LINE_OF(code, start)
            census.boxes.append((name, line, callee, text_numbers, caption_numbers, caption_literal, flags))
            for number, constant in text_numbers:
                census.use(number, name, constant, "box text")
            for number, constant in caption_numbers:
                census.use(number, name, constant, "box caption")

# The box rules.
BUTTON_WORDS = {"OK", "Cancel", "Yes", "No"} | {text_of(n) for n in (47, 48, 65, 66) if text_of(n)}
unknown, warning = text_of(251), text_of(274)
for name, line, callee, text_numbers, caption_numbers, caption_literal, flags in census.boxes:
    captions = [(text_of(n), "%d" % n) for n, _ in caption_numbers]
    if caption_literal is not None:
        captions.append((caption_literal, "literal"))
    where = "%s:%d (%s, text %s)" % (name, line, callee, ",".join(str(n) for n, _ in text_numbers) or "-")
    asks = flags is not None and (flags[0] in (1, 3, 4) or flags[1] in (0x20, 0x30))
    for caption, source in captions:
        if caption is None:
            census.faults.append("%s: caption %s has no text" % (where, source))
            continue
        shown = caption.replace("\n", "\\n")
        if "&" in caption or "\t" in caption or caption.rstrip().endswith("..."):
            census.faults.append('%s: caption %s "%s" is a menu text' % (where, source, shown))
        if caption.strip() in BUTTON_WORDS:
            census.faults.append('%s: caption %s "%s" is a button word' % (where, source, shown))
        if caption == unknown or source == "251":
            census.faults.append('%s: caption %s "%s" is the unknown-value text' % (where, source, shown))
        if caption.rstrip().endswith((".", "?", ":")) or "\n" in caption:
            census.faults.append('%s: caption %s "%s" is a sentence, not a title' % (where, source, shown))
        if flags is not None and flags[1] in (0x10, 0x40) and not asks and caption == warning:
            census.faults.append('%s: an %s notice is titled %s "%s"' % (where, ICON_NAMES[flags[1]], source, shown))
        if asks and caption.strip() in ("Error", "Information"):
            census.faults.append('%s: a %s box with the %s icon is titled %s "%s"' % (
                where, BUTTON_NAMES.get(flags[0], "?"), ICON_NAMES.get(flags[1], "?"), source, shown))

# The sites to review: every use outside the item classes' labels, by file and constant.
sites = {}
for number, uses in census.uses.items():
    if number == 0:
        continue
    reviewed = sorted({f if what.startswith("script") else "%s:%s" % (f, c) for f, c, what in uses
                       if what != "label"})
    if len(reviewed) >= 2:
        sites[number] = reviewed

rows = {}
if table_path.exists():
    for number, line in enumerate(table_path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 3 or not fields[0].isdigit():
            census.faults.append("%s:%d: a row is number, meaning and sites, tab-separated" % (table_path.name, number))
            continue
        rows[int(fields[0])] = (fields[1], sorted(s for s in fields[2].split(" ") if s))
if write_rows:
    with open(table_path, "w", encoding="utf-8") as out:
        out.write("# Every dictionary number the code shows at two or more sites: number, its one meaning, the sites\n"
                  "# reviewed for it (file:constant, or the resource script). Written by dictionary-uses.py --rows.\n")
        for number, reviewed in sorted(sites.items()):
            meaning = rows[number][0] if number in rows else (text_of(number) or "").replace("\n", " ").replace("\t", " ")
            out.write("%d\t%s\t%s\n" % (number, meaning, " ".join(reviewed)))
    rows = {number: (rows.get(number, ("",))[0], reviewed) for number, reviewed in sites.items()}
for number, reviewed in sorted(sites.items()):
    if number not in rows:
        census.faults.append('%d "%s" is shown at %d sites and has no row: %s' % (
            number, (text_of(number) or "").replace("\n", "\\n"), len(reviewed), " ".join(reviewed)))
    elif rows[number][1] != reviewed:
        added = sorted(set(reviewed) - set(rows[number][1]))
        gone = sorted(set(rows[number][1]) - set(reviewed))
        census.faults.append("%d: sites to review %s, sites gone %s" % (number, " ".join(added) or "-",
                                                                         " ".join(gone) or "-"))
for number in sorted(set(rows) - set(sites)):
    census.faults.append("%d: the table's row names a number the census no longer finds shared" % number)

with open(output, "w", encoding="utf-8") as out:
    for number in sorted(census.uses):
        out.write('%d\t"%s"\n' % (number, (text_of(number) or "").replace("\n", "\\n")))
        for file, constant, what in sorted(set(census.uses[number])):
            out.write("\t%s\t%s\t%s\n" % (file, constant, what))
    out.write("\n# boxes\n")
    for name, line, callee, text_numbers, caption_numbers, caption_literal, flags in census.boxes:
        out.write("%s:%d\t%s\ttext %s\tcaption %s\t%s\n" % (
            name, line, callee, ",".join(str(n) for n, _ in text_numbers) or "-",
            ",".join(str(n) for n, _ in caption_numbers) or (repr(caption_literal) if caption_literal else "-"),
            "%s, %s" % (BUTTON_NAMES.get(flags[0], "?"), ICON_NAMES.get(flags[1], "?")) if flags else "flags passed in"))

print("\n".join(census.faults))
print("-- %d numbers, %d box call sites, %d shared numbers, %d table rows, %d faults; census in %s" % (
    len(census.uses), len(census.boxes), len(sites), len(rows), len(census.faults), output))
sys.exit(1 if census.faults or len(census.boxes) < 350 else 0)
