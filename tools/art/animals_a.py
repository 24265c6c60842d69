#!/usr/bin/env python3
"""Draws the seated animals 0-9 of the salon (Cat, Cow, Deer, Dog, Elephant, Horse, Giraffe, Hare, Hippo,
Fox): body, head, ears, eyes, mouths and menu icon as SVG with sprite sidecars, plus each animal's
Layout.json and first Hairdo.json.

Run from anywhere:  python3 tools/art/animals_a.py
Writes assets/art/Characters/<Name>/*.svg + *.sprite and assets/Resources/Characters/<Name>/*.json.

Drawing frame: pixels at the 1080p size (540 px per world unit), SVG axes (y grows downwards).
Each piece is drawn in the frame of its parent's pivot: the body around its bottom centre, the head and
its parts around the neck point. A piece's picture box is the bounding box of what it draws, and its
pivot and Layout position follow from that box, so pieces always line up.
"""
import math
import os

from artkit import (BLUE, BROWN, CHARCOAL, CORAL, CREAM, DBROWN, GREEN, GREY, LILAC, LIME, ORANGE, OUTLINE, PEACH,
                    PINK, PPU, RED, SKY, TEAL, WHITE, YELLOW, num, shade, tint, write_text)
from cast import (LAYOUTS, PICTURES, Pic, P, crown_point, dump_pieces, ellipse_path, path_points, pivot_of, smooth,
                  strand, union, world, write_piece)

MOUTH_IN = shade(RED, 0.5)      # inside of an open mouth
TONGUE = PINK


# ---------------------------------------------------------------- shared face parts
def eyes(pic, a, closed):
    ex, ey, rx, ry = a["eye_x"], a["eye_y"], 37, 45
    for s in (-1, 1):
        cx = s * ex
        if closed:
            pic.line(P("M", cx - rx * 0.95, ey - 4, "Q", cx, ey + ry * 0.85, cx + rx * 0.95, ey - 4),
                     OUTLINE, w=7 * pic.k)
            # keep the same box as the open eyes
            pic.grow([(cx - rx, ey - ry), (cx + rx, ey + ry)], pic.small() / 2)
        else:
            pic.ellipse(cx, ey, rx, ry, WHITE, sw=pic.small())
            px, py = cx + s * -3, ey + 7
            pic.ellipse(px, py, 24, 28, OUTLINE, sw=0, stroke=None)
            pic.ellipse(px - 8, py - 11, 9, 10, WHITE, sw=0, stroke=None)
            pic.ellipse(px + 8, py + 10, 4, 4, WHITE, sw=0, stroke=None)


def mouth(pic, a, kind):
    mx, my, w = 0, a["mouth_y"], a["mouth_w"]
    style = a.get("mouth", "w")
    teeth = a.get("teeth", False)
    if kind == "closed":
        if style == "w":
            pic.line(P("M", mx - w, my - 6, "Q", mx - w * 0.5, my + w * 0.75, mx, my - 2,
                       "Q", mx + w * 0.5, my + w * 0.75, mx + w, my - 6), OUTLINE, w=pic.small() + 1)
            if teeth:
                pic.path(P("M", -13, my + 2, "L", -13, my + 20, "Q", -13, my + 24, -9, my + 24, "L", 9, my + 24,
                           "Q", 13, my + 24, 13, my + 20, "L", 13, my + 2, "Z"), WHITE, sw=pic.small() * 0.8)
                pic.line(P("M", 0, my + 4, "L", 0, my + 22), shade(WHITE, 0.3), w=2.5 * pic.k)
        else:
            pic.line(P("M", mx - w, my - 8, "Q", mx, my + w * 0.55, mx + w, my - 8), OUTLINE, w=pic.small() + 1)
            pic.line(P("M", mx - w - 9, my - 14, "Q", mx - w - 3, my - 7, mx - w + 2, my - 9), OUTLINE, w=pic.small())
            pic.line(P("M", mx + w + 9, my - 14, "Q", mx + w + 3, my - 7, mx + w - 2, my - 9), OUTLINE, w=pic.small())
    elif kind == "open":
        r = w * 0.5
        d = ellipse_path(mx, my + r * 0.6, r, r * 1.2)
        pic.path(d, MOUTH_IN, sw=pic.small())
        cid = pic.clip(d)
        pic.ellipse(mx, my + r * 1.55, r * 0.75, r * 0.6, TONGUE, sw=0, stroke=None, clip=cid, bbox=False)
    else:  # happy
        top = my - 10
        w = w * 1.3
        d = P("M", mx - w * 1.05, top, "Q", mx, top + w * 0.22, mx + w * 1.05, top,
              "C", mx + w * 1.0, top + w * 1.05, mx - w * 1.0, top + w * 1.05, mx - w * 1.05, top, "Z")
        pic.path(d, MOUTH_IN, sw=pic.small())
        cid = pic.clip(d)
        pic.ellipse(mx, top + w * 0.85, w * 0.58, w * 0.34, TONGUE, sw=pic.detail(), stroke=shade(TONGUE, 0.25),
                    clip=cid, bbox=False)
        if teeth:
            pic.path(P("M", -13, top + 1, "L", -13, top + 17, "L", 13, top + 17, "L", 13, top + 1, "Z"),
                     WHITE, sw=pic.small() * 0.8, clip=cid, bbox=False)
        pic.path(d, "none", sw=pic.small(), bbox=False)


def nose_heart(pic, y, w, color):
    """A rounded triangle nose (cats, hares, foxes, dogs)."""
    pic.path(P("M", -w, y - w * 0.55, "Q", 0, y - w * 0.9, w, y - w * 0.55,
               "Q", w * 0.9, y + w * 0.15, 0, y + w * 0.6, "Q", -w * 0.9, y + w * 0.15, -w, y - w * 0.55, "Z"),
             color, sw=pic.small())
    pic.ellipse(-w * 0.35, y - w * 0.35, w * 0.28, w * 0.16, tint(color, 0.55), sw=0, stroke=None)


def cheeks(pic, a, y=None, x=None, r=44):
    y = a["eye_y"] + 62 if y is None else y
    x = a["eye_x"] + 52 if x is None else x
    for s in (-1, 1):
        pic.glow(s * x, y, r, a.get("cheek", PINK))


def whiskers(pic, y, x0, color):
    for s in (-1, 1):
        for dy, dd in ((-10, -14), (6, 2)):
            pic.line(P("M", s * x0, y + dy, "Q", s * (x0 + 40), y + dy + dd * 0.4, s * (x0 + 78), y + dy + dd),
                     color, w=pic.detail())


# ---------------------------------------------------------------- heads (frame: neck at 0,0)
HC_Y = -175            # head centre
HRX, HRY = 205, 172    # head radii


