"""Pictures of the versus screens, drawn on the helpers of art.base: the flags of every country code
(UI/etc/middle/<code>, "none" the neutral flag) and the versus scoreboard, profile frame
and searching picture (UI/7_multi/...). drawing(path) gives the SVG or None."""

import math

from art import base

# ISO 3166-1 alpha-2 codes in lower case: a host names a country by one of these.
COUNTRY_CODES = (
    "ad ae af ag ai al am ao aq ar as at au aw ax az ba bb bd be bf bg bh bi bj bl bm bn bo bq br bs bt bv bw by "
    "bz ca cc cd cf cg ch ci ck cl cm cn co cr cu cv cw cx cy cz de dj dk dm do dz ec ee eg eh er es et fi fj fk "
    "fm fo fr ga gb gd ge gf gg gh gi gl gm gn gp gq gr gs gt gu gw gy hk hm hn hr ht hu id ie il im in io iq ir "
    "is it je jm jo jp ke kg kh ki km kn kp kr kw ky kz la lb lc li lk lr ls lt lu lv ly ma mc md me mf mg mh mk "
    "ml mm mn mo mp mq mr ms mt mu mv mw mx my mz na nc ne nf ng ni nl no np nr nu nz om pa pe pf pg ph pk pl pm "
    "pn pr ps pt pw py qa re ro rs ru rw sa sb sc sd se sg sh si sj sk sl sm sn so sr ss st sv sx sy sz tc td tf "
    "tg th tj tk tl tm tn to tr tt tv tw tz ua ug um us uy uz va vc ve vg vi vn vu wf ws ye yt za zm zw"
).split()

# Flags the base module draws itself.
BASE_FLAGS = {"us", "gb", "au", "ca", "kr", "jp", "cn", "tw", "de", "fr", "it", "es", "ru", "br", "in", "id", "th",
              "vn", "tr", "mx", "nl", "none"}

W, H = 120, 80

# Horizontal bands, top to bottom: a colour takes an equal share, (colour, weight) a weighted one.
BANDS_H = {
    "at": ["#c8102e", "#fff", "#c8102e"], "bg": ["#fff", "#00966e", "#d62612"], "bo": ["#d52b1e", "#f9e300", "#007934"],
    "ee": ["#0072ce", "#000", "#fff"], "ga": ["#009e60", "#fcd116", "#3a75c4"], "hu": ["#ce2939", "#fff", "#477050"],
    "lt": ["#fdb913", "#006a44", "#c1272d"], "lu": ["#ed2939", "#fff", "#00a1de"], "lv": ["#9e3039", "#9e3039", "#fff", "#9e3039", "#9e3039"],
    "ua": ["#0057b7", "#ffd700"], "pl": ["#fff", "#dc143c"], "mc": ["#ce1126", "#fff"], "ye": ["#ce1126", "#fff", "#000"],
    "sl": ["#1eb53a", "#fff", "#0072c6"], "am": ["#d90012", "#0033a0", "#f2a800"], "az": ["#0092bc", "#e4002b", "#00af66"],
    "eg": ["#ce1126", "#fff", "#000"], "iq": ["#ce1126", "#fff", "#000"], "sy": ["#ce1126", "#fff", "#000"],
    "ar": ["#74acdf", "#fff", "#74acdf"], "ni": ["#0067c6", "#fff", "#0067c6"], "hn": ["#00bce4", "#fff", "#00bce4"],
    "sv": ["#0047ab", "#fff", "#0047ab"], "sk": ["#fff", "#0b4ea2", "#ee1c25"], "si": ["#fff", "#005da4", "#ed1c24"],
    "rs": ["#c6363c", "#0c4076", "#fff"], "hr": ["#ff0000", "#fff", "#171796"], "co": ["#fcd116", "#fcd116", "#003893", "#ce1126"],
    "ve": ["#ffcc00", "#00247d", "#cf142b"], "ec": ["#ffdd00", "#ffdd00", "#034ea2", "#ed1c24"], "gh": ["#ce1126", "#fcd116", "#006b3f"],
 "by": ["#c8313e", "#c8313e", "#4aa657"], "mm": ["#fecb00", "#34b233", "#ea2839"],
    "sd": ["#d21034", "#fff", "#000"], "tj": ["#cc0000", "#fff", "#006600"], "ls": ["#00209f", "#fff", "#009543"],
 "ps": ["#000", "#fff", "#007a3d"], "kw": ["#007a3d", "#fff", "#ce1126"],
    "ae": ["#00732f", "#fff", "#000"], "jo": ["#000", "#fff", "#007a3d"], "ir": ["#239f40", "#fff", "#da0000"],
 "ke": [("#000", 6), ("#fff", 1), ("#bb0000", 6), ("#fff", 1), ("#006600", 6)], "mu": ["#ea2839", "#1a206d", "#ffd500", "#00a551"],
 "gm": [("#ce1126", 6), ("#fff", 1), ("#0c1c8c", 4), ("#fff", 1), ("#3a7728", 6)],
    "bw": [("#75aadb", 9), ("#fff", 1), ("#000", 4), ("#fff", 1), ("#75aadb", 9)],
    "cr": ["#002b7f", "#fff", "#ce1126", "#ce1126", "#fff", "#002b7f"], "la": ["#ce1126", "#002868", "#002868", "#ce1126"],
    "bf": ["#ef2b2d", "#009e49"],
    "uz": [("#0099b5", 15), ("#ce1126", 1), ("#fff", 13), ("#ce1126", 1), ("#1eb53a", 15)], "mg": ["#fc3d32", "#007e3a"],
}
# Vertical bands, hoist to fly, as above.
BANDS_V = {
    "be": ["#000", "#fdda24", "#ef3340"], "ie": ["#169b62", "#fff", "#ff883e"], "ci": ["#f77f00", "#fff", "#009e60"],
    "ml": ["#14b53a", "#fcd116", "#ce1126"], "gn": ["#ce1126", "#fcd116", "#009460"], "td": ["#002664", "#fecb00", "#c60c30"],
    "ro": ["#002b7f", "#fcd116", "#ce1126"], "md": ["#0046ae", "#ffd200", "#cc092f"], "ng": ["#008751", "#fff", "#008751"],
    "pe": ["#d91023", "#fff", "#d91023"], "gt": ["#4997d0", "#fff", "#4997d0"], "cm": ["#007a5e", "#ce1126", "#fcd116"],
    "sn": ["#00853f", "#fdef42", "#e31b23"], "pt": ["#006600", "#006600", "#ff0000", "#ff0000", "#ff0000"],
    "af": ["#000", "#d32011", "#007a36"], "ad": ["#10069f", "#fedf00", "#d50032"], "mn": ["#c4272f", "#015197", "#c4272f"],
    "va": ["#ffe000", "#fff"], "bb": ["#00267f", "#ffc726", "#00267f"],
    "dz": ["#006233", "#fff"],
}
# Nordic crosses: field, cross, inner cross (or None).
NORDIC = {"dk": ("#c8102e", "#fff", None), "se": ("#006aa7", "#fecc00", None), "no": ("#ba0c2f", "#fff", "#00205b"),
          "fi": ("#fff", "#002f6c", None), "is": ("#02529c", "#fff", "#dc1e35"), "fo": ("#fff", "#0065bd", "#ef303e"),
          "ax": ("#0064ad", "#ffd300", "#da0e15")}
# A disc on a field: field, disc colour, disc centre x.
DISCS = {"bd": ("#006a4e", "#f42a41", 54), "pw": ("#4aadd6", "#ffde00", 52)}


def _bands(colours, vertical):
    """Bands hoist to fly or top to bottom; a band is a colour (equal share) or (colour, weight)."""
    return _stripes([(c, 1) if isinstance(c, str) else c for c in colours], vertical)


def _nordic(field, cross, inner):
    b = f'<rect width="{W}" height="{H}" fill="{field}"/>'
    b += f'<rect x="32" width="18" height="{H}" fill="{cross}"/><rect y="31" width="{W}" height="18" fill="{cross}"/>'
    if inner:
        b += f'<rect x="37" width="8" height="{H}" fill="{inner}"/><rect y="36" width="{W}" height="8" fill="{inner}"/>'
    return b


