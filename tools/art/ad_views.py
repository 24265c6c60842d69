#!/usr/bin/env python3
"""Draws the SDK's ad views' pictures as SVG: the game-top bar's two backgrounds and the view store's ad
textures (the banner's and the portrait interstitial's install buttons, the studio's badge, a rating star,
a plain game-top card and a soft backdrop), in the look of the service screens (tools/art/sdk_views.py).

Writes assets/art/Mirt/Views/GameTop/** and assets/art/Mirt/Views/AdUnits/** (SVG + .sprite sidecar, 540
px per unit). Run from anywhere:

    python3 tools/art/ad_views.py                 # writes the files under assets/art
    python3 tools/art/ad_views.py OUTDIR          # writes them under OUTDIR instead (for trying things out)
    python3 tools/art/ad_views.py --preview DIR   # also renders them and the bar on the menu into DIR
    python3 tools/art/ad_views.py --list          # also lists every picture with its pixel and world size

The bar's backgrounds (bgPortrait 0.34 x 0.34 units, bgLandscape 0.60 x 0.60) stand on the screen's
bottom edge, pivot bottom centre: a tab with rounded top corners and a flat bottom. The same sprite is the
sprite mask that opens the bar, so the tab is one opaque silhouette. From the bottom, in world units
(portrait / landscape), the promoted game's icon sits from y 0.03 / 0.05 up (108 px drawn at 600 / 330 px
per unit: 0.18 / 0.33 units tall) on a calm plate, and the one-line title from y 0.2 / 0.366 up on the
light band above it. The bar is placed w / 2.233 from the screen's side, so the outer 5 % of its width is
off screen: nothing that matters is drawn there.

The view store hands the ad textures out as they are and the views cut their own sprites; the captions
are the views' texts, so the buttons are plain.
"""
import os
import sys

from artkit import (ART, CORAL, CREAM, GREEN, OUTLINE, PPU, SKY, WHITE, YELLOW, mix, num, shade, tint,
                    write_sprite)
from sdk_views import Pic, circle_path, ol, rounded_poly, star_points, uid

ICON_PX = 108   # the promoted games' icons, as the reference service serves them


# --------------------------------------------------------------------------------------- game-top bar
# name, world size, icon's bottom y, icon's pixels per unit, title's bottom y (world units)
BARS = (("bgPortrait", 0.34, 0.03, 600, 0.2), ("bgLandscape", 0.60, 0.05, 330, 0.366))

BAR_FILL = mix(WHITE, CREAM, 0.55)   # the title's band: light, for the dark title
PLATE = tint(SKY, 0.62)              # the calm plate behind the icon
RIM = CORAL                          # the friendly strip along the tab's top


def tab_path(x0, y0, x1, y1, r):
    """Rounded top corners (quarter circles), flat bottom, in SVG coordinates (y down); y1 is the bottom."""
    return (f"M{num(x0)},{num(y1)} L{num(x0)},{num(y0 + r)} A{num(r)},{num(r)} 0 0 1 {num(x0 + r)},{num(y0)} "
            f"L{num(x1 - r)},{num(y0)} A{num(r)},{num(r)} 0 0 1 {num(x1)},{num(y0 + r)} L{num(x1)},{num(y1)} Z")


def bar_layout(size, icon_y, icon_ppu):
    """The icon's place in pixels of the picture (y down from the top); the title's band is above it."""
    px = size * PPU
    u = px / size                         # picture pixels per world unit (540)
    icon = ICON_PX / icon_ppu * u         # the icon's side on the picture
    icon_bottom = px - icon_y * u
    return {"px": px, "icon": icon, "icon_top": icon_bottom - icon, "icon_bottom": icon_bottom}