def head_base(pic, a, shape=None, patterns=None):
    """The head silhouette with optional clipped fur patterns, outline on top."""
    d = shape or ellipse_path(0, HC_Y, a.get("hrx", HRX), a.get("hry", HRY))
    pic.path(d, a["fur"], sw=0, stroke=None)
    pic.grow(path_points(d), pic.big() / 2)
    if patterns:
        cid = pic.clip(d)
        patterns(pic, cid)
    pic.path(d, "none", sw=pic.big(), bbox=False)
    return d


def head_cat(pic, a):
    fur, dk = a["fur"], shade(a["fur"], 0.3)
    d = smooth([(0, HC_Y - 170), (150, HC_Y - 128), (204, HC_Y - 20), (224, HC_Y + 70), (176, HC_Y + 118),
              (90, HC_Y + 163), (0, HC_Y + 172), (-90, HC_Y + 163), (-176, HC_Y + 118), (-224, HC_Y + 70),
              (-204, HC_Y - 20), (-150, HC_Y - 128)])

    def stripes(p, cid):
        for s in (-1, 1):
            for i, y in enumerate((-215, -180, -145)):
                x = s * 215
                p.path(P("M", x, y - 10, "Q", x - s * (60 - i * 8), y, x, y + 10, "Z"), dk, sw=0, stroke=None,
                       clip=cid, bbox=False)
    head_base(pic, a, d, stripes)
    cheeks(pic, a)
    for s in (-1, 1):
        pic.ellipse(s * 36, -86, 46, 38, WHITE, sw=0, stroke=None)
    pic.line(P("M", -78, -80, "Q", -40, -40, 0, -60, "Q", 40, -40, 78, -80), shade(WHITE, 0.15), w=pic.detail())
    whiskers(pic, -84, 92, dk)
    nose_heart(pic, -112, 20, PINK)


def head_cow(pic, a):
    def patches(p, cid):
        p.path(smooth([(70, -330), (190, -300), (230, -190), (150, -150), (95, -215), (60, -280)]), a["spot"],
               sw=0, stroke=None, clip=cid, bbox=False)
        p.path(smooth([(-200, -260), (-150, -290), (-120, -250), (-160, -215), (-210, -215)]), a["spot"],
               sw=0, stroke=None, clip=cid, bbox=False)
    # horns first, behind the head
    for s in (-1, 1):
        d = P("M", s * 118, -318, "C", s * 150, -350, s * 168, -385, s * 160, -420,
              "C", s * 185, -400, s * 195, -355, s * 160, -300, "Z")
        pic.path(d, CREAM)
        pic.line(P("M", s * 140, -320, "Q", s * 160, -335, s * 175, -332), shade(CREAM, 0.2))
    head_base(pic, a, ellipse_path(0, HC_Y, 198, 168), patches)
    cheeks(pic, a, y=-118, x=140, r=36)
    pic.ellipse(0, -62, 150, 78, a["muzzle"])
    pic.ellipse(-40, -92, 40, 14, tint(a["muzzle"], 0.5), sw=0, stroke=None)
    for s in (-1, 1):
        pic.ellipse(s * 58, -70, 17, 22, shade(a["muzzle"], 0.45), sw=0, stroke=None)


def head_deer(pic, a):
    # antlers behind the head, low at the sides of the crown
    for s in (-1, 1):
        pic.tube(P("M", s * 108, -318, "Q", s * 128, -372, s * 168, -420), 22, a["antler"])
        pic.tube(P("M", s * 132, -372, "Q", s * 108, -405, s * 116, -440), 18, a["antler"])
        pic.tube(P("M", s * 150, -398, "Q", s * 190, -400, s * 208, -385), 16, a["antler"])
        pic.path(P("M", s * 108, -318, "Q", s * 128, -372, s * 168, -420), "none", stroke=a["antler"],
                 sw=22, bbox=False)

    def spots(p, cid):
        for x, y, r in ((-150, -265, 12), (-178, -225, 9), (-128, -232, 8), (152, -262, 11), (180, -220, 9),
                        (130, -230, 8)):
            p.ellipse(x, y, r, r * 0.85, a["light"], sw=0, stroke=None, clip=cid, bbox=False)
    head_base(pic, a, None, spots)
    cheeks(pic, a)
    pic.ellipse(0, -72, 104, 70, a["light"], sw=0, stroke=None)
    pic.line(P("M", -96, -58, "Q", 0, 14, 96, -58), shade(a["light"], 0.18), w=pic.detail())
    pic.ellipse(0, -108, 34, 23, DBROWN, sw=pic.small())
    pic.ellipse(-12, -115, 11, 6, tint(DBROWN, 0.5), sw=0, stroke=None)


def head_dog(pic, a):
    def patch(p, cid):
        p.path(smooth([(20, -250), (90, -275), (160, -245), (165, -160), (110, -115), (45, -140), (28, -200)]),
               a["patch"], sw=0, stroke=None, clip=cid, bbox=False)
    head_base(pic, a, ellipse_path(0, HC_Y, 200, 170), patch)
    cheeks(pic, a, y=-108)
    for s in (-1, 1):
        pic.ellipse(s * 40, -82, 54, 44, WHITE, sw=0, stroke=None)
    pic.line(P("M", -88, -74, "Q", -44, -28, 0, -54, "Q", 44, -28, 88, -74), shade(WHITE, 0.15), w=pic.detail())
    pic.ellipse(0, -112, 34, 25, CHARCOAL, sw=pic.small())
    pic.ellipse(-12, -120, 11, 6, tint(CHARCOAL, 0.5), sw=0, stroke=None)
    for s in (-1, 1):
        for dx, dy in ((58, -84), (74, -70), (60, -60)):
            pic.ellipse(s * dx, dy, 3.5, 3.5, shade(WHITE, 0.35), sw=0, stroke=None)


def head_elephant(pic, a):
    head_base(pic, a, ellipse_path(0, HC_Y, 200, 168))
    cheeks(pic, a, y=-112, x=128, r=42)
    # the trunk hangs from between the eyes and curls up to the viewer's right
    tr = P("M", 0, -165, "C", 0, -90, -8, -40, 8, 6, "Q", 24, 44, 58, 30)
    pic.tube(tr, 58, a["fur"], sw=pic.big())
    pic.path(P("M", 0, -210, "L", 0, -160), "none", stroke=a["fur"], sw=58, bbox=False)  # blends into face
    for y, w in ((-90, 22), (-62, 24), (-34, 25)):
        pic.line(P("M", -w, y, "Q", 0, y + 7, w, y), shade(a["fur"], 0.25), w=pic.detail())
    pic.ellipse(70, 22, 10, 19, tint(a["fur"], 0.35), sw=pic.detail(), stroke=shade(a["fur"], 0.3))


