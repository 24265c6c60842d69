#!/usr/bin/env python3
"""Draws the Mirt service screens' pictures as SVG: close buttons, the settings switch and its icons, the
game-list markers, the parental gate's answer buttons, the language flags and the rate prompt's stars.

Writes assets/art/Mirt/Views/** (the two rect_180_angle_* panels there are not ours and are left alone; the
ad views' GameTop/ and AdUnits/ come from tools/art/ad_views.py) and assets/art/Mirt/Services/** (SVG +
.sprite sidecar). Run from anywhere:

    python3 tools/art/sdk_views.py                 # writes the files under assets/art
    python3 tools/art/sdk_views.py OUTDIR          # writes them under OUTDIR instead (for trying things out)
    python3 tools/art/sdk_views.py --preview DIR   # also renders preview sheets (rsvg-convert) into DIR, e.g. /tmp
    python3 tools/art/sdk_views.py --list          # also lists every picture with its pixel and world size

The SDK's sprite store builds its sprites at its own pixels per unit, which differs per picture and per
orientation, so each picture here is drawn at the pixel size that gives its screen size at that density:
pixels = world size x pixels per unit (portrait values; see SIZES below). Outline widths are chosen so that
they come out near 4 px on a 1080p screen at that density. Sidecars carry the portrait pixels per unit.
"""
import math
import os
import sys

from artkit import (ART, BLUE, CHARCOAL, CORAL, CREAM, GREEN, GREY, ORANGE, OUTLINE, PINK, RED, WHITE, YELLOW, mix,
                    num, shade, tint, write_sprite)


# flag colours: national colours taken from the palette, deepened where the flag needs it
NAVY = shade(BLUE, 0.35)
FLAG_BLUE = shade(BLUE, 0.2)
FLAG_RED = RED
FLAG_GREEN = shade(GREEN, 0.2)
FLAG_BLACK = mix(CHARCOAL, OUTLINE, 0.5)
GOLD = mix(YELLOW, ORANGE, 0.35)


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def ol(w):
    return f'stroke="{OUTLINE}" stroke-width="{num(w)}" stroke-linejoin="round" stroke-linecap="round"'


_ids = [0]


def uid(stem):
    _ids[0] += 1
    return f"{stem}{_ids[0]}"


