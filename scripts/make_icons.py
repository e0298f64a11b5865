#!/usr/bin/env python3
"""Writes the interface pictures named by the designer data into data/sprites/ and their
entries in data/sprites/sprites.json: each cargo loaded on each barge, ship and skin icons,
barge and barge-type icons, captains, flags, ropes, skills, the stations of the map at each of
their levels and the map's marks (river locks among them), the yard's cargo pieces and machinery. The cargo and box
icons and the power station's stages come from scripts/make_stage_pictures.py.

Every picture follows the style written down in data/README.md: the palette below, a dark
outline about 6 % of the icon's size, light from the upper left (a lighter face up and left, a
shade down and right). Sprite ids are the asset names of the designer data
("sprites/cargo/logs"), files sit in matching folders (data/sprites/cargo/logs.svg).
Run from the repository root:  python3 scripts/make_icons.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_pictures as pictures  # noqa: E402  (the tug and barge drawings)

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "sprites")

# The palette: every picture takes its colours from here.
INK = "#23262b"  # outlines
LIGHT = "#ffffff"
WOOD, WOOD_DARK, WOOD_END = "#a86b3c", "#6b4024", "#e2bd85"
SAND, SAND_DARK = "#e6c27a", "#b58b3e"
STONE, STONE_DARK = "#9aa3ab", "#5f6870"
BRICK, BRICK_DARK = "#c4553a", "#7e2f1d"
STEEL, STEEL_DARK = "#8fa6b8", "#4b6070"
COAL, COAL_LIGHT = "#2f3136", "#6a6f78"
OIL, OIL_SHINE = "#1d1a1f", "#6d5c7a"
FUEL, FUEL_DARK = "#e8732a", "#8a3f00"
RIVER, RIVER_DARK = "#3d8fc6", "#1f5f8c"
GRASS = "#6ab04c"
GOLD, GOLD_DARK = "#f6c343", "#a57514"
RED, RED_DARK = "#d64541", "#8c1f1c"
BLUE, BLUE_DARK = "#2f78b7", "#1b4a73"
GREEN, GREEN_DARK = "#3f9b5a", "#245c35"
PURPLE, PURPLE_DARK = "#8e62d9", "#4b2a99"
OUTLINE = 6  # outline width in a 100-unit icon


def svg(w, h, body, vw=None, vh=None):
    vw = vw or w
    vh = vh or h
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:.0f}" height="{h:.0f}" '
            f'viewBox="0 0 {vw:.0f} {vh:.0f}">\n{body}</svg>\n')


def inner(text):
    """The drawing inside an SVG document."""
    return text[text.index(">") + 1:text.rindex("</svg>")]


def fit(text, w, h, box_w, box_h, margin=4):
    """An SVG drawing of w x h scaled into a box, centred."""
    s = min((box_w - 2 * margin) / w, (box_h - 2 * margin) / h)
    tx, ty = (box_w - w * s) / 2, (box_h - h * s) / 2
    return f'<g transform="translate({tx:.1f} {ty:.1f}) scale({s:.4f})">{inner(text)}</g>'


def o(width=OUTLINE):
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"'


# ---- cargo -------------------------------------------------------------------------------

def log_end(cx, cy, r):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{WOOD_END}" {o(4)}/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.55:.1f}" fill="none" stroke="{WOOD}" stroke-width="3"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.18:.1f}" fill="{WOOD}"/>')


def heap(fill, dark, specks, y=86):
    parts = [f'<path d="M6 {y} Q22 40 50 30 Q78 40 94 {y} Z" fill="{fill}" {o()}/>',
             f'<path d="M58 36 Q80 48 88 {y - 4} L70 {y - 4} Q66 56 58 36 Z" fill="{dark}" opacity="0.45"/>',
             f'<path d="M26 58 Q34 42 48 37" stroke="{LIGHT}" stroke-width="4" fill="none" opacity="0.5"/>']
    for i, (x, yy, r) in enumerate(specks):
        parts.append(f'<circle cx="{x}" cy="{yy}" r="{r}" fill="{dark}"/>')
    return "".join(parts)


def cargo_body(kind):
    """A cargo drawn in a 100 x 100 box."""
    if kind == "logs":
        return (log_end(32, 70, 16) + log_end(68, 70, 16) + log_end(50, 40, 16))
    if kind == "lumber":
        parts = []
        for i, y in enumerate((66, 48, 30)):
            x0 = 10 + i * 6
            parts.append(f'<rect x="{x0}" y="{y}" width="{80 - i * 12}" height="16" rx="2" fill="{WOOD_END}" {o(4)}/>')
            parts.append(f'<path d="M{x0 + 8} {y + 8} L{x0 + 70 - i * 12} {y + 8}" stroke="{WOOD}" stroke-width="2"/>')
        return "".join(parts)
    if kind == "sand":
        return heap(SAND, SAND_DARK, [(40, 60, 2), (60, 66, 2), (50, 50, 2), (30, 74, 2), (70, 76, 2)])
    if kind == "gravel":
        return heap(STONE, STONE_DARK, [(36, 62, 5), (58, 56, 4), (48, 74, 6), (70, 72, 5), (24, 78, 4)])
    if kind == "coal":
        return heap(COAL, COAL_LIGHT, [(38, 60, 4), (56, 52, 3), (46, 72, 5), (68, 70, 4)])
    if kind == "bricks":
        parts = []
        for r in range(4):
            for c in range(3 if r % 2 == 0 else 4):
                x = 8 + c * 28 - (14 if r % 2 else 0)
                x0, x1 = max(x, 8), min(x + 28, 92)
                parts.append(f'<rect x="{x0}" y="{20 + r * 17}" width="{x1 - x0}" height="17" fill="{BRICK}" '
                             f'stroke="{BRICK_DARK}" stroke-width="3"/>')
        parts.append(f'<rect x="8" y="20" width="84" height="68" fill="none" {o()}/>')
        return "".join(parts)
    if kind == "concrete_blocks":
        return (f'<rect x="10" y="56" width="38" height="32" fill="{STONE}" {o()}/>'
                f'<rect x="52" y="56" width="38" height="32" fill="{STONE}" {o()}/>'
                f'<rect x="30" y="22" width="40" height="32" fill="#b8bfc5" {o()}/>'
                f'<path d="M14 60 L44 60 M56 60 L86 60 M34 26 L66 26" stroke="{LIGHT}" stroke-width="3" opacity="0.6"/>')
    if kind == "steel_pipes":
        parts = []
        for cx, cy in ((30, 70), (70, 70), (50, 38)):
            parts.append(f'<circle cx="{cx}" cy="{cy}" r="18" fill="{STEEL}" {o(5)}/>')
            parts.append(f'<circle cx="{cx}" cy="{cy}" r="10" fill="{STEEL_DARK}" stroke="{INK}" stroke-width="3"/>')
        return "".join(parts)
    if kind == "containers":
        parts = [f'<rect x="8" y="28" width="84" height="52" rx="3" fill="{FUEL}" {o()}/>']
        for i in range(7):
            x = 18 + i * 11
            parts.append(f'<line x1="{x}" y1="34" x2="{x}" y2="74" stroke="{FUEL_DARK}" stroke-width="3"/>')
        parts.append(f'<rect x="8" y="28" width="84" height="8" fill="{FUEL_DARK}"/>')
        return "".join(parts)
    if kind == "transformer":
        parts = [f'<rect x="18" y="42" width="64" height="44" rx="4" fill="{GREEN}" {o()}/>']
        for i in range(5):
            parts.append(f'<rect x="{24 + i * 12}" y="48" width="6" height="32" fill="{GREEN_DARK}"/>')
        for x in (30, 50, 70):
            parts.append(f'<rect x="{x - 5}" y="18" width="10" height="24" rx="3" fill="#d8d2c4" {o(3)}/>')
            for k in range(3):
                parts.append(f'<rect x="{x - 8}" y="{22 + k * 7}" width="16" height="3" rx="1" fill="#b7ae9a"/>')
        return "".join(parts)
    if kind in ("oil", "fuel"):
        body, dark = (OIL, OIL_SHINE) if kind == "oil" else (FUEL, FUEL_DARK)
        band = "#c9a227" if kind == "oil" else LIGHT
        return (f'<rect x="24" y="14" width="52" height="76" rx="8" fill="{body}" {o()}/>'
                f'<rect x="24" y="32" width="52" height="6" fill="{band}"/>'
                f'<rect x="24" y="66" width="52" height="6" fill="{band}"/>'
                f'<rect x="32" y="18" width="6" height="68" rx="3" fill="{dark}" opacity="0.7"/>'
                f'<path d="M58 44 Q66 54 58 60 Q50 54 58 44 Z" fill="{band}"/>')
    raise KeyError(kind)


# Cargo kinds of the designer data and the barges that carry them.
CARGO_FILES = {"logs": "logs", "sand": "sand", "gravel": "gravel", "bricks": "bricks",
               "concrete_blocks": "concrete_blocks", "steel_pipes": "steel_pipes",
               "containers": "containers", "transformer": "transformer", "oil": "oil",
               "lumber": "lumber", "coal": "coal", "fuel": "fuel"}

# Barges of the designer data: the hull picture and its length in world units.
BARGES = {"deck_barge": ("deck", 10), "heavy_deck_barge": ("deck", 12), "hopper_barge": ("hopper", 10),
          "deep_hopper": ("hopper", 12), "tank_barge": ("tank", 10), "river_tanker": ("tank", 12),
          "container_barge": ("container", 12), "heavy_lift_pontoon": ("pontoon", 12)}


def cargo_on_barge(kind, barge):
    """A barge seen from the side with its load, 200 x 140 (the box the barge list shows it in)."""
    hull_kind, length = BARGES[barge]
    W, H = 200, 140
    hull = pictures.barge(hull_kind, length)
    hw, hh = length * pictures.PPU, 1.2 * pictures.PPU
    sx = 188 / hw
    sy = sx * 2  # drawn deeper than the world's hull so that it reads at icon size
    deck = H - hh * sy - 8
    parts = [f'<g transform="translate(6 {deck:.1f}) scale({sx:.4f} {sy:.4f})">{inner(hull)}</g>']
    if kind in ("sand", "gravel", "coal"):
        fill, dark = {"sand": (SAND, SAND_DARK), "gravel": (STONE, STONE_DARK), "coal": (COAL, COAL_LIGHT)}[kind]
        parts.append(f'<path d="M14 {deck + 2} Q50 {deck - 70} 100 {deck - 76} Q150 {deck - 70} 186 {deck + 2} Z" '
                     f'fill="{fill}" {o(4)}/>')
        parts.append(f'<path d="M110 {deck - 70} Q160 {deck - 56} 178 {deck} L130 {deck} Z" fill="{dark}" opacity="0.4"/>')
    elif kind in ("oil", "fuel"):
        body = OIL if kind == "oil" else FUEL
        for i in range(2):
            parts.append(f'<rect x="{16 + i * 86}" y="{deck - 56}" width="82" height="56" rx="12" fill="{body}" {o(4)}/>')
            parts.append(f'<rect x="{26 + i * 86}" y="{deck - 48}" width="62" height="7" rx="3" fill="{LIGHT}" opacity="0.35"/>')
    elif kind == "transformer":
        parts.append(f'<g transform="translate(55 {deck - 88:.1f}) scale(0.9)">{cargo_body(kind)}</g>')
    else:
        size = 46
        for row in range(2):
            n = 4 - row
            for i in range(n):
                x = 100 - n * size / 2 + i * size
                y = deck - size * (row + 1) + 6 + row * 6
                parts.append(f'<g transform="translate({x:.1f} {y:.1f}) scale({size / 100:.3f})">{cargo_body(kind)}</g>')
    return svg(W, H, "".join(parts))


# ---- badges (barge types, skills) ---------------------------------------------------------

def badge(fill, dark, glyph):
    """A round badge, 100 x 100, with a glyph drawn in its middle 60 x 60."""
    return (f'<circle cx="50" cy="50" r="45" fill="{fill}" {o()}/>'
            f'<path d="M18 40 A34 34 0 0 1 60 16" stroke="{LIGHT}" stroke-width="5" fill="none" opacity="0.45"/>'
            f'<circle cx="50" cy="50" r="45" fill="none" stroke="{dark}" stroke-width="3" opacity="0.6"/>'
            f'<g transform="translate(20 20) scale(0.6)">{glyph}</g>')


GLYPHS = {
    "star": f'<path d="M50 6 L62 36 L94 38 L69 58 L78 90 L50 72 L22 90 L31 58 L6 38 L38 36 Z" fill="{GOLD}" {o()}/>',
    "coin": f'<circle cx="50" cy="50" r="38" fill="#cfd6de" {o()}/><rect x="40" y="28" width="20" height="44" rx="6" fill="#6c7883"/>',
    "gold": f'<circle cx="50" cy="50" r="38" fill="{GOLD}" {o()}/><circle cx="50" cy="50" r="24" fill="none" stroke="{GOLD_DARK}" stroke-width="6"/>',
    "arrow": f'<path d="M50 6 L88 50 L64 50 L64 94 L36 94 L36 50 L12 50 Z" fill="{LIGHT}" {o()}/>',
    "bolt": f'<path d="M58 4 L20 56 L46 56 L38 96 L80 40 L54 40 Z" fill="{GOLD}" {o()}/>',
    "wave": (f'<path d="M4 60 Q20 40 36 60 T68 60 T100 60 L100 96 L4 96 Z" fill="{LIGHT}" {o()}/>'
             f'<path d="M4 36 Q20 16 36 36 T68 36 T100 36" stroke="{LIGHT}" stroke-width="8" fill="none"/>'),
    "flame": f'<path d="M50 4 Q84 40 74 70 Q66 96 50 96 Q30 96 24 72 Q18 48 40 30 Q40 52 52 56 Q46 30 50 4 Z" fill="{FUEL}" {o()}/>',
    "snow": "".join(f'<line x1="50" y1="6" x2="50" y2="94" stroke="{LIGHT}" stroke-width="9" stroke-linecap="round" '
                    f'transform="rotate({a} 50 50)"/>' for a in (0, 60, 120)),
    "gear": (f'<circle cx="50" cy="50" r="30" fill="{STEEL}" {o()}/>'
             + "".join(f'<rect x="42" y="4" width="16" height="20" fill="{STEEL}" {o(4)} transform="rotate({a} 50 50)"/>'
                       for a in range(0, 360, 60))
             + f'<circle cx="50" cy="50" r="12" fill="{INK}"/>'),
    "drop": f'<path d="M50 6 Q84 50 80 66 Q76 94 50 94 Q24 94 20 66 Q16 50 50 6 Z" fill="{RIVER}" {o()}/>',
    "hook": (f'<path d="M50 4 L50 50 Q50 84 30 80 Q14 76 18 58" stroke="{STEEL}" stroke-width="12" fill="none" '
             f'stroke-linecap="round"/><rect x="38" y="4" width="24" height="14" fill="{STEEL_DARK}"/>'),
    "rope": (f'<circle cx="50" cy="50" r="36" fill="none" stroke="{WOOD_END}" stroke-width="14"/>'
             f'<circle cx="50" cy="50" r="36" fill="none" stroke="{WOOD}" stroke-width="4" stroke-dasharray="8 8"/>'),
    "leaf": f'<path d="M14 86 Q14 14 86 14 Q86 86 14 86 Z" fill="{GRASS}" {o()}/><path d="M14 86 L70 30" stroke="{GREEN_DARK}" stroke-width="5"/>',
    "shield": f'<path d="M50 6 L88 20 Q88 70 50 94 Q12 70 12 20 Z" fill="{STEEL}" {o()}/>',
    "clover": "".join(f'<circle cx="{x}" cy="{y}" r="20" fill="{GRASS}" {o(4)}/>' for x, y in ((50, 28), (28, 50), (72, 50), (50, 72))),
    "palette": (f'<path d="M50 8 Q94 8 94 48 Q94 70 74 66 Q60 64 62 80 Q62 94 46 92 Q6 88 8 50 Q10 8 50 8 Z" fill="{WOOD_END}" {o()}/>'
                f'<circle cx="32" cy="36" r="8" fill="{RED}"/><circle cx="54" cy="26" r="8" fill="{BLUE}"/>'
                f'<circle cx="74" cy="40" r="8" fill="{GREEN}"/><circle cx="28" cy="62" r="8" fill="{GOLD}"/>'),
    "box": (f'<rect x="12" y="30" width="76" height="58" fill="{WOOD}" {o()}/>'
            f'<rect x="8" y="18" width="84" height="20" fill="{WOOD_END}" {o()}/>'
            f'<rect x="42" y="18" width="16" height="70" fill="{GOLD}" {o(4)}/>'),
    "chest": (f'<rect x="10" y="40" width="80" height="48" fill="{WOOD}" {o()}/>'
              f'<path d="M10 40 Q10 12 50 12 Q90 12 90 40 Z" fill="{WOOD_END}" {o()}/>'
              f'<rect x="42" y="34" width="16" height="20" rx="3" fill="{GOLD}" {o(4)}/>'),
    "anchor": (f'<circle cx="50" cy="16" r="10" fill="none" stroke="{LIGHT}" stroke-width="8"/>'
               f'<line x1="50" y1="26" x2="50" y2="90" stroke="{LIGHT}" stroke-width="10"/>'
               f'<path d="M14 62 Q20 92 50 92 Q80 92 86 62" stroke="{LIGHT}" stroke-width="10" fill="none"/>'
               f'<line x1="30" y1="40" x2="70" y2="40" stroke="{LIGHT}" stroke-width="9"/>'),
}

BARGE_TYPES = {
    "type_dry": (WOOD, WOOD_DARK, "<g>" + cargo_body("logs") + "</g>"),
    "type_bulk": (SAND, SAND_DARK, "<g>" + cargo_body("sand") + "</g>"),
    "type_liquid": (RIVER, RIVER_DARK, GLYPHS["drop"]),
    "type_special": (BLUE, BLUE_DARK, "<g>" + cargo_body("containers") + "</g>"),
    "type_tech": (GREEN, GREEN_DARK, "<g>" + cargo_body("transformer") + "</g>"),
}

SKILLS = {
    "qualification": (BLUE, BLUE_DARK, "anchor"), "speculator": ("#7f8c99", "#4d5863", "coin"),
    "TurboSpeed": (RED, RED_DARK, "arrow"), "secretBlueprints": (BLUE, BLUE_DARK, "shield"),
    "stellarMan": (PURPLE, PURPLE_DARK, "star"), "loader": (STEEL_DARK, INK, "hook"),
    "titaniumCable": (STEEL_DARK, INK, "rope"), "Workhorse": (WOOD, WOOD_DARK, "gear"),
    "luck": (GREEN, GREEN_DARK, "clover"), "breeze": (RIVER, RIVER_DARK, "wave"),
    "ecoMode": (GREEN, GREEN_DARK, "leaf"), "doubleBottom": (STEEL_DARK, INK, "shield"),
    "treasureHunter": (GOLD_DARK, "#6e4d0a", "gold"), "calm": (RIVER_DARK, BLUE_DARK, "wave"),
    "fieryHeart": (RED_DARK, "#5a1210", "flame"), "colorist": (PURPLE, PURPLE_DARK, "palette"),
    "prevention": (BLUE, BLUE_DARK, "snow"), "supply": (WOOD, WOOD_DARK, "box"),
    "parallelImport": (GREEN_DARK, "#143820", "chest"), "TurboHeat": (FUEL_DARK, "#4f2400", "flame"),
    "turbocharging": (RED, RED_DARK, "bolt"),
}


# ---- captains, flags, ropes ----------------------------------------------------------

def captain(coat, hair, beard):
    return (f'<rect x="0" y="0" width="100" height="100" rx="14" fill="#cfe3f1"/>'
            f'<path d="M14 100 Q16 70 50 68 Q84 70 86 100 Z" fill="{coat}" {o()}/>'
            f'<path d="M42 70 L50 84 L58 70" fill="{LIGHT}" {o(3)}/>'
            f'<ellipse cx="50" cy="46" rx="22" ry="25" fill="#f1c9a5" {o()}/>'
            + (f'<path d="M30 50 Q32 76 50 76 Q68 76 70 50 Q62 62 50 62 Q38 62 30 50 Z" fill="{beard}" {o(3)}/>'
               if beard else f'<path d="M28 40 Q22 66 30 74 L34 48 Z M72 40 Q78 66 70 74 L66 48 Z" fill="{hair}" {o(3)}/>')
            + f'<circle cx="42" cy="44" r="3" fill="{INK}"/><circle cx="58" cy="44" r="3" fill="{INK}"/>'
            f'<path d="M26 30 Q50 8 74 30 L76 34 L24 34 Z" fill="{BLUE_DARK}" {o(4)}/>'
            f'<rect x="20" y="30" width="60" height="7" rx="3" fill="{INK}"/>'
            f'<circle cx="50" cy="24" r="4" fill="{GOLD}"/>')


CAPTAINS = {"ivan": captain(BLUE, "#8a8a8a", "#b8b8b8"), "marta": captain(GREEN_DARK, "#e8c25a", None)}


def flag(stripes):
    parts = [f'<rect x="12" y="6" width="8" height="90" fill="#d9d9d9" {o(3)}/>']
    h = 50 / len(stripes)
    for i, c in enumerate(stripes):
        parts.append(f'<rect x="20" y="{10 + i * h:.1f}" width="68" height="{h:.1f}" fill="{c}"/>')
    parts.append(f'<rect x="20" y="10" width="68" height="50" fill="none" {o(4)}/>')
    return "".join(parts)


FLAGS = {"river_fleet": flag([BLUE, LIGHT, BLUE]), "merchant": flag([RED, LIGHT, RED_DARK])}

ROPES = {"hemp_rope": (WOOD_END, WOOD), "nylon_rope": ("#e9eef4", BLUE), "steel_cable": (STEEL, STEEL_DARK),
         "titanium_cable": ("#dfe6ee", PURPLE_DARK)}


def rope(fill, strand):
    return (f'<ellipse cx="50" cy="56" rx="40" ry="30" fill="none" stroke="{INK}" stroke-width="20"/>'
            f'<ellipse cx="50" cy="56" rx="40" ry="30" fill="none" stroke="{fill}" stroke-width="14"/>'
            f'<ellipse cx="50" cy="56" rx="40" ry="30" fill="none" stroke="{strand}" stroke-width="4" stroke-dasharray="7 7"/>'
            f'<ellipse cx="50" cy="50" rx="26" ry="18" fill="none" stroke="{INK}" stroke-width="16"/>'
            f'<ellipse cx="50" cy="50" rx="26" ry="18" fill="none" stroke="{fill}" stroke-width="10"/>'
            f'<path d="M84 66 Q94 84 78 94" stroke="{fill}" stroke-width="9" fill="none" stroke-linecap="round"/>')


# ---- stations ---------------------------------------------------------------------------------

def ground():
    return (f'<path d="M0 84 Q50 76 100 84 L100 100 L0 100 Z" fill="{GRASS}"/>'
            f'<path d="M0 92 Q50 86 100 92 L100 100 L0 100 Z" fill="{RIVER}"/>')


def factory(wall, roof, chimneys, emblem=None):
    parts = [ground(), f'<rect x="16" y="46" width="62" height="38" fill="{wall}" {o()}/>',
             f'<path d="M16 46 L32 32 L32 46 L48 32 L48 46 L64 32 L64 46 L78 46" fill="{roof}" {o(4)}/>']
    for i in range(chimneys):
        x = 64 + i * 12
        parts.append(f'<rect x="{x}" y="14" width="9" height="34" fill="{BRICK}" {o(4)}/>')
        parts.append(f'<circle cx="{x + 8}" cy="10" r="6" fill="#e0e4e8" opacity="0.85"/>')
    for k in range(3):
        parts.append(f'<rect x="{22 + k * 18}" y="56" width="10" height="12" fill="#ffe39a" {o(3)}/>')
    if emblem:
        parts.append(f'<g transform="translate(2 58) scale(0.3)">{emblem}</g>')
    return "".join(parts)


def tank_farm(colour):
    return (ground() + f'<rect x="12" y="48" width="36" height="36" rx="4" fill="{colour}" {o()}/>'
            f'<ellipse cx="30" cy="48" rx="18" ry="6" fill="#e8e8e8" {o(3)}/>'
            f'<rect x="54" y="56" width="32" height="28" rx="4" fill="{colour}" {o()}/>'
            f'<ellipse cx="70" cy="56" rx="16" ry="5" fill="#e8e8e8" {o(3)}/>'
            f'<path d="M48 74 L54 74" stroke="{INK}" stroke-width="5"/>')


def mine():
    return (ground() + f'<path d="M30 84 L42 24 L58 24 L70 84" fill="none" {o(6)}/>'
            f'<path d="M36 60 L64 60 M39 44 L61 44" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="50" cy="22" r="10" fill="{STEEL}" {o(4)}/>'
            + f'<g transform="translate(58 58) scale(0.36)">{cargo_body("coal")}</g>')


def quarry():
    return (ground() + f'<g transform="translate(4 22) scale(0.7)">{cargo_body("sand")}</g>'
            f'<path d="M62 84 L62 64 L86 64 L90 84 Z" fill="{GOLD}" {o(4)}/>'
            f'<path d="M70 64 L76 40 L92 36" stroke="{GOLD_DARK}" stroke-width="6" fill="none"/>'
            f'<path d="M86 34 L96 36 L94 48 Z" fill="{STEEL_DARK}" {o(3)}/>')


def port():
    return (tank_farm(FUEL) + f'<g transform="translate(54 10) scale(0.4)">'
            f'<circle cx="50" cy="50" r="46" fill="{BLUE}" {o()}/>{GLYPHS["anchor"]}</g>')


def cooling_tower(progress=1.0):
    return (f'<path d="M52 84 Q60 50 54 20 L84 20 Q78 50 86 84 Z" fill="#d5d9dd" {o()}/>'
            f'<path d="M56 28 L82 28" stroke="{STONE_DARK}" stroke-width="3"/>'
            f'<circle cx="70" cy="12" r="8" fill="#eef1f4" opacity="0.9"/>')


def power_station():
    return (ground() + f'<rect x="10" y="50" width="40" height="34" fill="#c9ced3" {o()}/>'
            f'<path d="M24 56 L18 70 L26 70 L22 80 L34 64 L26 64 L30 56 Z" fill="{GOLD}" {o(2)}/>' + cooling_tower())


STATIONS = {
    "timber_mill": lambda: factory(WOOD, WOOD_DARK, 1, cargo_body("logs")),
    "sand_quarry": quarry,
    "fuel_port": port,
    "brickworks": lambda: factory(BRICK, BRICK_DARK, 2, cargo_body("bricks")),
    "steel_works": lambda: factory(STEEL, STEEL_DARK, 2, cargo_body("steel_pipes")),
    "coal_mine": mine,
    "oil_terminal": lambda: tank_farm(OIL_SHINE),
    "electro_plant": lambda: factory("#d8dde2", BLUE_DARK, 1, GLYPHS["bolt"]),
    "power_station": power_station,
}


def station_level(draw, level):
    """A station as it grows: a shed beside it from the second level, a quay crane at the third."""
    parts = [ground()]
    if level >= 2:
        parts.append(f'<rect x="2" y="62" width="22" height="22" fill="{WOOD_END}" {o(3)}/>'
                     f'<path d="M0 62 L13 52 L26 62 Z" fill="{BRICK_DARK}" {o(3)}/>')
    if level >= 3:
        parts.append(f'<path d="M86 84 L86 30 L98 30 M86 36 L70 36" stroke="{GOLD_DARK}" stroke-width="4" fill="none"/>'
                     f'<line x1="72" y1="36" x2="72" y2="50" stroke="{INK}" stroke-width="2"/>')
    s = 0.72 + 0.14 * (level - 1)
    parts.append(f'<g transform="translate({50 - 50 * s:.1f} {84 - 84 * s:.1f}) scale({s:.3f})">{draw()}</g>')
    return "".join(parts)


def generic_station():
    return factory("#c9ced3", STONE_DARK, 1)


def marker(kind):
    """The map's marks, 100 x 100: the current-station ring and the station badges."""
    if kind == "ring":
        return (f'<circle cx="50" cy="50" r="42" fill="{GOLD}" fill-opacity="0.25" stroke="{GOLD}" stroke-width="8"/>'
                f'<circle cx="50" cy="50" r="47" fill="none" stroke="{INK}" stroke-width="3"/>'
                f'<circle cx="50" cy="50" r="37" fill="none" stroke="{INK}" stroke-width="2" opacity="0.5"/>')
    fill, glyph = {
        "wait": (FUEL, f'<circle cx="50" cy="50" r="24" fill="{LIGHT}" {o(4)}/>'
                       f'<path d="M50 34 L50 50 L62 58" stroke="{INK}" stroke-width="6" fill="none" stroke-linecap="round"/>'),
        "done": (GREEN, f'<path d="M28 52 L44 68 L74 34" stroke="{LIGHT}" stroke-width="12" fill="none" '
                        f'stroke-linecap="round" stroke-linejoin="round"/>'),
        "craft": (RED, f'<rect x="44" y="22" width="12" height="38" rx="5" fill="{LIGHT}"/>'
                       f'<circle cx="50" cy="74" r="7" fill="{LIGHT}"/>'),
        "mission": (GOLD, f'<path d="M36 38 Q36 22 50 22 Q66 22 66 36 Q66 46 54 52 L54 60 L46 60 L46 48 Q58 44 58 36 '
                          f'Q58 30 50 30 Q44 30 44 38 Z" fill="{INK}"/><circle cx="50" cy="72" r="6" fill="{INK}"/>'),
        # A river lock: the chamber's walls, the upper gate shut high and the lower one low,
        # the water standing between them.
        "lock": (BLUE, f'<path d="M28 52 L72 52" stroke="{LIGHT}" stroke-width="4" stroke-dasharray="7 4"/>'
                       f'<path d="M26 26 L26 72 L74 72 L74 26" fill="none" stroke="{STONE}" stroke-width="9" '
                       f'stroke-linejoin="round"/>'
                       f'<rect x="33" y="22" width="11" height="32" rx="2" fill="{WOOD}" {o(3)}/>'
                       f'<rect x="56" y="40" width="11" height="32" rx="2" fill="{WOOD}" {o(3)}/>'),
    }[kind]
    return (f'<circle cx="50" cy="50" r="44" fill="{fill}" {o()}/>'
            f'<path d="M20 40 A32 32 0 0 1 56 18" stroke="{LIGHT}" stroke-width="5" fill="none" opacity="0.45"/>' + glyph)


