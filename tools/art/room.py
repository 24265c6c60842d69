#!/usr/bin/env python3
"""Draws the salon room, its ambient pieces, the menu, the photo pictures and the game fade as SVG.

Writes assets/art/Salon, assets/art/Menu, assets/art/Photo and assets/art/Fade (SVG + .sprite sidecar).
Every SVG is drawn at its 1080p size in px (540 px per world unit). Run from anywhere:

    python3 tools/art/room.py            # writes the files under assets/art
    python3 tools/art/room.py OUTDIR     # writes them under OUTDIR instead (for trying things out)

The patterns that look scattered come from a seeded random generator, so a run always gives the same files.
"""
import math
import os
import random
import sys

from artkit import (ART, BLUE, BROWN, CHARCOAL, CORAL, CREAM, DBROWN, GREEN, GREY, LILAC, LIME, ORANGE, OUTLINE,
                    PEACH, PINK, PURPLE, RED, SKY, TEAL, WHITE, YELLOW, mix, num, shade, tint, write_sprite)


def ol(w=6):
    return f'stroke="{OUTLINE}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


def line(c, w=3):
    """An inner detail line: a darker shade of the fill, no outline."""
    return f'fill="none" stroke="{c}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"{d}{body}\n</svg>\n")


def shadow(cx, cy, rx, ry):
    return f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" fill="{OUTLINE}" opacity="0.2"/>'


def blob(circles, fill, w=6):
    """A union of circles with one outline around it (outlines first, fills on top)."""
    s = "".join(f'<circle cx="{num(x)}" cy="{num(y)}" r="{num(r + w / 2)}" fill="{OUTLINE}"/>' for x, y, r in circles)
    s += "".join(f'<circle cx="{num(x)}" cy="{num(y)}" r="{num(r - w / 2)}" fill="{fill}"/>' for x, y, r in circles)
    return s


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    p = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return p


def rounded_star(cx, cy, r_out, r_in, fill, w=4, rot=-90, n=5):
    return f'<polygon points="{pts(star_points(cx, cy, r_out, r_in, n, rot))}" fill="{fill}" {ol(w)}/>'


def heart_path(cx, cy, s):
    """A heart about 2s wide, centred on (cx, cy)."""
    return (f"M{num(cx)},{num(cy + 0.85 * s)} "
            f"C{num(cx - 0.3 * s)},{num(cy + 0.6 * s)} {num(cx - 1.05 * s)},{num(cy + 0.15 * s)} {num(cx - 1.0 * s)},{num(cy - 0.35 * s)} "
            f"C{num(cx - 0.95 * s)},{num(cy - 0.85 * s)} {num(cx - 0.25 * s)},{num(cy - 1.0 * s)} {num(cx)},{num(cy - 0.5 * s)} "
            f"C{num(cx + 0.25 * s)},{num(cy - 1.0 * s)} {num(cx + 0.95 * s)},{num(cy - 0.85 * s)} {num(cx + 1.0 * s)},{num(cy - 0.35 * s)} "
            f"C{num(cx + 1.05 * s)},{num(cy + 0.15 * s)} {num(cx + 0.3 * s)},{num(cy + 0.6 * s)} {num(cx)},{num(cy + 0.85 * s)} Z")


def radial(id_, color, inner=0.6, outer=0.0, cx="35%", cy="30%", r="70%"):
    return (f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}">'
            f'<stop offset="0" stop-color="{color}" stop-opacity="{inner}"/>'
            f'<stop offset="1" stop-color="{color}" stop-opacity="{outer}"/></radialGradient>')


def scatter(rng, n, x0, y0, x1, y1, min_dist, tries=4000):
    """Up to n points in a box, no two closer than min_dist."""
    out = []
    for _ in range(tries):
        if len(out) >= n:
            break
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        if all((x - a) ** 2 + (y - b) ** 2 >= min_dist ** 2 for a, b in out):
            out.append((x, y))
    return out


# ----------------------------------------------------------------------------------------------- output
FILES = {}


def put(path, text, sprite=None):
    """path: resource path under assets/art ("Salon/Mirror"); sprite: sidecar keys."""
    FILES[path] = (text, sprite)


# ====================================================================================== salon: the room
def back_wall():
    W, H = 2160, 1188
    wall = tint(PEACH, 0.5)
    stripe = tint(PEACH, 0.72)
    rail_y = 620                       # top of the shelf line: world y about -0.05
    b = [f'<rect width="{W}" height="{H}" fill="{wall}"/>']
    # wallpaper: wide soft stripes with a small flower in every other band (period 180 px, tiles 2160)
    for x in range(0, W, 90):
        b.append(f'<rect x="{x + 22}" y="0" width="46" height="{rail_y}" fill="{stripe}"/>')
    for i, x in enumerate(range(0, W, 180)):
        for j, y in enumerate(range(200, rail_y - 40, 150)):
            cx = x + 90 + 45 if j % 2 else x + 45
            cx = (cx + 90) % W
            pc = tint(PINK, 0.45) if (i + j) % 2 else tint(CORAL, 0.5)
            for k in range(5):
                a = math.radians(-90 + k * 72)
                b.append(f'<circle cx="{num(cx + 9 * math.cos(a))}" cy="{num(y + 9 * math.sin(a))}" r="7" fill="{pc}"/>')
            b.append(f'<circle cx="{cx}" cy="{y}" r="5" fill="{tint(YELLOW, 0.2)}"/>')
    # cornice at the top
    # (the wall is 2.2 high and the screen 2.0, so the top 54 px are off screen; the cornice sits below them)
    cb = 112
    b.append(f'<rect x="-10" y="-10" width="{W + 20}" height="{cb + 10}" fill="{CREAM}" {ol(6)}/>')
    b.append(f'<line x1="-10" y1="{cb - 22}" x2="{W + 10}" y2="{cb - 22}" {line(shade(CREAM, 0.15))}/>')
    b.append(f'<line x1="-10" y1="{cb - 40}" x2="{W + 10}" y2="{cb - 40}" {line(shade(CREAM, 0.08))}/>')
    for x in range(0, W, 60):
        b.append(f'<path d="M{x},{cb} q30,26 60,0" fill="{CREAM}" {ol(4)}/>')
    # wainscot below the shelf line, with raised panels (period 270 px)
    wain = tint(TEAL, 0.68)
    b.append(f'<rect x="0" y="{rail_y}" width="{W}" height="{H - rail_y}" fill="{wain}"/>')
    for x in range(0, W, 270):
        b.append(f'<rect x="{x + 30}" y="{rail_y + 70}" width="210" height="{H - rail_y - 40}" rx="26" '
                 f'fill="{tint(TEAL, 0.76)}" stroke="{shade(wain, 0.12)}" stroke-width="3"/>')
        b.append(f'<line x1="{x + 60}" y1="{rail_y + 98}" x2="{x + 210}" y2="{rail_y + 98}" '
                 f'{line(WHITE, 3)} opacity="0.6"/>')
    # the shelf line: a wooden rail with a soft shadow under it
    wood = tint(BROWN, 0.25)
    b.append(f'<rect x="-10" y="{rail_y + 38}" width="{W + 20}" height="16" fill="{OUTLINE}" opacity="0.2"/>')
    b.append(f'<rect x="-10" y="{rail_y}" width="{W + 20}" height="40" fill="{wood}" {ol(6)}/>')
    b.append(f'<line x1="-10" y1="{rail_y + 13}" x2="{W + 10}" y2="{rail_y + 13}" {line(tint(wood, 0.35), 4)}/>')
    put("Salon/BackWall", svg(W, H, "\n".join(b)))


def floor():
    W, H = 2160, 270
    b = []
    t0 = 44
    colours = [CREAM, tint(PINK, 0.55)]
    tile = 120
    for r, y in enumerate(range(t0, H, 113)):
        for i, x in enumerate(range(0, W, tile)):
            b.append(f'<rect x="{x}" y="{y}" width="{tile}" height="113" fill="{colours[(i + r) % 2]}"/>')
    grout = shade(tint(PINK, 0.55), 0.12)
    for x in range(0, W + 1, tile):
        b.append(f'<line x1="{x}" y1="{t0}" x2="{x}" y2="{H + 5}" {line(grout)}/>')
    for y in range(t0 + 113, H, 113):
        b.append(f'<line x1="-5" y1="{y}" x2="{W + 5}" y2="{y}" {line(grout)}/>')
    # skirting board with a shadow on the tiles
    b.append(f'<rect x="-10" y="{t0}" width="{W + 20}" height="14" fill="{OUTLINE}" opacity="0.15"/>')
    b.append(f'<rect x="-10" y="4" width="{W + 20}" height="{t0 - 4}" fill="{tint(BROWN, 0.3)}" {ol(6)}/>')
    b.append(f'<line x1="-10" y1="16" x2="{W + 10}" y2="16" {line(tint(BROWN, 0.55), 4)}/>')
    put("Salon/Floor", svg(W, H, "\n".join(b)))


