#!/usr/bin/env python3
"""Draws the salon's working instruments, tray icons, particles, decor items and game buttons as SVG.

    python3 tools/art/instruments.py                    # writes the SVGs and .sprite sidecars
    python3 tools/art/instruments.py --preview FILE.svg # also writes a sheet of every picture

Output: assets/art/{Instruments,Tray,Particles,Decor,UI}/NAME.svg + NAME.sprite (540 px per unit,
pictures at their 1080p size). Each picture is drawn in its own coordinates, then rsvg-convert renders
it once on a large canvas so that the final canvas can be cut to the drawing plus a 4 px margin; the
pivot is a point of the drawing carried through the same placement. Needs python3 and rsvg-convert.
"""
import math
import re
import os
import struct
import subprocess
import sys
import tempfile
import zlib

from artkit import (ART, BLUE, CHARCOAL, CORAL, CREAM, GREEN, GREY, HAIR_COLOURS, LILAC, LIME, ORANGE, OUTLINE,
                    PINK, PURPLE, RED, SKY, TEAL, WHITE, YELLOW, mix, num, shade, tint, write_sprite)

OWNED = ('Instruments', 'Tray', 'Particles', 'Decor', 'UI')
STEEL = '#E4E0DC'  # grey toward white: metal parts (the sprays take HAIR_COLOURS, one per hair colour id)

MARGIN = 4


# ---------------------------------------------------------------------------------------------------
# SVG pieces

def _stroke(sw):
    if not sw:
        return ''
    return ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (OUTLINE, num(sw))


def P(d, fill, sw, extra=''):
    """A filled path with the outline."""
    return '<path d="%s" fill="%s"%s%s/>' % (d, fill, _stroke(sw), extra)


def L(d, colour, w, extra=''):
    """A line (detail, highlight) without outline."""
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round"%s/>' % (d, colour, num(w), extra))


def C(cx, cy, r, fill, sw, extra=''):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s%s/>' % (num(cx), num(cy), num(r), fill, _stroke(sw), extra)


def E(cx, cy, rx, ry, fill, sw, extra=''):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s%s/>' % (
        num(cx), num(cy), num(rx), num(ry), fill, _stroke(sw), extra)


def R(x, y, w, h, r, fill, sw, extra=''):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s%s/>' % (
        num(x), num(y), num(w), num(h), num(r), fill, _stroke(sw), extra)


def G(body, x=0, y=0, a=0, s=1, extra=''):
    t = []
    if x or y:
        t.append('translate(%s %s)' % (num(x), num(y)))
    if a:
        t.append('rotate(%s)' % num(a))
    if s != 1:
        t.append('scale(%s)' % num(s))
    tr = (' transform="%s"' % ' '.join(t)) if t else ''
    return '<g%s%s>%s</g>' % (tr, extra, ''.join(body) if isinstance(body, list) else body)


def xf(pt, x=0, y=0, a=0, s=1):
    """A point carried through G(..., x, y, a, s)."""
    px, py = pt[0] * s, pt[1] * s
    ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
    return (px * ca - py * sa + x, px * sa + py * ca + y)


def star_points(cx, cy, n, ro, ri, rot=-90):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def poly(pts, close=True):
    d = 'M ' + ' L '.join('%s,%s' % (num(x), num(y)) for x, y in pts)
    return d + (' Z' if close else '')


def twinkle_d(cx, cy, ro, ri):
    """A four-point twinkle: concave sides."""
    d = []
    for i in range(4):
        a = math.radians(-90 + 90 * i)
        b = math.radians(-90 + 90 * (i + 1))
        tip = (cx + ro * math.cos(a), cy + ro * math.sin(a))
        nxt = (cx + ro * math.cos(b), cy + ro * math.sin(b))
        mid = math.radians(-45 + 90 * i)
        ctl = (cx + ri * math.cos(mid), cy + ri * math.sin(mid))
        if i == 0:
            d.append('M %s,%s' % (num(tip[0]), num(tip[1])))
        d.append('Q %s,%s %s,%s' % (num(ctl[0]), num(ctl[1]), num(nxt[0]), num(nxt[1])))
    return ' '.join(d) + ' Z'


def heart_d(cx, cy, w):
    """A heart w wide, its centre near (cx, cy)."""
    k = w / 100.0
    pts = [(0, 38), (-50, -4), (-50, -34), (-25, -42), (0, -22), (25, -42), (50, -34), (50, -4)]
    p = [(cx + x * k, cy + y * k) for x, y in pts]
    return ('M %s,%s C %s,%s %s,%s %s,%s C %s,%s %s,%s %s,%s C %s,%s %s,%s %s,%s C %s,%s %s,%s %s,%s Z' % tuple(
        num(v) for v in (
            p[0][0], p[0][1],
            cx - 20 * k, cy + 22 * k, cx - 50 * k, cy + 8 * k, p[1][0], p[1][1],
            cx - 50 * k, cy - 52 * k, cx - 8 * k, cy - 50 * k, p[4][0], p[4][1],
            cx + 8 * k, cy - 50 * k, cx + 50 * k, cy - 52 * k, p[7][0], p[7][1],
            cx + 50 * k, cy + 8 * k, cx + 20 * k, cy + 22 * k, p[0][0], p[0][1])))


_ids = [0]


def uid(prefix):
    _ids[0] += 1
    return '%s%d' % (prefix, _ids[0])


def clipped(shape_d, inner):
    """Draws `inner` only inside the path shape_d (stripes, bands)."""
    i = uid('c')
    return '<clipPath id="%s"><path d="%s"/></clipPath><g clip-path="url(#%s)">%s</g>' % (
        i, shape_d, i, ''.join(inner) if isinstance(inner, list) else inner)


def shine(cx, cy, r, colour=WHITE, opacity=0.55):
    """The one kind of gradient allowed: a soft radial highlight (glass, water)."""
    i = uid('h')
    return ('<radialGradient id="%s"><stop offset="0" stop-color="%s" stop-opacity="%s"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
            '<circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>' % (i, colour, opacity, colour, num(cx), num(cy), num(r), i))


# ---------------------------------------------------------------------------------------------------
# PNG reading (only the alpha channel's bounding box is needed)

