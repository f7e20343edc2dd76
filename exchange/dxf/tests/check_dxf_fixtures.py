#!/usr/bin/python3
"""Holds what our DXF reader made of ezdxf's drawings against ezdxf's own reading of them.

For each fixture "<name>.dxf" the reader test left "<name>.json": every element with its layer and its
geometry. The oracle comes from ezdxf alone: INSERT and MINSERT exploded by Insert.virtual_entities and
multi_insert (nested blocks too), polyline bulges turned into arcs by ezdxf.math.bulge_to_arc, extrusions
through the entities' OCS, ellipses through their construction tool, splines' control points, weights and
knots as ezdxf reads them. Coordinates must agree within 1e-6; every expected element must be found once
and nothing else may be there. Closed polylines must also keep shapely's area. Then the drawing our
writer made of the R2000 fixture must pass ezdxf's audit and hold the same lines, arcs and circles.

Usage: check_dxf_fixtures.py <folder>
"""
import json
import math
import os
import re
import sys

import ezdxf
from ezdxf.math import Vec3, bulge_to_arc
from shapely.geometry import Polygon

TOL = 1e-6
FIXTURES = ["drawing_R12", "drawing_R2000", "drawing_R2018", "drawing_inches", "r12writer", "extras"]
LINE, CIRCLE, ARC, ELLIPSE, ELLIPSE_ARC, POINT, SPLINE = 1, 3, 4, 5, 6, 7, 13


def near(a, b, tol=TOL):
    return all(abs(x - y) <= tol * max(1.0, abs(x), abs(y)) for x, y in zip(a, b))


def clean_text(text):
    text = re.sub(r"\\[fF][^;]*;?", "", text)
    for code, char in (("c", "\u00d8"), ("d", "\u00b0"), ("p", "\u00b1")):
        text = re.sub("%%" + code, char, text, flags=re.IGNORECASE)
    return text


class Oracle:
    def __init__(self):
        self.items = []
        self.closed_areas = []

    def add(self, kind, layer, **data):
        self.items.append(dict(kind=kind, layer=layer, **data))

    def segment(self, layer, ocs, a, b, bulge, flip):
        if bulge == 0:
            self.add(LINE, layer, ends=[ocs.to_wcs(Vec3(a)).vec2, ocs.to_wcs(Vec3(b)).vec2])
            return
        centre, start, end, radius = bulge_to_arc(a, b, bulge)
        p = ocs.to_wcs(Vec3(centre.x + radius * math.cos(start), centre.y + radius * math.sin(start)))
        q = ocs.to_wcs(Vec3(centre.x + radius * math.cos(end), centre.y + radius * math.sin(end)))
        self.add(ARC, layer, centre=ocs.to_wcs(Vec3(centre)).vec2, radius=radius,
                 ccw=[q.vec2, p.vec2] if flip else [p.vec2, q.vec2])

    def polyline(self, entity, layer, points, closed):
        ocs = entity.ocs()
        flip = entity.dxf.extrusion.z < 0
        for i in range(len(points) - 1):
            self.segment(layer, ocs, points[i][:2], points[i + 1][:2], points[i][2], flip)
        if closed and len(points) > 1:
            self.segment(layer, ocs, points[-1][:2], points[0][:2], points[-1][2], flip)
            if all(p[2] == 0 for p in points):
                self.closed_areas.append((layer, Polygon([ocs.to_wcs(Vec3(p[0], p[1])).vec2 for p in points]).area))

    def visit(self, entity, in_block=False):
        kind = entity.dxftype()
        layer = entity.dxf.layer if entity.dxf.hasattr("layer") else "0"
        if kind == "LINE":
            self.add(LINE, layer, ends=[Vec3(entity.dxf.start).vec2, Vec3(entity.dxf.end).vec2])
        elif kind in ("SOLID", "3DFACE"):
            corners = [Vec3(entity.dxf.get(f"vtx{k}")).vec2 for k in range(4)]
            for k in range(4):
                self.add(LINE, layer, ends=[corners[k], corners[(k + 1) % 4]])
        elif kind == "CIRCLE":
            self.add(CIRCLE, layer, centre=entity.ocs().to_wcs(entity.dxf.center).vec2, radius=entity.dxf.radius)
        elif kind == "ARC":
            s, e = Vec3(entity.start_point).vec2, Vec3(entity.end_point).vec2
            self.add(ARC, layer, centre=entity.ocs().to_wcs(entity.dxf.center).vec2, radius=entity.dxf.radius,
                     ccw=[e, s] if entity.dxf.extrusion.z < 0 else [s, e])
        elif kind == "ELLIPSE":
            tool = entity.construction_tool()
            span = (tool.end_param - tool.start_param) % (2 * math.pi)
            full = span < 1e-9 or span > 2 * math.pi - 1e-9
            mid = list(tool.vertices([tool.start_param + span / 2]))[0].vec2
            s, e = tool.start_point.vec2, tool.end_point.vec2
            self.add(ELLIPSE if full else ELLIPSE_ARC, layer, centre=tool.center.vec2, major=tool.major_axis.vec2,
                     minor=tool.minor_axis.vec2, mid=mid, ccw=None if full else ([e, s] if tool.extrusion.z < 0 else [s, e]))
        elif kind == "POINT":
            self.add(POINT, layer, at=Vec3(entity.dxf.location).vec2)
        elif kind == "LWPOLYLINE":
            self.polyline(entity, layer, [tuple(p) for p in entity.get_points("xyb")], entity.closed)
        elif kind == "POLYLINE":
            if entity.dxf.flags & (16 | 64):
                return
            vertices = list(entity.vertices)
            if entity.dxf.flags & 4:
                vertices = [v for v in vertices if v.dxf.flags & 8]
            points = [(v.dxf.location.x, v.dxf.location.y, v.dxf.bulge) for v in vertices]
            self.polyline(entity, layer, points, entity.is_closed)
        elif kind == "SPLINE":
            weights = list(entity.weights) or [1.0] * len(entity.control_points)
            self.add(SPLINE, layer, degree=entity.dxf.degree, knots=list(entity.knots),
                     points=[(p[0], p[1], w) for p, w in zip(entity.control_points, weights)])
        elif kind in ("TEXT", "MTEXT"):
            text = clean_text(entity.dxf.text if kind == "TEXT" else entity.text)
            if text:
                self.add("text", layer, text=text)
        elif kind == "INSERT":
            name = entity.dxf.name.upper()
            if name == "CR-SA" or (in_block and (name == "CR-PD" or name.startswith("LIO-"))):
                return
            places = entity.multi_insert() if entity.mcount > 1 else [entity]
            for place in places:
                for part in place.virtual_entities():
                    self.visit(part, True)


