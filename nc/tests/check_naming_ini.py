"""Reads every NC file numbering settings file the tests kept with configparser: one section
"CNC FILENAMES" holding the six keys as decimal integers, and the values each file must hold."""
import configparser
import pathlib
import sys

KEYS = ["MINIMUM FILE NUMBER", "MAXIMUM FILE NUMBER", "PAD TO LENGTH", "NEXT SHEET NUMBER", "STEP VALUE",
        "WRITE NC FOR GROUP"]
EXPECTED = {
    "defaults.INI": [1, 99999999, 1, 2, 1, 1],
    "exchanged.INI": [100, 500, 1, 101, 1, 1],
    "restarted.INI": [10, 2147483647, 1, 10, 1, 1],
}

folder = pathlib.Path(sys.argv[1])
seen = 0
for path in sorted(folder.glob("*.INI")):
    parser = configparser.ConfigParser()
    parser.optionxform = str
    parser.read(path, encoding="latin-1")
    values = [int(parser["CNC FILENAMES"][key]) for key in KEYS]
    want = EXPECTED.get(path.name)
    if want is not None and values != want:
        sys.exit(f"{path.name}: {values} instead of {want}")
    seen += 1
if seen < len(EXPECTED):
    sys.exit(f"only {seen} files in {folder}")
print(f"{seen} settings files read by configparser")
