#!/usr/bin/env python3
"""Draws the seated animals 10-19 (Lamb, Monkey, Mouse, Panda, Panther, Pig, Puppy, Squirrel, Tiger, Wolf).

For every animal it writes, under assets/art/Characters/<Name>/, the pieces Body, Head, EarLeft, EarRight,
Eyes, EyesClosed, Mouth, MouthOpen, MouthHappy and Icon (SVG + .sprite sidecar), and under
assets/Resources/Characters/<Name>/ the Layout.json that assembles them and the Hairdo.json of the
animal's first hair.

    python3 tools/art/animals_b.py            # all ten
    python3 tools/art/animals_b.py Pig Wolf   # only these

Coordinates are pixels at the 1080p size (540 px per world unit), y pointing down. The body is drawn
around its bottom centre, everything on the head around the head's centre. The pieces are drawn and
written with the cast's kit (cast.py), as animals_a.py draws the first ten: every piece tracks a
conservative bounding box of what it draws, so its picture box keeps a transparent margin around the
outline and the sidecar pivot can be computed from the box.
"""

import functools
import math
import os
import sys

from artkit import (BLUE, BROWN, CHARCOAL, CORAL, CREAM, DBROWN, GREEN, GREY, LILAC, LIME, ORANGE,
                    OUTLINE, PEACH, PINK, PPU, PURPLE, RED, SKY, TEAL, WHITE, YELLOW, mix, num, shade, tint, write_text)
from cast import (LAYOUTS, MARGIN, PICTURES, Pic, crown_point, dump_pieces, mirror, pivot_of, polygon, strand, symmetric,
                  write_piece)

# These animals were drawn with coordinates written to 0.1 px (the first ten: 0.01 px); finer numbers would
# shift their outlines by fractions of a pixel.
DIGITS = 1
f = functools.partial(num, digits=DIGITS)
sym = functools.partial(symmetric, digits=DIGITS)
mirror_d = functools.partial(mirror, digits=DIGITS)
poly = functools.partial(polygon, digits=DIGITS)

# Shared proportions of the family (pixels at 1080p).
HEAD_BOTTOM_Y = 0.575 * PPU   # world height of the head outline's lowest point above the seat
EYE_RX, EYE_RY = 33.0, 39.0


# --------------------------------------------------------------------------------------------------
# The animals. Each is a dict of colours and feature choices; the drawing functions below read them.

PANTHER = mix(CHARCOAL, PURPLE, 0.12)
PUPPY = mix(ORANGE, CREAM, 0.5)

ANIMALS = [
    dict(id=10, name="Lamb", fur=WHITE, face=PEACH, belly=CREAM, paw=PEACH, inner=PINK, nose=PINK,
         head=(200, 174), ears="lamb", badge=tint(SKY, 0.45), tail="puff", body="wool", mouth="w",
         hoof=DBROWN),
    dict(id=11, name="Monkey", fur=BROWN, face=PEACH, belly=PEACH, paw=PEACH, inner=PEACH, nose=shade(BROWN, 0.45),
         head=(196, 176), ears="monkey", badge=tint(LIME, 0.4), tail="curl", body="plain", mouth="smile"),
    dict(id=12, name="Mouse", fur=GREY, face=tint(GREY, 0.55), belly=CREAM, paw=PINK, inner=PINK, nose=PINK,
         head=(192, 172), ears="mouse", badge=tint(YELLOW, 0.45), tail="string", body="plain", mouth="w"),
    dict(id=13, name="Panda", fur=WHITE, face=WHITE, belly=WHITE, paw=CHARCOAL, inner=GREY, nose=CHARCOAL,
         head=(204, 176), ears="round", ear_color=CHARCOAL, badge=tint(GREEN, 0.55), tail=None, body="panda",
         mouth="smile"),
    dict(id=14, name="Panther", fur=PANTHER, face=mix(PANTHER, WHITE, 0.3), belly=mix(PANTHER, WHITE, 0.22),
         paw=PANTHER, inner=mix(PANTHER, PINK, 0.45), nose=mix(PINK, PANTHER, 0.25), head=(204, 172),
         ears="round", ear_color=PANTHER, spots=shade(PANTHER, 0.45), badge=tint(LILAC, 0.4), tail="long", body="plain", mouth="w", eyelid=mix(CHARCOAL, WHITE, 0.3)),
    dict(id=15, name="Pig", fur=tint(PINK, 0.3), face=tint(PINK, 0.3), belly=tint(PINK, 0.55), paw=tint(PINK, 0.3),
         inner=PINK, nose=tint(PINK, 0.1), head=(206, 172), ears="pig", badge=tint(SKY, 0.5), tail="spiral",
         body="plain", mouth="smile", hoof=shade(PINK, 0.3)),
    dict(id=16, name="Puppy", fur=PUPPY, face=CREAM, belly=CREAM, paw=PUPPY, inner=mix(BROWN, PINK, 0.3),
         nose=DBROWN, head=(202, 176), ears="floppy", ear_color=BROWN, badge=tint(ORANGE, 0.55), tail="short",
         body="plain", mouth="w", patch=CREAM),
    dict(id=17, name="Squirrel", fur=ORANGE, face=CREAM, belly=CREAM, paw=ORANGE, inner=PEACH, nose=DBROWN,
         head=(198, 174), ears="tufted", badge=tint(GREEN, 0.45), tail="bushy", body="plain", mouth="w"),
    dict(id=18, name="Tiger", fur=ORANGE, face=WHITE, belly=WHITE, paw=ORANGE, inner=CREAM, nose=PINK,
         head=(204, 174), ears="round", ear_color=ORANGE, badge=tint(BLUE, 0.6), tail="striped", body="striped",
         mouth="w", stripes=DBROWN),
    dict(id=19, name="Wolf", fur=mix(GREY, BLUE, 0.12), face=WHITE, belly=WHITE, paw=mix(GREY, BLUE, 0.12),
         inner=mix(GREY, PINK, 0.4), nose=CHARCOAL, head=(198, 172), ears="pointed", badge=tint(TEAL, 0.55),
         tail="wolf", body="plain", mouth="w"),
]


