#!/usr/bin/python3
"""Checks the shipped music against its scores and analyses what it sounds like.

    /usr/bin/python3 tests/content/check_music.py WORKDIR

For every score in content-src/Music the track is rendered again (tools/make_music.py) and must
sound as the shipped content/Music file does; the shipped file must be at least a minute before
it repeats, join its end to its start without a seam, and carry all four voices of the band, each
rendered alone and each where the band plays it: bass lowest, then the chords, then the lead, and
the drums as struck noise.
"""
import subprocess
import sys
from pathlib import Path

import numpy as np

ROOT = Path(__file__).resolve().parents[2]
sys.dont_write_bytecode = True  # the imports below would leave caches in the tree
sys.path.insert(0, str(ROOT / "tools"))
from sound_picture import read_mono, spectrum_frames  # noqa: E402

VOICES = ("drums", "bass", "chords", "lead")
MIN_LOOP_SECONDS = 60.0
failures = []


def check(ok, message):
    if not ok:
        failures.append(message)
    print(("ok   " if ok else "FAIL ") + message)


def snr_db(reference, other):
    noise = np.mean((reference - other) ** 2)
    return 10 * np.log10(np.mean(reference ** 2) / max(noise, 1e-20))


def band_features(samples, rate, hop_seconds=0.1):
    """Log energies in 24 log-spaced bands from 40 Hz, one row per hop."""
    mags = spectrum_frames(samples, int(rate * hop_seconds)) ** 2
    freqs = np.fft.rfftfreq(1024, 1 / rate)
    edges = 40 * (rate / 2 / 40) ** (np.arange(25) / 24)
    bands = [mags[:, (freqs >= a) & (freqs < b)].sum(axis=1) for a, b in zip(edges, edges[1:])]
    return np.log10(np.stack(bands, axis=1) + 1e-9)


def nearest_repeat(samples, rate):
    """The smallest difference between the track and itself shifted round by 0.5 s up to its
    length less 0.5 s, relative to the track's own spread; near 0 would be a repeat."""
    features = band_features(samples, rate)
    spread = np.mean(np.abs(features - features.mean(axis=0)))
    shifts = range(5, len(features) - 5)
    return min(np.mean(np.abs(features - np.roll(features, s, axis=0))) for s in shifts) / spread


def centroid(samples, rate):
    power = np.sum(spectrum_frames(samples, 2048) ** 2, axis=0)
    freqs = np.fft.rfftfreq(1024, 1 / rate)
    return float(np.sum(power * freqs) / np.sum(power))


def check_track(name, work):
    shipped, rate = read_mono(ROOT / f"content/Music/{name}.ogg")
    fresh, _ = read_mono(work / f"{name}.ogg")
    seconds = len(shipped) / rate
    check(len(fresh) == len(shipped) and snr_db(fresh, shipped) > 30,
          f"{name}: the shipped file is what its score gives")
    check(seconds >= MIN_LOOP_SECONDS, f"{name}: {seconds:.1f} s long")
    repeat = nearest_repeat(shipped, rate)
    check(repeat > 0.3, f"{name}: nothing repeats before the end (nearest shift {repeat:.2f})")
    steps = np.abs(np.diff(shipped))
    seam = abs(shipped[0] - shipped[-1])
    edge = int(0.05 * rate)
    rms = np.sqrt(np.mean(shipped ** 2))
    ends = [np.sqrt(np.mean(part ** 2)) / rms for part in (shipped[:edge], shipped[-edge:])]
    check(seam <= np.percentile(steps, 99.9) and min(ends) > 0.2,
          f"{name}: the end runs on into the start (step {seam:.4f}, edges {ends[0]:.2f} "
          f"and {ends[1]:.2f} of the track's level)")

    subprocess.run([sys.executable, str(ROOT / "tools/make_music.py"), "--stems", "--out",
                    str(work), name], check=True, stdout=subprocess.DEVNULL)
    stems = {voice: read_mono(work / f"{name}.{voice}.wav")[0] for voice in VOICES}
    window = int(4 * rate)  # each voice plays in at least three of every four 4-second spans
    for voice, stem in stems.items():
        spans = [stem[i:i + window] for i in range(0, len(stem) - window + 1, window)]
        playing = np.mean([np.sqrt(np.mean(s ** 2)) > 0.05 * rms for s in spans])
        level = 20 * np.log10(np.sqrt(np.mean(stem ** 2)) / rms)
        check(playing >= 0.75,
              f"{name}: the {voice} play in {playing:.0%} of the track, at {level:.1f} dB")
    check(snr_db(shipped, sum(stems.values())) > 12,
          f"{name}: the track is the four voices together")
    heard = {v: centroid(s, rate) for v, s in stems.items() if v != "drums"}
    check(heard["bass"] < min(heard["chords"], heard["lead"]),
          f"{name}: the bass ({heard['bass']:.0f} Hz) sits below the chords "
          f"({heard['chords']:.0f} Hz) and the lead ({heard['lead']:.0f} Hz)")
    drums = spectrum_frames(stems["drums"], 1024) ** 2
    high = drums[:, np.fft.rfftfreq(1024, 1 / rate) > 4000].sum() / drums.sum()
    check(high > 0.02, f"{name}: the drums reach above 4 kHz ({high:.1%} of their energy)")


def main():
    work = Path(sys.argv[1])
    subprocess.run([sys.executable, str(ROOT / "tools/make_music.py"), "--out", str(work)],
                   check=True, stdout=subprocess.DEVNULL)
    names = sorted(p.stem for p in (ROOT / "content-src/Music").glob("[A-Z]*.py"))
    check(len(names) >= 3, f"{len(names)} tracks")
    for name in names:
        check_track(name, work)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
