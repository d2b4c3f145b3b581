#!/usr/bin/python3
"""Draws a sound file's spectrogram as a PNG: time across, frequency up on a log scale.

    /usr/bin/python3 tools/sound_picture.py IN.(wav|ogg) OUT.png [--seconds FROM TO] [--height PX]

Ogg Vorbis is decoded with oggdec first. Level runs from black (-80 dB below the loudest cell)
through blue, red and yellow to white; a grey tick marks every second along the bottom and a
line every octave from 55 Hz up.
"""
import argparse
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

import numpy as np

sys.dont_write_bytecode = True  # the import below would leave a cache in tools/
sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_ui_skin import png  # noqa: E402

WINDOW = 1024
LOW_HZ = 40.0
FLOOR_DB = -80.0
PALETTE = np.array([[0, 0, 0], [30, 20, 120], [180, 30, 90], [250, 170, 20], [255, 255, 255]],
                   dtype=np.float64)


def read_mono(path):
    """The file's samples as floats in -1..1 (channels averaged) and its rate."""
    path = Path(path)
    with tempfile.TemporaryDirectory() as tmp:
        if path.suffix == ".ogg":
            decoded = Path(tmp) / "decoded.wav"
            subprocess.run(["oggdec", "-Q", "-o", str(decoded), str(path)], check=True)
            path = decoded
        with wave.open(str(path)) as w:
            data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64)
            return data.reshape(-1, w.getnchannels()).mean(axis=1) / 32768, w.getframerate()


def spectrum_frames(samples, hop):
    """Magnitudes of Hann-windowed frames, one row per hop."""
    count = max(1, (len(samples) - WINDOW) // hop + 1)
    index = np.arange(WINDOW)[None, :] + hop * np.arange(count)[:, None]
    frames = np.pad(samples, (0, WINDOW))[index] * np.hanning(WINDOW)
    return np.abs(np.fft.rfft(frames, axis=1))


def colour(level):
    """0..1 to RGB along the palette."""
    x = np.clip(level, 0, 1) * (len(PALETTE) - 1)
    i = np.minimum(x.astype(int), len(PALETTE) - 2)
    t = (x - i)[..., None]
    return PALETTE[i] * (1 - t) + PALETTE[i + 1] * t


def draw(samples, rate, height, pixels_per_second=40):
    hop = max(1, rate // pixels_per_second)
    mags = spectrum_frames(samples, hop)
    db = 20 * np.log10(mags + 1e-9)
    db -= db.max()
    bins = np.fft.rfftfreq(WINDOW, 1 / rate)
    top = rate / 2
    rows = LOW_HZ * (top / LOW_HZ) ** (np.arange(height)[::-1] / (height - 1))
    column = np.interp(np.log(rows), np.log(np.maximum(bins, 1)), np.arange(len(bins)))
    image = db[:, np.round(column).astype(int)].T  # height x time
    rgb = colour((image - FLOOR_DB) / -FLOOR_DB)
    for octave in LOW_HZ * 2 ** np.arange(0, 12):
        if octave < top:
            y = int(round((height - 1) * (1 - np.log(octave / LOW_HZ) / np.log(top / LOW_HZ))))
            rgb[y, ::4] = [90, 90, 90]
    rgb[-6:, ::pixels_per_second] = [160, 160, 160]
    alpha = np.full(rgb.shape[:2] + (1,), 255.0)
    return np.concatenate([rgb, alpha], axis=2).astype(np.uint8)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("sound", type=Path)
    parser.add_argument("out", type=Path)
    parser.add_argument("--seconds", nargs=2, type=float, metavar=("FROM", "TO"))
    parser.add_argument("--height", type=int, default=256)
    args = parser.parse_args()
    samples, rate = read_mono(args.sound)
    if args.seconds:
        samples = samples[int(args.seconds[0] * rate):int(args.seconds[1] * rate)]
    args.out.write_bytes(png(draw(samples, rate, args.height)))
    print(f"wrote {args.out}")


if __name__ == "__main__":
    main()