def _special(code):
    s = base.star_icon
    if code == "ch":
        return '<rect width="120" height="80" fill="#da291c"/><path d="M52 18 H68 V32 H82 V48 H68 V62 H52 V48 H38 V32 H52z" fill="#fff"/>'
    if code == "gr":
        b = "".join(f'<rect y="{i * 80 / 9:.2f}" width="120" height="{80 / 9 + 0.3:.2f}" fill="{"#0d5eaf" if i % 2 == 0 else "#fff"}"/>' for i in range(9))
        return b + '<rect width="44" height="44.4" fill="#0d5eaf"/><rect x="17.6" width="8.8" height="44.4" fill="#fff"/><rect y="17.8" width="44" height="8.8" fill="#fff"/>'
    if code == "il":
        return ('<rect width="120" height="80" fill="#fff"/><rect y="8" width="120" height="12" fill="#0038b8"/><rect y="60" width="120" height="12" fill="#0038b8"/>'
                '<path d="M60 26 L71 45 H49z M60 54 L49 35 H71z" fill="none" stroke="#0038b8" stroke-width="3"/>')
    if code == "sa":
        return '<rect width="120" height="80" fill="#006c35"/><path d="M30 52 H90" stroke="#fff" stroke-width="4"/><path d="M34 30 Q60 22 86 30 Q60 40 34 30z" fill="#fff"/>'
    if code == "nz":
        return _ensign(BRITISH_BLUE, "".join(s(x, y, 5, "#c8102e", "#fff") for x, y in [(90, 20), (102, 36), (90, 62), (78, 38)]))
    if code == "ph":
        return '<rect width="120" height="40" fill="#0038a8"/><rect y="40" width="120" height="40" fill="#ce1126"/><path d="M0 0 L66 40 L0 80z" fill="#fff"/><circle cx="22" cy="40" r="8" fill="#fcd116"/>'
    if code == "pk":
        return '<rect width="120" height="80" fill="#01411c"/><rect width="30" height="80" fill="#fff"/><circle cx="78" cy="40" r="18" fill="#fff"/><circle cx="84" cy="36" r="16" fill="#01411c"/>' + s(90, 30, 6, "#fff", "#fff")
    if code == "sg":
        return '<rect width="120" height="40" fill="#ef3340"/><rect y="40" width="120" height="40" fill="#fff"/><circle cx="26" cy="20" r="12" fill="#fff"/><circle cx="31" cy="20" r="11" fill="#ef3340"/>'
    if code == "my":
        b = "".join(f'<rect y="{i * 80 / 14:.2f}" width="120" height="{80 / 14 + 0.3:.2f}" fill="{"#cc0001" if i % 2 == 0 else "#fff"}"/>' for i in range(14))
        return b + '<rect width="60" height="45.7" fill="#010066"/><circle cx="24" cy="23" r="14" fill="#fc0"/><circle cx="29" cy="23" r="12" fill="#010066"/>' + s(46, 23, 8, "#fc0", "#fc0")
    if code == "hk":
        return '<rect width="120" height="80" fill="#de2910"/>' + "".join(
            f'<ellipse cx="60" cy="28" rx="6" ry="12" fill="#fff" transform="rotate({a} 60 40)"/>' for a in range(0, 360, 72))
    if code == "cl":
        return '<rect width="120" height="40" fill="#fff"/><rect y="40" width="120" height="40" fill="#d52b1e"/><rect width="40" height="40" fill="#0039a6"/>' + s(20, 20, 9, "#fff", "#fff")
    if code == "cu":
        b = "".join(f'<rect y="{i * 16}" width="120" height="16.3" fill="{"#002a8f" if i % 2 == 0 else "#fff"}"/>' for i in range(5))
        return b + '<path d="M0 0 L60 40 L0 80z" fill="#cf142b"/>' + s(20, 40, 9, "#fff", "#fff")
    if code == "ma":
        return '<rect width="120" height="80" fill="#c1272d"/>' + s(60, 42, 18, "none", "#006233")
    if code == "tn":
        return '<rect width="120" height="80" fill="#e70013"/><circle cx="60" cy="40" r="20" fill="#fff"/><circle cx="62" cy="40" r="13" fill="#e70013"/><circle cx="66" cy="40" r="11" fill="#fff"/>' + s(64, 40, 6, "#e70013", "#e70013")
    if code == "za":
        return ('<rect width="120" height="80" fill="#fff"/><rect width="120" height="26" fill="#e03c31"/><rect y="54" width="120" height="26" fill="#001489"/>'
                '<path d="M0 0 L52 40 L0 80z" fill="#ffb612"/><path d="M0 8 L42 40 L0 72z" fill="#000"/><path d="M38 32 H120 V48 H38z" fill="#007749"/><path d="M0 0 L10 0 L58 32 H38z M0 80 L10 80 L58 48 H38z" fill="#007749"/>')
    if code == "kz":
        return '<rect width="120" height="80" fill="#00afca"/><circle cx="60" cy="36" r="14" fill="#fec50c"/><path d="M38 58 Q60 48 82 58" stroke="#fec50c" stroke-width="4" fill="none"/>'
    if code == "uy":
        b = "".join(f'<rect y="{i * 80 / 9:.2f}" width="120" height="{80 / 9 + 0.3:.2f}" fill="{"#fff" if i % 2 == 0 else "#0038a8"}"/>' for i in range(9))
        return b + '<rect width="44" height="44.4" fill="#fff"/><circle cx="22" cy="22" r="11" fill="#fcd116"/>'
    if code == "pr":
        b = "".join(f'<rect y="{i * 16}" width="120" height="16.3" fill="{"#ed0000" if i % 2 == 0 else "#fff"}"/>' for i in range(5))
        return b + '<path d="M0 0 L60 40 L0 80z" fill="#0050f0"/>' + s(20, 40, 9, "#fff", "#fff")
    if code == "ge":
        return ('<rect width="120" height="80" fill="#fff"/><rect x="52" width="16" height="80" fill="#ff0000"/><rect y="32" width="120" height="16" fill="#ff0000"/>'
                + "".join(f'<path d="M{x - 6} {y} H{x + 6} M{x} {y - 6} V{y + 6}" stroke="#ff0000" stroke-width="4"/>' for x, y in [(26, 16), (94, 16), (26, 64), (94, 64)]))
    if code == "tt":
        return '<rect width="120" height="80" fill="#ce1126"/><path d="M0 0 H26 L120 70 V80 H94 L0 10z" fill="#fff"/><path d="M0 0 H16 L120 74 V80 H104 L0 6z" fill="#000"/>'
    return None


# ---------------------------------------------------------------- shapes the flag tables below are drawn from

def _field(colour):
    return f'<rect width="{W}" height="{H}" fill="{colour}"/>'


def _stripes(spec, vertical=False):
    """Bands of given weights: spec is a list of (colour, weight), top to bottom or hoist to fly."""
    total = sum(w for _, w in spec)
    size = W if vertical else H
    b, at = "", 0.0
    for colour, weight in spec:
        span = size * weight / total
        if vertical:
            b += f'<rect x="{at:.2f}" width="{span + 0.5:.2f}" height="{H}" fill="{colour}"/>'
        else:
            b += f'<rect y="{at:.2f}" width="{W}" height="{span + 0.5:.2f}" fill="{colour}"/>'
        at += span
    return b


def _poly(points, fill, extra=""):
    pts = " ".join(f"{x:.2f},{y:.2f}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}"{extra}/>'


def _triangle(colour, depth, top=0, bottom=H):
    """A triangle standing on the hoist whose point reaches depth along the middle."""
    return _poly([(0, top), (depth, (top + bottom) / 2), (0, bottom)], colour)


def _star(cx, cy, r, fill, points=5, inner=0.382, rot=0.0):
    """A star polygon with its first point up (turned by rot degrees)."""
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot - 90 + i * 180 / points)
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    return _poly(pts, fill)


def _ring_of_stars(cx, cy, radius, n, r, fill, start=-90.0):
    return "".join(_star(cx + radius * math.cos(math.radians(start + i * 360 / n)),
                         cy + radius * math.sin(math.radians(start + i * 360 / n)), r, fill) for i in range(n))


def _crescent(cx, cy, r, fill, inner=0.8, shift=0.35, angle=0.0):
    """A crescent: the disc of radius r less a disc of radius inner*r moved shift*r towards angle
    (degrees, 0 = towards the fly, -90 = up), so the horns open that way."""
    r2, d = r * inner, r * shift
    x = (d * d + r * r - r2 * r2) / (2 * d)
    y = math.sqrt(max(r * r - x * x, 0.0))
    big_outer = 1 if x > 0 else 0
    big_inner = 1 if x > d else 0
    return (f'<path transform="translate({cx} {cy}) rotate({angle})" fill="{fill}" '
            f'd="M{x:.2f} {-y:.2f} A{r} {r} 0 {big_outer} 0 {x:.2f} {y:.2f} A{r2:.2f} {r2:.2f} 0 {big_inner} 1 {x:.2f} {-y:.2f}z"/>')


def _diagonal(colour, width, rising=True):
    """A band of the given width from corner to corner: rising runs from the lower hoist to the upper fly."""
    line = "M0 80 L120 0" if rising else "M0 0 L120 80"
    return f'<path d="{line}" stroke="{colour}" stroke-width="{width}" stroke-linecap="square"/>'


def _halves(upper, lower, rising=True):
    """The field split corner to corner; rising splits along lower hoist to upper fly."""
    if rising:
        return _poly([(0, 0), (W, 0), (0, H)], upper) + _poly([(W, 0), (W, H), (0, H)], lower)
    return _poly([(0, 0), (W, 0), (W, H)], upper) + _poly([(0, 0), (W, H), (0, H)], lower)


def _union_jack(w=60, h=40, cid="uj"):
    """The Union Jack filling a w x h box at the origin, its red saltire counterchanged."""
    cx, cy = w / 2, h / 2
    t = h / 15
    b = f'<clipPath id="{cid}"><rect width="{w}" height="{h}"/></clipPath><g clip-path="url(#{cid})">'
    b += f'<rect width="{w}" height="{h}" fill="#012169"/>'
    b += f'<path d="M0 0 L{w} {h} M{w} 0 L0 {h}" stroke="#fff" stroke-width="{h / 5:.2f}"/>'
    for px, py in ((0, 0), (w, 0), (w, h), (0, h)):
        dx, dy = px - cx, py - cy
        n = math.hypot(dx, dy)
        nx, ny = dy / n * t, -dx / n * t
        b += _poly([(cx, cy), (px, py), (px + nx, py + ny), (cx + nx, cy + ny)], "#c8102e")
    b += f'<path d="M{cx} 0 V{h} M0 {cy} H{w}" stroke="#fff" stroke-width="{h / 3:.2f}"/>'
    b += f'<path d="M{cx} 0 V{h} M0 {cy} H{w}" stroke="#c8102e" stroke-width="{h / 5:.2f}"/>'
    return b + "</g>"


def _shield(cx, cy, w, h, fill, inside="", edge="#fff", cid="sh"):
    """A heater shield centred at (cx, cy); inside is drawn clipped to it."""
    x0, x1, y0, y1 = cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2
    d = f"M{x0} {y0} H{x1} V{cy} Q{x1} {y1 - h * 0.12:.2f} {cx} {y1} Q{x0} {y1 - h * 0.12:.2f} {x0} {cy}z"
    b = f'<clipPath id="{cid}"><path d="{d}"/></clipPath>'
    b += f'<path d="{d}" fill="{fill}"/><g clip-path="url(#{cid})">{inside}</g>'
    return b + f'<path d="{d}" fill="none" stroke="{edge}" stroke-width="1.5"/>'


def _ensign(field, badge):
    """A blue or red ensign: the Union Jack in the canton and the badge centred in the fly."""
    return _field(field) + _union_jack() + badge


def _eagle(cx, cy, s, fill):
    """A double-headed eagle with spread wings, about 60*s wide and 48*s tall."""
    half = [(0, -14), (3, -18), (6, -23), (11, -24), (14, -21), (11, -19), (7, -18), (5, -12), (10, -15), (18, -20),
            (28, -22), (26, -15), (30, -12), (26, -7), (29, -3), (24, 1), (26, 6), (20, 8), (9, 6), (12, 14), (15, 20),
            (9, 19), (8, 14), (4, 18), (6, 24), (0, 22)]
    pts = [(cx + x * s, cy + y * s) for x, y in half] + [(cx - x * s, cy + y * s) for x, y in reversed(half)]
    return _poly(pts, fill)


def _sun(cx, cy, r, rays, fill, disc=0.62):
    return _star(cx, cy, r, fill, rays, disc) + f'<circle cx="{cx}" cy="{cy}" r="{r * disc:.2f}" fill="{fill}"/>'


def _palm(x, y, s, trunk="#8a5a2a", leaves="#1e8c3a"):
    """A palm tree rooted at (x, y), about 30*s tall."""
    b = f'<path d="M{x} {y} Q{x + 2 * s} {y - 14 * s} {x + 4 * s} {y - 28 * s}" fill="none" stroke="{trunk}" stroke-width="{2.4 * s:.2f}"/>'
    top = (x + 4 * s, y - 28 * s)
    for a in (-160, -120, -60, -20, 30, 200):
        ex, ey = top[0] + math.cos(math.radians(a)) * 12 * s, top[1] + math.sin(math.radians(a)) * 12 * s + 3 * s
        b += f'<path d="M{top[0]:.2f} {top[1]:.2f} Q{(top[0] + ex) / 2:.2f} {top[1] - 5 * s:.2f} {ex:.2f} {ey:.2f}" fill="none" stroke="{leaves}" stroke-width="{3.2 * s:.2f}" stroke-linecap="round"/>'
    return b


