"""The drawing kit of the animal cast: both halves (animals_a.py: animals 0-9, animals_b.py: 10-19) draw
their pieces with it and write them the same way.

    from cast import Pic, P, write_piece, pivot_of, dump_pieces, strand, crown_point

    pic = Pic()                      # k scales every stroke (the icons draw smaller with bolder lines)
    pic.path(P("M", 0, 0, "Q", 40, -30, 80, 0, "Z"), PINK)      # outlined in OUTLINE, pic.big() wide
    pic.ellipse(0, -40, 30, 20, WHITE, sw=pic.small())          # an ellipse drawn as a Bezier path
    pic.oval(0, -40, 30, 20, WHITE, rot=15)                     # an SVG <ellipse> element
    box = pic.box(symmetric=True)    # what it drew plus a 4 px margin, whole pixels
    write_piece(folder, "Head", pic, box, pivot_of(box, 0, 0))  # Head.svg + Head.sprite

Frame: pixels at the 1080p size (540 per world unit), y down. Each picture keeps the box of what it
draws (strokes included), so a piece's picture box, pivot and layout position follow from its drawing.
Paths use absolute commands (and the lower-case q of the wool curls), so their number pairs are points
(control points included) and the box of those points holds the curve.
"""
import json
import math
import os
import re

from artkit import ART, OUTLINE, PPU, RESOURCES, num, write_text

PICTURES = os.path.join(ART, "Characters")        # <Name>/<Piece>.svg + .sprite
LAYOUTS = os.path.join(RESOURCES, "Characters")   # <Name>/Layout.json + Hairdo.json
MARGIN = 4   # transparent px around every piece's outline


# ---------------------------------------------------------------- paths
_TOKEN = re.compile(r"[MLQCZ]|-?\d+(?:\.\d+)?")
_NUMBER = re.compile(r"-?\d+(?:\.\d+)?")


def path_points(d):
    """Every number pair of a path as a point."""
    nums = [float(t) for t in _NUMBER.findall(d)]
    return list(zip(nums[0::2], nums[1::2]))


def P(*cmds, digits=2):
    """A path string from commands and numbers: P('M', x, y, 'C', x1, y1, x2, y2, x, y, ..., 'Z')."""
    return " ".join(t if isinstance(t, str) else num(t, digits) for t in cmds)


def mirror(d, digits=2):
    """The path mirrored about x = 0 (left and right pairs are drawn from one side)."""
    out, expect_x = [], True
    for t in _TOKEN.findall(d):
        if t in "MLQCZ":
            out.append(t)
            expect_x = True
            continue
        v = float(t)
        out.append(num(-v if expect_x else v, digits))
        expect_x = not expect_x
    return " ".join(out)


def smooth(pts, closed=True, tension=1.0, digits=2):
    """A smooth curve through points (Catmull-Rom turned into cubic Beziers)."""
    n = len(pts)
    d = ["M", num(pts[0][0], digits), num(pts[0][1], digits)]
    for i in range(n) if closed else range(n - 1):
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[i]
        p1, p2 = pts[i], pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d += ["C"] + [num(v, digits) for v in (c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])]
    if closed:
        d.append("Z")
    return " ".join(d)


def ellipse_path(cx, cy, rx, ry, digits=2):
    k = 0.5523
    return P("M", cx - rx, cy, "C", cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry,
             "C", cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy,
             "C", cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry,
             "C", cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy, "Z", digits=digits)


def symmetric(top, segs, close=True, digits=2):
    """A left-right symmetric path: `segs` are cubic segments (c1, c2, p) running down the right side
    from `top` (on the axis) to a point on the axis; the left side is their mirror."""
    d = P("M", *top, digits=digits)
    for c1, c2, p in segs:
        d += " " + P("C", *c1, *c2, *p, digits=digits)
    pts = [top] + [s[2] for s in segs]
    for i in range(len(segs) - 1, -1, -1):
        c1, c2, _ = segs[i]
        p = pts[i]
        d += " " + P("C", -c2[0], c2[1], -c1[0], c1[1], -p[0], p[1], digits=digits)
    return d + (" Z" if close else "")


def polygon(pts, close=True, digits=2):
    d = "M " + " L ".join(P(x, y, digits=digits) for x, y in pts)
    return d + (" Z" if close else "")


# ---------------------------------------------------------------- pictures
_ids = [0]


