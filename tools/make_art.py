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
import math
import os
import random
import shutil
import subprocess
import sys

import art_services

FONT = "Noto Sans, Noto Sans CJK SC, Noto Sans Thai, Noto Sans Devanagari, sans-serif"

# Stage themes, by stage kind: floor, wall and board colours and the ball's look.
THEMES = {
    1: dict(name="STREET", sky=("#63b7ff", "#d9f1ff"), accent="#ff7a1a", line="#ffffff"),
    2: dict(name="GYM", sky=("#1d3f8f", "#3a6fd8"), accent="#ffd21f", line="#ffffff"),
    3: dict(name="BEACH", sky=("#ff8a3d", "#ffe08a"), accent="#00b7c7", line="#ffffff"),
    4: dict(name="NEON", sky=("#070a26", "#2a1160"), accent="#2bffd5", line="#ff3df2"),
    5: dict(name="ARENA", sky=("#1a0d0d", "#5a1414"), accent="#ffcf3a", line="#ffffff"),
    6: dict(name="GALAXY", sky=("#05010f", "#34105a"), accent="#b57bff", line="#8df7ff"),
}


def svg(w, h, body, defs="", scale=1):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{round(w * scale)}" height="{round(h * scale)}" viewBox="0 0 {w} {h}">'
            f"<defs>{defs}</defs>{body}</svg>")


def lin(id_, stops, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    """Radial gradient; each stop is (offset, colour) or (offset, colour, opacity)."""
    s = "".join(f'<stop offset="{st[0]}" stop-color="{st[1]}" stop-opacity="{st[2] if len(st) > 2 else 1}"/>'
                for st in stops)
    f = f' fx="{fx}" fy="{fy}"' if fx is not None else ""
    return f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}"{f}>{s}</radialGradient>'


def grain(id_, freq, octaves, opacity, seed=1):
    return (f'<filter id="{id_}" x="0" y="0" width="100%" height="100%">'
            f'<feTurbulence type="fractalNoise" baseFrequency="{freq}" numOctaves="{octaves}" seed="{seed}" stitchTiles="stitch" result="n"/>'
            f'<feColorMatrix in="n" type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 {opacity * 4} {-opacity * 1.6}"/>'
            f'</filter>')


def text(x, y, s, size, fill="#fff", weight=900, anchor="middle", stroke=None, sw=0, extra=""):
    st = f' stroke="{stroke}" stroke-width="{sw}" paint-order="stroke" stroke-linejoin="round"' if stroke else ""
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" font-weight="{weight}" '
            f'text-anchor="{anchor}" fill="{fill}"{st} {extra}>{s}</text>')