def ceiling():
    """Above the wall's cornice, seen only on screens taller than landscape: the ceiling with a garland of
    flags and three pendant lamps. It tiles like the wall (2160 px), so its mirrored copies meet it."""
    W, H = 2160, 1188
    b = [f'<rect width="{W}" height="{H}" fill="{tint(PEACH, 0.72)}"/>']
    # soft ceiling boards, and the edge that meets the wall's cornice at the bottom
    for y in range(60, H - 120, 150):
        b.append(f'<line x1="-10" y1="{y}" x2="{W + 10}" y2="{y}" {line(tint(PEACH, 0.6), 4)}/>')
    b.append(f'<line x1="-10" y1="{H - 3}" x2="{W + 10}" y2="{H - 3}" {ol(6)}/>')
    # a garland of flags swinging across the whole width (period 360 px, so it tiles)
    colours = [CORAL, YELLOW, SKY, LIME, PINK, LILAC]
    top = 640
    for i, x in enumerate(range(0, W, 360)):
        b.append(f'<path d="M{x},{top} Q{x + 180},{top + 110} {x + 360},{top}" {line(OUTLINE, 5)}/>')
        for k in range(4):
            t = (k + 0.5) / 4
            fx = x + 360 * t
            fy = top + 2 * 110 * t * (1 - t)
            col = colours[(i * 4 + k) % len(colours)]
            b.append(f'<polygon points="{pts([(fx - 30, fy - 4), (fx + 30, fy - 4), (fx, fy + 64)])}" fill="{col}" {ol(4)}/>')
    # pendant lamps over the mirror's sides, their cords running up past the top
    for x, drop in ((650, 930), (1080, 860), (1510, 930)):
        b.append(f'<line x1="{x}" y1="-10" x2="{x}" y2="{drop - 70}" {line(OUTLINE, 6)}/>')
        b.append(f'<rect x="{x - 18}" y="{drop - 86}" width="36" height="26" rx="8" fill="{CHARCOAL}" {ol(4)}/>')
        shade_path = f"M{x - 34},{drop - 62} L{x + 34},{drop - 62} L{x + 96},{drop} L{x - 96},{drop} Z"
        b.append(f'<path d="{shade_path}" fill="{TEAL}" {ol(6)}/>')
        b.append(f'<path d="M{x - 30},{drop - 50} L{x - 60},{drop - 10}" {line(tint(TEAL, 0.5), 6)}/>')
        b.append(f'<ellipse cx="{x}" cy="{drop + 6}" rx="30" ry="18" fill="{tint(YELLOW, 0.4)}" {ol(4)}/>')
    put("Salon/Ceiling", svg(W, H, "\n".join(b)))


def floor_low():
    """Below the counter, seen only on screens taller than landscape: the tiled floor carried on from
    Salon/Floor (the same tiles and rows, so the two meet), with a round rug in front of the counter."""
    W, H = 2160, 1188
    b = []
    tile, row = 120, 113
    colours = [CREAM, tint(PINK, 0.55)]
    for r, y in enumerate(range(0, H, row)):
        for i, x in enumerate(range(0, W, tile)):
            b.append(f'<rect x="{x}" y="{y}" width="{tile}" height="{row}" fill="{colours[(i + r) % 2]}"/>')
    grout = shade(tint(PINK, 0.55), 0.12)
    for x in range(0, W + 1, tile):
        b.append(f'<line x1="{x}" y1="-5" x2="{x}" y2="{H + 5}" {line(grout)}/>')
    for y in range(row, H, row):
        b.append(f'<line x1="-5" y1="{y}" x2="{W + 5}" y2="{y}" {line(grout)}/>')
    # the rug, in front of the chair: stripes of colour, a heart in the middle
    cx, cy, rx, ry = W / 2, 420, 560, 220
    defs = f'<clipPath id="rug"><ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}"/></clipPath>'
    b.append(f'<ellipse cx="{cx}" cy="{cy + 14}" rx="{rx}" ry="{ry}" fill="{OUTLINE}" opacity="0.15"/>')
    rings = [LILAC, tint(PINK, 0.3), tint(YELLOW, 0.3), tint(SKY, 0.3)]
    g = [f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{rings[0]}"/>']
    for k, col in enumerate(rings[1:], 1):
        f = 1 - 0.22 * k
        g.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{num(rx * f)}" ry="{num(ry * f)}" fill="{col}" {ol(3)}/>')
    b.append(f'<g clip-path="url(#rug)">{"".join(g)}</g>')
    b.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="none" {ol(6)}/>')
    b.append(f'<path d="{heart_path(cx, cy - 10, 46)}" fill="{CORAL}" {ol(5)}/>')
    put("Salon/FloorLow", svg(W, H, "\n".join(b), defs))


def mirror():
    W, H = 920, 950
    m = 6
    R = (W - 2 * m) / 2                 # outer arch radius
    cy = m + R
    bot = H - m
    t = 60                              # frame thickness
    ri = R - t
    glass = tint(SKY, 0.62)
    frame = YELLOW
    outer = f"M{m},{bot} L{m},{num(cy)} A{num(R)},{num(R)} 0 0 1 {W - m},{num(cy)} L{W - m},{bot} Z"
    inner = f"M{m + t},{bot - t} L{m + t},{num(cy)} A{num(ri)},{num(ri)} 0 0 1 {W - m - t},{num(cy)} L{W - m - t},{bot - t} Z"
    mid = t / 2
    rm = R - mid
    midp = f"M{m + mid},{bot - mid} L{m + mid},{num(cy)} A{num(rm)},{num(rm)} 0 0 1 {W - m - mid},{num(cy)} L{W - m - mid},{bot - mid} Z"
    defs = (f'<clipPath id="g"><path d="{inner}"/></clipPath>'
            + radial("hl", WHITE, 0.75, 0.0, "30%", "25%", "65%"))
    b = [f'<path d="{outer}" fill="{frame}" {ol(6)}/>',
         f'<path d="{midp}" {line(shade(frame, 0.18), 3)}/>']
    # studs around the frame
    n = 15
    for i in range(n + 1):
        a = math.radians(180 + i * 180 / n)
        x, y = W / 2 + rm * math.cos(a), cy + rm * math.sin(a)
        b.append(f'<circle cx="{num(x)}" cy="{num(y)}" r="9" fill="{tint(frame, 0.6)}" {ol(4)}/>')
    for y in range(int(cy) + 70, bot - 40, 95):
        for x in (m + mid, W - m - mid):
            b.append(f'<circle cx="{num(x)}" cy="{y}" r="9" fill="{tint(frame, 0.6)}" {ol(4)}/>')
    b.append(f'<path d="{inner}" fill="{glass}" {ol(6)}/>')
    g = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#hl)"/>',
         f'<polygon points="{pts([(150, 620), (420, 120), (520, 120), (250, 620)])}" fill="{WHITE}" opacity="0.5"/>',
         f'<polygon points="{pts([(290, 640), (530, 190), (565, 190), (325, 640)])}" fill="{WHITE}" opacity="0.45"/>',
         f'<polygon points="{pts([(600, 840), (760, 540), (800, 540), (640, 840)])}" fill="{WHITE}" opacity="0.35"/>',
         f'<path d="M{m + t + 26},{num(cy + 60)} L{m + t + 26},{num(cy)} A{num(ri - 26)},{num(ri - 26)} 0 0 1 {num(W / 2 - 40)},{num(cy - ri + 30)}" '
         f'{line(WHITE, 10)} opacity="0.8"/>']
    b.append(f'<g clip-path="url(#g)">{"".join(g)}</g>')
    b.append(f'<path d="{inner}" fill="none" {ol(6)}/>')
    put("Salon/Mirror", svg(W, H, "\n".join(b), defs))


def chair():
    W, H = 540, 620
    leather = CORAL
    metal = GREY
    b = [shadow(270, 596, 200, 20)]
    # foot and pump column
    b.append(f'<ellipse cx="270" cy="578" rx="150" ry="26" fill="{metal}" {ol(6)}/>')
    b.append(f'<path d="M150,572 q120,22 240,0" {line(tint(metal, 0.5), 4)}/>')
    b.append(f'<rect x="244" y="440" width="52" height="136" rx="10" fill="{metal}" {ol(6)}/>')
    b.append(f'<line x1="260" y1="462" x2="260" y2="556" {line(WHITE, 5)} opacity="0.7"/>')
    b.append(f'<rect x="224" y="448" width="92" height="26" rx="10" fill="{shade(metal, 0.15)}" {ol(6)}/>')
    # foot rest ring
    b.append(f'<path d="M170,520 q100,34 200,0" fill="none" {ol(20)}/>')
    b.append(f'<path d="M170,520 q100,34 200,0" fill="none" stroke="{metal}" stroke-width="9" stroke-linecap="round"/>')
    # back rest
    b.append(f'<path d="M96,400 L96,130 Q96,22 270,22 Q444,22 444,130 L444,400 Z" fill="{leather}" {ol(6)}/>')
    b.append(f'<path d="M136,390 L136,146 Q136,64 270,64 Q404,64 404,146 L404,390" {line(shade(leather, 0.2), 3)}/>')
    for y, xs in ((130, (205, 270, 335)), (200, (170, 237, 303, 370)), (270, (205, 270, 335)), (340, (170, 237, 303, 370))):
        for x in xs:
            b.append(f'<circle cx="{x}" cy="{y}" r="7" fill="{shade(leather, 0.22)}"/>')
    b.append(f'<path d="M130,120 Q150,60 230,50" {line(tint(leather, 0.55), 10)} opacity="0.8"/>')
    # seat cushion
    b.append(f'<rect x="58" y="360" width="424" height="96" rx="44" fill="{leather}" {ol(6)}/>')
    b.append(f'<path d="M100,380 L440,380" {line(tint(leather, 0.45), 8)} opacity="0.8"/>')
    b.append(f'<path d="M96,430 Q270,446 444,430" {line(shade(leather, 0.2), 3)}/>')
    # arm rests
    for x in (14, 436):
        b.append(f'<rect x="{x + 22}" y="380" width="46" height="70" rx="8" fill="{metal}" {ol(6)}/>')
        b.append(f'<rect x="{x}" y="248" width="90" height="150" rx="42" fill="{shade(leather, 0.08)}" {ol(6)}/>')
        b.append(f'<path d="M{x + 24},{284} L{x + 24},{350}" {line(tint(leather, 0.5), 8)} opacity="0.8"/>')
    put("Salon/Chair", svg(W, H, "\n".join(b)))