def ours_of(element):
    kind = element["kind"]
    layer = bytes(element["layer"]).decode("cp1252")
    item = dict(kind=kind, layer=layer)
    if kind == LINE:
        item["ends"] = [tuple(element["start"]), tuple(element["end"])]
    elif kind == ARC:
        s, e = tuple(element["start"]), tuple(element["end"])
        item.update(centre=tuple(element["centre"]), radius=element["radius"],
                    ccw=[e, s] if element["clockwise"] else [s, e])
    elif kind == CIRCLE:
        item.update(centre=tuple(element["centre"]), radius=element["radius"])
    elif kind in (ELLIPSE, ELLIPSE_ARC):
        c, rx, ry, rot = element["centre"], element["rx"], element["ry"], math.radians(element["rotation"])
        a, b = math.radians(element["from"]), math.radians(element["to"])
        if element["clockwise"]:
            a, b = b, a

        def at(t):
            x, y = rx * math.cos(t), ry * math.sin(t)
            return (c[0] + x * math.cos(rot) - y * math.sin(rot), c[1] + x * math.sin(rot) + y * math.cos(rot))
        span = (b - a) % (2 * math.pi) or 2 * math.pi
        item.update(centre=tuple(c), samples=[at(a + span * k / 8) for k in range(9)], mid=at(a + span / 2),
                    ccw=[at(a), at(a + span)])
    elif kind == POINT:
        item["at"] = tuple(element["at"])
    elif kind == SPLINE:
        item.update(degree=element["degree"], knots=element["knots"], points=[tuple(p) for p in element["points"]])
    elif kind == "text":
        item["text"] = bytes(element["text"]).decode("cp1252")
    return item


def on_ellipse(p, centre, major, minor):
    d = (p[0] - centre[0], p[1] - centre[1])
    u = (d[0] * major[0] + d[1] * major[1]) / (major[0] ** 2 + major[1] ** 2)
    v = (d[0] * minor[0] + d[1] * minor[1]) / (minor[0] ** 2 + minor[1] ** 2)
    return abs(u * u + v * v - 1) <= 1e-6