# --------------------------------------------------------------------------------------------------
# Body (frame: origin at the bottom centre of the seated body, y down)

def torso_path():
    return sym((0, -352), [((76, -352), (124, -330), (140, -280)),
                           ((160, -220), (180, -130), (174, -78)),
                           ((168, -34), (118, -14), (56, -14)),
                           ((32, -14), (14, -18), (0, -18))])


def draw_tail(p, a):
    fur, kind = a["fur"], a["tail"]
    if kind == "puff":
        p.puff([(150, -70, 34), (176, -96, 28), (170, -52, 26)], WHITE)
        p.line("M 158 -80 Q 170 -88 178 -80", shade(WHITE, 0.12), p.detail())
    elif kind == "curl":
        p.tube("M 120 -60 C 210 -40 250 -110 230 -190 C 214 -250 150 -250 150 -200 "
               "C 150 -170 185 -165 192 -190", 26, fur)
    elif kind == "string":
        p.tube("M 110 -40 C 190 -20 250 -60 240 -130 C 232 -180 270 -210 290 -190", 14, PINK, p.small())
    elif kind == "long":
        p.tube("M 120 -50 C 220 -30 250 -120 236 -200 C 228 -250 250 -290 280 -282", 30, fur)
    elif kind == "spiral":
        p.tube("M 140 -70 C 196 -74 224 -112 204 -140 C 184 -166 148 -146 160 -120 C 170 -100 200 -100 224 -118", 16,
               a["fur"], p.small())
    elif kind == "short":  # a short wagging tail
        p.tube("M 120 -70 C 168 -78 196 -120 200 -168", 34, fur)
        p.path("M 184 -150 C 196 -160 200 -176 200 -168 C 200 -156 198 -146 190 -140 Z", a["patch"], stroke=None)
    elif kind == "bushy":
        d = ("M 90 -70 C 200 -40 300 -150 290 -300 C 282 -420 180 -500 100 -470 "
             "C 40 -448 60 -380 110 -390 C 160 -400 170 -340 150 -300 "
             "C 130 -250 110 -200 100 -150 Z")
        p.path(d, fur)
        p.line("M 240 -150 C 262 -210 262 -290 236 -350", shade(fur, 0.2), p.detail())
        p.line("M 200 -420 C 170 -436 130 -436 106 -420", shade(fur, 0.2), p.detail())
        p.path("M 100 -470 C 70 -458 58 -430 64 -408 C 80 -420 96 -440 118 -448 Z", tint(fur, 0.35), stroke=None)
    elif kind == "striped":
        d = "M 120 -50 C 220 -30 250 -120 236 -200 C 228 -250 250 -290 280 -282"
        p.tube(d, 30, fur)
        for x, y, r in ((205, -60, 30), (240, -140, 0), (238, -215, -20)):
            p.path("M %s %s L %s %s" % (f(x - 12), f(y - 6), f(x + 12), f(y + 6)), None, stroke=a["stripes"], sw=9)
        p.circle(276, -282, 13, a["stripes"], stroke=None)
    elif kind == "wolf":
        d = ("M 100 -60 C 180 -70 250 -90 290 -60 C 320 -40 300 -10 270 -14 "
             "C 220 -20 160 -20 110 -24 Z")
        p.path(d, a["fur"])
        p.path("M 262 -68 C 300 -62 318 -36 294 -18 C 282 -12 268 -14 258 -16 C 270 -30 270 -52 262 -68 Z",
               WHITE, stroke=None)
        p.line("M 180 -50 C 210 -52 236 -48 250 -44", shade(a["fur"], 0.2), p.detail())