def shadow_filter(id_, dy=4, blur=4, opacity=0.45):
    """A soft drop shadow under the filtered group."""
    return (f'<filter id="{id_}" x="-20%" y="-20%" width="140%" height="160%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{blur}"/>'
            f'<feOffset dx="0" dy="{dy}" result="blur"/>'
            f'<feComponentTransfer in="blur" result="shadow"><feFuncA type="linear" slope="{opacity}"/></feComponentTransfer>'
            f'<feMerge><feMergeNode in="shadow"/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


# ---------------------------------------------------------------- balls (equirectangular maps)

BALLS = {
    1: dict(base=("#ff9a3c", "#e0591a"), seam="#2a1408"),
    2: dict(base=("#ff5a5a", "#c21d2e"), seam="#ffffff", stripe="#1f4fd1"),
    3: dict(base=("#ffe066", "#f2b01e"), seam="#1a6fd1", stripe="#ffffff"),
    4: dict(base=("#2d2d3a", "#101018"), seam="#2bffd5"),
    5: dict(base=("#ffe9a0", "#d9a21c"), seam="#6b4300"),
    6: dict(base=("#8f5bff", "#3b1685"), seam="#8df7ff", stars=True),
}


BALL_TEXTURE_SCALE = 0.5


def ball(k):
    b = BALLS[k]
    w, h = 512, 256
    defs = lin("g", [(0, b["base"][0]), (1, b["base"][1])]) + grain("pebble", 0.9, 2, 0.35, seed=k)
    body = f'<rect width="{w}" height="{h}" fill="url(#g)"/>'
    if "stripe" in b:
        body += (f'<rect x="0" y="{h * 0.30}" width="{w}" height="{h * 0.14}" fill="{b["stripe"]}"/>'
                 f'<rect x="0" y="{h * 0.56}" width="{w}" height="{h * 0.14}" fill="{b["stripe"]}"/>')
    if b.get("stars"):
        rnd = random.Random(6)
        for _ in range(70):
            x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(0.6, 2.2)
            body += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="#ffffff" opacity="{rnd.uniform(0.4, 1):.2f}"/>'
    body += f'<rect width="{w}" height="{h}" filter="url(#pebble)" fill="#000"/>'
    sw = 7
    seam = b["seam"]
    # Equator and one great circle through the poles, then the two curved side seams.
    body += f'<line x1="0" y1="{h / 2}" x2="{w}" y2="{h / 2}" stroke="{seam}" stroke-width="{sw}"/>'
    for x in (w * 0.25, w * 0.75):
        body += f'<line x1="{x}" y1="0" x2="{x}" y2="{h}" stroke="{seam}" stroke-width="{sw}"/>'
    for cx in (0, w * 0.5, w):
        pts = []
        for i in range(41):
            t = i / 40
            y = t * h
            x = cx + math.sin(t * math.pi) * w * 0.14 * (1 if cx != w * 0.5 else -1)
            pts.append(f"{x:.1f},{y:.1f}")
        body += f'<polyline points="{" ".join(pts)}" fill="none" stroke="{seam}" stroke-width="{sw}"/>'
    # Half the map shows on a ball about 100 reference pixels across: 256 by 128 texels hold it.
    return svg(w, h, body, defs, BALL_TEXTURE_SCALE)


# ---------------------------------------------------------------- rings: rim band on top, net below

RINGS = {0: ("#ff5a1f", "#ffffff"), 1: ("#1fa2ff", "#dff3ff"), 2: ("#ffc21f", "#fff6d0"), 3: ("#ff2a6a", "#ffe0f0")}


def ring(level):
    rim, net = RINGS[level]
    w, h = 256, 256
    band = h / 8
    defs = lin("rim", [(0, "#ffffff"), (0.25, rim), (0.7, rim), (1, "#000000")])
    body = f'<rect width="{w}" height="{band}" fill="url(#rim)"/>'
    body += f'<rect width="{w}" height="{band}" fill="{rim}" opacity="0.55"/>'
    # Diamond lattice of strings; knots slightly brighter. Transparent holes.
    n = 8
    cell = w / n
    lines = ""
    for i in range(-n, 2 * n + 1):
        x = i * cell
        lines += f'<line x1="{x}" y1="{band}" x2="{x + (h - band)}" y2="{h}"/>'
        lines += f'<line x1="{x}" y1="{band}" x2="{x - (h - band)}" y2="{h}"/>'
    body += f'<g stroke="{net}" stroke-width="5" stroke-linecap="round">{lines}</g>'
    if level >= 2:
        body += f'<g stroke="{rim}" stroke-width="2" opacity="0.8">{lines}</g>'
    return svg(w, h, body, defs)


# ---------------------------------------------------------------- court textures

def floor(k):
    w = h = 512
    t = THEMES[k]
    if k == 1:  # asphalt with painted lines
        defs = grain("n", 0.8, 3, 0.5, seed=11) + lin("g", [(0, "#5a6270"), (1, "#3f4653")])
        body = f'<rect width="{w}" height="{h}" fill="url(#g)"/><rect width="{w}" height="{h}" filter="url(#n)"/>'
        body += f'<rect x="150" y="0" width="212" height="300" fill="#c9432b" opacity="0.85"/>'
        body += f'<g fill="none" stroke="{t["line"]}" stroke-width="8" opacity="0.9"><rect x="150" y="0" width="212" height="300"/><circle cx="256" cy="300" r="106"/><path d="M30 0 V180 A226 226 0 0 0 482 180 V0"/></g>'
    elif k == 2:  # maple parquet
        defs = grain("n", "0.02 0.6", 2, 0.25, seed=21) + lin("g", [(0, "#e8b978"), (1, "#d09a55")], 1, 0)
        body = f'<rect width="{w}" height="{h}" fill="url(#g)"/>'
        rnd = random.Random(2)
        for i in range(16):
            shade = rnd.choice(["#e2ad6a", "#d9a25e", "#eec088", "#d29656"])
            body += f'<rect x="{i * 32}" y="0" width="32" height="{h}" fill="{shade}" stroke="#a8743c" stroke-width="1.5"/>'
            off = rnd.randint(0, 256)
            body += f'<line x1="{i * 32}" y1="{off}" x2="{i * 32 + 32}" y2="{off}" stroke="#a8743c" stroke-width="1.5"/>'
        body += f'<rect width="{w}" height="{h}" filter="url(#n)"/>'
        body += f'<rect x="150" y="0" width="212" height="300" fill="#2a55c9" opacity="0.75"/>'
        body += f'<g fill="none" stroke="#fff" stroke-width="8"><rect x="150" y="0" width="212" height="300"/><circle cx="256" cy="300" r="106"/><path d="M30 0 V180 A226 226 0 0 0 482 180 V0"/></g>'
    elif k == 3:  # sand
        defs = grain("n", 1.6, 2, 0.22, seed=31) + rad("g", [(0, "#ffe7b0"), (1, "#e9c27a")], r=0.75)
        body = f'<rect width="{w}" height="{h}" fill="url(#g)"/><rect width="{w}" height="{h}" filter="url(#n)"/>'
        body += '<g fill="none" stroke="#d8ad63" stroke-width="5" opacity="0.6">' + "".join(
            f'<path d="M0 {y} Q128 {y - 18} 256 {y} T512 {y}"/>' for y in range(40, 512, 70)) + "</g>"
        body += f'<g fill="none" stroke="#ffffff" stroke-width="10" opacity="0.85"><rect x="150" y="0" width="212" height="300"/></g>'
    elif k == 4:  # night court, neon lines
        defs = grain("n", 0.7, 2, 0.35, seed=41) + lin("g", [(0, "#1a1838"), (1, "#0c0b1e")]) + \
            '<filter id="glow"><feGaussianBlur stdDeviation="6"/></filter>'
        lines = f'<rect x="150" y="0" width="212" height="300"/><circle cx="256" cy="300" r="106"/><path d="M30 0 V180 A226 226 0 0 0 482 180 V0"/>'
        body = f'<rect width="{w}" height="{h}" fill="url(#g)"/><rect width="{w}" height="{h}" filter="url(#n)"/>'
        body += '<g stroke="#2bffd5" stroke-width="1" opacity="0.18">' + "".join(
            f'<line x1="{i}" y1="0" x2="{i}" y2="{h}"/><line x1="0" y1="{i}" x2="{w}" y2="{i}"/>' for i in range(0, 512, 64)) + "</g>"
        body += f'<g fill="none" stroke="{t["line"]}" stroke-width="16" filter="url(#glow)">{lines}</g>'
        body += f'<g fill="none" stroke="#ffd0fb" stroke-width="5">{lines}</g>'
    elif k == 5:  # glossy arena floor
        defs = grain("n", "0.015 0.5", 2, 0.2, seed=51) + lin("g", [(0, "#c98a4a"), (1, "#a8682e")], 1, 0) + \
            rad("logo", [(0, "#ffcf3a"), (1, "#d3901a")])
        body = f'<rect width="{w}" height="{h}" fill="url(#g)"/>'
        for i in range(0, 512, 24):
            body += f'<line x1="{i}" y1="0" x2="{i}" y2="{h}" stroke="#8a5424" stroke-width="1.2" opacity="0.7"/>'
        body += f'<rect width="{w}" height="{h}" filter="url(#n)"/>'
        body += f'<rect x="150" y="0" width="212" height="300" fill="#a0141c"/>'
        body += f'<g fill="none" stroke="#fff" stroke-width="8"><rect x="150" y="0" width="212" height="300"/><path d="M30 0 V180 A226 226 0 0 0 482 180 V0"/></g>'
        body += f'<circle cx="256" cy="440" r="60" fill="url(#logo)" stroke="#fff" stroke-width="6"/>'
        body += text(256, 455, "HF", 44, "#a0141c")
    else:  # galaxy glass floor
        defs = lin("g", [(0, "#2a0f55"), (1, "#12052b")]) + '<filter id="glow"><feGaussianBlur stdDeviation="5"/></filter>'
        body = f'<rect width="{w}" height="{h}" fill="url(#g)"/>'
        rnd = random.Random(66)
        for _ in range(120):
            body += f'<circle cx="{rnd.uniform(0, w):.1f}" cy="{rnd.uniform(0, h):.1f}" r="{rnd.uniform(0.5, 2):.1f}" fill="#fff" opacity="{rnd.uniform(0.3, 0.9):.2f}"/>'
        body += '<g stroke="#b57bff" stroke-width="2" opacity="0.45">' + "".join(
            f'<line x1="{i}" y1="0" x2="{i}" y2="{h}"/><line x1="0" y1="{i}" x2="{w}" y2="{i}"/>' for i in range(0, 513, 64)) + "</g>"
        lines = f'<rect x="150" y="0" width="212" height="300"/><circle cx="256" cy="300" r="106"/>'
        body += f'<g fill="none" stroke="{t["line"]}" stroke-width="14" filter="url(#glow)">{lines}</g><g fill="none" stroke="#e6fdff" stroke-width="4">{lines}</g>'
    return svg(w, h, body, defs)


def wall(k):
    w, h = 1024, 512
    t = THEMES[k]
    defs = lin("sky", [(0, t["sky"][0]), (1, t["sky"][1])])
    body = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
    rnd = random.Random(100 + k)
    if k == 1:  # sunny sky, city skyline, brick wall with fence
        defs += grain("n", 0.5, 2, 0.3, seed=3)
        for cx, cy, s in [(180, 90, 1), (620, 60, 1.4), (900, 120, 0.9)]:
            body += f'<g fill="#ffffff" opacity="0.9"><ellipse cx="{cx}" cy="{cy}" rx="{60 * s}" ry="{22 * s}"/><ellipse cx="{cx + 40 * s}" cy="{cy - 14 * s}" rx="{40 * s}" ry="{24 * s}"/></g>'
        x = 0
        while x < w:
            bw, bh = rnd.randint(50, 110), rnd.randint(80, 200)
            body += f'<rect x="{x}" y="{300 - bh}" width="{bw}" height="{bh}" fill="#8aa7c7"/>'
            x += bw + rnd.randint(0, 10)
        body += '<g>'
        for row in range(9):
            y = 300 + row * 24
            off = 0 if row % 2 == 0 else 30
            for col in range(-1, 18):
                c = rnd.choice(["#b5482f", "#a94128", "#c25436", "#9c3a24"])
                body += f'<rect x="{col * 60 + off}" y="{y}" width="58" height="22" fill="{c}"/>'
        body += '</g>'
        body += f'<rect y="300" width="{w}" height="{h - 300}" filter="url(#n)"/>'
        body += text(512, 420, "STREET COURT", 40, "#ffffff", stroke="#1c1c1c", sw=10, extra='opacity="0.9"')
    elif k == 2:  # gym: bleachers, banners, padded wall
        body += '<g>'
        for row in range(8):
            y = 40 + row * 34
            body += f'<rect x="0" y="{y}" width="{w}" height="26" fill="#{"2b4fa8" if row % 2 else "24459a"}"/>'
            for i in range(40):
                if rnd.random() < 0.75:
                    c = rnd.choice(["#f2c9a0", "#c68c5a", "#8d5a35", "#ffe0bd"])
                    shirt = rnd.choice(["#ffd21f", "#ffffff", "#e23b3b", "#1a1a1a", "#3fb950"])
                    x = i * 26 + rnd.uniform(0, 8)
                    body += f'<rect x="{x}" y="{y - 4}" width="16" height="20" rx="5" fill="{shirt}"/><circle cx="{x + 8}" cy="{y - 10}" r="7" fill="{c}"/>'
        body += '</g>'
        for i, c in enumerate(["#ffd21f", "#e23b3b", "#ffffff", "#3fb950"]):
            body += f'<rect x="{60 + i * 250}" y="300" width="140" height="60" fill="{c}"/><path d="M{60 + i * 250} 360 l70 20 l70 -20z" fill="{c}"/>'
        body += f'<rect y="380" width="{w}" height="132" fill="#1d3f8f"/>' + "".join(
            f'<rect x="{i * 128 + 4}" y="388" width="120" height="118" rx="10" fill="#2854b8"/>' for i in range(8))
        body += text(512, 470, "HOOP GYM", 44, "#ffd21f", stroke="#0d1f4d", sw=10)
    elif k == 3:  # beach: sunset, sea, palms
        body += f'<circle cx="700" cy="250" r="110" fill="#fff3b0" opacity="0.95"/>'
        body += f'<rect y="280" width="{w}" height="120" fill="#1b8fb5"/>'
        for i in range(12):
            y = 292 + i * 9
            body += f'<line x1="{rnd.randint(0, 900)}" y1="{y}" x2="{rnd.randint(100, 1024)}" y2="{y}" stroke="#ffe6a8" stroke-width="3" opacity="0.6"/>'
        body += f'<path d="M0 400 Q256 370 512 392 T1024 388 V512 H0z" fill="#f6d28a"/>'
        for px, s in [(120, 1.0), (930, 1.2)]:
            body += f'<path d="M{px} 500 Q{px + 20 * s} 330 {px + 40 * s} 230" fill="none" stroke="#6b4423" stroke-width="{16 * s}"/>'
            for a in range(0, 360, 60):
                ex = px + 40 * s + math.cos(math.radians(a)) * 110 * s
                ey = 230 + math.sin(math.radians(a)) * 50 * s + 30
                body += f'<path d="M{px + 40 * s} 230 Q{(px + 40 * s + ex) / 2} {min(ey, 230) - 40} {ex:.0f} {ey:.0f}" fill="none" stroke="#1f8a3a" stroke-width="{14 * s}" stroke-linecap="round"/>'
        body += text(512, 470, "SUNSET BEACH", 40, "#ffffff", stroke="#c2410c", sw=10)
    elif k == 4:  # neon city night
        defs += '<filter id="glow"><feGaussianBlur stdDeviation="8"/></filter>'
        for _ in range(80):
            body += f'<circle cx="{rnd.uniform(0, w):.0f}" cy="{rnd.uniform(0, 200):.0f}" r="{rnd.uniform(0.6, 2):.1f}" fill="#fff"/>'
        x = 0
        while x < w:
            bw, bh = rnd.randint(60, 130), rnd.randint(150, 330)
            body += f'<rect x="{x}" y="{420 - bh}" width="{bw}" height="{bh + 100}" fill="#12122e" stroke="#241f5a"/>'
            for wy in range(420 - bh + 12, 420, 22):
                for wx in range(x + 8, x + bw - 10, 16):
                    if rnd.random() < 0.45:
                        body += f'<rect x="{wx}" y="{wy}" width="8" height="10" fill="{rnd.choice(["#ffe98a", "#8df7ff", "#ff9ef5"])}" opacity="0.85"/>'
            x += bw + rnd.randint(4, 20)
        body += f'<rect y="420" width="{w}" height="92" fill="#0b0a1f"/>'
        sign = text(512, 490, "NEON NIGHTS", 44, "none", stroke="#ff3df2", sw=6)
        body += f'<g filter="url(#glow)">{sign}</g>{sign}'
    elif k == 5:  # arena: crowd in the dark, jumbotron, spotlights
        defs += rad("spot", [(0, "#ffffff", 0.35), (1, "#ffffff", 0)])
        for row in range(12):
            y = 120 + row * 28
            for i in range(52):
                if rnd.random() < 0.85:
                    c = rnd.choice(["#3b1a1a", "#4a2020", "#5a2a2a", "#2c1414", "#7a3030"])
                    x = i * 20 + rnd.uniform(-3, 3)
                    body += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="7" fill="{c}"/>'
                    if rnd.random() < 0.04:
                        body += f'<circle cx="{x:.0f}" cy="{y - 2:.0f}" r="3" fill="#fff"/>'
        body += f'<rect x="382" y="14" width="260" height="90" rx="8" fill="#111" stroke="#ffcf3a" stroke-width="4"/>'
        body += text(512, 76, "HOME  VS  AWAY", 30, "#ffcf3a")
        for sx in (150, 870):
            body += f'<ellipse cx="{sx}" cy="260" rx="220" ry="300" fill="url(#spot)"/>'
        body += f'<rect y="440" width="{w}" height="72" fill="#a0141c"/>' + text(512, 492, "CHAMPIONS ARENA", 34, "#ffcf3a")
    else:  # galaxy: nebula, planets
        defs += rad("neb", [(0, "#ff5ad1", 0.55), (0.6, "#6a2bd1", 0.25), (1, "#000", 0)]) + \
            rad("planet", [(0, "#ffd89a"), (1, "#c2571a")], fx=0.35, fy=0.35)
        body += f'<ellipse cx="380" cy="220" rx="420" ry="200" fill="url(#neb)"/><ellipse cx="800" cy="320" rx="300" ry="160" fill="url(#neb)"/>'
        for _ in range(260):
            body += f'<circle cx="{rnd.uniform(0, w):.0f}" cy="{rnd.uniform(0, h):.0f}" r="{rnd.uniform(0.4, 2.2):.1f}" fill="#fff" opacity="{rnd.uniform(0.3, 1):.2f}"/>'
        body += f'<circle cx="830" cy="140" r="70" fill="url(#planet)"/><ellipse cx="830" cy="140" rx="120" ry="22" fill="none" stroke="#ffe3b0" stroke-width="6" opacity="0.8"/>'
        body += f'<circle cx="160" cy="110" r="32" fill="#8df7ff" opacity="0.85"/>'
        body += text(512, 470, "GALAXY DUNK", 42, "#e6fdff", stroke="#6a2bd1", sw=10)
    return svg(w, h, body, defs)


def board(k):
    w, h = 512, 384
    t = THEMES[k]
    frame = {1: "#e8e8e8", 2: "#ffffff", 3: "#c58b4a", 4: "#2bffd5", 5: "#ffcf3a", 6: "#b57bff"}[k]
    face = {1: ("#ffffff", "#e5e9ef"), 2: ("#eaf6ff", "#bcd9f0"), 3: ("#f4d9a8", "#d9aa66"),
            4: ("#16163a", "#0a0a20"), 5: ("#f4f8ff", "#c9d7ea"), 6: ("#2a1160", "#12052b")}[k]
    square = {1: "#e23b3b", 2: "#e23b3b", 3: "#ffffff", 4: "#ff3df2", 5: "#a0141c", 6: "#8df7ff"}[k]
    defs = lin("face", [(0, face[0]), (1, face[1])]) + lin("shine", [(0, "#ffffff"), (1, "#ffffff")], 1, 1)
    body = f'<rect width="{w}" height="{h}" fill="{frame}"/>'
    body += f'<rect x="16" y="16" width="{w - 32}" height="{h - 32}" fill="url(#face)"/>'
    if k == 3:
        body += "".join(f'<line x1="16" y1="{y}" x2="{w - 16}" y2="{y}" stroke="#b9894b" stroke-width="3"/>' for y in range(60, h - 16, 48))
    body += f'<polygon points="16,16 210,16 60,{h - 16} 16,{h - 16}" fill="#ffffff" opacity="0.18"/>'
    body += f'<rect x="166" y="170" width="180" height="140" fill="none" stroke="{square}" stroke-width="14"/>'
    body += f'<rect x="8" y="8" width="{w - 16}" height="{h - 16}" fill="none" stroke="{square}" stroke-width="10"/>'
    body += text(256, 120, t["name"], 54, square, extra='opacity="0.9"')
    return svg(w, h, body, defs)


def shadow():
    defs = rad("s", [(0, "#000", 0.75), (0.5, "#000", 0.45), (1, "#000", 0)])
    return svg(128, 128, '<circle cx="64" cy="64" r="64" fill="url(#s)"/>', defs)


def pole():
    defs = lin("g", [(0, "#5b6572"), (0.35, "#e8edf2"), (0.6, "#9aa5b1"), (1, "#3a424c")], 1, 0)
    return svg(64, 256, '<rect width="64" height="256" fill="url(#g)"/>', defs)


def gate():
    """The start gate: a see-through steel mesh in a striped frame, the same seen from either side
    and either way up (the gate turns over as it opens)."""
    w, h = 1024, 256
    defs = '<pattern id="m" width="32" height="32" patternUnits="userSpaceOnUse">' \
           '<path d="M0 0 L32 32 M32 0 L0 32" stroke="#dfe6ee" stroke-width="3" opacity="0.55"/></pattern>'
    defs += '<pattern id="st" width="48" height="48" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">' \
            '<rect width="24" height="48" fill="#ffc400"/><rect x="24" width="24" height="48" fill="#1c1c1c"/></pattern>'
    body = f'<rect x="24" y="24" width="{w - 48}" height="{h - 48}" fill="url(#m)"/>'
    body += f'<rect x="0" y="0" width="{w}" height="24" fill="url(#st)"/><rect x="0" y="{h - 24}" width="{w}" height="24" fill="url(#st)"/>'
    body += f'<rect x="0" y="0" width="24" height="{h}" fill="#3a424c"/><rect x="{w - 24}" y="0" width="24" height="{h}" fill="#3a424c"/>'
    body += ''.join(f'<rect x="{x}" y="24" width="10" height="{h - 48}" fill="#5b6572"/>' for x in range(250, w - 200, 256))
    return svg(w, h, body, defs)


def court_scoreboard():
    defs = lin("g", [(0, "#2a2f3a"), (1, "#0e1117")])
    body = f'<rect width="512" height="256" rx="24" fill="#ffb400"/><rect x="10" y="10" width="492" height="236" rx="18" fill="url(#g)"/>'
    body += '<g fill="#1b1f27">' + "".join(f'<circle cx="{x}" cy="{y}" r="3"/>' for x in range(30, 500, 12) for y in range(30, 240, 12)) + "</g>"
    return svg(512, 256, body, defs)


# ---------------------------------------------------------------- UI pictures

def badge(w, h, label, top, bottom, edge, size, sub=None, sub_size=0):
    defs = lin("b", [(0, top), (1, bottom)]) + shadow_filter("sh", 4, 3) + lin("hl", [(0, "#ffffff"), (1, "#ffffff")])
    body = f'<g filter="url(#sh)"><rect x="6" y="4" width="{w - 12}" height="{h - 14}" rx="{(h - 14) / 2}" fill="{edge}"/>'
    body += f'<rect x="12" y="9" width="{w - 24}" height="{h - 24}" rx="{(h - 24) / 2}" fill="url(#b)"/></g>'
    body += f'<rect x="{h / 2}" y="13" width="{w - h}" height="{(h - 24) * 0.35}" rx="{(h - 24) * 0.17}" fill="#fff" opacity="0.35"/>'
    ty = h / 2 + size * 0.36 - (sub_size * 0.5 if sub else 0)
    body += text(w / 2, ty, label, size, "#ffffff", stroke=edge, sw=size * 0.16)
    if sub:
        body += text(w / 2, ty + sub_size * 1.1, sub, sub_size, "#fff7c2", stroke=edge, sw=sub_size * 0.18)
    return svg(w, h, body, defs)


def ingame(name):
    table = {
        "2point": ("2 POINTS", "#6fd3ff", "#1f7fd1", "#0d3e73", 62),
        "3point": ("3 POINTS!", "#ffe066", "#ff8a00", "#8a3b00", 62),
        "lv": ("LEVEL", "#a6f07a", "#2fa84f", "#0f4d22", 66),
        "new": ("NEW RECORD", "#ff9ad5", "#e0297a", "#6d0b37", 52),
        "over": ("GAME OVER", "#ff8a8a", "#d11f2e", "#5e0710", 58),
        "target": ("TARGET", "#ffe9a8", "#f2a516", "#6b4300", 62),
    }
    label, a, b, e, s = table[name]
    return badge(400, 120, label, a, b, e, s)


def timeout(n):
    top, bottom, edge = (("#ffffff", "#ffd0d0", "#d11f2e") if n == 1 else ("#ff5a5a", "#c2101e", "#ffffff"))
    fill = "#d11f2e" if n == 1 else "#ffffff"
    defs = lin("b", [(0, top), (1, bottom)]) + shadow_filter("sh", 6, 5)
    body = f'<g filter="url(#sh)"><path d="M40 20 H600 L640 110 L600 200 H40 L0 110z" fill="{edge}"/><path d="M52 32 H590 L624 110 L590 188 H52 L18 110z" fill="url(#b)"/></g>'
    body += text(320, 140, "TIME OUT", 96, fill, stroke=edge if n == 2 else "#ffffff", sw=4)
    return svg(640, 220, body, defs)


def title(lang):
    words = {"": ("HOOP", "FLICK"), "jp": ("フープ", "フリック"), "kr": ("후프", "플릭")}[lang]
    defs = lin("o", [(0, "#ffd45a"), (1, "#ff7a1a")]) + lin("b", [(0, "#6fd3ff"), (1, "#1f6fd1")]) + shadow_filter("sh", 8, 6, 0.5)
    w, h = 640, 320
    body = f'<g filter="url(#sh)">'
    body += f'<circle cx="580" cy="70" r="54" fill="url(#o)" stroke="#3a1a05" stroke-width="6"/>'
    body += '<path d="M526 70 H634 M580 16 V124 M542 32 Q580 70 542 108 M618 32 Q580 70 618 108" stroke="#3a1a05" stroke-width="5" fill="none"/>'
    body += text(300, 140, words[0], 120, "url(#o)", stroke="#3a1a05", sw=14)
    body += text(320, 270, words[1], 120, "url(#b)", stroke="#0a2a5a", sw=14)
    body += "</g>"
    # The language titles are shown at their natural size: the menu's 440x220 title.
    return svg_at(w, h, body, defs, 440 / w)


def bg_main():
    defs = lin("g", [(0, "#1a3a8f"), (0.6, "#3a7bd5"), (1, "#ff9a3c")]) + rad("sun", [(0, "#fff6c0", 0.9), (1, "#ffb347", 0)])
    body = '<rect width="720" height="1280" fill="url(#g)"/><circle cx="360" cy="980" r="520" fill="url(#sun)"/>'
    rnd = random.Random(9)
    for i in range(24):
        a = i * 15
        body += f'<path d="M360 980 L{360 + math.cos(math.radians(a)) * 1400:.0f} {980 + math.sin(math.radians(a)) * 1400:.0f} L{360 + math.cos(math.radians(a + 6)) * 1400:.0f} {980 + math.sin(math.radians(a + 6)) * 1400:.0f}z" fill="#ffffff" opacity="0.05"/>'
    for _ in range(40):
        body += f'<circle cx="{rnd.uniform(0, 720):.0f}" cy="{rnd.uniform(0, 600):.0f}" r="{rnd.uniform(1, 3):.1f}" fill="#fff" opacity="0.6"/>'
    return svg(720, 1280, body, defs)


def challenge_button(unlock):
    # Drawn in the 310x180 shape the menu's stage buttons have, at twice that size.
    w, h = 620, 360
    top, bottom, edge = ("#9aa3b5", "#5c667a", "#2c3342") if unlock else ("#ffb347", "#ff7a1a", "#8a3b00")
    defs = lin("b", [(0, top), (1, bottom)]) + shadow_filter("sh", 8, 6)
    body = f'<g filter="url(#sh)"><rect x="8" y="6" width="{w - 16}" height="{h - 24}" rx="48" fill="{edge}"/><rect x="20" y="16" width="{w - 40}" height="{h - 48}" rx="40" fill="url(#b)"/></g>'
    body += f'<rect x="50" y="28" width="{w - 100}" height="60" rx="30" fill="#fff" opacity="0.25"/>'
    if unlock:
        body += lock_icon(w - 100, h - 114, 56)
    else:
        body += star_icon(w - 72, h - 86, 32, "#fff27a", "#8a3b00")
    return svg(w, h, body, defs)


def star_icon(cx, cy, r, fill, edge):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = -math.pi / 2 + i * math.pi / 5
        pts.append(f"{cx + math.cos(a) * rr:.1f},{cy + math.sin(a) * rr:.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{edge}" stroke-width="{r * 0.12:.1f}" stroke-linejoin="round"/>'


def lock_icon(x, y, s):
    return (f'<g transform="translate({x},{y}) scale({s / 100})"><path d="M25 45 V30 A25 25 0 0 1 75 30 V45" fill="none" stroke="#fff" stroke-width="12"/>'
            f'<rect x="12" y="42" width="76" height="58" rx="10" fill="#ffd21f" stroke="#6b4300" stroke-width="5"/><circle cx="50" cy="68" r="8" fill="#6b4300"/></g>')


def challenge_popup(k):
    t = THEMES[k]
    w, h = 560, 360
    defs = lin("sky", [(0, t["sky"][0]), (1, t["sky"][1])]) + shadow_filter("sh", 6, 5) + lin("o", [(0, "#ffd45a"), (1, "#ff7a1a")])
    body = f'<g filter="url(#sh)"><rect x="8" y="6" width="{w - 16}" height="{h - 20}" rx="34" fill="#ffffff"/>'
    body += f'<rect x="20" y="18" width="{w - 40}" height="{h - 44}" rx="26" fill="url(#sky)"/></g>'
    # A small hoop on the stage's colours.
    body += f'<rect x="{w / 2 - 90}" y="50" width="180" height="120" rx="6" fill="#ffffff" stroke="{t["accent"]}" stroke-width="8"/>'
    body += f'<rect x="{w / 2 - 40}" y="100" width="80" height="56" fill="none" stroke="{t["accent"]}" stroke-width="6"/>'
    body += f'<ellipse cx="{w / 2}" cy="170" rx="56" ry="12" fill="none" stroke="#ff5a1f" stroke-width="8"/>'
    body += f'<path d="M{w / 2 - 52} 174 L{w / 2 - 34} 230 H{w / 2 + 34} L{w / 2 + 52} 174" fill="none" stroke="#fff" stroke-width="4"/>'
    body += f'<circle cx="{w / 2 + 120}" cy="110" r="40" fill="url(#o)" stroke="#3a1a05" stroke-width="4"/>'
    body += text(w / 2, 300, f"STAGE {k}  {t['name']}", 48, "#ffffff", stroke="#1a1a2a", sw=8)
    return svg(w, h, body, defs)


REWARD_WORDS = {
    "en": "BONUS", "ko": "보너스", "ja": "ボーナス", "zh-hant": "獎勵", "es": "BONO", "ru": "БОНУС",
    "pt-br": "BÔNUS", "de": "BONUS", "fr": "BONUS", "zh-hans": "奖励", "it": "BONUS", "th": "โบนัส",
    "id": "BONUS", "vi": "THƯỞNG", "hi": "बोनस", "tr": "BONUS",
}


def reward_button(tag):
    w, h = 420, 150
    defs = lin("b", [(0, "#8ef06a"), (1, "#21a348")]) + shadow_filter("sh", 5, 4)
    body = f'<g filter="url(#sh)"><rect x="6" y="4" width="{w - 12}" height="{h - 16}" rx="40" fill="#0f5a26"/><rect x="12" y="9" width="{w - 24}" height="{h - 28}" rx="34" fill="url(#b)"/></g>'
    body += f'<rect x="40" y="14" width="{w - 80}" height="34" rx="17" fill="#fff" opacity="0.3"/>'
    body += f'<rect x="34" y="40" width="84" height="60" rx="12" fill="#ffffff"/><polygon points="66,54 66,86 92,70" fill="#21a348"/>'
    body += text(265, 88, f"{REWARD_WORDS[tag]} ×2", 44, "#ffffff", stroke="#0f5a26", sw=7)
    return svg(w, h, body, defs)


def result_multi(win):
    w, h = 360, 140
    if win:
        defs = lin("b", [(0, "#fff27a"), (1, "#ff9d00")]) + shadow_filter("sh", 5, 4)
        body = f'<g filter="url(#sh)"><path d="M20 30 L60 10 L100 40 L180 0 L260 40 L300 10 L340 30 L320 130 H40z" fill="url(#b)" stroke="#8a3b00" stroke-width="6" stroke-linejoin="round"/></g>'
        body += text(180, 112, "WIN", 64, "#ffffff", stroke="#8a3b00", sw=9)
    else:
        defs = lin("b", [(0, "#d7dce6"), (1, "#8892a6")]) + shadow_filter("sh", 5, 4)
        body = f'<g filter="url(#sh)"><rect x="20" y="20" width="320" height="100" rx="50" fill="url(#b)" stroke="#3a4252" stroke-width="6"/></g>'
        body += text(180, 92, "SCORE", 54, "#ffffff", stroke="#3a4252", sw=8)
    return svg(w, h, body, defs)


def shop_icon(kind, level):
    w = h = 200
    maxed = level == "max"
    colors = {"ball": ("#ffb347", "#ff6a1a"), "size": ("#6fd3ff", "#1f6fd1"), "coin": ("#fff27a", "#f2a516")}[kind]
    defs = rad("bg", [(0, colors[0]), (1, colors[1])], fx=0.35, fy=0.3) + shadow_filter("sh", 4, 3) + \
        lin("o", [(0, "#ffd45a"), (1, "#ff7a1a")]) + lin("c", [(0, "#fff6a0"), (1, "#e0a100")])
    body = f'<g filter="url(#sh)"><rect x="10" y="8" width="180" height="180" rx="36" fill="#ffffff"/><rect x="18" y="16" width="164" height="164" rx="30" fill="url(#bg)"/></g>'
    if kind == "ball":
        for i, (x, y) in enumerate([(72, 82), (128, 82), (100, 124)]):
            body += f'<circle cx="{x}" cy="{y}" r="30" fill="url(#o)" stroke="#3a1a05" stroke-width="4"/><path d="M{x - 30} {y} H{x + 30} M{x} {y - 30} V{y + 30}" stroke="#3a1a05" stroke-width="3"/>'
    elif kind == "size":
        body += '<ellipse cx="100" cy="96" rx="62" ry="20" fill="none" stroke="#ff5a1f" stroke-width="12"/>'
        body += '<path d="M44 100 L62 150 H138 L156 100" fill="none" stroke="#ffffff" stroke-width="5"/>'
        body += '<path d="M20 60 l20 -14 v8 h30 v12 h-30 v8z M180 60 l-20 -14 v8 h-30 v12 h30 v8z" fill="#ffffff"/>'
    else:
        for dy in (40, 20, 0):
            body += f'<ellipse cx="100" cy="{130 - dy}" rx="48" ry="18" fill="url(#c)" stroke="#8a5a00" stroke-width="4"/>'
        body += f'<circle cx="100" cy="70" r="36" fill="url(#c)" stroke="#8a5a00" stroke-width="5"/>' + text(100, 84, "$", 40, "#8a5a00")
    # Level pips along the bottom (filled up to the level), or a MAX ribbon.
    pips = {"ball": 3, "size": 3, "coin": 5}[kind]
    if maxed:
        body += f'<rect x="40" y="150" width="120" height="40" rx="14" fill="#e0297a" stroke="#ffffff" stroke-width="4"/>' + text(100, 181, "MAX", 30)
    else:
        lv = int(level)
        for i in range(pips):
            x = 100 + (i - (pips - 1) / 2) * 28
            body += f'<circle cx="{x}" cy="168" r="10" fill="{"#ffe94a" if i < lv else "#30303a"}" stroke="#ffffff" stroke-width="3"/>'
    return svg(w, h, body, defs)


def round_switch(on, inner):
    """A round switch of the side menus: blue when on, grey when off, `inner` drawn over it."""
    defs = rad("bg", [(0, "#7fd0ff" if on else "#c0c6d0"), (1, "#1f6fd1" if on else "#6a7384")], fx=0.35, fy=0.3) + shadow_filter("sh", 3, 3)
    body = f'<g filter="url(#sh)"><circle cx="64" cy="62" r="58" fill="#ffffff"/><circle cx="64" cy="62" r="51" fill="url(#bg)"/></g>'
    return svg(128, 128, body + inner, defs)


def sound_button(on):
    inner = '<path d="M34 50 H50 L70 32 V92 L50 74 H34z" fill="#ffffff"/>'
    if on:
        inner += '<path d="M80 48 Q90 62 80 76 M88 38 Q104 62 88 86" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>'
    else:
        inner += '<path d="M80 46 L102 78 M102 46 L80 78" stroke="#e23b3b" stroke-width="9" stroke-linecap="round"/>'
    return round_switch(on, inner)


def vibrate_button(on):
    """The vibration switch beside the sound switch: a phone between shake marks, crossed when off."""
    inner = '<rect x="48" y="30" width="32" height="64" rx="7" fill="#ffffff"/><rect x="54" y="38" width="20" height="42" rx="2" fill="#1f6fd1" opacity="0.5"/>'
    if on:
        inner += '<path d="M38 44 L32 52 L38 60 L32 68 L38 76 M90 44 L96 52 L90 60 L96 68 L90 76" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'
    else:
        inner += '<path d="M36 40 L92 88" stroke="#e23b3b" stroke-width="9" stroke-linecap="round"/>'
    return round_switch(on, inner)


def gold_frame(i):
    w = h = 96
    sx = abs(math.cos(i / 7 * math.pi))
    sx = max(sx, 0.12)
    defs = lin("c", [(0, "#fff6a0"), (0.5, "#ffcf2a"), (1, "#c98a00")], 1, 1)
    body = f'<g transform="translate(48,48) scale({sx:.3f},1)"><circle r="42" fill="#a86c00"/><circle r="38" fill="url(#c)"/><circle r="28" fill="none" stroke="#e0a100" stroke-width="4"/>'
    if sx > 0.4:
        body += text(0, 14, "$", 40, "#a86c00")
    body += "</g>"
    body += f'<ellipse cx="{48 - 18 * sx:.1f}" cy="30" rx="{8 * sx:.1f}" ry="5" fill="#fff" opacity="0.7"/>'
    return svg(w, h, body, defs)


def profile(i):
    rnd = random.Random(i * 7)
    w = h = 160
    bgs = ["#ff9a3c", "#6fd3ff", "#a6f07a", "#ff9ad5", "#b57bff", "#ffe066", "#7fe3d0", "#ff7a7a", "#9aa3b5"]
    skin = rnd.choice(["#f2c9a0", "#e0ac7e", "#c68c5a", "#8d5a35", "#ffe0bd"])
    hair = rnd.choice(["#2a1a10", "#5a3a1a", "#c98a3a", "#1a1a1a", "#8a2a1a"])
    shirt = rnd.choice(["#1f6fd1", "#e23b3b", "#2fa84f", "#f2a516", "#6a2bd1", "#ffffff"])
    body = f'<rect width="{w}" height="{h}" rx="24" fill="{bgs[i - 1]}"/>'
    body += f'<path d="M24 160 Q24 110 80 108 Q136 110 136 160z" fill="{shirt}"/>'
    body += f'<rect x="68" y="86" width="24" height="26" fill="{skin}"/><circle cx="80" cy="68" r="34" fill="{skin}"/>'
    style = i % 3
    if style == 0:
        body += f'<path d="M46 64 Q48 28 80 30 Q112 28 114 64 Q100 44 80 46 Q60 44 46 64z" fill="{hair}"/>'
    elif style == 1:
        body += f'<path d="M44 70 Q40 24 80 26 Q120 24 116 70 L110 54 Q80 30 50 54z" fill="{hair}"/>'
    else:
        body += f'<path d="M46 56 Q50 30 80 32 Q110 30 114 56z" fill="{hair}"/><rect x="44" y="52" width="72" height="8" rx="4" fill="{shirt}"/>'
    body += f'<circle cx="68" cy="70" r="4" fill="#1a1a1a"/><circle cx="92" cy="70" r="4" fill="#1a1a1a"/><path d="M68 84 Q80 94 92 84" fill="none" stroke="#1a1a1a" stroke-width="3" stroke-linecap="round"/>'
    return svg(w, h, body)


def flag(code):
    w, h = 120, 80
    b = ""
    stripes_h = {"de": ["#000", "#dd0000", "#ffce00"], "ru": ["#fff", "#0039a6", "#d52b1e"], "nl": ["#ae1c28", "#fff", "#21468b"],
                 "id": ["#ce1126", "#fff"], "th": ["#a51931", "#f4f5f8", "#2d2a4a", "#2d2a4a", "#f4f5f8", "#a51931"],
                 "in": ["#ff9933", "#ffffff", "#138808"], "es": ["#aa151b", "#f1bf00", "#f1bf00", "#aa151b"]}
    stripes_v = {"fr": ["#0055a4", "#fff", "#ef4135"], "it": ["#009246", "#fff", "#ce2b37"], "mx": ["#006847", "#fff", "#ce1126"],
                 "ca": ["#d52b1e", "#fff", "#fff", "#d52b1e"]}
    if code in stripes_h:
        s = stripes_h[code]
        for i, c in enumerate(s):
            b += f'<rect y="{i * h / len(s)}" width="{w}" height="{h / len(s) + 0.5}" fill="{c}"/>'
        if code == "in":
            b += f'<circle cx="60" cy="40" r="9" fill="none" stroke="#000080" stroke-width="2"/>'
    elif code in stripes_v:
        s = stripes_v[code]
        for i, c in enumerate(s):
            b += f'<rect x="{i * w / len(s)}" width="{w / len(s) + 0.5}" height="{h}" fill="{c}"/>'
        if code == "ca":
            b += '<path d="M60 18 L66 32 L76 28 L72 44 L80 46 L64 56 L62 66 H58 L56 56 L40 46 L48 44 L44 28 L54 32z" fill="#d52b1e"/>'
        if code == "mx":
            b += '<circle cx="60" cy="40" r="8" fill="#8a5a2a"/>'
    elif code == "us":
        for i in range(13):
            b += f'<rect y="{i * h / 13}" width="{w}" height="{h / 13 + 0.3}" fill="{"#b22234" if i % 2 == 0 else "#fff"}"/>'
        b += '<rect width="52" height="43" fill="#3c3b6e"/>' + "".join(
            f'<circle cx="{5 + c * 8.5 + (r % 2) * 4}" cy="{5 + r * 8}" r="1.6" fill="#fff"/>' for r in range(5) for c in range(6 - r % 2))
    elif code in ("gb", "au"):
        b += '<rect width="120" height="80" fill="#012169"/>'
        uk = '<path d="M0 0 L120 80 M120 0 L0 80" stroke="#fff" stroke-width="14"/><path d="M0 0 L120 80 M120 0 L0 80" stroke="#c8102e" stroke-width="5"/><path d="M60 0 V80 M0 40 H120" stroke="#fff" stroke-width="22"/><path d="M60 0 V80 M0 40 H120" stroke="#c8102e" stroke-width="12"/>'
        if code == "gb":
            b += uk
        else:
            b += f'<g transform="scale(0.5)">{uk}</g>' + star_icon(30, 62, 10, "#fff", "#fff") + "".join(
                star_icon(x, y, 5, "#fff", "#fff") for x, y in [(90, 20), (104, 38), (90, 64), (76, 36), (98, 50)])
    elif code == "kr":
        b += '<rect width="120" height="80" fill="#fff"/><circle cx="60" cy="40" r="20" fill="#cd2e3a"/><path d="M40 40 A10 10 0 0 0 60 40 A10 10 0 0 1 80 40 A20 20 0 0 1 40 40z" fill="#0047a0"/>'
        b += '<g stroke="#000" stroke-width="3"><path d="M18 14 l12 -8 M21 18 l12 -8 M24 22 l12 -8 M84 58 l12 -8 M87 62 l12 -8 M90 66 l12 -8 M18 66 l12 8 M21 62 l12 8 M84 22 l12 8 M87 18 l12 8"/></g>'
    elif code == "jp":
        b += '<rect width="120" height="80" fill="#fff"/><circle cx="60" cy="40" r="24" fill="#bc002d"/>'
    elif code == "cn":
        b += '<rect width="120" height="80" fill="#de2910"/>' + star_icon(22, 22, 12, "#ffde00", "#ffde00") + "".join(
            star_icon(x, y, 4, "#ffde00", "#ffde00") for x, y in [(40, 8), (48, 16), (48, 28), (40, 36)])
    elif code == "tw":
        b += '<rect width="120" height="80" fill="#fe0000"/><rect width="60" height="40" fill="#000095"/><circle cx="30" cy="20" r="10" fill="#fff"/>'
    elif code == "br":
        b += '<rect width="120" height="80" fill="#009c3b"/><path d="M60 8 L112 40 L60 72 L8 40z" fill="#ffdf00"/><circle cx="60" cy="40" r="17" fill="#002776"/>'
    elif code == "vn":
        b += '<rect width="120" height="80" fill="#da251d"/>' + star_icon(60, 42, 22, "#ffff00", "#ffff00")
    elif code == "tr":
        b += '<rect width="120" height="80" fill="#e30a17"/><circle cx="46" cy="40" r="20" fill="#fff"/><circle cx="51" cy="40" r="16" fill="#e30a17"/>' + star_icon(74, 40, 9, "#fff", "#fff")
    else:  # neutral flag: a ball on blue
        b += '<rect width="120" height="80" fill="#5c667a"/><circle cx="60" cy="40" r="22" fill="#ff9a3c" stroke="#2a1408" stroke-width="3"/><path d="M38 40 H82 M60 18 V62" stroke="#2a1408" stroke-width="3"/>'
    defs = lin("gl", [(0, "#ffffff"), (1, "#000000")])
    body = f'<clipPath id="c"><rect width="{w}" height="{h}" rx="10"/></clipPath><g clip-path="url(#c)">{b}<rect width="{w}" height="{h}" fill="url(#gl)" opacity="0.15"/></g>'
    body += f'<rect x="1.5" y="1.5" width="{w - 3}" height="{h - 3}" rx="9" fill="none" stroke="#000" stroke-opacity="0.35" stroke-width="3"/>'
    return svg(w, h, body, defs)


def age(n):
    colors = {8: "#2fa84f", 12: "#1f6fd1", 16: "#f2a516", 18: "#d11f2e"}
    body = f'<rect x="4" y="4" width="152" height="192" rx="18" fill="#fff" stroke="{colors[n]}" stroke-width="8"/>'
    body += f'<rect x="14" y="14" width="132" height="130" rx="10" fill="{colors[n]}"/>' + text(80, 110, f"{n}+", 72)
    body += text(80, 180, "AGE", 34, colors[n])
    return svg(160, 200, body)


def kit(name):
    def button(top, bottom, edge):
        defs = lin("b", [(0, top), (1, bottom)]) + shadow_filter("sh", 5, 3)
        body = f'<g filter="url(#sh)"><rect x="6" y="4" width="308" height="108" rx="40" fill="{edge}"/><rect x="12" y="9" width="296" height="92" rx="34" fill="url(#b)"/></g>'
        body += '<rect x="40" y="14" width="240" height="30" rx="15" fill="#fff" opacity="0.3"/>'
        return svg(320, 120, body, defs)

    def round_icon(inner, top="#7fd0ff", bottom="#1f6fd1", size=128):
        defs = rad("bg", [(0, top), (1, bottom)], fx=0.35, fy=0.3) + shadow_filter("sh", 3, 3) + \
            lin("c", [(0, "#fff6a0"), (1, "#e0a100")]) + lin("d", [(0, "#b8f4ff"), (1, "#1fa2ff")]) + lin("o", [(0, "#ffd45a"), (1, "#ff7a1a")])
        body = f'<g filter="url(#sh)"><circle cx="64" cy="62" r="58" fill="#ffffff"/><circle cx="64" cy="62" r="51" fill="url(#bg)"/></g>{inner}'
        return svg(size, size, body, defs)

    if name == "panel" or name == "panel_dark":
        dark = name == "panel_dark"
        defs = lin("b", [(0, "#2a3550" if dark else "#ffffff"), (1, "#141b2d" if dark else "#dfe8f5")]) + shadow_filter("sh", 8, 8, 0.5)
        body = f'<g filter="url(#sh)"><rect x="12" y="10" width="488" height="480" rx="48" fill="{"#4a5a80" if dark else "#1f6fd1"}"/><rect x="22" y="20" width="468" height="456" rx="40" fill="url(#b)"/></g>'
        return svg(512, 512, body, defs)
    if name.startswith("button_"):
        c = {"green": ("#8ef06a", "#21a348", "#0f5a26"), "blue": ("#7fd0ff", "#1f6fd1", "#0a2a5a"),
             "orange": ("#ffd45a", "#ff7a1a", "#8a3b00"), "red": ("#ff8a8a", "#d11f2e", "#5e0710"),
             "gray": ("#d7dce6", "#8892a6", "#3a4252")}[name[7:]]
        return button(*c)
    if name == "icon_coin":
        return svg(96, 96, '<circle cx="48" cy="48" r="44" fill="#a86c00"/><circle cx="48" cy="46" r="40" fill="url(#c)"/><circle cx="48" cy="46" r="30" fill="none" stroke="#e0a100" stroke-width="4"/>' + text(48, 61, "$", 42, "#a86c00"),
                   lin("c", [(0, "#fff6a0"), (1, "#ffcf2a")]))
    if name == "icon_diamond":
        return svg(96, 96, '<path d="M20 34 L34 14 H62 L76 34 L48 84z" fill="url(#d)" stroke="#0a4a8a" stroke-width="4" stroke-linejoin="round"/><path d="M20 34 H76 M34 14 L48 84 M62 14 L48 84 M34 14 L40 34 M62 14 L56 34" stroke="#ffffff" stroke-opacity="0.6" stroke-width="2.5"/>',
                   lin("d", [(0, "#b8f4ff"), (1, "#1fa2ff")]))
    if name == "icon_pause":
        return round_icon('<rect x="44" y="36" width="14" height="52" rx="4" fill="#fff"/><rect x="70" y="36" width="14" height="52" rx="4" fill="#fff"/>')
    if name == "icon_close":
        return round_icon('<path d="M44 42 L84 82 M84 42 L44 82" stroke="#fff" stroke-width="12" stroke-linecap="round"/>', "#ff8a8a", "#d11f2e")
    if name == "icon_back":
        return round_icon('<path d="M76 36 L48 62 L76 88" fill="none" stroke="#fff" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>')
    if name == "icon_ball":
        return svg(96, 96, '<circle cx="48" cy="48" r="42" fill="url(#o)" stroke="#2a1408" stroke-width="4"/><path d="M6 48 H90 M48 6 V90 M18 20 Q40 48 18 76 M78 20 Q56 48 78 76" fill="none" stroke="#2a1408" stroke-width="4"/><ellipse cx="34" cy="28" rx="10" ry="6" fill="#fff" opacity="0.4"/>',
                   lin("o", [(0, "#ffb05a"), (1, "#e0591a")]))
    if name == "icon_clock":
        return svg(96, 96, '<circle cx="48" cy="50" r="40" fill="#fff" stroke="#1f6fd1" stroke-width="8"/><path d="M48 50 V26 M48 50 L64 60" stroke="#1a1a2a" stroke-width="6" stroke-linecap="round"/><rect x="40" y="2" width="16" height="10" rx="3" fill="#1f6fd1"/>')
    if name == "icon_star":
        return svg(96, 96, star_icon(48, 50, 44, "#ffe94a", "#b87a00"))
    if name == "icon_video":
        return round_icon('<rect x="30" y="40" width="52" height="44" rx="8" fill="#fff"/><path d="M84 54 L100 44 V80 L84 70z" fill="#fff"/>', "#8ef06a", "#21a348")
    if name == "icon_gift":
        return svg(96, 96, '<rect x="12" y="38" width="72" height="50" rx="6" fill="#e0297a"/><rect x="8" y="28" width="80" height="16" rx="4" fill="#ff5aa5"/><rect x="42" y="28" width="12" height="60" fill="#ffe94a"/><path d="M48 28 Q30 4 22 18 Q18 28 48 28 Q78 28 74 18 Q66 4 48 28" fill="none" stroke="#ffe94a" stroke-width="6"/>')
    if name == "icon_lock":
        return svg(96, 96, lock_icon(0, -4, 96))
    if name == "icon_trophy":
        return svg(96, 96, '<path d="M26 12 H70 V40 A22 22 0 0 1 26 40z" fill="url(#c)" stroke="#8a5a00" stroke-width="4"/><path d="M26 20 H12 Q12 44 30 46 M70 20 H84 Q84 44 66 46" fill="none" stroke="#8a5a00" stroke-width="5"/><rect x="42" y="60" width="12" height="14" fill="#c98a00"/><rect x="26" y="74" width="44" height="14" rx="4" fill="#8a5a00"/>',
                   lin("c", [(0, "#fff6a0"), (1, "#ffb400")]))
    if name == "icon_versus":
        return svg(160, 96, text(80, 74, "VS", 76, "url(#v)", stroke="#5e0710", sw=10, extra='font-style="italic"'),
                   lin("v", [(0, "#ffe94a"), (1, "#ff5a1f")]))
    if name == "icon_shop":
        return round_icon('<path d="M34 48 H94 L88 88 H40z" fill="#fff"/><path d="M48 48 V40 A16 16 0 0 1 80 40 V48" fill="none" stroke="#fff" stroke-width="7"/>', "#ffd45a", "#ff7a1a")
    if name == "icon_settings":
        teeth = "".join(f'<rect x="58" y="22" width="12" height="16" rx="3" fill="#fff" transform="rotate({a} 64 62)"/>' for a in range(0, 360, 45))
        return round_icon(teeth + '<circle cx="64" cy="62" r="22" fill="#fff"/><circle cx="64" cy="62" r="9" fill="#1f6fd1"/>', "#c0c6d0", "#6a7384")
    if name == "bar_bg":
        return svg(512, 48, '<rect x="2" y="2" width="508" height="44" rx="22" fill="#1a1f2e" stroke="#ffffff" stroke-width="4"/>')
    if name == "bar_fill":
        return svg(512, 48, '<rect x="6" y="6" width="500" height="36" rx="18" fill="url(#f)"/><rect x="20" y="10" width="472" height="10" rx="5" fill="#fff" opacity="0.4"/>',
                   lin("f", [(0, "#a6f07a"), (1, "#21a348")]))
    if name == "ribbon":
        return svg(640, 140, '<path d="M0 40 H80 V120 H0 L30 80z M640 40 H560 V120 H640 L610 80z" fill="#b3122a"/><rect x="60" y="14" width="520" height="96" rx="10" fill="url(#r)"/>',
                   lin("r", [(0, "#ff5a5a"), (1, "#d11f2e")]))
    if name == "glow":
        return svg(256, 256, '<circle cx="128" cy="128" r="128" fill="url(#g)"/>', rad("g", [(0, "#ffffff", 0.9), (0.4, "#fff3a0", 0.5), (1, "#ffcf3a", 0)]))
    if name == "burst":
        # A basket's flash: white rays around a bright core, tinted by the game (gold for clean).
        rays = ""
        for i in range(16):
            a = i * math.pi / 8
            r_out = 124 if i % 2 == 0 else 96
            x1, y1 = 128 + math.cos(a - 0.07) * 30, 128 + math.sin(a - 0.07) * 30
            x2, y2 = 128 + math.cos(a) * r_out, 128 + math.sin(a) * r_out
            x3, y3 = 128 + math.cos(a + 0.07) * 30, 128 + math.sin(a + 0.07) * 30
            rays += f'<path d="M{x1:.1f} {y1:.1f} L{x2:.1f} {y2:.1f} L{x3:.1f} {y3:.1f}z" fill="#ffffff" opacity="0.85"/>'
        body = rays + '<circle cx="128" cy="128" r="56" fill="url(#g)"/>'
        body += '<circle cx="128" cy="128" r="78" fill="none" stroke="#ffffff" stroke-width="6" opacity="0.7"/>'
        return svg(256, 256, body, rad("g", [(0, "#ffffff", 1), (0.6, "#ffffff", 0.6), (1, "#ffffff", 0)]))
    if name == "hand":
        # A pointing hand, index finger up; the fingertip is at (52, 8) of 128x160.
        body = '<g stroke="#3a2414" stroke-width="5" stroke-linejoin="round" fill="url(#sk)">'
        body += '<rect x="38" y="6" width="28" height="86" rx="14"/>'
        body += '<path d="M30 70 Q28 60 38 58 L92 62 Q104 62 106 74 L108 120 Q108 150 78 154 L56 154 Q30 152 26 124z"/>'
        body += '<rect x="64" y="54" width="24" height="40" rx="12"/><rect x="84" y="60" width="22" height="38" rx="11"/>'
        body += '<path d="M30 92 Q12 84 10 100 Q10 110 30 124"/>'
        body += '</g><path d="M44 22 Q52 16 60 22" stroke="#ffffff" stroke-width="4" fill="none" opacity="0.6"/>'
        return svg(128, 160, body, lin("sk", [(0, "#ffe3c4"), (1, "#f3b98a")]))
    if name == "white":
        return svg(16, 16, '<rect width="16" height="16" fill="#fff"/>')
    if name == "dim":
        return svg(16, 16, '<rect width="16" height="16" fill="#000" opacity="0.6"/>')
    raise KeyError(name)


# ---------------------------------------------------------------- menu screens: buttons, panels, shop, side menus
# Drawn in on-screen units (the RectTransform size the menu gives each picture) and rasterized at
# `scale` times that size, so small pictures stay sharp on high-density screens.

PALETTE = {"green": ("#8ef06a", "#21a348", "#0f5a26"), "blue": ("#7fd0ff", "#1f6fd1", "#0a2a5a"),
           "orange": ("#ffd45a", "#ff7a1a", "#8a3b00"), "red": ("#ff8a8a", "#d11f2e", "#5e0710"),
           "gray": ("#d7dce6", "#8892a6", "#3a4252"), "pink": ("#ff9ad5", "#e0297a", "#6d0b37"),
           "purple": ("#c9a6ff", "#6a2bd1", "#2a0f5a"), "gold": ("#fff27a", "#f2a516", "#6b4300")}

# Gradients shared by the coin, diamond and ball fragments below.
SHARED_DEFS = (lin("cg", [(0, "#fff6a0"), (1, "#ffc21f")]) + lin("dg", [(0, "#d8fbff"), (0.5, "#5cd0ff"), (1, "#1f7fe0")]) +
               lin("og", [(0, "#ffb05a"), (1, "#e0591a")]))


# Screen pictures are drawn in reference pixels (the 720x1280 screen): a picture needs no more
# pixels than that; the screens of phones and windows come within about 1.2 of it.
MAX_SCREEN_SCALE = 1


def svg_at(w, h, body, defs="", scale=2):
    scale = min(scale, MAX_SCREEN_SCALE)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{round(w * scale)}" height="{round(h * scale)}" viewBox="0 0 {w} {h}">'
            f"<defs>{SHARED_DEFS}{defs}</defs>{body}</svg>")


def coin_at(cx, cy, r):
    return (f'<circle cx="{cx}" cy="{cy + r * 0.08:.1f}" r="{r}" fill="#a86c00"/><circle cx="{cx}" cy="{cy}" r="{r * 0.92:.1f}" fill="url(#cg)"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.66:.1f}" fill="none" stroke="#e0a100" stroke-width="{r * 0.1:.1f}"/>'
            + text(cx, cy + r * 0.36, "$", r * 0.95, "#a86c00"))


def gem_at(cx, cy, s):
    """A cut diamond about `s` wide centred on (cx, cy)."""
    k = s / 56
    p = lambda x, y: f"{cx + (x - 28) * k:.1f} {cy + (y - 32) * k:.1f}"
    return (f'<path d="M{p(0, 20)} L{p(14, 0)} H{cx + 14 * k:.1f} L{p(56, 20)} L{p(28, 70)}z" fill="url(#dg)" stroke="#0a4a8a" stroke-width="{3 * k:.1f}" stroke-linejoin="round"/>'
            f'<path d="M{p(0, 20)} H{cx + 28 * k:.1f} M{p(14, 0)} L{p(28, 70)} M{p(42, 0)} L{p(28, 70)} M{p(14, 0)} L{p(20, 20)} M{p(42, 0)} L{p(36, 20)}" '
            f'stroke="#ffffff" stroke-opacity="0.65" stroke-width="{2 * k:.1f}" fill="none"/>')


def ball_at(cx, cy, r):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#og)" stroke="#3a1a05" stroke-width="{r * 0.08:.1f}"/>'
            f'<path d="M{cx - r} {cy} H{cx + r} M{cx} {cy - r} V{cy + r} M{cx - r * 0.7} {cy - r * 0.7} Q{cx - r * 0.2} {cy} {cx - r * 0.7} {cy + r * 0.7} '
            f'M{cx + r * 0.7} {cy - r * 0.7} Q{cx + r * 0.2} {cy} {cx + r * 0.7} {cy + r * 0.7}" fill="none" stroke="#3a1a05" stroke-width="{r * 0.07:.1f}"/>'
            f'<ellipse cx="{cx - r * 0.35}" cy="{cy - r * 0.45}" rx="{r * 0.25}" ry="{r * 0.15}" fill="#fff" opacity="0.4"/>')