def window():
    W, H = 486, 432
    frame = CREAM
    x0, y0, x1, y1 = 40, 34, 446, 380   # frame outside
    t = 22
    gx0, gy0, gx1, gy1 = x0 + t, y0 + t, x1 - t, y1 - t
    midx = W / 2
    bar_y = 160
    mb = 8                                # half a mullion
    panes = [(gx0, gy0, midx - mb, bar_y - mb), (midx + mb, gy0, gx1, bar_y - mb), (gx0, bar_y + mb, gx1, gy1)]
    d = f"M{x0 + 14},{y0} H{x1 - 14} Q{x1},{y0} {x1},{y0 + 14} V{y1 - 14} Q{x1},{y1} {x1 - 14},{y1} H{x0 + 14} Q{x0},{y1} {x0},{y1 - 14} V{y0 + 14} Q{x0},{y0} {x0 + 14},{y0} Z"
    for a, b_, c, e in panes:
        d += f" M{num(a)},{num(b_)} V{num(e)} H{num(c)} V{num(b_)} Z"
    b = [f'<path d="{d}" fill="{frame}" fill-rule="evenodd" {ol(6)}/>']
    # glass glints (faint, the street shows through)
    b.append(f'<polygon points="{pts([(gx0 + 20, bar_y - mb - 6), (gx0 + 70, gy0 + 4), (gx0 + 96, gy0 + 4), (gx0 + 46, bar_y - mb - 6)])}" fill="{WHITE}" opacity="0.35"/>')
    b.append(f'<polygon points="{pts([(gx1 - 110, gy1 - 6), (gx1 - 40, bar_y + mb + 6), (gx1 - 24, bar_y + mb + 6), (gx1 - 94, gy1 - 6)])}" fill="{WHITE}" opacity="0.3"/>')
    # sill
    b.append(f'<rect x="22" y="{y1 - 8}" width="{W - 44}" height="36" rx="12" fill="{tint(BROWN, 0.3)}" {ol(6)}/>')
    b.append(f'<line x1="40" y1="{y1 + 3}" x2="{W - 40}" y2="{y1 + 3}" {line(tint(BROWN, 0.6), 5)}/>')
    # curtains
    cur = PINK
    for side in (-1, 1):
        def X(v):
            v = 14 + (v - 14) * 0.72     # a slim curtain, so the street shows between the two
            return num(v if side < 0 else W - v)
        top, tie, bot = 26, 236, 330
        p = (f"M{X(14)},{top} L{X(118)},{top} Q{X(98)},{tie - 60} {X(84)},{tie} "
             f"Q{X(110)},{bot - 40} {X(122)},{bot} Q{X(70)},{bot + 18} {X(18)},{bot} "
             f"Q{X(30)},{tie + 30} {X(44)},{tie} Q{X(18)},{tie - 80} {X(14)},{top} Z")
        b.append(f'<path d="{p}" fill="{cur}" {ol(6)}/>')
        for v in (50, 80):
            b.append(f'<path d="M{X(v)},{top + 16} Q{X(v + 6)},{tie - 70} {X(v + 12)},{tie - 24}" {line(shade(cur, 0.18), 3)}/>')
        b.append(f'<path d="M{X(66)},{tie + 24} Q{X(80)},{bot - 40} {X(86)},{bot + 2}" {line(shade(cur, 0.18), 3)}/>')
        b.append(f'<rect x="{X(28) if side < 0 else X(102)}" y="{tie - 10}" width="52" height="22" rx="11" fill="{YELLOW}" {ol(4)}/>')
    # curtain rod
    b.append(f'<rect x="16" y="16" width="{W - 32}" height="14" rx="7" fill="{tint(BROWN, 0.2)}" {ol(5)}/>')
    for x in (16, W - 16):
        b.append(f'<circle cx="{x}" cy="23" r="12" fill="{YELLOW}" {ol(4)}/>')
    put("Salon/Window", svg(W, H, "\n".join(b)))


def street():
    W, H = 540, 486
    sky = tint(SKY, 0.2)
    b = [f'<rect width="{W}" height="{H}" fill="{sky}"/>']
    # far hills
    b.append(f'<path d="M-10,200 Q80,120 190,175 Q300,110 420,165 Q500,130 560,170 L560,300 L-10,300 Z" fill="{tint(GREEN, 0.55)}"/>')
    # the sun peeking in the corner
    b.append(f'<circle cx="470" cy="92" r="34" fill="{YELLOW}" {ol(4)}/>')
    for k in range(8):
        a = math.radians(k * 45 + 22)
        b.append(f'<line x1="{num(470 + 46 * math.cos(a))}" y1="{num(92 + 46 * math.sin(a))}" x2="{num(470 + 60 * math.cos(a))}" '
                 f'y2="{num(92 + 60 * math.sin(a))}" stroke="{ORANGE}" stroke-width="6" stroke-linecap="round"/>')
    # houses
    houses = [(-20, 118, 150, LILAC, CORAL), (96, 104, 124, YELLOW, BLUE), (198, 124, 168, LIME, RED),
              (320, 100, 132, tint(CORAL, 0.25), PURPLE), (418, 140, 158, SKY, ORANGE)]
    ground = 282
    for x, w, top, wall, roof in houses:
        b.append(f'<rect x="{x}" y="{top}" width="{w}" height="{ground - top + 4}" fill="{wall}" {ol(4)}/>')
        b.append(f'<polygon points="{pts([(x - 10, top + 2), (x + w / 2, top - 50), (x + w + 10, top + 2)])}" fill="{roof}" {ol(4)}/>')
        cols = 2 if w < 120 else 3
        gap = w / (cols + 1)
        for c in range(cols):
            wx = x + gap * (c + 1) - 11
            for wy in (top + 22, top + 70):
                if wy + 30 < ground - 30:
                    b.append(f'<rect x="{num(wx)}" y="{wy}" width="22" height="26" rx="4" fill="{tint(YELLOW, 0.55)}" {ol(3)}/>')
        b.append(f'<rect x="{num(x + w / 2 - 13)}" y="{ground - 44}" width="26" height="46" rx="8" fill="{shade(wall, 0.35)}" {ol(3)}/>')
    # trees between
    for x in (92, 316):
        b.append(f'<rect x="{x - 5}" y="{ground - 40}" width="10" height="44" fill="{BROWN}" {ol(3)}/>')
        b.append(blob([(x, ground - 62, 26), (x - 18, ground - 46, 18), (x + 18, ground - 46, 18)], GREEN, 4))
    # pavement, kerb and road
    b.append(f'<rect x="-10" y="{ground}" width="{W + 20}" height="28" fill="{tint(GREY, 0.45)}" {ol(4)}/>')
    b.append(f'<rect x="-10" y="{ground + 28}" width="{W + 20}" height="{H - ground}" fill="{CHARCOAL}" {ol(4)}/>')
    for x in range(-20, W + 40, 80):
        b.append(f'<rect x="{x}" y="{ground + 118}" width="44" height="9" rx="4" fill="{tint(YELLOW, 0.5)}"/>')
    for x in range(0, W, 60):
        b.append(f'<line x1="{x}" y1="{ground + 4}" x2="{x}" y2="{ground + 24}" {line(GREY, 3)}/>')
    put("Salon/Street", svg(W, H, "\n".join(b)))


def clouds():
    shapes = [
        (170, 86, [(44, 52, 26), (78, 38, 32), (114, 50, 26), (140, 60, 18), (28, 62, 17), (84, 62, 22)]),
        (130, 72, [(36, 44, 20), (64, 32, 24), (94, 44, 20), (62, 50, 18), (22, 52, 12), (110, 52, 12)]),
        (210, 96, [(50, 58, 28), (90, 40, 34), (134, 48, 30), (170, 62, 22), (30, 68, 18), (110, 68, 22)]),
    ]
    for i, (w, h, cs) in enumerate(shapes):
        body = blob(cs, WHITE, 4)
        x, y, r = cs[1]
        body += f'<path d="M{x - r * 0.6},{y - r * 0.2} q{r * 0.4},{-r * 0.5} {r},{-r * 0.45}" {line(tint(SKY, 0.6), 4)}/>'
        put(f"Salon/Cloud_{i}", svg(w, h, body))


def car():
    W, H = 250, 124
    body = RED
    wheel_x = (66, 184)
    wy = 110
    ar = 30
    # body with the wheel arches cut out (front is on the right; the scene flips it to drive left)
    d = (f"M14,{wy} L14,72 Q14,56 32,54 L62,52 Q78,14 116,12 L154,12 Q186,14 200,52 L224,56 Q240,60 240,78 L240,{wy} "
         f"L{wheel_x[1] + ar},{wy} A{ar},{ar} 0 0 0 {wheel_x[1] - ar},{wy} "
         f"L{wheel_x[0] + ar},{wy} A{ar},{ar} 0 0 0 {wheel_x[0] - ar},{wy} Z")
    b = [f'<path d="{d}" fill="{body}" {ol(6)}/>']
    # windows
    b.append(f'<path d="M78,54 Q92,26 118,24 L126,24 L126,54 Z" fill="{tint(SKY, 0.45)}" {ol(4)}/>')
    b.append(f'<path d="M138,54 L138,24 L152,24 Q176,26 188,54 Z" fill="{tint(SKY, 0.45)}" {ol(4)}/>')
    b.append(f'<line x1="92" y1="48" x2="108" y2="30" {line(WHITE, 4)} opacity="0.8"/>')
    # stripe, door, lights, bumpers
    b.append(f'<path d="M18,78 L236,78" {line(tint(body, 0.6), 8)}/>')
    b.append(f'<path d="M132,58 L132,{wy - 4}" {line(shade(body, 0.25), 3)}/>')
    b.append(f'<rect x="112" y="66" width="14" height="5" rx="2.5" fill="{shade(body, 0.35)}"/>')
    b.append(f'<rect x="222" y="62" width="18" height="12" rx="5" fill="{YELLOW}" {ol(3)}/>')
    b.append(f'<rect x="14" y="62" width="12" height="12" rx="4" fill="{ORANGE}" {ol(3)}/>')
    b.append(f'<rect x="226" y="94" width="20" height="12" rx="6" fill="{GREY}" {ol(3)}/>')
    b.append(f'<rect x="8" y="94" width="20" height="12" rx="6" fill="{GREY}" {ol(3)}/>')
    # arches' dark inside
    for x in wheel_x:
        b.append(f'<path d="M{x - ar + 5},{wy} A{ar - 5},{ar - 5} 0 0 1 {x + ar - 5},{wy}" {line(shade(body, 0.45), 5)}/>')
    put("Salon/Car", svg(W, H, "\n".join(b)))
    r = 26
    s = 2 * r + 8
    c = s / 2
    wb = [f'<circle cx="{c}" cy="{c}" r="{r}" fill="{CHARCOAL}" {ol(4)}/>',
          f'<circle cx="{c}" cy="{c}" r="{r - 10}" fill="{GREY}" {ol(3)}/>']
    for k in range(5):
        a = math.radians(k * 72 - 90)
        wb.append(f'<circle cx="{num(c + 9 * math.cos(a))}" cy="{num(c + 9 * math.sin(a))}" r="2.6" fill="{CHARCOAL}"/>')
    wb.append(f'<circle cx="{c}" cy="{c}" r="4" fill="{tint(GREY, 0.6)}" stroke="{CHARCOAL}" stroke-width="2"/>')
    wb.append(f'<path d="M{c - r + 6},{c - 6} A{r - 6},{r - 6} 0 0 1 {c - 6},{c - r + 6}" {line(tint(CHARCOAL, 0.3), 3)}/>')
    put("Salon/CarWheel", svg(int(s), int(s), "".join(wb)))
    return W, H, wheel_x, wy