def head_horse(pic, a):
    head_base(pic, a, smooth([(0, HC_Y - 172), (150, HC_Y - 130), (198, HC_Y - 20), (168, HC_Y + 90),
                            (120, HC_Y + 150), (0, HC_Y + 170), (-120, HC_Y + 150), (-168, HC_Y + 90),
                            (-198, HC_Y - 20), (-150, HC_Y - 130)]))
    # white blaze down the face, starting below the crown
    pic.path(smooth([(0, -272), (20, -232), (22, -160), (32, -100), (0, -70), (-32, -100), (-22, -160),
                   (-20, -232)]), WHITE, sw=0, stroke=None)
    cheeks(pic, a, y=-122, x=136, r=40)
    pic.ellipse(0, -22, 122, 84, a["muzzle"])
    pic.ellipse(-46, -66, 44, 13, tint(a["muzzle"], 0.5), sw=0, stroke=None)
    for s in (-1, 1):
        pic.path(P("M", s * 40, -48, "Q", s * 72, -60, s * 68, -30, "Q", s * 52, -20, s * 40, -34, "Z"),
                 shade(a["muzzle"], 0.4), sw=0, stroke=None)


def head_giraffe(pic, a):
    for s in (-1, 1):
        pic.tube(P("M", s * 62, -310, "L", s * 78, -400), 30, a["fur"])
        pic.ellipse(s * 80, -410, 24, 22, a["knob"])

    def patches(p, cid):
        for x, y, r in ((-168, -230, 34), (-120, -300, 22), (-190, -140, 26), (168, -232, 32), (122, -302, 22),
                        (192, -142, 26), (0, -330, 14)):
            p.path(smooth([(x + r, y), (x + r * 0.3, y + r * 0.9), (x - r * 0.8, y + r * 0.7), (x - r, y - r * 0.2),
                         (x - r * 0.2, y - r)]), a["spot"], sw=0, stroke=None, clip=cid, bbox=False)
    head_base(pic, a, ellipse_path(0, HC_Y, 192, 168), patches)
    cheeks(pic, a, y=-118, x=130, r=38)
    pic.ellipse(0, -60, 122, 76, a["muzzle"])
    pic.ellipse(-44, -102, 40, 12, tint(a["muzzle"], 0.5), sw=0, stroke=None)
    for s in (-1, 1):
        pic.ellipse(s * 44, -82, 11, 15, shade(a["muzzle"], 0.45), sw=0, stroke=None)


def head_hare(pic, a):
    head_base(pic, a, smooth([(0, HC_Y - 170), (150, HC_Y - 128), (200, HC_Y - 10), (190, HC_Y + 80),
                            (110, HC_Y + 158), (0, HC_Y + 172), (-110, HC_Y + 158), (-190, HC_Y + 80),
                            (-200, HC_Y - 10), (-150, HC_Y - 128)]))
    cheeks(pic, a)
    for s in (-1, 1):
        pic.ellipse(s * 36, -86, 44, 37, WHITE, sw=0, stroke=None)
    pic.line(P("M", -76, -80, "Q", -40, -42, 0, -60, "Q", 40, -42, 76, -80), shade(WHITE, 0.15), w=pic.detail())
    whiskers(pic, -86, 86, shade(a["fur"], 0.35))
    nose_heart(pic, -112, 17, PINK)


def head_hippo(pic, a):
    head_base(pic, a, ellipse_path(0, -185, 196, 160))
    cheeks(pic, a, y=-140, x=150, r=36)
    pic.path(smooth([(0, -150), (120, -140), (196, -80), (176, 0), (90, 26), (0, 30), (-90, 26), (-176, 0),
                   (-196, -80), (-120, -140)]), a["muzzle"])
    pic.ellipse(-70, -118, 56, 14, tint(a["muzzle"], 0.45), sw=0, stroke=None)
    for s in (-1, 1):
        pic.ellipse(s * 56, -96, 20, 14, shade(a["muzzle"], 0.45), sw=0, stroke=None)


def head_fox(pic, a):
    d = smooth([(0, HC_Y - 168), (150, HC_Y - 130), (200, HC_Y - 40), (236, HC_Y + 70), (150, HC_Y + 130),
              (60, HC_Y + 168), (0, HC_Y + 176), (-60, HC_Y + 168), (-150, HC_Y + 130), (-236, HC_Y + 70),
              (-200, HC_Y - 40), (-150, HC_Y - 130)])

    def mask(p, cid):
        p.path(P("M", -260, -95, "Q", -150, -140, -40, -150, "Q", 0, -200, 40, -150, "Q", 150, -140, 260, -95,
                 "L", 260, 40, "L", -260, 40, "Z"), WHITE, sw=0, stroke=None, clip=cid, bbox=False)
        p.line(P("M", -40, -150, "Q", 0, -200, 40, -150), shade(WHITE, 0.12), clip=cid, bbox=False)
    head_base(pic, a, d, mask)
    cheeks(pic, a, y=-115, x=132, r=40)
    pic.line(P("M", -80, -70, "Q", -40, -34, 0, -54, "Q", 40, -34, 80, -70), shade(WHITE, 0.15), w=pic.detail())
    pic.ellipse(0, -108, 30, 21, CHARCOAL, sw=pic.small())
    pic.ellipse(-10, -115, 10, 5, tint(CHARCOAL, 0.5), sw=0, stroke=None)


# ---------------------------------------------------------------- ears (left ear drawn with s = -1)
def ear_cat(pic, a, s):
    d = P("M", s * 80, -300, "Q", s * 120, -405, s * 190, -440, "Q", s * 215, -350, s * 196, -255, "Z")
    pic.path(d, a["fur"])
    pic.path(P("M", s * 110, -305, "Q", s * 138, -380, s * 182, -408, "Q", s * 196, -340, s * 184, -280, "Z"),
             a.get("inner", PINK), sw=0, stroke=None)
    return (s * 140, -300)


def ear_cow(pic, a, s):
    d = smooth([(s * 170, -268), (s * 250, -300), (s * 300, -285), (s * 282, -245), (s * 220, -222)])
    pic.path(d, a["fur"])
    pic.path(smooth([(s * 200, -258), (s * 252, -282), (s * 282, -276), (s * 268, -252), (s * 222, -240)]),
             a["muzzle"], sw=0, stroke=None)
    return (s * 182, -250)


def ear_deer(pic, a, s):
    d = smooth([(s * 160, -290), (s * 220, -345), (s * 290, -360), (s * 272, -300), (s * 200, -250)])
    pic.path(d, a["fur"])
    pic.path(smooth([(s * 192, -292), (s * 232, -325), (s * 272, -340), (s * 258, -302), (s * 212, -272)]),
             a["light"], sw=0, stroke=None)
    return (s * 172, -270)