def gift_at(cx, cy, s, lid_up=0.0, grey=False):
    """A wrapped gift box `s` wide; `lid_up` lifts the lid by that share of `s`."""
    box, lid, ribbon = ("#8892a6", "#b0b8c8", "#d7dce6") if grey else ("#e0297a", "#ff5aa5", "#ffe94a")
    x0, w = cx - s / 2, s
    top = cy - s * 0.1
    ly = top - s * 0.2 - lid_up * s
    b = f'<rect x="{x0 + w * 0.06:.1f}" y="{top:.1f}" width="{w * 0.88:.1f}" height="{s * 0.56:.1f}" rx="{s * 0.05:.1f}" fill="{box}" stroke="#00000040" stroke-width="{s * 0.02:.1f}"/>'
    b += f'<rect x="{cx - s * 0.07:.1f}" y="{top:.1f}" width="{s * 0.14:.1f}" height="{s * 0.56:.1f}" fill="{ribbon}"/>'
    b += f'<g transform="rotate({-12 * lid_up / 0.3 if lid_up else 0:.1f} {x0:.1f} {ly + s * 0.2:.1f})">'
    b += f'<rect x="{x0:.1f}" y="{ly:.1f}" width="{w:.1f}" height="{s * 0.2:.1f}" rx="{s * 0.04:.1f}" fill="{lid}" stroke="#00000040" stroke-width="{s * 0.02:.1f}"/>'
    b += f'<rect x="{cx - s * 0.07:.1f}" y="{ly:.1f}" width="{s * 0.14:.1f}" height="{s * 0.2:.1f}" fill="{ribbon}"/>'
    b += (f'<path d="M{cx} {ly} Q{cx - s * 0.32} {ly - s * 0.3} {cx - s * 0.3} {ly - s * 0.06} Q{cx - s * 0.28} {ly + s * 0.02} {cx} {ly} '
          f'Q{cx + s * 0.28} {ly + s * 0.02} {cx + s * 0.3} {ly - s * 0.06} Q{cx + s * 0.32} {ly - s * 0.3} {cx} {ly}z" fill="none" stroke="{ribbon}" stroke-width="{s * 0.06:.1f}"/>')
    return b + "</g>"