# ------------------------------------------------------------------------------------------ aquarium
def aquarium():
    W, H = 378, 324
    rng = random.Random(5)
    tx0, ty0, tx1, ty1 = 10, 22, 368, 216
    water = tint(TEAL, 0.5)
    defs = (f'<clipPath id="w"><rect x="{tx0 + 3}" y="{ty0 + 3}" width="{tx1 - tx0 - 6}" height="{ty1 - ty0 - 6}" rx="12"/></clipPath>'
            + radial("hw", WHITE, 0.55, 0.0, "35%", "30%", "70%"))
    # The tank stands on a wall shelf at the height of the wall's rail, above the tray on the counter: a
    # board with two brackets, and its shadow on the wainscot. Below the brackets the picture is empty.
    wood = BROWN
    b = [f'<rect x="14" y="{ty1 + 24}" width="{W - 28}" height="14" fill="{OUTLINE}" opacity="0.15"/>']
    for x in (70, W - 70):
        b.append(f'<path d="M{x - 16},{ty1 + 20} H{x + 16} L{x + 6},{ty1 + 64} Q{x},{ty1 + 70} {x - 6},{ty1 + 64} Z" '
                 f'fill="{shade(wood, 0.2)}" {ol(5)}/>')
    b.append(f'<rect x="2" y="{ty1 - 6}" width="{W - 4}" height="30" rx="8" fill="{wood}" {ol(6)}/>')
    b.append(f'<line x1="14" y1="{ty1 + 4}" x2="{W - 14}" y2="{ty1 + 4}" {line(tint(wood, 0.35), 4)}/>')
    # tank and what is in it
    b.append(f'<rect x="{tx0}" y="{ty0}" width="{tx1 - tx0}" height="{ty1 - ty0}" rx="14" fill="{tint(SKY, 0.6)}" {ol(6)}/>')
    g = [f'<rect x="0" y="46" width="{W}" height="{H}" fill="{water}"/>',
         f'<path d="M0,46 q23,-8 46,0 t46,0 t46,0 t46,0 t46,0 t46,0 t46,0 t46,0 t46,0 V58 H0 Z" fill="{tint(water, 0.45)}"/>',
         f'<rect x="0" y="40" width="{W}" height="{H}" fill="url(#hw)"/>']
    # plants
    for x, hgt, c in ((48, 110, GREEN), (76, 70, LIME), (300, 120, GREEN), (330, 80, LIME), (262, 60, shade(GREEN, 0.1))):
        base = ty1 - 16
        sway = 14
        d = (f"M{x - 9},{base} C{x - 14},{base - hgt * 0.4} {x + sway},{base - hgt * 0.6} {x},{base - hgt} "
             f"C{x + sway + 10},{base - hgt * 0.6} {x + 12},{base - hgt * 0.35} {x + 9},{base} Z")
        g.append(f'<path d="{d}" fill="{c}" {ol(4)}/>')
        g.append(f'<path d="M{x},{base - 6} C{x + 2},{base - hgt * 0.4} {x + sway * 0.6},{base - hgt * 0.6} {x + 2},{base - hgt + 14}" {line(shade(c, 0.2), 3)}/>')
    # a little shell and a stone
    g.append(f'<ellipse cx="214" cy="{ty1 - 24}" rx="26" ry="16" fill="{GREY}" {ol(4)}/>')
    g.append(f'<path d="M120,{ty1 - 16} Q120,{ty1 - 42} 140,{ty1 - 42} Q160,{ty1 - 42} 160,{ty1 - 16} Z" fill="{tint(PINK, 0.2)}" {ol(4)}/>')
    for x in (130, 140, 150):
        g.append(f'<line x1="140" y1="{ty1 - 18}" x2="{x}" y2="{ty1 - 38}" {line(shade(PINK, 0.15), 2.5)}/>')
    # pebbles along the bottom
    cols = [CORAL, YELLOW, LILAC, SKY, PEACH, LIME, PINK, CREAM]
    x = tx0 - 4
    while x < tx1 + 10:
        rx = rng.uniform(9, 14)
        g.append(f'<ellipse cx="{num(x)}" cy="{num(ty1 - 10 + rng.uniform(-3, 3))}" rx="{num(rx)}" ry="{num(rx * 0.7)}" fill="{rng.choice(cols)}" {ol(3)}/>')
        x += rx * 1.5
    # glass glints
    g.append(f'<polygon points="{pts([(30, 190), (80, 60), (104, 60), (54, 190)])}" fill="{WHITE}" opacity="0.3"/>')
    g.append(f'<polygon points="{pts([(70, 190), (120, 60), (130, 60), (80, 190)])}" fill="{WHITE}" opacity="0.3"/>')
    b.append(f'<g clip-path="url(#w)">{"".join(g)}</g>')
    b.append(f'<rect x="{tx0}" y="{ty0}" width="{tx1 - tx0}" height="{ty1 - ty0}" rx="14" fill="none" {ol(6)}/>')
    # lid
    b.append(f'<rect x="4" y="8" width="{W - 8}" height="26" rx="10" fill="{TEAL}" {ol(6)}/>')
    b.append(f'<line x1="22" y1="16" x2="{W - 22}" y2="16" {line(tint(TEAL, 0.5), 4)}/>')
    put("Salon/Aquarium", svg(W, H, "\n".join(b), defs))


def eye(cx, cy, r):
    return (f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="{WHITE}" {ol(2.5)}/>'
            f'<circle cx="{num(cx - r * 0.25)}" cy="{num(cy)}" r="{num(r * 0.55)}" fill="{OUTLINE}"/>'
            f'<circle cx="{num(cx - r * 0.4)}" cy="{num(cy - r * 0.25)}" r="{num(r * 0.22)}" fill="{WHITE}"/>')


def fish():
    W, H = 64, 46
    # 0: orange with white bands
    b = [f'<path d="M44,23 L60,10 Q62,23 60,36 Z" fill="{ORANGE}" {ol(4)}/>',
         f'<path d="M22,10 Q30,3 38,9" fill="{ORANGE}" {ol(4)}/>',
         f'<ellipse cx="27" cy="23" rx="22" ry="14" fill="{ORANGE}" {ol(4)}/>',
         f'<path d="M22,10 Q18,23 22,36 L29,36 Q25,23 29,10 Z" fill="{WHITE}"/>',
         f'<path d="M38,13 Q35,23 38,33 L42,31 Q40,23 42,15 Z" fill="{WHITE}"/>',
         f'<ellipse cx="27" cy="23" rx="22" ry="14" fill="none" {ol(4)}/>',
         eye(14, 20, 5.5),
         f'<path d="M8,28 q3,2 6,0" {line(OUTLINE, 2)}/>']
    put("Salon/Fish_0", svg(W, H, "".join(b)))
    # 1: round yellow with blue fins
    b = [f'<path d="M42,23 L58,12 Q61,23 58,34 Z" fill="{BLUE}" {ol(4)}/>',
         f'<path d="M20,8 Q30,1 38,8 L32,12 Z" fill="{BLUE}" {ol(4)}/>',
         f'<circle cx="28" cy="24" r="17" fill="{YELLOW}" {ol(4)}/>',
         f'<path d="M30,26 q6,6 2,10" {line(shade(YELLOW, 0.2), 3)}/>',
         f'<path d="M26,29 q-4,5 4,7" fill="{BLUE}" {ol(3)}/>',
         eye(19, 20, 6),
         f'<circle cx="15" cy="29" r="2.5" fill="{PINK}"/>']
    put("Salon/Fish_1", svg(W, H, "".join(b)))
    # 2: pink with a long lilac tail
    b = [f'<path d="M38,23 Q52,6 61,8 Q54,23 61,38 Q52,40 38,23 Z" fill="{LILAC}" {ol(4)}/>',
         f'<path d="M46,16 Q52,23 46,30" {line(shade(LILAC, 0.2), 3)}/>',
         f'<path d="M18,14 Q26,2 34,12 Z" fill="{LILAC}" {ol(4)}/>',
         f'<path d="M6,23 Q10,10 26,11 Q42,13 44,23 Q42,33 26,35 Q10,36 6,23 Z" fill="{PINK}" {ol(4)}/>',
         f'<path d="M26,16 q-4,7 0,14" {line(shade(PINK, 0.2), 3)}/>',
         eye(15, 21, 5)]
    put("Salon/Fish_2", svg(W, H, "".join(b)))
    # 3: blue with a yellow tail
    b = [f'<path d="M44,23 L60,12 L56,23 L60,34 Z" fill="{YELLOW}" {ol(4)}/>',
         f'<path d="M16,12 Q30,2 42,14 Z" fill="{shade(BLUE, 0.1)}" {ol(4)}/>',
         f'<path d="M16,34 Q30,44 40,32 Z" fill="{shade(BLUE, 0.1)}" {ol(4)}/>',
         f'<path d="M5,23 Q8,11 24,11 Q40,11 47,23 Q40,35 24,35 Q8,35 5,23 Z" fill="{BLUE}" {ol(4)}/>',
         f'<path d="M22,18 Q32,23 40,20" {line(tint(BLUE, 0.35), 3)}/>',
         f'<path d="M22,28 Q30,30 38,27" {line(shade(BLUE, 0.25), 3)}/>',
         eye(14, 20, 5.5)]
    put("Salon/Fish_3", svg(W, H, "".join(b)))
    # air bubble
    s = 24
    bb = [f'<circle cx="12" cy="12" r="9" fill="{tint(SKY, 0.6)}" fill-opacity="0.5" stroke="{shade(SKY, 0.3)}" stroke-width="3"/>',
          f'<path d="M7,11 A5,5 0 0 1 11,7" {line(WHITE, 3)}/>',
          f'<circle cx="15" cy="15" r="1.6" fill="{WHITE}" opacity="0.8"/>']
    put("Salon/Bubble", svg(s, s, "".join(bb)))


