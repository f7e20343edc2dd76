"""Wraps each hostile index (written by BackupHostileIndexes) in a zip made with Python's zipfile: one good
relative entry, the hostile entry, and the index. Entries that stand for full paths carry the private extra
field (id 0x5842, version 1, the name as ordered) written by hand. Each archive must pass unzip -t."""
import os
import struct
import subprocess
import sys
import zipfile

folder = os.path.join(sys.argv[1], "hostile")

def ordered_extra(name):
    body = b"\x01" + name.encode("utf-8")
    return struct.pack("<HH", 0x5842, len(body)) + body

# case: (stored name, ordered name or None)
cases = {
    "windows": ("C/Windows/x", "C:/Windows/x"),
    "dotdot": ("../x", None),
    "rooted": ("/x/y", None),
    "drive": ("C:/x", None),
    "climb": ("a/../../x", None),
    "outside": ("C/Outside/x", "C:/Outside/x"),
    "relative": ("../x/f", None),
    "missing": None,
}
for case, entry in cases.items():
    archive = os.path.join(folder, case + ".zip")
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("ok/fine.txt", "fine")
        if entry:
            info = zipfile.ZipInfo(entry[0])
            info.compress_type = zipfile.ZIP_DEFLATED
            if entry[1]:
                info.extra = ordered_extra(entry[1])
            z.writestr(info, "hostile")
        z.write(os.path.join(folder, case + ".brx"), "index.brx")
    names = zipfile.ZipFile(archive).namelist()
    assert entry is None or entry[0] in names, (case, names)
    subprocess.run(["unzip", "-tq", archive], check=True, capture_output=True)
print("hostile archives ok: %d" % len(cases))
