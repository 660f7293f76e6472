#!/usr/bin/env python3
"""Draws the eleven tutorial guides as SVG sources for the sprites "Guides/Up/<name>" and
"Guides/Down/<name>".

Each guide is a half-length figure on a clear ground, turned a little to the right and looking
right: the top balloon's guide stands at the balloon's left. The bottom balloon's guide stands
at its right, so its picture is the same figure mirrored. Run it from the repository's root
after changing a figure; it rewrites both sets:

    python3 art/tools/make_guides.py
"""

import pathlib
from dataclasses import dataclass, field

ROOT = pathlib.Path(__file__).resolve().parents[1] / "sprites" / "Guides"
SIZE = 256
OUTLINE = "#3a2416"


def gradient(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            '</linearGradient>')


def eyes(y=112, gap=22, look=4, colour="#3b2a1a", lashes=False, slit=False):
    """Two eyes looking right, with highlights."""
    out = []
    for x in (128 - gap, 128 + gap):
        out.append(f'<ellipse cx="{x}" cy="{y}" rx="10" ry="12" fill="#ffffff" '
                   f'stroke="{OUTLINE}" stroke-width="3"/>')
        if slit:
            out.append(f'<ellipse cx="{x + look}" cy="{y + 1}" rx="3" ry="8" fill="{colour}"/>')
        else:
            out.append(f'<circle cx="{x + look}" cy="{y + 2}" r="6" fill="{colour}"/>')
            out.append(f'<circle cx="{x + look}" cy="{y + 2}" r="3" fill="#140c08"/>')
        out.append(f'<circle cx="{x + look - 2.5}" cy="{y - 1.5}" r="2.2" fill="#ffffff"/>')
        if lashes:
            side = -1 if x < 128 else 1
            out.append(f'<path d="M{x + side * 9} {y - 6} L{x + side * 16} {y - 10} '
                       f'M{x + side * 10} {y - 1} L{x + side * 17} {y - 3}" stroke="{OUTLINE}" '
                       'stroke-width="3" stroke-linecap="round"/>')
    return "".join(out)


def smile(y=140, width=16, open_mouth=False):
    if open_mouth:
        return (f'<path d="M{128 - width} {y} Q128 {y + 22} {128 + width} {y} Z" fill="#7a2a24" '
                f'stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>'
                f'<path d="M{128 - width + 6} {y + 8} Q128 {y + 16} {128 + width - 6} {y + 8}" '
                'fill="none" stroke="#ff8c8c" stroke-width="4" stroke-linecap="round"/>')
    return (f'<path d="M{128 - width} {y} Q128 {y + 16} {128 + width} {y}" fill="none" '
            f'stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"/>')


def cheeks(y=134, colour="#ff8a8a"):
    return (f'<ellipse cx="92" cy="{y}" rx="10" ry="6" fill="{colour}" opacity="0.45"/>'
            f'<ellipse cx="164" cy="{y}" rx="10" ry="6" fill="{colour}" opacity="0.45"/>')


def head(skin, rx=50, ry=54, cy=116):
    return (f'<ellipse cx="128" cy="{cy}" rx="{rx}" ry="{ry}" fill="url(#skin)" '
            f'stroke="{OUTLINE}" stroke-width="5"/>')


def ears(skin, pointy=False, big=False):
    if pointy:
        reach = 52 if big else 34
        return (f'<path d="M82 108 L{82 - reach} {86 - reach // 3} L86 130 Z" fill="{skin}" '
                f'stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>'
                f'<path d="M174 108 L{174 + reach} {86 - reach // 3} L170 130 Z" fill="{skin}" '
                f'stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>')
    return (f'<ellipse cx="80" cy="120" rx="10" ry="14" fill="{skin}" stroke="{OUTLINE}" '
            'stroke-width="4"/>'
            f'<ellipse cx="176" cy="120" rx="10" ry="14" fill="{skin}" stroke="{OUTLINE}" '
            'stroke-width="4"/>')


