#!/usr/bin/python3
"""Writes the drawings the DXF reader tests read, with ezdxf (a DXF library we did not write).

The same drawing as R12, R2000 and R2018 (what each release can hold of it), the entities-only output of
ezdxf's r12writer, a drawing with handles, subclass markers, a dimension, a hatch and a layer named POINT,
drawings in inches and millimetres, and the R2000 drawing cut short at 10, 50 and 99 per cent of its bytes.

Usage: make_dxf_fixtures.py <folder>
"""
import math
import os
import sys

import ezdxf
from ezdxf.addons import r12writer


def add_blocks(doc, version):
    # A block whose base point is not the origin, inserted scaled, turned and mirrored.
    plate = doc.blocks.new("PLATE", base_point=(10, 5))
    plate.add_line((10, 5), (60, 5), dxfattribs={"layer": "CUT-CT1"})
    plate.add_arc((60, 25), 20, -90, 90, dxfattribs={"layer": "CUT-CT1"})
    plate.add_circle((30, 25), 6, dxfattribs={"layer": "HOLES"})
    # Three levels: OUTER holds MIDDLE holds INNER, each scaled or turned on the way.
    inner = doc.blocks.new("INNER", base_point=(1, 1))
    inner.add_line((1, 1), (11, 1), dxfattribs={"layer": "NEST"})
    inner.add_arc((6, 1), 5, 0, 180, dxfattribs={"layer": "NEST"})
    middle = doc.blocks.new("MIDDLE")
    middle.add_blockref("INNER", (20, 0), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 30})
    middle.add_line((0, 0), (0, 15), dxfattribs={"layer": "NEST"})
    outer = doc.blocks.new("OUTER", base_point=(-5, 0))
    outer.add_blockref("MIDDLE", (100, 0), dxfattribs={"rotation": 90})
    outer.add_circle((0, 0), 3, dxfattribs={"layer": "NEST"})
    # A grid cell and a part-data block.
    cell = doc.blocks.new("CELL")
    cell.add_circle((0, 0), 4, dxfattribs={"layer": "GRID"})
    cell.add_line((-4, 0), (4, 0), dxfattribs={"layer": "GRID"})
    marker = doc.blocks.new("CR-PD")
    for tag in ("BRXPD1", "BRXPD2", "BRXPD3", "BRXPD4"):
        marker.add_attdef(tag, (0, 0))
    part = doc.blocks.new("BRACKET")
    part.add_line((0, 0), (80, 0), dxfattribs={"layer": "PART-CT2"})
    part.add_line((80, 0), (80, 40), dxfattribs={"layer": "PART-CT2"})
    part.add_line((80, 40), (0, 0), dxfattribs={"layer": "PART-CT2"})
    data = part.add_blockref("CR-PD", (0, 0))
    data.add_attrib("BRXPD1", "GALV", (0, 0))
    data.add_attrib("BRXPD2", "0.8", (0, 0))
    data.add_attrib("BRXPD3", "4", (0, 0))
    data.add_attrib("BRXPD4", "bracket", (0, 0))