def rays(cx, cy, r, n=16, colour="#fff6c0", opacity=0.35):
    b = ""
    for i in range(n):
        a0, a1 = math.radians(i * 360 / n), math.radians(i * 360 / n + 360 / n / 2)
        b += (f'<path d="M{cx} {cy} L{cx + math.cos(a0) * r:.1f} {cy + math.sin(a0) * r:.1f} L{cx + math.cos(a1) * r:.1f} {cy + math.sin(a1) * r:.1f}z" '
              f'fill="{colour}" opacity="{opacity}"/>')
    return b


def pill(w, h, colour, label="", size=None, icon="", label_x=None, sh="sh"):
    """A raised pill button in the kit colours, with an optional label and icon fragment."""
    top, bottom, edge = PALETTE[colour]
    gid = f"pb_{colour}"
    defs = lin(gid, [(0, top), (1, bottom)])
    r = min(h * 0.45, 40)
    body = f'<g filter="url(#{sh})"><rect x="{w * 0.02:.1f}" y="{h * 0.04:.1f}" width="{w * 0.96:.1f}" height="{h * 0.88:.1f}" rx="{r:.1f}" fill="{edge}"/>'
    body += f'<rect x="{w * 0.035:.1f}" y="{h * 0.08:.1f}" width="{w * 0.93:.1f}" height="{h * 0.74:.1f}" rx="{r * 0.85:.1f}" fill="url(#{gid})"/></g>'
    body += f'<rect x="{w * 0.1:.1f}" y="{h * 0.12:.1f}" width="{w * 0.8:.1f}" height="{h * 0.24:.1f}" rx="{h * 0.12:.1f}" fill="#fff" opacity="0.3"/>'
    body += icon
    if label:
        size = size or h * 0.42
        body += text(label_x if label_x is not None else w / 2, h * 0.45 + size * 0.36, label, size, "#ffffff", stroke=edge, sw=size * 0.16)
    return body, defs


