#!/usr/bin/python3
# Finds item pictures in a screenshot of the catalogue: each picture file (a 64 x 64 bitmap, the list's grey
# 192, 192, 192 taken as see-through) must appear pixel for pixel (within the image list's colour steps)
# somewhere on the display, and no two of them may look alike or be found at the same place.
# Usage: check_item_pictures.py SCREENSHOT PICTURE PICTURE...
import sys

import numpy as np
from PIL import Image

TOLERANCE = 12   # the image list keeps 5 bits a colour


def load(path):
    return np.asarray(Image.open(path).convert("RGB")).astype(int)


def places(shot, picture):
    h, w, _ = picture.shape
    seen = ~np.all(picture == 192, axis=2)
    ys, xs = np.nonzero(seen & ~np.all(picture >= 245, axis=2))
    if len(ys) < 20:
        return []
    height, width = shot.shape[0] - h + 1, shot.shape[1] - w + 1
    candidates = np.ones((height, width), bool)
    for i in np.linspace(0, len(ys) - 1, 24).astype(int):
        y, x = ys[i], xs[i]
        candidates &= np.all(np.abs(shot[y:y + height, x:x + width] - picture[y, x]) <= TOLERANCE, axis=2)
    found = []
    for top, left in zip(*np.nonzero(candidates)):
        difference = np.abs(shot[top:top + h, left:left + w] - picture).max(axis=2)
        if np.mean(difference[seen] <= TOLERANCE) >= 0.98:
            found.append((int(left), int(top)))
    return found


def main():
    shot = load(sys.argv[1])
    pictures = [load(path) for path in sys.argv[2:]]
    good = True
    for i in range(len(pictures)):
        for j in range(i + 1, len(pictures)):
            differing = np.mean(np.abs(pictures[i] - pictures[j]).max(axis=2) > 40)
            print("pictures %d and %d differ in %.0f%% of their pixels" % (i + 1, j + 1, 100 * differing))
            good = good and differing >= 0.05
    spots = []
    for path, picture in zip(sys.argv[2:], pictures):
        found = places(shot, picture)
        print("%s: %s" % (path, "shown at " + " ".join("%d,%d" % spot for spot in found) if found else "not shown"))
        good = good and bool(found)
        spots.append(set(found))
    for i in range(len(spots)):
        for j in range(i + 1, len(spots)):
            good = good and not (spots[i] & spots[j])
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main())