# ---- cargo pieces of the yard and the barge (drawn stretched over their bodies) ----------------

def piece(kind):
    """A cargo piece seen from the side, in a box of its body's proportions; (svg, w, h)."""
    if kind == "bricks":  # a pallet of bricks, 0.8 x 0.5
        W, H = 160, 100
        parts = [f'<rect x="4" y="84" width="152" height="12" fill="{WOOD}" {o(4)}/>']
        for r in range(4):
            for c in range(5 if r % 2 == 0 else 4):
                x = 6 + c * 29.6 + (14.8 if r % 2 else 0)
                parts.append(f'<rect x="{x:.1f}" y="{6 + r * 19}" width="29.6" height="19" fill="{BRICK}" '
                             f'stroke="{BRICK_DARK}" stroke-width="3"/>')
        parts.append(f'<rect x="6" y="6" width="148" height="76" fill="none" {o(4)}/>')
    elif kind == "concrete_blocks":  # 1.0 x 0.7
        W, H = 200, 140
        parts = [f'<rect x="4" y="20" width="192" height="116" rx="4" fill="{STONE}" {o()}/>',
                 f'<rect x="12" y="28" width="176" height="10" fill="{LIGHT}" opacity="0.4"/>',
                 f'<rect x="12" y="120" width="176" height="8" fill="{STONE_DARK}" opacity="0.6"/>',
                 f'<path d="M50 20 Q50 4 64 4 Q78 4 78 20 M122 20 Q122 4 136 4 Q150 4 150 20" '
                 f'stroke="{STEEL_DARK}" stroke-width="6" fill="none"/>']
    elif kind == "containers":  # 2.4 x 1.0
        W, H = 240, 100
        parts = [f'<rect x="3" y="3" width="234" height="94" rx="3" fill="{BLUE}" {o(5)}/>']
        for i in range(1, 16):
            parts.append(f'<line x1="{3 + i * 14.6:.1f}" y1="10" x2="{3 + i * 14.6:.1f}" y2="90" '
                         f'stroke="{BLUE_DARK}" stroke-width="3"/>')
        parts += [f'<rect x="3" y="3" width="234" height="8" fill="{LIGHT}" opacity="0.3"/>',
                  f'<rect x="3" y="88" width="234" height="9" fill="{BLUE_DARK}"/>',
                  f'<rect x="96" y="40" width="48" height="20" fill="{LIGHT}" {o(2)}/>']
    elif kind == "lumber":  # 1.4 x 0.3
        W, H = 280, 60
        parts = []
        for r in range(3):
            parts.append(f'<rect x="4" y="{4 + r * 17}" width="272" height="17" fill="{WOOD_END}" '
                         f'stroke="{WOOD}" stroke-width="3"/>')
        parts += [f'<rect x="4" y="4" width="272" height="51" fill="none" {o(4)}/>',
                  f'<rect x="60" y="2" width="10" height="56" fill="{BLUE_DARK}"/>',
                  f'<rect x="210" y="2" width="10" height="56" fill="{BLUE_DARK}"/>']
    elif kind == "steel_pipes":  # 2.0 x 0.35
        W, H = 400, 70
        parts = []
        for r in range(2):
            parts.append(f'<rect x="4" y="{5 + r * 30}" width="392" height="30" rx="6" fill="{STEEL}" {o(4)}/>')
            parts.append(f'<rect x="12" y="{10 + r * 30}" width="376" height="6" rx="3" fill="{LIGHT}" opacity="0.45"/>')
            parts.append(f'<ellipse cx="392" cy="{20 + r * 30}" rx="6" ry="13" fill="{STEEL_DARK}"/>')
    elif kind == "transformer":  # 1.6 x 1.4
        W, H = 160, 140
        parts = [f'<rect x="10" y="50" width="140" height="84" rx="6" fill="{GREEN}" {o()}/>']
        for i in range(8):
            parts.append(f'<rect x="{20 + i * 16}" y="60" width="8" height="64" fill="{GREEN_DARK}"/>')
        for x in (40, 80, 120):
            parts.append(f'<rect x="{x - 7}" y="8" width="14" height="42" rx="4" fill="#d8d2c4" {o(3)}/>')
            for k in range(4):
                parts.append(f'<rect x="{x - 11}" y="{12 + k * 9}" width="22" height="4" rx="2" fill="#b7ae9a"/>')
        parts.append(f'<rect x="10" y="50" width="140" height="8" fill="{LIGHT}" opacity="0.35"/>')
    else:
        raise KeyError(kind)
    return svg(W, H, "".join(parts))