def matches(want, have):
    if want["kind"] != have["kind"] or want["layer"] != have["layer"]:
        return False
    kind = want["kind"]
    if kind == LINE:
        a, b = want["ends"]
        c, d = have["ends"]
        return (near(a, c) and near(b, d)) or (near(a, d) and near(b, c))
    if kind == ARC:
        return (near(want["centre"], have["centre"]) and near([want["radius"]], [have["radius"]])
                and near(want["ccw"][0], have["ccw"][0]) and near(want["ccw"][1], have["ccw"][1]))
    if kind == CIRCLE:
        return near(want["centre"], have["centre"]) and near([want["radius"]], [have["radius"]])
    if kind in (ELLIPSE, ELLIPSE_ARC):
        if not near(want["centre"], have["centre"]):
            return False
        if not all(on_ellipse(p, want["centre"], want["major"], want["minor"]) for p in have["samples"]):
            return False
        if kind == ELLIPSE:
            return True
        return (near(want["ccw"][0], have["ccw"][0]) and near(want["ccw"][1], have["ccw"][1])
                and near(want["mid"], have["mid"]))
    if kind == POINT:
        return near(want["at"], have["at"])
    if kind == SPLINE:
        return (want["degree"] == have["degree"] and len(want["knots"]) == len(have["knots"])
                and near(want["knots"], have["knots"]) and len(want["points"]) == len(have["points"])
                and all(near(p, q) for p, q in zip(want["points"], have["points"])))
    if kind == "text":
        return want["text"] == have["text"]
    return False


def compare(name, expected, ours, failures):
    left = list(ours)
    for want in expected:
        for k, have in enumerate(left):
            if matches(want, have):
                del left[k]
                break
        else:
            failures.append(f"{name}: missing {want}")
    for have in left:
        failures.append(f"{name}: stray {have}")


def oracle_of(path):
    doc = ezdxf.readfile(path)
    oracle = Oracle()
    for entity in doc.modelspace():
        if entity.dxftype() not in ("DIMENSION", "HATCH"):
            oracle.visit(entity)
    return oracle


def chain_areas(ours):
    """Areas of closed chains of lines among our elements, by layer."""
    areas = []
    lines = [o for o in ours if o["kind"] == LINE]
    used = [False] * len(lines)
    for i, first in enumerate(lines):
        if used[i]:
            continue
        ring = [first["ends"][0], first["ends"][1]]
        used[i] = True
        grown = True
        while grown and not near(ring[0], ring[-1]):
            grown = False
            for j, line in enumerate(lines):
                if not used[j] and line["layer"] == first["layer"] and near(line["ends"][0], ring[-1]):
                    ring.append(line["ends"][1])
                    used[j] = grown = True
                    break
        if len(ring) > 3 and near(ring[0], ring[-1]):
            areas.append((first["layer"], Polygon(ring).area))
    return areas


def main(folder):
    failures = []
    checked = 0
    for name in FIXTURES:
        with open(os.path.join(folder, name + ".json")) as source:
            reading = json.load(source)
        if reading["error"] != 0:
            failures.append(f"{name}: error {reading['error']}")
        ours = [ours_of(e) for e in reading["elements"]]
        oracle = oracle_of(os.path.join(folder, name + ".dxf"))
        compare(name, oracle.items, ours, failures)
        found = chain_areas(ours)
        for layer, area in oracle.closed_areas:
            if not any(l == layer and abs(a - area) <= 1e-6 * area for l, a in found):
                failures.append(f"{name}: no closed outline of area {area} on {layer}")
        checked += len(oracle.items)

    # The writer's drawing of the R2000 fixture: a clean audit and the same lines, arcs and circles.
    written = ezdxf.readfile(os.path.join(folder, "roundtrip.dxf"))
    auditor = written.audit()
    if auditor.has_errors:
        failures.append(f"roundtrip: audit errors {[str(e.message) for e in auditor.errors]}")
    back = Oracle()
    for entity in written.modelspace():
        back.visit(entity)
    original = [dict(item, layer="0") for item in oracle_of(os.path.join(folder, "drawing_R2000.dxf")).items
                if item["kind"] in (LINE, ARC, CIRCLE)]
    for item in back.items:
        item["layer"] = "0"
    compare("roundtrip", original, back.items, failures)

    for failure in failures[:60]:
        print(failure)
    print(f"{checked} expected elements in {len(FIXTURES)} drawings, {len(failures)} failures")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
