"""Checks the saddle heights the item model tests wrote against a ray-cylinder intersection computed with
numpy, a library we did not write.

Geometry: the main cylinder y^2 + z^2 = Rm^2 lies along x; the branch axis runs in the x-z plane at angle A
to it, through (0, E, Rm) with E the lateral offset. A branch profile point (u, y) stands square to the
branch: u in the plane of the two axes, y across. Its generator line is shot down the branch onto the main,
and its height is measured along the branch from the plane square to the branch through the point where
the first generator (u = r) crosses the main's top tangent plane z = Rm. Each height position of the list
is a point of the rounded-rectangle profile: four corner arcs of radius r around (0, g), (-(w - 2r), g),
(-(w - 2r), e), (0, e), with g and e the lateral offsets of the two halves, and the middles of the two
width flats at the quarter points."""

import sys

import numpy as np

TOLERANCE = 1e-6   # times the main diameter


def profile_points(n, w, d, r, e_offset):
    s = 360.0 / n
    q = n // 4
    g = e_offset + (d - 2 * r) / 2
    e = e_offset - (d - 2 * r) / 2
    cw = -(w - 2 * r)
    points = []
    for p in range(n + 9):
        if p == 0:
            centre, theta = (0.0, g), 0.0
        elif p <= q + 1:
            centre, theta = (0.0, g), (p - 1) * s
        elif p == q + 2:
            points.append((cw / 2, g + r))
            continue
        elif p <= 2 * q + 3:
            centre, theta = (cw, g), (p - 3) * s
        elif p == 2 * q + 4:
            centre, theta = (cw, g), 180.0
        elif p <= 3 * q + 5:
            centre, theta = (cw, e), (p - 5) * s
        elif p == 3 * q + 6:
            points.append((cw / 2, e - r))
            continue
        elif p <= n + 7:
            centre, theta = (0.0, e), (p - 7) * s
        else:
            centre, theta = (0.0, e), 360.0
        t = np.radians(theta)
        points.append((centre[0] + r * np.cos(t), centre[1] + r * np.sin(t)))
    return np.array(points)


def ray_heights(main, w, d, r, angle, offset, n):
    rm = main / 2
    a = np.radians(angle)
    axis = np.array([np.cos(a), 0.0, np.sin(a)])
    across_u = np.array([np.sin(a), 0.0, -np.cos(a)])
    across_y = np.array([0.0, 1.0, 0.0])
    foot = np.array([0.0, 0.0, rm])
    points = profile_points(n, w, d, r, offset)
    origins = foot + np.outer(points[:, 0], across_u) + np.outer(points[:, 1], across_y)
    # |(o + l axis) projected on y-z|^2 = rm^2: the larger root is where the generator, coming down the
    # branch, first meets the main.
    qa = axis[1] ** 2 + axis[2] ** 2
    qb = 2 * (origins[:, 1] * axis[1] + origins[:, 2] * axis[2])
    qc = origins[:, 1] ** 2 + origins[:, 2] ** 2 - rm ** 2
    root = np.sqrt(qb ** 2 - 4 * qa * qc)
    hit = (-qb + root) / (2 * qa)
    reference = r * np.cos(a) / np.sin(a)
    return reference - hit


def read_cases(path):
    cases = []
    with open(path) as text:
        for line in text:
            words = line.split()
            if not words:
                continue
            if words[0] == "CASE":
                values = [float(w) for w in words[1:7]]
                cases.append((values, int(words[7]), []))
            else:
                cases[-1][2].append(float(words[0]))
    return cases


def main():
    cases = read_cases(sys.argv[1])
    if not cases:
        print("no saddles to check")
        return 1
    failed = 0
    worst = 0.0
    for number, (values, n, heights) in enumerate(cases):
        main_d, w, d, r, angle, offset = values
        expected = ray_heights(main_d, w, d, r, angle, offset, n)
        ours = np.array(heights)
        if ours.shape != expected.shape:
            print("case %d: %d heights, expected %d" % (number, ours.size, expected.size))
            failed += 1
            continue
        deviation = np.max(np.abs(ours - expected)) / main_d
        worst = max(worst, deviation)
        if deviation > TOLERANCE:
            failed += 1
            p = int(np.argmax(np.abs(ours - expected)))
            print("case %d (main %.3f, %.3f x %.3f r %.3f, %.3f deg, offset %.3f, N %d): position %d is %.9f, "
                  "the ray gives %.9f" % (number, main_d, w, d, r, angle, offset, n, p, ours[p], expected[p]))
    print("%d saddles, worst deviation %.3g x D, %s" % (len(cases), worst, "ok" if not failed else "%d FAILED" % failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
