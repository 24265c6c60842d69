#!/usr/bin/env python3
"""Draws the pictures the reference service serves as the maker's ad images: one app icon for each of the
five games its rule lists promote, and the wide screen image of its cross-promotion blocks (the five
heroes together in a meadow).

Run from anywhere:
    python3 tools/art/promo_games.py                  # writes tools/reference-service/art/*.svg
    python3 tools/art/promo_games.py OUTDIR           # writes them under OUTDIR instead (for trying things out)
    python3 tools/art/promo_games.py --preview DIR    # also renders them with rsvg-convert into DIR, e.g. /tmp

The build renders the SVGs to PNG into the service's build folder (tools/reference-service/CMakeLists.txt),
from where it serves them under /img/. The file names are the image paths of the reply files, so renaming
one means changing the replies too.

Drawing frame: an icon is drawn in a 256 x 256 frame; each hero is drawn in that frame without its
background, so that the screen image (1024 x 512) can place the same heroes scaled. Outlines are 6 px in
that frame. The icon files say 108 x 108 px (ICON_PX), their display size in the game list and the
game-top bar, so rsvg-convert draws them at that size from the vectors instead of a 256 px picture being
shrunk when it is shown.
"""
import math
import os
import subprocess
import sys

from artkit import (BLUE, BROWN, CORAL, CREAM, DBROWN, GREEN, LILAC, LIME, ORANGE, OUTLINE, PEACH, PINK, PURPLE,
                    RED, ROOT, SKY, TEAL, WHITE, YELLOW, mix, num, shade, tint, write_text)

OUT = os.path.join(ROOT, "tools", "reference-service", "art")
SIZE = 256      # the drawing frame of an icon and of each hero
ICON_PX = 108   # the icon files' pixel size
OW = 6          # outline of the heroes
CARD_OW = 7     # outline of the icon's card
CARD_R = 54     # corner radius of the card

_ids = [0]


def uid(stem):
    _ids[0] += 1
    return f"{stem}{_ids[0]}"


# ---------------------------------------------------------------------------------------------- shapes
def stroke(w):
    if not w:
        return 'stroke="none"'
    return f'stroke="{OUTLINE}" stroke-width="{num(w)}" stroke-linejoin="round" stroke-linecap="round"'


def circle(cx, cy, r, fill, w=OW, extra=""):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="{fill}" {stroke(w)}{extra}/>'


def ellipse(cx, cy, rx, ry, fill, w=OW, rot=0, extra=""):
    t = f' transform="rotate({num(rot)} {num(cx)} {num(cy)})"' if rot else ""
    return (f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" fill="{fill}" '
            f'{stroke(w)}{t}{extra}/>')


def path(d, fill, w=OW, extra=""):
    return f'<path d="{d}" fill="{fill}" {stroke(w)}{extra}/>'


def line(d, w=OW * 0.8, color=OUTLINE):
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{num(w)}" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')


def P(*items):
    """Path text from commands and numbers: P("M", 1, 2, "L", 3, 4)."""
    return " ".join(i if isinstance(i, str) else num(i) for i in items)


