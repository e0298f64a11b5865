#!/usr/bin/env python3
"""Writes the interface pictures into data/sprites/ as SVG sources and merges their entries into
data/sprites/sprites.json (every other entry is kept as it is):

  panel                 the plain rounded shape (pips, glows, stripes, fills a colour tints)
  ui/panel              a window or card: outlined, a lighter top band, a shade along the bottom
  ui/button             a button face on its lip, with its pressed and disabled pictures
  ui/bar, ui/bar_fill   the sunken track of a bar or slider and the raised fill inside it
  ui/badge              the round notice badge (and the HUD's lamps)
  ui/dial, ui/needle    the face of a HUD dial (a card with a round bezel) and its needle
  ui/joystick_base, ui/joystick_knob   the yard's crane joystick

Panels, buttons and fills are drawn white and light grey so the colour a scene gives them tints
them and keeps their shading; every picture follows the style in data/README.md (ink outline,
light from the upper left). The nine-slice borders keep the corners round at any size.
Run from the repository root:  python3 scripts/make_interface.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "sprites")

INK = "#23262b"
WHITE = "#ffffff"
FACE = "#f3f5f7"
SHADE = "#c9d0d8"
LIP = "#9aa5b1"
GREY = "#c4c9cf"
GREY_SHADE = "#9ea5ad"
GREY_INK = "#5d636b"
TRACK = "#2e343c"
TRACK_SHADE = "#1b1f24"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  {body}\n</svg>\n')


def rrect(x, y, w, h, r, fill, stroke=None, sw=0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"' if stroke else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" fill="{fill}"{s}{extra}/>'


def panel_plain():
    return svg(64, 64, rrect(1, 1, 62, 62, 14, WHITE))


def panel_window():
    # Face, a shade along the bottom inside the outline, a light band along the top.
    return svg(64, 64, "".join([
        rrect(2, 2, 60, 60, 14, FACE),
        f'<path d="M4 49 L60 49 Q60 60 48 60 L16 60 Q4 60 4 49 Z" fill="{SHADE}"/>',
        f'<path d="M10 7 L54 7" stroke="{WHITE}" stroke-width="4" stroke-linecap="round"/>',
        rrect(2, 2, 60, 60, 14, "none", INK, 3),
    ]))


def button(state):
    # The face sits on a lip (its darker underside); pressed, the face sinks onto the lip.
    if state == "normal":
        face, under, ink, top, lip = FACE, LIP, INK, 2, 9
    elif state == "pressed":
        face, under, ink, top, lip = "#dde2e7", LIP, INK, 6, 3
    else:
        face, under, ink, top, lip = GREY, GREY_SHADE, GREY_INK, 2, 9
    bottom = 62
    parts = [
        rrect(2, top, 60, bottom - top, 14, under),
        rrect(2, top, 60, bottom - top - lip, 14, face),
    ]
    if state != "disabled":
        parts.append(f'<path d="M11 {top + 6} L40 {top + 6}" stroke="{WHITE}" stroke-width="4" '
                     f'stroke-linecap="round" opacity="0.9"/>')
    parts.append(rrect(2, top, 60, bottom - top, 14, "none", ink, 3))
    return svg(64, 64, "".join(parts))


def bar_track():
    # Sunken: the shade sits along the top, where the rim hides the light.
    return svg(64, 32, "".join([
        rrect(2, 2, 60, 28, 13, TRACK),
        f'<path d="M9 8 L55 8" stroke="{TRACK_SHADE}" stroke-width="5" stroke-linecap="round"/>',
        rrect(2, 2, 60, 28, 13, "none", INK, 3),
    ]))


def bar_fill():
    return svg(64, 32, "".join([
        rrect(1, 1, 62, 30, 14, WHITE),
        f'<path d="M4 21 L60 21 L60 22 Q60 31 50 31 L14 31 Q4 31 4 22 Z" fill="{SHADE}"/>',
        f'<path d="M10 8 L40 8" stroke="{WHITE}" stroke-width="4" stroke-linecap="round" opacity="0.9"/>',
    ]))


def badge():
    return svg(64, 64, "".join([
        f'<circle cx="32" cy="32" r="28" fill="{FACE}"/>',
        f'<path d="M12 40 A22 22 0 0 0 52 40 Z" fill="{SHADE}"/>',
        f'<path d="M17 24 A17 17 0 0 1 30 14" stroke="{WHITE}" stroke-width="4" fill="none" '
        f'stroke-linecap="round"/>',
        f'<circle cx="32" cy="32" r="28" fill="none" stroke="{INK}" stroke-width="3.5"/>',
    ]))


def dial():
    # A card with a round bezel: the coloured bands of the dial sit inside the ring.
    return svg(128, 128, "".join([
        rrect(3, 3, 122, 122, 22, FACE),
        f'<path d="M6 100 L122 100 L122 104 Q122 122 104 122 L24 122 Q6 122 6 104 Z" fill="{SHADE}"/>',
        f'<circle cx="64" cy="64" r="54" fill="{SHADE}"/>',
        f'<circle cx="64" cy="64" r="47" fill="{WHITE}"/>',
        f'<path d="M28 40 A44 44 0 0 1 50 22" stroke="{WHITE}" stroke-width="6" fill="none" stroke-linecap="round"/>',
        f'<circle cx="64" cy="64" r="54" fill="none" stroke="{INK}" stroke-width="3"/>',
        rrect(3, 3, 122, 122, 22, "none", INK, 4),
    ]))


def needle():
    # Points up from its pivot at the bottom; drawn white so the scene's colour tints it.
    return svg(16, 128, "".join([
        f'<path d="M8 4 L13 112 Q13 124 8 124 Q3 124 3 112 Z" fill="{WHITE}" stroke="{INK}" stroke-width="2" '
        f'stroke-linejoin="round"/>',
        f'<circle cx="8" cy="116" r="3" fill="{INK}"/>',
    ]))


def joystick_base():
    ticks = "".join(
        f'<path d="{d}" fill="{INK}" opacity="0.55"/>'
        for d in ("M64 10 L56 22 L72 22 Z", "M64 118 L56 106 L72 106 Z",
                  "M10 64 L22 56 L22 72 Z", "M118 64 L106 56 L106 72 Z"))
    return svg(128, 128, "".join([
        f'<circle cx="64" cy="64" r="60" fill="{FACE}"/>',
        f'<circle cx="64" cy="64" r="38" fill="{SHADE}"/>',
        ticks,
        f'<circle cx="64" cy="64" r="60" fill="none" stroke="{INK}" stroke-width="5"/>',
    ]))


def joystick_knob():
    return svg(128, 128, "".join([
        f'<circle cx="64" cy="64" r="58" fill="{FACE}"/>',
        f'<path d="M20 80 A46 46 0 0 0 108 80 Z" fill="{SHADE}"/>',
        f'<path d="M30 48 A36 36 0 0 1 56 24" stroke="{WHITE}" stroke-width="8" fill="none" '
        f'stroke-linecap="round"/>',
        f'<circle cx="64" cy="64" r="58" fill="none" stroke="{INK}" stroke-width="6"/>',
    ]))


def pictures():
    """Sprite id -> (file, svg text, extra entry fields)."""
    b16 = {"border": [16, 16, 16, 16]}
    return {
        "panel": ("panel.svg", panel_plain(), b16),
        "ui/panel": ("ui/panel.svg", panel_window(), b16),
        "ui/button": ("ui/button.svg", button("normal"),
                      dict(b16, pressed="ui/button_pressed", disabled="ui/button_disabled")),
        "ui/button_pressed": ("ui/button_pressed.svg", button("pressed"), b16),
        "ui/button_disabled": ("ui/button_disabled.svg", button("disabled"), b16),
        "ui/bar": ("ui/bar.svg", bar_track(), {"border": [15, 15, 15, 15]}),
        "ui/bar_fill": ("ui/bar_fill.svg", bar_fill(), {"border": [15, 15, 15, 15]}),
        "ui/badge": ("ui/badge.svg", badge(), {}),
        "ui/dial": ("ui/dial.svg", dial(), {"border": [40, 40, 40, 40]}),
        "ui/needle": ("ui/needle.svg", needle(), {}),
        "ui/joystick_base": ("ui/joystick_base.svg", joystick_base(), {}),
        "ui/joystick_knob": ("ui/joystick_knob.svg", joystick_knob(), {}),
    }


def main():
    index_path = os.path.join(OUT, "sprites.json")
    with open(index_path) as f:
        index = json.load(f)
    sprites = index.setdefault("sprites", {})
    old_panel = sprites.get("panel", {}).get("file")
    for sid, (file, text, extra) in pictures().items():
        path = os.path.join(OUT, file)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        entry = {"file": file, "pixelsPerUnit": 64}
        entry.update(extra)
        sprites[sid] = entry
    # The plain shape used to be a bitmap; the source replaces it.
    if old_panel and old_panel.endswith(".png") and os.path.exists(os.path.join(OUT, old_panel)):
        os.remove(os.path.join(OUT, old_panel))
    tmp = index_path + ".tmp"
    with open(tmp, "w") as f:
        json.dump(index, f, indent=2, ensure_ascii=False)
        f.write("\n")
    os.replace(tmp, index_path)


if __name__ == "__main__":
    main()
