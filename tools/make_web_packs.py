#!/usr/bin/env python3
"""Packs the web page's assets and fonts into the page's data packs.

usage: make_web_packs.py SITE_DIR ASSET_DIR PACK_TABLE FONT_SUBSETS FONT_ROOT
Writes SITE_DIR/packs/<pack>-<n>.<hash>.data (each pack's files one after another, in parts of
at most PART_BYTES) and SITE_DIR/packs.json:
  {"packs": {name: {"start": bool, "parts": [{"url", "bytes"}],
                    "files": [[page path, part, offset, size], ...]}}}
The page reads the start packs before the program runs and the others when the program asks;
the program reads the same table (engine/assets/AssetPacks). Resources go to /assets/<file> (as
PACK_TABLE from tools/asset_packs.py sorts them), the font subsets of FONT_SUBSETS to
/fonts/<file> (all start), and the full fonts of FONT_ROOT to their own paths, one pack a script,
fetched when a text needs one. Packs of earlier builds are removed.
"""
import hashlib
import json
import os
import sys

PART_BYTES = 1 << 20  # a start file stays well under the 2 MB a phone page should allow
RESOURCE_ROOT = "/assets"
SUBSET_ROOT = "/fonts"
# The full fonts by pack, paths below FONT_ROOT (as the text rasterizer names them). The CJK bold
# face (20 MB) stays out: bold CJK beyond the subset draws in the regular face.
FULL_FONTS = {
    "font-latin": ["truetype/noto/NotoSans-Regular.ttf", "truetype/noto/NotoSans-Bold.ttf"],
    "font-thai": ["truetype/noto/NotoSansThai-Regular.ttf", "truetype/noto/NotoSansThai-Bold.ttf"],
    "font-devanagari": ["truetype/noto/NotoSansDevanagari-Regular.ttf", "truetype/noto/NotoSansDevanagari-Bold.ttf"],
    "font-arabic": ["truetype/noto/NotoSansArabic-Regular.ttf", "truetype/noto/NotoSansArabic-Bold.ttf"],
    "font-cjk": ["opentype/noto/NotoSansCJK-Regular.ttc"],
}
ENDINGS = (".png", ".jpg", ".webp", ".ogg", ".wav", ".txt", ".json", ".xml", ".html")


def resource_file(asset_dir, path):
    for e in ENDINGS:
        f = os.path.join(asset_dir, path + e)
        if os.path.isfile(f):
            return f, path + e
    raise FileNotFoundError(f"no built file for '{path}' in {asset_dir}")


def write_pack(site, name, start, files):
    """files: [(page path, source file)]; returns the table entry."""
    parts, entries, chunk = [], [], bytearray()

    def flush():
        if not chunk:
            return
        digest = hashlib.sha256(chunk).hexdigest()[:12]
        url = f"packs/{name}-{len(parts)}.{digest}.data"
        with open(os.path.join(site, url), "wb") as f:
            f.write(chunk)
        parts.append({"url": url, "bytes": len(chunk)})
        chunk.clear()

    for page_path, src in files:
        with open(src, "rb") as f:
            data = f.read()
        if chunk and len(chunk) + len(data) > PART_BYTES:
            flush()
        entries.append([page_path, len(parts), len(chunk), len(data)])
        chunk.extend(data)
    flush()
    return {"start": start, "parts": parts, "files": entries}


def main():
    if len(sys.argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    site, asset_dir, table_file, subsets, font_root = sys.argv[1:]
    with open(table_file, encoding="utf-8") as f:
        table = json.load(f)["packs"]
    os.makedirs(os.path.join(site, "packs"), exist_ok=True)
    for old in os.listdir(os.path.join(site, "packs")):
        os.remove(os.path.join(site, "packs", old))

    packs = {}
    for name, pack in sorted(table.items()):
        files = []
        for path in pack["paths"]:
            src, rel = resource_file(asset_dir, path)
            files.append((f"{RESOURCE_ROOT}/{rel}", src))
        packs[name] = write_pack(site, name, pack["start"], files)
    subset_files = []
    for root, _, names in os.walk(subsets):
        for n in sorted(names):
            src = os.path.join(root, n)
            subset_files.append((SUBSET_ROOT + "/" + os.path.relpath(src, subsets).replace(os.sep, "/"), src))
    packs["fonts"] = write_pack(site, "fonts", True, sorted(subset_files))
    for name, fonts in FULL_FONTS.items():
        packs[name] = write_pack(site, name, False,
                                 [(font_root.rstrip("/") + "/" + rel, os.path.join(font_root, rel)) for rel in fonts])

    out = os.path.join(site, "packs.json")
    with open(out + ".tmp", "w", encoding="utf-8") as f:
        json.dump({"packs": packs}, f, separators=(",", ":"), sort_keys=True)
    os.replace(out + ".tmp", out)
    for name, p in sorted(packs.items()):
        size = sum(part["bytes"] for part in p["parts"])
        print(f"make_web_packs: {name}: {'start' if p['start'] else 'later'}, {len(p['files'])} files, "
              f"{len(p['parts'])} part(s), {size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