def draw_body(a):
    p = Pic(digits=DIGITS)
    fur, belly, paw = a["fur"], a["belly"], a["paw"]
    # shadow on the seat
    p.raw('<ellipse cx="0" cy="-10" rx="180" ry="12" fill="%s" fill-opacity="0.2"/>' % OUTLINE,
          [(-180, -22), (180, 2)])
    if a["tail"]:
        draw_tail(p, a)
    if a["body"] == "wool":
        pts = []
        for i in range(16):
            t = i / 16.0 * 2 * math.pi
            pts.append((math.sin(t) * 128, -190 - math.cos(t) * 150, 40))
        p.puff(pts, fur)
        p.oval(0, -190, 135, 158, fur, stroke=None)
        for x, y in ((-60, -260), (50, -230), (-20, -150), (70, -120), (-90, -110)):
            p.line("M %s %s q 14 -14 28 0" % (f(x), f(y)), shade(WHITE, 0.12), p.detail())
    else:
        p.path(torso_path(), fur)
        p.path(sym((0, -276), [((64, -276), (100, -220), (100, -150)),
                               ((100, -78), (56, -40), (0, -40))]), belly, stroke=None)
        if a["body"] == "striped":
            for s in (1, -1):
                for y in (-250, -200, -150):
                    x = 150 if y > -230 else 128
                    p.path("M %s %s C %s %s %s %s %s %s Z" % (
                        f(s * (x + 6)), f(y - 14), f(s * (x - 30)), f(y - 8), f(s * (x - 36)), f(y + 4),
                        f(s * (x + 6)), f(y + 14)), a["stripes"], stroke=None)
        if a["body"] == "panda":
            # the dark band over the shoulders
            p.path(sym((0, -352), [((70, -352), (112, -330), (128, -280)),
                                   ((134, -262), (136, -246), (138, -236)),
                                   ((80, -250), (40, -262), (0, -262))]), CHARCOAL, stroke=None)
    if a["name"] == "Panther":
        for s in (-1, 1):
            for cx, cy in ((130, -110), (142, -190), (112, -252)):
                rosette(p, s * cx, cy, a["spots"], 13)
    if a["name"] == "Wolf":
        # chest fluff
        p.path(poly([(-70, -300), (-50, -250), (-30, -280), (-12, -232), (0, -270), (12, -232), (30, -280),
                     (50, -250), (70, -300), (40, -330), (-40, -330)]), WHITE, stroke=None)
    # legs and feet
    legs = a["paw"] if a["body"] != "panda" else CHARCOAL
    for s in (-1, 1):
        p.oval(s * 84, -70, 76, 58, legs if a["body"] == "panda" else fur)
    for s in (-1, 1):
        fx = s * 90
        foot = PEACH if a["body"] == "wool" else legs
        p.oval(fx, -36, 56, 34, foot)
        if a.get("hoof"):
            p.path("M %s -22 C %s -4 %s -4 %s -22 C %s -30 %s -30 %s -22 Z" % (
                f(fx - 46), f(fx - 30), f(fx + 30), f(fx + 46), f(fx + 20), f(fx - 20), f(fx - 46)),
                a["hoof"], stroke=None)
            p.line("M %s -24 L %s -8" % (f(fx), f(fx)), shade(a["hoof"], 0.3), p.detail())
        else:
            pad = mix(a["inner"], foot, 0.3) if a["body"] != "panda" else GREY
            p.oval(fx, -32, 20, 14, pad, stroke=None)
            for dx in (-30, 0, 30):
                p.circle(fx + dx * 0.9, -54 + abs(dx) * 0.25, 7, pad, stroke=None)
    # arms resting on the lap
    arm = CHARCOAL if a["body"] == "panda" else (PEACH if a["body"] == "wool" else fur)
    for s in (-1, 1):
        d = "M %s -296 C %s -256 %s -180 %s -150" % (f(s * 124), f(s * 156), f(s * 142), f(s * 88))
        p.tube(d, 64, arm)
    if a["name"] == "Squirrel":
        # paws holding an acorn
        p.oval(0, -148, 34, 38, BROWN)
        p.path("M -40 -170 C -36 -206 36 -206 40 -170 C 20 -162 -20 -162 -40 -170 Z", DBROWN)
        p.line("M -12 -190 L -6 -176 M 10 -190 L 4 -176", shade(DBROWN, 0.3), p.detail())
        p.line("M 0 -200 L 4 -214", OUTLINE, p.small())
        for s in (-1, 1):
            p.oval(s * 44, -142, 26, 22, arm)
    else:
        for s in (-1, 1):
            p.oval(s * 84, -142, 36, 30, a["paw"] if a["body"] != "wool" else PEACH)
            if a.get("hoof") and a["name"] == "Pig":
                p.line("M %s -124 L %s -134" % (f(s * 84), f(s * 84)), shade(a["paw"], 0.3), p.detail())
            elif a["name"] == "Lamb":
                p.path("M %s -128 C %s -116 %s -116 %s -128 Z" % (
                    f(s * 84 - 28), f(s * 84 - 14), f(s * 84 + 14), f(s * 84 + 28)), DBROWN, stroke=None)
            else:
                p.line("M %s -128 L %s -136 M %s -128 L %s -136" % (
                    f(s * 84 - 10), f(s * 84 - 10), f(s * 84 + 10), f(s * 84 + 10)),
                    shade(a["paw"], 0.3), p.detail())

    return p


# --------------------------------------------------------------------------------------------------
# Head (frame: origin at the head's centre, y down). No hair and nothing on the crown.

def head_outline(rx, ry):
    # a round head, a little fuller at the cheeks than at the crown
    return sym((0, -ry), [((rx * 0.6, -ry), (rx, -ry * 0.62), (rx, -ry * 0.05)),
                          ((rx, ry * 0.56), (rx * 0.6, ry), (0, ry))])


def cheeks(p, a, y=52, x=120):
    if a["name"] in ("Panther",):
        col = mix(PINK, PANTHER, 0.2)
    else:
        col = CORAL if a["fur"] in (WHITE, CREAM) or a["name"] in ("Pig",) else PINK
    for s in (-1, 1):
        p.glow(s * x, y, 40, col, 0.5, ry=26, bbox=True)


def rosette(p, cx, cy, col, r=15.0):
    """A big cat's spot: a broken ring of three small dark patches."""
    for i in range(3):
        t = math.radians(i * 120 + 20)
        p.oval(cx + math.cos(t) * r, cy + math.sin(t) * r, 9, 6, col, stroke=None, rot=math.degrees(t) + 90)


