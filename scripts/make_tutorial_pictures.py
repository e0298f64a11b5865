#!/usr/bin/env python3
"""Draws the tutorial's pictures (data/sprites/tutorial/*.svg) and lists them in
data/sprites/sprites.json (only the "tutorial/..." entries are rewritten; every other entry is
left as it is).

- character: the river captain who talks in the big pop-up;
- bar_top, bar_bottom: the pop-up's cinematic bars;
- arrow_<angle>: the pointing arrow drawn for eight directions (0 points up, angles turn
  anticlockwise, as the arrow object's rotation does). Each is drawn, not turned, so its shadow
  falls down-right and its shine sits on top whichever way it points;
- chevron: one of the double arrow's two rising arrows;
- arrow_next: the bobbing "go on" arrow, pointing down at what to press;
- joystick_hint: a finger on the joystick with the way to move it.

Run it again after changing a drawing; the output is stable.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITES = os.path.join(HERE, "..", "data", "sprites")
OUT = os.path.join(SPRITES, "tutorial")

INK = "#1d3557"
GOLD = "#f4c542"
ORANGE = "#f77f00"
ORANGE_DARK = "#c45f00"
WHITE = "#ffffff"

ANGLES = [0, 45, 90, 135, 180, 225, 270, 315]


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + "\n".join(body) + "\n</svg>\n")


def character():
    return svg(420, 600, [
        '<defs><linearGradient id="coat" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#2a6f97"/><stop offset="1" stop-color="#1d4e6b"/></linearGradient>'
        '<linearGradient id="skin" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#f7c9a3"/><stop offset="1" stop-color="#eaa97e"/></linearGradient></defs>',
        # body and sweater with a rope-knit collar
        '<path d="M40,600 C40,430 110,380 210,380 C310,380 380,430 380,600 Z" fill="url(#coat)"/>',
        '<path d="M130,392 Q210,450 290,392 L300,410 Q210,480 120,410 Z" fill="#f1faee"/>',
        '<path d="M150,470 L150,600 M270,470 L270,600" stroke="#16425c" stroke-width="10"/>',
        '<circle cx="210" cy="520" r="14" fill="' + GOLD + '"/>',
        # neck and head
        '<rect x="180" y="330" width="60" height="70" rx="20" fill="#e9a47a"/>',
        '<ellipse cx="210" cy="250" rx="118" ry="128" fill="url(#skin)"/>',
        '<ellipse cx="94" cy="262" rx="20" ry="30" fill="#eaa97e"/>',
        '<ellipse cx="326" cy="262" rx="20" ry="30" fill="#eaa97e"/>',
        # beard and moustache
        '<path d="M96,268 C100,400 160,440 210,440 C260,440 320,400 324,268 C300,320 260,330 210,330 '
        'C160,330 120,320 96,268 Z" fill="#e8e8e8"/>',
        '<path d="M150,318 Q210,286 270,318 Q240,336 210,324 Q180,336 150,318 Z" fill="#d6d6d6"/>',
        '<path d="M186,352 Q210,368 234,352" stroke="#8c4a3b" stroke-width="7" fill="none" stroke-linecap="round"/>',
        # eyes, brows, nose, cheeks
        '<ellipse cx="166" cy="250" rx="13" ry="16" fill="' + INK + '"/>',
        '<ellipse cx="254" cy="250" rx="13" ry="16" fill="' + INK + '"/>',
        '<circle cx="170" cy="245" r="4" fill="' + WHITE + '"/><circle cx="258" cy="245" r="4" fill="' + WHITE + '"/>',
        '<path d="M140,214 Q166,198 192,212 M228,212 Q254,198 280,214" stroke="#bdbdbd" stroke-width="12" '
        'fill="none" stroke-linecap="round"/>',
        '<ellipse cx="210" cy="292" rx="22" ry="18" fill="#e08e6d"/>',
        '<ellipse cx="136" cy="298" rx="18" ry="11" fill="#f08f8f" opacity="0.5"/>',
        '<ellipse cx="284" cy="298" rx="18" ry="11" fill="#f08f8f" opacity="0.5"/>',
        # captain's cap with a gold anchor badge
        '<path d="M84,182 C84,90 140,52 210,52 C280,52 336,90 336,182 Z" fill="' + INK + '"/>',
        '<rect x="74" y="166" width="272" height="34" rx="14" fill="#0f2238"/>',
        '<path d="M90,196 Q210,240 330,196 L330,206 Q210,258 90,206 Z" fill="#111"/>',
        '<rect x="84" y="150" width="252" height="14" fill="' + GOLD + '"/>',
        '<g transform="translate(210,110)" stroke="' + GOLD + '" stroke-width="7" fill="none" stroke-linecap="round">'
        '<circle cx="0" cy="-18" r="7"/><path d="M0,-11 L0,22 M-14,0 L14,0 M-20,12 Q0,34 20,12"/></g>',
    ])


def bar(top):
    # Sliced: the gold edge faces the middle of the screen.
    edge_y = 56 if top else 0
    grad = ('<stop offset="0" stop-color="#05080c"/><stop offset="1" stop-color="#101a26"/>' if top else
            '<stop offset="0" stop-color="#101a26"/><stop offset="1" stop-color="#05080c"/>')
    return svg(64, 64, [
        f'<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">{grad}</linearGradient></defs>',
        '<rect width="64" height="64" fill="url(#g)"/>',
        f'<rect y="{edge_y}" width="64" height="8" fill="{GOLD}" opacity="0.85"/>',
    ])


def arrow_shape(cx, cy, angle, scale=1.0):
    """The arrow's outline pointing `angle` degrees anticlockwise from up, as SVG points."""
    pts = [(0, -92), (62, -16), (26, -16), (26, 86), (-26, 86), (-26, -16), (-62, -16)]
    a = math.radians(angle)
    out = []
    for x, y in pts:
        # Anticlockwise on the screen is clockwise in SVG's y-down frame.
        rx = x * math.cos(a) + y * math.sin(a)
        ry = -x * math.sin(a) + y * math.cos(a)
        out.append(f"{cx + rx * scale:.1f},{cy + ry * scale:.1f}")
    return " ".join(out)


