#!/usr/bin/env python3
"""Checks every entry of the DXF colour index palette that the machine tests left in palette.txt
("index r,g,b" per line) against the palette computed here from its rule, written again from the rule's
words rather than from our code: ten fixed colours, a wheel of 24 hues in ten shades from 10 to 249 (an
odd shade half-way to grey, then five levels of darkness), six greys from 250."""

import sys

FIXED = [(255, 255, 255), (255, 0, 0), (255, 255, 0), (0, 255, 0), (0, 255, 255), (0, 0, 255),
         (255, 0, 255), (0, 0, 0), (127, 127, 127), (191, 191, 191)]


def wheel(index):
    hue, shade = index // 10 - 1, index % 10
    rgb = []
    for offset in (0, 8, 16):
        d = hue - offset
        if d > 16:
            d -= 24
        d = abs(d)
        rgb.append({5: 189, 6: 126, 7: 63}.get(d, 255 if d <= 4 else 0))
    if shade % 2:
        rgb = [c // 2 + 127 for c in rgb]
        shade -= 1
    level = 5 - shade // 2
    return tuple(int(c * level * 0.2) for c in rgb)


def expected(index):
    if index < 10:
        return FIXED[index]
    if index >= 250:
        return (42 * (index - 250),) * 3
    return wheel(index)


def main(path):
    seen = {}
    with open(path) as lines:
        for line in lines:
            index, rgb = line.split()
            seen[int(index)] = tuple(int(v) for v in rgb.split(','))
    wrong = [i for i in range(256) if seen.get(i) != expected(i)]
    for i in wrong[:10]:
        print(f"index {i}: program {seen.get(i)}, rule {expected(i)}")
    print(f"{256 - len(wrong)} of 256 palette entries match the rule")
    return 1 if wrong or len(seen) != 256 else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