def _tree(cx, base_y, s, fill):
    """A conifer (cedar or pine) in tiers, trunk at (cx, base_y), about 40*s tall."""
    b = f'<rect x="{cx - 2 * s:.2f}" y="{base_y - 6 * s:.2f}" width="{4 * s:.2f}" height="{6 * s:.2f}" fill="{fill}"/>'
    for wd, y in [(22, 6), (17, 15), (12, 24), (7, 32)]:
        b += _poly([(cx - wd * s, base_y - y * s), (cx + wd * s, base_y - y * s), (cx, base_y - (y + 12) * s)], fill)
    return b


def _castle(cx, base_y, s, fill):
    """Three towers on a wall, the middle one taller."""
    b = f'<rect x="{cx - 14 * s:.2f}" y="{base_y - 10 * s:.2f}" width="{28 * s:.2f}" height="{10 * s:.2f}" fill="{fill}"/>'
    for x, h in ((-14, 16), (-4, 22), (6, 16)):
        b += f'<rect x="{cx + x * s:.2f}" y="{base_y - h * s:.2f}" width="{8 * s:.2f}" height="{h * s:.2f}" fill="{fill}"/>'
    return b


def _crown(cx, cy, s, fill, edge="none"):
    """A crown about 20*s wide, centred at (cx, cy)."""
    p = [(-10, 6), (-10, -2), (-12, -8), (-6, -3), (0, -10), (6, -3), (12, -8), (10, -2), (10, 6)]
    return _poly([(cx + x * s, cy + y * s) for x, y in p], fill, f' stroke="{edge}" stroke-width="{s:.2f}"' if edge != "none" else "")


def _waves(y0, y1, n, colour, back, width=None):
    """Wavy horizontal stripes between y0 and y1 on a back colour."""
    step = (y1 - y0) / n
    sw = width or step / 2
    b = f'<rect y="{y0}" width="{W}" height="{y1 - y0}" fill="{back}"/>'
    for i in range(n):
        y = y0 + step * (i + 0.5)
        d = f"M-10 {y:.2f}" + "".join(f" q7.5 {-step / 3:.2f} 15 0 t15 0" for _ in range(5))
        b += f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{sw:.2f}"/>'
    return b


def _serrated(colour, width, points, depth=14):
    """A band at the hoist whose fly edge is serrated into points triangles."""
    step = H / points
    d = f"M0 0 H{width}" + "".join(f" L{width + depth} {step * (i + 0.5):.2f} L{width} {step * (i + 1):.2f}" for i in range(points))
    return f'<path d="{d} H0z" fill="{colour}"/>'


def _single_eagle(cx, cy, fill):
    """An eagle facing the hoist with spread wings over a shield."""
    b = f'<circle cx="{cx - 1}" cy="{cy - 13}" r="3.5" fill="{fill}"/>'
    b += _poly([(cx - 3, cy - 9), (cx - 18, cy - 12), (cx - 14, cy + 6), (cx - 4, cy + 10)], fill)
    b += _poly([(cx + 3, cy - 9), (cx + 18, cy - 12), (cx + 14, cy + 6), (cx + 4, cy + 10)], fill)
    b += f'<rect x="{cx - 5}" y="{cy - 9}" width="10" height="16" fill="{fill}"/>' + _poly([(cx - 6, cy + 7), (cx + 6, cy + 7), (cx, cy + 15)], fill)
    return b

def _stripes_cross(cx, cy, spec):
    """A cross of several stripes (hoist to fly and top to bottom in the order given)."""
    total = sum(w for _, w in spec)
    b, at = "", -total / 2
    for colour, w in spec:
        b += f'<rect x="{cx + at}" width="{w}" height="{H}" fill="{colour}"/><rect y="{cy + at}" width="{W}" height="{w}" fill="{colour}"/>'
        at += w
    return b

def _stripes_box(x, y, w, h, colours):
    n = len(colours)
    return "".join(f'<rect x="{x + i * w / n:.2f}" y="{y}" width="{w / n + 0.3:.2f}" height="{h}" fill="{c}"/>' for i, c in enumerate(colours))

def _pentagram(cx, cy, r, colour):
    """A line-drawn five-pointed star with short rays between its points."""
    pts = [(cx + r * math.cos(math.radians(-90 + i * 144)), cy + r * math.sin(math.radians(-90 + i * 144))) for i in range(5)]
    d = "M" + " L".join(f"{x:.2f} {y:.2f}" for x, y in pts) + "z"
    rays = "".join(f'<path d="M{cx + r * 0.4 * math.cos(math.radians(90 + i * 72)):.2f} {cy + r * 0.4 * math.sin(math.radians(90 + i * 72)):.2f} '
                   f'L{cx + r * 1.05 * math.cos(math.radians(90 + i * 72)):.2f} {cy + r * 1.05 * math.sin(math.radians(90 + i * 72)):.2f}" stroke="{colour}" stroke-width="1.5"/>' for i in range(5))
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="2.2" stroke-linejoin="miter"/>' + rays

def _angkor(cx, base_y, fill):
    """A temple front of five towers on a terrace, outlined in black."""
    d = (f"M{cx - 30} {base_y} V{base_y - 6} H{cx - 26} V{base_y - 14} L{cx - 22} {base_y - 22} L{cx - 18} {base_y - 14} H{cx - 12} "
         f"L{cx - 8} {base_y - 26} L{cx - 4} {base_y - 18} L{cx} {base_y - 32} L{cx + 4} {base_y - 18} L{cx + 8} {base_y - 26} L{cx + 12} {base_y - 14} "
         f"H{cx + 18} L{cx + 22} {base_y - 22} L{cx + 26} {base_y - 14} V{base_y - 6} H{cx + 30} V{base_y}z")
    return f'<path d="{d}" fill="{fill}" stroke="#000" stroke-width="1"/>'

def _lion(cx, cy, fill):
    """A lion passant holding a raised sword, about 44 wide."""
    body = (f"M{cx - 20} {cy + 16} V{cy + 4} Q{cx - 22} {cy - 6} {cx - 12} {cy - 6} H{cx + 6} Q{cx + 8} {cy - 16} {cx + 16} {cy - 16} "
            f"Q{cx + 22} {cy - 12} {cx + 20} {cy - 2} Q{cx + 18} {cy + 4} {cx + 12} {cy + 4} V{cy + 16} H{cx + 8} V{cy + 6} H{cx - 10} V{cy + 16}z")
    tail = f'<path d="M{cx - 20} {cy} Q{cx - 28} {cy - 6} {cx - 26} {cy - 14}" fill="none" stroke="{fill}" stroke-width="2.5"/>'
    sword = f'<path d="M{cx + 18} {cy - 4} L{cx + 26} {cy - 20}" stroke="{fill}" stroke-width="2.5"/>'
    return f'<path d="{body}" fill="{fill}"/>' + tail + sword

def _mk_rays():
    """Eight rays widening from the centre out to the corners and the middles of the edges."""
    b = ""
    for ex, ey in [(0, 0), (60, 0), (120, 0), (120, 40), (120, 80), (60, 80), (0, 80), (0, 40)]:
        dx, dy = ex - 60, ey - 40
        n = math.hypot(dx, dy)
        hw = 3 + n / 11
        nx, ny = -dy / n * hw, dx / n * hw
        b += _poly([(60, 40), (ex + nx, ey + ny), (ex - nx, ey - ny)], "#ffe600")
    return b


# Sovereign flags flown where a territory has none of its own.
SOVEREIGN = {"bv": "no", "sj": "no", "hm": "au", "um": "us", "bq": "nl",
             **{c: "fr" for c in ("bl", "gf", "gp", "mf", "mq", "pm", "re", "yt")}}

BRITISH_BLUE = "#012169"