def draw_head(a, k=1.0):
    p = Pic(k, DIGITS)
    rx, ry = a["head"]
    fur, face = a["fur"], a["face"]
    n = a["name"]
    if n == "Wolf":
        # cheek fluff low at the neck sides
        for s in (-1, 1):
            p.path(mirror_d("M 150 20 L 214 56 L 170 78 L 206 116 L 130 120 Z") if s < 0 else
                   "M 150 20 L 214 56 L 170 78 L 206 116 L 130 120 Z", fur)
    if n == "Lamb":
        # wool puffs at the lower sides of the face
        pts = []
        for i in range(9):
            t = math.radians(70 + i * 13)
            for s in (-1, 1):
                pts.append((s * math.sin(t) * (rx - 6), -math.cos(t) * (ry - 10) + 8, 34))
        p.puff(pts, WHITE)
    p.path(head_outline(rx, ry), fur)
    if n == "Lamb":
        p.path(sym((0, -60), [((90, -60), (150, -20), (140, 50)), ((132, 120), (70, 150), (0, 150))]), face, stroke=None)
        p.oval(0, 72, 64, 44, tint(face, 0.35), stroke=None)
        p.path("M -18 44 C -18 34 18 34 18 44 C 18 54 6 62 0 62 C -6 62 -18 54 -18 44 Z", a["nose"], sw=p.small())
    elif n == "Monkey":
        for s in (-1, 1):
            p.circle(s * 62, -6, 80, face, stroke=None)
        p.oval(0, 78, 122, 76, face, stroke=None)
        p.line("M -30 -62 Q 0 -82 30 -62", shade(face, 0.15), p.detail())
        for s in (-1, 1):
            p.oval(s * 12, 48, 6, 8, a["nose"], stroke=None)
    elif n == "Mouse":
        p.oval(0, 72, 84, 58, face, stroke=None)
        for s in (-1, 1):
            for dy in (-10, 8):
                p.line("M %s %s L %s %s" % (f(s * 56), f(60 + dy), f(s * 138), f(52 + dy * 2.2)), shade(GREY, 0.35),
                       p.detail())
        p.oval(0, 46, 20, 15, a["nose"], sw=p.small())
        p.oval(-6, 42, 6, 4, tint(PINK, 0.6), stroke=None)
    elif n == "Panda":
        for s in (-1, 1):
            p.oval(s * 70, 4, 52, 64, CHARCOAL, stroke=None, rot=s * -28)
        p.oval(0, 70, 80, 54, CREAM, stroke=None)
        p.path("M -26 40 C -26 28 26 28 26 40 C 26 54 8 62 0 62 C -8 62 -26 54 -26 40 Z", CHARCOAL, sw=p.small())
        p.oval(-8, 37, 8, 4, tint(CHARCOAL, 0.45), stroke=None)
    elif n == "Panther":
        for s in (-1, 1):
            for cx, cy in ((150, -40), (120, -100), (166, 24)):
                rosette(p, s * cx, cy, a["spots"])
        for s in (-1, 1):
            p.oval(s * 42, 70, 58, 44, face, stroke=None)
        p.oval(0, 102, 36, 24, face, stroke=None)
        p.path("M -22 40 C -22 30 22 30 22 40 C 22 52 6 60 0 60 C -6 60 -22 52 -22 40 Z", a["nose"], sw=p.small())
        for s in (-1, 1):
            for dy in (0, 16):
                p.line("M %s %s L %s %s" % (f(s * 74), f(70 + dy), f(s * 140), f(60 + dy * 2)),
                       tint(CHARCOAL, 0.45), p.detail())
    elif n == "Pig":
        p.line("M -24 -84 Q 0 -96 24 -84", shade(fur, 0.15), p.detail())
    elif n == "Puppy":
        # a cream blaze from between the eyes down to the muzzle
        p.path("M 0 -70 C 22 -70 30 -40 30 0 C 30 30 60 40 60 60 L -60 60 C -60 40 -30 30 -30 0 "
               "C -30 -40 -22 -70 0 -70 Z", a["patch"], stroke=None)
        p.oval(0, 76, 104, 64, face, stroke=None)
        p.path("M -30 44 C -30 28 30 28 30 44 C 30 62 10 70 0 70 C -10 70 -30 62 -30 44 Z", a["nose"], sw=p.small())
        p.oval(-10, 40, 9, 5, tint(DBROWN, 0.5), stroke=None)
        for s in (-1, 1):
            for dx, dy in ((44, 84), (60, 100), (66, 78)):
                p.circle(s * dx, dy, 3.5, shade(WHITE, 0.2), stroke=None)
    elif n == "Squirrel":
        for s in (-1, 1):
            p.oval(s * 56, 72, 74, 56, face, stroke=None)
        p.oval(0, 46, 18, 13, a["nose"], sw=p.small())
        p.oval(-5, 42, 6, 3, tint(DBROWN, 0.5), stroke=None)
    elif n == "Tiger":
        st = a["stripes"]
        for s in (-1, 1):
            for y0, ln in ((-60, 52), (-10, 62), (40, 48)):
                x = math.sqrt(max(0.0, 1 - (y0 / ry) ** 2)) * rx - 2
                p.path("M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % (
                    f(s * x), f(y0 - 14), f(s * (x - ln * 0.6)), f(y0 - 10), f(s * (x - ln)), f(y0 - 2),
                    f(s * (x - ln)), f(y0 + 2), f(s * (x - ln * 0.6)), f(y0 + 8), f(s * x), f(y0 + 14),
                    f(s * x), f(y0 + 14)), st, stroke=None)
        for dx, ln in ((-26, 34), (0, 44), (26, 34)):
            p.path("M %s -118 C %s %s %s %s %s -118 Z" % (f(dx - 8), f(dx - 3), f(-118 + ln), f(dx + 3),
                                                          f(-118 + ln), f(dx + 8)), st, stroke=None)
        for s in (-1, 1):
            p.oval(s * 46, 72, 62, 46, face, stroke=None)
        p.oval(0, 104, 40, 26, face, stroke=None)
        p.path("M -22 40 C -22 30 22 30 22 40 C 22 52 6 60 0 60 C -6 60 -22 52 -22 40 Z", a["nose"], sw=p.small())
        for s in (-1, 1):
            for dx, dy in ((40, 74), (56, 88), (62, 68)):
                p.circle(s * dx, dy, 3.5, shade(WHITE, 0.25), stroke=None)
    elif n == "Wolf":
        p.path("M 0 -40 C 40 -40 60 -20 90 20 C 130 30 150 70 120 110 C 80 150 -80 150 -120 110 "
               "C -150 70 -130 30 -90 20 C -60 -20 -40 -40 0 -40 Z", face, stroke=None)
        for s in (-1, 1):
            p.oval(s * 62, -60, 18, 10, face, stroke=None, rot=s * -15)
        p.path("M -28 40 C -28 26 28 26 28 40 C 28 56 8 64 0 64 C -8 64 -28 56 -28 40 Z", a["nose"], sw=p.small())
        p.oval(-9, 36, 8, 4, tint(CHARCOAL, 0.45), stroke=None)
    # the pig's snout sits on top of the cheeks
    if n == "Pig":
        cheeks(p, a, y=40, x=130)
        p.oval(0, 66, 66, 44, tint(PINK, 0.15))
        for s in (-1, 1):
            p.oval(s * 22, 66, 10, 16, shade(PINK, 0.3), stroke=None)
        p.oval(-24, 48, 20, 8, tint(PINK, 0.55), stroke=None, rot=-10)
    else:
        cheeks(p, a, y=52 if n != "Monkey" else 40, x=128 if n != "Mouse" else 118)
    return p


# Where the face's moving parts go (head frame)
def eye_pos(a):
    return 70.0, -4.0


def mouth_pos(a):
    return {"Pig": (0.0, 124.0), "Monkey": (0.0, 94.0), "Lamb": (0.0, 92.0)}.get(a["name"], (0.0, 90.0))


# --------------------------------------------------------------------------------------------------
# Ears (frame: the head's; each ear knows its root point)

