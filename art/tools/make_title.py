#!/usr/bin/env python3
"""Draws the title screen's art as SVG sources for the sprites "Title/...".

    Title/background_portrait   the mere at dawn for a tall screen (1080 x 1920)
    Title/background_landscape  the same view for a wide screen (1920 x 1080)
    Title/birds                 a small flock crossing the sky
    Title/mound                 a grassy mound with flowers, which the guides stand behind
    Title/logo                  the game's name on its ribbon, with the quill

The view: a sky going from morning blue to a warm glow over far blue mountains, the lake (the
mere) with the sun's streaks on it and a little castle on its far shore, then green hills with
round trees and the meadow, quiet in the lower part where the buttons stand. The same random
seed gives the same flowers every time. Run it from the repository's root after changing the
look; it rewrites all of them:

    python3 art/tools/make_title.py
"""

import pathlib
import random

ROOT = pathlib.Path(__file__).resolve().parents[1] / "sprites" / "Title"
OUTLINE = "#3a2416"


def gradient(gid, stops, vertical=True):
    direction = 'x1="0" y1="0" x2="0" y2="1"' if vertical else 'x1="0" y1="0" x2="1" y2="0"'
    inner = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" {direction}>{inner}</linearGradient>'


def radial(gid, colour, opacity):
    return (f'<radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0" stop-color="{colour}" stop-opacity="{opacity}"/>'
            f'<stop offset="0.4" stop-color="{colour}" stop-opacity="{opacity * 0.6:.3f}"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>')


def cloud(x, y, s, opacity=0.9):
    return (f'<g opacity="{opacity}" fill="#ffffff">'
            f'<ellipse cx="{x}" cy="{y}" rx="{54 * s:.1f}" ry="{19 * s:.1f}"/>'
            f'<circle cx="{x - 20 * s:.1f}" cy="{y - 11 * s:.1f}" r="{21 * s:.1f}"/>'
            f'<circle cx="{x + 12 * s:.1f}" cy="{y - 18 * s:.1f}" r="{27 * s:.1f}"/>'
            f'<circle cx="{x + 36 * s:.1f}" cy="{y - 6 * s:.1f}" r="{18 * s:.1f}"/></g>')


def tree(x, y, s, leaf="#7cc46a", shade="#4a9040"):
    return (f'<rect x="{x - 6 * s:.1f}" y="{y:.1f}" width="{12 * s:.1f}" height="{32 * s:.1f}" '
            f'rx="{4 * s:.1f}" fill="#8a6248"/>'
            f'<circle cx="{x:.1f}" cy="{y - 22 * s:.1f}" r="{32 * s:.1f}" fill="{leaf}"/>'
            f'<circle cx="{x - 18 * s:.1f}" cy="{y - 8 * s:.1f}" r="{20 * s:.1f}" fill="{leaf}"/>'
            f'<circle cx="{x + 18 * s:.1f}" cy="{y - 10 * s:.1f}" r="{22 * s:.1f}" fill="{leaf}"/>'
            f'<path d="M{x + 28 * s:.1f} {y - 30 * s:.1f} A{32 * s:.1f} {32 * s:.1f} 0 0 1 '
            f'{x + 10 * s:.1f} {y + 8 * s:.1f} Q{x + 34 * s:.1f} {y + 4 * s:.1f} '
            f'{x + 40 * s:.1f} {y - 10 * s:.1f} Z" fill="{shade}" opacity="0.6"/>'
            f'<circle cx="{x - 10 * s:.1f}" cy="{y - 36 * s:.1f}" r="{9 * s:.1f}" '
            f'fill="#ffffff" opacity="0.25"/>')


def castle(x, y, s):
    """A little castle on the far shore: three towers with blue roofs and flags."""
    out = [f'<g opacity="0.9">']
    for dx, h, w in ((-30, 46, 16), (0, 64, 20), (30, 50, 16)):
        tx = x + dx * s
        out.append(f'<rect x="{tx - w * s / 2:.1f}" y="{y - h * s:.1f}" width="{w * s:.1f}" '
                   f'height="{h * s:.1f}" fill="#e8e0f4"/>')
        out.append(f'<path d="M{tx - w * s / 2 - 3 * s:.1f} {y - h * s:.1f} '
                   f'L{tx:.1f} {y - h * s - 22 * s:.1f} L{tx + w * s / 2 + 3 * s:.1f} '
                   f'{y - h * s:.1f} Z" fill="#7f86d8"/>')
        out.append(f'<path d="M{tx:.1f} {y - h * s - 22 * s:.1f} v{-12 * s:.1f} '
                   f'l{9 * s:.1f} {3 * s:.1f} l{-9 * s:.1f} {3 * s:.1f}" fill="#e86a7a" '
                   f'stroke="#b8a8c8" stroke-width="{1.2 * s:.1f}"/>')
    out.append(f'<rect x="{x - 40 * s:.1f}" y="{y - 30 * s:.1f}" width="{80 * s:.1f}" '
               f'height="{30 * s:.1f}" fill="#ddd4ee"/>')
    out.append(f'<path d="M{x - 7 * s:.1f} {y:.1f} v{-12 * s:.1f} a{7 * s:.1f} {7 * s:.1f} 0 0 1 '
               f'{14 * s:.1f} 0 v{12 * s:.1f} Z" fill="#8a7aa8"/>')
    out.append('</g>')
    return "".join(out)


