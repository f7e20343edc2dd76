#!/usr/bin/python3
"""Our encoders against Debian's zint, an encoder we did not write.

For every symbology with one fixed pattern per text, the modules of our libraries' encoders (read through
barcode_modules, wide elements at zint's ratio: 2 modules, and 3 for Interleaved 2 of 5, which zint draws
only at 3:1) must equal those of `zint --dump` with the matching options.
Code 128 and GS1-128 may choose their sets otherwise than zint: ours must be no wider, must decode to the
same text through zbarimg (both drawn here from their modules), and must switch sets as the standard's
rules give on a table of texts. Texts that the symbologies refuse answer the libraries' statuses.

Usage: compare_with_zint.py BARCODE_MODULES_EXE WINERUN [WINERUN ARGS...]
"""
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image

CODE39, UPC, EAN, ITF, CODABAR, CODE93, CODE128, POSTNET = range(8)
CHECK, FULL_ASCII, START_STOP = 0x80, 0x20, 0x40
BAD_CHARACTER, BAD_LENGTH, BAD_CHECK = -4, -5, -6

PRINTABLE = "".join(chr(c) for c in range(32, 127))
CONTROL = "".join(chr(c) for c in range(0, 32)) + "\x7f"

# (family, options, our text, zint symbology, zint options, zint text)
FIXED = [
    (CODE39, 0, "A", "CODE39", [], "A"),
    (CODE39, 0, "AB12", "CODE39", [], "AB12"),
    (CODE39, 0, "0123456789", "CODE39", [], "0123456789"),
    (CODE39, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "CODE39", [], "ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
    (CODE39, 0, "-. $/+%", "CODE39", [], "-. $/+%"),
    (CODE39, START_STOP, "PART-0042", "CODE39", [], "PART-0042"),
    (CODE39, CHECK, "AB12", "CODE39", ["--vers=1"], "AB12"),
    (CODE39, CHECK, "CODE 39", "CODE39", ["--vers=1"], "CODE 39"),
    (CODE39, CHECK, "%%%%", "CODE39", ["--vers=1"], "%%%%"),
    (CODE39, FULL_ASCII, "ab", "EXCODE39", [], "ab"),
    # zint takes at most 85 characters of Code 39.
    (CODE39, FULL_ASCII, PRINTABLE[:32], "EXCODE39", [], PRINTABLE[:32]),
    (CODE39, FULL_ASCII, PRINTABLE[32:64], "EXCODE39", [], PRINTABLE[32:64]),
    (CODE39, FULL_ASCII, PRINTABLE[64:], "EXCODE39", [], PRINTABLE[64:]),
    (CODE39, FULL_ASCII, CONTROL, "EXCODE39", [], CONTROL),
    (CODE39, FULL_ASCII | CHECK, "Duct 12*", "EXCODE39", ["--vers=1"], "Duct 12*"),
    (CODE93, 0, "AB", "CODE93", [], "AB"),
    (CODE93, 0, "TEST93", "CODE93", [], "TEST93"),
    (CODE93, 0, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", "CODE93", [],
     "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%"),
    (CODE93, 0, PRINTABLE[:48], "CODE93", [], PRINTABLE[:48]),
    (CODE93, 0, PRINTABLE[48:], "CODE93", [], PRINTABLE[48:]),
    (CODE93, 0, CONTROL, "CODE93", [], CONTROL),
    (CODE93, CHECK, "hello world", "CODE93", [], "hello world"),
    (EAN, 0, "1234567", "EANX", [], "1234567"),
    (EAN, 0, "96385074", "EANX_CHK", [], "96385074"),
    (EAN, 0, "123456789012", "EANX", [], "123456789012"),
    (EAN, 0, "4006381333931", "EANX_CHK", [], "4006381333931"),
    (EAN, 0, "123456789012,12", "EANX", [], "123456789012+12"),
    (EAN, 0, "123456789012,99", "EANX", [], "123456789012+99"),
    (EAN, 0, "123456789012,51234", "EANX", [], "123456789012+51234"),
    (EAN, 0, "123456789012,00000", "EANX", [], "123456789012+00000"),
    (EAN, 0, "1234567,12", "EANX", [], "1234567+12"),
    (EAN, 0, "1234567,24680", "EANX", [], "1234567+24680"),
    (EAN, START_STOP, "0306406152", "ISBNX", [], "0306406152"),
    (EAN, START_STOP, "080442957X", "ISBNX", [], "080442957X"),
    (EAN, START_STOP, "080442957x", "ISBNX", [], "080442957X"),
    (EAN, START_STOP, "9780306406157", "ISBNX", [], "9780306406157"),
    (EAN, START_STOP, "0306406152,12345", "ISBNX", [], "0306406152+12345"),
    (UPC, 0, "01234567890", "UPCA", [], "01234567890"),
    (UPC, 0, "036000291452", "UPCA_CHK", [], "036000291452"),
    (UPC, 0, "01234567890,12", "UPCA", [], "01234567890+12"),
    (UPC, 0, "01234567890,54321", "UPCA", [], "01234567890+54321"),
    (UPC, 0, "123456", "UPCE", [], "123456"),
    (UPC, 0, "0123450", "UPCE", [], "0123450"),
    (UPC, 0, "1123451", "UPCE", [], "1123451"),
    (UPC, 0, "0123453", "UPCE", [], "0123453"),
    (UPC, 0, "0123454", "UPCE", [], "0123454"),
    (UPC, 0, "0123459", "UPCE", [], "0123459"),
    (UPC, 0, "01234565", "UPCE_CHK", [], "01234565"),
    (UPC, 0, "123456,12", "UPCE", [], "123456+12"),
    (ITF, 0, "1234", "C25INTER", [], "1234"),
    (ITF, 0, "12345", "C25INTER", [], "12345"),
    (ITF, 0, "0123456789", "C25INTER", [], "0123456789"),
    (ITF, CHECK, "1234567", "C25INTER", ["--vers=1"], "1234567"),
    (ITF, CHECK, "12345678", "C25INTER", ["--vers=1"], "12345678"),
    (CODABAR, 0, "A123B", "CODABAR", [], "A123B"),
    (CODABAR, 0, "A0123456789-$:/.+D", "CODABAR", [], "A0123456789-$:/.+D"),
    (CODABAR, 0, "C31117013206375D", "CODABAR", [], "C31117013206375D"),
    (CODABAR, 0, "b40156a", "CODABAR", [], "B40156A"),
    (CODABAR, 0, "T40156N", "CODABAR", [], "A40156B"),
    (CODABAR, 0, "40156", "CODABAR", [], "A40156B"),
    (CODABAR, CHECK, "A37859B", "CODABAR", ["--vers=1"], "A37859B"),
    (CODABAR, CHECK, "D1+2-3$4:5/6.7C", "CODABAR", ["--vers=1"], "D1+2-3$4:5/6.7C"),
    (POSTNET, 0, "12345", "POSTNET", [], "12345"),
    (POSTNET, 0, "123455", "POSTNET", [], "12345"),
    (POSTNET, 0, "12345-6789", "POSTNET", [], "123456789"),
    (POSTNET, 0, "12345678901", "POSTNET", [], "12345678901"),
]

# Texts a symbology refuses, with the status of the library.
REFUSED = [
    (CODE39, 0, "ab12", BAD_CHARACTER),
    (CODE39, 0, "A*B", BAD_CHARACTER),
    (CODE39, FULL_ASCII, "caf\xe9", BAD_CHARACTER),
    (CODE39, 0, "", BAD_LENGTH),
    (CODE93, 0, "\xe9", BAD_CHARACTER),
    (EAN, 0, "123456", BAD_LENGTH),
    (EAN, 0, "12345678901234", BAD_LENGTH),
    (EAN, 0, "1234567890129", BAD_CHECK),
    (EAN, 0, "12345671", BAD_CHECK),
    (EAN, 0, "12345A7", BAD_CHARACTER),
    (EAN, 0, "123456789012,123", BAD_LENGTH),
    (EAN, 0, "123456789012,1A", BAD_CHARACTER),
    (EAN, 0, "0306406153", BAD_CHECK),
    (EAN, 0, "030640615", BAD_CHECK),
    (UPC, 0, "036000291453", BAD_CHECK),
    (UPC, 0, "2123456", BAD_CHARACTER),
    (UPC, 0, "01234566", BAD_CHECK),
    (UPC, 0, "12345", BAD_LENGTH),
    (ITF, 0, "12A4", BAD_CHARACTER),
    (CODABAR, 0, "A12", BAD_CHARACTER),
    (CODABAR, 0, "A1X2B", BAD_CHARACTER),
    (CODABAR, 0, "AB", BAD_LENGTH),
    (POSTNET, 0, "1234", BAD_LENGTH),
    (POSTNET, 0, "123456", BAD_CHECK),
    (POSTNET, 0, "1234a", BAD_CHARACTER),
    (CODE128, 0, "", BAD_LENGTH),
    (CODE128, 0, "(01)12345678901234", BAD_CHECK),
    (CODE128, 0, "(01)1234", BAD_LENGTH),
    (CODE128, 0, "(10)", BAD_LENGTH),
]
# Zero-suppressed digits no UPC-A number expands to: the fourth digit 0-2 before a 3, the fifth 0 before a 4,
# the sixth 0 before 5-9; zint refuses each as well.
UPCE_NOT_EXPANDING = ["120003", "0120453", "123004", "1123405"]
REFUSED += [(UPC, 0, text, BAD_CHARACTER) for text in UPCE_NOT_EXPANDING]

# Code 128 and GS1-128 texts drawn by both and decoded.
CODE128_TEXTS = [
    "1234", "12345", "PART-0042", "ab123456cd", "Hello, World!", "\x01\x02ABC", "ab\x01cd", "AB\x1fcd\x1fEF",
    "000123456789", "x1234567890123456789y", PRINTABLE[:47], PRINTABLE[47:], "Item 17\t3 pcs",
] + [
    # Texts that begin with a bracket but are no GS1 element strings are plain Code 128, read back whole.
    "(A)12", "(Box 4)", "(", "(01", "(1)12", "(01)12)", "((01)1",
]
PLAIN_BRACKETED = {"(A)12", "(Box 4)", "(", "(01", "(1)12", "(01)12)", "((01)1"}
GS1_TEXTS = [
    "(01)09501101530003", "(01)09501101530003(17)251231(10)AB-123", "(10)ABC123(21)SN42",
    "(00)106141412345678908", "(400)PO-77(01)09501101530003",
]

# Symbol characters by the standard's rules of set choice (start, data, no check): C for digit pairs, B for
# lower case, A for control characters, a shift for a single character of the other set, a switch to C
# for runs of four digits at an end and six inside.
START_A, START_B, START_C, CODE_A, CODE_B, CODE_C, SHIFT, FNC1 = 103, 104, 105, 101, 100, 99, 98, 102
SET_SWITCHES = [
    ("1234", [START_C, 12, 34]),
    ("12", [START_C, 12]),
    ("abc", [START_B, 65, 66, 67]),
    ("\x01\x02", [START_A, 65, 66]),
    ("ab\x01cd", [START_B, 65, 66, SHIFT, 65, 67, 68]),
    ("\x01a\x02", [START_A, 65, SHIFT, 65, 66]),
    ("ab123456cd", [START_B, 65, 66, CODE_C, 12, 34, 56, CODE_B, 67, 68]),
    ("ab1234", [START_B, 65, 66, CODE_C, 12, 34]),
    ("ab12", [START_B, 65, 66, 17, 18]),
    ("1234ab", [START_C, 12, 34, CODE_B, 65, 66]),
    ("(01)09501101530003", [START_C, FNC1, 1, 9, 50, 11, 1, 53, 0, 3]),
    ("(10)AB(21)7", [START_B, FNC1, 17, 16, 33, 34, FNC1, 18, 17, 23]),
]


def run_ours(tool, winerun, lines):
    with tempfile.TemporaryDirectory() as folder:
        cases = os.path.join(folder, "cases.txt")
        with open(cases, "w", encoding="latin-1", newline="\n") as f:
            for line in lines:
                f.write(line + "\n")
        out = subprocess.run(winerun + [tool, cases], capture_output=True, check=True)
    answers = out.stdout.decode("latin-1").replace("\r", "").split("\n")
    return answers[:len(lines)]


def escape(text):
    return "".join(c if 32 < ord(c) < 127 and c != "\\" else "\\x%02X" % ord(c) for c in text)


def zint_rows(symbology, options, text):
    out = subprocess.run(["zint", "-b", symbology, "--esc", "--dump", "-d", escape(text)] + options,
                         capture_output=True, text=True)
    if out.returncode != 0:
        return ["zint: " + (out.stderr + out.stdout).strip()]
    return [row.strip() for row in out.stdout.strip().split("\n")]


def bits(hex_row, modules=None):
    value = "".join(format(int(d, 16), "04b") for d in hex_row.replace(" ", ""))
    return value if modules is None else value[:modules]


def zbar(rows, folder, name):
    """The single row of modules drawn 3 pixels a module, with quiet zones, and read by zbarimg."""
    row = rows[-1].rstrip("0")
    scale, height, quiet = 3, 80, 40
    image = Image.new("L", (len(row) * scale + 2 * quiet, height + 2 * quiet), 255)
    for i, m in enumerate(row):
        if m == "1":
            image.paste(0, (quiet + i * scale, quiet, quiet + (i + 1) * scale, quiet + height))
    path = os.path.join(folder, name + ".png")
    image.save(path)
    out = subprocess.run(["zbarimg", "--quiet", "--raw", "-Sdisable", "-Scode128.enable", path],
                         capture_output=True)
    return out.stdout.decode("latin-1").rstrip("\n")


def main():
    tool, winerun = sys.argv[1], sys.argv[2:]
    if not shutil.which("zint") or not shutil.which("zbarimg"):
        print("SKIPPED: zint and zbarimg are needed (tools/setup installs them)")
        return 77
    failures = 0

    def fail(message):
        nonlocal failures
        failures += 1
        print("FAILED:", message)

    lines = ["%d %x %d %s" % (f, o, 3 if f == ITF else 2, escape(t)) for f, o, t, *_ in FIXED]
    lines += ["%d %x 2 %s" % (f, o, escape(t)) for f, o, t, _ in REFUSED]
    texts128 = CODE128_TEXTS + GS1_TEXTS
    lines += ["%d 0 2 %s" % (CODE128, escape(t)) for t in texts128]
    lines += ["values 0 2 %s" % escape(t) for t, _ in SET_SWITCHES]
    answers = run_ours(tool, winerun, lines)
    at = 0
    for family, options, text, symbology, zint_options, zint_text in FIXED:
        answer = answers[at]
        at += 1
        status, _, ours = answer.partition(" ")
        theirs = zint_rows(symbology, zint_options, zint_text)
        if status != "0" or [r.strip() for r in ours.split(" | ")] != theirs:
            fail("%r (family %d, options %#x): ours %s, zint %s %s: %s" %
                 (text, family, options, answer, symbology, " ".join(zint_options), " | ".join(theirs)))
    for family, options, text, expected in REFUSED:
        answer = answers[at]
        at += 1
        if answer.split(" ")[0] != str(expected):
            fail("%r (family %d) answers %s, not status %d" % (text, family, answer, expected))
        if text in UPCE_NOT_EXPANDING and not zint_rows("UPCE", [], text)[0].startswith("zint:"):
            fail("UPC-E %r: zint encodes what we refuse" % text)
    with tempfile.TemporaryDirectory() as folder:
        for i, text in enumerate(texts128):
            answer = answers[at]
            at += 1
            status, _, ours = answer.partition(" ")
            gs1 = text in GS1_TEXTS
            theirs = zint_rows("GS1_128" if gs1 else "CODE128", ["--gs1parens"] if gs1 else [], text)
            if theirs[0].startswith("zint:"):
                fail("Code 128 %r: %s" % (text, theirs[0]))
                continue
            if status != "0":
                fail("Code 128 %r answers %s" % (text, answer))
                continue
            our_bits, their_bits = bits(ours).rstrip("0"), bits(theirs[0]).rstrip("0")
            if len(our_bits) > len(their_bits):
                fail("Code 128 %r: %d modules, zint %d" % (text, len(our_bits), len(their_bits)))
            ours_read, theirs_read = zbar([our_bits], folder, "ours%d" % i), zbar([their_bits], folder, "zint%d" % i)
            if not ours_read or ours_read != theirs_read:
                fail("Code 128 %r reads %r, zint's %r" % (text, ours_read, theirs_read))
            elif text in PLAIN_BRACKETED and ours_read != text:
                fail("Code 128 %r reads back as %r" % (text, ours_read))
        for text, expected in SET_SWITCHES:
            answer = answers[at].split(" ")
            at += 1
            values = [int(v) for v in answer[1:-1]]
            if answer[0] != "0" or values != expected:
                fail("Code 128 sets of %r: %s, the rules give %s" % (text, values, expected))
    print("%d fixed patterns, %d refusals, %d Code 128 texts, %d set tables: %d failed" %
          (len(FIXED), len(REFUSED), len(texts128), len(SET_SWITCHES), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
