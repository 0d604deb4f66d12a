#!/usr/bin/env python3
"""Draws every picture of the asset manifest as SVG and rasterizes it with rsvg-convert.

usage: make_art.py MANIFEST OUT_DIR
Writes OUT_DIR/<path>.png for each picture path (every manifest line not under Audio/) and
fails when a path has no drawing here. The SVGs are kept next to the build in OUT_DIR/.svg/.
"""
import concurrent.futures
import math
import os
import random
import subprocess
import sys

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


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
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
    return svg(w, h, body, defs)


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
    return svg(w, h, body, defs)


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
    w, h = 600, 180
    top, bottom, edge = ("#9aa3b5", "#5c667a", "#2c3342") if unlock else ("#ffb347", "#ff7a1a", "#8a3b00")
    defs = lin("b", [(0, top), (1, bottom)]) + shadow_filter("sh", 6, 4)
    body = f'<g filter="url(#sh)"><rect x="6" y="4" width="{w - 12}" height="{h - 16}" rx="36" fill="{edge}"/><rect x="14" y="10" width="{w - 28}" height="{h - 32}" rx="30" fill="url(#b)"/></g>'
    body += f'<rect x="40" y="16" width="{w - 80}" height="40" rx="20" fill="#fff" opacity="0.25"/>'
    if unlock:
        body += lock_icon(60, 50, 70)
    else:
        body += star_icon(90, 86, 40, "#fff27a", "#8a3b00")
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


def sound_button(on):
    w = h = 128
    defs = rad("bg", [(0, "#7fd0ff" if on else "#c0c6d0"), (1, "#1f6fd1" if on else "#6a7384")], fx=0.35, fy=0.3) + shadow_filter("sh", 3, 3)
    body = f'<g filter="url(#sh)"><circle cx="64" cy="62" r="58" fill="#ffffff"/><circle cx="64" cy="62" r="51" fill="url(#bg)"/></g>'
    body += '<path d="M34 50 H50 L70 32 V92 L50 74 H34z" fill="#ffffff"/>'
    if on:
        body += '<path d="M80 48 Q90 62 80 76 M88 38 Q104 62 88 86" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>'
    else:
        body += '<path d="M80 46 L102 78 M102 46 L80 78" stroke="#e23b3b" stroke-width="9" stroke-linecap="round"/>'
    return svg(w, h, body, defs)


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
    if name == "white":
        return svg(16, 16, '<rect width="16" height="16" fill="#fff"/>')
    if name == "dim":
        return svg(16, 16, '<rect width="16" height="16" fill="#000" opacity="0.6"/>')
    raise KeyError(name)


def drawing(path):
    """The SVG for one resource path, or None when the path is not a picture drawn here."""
    d, _, leaf = path.rpartition("/")
    if d == "170923" and leaf.startswith("ball"):
        return ball(int(leaf[4:]))
    if d == "170923" and leaf.startswith("ring"):
        return ring(int(leaf[4:]))
    if d == "Courts":
        for prefix, f in (("floor", floor), ("wall", wall), ("board", board)):
            if leaf.startswith(prefix) and leaf[len(prefix):].isdigit():
                return f(int(leaf[len(prefix):]))
        return {"shadow": shadow, "pole": pole, "scoreboard": court_scoreboard}[leaf]()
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


def rasterize(job):
    svg_path, png_path = job
    subprocess.run(["rsvg-convert", "-o", png_path, svg_path], check=True)
    return png_path


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    manifest, out = sys.argv[1], sys.argv[2]
    paths = [ln.strip() for ln in open(manifest, encoding="utf-8") if ln.strip() and not ln.startswith("#")]
    jobs = []
    for p in paths:
        if p.startswith("Audio/"):
            continue
        s = drawing(p)
        if s is None:
            print(f"make_art: no drawing for '{p}'", file=sys.stderr)
            return 1
        svg_path = os.path.join(out, ".svg", p + ".svg")
        png_path = os.path.join(out, p + ".png")
        os.makedirs(os.path.dirname(svg_path), exist_ok=True)
        os.makedirs(os.path.dirname(png_path), exist_ok=True)
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(s)
        jobs.append((svg_path, png_path))
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        list(pool.map(rasterize, jobs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