def flowers(rng, count, x0, x1, y0, y1, size):
    out = []
    for _ in range(count):
        x = rng.uniform(x0, x1)
        y = rng.uniform(y0, y1)
        r = rng.uniform(0.6, 1.0) * size
        colour = rng.choice(("#ffffff", "#ffe06a", "#ff9ab8", "#c9a4ff"))
        out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="{colour}" '
                   f'opacity="0.9"/><circle cx="{x:.1f}" cy="{y:.1f}" r="{r * 0.4:.1f}" '
                   f'fill="#fff6b0"/>')
    return "".join(out)


def view(w, h, horizon, name, seed):
    """The whole view on a canvas of w x h: the horizon (the lake's far shore) at `horizon`."""
    rng = random.Random(seed)
    defs = [
        gradient(f"{name}-sky", ((0, "#6fbdf0"), (0.45, "#b6e2fb"), (0.8, "#ffe6c0"),
                                 (1, "#ffd9a8"))),
        radial(f"{name}-sun", "#fff4c8", 1.0),
        gradient(f"{name}-far", ((0, "#8fa2e0"), (1, "#b8c4ee"))),
        gradient(f"{name}-near", ((0, "#7a8fd4"), (1, "#a4b4e8"))),
        gradient(f"{name}-lake", ((0, "#9ad6f4"), (0.5, "#5fb2e6"), (1, "#3f94d0"))),
        gradient(f"{name}-hill1", ((0, "#a8dc7e"), (1, "#78bc5c"))),
        gradient(f"{name}-hill2", ((0, "#8ccf68"), (1, "#5ea84a"))),
        gradient(f"{name}-meadow", ((0, "#9ad870"), (0.4, "#84c85e"), (1, "#6ab04c"))),
    ]
    sky_h = horizon
    lake_h = h * 0.085
    out = [f'<rect width="{w}" height="{h}" fill="url(#{name}-sky)"/>']
    out.append(f'<ellipse cx="{w * 0.68:.1f}" cy="{horizon - h * 0.03:.1f}" rx="{w * 0.42:.1f}" '
               f'ry="{h * 0.22:.1f}" fill="url(#{name}-sun)"/>')
    out.append(f'<circle cx="{w * 0.68:.1f}" cy="{horizon - h * 0.035:.1f}" r="{min(w, h) * 0.06:.1f}" '
               f'fill="#fff8dc" opacity="0.95"/>')
    for fx, fy, s in ((0.18, 0.12, 1.6), (0.78, 0.2, 1.2), (0.45, 0.3, 0.9), (0.92, 0.07, 1.0)):
        out.append(cloud(w * fx, sky_h * fy + 20, s * min(w, h) / 540))
    # Far and near mountains along the horizon, with snow on the far ones.
    peaks = []
    x = -w * 0.05
    while x < w * 1.05:
        step = rng.uniform(0.12, 0.2) * w
        peaks.append((x, horizon - rng.uniform(0.1, 0.17) * h * (540 / max(w, h)) * (max(w, h) / h)))
        x += step
    far = f"M0 {horizon:.1f} "
    for (px, py) in peaks:
        far += f"L{px:.1f} {py:.1f} L{px + w * 0.07:.1f} {horizon - h * 0.03:.1f} "
    far += f"L{w} {horizon:.1f} Z"
    out.append(f'<path d="{far}" fill="url(#{name}-far)"/>')
    for (px, py) in peaks:
        sx = px
        depth = (horizon - py) * 0.28
        out.append(f'<path d="M{sx:.1f} {py:.1f} L{sx - depth * 0.55:.1f} {py + depth:.1f} '
                   f'L{sx - depth * 0.1:.1f} {py + depth * 0.8:.1f} L{sx + depth * 0.2:.1f} '
                   f'{py + depth:.1f} L{sx + depth * 0.42:.1f} {py + depth * 0.62:.1f} Z" '
                   f'fill="#ffffff" opacity="0.85"/>')
    near = f"M0 {horizon:.1f} "
    x = 0
    while x <= w:
        near += f"Q{x + w * 0.06:.1f} {horizon - h * rng.uniform(0.03, 0.06):.1f} {x + w * 0.12:.1f} {horizon - h * 0.008:.1f} "
        x += w * 0.12
    near += f"L{w} {horizon:.1f} Z"
    out.append(f'<path d="{near}" fill="url(#{name}-near)"/>')
    out.append(castle(w * 0.24, horizon - h * 0.012, min(w, h) / 540 * 1.1))
    # The mere, with the sun's streaks on it.
    out.append(f'<rect x="0" y="{horizon:.1f}" width="{w}" height="{lake_h + 2:.1f}" '
               f'fill="url(#{name}-lake)"/>')
    for i in range(7):
        sx = w * 0.68 + rng.uniform(-0.12, 0.12) * w
        sy = horizon + lake_h * (0.12 + i * 0.12)
        sw = w * rng.uniform(0.05, 0.12) * (1 - i * 0.08)
        out.append(f'<rect x="{sx - sw / 2:.1f}" y="{sy:.1f}" width="{sw:.1f}" '
                   f'height="{max(2.0, h * 0.003):.1f}" rx="2" fill="#fff8dc" opacity="0.7"/>')
    # Two rows of hills in front of the lake, trees on the first.
    shore = horizon + lake_h
    hill1 = (f"M0 {shore + h * 0.01:.1f} C{w * 0.2:.1f} {shore - h * 0.04:.1f} "
             f"{w * 0.4:.1f} {shore - h * 0.01:.1f} {w * 0.55:.1f} {shore + h * 0.005:.1f} "
             f"S{w * 0.85:.1f} {shore - h * 0.05:.1f} {w} {shore - h * 0.01:.1f} "
             f"L{w} {h} L0 {h} Z")
    out.append(f'<path d="{hill1}" fill="url(#{name}-hill1)"/>')
    s = min(w, h) / 540
    for fx, dy, ts in ((0.06, 0.0, 1.0), (0.14, 0.01, 0.8), (0.62, 0.012, 0.9), (0.88, -0.02, 1.1),
                       (0.95, -0.01, 0.8)):
        out.append(tree(w * fx, shore + h * dy, ts * s))
    hill2 = (f"M0 {shore + h * 0.07:.1f} C{w * 0.25:.1f} {shore + h * 0.02:.1f} "
             f"{w * 0.5:.1f} {shore + h * 0.09:.1f} {w * 0.7:.1f} {shore + h * 0.05:.1f} "
             f"S{w * 0.92:.1f} {shore + h * 0.03:.1f} {w} {shore + h * 0.06:.1f} "
             f"L{w} {h} L0 {h} Z")
    out.append(f'<path d="{hill2}" fill="url(#{name}-hill2)"/>')
    meadow_top = shore + h * 0.12
    meadow = (f"M0 {meadow_top:.1f} Q{w * 0.5:.1f} {meadow_top - h * 0.05:.1f} {w} "
              f"{meadow_top:.1f} L{w} {h} L0 {h} Z")
    out.append(f'<path d="{meadow}" fill="url(#{name}-meadow)"/>')
    out.append(flowers(rng, 60, 0, w, meadow_top, h, s * 4.5))
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<!-- Title screen background ({name}): the mere at dawn, drawn by '
            f'art/tools/make_title.py. -->\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n  <title>title background ({name})</title>\n'
            f'  <defs>{"".join(defs)}</defs>\n  ' + "\n  ".join(out) + "\n</svg>\n")


