#!/usr/bin/env python3
"""Writes the game's SVG pictures into data/sprites/ (tugs in every skin, barge hulls, logs,
the finish flag and the water sprite) and their entries in data/sprites/sprites.json.

The pictures are plain shapes so that they read at phone size; 100 SVG pixels are one world
unit, and each picture's pivot is the origin of the body it is drawn on.
Run from the repository root:  python3 scripts/make_pictures.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "sprites")
PPU = 100

# Tug skins: hull, boot top stripe, superstructure, trim.
SKINS = [
    ("#c0392b", "#1b1b1b", "#f4f1ea", "#f1c40f"),  # harbour red
    ("#1f5f99", "#f1c40f", "#eef3f7", "#e67e22"),  # river blue
    ("#2e7d4f", "#f5e6c8", "#f7f3e8", "#c0392b"),  # forest green
]

# Tug models: hull length (units, matches the bodies), cabin layout.
MODELS = {
    "pioneer": dict(length=10, decks=1, funnels=1, cabin=(0.45, 3.2), bowRise=0.5),
    "beaver": dict(length=12, decks=2, funnels=1, cabin=(0.40, 3.6), bowRise=0.6),
    "sponsor": dict(length=12, decks=2, funnels=1, cabin=(0.52, 4.4), bowRise=0.7, sleek=True),
    "taiga_bull": dict(length=14, decks=2, funnels=2, cabin=(0.50, 4.2), bowRise=0.8),
    "thunder": dict(length=16, decks=3, funnels=2, cabin=(0.48, 4.8), bowRise=0.9),
}


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:.0f}" height="{h:.0f}" '
            f'viewBox="0 0 {w:.0f} {h:.0f}">\n{body}</svg>\n')


def tug(model, m, skin):
    hull, boot, house, trim = skin
    L = m["length"] * PPU
    pad = 40
    top = 5.2 * PPU  # above the body axis
    keel = 0.8 * PPU  # below it
    W, H = L + 2 * pad, top + keel
    y0 = top  # SVG y of the body axis
    left, right = pad, pad + L
    deck = y0 - 0.55 * PPU
    bottom = y0 + 0.7 * PPU
    rise = m["bowRise"] * PPU
    parts = []
    # Hull: a low stern on the left, a raised bow on the right.
    parts.append(
        f'<path d="M{left - 20} {deck} L{right - 1.6 * PPU} {deck} Q{right - 0.4 * PPU} {deck - 0.1 * PPU} '
        f'{right + 30} {deck - rise} L{right - 0.2 * PPU} {bottom - 0.1 * PPU} Q{right - 1.5 * PPU} {bottom + 10} '
        f'{right - 2.5 * PPU} {bottom} L{left + 0.6 * PPU} {bottom} Q{left} {bottom - 0.1 * PPU} {left - 20} {deck} Z" '
        f'fill="{hull}" stroke="#222" stroke-width="6" stroke-linejoin="round"/>')
    # Boot top stripe along the waterline.
    parts.append(f'<rect x="{left + 0.5 * PPU}" y="{y0 + 0.12 * PPU}" width="{L - 2.4 * PPU}" height="{0.16 * PPU}" '
                 f'fill="{boot}" opacity="0.9"/>')
    # Rubbing strake and tyre fenders.
    parts.append(f'<rect x="{left - 10}" y="{deck - 6}" width="{L - 1.2 * PPU}" height="14" rx="6" fill="#333"/>')
    for i in range(int(m["length"] // 2)):
        cx = left + (i + 0.7) * 2 * PPU * 0.85
        if cx < right - 1.8 * PPU:
            parts.append(f'<circle cx="{cx:.0f}" cy="{deck + 0.32 * PPU}" r="{0.16 * PPU}" fill="#2b2b2b"/>')
    # Superstructure: stacked decks, the wheelhouse on top with windows.
    cx = left + m["cabin"][0] * L
    cw = m["cabin"][1] * PPU
    yb = deck
    for d in range(m["decks"]):
        w = cw * (1 - 0.18 * d)
        h = 0.85 * PPU
        parts.append(f'<rect x="{cx - w / 2:.0f}" y="{yb - h:.0f}" width="{w:.0f}" height="{h:.0f}" rx="10" '
                     f'fill="{house}" stroke="#333" stroke-width="5"/>')
        # Portholes / windows.
        n = max(2, int(w / (0.7 * PPU)))
        for k in range(n):
            wx = cx - w / 2 + (k + 0.5) * w / n
            if d == m["decks"] - 1:
                parts.append(f'<rect x="{wx - 0.22 * PPU:.0f}" y="{yb - h + 18:.0f}" width="{0.44 * PPU:.0f}" '
                             f'height="{0.36 * PPU:.0f}" rx="5" fill="#5fa8d3" stroke="#234" stroke-width="3"/>')
            else:
                parts.append(f'<circle cx="{wx:.0f}" cy="{yb - h / 2:.0f}" r="{0.13 * PPU:.0f}" fill="#5fa8d3" '
                             f'stroke="#234" stroke-width="3"/>')
        yb -= h
    # Roof and mast.
    parts.append(f'<rect x="{cx - cw * 0.42:.0f}" y="{yb - 12:.0f}" width="{cw * 0.84:.0f}" height="14" rx="5" fill="{trim}"/>')
    parts.append(f'<rect x="{cx + cw * 0.15:.0f}" y="{yb - 0.9 * PPU:.0f}" width="10" height="{0.9 * PPU:.0f}" fill="#444"/>')
    # Funnels behind the cabin.
    for f in range(m["funnels"]):
        fx = cx - cw / 2 - (0.55 + 0.75 * f) * PPU
        fh = 1.5 * PPU
        parts.append(f'<path d="M{fx - 26:.0f} {deck:.0f} L{fx - 20:.0f} {deck - fh:.0f} L{fx + 32:.0f} {deck - fh:.0f} '
                     f'L{fx + 26:.0f} {deck:.0f} Z" fill="{trim}" stroke="#333" stroke-width="5"/>')
        parts.append(f'<rect x="{fx - 21:.0f}" y="{deck - fh:.0f}" width="53" height="22" fill="#1b1b1b"/>')
    # Towing winch on the stern deck.
    parts.append(f'<circle cx="{left + 0.9 * PPU:.0f}" cy="{deck - 0.3 * PPU:.0f}" r="{0.3 * PPU:.0f}" fill="#555" '
                 f'stroke="#222" stroke-width="5"/>')
    parts.append(f'<circle cx="{left + 0.9 * PPU:.0f}" cy="{deck - 0.3 * PPU:.0f}" r="{0.1 * PPU:.0f}" fill="#ddd"/>')
    # Railing on the bow.
    rx0, rx1 = cx + cw / 2 + 0.3 * PPU, right - 1.0 * PPU
    if rx1 > rx0:
        parts.append(f'<line x1="{rx0:.0f}" y1="{deck - 0.35 * PPU:.0f}" x2="{rx1:.0f}" y2="{deck - 0.35 * PPU - rise * 0.3:.0f}" '
                     f'stroke="#eee" stroke-width="6"/>')
    # The hull floats with its body axis a little under the water: the picture sits higher.
    pivot = [0.5, (keel - 0.45 * PPU) / H]
    return svg(W, H, "".join("  " + p + "\n" for p in parts)), pivot


def barge(kind, length):
    L = length * PPU
    H = 1.2 * PPU
    W = L
    colours = {
        "deck": ("#7a5c3e", "#5a4028", "#c9a36b"),
        "hopper": ("#5b6770", "#3d464d", "#e0b040"),
        "tank": ("#8c2f2f", "#5e1f1f", "#e8e8e8"),
        "container": ("#35597a", "#223c54", "#f0c419"),
        "pontoon": ("#4a4f55", "#2f3338", "#f08c00"),
    }[kind]
    body, dark, accent = colours
    parts = [
        f'<path d="M0 8 L{L} 8 L{L - 0.5 * PPU} {H} L{0.5 * PPU} {H} Z" fill="{body}" stroke="#1e1e1e" '
        f'stroke-width="6" stroke-linejoin="round"/>',
        f'<rect x="0" y="0" width="{L}" height="16" fill="{dark}"/>',
        f'<rect x="{0.4 * PPU}" y="{0.5 * PPU}" width="{L - 0.8 * PPU}" height="10" fill="{accent}"/>',
    ]
    for i in range(int(length) + 1):
        x = 0.5 * PPU + i * (L - PPU) / max(1, int(length))
        parts.append(f'<circle cx="{x:.0f}" cy="{0.3 * PPU:.0f}" r="5" fill="{dark}"/>')
    if kind in ("hopper", "container"):
        parts.append(f'<rect x="{0.1 * PPU}" y="{0.75 * PPU}" width="{L - 0.2 * PPU}" height="8" fill="{dark}" opacity="0.6"/>')
    return svg(W, H, "".join("  " + p + "\n" for p in parts))


def log_piece():
    W, H = 200, 50
    parts = [
        f'<rect x="2" y="2" width="{W - 4}" height="{H - 4}" rx="22" fill="#8b5a34" stroke="#4a2e18" stroke-width="4"/>',
        f'<path d="M20 16 C70 10 120 22 180 14" stroke="#6b4024" stroke-width="4" fill="none"/>',
        f'<path d="M24 34 C80 40 130 28 176 36" stroke="#6b4024" stroke-width="4" fill="none"/>',
        f'<ellipse cx="{W - 22}" cy="{H / 2}" rx="18" ry="21" fill="#d9b27c" stroke="#4a2e18" stroke-width="4"/>',
        f'<ellipse cx="{W - 22}" cy="{H / 2}" rx="8" ry="10" fill="none" stroke="#a87a48" stroke-width="3"/>',
    ]
    return svg(W, H, "".join("  " + p + "\n" for p in parts))


def finish_flag():
    W, H = 200, 600
    parts = [f'<rect x="10" y="0" width="16" height="{H}" fill="#eee" stroke="#333" stroke-width="4"/>']
    for r in range(4):
        for c in range(5):
            colour = "#111" if (r + c) % 2 == 0 else "#fafafa"
            parts.append(f'<rect x="{26 + c * 34}" y="{10 + r * 34}" width="34" height="34" fill="{colour}"/>')
    parts.append('<rect x="26" y="10" width="170" height="136" fill="none" stroke="#333" stroke-width="4"/>')
    return svg(W, H, "".join("  " + p + "\n" for p in parts))


def disc():
    # The face of a round dial: radial fills of it stay inside the circle.
    return svg(200, 200, '  <circle cx="100" cy="100" r="99" fill="#ffffff"/>\n')


def icon(kind):
    # Bank icons, 100 x 100: a gold coin, a silver coin, a fuel can, a lightning bolt, a star.
    if kind == "gold":
        body = ('<circle cx="50" cy="50" r="44" fill="#f6c343" stroke="#a57514" stroke-width="7"/>'
                '<circle cx="50" cy="50" r="30" fill="none" stroke="#fbe29a" stroke-width="5"/>'
                '<path d="M50 30 L56 46 L72 46 L59 56 L64 72 L50 62 L36 72 L41 56 L28 46 L44 46 Z" fill="#a57514"/>')
    elif kind == "silver":
        body = ('<circle cx="50" cy="50" r="44" fill="#cfd6de" stroke="#6c7883" stroke-width="7"/>'
                '<circle cx="50" cy="50" r="30" fill="none" stroke="#eef2f5" stroke-width="5"/>'
                '<rect x="40" y="30" width="20" height="40" rx="6" fill="#6c7883"/>')
    elif kind == "fuel":
        body = ('<path d="M22 28 L62 28 L80 46 L80 88 L22 88 Z" fill="#ff8c32" stroke="#8a3f00" stroke-width="6" '
                'stroke-linejoin="round"/><rect x="30" y="12" width="22" height="16" rx="4" fill="#8a3f00"/>'
                '<path d="M34 50 L68 76 M68 50 L34 76" stroke="#8a3f00" stroke-width="7"/>')
    elif kind == "energy":
        body = ('<path d="M58 6 L22 56 L46 56 L38 94 L78 40 L54 40 Z" fill="#4fb3ff" stroke="#0f4c81" '
                'stroke-width="6" stroke-linejoin="round"/>')
    else:
        body = ('<path d="M50 6 L62 36 L94 38 L69 58 L78 90 L50 72 L22 90 L31 58 L6 38 L38 36 Z" fill="#a878ff" '
                'stroke="#4b2a99" stroke-width="6" stroke-linejoin="round"/>')
    return svg(100, 100, "  " + body + "\n")


def water():
    return svg(100, 100, '  <rect width="100" height="100" fill="#ffffff"/>\n')


def main():
    index_path = os.path.join(OUT, "sprites.json")
    index = json.load(open(index_path))
    sprites = index["sprites"]

    def put(name, text, entry):
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(text)
        sprites[name] = dict(file=name + ".svg", pixelsPerUnit=PPU, **entry)

    for model, m in MODELS.items():
        for s, skin in enumerate(SKINS):
            text, pivot = tug(model, m, skin)
            put(f"tug_{model}_{s}", text, dict(pivot=pivot))
    for kind in ("deck", "hopper", "tank", "container", "pontoon"):
        for length in (10, 12):
            put(f"barge_{kind}_{length}", barge(kind, length), {})
    put("log", log_piece(), {})
    put("finish_flag", finish_flag(), dict(pivot=[0.07, 0.0]))
    put("water", water(), dict(pivot=[0.5, 1.0]))
    put("dial_disc", disc(), {})
    for kind in ("gold", "silver", "fuel", "energy", "experience"):
        put("icon_" + kind, icon(kind), {})
    with open(index_path, "w") as f:
        json.dump(index, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
