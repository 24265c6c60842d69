#!/usr/bin/env python3
"""Draws the 72 hair-strand sprites: assets/art/Hair/{Direct,SuperWave,Wave}/X_c_h.svg + .sprite.

X is the style letter (D straight, S tight curls, W soft waves), c the colour 0-7, h the lock shape 0-2
(0 slim, 1 broad, 2 curled tip). Every lock points up: its root sits at the bottom centre of the picture
(the sprite's pivot) and its tip at the top. All 72 pictures share one size, so swapping a strand's
sprite keeps its size.

Run from anywhere:  python3 tools/art/hair.py [--out DIR]
"""

import argparse
import math
import os

from artkit import ART, HAIR_COLOURS, OUTLINE, shade, tint, write_sprite

# Picture size in px at 1080p (540 px per world unit): about 0.11 x 0.29 world units.
W, H = 60, 156
MARGIN = 4          # transparent margin around the outline
LINE_W = 4          # visible outline width
ROOT_X = W / 2
# The fill may reach this box; the outline then ends MARGIN px from the picture's edges.
FILL_T, FILL_B = MARGIN + LINE_W, H - MARGIN - LINE_W

STYLES = [("Direct", "D"), ("SuperWave", "S"), ("Wave", "W")]

# The fill per colour id is HAIR_COLOURS[id]; palette() adds the highlight streak and the inner strand lines.
def palette(colour):
    base = HAIR_COLOURS[colour]
    if colour == 0:
        # Black hair: a blue-grey sheen rather than a plain grey highlight.
        return base, "#7D88A6", "#211C26"
    if colour == 2:
        return base, tint(base, 0.6), shade(base, 0.42)
    return base, tint(base, 0.45), shade(base, 0.38)


# ---------------------------------------------------------------------------------------------------
# Geometry helpers. Points are (x, y) in picture px, y down.

def _norm(x, y):
    d = math.hypot(x, y)
    return (x / d, y / d) if d > 1e-9 else (0.0, -1.0)


def frames(pts):
    """Unit tangent and left normal at every point of a polyline."""
    out = []
    n = len(pts)
    for i in range(n):
        a = pts[max(0, i - 1)]
        b = pts[min(n - 1, i + 1)]
        tx, ty = _norm(b[0] - a[0], b[1] - a[1])
        out.append(((tx, ty), (ty, -tx)))
    return out


def ribbon(pts, hws, cap0=True, cap1=True):
    """Closed outline of a band of half-width hws[i] around the polyline pts, with round end caps."""
    fr = frames(pts)
    left = [(p[0] + n[0] * w, p[1] + n[1] * w) for p, (t, n), w in zip(pts, fr, hws)]
    right = [(p[0] - n[0] * w, p[1] - n[1] * w) for p, (t, n), w in zip(pts, fr, hws)]
    poly = list(left)
    if cap1:
        p, (t, n), w = pts[-1], fr[-1], hws[-1]
        for k in range(1, 12):
            f = math.pi * k / 12
            poly.append((p[0] + w * (math.cos(f) * n[0] + math.sin(f) * t[0]),
                         p[1] + w * (math.cos(f) * n[1] + math.sin(f) * t[1])))
    poly += right[::-1]
    if cap0:
        p, (t, n), w = pts[0], fr[0], hws[0]
        for k in range(1, 12):
            f = math.pi * k / 12
            poly.append((p[0] - w * (math.cos(f) * n[0] + math.sin(f) * t[0]),
                         p[1] - w * (math.cos(f) * n[1] + math.sin(f) * t[1])))
    return poly


def offset_line(pts, hws, frac, i0, i1):
    """The polyline at frac x half-width beside the centre line, between sample i0 and i1."""
    fr = frames(pts)
    return [(pts[i][0] + fr[i][1][0] * hws[i] * frac, pts[i][1] + fr[i][1][1] * hws[i] * frac)
            for i in range(i0, i1 + 1)]


def path_closed(pts):
    return "M" + " L".join("%.1f,%.1f" % p for p in pts) + " Z"


def path_open(pts):
    return "M" + " L".join("%.1f,%.1f" % p for p in pts)


def smoothstep(a, b, x):
    if b == a:
        return 1.0 if x >= b else 0.0
    t = max(0.0, min(1.0, (x - a) / (b - a)))
    return t * t * (3 - 2 * t)


def lock_width(s, root, top, peak=0.35, tip=1.0):
    """Half-width profile along a lock: root (rounded base) -> top (widest) -> 0 at the tip."""
    if s <= peak:
        return root + (top - root) * math.sin(0.5 * math.pi * s / peak)
    u = min(1.0, (s - peak) / (tip - peak))
    return top * max(0.0, 1 - u ** 2.2) ** 0.75