def button_pic(w, h, colour, label, size=None, icon="", label_x=None, scale=2):
    body, defs = pill(w, h, colour, label, size, icon, label_x)
    return svg_at(w, h, body, defs + shadow_filter("sh", 3, 2), scale)


def round_pic(size, inner, colour="blue", scale=2):
    """A round icon button (white rim, radial colour) like the kit's round icons, in a 100-unit box."""
    top, bottom, _ = PALETTE[colour]
    defs = rad("rb", [(0, top), (1, bottom)], fx=0.35, fy=0.3) + shadow_filter("sh", 2.5, 2.5)
    body = f'<g transform="scale({size / 100})"><g filter="url(#sh)"><circle cx="50" cy="48" r="45" fill="#ffffff"/><circle cx="50" cy="48" r="39" fill="url(#rb)"/></g>'
    body += f'<ellipse cx="50" cy="28" rx="24" ry="10" fill="#fff" opacity="0.25"/>{inner}</g>'
    return svg_at(size, size, body, defs, scale)


def panel_body(w, h, title="", edge="#1f6fd1", face=("#2c4586", "#141f48"), banner="blue", title_size=40):
    """A popup panel: coloured rim, deep face (the menus write white labels on it), and a title banner
    across its top edge."""
    defs = lin("pf", [(0, face[0]), (1, face[1])]) + shadow_filter("psh", 8, 8, 0.5)
    body = f'<g filter="url(#psh)"><rect x="8" y="{34 if title else 8}" width="{w - 16}" height="{h - (50 if title else 24)}" rx="40" fill="{edge}"/>'
    body += f'<rect x="18" y="{44 if title else 18}" width="{w - 36}" height="{h - (70 if title else 44)}" rx="32" fill="url(#pf)"/></g>'
    defs += rad("pg", [(0, "#7fb2ff", 0.35), (1, "#7fb2ff", 0)], cy=0.0, r=0.9)
    body += f'<rect x="18" y="{44 if title else 18}" width="{w - 36}" height="{(h - 70) * 0.6:.0f}" rx="32" fill="url(#pg)"/>'
    if title:
        top, bottom, dark = PALETTE[banner]
        defs += lin("bn", [(0, top), (1, bottom)])
        bw = min(w - 60, max(260, len(title) * title_size * 0.72 + 80))
        x0 = (w - bw) / 2
        body += f'<path d="M{x0 - 26} 30 H{x0 + 10} V88 H{x0 - 26} L{x0 - 8} 59z M{x0 + bw + 26} 30 H{x0 + bw - 10} V88 H{x0 + bw + 26} L{x0 + bw + 8} 59z" fill="{dark}"/>'
        body += f'<rect x="{x0}" y="6" width="{bw}" height="74" rx="18" fill="{dark}"/><rect x="{x0 + 5}" y="10" width="{bw - 10}" height="62" rx="15" fill="url(#bn)"/>'
        body += f'<rect x="{x0 + 20}" y="14" width="{bw - 40}" height="16" rx="8" fill="#fff" opacity="0.3"/>'
        body += text(w / 2, 42 + title_size * 0.36, title, title_size, "#ffffff", stroke=dark, sw=title_size * 0.16)
    return body, defs


