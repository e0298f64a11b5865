#!/usr/bin/env python3
"""Writes the shop's product pictures that no other script draws into data/sprites/shop/ and
merges their entries into data/sprites/sprites.json (every other entry is kept as it is):

  sprites/shop/no_adverts   a video screen with its play mark, struck through
  sprites/shop/auto_load    the crane's hook lowering a crate, with a downward arrow

The other products show pictures that exist already (coins, boxes, barges, tugs). Both follow
the style in data/README.md: the game's palette, an ink outline about 6 % of the icon's size,
light from the upper left. Run from the repository root:  python3 scripts/make_shop_icons.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "sprites")

INK = "#23262b"
LIGHT = "#ffffff"
SCREEN, SCREEN_DARK = "#457b9d", "#2a4f66"
RED, RED_DARK = "#e63946", "#9d1c26"
STEEL, STEEL_DARK = "#8fa6b8", "#4b6070"
WOOD, WOOD_DARK = "#a86b3c", "#6b4024"
GREEN = "#2d6a4f"
W = 6  # outline width on the 100-unit canvas


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">\n'
            f'  {body}\n</svg>\n')


def no_adverts():
    return svg("".join([
        # The screen: a lighter face up and left, a shade along the bottom.
        f'<rect x="10" y="20" width="80" height="58" rx="10" fill="{SCREEN}"/>',
        f'<path d="M10 62 L90 62 L90 68 Q90 78 80 78 L20 78 Q10 78 10 68 Z" fill="{SCREEN_DARK}"/>',
        f'<path d="M20 28 L52 28" stroke="{LIGHT}" stroke-width="4" stroke-linecap="round" opacity="0.6"/>',
        f'<rect x="10" y="20" width="80" height="58" rx="10" fill="none" stroke="{INK}" stroke-width="{W}"/>',
        f'<path d="M38 88 L62 88" stroke="{INK}" stroke-width="{W}" stroke-linecap="round"/>',
        f'<path d="M42 36 L64 49 L42 62 Z" fill="{LIGHT}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
        # The stroke across it.
        f'<path d="M18 86 L84 14" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>',
        f'<path d="M18 86 L84 14" stroke="{RED}" stroke-width="9" stroke-linecap="round"/>',
        f'<path d="M22 80 L44 56" stroke="{RED_DARK}" stroke-width="3" stroke-linecap="round" opacity="0.5"/>',
    ]))


def auto_load():
    return svg("".join([
        # The cable and the hook.
        f'<path d="M40 4 L40 26" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>',
        f'<rect x="30" y="24" width="20" height="12" rx="3" fill="{STEEL}" stroke="{INK}" stroke-width="4"/>',
        f'<path d="M40 36 L40 44 Q40 52 48 50" fill="none" stroke="{STEEL_DARK}" stroke-width="6" '
        f'stroke-linecap="round"/>',
        # The slings and the crate.
        f'<path d="M40 44 L22 58 M40 44 L58 58" stroke="{INK}" stroke-width="3"/>',
        f'<rect x="14" y="56" width="52" height="36" rx="4" fill="{WOOD}"/>',
        f'<path d="M14 82 L66 82 L66 88 Q66 92 62 92 L18 92 Q14 92 14 88 Z" fill="{WOOD_DARK}"/>',
        f'<path d="M18 62 L62 88 M62 62 L18 88" stroke="{WOOD_DARK}" stroke-width="4"/>',
        f'<rect x="14" y="56" width="52" height="36" rx="4" fill="none" stroke="{INK}" stroke-width="{W}"/>',
        # The arrow: it loads by itself.
        f'<path d="M84 18 L84 60 M72 48 L84 62 L96 48" fill="none" stroke="{INK}" stroke-width="11" '
        f'stroke-linecap="round" stroke-linejoin="round"/>',
        f'<path d="M84 18 L84 60 M72 48 L84 62 L96 48" fill="none" stroke="{GREEN}" stroke-width="5" '
        f'stroke-linecap="round" stroke-linejoin="round"/>',
    ]))


def main():
    pictures = {
        "sprites/shop/no_adverts": ("shop/no_adverts.svg", no_adverts()),
        "sprites/shop/auto_load": ("shop/auto_load.svg", auto_load()),
    }
    index_path = os.path.join(OUT, "sprites.json")
    with open(index_path) as f:
        index = json.load(f)
    sprites = index.setdefault("sprites", {})
    for sid, (file, text) in pictures.items():
        path = os.path.join(OUT, file)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        sprites[sid] = {"file": file, "pixelsPerUnit": 100}
    tmp = index_path + ".tmp"
    with open(tmp, "w") as f:
        json.dump(index, f, indent=2, ensure_ascii=False)
        f.write("\n")
    os.replace(tmp, index_path)


if __name__ == "__main__":
    main()