def birds():
    out = []
    for x, y, s in ((70, 130, 1.8), (200, 70, 1.4), (300, 170, 1.5), (410, 90, 1.2), (500, 160, 1.0),
                    (560, 60, 0.8)):
        out.append(f'<path d="M{x - 30 * s:.1f} {y - 8 * s:.1f} Q{x - 14 * s:.1f} {y - 24 * s:.1f} '
                   f'{x:.1f} {y:.1f} Q{x + 14 * s:.1f} {y - 24 * s:.1f} {x + 30 * s:.1f} '
                   f'{y - 8 * s:.1f} Q{x + 14 * s:.1f} {y - 14 * s:.1f} {x:.1f} {y + 6 * s:.1f} '
                   f'Q{x - 14 * s:.1f} {y - 14 * s:.1f} {x - 30 * s:.1f} {y - 8 * s:.1f} Z" '
                   f'fill="#3e4c6c" opacity="0.85"/>')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!-- A small flock crossing the title screen\'s sky, drawn by '
            'art/tools/make_title.py. -->\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="600" height="240" '
            'viewBox="0 0 600 240">\n  <title>birds</title>\n  ' + "\n  ".join(out) + "\n</svg>\n")


def mound():
    rng = random.Random(11)
    body = ('<path d="M0 260 C20 120 140 40 350 40 C560 40 680 120 700 260 Z" '
            'fill="url(#mound)" stroke="#4a8a38" stroke-width="6"/>'
            '<path d="M60 150 C140 80 260 62 350 62 C440 62 520 80 600 130" fill="none" '
            'stroke="#ffffff" stroke-width="8" stroke-linecap="round" opacity="0.3"/>')
    tufts = "".join(
        f'<path d="M{x:.1f} {y:.1f} l6 -22 l6 22 l6 -16 l6 16 Z" fill="#5ea84a"/>'
        for x, y in ((rng.uniform(60, 620), rng.uniform(110, 240)) for _ in range(14)))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!-- A grassy mound with flowers that the title screen\'s guides stand behind, drawn '
            'by art/tools/make_title.py. -->\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="700" height="260" '
            'viewBox="0 0 700 260">\n  <title>mound</title>\n  <defs>'
            + gradient("mound", ((0, "#a8e07e"), (1, "#6ab04c"))) + '</defs>\n  ' + body + tufts
            + flowers(rng, 24, 70, 630, 100, 250, 7) + "\n</svg>\n")