# ---------------------------------------------------------------------------------------- fan, clock
FAN_HUB = (55, 150)                     # the point under which the blades' hub goes, in FanBase px


def fan():
    R = 128                             # blade reach from the hub
    S = 2 * R + 16
    c = S / 2
    blade = tint(BROWN, 0.55)
    b = []
    for k in range(4):
        g = (f'<g transform="rotate({k * 90} {c} {c})">'
             f'<path d="M{c - 14},{c - 18} L{c - 26},{c - R + 26} Q{c},{c - R - 2} {c + 26},{c - R + 26} L{c + 14},{c - 18} Z" fill="{blade}" {ol(6)}/>'
             f'<path d="M{c},{c - 40} L{c},{c - R + 14}" {line(shade(blade, 0.18), 3)}/>'
             f'<path d="M{c - 14},{c - R + 50} Q{c - 10},{c - R + 30} {c + 2},{c - R + 24}" {line(tint(blade, 0.5), 5)}/>'
             f'<rect x="{c - 7}" y="{c - 42}" width="14" height="26" rx="4" fill="{GREY}" {ol(4)}/>'
             f'</g>')
        b.append(g)
    b.append(f'<circle cx="{c}" cy="{c}" r="30" fill="{GREY}" {ol(6)}/>')
    b.append(f'<circle cx="{c}" cy="{c}" r="15" fill="{YELLOW}" {ol(4)}/>')
    b.append(f'<path d="M{c - 19},{c - 10} A21,21 0 0 1 {c - 7},{c - 21}" {line(WHITE, 4)} opacity="0.8"/>')
    put("Salon/FanBlades", svg(int(S), int(S), "".join(b)))
    W, H = 110, FAN_HUB[1] + 24
    hx, hy = FAN_HUB
    metal = GREY
    bb = [f'<path d="M{hx - 34},28 Q{hx - 34},6 {hx},6 Q{hx + 34},6 {hx + 34},28 Z" fill="{metal}" {ol(5)}/>',
          f'<rect x="{hx - 8}" y="26" width="16" height="{hy - 70}" fill="{metal}" {ol(5)}/>',
          f'<line x1="{hx - 3}" y1="34" x2="{hx - 3}" y2="{hy - 50}" {line(WHITE, 3)} opacity="0.6"/>',
          f'<path d="M{hx - 44},{hy - 8} Q{hx - 44},{hy - 46} {hx},{hy - 50} Q{hx + 44},{hy - 46} {hx + 44},{hy - 8} Q{hx},{hy + 8} {hx - 44},{hy - 8} Z" fill="{CHARCOAL}" {ol(6)}/>',
          f'<path d="M{hx - 32},{hy - 20} Q{hx - 28},{hy - 38} {hx - 4},{hy - 40}" {line(tint(CHARCOAL, 0.4), 5)}/>',
          f'<ellipse cx="{hx}" cy="{hy + 4}" rx="28" ry="13" fill="{shade(CHARCOAL, 0.2)}" {ol(5)}/>']
    put("Salon/FanBase", svg(W, H, "".join(bb)), {"pivot": [0.5, round(1 - hy / H, 4)]})


def clock():
    S = 200
    c = S / 2
    rim = TEAL
    defs = radial("cg", WHITE, 0.7, 0.0, "35%", "30%", "60%")
    b = [f'<circle cx="{c}" cy="{c}" r="92" fill="{rim}" {ol(6)}/>',
         f'<path d="M{c - 72},{c - 46} A84,84 0 0 1 {c - 30},{c - 80}" {line(tint(rim, 0.5), 6)}/>',
         f'<circle cx="{c}" cy="{c}" r="74" fill="{CREAM}" {ol(5)}/>',
         f'<circle cx="{c}" cy="{c}" r="74" fill="url(#cg)"/>']
    for h in range(12):
        a = math.radians(h * 30 - 90)
        big = h % 3 == 0
        r = 7 if big else 4.5
        col = CORAL if big else DBROWN
        b.append(f'<circle cx="{num(c + 60 * math.cos(a))}" cy="{num(c + 60 * math.sin(a))}" r="{r}" fill="{col}"/>')
    put("Salon/Clock", svg(S, S, "".join(b), defs))
    # hands: drawn pointing up (12 o'clock); the pivot is the centre of the round end at the bottom
    hands = [("ClockHour", 16, 40, DBROWN), ("ClockMinute", 12, 58, CHARCOAL), ("ClockSecond", 6, 64, RED)]
    for name, wd, length, col in hands:
        m = 4
        cap = 10 if name == "ClockSecond" else wd / 2
        W = int(max(wd, 2 * cap) + 2 * m + 2)
        H = int(m + wd / 2 + length + cap + m + 1)
        cx = W / 2
        py = H - m - cap               # pivot y (from the top)
        tip = py - length
        if name == "ClockHour":
            d = (f"M{cx - wd / 2},{py} L{cx - wd / 2 + 1},{tip + 14} Q{cx},{tip - 2} {cx + wd / 2 - 1},{tip + 14} "
                 f"L{cx + wd / 2},{py} A{wd / 2},{wd / 2} 0 0 1 {cx - wd / 2},{py} Z")
            body = f'<path d="{d}" fill="{col}" {ol(4)}/>'
        elif name == "ClockMinute":
            d = (f"M{cx - wd / 2},{py} L{cx - 3},{tip + 6} Q{cx},{tip - 2} {cx + 3},{tip + 6} "
                 f"L{cx + wd / 2},{py} A{wd / 2},{wd / 2} 0 0 1 {cx - wd / 2},{py} Z")
            body = f'<path d="{d}" fill="{col}" {ol(4)}/>'
        else:
            body = (f'<line x1="{cx}" y1="{py}" x2="{cx}" y2="{tip}" stroke="{OUTLINE}" stroke-width="{wd + 4}" stroke-linecap="round"/>'
                    f'<line x1="{cx}" y1="{py}" x2="{cx}" y2="{tip}" stroke="{col}" stroke-width="{wd - 2}" stroke-linecap="round"/>'
                    f'<circle cx="{cx}" cy="{py}" r="{cap - 1}" fill="{col}" {ol(4)}/>'
                    f'<circle cx="{cx}" cy="{py}" r="3" fill="{YELLOW}"/>')
        put(f"Salon/{name}", svg(W, H, body), {"pivot": [0.5, round((H - py) / H, 4)]})


# ---------------------------------------------------------------------------------------------- table
TW, TH = 1944, 297                      # 3.6 x 0.55 world units
TOP, LIP, FRONT = 6, 62, 90             # y of the top edge, of the lip, of the front face


def table_bands(x0, x1):
    top = tint(mix(BROWN, ORANGE, 0.35), 0.5)
    lip = mix(BROWN, ORANGE, 0.2)
    front = tint(TEAL, 0.45)
    return [
        f'<rect x="{x0}" y="{TOP}" width="{x1 - x0}" height="{TH}" fill="{front}"/>',
        f'<rect x="{x0}" y="{TOP}" width="{x1 - x0}" height="{LIP - TOP}" fill="{top}"/>',
        f'<line x1="{x0}" y1="{TOP + 16}" x2="{x1}" y2="{TOP + 16}" {line(tint(top, 0.5), 6)}/>',
        f'<rect x="{x0}" y="{LIP}" width="{x1 - x0}" height="{FRONT - LIP}" fill="{lip}"/>',
        f'<line x1="{x0}" y1="{LIP + 9}" x2="{x1}" y2="{LIP + 9}" {line(tint(lip, 0.4), 4)}/>',
        f'<rect x="{x0}" y="{FRONT}" width="{x1 - x0}" height="16" fill="{OUTLINE}" opacity="0.15"/>',
        f'<line x1="{x0}" y1="{LIP}" x2="{x1}" y2="{LIP}" {ol(6)}/>',
        f'<line x1="{x0}" y1="{FRONT}" x2="{x1}" y2="{FRONT}" {ol(6)}/>',
    ], front