# ---- yard machinery (stretched over the sizes the yard's parts take) -------------------------

def yard_parts():
    """Id -> svg of the crane, its cart and heads, the quay and the conveyor."""
    y = {}
    bolts = "".join(f'<circle cx="{x}" cy="10" r="3" fill="{STEEL_DARK}"/>' for x in range(30, 2600, 60))
    y["rail"] = svg(2600, 20, f'<rect x="1" y="1" width="2598" height="18" fill="{STONE_DARK}" {o(2)}/>'
                              f'<rect x="2" y="2" width="2596" height="4" fill="{LIGHT}" opacity="0.35"/>{bolts}')
    y["cart"] = svg(160, 60, f'<rect x="3" y="3" width="154" height="54" rx="8" fill="{GOLD}" {o(5)}/>'
                             f'<rect x="10" y="8" width="140" height="8" rx="4" fill="{LIGHT}" opacity="0.45"/>'
                             f'<rect x="52" y="22" width="56" height="22" rx="3" fill="{BLUE_DARK}" {o(3)}/>'
                             + "".join(f'<path d="M{x} 48 L{x + 10} 40" stroke="{INK}" stroke-width="5"/>'
                                       for x in range(14, 50, 14))
                             + "".join(f'<path d="M{x} 48 L{x + 10} 40" stroke="{INK}" stroke-width="5"/>'
                                       for x in range(114, 150, 14)))
    y["wheel"] = svg(40, 40, f'<circle cx="20" cy="20" r="17" fill="{INK}"/><circle cx="20" cy="20" r="9" '
                             f'fill="{STEEL}"/><circle cx="20" cy="20" r="3" fill="{INK}"/>')
    y["adapter"] = svg(60, 30, f'<rect x="2" y="2" width="56" height="26" rx="4" fill="{STEEL}" {o(3)}/>'
                               f'<rect x="6" y="5" width="48" height="5" fill="{LIGHT}" opacity="0.4"/>')
    y["tube"] = svg(300, 20, f'<rect x="1" y="2" width="298" height="16" rx="6" fill="{STEEL_DARK}" {o(2)}/>'
                             f'<rect x="4" y="5" width="292" height="4" rx="2" fill="{LIGHT}" opacity="0.35"/>')
    y["jaw"] = svg(40, 150, f'<path d="M6 2 L34 2 L34 110 Q34 140 8 148 L8 120 Q14 112 6 104 Z" fill="{RED}" {o(4)}/>'
                            f'<rect x="10" y="6" width="6" height="96" fill="{LIGHT}" opacity="0.35"/>'
                            f'<circle cx="20" cy="14" r="5" fill="{INK}"/>')
    y["hook"] = svg(40, 50, f'<rect x="8" y="1" width="24" height="12" rx="3" fill="{GOLD}" {o(3)}/>'
                            f'<path d="M20 13 L20 30 Q20 46 9 42 Q3 40 5 32" stroke="{STEEL_DARK}" stroke-width="7" '
                            f'fill="none" stroke-linecap="round"/>')
    stripes = "".join(f'<path d="M{x} 6 L{x + 30} 6 L{x + 14} 20 L{x - 16} 20 Z" fill="{GOLD}"/>'
                      for x in range(20, 1400, 60))
    y["quay"] = svg(1400, 100, f'<rect x="1" y="1" width="1398" height="98" fill="{STONE}" {o(3)}/>'
                               f'<rect x="2" y="2" width="1396" height="22" fill="{INK}"/>{stripes}'
                               + "".join(f'<rect x="{x}" y="30" width="4" height="68" fill="{STONE_DARK}" opacity="0.6"/>'
                                         for x in range(120, 1400, 140))
                               + f'<rect x="2" y="84" width="1396" height="14" fill="{STONE_DARK}" opacity="0.5"/>')
    y["conveyor"] = svg(820, 45, f'<rect x="1" y="1" width="818" height="43" rx="20" fill="{COAL}" {o(2)}/>'
                                 + "".join(f'<circle cx="{x}" cy="22" r="12" fill="{STEEL}" stroke="{INK}" stroke-width="2"/>'
                                           for x in range(30, 800, 55))
                                 + f'<rect x="14" y="2" width="792" height="5" rx="2" fill="{LIGHT}" opacity="0.25"/>')
    y["roller"] = svg(42, 42, f'<circle cx="21" cy="21" r="19" fill="{STEEL}" {o(2)}/>'
                              + "".join(f'<line x1="21" y1="5" x2="21" y2="37" stroke="{STEEL_DARK}" stroke-width="4" '
                                        f'transform="rotate({a} 21 21)"/>' for a in (0, 60, 120))
                              + f'<circle cx="21" cy="21" r="5" fill="{INK}"/>')
    y["ladle"] = svg(90, 70, f'<path d="M3 3 L87 3 L78 56 Q72 67 45 67 Q18 67 12 56 Z" fill="{GOLD}" {o(4)}/>'
                             f'<path d="M10 10 L80 10" stroke="{LIGHT}" stroke-width="5" opacity="0.4"/>'
                             f'<path d="M16 60 Q45 70 74 60" stroke="{GOLD_DARK}" stroke-width="5" fill="none"/>')
    y["nozzle"] = svg(45, 60, f'<path d="M4 2 L41 2 L34 46 L28 58 L17 58 L11 46 Z" fill="{STEEL}" {o(3)}/>'
                              f'<rect x="8" y="6" width="6" height="38" fill="{LIGHT}" opacity="0.4"/>')
    return y