def ear_dog(pic, a, s):
    d = smooth([(s * 120, -320), (s * 190, -335), (s * 245, -280), (s * 262, -170), (s * 240, -100),
              (s * 200, -110), (s * 180, -200), (s * 150, -270)])
    pic.path(d, a["ear"])
    pic.line(P("M", s * 215, -250, "Q", s * 232, -190, s * 226, -130), shade(a["ear"], 0.3))
    return (s * 160, -300)


def ear_elephant(pic, a, s):
    d = smooth([(s * 150, -310), (s * 250, -345), (s * 335, -280), (s * 345, -160), (s * 290, -70),
              (s * 200, -80), (s * 160, -160)])
    pic.path(d, a["fur"])
    pic.path(smooth([(s * 185, -290), (s * 252, -310), (s * 308, -262), (s * 312, -170), (s * 276, -108),
                   (s * 215, -115), (s * 190, -180)]), a["inner"], sw=0, stroke=None)
    return (s * 180, -200)


def ear_horse(pic, a, s):
    d = P("M", s * 78, -310, "Q", s * 92, -420, s * 150, -470, "Q", s * 196, -400, s * 170, -290, "Z")
    pic.path(d, a["fur"])
    pic.path(P("M", s * 106, -320, "Q", s * 118, -400, s * 150, -436, "Q", s * 174, -390, s * 158, -318, "Z"),
             a["inner"], sw=0, stroke=None)
    return (s * 124, -310)


def ear_giraffe(pic, a, s):
    d = smooth([(s * 165, -280), (s * 240, -325), (s * 305, -340), (s * 270, -275), (s * 195, -245)])
    pic.path(d, a["fur"])
    pic.path(smooth([(s * 195, -282), (s * 245, -310), (s * 285, -322), (s * 258, -285), (s * 210, -265)]),
             a["inner"], sw=0, stroke=None)
    return (s * 175, -262)


def ear_hare(pic, a, s):
    d = smooth([(s * 44, -320), (s * 40, -450), (s * 80, -590), (s * 128, -600), (s * 150, -470),
              (s * 130, -330)])
    pic.path(d, a["fur"])
    pic.path(smooth([(s * 72, -350), (s * 70, -460), (s * 95, -560), (s * 118, -560), (s * 128, -460),
                   (s * 112, -350)]), a["inner"], sw=0, stroke=None)
    return (s * 88, -320)


def ear_hippo(pic, a, s):
    pic.ellipse(s * 140, -322, 40, 36, a["fur"])
    pic.ellipse(s * 142, -326, 22, 19, a["inner"], sw=0, stroke=None)
    return (s * 128, -300)


def ear_fox(pic, a, s):
    d = P("M", s * 72, -300, "Q", s * 120, -420, s * 205, -475, "Q", s * 235, -360, s * 205, -240, "Z")
    pic.path(d, a["fur"], sw=0, stroke=None)
    pic.grow(path_points(d), pic.big() / 2)
    cid = pic.clip(d)
    pic.path(P("M", s * 100, -440, "L", s * 260, -400, "L", s * 260, -500, "L", s * 100, -500, "Z"), CHARCOAL,
             sw=0, stroke=None, clip=cid, bbox=False)
    pic.path(P("M", s * 108, -300, "Q", s * 140, -380, s * 192, -418, "Q", s * 206, -340, s * 190, -270, "Z"),
             a["inner"], sw=0, stroke=None)
    pic.path(d, "none", bbox=False)
    return (s * 140, -295)


# ---------------------------------------------------------------- bodies (frame: bottom centre at 0,0)
def torso_path(top=-360, hw=168, shw=100):
    return P("M", -hw, -50, "C", -hw - 10, -150, -shw - 40, -290, -shw + 10, top,
             "L", shw - 10, top, "C", shw + 40, -290, hw + 10, -150, hw, -50,
             "C", hw - 20, -10, -hw + 20, -10, -hw, -50, "Z")


def body(pic, a):
    fur = a["fur"]
    kind = a.get("feet", "paw")
    a["tail"](pic, a)
    t = torso_path()
    pic.path(t, fur, sw=0, stroke=None)
    pic.grow(path_points(t), pic.big() / 2)
    cid = pic.clip(t)
    if a.get("body_pattern"):
        a["body_pattern"](pic, a, cid)
    pic.ellipse(0, -160, 84, 108, a.get("belly", tint(fur, 0.5)), sw=0, stroke=None, clip=cid, bbox=False)
    pic.path(t, "none", bbox=False)
    neck = a.get("neck", 0)
    if neck:
        top = HEAD_Y - neck - 40
        pic.path(P("M", -72, -330, "L", -72, top, "L", 72, top, "L", 72, -330, "Z"), fur, sw=0, stroke=None)
        for s in (-1, 1):
            pic.line(P("M", s * 72, -345, "L", s * 72, top), OUTLINE, w=pic.big())
        if a.get("neck_pattern"):
            a["neck_pattern"](pic, a)
    if a.get("mane_low"):
        for s in (-1, 1):
            pic.path(smooth([(s * 90, -330), (s * 150, -335), (s * 180, -292), (s * 170, -236), (s * 132, -248),
                           (s * 104, -284)]), a["mane_low"])
            pic.line(P("M", s * 146, -312, "Q", s * 168, -290, s * 162, -256), shade(a["mane_low"], 0.35))
    # haunches of the seated legs
    for s in (-1, 1):
        pic.ellipse(s * 102, -78, 74, 60, fur)
        pic.line(P("M", s * 60, -118, "Q", s * 96, -130, s * 140, -112), shade(fur, 0.18), bbox=False)
    # feet, toes toward the viewer
    for s in (-1, 1):
        fx, fy, rx, ry = s * 90, -34, 58, 30
        foot = a.get("foot", fur)
        pic.shadow(fx, -10, rx, 9)
        pic.ellipse(fx, fy, rx, ry, foot)
        if kind == "hoof":
            fc = pic.clip(ellipse_path(fx, fy, rx, ry))
            pic.path(P("M", fx - 70, fy + 2, "Q", fx, fy + 14, fx + 70, fy + 2, "L", fx + 70, fy + 40, "L", fx - 70,
                       fy + 40, "Z"), a["hoof"], sw=0, stroke=None, clip=fc, bbox=False)
            pic.ellipse(fx, fy, rx, ry, "none", bbox=False)
            pic.line(P("M", fx, fy + 10, "L", fx, fy + 27), shade(a["hoof"], 0.3), bbox=False)
        elif kind == "nails":
            for dx in (-22, 0, 22):
                pic.ellipse(fx + dx, fy + 14, 10, 7, CREAM, sw=pic.detail(), stroke=shade(CREAM, 0.3))
        else:
            pad = a.get("pad", tint(PINK, 0.3))
            pic.ellipse(fx, fy + 6, 20, 13, pad, sw=0, stroke=None)
            for dx in (-26, 0, 26):
                pic.ellipse(fx + dx, fy - 14, 8, 6, pad, sw=0, stroke=None)
    # arms resting on the lap
    for s in (-1, 1):
        pic.tube(P("M", s * 116, -262, "Q", s * 130, -200, s * 96, -168), 52, fur)
        hand = a.get("hand", fur)
        hx, hy = s * 88, -158
        pic.ellipse(hx, hy, 38, 31, hand)
        if kind == "hoof":
            hc = pic.clip(ellipse_path(hx, hy, 38, 31))
            pic.path(P("M", hx - 50, hy + 4, "Q", hx, hy + 16, hx + 50, hy + 4, "L", hx + 50, hy + 40, "L", hx - 50,
                       hy + 40, "Z"), a["hoof"], sw=0, stroke=None, clip=hc, bbox=False)
            pic.ellipse(hx, hy, 38, 31, "none", bbox=False)
            pic.line(P("M", hx, hy + 14, "L", hx, hy + 26), shade(a["hoof"], 0.3), bbox=False)
        elif kind == "nails":
            for dx in (-13, 9):
                pic.ellipse(hx + dx, hy + 20, 9, 6, CREAM, sw=pic.detail(), stroke=shade(CREAM, 0.3))
        else:
            for dx in (-10, 10):
                pic.line(P("M", hx + dx, hy + 16, "L", hx + dx, hy + 28), shade(hand, 0.3), bbox=False)