# Flags drawn from the helpers above, by code.
FLAGS = {
    "ag": lambda: _field("#ce1126") + '<clipPath id="v"><path d="M0 0 H120 L60 80z"/></clipPath><g clip-path="url(#v)">'
    + _field("#000") + _sun(60, 32, 16, 16, "#fcd116", 0.55) + '<rect y="32" width="120" height="16" fill="#0072c6"/>'
    '<rect y="48" width="120" height="32" fill="#fff"/></g>',
    "ai": lambda: _ensign(BRITISH_BLUE, _shield(90, 40, 26, 32, "#fff", '<rect x="70" y="44" width="40" height="20" fill="#00a1de"/>'
                                                + "".join(f'<circle cx="{x}" cy="{y}" r="3.6" fill="#f39129"/>' for x, y in [(90, 30), (84, 38), (96, 38)]))),
    "al": lambda: _field("#e41e20") + _eagle(60, 42, 1.25, "#000"),
    "ao": lambda: _stripes([("#cc092f", 1), ("#000", 1)]) + '<path d="M48 30 A16 16 0 1 0 74 28" fill="none" stroke="#ffcb00" stroke-width="5"/>'
    + '<path d="M50 54 L74 30" stroke="#ffcb00" stroke-width="4"/>' + _star(58, 36, 7, "#ffcb00"),
    "aq": lambda: _field("#3a7dce") + '<path d="M40 36 Q30 30 26 18 Q36 24 46 28 Q58 20 72 24 Q88 26 90 40 Q92 54 80 58 Q70 62 62 56 Q56 50 50 56 Q40 60 38 50 Q36 42 40 36z" fill="#fff"/>',
    "as": lambda: _field("#002b7f") + _poly([(120, 0), (0, 40), (120, 80)], "#bf0a30") + _poly([(120, 7), (16, 40), (120, 73)], "#fff")
    + '<path d="M70 38 Q84 22 104 26 Q98 34 106 40 Q94 44 98 54 Q84 48 70 46z" fill="#7a4a2a"/><circle cx="104" cy="28" r="3" fill="#fcd116"/>',
    "aw": lambda: _field("#418fde") + '<rect y="53" width="120" height="4.5" fill="#fbe122"/><rect y="62" width="120" height="4.5" fill="#fbe122"/>'
    + _star(20, 20, 15, "#fff", 4, 0.28) + _star(20, 20, 12, "#ef3340", 4, 0.28),
    "ba": lambda: _field("#002395") + _poly([(32, 0), (88, 0), (88, 80)], "#fecb00")
    + "".join(_star(32 + 56 * t - 7.2, 80 * t + 5.2, 4.6, "#fff") for t in [i / 8 for i in range(9)]),
    "bh": lambda: _field("#ce1126") + _serrated("#fff", 30, 5),
    "bi": lambda: _field("#ce1126") + _poly([(0, 0), (60, 40), (0, 80)], "#1eb53a") + _poly([(120, 0), (60, 40), (120, 80)], "#1eb53a")
    + '<path d="M0 0 L120 80 M120 0 L0 80" stroke="#fff" stroke-width="11"/><circle cx="60" cy="40" r="20" fill="#fff"/>'
    + "".join(_star(x, y, 6, "#ce1126", 6, 0.55) + _star(x, y, 4.6, "#ce1126", 6, 0.55) for x, y in [(60, 30), (51, 46), (69, 46)]),
    "bj": lambda: _field("#fcd116") + '<rect y="40" width="120" height="40" fill="#e8112d"/><rect width="48" height="80" fill="#008751"/>',
    "bm": lambda: _ensign("#c8102e", _shield(90, 40, 26, 32, "#fff", '<path d="M82 28 L98 28 L96 40 L90 50 L84 40z" fill="#c8102e"/>'
                                         '<path d="M76 54 Q90 48 104 54 V70 H76z" fill="#00a1de"/>')),
    "bn": lambda: _field("#f7e017") + _poly([(0, 10), (120, 52), (120, 66), (0, 24)], "#fff") + _poly([(0, 24), (120, 66), (120, 78), (0, 36)], "#000")
    + _crescent(60, 42, 13, "#cf1126", 0.85, 0.4, -90) + '<path d="M60 18 V50" stroke="#cf1126" stroke-width="3"/>'
    '<path d="M52 22 Q60 14 68 22z" fill="#cf1126"/><path d="M44 34 Q42 24 48 22 M76 34 Q78 24 72 22" fill="none" stroke="#cf1126" stroke-width="3"/>',
    "bs": lambda: _stripes([("#00778b", 1), ("#ffc72c", 1), ("#00778b", 1)]) + _triangle("#000", 52),
    "bt": lambda: _halves("#ffd520", "#ff4e12") + '<path d="M22 66 Q34 48 48 52 Q62 56 70 40 Q78 24 98 16" fill="none" stroke="#fff" stroke-width="10" stroke-linecap="round"/>'
    '<circle cx="98" cy="16" r="8" fill="#fff"/><path d="M36 54 l-4 10 M58 48 l-4 10 M76 32 l-4 10" stroke="#fff" stroke-width="3"/>',
    "bz": lambda: _field("#003f87") + '<rect width="120" height="8" fill="#ce1126"/><rect y="72" width="120" height="8" fill="#ce1126"/>'
    '<circle cx="60" cy="40" r="25" fill="#fff"/><circle cx="60" cy="40" r="21" fill="none" stroke="#289728" stroke-width="3" stroke-dasharray="4 2"/>'
    + _shield(60, 41, 16, 20, "#fcd116", '<rect x="52" y="41" width="16" height="12" fill="#003f87"/>', "#5a3a1a", "bzs"),
    "cc": lambda: _field("#008000") + '<circle cx="22" cy="22" r="14" fill="#ffe000"/>' + _palm(20, 34, 0.75, "#6b4a1a", "#008000")
    + _crescent(58, 40, 9, "#ffe000", 0.8, 0.35, 180) + "".join(_star(x, y, r, "#ffe000", 7, 0.45) for x, y, r in [(96, 12, 5), (82, 36, 5), (110, 32, 5), (96, 66, 5), (101, 44, 3)]),
    "cd": lambda: _field("#007fff") + _diagonal("#f7d618", 22) + _diagonal("#ce1021", 15) + _star(20, 18, 13, "#f7d618"),
    "cf": lambda: _stripes([("#003082", 1), ("#fff", 1), ("#289728", 1), ("#ffce00", 1)]) + '<rect x="50" width="20" height="80" fill="#d21034"/>'
    + _star(16, 10, 8, "#ffce00"),
    "cg": lambda: _field("#fbde4a") + _poly([(0, 0), (78, 0), (0, 80)], "#009543") + _poly([(120, 0), (120, 80), (42, 80)], "#dc241f"),
    "ck": lambda: _ensign(BRITISH_BLUE, _ring_of_stars(90, 40, 18, 15, 3.4, "#fff")),
    "cv": lambda: _stripes([("#003893", 6), ("#fff", 1), ("#cf2027", 1), ("#fff", 1), ("#003893", 3)]) + _ring_of_stars(45, 50, 19, 10, 3.6, "#f7d116"),
    "cw": lambda: _field("#002b7f") + '<rect y="50" width="120" height="10" fill="#f9e814"/>' + _star(14, 14, 6, "#fff") + _star(28, 27, 8, "#fff"),
    "cx": lambda: _halves("#1c8a42", "#0021ad", False) + '<circle cx="60" cy="40" r="15" fill="#ffc639"/>'
    '<path d="M53 43 Q54 35 61 36 Q68 37 67 44 Q62 49 57 47z" fill="#0a5c2a"/>'
    + "".join(_star(x, y, r, "#fff", 7, 0.45) for x, y, r in [(18, 46, 5), (8, 60, 5), (30, 58, 5), (18, 72, 5), (21, 62, 2.5)])
    + '<path d="M80 28 Q92 10 110 14 Q100 18 96 26 Q90 22 80 28z" fill="#ffc639"/>',
    "cy": lambda: _field("#fff") + '<path d="M30 40 Q40 30 56 32 Q68 28 78 30 L96 18 L90 28 Q84 36 76 40 Q70 50 56 50 Q42 48 30 40z" fill="#d57800"/>'
    '<path d="M44 62 Q54 66 60 60 M76 62 Q66 66 60 60" fill="none" stroke="#4e5b31" stroke-width="4" stroke-linecap="round"/>',
    "cz": lambda: _stripes([("#fff", 1), ("#d7141a", 1)]) + _triangle("#11457e", 60),
    "dj": lambda: _stripes([("#6ab2e7", 1), ("#12ad2b", 1)]) + _triangle("#fff", 58) + _star(20, 40, 9, "#d7141a"),
    "dm": lambda: _field("#006b3f") + _stripes_cross(60, 40, [("#fcd116", 4), ("#000", 4), ("#fff", 4)])
    + '<circle cx="60" cy="40" r="17" fill="#d41c30"/>' + _ring_of_stars(60, 40, 13, 10, 2.6, "#006b3f")
    + '<ellipse cx="60" cy="41" rx="4" ry="7" fill="#9c4a9c"/><circle cx="60" cy="34" r="2.5" fill="#1c8a42"/>',
    "do": lambda: _field("#fff") + '<rect width="52" height="34" fill="#002d62"/><rect x="68" width="52" height="34" fill="#ce1126"/>'
    '<rect y="46" width="52" height="34" fill="#ce1126"/><rect x="68" y="46" width="52" height="34" fill="#002d62"/>'
    + _shield(60, 40, 10, 11, "#002d62", '<rect x="55" y="40" width="5" height="6" fill="#ce1126"/><rect x="60" y="34" width="5" height="6" fill="#ce1126"/>', "#1c8a42"),
    "eh": lambda: _stripes([("#000", 1), ("#fff", 1), ("#007a3d", 1)]) + _triangle("#c4111b", 40) + _crescent(62, 40, 10, "#c4111b", 0.8, 0.38, 0) + _star(68, 40, 5, "#c4111b", rot=-90),
    "er": lambda: _poly([(0, 0), (120, 0), (120, 40)], "#12ad2b") + _poly([(0, 80), (120, 80), (120, 40)], "#4189dd") + _poly([(0, 0), (120, 40), (0, 80)], "#ea0437")
    + '<circle cx="28" cy="40" r="13" fill="none" stroke="#ffc726" stroke-width="3" stroke-dasharray="5 2"/><path d="M28 28 V54" stroke="#ffc726" stroke-width="3"/>',
    "et": lambda: _stripes([("#078930", 1), ("#fcdd09", 1), ("#da121a", 1)]) + '<circle cx="60" cy="40" r="19" fill="#0f47af"/>' + _pentagram(60, 41, 13, "#fcdd09"),
    "fj": lambda: _ensign("#68bfe5", _shield(90, 42, 26, 32, "#fff", '<rect x="76" y="26" width="28" height="9" fill="#ce1126"/><path d="M90 35 V60 M77 46 H103" stroke="#ce1126" stroke-width="4"/>'
                                        '<rect x="84" y="27.5" width="12" height="6" rx="3" fill="#fcd116"/>', "#fff", "fjs")),
    "fk": lambda: _ensign(BRITISH_BLUE, _shield(90, 40, 26, 32, "#3a75c4", '<ellipse cx="90" cy="34" rx="7" ry="4.5" fill="#fff"/><rect x="70" y="24" width="40" height="6" fill="#1c8a42"/>'
                                            + _waves(44, 60, 3, "#fff", "#3a75c4", 2.2), "#fff", "fks")),
    "fm": lambda: _field("#75b2dd") + "".join(_star(x, y, 8, "#fff") for x, y in [(60, 18), (38, 40), (82, 40), (60, 62)]),
    "gd": lambda: _field("#ce1126") + _poly([(10, 10), (110, 10), (60, 40)], "#fcd116") + _poly([(10, 70), (110, 70), (60, 40)], "#fcd116")
    + _poly([(10, 10), (60, 40), (10, 70)], "#007a5e") + _poly([(110, 10), (60, 40), (110, 70)], "#007a5e")
    + '<circle cx="60" cy="40" r="11" fill="#ce1126"/>' + _star(60, 40, 8, "#fcd116")
    + "".join(_star(x, y, 4, "#fcd116") for x in (32, 60, 88) for y in (5, 75)) + '<ellipse cx="24" cy="42" rx="5" ry="7" fill="#fcd116" transform="rotate(30 24 42)"/><path d="M22 38 Q26 42 24 48" stroke="#ce1126" stroke-width="2" fill="none"/>',
    "gg": lambda: _field("#fff") + '<path d="M60 0 V80 M0 40 H120" stroke="#e8112d" stroke-width="18"/><path d="M60 10 V70 M24 40 H96" stroke="#f9dd16" stroke-width="6"/>',
    "gi": lambda: _stripes([("#fff", 2), ("#da000c", 1)]) + _castle(60, 52, 1.4, "#da000c")
    + '<path d="M60 52 V70" stroke="#f9dd16" stroke-width="3"/><circle cx="60" cy="72" r="3" fill="none" stroke="#f9dd16" stroke-width="2"/>',
    "gl": lambda: _stripes([("#fff", 1), ("#d00c33", 1)]) + '<path d="M20 40 A27 27 0 0 1 74 40z" fill="#d00c33"/><path d="M20 40 A27 27 0 0 0 74 40z" fill="#fff"/>',
    "gq": lambda: _stripes([("#3e9a00", 1), ("#fff", 1), ("#e32118", 1)]) + _triangle("#0073ce", 26)
    + _shield(66, 40, 12, 14, "#c8c8c8", _tree(66, 46, 0.3, "#1c8a42"), "#8a5a2a", "gqs")
    + "".join(_star(52 + i * 5.6, 28, 1.8, "#fcd116") for i in range(6)),
    "gs": lambda: _ensign(BRITISH_BLUE, _shield(90, 42, 22, 28, "#fff", '<rect x="79" y="28" width="22" height="10" fill="#1e4fa8"/><circle cx="90" cy="46" r="5" fill="#d9a21c"/>', "#fcd116", "gss")
                          + '<ellipse cx="74" cy="48" rx="3" ry="7" fill="#000"/><ellipse cx="74" cy="50" rx="2" ry="5" fill="#fff"/><ellipse cx="106" cy="48" rx="3.5" ry="7" fill="#7a5a3a"/>'),
    "gu": lambda: _field("#c62139") + '<rect x="4" y="4" width="112" height="72" fill="#00297b"/>'
    '<clipPath id="gus"><path d="M60 18 Q84 40 60 62 Q36 40 60 18z"/></clipPath><path d="M60 18 Q84 40 60 62 Q36 40 60 18z" fill="#a4d8f0"/>'
    '<g clip-path="url(#gus)"><rect y="50" width="120" height="14" fill="#f8e3a1"/><rect y="44" width="120" height="6" fill="#3a75c4"/></g>'
    + _palm(56, 52, 0.6, "#6b4a1a", "#1e8c3a") + '<path d="M60 18 Q84 40 60 62 Q36 40 60 18z" fill="none" stroke="#c62139" stroke-width="2.5"/>',
    "gw": lambda: _stripes([("#fcd116", 1), ("#009e49", 1)]) + '<rect width="40" height="80" fill="#ce1126"/>' + _star(20, 40, 12, "#000"),
    "gy": lambda: _field("#009e49") + _poly([(0, 0), (120, 40), (0, 80)], "#fff") + _poly([(0, 4), (112, 40), (0, 76)], "#fcd116")
    + _poly([(0, 0), (62, 40), (0, 80)], "#000") + _poly([(0, 5), (55, 40), (0, 75)], "#ce1126"),
    "ht": lambda: _stripes([("#00209f", 1), ("#d21034", 1)]) + '<rect x="42" y="27" width="36" height="26" fill="#fff"/>'
    + _palm(58, 49, 0.6, "#6b4a1a", "#1e8c3a") + '<rect x="46" y="47" width="28" height="4" fill="#1e8c3a"/>',
    "im": lambda: _field("#cf142b") + "".join(
        f'<g transform="rotate({a} 60 40)"><path d="M60 40 L66 22 L56 10" fill="none" stroke="#fff" stroke-width="7" stroke-linejoin="round"/>'
        f'<path d="M56 10 l-6 1" stroke="#fcd116" stroke-width="6" stroke-linecap="round"/></g>' for a in (0, 120, 240)) + '<circle cx="60" cy="40" r="4" fill="#fcd116"/>',
    "io": lambda: _waves(0, 80, 6, "#000063", "#fff", 3.6) + _union_jack() + _palm(92, 70, 1.2, "#6b4a1a", "#1e8c3a") + _crown(96, 22, 0.6, "#fcd116", "#c8102e"),
    "je": lambda: _field("#fff") + '<path d="M0 0 L120 80 M120 0 L0 80" stroke="#e8112d" stroke-width="11"/>'
    + _shield(60, 24, 12, 15, "#e8112d", '<path d="M56 20 H64 M56 24 H64 M56 28 H64" stroke="#f9dd16" stroke-width="2"/>', "#f9dd16", "jes")
    + _crown(60, 12, 0.45, "#f9dd16"),
    "jm": lambda: _field("#000") + _poly([(0, 0), (120, 0), (60, 40)], "#009b3a") + _poly([(0, 80), (120, 80), (60, 40)], "#009b3a")
    + '<path d="M0 0 L120 80 M120 0 L0 80" stroke="#fed100" stroke-width="12"/>',
    "kg": lambda: _field("#e8112d") + _sun(60, 40, 26, 40, "#ffef00", 0.66) + '<circle cx="60" cy="40" r="10" fill="none" stroke="#e8112d" stroke-width="2.5"/>'
    '<path d="M52 35 Q60 44 68 35 M52 45 Q60 36 68 45 M56 31 Q58 40 56 49 M64 31 Q62 40 64 49" fill="none" stroke="#e8112d" stroke-width="2"/>',
    "kh": lambda: _stripes([("#032ea1", 1), ("#e00025", 2), ("#032ea1", 1)]) + _angkor(60, 54, "#fff"),
    "ki": lambda: _field("#ce1126") + _sun(60, 42, 17, 17, "#fcd116", 0.55) + _waves(42, 80, 3, "#fff", "#003f87", 4.5)
    + '<path d="M40 18 Q52 10 60 16 Q68 8 84 12 Q70 16 66 20 Q58 24 54 18 Q48 16 40 18z" fill="#fcd116"/>',
    "km": lambda: _stripes([("#ffc61e", 1), ("#fff", 1), ("#ce1126", 1), ("#3a75c4", 1)]) + _triangle("#3d8e33", 50)
    + _crescent(19, 40, 13, "#fff", 0.82, 0.32, 0) + "".join(_star(24, y, 2.8, "#fff") for y in (30, 36.7, 43.3, 50)),
    "kn": lambda: _halves("#009e49", "#ce1126") + _diagonal("#fcd116", 30) + _diagonal("#000", 20)
    + _star(38, 54.7, 7, "#fff", rot=-34) + _star(82, 25.3, 7, "#fff", rot=-34),
    "kp": lambda: _stripes([("#024fa2", 6), ("#fff", 1), ("#ed1c27", 15), ("#fff", 1), ("#024fa2", 6)]) + '<circle cx="42" cy="40" r="15" fill="#fff"/>' + _star(42, 40, 14, "#ed1c27"),
    "ky": lambda: _ensign(BRITISH_BLUE, _shield(90, 43, 24, 28, "#fff", '<rect x="76" y="29" width="28" height="9" fill="#c8102e"/>' + _waves(38, 58, 3, "#1e4fa8", "#fff", 2.4)
                                            + '<rect x="85" y="31" width="10" height="5" rx="2.5" fill="#fcd116"/>', "#fcd116", "kys")
                          + '<ellipse cx="90" cy="24" rx="6" ry="3.5" fill="#1c8a42"/>'),
    "lb": lambda: _stripes([("#ed1c24", 1), ("#fff", 2), ("#ed1c24", 1)]) + _tree(60, 58, 0.85, "#00a651"),
    "lc": lambda: _field("#65cfff") + _poly([(60, 12), (86, 68), (34, 68)], "#fff") + _poly([(60, 18), (80, 68), (40, 68)], "#000") + _poly([(60, 40), (86, 68), (34, 68)], "#fcd116"),
    "li": lambda: _stripes([("#002b7f", 1), ("#ce1126", 1)]) + _crown(26, 20, 0.9, "#ffd83d", "#000"),
    "lk": lambda: _field("#ffbe29") + '<rect x="4" y="4" width="16" height="72" fill="#00534e"/><rect x="20" y="4" width="16" height="72" fill="#f7a11a"/>'
    '<rect x="40" y="4" width="76" height="72" fill="#8d153a"/>' + _lion(78, 42, "#ffbe29")
    + "".join(f'<ellipse cx="{x}" cy="{y}" rx="3" ry="4" fill="#ffbe29"/>' for x, y in [(47, 11), (109, 11), (47, 69), (109, 69)]),
    "lr": lambda: "".join(f'<rect y="{i * 80 / 11:.2f}" width="120" height="{80 / 11 + 0.3:.2f}" fill="{"#bf0a30" if i % 2 == 0 else "#fff"}"/>' for i in range(11))
    + f'<rect width="{5 * 80 / 11:.2f}" height="{5 * 80 / 11:.2f}" fill="#002868"/>' + _star(2.5 * 80 / 11, 2.5 * 80 / 11, 12, "#fff"),
    "ly": lambda: _stripes([("#e70013", 1), ("#000", 2), ("#239e46", 1)]) + _crescent(56, 40, 12, "#fff", 0.8, 0.36, 0) + _star(68, 40, 6, "#fff", rot=-90),
    "me": lambda: _field("#d3ae3b") + '<rect x="5" y="5" width="110" height="70" fill="#c40308"/>' + _eagle(60, 40, 1.05, "#d3ae3b"),
    "mh": lambda: _field("#003893") + _poly([(0, 80), (120, 0), (120, 17)], "#dd7500") + _poly([(0, 80), (120, 17), (120, 34)], "#fff")
    + _star(22, 20, 11, "#fff", 24, 0.55) + _star(22, 20, 17, "#fff", 4, 0.14),
    "mk": lambda: _field("#d20000") + _mk_rays() + '<circle cx="60" cy="40" r="13" fill="#d20000"/><circle cx="60" cy="40" r="10.5" fill="#ffe600"/>',
    "mo": lambda: _field("#00785e") + _star(60, 15, 7, "#fbd116") + "".join(_star(60 + dx, 20 + dy, 4, "#fbd116") for dx, dy in [(-16, 4), (-10, -4), (10, -4), (16, 4)])
    + '<path d="M60 28 Q52 38 60 50 Q68 38 60 28z M50 34 Q46 44 58 50 Q52 42 50 34z M70 34 Q74 44 62 50 Q68 42 70 34z" fill="#fff"/>'
    '<path d="M46 54 H74 M42 60 H78 M48 66 H72" stroke="#fff" stroke-width="2.5"/>',
    "mp": lambda: _field("#0071bc") + '<circle cx="60" cy="40" r="27" fill="none" stroke="#f18a21" stroke-width="4" stroke-dasharray="3 3"/>'
    '<circle cx="60" cy="40" r="23" fill="none" stroke="#1e8c3a" stroke-width="2"/>'
    '<path d="M56 64 V44 H52 V40 H68 V44 H64 V64z" fill="#9c9c9c"/>' + _star(60, 32, 11, "#fff"),
    "mr": lambda: _stripes([("#d01c1f", 3), ("#00a95c", 14), ("#d01c1f", 3)]) + _crescent(60, 44, 20, "#ffd700", 0.86, 0.3, -90) + _star(60, 30, 8, "#ffd700"),
    "ms": lambda: _ensign(BRITISH_BLUE, _shield(90, 40, 24, 32, "#00a1de", '<rect x="76" y="48" width="28" height="14" fill="#5a3a1a"/><path d="M84 30 V52" stroke="#000" stroke-width="2"/><path d="M80 36 H88" stroke="#000" stroke-width="2"/>'
                                            '<path d="M93 34 Q90 44 94 52 H98 Q96 44 97 34z" fill="#1c8a42"/><path d="M100 42 l4 8" stroke="#fcd116" stroke-width="2.5"/>', "#fff", "mss")),
    "mt": lambda: _stripes([("#fff", 1), ("#cf142b", 1)], True) + '<path d="M11 6 H21 V11 H26 V21 H21 V26 H11 V21 H6 V11 H11z" fill="#bdbdbd" stroke="#cf142b" stroke-width="1.5"/>',
    "mv": lambda: _field("#d21034") + '<rect x="20" y="20" width="80" height="40" fill="#007e3a"/>' + _crescent(62, 40, 13, "#fff", 0.84, 0.35, 0),
    "mw": lambda: _field("#000") + _sun(60, 27, 18, 31, "#ce1126", 0.55) + '<rect y="26.7" width="120" height="26.7" fill="#ce1126"/><rect y="53.3" width="120" height="26.7" fill="#339e35"/>',
    "mz": lambda: _stripes([("#009739", 25), ("#fff", 3), ("#000", 24), ("#fff", 3), ("#fce100", 25)]) + _triangle("#d21034", 52)
    + _star(18, 40, 13, "#fce100") + '<path d="M12 48 L26 34 M12 34 L26 48" stroke="#000" stroke-width="2.5"/><rect x="13" y="40" width="12" height="6" fill="#fff" stroke="#000"/>',
    "na": lambda: _halves("#003580", "#009543") + _diagonal("#fff", 30) + _diagonal("#d21034", 20) + _sun(22, 20, 13, 12, "#ffce00", 0.55)
    + '<circle cx="22" cy="20" r="6" fill="#ffce00" stroke="#003580" stroke-width="1.5"/>',
    "nc": lambda: _stripes([("#0035ad", 1), ("#ed4135", 1), ("#009543", 1)]) + '<circle cx="46" cy="40" r="26" fill="#fae600" stroke="#000" stroke-width="2.5"/>'
    '<path d="M46 16 V64 M38 26 H54 M40 34 H52 M36 44 H56" stroke="#000" stroke-width="3"/><ellipse cx="46" cy="54" rx="6" ry="8" fill="#000"/>',
    "ne": lambda: _stripes([("#e05206", 1), ("#fff", 1), ("#0db02b", 1)]) + '<circle cx="60" cy="40" r="9" fill="#e05206"/>',
    "nf": lambda: _stripes([("#007934", 7), ("#fff", 9), ("#007934", 7)], True) + _tree(60, 68, 1.1, "#007934"),
    "np": lambda: _field("#fff") + '<path d="M38 4 L92 38 H58 L92 76 H38z" fill="#dc143c" stroke="#003893" stroke-width="4" stroke-linejoin="miter"/>'
    + _crescent(52, 22, 8, "#fff", 0.8, 0.4, -90) + _star(52, 26, 5, "#fff", 8, 0.5) + _sun(52, 58, 9, 12, "#fff", 0.6),
    "nr": lambda: _field("#002b7f") + '<rect y="36.7" width="120" height="6.6" fill="#ffc61e"/>' + _star(30, 58, 11, "#fff", 12, 0.55),
    "nu": lambda: _field("#fcd116") + _union_jack() + '<circle cx="30" cy="20" r="6" fill="#012169"/>' + _star(30, 20, 5, "#fcd116")
    + "".join(_star(x, y, 3.2, "#fcd116") for x, y in [(30, 6.5), (30, 33.5), (10, 20), (50, 20)]),
    "om": lambda: _stripes([("#fff", 1), ("#db161b", 1), ("#008000", 1)]) + '<rect width="32" height="80" fill="#db161b"/>'
    '<path d="M8 8 L24 22 M24 8 L8 22" stroke="#fff" stroke-width="2.5"/><path d="M16 6 V22" stroke="#fff" stroke-width="3.5"/><circle cx="16" cy="6" r="2.5" fill="#fff"/>',
    "pa": lambda: _field("#fff") + '<rect x="60" width="60" height="40" fill="#d21034"/><rect y="40" width="60" height="40" fill="#005293"/>'
    + _star(30, 20, 9, "#005293") + _star(90, 60, 9, "#d21034"),
    "pf": lambda: _stripes([("#ce1126", 1), ("#fff", 2), ("#ce1126", 1)]) + '<clipPath id="pfd"><circle cx="60" cy="40" r="14"/></clipPath>'
    '<g clip-path="url(#pfd)"><rect x="46" y="26" width="28" height="14" fill="#fcd116"/><rect x="46" y="40" width="28" height="14" fill="#083d9c"/>'
    '<path d="M46 46 H74 M46 51 H74" stroke="#fff" stroke-width="2"/></g><path d="M50 40 H70 L66 44 H54z" fill="#ce1126"/>'
    '<path d="M56 40 V33 M60 40 V31 M64 40 V33" stroke="#ce1126" stroke-width="1.5"/>',
    "pg": lambda: _halves("#ce1126", "#000", False) + "".join(_star(x, y, r, "#fff") for x, y, r in [(24, 44, 5), (13, 56, 5), (34, 58, 4.5), (24, 72, 5), (27, 63, 2.5)])
    + '<path d="M70 30 Q82 14 100 20 Q108 14 112 12 Q106 22 98 26 Q92 38 104 48 Q90 44 84 32 Q78 32 70 30z" fill="#fcd116"/>',
    "pn": lambda: _ensign(BRITISH_BLUE, _shield(90, 42, 24, 30, "#00a1de", '<path d="M78 27 L90 48 L102 27z" fill="#1c8a42"/>'
                                            '<path d="M90 34 V58 M86 38 H94 M84 54 Q90 60 96 54" fill="none" stroke="#fcd116" stroke-width="2.5"/>', "#fcd116", "pns")),
    "py": lambda: _stripes([("#d52b1e", 1), ("#fff", 1), ("#0038a8", 1)]) + '<circle cx="60" cy="40" r="10" fill="#fff" stroke="#1c8a42" stroke-width="2.5"/>' + _star(60, 40, 5, "#fcd116"),
    "qa": lambda: _field("#8a1538") + _serrated("#fff", 30, 9, 12),
    "rw": lambda: _stripes([("#00a1de", 2), ("#fad201", 1), ("#20603d", 1)]) + _sun(96, 20, 13, 24, "#e5be01", 0.62)
    + '<circle cx="96" cy="20" r="6.2" fill="#e5be01" stroke="#00a1de" stroke-width="1.5"/>',
    "sb": lambda: _halves("#0051ba", "#215b33") + _diagonal("#fcd116", 7) + "".join(_star(x, y, 5, "#fff") for x, y in [(12, 10), (36, 10), (24, 20), (12, 30), (36, 30)]),
    "sc": lambda: _poly([(0, 80), (0, 0), (40, 0)], "#003f87") + _poly([(0, 80), (40, 0), (80, 0)], "#fcd856") + _poly([(0, 80), (80, 0), (120, 0), (120, 26.7)], "#d62828")
    + _poly([(0, 80), (120, 26.7), (120, 53.3)], "#fff") + _poly([(0, 80), (120, 53.3), (120, 80)], "#007a3d"),
    "sh": lambda: _ensign(BRITISH_BLUE, _shield(90, 40, 26, 32, "#00a1de", '<rect x="76" y="24" width="28" height="11" fill="#fcd116"/><ellipse cx="90" cy="30" rx="4" ry="2.5" fill="#5a3a1a"/>'
                                            '<path d="M84 52 V40 L92 50z" fill="#fff"/><path d="M80 54 H100 L97 58 H83z" fill="#5a3a1a"/>', "#fff", "shs")),
    "sm": lambda: _stripes([("#fff", 1), ("#5eb6e4", 1)]) + _shield(60, 42, 16, 20, "#5eb6e4", _castle(60, 46, 0.5, "#fff"), "#d9a21c", "sms") + _crown(60, 29, 0.55, "#d9a21c")
    + '<path d="M48 36 Q48 54 60 56 Q72 54 72 36" fill="none" stroke="#1c8a42" stroke-width="2.5"/>',
    "so": lambda: _field("#4189dd") + _star(60, 41, 20, "#fff"),
    "sr": lambda: _stripes([("#377e3f", 2), ("#fff", 1), ("#b40a2d", 4), ("#fff", 1), ("#377e3f", 2)]) + _star(60, 41, 15, "#ecc81d"),
    "ss": lambda: _stripes([("#000", 6), ("#fff", 1), ("#da121a", 6), ("#fff", 1), ("#078930", 6)]) + _triangle("#0f47af", 46) + _star(16, 40, 10, "#fcdd09", rot=18),
    "st": lambda: _stripes([("#12ad2b", 2), ("#ffce00", 3), ("#12ad2b", 2)]) + _triangle("#d21034", 32) + _star(62, 40, 9, "#000") + _star(92, 40, 9, "#000"),
    "sx": lambda: _stripes([("#dc171d", 1), ("#012a87", 1)]) + _triangle("#fff", 62)
    + _shield(20, 40, 14, 18, "#fff", '<rect x="13" y="31" width="14" height="4" fill="#012a87"/><circle cx="20" cy="42" r="3" fill="#fcd116"/>', "#dc171d", "sxs"),
    "sz": lambda: _stripes([("#3e5eb9", 3), ("#ffd900", 1), ("#b10c0c", 6), ("#ffd900", 1), ("#3e5eb9", 3)])
    + '<path d="M24 40 H96" stroke="#ffd900" stroke-width="3"/><path d="M34 40 Q60 24 86 40 Q60 56 34 40z" fill="#fff"/>'
    '<path d="M60 27 Q73 31 86 40 Q73 49 60 53z" fill="#000"/><circle cx="50" cy="40" r="2.5" fill="#000"/><circle cx="70" cy="40" r="2.5" fill="#fff"/>',
    "tc": lambda: _ensign(BRITISH_BLUE, _shield(90, 40, 26, 32, "#fcd116", '<path d="M80 34 Q86 28 90 34 Q86 38 80 34z" fill="#f18a8a"/><path d="M94 30 Q100 30 100 38 L96 36z" fill="#f18a21"/>'
                                            '<path d="M90 44 V58 M86 48 V52 H90 M94 46 V50 H90" fill="none" stroke="#1c8a42" stroke-width="2.5"/><circle cx="90" cy="43" r="1.8" fill="#c8102e"/>', "#fff", "tcs")),
    "tf": lambda: _field("#002395") + '<rect width="48" height="32" fill="#fff"/>' + _stripes_box(2, 2, 44, 28, ["#002395", "#fff", "#ed2939"])
    + '<path d="M68 36 H96 M82 36 V56 M72 56 L82 42 L92 56" fill="none" stroke="#fff" stroke-width="3"/>'
    + "".join(_star(x, y, 3.5, "#fff") for x, y in [(68, 64), (76, 70), (86, 72), (96, 68), (102, 60)]),
    "tg": lambda: _stripes([("#006a4e", 1), ("#ffce00", 1)] * 2 + [("#006a4e", 1)]) + '<rect width="48" height="48" fill="#d21034"/>' + _star(24, 25, 15, "#fff"),
    "tk": lambda: _field("#00247d") + '<path d="M12 66 Q64 72 108 34 Q104 56 76 68 Q50 78 12 66z" fill="#fed100"/>'
    + "".join(_star(x, y, 4.5, "#fff") for x, y in [(22, 14), (12, 28), (32, 26), (22, 44)]),
    "tl": lambda: _field("#dc241f") + _triangle("#ffc726", 60) + _triangle("#000", 40) + _star(13, 40, 10, "#fff", rot=-30),
    "tm": lambda: _field("#00843d") + '<rect x="16" width="22" height="80" fill="#d22630"/>'
    + "".join(f'<ellipse cx="27" cy="{y}" rx="8" ry="5.5" fill="#f18a21" stroke="#fff" stroke-width="1.5"/><circle cx="27" cy="{y}" r="2" fill="#00843d"/>' for y in (10, 25, 40, 55, 70))
    + _crescent(52, 16, 9, "#fff", 0.82, 0.36, 0) + "".join(_star(x, y, 2.6, "#fff") for x, y in [(60, 8), (66, 14), (60, 14.5), (60, 21), (66, 21)]),
    "to": lambda: _field("#c10000") + '<rect width="50" height="38" fill="#fff"/><path d="M25 6 V32 M12 19 H38" stroke="#c10000" stroke-width="8"/>',
    "tv": lambda: _ensign("#009fca", "".join(_star(x, y, 4.2, "#ffce00") for x, y in [(70, 62), (78, 72), (84, 52), (92, 64), (98, 42), (106, 54), (96, 24), (110, 14), (112, 32)])),
    "tz": lambda: _halves("#1eb53a", "#00a3dd") + _diagonal("#fcd116", 28) + _diagonal("#000", 20),
    "ug": lambda: _stripes([("#000", 1), ("#fcdc04", 1), ("#d90000", 1)] * 2) + '<circle cx="60" cy="40" r="16" fill="#fff"/>'
    '<path d="M56 52 Q50 40 58 36 Q62 30 60 26 Q66 28 64 36 Q70 44 62 52z" fill="#9ca69c"/><circle cx="61" cy="27" r="2" fill="#d90000"/>'
    '<path d="M60 25 l-2 -5 M61 25 l1 -5" stroke="#fcdc04" stroke-width="1.5"/><path d="M58 52 V58 M62 52 V58" stroke="#000" stroke-width="1.5"/>',
    "vc": lambda: _stripes([("#002674", 1), ("#fcd116", 2), ("#009e60", 1)], True)
    + "".join(_poly([(x, y - 10), (x + 7, y), (x, y + 10), (x - 7, y)], "#009e60") for x, y in [(48, 32), (72, 32), (60, 52)]),
    "vg": lambda: _ensign(BRITISH_BLUE, _shield(90, 40, 24, 32, "#1c8a42", '<path d="M86 54 L90 30 L94 54z" fill="#fff"/><circle cx="90" cy="29" r="3" fill="#f5c9a0"/>'
                                            + "".join(f'<circle cx="{x}" cy="{y}" r="1.6" fill="#fcd116"/>' for x in (81, 99) for y in (30, 37, 44, 51)), "#fcd116", "vgs")),
    "vi": lambda: _field("#fff") + '<path d="M14 30 L22 52 L30 30" fill="none" stroke="#162667" stroke-width="4"/><path d="M100 30 V52" stroke="#162667" stroke-width="4"/>'
    '<path d="M60 30 Q48 18 36 24 Q44 36 52 42 Q56 54 60 60 Q64 54 68 42 Q76 36 84 24 Q72 18 60 30z" fill="#fcd116"/>'
    + _shield(60, 42, 12, 14, "#fff", '<rect x="54" y="35" width="12" height="5" fill="#162667"/>' + "".join(
        f'<rect x="{54 + i * 3}" y="40" width="1.5" height="10" fill="#c8102e"/>' for i in range(4)), "#162667", "vis"),
    "vu": lambda: _stripes([("#d21034", 1), ("#009543", 1)]) + _triangle("#000", 52) + '<path d="M0 0 L52 40 L0 80 M52 40 H120" fill="none" stroke="#000" stroke-width="18"/>'
    '<path d="M0 0 L52 40 L0 80 M52 40 H120" fill="none" stroke="#fdce12" stroke-width="7"/>'
    + '<path d="M20 34 A7 7 0 1 0 20 46" fill="none" stroke="#fdce12" stroke-width="2.5"/><path d="M13 40 H22" stroke="#fdce12" stroke-width="1.5"/>',
    "wf": lambda: _field("#ed2939") + '<rect width="44" height="29" fill="#fff"/>' + _stripes_box(0, 0, 42, 27, ["#002395", "#fff", "#ed2939"])
    + "".join(_poly([(60, 40), (60 + 16 * math.cos(math.radians(a - 18)), 40 + 16 * math.sin(math.radians(a - 18))),
                     (60 + 16 * math.cos(math.radians(a + 18)), 40 + 16 * math.sin(math.radians(a + 18)))], "#fff") for a in (45, 135, 225, 315)),
    "ws": lambda: _field("#ce1126") + '<rect width="60" height="40" fill="#002b7f"/>'
    + "".join(_star(x, y, r, "#fff") for x, y, r in [(30, 8, 5), (19, 20, 5), (41, 16, 4.5), (30, 32, 5.5), (35, 23, 2.5)]),
    "zm": lambda: _field("#198a00") + '<rect x="84" y="40" width="12" height="40" fill="#de2010"/><rect x="96" y="40" width="12" height="40" fill="#000"/>'
    '<rect x="108" y="40" width="12" height="40" fill="#ef7d00"/><path d="M102 28 Q96 14 84 16 Q90 26 102 34 Q114 26 120 16 Q108 14 102 28z" fill="#ef7d00"/>',
    "zw": lambda: _stripes([("#319208", 1), ("#ffd200", 1), ("#de2010", 1), ("#000", 1), ("#de2010", 1), ("#ffd200", 1), ("#319208", 1)])
    + _poly([(0, 0), (52, 40), (0, 80)], "#fff", ' stroke="#000" stroke-width="3"') + _star(18, 40, 10, "#de2010", rot=-18)
    + '<path d="M16 34 Q20 30 22 36 V48 H16z" fill="#ffd200"/>',
}


