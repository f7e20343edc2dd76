#!/usr/bin/python3
"""Writes the drawings and the parts list of the driven part imports, with ezdxf (a DXF library we did not
write).

plates.DXF: one drawing of two outlines apart, a 300 x 200 plate with a round hole of radius 40 and a 60 x 60
square hole, and an 80 x 80 square; the part check makes them two items. The parts list plates.BIF names a
rectangle, the drawing again, and a drawing that does not exist.

Usage: make_part_fixtures.py FOLDER WINDOWS_FOLDER
"""
import sys

import ezdxf

folder, windows_folder = sys.argv[1], sys.argv[2]

doc = ezdxf.new("R12")
msp = doc.modelspace()


def square(x, y, w, h):
    corners = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    for a, b in zip(corners, corners[1:] + corners[:1]):
        msp.add_line(a, b)


square(0, 0, 300, 200)
msp.add_circle((80, 100), 40)
square(180, 70, 60, 60)
square(400, 0, 80, 80)
doc.saveas(f"{folder}/plates.DXF")

with open(f"{folder}/plates.BIF", "w", newline="\r\n") as bif:
    bif.write("RECT,Panel,,0,4,,500,1000\n")
    bif.write(f"DXF,Plates,,0,2,{windows_folder}\\plates.DXF,,\n")
    bif.write(f"DXF,Lost,,0,1,{windows_folder}\\no such drawing.DXF,,\n")