# ---------------------------------------------------------------------------------------------------
# A drawing is a list of layers, back to front; each layer draws its own outline, fill and details,
# so a layer in front shows its outline where it overlaps the one behind it.

class Picture:
    """Collects a lock's bands and coils, then draws them fitted to the picture box.

    The fit moves and stretches only the centre lines (never the widths), so every lock's outline
    touches the top and bottom margins and stays inside the side margins, with the root at the bottom
    centre."""

    def __init__(self, colour):
        self.fill, self.light, self.dark = palette(colour)
        self.ops = []

    def band(self, pts, hws, lines=(), light=None):
        """A strand band: outline, fill, highlight streak and inner strand lines.

        lines: (frac, s0, s1) inner lines at frac x half-width from the centre, from s0 to s1 (0..1 of
        the samples). light: (frac_centre, frac_half_width, s0, s1) the highlight streak."""
        self.ops.append(("band", list(pts), list(hws), lines, light))

    def disc(self, cx, cy, r):
        """A plain patch of hair colour (fills the eye of a curl, behind the band)."""
        self.ops.append(("disc", [(cx, cy)], r))

    def coil(self, cx, cy, r, turn=1, spin=0.0):
        """One ringlet seen end on: a round curl with a spiral strand line and a highlight crescent."""
        self.ops.append(("coil", [(cx, cy)], r, turn, spin))

    # -- drawing -----------------------------------------------------------------------------------

    def _draw(self, mapping):
        items = []
        ext = [1e9, 1e9, -1e9, -1e9]

        def grow(pts, pad):
            for x, y in pts:
                ext[0] = min(ext[0], x - pad)
                ext[1] = min(ext[1], y - pad)
                ext[2] = max(ext[2], x + pad)
                ext[3] = max(ext[3], y + pad)

        for op in self.ops:
            pts = [mapping(p) for p in op[1]]
            if op[0] == "band":
                self._draw_band(items, grow, pts, op[2], op[3], op[4])
            elif op[0] == "disc":
                items.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>'
                             % (pts[0][0], pts[0][1], op[2], shade(self.fill, 0.2)))
            else:
                self._draw_coil(items, grow, pts[0], op[2], op[3], op[4])
        return items, ext

    def _draw_band(self, items, grow, pts, hws, lines, light):
        n = len(pts) - 1
        outer = ribbon(pts, [w + LINE_W for w in hws])
        grow(outer, 0)
        items.append('<path d="%s" fill="%s"/>' % (path_closed(outer), OUTLINE))
        items.append('<path d="%s" fill="%s"/>' % (path_closed(ribbon(pts, hws)), self.fill))
        if light:
            fc, fw, s0, s1 = light
            i0, i1 = int(s0 * n), int(s1 * n)
            fr = frames(pts)
            centre, widths = [], []
            for i in range(i0, i1 + 1):
                p, (t, nn), w = pts[i], fr[i], hws[i]
                u = (i - i0) / max(1, i1 - i0)
                centre.append((p[0] + nn[0] * w * fc, p[1] + nn[1] * w * fc))
                widths.append(max(0.0, w * fw * math.sin(math.pi * u) ** 0.6))
            items.append('<path d="%s" fill="%s"/>' % (path_closed(ribbon(centre, widths)), self.light))
        for frac, s0, s1 in lines:
            line = offset_line(pts, hws, frac, int(s0 * n), int(s1 * n))
            items.append('<path d="%s" fill="none" stroke="%s" stroke-width="3" '
                         'stroke-linecap="round" stroke-linejoin="round"/>' % (path_open(line), self.dark))

    def _draw_coil(self, items, grow, c, r, turn, spin):
        cx, cy = c
        ro = r + LINE_W
        grow([c], ro)
        items.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (cx, cy, ro, OUTLINE))
        items.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (cx, cy, r, self.fill))
        # Highlight crescent on the upper left.
        a0, a1 = math.radians(110), math.radians(200)
        arc = [(cx + 0.7 * r * math.cos(a0 + (a1 - a0) * k / 12),
                cy - 0.7 * r * math.sin(a0 + (a1 - a0) * k / 12)) for k in range(13)]
        items.append('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                     % (path_open(arc), self.light, max(2.5, r * 0.26)))
        # Spiral strand line from near the middle outwards.
        sp = []
        steps = 40
        for k in range(steps + 1):
            u = k / steps
            a = spin + turn * 2 * math.pi * 1.05 * u
            rr = r * (0.12 + 0.5 * u)
            sp.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        items.append('<path d="%s" fill="none" stroke="%s" stroke-width="3" '
                     'stroke-linecap="round" stroke-linejoin="round"/>' % (path_open(sp), self.dark))

    def fitted(self):
        """(svg items, extent) with the lock fitted to the box."""
        ay, by, kx = 1.0, 0.0, 1.0
        for step in range(13):
            def mapping(p, ay=ay, by=by, kx=kx):
                return (ROOT_X + (p[0] - ROOT_X) * kx, p[1] * ay + by)
            items, (x0, y0, x1, y1) = self._draw(mapping)
            if step == 12:
                break
            # Stretch the centre lines so the outline spans the full height.
            top, bottom = MARGIN, H - MARGIN
            a = (bottom - top) / (y1 - y0)
            ay, by = ay * a, (by - y0) * a + top
            half = max(ROOT_X - x0, x1 - ROOT_X)
            if half > ROOT_X - MARGIN:
                kx *= ((ROOT_X - MARGIN - 0.02) / half) ** 3
        return items, (x0, y0, x1, y1)

    def svg(self):
        items, ext = self.fitted()
        self.extent = ext
        body = "\n  ".join(items)
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '  %s\n</svg>\n' % (W, H, W, H, body))


