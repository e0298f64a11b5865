#!/usr/bin/env python3
"""Writes the voyage's region backgrounds and the river lock as SVG pictures into
data/sprites/ and merges their entries into data/sprites/sprites.json.

Each region has a far ridge and a near shore line, drawn as tiles that repeat side by side
(the left and right edges meet at the same height, so a row of tiles shows no seam), a few
clouds and a balloon; the lock has its walls, gates, caps, gears, light and depth marks.
Backgrounds are drawn at 20 SVG pixels a world unit; the lock at 50.
Run from the repository root:  python3 scripts/make_backgrounds.py
"""
import json
import math
import os
import random

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "sprites")
BG_PPU = 20
LOCK_PPU = 50

# Region colours: far ridge, near shore, shore shadow, accent.
REGIONS = {
    "forest": ("#8fb8a0", "#3f7f3a", "#2c5e2a", "#6aa84f"),
    "taiga": ("#8aa3b5", "#24513f", "#173a2c", "#3b6e57"),
    "swamp": ("#a6ae8a", "#5f7440", "#46582f", "#8c9a55"),
    "mountain": ("#9aa4b8", "#6d6f73", "#4e5156", "#e9eef5"),
}


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:.0f}" height="{h:.0f}" '
            f'viewBox="0 0 {w:.0f} {h:.0f}">\n{body}</svg>\n')


def ridge_points(w, h, base, peaks, rng, sharp):
    # A closed outline whose two ends meet at the same height: tiles join without a step.
    pts = [(0, base)]
    n = peaks * 2
    for i in range(1, n):
        x = w * i / n
        if i % 2:
            y = rng.uniform(h * 0.05, h * 0.45) if sharp else rng.uniform(h * 0.25, h * 0.55)
        else:
            y = rng.uniform(h * 0.5, h * 0.7)
        pts.append((x, y))
    pts.append((w, base))
    return pts


def smooth_path(pts, h):
    d = f"M0 {h} L{pts[0][0]:.0f} {pts[0][1]:.0f} "
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        mx = (x0 + x1) / 2
        d += f"Q{x0:.0f} {y0:.0f} {mx:.0f} {(y0 + y1) / 2:.0f} "
    d += f"L{pts[-1][0]:.0f} {pts[-1][1]:.0f} L{pts[-1][0]:.0f} {h} Z"
    return d


def far_tile(region, seed):
    far, _, _, accent = REGIONS[region]
    rng = random.Random(seed)
    w, h = 60 * BG_PPU, 14 * BG_PPU
    sharp = region == "mountain"
    pts = ridge_points(w, h, h * 0.6, 3, rng, sharp)
    body = f'  <path d="{smooth_path(pts, h) if not sharp else poly_path(pts, h)}" fill="{far}"/>\n'
    if sharp:
        # Snow caps on the peaks.
        for (x, y) in pts[1::2]:
            body += (f'  <path d="M{x - 40:.0f} {y + 36:.0f} L{x:.0f} {y:.0f} L{x + 40:.0f} {y + 36:.0f} '
                     f'L{x + 14:.0f} {y + 28:.0f} L{x - 12:.0f} {y + 40:.0f} Z" fill="{accent}"/>\n')
    return svg(w, h, body)


def poly_path(pts, h):
    return "M0 %d " % h + " ".join(f"L{x:.0f} {y:.0f}" for x, y in pts) + f" L{pts[-1][0]:.0f} {h} Z"


def tree(region, x, ground, size, rng):
    _, near, shadow, accent = REGIONS[region]
    if region == "taiga":
        tw = size * 0.45
        return (f'<path d="M{x:.0f} {ground - size:.0f} L{x + tw:.0f} {ground:.0f} L{x - tw:.0f} {ground:.0f} Z" '
                f'fill="{shadow}"/>'
                f'<path d="M{x:.0f} {ground - size:.0f} L{x + tw * 0.7:.0f} {ground - size * 0.35:.0f} '
                f'L{x - tw * 0.7:.0f} {ground - size * 0.35:.0f} Z" fill="{accent}"/>')
    if region == "swamp":
        out = ""
        for k in range(5):
            dx = rng.uniform(-size * 0.3, size * 0.3)
            out += (f'<path d="M{x + dx:.0f} {ground:.0f} Q{x + dx + 6:.0f} {ground - size * 0.5:.0f} '
                    f'{x + dx + rng.uniform(-10, 10):.0f} {ground - size * rng.uniform(0.5, 0.8):.0f}" '
                    f'stroke="{accent}" stroke-width="5" fill="none"/>')
        return out
    if region == "mountain":
        r = size * 0.35
        return (f'<path d="M{x - r:.0f} {ground:.0f} L{x - r * 0.4:.0f} {ground - r:.0f} L{x + r * 0.6:.0f} '
                f'{ground - r * 0.8:.0f} L{x + r:.0f} {ground:.0f} Z" fill="{shadow}"/>')
    r = size * 0.32
    return (f'<rect x="{x - 4:.0f}" y="{ground - size * 0.45:.0f}" width="8" height="{size * 0.45:.0f}" '
            f'fill="#5b3b1f"/><circle cx="{x:.0f}" cy="{ground - size * 0.6:.0f}" r="{r:.0f}" fill="{accent}"/>'
            f'<circle cx="{x + r * 0.4:.0f}" cy="{ground - size * 0.5:.0f}" r="{r * 0.7:.0f}" fill="{near}"/>')


