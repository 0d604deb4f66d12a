#!/usr/bin/env python3
"""Draws every picture of the asset manifest as SVG and rasterizes it with rsvg-convert.

usage: make_art.py MANIFEST OUT_DIR SVG_DIR
Writes OUT_DIR/<path>.png for each picture path (every manifest line not under Audio/) and
fails when a path has no drawing here. Each picture is drawn at the size the game draws it (a
screen picture at its size in the 720x1280 reference screen) and reduced to a palette of at most
256 colours with pngquant where that keeps it close to the original. The SVGs are kept apart in
SVG_DIR, so OUT_DIR holds only what the game loads.
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys

from art import base, services, versus


def drawing(path):
    """The SVG for one resource path, or None when the path is not a picture drawn here."""
    for module in (services, versus, base):
        svg = module.drawing(path)
        if svg is not None:
            return svg
    return None


# pngquant's quality range (0-100): a picture whose palette form would fall below the lower
# bound keeps all its colours.
QUANT_QUALITY = "70-95"


def rasterize(job):
    svg_path, png_path = job
    full = png_path + ".full.png"
    subprocess.run(["rsvg-convert", "-o", full, svg_path], check=True)
    # Exit 98: the palette form is not smaller; 99: it would be too far from the original.
    q = subprocess.run(["pngquant", "--quality", QUANT_QUALITY, "--speed", "3", "--strip", "--skip-if-larger",
                        "--force", "--output", png_path, full], capture_output=True)
    if q.returncode in (98, 99):
        os.replace(full, png_path)
    elif q.returncode != 0:
        raise RuntimeError(f"pngquant failed on {png_path}: {q.stderr.decode(errors='replace')}")
    else:
        os.remove(full)
    return png_path


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    manifest, out, svg_dir = sys.argv[1], sys.argv[2], sys.argv[3]
    shutil.rmtree(os.path.join(out, ".svg"), ignore_errors=True)  # where earlier builds kept them
    paths = [ln.strip() for ln in open(manifest, encoding="utf-8") if ln.strip() and not ln.startswith("#")]
    jobs = []
    for p in paths:
        if p.startswith("Audio/"):
            continue
        s = drawing(p)
        if s is None:
            print(f"make_art: no drawing for '{p}'", file=sys.stderr)
            return 1
        svg_path = os.path.join(svg_dir, p + ".svg")
        png_path = os.path.join(out, p + ".png")
        os.makedirs(os.path.dirname(svg_path), exist_ok=True)
        os.makedirs(os.path.dirname(png_path), exist_ok=True)
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(s)
        jobs.append((svg_path, png_path))
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(os.cpu_count() or 4, 6)) as pool:
        list(pool.map(rasterize, jobs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
