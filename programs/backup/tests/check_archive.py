"""The fixture archive as Python's zipfile sees it: no bad entry, index.brx last, each entry's bytes equal
to its source (relative names below the installation, full-path names through the private extra field).
Then unzip -p takes the index out, and zip makes an archive of the installation with that index."""
import os
import struct
import subprocess
import sys
import zipfile

backup_dir = sys.argv[1]
install = os.path.join(backup_dir, "archive-install")
archive = os.path.join(install, "fixture.zip")

with zipfile.ZipFile(archive) as z:
    assert z.testzip() is None, "bad entry"
    infos = z.infolist()
    assert infos[-1].filename.endswith("/index.brx"), infos[-1].filename
    full_paths = 0
    for info in infos[:-1]:
        ordered = None
        extra = info.extra
        while len(extra) >= 4:
            kind, size = struct.unpack("<HH", extra[:4])
            if kind == 0x5842 and extra[4] == 1:
                ordered = extra[5:4 + size].decode("utf-8")
            extra = extra[4 + size:]
        if ordered:
            full_paths += 1
            assert ordered[1] == ":" and info.filename == ordered[0] + ordered[2:], (ordered, info.filename)
            source = ordered[2:] if ordered[0] in "Zz" else None
        else:
            assert ":" not in info.filename and not info.filename.startswith("/"), info.filename
            source = os.path.join(install, info.filename)
        with open(source, "rb") as f:
            assert f.read() == z.read(info), info.filename
    assert full_paths >= 2, full_paths

with open(os.path.join(backup_dir, "index-unzipped.brx"), "wb") as out:
    out.write(subprocess.run(["unzip", "-p", archive, "*index.brx"], check=True, capture_output=True).stdout)

made = os.path.join(backup_dir, "zip-made.zip")
if os.path.exists(made):
    os.remove(made)
subprocess.run(["zip", "-qr", made, ".", "-x", "fixture.zip", "index.brx"], cwd=install, check=True)
subprocess.run(["cp", os.path.join(backup_dir, "index-unzipped.brx"), os.path.join(backup_dir, "index.brx")], check=True)
subprocess.run(["zip", "-qj", made, os.path.join(backup_dir, "index.brx")], check=True)
os.remove(os.path.join(backup_dir, "index.brx"))
print("archive ok: %d entries, %d with full paths" % (len(infos), full_paths))