def samples(fn, n=120):
    return [fn(i / n) for i in range(n + 1)]


# ---------------------------------------------------------------------------------------------------
# Centre lines. s = 0 at the root (bottom centre), s = 1 at the tip.

def straight_line(lean, x0=ROOT_X, top=FILL_T, bottom=FILL_B):
    def f(s):
        return (x0 + lean * s * s, bottom - (bottom - top) * s)
    return f


def with_curl(body, r0, sweep_deg, side, n=70, shrink=0.5):
    """The body's centre line continued into a curl rolling to the right (side 1) or left (side -1)."""
    end, before = body[-1], body[-2]
    dx, dy = _norm(end[0] - before[0], end[1] - before[1])
    rx, ry = -dy * side, dx * side          # towards the curl's centre
    cx, cy = end[0] + rx * r0, end[1] + ry * r0
    vx, vy = end[0] - cx, end[1] - cy
    out = list(body)
    for k in range(1, n + 1):
        u = k / n
        a = side * math.radians(sweep_deg) * u
        r = 1 - shrink * u
        out.append((cx + r * (vx * math.cos(a) - vy * math.sin(a)),
                    cy + r * (vx * math.sin(a) + vy * math.cos(a))))
    return out, (cx, cy)


def curl_widths(nb, nc, root, top, curl_w):
    """Half-widths of a lock with a curled tip: nb body samples, then nc curl samples tapering to 0."""
    hws = []
    for i in range(nb + 1):
        s = i / nb
        w = lock_width(s * 0.62, root, top, 0.5, 1.0)
        hws.append(w + (curl_w - w) * smoothstep(0.7, 1.0, s) if s > 0.7 else w)
    for k in range(1, nc + 1):
        u = k / nc
        hws.append(curl_w * (1 - u) ** 0.7)
    return hws


def wave_line(amp, periods, phase, x0=ROOT_X, top=FILL_T, bottom=FILL_B):
    # The wave's period is counted over the full picture height, so shorter locks wave in step.
    full = FILL_B - FILL_T

    def f(s):
        env = smoothstep(0.0, 0.3, s)
        y = bottom - (bottom - top) * s
        return (x0 + amp * env * math.sin(2 * math.pi * periods * (bottom - y) / full + phase), y)
    return f


# ---------------------------------------------------------------------------------------------------
# The nine lock designs.

def lock_direct(pic, shape):
    if shape == 0:
        pts = samples(straight_line(4))
        hws = [lock_width(i / 120, 10, 13, 0.35) for i in range(121)]
        pic.band(pts, hws, lines=[(0.5, 0.12, 0.8), (0.05, 0.2, 0.66)],
                 light=(-0.5, 0.26, 0.1, 0.7))
    elif shape == 1:
        # Broad lock: a wide band with a second, shorter lock in front, giving a split tip.
        back = samples(straight_line(-9, x0=ROOT_X - 2))
        hb = [lock_width(i / 120, 12, 17, 0.3) for i in range(121)]
        pic.band(back, hb, lines=[(-0.55, 0.15, 0.8), (0.45, 0.12, 0.62)], light=(-0.05, 0.2, 0.08, 0.6))
        front = samples(straight_line(14, x0=ROOT_X + 3, top=FILL_T + 26))
        hf = [lock_width(i / 120, 11, 14, 0.3) for i in range(121)]
        pic.band(front, hf, lines=[(0.45, 0.14, 0.8), (0.02, 0.18, 0.58)],
                 light=(-0.45, 0.22, 0.1, 0.66))
    else:
        body = samples(straight_line(-10, top=FILL_T + 34), 100)
        pts, (cx, cy) = with_curl(body, 15, 320, 1)
        hws = curl_widths(100, 70, 10, 13, 8)
        pic.disc(cx, cy, 9)
        pic.band(pts, hws, lines=[(0.45, 0.08, 0.86), (0.05, 0.15, 0.55)], light=(-0.5, 0.3, 0.06, 0.5))