def rounded_poly(points, r):
    """A closed path through points with each corner rounded (a quadratic curve over the corner)."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        a = (p0[0] - p1[0], p0[1] - p1[1])
        b = (p2[0] - p1[0], p2[1] - p1[1])
        la, lb = math.hypot(*a), math.hypot(*b)
        ra, rb = min(r, la * 0.45), min(r, lb * 0.45)
        s = (p1[0] + a[0] / la * ra, p1[1] + a[1] / la * ra)
        e = (p1[0] + b[0] / lb * rb, p1[1] + b[1] / lb * rb)
        d.append(("M" if i == 0 else "L") + f"{num(s[0])},{num(s[1])} Q{num(p1[0])},{num(p1[1])} {num(e[0])},{num(e[1])}")
    return " ".join(d) + " Z"


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def circle_path(cx, cy, r):
    return f"M{num(cx - r)},{num(cy)} a{num(r)},{num(r)} 0 1 0 {num(2 * r)},0 a{num(r)},{num(r)} 0 1 0 {num(-2 * r)},0 Z"


class Pic:
    """One picture: its pixel size, body, sidecar and where it goes."""

    def __init__(self, path, w, h, body, ppu, defs="", pivot=(0.5, 0.5), border=None, note=""):
        self.path, self.w, self.h, self.body, self.defs = path, w, h, body, defs
        self.ppu, self.pivot, self.border, self.note = ppu, pivot, border, note
        self.png = ""

    def svg(self):
        defs = f"<defs>{self.defs}</defs>\n" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n{defs}{self.body}\n</svg>\n')

    def nested(self, x, y, scale):
        """The picture placed at (x, y) on a preview sheet, drawn scale times its pixel size (from the PNG
        that rsvg-convert made of its SVG, as the build does)."""
        return (f'<image x="{num(x)}" y="{num(y)}" width="{num(self.w * scale)}" height="{num(self.h * scale)}" '
                f'preserveAspectRatio="none" href="{self.png}"/>')

    def sidecar_keys(self):
        d = {"pixelsPerUnit": self.ppu, "pivot": list(self.pivot)}
        if self.border:
            d["border"] = list(self.border)
        return d


# ------------------------------------------------------------------------------------------ round buttons
def round_button(size, color, ow, lip=None, highlight=True, hl_half=True):
    """A round game-style button: a darker lip at the bottom, a soft highlight arc at the top left, the
    outline; the middle stays plain for a caption or an icon. Returns the SVG body (centred in size)."""
    c = size / 2
    r = c - 4 - ow / 2
    lip = lip if lip is not None else max(3.0, size * 0.05)
    cid = uid("rb")
    body = [f'<clipPath id="{cid}"><path d="{circle_path(c, c, r)}"/></clipPath>',
            f'<path d="{circle_path(c, c, r)}" fill="{shade(color, 0.22)}"/>',
            f'<g clip-path="url(#{cid})">',
            f'<path d="{circle_path(c, c - lip, r)}" fill="{color}"/>']
    if highlight:
        # the arc stays left of the middle column so that a horizontally sliced copy keeps it at its end
        hr = r * 0.72
        a0, a1 = math.radians(200), math.radians(250 if hl_half else 262)
        x0, y0 = c + hr * math.cos(a0), c - lip + hr * math.sin(a0)
        x1, y1 = c + hr * math.cos(a1), c - lip + hr * math.sin(a1)
        body.append(f'<path d="M{num(x0)},{num(y0)} A{num(hr)},{num(hr)} 0 0 1 {num(x1)},{num(y1)}" fill="none" '
                    f'stroke="{tint(color, 0.55)}" stroke-width="{num(size * 0.06)}" stroke-linecap="round"/>')
    body.append("</g>")
    body.append(f'<path d="{circle_path(c, c, r)}" fill="none" {ol(ow)}/>')
    return "".join(body)


def cross_icon(cx, cy, arm, width, shadow_dy, shade, ow=0):
    """A white X made of two round-capped bars; a shadow below (shade) and an optional brown outline."""
    d = (f"M{num(cx - arm)},{num(cy - arm)} L{num(cx + arm)},{num(cy + arm)} "
         f"M{num(cx + arm)},{num(cy - arm)} L{num(cx - arm)},{num(cy + arm)}")
    out = []
    if shadow_dy:
        sd = (f"M{num(cx - arm)},{num(cy - arm + shadow_dy)} L{num(cx + arm)},{num(cy + arm + shadow_dy)} "
              f"M{num(cx + arm)},{num(cy - arm + shadow_dy)} L{num(cx - arm)},{num(cy + arm + shadow_dy)}")
        out.append(f'<path d="{sd}" fill="none" stroke="{shade}" stroke-width="{num(width + 2 * ow)}" '
                   f'stroke-linecap="round"/>')
    if ow:
        out.append(f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="{num(width + 2 * ow)}" '
                   f'stroke-linecap="round"/>')
    out.append(f'<path d="{d}" fill="none" stroke="{WHITE}" stroke-width="{num(width)}" stroke-linecap="round"/>')
    return "".join(out)


def close_pictures():
    pics = []
    # shown 0.1 units wide in portrait (1400 ppu) and 0.19 in landscape (750 ppu)
    s, ow = 140, 9
    bg = round_button(s, CORAL, ow, lip=7)
    pics.append(Pic("Mirt/Views/closed_bg", s, s, bg, 1400, note="round close-button background"))
    icon = cross_icon(s / 2, s / 2, 22, 15, 0, None, ow=6)
    pics.append(Pic("Mirt/Views/closed_icon", s, s, icon, 1400, note="white X with outline"))
    full = bg + cross_icon(s / 2, s / 2 - 3.5, 22, 16, 5, shade(CORAL, 0.3))
    pics.append(Pic("Mirt/Views/closed_full", s, s, full, 1400, note="whole close button"))
    # the gate's close button (600 ppu in the gate, 1200 / 800 in the game list)
    s, ow = 120, 6
    full = round_button(s, CORAL, ow, lip=6) + cross_icon(s / 2, s / 2 - 3, 19, 14, 4, shade(CORAL, 0.3))
    pics.append(Pic("Mirt/Views/ParentControl/butClosed", s, s, full, 600, note="gate close button"))
    return pics


def answer_buttons():
    """The gate's round answer buttons. The green one is also the game list's install button, sliced with
    borders of 50 px left and right and stretched into a pill: the left and right 50 px are its ends and the
    middle column is stretched, so the middle is kept plain and the highlight stays in the left end."""
    s, ow = 120, 5
    pics = []
    for name, col in (("butYellow", YELLOW), ("butPink", PINK), ("butGreen", GREEN)):
        pics.append(Pic(f"Mirt/Views/ParentControl/{name}", s, s, round_button(s, col, ow, lip=7), 420,
                        note=f"round answer button, {name[3:].lower()}"))
    return pics


# ------------------------------------------------------------------------------------- settings switch
def switch_pictures():
    pics = []
    # track: 0.192 x 0.104 units at 500 ppu; tinted green (on) or grey (off) by the view, so it is drawn
    # white with a light inner shade that the tint turns into a darker shade of the colour
    w, h, ow = 96, 52, 4
    r = (h - 8) / 2
    x0, y0, x1, y1 = 4, 4, w - 4, h - 4
    cid = uid("sw")
    rect = f'x="{x0 + ow / 2}" y="{y0 + ow / 2}" width="{x1 - x0 - ow}" height="{y1 - y0 - ow}" rx="{r - ow / 2}"'
    body = (f'<clipPath id="{cid}"><rect {rect}/></clipPath>'
            f'<rect {rect} fill="{mix(WHITE, GREY, 0.45)}"/>'
            f'<g clip-path="url(#{cid})"><rect x="{x0}" y="{y0 + 7}" width="{x1 - x0}" height="{y1 - y0}" '
            f'rx="{r}" fill="{WHITE}"/></g>'
            f'<rect {rect} fill="none" {ol(ow)}/>')
    pics.append(Pic("Mirt/Views/switchBg", w, h, body, 500, note="switch track (white, tinted by the view)"))
    # knob: 0.08 units at 1100 ppu
    s, ow = 88, 7
    c = s / 2
    rr = c - 4 - ow / 2
    cid = uid("kn")
    body = (f'<clipPath id="{cid}"><path d="{circle_path(c, c, rr)}"/></clipPath>'
            f'<path d="{circle_path(c, c, rr)}" fill="{mix(CREAM, GREY, 0.55)}"/>'
            f'<g clip-path="url(#{cid})"><path d="{circle_path(c, c - 7, rr)}" fill="{WHITE}"/></g>'
            f'<path d="{circle_path(c, c, rr)}" fill="none" {ol(ow)}/>')
    pics.append(Pic("Mirt/Views/switchPoint", s, s, body, 1100, note="switch knob"))
    return pics


def two_layer(shapes, ow, fill=WHITE):
    """shapes (SVG elements without paint) drawn as one figure: a brown layer grown by the outline width
    under a layer in the fill colour, so overlapping parts share one outline."""
    under = "".join(s.replace("/>", f' fill="{OUTLINE}" stroke="{OUTLINE}" stroke-width="{num(2 * ow)}" '
                                    f'stroke-linejoin="round" stroke-linecap="round"/>') for s in shapes)
    over = "".join(s.replace("/>", f' fill="{fill}"/>') for s in shapes)
    return under + over


def icon_pictures():
    """Music and sound icons, 0.16 units at 400 ppu. The view tints them green (on) or grey (off), so they
    are drawn white with the brown outline."""
    s, ow = 64, 3
    pics = []
    # two beamed eighth notes
    heads = [(20, 47), (45, 42)]
    shapes = []
    for hx, hy in heads:
        shapes.append(f'<ellipse cx="{hx}" cy="{hy}" rx="9" ry="7" transform="rotate(-22 {hx} {hy})"/>')
    stem_w = 5
    s1x, s2x = heads[0][0] + 9 - stem_w, heads[1][0] + 9 - stem_w
    shapes.append(f'<rect x="{s1x}" y="17" width="{stem_w}" height="{heads[0][1] - 17}" rx="1"/>')
    shapes.append(f'<rect x="{s2x}" y="12" width="{stem_w}" height="{heads[1][1] - 12}" rx="1"/>')
    shapes.append(f'<polygon points="{pts([(s1x, 14), (s2x + stem_w, 8), (s2x + stem_w, 19), (s1x, 25)])}"/>')
    body = two_layer(shapes, ow)
    pics.append(Pic("Mirt/Views/music", s, s, body, 400, note="music icon (two notes)"))
    # speaker with two sound waves
    shapes = [f'<path d="{rounded_poly([(8, 24), (18, 24), (31, 12), (31, 52), (18, 40), (8, 40)], 3)}"/>']
    body = two_layer(shapes, ow)
    waves = ""
    for rad, wdt in ((10, 5), (19, 5)):
        a = math.radians(48)
        cx, cy = 33, 32
        x0, y0 = cx + rad * math.cos(-a), cy + rad * math.sin(-a)
        x1, y1 = cx + rad * math.cos(a), cy + rad * math.sin(a)
        d = f"M{num(x0)},{num(y0)} A{rad},{rad} 0 0 1 {num(x1)},{num(y1)}"
        waves += (f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="{wdt + 2 * ow}" stroke-linecap="round"/>'
                  f'<path d="{d}" fill="none" stroke="{WHITE}" stroke-width="{wdt}" stroke-linecap="round"/>')
    pics.append(Pic("Mirt/Views/sound", s, s, body + waves, 400, note="sound icon (speaker)"))
    return pics


# -------------------------------------------------------------------------------------- game-list markers
def marker_pictures():
    pics = []
    # price tag, 0.192 x 0.088 units at 500 ppu; the view writes the price on it, a little left of the
    # middle, so the body is on the left and the pointed end with its hole on the right
    w, h, ow = 96, 44, 4
    outline = [(5, 6), (72, 6), (91, 22), (72, 38), (5, 38)]
    d = rounded_poly(outline, 7)
    cid = uid("tg")
    body = (f'<clipPath id="{cid}"><path d="{d}"/></clipPath>'
            f'<path d="{d}" fill="{shade(YELLOW, 0.18)}"/>'
            f'<g clip-path="url(#{cid})"><path d="{rounded_poly([(p[0], p[1] - 4) for p in outline], 7)}" '
            f'fill="{YELLOW}"/></g>'
            f'<path d="M10,12 L24,12" stroke="{tint(YELLOW, 0.6)}" stroke-width="3.5" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" {ol(ow)}/>'
            f'<circle cx="79" cy="22" r="4" fill="{WHITE}" {ol(3)}/>')
    pics.append(Pic("Mirt/Views/isPayedGame", w, h, body, 500, note="price tag (paid game)"))
    # crown, 0.12 x 0.104 units at 500 ppu
    w, h, ow = 60, 52, 4
    crown = [(8, 44), (6, 17), (19, 29), (30, 10), (41, 29), (54, 17), (52, 44)]
    d = rounded_poly(crown, 3)
    cid = uid("cr")
    body = (f'<clipPath id="{cid}"><path d="{d}"/></clipPath>'
            f'<path d="{d}" fill="{YELLOW}"/>'
            f'<g clip-path="url(#{cid})"><rect x="0" y="35" width="60" height="12" fill="{ORANGE}"/></g>'
            f'<path d="{d}" fill="none" {ol(ow)}/>'
            f'<path d="M8,35 L52,35" stroke="{OUTLINE}" stroke-width="3" stroke-linecap="round"/>')
    for bx, by in ((6, 13), (30, 7), (54, 13)):
        body += f'<circle cx="{bx}" cy="{by}" r="4" fill="{YELLOW}" {ol(3)}/>'
    body += f'<circle cx="30" cy="26" r="4.5" fill="{CORAL}" {ol(3)}/>'
    pics.append(Pic("Mirt/Views/isBestGame", w, h, body, 500, note="crown (best game)"))
    return pics


# -------------------------------------------------------------------------------------------------- flags
FW, FH, FM = 108, 72, 4  # the flag's body (3:2) and the transparent margin around it
FLAG_OW = 4


def flag_pic(name, content, note):
    """content is drawn in flag coordinates (0..FW, 0..FH) and clipped to the rounded body."""
    cid = uid("fl")
    body_rect = f'x="0" y="0" width="{FW}" height="{FH}" rx="10"'
    body = (f'<g transform="translate({FM} {FM})">'
            f'<clipPath id="{cid}"><rect {body_rect}/></clipPath>'
            f'<g clip-path="url(#{cid})"><rect {body_rect} fill="{WHITE}"/>{content}</g>'
            f'<rect {body_rect} fill="none" {ol(FLAG_OW)}/></g>')
    return Pic(f"Mirt/Views/Languages/iconFlag/{name}", FW + 2 * FM, FH + 2 * FM, body, 540, note=note)


def hstripes(colors, weights=None):
    weights = weights or [1] * len(colors)
    tot, y, out = sum(weights), 0.0, ""
    for c, wgt in zip(colors, weights):
        hh = FH * wgt / tot
        out += f'<rect x="-1" y="{num(y - 0.5)}" width="{FW + 2}" height="{num(hh + 1)}" fill="{c}"/>'
        y += hh
    return out


def vstripes(colors):
    out, ww = "", FW / len(colors)
    for i, c in enumerate(colors):
        out += f'<rect x="{num(i * ww - 0.5)}" y="-1" width="{num(ww + 1)}" height="{FH + 2}" fill="{c}"/>'
    return out


def star(cx, cy, r, color, rot=-90.0, ratio=0.382):
    return f'<polygon points="{pts(star_points(cx, cy, r, r * ratio, rot=rot))}" fill="{color}"/>'


def flag_uk():
    cx, cy = FW / 2, FH / 2
    diag = f"M0,0 L{FW},{FH} M{FW},0 L0,{FH}"
    out = (f'<rect x="0" y="0" width="{FW}" height="{FH}" fill="{NAVY}"/>'
           f'<path d="{diag}" stroke="{WHITE}" stroke-width="15"/>'
           f'<path d="{diag}" stroke="{FLAG_RED}" stroke-width="5"/>'
           f'<path d="M{cx},0 L{cx},{FH} M0,{cy} L{FW},{cy}" stroke="{WHITE}" stroke-width="22"/>'
           f'<path d="M{cx},0 L{cx},{FH} M0,{cy} L{FW},{cy}" stroke="{FLAG_RED}" stroke-width="12"/>')
    return out


def flag_egypt():
    out = hstripes([FLAG_RED, WHITE, FLAG_BLACK])
    # a plain gold eagle shape in the white band: spread wings, a shield-like body, the head, a base
    cx, cy = FW / 2, FH / 2 + 0.5
    wing_l = rounded_poly([(cx - 2, cy - 5), (cx - 13, cy - 8), (cx - 12, cy + 1), (cx - 4, cy + 6)], 2.2)
    wing_r = rounded_poly([(cx + 2, cy - 5), (cx + 13, cy - 8), (cx + 12, cy + 1), (cx + 4, cy + 6)], 2.2)
    body = rounded_poly([(cx - 4.5, cy - 5), (cx + 4.5, cy - 5), (cx + 4, cy + 4), (cx, cy + 8), (cx - 4, cy + 4)], 1.8)
    out += (f'<path d="{wing_l}" fill="{GOLD}"/><path d="{wing_r}" fill="{GOLD}"/>'
            f'<path d="{body}" fill="{GOLD}"/><circle cx="{num(cx)}" cy="{num(cy - 7.5)}" r="3" fill="{GOLD}"/>'
            f'<rect x="{num(cx - 7)}" y="{num(cy + 8)}" width="14" height="2.6" rx="1.3" fill="{GOLD}"/>')
    return out


def flag_portugal():
    split = FW * 0.4
    cx, cy = split, FH / 2
    out = (f'<rect x="0" y="0" width="{FW}" height="{FH}" fill="{FLAG_RED}"/>'
           f'<rect x="-1" y="-1" width="{split + 1}" height="{FH + 2}" fill="{FLAG_GREEN}"/>'
           f'<circle cx="{cx}" cy="{cy}" r="14" fill="none" stroke="{YELLOW}" stroke-width="3.5"/>'
           f'<path d="M{cx - 14},{cy} L{cx + 14},{cy}" stroke="{YELLOW}" stroke-width="2.5"/>'
           f'<ellipse cx="{cx}" cy="{cy}" rx="7" ry="14" fill="none" stroke="{YELLOW}" stroke-width="2"/>'
           f'<path d="M{cx - 8},{cy - 9} L{cx + 8},{cy - 9} L{cx + 8},{cy + 2} Q{cx + 8},{cy + 10} {cx},{cy + 11} '
           f'Q{cx - 8},{cy + 10} {cx - 8},{cy + 2} Z" fill="{FLAG_RED}" stroke="{WHITE}" stroke-width="0"/>'
           f'<path d="M{cx - 5},{cy - 6} L{cx + 5},{cy - 6} L{cx + 5},{cy + 1.5} Q{cx + 5},{cy + 7} {cx},{cy + 8} '
           f'Q{cx - 5},{cy + 7} {cx - 5},{cy + 1.5} Z" fill="{WHITE}"/>')
    for dx, dy in ((0, -3), (-2.6, 0.5), (2.6, 0.5), (0, 0.5), (0, 4)):
        out += f'<circle cx="{num(cx + dx)}" cy="{num(cy + dy)}" r="1.2" fill="{NAVY}"/>'
    return out


def flag_turkey():
    g = FH
    out = f'<rect x="0" y="0" width="{FW}" height="{FH}" fill="{FLAG_RED}"/>'
    mid = uid("tr")
    ox = 0.5 * g
    out += (f'<mask id="{mid}"><rect x="0" y="0" width="{FW}" height="{FH}" fill="black"/>'
            f'<circle cx="{num(ox)}" cy="{g / 2}" r="{num(0.25 * g)}" fill="white"/>'
            f'<circle cx="{num(ox + 0.0625 * g)}" cy="{g / 2}" r="{num(0.2 * g)}" fill="black"/></mask>'
            f'<rect x="0" y="0" width="{FW}" height="{FH}" fill="{WHITE}" mask="url(#{mid})"/>')
    out += star(ox + 0.0625 * g + 0.2 * g + 0.125 * g * 0.85, g / 2, 0.125 * g, WHITE, rot=180)
    return out


def flag_japan():
    return f'<circle cx="{FW / 2}" cy="{FH / 2}" r="{num(FH * 0.3)}" fill="{FLAG_RED}"/>'


def arc_points(cx, cy, r, a0, a1, n=24):
    """Points on a circle from angle a0 to a1 (degrees, SVG's y-down sense)."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]


def flag_korea():
    cx, cy, r = FW / 2, FH / 2, 17
    deg = math.degrees(math.atan2(FH, FW))  # the taegeuk and the trigrams sit on the flag's diagonals
    ux, uy = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    half = r / 2
    # red above the diagonal through the centre, blue below; the border between them is an S: the red
    # swells down on the hoist side, the blue swells up on the fly side
    red = arc_points(cx, cy, r, 180 + deg, 360 + deg)  # from the upper left over the top to the lower right
    red += arc_points(cx + half * ux, cy + half * uy, half, deg, deg - 180)[1:]  # back up to the centre
    red += arc_points(cx - half * ux, cy - half * uy, half, deg, deg + 180)[1:]  # on to the upper left
    out = (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{NAVY}"/>'
           f'<polygon points="{pts(red)}" fill="{FLAG_RED}"/>')

    def trigram(tx, ty, angle, broken):
        g = f'<g transform="translate({num(tx)} {num(ty)}) rotate({num(angle)})">'
        for i, br in enumerate(broken):
            y = (i - 1) * 4.6
            if br:
                g += (f'<rect x="-8" y="{num(y - 1.5)}" width="7" height="3" fill="{FLAG_BLACK}"/>'
                      f'<rect x="1" y="{num(y - 1.5)}" width="7" height="3" fill="{FLAG_BLACK}"/>')
            else:
                g += f'<rect x="-8" y="{num(y - 1.5)}" width="16" height="3" fill="{FLAG_BLACK}"/>'
        return g + "</g>"

    d = 31
    # the bars lie across the diagonal that leads to the centre: heaven upper left, earth lower right,
    # water upper right, fire lower left
    for sx, sy, ang, br in ((-1, -1, deg + 90, (0, 0, 0)), (1, 1, deg + 90, (1, 1, 1)),
                            (1, -1, 90 - deg, (1, 0, 1)), (-1, 1, 90 - deg, (0, 1, 0))):
        out += trigram(cx + sx * d * ux, cy + sy * d * uy, ang, br)
    return out


def flag_china():
    u = FH / 20.0
    out = f'<rect x="0" y="0" width="{FW}" height="{FH}" fill="{FLAG_RED}"/>'
    big = (5 * u, 5 * u)
    out += star(big[0], big[1], 3.2 * u, YELLOW)
    for sx, sy in ((10, 2), (12, 4), (12, 7), (10, 9)):
        x, y = sx * u, sy * u
        ang = math.degrees(math.atan2(big[1] - y, big[0] - x))
        out += star(x, y, 1.25 * u, YELLOW, rot=ang)
    return out


def flag_thai():
    return hstripes([FLAG_RED, WHITE, NAVY, WHITE, FLAG_RED], [1, 1, 2, 1, 1])


def flag_pictures():
    flags = [
        ("10_English", flag_uk(), "United Kingdom"),
        ("15_German", hstripes([FLAG_BLACK, FLAG_RED, YELLOW]), "Germany"),
        ("14_French", vstripes([FLAG_BLUE, WHITE, FLAG_RED]), "France"),
        ("34_Spanish", hstripes([FLAG_RED, YELLOW, FLAG_RED], [1, 2, 1]), "Spain"),
        ("21_Italian", vstripes([FLAG_GREEN, WHITE, FLAG_RED]), "Italy"),
        ("28_Portuguese", flag_portugal(), "Portugal"),
        ("30_Russian", hstripes([WHITE, FLAG_BLUE, FLAG_RED]), "Russia"),
        ("38_Ukrainian", hstripes([FLAG_BLUE, YELLOW]), "Ukraine"),
        ("27_Polish", hstripes([WHITE, FLAG_RED]), "Poland"),
        ("37_Turkish", flag_turkey(), "Turkey"),
        ("1_Arabic", flag_egypt(), "Egypt"),
        ("22_Japanese", flag_japan(), "Japan"),
        ("23_Korean", flag_korea(), "South Korea"),
        ("40_Chinese", flag_china(), "China"),
        ("36_Thai", flag_thai(), "Thailand"),
    ]
    return [flag_pic(n, c, note) for n, c, note in flags]


# -------------------------------------------------------------------------------------------------- stars
SW, SH = 90, 86  # the rate prompt cuts each star sprite as the rectangle (0, 0, 90, 86)


def sparkle(cx, cy, r, color):
    p = [(cx, cy - r), (cx + r * 0.28, cy - r * 0.28), (cx + r, cy), (cx + r * 0.28, cy + r * 0.28),
         (cx, cy + r), (cx - r * 0.28, cy + r * 0.28), (cx - r, cy), (cx - r * 0.28, cy + r * -0.28)]
    return f'<path d="{rounded_poly(p, 1.2)}" fill="{color}" {ol(2.5)}/>'


def rate_star(i, lit):
    """Star i (1..5): a little larger with every step, and the lit ones gain sparkles from the third on."""
    r = 30 + 2.2 * (i - 1)
    cx, cy = SW / 2, SH / 2 + r * 0.1
    outline_c = OUTLINE if lit else mix(GREY, OUTLINE, 0.45)
    fill = YELLOW if lit else mix(GREY, WHITE, 0.35)
    rim = shade(mix(YELLOW, ORANGE, 0.55), 0.05) if lit else GREY
    hl = tint(YELLOW, 0.7) if lit else mix(GREY, WHITE, 0.75)
    ow = 4.5
    p = star_points(cx, cy, r, r * 0.5)
    d = rounded_poly(p, 6)
    cid = uid("st")
    # a rim of shade along the lower right edges: a shade triangle under a lit copy nudged up and left
    body = (f'<clipPath id="{cid}"><path d="{d}"/></clipPath>'
            f'<path d="{d}" fill="{fill}"/>'
            f'<g clip-path="url(#{cid})">'
            f'<polygon points="{pts([(cx - 70, cy + 70 + 4), (cx + 70, cy - 70 + 4), (cx + 70, cy + 70)])}" fill="{rim}"/>'
            f'<path d="{rounded_poly(star_points(cx - 1.5, cy - 2.5, r * 0.82, r * 0.41), 5)}" fill="{fill}"/></g>'
            f'<path d="M{num(cx - r * 0.42)},{num(cy - r * 0.05)} L{num(cx - r * 0.14)},{num(cy - r * 0.12)}" '
            f'stroke="{hl}" stroke-width="{num(3 + 0.2 * i)}" stroke-linecap="round"/>'
            f'<path d="M{num(cx - r * 0.06)},{num(cy - r * 0.5)} L{num(cx)},{num(cy - r * 0.68)}" '
            f'stroke="{hl}" stroke-width="{num(3 + 0.2 * i)}" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="{outline_c}" stroke-width="{ow}" stroke-linejoin="round"/>')
    if lit:
        spots = [(79, 15, 7.5), (11, 14, 6), (80, 74, 5.5), (10, 72, 5)]
        for sx, sy, sr in spots[:max(0, i - 2) + (1 if i == 5 else 0)]:
            body += sparkle(sx, sy, sr, tint(YELLOW, 0.45))
    state = "on" if lit else "off"
    return Pic(f"Mirt/Services/Frames/Rate/Stars/{i}_{state}", SW, SH, body, 600,
               note=f"rate star {i}, {'lit' if lit else 'unlit grey'}")


def star_pictures():
    return [rate_star(i, lit) for lit in (True, False) for i in range(1, 6)]


# ---------------------------------------------------------------------------------------------- all pics
def all_pictures():
    return (close_pictures() + answer_buttons() + switch_pictures() + icon_pictures() + marker_pictures()
            + flag_pictures() + star_pictures())


def write(root, pics):
    for p in pics:
        write_sprite(os.path.join(root, p.path), p.svg(), p.sidecar_keys())


# ------------------------------------------------------------------------------------------------ previews
# world size in units = pixels / ppu; landscape ppu where the sprite store has its own landscape value
LANDSCAPE_PPU = {"closed_bg": 750, "closed_icon": 750, "closed_full": 750, "switchBg": 540, "switchPoint": 1200,
                 "music": 440, "sound": 440, "isPayedGame": 400, "isBestGame": 400, "butClosed": 600,
                 "butYellow": 420, "butPink": 420, "butGreen": 420}


def _label(x, y, text, size=14, color=OUTLINE, anchor="start"):
    return (f'<text x="{num(x)}" y="{num(y)}" font-family="DejaVu Sans" font-size="{size}" fill="{color}" '
            f'text-anchor="{anchor}">{text}</text>')


def _doc(w, h, body, bg="#F4EFEA"):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(w)}" height="{num(h)}" viewBox="0 0 {num(w)} {num(h)}">'
            f'<rect width="100%" height="100%" fill="{bg}"/>{body}</svg>\n')


