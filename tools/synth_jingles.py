#!/usr/bin/env python3
"""Synthesises the result jingles from content-src/Sounds/Jingles.json.

    python3 tools/synth_jingles.py [--source FILE] [--out DIR]

Each jingle is a list of [note, seconds] played with a short attack and release,
written as 16-bit mono PCM WAV to content/Sounds/<Name>.wav. The output depends
only on the source, so the shipped files can be checked against it.
"""
import argparse
import json
import math
import struct
import wave
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def frequency(note):
    steps = NOTE_STEPS[note[0]] + 12 * (int(note[-1]) - 4)
    if "#" in note:
        steps += 1
    return 440.0 * 2 ** (steps / 12)


def oscillator(kind, phase):
    if kind == "square":
        return 1.0 if phase < 0.5 else -1.0
    if kind == "triangle":
        return 4 * abs(phase - 0.5) - 1
    return math.sin(2 * math.pi * phase)


def render(jingle, rate):
    samples = []
    for note, seconds in jingle["notes"]:
        f = frequency(note)
        count = int(seconds * rate)
        edge = max(1, int(0.01 * rate))  # 10 ms ramps keep the note changes from clicking
        for i in range(count):
            envelope = min(1.0, i / edge, (count - i) / edge)
            value = oscillator(jingle["wave"], (i * f / rate) % 1.0)
            samples.append(int(32767 * jingle["volume"] * envelope * value))
    return samples


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=ROOT / "content-src/Sounds/Jingles.json", type=Path)
    parser.add_argument("--out", default=ROOT / "content/Sounds", type=Path)
    args = parser.parse_args()
    source = json.loads(args.source.read_text())
    rate = source["sampleRate"]
    args.out.mkdir(parents=True, exist_ok=True)
    for name, jingle in source["jingles"].items():
        path = args.out / f"{name}.wav"
        with wave.open(str(path), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(b"".join(struct.pack("<h", s) for s in render(jingle, rate)))
        print(f"wrote {path}")


if __name__ == "__main__":
    main()