def table():
    b, front = table_bands(-20, TW + 20)
    b.append(f'<line x1="-20" y1="{TOP}" x2="{TW + 20}" y2="{TOP}" {ol(6)}/>')
    # six drawers a page (period 324 px, so the page tiles)
    step = TW // 6
    for i in range(6):
        x = i * step
        b.append(f'<rect x="{x + 22}" y="{FRONT + 30}" width="{step - 44}" height="{TH - FRONT - 56}" rx="22" '
                 f'fill="{tint(front, 0.25)}" stroke="{shade(front, 0.18)}" stroke-width="3"/>')
        b.append(f'<line x1="{x + 50}" y1="{FRONT + 48}" x2="{x + step - 50}" y2="{FRONT + 48}" {line(WHITE, 4)} opacity="0.55"/>')
        b.append(f'<rect x="{x + step / 2 - 34}" y="{FRONT + 96}" width="68" height="20" rx="10" fill="{YELLOW}" {ol(4)}/>')
        b.append(f'<line x1="{x}" y1="{FRONT + 12}" x2="{x}" y2="{TH + 5}" {line(shade(front, 0.12), 3)}/>')
    put("Salon/TablePage", svg(TW, TH, "\n".join(b)), {"border": [0, 40, 0, FRONT + 30]})
    # the two rounded ends; the side that meets a page has no outline
    EW = 140
    R = 54
    for side in ("Left", "Right"):
        if side == "Left":
            shape = f"M{EW + 20},{TOP} H{6 + R} Q6,{TOP} 6,{TOP + R} V{TH + 20} H{EW + 20} Z"
        else:
            shape = f"M-20,{TOP} H{EW - 6 - R} Q{EW - 6},{TOP} {EW - 6},{TOP + R} V{TH + 20} H-20 Z"
        bands, front = table_bands(-20, EW + 20)
        side_x = 40 if side == "Left" else EW - 40
        bands.append(f'<path d="M{side_x},{FRONT + 14} V{TH + 5}" {line(shade(front, 0.12), 3)}/>')
        body = (f'<defs><clipPath id="e"><path d="{shape}"/></clipPath></defs>'
                f'<g clip-path="url(#e)">{"".join(bands)}</g><path d="{shape}" fill="none" {ol(6)}/>')
        border = [70, 40, 0, FRONT + 30] if side == "Left" else [0, 40, 70, FRONT + 30]
        put(f"Salon/TableEnd{side}", svg(EW, TH, body), {"border": border})


# =============================================================================================== menu
def menu_background():
    W, H = 2160, 1188
    rng = random.Random(3)
    sky = tint(SKY, 0.3)
    b = [f'<rect width="{W}" height="{H}" fill="{sky}"/>']
    # sun and clouds
    b.append(f'<circle cx="190" cy="170" r="80" fill="{YELLOW}" {ol(6)}/>')
    for k in range(10):
        a = math.radians(k * 36 + 10)
        b.append(f'<line x1="{num(190 + 104 * math.cos(a))}" y1="{num(170 + 104 * math.sin(a))}" x2="{num(190 + 136 * math.cos(a))}" '
                 f'y2="{num(170 + 136 * math.sin(a))}" stroke="{ORANGE}" stroke-width="12" stroke-linecap="round"/>')
    b.append(f'<path d="M148,150 A46,46 0 0 1 190,120" {line(WHITE, 8)} opacity="0.8"/>')
    for cx, cy, s in ((470, 120, 1.0), (1820, 150, 1.2), (2060, 330, 0.8), (380, 380, 0.7)):
        b.append(blob([(cx - 50 * s, cy + 10 * s, 40 * s), (cx, cy - 10 * s, 52 * s), (cx + 55 * s, cy + 8 * s, 42 * s),
                       (cx + 10 * s, cy + 25 * s, 38 * s)], WHITE, 6))
    # distant houses at both sides
    for x, w, top, wall, roof in ((-40, 300, 470, LILAC, PURPLE), (250, 250, 560, tint(YELLOW, 0.2), CORAL),
                                  (1660, 260, 540, tint(LIME, 0.2), BLUE), (1910, 300, 450, tint(SKY, 0.1), RED)):
        b.append(f'<rect x="{x}" y="{top}" width="{w}" height="{1000 - top}" fill="{wall}" {ol(6)}/>')
        b.append(f'<polygon points="{pts([(x - 24, top + 4), (x + w / 2, top - 110), (x + w + 24, top + 4)])}" fill="{roof}" {ol(6)}/>')
        for wx in (x + w * 0.22, x + w * 0.62):
            for wy in (top + 50, top + 200):
                b.append(f'<rect x="{num(wx)}" y="{wy}" width="{num(w * 0.18)}" height="80" rx="10" fill="{tint(YELLOW, 0.55)}" {ol(5)}/>')
                b.append(f'<line x1="{num(wx + w * 0.09)}" y1="{wy}" x2="{num(wx + w * 0.09)}" y2="{wy + 80}" {line(shade(tint(YELLOW, 0.55), 0.2), 3)}/>')
    # the salon building in the middle; its tall arched entrance stays calm, the icons sit in front of it
    bx0, bx1, btop = 520, 1640, 104
    wallc = tint(PINK, 0.35)
    b.append(f'<rect x="{bx0}" y="{btop}" width="{bx1 - bx0}" height="{1000 - btop}" fill="{wallc}" {ol(6)}/>')
    for y in range(btop + 60, 1000, 60):
        b.append(f'<line x1="{bx0 + 4}" y1="{y}" x2="{bx1 - 4}" y2="{y}" {line(shade(wallc, 0.07), 3)}/>')
    b.append(f'<rect x="{bx0 - 30}" y="{btop - 44}" width="{bx1 - bx0 + 60}" height="56" rx="14" fill="{CREAM}" {ol(6)}/>')
    for x in range(bx0 - 20, bx1 + 20, 52):
        b.append(f'<path d="M{x},{btop + 12} q26,30 52,0" fill="{CREAM}" {ol(5)}/>')
    # side windows with small striped awnings and flower boxes
    for wx0 in (560, 1470):
        ww = 130
        b.append(f'<rect x="{wx0}" y="330" width="{ww}" height="250" rx="16" fill="{tint(SKY, 0.55)}" {ol(6)}/>')
        b.append(f'<line x1="{wx0 + ww / 2}" y1="330" x2="{wx0 + ww / 2}" y2="580" {line(shade(tint(SKY, 0.55), 0.2), 3)}/>')
        b.append(f'<polygon points="{pts([(wx0 + 16, 560), (wx0 + 56, 350), (wx0 + 72, 350), (wx0 + 32, 560)])}" fill="{WHITE}" opacity="0.6"/>')
        sw = (ww + 30) / 4
        for k in range(4):
            x = wx0 - 15 + k * sw
            col = CORAL if k % 2 == 0 else CREAM
            b.append(f'<path d="M{num(x)},262 L{num(x + sw)},262 L{num(x + sw)},320 Q{num(x + sw / 2)},348 {num(x)},320 Z" fill="{col}" {ol(5)}/>')
        b.append(f'<rect x="{wx0 - 22}" y="252" width="{ww + 44}" height="16" rx="8" fill="{tint(BROWN, 0.2)}" {ol(5)}/>')
        b.append(blob([(wx0 + 20 + k * 30, 584, 20) for k in range(4)], GREEN, 5))
        for k in range(4):
            b.append(f'<circle cx="{wx0 + 24 + k * 28}" cy="{574 + (k % 2) * 12}" r="8" fill="{[PINK, YELLOW, WHITE, CORAL][k]}" {ol(3)}/>')
        b.append(f'<rect x="{wx0 - 12}" y="590" width="{ww + 24}" height="36" rx="10" fill="{ORANGE}" {ol(6)}/>')
    # the entrance
    ex0, ex1, etop = 740, 1420, 176
    er = (ex1 - ex0) / 2
    door = tint(YELLOW, 0.8)
    entrance = f"M{ex0},1000 V{etop + er} A{er},{er} 0 0 1 {ex1},{etop + er} V1000 Z"
    b.append(f'<path d="M{ex0 - 34},1000 V{etop + er} A{er + 34},{er + 34} 0 0 1 {ex1 + 34},{etop + er} V1000 Z" fill="{CREAM}" {ol(6)}/>')
    b.append(f'<path d="{entrance}" fill="{door}" {ol(6)}/>')
    b.append(f'<defs><clipPath id="en"><path d="{entrance}"/></clipPath>{radial("eg", WHITE, 0.85, 0.0, "50%", "50%", "55%")}</defs>')
    b.append(f'<g clip-path="url(#en)"><rect x="{ex0}" y="{etop}" width="{ex1 - ex0}" height="830" fill="url(#eg)"/>'
             f'<polygon points="{pts([(ex0 + 10, 560), (ex0 + 170, etop + 40), (ex0 + 225, etop + 30), (ex0 + 60, 560)])}" fill="{WHITE}" opacity="0.6"/>'
             f'<polygon points="{pts([(ex1 - 150, 990), (ex1 - 20, 690), (ex1 + 5, 690), (ex1 - 125, 990)])}" fill="{WHITE}" opacity="0.5"/></g>')
    b.append(f'<path d="M{ex0 - 17},1000 V{etop + er} A{er + 17},{er + 17} 0 0 1 {ex1 + 17},{etop + er} V1000" {line(shade(CREAM, 0.12), 3)}/>')
    # keystone sign with scissors and a comb
    sx, sy = (bx0 + bx1) / 2, 150
    b.append(f'<ellipse cx="{sx}" cy="{sy}" rx="112" ry="58" fill="{YELLOW}" {ol(6)}/>')
    b.append(f'<ellipse cx="{sx}" cy="{sy}" rx="96" ry="43" fill="none" stroke="{shade(YELLOW, 0.2)}" stroke-width="3"/>')
    sc = f'<g transform="translate({sx - 38},{sy}) rotate(-30) scale(0.8)">'
    sc += f'<path d="M-6,-6 L48,-20 L50,-12 Z" fill="{GREY}" {ol(4)}/><path d="M-6,6 L48,20 L50,12 Z" fill="{GREY}" {ol(4)}/>'
    for yy in (-14, 14):
        sc += (f'<circle cx="-20" cy="{yy}" r="13" fill="none" stroke="{OUTLINE}" stroke-width="13"/>'
               f'<circle cx="-20" cy="{yy}" r="13" fill="none" stroke="{CORAL}" stroke-width="6"/>')
    sc += f'<circle cx="0" cy="0" r="4" fill="{OUTLINE}"/></g>'
    b.append(sc)
    comb = f'<g transform="translate({sx + 44},{sy - 4}) rotate(20) scale(0.8)">'
    for k in range(8):
        comb += f'<rect x="{-36 + k * 10}" y="-2" width="6" height="30" rx="3" fill="{BLUE}" {ol(3)}/>'
    comb += f'<rect x="-42" y="-20" width="86" height="24" rx="10" fill="{BLUE}" {ol(4)}/></g>'
    b.append(comb)
    # pots with round shrubs beside the entrance
    for x in (630, 1530):
        b.append(blob([(x, 850, 52), (x - 32, 884, 38), (x + 32, 884, 38)], GREEN, 6))
        for k in range(5):
            fx, fy = x + rng.uniform(-50, 50), 845 + rng.uniform(-30, 50)
            b.append(f'<circle cx="{num(fx)}" cy="{num(fy)}" r="8" fill="{rng.choice([PINK, YELLOW, WHITE])}" {ol(3)}/>')
        b.append(f'<path d="M{x - 54},920 L{x + 54},920 L{x + 40},995 L{x - 40},995 Z" fill="{LILAC}" {ol(6)}/>')
        b.append(f'<rect x="{x - 62}" y="912" width="124" height="24" rx="10" fill="{shade(LILAC, 0.1)}" {ol(6)}/>')
    # trees at the sides
    for x, s in ((120, 1.0), (2040, 1.05)):
        b.append(f'<rect x="{x - 20 * s}" y="{800}" width="{40 * s}" height="{200}" rx="10" fill="{BROWN}" {ol(6)}/>')
        b.append(blob([(x, 660, 120 * s), (x - 90 * s, 740, 80 * s), (x + 90 * s, 740, 80 * s), (x, 770, 90 * s)], GREEN, 6))
        b.append(f'<path d="M{x - 80},{620} A100,100 0 0 1 {x - 10},{560}" {line(tint(GREEN, 0.35), 10)}/>')
        for k in range(4):
            b.append(f'<circle cx="{num(x + rng.uniform(-110, 110) * s)}" cy="{num(rng.uniform(620, 780))}" r="14" fill="{RED}" {ol(4)}/>')
    # lamp posts
    for x in (470, 1690):
        b.append(f'<rect x="{x - 10}" y="640" width="20" height="360" fill="{CHARCOAL}" {ol(5)}/>')
        b.append(f'<rect x="{x - 26}" y="960" width="52" height="40" rx="8" fill="{CHARCOAL}" {ol(5)}/>')
        b.append(f'<path d="M{x - 36},650 L{x - 26},580 L{x + 26},580 L{x + 36},650 Z" fill="{tint(YELLOW, 0.3)}" {ol(5)}/>')
        b.append(f'<path d="M{x - 44},584 Q{x},540 {x + 44},584 Z" fill="{CHARCOAL}" {ol(5)}/>')
    # grass and pavement
    b.append(f'<rect x="-10" y="990" width="{W + 20}" height="40" fill="{GREEN}" {ol(6)}/>')
    for x in range(0, W, 36):
        b.append(f'<path d="M{x},992 l10,-16 l8,16" fill="{GREEN}" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>')
    b.append(f'<rect x="-10" y="990" width="{W + 20}" height="40" fill="{GREEN}"/>')
    b.append(f'<line x1="-10" y1="1010" x2="{W + 10}" y2="1010" {line(tint(GREEN, 0.3), 4)}/>')
    pav = tint(GREY, 0.5)
    b.append(f'<rect x="-10" y="1030" width="{W + 20}" height="{H - 1020}" fill="{pav}" {ol(6)}/>')
    for x in range(0, W, 120):
        b.append(f'<line x1="{x}" y1="1034" x2="{x - 30}" y2="{H + 5}" {line(shade(pav, 0.15))}/>')
    b.append(f'<line x1="-10" y1="1110" x2="{W + 10}" y2="1110" {line(shade(pav, 0.15))}/>')
    put("Menu/Background", svg(W, H, "\n".join(b)))


