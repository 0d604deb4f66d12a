#!/usr/bin/env python3
"""The asset packs of the web page, from assets/packs.txt: which pack each resource path is in.

usage: asset_packs.py MANIFEST PACKS OUT_JSON
Writes {"packs": {name: {"start": true|false, "paths": [resource path, ...]}}} for every path of
the manifest, every text resource below the asset source folder (My/*.txt) and the how-to-play
page (Help/*.html), and fails on a path that no rule takes. The web build packs the files by this
table; a desktop test checks it against what each scene loads.
"""
import json
import os
import sys

LEFT_OUT = "-"


def read_rules(packs_file):
    """[(pack, start, [patterns])] in file order."""
    rules = []
    with open(packs_file, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if len(words) < 3 or words[1] not in ("start", "later", "-"):
                raise ValueError(f"{packs_file}:{n}: want: name start|later pattern...")
            rules.append((words[0], words[1] == "start", words[2:]))
    return rules


def matches(pattern, path):
    if pattern.endswith(("/", "_", "*")):
        return path.startswith(pattern.rstrip("*"))
    return path == pattern


def resource_paths(manifest, source_root):
    """The manifest's paths, the text resources below source_root/My and the pages of Help/."""
    paths = [ln.strip() for ln in open(manifest, encoding="utf-8") if ln.strip() and not ln.startswith("#")]
    for folder, ending in (("My", ".txt"), ("Help", ".html")):
        for root, _, names in os.walk(os.path.join(source_root, folder)):
            for n in sorted(names):
                if n.endswith(ending):
                    rel = os.path.relpath(os.path.join(root, n), source_root)
                    paths.append(os.path.splitext(rel)[0].replace(os.sep, "/"))
    return sorted(set(paths))


def assign(paths, rules):
    """{pack: {"start": bool, "paths": [...]}}; raises on a path no rule takes."""
    packs = {}
    for name, start, _ in rules:
        if name != LEFT_OUT:
            packs.setdefault(name, {"start": start, "paths": []})
    for p in paths:
        for name, _, patterns in rules:
            if any(matches(pat, p) for pat in patterns):
                if name != LEFT_OUT:
                    packs[name]["paths"].append(p)
                break
        else:
            raise ValueError(f"no pack takes '{p}'")
    return packs


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    manifest, packs_file, out = sys.argv[1:]
    try:
        packs = assign(resource_paths(manifest, os.path.dirname(manifest)), read_rules(packs_file))
    except ValueError as e:
        print(f"asset_packs: {e}", file=sys.stderr)
        return 1
    with open(out + ".tmp", "w", encoding="utf-8") as f:
        json.dump({"packs": packs}, f, indent=1, sort_keys=True)
    os.replace(out + ".tmp", out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
