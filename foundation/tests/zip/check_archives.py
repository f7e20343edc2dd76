#!/usr/bin/python3
"""Judges the archives our zip library made, with tools we did not write. For every NAME.manifest in
FOLDER (lines: archive, entry name, source file relative to FOLDER, tab-separated):
- Info-ZIP `unzip -t` finds no error;
- `zipinfo -1` lists exactly the manifest's names, in order;
- Python's zipfile finds no bad entry (testzip), sees the UTF-8 flag on every name, and reads from every
  entry exactly the bytes of its source.

Usage: check_archives.py FOLDER"""
import glob
import os
import subprocess
import sys
import zipfile

CHUNK = 1 << 20


def same_bytes(entry, path):
    with entry as a, open(path, "rb") as b:
        while True:
            x, y = a.read(CHUNK), b.read(CHUNK)
            if x != y:
                return False
            if not x:
                return True


def check(folder, manifest):
    rows = [line.rstrip("\n").split("\t") for line in open(manifest, encoding="utf-8") if line.strip()]
    archive = os.path.join(folder, rows[0][0])
    faults = []
    tested = subprocess.run(["unzip", "-tq", archive], capture_output=True, text=True)
    if tested.returncode != 0 or "No errors detected" not in tested.stdout:
        faults.append(f"unzip -t: {tested.stdout.strip()} {tested.stderr.strip()}")
    listed = subprocess.run(["zipinfo", "-1", archive], capture_output=True, text=True).stdout.splitlines()
    if listed != [row[1] for row in rows]:
        faults.append(f"zipinfo lists {listed[:5]}... ({len(listed)} names), expected {len(rows)}")
    with zipfile.ZipFile(archive) as z:
        bad = z.testzip()
        if bad is not None:
            faults.append(f"zipfile: bad entry {bad}")
        infos = z.infolist()
        if [i.filename for i in infos] != [row[1] for row in rows]:
            faults.append("zipfile reads other names")
        for info, row in zip(infos, rows):
            if not info.flag_bits & 0x800:
                faults.append(f"{info.filename}: no UTF-8 flag")
            if not same_bytes(z.open(info), os.path.join(folder, row[2])):
                faults.append(f"{info.filename}: bytes differ from {row[2]}")
    print(f"{os.path.basename(archive)}: {len(rows)} entries, " + ("; ".join(faults[:5]) or "good"))
    return not faults


def main(folder):
    manifests = sorted(glob.glob(os.path.join(folder, "*.manifest")))
    if not manifests:
        sys.exit(f"no manifests in {folder}")
    results = [check(folder, m) for m in manifests]
    sys.exit(0 if all(results) else 1)


if __name__ == "__main__":
    main(sys.argv[1])
