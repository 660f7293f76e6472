#!/usr/bin/env python3
"""Draws the tutorial's darkening as SVG sources for the sprites "Tutorial/overlay*".

The darkening is laid from unit squares. The plain one is dark all over; each edge piece is dark
but for a thin strip cut back along the sides (or the corner) that border the open cells, with a
gold rim where the dark ends, so that the pieces round a set of open cells leave them a little
roomier than the cells and frame them in one unbroken line. At rotation 0 the cut sides are:

    overlay_i        the top side
    overlay_ii       the top and bottom sides
    overlay_l        the top and left sides
    overlay_c        the top, bottom and left sides
    overlay_o        all four sides
    overlay_corner1  the top-left corner (a quarter circle of the strip's width)

The circle piece is a dark square with a round opening that fills it. Run it from the
repository's root after changing the look; it rewrites all of them:

    python3 art/tools/make_tutorial_overlay.py
"""

import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[1] / "sprites" / "Tutorial"
SIZE = 128
CUT = 10  # the strip cut back along an open side
DARK = "#0b0716"
DARK_OPACITY = "0.72"
RIM = "#ffd46a"
RIM_WIDTH = 3


def svg(title, comment, body, size=SIZE):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<!-- {comment} Made by art/tools/make_tutorial_overlay.py. -->\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 {size} {size}">\n'
            f'  <title>{title}</title>\n{body}</svg>\n')


def dark(path):
    return f'  <path d="{path}" fill="{DARK}" fill-opacity="{DARK_OPACITY}" fill-rule="evenodd"/>\n'


def rim(path):
    return (f'  <path d="{path}" fill="none" stroke="{RIM}" stroke-width="{RIM_WIDTH}" '
            f'stroke-linecap="butt" stroke-opacity="0.9"/>\n')


def box(x0, y0, x1, y1):
    return f"M{x0} {y0} H{x1} V{y1} H{x0} Z"


S, W = SIZE, CUT
PIECES = {
    "overlay": ("plain square", "The darkening's plain piece: dark all over.",
                dark(box(0, 0, S, S))),
    "overlay_i": ("one open side", "Dark, its top side cut back for the open cell above.",
                  dark(box(0, W, S, S)) + rim(f"M0 {W} H{S}")),
    "overlay_ii": ("two open sides facing", "Dark, its top and bottom sides cut back.",
                   dark(box(0, W, S, S - W)) + rim(f"M0 {W} H{S} M0 {S - W} H{S}")),
    "overlay_l": ("two open sides meeting", "Dark, its top and left sides cut back.",
                  dark(box(W, W, S, S)) + rim(f"M{S} {W} H{W} V{S}")),
    "overlay_c": ("three open sides", "Dark, its top, bottom and left sides cut back.",
                  dark(box(W, W, S, S - W)) + rim(f"M{S} {W} H{W} V{S - W} H{S}")),
    "overlay_o": ("four open sides", "Dark, all four sides cut back.",
                  dark(box(W, W, S - W, S - W)) + rim(box(W, W, S - W, S - W))),
    "overlay_corner1": ("one open corner",
                        "Dark, its top-left corner rounded away for the open cell beyond it.",
                        dark(f"M{W} 0 H{S} V{S} H0 V{W} A{W} {W} 0 0 0 {W} 0 Z")
                        + rim(f"M0 {W} A{W} {W} 0 0 0 {W} 0")),
}

CIRCLE_SIZE = 256


def circle():
    r = CIRCLE_SIZE / 2
    hole = (f"M{r} 0 A{r} {r} 0 1 0 {r} {CIRCLE_SIZE} A{r} {r} 0 1 0 {r} 0 Z")
    body = (dark(box(0, 0, CIRCLE_SIZE, CIRCLE_SIZE) + " " + hole)
            + f'  <circle cx="{r}" cy="{r}" r="{r - RIM_WIDTH}" fill="none" stroke="{RIM}" '
              f'stroke-width="{RIM_WIDTH * 2}" stroke-opacity="0.9"/>\n')
    return svg("circle", "The darkening round a widget: dark, with a round opening that fills it.",
               body, CIRCLE_SIZE)


def main():
    ROOT.mkdir(parents=True, exist_ok=True)
    for name, (title, comment, body) in PIECES.items():
        (ROOT / f"{name}.svg").write_text(svg(title, comment, body))
    (ROOT / "overlay_circle.svg").write_text(circle())


if __name__ == "__main__":
    main()