def star_path(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(f"{num(x)},{num(y)}" for x, y in pts) + " Z"


def cheek(cx, cy, rx=15, ry=10, color=PINK):
    return ellipse(cx, cy, rx, ry, color, w=0, extra=' opacity="0.7"')


def eye(cx, cy, r, look=(0, 2)):
    """A big round eye as the salon's animals have: white, dark pupil, two highlights."""
    px, py = cx + look[0], cy + look[1]
    pr = r * 0.62
    return (circle(cx, cy, r, WHITE, w=OW * 0.8) + circle(px, py, pr, OUTLINE, w=0) +
            circle(px - pr * 0.35, py - pr * 0.4, pr * 0.36, WHITE, w=0) +
            circle(px + pr * 0.38, py + pr * 0.38, pr * 0.15, WHITE, w=0))


def smile(cx, cy, w, depth, sw=OW * 0.8):
    return line(P("M", cx - w, cy, "Q", cx, cy + depth, cx + w, cy), sw)


def open_smile(cx, cy, w, depth):
    """An open happy mouth with a pink tongue."""
    cid = uid("m")
    d = P("M", cx - w, cy, "Q", cx, cy + depth * 0.25, cx + w, cy, "Q", cx + w * 0.9, cy + depth, cx, cy + depth,
          "Q", cx - w * 0.9, cy + depth, cx - w, cy, "Z")
    return (f'<clipPath id="{cid}"><path d="{d}"/></clipPath>' + path(d, shade(RED, 0.45), w=0) +
            f'<g clip-path="url(#{cid})">' + ellipse(cx, cy + depth * 0.95, w * 0.6, depth * 0.45, PINK, w=0) +
            "</g>" + path(d, "none", w=OW * 0.8))


def shine(cx, cy, rx, ry, rot=-30, opacity=0.55):
    return ellipse(cx, cy, rx, ry, WHITE, w=0, rot=rot, extra=f' opacity="{opacity}"')


# ----------------------------------------------------------------------------------------------- heroes
def frog():
    """Puddle Jumpers: a green frog hopping out of a puddle."""
    g, dk, belly = GREEN, shade(GREEN, 0.3), tint(LIME, 0.35)
    out = [
        # back legs folded at the sides
        ellipse(62, 196, 30, 20, g, rot=-20), ellipse(194, 196, 30, 20, g, rot=20),
        ellipse(132 - 4, 182, 66, 50, g),                        # body
        ellipse(128, 192, 40, 30, belly, w=0),                   # belly
        circle(86, 80, 32, g), circle(170, 80, 32, g),           # eye bumps
        ellipse(128, 128, 84, 56, g),                            # head
        ellipse(128, 140, 66, 30, g, w=0),                       # keeps the bumps' seam clean
        shine(92, 108, 20, 9), eye(86, 78, 22, (2, 3)), eye(170, 78, 22, (-2, 3)),
        cheek(74, 140), cheek(182, 140),
        open_smile(128, 136, 32, 26),
        circle(116, 116, 2.6, dk, w=0), circle(140, 116, 2.6, dk, w=0),   # nostrils
    ]
    # front feet with three round toes each
    for fx in (98, 158):
        out.append(ellipse(fx, 222, 20, 11, g))
        for dx in (-13, 0, 13):
            out.append(circle(fx + dx, 228, 6, tint(g, 0.2), w=OW * 0.6))
    # spots on the back
    out += [circle(80, 176, 7, dk, w=0), circle(176, 170, 6, dk, w=0)]
    return "".join(out)


def bee():
    """Bee Bakery: a round bee in a baker's hat, with a honey bun."""
    y, stripe = YELLOW, DBROWN
    body_d = P("M", 128, 78, "A", 74, 74, 0, 1, 1, 127.9, 78, "Z")
    cid = uid("bee")
    out = [
        # wings behind
        ellipse(58, 112, 40, 26, tint(SKY, 0.6), rot=-35, extra=' opacity="0.95"'),
        ellipse(198, 112, 40, 26, tint(SKY, 0.6), rot=35, extra=' opacity="0.95"'),
        line(P("M", 46, 118, "Q", 60, 108, 76, 112), OW * 0.5, tint(SKY, 0.1)),
        line(P("M", 210, 118, "Q", 196, 108, 180, 112), OW * 0.5, tint(SKY, 0.1)),
        # antennae
        line(P("M", 104, 84, "Q", 90, 46, 70, 44), OW * 0.9), circle(68, 44, 9, stripe, w=OW * 0.7),
        line(P("M", 152, 84, "Q", 166, 46, 186, 44), OW * 0.9), circle(188, 44, 9, stripe, w=OW * 0.7),
        f'<clipPath id="{cid}"><path d="{body_d}"/></clipPath>',
        path(body_d, y, w=0),
        f'<g clip-path="url(#{cid})">',
        f'<rect x="40" y="178" width="180" height="20" fill="{stripe}"/>',
        f'<rect x="40" y="212" width="180" height="22" fill="{stripe}"/>',
        ellipse(100, 112, 30, 16, tint(y, 0.6), w=0, rot=-25),
        "</g>",
        path(body_d, "none"),
        eye(104, 138, 18, (1, 2)), eye(152, 138, 18, (-1, 2)),
        cheek(84, 164), cheek(172, 164),
        smile(128, 160, 16, 14),
    ]
    # baker's hat: a puffy top on a band, tilted a little
    hat = [
        circle(104, 52, 20, WHITE), circle(152, 52, 20, WHITE), circle(128, 40, 25, WHITE),
        f'<rect x="98" y="58" width="60" height="26" rx="6" fill="{WHITE}" {stroke(OW)}/>',
        circle(104, 52, 14, WHITE, w=0), circle(152, 52, 14, WHITE, w=0), circle(128, 44, 18, WHITE, w=0),
        line(P("M", 112, 64, "L", 112, 78), OW * 0.5, shade(WHITE, 0.25)),
        line(P("M", 128, 64, "L", 128, 78), OW * 0.5, shade(WHITE, 0.25)),
        line(P("M", 144, 64, "L", 144, 78), OW * 0.5, shade(WHITE, 0.25)),
    ]
    out.append(f'<g transform="rotate(8 128 70)">{"".join(hat)}</g>')
    # a honey bun held in front
    bun = [
        path(P("M", 168, 214, "L", 174, 238, "L", 214, 238, "L", 220, 214, "Z"), CORAL),
        line(P("M", 181, 218, "L", 184, 236), OW * 0.5, shade(CORAL, 0.3)),
        line(P("M", 194, 218, "L", 194, 236), OW * 0.5, shade(CORAL, 0.3)),
        line(P("M", 207, 218, "L", 204, 236), OW * 0.5, shade(CORAL, 0.3)),
        path(P("M", 162, 216, "Q", 162, 186, 194, 184, "Q", 226, 186, 226, 216, "Z"), ORANGE),
        path(P("M", 170, 204, "Q", 182, 190, 194, 194, "Q", 210, 188, 218, 204, "Q", 208, 212, 194, 206,
               "Q", 180, 214, 170, 204, "Z"), tint(YELLOW, 0.2), w=OW * 0.6),
        circle(194, 180, 7, RED, w=OW * 0.6),
    ]
    out += bun
    return "".join(out)


def snail():
    """Snail Mail: a snail carrying a letter on its shell."""
    skin, shell = PEACH, CORAL
    out = [
        # body: a long foot with the head rising at the right
        path(P("M", 30, 222, "Q", 30, 200, 70, 198, "L", 176, 196, "Q", 176, 150, 184, 118,
               "Q", 192, 92, 212, 96, "Q", 234, 102, 230, 134, "Q", 226, 168, 222, 200,
               "Q", 226, 226, 196, 228, "L", 52, 230, "Q", 30, 230, 30, 222, "Z"), skin),
        line(P("M", 60, 216, "L", 170, 214), OW * 0.5, shade(skin, 0.25)),
        # eye stalks
        line(P("M", 198, 104, "Q", 190, 78, 184, 58), OW * 0.9), line(P("M", 220, 106, "Q", 226, 80, 232, 62),
                                                                     OW * 0.9),
        line(P("M", 198, 104, "Q", 190, 78, 184, 58), OW * 0.4, skin),
        line(P("M", 220, 106, "Q", 226, 80, 232, 62), OW * 0.4, skin),
        eye(182, 52, 15, (2, 2)), eye(232, 56, 15, (-1, 2)),
        cheek(222, 140, 9, 7),
        smile(204, 150, 12, 12),
        # shell with its spiral
        circle(112, 146, 64, shell),
        ellipse(92, 112, 22, 10, tint(shell, 0.5), w=0, rot=-35),
        line(P("M", 112, 146, "m", 4, 2, "a", 8, 8, 0, 1, 0, -10, -8, "a", 18, 18, 0, 1, 1, 24, 20,
               "a", 30, 30, 0, 1, 1, -42, -32, "a", 44, 44, 0, 1, 1, 62, 46), OW * 0.8, shade(shell, 0.35)),
    ]
    # the letter, tied on top of the shell
    env = [
        f'<rect x="76" y="54" width="76" height="50" rx="6" fill="{WHITE}" {stroke(OW * 0.9)}/>',
        line(P("M", 80, 60, "L", 114, 84, "L", 148, 60), OW * 0.7),
        path(P("M", 114, 92, "C", 102, 84, 104, 74, 110, 74, "Q", 114, 74, 114, 79, "Q", 114, 74, 118, 74,
               "C", 124, 74, 126, 84, 114, 92, "Z"), RED, w=OW * 0.5),
    ]
    out.append(f'<g transform="rotate(-12 114 80)">{"".join(env)}</g>')
    return "".join(out)


def rocket():
    """Starhop Rocket: a smiling rocket rising from its cloud of smoke."""
    body, nose, fin, win = CREAM, RED, CORAL, SKY
    r = [
        # flame
        path(P("M", 104, 182, "Q", 96, 222, 128, 250, "Q", 160, 222, 152, 182, "Z"), ORANGE),
        path(P("M", 114, 184, "Q", 110, 214, 128, 234, "Q", 146, 214, 142, 184, "Z"), YELLOW, w=0),
        # fins
        path(P("M", 92, 134, "Q", 60, 150, 58, 196, "Q", 78, 184, 98, 182, "Z"), fin),
        path(P("M", 164, 134, "Q", 196, 150, 198, 196, "Q", 178, 184, 158, 182, "Z"), fin),
        # body
        path(P("M", 128, 12, "Q", 186, 52, 172, 188, "L", 84, 188, "Q", 70, 52, 128, 12, "Z"), body),
        path(P("M", 128, 12, "Q", 160, 34, 170, 70, "Q", 128, 86, 86, 70, "Q", 96, 34, 128, 12, "Z"), nose),
        line(P("M", 84, 188, "L", 172, 188), OW),
        path(P("M", 98, 188, "L", 102, 200, "L", 154, 200, "L", 158, 188, "Z"), shade(body, 0.3)),
        ellipse(104, 110, 8, 30, tint(body, 0.8), w=0, rot=8),
        # porthole with a face: the rocket is the hero
        circle(128, 118, 34, shade(win, 0.15), w=OW),
        circle(128, 118, 27, win, w=0),
        eye(116, 112, 9, (1, 1)), eye(140, 112, 9, (-1, 1)),
        smile(128, 128, 9, 8, OW * 0.6),
        cheek(108, 126, 6, 4), cheek(148, 126, 6, 4),
        shine(112, 98, 8, 4, rot=-35, opacity=0.7),
        # rivets
        circle(96, 160, 3.5, shade(body, 0.35), w=0), circle(160, 160, 3.5, shade(body, 0.35), w=0),
    ]
    return "".join(r)


def owl():
    """Hoot Library: a wise owl on a stack of books."""
    feather, face, belly = BROWN, CREAM, PEACH
    out = []
    # books
    for i, (y, col, x0, x1) in enumerate(((206, BLUE, 42, 214), (180, GREEN, 56, 204), (156, CORAL, 48, 206))):
        out.append(f'<rect x="{x0}" y="{y}" width="{x1 - x0}" height="28" rx="5" fill="{col}" {stroke(OW)}/>')
        out.append(f'<rect x="{x1 - 20}" y="{y + 5}" width="12" height="18" rx="2" fill="{tint(col, 0.75)}" '
                   f'stroke="none"/>')
        out.append(line(P("M", x0 + 10, y + 9, "L", x1 - 30, y + 9), OW * 0.45, tint(col, 0.45)))
    owl_parts = [
        # ear tufts
        path(P("M", 76, 72, "L", 66, 26, "L", 104, 52, "Z"), shade(feather, 0.15)),
        path(P("M", 180, 72, "L", 190, 26, "L", 152, 52, "Z"), shade(feather, 0.15)),
        # body
        path(P("M", 128, 36, "C", 196, 36, 206, 100, 200, 132, "C", 194, 160, 172, 168, 128, 168,
               "C", 84, 168, 62, 160, 56, 132, "C", 50, 100, 60, 36, 128, 36, "Z"), feather),
        # wings
        path(P("M", 62, 100, "Q", 40, 130, 66, 160, "Q", 80, 132, 76, 104, "Z"), shade(feather, 0.2)),
        path(P("M", 194, 100, "Q", 216, 130, 190, 160, "Q", 176, 132, 180, 104, "Z"), shade(feather, 0.2)),
        # belly with feather marks
        ellipse(128, 138, 42, 30, belly, w=0),
        line(P("M", 112, 136, "q", 6, 6, 12, 0, "M", 132, 136, "q", 6, 6, 12, 0, "M", 122, 150, "q", 6, 6, 12, 0),
             OW * 0.5, shade(belly, 0.3)),
        # face discs
        circle(100, 88, 30, face, w=0), circle(156, 88, 30, face, w=0),
        eye(100, 88, 20, (2, 2)), eye(156, 88, 20, (-2, 2)),
        path(P("M", 120, 112, "L", 136, 112, "L", 128, 126, "Z"), ORANGE, w=OW * 0.7),
        cheek(78, 116, 10, 6), cheek(178, 116, 10, 6),
        # feet on the top book
        ellipse(108, 164, 12, 7, ORANGE, w=OW * 0.7), ellipse(148, 164, 12, 7, ORANGE, w=OW * 0.7),
    ]
    out += owl_parts
    return "".join(out)


# ------------------------------------------------------------------------------------------- the icons
def sky_card(top, bottom, body):
    """The rounded app-icon card: a vertical colour fade, the picture clipped to it, the outline on top."""
    gid, cid = uid("bg"), uid("card")
    inset = CARD_OW / 2 + 2
    rect = (f'x="{num(inset)}" y="{num(inset)}" width="{num(SIZE - 2 * inset)}" height="{num(SIZE - 2 * inset)}" '
            f'rx="{CARD_R}"')
    return (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>'
            f'<clipPath id="{cid}"><rect {rect}/></clipPath></defs>'
            f'<rect {rect} fill="url(#{gid})"/>'
            f'<g clip-path="url(#{cid})">{body}</g>'
            f'<rect {rect} fill="none" stroke="{OUTLINE}" stroke-width="{CARD_OW}"/>')


def raindrop(x, y, s, color):
    return path(P("M", x, y - 9 * s, "Q", x + 6 * s, y, x + 6 * s, y + 3 * s, "A", 6 * s, 6 * s, 0, 0, 1, x - 6 * s,
                  y + 3 * s, "Q", x - 6 * s, y, x, y - 9 * s, "Z"), color, w=0)


def hexagon(cx, cy, r):
    pts = [(cx + r * math.cos(math.radians(60 * i)), cy + r * math.sin(math.radians(60 * i))) for i in range(6)]
    return "M" + " L".join(f"{num(x)},{num(y)}" for x, y in pts) + " Z"


def back_frog():
    drops = "".join(raindrop(x, y, 1.1, tint(BLUE, 0.45)) for x, y in
                    ((40, 40), (92, 26), (212, 34), (232, 96), (26, 110), (164, 20)))
    puddle = (ellipse(128, 236, 124, 30, tint(BLUE, 0.25)) + ellipse(128, 236, 96, 18, tint(SKY, 0.35), w=0) +
              line(P("M", 40, 226, "Q", 24, 214, 30, 204), OW * 0.6, tint(BLUE, 0.6)) +
              line(P("M", 218, 226, "Q", 236, 214, 228, 204), OW * 0.6, tint(BLUE, 0.6)))
    return drops + puddle


def back_bee():
    combs = "".join(line(hexagon(x, y, 22), 5, tint(YELLOW, 0.45))
                    for x, y in ((30, 40), (64, 60), (30, 80), (226, 150), (226, 190), (192, 210), (30, 200)))
    return combs


def back_snail():
    return (path(P("M", -10, 200, "Q", 80, 170, 160, 186, "Q", 220, 196, 270, 180, "L", 270, 270, "L", -10, 270, "Z"),
                 GREEN, w=0) +
            path(P("M", -10, 224, "Q", 100, 206, 270, 218, "L", 270, 270, "L", -10, 270, "Z"), shade(GREEN, 0.12),
                 w=0) +
            flower(40, 178, PINK) + flower(236, 168, YELLOW) +
            cloud(58, 46, 0.5))


def flower(x, y, col):
    petals = "".join(circle(x + 9 * math.cos(math.radians(a)), y + 9 * math.sin(math.radians(a)), 7, col,
                            w=OW * 0.5) for a in range(0, 360, 72))
    return line(P("M", x, y + 8, "L", x, y + 30), OW * 0.6, shade(GREEN, 0.4)) + petals + circle(x, y, 5, YELLOW,
                                                                                                 w=OW * 0.5)


def cloud(x, y, s):
    d = P("M", x - 40 * s, y + 14 * s, "Q", x - 52 * s, y - 8 * s, x - 26 * s, y - 8 * s, "Q", x - 18 * s, y - 30 * s,
          x + 4 * s, y - 22 * s, "Q", x + 22 * s, y - 36 * s, x + 36 * s, y - 12 * s, "Q", x + 56 * s, y - 6 * s,
          x + 44 * s, y + 14 * s, "Z")
    return path(d, WHITE, w=OW * 0.8 * min(1.0, s + 0.3))


def back_rocket():
    stars = "".join(path(star_path(x, y, r, r * 0.45), YELLOW, w=0) for x, y, r in
                    ((36, 44, 10), (214, 30, 8), (226, 100, 11), (30, 150, 7), (60, 96, 5), (200, 160, 6)))
    planet = (circle(210, 212, 26, ORANGE, w=OW * 0.8) +
              ellipse(210, 212, 44, 11, "none", w=OW * 0.8, rot=-18) +
              ellipse(202, 204, 8, 5, tint(ORANGE, 0.5), w=0))
    smoke = cloud(74, 236, 0.9) + cloud(150, 246, 0.8)
    return stars + planet + smoke


def back_owl():
    shelf = "".join(f'<rect x="{x}" y="{y}" width="14" height="{h}" rx="3" fill="{c}" opacity="0.55"/>'
                    for x, y, h, c in ((22, 30, 56, tint(PURPLE, 0.4)), (40, 40, 46, tint(PINK, 0.2)),
                                       (58, 26, 60, tint(TEAL, 0.4)), (196, 34, 52, tint(ORANGE, 0.3)),
                                       (214, 28, 58, tint(BLUE, 0.4)), (232, 42, 44, tint(PINK, 0.3))))
    boards = (f'<rect x="0" y="86" width="84" height="8" fill="{shade(LILAC, 0.25)}"/>'
              f'<rect x="172" y="86" width="84" height="8" fill="{shade(LILAC, 0.25)}"/>')
    return shelf + boards


# Every game the reply lists promote: file stem, title, what the card looks like.
GAMES = [
    ("game_puddle_jumpers", "Puddle Jumpers", (tint(SKY, 0.55), SKY), back_frog, frog),
    ("game_bee_bakery", "Bee Bakery", (tint(YELLOW, 0.5), mix(YELLOW, ORANGE, 0.55)), back_bee, bee),
    ("game_snail_mail", "Snail Mail", (tint(SKY, 0.7), tint(LIME, 0.2)), back_snail, snail),
    ("game_starhop_rocket", "Starhop Rocket", (shade(PURPLE, 0.45), PURPLE), back_rocket, rocket),
    ("game_hoot_library", "Hoot Library", (tint(LILAC, 0.55), LILAC), back_owl, owl),
]


def svg_doc(w, h, body, px=None):
    """An SVG of a w x h drawing frame; px (width, height) is its pixel size when that differs."""
    pw, ph = px or (w, h)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{pw}" height="{ph}" viewBox="0 0 {w} {h}">\n'
            f'{body}\n</svg>\n')


