#!/usr/bin/env python3
"""Synthesises the game's sounds from content-src/Sounds/Sounds.json.

    python3 tools/synth_sounds.py [--source FILE] [--out DIR]

Every sound is written as 16-bit mono PCM WAV to content/Sounds/<Name>.wav. A sound is
"layers" mixed together, each one tone or noise burst:

    {"part": "transient" | "body" | "tail",   what the layer does for the sound (below)
     "wave": "sine" | "square" | "triangle" | "noise",
     "start": 0.0, "seconds": 0.05, "volume": 0.5,
     "pitch": "E6" or Hz, "to": note or Hz,   a glide from pitch to `to` over the layer
     "attack": 0.002,                         seconds of rise
     "decay": 0.02,                           time constant of the fall after it; none: held
     "smooth": 0.8}                           noise only: low-pass, nearer 1 is darker

A layer with "notes", a list of [note, seconds], instead plays those notes one after another
from its start, each note a layer of its own with the layer's wave and envelope (the jingles).
Every sound has all three parts: a transient that makes its start sharp, a body that carries
its pitch, and a tail that lets it ring out. A sound's own "volume" scales the mix, which is
clipped to full scale. Noise comes from a
generator seeded with the effect's "seed", so the output depends only on the source and the
shipped files can be checked against it.
"""
import argparse
import json
import math
import random
import struct
import wave
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
TAIL = 0.003  # seconds of fade at the end of every layer, so none stops with a click


def frequency(note):
    if isinstance(note, (int, float)):
        return float(note)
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


PARTS = {"transient", "body", "tail"}


def envelope(layer, t, left):
    attack = layer.get("attack", 0.0)
    level = min(1.0, t / attack) if attack > 0 else 1.0
    if "decay" in layer and t > attack:
        level *= math.exp(-(t - attack) / layer["decay"])
    return level * min(1.0, left / TAIL)


def render_layer(layer, rate, rng, mix):
    count = int(layer["seconds"] * rate)
    first = int(layer.get("start", 0.0) * rate)
    kind = layer["wave"]
    f0 = frequency(layer.get("pitch", 440))
    f1 = frequency(layer.get("to", f0))
    smooth = layer.get("smooth", 0.0)
    phase, noise = 0.0, 0.0
    for i in range(count):
        t = i / rate
        if kind == "noise":
            noise = smooth * noise + (1 - smooth) * rng.uniform(-1.0, 1.0)
            value = noise
        else:
            value = oscillator(kind, phase)
            phase = (phase + f0 * (f1 / f0) ** (i / count) / rate) % 1.0
        mix[first + i] += layer.get("volume", 1.0) * envelope(layer, t, (count - i) / rate) * value


def expand(layers):
    """The layers with every "notes" layer turned into one layer per note."""
    out = []
    for layer in layers:
        start = layer.get("start", 0.0)
        for note, seconds in layer.get("notes", []):
            out.append({**layer, "pitch": note, "start": start, "seconds": seconds})
            out[-1].pop("notes")
            start += seconds
        if "notes" not in layer:
            out.append(layer)
    return out


def render_effect(name, effect, rate):
    missing = PARTS - {layer.get("part") for layer in effect["layers"]}
    if missing:
        raise SystemExit(f"{name}: no {', '.join(sorted(missing))} layer")
    rng = random.Random(effect.get("seed", 0))
    layers = expand(effect["layers"])
    length = max(int((l.get("start", 0.0) + l["seconds"]) * rate) for l in layers)
    mix = [0.0] * length
    for layer in layers:
        render_layer(layer, rate, rng, mix)
    gain = effect.get("volume", 1.0)
    return [int(32767 * max(-1.0, min(1.0, gain * v))) for v in mix]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=ROOT / "content-src/Sounds/Sounds.json", type=Path)
    parser.add_argument("--out", default=ROOT / "content/Sounds", type=Path)
    args = parser.parse_args()
    source = json.loads(args.source.read_text())
    rate = source["sampleRate"]
    args.out.mkdir(parents=True, exist_ok=True)
    for name, sound in source["sounds"].items():
        samples = render_effect(name, sound, rate)
        path = args.out / f"{name}.wav"
        with wave.open(str(path), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(b"".join(struct.pack("<h", s) for s in samples))
        print(f"wrote {path}")


if __name__ == "__main__":
    main()