# tails (drawn first, behind the body, on the viewer's right)
def tail_cat(pic, a):
    d = P("M", 110, -70, "C", 230, -70, 260, -170, 232, -250, "Q", 220, -290, 250, -318)
    pic.tube(d, 36, a["fur"])
    for y in (-150, -205):
        pic.line(P("M", 225, y, "L", 260, y - 6), shade(a["fur"], 0.3), w=8)


def tail_thin(pic, a):
    pic.tube(P("M", 110, -70, "C", 190, -60, 215, -110, 222, -180), 16, a["fur"])
    pic.path(smooth([(222, -175), (244, -205), (232, -250), (210, -250), (200, -205)]), a["tuft"])


def tail_short(pic, a):
    pic.path(smooth([(130, -96), (180, -120), (204, -96), (190, -66), (140, -62)]), a.get("tailc", WHITE))


def tail_dog(pic, a):
    pic.tube(P("M", 110, -80, "C", 200, -80, 230, -150, 228, -230), 34, a["fur"])
    pic.ellipse(228, -236, 22, 22, a["patch"], sw=0, stroke=None)
    pic.tube(P("M", 228, -226, "L", 228, -238), 34, a["patch"])


def tail_horse(pic, a):
    pic.path(P("M", 100, -150, "C", 180, -200, 240, -180, 250, -110, "C", 262, -40, 250, 0, 228, -10,
               "C", 214, -60, 200, -100, 130, -80, "Z"), a["mane_low"])
    pic.line(P("M", 160, -150, "C", 210, -150, 232, -100, 236, -40), shade(a["mane_low"], 0.35))


def tail_fluff(pic, a):
    pts = []
    for i in range(10):
        ang = i * 2 * math.pi / 10
        r = 44 if i % 2 == 0 else 38
        pts.append((170 + r * math.cos(ang), -76 + r * math.sin(ang)))
    pic.path(smooth(pts), WHITE)


def tail_fox(pic, a):
    d = P("M", 105, -70, "C", 200, -40, 300, -120, 290, -240, "C", 285, -330, 220, -360, 205, -300,
          "C", 195, -250, 230, -200, 190, -150, "C", 160, -120, 130, -120, 112, -125, "Z")
    pic.path(d, a["fur"], sw=0, stroke=None)
    pic.grow(path_points(d), pic.big() / 2)
    cid = pic.clip(d)
    pic.ellipse(245, -320, 62, 50, WHITE, sw=0, stroke=None, clip=cid, bbox=False)
    pic.path(d, "none", bbox=False)


def tail_hippo(pic, a):
    pic.tube(P("M", 130, -70, "Q", 178, -66, 190, -100), 18, a["fur"])


# body patterns
def pat_cow(pic, a, cid):
    for pts in ([(-150, -300), (-80, -320), (-60, -250), (-110, -200), (-170, -220)],
                [(90, -160), (150, -190), (170, -110), (120, -60), (80, -100)]):
        pic.path(smooth(pts), a["spot"], sw=0, stroke=None, clip=cid, bbox=False)


def pat_deer(pic, a, cid):
    for x, y, r in ((-110, -290, 12), (-125, -240, 9), (-90, -250, 8), (110, -300, 11), (128, -250, 9),
                    (92, -255, 8), (-135, -190, 8), (135, -195, 8)):
        pic.ellipse(x, y, r, r * 0.85, a["light"], sw=0, stroke=None, clip=cid, bbox=False)


def pat_dog(pic, a, cid):
    pic.path(smooth([(60, -330), (150, -330), (170, -250), (120, -220), (70, -260)]), a["patch"], sw=0,
             stroke=None, clip=cid, bbox=False)


def pat_giraffe(pic, a, cid):
    for x, y, r in ((-120, -280, 30), (120, -290, 28), (-130, -170, 26), (135, -160, 28), (-110, -80, 20),
                    (110, -75, 20)):
        pic.path(smooth([(x + r, y), (x + r * 0.3, y + r * 0.9), (x - r * 0.8, y + r * 0.7), (x - r, y - r * 0.2),
                       (x - r * 0.2, y - r)]), a["spot"], sw=0, stroke=None, clip=cid, bbox=False)


def neck_giraffe(pic, a):
    for x, y, r in ((-38, -392, 20), (40, -420, 18), (34, -354, 14)):
        pic.path(smooth([(x + r, y), (x + r * 0.3, y + r * 0.9), (x - r * 0.8, y + r * 0.7), (x - r, y - r * 0.2),
                       (x - r * 0.2, y - r)]), a["spot"], sw=0, stroke=None)


def pat_cat(pic, a, cid):
    for s in (-1, 1):
        for y in (-250, -205):
            pic.path(P("M", s * 160, y - 10, "Q", s * 105, y, s * 160, y + 10, "Z"), shade(a["fur"], 0.3),
                     sw=0, stroke=None, clip=cid, bbox=False)


# ---------------------------------------------------------------- the ten animals
HEAD_Y = -285   # the head's neck point in the body frame

