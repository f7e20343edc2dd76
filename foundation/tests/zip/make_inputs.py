#!/usr/bin/python3
"""Archives made by tools we did not write, for the zip library to read: Python's zipfile (stored,
deflated with forced zip64 records, streamed with data descriptors) and Info-ZIP zip (plain, forced
zip64, streamed to a pipe), all holding the same files; and one archive of names that try to climb out
of the folder they are extracted into.

Usage: make_inputs.py FOLDER   (writes FOLDER/src/... and FOLDER/*.zip)"""
import io
import os
import random
import shutil
import subprocess
import sys
import zipfile

FILES = {
    "small.txt": b"The quick brown duct fitting\r\njumps over the lazy nest.\r\n",
    "random.bin": random.Random(20).randbytes(200_000),
    "empty.dat": b"",
    "sub/dir/nested.txt": b"nested " * 5000,
}
EVIL = ["../zip-escape-probe", "/tmp/zip-escape-probe", "C:/zip-escape-probe", "a/../../zip-escape-probe", "a:b"]


class Unseekable(io.RawIOBase):
    """An output that cannot seek back, so zipfile writes data descriptors after each entry."""

    def __init__(self, target):
        self.target = target

    def writable(self):
        return True

    def write(self, data):
        return self.target.write(data)


def main(folder):
    src = os.path.join(folder, "src")
    shutil.rmtree(folder, ignore_errors=True)
    for name, data in FILES.items():
        path = os.path.join(src, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

    with zipfile.ZipFile(os.path.join(folder, "py_stored.zip"), "w", zipfile.ZIP_STORED) as z:
        for name, data in FILES.items():
            z.writestr(name, data)
    with zipfile.ZipFile(os.path.join(folder, "py_zip64.zip"), "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in FILES.items():
            with z.open(name, "w", force_zip64=True) as entry:
                entry.write(data)
    with open(os.path.join(folder, "py_descriptor.zip"), "wb") as raw:
        with zipfile.ZipFile(Unseekable(raw), "w", zipfile.ZIP_DEFLATED) as z:
            for name, data in FILES.items():
                z.writestr(name, data)
    names = list(FILES)
    run = lambda *args, **kw: subprocess.run(args, cwd=src, check=True, **kw)
    run("zip", "-q", "-X", os.path.join(folder, "infozip.zip"), *names)
    run("zip", "-q", "-X", "-fz", os.path.join(folder, "infozip_zip64.zip"), *names)
    # Through a pipe zip cannot seek back, so it writes data descriptors.
    streamed = run("zip", "-q", "-X", "-", *names, stdout=subprocess.PIPE).stdout
    with open(os.path.join(folder, "infozip_stream.zip"), "wb") as out:
        out.write(streamed)

    with zipfile.ZipFile(os.path.join(folder, "evil.zip"), "w") as z:
        for name in EVIL:
            z.writestr(zipfile.ZipInfo(name), b"escaped\n")
    with zipfile.ZipFile(os.path.join(folder, "evil.zip")) as z:
        stored = z.namelist()
    if stored != EVIL:
        sys.exit(f"zipfile changed the names: {stored}")


if __name__ == "__main__":
    main(sys.argv[1])
