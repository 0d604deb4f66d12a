#!/usr/bin/env python3
"""Subsets the fonts the web page opens to the characters the game's own texts use.

usage: make_fonts.py OUT_DIR FONT_ROOT TEXT_SOURCE... -- FONT...
Reads every string literal of the C++ sources and every line of the text resources among
TEXT_SOURCE (files or folders), adds printable ASCII, Latin-1 and common punctuation, and writes
each FONT (a path below FONT_ROOT, as the text code names it) to the same path below OUT_DIR
with only those characters (fontTools' subsetter, layout features kept so Arabic joins and
Devanagari forms its conjuncts). A font collection (.ttc) keeps its first three faces (the text
code opens faces 0 to 2), so the face numbers stay. Prints one line per font: its path, the
characters asked for and found, and the sizes before and after.
"""
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

# Always in: printable ASCII, Latin-1, general punctuation, and the signs a score or price uses.
BASE = (set(range(0x20, 0x7F)) | set(range(0xA0, 0x100)) | set(range(0x2010, 0x2028)) |
        set(range(0x2030, 0x203B)) | {0x20A9, 0x20AC, 0x2122, 0x2190, 0x2192, 0x25B6, 0x25C0, 0xFFFD})
COLLECTION_FACES = 3
SOURCE_ENDINGS = (".cpp", ".h")
TEXT_ENDINGS = (".txt",)
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def files_below(path):
    if os.path.isfile(path):
        yield path
        return
    for root, _, names in os.walk(path):
        for n in sorted(names):
            yield os.path.join(root, n)


def text_characters(sources):
    chars = set(BASE)
    for src in sources:
        for f in files_below(src):
            if f.endswith(SOURCE_ENDINGS):
                with open(f, encoding="utf-8") as fh:
                    for lit in LITERAL.findall(fh.read()):
                        chars.update(ord(c) for c in lit)
            elif f.endswith(TEXT_ENDINGS):
                with open(f, encoding="utf-8") as fh:
                    chars.update(ord(c) for c in fh.read() if c not in "\r\n\t")
    return chars


def options():
    o = subset.Options()
    o.layout_features = ["*"]  # shaping needs them: joining forms, conjuncts, marks
    o.name_IDs = ["*"]
    o.notdef_outline = True
    o.hinting = False          # drawn at the size of the screen, light hinting: outlines suffice
    o.desubroutinize = True    # smaller once compressed
    return o


def subset_face(font, chars):
    s = subset.Subsetter(options())
    s.populate(unicodes=chars)
    s.subset(font)
    return font


def covered(font, chars):
    cmap = font.getBestCmap() or {}
    return len(chars & set(cmap))


def main():
    args = sys.argv[1:]
    if "--" not in args or len(args) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    cut = args.index("--")
    out, root, sources, fonts = args[0], args[1], args[2:cut], args[cut + 1:]
    chars = text_characters(sources)
    for rel in fonts:
        src = os.path.join(root, rel.lstrip("/"))
        dst = os.path.join(out, rel.lstrip("/"))
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        if src.endswith(".ttc"):
            coll = TTCollection(src)
            faces = [subset_face(TTFont(src, fontNumber=i, lazy=False), chars) for i in range(COLLECTION_FACES)]
            found = covered(faces[0], chars)
            coll.fonts = faces
            coll.save(dst)
        else:
            font = subset_face(TTFont(src, lazy=False), chars)
            found = covered(font, chars)
            font.save(dst)
        print(f"make_fonts: {rel}: {found} of {len(chars)} characters, "
              f"{os.path.getsize(src)} -> {os.path.getsize(dst)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