def _tinted(pic, x, y, scale, color):
    """pic drawn multiplied by color (like a sprite renderer's tint)."""
    fid = uid("tint")
    r, g, b = (int(color[i:i + 2], 16) / 255 for i in (1, 3, 5))
    filt = (f'<filter id="{fid}" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
            f'values="{r} 0 0 0 0 0 {g} 0 0 0 0 0 {b} 0 0 0 0 0 1 0"/></filter>')
    return f'<defs>{filt}</defs><g filter="url(#{fid})">{pic.nested(x, y, scale)}</g>'


def _panel(x, y, w, h, color, rad):
    return f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" rx="{num(rad)}" fill="{color}"/>'


def preview_sheet(pics, screen_ppu, portrait):
    """Every picture at its size on a phone screen: portrait at 960 px per unit (1080 x 1920), landscape at
    540 (1920 x 1080), each sprite at the store's ppu for that orientation."""
    x, y, rowh, out, width = 20, 40, 0, [], 1900
    out.append(_label(20, 26, f"{'portrait' if portrait else 'landscape'}: {screen_ppu} px per unit", 18))
    for p in pics:
        name = p.path.split("/")[-1]
        ppu = p.ppu if portrait else LANDSCAPE_PPU.get(name, p.ppu)
        if "Stars" in p.path and not portrait:
            ppu = 260
        sc = screen_ppu / ppu
        w, h = p.w * sc, p.h * sc
        if x + w > width - 20:
            x, y, rowh = 20, y + rowh + 40, 0
        out.append(p.nested(x, y, sc))
        out.append(_label(x, y + h + 14, name[:18], 10))
        x += max(w, 80) + 16
        rowh = max(rowh, h)
    return _doc(width, y + rowh + 40, "".join(out))


