#!/usr/bin/env python3
"""Checks that the HUD counters are drawn where the main HUD places them: a dark pill with
bright text in its label area, for each of energy, power and gems.

Usage: check_hud.py FILE   (a 540 x 960 screenshot of the main screen)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_png import read_png  # noqa: E402

# The window shows the 1080 x 1920 canvas at half size. Each counter pill is 320 x 96 canvas
# units, 60 below the top edge, its label right of a 92-unit icon.
SCALE = 0.5
PILLS = {"energy": 30, "power": 380, "gem": 730}
PILL_TOP, PILL_HEIGHT = 60, 96
LABEL_LEFT, LABEL_RIGHT = 96, 312


def pixel(rows, bpp, x, y):
    return tuple(rows[y][x * bpp:x * bpp + 3])


def main():
    path = sys.argv[1]
    w, h, bpp, rows = read_png(path)
    if (w, h) != (540, 960):
        sys.exit(f"{path}: {w}x{h}, expected 540x960")
    failures = []
    for name, left in PILLS.items():
        x0 = int((left + LABEL_LEFT) * SCALE)
        x1 = int((left + LABEL_RIGHT) * SCALE)
        y0 = int(PILL_TOP * SCALE)
        y1 = int((PILL_TOP + PILL_HEIGHT) * SCALE)
        bright = [(x, y) for y in range(y0, y1) for x in range(x0, x1)
                  if min(pixel(rows, bpp, x, y)) >= 200]
        # The pill's top edge band, above the glyphs, is dark whatever the scene behind it.
        band = [pixel(rows, bpp, x, y) for y in range(y0 + 4, y0 + 9) for x in range(x0, x1)]
        dark = sum(1 for p in band if max(p) < 130) / len(band)
        columns = len({x for x, _ in bright})
        print(f"{name}: {len(bright)} bright pixels over {columns} columns in "
              f"x {x0}..{x1}, y {y0}..{y1}; pill band {dark:.0%} dark")
        if dark < 0.8:
            failures.append(f"{name}: no dark pill at x {x0}..{x1}, y {y0}..{y1}")
        if len(bright) < 30 or columns < 6:
            failures.append(f"{name}: no text drawn in x {x0}..{x1}, y {y0}..{y1}")
    if failures:
        sys.exit(f"{path}: " + "; ".join(failures))


if __name__ == "__main__":
    main()
