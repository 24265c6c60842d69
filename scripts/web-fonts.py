#!/usr/bin/env python3
"""Font subsets for the web build: every font file that a .font description in the built Resources names,
cut down with fontTools to the characters the game can show: those in the texts of the Resources (scenes,
prefabs, locale tables, legal texts) and in the string literals of the sources, plus printable ASCII and
Latin-1 (numbers, names typed in). A collection (.ttc) stays a collection, each face cut alike, so that a
language still finds its face by name. The subsets are written under OUT with the paths the descriptions
name below /usr/share/fonts, which the page mounts at that place.

    web-fonts.py RESOURCES SOURCES OUT
"""
import json
import logging
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

FONT_ROOT = pathlib.Path("/usr/share/fonts")
TEXT_SUFFIXES = {".json", ".txt", ".scene", ".prefab", ".controller", ".font", ".sprite"}
SOURCE_SUFFIXES = {".cpp", ".h"}


def characters(resources, sources):
    chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x180)}
    chars |= set("\u2018\u2019\u201c\u201d\u2013\u2014\u2026\u00b7\u2022")
    files = [p for p in resources.rglob("*") if p.suffix in TEXT_SUFFIXES]
    files += [p for p in sources.rglob("*") if p.suffix in SOURCE_SUFFIXES]
    for path in files:
        try:
            chars |= set(path.read_text(encoding="utf-8"))
        except (UnicodeDecodeError, OSError) as error:
            print(f"web-fonts: {path} skipped: {error}", file=sys.stderr)
    return {c for c in chars if c.isprintable() or c == " "}


def font_files(resources):
    names = set()
    for description in resources.rglob("*.font"):
        try:
            data = json.loads(description.read_text(encoding="utf-8"))
        except (ValueError, OSError) as error:
            print(f"web-fonts: {description} skipped: {error}", file=sys.stderr)
            continue
        for key in ("files", "bold", "italic", "boldItalic"):
            names.update(n for n in data.get(key, []) if isinstance(n, str))
    return sorted(pathlib.Path(n) for n in names)


def options():
    o = subset.Options()
    o.layout_features = ["*"]  # shaping (Arabic joining, Thai marks) needs every feature
    o.name_IDs = ["*"]  # family names tell a collection's faces apart
    o.name_languages = ["*"]
    o.notdef_outline = True
    o.glyph_names = False
    o.hinting = False
    return o


def cut(font, text):
    subsetter = subset.Subsetter(options())
    subsetter.populate(text="".join(sorted(text)))
    subsetter.subset(font)


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    resources, sources, out = (pathlib.Path(a) for a in sys.argv[1:])
    # fontTools names each table it drops (DejaVu's FontForge timestamp): nothing the game needs.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    text = characters(resources, sources)
    total = 0
    for path in font_files(resources):
        if FONT_ROOT not in path.parents:
            print(f"web-fonts: {path} is not under {FONT_ROOT}; left out", file=sys.stderr)
            continue
        if not path.is_file():
            print(f"web-fonts: {path} is not installed; left out", file=sys.stderr)
            continue
        target = out / path.relative_to(FONT_ROOT)
        target.parent.mkdir(parents=True, exist_ok=True)
        if path.suffix.lower() == ".ttc":
            collection = TTCollection(str(path))
            for face in collection.fonts:
                cut(face, text)
            collection.save(str(target))
        else:
            font = TTFont(str(path))
            cut(font, text)
            font.save(str(target))
        size = target.stat().st_size
        total += size
        print(f"web-fonts: {target.relative_to(out)}: {path.stat().st_size} -> {size} bytes")
    print(f"web-fonts: {len(text)} characters, {total} bytes of fonts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