def menu_sky():
    """Above the town picture, seen only on screens taller than landscape: more sky, with a rainbow over the
    shop between two clouds and a few birds. It meets Menu/Background's sky at its bottom edge."""
    W, H = 2160, 1188
    sky = tint(SKY, 0.3)
    defs = (f'<linearGradient id="up" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="{sky}"/>'
            f'<stop offset="1" stop-color="{tint(SKY, 0.05)}"/></linearGradient>')
    b = [f'<rect width="{W}" height="{H}" fill="url(#up)"/>']
    cx, cy, r = W / 2, 1100, 380
    for k, col in enumerate([RED, ORANGE, YELLOW, GREEN, SKY, PURPLE]):
        rr = r - k * 26
        b.append(f'<path d="M{cx - rr},{cy} A{rr},{rr} 0 0 1 {cx + rr},{cy}" fill="none" stroke="{col}" stroke-width="27"/>')
    b.append(f'<path d="M{cx - r - 13},{cy} A{r + 13},{r + 13} 0 0 1 {cx + r + 13},{cy}" {line(OUTLINE, 6)}/>')
    rin = r - 5 * 26 - 13
    b.append(f'<path d="M{cx - rin},{cy} A{rin},{rin} 0 0 1 {cx + rin},{cy}" {line(OUTLINE, 6)}/>')
    for x, y, s in ((cx - r + 10, 1090, 1.3), (cx + r - 10, 1090, 1.3), (300, 560, 1.0), (1850, 420, 1.1),
                    (700, 250, 0.8), (1500, 760, 0.9)):
        b.append(blob([(x - 50 * s, y + 10 * s, 40 * s), (x, y - 10 * s, 52 * s), (x + 55 * s, y + 8 * s, 42 * s),
                       (x + 10 * s, y + 25 * s, 38 * s)], WHITE, 6))
    for x, y in ((520, 820), (600, 770), (1500, 640), (1250, 330)):
        b.append(f'<path d="M{x - 26},{y} q13,-16 26,0 q13,-16 26,0" {line(OUTLINE, 6)}/>')
    put("Menu/Sky", svg(W, H, "\n".join(b), defs))


