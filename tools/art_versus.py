"""Pictures of the versus screens, drawn for make_art.py: the flags of every country code
(UI/etc/middle/<code>, "none" the neutral flag) and the versus scoreboard, profile frame
and searching picture (UI/7_multi/...). drawing(path) gives the SVG or None."""

import make_art as base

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

# Flags make_art draws itself.
BASE_FLAGS = {"us", "gb", "au", "ca", "kr", "jp", "cn", "tw", "de", "fr", "it", "es", "ru", "br", "in", "id", "th",
              "vn", "tr", "mx", "nl", "none"}

W, H = 120, 80

# Horizontal bands, top to bottom (equal heights).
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
 "ke": ["#000", "#bb0000", "#006600"], "mu": ["#ea2839", "#1a206d", "#ffd500", "#00a551"],
 "gm": ["#ce1126", "#0c1c8c", "#3a7728"], "bw": ["#75aadb", "#000", "#75aadb"],
    "cr": ["#002b7f", "#fff", "#ce1126", "#ce1126", "#fff", "#002b7f"], "la": ["#ce1126", "#002868", "#002868", "#ce1126"],
    "uz": ["#0099b5", "#fff", "#1eb53a"], "mg": ["#fc3d32", "#007e3a"],
}
# Vertical bands, left to right (equal widths).
BANDS_V = {
    "be": ["#000", "#fdda24", "#ef3340"], "ie": ["#169b62", "#fff", "#ff883e"], "ci": ["#f77f00", "#fff", "#009e60"],
    "ml": ["#14b53a", "#fcd116", "#ce1126"], "gn": ["#ce1126", "#fcd116", "#009460"], "td": ["#002664", "#fecb00", "#c60c30"],
    "ro": ["#002b7f", "#fcd116", "#ce1126"], "md": ["#0046ae", "#ffd200", "#cc092f"], "ng": ["#008751", "#fff", "#008751"],
    "pe": ["#d91023", "#fff", "#d91023"], "gt": ["#4997d0", "#fff", "#4997d0"], "cm": ["#007a5e", "#ce1126", "#fcd116"],
    "sn": ["#00853f", "#fdef42", "#e31b23"], "pt": ["#006600", "#006600", "#ff0000", "#ff0000", "#ff0000"],
    "af": ["#000", "#d32011", "#007a36"], "ad": ["#10069f", "#fedf00", "#d50032"], "mn": ["#c4272f", "#015197", "#c4272f"],
    "va": ["#ffe000", "#fff"], "bb": ["#00267f", "#ffc726", "#00267f"],
    "dz": ["#006233", "#fff"], "mf": ["#002654", "#fff", "#ed2939"], "bl": ["#002654", "#fff", "#ed2939"],
    "pm": ["#002654", "#fff", "#ed2939"], "nc": ["#002654", "#fff", "#ed2939"], "re": ["#002654", "#fff", "#ed2939"],
    "gp": ["#002654", "#fff", "#ed2939"], "mq": ["#002654", "#fff", "#ed2939"], "yt": ["#002654", "#fff", "#ed2939"],
    "gf": ["#002654", "#fff", "#ed2939"], "wf": ["#002654", "#fff", "#ed2939"], "pf": ["#002654", "#fff", "#ed2939"],
}
# Nordic crosses: field, cross, inner cross (or None).
NORDIC = {"dk": ("#c8102e", "#fff", None), "se": ("#006aa7", "#fecc00", None), "no": ("#ba0c2f", "#fff", "#00205b"),
          "fi": ("#fff", "#002f6c", None), "is": ("#02529c", "#fff", "#dc1e35"), "fo": ("#fff", "#0065bd", "#ef303e"),
          "ax": ("#0064ad", "#ffd300", "#da0e15")}
# A disc on a field: field, disc colour, disc centre x.
DISCS = {"bd": ("#006a4e", "#f42a41", 54), "pw": ("#4aadd6", "#ffde00", 52)}