def preview_settings(pics, portrait):
    by = {p.path.split("/")[-1]: p for p in pics}
    on, off = "#42CB6F", "#C5CCD4"
    active = "#267DE8"
    if portrait:
        upx, W, H, page = 960, 1080, 1920, 0.7
        ppu = lambda n: by[n].ppu
    else:
        upx, W, H, page = 540, 1920, 1080, 1.0
        ppu = lambda n: LANDSCAPE_PPU.get(n, by[n].ppu)
    cx = W / 2
    out = [_panel(0, 0, W, H, "#EAF2FB", 0), _panel(0, 0, W, (0.3 if portrait else 0.36) * upx, WHITE, 0)]
    # tabs
    for i, t in enumerate(("Settings", "Legal", "Support")):
        out.append(_label(40 + i * 260 * (1 if portrait else 1.3), (0.2 if portrait else 0.24) * upx, t,
                          44 if portrait else 56, active if i == 0 else "#A0AEE0"))
    # closing button stand-in: round close art at the right
    cf = by["closed_full"]
    s = upx / ppu("closed_full")
    out.append(cf.nested(W - cf.w * s - 30, 20, s))
    # page: switches row then four buttons (rect_180_angle_34 tinted)
    y0 = H * 0.3
    sw, kn, mu, so = by["switchBg"], by["switchPoint"], by["music"], by["sound"]
    ssc = page * upx / ppu("switchBg")
    ksc = page * upx / ppu("switchPoint")
    isc = page * upx / ppu("music")
    for k, (icon, label, status) in enumerate(((mu, "Music:", True), (so, "Sound:", False))):
        xx = cx - 0.45 * page * upx
        yy = y0 + k * 0.2 * page * upx
        if not portrait:
            xx = cx - (0.9 - k * 0.95) * upx
            yy = y0
        col = on if status else off
        out.append(_tinted(icon, xx, yy - icon.h * isc / 2, isc, col))
        out.append(_label(xx + icon.w * isc + 12, yy + 18 * page * (upx / 540), label, int(36 * page * upx / 540)))
        tx = xx + 0.55 * page * upx
        out.append(_tinted(sw, tx - sw.w * ssc / 2, yy - sw.h * ssc / 2, ssc, col))
        kx = tx + (0.04 if status else -0.04) * page * upx
        out.append(kn.nested(kx - kn.w * ksc / 2, yy - kn.h * ksc / 2, ksc))
    by0 = y0 + (0.55 if portrait else 0.3) * page * upx
    for j, t in enumerate(("Language", "More games", "Site", "Rate now")):
        bw, bh = 0.89 * page * upx, 0.2 * page * upx
        if portrait:
            bx, byy = cx - bw / 2, by0 + j * 0.26 * page * upx
        else:
            bx, byy = cx - bw - 0.05 * upx + (j % 2) * (bw + 0.1 * upx), by0 + (j // 2) * 0.28 * upx
        out.append(_panel(bx, byy, bw, bh, active, 34 / 600 * page * upx))  # rect_180_angle_34 at 600 ppu
        out.append(_label(bx + bw / 2, byy + bh * 0.64, t, int(bh * 0.36), WHITE, "middle"))
        if j == 0:
            fl = by["10_English"]
            fsc = page * upx / 540
            out.append(fl.nested(bx + 14, byy + (bh - fl.h * fsc) / 2, fsc))
    return _doc(W, H, "".join(out))


def preview_gate(pics, portrait):
    by = {p.path.split("/")[-1]: p for p in pics}
    if portrait:
        upx, W, H, sc = 960, 1080, 1920, 0.48
    else:
        upx, W, H, sc = 540, 1920, 1080, 1.0
    out = [_panel(0, 0, W, H, "#3A3A48", 0)]
    pw, ph = 2.0 * sc * upx, 1.3 * sc * upx
    px, py = (W - pw) / 2, (H - ph) / 2
    out.append(_panel(px, py, pw, ph, WHITE, 40 * sc * upx / 540))
    out.append(_label(W / 2, py + 0.22 * sc * upx, "Ask your parents", int(0.1 * sc * upx), OUTLINE, "middle"))
    out.append(_label(W / 2, py + 0.55 * sc * upx, "3 + 4 = ?", int(0.22 * sc * upx), OUTLINE, "middle"))
    bs = sc * upx / 420
    for i, (n, answer) in enumerate((("butYellow", 2), ("butPink", 7), ("butGreen", 5))):
        b = by[n]
        bx = W / 2 + (i - 1) * 0.5 * sc * upx - b.w * bs / 2
        byy = py + 0.95 * sc * upx - b.h * bs / 2
        out.append(b.nested(bx, byy, bs))
        out.append(_label(bx + b.w * bs / 2, byy + b.h * bs * 0.62, str(answer), int(b.h * bs * 0.45), OUTLINE, "middle"))
    c = by["butClosed"]
    cs = sc * upx / 600
    out.append(c.nested(px + pw - c.w * cs * 0.7, py - c.h * cs * 0.3, cs))
    return _doc(W, H, "".join(out))


def _sliced_lr(pic, x, y, wpx, hpx, border, upx, ppu):
    """pic drawn as a horizontally sliced sprite: border px at each end kept, the middle stretched, the
    height squeezed to hpx (as the sprite renderer draws a sliced sprite with borders (b, 0, b, 0))."""
    cap = border / ppu * upx
    out = []
    for sx, swd, dx, dwd in ((0, border, x, cap), (border, pic.w - 2 * border, x + cap, wpx - 2 * cap),
                             (pic.w - border, border, x + wpx - cap, cap)):
        cid = uid("sl")
        kx = dwd / swd if swd > 0 else 1
        out.append(f'<clipPath id="{cid}"><rect x="{num(dx)}" y="{num(y)}" width="{num(dwd + 0.6)}" '
                   f'height="{num(hpx)}"/></clipPath><g clip-path="url(#{cid})"><image x="{num(dx - sx * kx)}" '
                   f'y="{num(y)}" width="{num(pic.w * kx)}" height="{num(hpx)}" preserveAspectRatio="none" '
                   f'href="{pic.png}"/></g>')
    return "".join(out)


def preview_gamelist(pics, portrait):
    """Two entries of the game list: the card, an icon stand-in, the install button (butGreen sliced), the
    paid price tag and the best crown at their places."""
    by = {p.path.split("/")[-1]: p for p in pics}
    if portrait:
        upx, W, H = 960, 1080, 1920
        card, icon, inst, isize, ippu, title, paid, best, mppu = ((0.8, 0.3), (-0.24, -0.153), (0.138, -0.206),
                                                                  (0.48, 0.12), 800, (0.1375, -0.097),
                                                                  (-0.3, -0.057), (-0.3451, -0.255), 500)
        entries = [(0, -0.144), (0, -0.499)]
        tsize, itsize = 30, 22
    else:
        upx, W, H = 540, 1920, 1080
        card, icon, inst, isize, ippu, title, paid, best, mppu = ((1.06, 0.44), (-0.3, -0.23), (0.1951, -0.297),
                                                                  (0.58, 0.18), 500, (0.194, -0.139),
                                                                  (-0.4014, -0.0759), (-0.4599, -0.3858), 400)
        entries = [(-0.57, -0.08), (0.57, -0.08)]
        tsize, itsize = 36, 34
    ox, oy = W / 2, H * 0.3  # world (0, 0) of the list on the preview
    X = lambda wx: ox + wx * upx
    Y = lambda wy: oy - wy * upx
    out = [_panel(0, 0, W, H, "#EAF2FB", 0)]
    ip, ib, g = by["isPayedGame"], by["isBestGame"], by["butGreen"]
    ms = upx / mppu
    for k, (ex, ey) in enumerate(entries):
        out.append(_panel(X(ex - card[0] / 2), Y(ey), card[0] * upx, card[1] * upx, WHITE, 0.1 * upx))
        isz = 0.22 if portrait else 0.3
        out.append(_panel(X(ex + icon[0] - isz / 2), Y(ey + icon[1] + isz / 2), isz * upx, isz * upx,
                          "#9FD7F5" if k == 0 else "#FFC48A", 0.04 * upx))
        out.append(_label(X(ex + title[0]), Y(ey + title[1]) + 10, "Fun Game", int(tsize * upx / 540 * 1.1),
                          OUTLINE, "middle"))
        bx, byy = X(ex + inst[0] - isize[0] / 2), Y(ey + inst[1] + isize[1] / 2)
        out.append(_sliced_lr(g, bx, byy, isize[0] * upx, isize[1] * upx, 50, upx, ippu))
        out.append(_label(bx + isize[0] * upx / 2, byy + isize[1] * upx * 0.66, "Install",
                          int(isize[1] * upx * 0.42), WHITE, "middle"))
        if k == 0:
            px, py = X(ex + paid[0]), Y(ey + paid[1])
            out.append(ip.nested(px - ip.w * ms / 2, py - ip.h * ms / 2, ms))
            out.append(_label(X(ex + paid[0] - 0.012), Y(ey + paid[1] - 0.007) + 2, "$0.99",
                              int(ip.h * ms * 0.42), OUTLINE, "middle"))
        bx, byy = X(ex + best[0]), Y(ey + best[1])
        out.append(ib.nested(bx - ib.w * ms / 2, byy - ib.h * ms / 2, ms))
    return _doc(W, H, "".join(out))


def preview_rate(pics, portrait):
    """The rate prompt's panel with its row of stars (four lit, one unlit)."""
    by = {p.path.split("/")[-1]: p for p in pics}
    upx, W, H = (960, 1080, 1920) if portrait else (540, 1920, 1080)
    X = lambda wx: W / 2 + wx * upx
    Y = lambda wy: H / 2 - wy * upx
    out = [_panel(0, 0, W, H, "#3A3A48", 0)]
    sp = 600 if portrait else 260
    panel = (0.9, 0.8) if portrait else (2.33, 1.44)
    cy = 0
    out.append(_panel(X(-panel[0] / 2), Y(cy + panel[1] / 2), panel[0] * upx, panel[1] * upx, WHITE, 0.08 * upx))
    out.append(_label(X(0), Y(cy + (0.1 if portrait else 0.21)), "Rate now!", int((40 if portrait else 110) * upx / 540 * 0.9),
                      OUTLINE, "middle"))
    for i in range(5):
        st = by[f"{i + 1}_{'on' if i < 4 else 'off'}"]
        sx = (i * 0.16 - 0.32) if portrait else (i * 0.4 - 0.8)
        ss = upx / sp
        out.append(st.nested(X(sx) - st.w * ss / 2, Y(cy) - st.h * ss / 2, ss))
    return _doc(W, H, "".join(out))


def previews(pics, folder):
    import subprocess
    os.makedirs(folder, exist_ok=True)
    tiles = os.path.join(folder, "sdkart_tiles")
    os.makedirs(tiles, exist_ok=True)
    for p in pics:
        safe = "".join(ch if ch.isalnum() or ch == "_" else "_" for ch in p.path.replace("/", "__"))
        src = os.path.join(tiles, safe + ".svg")
        with open(src, "w", encoding="utf-8") as fh:
            fh.write(p.svg())
        p.png = src[:-4] + ".png"
        subprocess.run(["rsvg-convert", src, "-o", p.png], check=True)
    docs = {"sdkart_sheet_portrait.svg": preview_sheet(pics, 960, True),
            "sdkart_sheet_landscape.svg": preview_sheet(pics, 540, False),
            "sdkart_settings_portrait.svg": preview_settings(pics, True),
            "sdkart_settings_landscape.svg": preview_settings(pics, False),
            "sdkart_gate_portrait.svg": preview_gate(pics, True),
            "sdkart_gate_landscape.svg": preview_gate(pics, False),
            "sdkart_list_portrait.svg": preview_gamelist(pics, True),
            "sdkart_list_landscape.svg": preview_gamelist(pics, False),
            "sdkart_rate_portrait.svg": preview_rate(pics, True),
            "sdkart_rate_landscape.svg": preview_rate(pics, False),
            "sdkart_zoom.svg": preview_zoom(pics, 3)}
    for name, text in docs.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8") as fh:
            fh.write(text)
        subprocess.run(["rsvg-convert", os.path.join(folder, name), "-o",
                        os.path.join(folder, name[:-4] + ".png")], check=True)
    return [n[:-4] + ".png" for n in docs]


def preview_zoom(pics, sc):
    """Every picture at sc times its pixel size on a grey square, to check the drawing itself."""
    x, y, rowh, out = 10, 10, 0, []
    for p in pics:
        w, h = p.w * sc, p.h * sc
        if x + w > 1800:
            x, y, rowh = 10, y + rowh + 20, 0
        out.append(f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" fill="#D8D8D8"/>')
        out.append(p.nested(x, y, sc))
        x, rowh = x + w + 20, max(rowh, h)
    return _doc(1820, y + rowh + 10, "".join(out))


def main(argv):
    root = ART
    preview = None
    args = list(argv[1:])
    if "--preview" in args:
        i = args.index("--preview")
        preview = args[i + 1]
        del args[i:i + 2]
    listing = "--list" in args
    if listing:
        args.remove("--list")
    if args:
        root = args[0]
    pics = all_pictures()
    write(os.path.normpath(root), pics)
    print(f"wrote {len(pics)} pictures under {os.path.normpath(root)}")
    if listing:
        for p in pics:
            name = p.path.split("/")[-1]
            lppu = LANDSCAPE_PPU.get(name, 260 if "Stars" in p.path else p.ppu)
            print(f"{p.path}: {p.w}x{p.h} px, ppu {p.ppu}: {p.w / p.ppu:.3f} x {p.h / p.ppu:.3f} units portrait, "
                  f"{p.w / lppu:.3f} wide at the landscape ppu {lppu}; {p.note}")
    if preview:
        for name in previews(pics, preview):
            print("preview", os.path.join(preview, name))


if __name__ == "__main__":
    main(sys.argv)
