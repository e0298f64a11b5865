#!/usr/bin/env python3
"""Makes the tug's voyage sounds: engine loops, cooling, switch click, winch, overload
warning, turbo, wave boost and engine bang. Small mono OGG files, synthesised here from sines
and seeded noise (nothing recorded or copied), so the same run always writes the same bytes.
Needs Debian's oggenc (package vorbis-tools).

    scripts/make_ship_sounds.py [data/audio]

Each clip's entry in data/audio/audio.json gets its file; every other entry and every other
setting stays (scripts/make_sounds.py writes the rest of the game's clips). An unreadable list
stops the run untouched.
"""
import json
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave
import zlib
from pathlib import Path

from sound_index import load_index

RATE = 22050


def write(path, samples):
    """Encodes the samples as OGG at `path`, through a WAV that lives only as long as the call."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "clip.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))
        # A fixed stream serial (oggenc picks a random one) keeps the files the same run to run.
        serial = str(zlib.crc32(path.name.encode()) & 0x7FFFFFFF)
        subprocess.run(["oggenc", "-Q", "-q", "2", "-s", serial, "-o", str(path), wav], check=True)


def engine(base):
    # Whole cycles of every partial in one second, so the loop has no seam.
    n = RATE
    out = []
    for i in range(n):
        t = i / RATE
        firing = 0.55 + 0.45 * math.sin(2 * math.pi * base / 2 * t) ** 2
        s = (0.5 * math.sin(2 * math.pi * base * t) + 0.25 * math.sin(2 * math.pi * base * 2 * t)
             + 0.12 * math.sin(2 * math.pi * base * 3 * t) + 0.06 * math.sin(2 * math.pi * base * 5 * t))
        out.append(0.8 * firing * s)
    return out


def noise(n, seed, smooth):
    rnd = random.Random(seed)
    out, y = [], 0.0
    for _ in range(n):
        y += (rnd.uniform(-1, 1) - y) * smooth
        out.append(y)
    peak = max(abs(s) for s in out) or 1
    return [s / peak for s in out]


def fade_ends(s, ms=10):
    k = int(RATE * ms / 1000)
    for i in range(min(k, len(s))):
        f = i / k
        s[i] *= f
        s[-1 - i] *= f
    return s


def cooling():
    n = RATE
    hiss = noise(n, 7, 0.35)
    # Cross-fade the end into the start so the loop is seamless.
    k = RATE // 10
    for i in range(k):
        f = i / k
        hiss[i] = hiss[i] * f + hiss[n - k + i] * (1 - f)
    return [0.35 * s for s in hiss[: n - k]]


def click():
    n = int(RATE * 0.06)
    nz = noise(n, 3, 0.9)
    return [nz[i] * math.exp(-i / (RATE * 0.008)) * 0.9 for i in range(n)]


def ratchet(rate_hz, whine):
    n = RATE
    out = []
    period = RATE // rate_hz
    for i in range(n):
        t = i / RATE
        ph = i % period
        tick = math.exp(-ph / (RATE * 0.004)) * math.sin(2 * math.pi * 1800 * ph / RATE)
        out.append(0.5 * tick + 0.15 * math.sin(2 * math.pi * whine * t))
    return out


def alarm():
    n = RATE // 2
    out = []
    for i in range(n):
        t = i / RATE
        f = 880 if t < 0.25 else 660
        env = min(1.0, (t % 0.25) / 0.01, (0.25 - t % 0.25) / 0.01)
        out.append(0.5 * env * (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(2 * math.pi * 3 * f * t)))
    return out


def turbo():
    n = RATE
    air = noise(n, 11, 0.5)
    out = []
    for i in range(n):
        t = i / RATE
        out.append(0.35 * air[i] + 0.3 * math.sin(2 * math.pi * 900 * t) + 0.1 * math.sin(2 * math.pi * 1800 * t))
    k = RATE // 10
    for i in range(k):
        f = i / k
        out[i] = out[i] * f + out[n - k + i] * (1 - f)
    return out[: n - k]


def boost():
    n = int(RATE * 0.8)
    air = noise(n, 5, 0.6)
    out, ph = [], 0.0
    for i in range(n):
        t = i / n
        ph += 2 * math.pi * (300 + 900 * t) / RATE
        env = math.sin(math.pi * t) ** 0.7
        out.append(env * (0.45 * air[i] + 0.4 * math.sin(ph)))
    return fade_ends(out)


def bang():
    n = int(RATE * 0.4)
    nz = noise(n, 9, 0.2)
    return [math.exp(-i / (RATE * 0.07)) * (0.6 * math.sin(2 * math.pi * 60 * i / RATE) + 0.4 * nz[i]) for i in range(n)]


# Clip id (as the ship prefabs name it) -> file and synthesis.
SOUNDS = {
    "audio/engine_1": ("engine_1.ogg", lambda: engine(50)),
    "audio/engine_2": ("engine_2.ogg", lambda: engine(62)),
    "audio/engine_3": ("engine_3.ogg", lambda: engine(74)),
    "cooling": ("cooling.ogg", cooling),
    "toggle_switch": ("toggle_switch.ogg", click),
    "winch_long": ("winch_long.ogg", lambda: ratchet(12, 220)),
    "winch_short": ("winch_short.ogg", lambda: ratchet(18, 330)),
    "winch_over": ("winch_over.ogg", alarm),
    "turbo": ("turbo.ogg", turbo),
    "boost": ("boost.ogg", boost),
    "engine_bang": ("engine_bang.ogg", bang),
}


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data" / "audio")
    out.mkdir(parents=True, exist_ok=True)
    index_path = out / "audio.json"
    index = load_index(index_path, "make_ship_sounds")
    for clip, (name, make) in SOUNDS.items():
        write(out / name, make())
        # The earlier WAV of this clip would only sit there unused.
        old = (out / name).with_suffix(".wav")
        if old.exists():
            old.unlink()
        entry = index["clips"].get(clip)
        if not isinstance(entry, dict):
            entry = index["clips"][clip] = {}
        entry["file"] = name
        print(out / name)
    tmp_path = index_path.with_suffix(".json.tmp")
    with open(tmp_path, "w") as f:
        json.dump(index, f, indent=2, ensure_ascii=False)
        f.write("\n")
    os.replace(tmp_path, index_path)


if __name__ == "__main__":
    main()