def panel_pic(w, h, title="", extra="", scale=1, **kw):
    body, defs = panel_body(w, h, title, **kw)
    return svg_at(w, h, body + extra, defs, scale)


# Icons in a 100-unit box centred on (50, 50), white unless noted; placed with icon_in().
ICONS = {
    "person": '<circle cx="50" cy="34" r="17" fill="#fff"/><path d="M18 84 Q18 56 50 56 Q82 56 82 84z" fill="#fff"/>',
    "gear": "".join(f'<rect x="43" y="10" width="14" height="18" rx="3" fill="#fff" transform="rotate({a} 50 50)"/>' for a in range(0, 360, 45))
            + '<circle cx="50" cy="50" r="27" fill="#fff"/><circle cx="50" cy="50" r="11" fill="#6a7384"/>',
    "cart": '<path d="M10 22 H24 L34 66 H78 L88 34 H28" fill="none" stroke="#fff" stroke-width="9" stroke-linejoin="round" stroke-linecap="round"/><circle cx="38" cy="80" r="8" fill="#fff"/><circle cx="74" cy="80" r="8" fill="#fff"/>',
    "trophy": '<path d="M28 14 H72 V40 A22 22 0 0 1 28 40z" fill="#ffe94a" stroke="#8a5a00" stroke-width="4"/><path d="M28 22 H14 Q14 46 32 48 M72 22 H86 Q86 46 68 48" fill="none" stroke="#fff" stroke-width="6"/><rect x="44" y="62" width="12" height="14" fill="#fff"/><rect x="28" y="76" width="44" height="12" rx="4" fill="#fff"/>',
    "medal": '<path d="M32 8 L44 40 H56 L68 8z" fill="#e23b3b"/><circle cx="50" cy="62" r="26" fill="#ffe94a" stroke="#8a5a00" stroke-width="4"/>' + star_icon(50, 63, 14, "#fff6a0", "#8a5a00"),
    "bars": '<rect x="14" y="52" width="20" height="34" rx="4" fill="#fff"/><rect x="40" y="22" width="20" height="64" rx="4" fill="#ffe94a"/><rect x="66" y="40" width="20" height="46" rx="4" fill="#fff"/>',
    "versus": text(50, 66, "VS", 46, "#ffe94a", stroke="#5e0710", sw=6, extra='font-style="italic"'),
    "video": '<rect x="10" y="28" width="60" height="46" rx="9" fill="#fff"/><path d="M72 44 L92 32 V70 L72 58z" fill="#fff"/><circle cx="30" cy="24" r="9" fill="#fff"/><circle cx="52" cy="24" r="9" fill="#fff"/>',
    "people": '<circle cx="36" cy="34" r="14" fill="#fff"/><path d="M10 80 Q10 54 36 54 Q62 54 62 80z" fill="#fff"/><circle cx="66" cy="38" r="12" fill="#fff" opacity="0.8"/><path d="M56 80 Q58 58 68 58 Q90 58 90 80z" fill="#fff" opacity="0.8"/>',
    "gift": '<rect x="18" y="44" width="64" height="42" rx="5" fill="#fff"/><rect x="14" y="32" width="72" height="14" rx="4" fill="#fff"/><rect x="45" y="32" width="10" height="54" fill="#e0297a"/><path d="M50 32 Q34 10 26 22 Q24 32 50 32 Q76 32 74 22 Q66 10 50 32" fill="none" stroke="#fff" stroke-width="6"/>',
    "star": star_icon(50, 52, 38, "#ffe94a", "#8a5a00"),
    "share": '<circle cx="28" cy="50" r="11" fill="#fff"/><circle cx="72" cy="26" r="11" fill="#fff"/><circle cx="72" cy="74" r="11" fill="#fff"/><path d="M28 50 L72 26 M28 50 L72 74" stroke="#fff" stroke-width="7"/>',
    "help": text(50, 72, "?", 66, "#fff"),
    "grid": "".join(f'<rect x="{x}" y="{y}" width="30" height="30" rx="8" fill="#fff"/>' for x in (16, 54) for y in (16, 54)),
    "exit": '<path d="M56 16 H22 V84 H56" fill="none" stroke="#fff" stroke-width="9" stroke-linejoin="round"/><path d="M42 50 H86 M70 34 L86 50 L70 66" fill="none" stroke="#fff" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>',
    "shield": '<path d="M50 10 L84 22 V48 Q84 76 50 90 Q16 76 16 48 V22z" fill="#fff"/><path d="M34 50 L46 62 L68 38" fill="none" stroke="#1f6fd1" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>',
    "signin": '<path d="M46 16 H80 V84 H46" fill="none" stroke="#fff" stroke-width="9" stroke-linejoin="round"/><path d="M14 50 H58 M42 34 L58 50 L42 66" fill="none" stroke="#fff" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>',
    "plus": '<path d="M50 24 V76 M24 50 H76" stroke="#fff" stroke-width="14" stroke-linecap="round"/>',
    "close": '<path d="M30 30 L70 70 M70 30 L30 70" stroke="#fff" stroke-width="13" stroke-linecap="round"/>',
    "lock": '<path d="M32 46 V34 A18 18 0 0 1 68 34 V46" fill="none" stroke="#fff" stroke-width="9"/><rect x="22" y="44" width="56" height="42" rx="8" fill="#ffd21f" stroke="#6b4300" stroke-width="4"/><circle cx="50" cy="64" r="6" fill="#6b4300"/>',
    "check": '<path d="M22 52 L42 72 L80 30" fill="none" stroke="#fff" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>',
}


def icon_in(name, x, y, size):
    return f'<g transform="translate({x - size / 2:.1f},{y - size / 2:.1f}) scale({size / 100:.3f})">{ICONS[name]}</g>'


def theme_scene(k, x, y, w, h, cid, rx=16):
    """A small view of stage kind k's court: its sky, floor band, backboard and hoop, and its ball."""
    t = THEMES[k]
    sid = f"sky{cid}"
    defs = lin(sid, [(0, t["sky"][0]), (1, t["sky"][1])])
    floor_c = {1: "#5a6270", 2: "#e2ad6a", 3: "#f6d28a", 4: "#1a1838", 5: "#c98a4a", 6: "#2a0f55"}[k]
    b = f'<clipPath id="c{cid}"><rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}"/></clipPath><g clip-path="url(#c{cid})">'
    b += f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="url(#{sid})"/>'
    rnd = random.Random(k * 13)
    if k in (4, 6):
        for _ in range(18):
            b += f'<circle cx="{x + rnd.uniform(0, w):.1f}" cy="{y + rnd.uniform(0, h * 0.6):.1f}" r="{rnd.uniform(0.6, 1.8):.1f}" fill="#fff" opacity="0.8"/>'
    if k == 3:
        b += f'<circle cx="{x + w * 0.75}" cy="{y + h * 0.55}" r="{w * 0.18}" fill="#fff3b0"/>'
    if k == 6:
        b += f'<circle cx="{x + w * 0.78}" cy="{y + h * 0.2}" r="{w * 0.1}" fill="#ffb05a"/>'
    b += f'<rect x="{x}" y="{y + h * 0.72}" width="{w}" height="{h * 0.28}" fill="{floor_c}"/>'
    b += f'<path d="M{x + w * 0.2} {y + h} L{x + w * 0.35} {y + h * 0.72} H{x + w * 0.65} L{x + w * 0.8} {y + h}" fill="none" stroke="{t["line"]}" stroke-width="{w * 0.025:.1f}" opacity="0.8"/>'
    cx, bw, bh, by = x + w / 2, w * 0.5, h * 0.26, y + h * 0.16
    b += f'<rect x="{cx - w * 0.02}" y="{by + bh}" width="{w * 0.04}" height="{h * 0.5}" fill="#9aa5b1"/>'
    b += f'<rect x="{cx - bw / 2}" y="{by}" width="{bw}" height="{bh}" rx="4" fill="#ffffff" stroke="{t["accent"]}" stroke-width="{w * 0.03:.1f}"/>'
    b += f'<rect x="{cx - bw * 0.2}" y="{by + bh * 0.4}" width="{bw * 0.4}" height="{bh * 0.45}" fill="none" stroke="{t["accent"]}" stroke-width="{w * 0.02:.1f}"/>'
    b += f'<ellipse cx="{cx}" cy="{by + bh + 2}" rx="{bw * 0.28}" ry="{h * 0.025}" fill="none" stroke="#ff5a1f" stroke-width="{w * 0.03:.1f}"/>'
    b += f'<path d="M{cx - bw * 0.26} {by + bh + 4} L{cx - bw * 0.16} {by + bh + h * 0.14} H{cx + bw * 0.16} L{cx + bw * 0.26} {by + bh + 4}" fill="none" stroke="#fff" stroke-width="{w * 0.012:.1f}"/>'
    bk = BALLS[k]["base"]
    b += f'<circle cx="{x + w * 0.28}" cy="{y + h * 0.6}" r="{w * 0.1}" fill="{bk[0]}" stroke="{BALLS[k]["seam"]}" stroke-width="{w * 0.015:.1f}"/>'
    b += '</g>'
    return b, defs