def add_entities(doc, version):
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 0), dxfattribs={"layer": "CUT"})
    msp.add_line((100, 0), (100, 50.5), dxfattribs={"layer": "CUT"})
    msp.add_arc((50, 50), 25, 30, 150, dxfattribs={"layer": "CUT"})
    msp.add_circle((20, 20), 7.5, dxfattribs={"layer": "HOLES"})
    # Seen from below: the arc and circle lie mirrored in the world.
    msp.add_arc((10, 0), 5, 0, 90, dxfattribs={"layer": "CUT", "extrusion": (0, 0, -1)})
    msp.add_circle((30, 40), 4, dxfattribs={"layer": "HOLES", "extrusion": (0, 0, -1)})
    msp.add_solid([(200, 0), (220, 0), (220, 10), (200, 10)], dxfattribs={"layer": "CUT"})
    msp.add_point((5, 5), dxfattribs={"layer": "POINTS"})
    # Polylines closed and open with bulges of both signs.
    closed = [(0, 100, 0.5), (60, 100, 0), (60, 140, -0.4), (0, 140, 0)]
    opened = [(100, 100, 0), (150, 100, 1), (150, 150, -0.25), (200, 150, 0)]
    if version == "R12":
        for points, close in ((closed, True), (opened, False)):
            line = msp.add_polyline2d([(x, y) for x, y, _ in points], close=close, dxfattribs={"layer": "POLY"})
            for vertex, (_, _, bulge) in zip(line.vertices, points):
                vertex.dxf.bulge = bulge
        # A spline-fit polyline: the frame vertices carry flag 16, the fitted ones flag 8.
        fitted = msp.add_polyline2d([], dxfattribs={"layer": "FIT", "flags": 4})
        fitted.append_vertices([(300, 0), (320, 30), (340, 0)], dxfattribs={"flags": 16})
        fitted.append_vertices([(300, 0), (310, 12), (320, 15), (330, 12), (340, 0)], dxfattribs={"flags": 8})
        mirrored = msp.add_polyline2d([(0, 200), (20, 200), (20, 220)], dxfattribs={"layer": "POLY"})
        mirrored.dxf.extrusion = (0, 0, -1)
        for vertex, bulge in zip(mirrored.vertices, (0.3, 0, 0)):
            vertex.dxf.bulge = bulge
    else:
        msp.add_lwpolyline([(x, y, 0, 0, b) for x, y, b in closed], format="xyseb", close=True,
                           dxfattribs={"layer": "POLY"})
        msp.add_lwpolyline([(x, y, 0, 0, b) for x, y, b in opened], format="xyseb", dxfattribs={"layer": "POLY"})
        msp.add_lwpolyline([(0, 200, 0, 0, 0.3), (20, 200, 0, 0, 0), (20, 220, 0, 0, 0)], format="xyseb",
                           dxfattribs={"layer": "POLY", "extrusion": (0, 0, -1)})
        old = msp.add_polyline2d([(400, 0), (450, 0), (450, 30)], close=True, dxfattribs={"layer": "POLY"})
        old.vertices[1].dxf.bulge = -0.6
        msp.add_rational_spline([(0, 300), (30, 340), (60, 300), (90, 340)], [1, 2, 0.5, 1], degree=3,
                                dxfattribs={"layer": "SPLINE"})
        msp.add_open_spline([(100, 300), (120, 330), (140, 310)], degree=2, dxfattribs={"layer": "SPLINE"})
        msp.add_ellipse((300, 300), major_axis=(40, 10), ratio=0.5, dxfattribs={"layer": "ELL"})
        msp.add_ellipse((400, 300), major_axis=(0, 30), ratio=0.4, start_param=0.3, end_param=2.5,
                        dxfattribs={"layer": "ELL"})
        msp.add_ellipse((500, 300), major_axis=(20, 0), ratio=0.5, start_param=0, end_param=math.pi / 2,
                        dxfattribs={"layer": "ELL", "extrusion": (0, 0, -1)})
        msp.add_mtext("\\fArial|b1|i0;Part \\fTimes;A", dxfattribs={"layer": "TEXT", "insert": (0, 400),
                                                                    "char_height": 5})
    # A closed outline of straight edges, whose area shapely checks.
    msp.add_polyline2d([(600, 100), (680, 110), (670, 170), (590, 160)], close=True, dxfattribs={"layer": "AREA"})
    msp.add_text("\\fArial;PLATE %%c50", dxfattribs={"layer": "TEXT", "insert": (0, 380), "height": 5})
    if version == "R2018":
        msp.add_text("\u00d820 \u00b10.5", dxfattribs={"layer": "TEXT", "insert": (0, 360), "height": 5})
    # Insertions: scaled and turned with a base point off the origin, mirrored, nested, a grid, part data.
    msp.add_blockref("PLATE", (500, 0), dxfattribs={"xscale": 1.5, "yscale": 1.5, "rotation": 30})
    msp.add_blockref("PLATE", (700, 0), dxfattribs={"xscale": -1, "yscale": 1})
    msp.add_blockref("OUTER", (0, 500), dxfattribs={"xscale": 0.5, "yscale": 0.5, "rotation": -45})
    grid = msp.add_blockref("CELL", (600, 400), dxfattribs={"rotation": 90})
    grid.grid(size=(2, 3), spacing=(25, 40))
    msp.add_blockref("BRACKET", (800, 500))


def drawing(version, units):
    doc = ezdxf.new(version)
    doc.header["$INSUNITS"] = units
    for name in ("CUT", "HOLES", "POLY", "FIT", "SPLINE", "ELL", "TEXT", "POINTS", "NEST", "GRID"):
        doc.layers.new(name)
    add_blocks(doc, version)
    add_entities(doc, version)
    return doc


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for version in ("R12", "R2000", "R2018"):
        drawing(version, 4).saveas(os.path.join(folder, f"drawing_{version}.dxf"))
    drawing("R2000", 1).saveas(os.path.join(folder, "drawing_inches.dxf"))

    with r12writer(os.path.join(folder, "r12writer.dxf")) as out:
        out.add_line((0, 0), (10, 0), layer="A")
        out.add_arc((5, 5), 3, 10, 200, layer="A")
        out.add_circle((0, 10), 2, layer="B")
        out.add_polyline_2d([(0, 0, 0.5), (10, 0, 0), (10, 10, -1)], format="xyb", closed=True, layer="C")
        out.add_point((1, 1), layer="P")
        out.add_text("R12 %%d", insert=(0, 20), height=2, layer="T")

    extras = ezdxf.new("R2000", setup=True)
    extras.layers.new("POINT")
    msp = extras.modelspace()
    msp.add_line((0, 0), (50, 0), dxfattribs={"layer": "POINT"})
    msp.add_circle((25, 25), 10, dxfattribs={"layer": "POINT"})
    dim = msp.add_linear_dim(base=(0, 20), p1=(0, 0), p2=(50, 0), dxfattribs={"layer": "DIM"})
    dim.render()
    hatch = msp.add_hatch(color=2, dxfattribs={"layer": "HATCH"})
    hatch.paths.add_polyline_path([(0, 0), (50, 0), (50, 50), (0, 50)], is_closed=True)
    extras.saveas(os.path.join(folder, "extras.dxf"))

    whole = open(os.path.join(folder, "drawing_R2000.dxf"), "rb").read()
    for percent in (10, 50, 99):
        with open(os.path.join(folder, f"cut_{percent}.dxf"), "wb") as cut:
            cut.write(whole[: len(whole) * percent // 100])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