def menu_street():
    """Below the town picture, seen only on screens taller than landscape: the kerb, a road with a zebra
    crossing in front of the shop, and a park with a low fence and flower beds."""
    W, H = 2160, 1188
    rng = random.Random(5)
    b = [f'<rect width="{W}" height="{H}" fill="{tint(GREEN, 0.35)}"/>']
    road = CHARCOAL
    b.append(f'<rect x="-10" y="-10" width="{W + 20}" height="56" fill="{tint(GREY, 0.75)}" {ol(6)}/>')
    b.append(f'<rect x="-10" y="46" width="{W + 20}" height="360" fill="{tint(road, 0.15)}" {ol(6)}/>')
    for x in range(0, W, 240):
        b.append(f'<rect x="{x + 40}" y="216" width="140" height="20" rx="8" fill="{tint(YELLOW, 0.5)}"/>')
    for x in range(W // 2 - 260, W // 2 + 260, 80):
        b.append(f'<rect x="{x}" y="76" width="46" height="300" rx="6" fill="{WHITE}" opacity="0.9"/>')
    b.append(f'<rect x="-10" y="406" width="{W + 20}" height="50" fill="{tint(GREY, 0.75)}" {ol(6)}/>')
    # the park's fence
    for x in range(0, W, 60):
        b.append(f'<path d="M{x + 14},{560} V{486} l16,-18 l16,18 V{560} Z" fill="{WHITE}" {ol(4)}/>')
    b.append(f'<rect x="-10" y="510" width="{W + 20}" height="18" fill="{WHITE}" {ol(4)}/>')
    # grass tufts, then flower beds and bushes over them
    for x, y in scatter(rng, 40, 0, 600, W, H, 90):
        b.append(f'<path d="M{num(x)},{num(y)} l8,-18 l8,18" {line(shade(GREEN, 0.1), 4)}/>')
    for x, y in ((260, 760), (1080, 900), (1900, 760), (660, 1060), (1500, 1060)):
        b.append(f'<ellipse cx="{x}" cy="{y + 40}" rx="180" ry="60" fill="{tint(BROWN, 0.35)}" {ol(5)}/>')
        b.append(blob([(x - 90, y + 10, 50), (x, y - 15, 62), (x + 90, y + 10, 50)], GREEN, 6))
        for k in range(7):
            fx, fy = x + rng.uniform(-140, 140), y + rng.uniform(-50, 50)
            b.append(f'<circle cx="{num(fx)}" cy="{num(fy)}" r="11" fill="{rng.choice([PINK, YELLOW, WHITE, CORAL])}" {ol(3)}/>')
    put("Menu/Street", svg(W, H, "\n".join(b)))


def menu_bits():
    S = 152
    c = S / 2
    for name, d in (("ArrowLeft", -1), ("ArrowRight", 1)):
        fill = ORANGE
        defs = radial("ag", WHITE, 0.6, 0.0, "38%", "28%", "55%")
        b = [f'<circle cx="{c}" cy="{c + 4}" r="68" fill="{shade(fill, 0.3)}" {ol(6)}/>',
             f'<circle cx="{c}" cy="{c - 2}" r="66" fill="{fill}" {ol(6)}/>',
             f'<circle cx="{c}" cy="{c - 2}" r="64" fill="url(#ag)"/>',
             f'<path d="M{c - 40},{c - 30} A52,52 0 0 1 {c - 10},{c - 54}" {line(WHITE, 8)} opacity="0.7"/>']
        arrow = [(-30, 0), (4, -34), (4, -14), (32, -14), (32, 14), (4, 14), (4, 34)]
        p = [(c - d * x, c - 2 + y) for x, y in arrow]
        b.append(f'<polygon points="{pts(p)}" fill="{WHITE}" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>')
        put(f"Menu/{name}", svg(S, S, "".join(b), defs))
    S = 270
    c = S / 2
    defs = (f'<radialGradient id="ig" cx="50%" cy="50%" r="50%">'
            f'<stop offset="0" stop-color="{WHITE}" stop-opacity="0.85"/>'
            f'<stop offset="0.75" stop-color="{WHITE}" stop-opacity="0.55"/>'
            f'<stop offset="1" stop-color="{tint(YELLOW, 0.5)}" stop-opacity="0.5"/></radialGradient>')
    b = [f'<circle cx="{c}" cy="{c}" r="116" fill="url(#ig)"/>',
         f'<circle cx="{c}" cy="{c}" r="120" fill="none" stroke="{OUTLINE}" stroke-width="24"/>',
         f'<circle cx="{c}" cy="{c}" r="120" fill="none" stroke="{YELLOW}" stroke-width="16"/>',
         f'<path d="M{c - 96},{c - 70} A118,118 0 0 1 {c - 40},{c - 112}" {line(WHITE, 6)} opacity="0.8"/>']
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        b.append(f'<circle cx="{num(c + 120 * math.cos(a))}" cy="{num(c + 120 * math.sin(a))}" r="4" fill="{tint(YELLOW, 0.7)}"/>')
    put("Menu/IconFrame", svg(S, S, "".join(b), defs))


# ============================================================================================== photo
PHOTO_HOLE = (54, 54, 594, 594)         # x0, y0, x1, y1 in Frame px: 1.0 x 1.0 units


def photo():
    W, H = 648, 756
    x0, y0, x1, y1 = PHOTO_HOLE
    paper = WHITE
    d = (f"M24,6 H{W - 24} Q{W - 6},6 {W - 6},24 V{H - 24} Q{W - 6},{H - 6} {W - 24},{H - 6} H24 Q6,{H - 6} 6,{H - 24} V24 Q6,6 24,6 Z "
         f"M{x0 + 8},{y0} Q{x0},{y0} {x0},{y0 + 8} V{y1 - 8} Q{x0},{y1} {x0 + 8},{y1} H{x1 - 8} Q{x1},{y1} {x1},{y1 - 8} V{y0 + 8} Q{x1},{y0} {x1 - 8},{y0} Z")
    b = [f'<path d="{d}" fill="{paper}" fill-rule="evenodd" {ol(6)}/>',
         f'<path d="M{x0 + 8},{y0} Q{x0},{y0} {x0},{y0 + 8} V{y1 - 8} Q{x0},{y1} {x0 + 8},{y1} H{x1 - 8} Q{x1},{y1} {x1},{y1 - 8} V{y0 + 8} Q{x1},{y0} {x1 - 8},{y0} Z" '
         f'fill="none" {ol(4)}/>',
         f'<line x1="28" y1="{H - 30}" x2="{W - 28}" y2="{H - 30}" {line(shade(CREAM, 0.08), 4)}/>']
    # a strip of tape at the top
    b.append(f'<g transform="rotate(-4 {W / 2} 30)"><rect x="{W / 2 - 80}" y="10" width="160" height="40" rx="4" fill="{PINK}" opacity="0.85"/>'
             f'<line x1="{W / 2 - 70}" y1="22" x2="{W / 2 + 70}" y2="22" {line(tint(PINK, 0.5), 4)} opacity="0.8"/></g>')
    # doodles in the wide bottom strip
    b.append(f'<path d="{heart_path(W - 110, y1 + 80, 26)}" fill="{PINK}" {ol(4)}/>')
    b.append(rounded_star(W - 170, y1 + 70, 22, 10, YELLOW))
    b.append(rounded_star(W - 62, y1 + 58, 14, 6.5, SKY))
    b.append(f'<circle cx="90" cy="{y1 + 80}" r="9" fill="{LIME}" {ol(3)}/>')
    b.append(f'<circle cx="120" cy="{y1 + 96}" r="6" fill="{CORAL}" {ol(3)}/>')
    put("Photo/Frame", svg(W, H, "\n".join(b)))
    # the flash: white, opaque in the middle and fading toward the corners
    W, H = 2160, 1188
    defs = (f'<radialGradient id="fl" gradientUnits="userSpaceOnUse" cx="{W / 2}" cy="{H / 2}" r="{num(math.hypot(W, H) / 2)}">'
            f'<stop offset="0" stop-color="{WHITE}" stop-opacity="1"/>'
            f'<stop offset="0.35" stop-color="{WHITE}" stop-opacity="1"/>'
            f'<stop offset="0.75" stop-color="{WHITE}" stop-opacity="0.8"/>'
            f'<stop offset="1" stop-color="{WHITE}" stop-opacity="0.45"/></radialGradient>')
    put("Photo/Flash", svg(W, H, f'<rect width="{W}" height="{H}" fill="url(#fl)"/>', defs))
    backdrops()


def backdrops():
    W, H = 594, 648
    card = "M36,6 H558 Q588,6 588,36 V612 Q588,642 558,642 H36 Q6,642 6,612 V36 Q6,6 36,6 Z"
    defs_clip = f'<clipPath id="c"><path d="{card}"/></clipPath>'
    # 0: stars on a lilac-blue sky
    rng = random.Random(21)
    bg = mix(BLUE, LILAC, 0.55)
    g = [f'<rect width="{W}" height="{H}" fill="{bg}"/>', f'<rect width="{W}" height="{H}" fill="url(#h)"/>']
    for x, y in scatter(rng, 60, -10, -10, W + 10, H + 10, 30):
        g.append(f'<circle cx="{num(x)}" cy="{num(y)}" r="{num(rng.uniform(2.5, 4.5))}" fill="{WHITE}" opacity="0.8"/>')
    for x, y in scatter(rng, 22, 10, 10, W - 10, H - 10, 105):
        r = rng.uniform(18, 34)
        col = rng.choice([YELLOW, YELLOW, YELLOW, tint(YELLOW, 0.6), PINK])
        g.append(rounded_star(x, y, r, r * 0.48, col, 4, -90 + rng.uniform(-18, 18)))
    put_backdrop(0, g, bg, defs_clip, card)
    # 1: hearts on pink
    rng = random.Random(22)
    bg = tint(PINK, 0.45)
    g = [f'<rect width="{W}" height="{H}" fill="{bg}"/>', f'<rect width="{W}" height="{H}" fill="url(#h)"/>']
    for x, y in scatter(rng, 40, 0, 0, W, H, 60):
        g.append(f'<circle cx="{num(x)}" cy="{num(y)}" r="5" fill="{WHITE}" opacity="0.7"/>')
    for x, y in scatter(rng, 20, 10, 10, W - 10, H - 10, 115):
        s = rng.uniform(20, 34)
        col = rng.choice([CORAL, RED, PINK, WHITE, shade(PINK, 0.05)])
        a = rng.uniform(-20, 20)
        g.append(f'<g transform="rotate({num(a)} {num(x)} {num(y)})"><path d="{heart_path(x, y, s)}" fill="{col}" {ol(4)}/>'
                 f'<path d="M{num(x - s * 0.65)},{num(y - s * 0.3)} q{num(s * 0.1)},{num(-s * 0.35)} {num(s * 0.4)},{num(-s * 0.4)}" {line(WHITE, 4)} opacity="0.7"/></g>')
    put_backdrop(1, g, bg, defs_clip, card)
    # 2: confetti on sunny yellow
    rng = random.Random(23)
    bg = tint(YELLOW, 0.55)
    g = [f'<rect width="{W}" height="{H}" fill="{bg}"/>', f'<rect width="{W}" height="{H}" fill="url(#h)"/>']
    cols = [CORAL, TEAL, BLUE, PURPLE, PINK, GREEN, ORANGE, LILAC, SKY]
    for i, (x, y) in enumerate(scatter(rng, 60, -5, -5, W + 5, H + 5, 62)):
        col = rng.choice(cols)
        a = rng.uniform(0, 180)
        kind = i % 3
        if kind == 0:
            g.append(f'<rect x="{num(x - 16)}" y="{num(y - 7)}" width="32" height="14" rx="4" fill="{col}" {ol(4)} transform="rotate({num(a)} {num(x)} {num(y)})"/>')
        elif kind == 1:
            g.append(f'<circle cx="{num(x)}" cy="{num(y)}" r="{num(rng.uniform(7, 11))}" fill="{col}" {ol(4)}/>')
        else:
            g.append(f'<path d="M{num(x - 18)},{num(y)} q9,-14 18,0 t18,0" fill="none" stroke="{OUTLINE}" stroke-width="12" stroke-linecap="round" transform="rotate({num(a)} {num(x)} {num(y)})"/>'
                     f'<path d="M{num(x - 18)},{num(y)} q9,-14 18,0 t18,0" fill="none" stroke="{col}" stroke-width="5" stroke-linecap="round" transform="rotate({num(a)} {num(x)} {num(y)})"/>')
    put_backdrop(2, g, bg, defs_clip, card)


def put_backdrop(i, inner, bg, defs_clip, card):
    W, H = 594, 648
    defs = defs_clip + radial("h", WHITE, 0.55, 0.0, "50%", "45%", "55%")
    body = f'<g clip-path="url(#c)">{"".join(inner)}</g><path d="{card}" fill="none" {ol(6)}/>'
    put(f"Photo/Backdrop_{i}", svg(W, H, body, defs))


# =============================================================================================== fade
def fade():
    put("Fade/Black", svg(64, 64, '<rect width="64" height="64" fill="#000000"/>'), {"pixelsPerUnit": 32})


# =============================================================================================== main
def main():
    out = sys.argv[1] if len(sys.argv) > 1 else ART
    back_wall()
    ceiling()
    floor()
    floor_low()
    mirror()
    chair()
    window()
    street()
    clouds()
    car()
    aquarium()
    fish()
    fan()
    clock()
    table()
    menu_background()
    menu_sky()
    menu_street()
    menu_bits()
    photo()
    fade()
    for path, (text, side) in sorted(FILES.items()):
        write_sprite(os.path.join(out, path), text, side)
    print(f"wrote {len(FILES)} pictures under {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