def game_top_bar(name, size, icon_y, icon_ppu, _title_y):
    lay = bar_layout(size, icon_y, icon_ppu)
    s = round(lay["px"])
    ow = 4
    r = s * 0.24
    shape = tab_path(0, 0, s, s, r)
    inner = tab_path(ow / 2, ow / 2, s - ow / 2, s + ow, r - ow / 2)   # the outline, no line along the bottom
    cid = uid("tab")
    # the plate: the icon with a margin at the sides and below, its bottom near the screen's edge, corners
    # like the icons' cards; hardly any margin above, where the title's band begins
    pad = lay["icon"] * 0.09
    px0, px1 = s / 2 - lay["icon"] / 2 - pad, s / 2 + lay["icon"] / 2 + pad
    py0, py1 = lay["icon_top"] - pad * 0.25, lay["icon_bottom"] + pad
    plate = rounded_poly([(px0, py0), (px1, py0), (px1, py1), (px0, py1)], lay["icon"] * 0.26)
    rim = s * 0.05
    body = [f'<clipPath id="{cid}"><path d="{shape}"/></clipPath>',
            f'<path d="{shape}" fill="{BAR_FILL}"/>',
            f'<g clip-path="url(#{cid})">',
            # a strip of even width along the top and round the corners, down to where the sides run straight
            f'<path d="M{num(rim / 2)},{num(r)} A{num(r - rim / 2)},{num(r - rim / 2)} 0 0 1 {num(r)},{num(rim / 2)} '
            f'L{num(s - r)},{num(rim / 2)} A{num(r - rim / 2)},{num(r - rim / 2)} 0 0 1 {num(s - rim / 2)},{num(r)}" '
            f'fill="none" stroke="{RIM}" stroke-width="{num(rim)}" stroke-linecap="round"/>',
            f'<path d="M{num(r * 0.8)},{num(rim * 0.5 + ow / 4)} L{num(s * 0.38)},{num(rim * 0.5 + ow / 4)}" '
            f'stroke="{tint(RIM, 0.5)}" stroke-width="{num(rim * 0.35)}" stroke-linecap="round"/>',
            # a soft shade along the bottom, where the tab meets the screen's edge
            f'<rect x="0" y="{num(s - s * 0.045)}" width="{s}" height="{num(s * 0.05)}" fill="{shade(BAR_FILL, 0.06)}"/>',
            f'<path d="{plate}" fill="{PLATE}" stroke="{tint(shade(SKY, 0.15), 0.3)}" '
            f'stroke-width="{num(max(2.0, s * 0.012))}"/>',
            "</g>",
            f'<path d="{inner}" fill="none" {ol(ow)}/>']
    return Pic(f"Mirt/Views/GameTop/{name}", s, s, "".join(body), PPU, pivot=(0.5, 0.0),
               note=f"game-top bar background, {size} x {size} units")


# --------------------------------------------------------------------------------------- ad textures
def pill(w, h, color, ow):
    """A plain pill button: a darker lip at the bottom, a highlight stroke at the top left, the outline."""
    r = (h - 8) / 2
    x0, y0, x1, y1 = 4 + ow / 2, 4 + ow / 2, w - 4 - ow / 2, h - 4 - ow / 2
    rect = f'x="{num(x0)}" y="{num(y0)}" width="{num(x1 - x0)}" height="{num(y1 - y0)}" rx="{num(r - ow / 2)}"'
    lip = max(4.0, h * 0.08)
    cid = uid("pill")
    hl_y = y0 + (y1 - y0) * 0.28
    return (f'<clipPath id="{cid}"><rect {rect}/></clipPath>'
            f'<rect {rect} fill="{shade(color, 0.22)}"/>'
            f'<g clip-path="url(#{cid})"><rect x="{num(x0)}" y="{num(y0 - lip)}" width="{num(x1 - x0)}" '
            f'height="{num(y1 - y0)}" rx="{num(r - ow / 2)}" fill="{color}"/></g>'
            f'<path d="M{num(x0 + r * 0.55)},{num(hl_y)} L{num(x0 + r * 1.1)},{num(hl_y - h * 0.03)}" '
            f'stroke="{tint(color, 0.55)}" stroke-width="{num(h * 0.09)}" stroke-linecap="round"/>'
            f'<rect {rect} fill="none" {ol(ow)}/>')


def star_body(s, ow, sparkle=False):
    cx, cy, r = s / 2, s / 2 + s * 0.03, s * 0.44
    d = rounded_poly(star_points(cx, cy, r, r * 0.5), s * 0.06)
    cid = uid("st")
    rim = shade(mix(YELLOW, "#FFA24C", 0.55), 0.05)
    out = (f'<clipPath id="{cid}"><path d="{d}"/></clipPath><path d="{d}" fill="{rim}"/>'
           f'<g clip-path="url(#{cid})"><path d="{rounded_poly(star_points(cx - s * 0.015, cy - s * 0.03, r * 0.84, r * 0.42), s * 0.05)}" '
           f'fill="{YELLOW}"/></g>'
           f'<path d="M{num(cx - r * 0.42)},{num(cy - r * 0.05)} L{num(cx - r * 0.14)},{num(cy - r * 0.12)}" '
           f'stroke="{tint(YELLOW, 0.7)}" stroke-width="{num(s * 0.05)}" stroke-linecap="round"/>'
           f'<path d="{d}" fill="none" {ol(ow)}/>')
    return out