ANIMALS = [
    dict(id=0, name="Cat", fur=GREY, belly=WHITE, inner=PINK, badge=tint(PINK, 0.55), head=head_cat,
         ear=ear_cat, tail=tail_cat, body_pattern=pat_cat, hand=WHITE, foot=WHITE,
         eye_x=78, eye_y=-178, mouth_y=-82, mouth_w=30, mouth="w"),
    dict(id=1, name="Cow", fur=WHITE, spot=CHARCOAL, muzzle=tint(PINK, 0.45), badge=tint(LIME, 0.5),
         head=head_cow, ear=ear_cow, tail=tail_thin, tuft=CHARCOAL, body_pattern=pat_cow, feet="hoof",
         hoof=CHARCOAL, belly=tint(PINK, 0.7), eye_x=80, eye_y=-190, mouth_y=-48, mouth_w=44, mouth="u"),
    dict(id=2, name="Deer", fur=shade(ORANGE, 0.2), light=CREAM, antler=tint(BROWN, 0.35), badge=tint(GREEN, 0.55),
         head=head_deer, ear=ear_deer, tail=tail_short, tailc=CREAM, body_pattern=pat_deer, feet="hoof",
         hoof=DBROWN, belly=CREAM, eye_x=78, eye_y=-182, mouth_y=-74, mouth_w=34, mouth="u"),
    dict(id=3, name="Dog", fur=CREAM, patch=BROWN, ear=DBROWN, badge=tint(SKY, 0.5), head=head_dog,
         earf=ear_dog, tail=tail_dog, body_pattern=pat_dog, belly=WHITE, eye_x=80, eye_y=-180, mouth_y=-80,
         mouth_w=32, mouth="w"),
    dict(id=4, name="Elephant", fur=shade(SKY, 0.2), inner=tint(PINK, 0.3), badge=tint(YELLOW, 0.5),
         head=head_elephant, ear=ear_elephant, icon_dy=14, icon_s=0.32, tail=tail_thin, tuft=shade(SKY, 0.45), feet="nails",
         eye_x=84, eye_y=-190, mouth_y=-42, mouth_w=30, mouth="u", mouth_x=-70),
    dict(id=5, name="Horse", fur=BROWN, muzzle=PEACH, inner=shade(BROWN, 0.3), mane_low=DBROWN,
         badge=tint(LILAC, 0.5), head=head_horse, ear=ear_horse, icon_dy=8, tail=tail_horse, feet="hoof", hoof=CHARCOAL,
         belly=tint(BROWN, 0.45), eye_x=84, eye_y=-196, mouth_y=4, mouth_w=46, mouth="u"),
    dict(id=6, name="Giraffe", fur=YELLOW, spot=shade(ORANGE, 0.12), muzzle=CREAM, knob=DBROWN,
         inner=shade(YELLOW, 0.15), badge=tint(TEAL, 0.55), head=head_giraffe, icon_dy=20, ear=ear_giraffe, tail=tail_thin,
         tuft=DBROWN, body_pattern=pat_giraffe, neck=130, neck_pattern=neck_giraffe, feet="hoof", hoof=DBROWN,
         belly=CREAM, eye_x=80, eye_y=-190, mouth_y=-40, mouth_w=44, mouth="u"),
    dict(id=7, name="Hare", fur=shade(PEACH, 0.12), inner=PINK, badge=tint(CORAL, 0.6), head=head_hare, icon_s=0.3, icon_dy=42,
         ear=ear_hare, tail=tail_fluff, belly=WHITE, foot=WHITE, hand=WHITE, eye_x=78, eye_y=-180,
         mouth_y=-82, mouth_w=28, mouth="w", teeth=True),
    dict(id=8, name="Hippo", fur=LILAC, muzzle=tint(LILAC, 0.4), inner=tint(PINK, 0.2), badge=PEACH,
         head=head_hippo, icon_dy=16, ear=ear_hippo, tail=tail_hippo, feet="nails", belly=tint(LILAC, 0.4),
         eye_x=88, eye_y=-222, mouth_y=-36, mouth_w=58, mouth="u"),
    dict(id=9, name="Fox", fur=ORANGE, inner=CREAM, badge=tint(BLUE, 0.6), head=head_fox, ear=ear_fox,
         tail=tail_fox, belly=WHITE, hand=CHARCOAL, foot=CHARCOAL, pad=shade(CHARCOAL, 0.2),
         eye_x=80, eye_y=-182, mouth_y=-80, mouth_w=30, mouth="w"),
]
for _a in ANIMALS:
    if "earf" in _a:            # the dog's ear colour shares the key "ear"
        _a["ear_fn"] = _a["earf"]
    else:
        _a["ear_fn"] = _a["ear"]


def mouth_at(pic, a, kind):
    """Mouths are drawn around x = 0 and shifted by mouth_x."""
    mx = a.get("mouth_x", 0)
    if not mx:
        mouth(pic, a, kind)
        return
    sub = Pic(pic.k)
    mouth(sub, a, kind)
    pic.add(sub, "translate(%s 0)" % num(mx))
    x0, y0, x1, y1 = sub.bb
    pic.grow([(x0 + mx, y0), (x1 + mx, y1)], 0)


# ---------------------------------------------------------------- hairdos
CROWN_R = 160       # px, crown circle radius in the head frame
CROWN_Y = -178      # px, crown centre in the head frame


def rooted(theta, rot, length=1.0, width=1.0, style=0, color=0, shape=0, band="middle", r=1.0, crown=None):
    """A strand rooted on the crown circle at angle theta, r times the radius out, turned by rot degrees;
    length and width kept to the ranges these hairdos were made for."""
    (cx, cy), rad = crown
    length = min(1.4, max(0.6, length))
    width = math.copysign(min(1.2, max(0.8, abs(width))), width)
    return strand(crown_point(cx, cy, rad * r, theta), rot, length, width, style, color, shape, band)