# Emblems drawn over the bands of BANDS_H and BANDS_V.
EMBLEMS = {
    "ad": lambda: _shield(60, 40, 16, 22, "#c7b37f", '<rect x="52" y="29" width="8" height="11" fill="#fedf00"/><rect x="60" y="29" width="8" height="11" fill="#d50032"/>'
                          '<rect x="52" y="40" width="8" height="12" fill="#d50032"/><rect x="60" y="40" width="8" height="12" fill="#fedf00"/>', "#7a5a1a", "ads"),
    "af": lambda: '<circle cx="60" cy="40" r="16" fill="none" stroke="#fff" stroke-width="3" stroke-dasharray="4 2"/><path d="M52 48 V38 H56 V34 Q60 28 64 34 V38 H68 V48z" fill="#fff"/>',
    "az": lambda: _crescent(56, 40, 10, "#fff", 0.82, 0.3, 0) + _star(66, 40, 5, "#fff", 8, 0.5),
    "bb": lambda: '<path d="M52 30 Q52 44 60 46 Q68 44 68 30 M60 26 V62 M55 54 H65" fill="none" stroke="#000" stroke-width="3.5"/>'
                  + _poly([(50, 30), (52, 24), (54, 30)], "#000") + _poly([(66, 30), (68, 24), (70, 30)], "#000") + _poly([(57, 28), (60, 20), (63, 28)], "#000"),
    "ec": lambda: '<ellipse cx="60" cy="44" rx="9" ry="11" fill="#68bfe5" stroke="#c09300" stroke-width="2"/><rect x="51" y="45" width="18" height="10" fill="#1c8a42"/>'
                  '<path d="M44 30 Q52 24 60 30 Q68 24 76 30 Q68 30 60 34 Q52 30 44 30z" fill="#5a3a1a"/>',
    "eg": lambda: _single_eagle(60, 40, "#c09300"),
    "gt": lambda: '<circle cx="60" cy="40" r="13" fill="none" stroke="#1c8a42" stroke-width="3"/><path d="M50 50 L70 30 M50 30 L70 50" stroke="#8c8c8c" stroke-width="2.5"/>'
                  '<rect x="54" y="33" width="12" height="14" fill="#f8e9c4"/><ellipse cx="60" cy="38" rx="3" ry="4" fill="#1c8a42"/>',
    "hn": lambda: "".join(_star(x, y, 4.5, "#00bce4") for x, y in [(44, 32), (76, 32), (60, 40), (44, 48), (76, 48)]),
    "hr": lambda: _shield(60, 42, 22, 28, "#fff", "".join(f'<rect x="{49 + 4.4 * i:.1f}" y="{28 + 4.4 * j:.1f}" width="4.4" height="4.4" fill="#ff0000"/>'
                                                        for i in range(5) for j in range(7) if (i + j) % 2 == 0), "#ff0000", "hrs")
                  + "".join(f'<rect x="{49 + 4.4 * i:.1f}" y="23" width="4.4" height="5" fill="{c}"/>' for i, c in enumerate(["#0093dd", "#171796", "#0093dd", "#171796", "#0093dd"])),
    "iq": lambda: '<path d="M36 46 Q40 36 44 46 T52 46 M58 36 V46 H66 M72 38 Q76 48 84 38 M84 46 V36" fill="none" stroke="#007a3d" stroke-width="3" stroke-linecap="round"/>',
    "ir": lambda: '<path d="M60 30 Q50 38 56 48 Q58 42 60 48 Q62 42 64 48 Q70 38 60 30z M60 28 V50" fill="#da0000" stroke="#da0000" stroke-width="1.5"/>'
                  '<path d="M0 26 H120 M0 54 H120" stroke="#fff" stroke-width="2" stroke-dasharray="3 2"/>',
    "ls": lambda: '<path d="M46 48 L60 30 L74 48 Q60 52 46 48z M58 30 L60 26 L62 30" fill="#000"/>',
    "md": lambda: '<path d="M48 34 Q54 28 60 32 Q66 28 72 34 L70 50 Q60 56 50 50z" fill="#b07e2a"/>'
                  + _shield(60, 42, 10, 12, "#cc092f", '<rect x="55" y="42" width="10" height="6" fill="#0046ae"/>', "#7a5a1a", "mds"),
    "mm": lambda: _star(60, 43, 26, "#fff"),
    "mn": lambda: '<circle cx="20" cy="20" r="4" fill="#f9cf02"/><path d="M20 10 L22 15 H18z" fill="#f9cf02"/>' + _crescent(20, 27, 4, "#f9cf02", 0.8, 0.45, -90)
                  + '<rect x="11" y="32" width="3" height="30" fill="#f9cf02"/><rect x="26" y="32" width="3" height="30" fill="#f9cf02"/>'
                  '<rect x="16" y="34" width="8" height="3" fill="#f9cf02"/><rect x="16" y="57" width="8" height="3" fill="#f9cf02"/><circle cx="20" cy="47" r="5" fill="#f9cf02"/>',
    "ni": lambda: '<circle cx="60" cy="40" r="9" fill="none" stroke="#c9a800" stroke-width="2"/>' + _poly([(60, 33), (67, 45), (53, 45)], "#0067c6"),
    "rs": lambda: _shield(36, 38, 20, 26, "#c6363c", _eagle(36, 38, 0.28, "#fff"), "#d9a21c", "rss") + _crown(36, 22, 0.5, "#d9a21c"),
    "si": lambda: _shield(30, 28, 18, 22, "#005da4", '<path d="M21 36 L26 26 L30 32 L34 24 L39 36z" fill="#fff"/>'
                          + "".join(_star(x, y, 2, "#ffdd00") for x, y in [(26, 21), (34, 21), (30, 24)]), "#ed1c24", "sis"),
    "sk": lambda: _shield(40, 40, 24, 30, "#ee1c25", '<path d="M40 26 V48 M34 31 H46 M32 37 H48" stroke="#fff" stroke-width="3"/>'
                          '<path d="M28 56 Q34 46 40 50 Q46 46 52 56z" fill="#0b4ea2"/>', "#fff", "sks"),
    "sv": lambda: '<circle cx="60" cy="40" r="9" fill="none" stroke="#1c8a42" stroke-width="2"/>' + _poly([(60, 33), (67, 45), (53, 45)], "#ffd100"),
    "sy": lambda: _star(40, 40, 8, "#007a3d") + _star(80, 40, 8, "#007a3d"),
    "tj": lambda: _crown(60, 42, 0.65, "#f8c300") + "".join(_star(60 + 15 * math.cos(math.radians(a)), 40 + 15 * math.sin(math.radians(a)), 2.4, "#f8c300")
                                                       for a in range(-165, -10, 25)),
    "uz": lambda: _crescent(16, 14, 9, "#fff", 0.82, 0.35, 0) + "".join(_star(29 + 6.5 * c, 6 + 6.5 * r, 2.4, "#fff") for r in range(3) for c in range(4) if not (r == 0 and c < 2) and not (r == 1 and c == 0)),
    "va": lambda: '<path d="M78 56 L102 32" stroke="#fedf00" stroke-width="5"/><path d="M78 32 L102 56" stroke="#bbb" stroke-width="5"/>'
                  '<path d="M84 28 Q90 8 96 28z" fill="#fedf00" stroke="#bbb" stroke-width="1.5"/>',
    "ve": lambda: "".join(_star(60 + 20 * math.cos(math.radians(a)), 47 + 20 * math.sin(math.radians(a)), 3.2, "#fff") for a in range(-160, -10, 20)),
    "sd": lambda: _triangle("#007229", 40),
    "bf": lambda: base.star_icon(60, 40, 11, "#fcd116", "#fcd116"),
    "by": lambda: '<rect width="14" height="80" fill="#fff"/><path d="M7 0 V80" stroke="#c8313e" stroke-width="4" stroke-dasharray="6 4"/>',
    "ae": lambda: '<rect width="30" height="80" fill="#ff0000"/>',
    "kw": lambda: '<path d="M0 0 L30 26.7 V53.3 L0 80z" fill="#000"/>',
    "jo": lambda: '<path d="M0 0 L56 40 L0 80z" fill="#ce1126"/>' + base.star_icon(18, 40, 6, "#fff", "#fff"),
    "ps": lambda: '<path d="M0 0 L50 40 L0 80z" fill="#ce1126"/>',
    "gh": lambda: base.star_icon(60, 40, 10, "#000", "#000"),
    "cm": lambda: base.star_icon(60, 40, 9, "#fcd116", "#fcd116"),
    "sn": lambda: base.star_icon(60, 40, 9, "#00853f", "#00853f"),
    "ar": lambda: '<circle cx="60" cy="40" r="8" fill="#f6b40e"/>',
    "la": lambda: '<circle cx="60" cy="40" r="13" fill="#fff"/>',
    "pt": lambda: '<circle cx="48" cy="40" r="14" fill="#ffe900" stroke="#000" stroke-width="1"/><rect x="42" y="32" width="12" height="16" rx="3" fill="#fff" stroke="#ff0000" stroke-width="3"/>',
    "mg": lambda: '<rect width="40" height="80" fill="#fff"/>',
    "dz": lambda: _crescent(62, 40, 19, "#d21034", 0.8, 0.3, 0) + _star(71, 40, 8, "#d21034", rot=-90),
    "ke": lambda: '<path d="M44 66 L76 14 M76 66 L44 14" stroke="#fff" stroke-width="3"/>'
                  '<ellipse cx="60" cy="40" rx="10" ry="24" fill="#bb0000" stroke="#000" stroke-width="3"/>'
                  '<path d="M60 20 V60" stroke="#fff" stroke-width="2"/><ellipse cx="60" cy="40" rx="3" ry="6" fill="#fff"/>',
}









