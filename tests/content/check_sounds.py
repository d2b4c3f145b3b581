#!/usr/bin/python3
"""Checks that no two of the shipped effects sound alike.

    /usr/bin/python3 tests/content/check_sounds.py

Each effect in content/Sounds is turned into a picture of its first 0.6 s: the level in 24
bands from 80 Hz up, every 12 ms, in dB over the loudest 20 dB of the sound. Two effects whose
pictures correlate by 0.7 or more are alike: the same rise and fall in the same bands, as the
old plus gate and coin chime were (0.79).
"""
import itertools
import sys
from pathlib import Path

import numpy as np

ROOT = Path(__file__).resolve().parents[2]
sys.dont_write_bytecode = True  # the import below would leave a cache in tools/
sys.path.insert(0, str(ROOT / "tools"))
from sound_picture import read_mono, spectrum_frames  # noqa: E402

SECONDS, HOP, BANDS, RANGE_DB = 0.6, 256, 24, 20
ALIKE = 0.7


def picture(path):
    samples, rate = read_mono(path)
    count = int(SECONDS * rate)
    samples = np.pad(samples[:count], (0, max(0, count - len(samples))))
    power = spectrum_frames(samples, HOP)[: (count - 1024) // HOP + 1] ** 2
    freqs = np.fft.rfftfreq(1024, 1 / rate)
    edges = 80 * (rate / 2 / 80) ** (np.arange(BANDS + 1) / BANDS)
    bands = np.stack([power[:, (freqs >= a) & (freqs < b)].sum(axis=1)
                      for a, b in zip(edges, edges[1:])], axis=1)
    db = 10 * np.log10(bands + 1e-12)
    level = np.clip(db - db.max() + RANGE_DB, 0, None).ravel()
    return level - level.mean()


def main():
    pictures = {p.stem: picture(p) for p in sorted((ROOT / "content/Sounds").glob("*.wav"))}
    worst = []
    for (a, u), (b, v) in itertools.combinations(pictures.items(), 2):
        worst.append((float(u @ v / np.linalg.norm(u) / np.linalg.norm(v)), a, b))
    worst.sort(reverse=True)
    for c, a, b in worst[:5]:
        print(f"{'FAIL' if c >= ALIKE else 'ok  '} {a} and {b}: {c:.2f}")
    print(f"{len(pictures)} effects, {len(worst)} pairs")
    sys.exit(1 if worst[0][0] >= ALIKE else 0)


if __name__ == "__main__":
    main()