def torso(cloth_top, cloth_bottom, neck_skin, collar=None):
    out = [f'<rect x="116" y="158" width="24" height="22" fill="{neck_skin}" stroke="{OUTLINE}" '
           'stroke-width="4"/>',
           '<path d="M50 256 Q52 192 92 176 Q128 166 164 176 Q204 192 206 256 Z" '
           f'fill="url(#cloth)" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>']
    if collar:
        out.append(f'<path d="M100 178 Q128 204 156 178 Q148 172 128 186 Q108 172 100 178 Z" '
                   f'fill="{collar}" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>')
    return "".join(out)


@dataclass
class Guide:
    """One guide, drawn from the back: what stands behind the figure and its clothes (`behind`,
    the torso with its `collar`, `over` it), the face (the ears, the head, what it wears on top,
    the eyes, cheeks and smile, what comes under them) and what it holds in front."""
    name: str
    what: str  # how the picture's comment names the guide
    title: str
    skin: str
    shade: str
    cloth: tuple
    behind: str = ""
    collar: str | None = None
    over: str = ""
    ears: str | None = None  # "round", "pointed" or "long"; None: the hair hides them
    head: dict = field(default_factory=dict)  # head()'s measures
    top: str = ""
    eyes: dict = field(default_factory=dict)  # eyes()'s
    cheeks: str | None = None  # their colour; None: none show
    smile: dict | None = None  # smile()'s; None: any mouth is part of its drawing
    below: str = ""
    front: str = ""


