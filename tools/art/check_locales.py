#!/usr/bin/env python3
"""Checks the SDK's locale table and its two legal texts.

Usage: python3 tools/art/check_locales.py [--root REPO] [--table FILE] [--no-legal]

The locale table (assets/Resources/Mirt/Views/Languages/Localelanguage.txt):
  - UTF-8 without a byte-order mark; rows end with CR LF, cells are split by TAB;
  - no empty rows, no line break after the last row, no lone CR or LF anywhere;
  - the first row is the header: "Category", "Key", then the decimal language ids in the expected order;
  - a row whose first cell is not empty starts a category (its other cells, if any, must be empty);
  - every other row is an entry: an empty first cell, a key, and one non-empty text per language,
    without leading or trailing blanks;
  - no full key (category + key) twice, and every key the SDK's views look up is present;
  - every "Languages" + "lan<id>" entry carries the same text (the language's own name) in every column.
The legal texts (assets/Resources/Mirt/Views/Legal/_PRIVACY_POLICY.txt and _TERMS_OF_USE.txt):
  - one run of rich text without tabs or raw line breaks (paragraphs are made with <br>);
  - only the tags <b>, <i>, <size=N>, <color=#RRGGBB[AA]> and <br>, each opened tag closed in order;
  - a plausible length and the date line.
Every character must be in one of the fonts of assets/Resources/Fonts/Default.font (when they can be read).

Every problem is printed; the exit status is 1 when there was any, 0 otherwise. For judging whether the
captions fit, the longest button caption of each language is printed with an estimate of its width.
"""

import argparse
import os
import re
import struct
import sys
import unicodedata

TABLE = "assets/Resources/Mirt/Views/Languages/Localelanguage.txt"
LEGAL = ["assets/Resources/Mirt/Views/Legal/_PRIVACY_POLICY.txt",
         "assets/Resources/Mirt/Views/Legal/_TERMS_OF_USE.txt"]
FONT_LIST = "assets/Resources/Fonts/Default.font"

# Column order of the languages (the platform's system-language numbers).
LANGUAGES = [(10, "English"), (15, "German"), (14, "French"), (34, "Spanish"), (21, "Italian"),
             (28, "Portuguese"), (30, "Russian"), (38, "Ukrainian"), (27, "Polish"), (37, "Turkish"),
             (1, "Arabic"), (22, "Japanese"), (23, "Korean"), (40, "ChineseSimplified"), (36, "Thai")]

# Each language's name in that language (the language chooser's button captions).
OWN_NAMES = {10: "English", 15: "Deutsch", 14: "Français", 34: "Español", 21: "Italiano", 28: "Português",
             30: "Русский", 38: "Українська", 27: "Polski", 37: "Türkçe", 1: "العربية", 22: "日本語",
             23: "한국어", 40: "简体中文", 36: "ไทย"}

# Keys the views look up, by their category.
REQUIRED = {
    "ParentControl": ["title1", "title2"],
    "AppQuitTry": ["title1", "title2", "butQuit", "butLaiter"],
    "Settings": ["HSettings", "HLegal", "HSupport"],
    "SettingsMain": ["music", "sound", "language", "moreGames", "site", "rateNow"],
    "SettingsLegal": ["privacyPolicy", "termsOfUse"],
    "SettingsSupport": ["supportSendIdea", "supportSendError"],
    "Languages": ["lanChoose"] + ["lan%d" % lid for lid, _ in LANGUAGES],
    "Legal": ["linkToSite"],
    "GameList": ["itemButInstall"],
    "GameTop": ["ourGames"],
}
# At least this many entries before the first category row (bare keys).
MIN_BARE_KEYS = 1