def _bands(colours, vertical):
    b = ""
    n = len(colours)
    for i, c in enumerate(colours):
        if vertical:
            b += f'<rect x="{i * W / n:.2f}" width="{W / n + 0.5:.2f}" height="{H}" fill="{c}"/>'
        else:
            b += f'<rect y="{i * H / n:.2f}" width="{W}" height="{H / n + 0.5:.2f}" fill="{c}"/>'
    return b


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
        uk = '<path d="M0 0 L60 40 M60 0 L0 40" stroke="#fff" stroke-width="8"/><path d="M0 0 L60 40 M60 0 L0 40" stroke="#c8102e" stroke-width="3"/><path d="M30 0 V40 M0 20 H60" stroke="#fff" stroke-width="12"/><path d="M30 0 V40 M0 20 H60" stroke="#c8102e" stroke-width="7"/>'
        return '<rect width="120" height="80" fill="#012169"/>' + uk + "".join(s(x, y, 5, "#c8102e", "#fff") for x, y in [(90, 20), (102, 36), (90, 62), (78, 38)])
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
    if code == "by":
        return _bands(["#c8313e", "#c8313e", "#4aa657"], False) + '<rect width="14" height="80" fill="#fff"/><path d="M7 0 V80" stroke="#c8313e" stroke-width="4" stroke-dasharray="6 4"/>'
    if code == "tt":
        return '<rect width="120" height="80" fill="#ce1126"/><path d="M0 0 H26 L120 70 V80 H94 L0 10z" fill="#fff"/><path d="M0 0 H16 L120 74 V80 H104 L0 6z" fill="#000"/>'
    if code == "mg":
        return '<rect width="120" height="40" fill="#fc3d32"/><rect y="40" width="120" height="40" fill="#007e3a"/><rect width="40" height="80" fill="#fff"/>'
    if code == "ae":
        return _bands(["#00732f", "#fff", "#000"], False) + '<rect width="30" height="80" fill="#ff0000"/>'
    if code == "kw":
        return _bands(["#007a3d", "#fff", "#ce1126"], False) + '<path d="M0 0 L30 26.7 V53.3 L0 80z" fill="#000"/>'
    if code == "jo":
        return _bands(["#000", "#fff", "#007a3d"], False) + '<path d="M0 0 L56 40 L0 80z" fill="#ce1126"/>' + s(18, 40, 6, "#fff", "#fff")
    if code == "ps":
        return _bands(["#000", "#fff", "#007a3d"], False) + '<path d="M0 0 L50 40 L0 80z" fill="#ce1126"/>'
    if code == "ke":
        return _bands(["#000", "#fff", "#bb0000", "#fff", "#006600"], False) + '<ellipse cx="60" cy="40" rx="10" ry="24" fill="#bb0000" stroke="#000" stroke-width="3"/>'
    if code == "bf":
        return _bands(["#ef2b2d", "#009e49"], False) + s(60, 40, 11, "#fcd116", "#fcd116")
    if code == "dz":
        return _bands(["#006233", "#fff"], True) + '<circle cx="60" cy="40" r="18" fill="#d21034"/><circle cx="65" cy="40" r="15" fill="#fff"/><circle cx="62" cy="40" r="14" fill="#006233" opacity="0"/>' + s(70, 40, 8, "#d21034", "#d21034")
    if code == "pt":
        return _bands(["#006600", "#006600", "#ff0000", "#ff0000", "#ff0000"], True) + '<circle cx="48" cy="40" r="14" fill="#ffe900" stroke="#000" stroke-width="1"/><rect x="42" y="32" width="12" height="16" rx="3" fill="#fff" stroke="#ff0000" stroke-width="3"/>'
    if code == "gh":
        return _bands(["#ce1126", "#fcd116", "#006b3f"], False) + s(60, 40, 10, "#000", "#000")
    if code == "cm":
        return _bands(["#007a5e", "#ce1126", "#fcd116"], True) + s(60, 40, 9, "#fcd116", "#fcd116")
    if code == "sn":
        return _bands(["#00853f", "#fdef42", "#e31b23"], True) + s(60, 40, 9, "#00853f", "#00853f")
    if code == "ar":
        return _bands(["#74acdf", "#fff", "#74acdf"], False) + '<circle cx="60" cy="40" r="8" fill="#f6b40e"/>'
    if code == "la":
        return _bands(["#ce1126", "#002868", "#002868", "#ce1126"], False) + '<circle cx="60" cy="40" r="13" fill="#fff"/>'
    return None


def _lettered(code):
    """A flag for a country drawn nowhere else: the neutral field with the code's letters."""
    b = '<rect width="120" height="80" fill="#3b4a6b"/><rect x="6" y="6" width="108" height="68" rx="8" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="3"/>'
    return b + base.text(60, 54, code.upper(), 38, "#ffffff", stroke="#1a2540", sw=5)


def flag(code):
    if code in BASE_FLAGS:
        return base.flag(code)
    b = _special(code)
    if b is None and code in NORDIC:
        b = _nordic(*NORDIC[code])
    if b is None and code in DISCS and DISCS[code]:
        field, disc, x = DISCS[code]
        b = f'<rect width="120" height="80" fill="{field}"/><circle cx="{x}" cy="40" r="22" fill="{disc}"/>'
    if b is None and BANDS_H.get(code):
        b = _bands(BANDS_H[code], False)
    if b is None and BANDS_V.get(code):
        b = _bands(BANDS_V[code], True)
    if b is None:
        b = _lettered(code)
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