GUIDES = (
    # Fairy: pink bun, butterfly wings, a green dress and a star wand.
    Guide(
        "fairy", "the fairy", "fairy", "#ffe2cc", "#f2bf9e", ("#7fd98a", "#3f9a52"),
        behind=('<path d="M92 184 Q6 150 14 62 Q70 60 108 172 Z M164 184 Q250 150 242 62 Q186 60 '
                '148 172 Z" fill="#bfe9ff" fill-opacity="0.85" stroke="#5aa7d6" stroke-width="4"/>'
                '<path d="M92 196 Q24 214 30 250 Q76 250 104 204 Z M164 196 Q232 214 226 250 Q180 '
                '250 152 204 Z" fill="#e3c8ff" fill-opacity="0.85" stroke="#9a7ad6" '
                'stroke-width="4"/>'
                '<path d="M72 118 Q60 60 128 52 Q196 60 184 118 Q180 80 128 76 Q76 80 72 118 Z" '
                'fill="#ff8fc4" stroke="#a8346e" stroke-width="5"/>'),
        collar="#ffe680",
        ears="round",
        top=('<circle cx="128" cy="50" r="24" fill="#ff8fc4" stroke="#a8346e" stroke-width="5"/>'
             '<path d="M80 104 Q92 66 128 68 Q168 66 178 104 Q160 84 136 90 Q110 80 80 104 Z" '
             'fill="#ff8fc4" stroke="#a8346e" stroke-width="5" stroke-linejoin="round"/>'),
        eyes=dict(lashes=True), cheeks="#ff8a8a", smile={},
        front=('<path d="M206 236 L226 150" stroke="#c98a3a" stroke-width="7" '
               'stroke-linecap="round"/>'
               '<path d="M226 128 L232 142 L247 143 L235 152 L239 167 L226 158 L213 167 L217 152 '
               'L205 143 L220 142 Z" fill="#ffe04a" stroke="#b8860b" stroke-width="4" '
               'stroke-linejoin="round"/>'
               '<circle cx="200" cy="236" r="12" fill="url(#skin)" stroke="#3a2416" '
               'stroke-width="4"/>')),

    # Gnome: a tall red hat, a round nose and a big white beard.
    Guide(
        "gnome", "the gnome", "gnome", "#ffd4b8", "#eeaa88", ("#4a86e8", "#2a56a8"),
        ears="round",
        top=('<path d="M66 96 Q80 -10 150 8 Q130 30 190 96 Z" fill="#e0413a" stroke="#7a1a14" '
             'stroke-width="5" stroke-linejoin="round"/>'
             '<path d="M66 96 Q128 80 190 96 L188 110 Q128 94 68 110 Z" fill="#f4ead8" '
             'stroke="#8a7a60" stroke-width="4"/>'),
        eyes=dict(y=118),
        below=('<path d="M78 130 Q80 210 128 224 Q176 210 178 130 Q160 150 128 146 Q96 150 78 '
               '130 Z" fill="#fbfbf6" stroke="#a8a090" stroke-width="5" stroke-linejoin="round"/>'
               '<path d="M104 150 Q128 162 152 150" fill="none" stroke="#d0c8b8" '
               'stroke-width="5" stroke-linecap="round"/>'
               '<ellipse cx="130" cy="136" rx="14" ry="12" fill="#ff9e88" stroke="#3a2416" '
               'stroke-width="4"/>')),

    # Dwarf: a horned helmet and an orange braided beard.
    Guide(
        "dwarf", "the dwarf", "dwarf", "#f6c7a2", "#d99a72", ("#8a5a3a", "#5a3420"),
        over='<path d="M70 200 L70 256 M186 200 L186 256" stroke="#c89a3a" stroke-width="8"/>',
        ears="round", head=dict(rx=54),
        top=('<path d="M72 96 Q74 40 128 38 Q182 40 184 96 Z" fill="#b8c0cc" stroke="#4a5060" '
             'stroke-width="5"/>'
             '<rect x="68" y="90" width="120" height="16" rx="6" fill="#e0b84a" '
             'stroke="#7a5a14" stroke-width="4"/>'
             '<path d="M74 72 Q40 60 38 28 Q58 50 80 56 Z M182 72 Q216 60 218 28 Q198 50 176 56 '
             'Z" fill="#fff6e0" stroke="#8a7a60" stroke-width="4" stroke-linejoin="round"/>'),
        eyes=dict(y=120),
        below=('<path d="M76 132 Q74 200 104 224 L112 252 L128 230 L144 252 L152 224 Q182 200 180 '
               '132 Q160 150 128 148 Q96 150 76 132 Z" fill="#e8782a" stroke="#8a3a0a" '
               'stroke-width="5" stroke-linejoin="round"/>'
               '<path d="M100 148 Q128 164 156 148" fill="none" stroke="#ffb060" stroke-width="6" '
               'stroke-linecap="round"/>'
               '<ellipse cx="130" cy="138" rx="13" ry="11" fill="#f09a80" stroke="#3a2416" '
               'stroke-width="4"/>')),

    # Lizardman: green scales, a fin crest and golden slit eyes.
    Guide(
        "lizardman", "the lizardman", "lizardman", "#8ed46a", "#4e9a3a", ("#b07a4a", "#7a4a2a"),
        behind=('<path d="M100 70 L92 30 L112 56 L118 18 L132 54 L146 22 L150 60 L168 34 L164 78 '
                'Z" fill="#ff7a4a" stroke="#8a2a0a" stroke-width="4" stroke-linejoin="round"/>'),
        collar="#d6a060",
        head=dict(rx=54, ry=52),
        top=('<path d="M100 140 Q128 176 188 150 Q200 130 180 126 Q150 140 100 140 Z" '
             'fill="url(#skin)" stroke="#3a2416" stroke-width="5" stroke-linejoin="round"/>'
             '<circle cx="178" cy="136" r="3" fill="#2a4a1a"/>'
             '<path d="M110 150 Q140 162 176 148" fill="none" stroke="#3a2416" stroke-width="4" '
             'stroke-linecap="round"/>'
             '<circle cx="100" cy="90" r="5" fill="#6aba52"/><circle cx="150" cy="80" r="6" '
             'fill="#6aba52"/><circle cx="90" cy="130" r="4" fill="#6aba52"/>'),
        eyes=dict(y=108, colour="#e8b820", slit=True)),

    # Miner: a yellow helmet with its lamp, a pickaxe on the shoulder and a sooty cheek.
    Guide(
        "miner", "the miner", "miner", "#f4c8a4", "#d8a07c", ("#5a7ab0", "#34507a"),
        behind=('<path d="M40 250 L190 150" stroke="#8a5a2a" stroke-width="10" '
                'stroke-linecap="round"/>'
                '<path d="M170 126 Q210 140 222 184 Q200 160 176 156 Z" fill="#9aa4b0" '
                'stroke="#3a4048" stroke-width="5" stroke-linejoin="round"/>'),
        over='<path d="M96 180 L96 256 M160 180 L160 256" stroke="#e0b840" stroke-width="9"/>',
        ears="round",
        top=('<path d="M70 100 Q70 44 128 42 Q186 44 186 100 Z" fill="#ffcc33" stroke="#8a6a00" '
             'stroke-width="5"/>'
             '<path d="M62 100 Q128 88 194 100 L194 108 Q128 96 62 108 Z" fill="#e8a800" '
             'stroke="#8a6a00" stroke-width="4"/>'
             '<circle cx="128" cy="66" r="16" fill="#fffbe0" stroke="#8a6a00" stroke-width="4"/>'
             '<path d="M142 58 L190 40 L190 86 L142 72 Z" fill="#fff6a0" opacity="0.55"/>'),
        cheeks="#9a8a80", smile=dict(open_mouth=True),
        below=('<path d="M96 160 Q128 172 160 160" fill="none" stroke="#6a4a2a" stroke-width="6" '
               'stroke-linecap="round"/>')),

    # Knight girl: a silver helmet with a red plume, golden plaits and a shield.
    Guide(
        "knightGirl", "the knight", "knight girl", "#ffe0c8", "#f0b898", ("#d4dae4", "#8a94a4"),
        behind=('<path d="M72 120 Q56 190 70 230 Q88 230 90 140 Z M184 120 Q200 190 186 230 Q168 '
                '230 166 140 Z" fill="#ffd24a" stroke="#a87a10" stroke-width="5" '
                'stroke-linejoin="round"/>'),
        collar="#e0413a",
        over=('<circle cx="128" cy="214" r="10" fill="#e0413a" stroke="#7a1a14" '
              'stroke-width="3"/>'),
        top=('<path d="M70 110 Q66 44 128 40 Q190 44 186 110 L172 110 Q170 70 128 68 Q86 70 84 '
             '110 Z" fill="#c8d0dc" stroke="#4a5060" stroke-width="5" stroke-linejoin="round"/>'
             '<path d="M120 40 Q118 10 150 4 Q168 14 140 30 Q170 22 176 40 Q150 44 136 42 Z" '
             'fill="#e0413a" stroke="#7a1a14" stroke-width="4" stroke-linejoin="round"/>'
             '<path d="M86 96 Q100 76 128 80 Q150 76 170 96 Q150 88 128 96 Q104 88 86 96 Z" '
             'fill="#ffd24a" stroke="#a87a10" stroke-width="4"/>'),
        eyes=dict(lashes=True), cheeks="#ff8a8a", smile={},
        front=('<path d="M176 190 L230 190 L230 222 Q228 250 203 256 Q178 250 176 222 Z" '
               'fill="#3a6ad8" stroke="#1a2a6a" stroke-width="5" stroke-linejoin="round"/>'
               '<path d="M203 196 L203 248 M182 216 L224 216" stroke="#ffd24a" '
               'stroke-width="6"/>')),

    # Sorceress: a wide purple hat with stars, long dark hair and a staff with a glowing orb.
    Guide(
        "sorceress", "the sorceress", "sorceress", "#fbe0d0", "#e8b8a4", ("#8a4ad8", "#52249a"),
        behind=('<path d="M70 110 Q48 200 64 250 L96 250 Q84 170 92 120 Z M186 110 Q208 200 192 '
                '250 L160 250 Q172 170 164 120 Z" fill="#2a2040" stroke="#120c20" '
                'stroke-width="5" stroke-linejoin="round"/>'
                '<path d="M218 256 L218 120" stroke="#8a5a2a" stroke-width="8" '
                'stroke-linecap="round"/>'),
        collar="#ffd24a",
        top=('<path d="M82 100 Q90 70 128 72 Q166 70 174 100 Q150 84 128 92 Q106 84 82 100 Z" '
             'fill="#2a2040" stroke="#120c20" stroke-width="4"/>'
             '<path d="M40 92 Q128 66 216 92 Q200 104 128 96 Q56 104 40 92 Z" fill="#6a2ab8" '
             'stroke="#2a0a5a" stroke-width="5" stroke-linejoin="round"/>'
             '<path d="M86 86 Q100 40 128 16 Q150 -4 176 12 Q150 22 160 80 Z" fill="#8a4ad8" '
             'stroke="#2a0a5a" stroke-width="5" stroke-linejoin="round"/>'
             '<path d="M108 58 L111 66 L119 66 L113 71 L115 79 L108 74 L101 79 L103 71 L97 66 '
             'L105 66 Z" fill="#ffe04a"/>'
             '<circle cx="142" cy="40" r="4" fill="#ffe04a"/>'),
        eyes=dict(lashes=True), cheeks="#ff8a8a", smile={},
        front=('<circle cx="218" cy="110" r="20" fill="#7af0ff" stroke="#1a7a9a" '
               'stroke-width="5"/>'
               '<circle cx="212" cy="104" r="6" fill="#ffffff" opacity="0.8"/>'
               '<circle cx="212" cy="232" r="12" fill="url(#skin)" stroke="#3a2416" '
               'stroke-width="4"/>')),

    # Goblin: green skin, long ears, a toothy grin and a leather cap.
    Guide(
        "goblin", "the goblin", "goblin", "#a8d860", "#6a9a30", ("#a06a3a", "#6a4020"),
        collar="#d6b070",
        ears="long", head=dict(rx=50, ry=50, cy=120),
        top=('<path d="M80 100 Q82 60 128 58 Q174 60 176 100 Q128 86 80 100 Z" fill="#7a4a22" '
             'stroke="#3a2010" stroke-width="5" stroke-linejoin="round"/>'),
        eyes=dict(y=116, colour="#d84a1a"),
        below=('<ellipse cx="132" cy="136" rx="10" ry="8" fill="#8ac048" stroke="#3a2416" '
               'stroke-width="4"/>'
               '<path d="M100 150 Q128 172 158 150 Q150 164 128 166 Q106 164 100 150 Z" '
               'fill="#5a1a14" stroke="#3a2416" stroke-width="4" stroke-linejoin="round"/>'
               '<path d="M110 153 L114 162 L119 155 Z M138 155 L143 162 L147 153 Z" '
               'fill="#fffaf0"/>')),

    # Rogue: a dark hood, a mask over the eyes and a dagger.
    Guide(
        "rouge", "the rogue", "rogue", "#f0c8a8", "#d09a7a", ("#4a4a5a", "#26263a"),
        behind=('<path d="M58 150 Q50 60 128 40 Q206 60 198 150 Q206 200 180 220 L76 220 Q50 200 '
                '58 150 Z" fill="#3a3a4e" stroke="#141420" stroke-width="5" '
                'stroke-linejoin="round"/>'),
        collar="#3a3a4e",
        head=dict(rx=46, ry=50, cy=122),
        top=('<path d="M80 112 Q128 94 176 112 L176 124 Q128 108 80 124 Z" fill="#1a1a24" '
             'stroke="#0a0a10" stroke-width="3"/>'),
        eyes=dict(y=116), smile=dict(y=148, width=12),
        below=('<path d="M86 102 Q88 70 128 66 Q168 70 170 102 Q150 80 128 80 Q106 80 86 102 Z" '
               'fill="#8a4a2a" stroke="#3a2416" stroke-width="4"/>'),
        front=('<path d="M190 250 L216 168" stroke="#c8d0dc" stroke-width="9" '
               'stroke-linecap="round"/>'
               '<path d="M178 226 L206 236" stroke="#8a6a2a" stroke-width="8" '
               'stroke-linecap="round"/>'
               '<circle cx="188" cy="238" r="11" fill="url(#skin)" stroke="#3a2416" '
               'stroke-width="4"/>')),

    # Elf: long fair hair, pointed ears, a leaf circlet and a bow.
    Guide(
        "elf", "the elf", "elf", "#fde8d4", "#eec4a8", ("#3aa86a", "#1e6a40"),
        behind=('<path d="M76 100 Q52 200 66 250 L104 250 Q90 170 96 110 Z M180 100 Q204 200 190 '
                '250 L152 250 Q166 170 160 110 Z" fill="#fff0a0" stroke="#b8a040" '
                'stroke-width="5" stroke-linejoin="round"/>'
                '<path d="M214 256 Q250 180 214 104" fill="none" stroke="#8a5a2a" '
                'stroke-width="8" stroke-linecap="round"/>'
                '<path d="M214 104 L214 256" stroke="#f4ead8" stroke-width="2"/>'),
        collar="#a6e08a",
        ears="pointed",
        top=('<path d="M76 108 Q74 56 128 54 Q182 56 180 108 Q166 80 130 84 Q96 80 76 108 Z" '
             'fill="#fff0a0" stroke="#b8a040" stroke-width="5" stroke-linejoin="round"/>'
             '<path d="M80 84 Q128 66 176 84" fill="none" stroke="#4aa84a" stroke-width="5"/>'
             '<path d="M118 72 Q128 58 138 72 Q128 80 118 72 Z" fill="#6ad86a" stroke="#2a6a2a" '
             'stroke-width="3"/>'),
        eyes=dict(colour="#2a8a4a"), cheeks="#ff8a8a", smile={}),

    # Scout: a broad-brimmed hat, a red scarf and a spyglass.
    Guide(
        "scout", "the scout", "scout", "#f2c4a0", "#d49a74", ("#b0904a", "#7a6028"),
        collar="#e04a3a",
        ears="round",
        top=('<path d="M84 104 Q86 80 128 80 Q170 80 172 104 Q150 92 128 96 Q106 92 84 104 Z" '
             'fill="#6a3a1a" stroke="#3a2010" stroke-width="4"/>'
             '<ellipse cx="128" cy="86" rx="92" ry="16" fill="#8a6a3a" stroke="#3a2416" '
             'stroke-width="5"/>'
             '<path d="M84 84 Q86 36 128 36 Q170 36 172 84 Z" fill="#a07a44" stroke="#3a2416" '
             'stroke-width="5"/>'
             '<path d="M86 72 Q128 80 170 72 L170 82 Q128 90 86 82 Z" fill="#e04a3a"/>'),
        cheeks="#ff8a8a", smile=dict(open_mouth=True),
        front=('<path d="M168 214 L236 182" stroke="#c89a3a" stroke-width="18" '
               'stroke-linecap="round"/>'
               '<path d="M214 192 L238 181" stroke="#8a6a2a" stroke-width="22" '
               'stroke-linecap="round"/>'
               '<circle cx="170" cy="216" r="12" fill="url(#skin)" stroke="#3a2416" '
               'stroke-width="4"/>')),
)