def studio_badge(s, ow):
    """The studio's small badge: a round sky badge with a smiling star."""
    c = s / 2
    rr = c - 2 - ow / 2
    cid = uid("bd")
    face_c = c + s * 0.02
    star = rounded_poly(star_points(c, face_c + s * 0.03, s * 0.3, s * 0.16), s * 0.04)
    eye = s * 0.028
    return (f'<clipPath id="{cid}"><path d="{circle_path(c, c, rr)}"/></clipPath>'
            f'<path d="{circle_path(c, c, rr)}" fill="{shade(SKY, 0.2)}"/>'
            f'<g clip-path="url(#{cid})"><path d="{circle_path(c, c - s * 0.05, rr)}" fill="{SKY}"/></g>'
            f'<path d="{circle_path(c, c, rr)}" fill="none" {ol(ow)}/>'
            f'<path d="{star}" fill="{YELLOW}" {ol(ow * 0.8)}/>'
            f'<circle cx="{num(c - s * 0.06)}" cy="{num(face_c)}" r="{num(eye)}" fill="{OUTLINE}"/>'
            f'<circle cx="{num(c + s * 0.06)}" cy="{num(face_c)}" r="{num(eye)}" fill="{OUTLINE}"/>'
            f'<path d="M{num(c - s * 0.06)},{num(face_c + s * 0.07)} Q{num(c)},{num(face_c + s * 0.13)} '
            f'{num(c + s * 0.06)},{num(face_c + s * 0.07)}" fill="none" {ol(ow * 0.6)}/>'
            f'<ellipse cx="{num(c - s * 0.11)}" cy="{num(face_c + s * 0.06)}" rx="{num(s * 0.035)}" '
            f'ry="{num(s * 0.022)}" fill="{CORAL}" opacity="0.6"/>'
            f'<ellipse cx="{num(c + s * 0.11)}" cy="{num(face_c + s * 0.06)}" rx="{num(s * 0.035)}" '
            f'ry="{num(s * 0.022)}" fill="{CORAL}" opacity="0.6"/>')


def card(s, ow, rad):
    """A plain white card with the outline and a soft lip along the bottom."""
    x0 = 2 + ow / 2
    rect = f'x="{num(x0)}" y="{num(x0)}" width="{num(s - 2 * x0)}" height="{num(s - 2 * x0)}" rx="{num(rad)}"'
    cid = uid("cd")
    return (f'<clipPath id="{cid}"><rect {rect}/></clipPath><rect {rect} fill="{mix(WHITE, SKY, 0.16)}"/>'
            f'<g clip-path="url(#{cid})"><rect x="{num(x0)}" y="{num(x0 - 6)}" width="{num(s - 2 * x0)}" '
            f'height="{num(s - 2 * x0)}" rx="{num(rad)}" fill="{WHITE}"/></g>'
            f'<rect {rect} fill="none" {ol(ow)}/>')


def backdrop(s):
    """A soft full backdrop: a light sky fade, no edges, so that it stretches to any size."""
    gid = uid("fon")
    return (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
            f'stop-color="{tint(SKY, 0.55)}"/><stop offset="1" stop-color="{tint(SKY, 0.82)}"/></linearGradient>'
            f'</defs><rect width="{s}" height="{s}" fill="url(#{gid})"/>')


def ad_textures():
    a = "Mirt/Views/AdUnits/"
    return [Pic(a + "bannerInstall", 200, 76, pill(200, 76, GREEN, 4), PPU, note="banner's install button (plain)"),
            Pic(a + "vuviZaz", 72, 72, studio_badge(72, 4), PPU, note="the studio's small badge"),
            Pic(a + "interStar", 64, 64, star_body(64, 4), PPU, note="rating star"),
            Pic(a + "interInstallPortrait", 440, 120, pill(440, 120, GREEN, 5), PPU,
                note="portrait interstitial's install button (plain)"),
            Pic(a + "gameTopBg", 180, 180, card(180, 4, 34), PPU, note="plain game-top card background"),
            Pic(a + "gameTopFon", 64, 64, backdrop(64), PPU, note="soft backdrop (sky fade)")]