def uid(prefix):
    """An id no other def of the run has, so that pieces can be nested into one picture (the icon)."""
    _ids[0] += 1
    return "%s%d" % (prefix, _ids[0])


class Pic:
    """One piece's SVG elements and defs, with the box of what they draw."""

    def __init__(self, k=1.0, digits=2):
        self.el, self.defs = [], []
        self.bb = [math.inf, math.inf, -math.inf, -math.inf]
        self.k = k              # stroke width multiplier
        self.digits = digits    # decimals written for coordinates

    def n(self, v):
        return num(v, self.digits)

    # the stroke widths of the look
    def big(self):
        return 6 * self.k

    def small(self):
        return 4 * self.k

    def detail(self):
        return 3 * self.k

    def grow(self, pts, pad):
        for x, y in pts:
            self.bb[0] = min(self.bb[0], x - pad)
            self.bb[1] = min(self.bb[1], y - pad)
            self.bb[2] = max(self.bb[2], x + pad)
            self.bb[3] = max(self.bb[3], y + pad)

    def _stroke(self, stroke, sw):
        return ' stroke="%s" stroke-width="%s"' % (stroke, self.n(sw)) if sw > 0 and stroke else ""

    def path(self, d, fill, sw=None, stroke=OUTLINE, clip=None, opacity=None, bbox=True):
        """A filled path, outlined unless stroke is None or sw is 0; clip names a clip path."""
        sw = self.big() if sw is None else sw
        a = 'd="%s" fill="%s"%s' % (d, fill or "none", self._stroke(stroke, sw))
        if clip:
            a += ' clip-path="url(#%s)"' % clip
        if opacity is not None:
            a += ' opacity="%s"' % self.n(opacity)
        self.el.append("<path %s/>" % a)
        if bbox:
            self.grow(path_points(d), sw / 2 if stroke else 0)

    def line(self, d, color, w=None, clip=None, bbox=True):
        """An unfilled stroke: inner detail lines, whiskers, closed eyes."""
        self.path(d, "none", self.detail() if w is None else w, color, clip, bbox=bbox)

    def tube(self, d, width, fill, sw=None):
        """A round-ended tube along a path (arms, tails): the outline stroke, then the fill inside it."""
        sw = self.big() if sw is None else sw
        self.line(d, OUTLINE, width + 2 * sw)
        self.line(d, fill, width)

    def ellipse(self, cx, cy, rx, ry, fill, sw=None, stroke=OUTLINE, clip=None, opacity=None, bbox=True):
        """An ellipse drawn as its Bezier path (ellipse_path)."""
        self.path(ellipse_path(cx, cy, rx, ry, self.digits), fill, sw, stroke, clip, opacity, bbox)

    def oval(self, cx, cy, rx, ry, fill, sw=None, stroke=OUTLINE, rot=0.0, extra=""):
        """An SVG <ellipse> element, turned by rot degrees about its centre (its box then is the circle
        of the larger radius)."""
        sw = self.big() if sw is None else sw
        n = self.n
        tr = ' transform="rotate(%s %s %s)"' % (n(rot), n(cx), n(cy)) if rot else ""
        self.el.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s%s%s/>' % (
            n(cx), n(cy), n(rx), n(ry), fill or "none", self._stroke(stroke, sw), extra, tr))
        hx, hy = (max(rx, ry),) * 2 if rot else (rx, ry)
        self.grow([(cx - hx, cy - hy), (cx + hx, cy + hy)], sw / 2 if stroke else 0)

    def circle(self, cx, cy, r, fill, sw=None, stroke=OUTLINE):
        self.oval(cx, cy, r, r, fill, sw, stroke)

    def puff(self, circles, fill, sw=None):
        """A union of circles (cx, cy, r) with one outline around the whole: wool, fluff."""
        sw = self.big() if sw is None else sw
        for cx, cy, r in circles:
            self.circle(cx, cy, r + sw / 2, OUTLINE, stroke=None)
        for cx, cy, r in circles:
            self.circle(cx, cy, r - sw / 2, fill, stroke=None)

    def clip(self, d):
        """Adds a clip path of the path d and returns its id."""
        cid = uid("c")
        self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
        return cid

    def glow(self, cx, cy, r, color, alpha=0.65, ry=None, bbox=False):
        """A soft radial highlight (cheeks, shine): a circle of radius r, or an ellipse r x ry."""
        gid = uid("g")
        n = self.n
        self.defs.append('<radialGradient id="%s"><stop offset="0" stop-color="%s" stop-opacity="%s"/>'
                         '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
                         % (gid, color, num(alpha), color))
        if ry is None:
            self.el.append('<circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>' % (n(cx), n(cy), n(r), gid))
        else:
            self.el.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#%s)"/>'
                           % (n(cx), n(cy), n(r), n(ry), gid))
        if bbox:
            self.grow([(cx - r, cy - (ry or r)), (cx + r, cy + (ry or r))], 0)

    def shadow(self, cx, cy, rx, ry, clip=None):
        """The soft shadow under a foot or on the seat."""
        self.ellipse(cx, cy, rx, ry, OUTLINE, sw=0, stroke=None, clip=clip, opacity=0.2, bbox=False)

    def raw(self, text, pts=()):
        """SVG text as it is, with the points it reaches."""
        self.el.append(text)
        self.grow(pts, 0)

    def add(self, other, transform=None, grow=False):
        """Another picture's elements and defs, in a group with the transform if there is one."""
        self.defs += other.defs
        body = "\n".join(other.el)
        self.el.append('<g transform="%s">%s</g>' % (transform, body) if transform else body)
        if grow:
            self.grow([other.bb[:2], other.bb[2:]], 0)

    def box(self, symmetric=False, bottom=None):
        """The box of what was drawn plus the margin, in whole pixels; symmetric: centred on x = 0;
        bottom: this y as the lower edge."""
        x0, y0, x1, y1 = self.bb
        x0, y0 = math.floor(x0 - MARGIN), math.floor(y0 - MARGIN)
        x1, y1 = math.ceil(x1 + MARGIN), math.ceil(y1 + MARGIN)
        if symmetric:
            m = max(-x0, x1)
            x0, x1 = -m, m
        if bottom is not None:
            y1 = bottom
        return x0, y0, x1, y1

    def svg(self, box):
        x0, y0, x1, y1 = box
        w, h = x1 - x0, y1 - y0
        n = self.n
        defs = "<defs>%s</defs>\n" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s %s %s %s">\n'
                '<g stroke-linejoin="round" stroke-linecap="round">\n%s%s\n</g>\n</svg>\n'
                % (n(w), n(h), n(x0), n(y0), n(w), n(h), defs, "\n".join(self.el)))


