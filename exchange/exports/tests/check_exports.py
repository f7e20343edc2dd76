#!/usr/bin/python3
"""The files the export tests kept, read by tools we did not write.

Delimited exports ("<name>.<code of the separator>.txt"): every line ends in CR LF and Python's csv reader,
with that delimiter, finds the same number of fields on every row. The nest schedule run (nest-schedule/): xmllint
accepts the schedule, its count attribute equals its Part elements, each drawing and symbol passes ezdxf's
audit, and awk finds every fixed-column line at its width with the name, quantity and units in place.
"""
import csv
import glob
import io
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

import ezdxf

folder = sys.argv[1]
faults = []

delimited = sorted(glob.glob(os.path.join(folder, "*.*.txt")))
if not delimited:
    faults.append("no delimited exports kept")
for path in delimited:
    code = int(path.rsplit(".", 2)[1])
    data = open(path, "rb").read()
    if data.replace(b"\r\n", b"").count(b"\n") or data.replace(b"\r\n", b"").count(b"\r"):
        faults.append(f"{path}: a line end other than CR LF")
    rows = list(csv.reader(io.StringIO(data.decode("latin-1"), newline=""), delimiter=chr(code)))
    widths = {len(row) for row in rows}
    if len(widths) != 1:
        faults.append(f"{path}: rows of {sorted(widths)} fields")
    print(f"{os.path.basename(path)}: {len(rows)} rows of {widths}")

schedule_folder = os.path.join(folder, "nest-schedule")
schedule = os.path.join(schedule_folder, "job_1.rns")
lint = subprocess.run(["xmllint", "--noout", schedule], capture_output=True, text=True)
if lint.returncode != 0:
    faults.append(f"xmllint: {lint.stderr.strip()}")
root = ET.parse(schedule).getroot()
ns = root.tag[1:].split("}")[0] if root.tag.startswith("{") else ""
q = (lambda tag: f"{{{ns}}}{tag}") if ns else (lambda tag: tag)
if root.tag != q("NestSchedule"):
    faults.append(f"root element {root.tag}")
parts = root.find(q("Parts"))
listed = parts.findall(q("Part"))
if int(parts.get("count")) != len(listed):
    faults.append(f"count {parts.get('count')} for {len(listed)} parts")
for part in listed:
    for tag in ("Symbol", "Kit", "Number", "Priority", "Bin", "Orient", "Mirror", "Material", "Thickness", "ThickUnits"):
        if part.find(q(tag)) is None:
            faults.append(f"a part without {tag}")
print(f"schedule: {len(listed)} parts, namespace {ns}")

drawings = sorted(glob.glob(os.path.join(schedule_folder, "*.dxf")) + glob.glob(os.path.join(schedule_folder, "*.sym")))
if len(drawings) != 2 * len(listed):
    faults.append(f"{len(drawings)} drawings for {len(listed)} parts")
for path in drawings:
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.has_errors:
        faults.append(f"{path}: {len(auditor.errors)} audit errors")
    if len(doc.modelspace()) == 0:
        faults.append(f"{path}: no entities")

# Cut data: name (35), blank, 27 blanks, blank, quantity (4), blank, 0 (2), 2 blanks, 9, 2 blanks, n.
# Material data: name, blank, material (20), 2 blanks, thickness (6), blank, units (3), 3 blanks, orientation.
cut = os.path.join(schedule_folder, "job_1-nest_cpt_data.txt")
awk = subprocess.run(["awk", r'{ sub(/\r$/, ""); print length($0) "|" substr($0, 1, 35) "|" substr($0, 65, 4) "|" substr($0, 77, 1) }', cut],
                     capture_output=True, text=True, check=True)
for line in awk.stdout.splitlines():
    width, name, quantity, mirror = line.split("|")
    if width != "77" or not name.strip() or not quantity.strip().isdigit() or mirror != "n":
        faults.append(f"cut data line {line!r}")
material = os.path.join(schedule_folder, "job_1-nest_mat_data.txt")
awk = subprocess.run(["awk", r'{ sub(/\r$/, ""); print length($0) "|" substr($0, 59, 6) "|" substr($0, 66, 3) "|" substr($0, 72, 1) }', material],
                     capture_output=True, text=True, check=True)
for line in awk.stdout.splitlines():
    width, thickness, units, orient = line.split("|")
    if width != "77" or float(thickness) <= 0 or units.strip() not in ("mm", "in") or orient not in "568":
        faults.append(f"material data line {line!r}")

for fault in faults:
    print("FAULT:", fault)
sys.exit(1 if faults else 0)