def near_tile(region, seed):
    _, near, shadow, _ = REGIONS[region]
    rng = random.Random(seed)
    w, h = 60 * BG_PPU, 7 * BG_PPU
    ground = h * 0.72
    body = f'  <rect x="0" y="{ground:.0f}" width="{w}" height="{h - ground:.0f}" fill="{near}"/>\n'
    body += f'  <rect x="0" y="{h - 10}" width="{w}" height="10" fill="{shadow}"/>\n'
    x = 20.0
    while x < w - 20:
        body += "  " + tree(region, x, ground + 4, rng.uniform(50, 110), rng) + "\n"
        x += rng.uniform(26, 70)
    return svg(w, h, body)


def cloud(seed):
    rng = random.Random(seed)
    w, h = 8 * BG_PPU, 3 * BG_PPU
    body = ""
    for k in range(5):
        cx = w * (0.2 + 0.15 * k) + rng.uniform(-8, 8)
        r = rng.uniform(h * 0.25, h * 0.42)
        body += f'  <circle cx="{cx:.0f}" cy="{h - r - 4:.0f}" r="{r:.0f}" fill="#ffffff" opacity="0.92"/>\n'
    body += f'  <rect x="{w * 0.15:.0f}" y="{h * 0.6:.0f}" width="{w * 0.7:.0f}" height="{h * 0.3:.0f}" rx="12" fill="#ffffff"/>\n'
    return svg(w, h, body)


def balloon(colour, stripe):
    w, h = 2.4 * BG_PPU * 2, 3.6 * BG_PPU * 2
    cx = w / 2
    body = (f'  <path d="M{cx} {h * 0.72} C{w * 0.05} {h * 0.5} {w * 0.02} {h * 0.05} {cx} {h * 0.03} '
            f'C{w * 0.98} {h * 0.05} {w * 0.95} {h * 0.5} {cx} {h * 0.72} Z" fill="{colour}" stroke="#333" stroke-width="2"/>\n'
            f'  <path d="M{cx} {h * 0.72} C{w * 0.3} {h * 0.5} {w * 0.32} {h * 0.05} {cx} {h * 0.03} '
            f'C{w * 0.68} {h * 0.05} {w * 0.7} {h * 0.5} {cx} {h * 0.72} Z" fill="{stripe}"/>\n'
            f'  <rect x="{cx - 7}" y="{h * 0.84}" width="14" height="{h * 0.12}" fill="#8b5a2b"/>\n'
            f'  <path d="M{cx - 9} {h * 0.73} L{cx - 6} {h * 0.84} M{cx + 9} {h * 0.73} L{cx + 6} {h * 0.84}" '
            f'stroke="#333" stroke-width="2"/>\n')
    return svg(w, h, body)


def plain(colour, w=20, h=20):
    return svg(w, h, f'  <rect width="{w}" height="{h}" fill="{colour}"/>\n')


def drop():
    return svg(6, 40, '  <rect x="1" y="0" width="4" height="40" rx="2" fill="#dbe9f6"/>\n')


# ---- The river lock (50 px a unit) ----

def wall():
    # One chamber wall: concrete with a dark water line band, 4 x 16 units.
    w, h = 4 * LOCK_PPU, 16 * LOCK_PPU
    body = f'  <rect width="{w}" height="{h}" fill="#9c9a94" stroke="#5d5b57" stroke-width="6"/>\n'
    for k in range(1, 8):
        body += f'  <rect x="0" y="{k * h / 8:.0f}" width="{w}" height="4" fill="#7d7b76"/>\n'
    body += f'  <rect x="10" y="10" width="{w - 20}" height="24" fill="#f1c40f"/>\n'
    return svg(w, h, body)