def stage_thumb(k):
    w, h = 120, 150
    scene, defs = theme_scene(k, 5, 5, w - 10, h - 10, "t", rx=18)
    body = f'<g filter="url(#sh)"><rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="20" fill="#ffffff"/>{scene}</g>'
    body += text(w / 2, h - 16, THEMES[k]["name"], 17, "#ffffff", stroke="#1a1a2a", sw=4)
    return svg_at(w, h, body, defs + shadow_filter("sh", 2, 2), 2)


def versus_stage(k):
    w, h = 310, 180
    scene, defs = theme_scene(k, 10, 8, w - 20, h - 24, "v", rx=22)
    body = f'<g filter="url(#sh)"><rect x="4" y="2" width="{w - 8}" height="{h - 10}" rx="28" fill="#0a2a5a"/>{scene}</g>'
    body += f'<rect x="10" y="{h - 62}" width="{w - 20}" height="46" fill="#000" opacity="0.35"/>'
    body += text(w / 2, h - 28, f"STAGE {k}  {THEMES[k]['name']}", 26, "#ffffff", stroke="#0a2a5a", sw=5)
    body += f'<g transform="translate({w - 78},14)"><rect width="64" height="40" rx="12" fill="#e23b3b" stroke="#fff" stroke-width="3"/>' + text(32, 30, "VS", 26, "#ffe94a", stroke="#5e0710", sw=4, extra='font-style="italic"') + "</g>"
    body += coin_at(34, 34, 18)
    return svg_at(w, h, body, defs + shadow_filter("sh", 3, 3), 2)


def main_tab(kind):
    icon = "trophy" if kind == "challenge" else "versus"
    label = "CHALLENGE" if kind == "challenge" else "VERSUS"
    colour = "orange" if kind == "challenge" else "blue"
    return button_pic(330, 86, colour, label, 34, icon_in(icon, 52, 38, 58), label_x=190)


def top_box(kind):
    w, h = 220, 64
    body = '<rect x="2" y="6" width="216" height="52" rx="26" fill="#0d1a3a" opacity="0.75" stroke="#ffffff" stroke-opacity="0.85" stroke-width="3"/>'
    body += coin_at(30, 31, 25) if kind == "coin" else gem_at(30, 31, 48)
    return svg_at(w, h, body, "", 2)


def gift_button(ready):
    w = h = 160
    defs = rad("gg", [(0, "#fff6c0", 0.9), (1, "#ffb347", 0)]) + rad("gb", [(0, "#ffd45a" if ready else "#7d8aa8"), (1, "#ff7a1a" if ready else "#3a4560")], fx=0.35, fy=0.3)
    body = ""
    if ready:
        body += f'<circle cx="80" cy="80" r="80" fill="url(#gg)"/>' + rays(80, 80, 80, 12, "#fff6c0", 0.3)
    body += '<g filter="url(#sh)"><circle cx="80" cy="78" r="62" fill="#ffffff"/><circle cx="80" cy="78" r="55" fill="url(#gb)"/></g>'
    if ready:
        body += gift_at(80, 74, 66, 0.06)
        body += f'<rect x="28" y="118" width="104" height="32" rx="16" fill="#e23b3b" stroke="#fff" stroke-width="3"/>' + text(80, 142, "OPEN!", 24, "#ffffff")
    else:
        body += gift_at(80, 60, 54, grey=True)
        body += '<rect x="18" y="104" width="124" height="44" rx="22" fill="#0d1a3a" opacity="0.8" stroke="#fff" stroke-width="3"/>'
    return svg_at(w, h, body, defs + shadow_filter("sh", 3, 3), 2)


def double_badge():
    w, h = 420, 70
    defs = lin("rb", [(0, "#ff5a5a"), (1, "#c2101e")]) + shadow_filter("sh", 3, 3)
    body = f'<g filter="url(#sh)"><path d="M0 14 H40 V62 H0 L16 38z M420 14 H380 V62 H420 L404 38z" fill="#8a0a16"/><rect x="20" y="4" width="380" height="58" rx="14" fill="url(#rb)" stroke="#ffe94a" stroke-width="4"/></g>'
    body += '<rect x="36" y="10" width="348" height="14" rx="7" fill="#fff" opacity="0.25"/>'
    body += coin_at(26, 34, 22) + coin_at(394, 34, 22)
    return svg_at(w, h, body, defs, 2)


def double_letter(i):
    letter = "DOUBLE"[i - 1]
    defs = lin("lt", [(0, "#fff6a0"), (1, "#ffb400")])
    return svg_at(56, 56, text(28, 47, letter, 52, "url(#lt)", stroke="#6b1a00", sw=7), defs, 2)


def stage_popup_bg():
    return panel_pic(600, 760, "CHALLENGE", banner="orange", edge="#ff7a1a")


def gift_open_box():
    w = h = 420
    defs = rad("gw", [(0, "#ffffff", 0.95), (0.35, "#fff3a0", 0.6), (1, "#ffcf3a", 0)])
    body = f'<circle cx="210" cy="200" r="210" fill="url(#gw)"/>' + rays(210, 200, 210, 20, "#fff6c0", 0.35)
    rnd = random.Random(42)
    for _ in range(14):
        body += star_icon(rnd.uniform(40, 380), rnd.uniform(30, 240), rnd.uniform(6, 14), "#ffffff", "#ffe94a")
    body += coin_at(120, 90, 24) + coin_at(300, 80, 22) + coin_at(210, 56, 28)
    body += f'<g filter="url(#sh)">{gift_at(210, 260, 240, 0.3)}</g>'
    return svg_at(w, h, body, defs + shadow_filter("sh", 6, 5), 1)


def coin_pile(cx, base, n, r):
    """Stacks of coins growing with `n` (1..6), standing on `base`."""
    b = ""
    stacks = [(0, 3 + n)] + ([(-1, 1 + n)] if n >= 2 else []) + ([(1, n)] if n >= 3 else []) + \
        ([(-2, n - 1)] if n >= 5 else []) + ([(2, n - 2)] if n >= 6 else [])
    for dx, count in sorted(stacks, key=lambda s: -abs(s[0])):
        x = cx + dx * r * 1.55
        for j in range(count):
            y = base - j * r * 0.32
            b += f'<ellipse cx="{x:.1f}" cy="{y + r * 0.12:.1f}" rx="{r}" ry="{r * 0.42:.1f}" fill="#a86c00"/><ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{r}" ry="{r * 0.4:.1f}" fill="url(#cg)" stroke="#c98a00" stroke-width="1.5"/>'
    if n >= 4:
        b += coin_at(cx + r * 1.8, base - r * 0.3, r * 0.8)
    return b


def gem_pile(cx, base, n, s):
    """A heap of diamonds growing with `n` (1..6): rows from the bottom, bottom row resting on `base`."""
    rows = {1: [1], 2: [2], 3: [3], 4: [3, 1], 5: [3, 2], 6: [4, 3, 1]}[n]
    b = ""
    for r, count in enumerate(rows):
        y = base - s * 0.45 - r * s * 0.55
        for c in range(count):
            b += gem_at(cx + (c - (count - 1) / 2) * s * 0.82, y, s)
    return b


def shop_card(kind, i):
    w, h = 300, 250
    top = ("#fff6c8", "#ffd86a") if kind == "coin" else ("#e6faff", "#8fdcff")
    edge = "#d08a00" if kind == "coin" else "#1f7fe0"
    defs = lin("sc", [(0, top[0]), (1, top[1])]) + rad("sg", [(0, "#ffffff", 0.9), (1, "#ffffff", 0)]) + shadow_filter("sh", 4, 3)
    body = f'<g filter="url(#sh)"><rect x="6" y="4" width="{w - 12}" height="{h - 12}" rx="28" fill="{edge}"/><rect x="12" y="10" width="{w - 24}" height="{h - 24}" rx="22" fill="url(#sc)"/></g>'
    body += f'<ellipse cx="150" cy="100" rx="110" ry="70" fill="url(#sg)"/>'
    if kind == "coin":
        price, coins = [(200, 10000), (400, 20000), (800, 44000), (1000, 60000), (2000, 130000), (5000, 420000)][i - 1]
        body += coin_pile(150, 118, i, 22)
        body += text(150, 166, f"{coins:,}", 38, "#ffffff", stroke="#8a5a00", sw=7)
        body += f'<rect x="40" y="184" width="220" height="46" rx="23" fill="#21a348" stroke="#0f5a26" stroke-width="4"/>'
        body += gem_at(84, 206, 30) + text(170, 220, f"{price:,}", 30, "#ffffff", stroke="#0f5a26", sw=5)
    else:
        gems = [500, 1250, 2750, 6000, 16250, 35000][i - 1]
        body += gem_pile(150, 126, i, 42)
        body += text(150, 166, f"{gems:,}", 38, "#ffffff", stroke="#0a3a7a", sw=7)
        body += f'<rect x="40" y="184" width="220" height="46" rx="23" fill="#0d1a3a" opacity="0.55"/>'
        if i == 1:
            body += f'<g transform="translate(214,14)"><rect width="70" height="44" rx="12" fill="#21a348" stroke="#fff" stroke-width="3"/>{icon_in("video", 35, 22, 40)}</g>'
    if i >= 5:
        body += f'<g transform="translate(8,14) rotate(-12)"><rect width="92" height="34" rx="10" fill="#e23b3b" stroke="#fff" stroke-width="3"/>' + text(46, 25, "BEST!", 22) + "</g>"
    return svg_at(w, h, body, defs, 1.5)


def shop_price(label):
    w, h = 160, 60
    if label == "max":
        return svg_at(w, h, text(80, 44, "MAX", 40, "#ffe94a", stroke="#6d0b37", sw=7), "", 1)
    body = gem_at(28, 30, 38) + text(100, 44, f"{int(label):,}", 36 if int(label) < 10000 else 32, "#ffffff", stroke="#0f5a26", sw=6)
    # Shown at its natural size (the shop sets it with every price): the 160x60 price.
    return svg_at(w, h, body, "", 1)


def shop_tab(kind, on):
    label = {"dia": "GEMS", "coin": "COINS", "up": "UPGRADE"}[kind]
    colour = {"dia": "blue", "coin": "gold", "up": "green"}[kind] if on else "gray"
    icon = {"dia": gem_at(46, 38, 40), "coin": coin_at(46, 38, 22), "up": ball_at(46, 38, 22)}[kind]
    body, defs = pill(220, 90, colour, label, 23 if kind == "up" else 32, icon, label_x=140 if kind == "up" else 134)
    if not on:
        body = f'<g opacity="0.85">{body}</g>'
    # Shown at its natural size (the shop sets it on every tab change): the 220x90 tab.
    return svg_at(220, 90, body, defs + shadow_filter("sh", 3, 2), 1)


def shop_bg():
    w, h = 680, 1000
    body, defs = panel_body(w, h, "", edge="#1f6fd1")
    body += '<rect x="18" y="18" width="644" height="110" rx="32" fill="#1f6fd1" opacity="0.9"/><rect x="18" y="100" width="644" height="28" fill="#1f6fd1" opacity="0.9"/>'
    body += '<rect x="30" y="26" width="620" height="24" rx="12" fill="#fff" opacity="0.15"/>'
    return svg_at(w, h, body, defs, 1)


def shop_up_box():
    w, h = 620, 250
    defs = lin("ub", [(0, "#3a5cae"), (1, "#1d2f66")]) + shadow_filter("sh", 3, 3)
    body = f'<g filter="url(#sh)"><rect x="4" y="4" width="{w - 8}" height="{h - 12}" rx="28" fill="#7fb2ff"/><rect x="10" y="10" width="{w - 20}" height="{h - 24}" rx="22" fill="url(#ub)"/></g>'
    body += '<rect x="22" y="30" width="176" height="176" rx="26" fill="#000000" opacity="0.25"/>'
    return svg_at(w, h, body, defs, 1.5)


