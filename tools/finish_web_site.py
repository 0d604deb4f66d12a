#!/usr/bin/env python3
"""Finishes the web page's folder once the program is linked and the packs are written.

usage: finish_web_site.py SITE_DIR SW_TEMPLATE
Writes SITE_DIR/sw.js from SW_TEMPLATE with this build's version (a hash of every file the page
starts from) and the list of those files, which the service worker keeps for offline starts; the
packs fetched later are kept as they arrive. Then writes a gzip copy (<file>.gz) beside every
file that compresses, for servers that send precompressed files, and removes stale copies.
"""
import gzip
import hashlib
import json
import os
import sys

# What the page loads before its first frame, besides the start packs of packs.json.
PAGE_FILES = ["index.html", "hoopflick.js", "hoopflick.wasm", "packs.json", "manifest.webmanifest",
              "icon.svg", "icon-192.png", "icon-512.png"]
COMPRESSED = (".html", ".js", ".wasm", ".json", ".data", ".svg", ".webmanifest")


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    site, template = sys.argv[1:]
    with open(os.path.join(site, "packs.json"), encoding="utf-8") as f:
        packs = json.load(f)["packs"]
    start = PAGE_FILES + [part["url"] for p in packs.values() if p["start"] for part in p["parts"]]
    version = hashlib.sha256("".join(f"{f}:{digest(os.path.join(site, f))}\n" for f in start).encode()).hexdigest()[:16]
    with open(template, encoding="utf-8") as f:
        sw = f.read()
    sw = sw.replace('"__HF_VERSION__"', json.dumps(version)).replace('["__HF_START_FILES__"]', json.dumps(start))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(sw)

    written = 0
    for root, _, names in os.walk(site):
        for n in names:
            path = os.path.join(root, n)
            if n.endswith(".gz"):
                if not os.path.exists(path[:-3]):
                    os.remove(path)
                continue
            if not n.endswith(COMPRESSED):
                continue
            gz = path + ".gz"
            if os.path.exists(gz) and os.path.getmtime(gz) >= os.path.getmtime(path):
                continue
            with open(path, "rb") as f:
                data = f.read()
            packed = gzip.compress(data, 9, mtime=0)
            if len(packed) < len(data) * 0.95:
                with open(gz, "wb") as f:
                    f.write(packed)
                written += 1
            elif os.path.exists(gz):
                os.remove(gz)
    print(f"finish_web_site: version {version}, {len(start)} start files, {written} compressed copies written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