def logo():
    """The game's name in gold letters on a red ribbon, a white quill leaning over its end."""
    defs = (gradient("letters", ((0, "#fff6c0"), (0.45, "#ffd23a"), (1, "#e08a1a")))
            + gradient("ribbon", ((0, "#f05a64"), (1, "#b8242e")))
            + gradient("board", ((0, "#8a5a34"), (1, "#5e3a1e")))
            + gradient("quill", ((0, "#ffffff"), (1, "#cfe4f4")), vertical=False))
    body = [
        # The ribbon's tails behind the plate.
        '<path d="M40 250 L130 230 L130 340 L40 360 L80 300 Z" fill="#8e1a22"/>',
        '<path d="M860 250 L770 230 L770 340 L860 360 L820 300 Z" fill="#8e1a22"/>',
        '<path d="M100 200 Q450 150 800 200 L800 330 Q450 280 100 330 Z" fill="url(#ribbon)" '
        f'stroke="{OUTLINE}" stroke-width="8" stroke-linejoin="round"/>',
        '<path d="M120 215 Q450 168 780 215" fill="none" stroke="#ffffff" stroke-width="6" '
        'opacity="0.35"/>',
        # The quill, leaning out of the name.
        '<path d="M870 10 C900 80 860 170 770 230 C780 150 800 70 870 10 Z" fill="url(#quill)" '
        f'stroke="{OUTLINE}" stroke-width="6"/>',
        '<path d="M862 30 C850 100 820 170 772 226" fill="none" stroke="#8aa8c4" stroke-width="5"/>',
        '<path d="M772 226 L752 262" stroke="#5e3a1e" stroke-width="8" stroke-linecap="round"/>',
        # The name: an outline, then the gold letters.
        '<text x="430" y="200" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" '
        f'font-size="140" fill="{OUTLINE}" stroke="{OUTLINE}" stroke-width="22" '
        'stroke-linejoin="round">Quillmere</text>',
        '<text x="430" y="200" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" '
        'font-size="140" fill="url(#letters)" stroke="#fff2b0" stroke-width="3">Quillmere</text>',
        '<text x="450" y="296" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" '
        'font-size="50" fill="#fff4dc" letter-spacing="6">MATCH-3 ADVENTURE</text>',
    ]
    for x, y, r in ((60, 120, 10), (60, 40, 6), (740, 40, 7), (130, 30, 8)):
        body.append(f'<path d="M{x} {y - r * 2} L{x + r * 0.5} {y - r * 0.5} L{x + r * 2} {y} '
                    f'L{x + r * 0.5} {y + r * 0.5} L{x} {y + r * 2} L{x - r * 0.5} {y + r * 0.5} '
                    f'L{x - r * 2} {y} L{x - r * 0.5} {y - r * 0.5} Z" fill="#fff6b0"/>')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!-- The game\'s name for the title screen, drawn by art/tools/make_title.py; its '
            'letters are the fonts-dejavu-core font. -->\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="900" height="380" '
            'viewBox="0 0 900 380">\n  <title>Quillmere logo</title>\n  <defs>' + defs
            + '</defs>\n  ' + "\n  ".join(body) + "\n</svg>\n")


def main():
    ROOT.mkdir(parents=True, exist_ok=True)
    (ROOT / "background_portrait.svg").write_text(view(1080, 1920, 1920 * 0.40, "portrait", 3))
    (ROOT / "background_landscape.svg").write_text(view(1920, 1080, 1080 * 0.48, "landscape", 5))
    (ROOT / "birds.svg").write_text(birds())
    (ROOT / "mound.svg").write_text(mound())
    (ROOT / "logo.svg").write_text(logo())


if __name__ == "__main__":
    main()