def figure(guide):
    """The guide's picture, from the back to the front, with its gradients."""
    defs = gradient("skin", guide.skin, guide.shade) + gradient("cloth", *guide.cloth)
    back = guide.behind + torso("", "", guide.skin, collar=guide.collar) + guide.over
    face = ((ears(guide.skin, pointy=guide.ears != "round", big=guide.ears == "long")
             if guide.ears else "")
            + head(guide.skin, **guide.head) + guide.top + eyes(**guide.eyes)
            + (cheeks(colour=guide.cheeks) if guide.cheeks else "")
            + (smile(**guide.smile) if guide.smile is not None else "")
            + guide.below)
    return (f'<title>{guide.title}</title><defs>{defs}</defs>'
            f'<g id="{guide.name}">{back}{face}{guide.front}</g>')


def write(folder, name, what, body, mirrored):
    side = "bottom" if mirrored else "top"
    looks = "left" if mirrored else "right"
    transform = f' transform="translate({SIZE} 0) scale(-1 1)"' if mirrored else ""
    text = (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<!-- Guide {what}, for the {side} balloon: stands beside it and looks {looks}. '
            f'Made by art/tools/make_guides.py. -->\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
            f'viewBox="0 0 {SIZE} {SIZE}">\n'
            f'  <g{transform}>{body}</g>\n</svg>\n')
    path = folder / f"{name}.svg"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


def main():
    for guide in GUIDES:
        body = figure(guide)
        write(ROOT / "Up", guide.name, guide.what, body, mirrored=False)
        write(ROOT / "Down", guide.name, guide.what, body, mirrored=True)


if __name__ == "__main__":
    main()