def flag(code):
    """The SVG of a country's flag, or None for a code drawn nowhere (the build then fails)."""
    code = SOVEREIGN.get(code, code)
    if code in BASE_FLAGS:
        return base.flag(code)
    b = _special(code)
    if b is None and code in FLAGS:
        b = FLAGS[code]()
    if b is None and code in NORDIC:
        b = _nordic(*NORDIC[code])
    if b is None and code in DISCS and DISCS[code]:
        field, disc, x = DISCS[code]
        b = f'<rect width="120" height="80" fill="{field}"/><circle cx="{x}" cy="40" r="22" fill="{disc}"/>'
    if b is None and BANDS_H.get(code):
        b = _bands(BANDS_H[code], False)
    if b is None and BANDS_V.get(code):
        b = _bands(BANDS_V[code], True)
    if b is not None and code in EMBLEMS:
        b += EMBLEMS[code]()
    if b is None:
        return None
    defs = base.lin("gl", [(0, "#ffffff"), (1, "#000000")])
    body = f'<clipPath id="c"><rect width="{W}" height="{H}" rx="10"/></clipPath><g clip-path="url(#c)">{b}<rect width="{W}" height="{H}" fill="url(#gl)" opacity="0.15"/></g>'
    body += f'<rect x="1.5" y="1.5" width="{W - 3}" height="{H - 3}" rx="9" fill="none" stroke="#000" stroke-opacity="0.35" stroke-width="3"/>'
    return base.svg(W, H, body, defs)