def all_pictures():
    return [game_top_bar(*b) for b in BARS] + ad_textures()


# ------------------------------------------------------------------------------------------------ previews
def preview_bar(pics, folder, portrait):
    """The bar open in the bottom right corner of a screen (landscape: 1920 x 1080 at 540 px per unit over
    the menu's screenshot; portrait: 1080 x 1920 at 960), with the frog's icon and a title."""
    by = {p.path.split("/")[-1]: p for p in pics}
    name, size, icon_y, icon_ppu, title_y = BARS[0] if portrait else BARS[1]
    bar = by[name]
    W, H, upx = (1080, 1920, 960) if portrait else (1920, 1080, 540)
    x_left = -W / 2 / upx
    cx = W / 2 + (-(size / 2.233) - x_left) * upx     # BOTTOM_RIGHT
    sc = upx / PPU
    icon = ICON_PX / icon_ppu * upx
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    menu = os.path.join(folder, "adart_menu.png")   # rsvg-convert reads pictures beside the SVG only
    import shutil
    shutil.copyfile(os.path.join(root, "docs", "screens", "menu-16x9.png"), menu)
    icon_png = os.path.join(folder, "adart_icon.png")
    import subprocess
    subprocess.run(["rsvg-convert", "-o", icon_png,
                    os.path.join(root, "tools", "reference-service", "art", "game_puddle_jumpers.svg")], check=True)
    back = (f'<rect width="{W}" height="{H}" fill="#BFE6F8"/>' if portrait else
            f'<image x="0" y="0" width="{W}" height="{H}" href="{os.path.basename(menu)}"/>')
    title_px = (0.05 if portrait else 0.075) * upx
    body = (back + bar.nested(cx - bar.w * sc / 2, H - bar.h * sc, sc).replace(bar.png, os.path.basename(bar.png)) +
            f'<image x="{num(cx - icon / 2)}" y="{num(H - icon_y * upx - icon)}" width="{num(icon)}" '
            f'height="{num(icon)}" href="{os.path.basename(icon_png)}"/>'
            f'<text x="{num(cx)}" y="{num(H - title_y * upx - title_px * 0.25)}" font-family="Noto Sans" '
            f'font-weight="bold" font-size="{num(title_px)}" fill="{OUTLINE}" text-anchor="middle">Our games</text>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
            f'{body}</svg>\n')


def previews(pics, folder):
    import subprocess
    os.makedirs(folder, exist_ok=True)
    for p in pics:
        src = os.path.join(folder, "adart_" + p.path.split("/")[-1] + ".svg")
        with open(src, "w", encoding="utf-8") as fh:
            fh.write(p.svg())
        p.png = src[:-4] + ".png"
        subprocess.run(["rsvg-convert", src, "-o", p.png], check=True)
    out = [p.png for p in pics]
    for portrait in (True, False):
        name = os.path.join(folder, f"adart_bar_{'portrait' if portrait else 'landscape'}.svg")
        with open(name, "w", encoding="utf-8") as fh:
            fh.write(preview_bar(pics, folder, portrait))
        subprocess.run(["rsvg-convert", name, "-o", name[:-4] + ".png"], check=True)
        out.append(name[:-4] + ".png")
    return out


def main(argv):
    args = list(argv[1:])
    preview = None
    if "--preview" in args:
        i = args.index("--preview")
        if i + 1 >= len(args):
            sys.exit("--preview needs a folder")
        preview = args[i + 1]
        del args[i:i + 2]
    listing = "--list" in args
    if listing:
        args.remove("--list")
    root = os.path.normpath(args[0]) if args else ART
    pics = all_pictures()
    for p in pics:
        write_sprite(os.path.join(root, p.path), p.svg(), p.sidecar_keys())
    print(f"wrote {len(pics)} pictures under {root}")
    if listing:
        for p in pics:
            print(f"{p.path}: {p.w}x{p.h} px, ppu {p.ppu}: {p.w / p.ppu:.3f} x {p.h / p.ppu:.3f} units, "
                  f"pivot {list(p.pivot)}; {p.note}")
    if preview:
        for png in previews(pics, preview):
            print("preview", png)


if __name__ == "__main__":
    main(sys.argv)