def draw_ear(a, side, k=1.0):
    """side -1: the ear on the viewer's left, +1: on the viewer's right. Returns (piece, root)."""
    p = Pic(k, DIGITS)
    kind = a["ears"]
    col = a.get("ear_color", a["fur"])
    inner = a["inner"]
    s = side

    def P(d):
        return d if s > 0 else mirror_d(d)
    if kind == "lamb":
        root = (s * 150, -60)
        p.path(P("M 130 -90 C 190 -110 262 -90 272 -60 C 280 -30 220 -24 130 -30 Z"), a["face"])
        p.path(P("M 160 -76 C 200 -86 244 -76 250 -60 C 254 -46 210 -44 160 -46 Z"), inner, stroke=None)
    elif kind == "monkey":
        root = (s * 164, 0)
        p.circle(s * 196, 0, 58, col)
        p.circle(s * 200, 2, 36, a["face"], stroke=None)
        p.line(P("M 188 -16 C 210 -14 214 14 196 20"), shade(a["face"], 0.2), p.detail())
    elif kind == "mouse":
        root = (s * 118, -118)
        p.circle(s * 152, -150, 92, col)
        p.circle(s * 156, -152, 62, inner, stroke=None)
        p.glow(s * 146, -170, 40, WHITE, 0.5, ry=30, bbox=True)
    elif kind == "round":
        root = (s * 124, -112)
        p.circle(s * 146, -134, 56, col)
        p.circle(s * 150, -138, 30, inner, stroke=None)
    elif kind == "cat":
        root = (s * 110, -120)
        p.path(P("M 66 -140 C 96 -196 150 -240 190 -232 C 208 -200 204 -140 172 -80 Z"), col)
        p.path(P("M 104 -148 C 122 -180 154 -206 176 -206 C 184 -182 180 -146 162 -116 Z"), inner, stroke=None)
    elif kind == "pig":
        root = (s * 118, -118)
        p.path(P("M 70 -130 C 100 -190 170 -236 216 -230 C 228 -180 200 -110 166 -84 Z"), col)
        p.path(P("M 108 -140 C 132 -180 176 -206 198 -206 C 202 -170 186 -130 164 -110 Z"), inner, stroke=None)
        p.path(P("M 216 -230 C 204 -206 186 -186 160 -178 C 176 -176 200 -178 214 -190 Z"), shade(col, 0.12), stroke=None)
    elif kind == "floppy":
        root = (s * 128, -118)
        p.path(P("M 90 -140 C 150 -180 220 -150 236 -80 C 252 -10 240 60 206 74 "
                 "C 174 86 160 40 156 0 C 152 -40 130 -80 100 -100 Z"), col)
        p.line(P("M 178 -90 C 200 -50 204 0 196 40"), shade(col, 0.2), p.detail())
    elif kind == "tufted":
        root = (s * 104, -130)
        p.path(P("M 60 -146 C 80 -220 130 -280 170 -290 C 190 -240 186 -170 160 -96 Z"), col)
        p.path(P("M 96 -156 C 110 -206 140 -246 162 -256 C 170 -220 166 -170 150 -126 Z"), inner, stroke=None)
        p.path(P("M 160 -278 C 168 -310 176 -330 190 -334 C 184 -316 194 -300 196 -288 "
                 "C 190 -270 176 -266 164 -270 Z"), DBROWN, sw=p.small())
    elif kind == "pointed":
        root = (s * 104, -126)
        p.path(P("M 56 -140 C 84 -220 130 -290 170 -300 C 196 -250 198 -170 170 -90 Z"), col)
        p.path(P("M 94 -150 C 112 -200 140 -244 162 -256 C 174 -216 172 -166 156 -122 Z"), inner, stroke=None)
    return p, root


# --------------------------------------------------------------------------------------------------
# Eyes and mouths (frame: the head's)

def draw_eyes(a, closed=False, k=1.0):
    p = Pic(k, DIGITS)
    ex, ey = eye_pos(a)
    for s in (-1, 1):
        cx = s * ex
        if closed:
            lid = a.get("eyelid")
            d = "M %s %s Q %s %s %s %s" % (f(cx - 28), f(ey + 2), f(cx), f(ey + 26), f(cx + 28), f(ey + 2))
            if lid:
                p.line(d, lid, 13 * k)
            p.line(d, OUTLINE, 6 * k)
            p.line("M %s %s L %s %s" % (f(cx + s * 28), f(ey + 2), f(cx + s * 38), f(ey - 6)), OUTLINE, 4 * k)
        else:
            p.oval(cx, ey, EYE_RX, EYE_RY, WHITE, sw=p.small())
            p.oval(cx + s * 2, ey + 6, 23, 27, OUTLINE, stroke=None)
            p.circle(cx + s * 2 + 9, ey - 6, 9, WHITE, stroke=None)
            p.circle(cx + s * 2 - 7, ey + 16, 4, WHITE, stroke=None)
    return p


def eyes_box(a, k=1.0):
    ex, ey = eye_pos(a)
    pad = MARGIN + 6 * k
    return [-ex - 40 - pad, ey - EYE_RY - pad, ex + 40 + pad, ey + EYE_RY + 8 + pad]


MOUTH_DARK = mix(RED, OUTLINE, 0.5)


