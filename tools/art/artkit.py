"""What every art generator in tools/art/ shares: the palette, the outline colour, colour mixing, how
numbers are written into SVG, the output folders and the .sprite sidecar files.

Usage (the generators run as `python3 tools/art/<name>.py`, so this folder is already on the import path):

    from artkit import OUTLINE, PINK, WHITE, mix, shade, tint, num, ART, write_sprite

    shade(PINK, 0.3)                 # PINK mixed 30 % toward the outline brown: shadows, inner lines
    tint(PINK, 0.5)                  # PINK mixed 50 % toward white: highlights
    mix(PINK, BLUE, 0.2)             # any two colours
    num(12.3456)                     # "12.35": coordinates for SVG text (num(v, 1) for 0.1 px)
    write_sprite(os.path.join(ART, "Salon", "Mirror"), svg_text, {"pivot": [0.5, 0.0]})
                                     # Mirror.svg + Mirror.sprite ({"pixelsPerUnit": 540, "pivot": ...})

Standard library only.
"""
import json
import os

# ---------------------------------------------------------------- folders
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "assets", "art")              # SVG + .sprite; the build renders them to PNG
RESOURCES = os.path.join(ROOT, "assets", "Resources")  # copied to the build unchanged (layouts, hairdos)

PPU = 540   # pixels per world unit: art is drawn at its 1080p size

# ---------------------------------------------------------------- palette
OUTLINE = "#4A3426"     # the warm dark brown of every outline; shade() mixes toward it
CREAM, PEACH, PINK, CORAL, RED = "#FFF4E0", "#FFD6B0", "#FF9EBB", "#FF7A6B", "#E8504A"
ORANGE, YELLOW, LIME, GREEN, TEAL = "#FFA24C", "#FFD84D", "#B9E36A", "#5CC67A", "#3CC7C0"
SKY, BLUE, LILAC, PURPLE = "#7FD3F7", "#4A8FE7", "#B79CF2", "#8E62D9"
BROWN, DBROWN, GREY, CHARCOAL, WHITE = "#A8693F", "#6B4226", "#B8B2AD", "#5A5560", "#FFFFFF"

# Hair fill per colour id (black, brown, blond, ginger, pink, blue, green, purple): the strands and the
# sprays that dye them.
HAIR_COLOURS = ["#3A3340", "#8A5530", "#F4CF5A", "#F08A3C", "#FF8FC0", "#5AA8F0", "#6CCB6A", "#9B6BE0"]


# ---------------------------------------------------------------- colours
def hex_rgb(c):
    """'#RRGGBB' -> [r, g, b] (0..255)."""
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)]


def rgb_hex(rgb):
    """[r, g, b] -> '#RRGGBB', rounded and kept in 0..255."""
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(v))) for v in rgb)


def mix(a, b, t):
    """Colour a moved toward colour b by t (0: a, 1: b)."""
    return rgb_hex([x + (y - x) * t for x, y in zip(hex_rgb(a), hex_rgb(b))])


def shade(c, t):
    """c mixed toward the outline colour: the darker shade for shadows and inner detail lines."""
    return mix(c, OUTLINE, t)


def tint(c, t):
    """c mixed toward white: the lighter shade for highlights."""
    return mix(c, WHITE, t)


# ---------------------------------------------------------------- SVG numbers
def num(v, digits=2):
    """A number for SVG text: at most `digits` decimals, no trailing zeros ("12.5", "3", "-0")."""
    return ("%.*f" % (digits, v)).rstrip("0").rstrip(".")


# ---------------------------------------------------------------- files
def write_text(path, text):
    """Writes a generated file, making its folder first."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(text)


def sidecar(keys=None):
    """The .sprite sidecar text: pixelsPerUnit (540 unless keys give another) first, then the other
    keys in their order (pivot, border, scale...)."""
    return json.dumps({"pixelsPerUnit": PPU, **(keys or {})}) + "\n"


def write_sprite(base, svg_text, keys=None):
    """base.svg and its sidecar base.sprite (base: the path without extension)."""
    write_text(base + ".svg", svg_text)
    write_text(base + ".sprite", sidecar(keys))