# Yard objects (prefab, object name) and the picture each takes; their colours go white.
YARD_OBJECTS = {
    ("Crane", "Rail"): "rail", ("Crane", "Cart"): "cart", ("Crane", "WheelL"): "wheel",
    ("Crane", "WheelR"): "wheel", ("Crane", "GrabAdapter"): "adapter", ("Crane", "HookAdapter"): "adapter",
    ("Crane", "Tube"): "tube", ("Crane", "Closed"): "jaw", ("Crane", "Half"): "jaw", ("Crane", "Open"): "jaw",
    ("Crane", "Hook"): "hook", ("Quay", "Floor"): "quay", ("Conveyor", "Frame"): "conveyor",
    ("Conveyor", "Rotor"): "roller", ("LadleHead", "LadleLeft"): "ladle", ("LadleHead", "LadleRight"): "ladle",
    ("TubeHead", "Nozzle"): "nozzle",
}


def main():
    index_path = os.path.join(OUT, "sprites.json")
    index = json.load(open(index_path))
    sprites = index["sprites"]

    def put(sid, text, entry=None, ppu=100):
        rel = sid[len("sprites/"):] + ".svg"
        path = os.path.join(OUT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        sprites[sid] = dict(file=rel, pixelsPerUnit=ppu, **(entry or {}))

    # Pictures the map draws in the world take their world size from pixelsPerUnit; interface
    # icons take the size of their boxes.
    def icon(sid, body, size=128, ppu=100):
        put(sid, svg(size, size, "  " + body + "\n", 100, 100), ppu=ppu)

    # The cargo and box icons and the stage pictures come from scripts/make_stage_pictures.py.
    cargo = json.load(open(os.path.join(OUT, "..", "gamedata", "cargo.json")))["cargos"]
    for c in cargo:
        name = c["icon"].split("/")[-1]
        for pic in c.get("PlatformIcons", []):
            barge = pic.split("_on_")[-1]
            put(pic, cargo_on_barge(name, barge))

    for model, m in pictures.MODELS.items():
        for s, skin in enumerate(pictures.SKINS):
            text, _ = pictures.tug(model, m, skin)
            w = m["length"] * pictures.PPU + 80
            h = 6.0 * pictures.PPU
            body = fit(text, w, h, 240, 160)
            put(f"sprites/ships/{model}_skin_{s}", svg(240, 160, body))
            if s == 0:
                put(f"sprites/ships/{model}", svg(240, 160, body))
    for name, (kind, length) in BARGES.items():
        text = pictures.barge(kind, length)
        # An icon's hull is drawn deeper than the world's so that it reads at icon size.
        w, h = length * pictures.PPU, 1.2 * pictures.PPU
        sx = 228 / w
        sy = min(sx * 3, 60 / h)
        body = f'<g transform="translate(6 {(80 - h * sy) / 2:.1f}) scale({sx:.4f} {sy:.4f})">{inner(text)}</g>'
        put(f"sprites/barges/{name}", svg(240, 80, body))
    for name, (fill, dark, glyph) in BARGE_TYPES.items():
        icon(f"sprites/barges/{name}", badge(fill, dark, glyph), 64)
    for name, (fill, dark, glyph) in SKILLS.items():
        icon(f"sprites/skills/{name}", badge(fill, dark, GLYPHS[glyph]))
    for name, body in CAPTAINS.items():
        icon(f"sprites/captains/{name}", body, 160)
        icon(f"sprites/captains/{name}_mini", body, 64)
    for name, body in FLAGS.items():
        icon(f"sprites/flags/{name}", body, 64)
    for name, (fill, strand) in ROPES.items():
        icon(f"sprites/ropes/{name}", rope(fill, strand))
    for name, draw in STATIONS.items():
        icon(f"sprites/stations/{name}", draw(), 160, 120)
        icon(f"sprites/stations/{name}_mini", draw(), 64)
    for name, text in yard_parts().items():
        put(f"sprites/yard/{name}", text)
    for kind in ("bricks", "concrete_blocks", "containers", "lumber", "steel_pipes", "transformer"):
        put(f"sprites/pieces/{kind}", piece(kind))
    stations = json.load(open(os.path.join(OUT, "..", "gamedata", "stations.json")))["stantions"]
    for st in stations:
        name = st["NameForEditor"]
        if name in STATIONS:
            for k in range(1, len(st["levels"]) + 1):
                icon(f"sprites/stations/{name}_{k}", station_level(STATIONS[name], k), 160, 120)
    for k in range(1, 4):
        icon(f"sprites/stations/station_{k}", station_level(generic_station, k), 160, 120)
    for kind in ("ring", "wait", "done", "craft", "mission", "lock"):
        icon(f"sprites/map/{kind}", marker(kind), 96, 32)

    with open(index_path, "w") as f:
        json.dump(index, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