def icon_svg(colours, back, hero):
    return svg_doc(SIZE, SIZE, sky_card(colours[0], colours[1], back() + hero()), px=(ICON_PX, ICON_PX))


# ---------------------------------------------------------------------------------------- the screen
def placed(hero, x, y, s, rot=0):
    """A hero's 256-frame drawing with its frame's centre at (x, y), scaled by s."""
    r = f" rotate({num(rot)})" if rot else ""
    return f'<g transform="translate({num(x)} {num(y)}){r} scale({num(s, 3)}) translate(-128 -128)">{hero()}</g>'


def screen_svg():
    w, h = 1024, 512
    gid = uid("sky")
    sun_rays = "".join(
        line(P("M", 92 + 58 * math.cos(math.radians(a)), 84 + 58 * math.sin(math.radians(a)),
               "L", 92 + 78 * math.cos(math.radians(a)), 84 + 78 * math.sin(math.radians(a))), 8, YELLOW)
        for a in range(0, 360, 40))
    body = [
        f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
        f'stop-color="{tint(SKY, 0.15)}"/><stop offset="1" stop-color="{tint(SKY, 0.7)}"/></linearGradient></defs>',
        f'<rect width="{w}" height="{h}" fill="url(#{gid})"/>',
        sun_rays, circle(92, 84, 44, YELLOW, w=OW), cheek(76, 96, 8, 5, CORAL), cheek(108, 96, 8, 5, CORAL),
        smile(92, 92, 12, 10, OW * 0.7), circle(80, 78, 4, OUTLINE, w=0), circle(104, 78, 4, OUTLINE, w=0),
        cloud(300, 70, 1.1), cloud(640, 110, 0.8), cloud(560, 48, 0.6),
        # hills
        path(P("M", 0, 330, "Q", 180, 250, 380, 318, "Q", 560, 380, 720, 300, "Q", 880, 230, 1024, 290,
               "L", 1024, 512, "L", 0, 512, "Z"), tint(GREEN, 0.35), w=OW),
        path(P("M", 0, 400, "Q", 260, 350, 520, 392, "Q", 780, 430, 1024, 380, "L", 1024, 512, "L", 0, 512, "Z"),
             GREEN, w=OW),
        # a puddle for the frog, a path of stones for the snail
        ellipse(170, 462, 150, 34, tint(BLUE, 0.3)), ellipse(170, 462, 116, 20, tint(SKY, 0.4), w=0),
        flower(330, 420, PINK), flower(880, 430, YELLOW), flower(960, 470, LILAC), flower(410, 470, YELLOW),
        # the heroes
        placed(rocket, 850, 150, 0.95, rot=18),
        placed(bee, 480, 180, 0.62, rot=-8),
        placed(owl, 700, 372, 0.78),
        placed(snail, 470, 404, 0.7),
        placed(frog, 170, 386, 0.8),
    ]
    return svg_doc(w, h, "".join(body))


def all_pictures():
    pics = [(stem, icon_svg(colours, back, hero)) for stem, _title, colours, back, hero in GAMES]
    pics.append(("promo_screen", screen_svg()))
    return pics


def main(argv):
    args = list(argv[1:])
    preview = None
    if "--preview" in args:
        i = args.index("--preview")
        if i + 1 >= len(args):
            sys.exit("--preview needs a folder")
        preview = args[i + 1]
        del args[i:i + 2]
    root = os.path.normpath(args[0]) if args else OUT
    pics = all_pictures()
    for stem, text in pics:
        write_text(os.path.join(root, stem + ".svg"), text)
    print(f"wrote {len(pics)} pictures under {root}")
    if preview:
        os.makedirs(preview, exist_ok=True)
        for stem, _ in pics:
            png = os.path.join(preview, stem + ".png")
            subprocess.run(["rsvg-convert", "--output", png, os.path.join(root, stem + ".svg")], check=True)
            print("preview", png)


if __name__ == "__main__":
    main(sys.argv)