def side_bg(right):
    w, h = 480, 1280
    defs = lin("sb", [(0, "#1d3f8f"), (1, "#0c1a40")])
    edge_x = 0 if right else w - 14
    body = f'<rect width="{w}" height="{h}" fill="url(#sb)"/>'
    rnd = random.Random(77 + right)
    for _ in range(60):
        body += f'<circle cx="{rnd.uniform(0, w):.0f}" cy="{rnd.uniform(0, h):.0f}" r="{rnd.uniform(1, 2.5):.1f}" fill="#fff" opacity="{rnd.uniform(0.1, 0.35):.2f}"/>'
    body += f'<rect x="{edge_x}" width="14" height="{h}" fill="#ffb400"/><rect x="{edge_x + (10 if not right else 0)}" width="4" height="{h}" fill="#fff" opacity="0.5"/>'
    title = "SETTINGS" if right else "ACCOUNT"
    body += text(w / 2, 62, title, 44, "#ffffff", stroke="#0a1a40", sw=8) + f'<rect x="90" y="78" width="300" height="5" rx="2" fill="#ffb400"/>'
    body += ball_at(w / 2, h - 120, 46)
    return svg_at(w, h, body, defs, 1)


SIDE_BUTTONS = {
    "signin": ("SIGN IN", "signin", "green"), "signout": ("SIGN OUT", "exit", "gray"),
    "achievement": ("ACHIEVEMENTS", "medal", "purple"), "leaderboard": ("LEADERBOARD", "bars", "blue"),
    "multi": ("VERSUS", "versus", "red"), "youtube": ("VIDEOS", "video", "red"), "facebook": ("COMMUNITY", "people", "blue"),
    "reward": ("FREE GEMS", "gift", "pink"), "review": ("RATE US", "star", "orange"), "share": ("SHARE", "share", "green"),
    "help": ("HELP", "help", "blue"), "moregame": ("MORE GAMES", "grid", "purple"), "quit": ("QUIT", "exit", "red"),
    "gdpr": ("PRIVACY", "shield", "gray"),
}


def side_button(name):
    label, icon, colour = SIDE_BUTTONS[name]
    w, h = 400, 100
    top, bottom, edge = PALETTE[colour]
    bubble = f'<circle cx="52" cy="46" r="34" fill="{edge}" opacity="0.55"/>' + icon_in(icon, 52, 46, 50)
    size = 34 if len(label) < 11 else 30
    return button_pic(w, h, colour, label, size, bubble, label_x=236)


def everyday_bg():
    return panel_pic(640, 820, "DAILY REWARD", banner="green", edge="#21a348")


def everyday_day(day):
    coins, gems = [(500, 0), (700, 0), (0, 100), (800, 0), (1000, 0), (2000, 0), (0, 300)][day - 1]
    big = day == 7
    w, h = (580, 200) if big else (180, 200)
    face = ("#fff6c8", "#ffcf4a") if big else ("#ffffff", "#dbe9fb")
    edge = "#d08a00" if big else "#4f86d1"
    defs = lin("df", [(0, face[0]), (1, face[1])]) + shadow_filter("sh", 3, 3) + rad("dg2", [(0, "#ffffff", 0.9), (1, "#ffffff", 0)])
    body = f'<g filter="url(#sh)"><rect x="4" y="4" width="{w - 8}" height="{h - 10}" rx="24" fill="{edge}"/><rect x="9" y="9" width="{w - 18}" height="{h - 20}" rx="19" fill="url(#df)"/></g>'
    body += f'<rect x="9" y="9" width="{w - 18}" height="44" rx="19" fill="{edge}"/><rect x="9" y="34" width="{w - 18}" height="19" fill="{edge}"/>'
    body += text(w / 2, 42, f"DAY {day}", 30, "#ffffff", stroke="#0a2a5a" if not big else "#6b4300", sw=5)
    amount = coins or gems
    cx = w / 2
    body += f'<ellipse cx="{cx}" cy="108" rx="{70 if not big else 160}" ry="40" fill="url(#dg2)"/>'
    if big:
        body += rays(130, 118, 86, 14, "#ffffff", 0.4) + gift_at(130, 126, 92) + gem_pile(290, 170, 4, 40)
        body += text(450, 136, f"{amount:,}", 64, "#ffffff", stroke="#0a3a7a", sw=10) + text(450, 172, "GEMS", 26, "#0a3a7a")
        return svg_at(w, h, body, defs, 1.5)
    if coins:
        body += coin_pile(cx, 118, min(6, 1 + coins // 400), 18)
    else:
        body += gem_pile(cx, 140, 3, 38)
    label = f"{amount:,}"
    body += text(cx, h - 22, label, 34, "#ffffff", stroke="#6b4300" if coins else "#0a3a7a", sw=6)
    return svg_at(w, h, body, defs, 1.5)


def everyday_stamp():
    # Light on purpose: the popup tints today's stamp yellow.
    w = h = 150
    body = '<g transform="rotate(-14 75 75)" opacity="0.95">'
    body += '<circle cx="75" cy="75" r="66" fill="#ffffff" fill-opacity="0.35" stroke="#ffffff" stroke-width="9"/>'
    body += '<circle cx="75" cy="75" r="52" fill="none" stroke="#ffffff" stroke-width="4" stroke-dasharray="8 6"/>'
    body += '<path d="M44 76 L66 98 L108 52" fill="none" stroke="#5a3a00" stroke-opacity="0.55" stroke-width="24" stroke-linecap="round" stroke-linejoin="round"/>'
    body += '<path d="M44 76 L66 98 L108 52" fill="none" stroke="#ffffff" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>'
    body += "</g>"
    return svg_at(w, h, body, "", 1.5)


def gift_popup():
    extra = rays(280, 230, 200, 18, "#ffe94a", 0.25) + coin_pile(280, 250, 5, 34)
    extra += text(280, 340, "1,000", 64, "#ffffff", stroke="#8a5a00", sw=10)
    extra += text(280, 380, "COINS", 28, "#ffe94a", weight=800)
    return panel_pic(560, 520, "GIFT", extra, banner="pink", edge="#e0297a")


def reward_popup_bg():
    extra = rays(130, 250, 110, 12, "#5cd0ff", 0.3) + gem_pile(130, 290, 4, 50)
    extra += '<rect x="220" y="200" width="300" height="80" rx="24" fill="#000000" opacity="0.3"/>'
    return panel_pic(560, 520, "REWARD", extra, banner="blue")


def question_popup(kind):
    title, banner, edge, icon = {
        "gold": ("NEED COINS", "orange", "#ff7a1a", "".join(coin_at(250 + 40 * i, 104, 15) for i in range(3))),
        "quit": ("QUIT GAME", "red", "#d11f2e", ""),
        "review": ("RATE US", "gold", "#f2a516", "".join(star_icon(210 + 40 * i, 104, 16, "#ffe94a", "#8a5a00") for i in range(5))),
    }[kind]
    return panel_pic(580, 420, title, icon, banner=banner, edge=edge, title_size=38)


def close_button():
    return round_pic(80, icon_in("close", 50, 48, 60), "red")


MENU_PICTURES = {
    "UI/0_main/challenge_popup_bg": stage_popup_bg,
    "UI/0_main/challenge_popup_bt_start": lambda: button_pic(300, 100, "green", "START", 44, ball_at(58, 44, 26), label_x=172),
    "UI/0_main/challenge_popup_bt_unlock": lambda: button_pic(300, 100, "orange", "UNLOCK", 40, icon_in("lock", 58, 44, 56), label_x=170),
    "UI/0_main/gift_open_box": gift_open_box,
    "UI/0_main/gift_popup_1000": gift_popup,
    "UI/0_main/gift_popup_bt_ok": lambda: button_pic(260, 90, "green", "OK", 44),
    "UI/0_main/reward_popup_bg": reward_popup_bg,
    "UI/0_main/reward_popup_bt_ok": lambda: button_pic(260, 90, "green", "OK", 44),
    "UI/0_main/main_bt_account": lambda: round_pic(90, icon_in("person", 50, 50, 52), "green"),
    "UI/0_main/main_bt_option": lambda: round_pic(90, icon_in("gear", 50, 48, 54), "gray"),
    "UI/0_main/main_bt_shop": lambda: round_pic(140, icon_in("cart", 50, 40, 46) + text(50, 80, "SHOP", 18, "#ffffff", stroke="#8a3b00", sw=3), "orange"),
    "UI/0_main/main_gift_ready": lambda: gift_button(True),
    "UI/0_main/main_gift_wait": lambda: gift_button(False),
    "UI/0_main/main_tab_challenge": lambda: main_tab("challenge"),
    "UI/0_main/main_tab_multi": lambda: main_tab("multi"),
    "UI/0_main/multi_event_double": double_badge,
    "UI/0_main/top_box_coin": lambda: top_box("coin"),
    "UI/0_main/top_box_dia": lambda: top_box("dia"),
    "UI/0_main/top_bt_plus": lambda: round_pic(56, icon_in("plus", 50, 48, 56), "green", 3),
    "UI/3_shop/shop_bg": shop_bg,
    "UI/3_shop/shop_up_box": shop_up_box,
    "UI/3_shop/shop_up_bt": lambda: button_pic(180, 90, "green", ""),
    "UI/4_sidemenu/side_bg_left": lambda: side_bg(False),
    "UI/4_sidemenu/side_bg_right": lambda: side_bg(True),
    "UI/5_everyday/everyday_bg": everyday_bg,
    "UI/5_everyday/everyday_bt_ok": lambda: button_pic(260, 90, "green", "OK", 44),
    "UI/5_everyday/everyday_stamp": everyday_stamp,
    "UI/etc/bt_close": close_button,
    "UI/etc/popup_bg_gold": lambda: question_popup("gold"),
    "UI/etc/popup_bg_quit": lambda: question_popup("quit"),
    "UI/etc/popup_bg_review": lambda: question_popup("review"),
    "UI/etc/popup_bt_yes": lambda: button_pic(220, 90, "green", "YES", 40),
    "UI/etc/popup_bt_no": lambda: button_pic(220, 90, "red", "NO", 40),
}


def menu_drawing(path):
    """Menu pictures named exactly or by a numbered/lettered family; None when not one of them."""
    if path in MENU_PICTURES:
        return MENU_PICTURES[path]()
    d, _, leaf = path.rpartition("/")
    families = [
        ("UI/0_main", "challenge_bt_st", stage_thumb), ("UI/0_main", "box_multi_bt_st", versus_stage),
        ("UI/0_main", "multi_event_text", double_letter), ("UI/3_shop", "shop_coin_", lambda i: shop_card("coin", i)),
        ("UI/3_shop", "shop_dia_", lambda i: shop_card("dia", i)), ("UI/5_everyday", "everyday_day", everyday_day),
    ]
    for folder, prefix, f in families:
        if d == folder and leaf.startswith(prefix) and leaf[len(prefix):].isdigit():
            return f(int(leaf[len(prefix):]))
    if d == "UI/3_shop" and leaf.startswith("shop_price_"):
        return shop_price(leaf[len("shop_price_"):])
    if d == "UI/3_shop" and leaf.startswith("shop_tab_"):
        _, _, kind, state = leaf.split("_")
        return shop_tab(kind, state == "on")
    if d == "UI/4_sidemenu" and leaf.startswith("side_bt_") and leaf[8:] in SIDE_BUTTONS:
        return side_button(leaf[8:])
    return None


def drawing(path):
    """The SVG for one resource path, or None when the path is not a picture drawn here."""
    services = art_services.drawing(path)
    if services is not None:
        return services
    import art_versus  # the versus screens' pictures live in their own module

    versus = art_versus.drawing(path)
    if versus is not None:
        return versus
    menu = menu_drawing(path)
    if menu is not None:
        return menu
    d, _, leaf = path.rpartition("/")
    if d == "170923" and leaf.startswith("ball"):
        return ball(int(leaf[4:]))
    if d == "170923" and leaf.startswith("ring"):
        return ring(int(leaf[4:]))
    if d == "Courts":
        for prefix, f in (("floor", floor), ("wall", wall), ("board", board)):
            if leaf.startswith(prefix) and leaf[len(prefix):].isdigit():
                return f(int(leaf[len(prefix):]))
        return {"shadow": shadow, "pole": pole, "scoreboard": court_scoreboard, "gate": gate}[leaf]()
    if d == "UI/1_ingame":
        if leaf.startswith("timeout_"):
            return timeout(int(leaf[-1]))
        return ingame(leaf[len("scoreboard_info_"):])
    if d == "UI/0_main":
        if leaf.startswith("bg_title"):
            return title(leaf[9:])
        if leaf == "bg_main":
            return bg_main()
        if leaf.startswith("box_challenge_bt_"):
            return challenge_button(leaf.endswith("unlock"))
        if leaf.startswith("challenge_popup_st"):
            return challenge_popup(int(leaf[-1]))
    if d == "UI/2_result/RewardAD":
        return reward_button(leaf[len("ad_reward_result_"):])
    if d == "UI/2_result":
        return result_multi(leaf.endswith("win"))
    if d == "UI/3_shop":
        _, _, kind, level = leaf.split("_")
        return shop_icon(kind, level[2:] if level.startswith("lv") else "max")
    if d == "UI/4_sidemenu":
        if leaf.startswith("side_bt_vibrate"):
            return vibrate_button(leaf.endswith("vibrateon"))
        return sound_button(leaf.endswith("soundon"))
    if d == "UI/6_multiWaiting/Animation":
        return gold_frame(int(leaf.rpartition("_")[2]))
    if d == "UI/etc/GoogleIcon":
        return profile(int(leaf[len("multi_matching_profile"):]))
    if d == "UI/etc/middle":
        return flag(leaf)
    if d == "My/Textrues":
        return age(int(leaf))
    if d == "UI/kit":
        return kit(leaf)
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