def lock_superwave(pic, shape):
    # Ringlets stacked from the tip down to the root; each lower one overlaps the one above it.
    if shape == 0:
        rs = [9, 9.5, 10, 10.5, 11, 11.5, 12]
        xs = [-3, 3, -3, 3, -3, 2, 0]
        extra = None
    elif shape == 1:
        rs = [11, 12, 13, 13, 13.5, 13.5, 13]
        xs = [-4, 6, -6, 7, -6, 5, 0]
        extra = None
    else:
        rs = [10, 10.5, 11, 11.5, 12]
        xs = [-4, 3, -3, 2, 0]
        extra = 15
    n = len(rs)
    bottom = FILL_B
    top = FILL_T
    if extra:
        top = FILL_T + 2 * extra - 6
    # Evenly spread centres between the root coil's bottom and the top coil's top.
    y_first = bottom - rs[-1]
    y_last = top + rs[0]
    ys = [y_last + (y_first - y_last) * i / (n - 1) for i in range(n)]
    if extra:
        # The big curl at the tip, leaning right, behind the chain.
        pic.coil(ROOT_X + 7, FILL_T + extra, extra, turn=1, spin=math.radians(200))
    for i in range(n):
        pic.coil(ROOT_X + xs[i], ys[i], rs[i], turn=1 if i % 2 else -1, spin=math.radians(40 + 70 * i))


def lock_wave(pic, shape):
    if shape == 0:
        pts = samples(wave_line(8, 1.0, math.pi * 0.9))
        hws = [lock_width(i / 120, 10, 12.5, 0.3) for i in range(121)]
        pic.band(pts, hws, lines=[(0.5, 0.1, 0.82), (0.05, 0.18, 0.7)], light=(-0.5, 0.26, 0.1, 0.72))
    elif shape == 1:
        back = samples(wave_line(7, 1.0, math.pi * 0.4, x0=ROOT_X - 1))
        hb = [lock_width(i / 120, 12, 14, 0.3) for i in range(121)]
        pic.band(back, hb, lines=[(-0.55, 0.12, 0.82), (0.45, 0.12, 0.6)], light=(-0.1, 0.2, 0.08, 0.6))
        front = samples(wave_line(7, 1.0, math.pi * 0.4, x0=ROOT_X + 5, top=FILL_T + 30))
        hf = [lock_width(i / 120, 10, 12, 0.3) for i in range(121)]
        pic.band(front, hf, lines=[(0.45, 0.12, 0.8), (0.02, 0.2, 0.6)], light=(-0.45, 0.22, 0.1, 0.66))
    else:
        body = samples(wave_line(9, 1.0, math.pi, x0=ROOT_X, top=FILL_T + 34), 100)
        pts, (cx, cy) = with_curl(body, 13, 320, -1)
        hws = curl_widths(100, 70, 10, 12.5, 8)
        pic.disc(cx, cy, 8.5)
        pic.band(pts, hws, lines=[(0.45, 0.08, 0.86), (0.05, 0.15, 0.55)], light=(-0.5, 0.3, 0.06, 0.5))


DRAW = [lock_direct, lock_superwave, lock_wave]


def make(style, colour, shape):
    pic = Picture(colour)
    DRAW[style](pic, shape)
    return pic


def main():
    default_out = os.path.join(ART, "Hair")
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=default_out, help="the Hair folder to write (default: %(default)s)")
    args = ap.parse_args()
    problems = []
    for style, (folder, letter) in enumerate(STYLES):
        d = os.path.join(args.out, folder)
        for colour in range(8):
            for shape in range(3):
                name = "%s_%d_%d" % (letter, colour, shape)
                pic = make(style, colour, shape)
                text = pic.svg()
                x0, y0, x1, y1 = pic.extent
                if x0 < MARGIN - 0.05 or y0 < MARGIN - 0.05 or x1 > W - MARGIN + 0.05 or y1 > H - MARGIN + 0.05:
                    problems.append("%s: outline reaches (%.1f, %.1f)-(%.1f, %.1f), past the %d px margin"
                                    % (name, x0, y0, x1, y1, MARGIN))
                write_sprite(os.path.join(d, name), text, {"pivot": [0.5, 0.0]})   # the root
    for p in problems:
        print("warning:", p)
    print("wrote 72 hair sprites to", args.out)


if __name__ == "__main__":
    main()