def union(*boxes):
    return (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))


# ---------------------------------------------------------------- pieces and layouts
def pivot_of(box, px, py):
    """The sprite pivot (fractions, origin bottom left) of the frame point (px, py) inside box."""
    x0, y0, x1, y1 = box
    return [round((px - x0) / (x1 - x0), 4), round((y1 - py) / (y1 - y0), 4)]


def world(px, py):
    """A frame point (px, y down) in world units (y up)."""
    return [round(px / PPU, 4), round(-py / PPU, 4)]


def write_piece(folder, piece, pic, box, pivot=None):
    """folder/piece.svg of the picture cut to box, and its sidecar with the pivot (none: the centre)."""
    write_text(os.path.join(folder, piece + ".svg"), pic.svg(box))
    write_text(os.path.join(folder, piece + ".sprite"),
               json.dumps({"pixelsPerUnit": PPU, **({"pivot": pivot} if pivot else {})}) + "\n")


def dump_pieces(obj):
    """A Layout.json or Hairdo.json text: one piece or strand per line, then the other keys."""
    key = "pieces" if "pieces" in obj else "strands"
    lines = ",\n".join("  " + json.dumps(x) for x in obj[key])
    rest = "".join(",\n \"%s\": %s" % (k, json.dumps(v)) for k, v in obj.items() if k != key)
    return "{\"%s\": [\n%s\n ]%s}\n" % (key, lines, rest)


def crown_point(cx, cy, radius, theta):
    """The point of the crown circle theta degrees from straight up, positive toward the viewer's left
    (the sense of a strand's rotation), in world units."""
    t = math.radians(theta)
    return [round(cx - math.sin(t) * radius, 4), round(cy + math.cos(t) * radius, 4)]


def strand(pivot, rot, length=1.0, width=1.0, style=0, color=0, shape=0, band="middle"):
    """One strand of a Hairdo.json."""
    return {"pivot": pivot, "rotation": round(rot, 1), "length": round(length, 2), "width": round(width, 2),
            "style": style, "color": color, "shape": shape, "band": band}