# Captions drawn on buttons or tab links, for the fit report.
BUTTON_KEYS = ["AppQuitTrybutQuit", "AppQuitTrybutLaiter",
               "SettingsHSettings", "SettingsHLegal", "SettingsHSupport",
               "SettingsMainlanguage", "SettingsMainmoreGames", "SettingsMainsite", "SettingsMainrateNow",
               "SettingsLegalprivacyPolicy", "SettingsLegaltermsOfUse",
               "SettingsSupportsupportSendIdea", "SettingsSupportsupportSendError",
               "GameListitemButInstall", "GameTopourGames"]
# A page button is about this wide, in world units, with a caption about this high.
BUTTON_WIDTH = 0.8
BUTTON_FONT = 0.07

LEGAL_DATE = "23 December 2026"
LEGAL_WORDS = (700, 1200)
TAG = re.compile(r"<(/?)([a-z]+)(=[^<>]*)?>")


class Problems:
    def __init__(self):
        self.items = []

    def add(self, where, text):
        self.items.append("%s: %s" % (where, text))


def show(text):
    """A cell as it can be printed on one line."""
    return repr(text)[1:-1] if any(c in text for c in "\t\r\n") else text


# ---------------------------------------------------------------------------------------------- table


def check_table(path, problems):
    """Returns {full key: [texts]} of the entries, or None when the file cannot be read at all."""
    name = os.path.relpath(path)
    try:
        data = open(path, "rb").read()
    except OSError as error:
        problems.add(name, "cannot read: %s" % error)
        return None
    if data.startswith(b"\xef\xbb\xbf"):
        problems.add(name, "starts with a UTF-8 byte-order mark (it would become part of the first cell)")
        data = data[3:]
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        problems.add(name, "not UTF-8: %s" % error)
        return None
    if not text:
        problems.add(name, "empty file")
        return None
    if text.endswith("\r\n") or text.endswith("\n") or text.endswith("\r"):
        problems.add(name, "ends with a line break (the last row must not be followed by one)")

    rows = text.split("\r\n")  # rows are reported counted from 1, as an editor numbers the lines
    for r, row in enumerate(rows):
        if "\n" in row or "\r" in row:
            problems.add("%s row %d" % (name, r + 1), "a lone CR or LF inside the row (a text with a line break?)")

    header = rows[0].split("\t")
    expected = ["Category", "Key"] + [str(lid) for lid, _ in LANGUAGES]
    if header != expected:
        problems.add(name + " row 1", "header is %s, expected %s" % ([show(h) for h in header], expected))
    ids = []
    for c, cell in enumerate(header[2:], start=2):
        if not re.fullmatch(r"[0-9]+", cell):
            problems.add(name + " row 1", "column %d: %r is not a decimal language id" % (c, cell))
        elif int(cell) in ids:
            problems.add(name + " row 1", "column %d: language %s occurs twice" % (c, cell))
        ids.append(int(cell) if cell.isdigit() else None)
    width = len(header)

    entries = {}
    where_of = {}
    category = ""
    seen_category = False
    bare = 0
    categories_seen = set()
    for r, row in enumerate(rows[1:], start=1):
        where = "%s row %d" % (name, r + 1)
        if row.strip(" \t") == "":
            problems.add(where, "empty row")
            continue
        cells = row.split("\t")
        if cells[0] != "":
            category = cells[0]
            seen_category = True
            if category != category.strip():
                problems.add(where, "category %r has leading or trailing blanks" % category)
            if category in categories_seen:
                problems.add(where, "category %r starts a second time" % category)
            categories_seen.add(category)
            if any(cell != "" for cell in cells[1:]):
                problems.add(where, "category row %r has text in other cells (it would be ignored)" % category)
            continue
        if not seen_category:
            bare += 1
        key = cells[1] if len(cells) > 1 else ""
        label = category + key
        if key == "":
            problems.add(where, "entry row without a key")
            continue
        if key != key.strip() or " " in key:
            problems.add(where, "key %r contains blanks" % key)
        if len(cells) < width:
            problems.add(where, "%s: %d cells, the header has %d (missing texts)" % (label, len(cells), width))
        elif len(cells) > width:
            problems.add(where, "%s: %d cells, the header has %d (a tab inside a text?)"
                         % (label, len(cells), width))
        texts = cells[2:width] + [""] * (width - len(cells))
        for c, cell in enumerate(texts, start=2):
            lang = LANGUAGES[c - 2][1] if c - 2 < len(LANGUAGES) else "column %d" % c
            if cell.strip() == "":
                problems.add(where, "%s: empty text for %s" % (label, lang))
            elif cell != cell.strip():
                problems.add(where, "%s: text for %s has leading or trailing blanks: %r" % (label, lang, cell))
            if any(ch in cell for ch in "\r\n\v\f\u2028\u2029"):
                problems.add(where, "%s: text for %s contains a line break" % (label, lang))
        if label in entries:
            problems.add(where, "full key %r repeated (first at %s)" % (label, where_of[label]))
            continue
        entries[label] = texts
        where_of[label] = where

    if bare < MIN_BARE_KEYS:
        problems.add(name, "no bare keys before the first category row")

    for category, keys in REQUIRED.items():
        if category not in categories_seen:
            problems.add(name, "category %r missing" % category)
        for key in keys:
            if category + key not in entries:
                problems.add(name, "key %r of category %r missing" % (key, category))
    for lid in ids:
        if lid is None:
            continue
        label = "Languages" + "lan%d" % lid
        texts = entries.get(label)
        if texts is None:
            continue  # reported above
        if len(set(texts)) != 1:
            problems.add(where_of[label], "%s: the language's name differs between columns: %s"
                         % (label, sorted(set(texts))))
        if lid in OWN_NAMES and texts[0] != OWN_NAMES[lid]:
            problems.add(where_of[label], "%s: %r, expected the language's own name %r"
                         % (label, texts[0], OWN_NAMES[lid]))
    return entries


