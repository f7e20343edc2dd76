#!/usr/bin/python3
"""Flattens DejaVu Sans glyphs read with fontTools and compares them with the segments the editor's GDI
outline reader wrote: same contours, same steps per curve, every point within a millionth of the em."""
import glob
import sys

from fontTools.ttLib import TTFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
EPS = 1.0 / 65536  # the reader's matrix is the identity plus this in every entry


def contours(glyph, glyf):
    coords, ends, flags = glyph.getCoordinates(glyf)
    start = 0
    for end in ends:
        pts = [(coords[i], flags[i] & 1) for i in range(start, end + 1)]
        start = end + 1
        if len(pts) > 1:
            yield pts


def flatten(pts, quality, scale):
    def tr(p):
        x, y = p[0] * scale, p[1] * scale
        return (x * (1 + EPS) + y * EPS, x * EPS + y * (1 + EPS))

    out = []

    def line(a, b):
        if a != b:
            out.append((a, b))

    def curve(a, b, c):
        s = 1.0 / quality
        prev = a
        i = 1
        while True:
            t = i * s
            if t > 1 - s / 2:
                t = 1
            q = (a[0] + t * t * (a[0] - 2 * b[0] + c[0]) + t * (2 * b[0] - 2 * a[0]),
                 a[1] + t * t * (a[1] - 2 * b[1] + c[1]) + t * (2 * b[1] - 2 * a[1]))
            line(prev, q)
            prev = q
            if t >= 1:
                return q
            i += 1

    first = tr(pts[0][0])
    assert pts[0][1], "contour starts on the curve"
    current = first
    n = len(pts)
    i = 1
    while i <= n:
        p, on = pts[i % n] if i < n else (pts[0][0], 1)
        p = tr(p)
        if on:
            line(current, p)
            current = p
            i += 1
            continue
        nxt, nxt_on = pts[i + 1] if i + 1 < n else (pts[0][0], 1)
        nxt = tr(nxt)
        end = nxt if nxt_on else ((p[0] + nxt[0]) / 2, (p[1] + nxt[1]) / 2)
        current = curve(current, p, end)
        i += 2 if nxt_on else 1
        if nxt_on and i > n:
            break
    line(current, first)
    return out


def main(folder):
    font = TTFont(FONT)
    glyf = font["glyf"]
    em = font["head"].unitsPerEm
    cmap = font.getBestCmap()
    files = sorted(glob.glob(folder + "/*.txt"))
    if len(files) < 6:
        print("expected six glyph files, found", len(files))
        return 1
    bad = 0
    for name in files:
        lines = open(name).read().split("\n")
        code, quality, em_pixels = map(int, lines[0].split())
        got = [tuple(map(float, l.split())) for l in lines[1:] if l.strip()]
        scale = em_pixels / em
        want = []
        for number, pts in enumerate(contours(glyf[cmap[code]], glyf)):
            want += [(number,) + a + b for a, b in flatten(pts, quality, scale)]
        tol = 1e-6 * em_pixels
        if len(got) != len(want):
            print(name, "segments", len(got), "fontTools", len(want))
            bad += 1
            continue
        worst = max(max(abs(g[k] - w[k]) for k in range(1, 5)) for g, w in zip(got, want))
        contours_same = all(g[0] == w[0] for g, w in zip(got, want))
        print("%s %r quality %d: %d segments, worst %.3g of the em" % (name, chr(code), quality, len(got), worst / em_pixels))
        if worst > tol or not contours_same:
            bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