def draw_mouth(a, kind, k=1.0):
    p = Pic(k, DIGITS)
    mx, my = mouth_pos(a)
    w = a["mouth"]
    if kind == "closed":
        if w == "w":
            d = "M %s %s Q %s %s %s %s Q %s %s %s %s" % (f(mx - 34), f(my - 6), f(mx - 17), f(my + 16), f(mx), f(my - 4),
                                                       f(mx + 17), f(my + 16), f(mx + 34), f(my - 6))
            p.line("M %s %s L %s %s" % (f(mx), f(my - 20), f(mx), f(my - 4)), OUTLINE, 5 * k)
        else:
            d = "M %s %s Q %s %s %s %s" % (f(mx - 38), f(my - 8), f(mx), f(my + 24), f(mx + 38), f(my - 8))
        p.line(d, OUTLINE, 5 * k)
    elif kind == "open":
        p.oval(mx, my + 8, 19, 23, MOUTH_DARK, sw=p.small())
        p.path("M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % (
            f(mx - 12), f(my + 24), f(mx - 8), f(my + 12), f(mx + 8), f(my + 12), f(mx + 12), f(my + 24),
            f(mx + 6), f(my + 30), f(mx - 6), f(my + 30), f(mx - 12), f(my + 24)), CORAL, stroke=None)
    else:
        top = my - 12
        d = "M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % (
            f(mx - 44), f(top), f(mx), f(top + 8), f(mx + 44), f(top),
            f(mx + 40), f(top + 52), f(mx), f(top + 54), f(mx - 40), f(top + 52), f(mx - 44), f(top))
        p.path(d, MOUTH_DARK, sw=p.small())
        p.path("M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % (
            f(mx - 24), f(top + 40), f(mx - 14), f(top + 22), f(mx + 14), f(top + 22), f(mx + 24), f(top + 40),
            f(mx + 14), f(top + 52), f(mx - 14), f(top + 52), f(mx - 24), f(top + 40)), CORAL, stroke=None)
        p.line("M %s %s L %s %s" % (f(mx), f(top + 30), f(mx), f(top + 42)), shade(CORAL, 0.25), 3 * k)
    return p


def mouth_box(a, k=1.0):
    mx, my = mouth_pos(a)
    pad = MARGIN + 6 * k
    return [mx - 50 - pad, my - 24 - pad, mx + 50 + pad, my + 46 + pad]


# --------------------------------------------------------------------------------------------------
# Icon: head, ears and a happy face in a round badge, 0.42 units across

ICON_PX = 0.42 * PPU


def draw_icon(a):
    # the head drawn at the icon's scale: strokes thicker in head units so they read at the small size
    R = ICON_PX / 2 - MARGIN - 3
    parts = []
    probe_box = [math.inf, math.inf, -math.inf, -math.inf]
    pieces = []
    ears = [draw_ear(a, s)[0] for s in (-1, 1)]
    for q in ears + [draw_head(a)]:
        for i in range(4):
            probe_box[i] = (min if i < 2 else max)(probe_box[i], q.bb[i])
    w, h = probe_box[2] - probe_box[0], probe_box[3] - probe_box[1]
    scale = min(1.62 * R / w, 1.6 * R / h)
    k = 0.78 / scale * (4.5 / 6.0)
    k = max(k, 1.0)
    sub = [draw_ear(a, -1, k)[0], draw_ear(a, 1, k)[0], draw_head(a, k), draw_eyes(a, False, k),
           draw_mouth(a, "happy", k)]
    cx = (probe_box[0] + probe_box[2]) / 2
    cy = (probe_box[1] + probe_box[3]) / 2
    icon = Pic(digits=DIGITS)
    defs = []
    for q in sub:
        defs += q.defs
        parts += q.el
    clip = '<clipPath id="badge"><circle cx="0" cy="0" r="%s"/></clipPath>' % f(R - 2)
    icon.defs = defs + [clip]
    icon.el.append('<circle cx="0" cy="0" r="%s" fill="%s"/>' % (f(R), a["badge"]))
    icon.el.append('<g clip-path="url(#badge)"><circle cx="0" cy="%s" r="%s" fill="%s"/>'
                      % (f(R * 0.62), f(R * 0.95), tint(a["badge"], 0.4)))
    icon.el.append('<g transform="translate(0 %s) scale(%s) translate(%s %s)">'
                      % (f(R * 0.06), "%.4f" % scale, f(-cx), f(-cy)) + "\n".join(parts) + "</g></g>")
    icon.el.append('<circle cx="0" cy="0" r="%s" fill="none" stroke="%s" stroke-width="6"/>' % (f(R), OUTLINE))
    half = ICON_PX / 2
    return icon, [-half, -half, half, half]


# --------------------------------------------------------------------------------------------------
# Output

def box_with_margin(p):
    x0, y0, x1, y1 = p.bb
    return [math.floor(x0 - MARGIN), math.floor(y0 - MARGIN), math.ceil(x1 + MARGIN), math.ceil(y1 + MARGIN)]


def sym_box(b):
    m = max(-b[0], b[2])
    return [-m, b[1], m, b[3]]


def place(name, piece, p, box, at):
    """Writes the piece with its pivot at the frame point `at` (a centred pivot is left to the default)."""
    pivot = pivot_of(box, *at)
    write_piece(os.path.join(PICTURES, name), piece, p, box, None if pivot == [0.5, 0.5] else pivot)


def units(v):
    return round(v / PPU, 4)


