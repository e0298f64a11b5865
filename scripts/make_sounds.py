#!/usr/bin/env python3
"""Writes the game's interface, yard, river and music clips into data/audio/ as small OGG files
and lists them in data/audio/audio.json.

Every clip is synthesised here from sine, square and noise sources with simple envelopes, so
nothing is recorded or copied: the sounds are free of any licence. Needs Debian's oggenc
(package vorbis-tools). The same run writes the same files: the noise is seeded.
Run from the repository root:  python3 scripts/make_sounds.py [OUT_DIR]   (data/audio by default)
The clip list keeps every entry it does not make; an unreadable list stops the run untouched.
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

from sound_index import load_index

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "audio")
RATE = 22050


def env(t, length, attack=0.005, release=None):
    """A linear attack and an exponential fall to silence at `length`."""
    if t < attack:
        return t / attack
    release = release or length
    return max(0.0, math.exp(-4.0 * (t - attack) / release) * (1 - (t - attack) / (length - attack + 1e-9)))


def tone(freq, length, shape="sine", volume=0.5, attack=0.005, release=None, glide=0.0, vibrato=0.0):
    out = []
    phase = 0.0
    n = int(length * RATE)
    for i in range(n):
        t = i / RATE
        f = freq * (1 + glide * t / length) * (1 + vibrato * math.sin(2 * math.pi * 5 * t))
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "square":
            v = 0.6 if math.sin(phase) >= 0 else -0.6
        elif shape == "tri":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:  # a soft organ: the first three harmonics
            v = 0.7 * math.sin(phase) + 0.2 * math.sin(2 * phase) + 0.1 * math.sin(3 * phase)
        out.append(v * volume * env(t, length, attack, release))
    return out


def noise(length, volume=0.5, seed=1, smooth=0.0, attack=0.005, release=None, gate=None):
    rnd = random.Random(seed)
    out, last = [], 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        v = rnd.uniform(-1, 1)
        last = smooth * last + (1 - smooth) * v  # one-pole low pass: higher smooth, darker noise
        g = gate(t) if gate else 1.0
        out.append(last * volume * g * env(t, length, attack, release))
    return out


def mix(*tracks, offsets=None):
    offsets = offsets or [0.0] * len(tracks)
    n = max(int(o * RATE) + len(t) for t, o in zip(tracks, offsets))
    out = [0.0] * n
    for t, o in zip(tracks, offsets):
        s = int(o * RATE)
        for i, v in enumerate(t):
            out[s + i] += v
    return out


def seq(notes, step, shape="organ", volume=0.3, length=None):
    """Notes (frequency or None for a rest) one per step."""
    tracks, offs = [], []
    for i, f in enumerate(notes):
        if f:
            tracks.append(tone(f, length or step * 0.95, shape, volume, attack=0.01, release=step * 1.5))
            offs.append(i * step)
    return mix(*tracks, offsets=offs)


def note(name):
    """A note name ("A4", "C#5") as a frequency."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0,
             "A#": 1, "B": 2}
    return 440.0 * 2 ** ((names[name[:-1]] + 12 * (int(name[-1]) - 4)) / 12)


def chord(names, length, volume=0.12):
    return mix(*[tone(note(n), length, "organ", volume, attack=0.05, release=length * 2) for n in names])


def music(bass, melody, chords, step):
    """A loop: a bass line, a melody and held chords, each one entry per step."""
    parts = [seq([note(n) if n else None for n in bass], step, "tri", 0.28),
             seq([note(n) if n else None for n in melody], step / 2, "organ", 0.16)]
    cl = step * len(bass) / len(chords)
    parts.append(mix(*[chord(c, cl) for c in chords], offsets=[i * cl for i in range(len(chords))]))
    loop = mix(*parts)
    return loop[: int(step * len(bass) * RATE)]