# ---------------------------------------------------------------------------------------------- widths


class FontFace:
    """Advance widths from a TrueType/OpenType file (cmap + hmtx), enough to estimate caption widths."""

    def __init__(self, path):
        data = open(path, "rb").read()
        base = 0
        if data[:4] == b"ttcf":
            base = struct.unpack(">I", data[12:16])[0]  # the first face of a collection
        num_tables = struct.unpack(">H", data[base + 4:base + 6])[0]
        tables = {}
        for i in range(num_tables):
            rec = base + 12 + 16 * i
            tag = data[rec:rec + 4].decode("latin-1")
            offset, length = struct.unpack(">II", data[rec + 8:rec + 16])
            tables[tag] = (offset, length)
        head = tables["head"][0]
        self.units = struct.unpack(">H", data[head + 18:head + 20])[0]
        hhea = tables["hhea"][0]
        metrics = struct.unpack(">H", data[hhea + 34:hhea + 36])[0]
        hmtx = tables["hmtx"][0]
        self.advances = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0] for i in range(metrics)]
        self.cmap = self._read_cmap(data, tables["cmap"][0])

    @staticmethod
    def _read_cmap(data, cmap):
        count = struct.unpack(">H", data[cmap + 2:cmap + 4])[0]
        best = None
        for i in range(count):
            platform, encoding, offset = struct.unpack(">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
            fmt = struct.unpack(">H", data[cmap + offset:cmap + offset + 2])[0]
            rank = {12: 2, 4: 1}.get(fmt, 0) if platform in (0, 3) else 0
            if rank and (best is None or rank > best[0]):
                best = (rank, cmap + offset, fmt)
        mapping = {}
        if best is None:
            return mapping
        _, sub, fmt = best
        if fmt == 12:
            groups = struct.unpack(">I", data[sub + 12:sub + 16])[0]
            for g in range(groups):
                start, end, glyph = struct.unpack(">III", data[sub + 16 + 12 * g:sub + 28 + 12 * g])
                for code in range(start, min(end, 0x10FFFF) + 1):
                    mapping[code] = glyph + code - start
        else:
            segs = struct.unpack(">H", data[sub + 6:sub + 8])[0] // 2
            ends = sub + 14
            starts = ends + 2 * segs + 2
            deltas = starts + 2 * segs
            ranges = deltas + 2 * segs
            for s in range(segs):
                end = struct.unpack(">H", data[ends + 2 * s:ends + 2 * s + 2])[0]
                start = struct.unpack(">H", data[starts + 2 * s:starts + 2 * s + 2])[0]
                delta = struct.unpack(">h", data[deltas + 2 * s:deltas + 2 * s + 2])[0]
                range_offset = struct.unpack(">H", data[ranges + 2 * s:ranges + 2 * s + 2])[0]
                for code in range(start, end + 1):
                    if code == 0xFFFF:
                        continue
                    if range_offset == 0:
                        glyph = (code + delta) & 0xFFFF
                    else:
                        at = ranges + 2 * s + range_offset + 2 * (code - start)
                        glyph = struct.unpack(">H", data[at:at + 2])[0]
                        if glyph:
                            glyph = (glyph + delta) & 0xFFFF
                    if glyph:
                        mapping[code] = glyph
        return mapping

    def advance(self, char):
        glyph = self.cmap.get(ord(char))
        if glyph is None:
            return None
        index = min(glyph, len(self.advances) - 1)
        return self.advances[index] / self.units


def load_fonts(root):
    """The game's default font chain, or [] when it cannot be read (the width falls back to a guess)."""
    import json
    try:
        files = json.load(open(os.path.join(root, FONT_LIST), encoding="utf-8"))["files"]
    except (OSError, ValueError, KeyError):
        return []
    faces = []
    for file in files:
        path = file if os.path.isabs(file) else os.path.join(root, "assets/Resources", file)
        try:
            faces.append(FontFace(path))
        except (OSError, KeyError, struct.error, IndexError):
            pass
    return faces


def width_em(text, faces):
    """Estimated width of one line of text in font heights (ems), unshaped."""
    total = 0.0
    for char in text:
        if unicodedata.combining(char) or unicodedata.category(char) in ("Mn", "Me", "Cf"):
            continue
        for face in faces:
            advance = face.advance(char)
            if advance is not None:
                total += advance
                break
        else:
            total += 1.0 if unicodedata.east_asian_width(char) in ("W", "F") else 0.55
    return total


def missing_glyphs(text, faces):
    """Characters that no font of the chain has (they would be drawn as empty boxes)."""
    if not faces:
        return []
    missing = []
    for char in text:
        if char in " \u00a0" or unicodedata.category(char) in ("Cf", "Cc"):
            continue
        if all(face.advance(char) is None for face in faces) and char not in missing:
            missing.append(char)
    return missing


def check_glyphs(where, text, faces, problems):
    missing = missing_glyphs(text, faces)
    if missing:
        problems.add(where, "characters missing from the game's fonts: %s"
                     % ", ".join("U+%04X %s" % (ord(c), c) for c in missing))


def fit_report(entries, faces):
    print("Longest button caption per language (estimated width at %.2f units font; buttons ~%.2f wide):"
          % (BUTTON_FONT, BUTTON_WIDTH))
    source = "font advances" if faces else "a character-class guess (fonts not readable)"
    print("  (widths from %s; shaping and kerning ignored)" % source)
    tight = []
    for c, (lid, lang) in enumerate(LANGUAGES):
        best = None
        for key in BUTTON_KEYS:
            texts = entries.get(key)
            if not texts or c >= len(texts):
                continue
            w = width_em(texts[c], faces) * BUTTON_FONT
            if best is None or w > best[0]:
                best = (w, key, texts[c])
        if best is None:
            continue
        w, key, text = best
        mark = "  <- wider than a button" if w > BUTTON_WIDTH else ""
        if mark:
            tight.append(lang)
        print("  %-18s %2d  %5.2f  %-32s %s%s" % (lang, lid, w, key, text, mark))
    if tight:
        print("  note: check these on screen: %s" % ", ".join(tight))


# ---------------------------------------------------------------------------------------------- legal


def check_legal(path, problems, faces):
    name = os.path.relpath(path)
    try:
        data = open(path, "rb").read()
    except OSError as error:
        problems.add(name, "cannot read: %s" % error)
        return
    if data.startswith(b"\xef\xbb\xbf"):
        problems.add(name, "starts with a UTF-8 byte-order mark")
        data = data[3:]
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        problems.add(name, "not UTF-8: %s" % error)
        return
    for char, what in (("\t", "a tab"), ("\r", "a carriage return"), ("\n", "a raw line break")):
        if char in text:
            problems.add(name, "contains %s (use <br> for line breaks)" % what)
    stack = []
    for match in TAG.finditer(text):
        closing, tag, value = match.group(1) == "/", match.group(2), match.group(3)
        at = "%s at character %d" % (name, match.start())
        if tag == "br":
            if closing or value:
                problems.add(at, "malformed %r" % match.group(0))
            continue
        if tag in ("b", "i"):
            good = value is None
        elif tag == "size":
            good = closing and value is None or (not closing and value and re.fullmatch(r"=[0-9]+", value))
        elif tag == "color":
            good = closing and value is None or (
                not closing and value and re.fullmatch(r"=#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?", value))
        else:
            problems.add(at, "unsupported tag %r (it would show as text)" % match.group(0))
            continue
        if not good:
            problems.add(at, "malformed %r" % match.group(0))
        elif not closing:
            stack.append(tag)
        elif not stack or stack[-1] != tag:
            problems.add(at, "%r closes %s" % (match.group(0), "<%s>" % stack[-1] if stack else "nothing"))
        else:
            stack.pop()
    if stack:
        problems.add(name, "tags left open at the end: %s" % ", ".join("<%s>" % t for t in stack))
    leftover = TAG.sub(" ", text)
    if "<" in leftover or ">" in leftover:
        problems.add(name, "a stray '<' or '>' outside a tag")
    words = len(leftover.split())
    if not LEGAL_WORDS[0] <= words <= LEGAL_WORDS[1]:
        problems.add(name, "%d words, expected %d to %d" % (words, LEGAL_WORDS[0], LEGAL_WORDS[1]))
    check_glyphs(name, TAG.sub("", text), faces, problems)
    if LEGAL_DATE not in text:
        problems.add(name, "the date %r is missing" % LEGAL_DATE)
    print("%s: %d words, %d paragraphs" % (name, words, text.count("<br><br>") + 1))


# ---------------------------------------------------------------------------------------------- main


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Check the SDK's locale table and legal texts.")
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")),
                        help="repository root (default: two folders above this script)")
    parser.add_argument("--table", help="check this table file instead of the one in the repository")
    parser.add_argument("--no-legal", action="store_true", help="check the locale table only")
    args = parser.parse_args()

    problems = Problems()
    table = args.table or os.path.join(args.root, TABLE)
    entries = check_table(table, problems)
    faces = load_fonts(args.root)
    if not faces:
        print("note: the fonts of %s could not be read; glyphs are not checked" % FONT_LIST)
    if entries is not None:
        print("%s: %d entries, %d languages" % (os.path.relpath(table), len(entries), len(LANGUAGES)))
        for key, texts in entries.items():
            check_glyphs("%s %s" % (os.path.relpath(table), key), "".join(texts), faces, problems)
        fit_report(entries, faces)
    if not args.no_legal:
        for legal in LEGAL:
            check_legal(os.path.join(args.root, legal), problems, faces)

    if problems.items:
        print("%d problem(s):" % len(problems.items))
        for item in problems.items:
            print("  " + item)
        return 1
    print("no problems")
    return 0


if __name__ == "__main__":
    sys.exit(main())