def build(a):
    name = a["name"]
    rx, ry = a["head"]
    # Body
    body = draw_body(a)
    bb = sym_box(box_with_margin(body))
    bb[3] = 0 + MARGIN + 2  # the seat line is the bottom (the shadow may dip a little below)
    place(name, "Body", body, bb, (0, bb[3]))
    body_pivot_y = bb[3]
    # Head: pivot at the bottom centre of its picture (the neck)
    head = draw_head(a)
    hb = sym_box(box_with_margin(head))
    place(name, "Head", head, hb, (0, hb[3]))
    neck = hb[3]                                  # pivot y in the head frame
    head_centre_world = (HEAD_BOTTOM_Y + ry) / PPU
    head_pos_y = head_centre_world - neck / PPU   # head pivot, relative to the body pivot (the root)

    def rel_head(pt):
        return [units(pt[0]), units(neck - pt[1])]

    pieces = [
        {"name": "Body", "sprite": "Characters/%s/Body" % name, "parent": None, "position": [0, 0],
         "sortingOrder": 0},
        {"name": "Head", "sprite": "Characters/%s/Head" % name, "parent": "Body",
         "position": [0, round(head_pos_y, 4)], "sortingOrder": 10},
    ]
    for side, pname in ((-1, "EarLeft"), (1, "EarRight")):
        ear, root = draw_ear(a, side)
        place(name, pname, ear, box_with_margin(ear), root)
        pieces.append({"name": pname, "sprite": "Characters/%s/%s" % (name, pname), "parent": "Head",
                       "position": rel_head(root), "sortingOrder": 9})
    eb = eyes_box(a)
    ecen = ((eb[0] + eb[2]) / 2, (eb[1] + eb[3]) / 2)
    for pname, closed, active in (("Eyes", False, True), ("EyesClosed", True, False)):
        place(name, pname, draw_eyes(a, closed), eb, ecen)
        e = {"name": pname, "sprite": "Characters/%s/%s" % (name, pname), "parent": "Head",
             "position": rel_head(ecen), "sortingOrder": 12}
        if not active:
            e["active"] = False
        pieces.append(e)
    mb = mouth_box(a)
    mcen = ((mb[0] + mb[2]) / 2, (mb[1] + mb[3]) / 2)
    for pname, kind, active in (("Mouth", "closed", True), ("MouthOpen", "open", False),
                                ("MouthHappy", "happy", False)):
        place(name, pname, draw_mouth(a, kind), mb, mcen)
        e = {"name": pname, "sprite": "Characters/%s/%s" % (name, pname), "parent": "Head",
             "position": rel_head(mcen), "sortingOrder": 12}
        if not active:
            e["active"] = False
        pieces.append(e)
    icon, ib = draw_icon(a)
    place(name, "Icon", icon, ib, (0, 0))

    crown_r = (ry - 24) / PPU
    crown = {"center": [0, round(head_centre_world, 4)], "radius": round(crown_r, 4)}
    layout = {"pieces": pieces, "crown": crown, "markers": {"forward": -0.3, "center": 0.0}}
    write_text(os.path.join(LAYOUTS, name, "Layout.json"), dump_pieces(layout))
    hair = HAIRDOS[name](Crown(head_centre_world, crown_r))
    write_text(os.path.join(LAYOUTS, name, "Hairdo.json"), dump_pieces({"strands": hair}))


# --------------------------------------------------------------------------------------------------
# First hairdos. Angles: a root at angle t sits at the crown circle's point t degrees from straight up,
# positive toward the viewer's left (the same sense as a strand's rotation).

class Crown:
    def __init__(self, cy, r):
        self.cy, self.r = cy, r

    def at(self, t, inset=0.0):
        return crown_point(0, self.cy, self.r - inset, t)


def mirrored(t, rot, *args, **kw):
    """A pair of strands, one on each side (t and rot mirrored; the width's sign too, so the lock's
    silhouette mirrors)."""
    length = args[0] if args else kw.pop("length", 1.0)
    width = args[1] if len(args) > 1 else kw.pop("width", 1.0)
    rest = args[2:]
    return [(t, rot, length, width) + tuple(rest), (-t, -rot, length, -width) + tuple(rest)]


def make(c, rows):
    """rows: (t, rot, length, width, style, color, shape, band, inset)."""
    out = []
    for t, rot, length, width, style, color, shape, band, inset in rows:
        out.append(strand(c.at(t, inset), rot, length, width, style, color, shape, band))
    return out


def hair_lamb(c):
    # a round puff of blond curls
    rows = []
    for i, t in enumerate(range(-90, 91, 18)):
        rows.append((t, t * 1.15, 0.7, 1.0, 1, 2, i % 3, "back", 0.01))
    for i, t in enumerate(range(-64, 65, 16)):
        rows.append((t, t * 1.3, 0.62, 1.1 if i % 2 else -1.1, 1, 2, (i + 1) % 3, "middle", 0.04))
    for i, t in enumerate((-24, -8, 8, 24)):
        rows.append((t, 180 - t * 1.5, 0.45, 1.0 if i % 2 else -1.0, 1, 2, 1, "front", 0.0))
    return make(c, rows)


def hair_monkey(c):
    # a tall ginger quiff swept up from the forehead, short sides
    rows = []
    for i, t in enumerate(range(-24, 25, 8)):
        rows.append((t, -8 + t * 0.6, 1.4 - abs(t) * 0.01, 1.05, 0, 3, i % 2, "middle", 0.02))
    for i, t in enumerate((-16, 0, 16)):
        rows.append((t, 14 + t * 0.5, 1.2, -1.0, 0, 3, 2, "back", 0.06))
    for t, rot, ln, sh in ((38, 104, 0.6, 0), (54, 120, 0.6, 1), (70, 136, 0.55, 2)):
        for r in mirrored(t, rot, ln, 1.0, 0, 3, sh, "middle", 0.0):
            rows.append(r)
    for r in mirrored(48, 76, 0.75, 1.0, 0, 3, 1, "back", 0.0):
        rows.append(r)
    rows.append((-6, 196, 0.55, 1.0, 0, 3, 2, "front", 0.0))
    rows.append((12, 170, 0.45, -1.0, 0, 3, 0, "front", 0.0))
    return make(c, rows)


def hair_mouse(c):
    # pink wavy pigtails high on the head, with a short fringe
    rows = []
    for j, (rot, ln, sh) in enumerate(((112, 1.15, 0), (130, 1.35, 1), (148, 1.25, 2), (96, 0.95, 1))):
        rows += mirrored(62, rot, ln, 1.1 - j * 0.05, 2, 4, sh, "back", 0.0)
    rows += mirrored(56, 124, 0.8, 1.0, 2, 4, 2, "middle", 0.02)
    for i, t in enumerate(range(-44, 45, 11)):
        rows.append((t, t * 1.9, 0.62, 1.0 if i % 2 else -1.0, 2, 4, i % 3, "middle", 0.03))
    for i, t in enumerate((-26, -13, 0, 13, 26)):
        rows.append((t, 180 - t * 1.2, 0.48, 1.0 if i % 2 else -1.0, 2, 4, (i + 2) % 3, "front", 0.0))
    return make(c, rows)


def hair_panda(c):
    # a straight blue bob: the sides hang down to the cheeks, a full straight fringe
    rows = []
    for i, t in enumerate((30, 46, 62, 78, 93)):
        rows += mirrored(t, 160 + i * 3, 0.95 + i * 0.1, 1.15, 0, 5, 1, "back", 0.0)
    for i, t in enumerate((16, 34, 52)):
        rows += mirrored(t, 100 + i * 14, 0.8, 1.1, 0, 5, i % 2, "middle", 0.03)
    for i, t in enumerate(range(-32, 33, 8)):
        rows.append((t, 180 - t * 0.4, 0.5 - abs(t) * 0.003, 1.1 if i % 2 else -1.1, 0, 5, 1, "front", 0.0))
    return make(c, rows)