def arrow(angle):
    return svg(240, 240, [
        '<defs><linearGradient id="shine" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="#ffb347"/><stop offset="1" stop-color="{ORANGE}"/></linearGradient></defs>',
        f'<polygon points="{arrow_shape(128, 128, angle)}" fill="#000" opacity="0.28"/>',
        f'<polygon points="{arrow_shape(120, 120, angle)}" fill="url(#shine)" stroke="{WHITE}" '
        'stroke-width="10" stroke-linejoin="round"/>',
        f'<polygon points="{arrow_shape(120, 120, angle, 0.55)}" fill="{WHITE}" opacity="0.18"/>',
    ])


def chevron():
    return svg(160, 100, [
        f'<path d="M14,86 L80,20 L146,86" fill="none" stroke="{INK}" stroke-opacity="0.35" stroke-width="30" '
        'stroke-linecap="round" stroke-linejoin="round" transform="translate(0,6)"/>',
        f'<path d="M14,86 L80,20 L146,86" fill="none" stroke="{GOLD}" stroke-width="26" stroke-linecap="round" '
        'stroke-linejoin="round"/>',
        f'<path d="M30,80 L80,30 L130,80" fill="none" stroke="{WHITE}" stroke-opacity="0.45" stroke-width="6" '
        'stroke-linecap="round" stroke-linejoin="round"/>',
    ])


def arrow_next():
    return svg(160, 200, [
        f'<polygon points="{arrow_shape(86, 106, 180, 0.95)}" fill="#000" opacity="0.25"/>',
        f'<polygon points="{arrow_shape(80, 100, 180, 0.95)}" fill="{GOLD}" stroke="{ORANGE_DARK}" '
        'stroke-width="8" stroke-linejoin="round"/>',
    ])


def joystick_hint():
    return svg(320, 320, [
        f'<circle cx="160" cy="160" r="120" fill="{WHITE}" fill-opacity="0.18" stroke="{WHITE}" '
        'stroke-width="8" stroke-dasharray="22 16"/>',
        f'<path d="M60,160 L30,160 M260,160 L290,160" stroke="{GOLD}" stroke-width="14" stroke-linecap="round"/>',
        f'<path d="M44,144 L24,160 L44,176 M276,144 L296,160 L276,176" fill="none" stroke="{GOLD}" '
        'stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>',
        # the finger
        '<path d="M150,96 C150,78 178,78 178,96 L178,168 L200,160 C216,156 228,170 222,184 L196,262 '
        'C190,278 176,286 160,286 L132,286 C112,286 100,270 100,252 L100,186 C100,172 122,170 126,184 '
        'L128,196 L128,176 C128,162 150,162 150,176 Z" fill="#f7c9a3" stroke="' + INK + '" stroke-width="8" '
        'stroke-linejoin="round"/>',
    ])


def pictures():
    out = {"tutorial/character": (character(), None), "tutorial/bar_top": (bar(True), [8, 8, 8, 8]),
           "tutorial/bar_bottom": (bar(False), [8, 8, 8, 8]), "tutorial/chevron": (chevron(), None),
           "tutorial/arrow_next": (arrow_next(), None), "tutorial/joystick_hint": (joystick_hint(), None)}
    for a in ANGLES:
        out[f"tutorial/arrow_{a}"] = (arrow(a), None)
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    index_path = os.path.join(SPRITES, "sprites.json")
    with open(index_path, encoding="utf-8") as f:
        index = json.load(f)
    entries = index["sprites"]
    for sid in [k for k in entries if k.startswith("tutorial/")]:
        del entries[sid]
    for sid, (text, border) in pictures().items():
        rel = sid + ".svg"
        with open(os.path.join(SPRITES, rel), "w", encoding="utf-8") as f:
            f.write(text)
        entry = {"file": rel, "pixelsPerUnit": 100}
        if border:
            entry["border"] = border
        entries[sid] = entry
    with open(index_path, "w", encoding="utf-8") as f:
        json.dump(index, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
