#!/usr/bin/env python3
"""Writes the pictures of the construction screens into data/sprites/ and their entries in
data/sprites/sprites.json: an icon for every cargo (the same picture serves as its small icon),
one for every loot box, and one for every stage of the power station, each showing the
station as far as that stage builds it; the map shows the same stages on a card. The missions
menu's stage header gets a chevron that points down while the stage is folded; the fold
animation turns the picture, so it is drawn pointing down and symmetric about its centre.

The pictures are plain shapes that read at list-row size (100 x 100 SVG pixels).
Run from the repository root:  python3 scripts/make_stage_pictures.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "sprites")
PPU = 100
INK = "#1d2b36"


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">\n'
            f'  {body}\n</svg>\n')


def stroke(w=4):
    return f'stroke="{INK}" stroke-width="{w}" stroke-linejoin="round"'


CARGO = {
    "logs": ''.join(f'<circle cx="{x}" cy="{y}" r="15" fill="#b07a43" {stroke()}/>'
                    f'<circle cx="{x}" cy="{y}" r="6" fill="none" stroke="#6e4424" stroke-width="3"/>'
                    for x, y in ((32, 68), (68, 68), (50, 38))),
    "lumber": ''.join(f'<rect x="14" y="{y}" width="72" height="16" rx="3" fill="#d9a86a" {stroke()}/>'
                      for y in (26, 44, 62)),
    "sand": f'<path d="M8 80 Q50 12 92 80 Z" fill="#f2cf7a" {stroke()}/>'
            '<circle cx="40" cy="60" r="3" fill="#c79a3e"/><circle cx="58" cy="52" r="3" fill="#c79a3e"/>',
    "gravel": ''.join(f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.75}" fill="#9aa3ab" {stroke(3)}/>'
                      for x, y, r in ((30, 70, 14), (62, 72, 16), (46, 46, 14), (74, 48, 10), (22, 46, 8))),
    "coal": f'<path d="M10 82 L24 52 L40 60 L52 34 L70 48 L90 82 Z" fill="#2f3337" {stroke()}/>'
            '<path d="M52 34 L60 58 M24 52 L32 74" stroke="#5b6168" stroke-width="3"/>',
    "bricks": ''.join(f'<rect x="{x}" y="{y}" width="34" height="16" fill="#c8553d" {stroke(3)}/>'
                      for x, y in ((14, 66), (50, 66), (32, 48), (68, 48), (-4, 48), (14, 30), (50, 30))),
    "concrete_blocks": ''.join(f'<rect x="{x}" y="{y}" width="34" height="26" fill="#b8bec4" {stroke()}/>'
                               for x, y in ((14, 60), (52, 60), (33, 32))),
    "steel_pipes": ''.join(f'<circle cx="{x}" cy="{y}" r="14" fill="#7d8fa3" {stroke()}/>'
                           f'<circle cx="{x}" cy="{y}" r="7" fill="#3c4a58"/>'
                           for x, y in ((30, 70), (60, 70), (45, 44), (75, 44))),
    "containers": f'<rect x="10" y="30" width="80" height="48" fill="#e07a2f" {stroke()}/>'
                  + ''.join(f'<path d="M{x} 36 L{x} 72" stroke="#9c4c12" stroke-width="4"/>' for x in (26, 42, 58, 74)),
    "transformer": f'<rect x="20" y="40" width="60" height="44" rx="4" fill="#8c9aa6" {stroke()}/>'
                   + ''.join(f'<rect x="{x}" y="18" width="10" height="22" fill="#e8e2d0" {stroke(3)}/>' for x in (28, 45, 62))
                   + '<path d="M54 48 L42 64 L52 64 L46 78 L60 60 L50 60 Z" fill="#ffd166"/>',
    "oil": f'<path d="M50 10 Q80 50 76 66 A26 26 0 0 1 24 66 Q20 50 50 10 Z" fill="#262a2e" {stroke()}/>'
           '<path d="M38 62 Q40 74 50 76" stroke="#6b7178" stroke-width="4" fill="none"/>',
    "fuel": f'<path d="M22 28 L62 28 L80 46 L80 88 L22 88 Z" fill="#ff8c32" {stroke()}/>'
            '<rect x="30" y="12" width="22" height="16" rx="4" fill="#8a3f00"/>'
            '<path d="M34 50 L68 76 M68 50 L34 76" stroke="#8a3f00" stroke-width="7"/>',
}

BOXES = {
    "wooden_crate": ("#b07a43", "#6e4424", None),
    "iron_chest": ("#8c9aa6", "#3c4a58", None),
    "captains_chest": ("#7a3b2e", "#3d1c15", "#f6c343"),
}


def box(body, dark, trim):
    parts = [f'<rect x="12" y="38" width="76" height="48" rx="4" fill="{body}" {stroke()}/>',
             f'<path d="M12 38 Q50 8 88 38 Z" fill="{body}" {stroke()}/>',
             f'<path d="M12 52 L88 52" stroke="{dark}" stroke-width="5"/>']
    if trim:
        parts += [f'<rect x="44" y="46" width="12" height="16" rx="2" fill="{trim}" {stroke(3)}/>',
                  f'<path d="M30 24 L30 86 M70 24 L70 86" stroke="{trim}" stroke-width="5"/>']
    else:
        parts.append(f'<rect x="45" y="48" width="10" height="12" fill="{dark}"/>')
    return "".join(parts)


# What each stage adds to the site, in order; a stage's picture shows everything up to it.
def stage_parts():
    ground = '<rect x="0" y="84" width="100" height="16" fill="#7fa36b"/>'
    return [
        ground + '<path d="M6 84 L20 70 L30 84 Z M66 84 L80 72 L94 84 Z" fill="#b07a43"/>',  # cleared site
        '<path d="M18 84 L24 90 L76 90 L82 84 Z" fill="#6b4f35"/>',  # pit
        '<rect x="16" y="78" width="68" height="8" fill="#b8bec4" stroke="#1d2b36" stroke-width="2"/>',  # foundation
        '<rect x="20" y="56" width="40" height="22" fill="#c8553d" stroke="#1d2b36" stroke-width="2"/>',  # walls
        '<path d="M20 56 L40 44 L60 56" fill="none" stroke="#3c4a58" stroke-width="3"/>'
        '<path d="M60 70 L84 70" stroke="#7d8fa3" stroke-width="5"/>',  # frame and piping
        '<rect x="64" y="60" width="16" height="18" fill="#8c9aa6" stroke="#1d2b36" stroke-width="2"/>',  # equipment
        '<path d="M84 78 L84 52 M90 78 L90 52 M82 56 L92 56" stroke="#3c4a58" stroke-width="2"/>',  # switchyard
        '<rect x="24" y="24" width="8" height="32" fill="#9aa3ab" stroke="#1d2b36" stroke-width="2"/>',  # boiler chimney
        '<path d="M62 56 Q66 40 60 26 L78 26 Q72 40 76 56 Z" fill="#d9dde1" stroke="#1d2b36" stroke-width="2"/>',  # tower
        '<rect x="34" y="62" width="22" height="16" fill="#e9c46a" stroke="#1d2b36" stroke-width="2"/>',  # turbine hall
        '<circle cx="45" cy="70" r="5" fill="#ffd166" stroke="#1d2b36" stroke-width="2"/>',  # generator
        '<rect x="40" y="48" width="10" height="8" fill="#4cc9f0" stroke="#1d2b36" stroke-width="2"/>',  # control room
        '<rect x="84" y="66" width="10" height="12" fill="#8c9aa6" stroke="#1d2b36" stroke-width="2"/>',  # substation
        '<path d="M94 52 L100 40 M90 52 L98 34" stroke="#3c4a58" stroke-width="2"/>',  # power lines
        '<path d="M24 22 Q30 10 40 14 Q48 6 56 12" fill="none" stroke="#d9dde1" stroke-width="4"/>'
        '<path d="M46 40 L40 50 L46 50 L42 60" stroke="#ffd166" stroke-width="3" fill="none"/>',  # grid launch
    ]


def main():
    index_path = os.path.join(OUT, "sprites.json")
    index = json.load(open(index_path))
    sprites = index["sprites"]

    def put(file, ids, body):
        with open(os.path.join(OUT, file + ".svg"), "w") as f:
            f.write(svg(body))
        for i in ids:
            sprites[i] = dict(file=file + ".svg", pixelsPerUnit=PPU)

    for name, body in CARGO.items():
        put("cargo_" + name, ["sprites/cargo/" + name, "sprites/cargo/" + name + "_mini"], body)
    for name, (body, dark, trim) in BOXES.items():
        put("box_" + name, ["sprites/boxes/" + name], box(body, dark, trim))
    parts = stage_parts()
    for i in range(len(parts)):
        put(f"stage_{i + 1}", [f"sprites/stages/stage_{i + 1}"], "".join(parts[: i + 1]))
        card = f'<rect x="2" y="2" width="96" height="96" rx="12" fill="#dceaf2" {stroke(4)}/>'
        put(f"map_stage_{i + 1}", [f"map_stage_{i + 1}"], card + "".join(parts[: i + 1]))
    put("stage_chevron", ["sprites/stages/chevron"],
        '<path d="M18 34 L50 68 L82 34" fill="none" stroke="#1d3557" stroke-width="14" '
        'stroke-linecap="round" stroke-linejoin="round"/>')
    with open(index_path, "w") as f:
        json.dump(index, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