def gate():
    w, h = 1.2 * LOCK_PPU, 10 * LOCK_PPU
    body = (f'  <rect width="{w:.0f}" height="{h:.0f}" fill="#6b4a2b" stroke="#3a2614" stroke-width="5"/>\n'
            f'  <path d="M0 0 L{w:.0f} {h:.0f} M{w:.0f} 0 L0 {h:.0f}" stroke="#3a2614" stroke-width="5"/>\n')
    for k in range(1, 5):
        body += f'  <rect x="0" y="{k * h / 5:.0f}" width="{w:.0f}" height="6" fill="#3a2614"/>\n'
    return svg(w, h, body)


def cap():
    w, h = 3 * LOCK_PPU, 1 * LOCK_PPU
    return svg(w, h, f'  <rect width="{w}" height="{h}" rx="8" fill="#c0392b" stroke="#6e1f17" stroke-width="5"/>\n'
                     f'  <rect x="12" y="{h / 2 - 4:.0f}" width="{w - 24}" height="8" fill="#f4f1ea"/>\n')


def gear():
    r, teeth = 0.5 * LOCK_PPU, 10
    size = 2 * r + 12
    c = size / 2
    pts = []
    for i in range(teeth * 2):
        a = math.pi * i / teeth
        rr = r if i % 2 == 0 else r * 0.78
        pts.append(f"{c + rr * math.cos(a):.1f},{c + rr * math.sin(a):.1f}")
    body = (f'  <polygon points="{" ".join(pts)}" fill="#7f8c8d" stroke="#2c3e50" stroke-width="3"/>\n'
            f'  <circle cx="{c}" cy="{c}" r="{r * 0.3:.1f}" fill="#2c3e50"/>\n'
            f'  <rect x="{c - 2}" y="{c - r * 0.7:.1f}" width="4" height="{r * 0.5:.1f}" fill="#2c3e50"/>\n')
    return svg(size, size, body)


def light(on):
    size = 0.8 * LOCK_PPU
    colour = "#2ecc71" if on else "#e74c3c"
    return svg(size, size, f'  <circle cx="{size / 2}" cy="{size / 2}" r="{size / 2 - 3}" fill="{colour}" '
                           f'stroke="#222" stroke-width="4"/>\n')


def marks(big):
    # Depth marks on the wall: a scale with numbers, larger for a lock that lifts.
    w, h = 1.6 * LOCK_PPU, 8 * LOCK_PPU
    body = ""
    for k in range(8):
        y = h - (k + 0.5) * h / 8
        body += f'  <rect x="0" y="{y - 3:.0f}" width="{w * (0.6 if k % 2 else 0.35):.0f}" height="6" fill="#ffffff"/>\n'
        if k % 2 == 0:
            n = (k // 2 + 1) * (4 if big else 1)
            body += (f'  <text x="{w * 0.55:.0f}" y="{y + 10:.0f}" font-family="sans-serif" font-size="26" '
                     f'font-weight="bold" fill="#ffffff">{n}</text>\n')
    return svg(w, h, body)


def main():
    index_path = os.path.join(OUT, "sprites.json")
    index = json.load(open(index_path))
    sprites = index["sprites"]

    def put(name, text, ppu, **entry):
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(text)
        sprites[name] = dict(file=name + ".svg", pixelsPerUnit=ppu, **entry)

    for i, region in enumerate(REGIONS):
        for k in range(2):
            put(f"bg_{region}_far_{k}", far_tile(region, 100 * i + k), BG_PPU, pivot=[0.5, 0.0])
            put(f"bg_{region}_near_{k}", near_tile(region, 200 * i + k), BG_PPU, pivot=[0.5, 0.0])
    for k in range(3):
        put(f"bg_cloud_{k}", cloud(300 + k), BG_PPU)
    put("balloon_0", balloon("#e74c3c", "#f1c40f"), BG_PPU * 2, pivot=[0.5, 0.0])
    put("balloon_1", balloon("#3498db", "#ecf0f1"), BG_PPU * 2, pivot=[0.5, 0.0])
    put("balloon_2", balloon("#9b59b6", "#f39c12"), BG_PPU * 2, pivot=[0.5, 0.0])
    put("fill_white", plain("#ffffff"), 20)
    put("rain_drop", drop(), 40)
    put("lock_wall", wall(), LOCK_PPU, pivot=[0.5, 1.0])
    put("lock_gate", gate(), LOCK_PPU, pivot=[0.5, 0.0])
    put("lock_cap", cap(), LOCK_PPU)
    put("lock_gear", gear(), LOCK_PPU)
    put("lock_light_on", light(True), LOCK_PPU)
    put("lock_light_off", light(False), LOCK_PPU)
    put("lock_marks_small", marks(False), LOCK_PPU, pivot=[0.5, 0.0])
    put("lock_marks_big", marks(True), LOCK_PPU, pivot=[0.5, 0.0])
    with open(index_path, "w") as f:
        json.dump(index, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