def _png_alpha_bbox(data):
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    pos, idat, w, h = 8, b'', 0, 0
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and ctype == 6, 'expected 8-bit RGBA'
        elif kind == b'IDAT':
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * 4
    prev = bytearray(stride)
    x0, y0, x1, y1 = w, h, -1, -1
    for y in range(h):
        ft = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if ft == 1:
            for i in range(4, stride):
                line[i] = (line[i] + line[i - 4]) & 255
        elif ft == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif ft == 3:
            for i in range(stride):
                left = line[i - 4] if i >= 4 else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif ft == 4:
            for i in range(stride):
                a = line[i - 4] if i >= 4 else 0
                b = prev[i]
                c = prev[i - 4] if i >= 4 else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if (pa <= pb and pa <= pc) else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        alpha = line[3::4]
        if any(alpha):
            xs = [i for i, v in enumerate(alpha) if v]
            x0, x1 = min(x0, xs[0]), max(x1, xs[-1])
            y0 = min(y0, y)
            y1 = y
        prev = line
    return x0, y0, x1 + 1, y1 + 1


def rsvg(svg_text, zoom=1.0):
    with tempfile.NamedTemporaryFile('w', suffix='.svg', delete=False) as t:
        t.write(svg_text)
        name = t.name
    try:
        return subprocess.run(['rsvg-convert', '--zoom', str(zoom), name], check=True,
                              capture_output=True).stdout
    finally:
        os.unlink(name)


def svg_doc(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (w, h, w, h, body))


def measure(body):
    """Bounding box (x0, y0, x1, y1) of a drawing around the origin, in its own px."""
    half, zoom = 400, 0.5
    png = rsvg(svg_doc(2 * half, 2 * half, G(body, half, half)), zoom)
    x0, y0, x1, y1 = _png_alpha_bbox(png)
    assert x1 > x0, 'empty drawing'
    assert x0 > 0 and y0 > 0 and x1 < 2 * half * zoom and y1 < 2 * half * zoom, 'drawing too large'
    # half-resolution pixels: widen by one on each side
    return ((x0 - 1) / zoom - half, (y0 - 1) / zoom - half, (x1 + 1) / zoom - half, (y1 + 1) / zoom - half)


# ---------------------------------------------------------------------------------------------------
# pictures

PICTURES = []  # (path, w, h, body, pivot or None, size note)


def picture(path, draw, pivot=None, a=0, size=None, sw=6.0):
    """draw(sw_local) -> (svg body, {name: local point}). The drawing is rotated by a and scaled so that
    its larger side is `size` px (or left at scale 1); outlines stay sw px wide at 1080p. pivot names a
    point of the drawing ('centre' or None: the canvas centre)."""
    s = 1.0
    if size:
        body, _ = draw(sw)
        x0, y0, x1, y1 = measure(G(body, a=a))
        s = size / max(x1 - x0, y1 - y0)
        for _ in range(2):  # outlines change with the scale; settle it
            body, _ = draw(sw / s)
            x0, y0, x1, y1 = measure(G(body, a=a, s=s))
            s *= size / max(x1 - x0, y1 - y0)
    body, points = draw(sw / s)
    x0, y0, x1, y1 = measure(G(body, a=a, s=s))
    w = int(math.ceil(x1 - x0)) + 2 * MARGIN
    h = int(math.ceil(y1 - y0)) + 2 * MARGIN
    ox = MARGIN - x0 + ((w - 2 * MARGIN) - (x1 - x0)) / 2
    oy = MARGIN - y0 + ((h - 2 * MARGIN) - (y1 - y0)) / 2
    piv = None
    if pivot and pivot != 'centre':
        px, py = xf(points[pivot], ox, oy, a, s)
        piv = [round(px / w, 4), round(1 - py / h, 4)]
    PICTURES.append((path, w, h, G(body, ox, oy, a, s), piv))


def write_all():
    for path, w, h, body, piv in PICTURES:
        write_sprite(os.path.join(ART, path), svg_doc(w, h, body), {'pivot': piv} if piv else None)


def remove_stale():
    made = {p for p, *_ in PICTURES}
    for top in OWNED:
        base = os.path.join(ART, top)
        for dirpath, _, files in os.walk(base):
            for n in files:
                rel = os.path.relpath(os.path.join(dirpath, n), ART)
                stem, ext = os.path.splitext(rel)
                if ext in ('.svg', '.sprite') and stem not in made:
                    os.unlink(os.path.join(dirpath, n))


