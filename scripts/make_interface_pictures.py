#!/usr/bin/env python3
"""Writes the interface's small SVG pictures into data/sprites/ and their entries in
data/sprites/sprites.json: attention badges, the settings window's switch and language
markers, the glint pieces of the icon effects and the flip-book frames of the menu's
video panel, the play mark of the video buttons, the wheel button's face, the booster's arrows and glow, and the
glares and rays around prizes and offers. Plain shapes in the style of the other pictures (flat fills, dark outlines).
Run from the repository root:  python3 scripts/make_interface_pictures.py
"""
import json
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "sprites")
PPU = 100


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:.0f}" height="{h:.0f}" '
            f'viewBox="0 0 {w:.0f} {h:.0f}">\n{body}</svg>\n')


def badge(fill, mark):
    return svg(64, 64, f'  <circle cx="32" cy="32" r="28" fill="{fill}" stroke="#1d3557" stroke-width="4"/>\n'
                       f'  <rect x="28" y="14" width="8" height="24" rx="3" fill="{mark}"/>\n'
                       f'  <circle cx="32" cy="47" r="4.5" fill="{mark}"/>\n')


def lang_button(fill, stroke):
    return svg(180, 60, f'  <rect x="3" y="3" width="174" height="54" rx="16" fill="{fill}" '
                        f'stroke="{stroke}" stroke-width="5"/>\n')


def sparkle():
    # A four-point star: the sparkle of the icon glints.
    pts = []
    for i in range(8):
        r = 30 if i % 2 == 0 else 7
        a = math.pi / 2 + i * math.pi / 4
        pts.append(f"{32 + r * math.cos(a):.1f},{32 - r * math.sin(a):.1f}")
    return svg(64, 64, f'  <polygon points="{" ".join(pts)}" fill="#ffffff"/>\n')


def glint_ring():
    return svg(100, 100, '  <circle cx="50" cy="50" r="44" fill="none" stroke="#ffffff" stroke-width="8"/>\n')


def shine_line():
    return svg(40, 140, '  <polygon points="14,0 40,0 26,140 0,140" fill="#ffffff"/>\n')


def video_play():
    # The play mark of the video buttons.
    return svg(64, 64, '  <circle cx="32" cy="32" r="28" fill="#ffffff" stroke="#1d3557" stroke-width="4"/>\n'
                       '  <polygon points="25,18 47,32 25,46" fill="#e63946"/>\n')


def wheel():
    # The wheel of fortune's face: six coloured sixths around a hub.
    colours = ["#e63946", "#f6c343", "#2a9d8f", "#457b9d", "#f4a261", "#8ecae6"]
    parts = []
    for k in range(6):
        a0, a1 = math.radians(60 * k - 90), math.radians(60 * (k + 1) - 90)
        x0, y0 = 50 + 44 * math.cos(a0), 50 + 44 * math.sin(a0)
        x1, y1 = 50 + 44 * math.cos(a1), 50 + 44 * math.sin(a1)
        parts.append(f'  <path d="M50,50 L{x0:.1f},{y0:.1f} A44,44 0 0,1 {x1:.1f},{y1:.1f} Z" fill="{colours[k]}"/>\n')
    return svg(100, 100, "".join(parts) +
               '  <circle cx="50" cy="50" r="44" fill="none" stroke="#1d3557" stroke-width="5"/>\n'
               '  <circle cx="50" cy="50" r="9" fill="#f1faee" stroke="#1d3557" stroke-width="4"/>\n')


def wheel_pointer():
    return svg(40, 40, '  <polygon points="6,4 34,4 20,36" fill="#f1faee" stroke="#1d3557" stroke-width="4"/>\n')


def paddle_frame(i, n):
    # One picture of a turning paddle wheel: spokes advance by a fraction of their spacing.
    spokes = 8
    turn = (i / n) * (2 * math.pi / spokes)
    lines = []
    for k in range(spokes):
        a = turn + k * 2 * math.pi / spokes
        x, y = 60 + 44 * math.cos(a), 60 + 44 * math.sin(a)
        lines.append(f'  <line x1="60" y1="60" x2="{x:.1f}" y2="{y:.1f}" stroke="#1d3557" stroke-width="7"/>\n')
        px, py = 60 + 50 * math.cos(a), 60 + 50 * math.sin(a)
        lines.append(f'  <circle cx="{px:.1f}" cy="{py:.1f}" r="7" fill="#e63946"/>\n')
    return svg(120, 120, '  <circle cx="60" cy="60" r="46" fill="#a8dadc" stroke="#1d3557" stroke-width="5"/>\n' +
               "".join(lines) + '  <circle cx="60" cy="60" r="10" fill="#f1faee" stroke="#1d3557" stroke-width="4"/>\n')


def boost_arrow():
    # A chevron pointing up: the rising arrows of an active booster.
    return svg(64, 48, '  <polyline points="8,40 32,12 56,40" fill="none" stroke="#ffffff" stroke-width="12" '
                       'stroke-linecap="round" stroke-linejoin="round"/>\n')


def soft_glow():
    # A round glow fading to nothing at its rim: the zone behind a booster, a prize's outline.
    return svg(128, 128, '  <defs><radialGradient id="g"><stop offset="0" stop-color="#ffffff" stop-opacity="0.6"/>'
                         '<stop offset="0.6" stop-color="#ffffff" stop-opacity="0.22"/>'
                         '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>\n'
                         '  <circle cx="64" cy="64" r="64" fill="url(#g)"/>\n')


def glare():
    # A long thin cross of light with a bright core: one glare around a prize.
    return svg(96, 96, '  <polygon points="48,0 52,44 96,48 52,52 48,96 44,52 0,48 44,44" fill="#ffffff"/>\n'
                       '  <circle cx="48" cy="48" r="7" fill="#ffffff"/>\n')


def ray():
    # One ray behind an offer: a wedge from the centre (bottom) fading outwards.
    return svg(80, 400, '  <defs><linearGradient id="r" x1="0" y1="1" x2="0" y2="0">'
                        '<stop offset="0" stop-color="#fff3b0" stop-opacity="0.95"/>'
                        '<stop offset="1" stop-color="#fff3b0" stop-opacity="0"/></linearGradient></defs>\n'
                        '  <polygon points="36,400 44,400 80,0 0,0" fill="url(#r)"/>\n')


FRAMES = 8


def main():
    index_path = os.path.join(OUT, "sprites.json")
    index = json.load(open(index_path))
    sprites = index["sprites"]

    def put(name, text, entry=None):
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(text)
        sprites[name] = dict(file=name + ".svg", pixelsPerUnit=PPU, **(entry or {}))

    put("badge_red", badge("#e63946", "#ffffff"))
    put("badge_yellow", badge("#f6c343", "#1d3557"))
    put("lang_normal", lang_button("#457b9d", "#1d3557"), dict(border=[24, 24, 24, 24]))
    put("lang_selected", lang_button("#2a9d8f", "#f6c343"), dict(border=[24, 24, 24, 24]))
    put("fx_sparkle", sparkle())
    put("fx_glint_ring", glint_ring())
    put("fx_shine_line", shine_line())
    put("fx_video_play", video_play())
    put("fx_wheel", wheel())
    put("fx_wheel_pointer", wheel_pointer())
    put("fx_boost_arrow", boost_arrow())
    put("fx_soft_glow", soft_glow())
    put("fx_glare", glare())
    put("fx_ray", ray())
    for i in range(FRAMES):
        put(f"video_paddle_{i}", paddle_frame(i, FRAMES))
    with open(index_path, "w") as f:
        json.dump(index, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