def hair_panther(c):
    # long purple waves parted on one side, falling past the cheeks
    rows = []
    for i, t in enumerate((28, 44, 60, 76, 92)):
        rows.append((t, 158 + i * 3, 1.15 + i * 0.05, 1.1, 2, 7, i % 3, "back", 0.0))
    for i, t in enumerate((-44, -60, -76, -92)):
        rows.append((t, -(156 + i * 3), 1.2 + i * 0.05, -1.1, 2, 7, (i + 1) % 3, "back", 0.0))
    for i, t in enumerate((-20, 0, 20, 40, 60)):
        rows.append((t, 96 + i * 14, 1.0 - i * 0.04, 1.0, 2, 7, 2 - i % 3, "middle", 0.03))
    for i, t in enumerate((-32, -48, -64)):
        rows.append((t, -(100 + i * 16), 0.85, -1.0, 2, 7, i % 3, "middle", 0.03))
    for i, t in enumerate((-28, -14, 0)):
        rows.append((t, 218 - i * 8, 0.6, 1.0, 2, 7, i % 3, "front", 0.0))
    return make(c, rows)


def hair_pig(c):
    # a green bun of curls on top, a ring of curls around it
    rows = []
    for i, (t, inset) in enumerate(((-16, 0.0), (0, 0.0), (16, 0.0), (-8, 0.03), (8, 0.03), (0, 0.06),
                                    (-26, 0.01), (26, 0.01))):
        rows.append((t, t * 2.2, 0.8, 1.1 if i % 2 else -1.1, 1, 6, i % 3, "back", inset))
    for i, t in enumerate(range(-84, 85, 14)):
        if abs(t) < 20:
            continue
        rows.append((t, t * 1.5, 0.55, 1.0 if i % 2 else -1.0, 1, 6, (i + 1) % 3, "middle", 0.03))
    rows += mirrored(90, 166, 0.7, 1.0, 1, 6, 2, "middle", 0.0)
    for i, t in enumerate((-18, 0, 18)):
        rows.append((t, 180 - t * 1.5, 0.42, 1.0, 1, 6, 1, "front", 0.0))
    return make(c, rows)


def hair_puppy(c):
    # a brown wavy mop: round over the ears, a thick fringe
    rows = []
    for i, t in enumerate((20, 38, 56, 74, 92)):
        rows += mirrored(t, 112 + i * 12, 0.95 + i * 0.03, 1.1, 2, 1, i % 3, "back", 0.0)
    for i, t in enumerate((0, 20, 40, 60)):
        rows += mirrored(t, 70 + t * 1.4, 0.75, 1.0, 2, 1, (i + 2) % 3, "middle", 0.03) if t else \
            [(0, 24, 0.62, 1.0, 2, 1, 0, "middle", 0.03), (0, -20, 0.55, -1.0, 2, 1, 2, "middle", 0.05)]
    for i, t in enumerate(range(-36, 37, 12)):
        rows.append((t, 180 - t * 1.1, 0.5, 1.0 if i % 2 else -1.0, 2, 1, i % 3, "front", 0.0))
    return make(c, rows)


def hair_squirrel(c):
    # a long straight fringe swept to one side, purple with pink streaks
    rows = []
    for i, t in enumerate(range(-56, 41, 12)):
        rows.append((t, -92 + t * 0.5, 1.1 - i * 0.02, -1.0, 0, 4 if i % 3 == 1 else 7, i % 3, "middle", 0.03))
    for i, t in enumerate(range(-80, 81, 20)):
        rows.append((t, t * 1.1 - 24, 1.0, 1.1, 0, 7, 1, "back", 0.0))
    for i, t in enumerate((24, 10, -4)):
        rows.append((t, -(120 + i * 10), 0.7, -1.0, 0, 4 if i == 1 else 7, 2, "front", 0.0))
    for t in (72, 88):
        rows.append((t, 158, 0.75, 1.0, 0, 7, 0, "middle", 0.0))
    return make(c, rows)


def hair_tiger(c):
    # black spikes pointing up and out
    rows = []
    for i, t in enumerate(range(-78, 79, 13)):
        rows.append((t, t * 0.85, 0.9 + (0.3 if i % 2 else 0.0), 0.9, 0, 0, 0, "back", 0.01))
    for i, t in enumerate(range(-52, 53, 13)):
        rows.append((t, t * 0.7, 0.75, -0.9 if i % 2 else 0.9, 0, 0, 1, "middle", 0.06))
    for i, t in enumerate((-16, 0, 16)):
        rows.append((t, 180 - t * 1.6, 0.42, 1.0, 0, 0, 2, "front", 0.0))
    return make(c, rows)


def hair_wolf(c):
    # shoulder-length blue waves with a middle parting
    rows = []
    for i, t in enumerate((10, 26, 42, 58, 74, 90)):
        rows += mirrored(t, 140 + i * 5, 1.0 + i * 0.07, 1.1, 2, 5, i % 3, "back", 0.0)
    for i, t in enumerate((6, 22, 38, 54)):
        rows += mirrored(t, 92 + i * 10, 0.85, 1.0, 2, 5, (i + 1) % 3, "middle", 0.03)
    for i, t in enumerate((-20, -6, 6, 20)):
        rows.append((t, 180 + (24 if t < 0 else -24), 0.5, 1.0, 2, 5, 2, "front", 0.0))
    return make(c, rows)



HAIRDOS = {"Lamb": hair_lamb, "Monkey": hair_monkey, "Mouse": hair_mouse, "Panda": hair_panda,
           "Panther": hair_panther, "Pig": hair_pig, "Puppy": hair_puppy, "Squirrel": hair_squirrel,
           "Tiger": hair_tiger, "Wolf": hair_wolf}


def main(argv):
    names = set(argv[1:])
    for a in ANIMALS:
        if not names or a["name"] in names:
            build(a)
            print("drew", a["name"])


if __name__ == "__main__":
    main(sys.argv)