def scoreboard_bg():
    w, h = 700, 250
    defs = base.lin("g", [(0, "#22305e"), (1, "#0b1230")]) + base.lin("l", [(0, "#ff7a1a"), (1, "#c2410c")]) + \
        base.lin("r", [(0, "#2f8cff"), (1, "#1446a8")]) + base.shadow_filter("sh", 4, 4)
    body = f'<g filter="url(#sh)"><rect x="6" y="4" width="{w - 12}" height="{h - 14}" rx="30" fill="#ffffff"/>'
    body += f'<rect x="12" y="10" width="{w - 24}" height="{h - 26}" rx="26" fill="url(#g)"/></g>'
    body += f'<path d="M12 36 Q12 10 38 10 H230 L250 {h - 16} H38 Q12 {h - 16} 12 {h - 42}z" fill="url(#l)" opacity="0.85"/>'
    body += f'<path d="M{w - 12} 36 Q{w - 12} 10 {w - 38} 10 H{w - 230} L{w - 250} {h - 16} H{w - 38} Q{w - 12} {h - 16} {w - 12} {h - 42}z" fill="url(#r)" opacity="0.85"/>'
    body += f'<rect x="24" y="16" width="{w - 48}" height="18" rx="9" fill="#ffffff" opacity="0.12"/>'
    return base.svg(w, h, body, defs)