def hairdo(a, crown):
    S = lambda *p, **k: rooted(*p, crown=crown, **k)  # noqa: E731
    out = []
    n = a["name"]
    if n == "Cat":      # pink wavy pigtails with a short fringe
        for i, th in enumerate(range(-60, 61, 10)):
            out.append(S(th, th * 1.1, 0.95 - (i % 2) * 0.12, 1.15, 2, 4, 1 + i % 2))
        for s in (-1, 1):       # pigtails: bunches at the sides, behind the head
            for i, d in enumerate((-18, -6, 6, 18)):
                out.append(S(s * 72, s * (118 + d), 1.25 - abs(d) / 60, 1.1, 2, 4, i % 3, "back", r=0.95))
            out.append(S(s * 72, s * 100, 0.6, 1.0, 1, 7, 0, "middle", r=0.95))   # purple hair tie
        for th in (-24, -8, 8, 24):
            out.append(S(th, 180 + th * 0.6, 0.62, 1.0, 2, 4, 0, "front"))
        for th in (-45, -30, 30, 45):
            out.append(S(th, th * 1.4, 0.8, 1.0, 2, 4, 2, "back", r=0.9))
    elif n == "Cow":    # a bun of ginger curls on top
        for th in range(-70, 71, 14):
            out.append(S(th, th * 1.25, 0.78, 1.0, 1, 3, 1))
        for th in (-12, 0, 12):
            out.append(S(th, th * 0.5, 1.25, 1.1, 1, 3, 0, "middle", r=0.85))
        for th in (-22, 22):
            out.append(S(th, th * 0.8, 1.05, 1.0, 1, 3, 2, "middle", r=0.9))
        for th in (-50, -30, 30, 50):
            out.append(S(th, th * 1.5, 1.0, 1.0, 1, 3, 2, "back", r=0.9))
        for th in (-34, -18, 0, 18, 34):
            out.append(S(th, 180 + th * 0.4, 0.6, 0.9, 1, 3, 1, "front"))
        out.append(S(0, 0, 0.7, 1.0, 0, 6, 1, "middle", r=1.0))       # a green sprout bow
    elif n == "Deer":   # side-swept brown fringe and long straight side locks
        for th in range(-60, 61, 12):
            out.append(S(th, th * 0.9 + 12, 0.95, 1.0, 0, 1, 1))
        for th in (-30, -16, -2, 12):
            out.append(S(th, 205 + th * 0.3, 0.7, 1.0, 0, 1, 0, "front"))
        for s in (-1, 1):
            for i, th in enumerate((78, 90, 100)):
                out.append(S(s * th, s * 165, 1.3 - i * 0.1, 1.0, 0, 1, 1, "back", r=1.0))
            out.append(S(s * 70, s * 150, 1.05, 1.0, 0, 2, 0, "middle"))   # a blond streak
        for th in (-45, -25, 25, 45):
            out.append(S(th, th * 1.3, 1.1, 1.0, 0, 1, 2, "back", r=0.9))
    elif n == "Dog":    # a tall blue quiff
        for i, th in enumerate(range(-50, 51, 10)):
            out.append(S(th, -10 + th * 0.45, 1.3 - abs(th) / 110, 1.0, 0, 5, i % 2))
        for th in (-20, 0, 20):
            out.append(S(th, -28 + th * 0.3, 1.4, 1.15, 2, 5, 2, "back", r=0.85))
        for s in (-1, 1):
            for th in (65, 80):
                out.append(S(s * th, s * th * 1.5, 0.7, 1.0, 0, 5, 1))
            out.append(S(s * 90, s * 150, 0.75, 1.0, 0, 5, 0, "back"))
        for th in (-14, 4):
            out.append(S(th, 168, 0.7, 1.0, 2, 5, 2, "front"))
        for th in (-35, 35):
            out.append(S(th, th * 1.2, 0.9, 1.0, 0, 2, 0, "middle", r=0.95))   # blond tips
    elif n == "Elephant":   # a purple wavy bob
        for i, th in enumerate(range(-84, 85, 12)):
            out.append(S(th, th * 1.35, 1.0 - (i % 2) * 0.15, 1.15, 2, 7, 1 + i % 2))
        for s in (-1, 1):
            for th in (86, 100):
                out.append(S(s * th, s * 165, 1.2, 1.05, 2, 7, 1, "back"))
        for th in (-36, -18, 0, 18, 36):
            out.append(S(th, 180 + th * 0.35, 0.66, 1.0, 2, 7, 0, "front"))
        for th in (-56, -28, 28, 56):
            out.append(S(th, th * 1.6, 1.2, 1.0, 2, 7, 2, "back", r=0.85))
        out.append(S(-40, 40, 0.6, 1.0, 1, 4, 1, "middle"))    # a pink curl clip
    elif n == "Horse":  # long blond hair with a straight fringe
        for th in range(-66, 67, 12):
            out.append(S(th, th * 1.2, 0.9, 1.0, 0, 2, 1))
        for th in range(-32, 33, 16):
            out.append(S(th, 180 + th * 0.15, 0.68, 1.0, 0, 2, 0, "front"))
        for s in (-1, 1):
            for i, th in enumerate((74, 86, 98, 110)):
                out.append(S(s * th, s * (158 + i * 4), 1.4 - i * 0.05, 1.05, 0, 2, i % 2 + 1, "back"))
        for th in (-40, 0, 40):
            out.append(S(th, th * 1.4, 1.2, 1.0, 2, 2, 2, "back", r=0.85))
    elif n == "Giraffe":    # a round green afro of curls
        for th in range(-84, 85, 12):
            out.append(S(th, th * 1.15, 0.92, 1.1, 1, 6, 1))
        for th in range(-60, 61, 20):
            out.append(S(th, th * 1.1, 1.2, 1.15, 1, 6, 2, "back", r=0.85))
        for th in (-20, 0, 20):
            out.append(S(th, 180 + th * 0.5, 0.6, 1.0, 1, 6, 0, "front"))
        for th in (-46, 46):
            out.append(S(th, th, 0.7, 1.0, 1, 2, 0, "middle", r=0.9))     # blond curls
    elif n == "Hare":   # ginger braids over the shoulders between the long ears
        for th in range(-44, 45, 11):
            out.append(S(th, th * 1.3, 0.8, 1.0, 2, 3, 0))
        for s in (-1, 1):
            for i in range(3):      # a braid: three locks in a chain down the side
                out.append(S(s * (78 + i * 9), s * (150 + i * 5), 1.0, 0.95, 1, 3, i % 2, "back", r=1.0 + i * 0.05))
            out.append(S(s * 62, s * 120, 0.8, 1.0, 2, 3, 1, "middle"))
            out.append(S(s * 74, s * 100, 0.55, 1.0, 1, 4, 0, "middle"))    # pink bobbles
        for th in (-16, 0, 16):
            out.append(S(th, 180 + th * 0.8, 0.6, 1.0, 2, 3, 2, "front"))
        for th in (-28, 28):
            out.append(S(th, th * 1.6, 1.0, 1.0, 2, 3, 2, "back", r=0.9))
    elif n == "Hippo":  # a black spiky mohawk with teal tips
        for i, th in enumerate(range(-30, 31, 10)):
            out.append(S(th, th * 0.35, 1.35 - abs(th) / 100, 0.9, 0, 0, 0))
        for th in (-24, -8, 8, 24):
            out.append(S(th, th * 0.3, 1.45, 0.85, 0, 5, 0, "back", r=0.9))
        for s in (-1, 1):
            for th in (45, 60, 75):
                out.append(S(s * th, s * th * 1.3, 0.65, 0.9, 0, 0, 1))
            out.append(S(s * 88, s * 150, 0.6, 0.9, 0, 0, 1, "back"))
        for th in (-6, 8):
            out.append(S(th, 190 - th, 0.6, 0.9, 0, 0, 2, "front"))
        for th in (-40, 40):
            out.append(S(th, th * 1.4, 0.95, 0.9, 0, 5, 2, "back", r=0.85))
    elif n == "Fox":    # a blond wavy side parting with a purple streak
        for i, th in enumerate(range(-70, 71, 10)):
            rot = th * 1.25 + (20 if th > 0 else 0)
            out.append(S(th, rot, 1.0 - (i % 2) * 0.14, 1.12, 2, 2, 1 + i % 2))
        for th in (-10, 6, 22, 38):
            out.append(S(th, 150 + th * 0.3, 0.72, 1.0, 2, 2, 2, "front"))
        out.append(S(-20, 200, 0.62, 1.0, 2, 7, 0, "front"))
        for s in (-1, 1):
            for th in (82, 96):
                out.append(S(s * th, s * 160, 1.15, 1.0, 2, 2, 1, "back"))
        for th in (-50, -25, 25, 50):
            out.append(S(th, th * 1.4, 1.15, 1.0, 2, 2, 0, "back", r=0.9))
    return {"strands": out}