def write_preview(out, tops=OWNED, cols=10):
    """Every picture at its 1080p size on a table-coloured sheet, with its pivot marked."""
    cell_w, cell_h, gap = 270, 290, 10
    rows = []
    groups = {}
    for pic in PICTURES:
        groups.setdefault(pic[0].split('/')[0], []).append(pic)
    y, parts = 20, []
    for top in tops:
        pics = groups.get(top, [])
        parts.append('<text x="20" y="%d" font-family="sans-serif" font-size="26" fill="%s">%s</text>'
                     % (y + 24, OUTLINE, top))
        y += 40
        for i, (path, w, h, body, piv) in enumerate(pics):
            cx = 20 + (i % cols) * (cell_w + gap)
            cy = y + (i // cols) * (cell_h + gap)
            bg = '#F3E2C7' if (i // cols + i) % 2 == 0 else '#E9D3B3'
            parts.append(R(cx, cy, cell_w, cell_h - 30, 10, bg, 0))
            px, py = cx + (cell_w - w) / 2, cy + (cell_h - 30 - h) / 2
            parts.append(R(px, py, w, h, 0, 'none', 0, ' stroke="#C9B79C" stroke-width="1" stroke-dasharray="4 4"'))
            parts.append('<svg x="%s" y="%s" width="%d" height="%d" viewBox="0 0 %d %d" overflow="hidden">%s</svg>'
                         % (num(px), num(py), w, h, w, h, body))
            if piv:
                mx, my = px + piv[0] * w, py + (1 - piv[1]) * h
                parts.append(C(mx, my, 4, '#FF00FF', 0))
            parts.append('<text x="%d" y="%d" font-family="sans-serif" font-size="14" fill="%s">%s %dx%d</text>'
                         % (cx + 4, cy + cell_h - 12, OUTLINE, path.split('/', 1)[1], w, h))
        y += ((len(pics) + cols - 1) // cols) * (cell_h + gap) + 10
    width = 20 + cols * (cell_w + gap) + 10
    with open(out, 'w') as fh:
        fh.write(svg_doc(width, y + 10, R(0, 0, width, y + 10, 0, '#FBF3E6', 0) + '\n'.join(parts)))


# ---------------------------------------------------------------------------------------------------
# instruments: each draw function takes the outline width and `simple` (the tray icon's bolder version)
# and answers (svg body, named points) in its own upright coordinates

def shower(sw, simple=False):
    s = []
    hose = GREY
    s.append(R(-12, -206, 24, 46, 7, hose, sw))
    if not simple:
        for y in (-194, -183, -172):
            s.append(L('M -7,%d H 7' % y, shade(hose, 0.3), 3))
    s.append(R(-18, -172, 36, 122, 18, SKY, sw))
    s.append(L('M -8,-158 V -78', tint(SKY, 0.6), 7))
    s.append(R(-25, -66, 50, 20, 9, BLUE, sw))
    head = 'M -62,0 C -62,-28 -38,-56 -16,-56 L 16,-56 C 38,-56 62,-28 62,0 Z'
    s.append(P(head, SKY, sw))
    s.append(L('M -44,-14 C -42,-30 -30,-42 -16,-45', tint(SKY, 0.6), 7))
    s.append(E(0, 0, 62, 16, '#F4FBFF', sw))
    holes = [(-36, 0), (-12, -5), (12, -5), (36, 0), (-22, 6), (0, 7), (22, 6), (0, -7)]
    if simple:
        holes = [(-30, 0), (0, -4), (30, 0), (-14, 6), (14, 6)]
    for x, y in holes:
        s.append(C(x, y, 4.5 if simple else 3.8, shade(SKY, 0.35), 0))
    return s, {'grip': (0, -112), 'face': (0, 0)}


def _wide(d, k):
    return re.sub(r'(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)', lambda m: '%s,%s' % (num(float(m.group(1)) * k), m.group(2)), d)


def shampoo(sw, simple=False):
    k = 1.3 if simple else 1.0
    s = []
    s.append(R(-28, -128, 56, 38, 11, PURPLE, sw))
    s.append(P('M -12,-126 L -8,-152 Q 0,-158 8,-152 L 12,-126 Z', PURPLE, sw))
    body = ('M -46,-96 C -56,-96 -58,-84 -56,-70 C -50,-30 -62,30 -56,72 C -54,90 -40,98 -24,98 '
            'L 24,98 C 40,98 54,90 56,72 C 62,30 50,-30 56,-70 C 58,-84 56,-96 46,-96 Z')
    s.append(P(_wide(body, k), PINK, sw))
    s.append(L(_wide('M -38,-78 C -34,-40 -44,10 -40,62', k), tint(PINK, 0.55), 9))
    s.append(R(-32 * k, -38, 64 * k, 76, 18, CREAM, sw if simple else sw * 0.7))
    for x, y, r in ((-6, 8, 15), (13, -14, 10), (12, 18, 7)):
        s.append(C(x, y, r, tint(SKY, 0.45), 0, ' stroke="%s" stroke-width="3"' % shade(SKY, 0.2)))
        s.append(C(x - r * 0.35, y - r * 0.35, r * 0.28, WHITE, 0))
    if not simple:
        s.append(L('M -12,-112 H 12', shade(PURPLE, 0.3), 3))
    return s, {'grip': (0, 10)}


def scissors_half(sw, a, simple):
    s = []
    ring = CORAL
    blade = 'M -11,2 C -14,-46 -9,-96 0,-132 C 9,-96 14,-46 11,2 Z'
    s.append(P('M -10,-4 L -10,38 L 10,38 L 10,-4 Z', ring, sw))
    rd = 'M 0,40 m -30,30 a 30,30 0 1 0 60,0 a 30,30 0 1 0 -60,0 Z M 0,70 m -15,0 a 15,15 0 1 1 30,0 a 15,15 0 1 1 -30,0 Z'
    s.append(P(rd, ring, sw, ' fill-rule="evenodd"'))
    if not simple:
        s.append(L('M -20,56 C -14,48 -6,46 2,46', tint(ring, 0.45), 5))
    s.append(P(blade, STEEL, sw))
    s.append(L('M 0,-18 C 2,-58 1,-96 0,-118', shade(STEEL, 0.18), 3))
    return G(s, a=a)


def scissors(sw, simple=False, closed=False):
    a = 5 if closed else 21
    s = [scissors_half(sw, -a, simple), scissors_half(sw, a, simple)]
    s.append(C(0, 0, 9, GREY, sw * 0.8))
    s.append(C(0, 0, 2.5, shade(GREY, 0.4), 0))
    return s, {'pivot': (0, 0)}


def comb(sw, simple=False, colour=TEAL):
    s = []
    teeth = range(-104, 44, 15 if simple else 12)
    for x in teeth:
        s.append(R(x - 4.5, -20, 9, 56, 4.5, colour, sw * 0.75 if not simple else sw))
    spine = ('M -118,-30 Q -118,-46 -102,-46 L 108,-46 Q 124,-46 124,-30 L 124,6 Q 124,22 108,22 '
             'L 70,22 Q 60,22 56,12 Q 52,-6 40,-8 L -102,-8 Q -118,-8 -118,-30 Z')
    s.append(P(spine, colour, sw))
    s.append(L('M -104,-34 H 104', tint(colour, 0.5), 6))
    if not simple:
        s.append(L('M 78,-4 Q 100,-4 108,2', shade(colour, 0.25), 3))
    return s, {'grip': (0, -20)}


def towel(sw, simple=False):
    """A hand towel folded in two, hanging from the corner the fingers pinch."""
    s = []
    shape = ('M 0,0 C -30,30 -62,62 -96,92 C -90,118 -64,150 -34,178 C -14,196 0,206 12,222 '
             'C 30,200 56,170 78,140 C 90,124 100,108 104,92 C 70,64 34,30 0,0 Z')
    s.append(P(shape, SKY, 0))
    inner = []
    for off, c, w in ((22, WHITE, 12), (40, BLUE, 7)):
        inner.append(L('M %d,%d C %d,%d %d,%d %d,%d' % (-96 + off * 0.7, 92 - off * 0.7, -70 + off * 0.7, 130 - off * 0.4,
                                                       -30 + off * 0.3, 170 - off * 0.8, 12, 222 - off * 1.3), c, w))
        inner.append(L('M %d,%d C %d,%d %d,%d %d,%d' % (12, 222 - off * 1.3, 40 - off * 0.3, 184 - off * 0.8,
                                                       80 - off * 0.5, 140 - off * 0.5, 104 - off * 0.7, 92 - off * 0.7), c, w))
    if not simple:
        for d in ('M 0,12 C -6,70 -4,130 6,200', 'M 4,12 C 24,60 44,100 58,150', 'M -4,12 C -28,56 -50,84 -70,104'):
            inner.append(L(d, shade(SKY, 0.2), 3))
        for x, y in ((-40, 80), (30, 70), (-10, 130), (50, 112), (-56, 116)):
            inner.append(C(x, y, 2.5, tint(SKY, 0.45), 0))
    s.append(clipped(shape, inner))
    s.append(P(shape, 'none', sw))
    s.append(P('M 0,4 C -10,-6 -8,-22 4,-24 C 16,-20 14,-6 0,4 Z', SKY, sw))
    return s, {'corner': (3, -8)}


def towel_folded(sw, simple=True):
    s = []
    # a stack of two folded towels
    s.append(R(-76, -6, 152, 44, 16, PINK, sw))
    s.append(L('M -60,30 H 60', WHITE, 7))
    s.append(R(-70, -62, 140, 56, 18, SKY, sw))
    s.append(clipped('M -70,-62 H 70 V -6 H -70 Z', [L('M -80,-22 H 80', WHITE, 10), L('M -80,-10 H 80', BLUE, 6)]))
    s.append(R(-70, -62, 140, 56, 18, 'none', sw))
    return s, {}


def hairdryer(sw, simple=False):
    s = []
    body_col, nozzle = PINK, shade(PINK, 0.22)
    s.append(R(-4, 90, 18, 22, 6, GREY, sw))
    handle = 'M -18,-60 L 30,-60 L 38,70 Q 40,96 16,96 L 6,96 Q -16,96 -14,70 Z'
    s.append(P(handle, body_col, sw))
    s.append(R(0, -28, 18, 30, 8, YELLOW, sw * 0.8))
    s.append(P('M -52,-120 L -122,-110 Q -132,-108 -132,-98 L -132,-70 Q -132,-60 -122,-58 L -52,-48 Z', nozzle, sw))
    if not simple:
        s.append(L('M -118,-100 V -68', shade(nozzle, 0.25), 3))
    s.append(R(-62, -132, 150, 96, 48, body_col, sw))
    s.append(L('M -38,-114 H 48', tint(body_col, 0.55), 9))
    s.append(E(86, -84, 18, 40, CREAM, sw))
    for dy in (-18, -6, 6, 18):
        s.append(L('M 82,%d H 92' % (-84 + dy), shade(CREAM, 0.35), 3))
    return s, {'grip': (10, 30)}


def curl_pattern(kind, simple):
    w = 5 if simple else 4
    if kind == 0:  # straight
        return [L('M -7,-22 V 42', WHITE, w), L('M 7,-22 V 42', WHITE, w)]
    if kind == 1:  # tight curls: little loops
        d = 'M 0,-24'
        for i in range(4):
            y = -24 + i * 16
            d += ' C 14,%d 10,%d 0,%d C -10,%d -12,%d 0,%d' % (y, y + 12, y + 10, y + 8, y + 16, y + 16)
        return [L(d, WHITE, w)]
    d = 'M 0,-24'  # waves
    for i in range(2):
        y = -24 + i * 32
        d += ' C 14,%d 14,%d 0,%d C -14,%d -14,%d 0,%d' % (y + 4, y + 12, y + 16, y + 20, y + 28, y + 32)
    return [L(d, WHITE, w)]


CURLER_COLOURS = [BLUE, CORAL, PURPLE]


def curler(sw, simple=False, kind=0):
    col = CURLER_COLOURS[kind]
    s = []
    s.append(R(-8, 58, 16, 24, 6, GREY, sw))
    s.append(R(-16, -206, 32, 22, 11, shade(col, 0.1), sw))
    s.append(R(-14, -196, 28, 152, 14, STEEL, sw))
    if not simple:
        for y in (-170, -140, -110, -80):
            s.append(L('M -6,%d H 6' % y, shade(STEEL, 0.15), 3))
    s.append(P('M 12,-186 Q 22,-186 22,-176 L 24,-66 Q 40,-56 44,-40 Q 34,-36 22,-46 L 8,-56 L 8,-180 Q 8,-186 12,-186 Z',
               col, sw))
    if simple:
        s.append(R(-30, -50, 60, 118, 26, col, sw))
        s.append(R(-24, -60, 48, 18, 8, shade(col, 0.25), sw))
        s.append(G(curl_pattern(kind, simple), 0, 4, s=1.35))
    else:
        s.append(R(-24, -50, 48, 118, 22, col, sw))
        s.append(R(-20, -58, 40, 16, 7, shade(col, 0.25), sw))
        s.extend(curl_pattern(kind, simple))
    return s, {'grip': (0, 14)}


def extension(sw, simple=False):
    s = []
    t = 16 if simple else 11
    stick = 'M %d,-118 L %d,-118 L %d,84 Q %d,96 0,96 Q %d,96 %d,84 Z' % (-t, t, t + 1, t + 1, -t - 1, -t - 1)
    s.append(P(stick, LILAC, 0))
    s.append(clipped(stick, [L('M -20,%d L 20,%d' % (y + 14, y), WHITE, 7) for y in range(-120, 100, 26)]))
    s.append(P(stick, 'none', sw))
    s.append(R(-t - 5, -124, 2 * t + 10, 16, 7, PURPLE, sw))
    pts = star_points(0, -160, 5, 62 if simple else 54, 30 if simple else 26)
    s.append(P(poly(pts), YELLOW, sw))
    s.append(L('M -14,-178 Q -6,-190 4,-190', tint(YELLOW, 0.6), 7))
    for x, y, r in ((-66, -212, 16), (58, -226, 12), (60, -112, 10)) if not simple else ((-62, -214, 15),):
        s.append(P(twinkle_d(x, y, r, r * 0.32), tint(YELLOW, 0.5), sw * 0.6))
    return s, {'grip': (0, 40)}


def spray(sw, simple=False, colour='#FF8FC0'):
    hw, bot = (58, 74) if simple else (46, 98)  # the tray's can is chubbier
    s = []
    s.append(R(-12, -120, 24, 20, 6, STEEL, sw))
    s.append(R(-34, -112, 24, 12, 5, STEEL, sw))  # the nozzle, pointing left
    s.append(C(-34, -106, 3.5, OUTLINE, 0))
    s.append(R(-24, -104, 48, 26, 9, WHITE, sw))
    s.append(P('M %d,-64 C %d,-92 %d,-92 %d,-64 Z' % (-hw, -hw, hw, hw), STEEL, sw))
    can = 'M %d,-72 L %d,-72 L %d,%d Q %d,%d %d,%d L %d,%d Q %d,%d %d,%d Z' % (
        -hw, hw, hw, bot - 16, hw, bot, hw - 16, bot, -hw + 16, bot, -hw, bot, -hw, bot - 16)
    s.append(P(can, colour, 0))
    by0, by1 = (-26, 30) if simple else (-24, 36)
    band = [L('M %d,-62 V %d' % (-hw + 6, bot - 12), tint(colour, 0.42), 9),
            R(-hw - 10, by0, 2 * hw + 20, by1 - by0, 0, WHITE, 0)]
    sym = shade(colour, 0.18) if colour != HAIR_COLOURS[0] else colour
    k = 1.25 if simple else 1.0
    band.append(G(L('M -22,18 C -14,-18 4,-12 2,4 C 0,18 18,22 24,-6', sym, 8), 0, (by0 + by1) / 2 - 6 * k, s=k))
    band.append(L('M %d,%d V %d' % (hw - 6, bot - 28, bot - 12), shade(colour, 0.2), 5))
    s.append(clipped(can, band))
    s.append(P(can, 'none', sw))
    s.append(L('M %d,%d H %d M %d,%d H %d' % (-hw, by0, hw, -hw, by1, hw), OUTLINE, sw * 0.6))
    return s, {'grip': (0, 0)}


def with_args(fn, **kw):
    return lambda sw: fn(sw, **kw)


SPRAY_NAMES = ['Spray_%d' % i for i in range(8)]
CURLERS = ['CurlerDirect', 'CurlerSuperWave', 'CurlerWave']


def build_instruments():
    size = 243  # ~0.45 units
    picture('Instruments/Shower', shower, 'grip', a=24, size=size)
    picture('Instruments/Shampoo', shampoo, 'grip', a=200, size=size)
    picture('Instruments/Scissors', scissors, 'pivot', a=-38, size=size)
    picture('Instruments/ScissorsClosed', with_args(scissors, closed=True), 'pivot', a=-38, size=size)
    picture('Instruments/Comb', comb, 'grip', a=-14, size=size)
    picture('Instruments/Towel', towel, 'corner', a=-8, size=size)
    picture('Instruments/Hairdryer', hairdryer, 'grip', a=0, size=size)
    for k, name in enumerate(CURLERS):
        picture('Instruments/' + name, with_args(curler, kind=k), 'grip', a=-32, size=size)
    picture('Instruments/Extension', extension, 'grip', a=-24, size=size)
    for k, name in enumerate(SPRAY_NAMES):
        picture('Instruments/' + name, with_args(spray, colour=HAIR_COLOURS[k]), 'grip', a=0, size=size)


def build_tray():
    size, sw = 156, 4.5  # ~0.30 units; bolder: fewer details, relatively thicker outline
    picture('Tray/Icon_Shower', with_args(shower, simple=True), None, a=-28, size=size, sw=sw)
    picture('Tray/Icon_Shampoo', with_args(shampoo, simple=True), None, a=0, size=size, sw=sw)
    picture('Tray/Icon_Scissors', with_args(scissors, simple=True), None, a=45, size=size, sw=sw)
    picture('Tray/Icon_Comb', with_args(comb, simple=True), None, a=-30, size=size, sw=sw)
    picture('Tray/Icon_Towel', towel_folded, None, a=0, size=size * 0.9, sw=sw)
    picture('Tray/Icon_Hairdryer', with_args(hairdryer, simple=True), None, a=0, size=size, sw=sw)
    for k, name in enumerate(CURLERS):
        picture('Tray/Icon_' + name, with_args(curler, simple=True, kind=k), None, a=35, size=size, sw=sw)
    picture('Tray/Icon_Extension', with_args(extension, simple=True), None, a=24, size=size, sw=sw)
    for k, name in enumerate(SPRAY_NAMES):
        picture('Tray/Icon_' + name, with_args(spray, simple=True, colour=HAIR_COLOURS[k]), None, size=size, sw=sw)
    picture('Tray/Shadow', lambda sw: ([E(0, 0, 70, 17, OUTLINE, 0, ' fill-opacity="0.2"')], {}), None)
    picture('Tray/Sparkle', lambda sw: (sparkle_star(25, sw), {}), None)


def sparkle_star(r, sw):
    return [P(twinkle_d(0, 0, r, r * 0.3), tint(YELLOW, 0.35), 0, ' stroke="%s" stroke-width="%s" stroke-linejoin="round"'
              % (mix(YELLOW, ORANGE, 0.4), num(max(2.0, r * 0.08)))),
            P(twinkle_d(0, 0, r * 0.55, r * 0.55 * 0.3), WHITE, 0),
            C(0, 0, r * 0.16, WHITE, 0)]



# ---------------------------------------------------------------------------------------------------
# particles (light, so that the code can tint them)

def clipping(sw):
    d = 'M -18,6 C -10,-6 6,-8 18,-2'
    return [L(d, '#A9A5A2', 11), L(d, WHITE, 6)], {}


def water_drop(sw):
    d = 'M 0,-20 C 6,-9 14,0 14,9 C 14,18 8,23 0,23 C -8,23 -14,18 -14,9 C -14,0 -6,-9 0,-20 Z'
    return [P(d, tint(SKY, 0.25), 0, ' stroke="%s" stroke-width="3" stroke-linejoin="round"' % mix(SKY, BLUE, 0.5)),
            shine(-4, 8, 9, WHITE, 0.5), E(-5, 6, 3.5, 6, WHITE, 0, ' transform="rotate(20 -5 6)"')], {}


def air_puff(sw):
    s = []
    for d, w in (('M -28,-4 C -14,-16 10,-16 28,-8', 10), ('M -18,12 C -6,4 8,4 18,8', 7)):
        s.append(L(d, tint(SKY, 0.55), w + 4, ' stroke-opacity="0.7"'))
        s.append(L(d, WHITE, w, ' stroke-opacity="0.9"'))
    return s, {}


def foam(sw):
    edge = ' stroke="%s" stroke-width="3"' % tint(SKY, 0.45)
    s = []
    for x, y, r in ((-10, 4, 13), (10, 6, 11), (0, -8, 12)):
        s.append(C(x, y, r, WHITE, 0, edge))
    for x, y, r in ((-10, 4, 13), (10, 6, 11), (0, -8, 12)):
        s.append(C(x, y, r - 1.5, WHITE, 0))
    return s, {}


def heart(sw):
    return [P(heart_d(0, 0, 40), PINK, 0, ' stroke="%s" stroke-width="3" stroke-linejoin="round"' % shade(PINK, 0.25)),
            E(-9, -8, 4, 6, tint(PINK, 0.7), 0, ' transform="rotate(35 -9 -8)"')], {}


def confetti(k):
    def draw(sw):
        if k == 0:
            return [G(R(-6, -11, 12, 22, 4, tint(YELLOW, 0.2), 0,
                        ' stroke="%s" stroke-width="2"' % shade(YELLOW, 0.15)), a=20)], {}
        if k == 1:
            return [C(0, 0, 8, tint(SKY, 0.2), 0, ' stroke="%s" stroke-width="2"' % shade(SKY, 0.15))], {}
        d = 'M -12,4 C -8,-6 -2,-6 0,0 C 2,6 8,6 12,-4'
        return [L(d, shade(PINK, 0.15), 9), L(d, tint(PINK, 0.2), 5)], {}
    return draw


def bubble(r, colour, flip=False):
    def draw(sw):
        edge = mix(colour, BLUE, 0.25)
        sx = -1 if flip else 1
        return [C(0, 0, r, tint(colour, 0.7), 0, ' fill-opacity="0.4"'),
                shine(sx * -r * 0.35, -r * 0.35, r * 0.75, WHITE, 0.55),
                C(0, 0, r, 'none', 0, ' stroke="%s" stroke-width="3" stroke-opacity="0.85"' % edge),
                L('M %s,%s A %s,%s 0 0 %d %s,%s' % (num(sx * -r * 0.68), num(-r * 0.1), num(r * 0.68), num(r * 0.68),
                                                  1 if not flip else 0, num(sx * -r * 0.15), num(-r * 0.66)),
                  WHITE, max(3, r * 0.14), ' stroke-opacity="0.9"'),
                C(sx * r * 0.42, r * 0.42, max(2, r * 0.09), WHITE, 0, ' fill-opacity="0.8"')], {}
    return draw


def build_particles():
    picture('Particles/Clipping', clipping)
    picture('Particles/Water', water_drop)
    picture('Particles/Air', air_puff)
    picture('Particles/Foam', foam)
    picture('Particles/Sparkle', lambda sw: (sparkle_star(14, sw), {}))
    picture('Particles/Heart', heart)
    for k in range(3):
        picture('Particles/Confetti_%d' % k, confetti(k))
    picture('Particles/Buble_0', bubble(20, SKY))
    picture('Particles/Buble_1', bubble(28, LILAC, flip=True))
    picture('Particles/Buble_2', bubble(35, PINK))


# ---------------------------------------------------------------------------------------------------
# decor: pivots where the item sits on the character

def hat_crown(sw):
    body = 'M -78,0 Q -82,-44 -88,-86 L -46,-46 L 0,-104 L 46,-46 L 88,-86 Q 82,-44 78,0 Q 0,12 -78,0 Z'
    s = [P(body, YELLOW, 0),
         clipped(body, [L('M -100,-14 Q 0,2 100,-14', mix(YELLOW, ORANGE, 0.45), 24),
                        L('M -58,-40 L -66,-66', tint(YELLOW, 0.6), 7)]),
         P(body, 'none', sw)]
    for x, y, r, c in ((0, -13, 10, RED), (-46, -15, 7, BLUE), (46, -15, 7, GREEN)):
        s.append(C(x, y, r, c, sw * 0.7))
        s.append(C(x - r * 0.3, y - r * 0.3, r * 0.3, WHITE, 0))
    for x, y, r in ((-88, -88, 10), (0, -108, 11), (88, -88, 10)):
        s.append(C(x, y, r, YELLOW, sw))
    return s, {'brim': (0, 6)}


def hat_party(sw):
    cone = 'M -64,-6 L -5,-158 Q 0,-166 5,-158 L 64,-6 Q 0,10 -64,-6 Z'
    dots = []
    for x, y, c in ((-30, -40, YELLOW), (14, -70, PINK), (-8, -110, YELLOW), (30, -28, PINK), (-16, -76, WHITE)):
        dots.append(C(x, y, 9, c, 0))
    s = [P(cone, TEAL, 0), clipped(cone, dots + [L('M -22,-120 L -44,-40', tint(TEAL, 0.5), 7)]), P(cone, 'none', sw)]
    s.append(P('M -68,-14 Q 0,4 68,-14 Q 76,-2 68,6 Q 0,24 -68,6 Q -76,-2 -68,-14 Z', YELLOW, sw))
    s.append(C(0, -166, 17, PINK, sw))
    s.append(C(-5, -171, 5, tint(PINK, 0.6), 0))
    return s, {'brim': (0, 15)}


def hat_beret(sw):
    s = [R(6, -108, 12, 24, 6, shade(RED, 0.2), sw, ' transform="rotate(20 12 -96)"')]
    body = 'M -92,-18 C -106,-64 -36,-94 26,-88 C 92,-82 114,-42 94,-14 C 60,-2 -60,-4 -92,-18 Z'
    s.append(P(body, RED, sw))
    s.append(L('M -62,-52 C -44,-70 -12,-78 18,-76', tint(RED, 0.45), 8))
    s.append(P('M -88,-20 C -56,-6 58,-4 92,-16 L 88,0 C 54,10 -54,10 -84,-2 Z', shade(RED, 0.22), sw))
    return s, {'brim': (0, 7)}


def hat_top(sw):
    crown = 'M -52,-16 L -58,-150 Q -58,-158 -50,-158 L 50,-158 Q 58,-158 58,-150 L 52,-16 Z'
    s = [P(crown, CHARCOAL, 0),
         clipped(crown, [R(-70, -62, 140, 30, 0, CORAL, 0), L('M -38,-142 V -76', tint(CHARCOAL, 0.3), 8)]),
         P(crown, 'none', sw),
         L('M -54,-62 H 54 M -53,-32 H 53', OUTLINE, sw * 0.6)]
    for k in range(5):
        a = math.radians(k * 72 - 90)
        s.append(C(32 + 9 * math.cos(a), -47 + 9 * math.sin(a), 7, PINK, sw * 0.6))
    s.append(C(32, -47, 5, YELLOW, 0))
    s.append(P('M -96,-8 Q -98,-26 -60,-24 L 60,-24 Q 98,-26 96,-8 Q 94,6 0,6 Q -94,6 -96,-8 Z', CHARCOAL, sw))
    s.append(L('M -70,-12 H 60', tint(CHARCOAL, 0.25), 4))
    return s, {'brim': (0, 6)}


def hat_flower(sw):
    straw = '#FFE38A'
    s = [E(0, -12, 98, 24, straw, sw)]
    crown = 'M -54,-18 C -58,-96 58,-96 54,-18 Q 0,-6 -54,-18 Z'
    s += [P(crown, straw, 0), clipped(crown, [L('M -70,-34 Q 0,-20 70,-34', LILAC, 18),
                                              L('M -30,-64 C -24,-74 -14,-78 -4,-80', tint(straw, 0.6), 7)]),
          P(crown, 'none', sw)]
    s.append(L('M -70,-6 C -30,4 30,4 70,-6', shade(straw, 0.15), 3))
    for k in range(5):
        a = math.radians(k * 72 - 90)
        s.append(C(38 + 14 * math.cos(a), -44 + 14 * math.sin(a), 11, PINK, sw * 0.8))
    s.append(C(38, -44, 9, YELLOW, sw * 0.8))
    s.append(P('M 14,-34 Q 4,-30 -2,-38 Q 8,-46 14,-34 Z', GREEN, sw * 0.7))
    return s, {'brim': (0, 12)}


def frame(d, colour, fw, sw, lens, lens_opacity=1.0, extra=''):
    """A glasses rim: outline, lens, then the coloured rim over it."""
    return ['<path d="%s" fill="%s" fill-opacity="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"%s/>'
            % (d, lens, lens_opacity, OUTLINE, num(fw + 2 * sw), extra),
            '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"%s/>'
            % (d, colour, num(fw), extra)]


def circle_d(cx, cy, r):
    return 'M %s,%s a %s,%s 0 1 0 %s,0 a %s,%s 0 1 0 %s,0 Z' % (num(cx - r), num(cy), num(r), num(r), num(2 * r), num(r), num(r), num(-2 * r))


def glasses(kind):
    def draw(sw):
        s = []
        glass = tint(SKY, 0.6)
        if kind == 0:
            col, lenses = BLUE, [circle_d(-48, 0, 34), circle_d(48, 0, 34)]
        elif kind == 1:
            col, lenses = RED, [heart_d(-46, 4, 78), heart_d(46, 4, 78)]
        elif kind == 2:
            col = ORANGE
            lenses = [poly(star_points(-48, 2, 5, 44, 24)), poly(star_points(48, 2, 5, 44, 24))]
        elif kind == 3:
            col = CORAL
            lt = 'M -86,-24 L -16,-24 Q -8,-24 -10,-16 L -16,14 Q -20,30 -38,30 L -64,30 Q -84,30 -88,12 Z'
            lenses = [lt, lt + '" transform="scale(-1 1)']
        else:
            col = TEAL
            lenses = ['M -84,0 C -84,-26 -10,-30 -10,0 C -10,26 -84,26 -84,0 Z',
                      'M 84,0 C 84,-26 10,-30 10,0 C 10,26 84,26 84,0 Z']
        fw = 8 if kind != 4 else 11
        if kind == 4:
            s.append(R(-102, -9, 204, 18, 8, shade(TEAL, 0.3), sw))
            s.append(R(-16, -6, 32, 12, 6, shade(TEAL, 0.3), sw))
        else:
            y = -8 if kind != 3 else -18
            for sx in (-1, 1):
                x0 = sx * (84 if kind == 0 else (92 if kind != 3 else 88))
                s.append(L('M %d,%d L %d,%d' % (x0, y, x0 + sx * 12, y - 4), OUTLINE, fw + 2 * sw))
                s.append(L('M %d,%d L %d,%d' % (x0, y, x0 + sx * 12, y - 4), col, fw))
            bridge = 'M -16,-6 Q 0,-18 16,-6' if kind != 3 else 'M -12,-16 Q 0,-24 12,-16'
            s.append(L(bridge, OUTLINE, fw + 2 * sw))
            s.append(L(bridge, col, fw))
        for i, d in enumerate(lenses):
            if kind == 3:
                s += frame(d.split('"')[0], col, fw, sw, CHARCOAL, 1.0, ' transform="scale(-1 1)"' if 'scale' in d else '')
                continue
            outline, rim = frame(d, col, fw, sw, glass, 0.45)
            cx = (-1, 1)[i] * (48 if kind != 4 else 47)
            gleam = [shine(cx - 10, -8, 22, WHITE, 0.7),
                     L('M %s,%s Q %s,%s %s,%s' % (num(cx - 20), num(-2), num(cx - 18), num(-16), num(cx - 6), num(-18)), WHITE, 5,
                       ' stroke-opacity="0.85"')]
            s += [outline, clipped(d, gleam), rim]
        if kind == 3:
            for sx in (-1, 1):
                s.append(L('M %d,-10 L %d,14' % (sx * 40, sx * 56), tint(CHARCOAL, 0.55), 6))
                s.append(L('M %d,-12 L %d,-4' % (sx * 60, sx * 64), tint(CHARCOAL, 0.55), 6))
        if kind == 4:
            s.append(R(-16, -6, 32, 12, 6, shade(TEAL, 0.3), sw))
        return s, {'bridge': (0, -4 if kind != 3 else -14)}
    return draw


def trap_bow(sw):
    s = [P('M -4,8 L -30,58 L -12,52 L -4,66 L 8,10 Z', shade(PINK, 0.1), sw),
         P('M 4,8 L 30,58 L 12,52 L 4,66 L -8,10 Z', shade(PINK, 0.1), sw)]
    for sx in (-1, 1):
        d = 'M 0,0 C %d,-52 %d,-48 %d,-6 C %d,36 %d,44 0,0 Z' % (sx * 40, sx * 86, sx * 84, sx * 82, sx * 40)
        s.append(P(d, PINK, sw))
        s.append(L('M %d,-6 C %d,-22 %d,-26 %d,-12' % (sx * 20, sx * 40, sx * 58, sx * 64), shade(PINK, 0.2), 3))
        s.append(L('M %d,-26 C %d,-34 %d,-36 %d,-32' % (sx * 48, sx * 56, sx * 64, sx * 70), tint(PINK, 0.6), 6))
    s.append(R(-15, -18, 30, 36, 12, shade(PINK, 0.12), sw))
    return s, {}


def trap_flower(sw):
    s = []
    for k in range(5):
        a = k * 72 - 90
        s.append(E(0, -34, 24, 32, CORAL, sw, ' transform="rotate(%d)"' % a))
    for k in range(5):
        a = math.radians(k * 72 - 90)
        s.append(L('M %s,%s L %s,%s' % (num(26 * math.cos(a)), num(26 * math.sin(a)), num(48 * math.cos(a)),
                                        num(48 * math.sin(a))), shade(CORAL, 0.2), 3))
    s.append(C(0, 0, 22, YELLOW, sw))
    for x, y in ((-7, -6), (7, -5), (0, 7)):
        s.append(C(x, y, 3, shade(YELLOW, 0.3), 0))
    return s, {}


def trap_clip(sw):
    s = [R(-78, -22, 156, 44, 22, LIME, sw)]
    s.append(L('M -56,-10 H 50', tint(LIME, 0.55), 7))
    for x in (-40, 0, 40):
        s.append(P(heart_d(x, 4, 20), WHITE, 0))
    s.append(L('M -62,12 H -56 M 56,12 H 62', shade(LIME, 0.25), 3))
    return [G(s, a=-20)], {}


def trap_star(sw):
    s = [P(poly(star_points(0, 4, 5, 62, 30)), YELLOW, sw)]
    s.append(L('M -18,-24 Q -10,-36 0,-38', tint(YELLOW, 0.6), 7))
    s.append(C(-14, 8, 5, OUTLINE, 0))
    s.append(C(14, 8, 5, OUTLINE, 0))
    s.append(C(-12, 6, 1.8, WHITE, 0))
    s.append(C(16, 6, 1.8, WHITE, 0))
    s.append(L('M -6,20 Q 0,25 6,20', OUTLINE, 3.5))
    s.append(C(-24, 20, 6, tint(PINK, 0.2), 0, ' fill-opacity="0.8"'))
    s.append(C(24, 20, 6, tint(PINK, 0.2), 0, ' fill-opacity="0.8"'))
    return s, {}


def trap_ribbon(sw):
    col = BLUE
    s = []
    for sx in (-1, 1):
        d = 'M %d,4 C %d,34 %d,54 %d,90 L %d,78 L %d,96 C %d,60 %d,36 %d,10 Z' % (
            sx * 4, sx * 20, sx * 6, sx * 24, sx * 38, sx * 44, sx * 26, sx * 34, sx * 12)
        s.append(P(d, shade(col, 0.08), sw))
    for sx in (-1, 1):
        d = 'M 0,0 C %d,-34 %d,-30 %d,-8 C %d,12 %d,18 0,0 Z' % (sx * 30, sx * 62, sx * 60, sx * 58, sx * 28)
        s.append(P(d, SKY, sw))
        s.append(L('M %d,-4 C %d,-14 %d,-16 %d,-10' % (sx * 14, sx * 28, sx * 40, sx * 46), shade(SKY, 0.2), 3))
    s.append(C(0, 0, 13, col, sw))
    s.append(C(-4, -4, 4, tint(col, 0.5), 0))
    return s, {}


DECOR = [('Trapping_0', trap_bow, None), ('Trapping_1', trap_flower, None), ('Trapping_2', trap_clip, None),
         ('Trapping_3', trap_star, None), ('Trapping_4', trap_ribbon, None)] + \
        [('Glasses_%d' % k, glasses(k), 'bridge') for k in range(5)] + \
        [('Hat_0', hat_crown, 'brim'), ('Hat_1', hat_party, 'brim'), ('Hat_2', hat_beret, 'brim'),
         ('Hat_3', hat_top, 'brim'), ('Hat_4', hat_flower, 'brim')]


def build_decor():
    for name, fn, piv in DECOR:
        size = 150 if name.startswith('Trapping') else 192  # ~0.28 and ~0.36 units
        picture('Decor/' + name, fn, piv, size=size, sw=5)
        w = PICTURES[-1][1] - 2 * MARGIN
        sw_ = w * 0.78
        picture('Decor/%s_Shadow' % name,
                (lambda rx: lambda s_: ([E(0, 0, rx, rx * 0.22, OUTLINE, 0, ' fill-opacity="0.2"')], {}))(sw_ / 2))


# ---------------------------------------------------------------------------------------------------
# game buttons: a white pictogram on a coloured disc

def disc_button(colour, picto, r=56):
    def draw(sw):
        disc = circle_d(0, 0, r)
        s = [P(disc, colour, 0),
             clipped(disc, [C(0, 0, r + 10, shade(colour, 0.18), 0), C(0, -6, r - 2, colour, 0),
                            L('M %s,%s A %s,%s 0 0 1 %s,%s' % (num(-r * 0.62), num(-r * 0.38), num(r * 0.72), num(r * 0.72),
                                                              num(-r * 0.12), num(-r * 0.76)), tint(colour, 0.45), 7)]),
             P(disc, 'none', 4)]
        drop = shade(colour, 0.32)
        s.append(G(picto(drop), 0, 6, s=0.9))
        s.append(G(picto(WHITE), 0, 2, s=0.9))
        return s, {}
    return draw


def pict_door(c, knob):
    j = ' stroke="%s" stroke-width="6" stroke-linejoin="round"' % c
    return [R(-34, -30, 30, 60, 5, c, 0), C(-11, 2, 4, knob, 0), L('M 4,0 H 26', c, 10),
            P('M 20,-14 L 36,0 L 20,14 Z', c, 0, j)]


def pict_gear(c):
    pts = []
    for i in range(8):
        a0 = math.radians(i * 45)
        for da, rr in ((-14, 24), (-9, 33), (9, 33), (14, 24)):
            a = a0 + math.radians(da)
            pts.append((rr * math.cos(a), rr * math.sin(a)))
    hole = 'M -10,0 a 10,10 0 1 1 20,0 a 10,10 0 1 1 -20,0 Z'
    return ['<path d="%s %s" fill="%s" fill-rule="evenodd" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
            % (poly(pts), hole, c, c)]


def pict_house(c):
    j = ' stroke="%s" stroke-width="8" stroke-linejoin="round"' % c
    return [R(14, -30, 10, 20, 2, c, 0, j), P('M -36,-2 L 0,-32 L 36,-2 Z', c, 0, j),
            '<path d="M -24,-6 H 24 V 30 H -24 Z M -8,30 V 12 Q -8,6 0,6 Q 8,6 8,12 V 30 Z" fill="%s" '
            'fill-rule="evenodd"/>' % c]


def pict_camera(c, hole=None):
    def draw(col):
        s = [R(-36, -18, 72, 46, 10, col, 0), R(-15, -27, 30, 14, 5, col, 0)]
        if col == WHITE:
            s.append(C(0, 5, 16, hole, 0))
            s.append(C(0, 5, 10, WHITE, 0))
            s.append(C(-3, 2, 3.5, hole, 0))
            s.append(C(25, -9, 4, hole, 0))
        return s
    return draw


def pict_arrow(direction):
    def draw(c):
        pts = [(-26, 0), (-2, -24), (-2, -10), (24, -10), (24, 10), (-2, 10), (-2, 24)]
        pts = [(x * direction, y) for x, y in pts]
        return [P(poly(pts), c, 0, ' stroke="%s" stroke-width="8" stroke-linejoin="round"' % c)]
    return draw


def build_ui():
    picture('UI/Quit', disc_button(CORAL, lambda c: pict_door(c, CORAL if c == WHITE else c)))
    picture('UI/Setting', disc_button(BLUE, pict_gear))
    picture('UI/Home', disc_button(GREEN, pict_house))
    picture('UI/Photo', disc_button(ORANGE, pict_camera(ORANGE, ORANGE)))
    picture('UI/ArrowLeft', disc_button(TEAL, pict_arrow(1), r=51))
    picture('UI/ArrowRight', disc_button(TEAL, pict_arrow(-1), r=51))


EXTRA = [build_particles, build_decor, build_ui]


def main(argv):
    preview = None
    if '--preview' in argv:
        preview = argv[argv.index('--preview') + 1]
    only = [a for a in argv if a.startswith('--only=')]
    build_instruments()
    build_tray()
    for fn in EXTRA:
        fn()
    write_all()
    remove_stale()
    if preview:
        write_preview(preview)
        stem = os.path.splitext(preview)[0]
        for top in OWNED:
            write_preview('%s_%s.svg' % (stem, top), (top,), cols=7)
    print('%d pictures' % len(PICTURES))


if __name__ == '__main__':
    main(sys.argv[1:])