def profile_frame():
    """The frame of a player's picture, with a silhouette where no picture is shown."""
    s = 170
    defs = base.lin("f", [(0, "#ffe066"), (1, "#f2a516")]) + base.lin("p", [(0, "#3a4f86"), (1, "#1c2850")])
    body = f'<rect x="4" y="4" width="{s - 8}" height="{s - 8}" rx="30" fill="url(#p)" stroke="url(#f)" stroke-width="8"/>'
    body += '<circle cx="85" cy="68" r="30" fill="#8fa3d6"/><path d="M30 158 Q32 104 85 102 Q138 104 140 158z" fill="#8fa3d6"/>'
    return base.svg(s, s, body, defs)


def outcome(win):
    """The result screen's outcome pictures, sized for a player's column."""
    w, h = 290, 112
    if win:
        defs = base.lin("b", [(0, "#fff27a"), (1, "#ff9d00")]) + base.shadow_filter("sh", 4, 3)
        body = ('<g filter="url(#sh)"><path d="M16 24 L48 8 L80 32 L145 2 L210 32 L242 8 L274 24 L258 104 H32z" '
                'fill="url(#b)" stroke="#8a3b00" stroke-width="5" stroke-linejoin="round"/></g>')
        body += base.text(145, 90, "WIN", 52, "#ffffff", stroke="#8a3b00", sw=8)
    else:
        defs = base.lin("b", [(0, "#d7dce6"), (1, "#8892a6")]) + base.shadow_filter("sh", 4, 3)
        body = '<g filter="url(#sh)"><rect x="16" y="18" width="258" height="80" rx="40" fill="url(#b)" stroke="#3a4252" stroke-width="5"/></g>'
        body += base.text(145, 74, "SCORE", 44, "#ffffff", stroke="#3a4252", sw=7)
    return base.svg(w, h, body, defs)


def searching():
    s = 130
    body = '<circle cx="56" cy="56" r="36" fill="#6fd3ff" fill-opacity="0.25" stroke="#ffffff" stroke-width="10"/>'
    body += '<path d="M82 82 L116 116" stroke="#ffffff" stroke-width="16" stroke-linecap="round"/>'
    body += base.text(56, 72, "?", 46, "#ffe066", stroke="#0d1a3a", sw=5)
    return base.svg(s, s, body)


PICTURES = {
    "UI/7_multi/scoreboard_multi_bg": scoreboard_bg,
    "UI/7_multi/scoreboard_info_multi": lambda: base.badge(400, 120, "VS", "#ff9ad5", "#e0297a", "#6d0b37", 70),
    "UI/7_multi/multi_profile_frame": profile_frame,
    "UI/2_result/result_multi_win": lambda: outcome(True),
    "UI/2_result/result_multi_score": lambda: outcome(False),
    "UI/7_multi/multi_search": searching,
}


def drawing(path):
    if path in PICTURES:
        return PICTURES[path]()
    folder, _, leaf = path.rpartition("/")
    if folder == "UI/etc/middle":
        return flag(leaf)
    return None