# ---------------------------------------------------------------- pieces
def icon(a):
    """The head with ears and a happy face in a round badge; the head is the same size in every icon and
    whatever reaches past the badge (long ears) is cut by its rim."""
    sc = a.get("icon_s", 0.34)
    dy = a.get("icon_dy", 24)
    content = Pic(0.62 / sc)
    for s in (-1, 1):
        a["ear_fn"](content, a, s)
    a["head"](content, a)
    eyes(content, a, False)
    mouth_at(content, a, "happy")
    pic = Pic()
    rim = ellipse_path(0, 0, 104, 104)
    pic.path(rim, a["badge"], sw=0, stroke=None)
    pic.glow(-34, -42, 74, WHITE, 0.6)
    cid = pic.clip(ellipse_path(0, 0, 102, 102))
    pic.defs += content.defs
    pic.el.append('<g clip-path="url(#%s)"><g transform="translate(0 %s) scale(%.4f)">%s</g></g>'
                  % (cid, num(dy - HC_Y * sc), sc, "\n".join(content.el)))
    pic.path(rim, "none", sw=6)
    box = (-114, -114, 114, 114)
    return pic, box


def build(a):
    name = a["name"]
    folder = os.path.join(PICTURES, name)
    head_y = HEAD_Y - a.get("neck", 0)

    b = Pic()
    body(b, a)
    bbox = b.box(symmetric=True, bottom=0)
    write_piece(folder, "Body", b, bbox, pivot_of(bbox, 0, 0))

    h = Pic()
    a["head"](h, a)
    hbox = h.box(symmetric=True)
    write_piece(folder, "Head", h, hbox, pivot_of(hbox, 0, 0))

    ears = {}
    for piece, s in (("EarLeft", -1), ("EarRight", 1)):
        e = Pic()
        root = a["ear_fn"](e, a, s)
        ebox = e.box()
        write_piece(folder, piece, e, ebox, pivot_of(ebox, *root))
        ears[piece] = root

    eo, ec = Pic(), Pic()
    eyes(eo, a, False)
    eyes(ec, a, True)
    ebox = union(eo.box(), ec.box())
    ecen = ((ebox[0] + ebox[2]) / 2, (ebox[1] + ebox[3]) / 2)
    write_piece(folder, "Eyes", eo, ebox, [0.5, 0.5])
    write_piece(folder, "EyesClosed", ec, ebox, [0.5, 0.5])

    mouths = {}
    for piece, kind in (("Mouth", "closed"), ("MouthOpen", "open"), ("MouthHappy", "happy")):
        m = Pic()
        mouth_at(m, a, kind)
        mouths[piece] = m
    mbox = union(*(m.box() for m in mouths.values()))
    # keep the box centred on the mouth's axis so the three line up by their centre
    mx = a.get("mouth_x", 0)
    half = max(mx - mbox[0], mbox[2] - mx)
    mbox = (math.floor(mx - half), mbox[1], math.ceil(mx + half), mbox[3])
    mcen = ((mbox[0] + mbox[2]) / 2, (mbox[1] + mbox[3]) / 2)
    for piece, m in mouths.items():
        write_piece(folder, piece, m, mbox, [0.5, 0.5])

    ic, ibox = icon(a)
    write_piece(folder, "Icon", ic, ibox, [0.5, 0.5])

    sp = "Characters/%s/" % name
    pieces = [
        {"name": "Body", "sprite": sp + "Body", "parent": None, "position": [0, 0], "sortingOrder": 0},
        {"name": "Head", "sprite": sp + "Head", "parent": "Body", "position": world(0, head_y), "sortingOrder": 10},
        {"name": "EarLeft", "sprite": sp + "EarLeft", "parent": "Head", "position": world(*ears["EarLeft"]),
         "sortingOrder": 9},
        {"name": "EarRight", "sprite": sp + "EarRight", "parent": "Head", "position": world(*ears["EarRight"]),
         "sortingOrder": 9},
        {"name": "Eyes", "sprite": sp + "Eyes", "parent": "Head", "position": world(*ecen), "sortingOrder": 12},
        {"name": "EyesClosed", "sprite": sp + "EyesClosed", "parent": "Head", "position": world(*ecen),
         "sortingOrder": 12, "active": False},
        {"name": "Mouth", "sprite": sp + "Mouth", "parent": "Head", "position": world(*mcen), "sortingOrder": 12},
        {"name": "MouthOpen", "sprite": sp + "MouthOpen", "parent": "Head", "position": world(*mcen),
         "sortingOrder": 12, "active": False},
        {"name": "MouthHappy", "sprite": sp + "MouthHappy", "parent": "Head", "position": world(*mcen),
         "sortingOrder": 12, "active": False},
    ]
    crown_c = world(0, head_y + CROWN_Y)
    crown = {"center": crown_c, "radius": round(CROWN_R / PPU, 4)}
    layout = {"pieces": pieces, "crown": crown, "markers": {"forward": -0.3, "center": 0.0}}
    res = os.path.join(LAYOUTS, name)
    write_text(os.path.join(res, "Layout.json"), dump_pieces(layout))
    write_text(os.path.join(res, "Hairdo.json"), dump_pieces(hairdo(a, (crown_c, CROWN_R / PPU))))


def main():
    for a in ANIMALS:
        build(a)
    print("wrote %d animals under %s and %s" % (len(ANIMALS), PICTURES, LAYOUTS))


if __name__ == "__main__":
    main()
