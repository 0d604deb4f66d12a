"""Pictures of the web-service screens (agreement, consent, more-games wall, cross-promotion) and
the sample pictures the tests' local servers hand out as downloads. Drawn on the helpers of
art.base; drawing(path) returns the SVG for a path under UI/7_services/ or Samples/, else None."""

from art import base as m


def card(w, h, fill="#f4f7ff", edge="#9fb4e6", rx=28):
    body = (f'<rect x="4" y="6" width="{w - 8}" height="{h - 10}" rx="{rx}" fill="#0a1a40" opacity="0.25"/>'
            f'<rect x="4" y="2" width="{w - 8}" height="{h - 10}" rx="{rx}" fill="{fill}" stroke="{edge}" stroke-width="4"/>')
    return m.svg_at(w, h, body, "", 2)


def gdpr_panel():
    w, h = 640, 960
    body, defs = m.panel_body(w, h)
    body += '<rect x="44" y="130" width="552" height="590" rx="24" fill="#f4f7ff"/>'
    body += m.icon_in("shield", w / 2 - 200, 70, 60)
    return m.svg_at(w, h, body, defs, 2)


def agree_panel():
    w, h = 660, 1120
    body, defs = m.panel_body(w, h)
    body += m.icon_in("shield", 80, 70, 60)
    return m.svg_at(w, h, body, defs, 2)


def check_box():
    body = '<rect x="6" y="6" width="64" height="64" rx="14" fill="#ffffff" stroke="#1f6fd1" stroke-width="6"/>'
    return m.svg_at(76, 76, body, "", 2)


def check_mark():
    body = ('<path d="M16 38 L32 54 L64 16" fill="none" stroke="#0f5a26" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="M16 38 L32 54 L64 16" fill="none" stroke="#21c348" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>')
    return m.svg_at(76, 76, body, "", 2)


def loading():
    body = ""
    for i in range(12):
        op = 0.15 + 0.85 * i / 11
        body += f'<circle cx="70" cy="18" r="11" fill="#ffffff" opacity="{op:.2f}" transform="rotate({i * 30} 70 70)"/>'
    return m.svg_at(140, 140, body, "", 2)


SERVICE_PICTURES = {
    "UI/7_services/gdpr_panel": gdpr_panel,
    "UI/7_services/agree_panel": agree_panel,
    "UI/7_services/agree_box": lambda: card(580, 360),
    "UI/7_services/check_box": check_box,
    "UI/7_services/check_mark": check_mark,
    "UI/7_services/loading": loading,
    "UI/7_services/bt_agree": lambda: m.button_pic(240, 90, "green", "AGREE", 38),
    "UI/7_services/bt_disagree": lambda: m.button_pic(240, 90, "red", "DISAGREE", 32),
    "UI/7_services/bt_next": lambda: m.button_pic(240, 90, "blue", "NEXT", 38),
    "UI/7_services/bt_detail": lambda: m.button_pic(240, 90, "gray", "DETAILS", 34),
}

# ---------------------------------------------------------------- samples served by the tests

GAMES = [("Rocket Run", "orange", "star"), ("Tiny Farm", "green", "gift"), ("Deep Dive", "blue", "shield"),
         ("Puzzle Pop", "pink", "grid"), ("Speed Kart", "red", "exit"), ("Chess Duel", "gray", "versus"),
         ("Gold Rush", "gold", "trophy"), ("Sky Pets", "purple", "people"), ("Bowling", "orange", "medal"),
         ("Word Hunt", "blue", "help"), ("Snow Ski", "gray", "bars"), ("Dance Up", "pink", "video")]


def sample_icon(i):
    name, colour, icon = GAMES[(i - 1) % len(GAMES)]
    top, bottom, dark = m.PALETTE[colour]
    defs = m.lin("ig", [(0, top), (1, bottom)])
    body = (f'<rect x="4" y="4" width="132" height="132" rx="30" fill="{dark}"/>'
            f'<rect x="8" y="8" width="124" height="124" rx="26" fill="url(#ig)"/>'
            f'<ellipse cx="70" cy="30" rx="46" ry="14" fill="#fff" opacity="0.25"/>'
            + m.icon_in(icon, 70, 58, 70)
            + m.text(70, 122, name, 17, "#ffffff", stroke=dark, sw=4))
    return m.svg_at(140, 140, body, defs, 1)


def sample_wall_bg():
    defs = m.lin("wb", [(0, "#1b2a6b"), (1, "#3b1a6b")])
    body = '<rect width="720" height="1280" fill="url(#wb)"/>'
    for k in range(24):
        body += f'<circle cx="{(k * 137) % 720}" cy="{(k * 251) % 1280}" r="{3 + k % 4}" fill="#ffffff" opacity="0.25"/>'
    body += '<rect x="40" y="150" width="640" height="720" rx="36" fill="#ffffff" opacity="0.08"/>'
    body += m.text(360, 110, "MORE GAMES", 64, "#ffe94a", stroke="#2a0f5a", sw=10)
    return m.svg_at(720, 1280, body, defs, 1)


def sample_poster(i):
    name, colour, icon = GAMES[(i * 5) % len(GAMES)]
    top, bottom, dark = m.PALETTE[colour]
    defs = m.lin("pg", [(0, top), (1, bottom)])
    body = (f'<rect x="0" y="0" width="600" height="900" rx="40" fill="{dark}"/>'
            f'<rect x="12" y="12" width="576" height="876" rx="32" fill="url(#pg)"/>'
            + m.icon_in(icon, 300, 360, 320)
            + m.text(300, 140, name.upper(), 64, "#ffffff", stroke=dark, sw=10)
            + m.text(300, 640, "NEW GAME!", 52, "#fff27a", stroke=dark, sw=8)
            + '<rect x="150" y="720" width="300" height="100" rx="50" fill="#ffffff"/>'
            + m.text(300, 786, "PLAY NOW", 44, dark))
    return m.svg_at(600, 900, body, defs, 1)


SAMPLE_PICTURES = {
    "Samples/more/bg_col": sample_wall_bg,
    "Samples/more/gotit": lambda: m.round_pic(60, m.icon_in("check", 50, 48, 56), "green", 1),
    "Samples/more/iconback": lambda: m.svg_at(150, 150, '<rect x="10" y="16" width="130" height="130" rx="32" fill="#000" opacity="0.35"/>', "", 1),
    "Samples/more/more": lambda: m.button_pic(280, 100, "blue", "MORE", 44, scale=1),
    "Samples/more/start": lambda: m.button_pic(280, 100, "green", "START", 44, scale=1),
    "Samples/more/x": lambda: m.round_pic(80, m.icon_in("close", 50, 48, 60), "red", 1),
}


def drawing(path):
    if path in SERVICE_PICTURES:
        return SERVICE_PICTURES[path]()
    if path in SAMPLE_PICTURES:
        return SAMPLE_PICTURES[path]()
    d, _, leaf = path.rpartition("/")
    if d == "Samples/more" and leaf.startswith("icon") and leaf[4:].isdigit():
        return sample_icon(int(leaf[4:]))
    if d == "Samples/cross" and leaf.startswith("poster") and leaf[6:].isdigit():
        return sample_poster(int(leaf[6:]))
    return None