def clips():
    c = {}
    # Interface.
    c["click"] = mix(tone(1400, 0.05, "sine", 0.5, 0.001), noise(0.02, 0.2, 2, 0.3, 0.001))
    c["purchase"] = mix(tone(1318, 0.12, "sine", 0.35, 0.002), tone(1760, 0.25, "sine", 0.35, 0.002),
                        offsets=[0, 0.07])
    c["upgrade"] = mix(*[tone(note(n), 0.18, "organ", 0.3, 0.005) for n in ("C5", "E5", "G5", "C6")],
                       offsets=[0, 0.07, 0.14, 0.21])
    c["unavailable"] = tone(180, 0.18, "square", 0.25, 0.003, glide=-0.2)
    c["craft"] = mix(noise(0.08, 0.4, 3, 0.2, 0.001), tone(660, 0.2, "tri", 0.3, 0.002), offsets=[0, 0.05])
    c["claim"] = mix(*[tone(note(n), 0.3, "sine", 0.3, 0.003) for n in ("G5", "B5", "D6")],
                     offsets=[0, 0.06, 0.12])
    c["coins"] = mix(*[tone(f, 0.15, "sine", 0.25, 0.001) for f in (2093, 2637, 2349, 3136, 2793)],
                     offsets=[0, 0.05, 0.11, 0.16, 0.22])
    c["fanfare"] = mix(*[tone(note(n), d, "organ", 0.3, 0.01, release=d) for n, d in
                         (("C5", 0.18), ("E5", 0.18), ("G5", 0.18), ("C6", 0.7), ("G5", 0.18), ("C6", 0.9))],
                       offsets=[0, 0.16, 0.32, 0.48, 0.9, 1.06])
    # Yard.
    c["crane_motor"] = mix(tone(55, 1.0, "square", 0.18, 0.02, release=50), noise(1.0, 0.12, 4, 0.9, 0.02, 50))
    c["grab"] = mix(noise(0.12, 0.6, 5, 0.5, 0.001), tone(120, 0.15, "tri", 0.4, 0.001))
    c["pour"] = noise(1.2, 0.35, 6, 0.7, 0.1, 1.5, gate=lambda t: 0.7 + 0.3 * math.sin(2 * math.pi * 7 * t))
    c["cargo_drop"] = mix(noise(0.1, 0.5, 7, 0.8, 0.001), tone(80, 0.25, "sine", 0.5, 0.001, glide=-0.3))
    # River.
    c["rope_strain"] = tone(95, 0.8, "tri", 0.3, 0.1, release=3, vibrato=0.03)
    c["rope_break"] = mix(noise(0.35, 0.7, 8, 0.1, 0.001, 0.2), tone(300, 0.3, "sine", 0.3, 0.001, glide=-0.8))
    c["gate"] = mix(tone(70, 1.6, "square", 0.15, 0.2, 8), noise(1.6, 0.18, 9, 0.95, 0.2, 8),
                    tone(240, 0.3, "tri", 0.2, 0.001), offsets=[0, 0, 1.3])
    c["water"] = noise(2.0, 0.3, 10, 0.96, 0.3, 20, gate=lambda t: 0.6 + 0.4 * math.sin(2 * math.pi * 0.5 * t) ** 2)
    c["splash"] = noise(0.5, 0.5, 11, 0.6, 0.005, 0.3)
    # The menu's music and the music of each region kind (Forest, Taiga, Swamp, Mountain), short loops.
    c["menu_music"] = music(["C3", None, "G2", None, "A2", None, "E2", None, "F2", None, "C3", None, "G2", None, "G2", None],
                            ["E5", "G5", "C6", "G5", "E5", None, "D5", "E5", "C5", "E5", "A5", "E5", "B4", None, "G4", None,
                             "A4", "C5", "F5", "C5", "A4", None, "G4", "A4", "B4", "D5", "G5", "D5", "B4", None, "G4", None],
                            [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]], 0.45)
    c["music_forest"] = music(["G2", None, "D3", None, "E2", None, "B2", None, "C3", None, "G2", None, "D3", None, "D2", None],
                              ["B4", "D5", "G5", "D5", "B4", None, "A4", "B4", "G4", "B4", "E5", "B4", "D5", None, "B4", "A4",
                               "C5", "E5", "G5", "E5", "C5", None, "B4", "C5", "A4", "B4", "D5", "B4", "A4", None, "F#4", "A4"],
                              [["G3", "B3", "D4"], ["E3", "G3", "B3"], ["C3", "E3", "G3"], ["D3", "F#3", "A3"]], 0.5)
    c["music_swamp"] = music(["A2", None, "E3", None, "F2", None, "C3", None, "G2", None, "D3", None, "E2", None, "B2", None],
                              ["E5", None, "C5", "A4", "E5", "D5", "C5", None, "F5", None, "C5", "A4", "E5", None, "C5", None,
                               "D5", None, "B4", "G4", "D5", "C5", "B4", None, "B4", "C5", "D5", "E5", "B4", None, "G#4", None],
                              [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"], ["E3", "G#3", "B3"]], 0.55)
    c["music_mountain"] = music(["D2", None, "A2", None, "D2", None, "A2", None, "A#1", None, "F2", None, "C2", None, "G2", None],
                                 ["D5", "F5", "A5", "F5", "D5", None, "E5", "F5", "A4", None, "D5", "E5", "F5", "E5", "D5", None,
                                  "A#4", "D5", "F5", "D5", "A#4", None, "C5", "D5", "C5", "E5", "G5", "E5", "C5", None, "A4", None],
                                 [["D3", "F3", "A3"], ["D3", "F3", "A3"], ["A#2", "D3", "F3"], ["C3", "E3", "G3"]], 0.6)
    c["music_taiga"] = music(["E2", None, "B2", None, "C3", None, "G2", None, "A2", None, "E2", None, "B1", None, "F#2", None],
                             ["G4", None, "B4", None, "E5", None, "D5", "B4", "C5", None, "E5", None, "G5", None, "F#5", None,
                              "E5", None, "C5", None, "A4", None, "C5", "E5", "D#5", None, "B4", None, "F#4", None, "B4", None],
                             [["E3", "G3", "B3"], ["C3", "E3", "G3"], ["A2", "C3", "E3"], ["B2", "D#3", "F#3"]], 0.7)
    return c


def main():
    index_path = os.path.join(OUT, "audio.json")
    index = load_index(index_path, "make_sounds")
    for name, samples in clips().items():
        peak = max(1e-6, max(abs(v) for v in samples))
        scale = min(1.0, 0.9 / peak)
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, name + ".wav")
            with wave.open(wav, "wb") as w:
                w.setnchannels(1)
                w.setsampwidth(2)
                w.setframerate(RATE)
                w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v * scale)) * 32767)) for v in samples))
            # A fixed stream serial (oggenc picks a random one) keeps the files the same run to run.
            serial = str(zlib.crc32(name.encode()) & 0x7FFFFFFF)
            subprocess.run(["oggenc", "-Q", "-q", "1", "-s", serial, "-o", os.path.join(OUT, name + ".ogg"), wav],
                           check=True)
        # Only the file is ours: other settings a designer gave the entry stay.
        entry = index["clips"].get(name)
        if not isinstance(entry, dict):
            entry = index["clips"][name] = {}
        entry["file"] = name + ".ogg"
    tmp_path = index_path + ".tmp"
    with open(tmp_path, "w") as f:
        json.dump(index, f, indent=2, ensure_ascii=False)
        f.write("\n")
    os.replace(tmp_path, index_path)


if __name__ == "__main__":
    main()
