#!/usr/bin/python3
"""Renders the game's music from the scores in content-src/Music.

    /usr/bin/python3 tools/make_music.py [--out DIR] [--stems] [NAME ...]

Each score `content-src/Music/NAME.py` writes one pass of its loop as MIDI (see _band.py there).
This tool plays that pass twice through fluidsynth with Debian's General MIDI soundfont and keeps
the second pass, so the start already carries the reverb and the notes that ring over from the
end, and the loop joins without a seam. The pass is mixed to mono, brought to one loudness and
written as Ogg Vorbis, content/Music/NAME.ogg. --stems writes instead each voice alone (drums,
bass, chords, lead) at the full track's gain, as 16-bit WAV NAME.VOICE.wav, so the voices of a
track can be heard, or analysed, one at a time.
"""
import argparse
import subprocess
import sys
import tempfile
import wave
import zlib
from pathlib import Path

import mido
import numpy as np

ROOT = Path(__file__).resolve().parent.parent
SCORES = ROOT / "content-src/Music"
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 22050
TAIL_SECONDS = 4  # rendered past the second pass, then cut
TARGET_RMS = 0.16  # of full scale, about -16 dBFS
PEAK = 0.9
QUALITY = "1"  # oggenc's scale: about 45 kbit/s for mono 22 kHz


VOICES = ("drums", "bass", "chords", "lead")


def two_passes(score, only):
    """The score's one pass played twice, as a MIDI file; its pass length in ticks."""
    passes = mido.MidiFile(ticks_per_beat=score.ticks_per_beat)
    ends = set()
    for track in score.tracks:
        name = next((m.name for m in track if m.type == "track_name"), "")
        silent = only is not None and name not in only
        messages = [m for m in track if m.type != "end_of_track"]
        end = sum(m.time for m in track)
        ends.add(end)
        out = mido.MidiTrack()
        for repeat in range(2):
            for i, m in enumerate(messages):
                if repeat and i == 0:
                    m = m.copy(time=m.time + end - sum(x.time for x in messages))
                if silent and m.type in ("note_on", "note_off"):
                    m = mido.MetaMessage("marker", text="", time=m.time)
                if repeat and m.type in ("set_tempo", "track_name"):
                    m = mido.MetaMessage("marker", text="", time=m.time)
                out.append(m)
        out.append(mido.MetaMessage("end_of_track", time=0))
        passes.tracks.append(out)
    if len(ends) != 1:
        raise SystemExit("every track of a score must end at the end of its last bar")
    return passes, ends.pop()


def render(score_path, only, work):
    midi_path = work / "score.mid"
    subprocess.run([sys.executable, str(score_path), str(midi_path)], check=True)
    score = mido.MidiFile(midi_path)
    passes, ticks = two_passes(score, only)
    tempo = next(m.tempo for t in score.tracks for m in t if m.type == "set_tempo")
    seconds = mido.tick2second(ticks, score.ticks_per_beat, tempo)
    frames = round(seconds * RATE)
    # A silent pad at the end keeps fluidsynth rendering while the last notes die away.
    pad = mido.MidiTrack([mido.MetaMessage("end_of_track",
                                           time=int(mido.second2tick(2 * seconds + TAIL_SECONDS,
                                                                     passes.ticks_per_beat,
                                                                     tempo)))])
    passes.tracks.append(pad)
    passes.save(work / "passes.mid")
    raw = work / "passes.wav"
    subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.6", "-r", str(RATE), "-F", str(raw),
                    SOUNDFONT, str(work / "passes.mid")], check=True, stdout=subprocess.DEVNULL)
    with wave.open(str(raw)) as w:
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64)
        data = data.reshape(-1, w.getnchannels()).mean(axis=1) / 32768
    return data[frames:2 * frames]


def loudness_gain(mono):
    rms = float(np.sqrt(np.mean(mono ** 2)))
    return min(TARGET_RMS / rms, PEAK / float(np.max(np.abs(mono))))


def write_wav(path, mono):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(np.round(np.clip(mono, -1, 1) * 32767).astype("<i2").tobytes())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=ROOT / "content/Music", type=Path)
    parser.add_argument("--stems", action="store_true", help="write each voice alone as WAV")
    parser.add_argument("names", nargs="*", help="scores to render (default: all)")
    args = parser.parse_args()
    names = args.names or sorted(p.stem for p in SCORES.glob("[A-Z]*.py"))
    args.out.mkdir(parents=True, exist_ok=True)
    for name in names:
        with tempfile.TemporaryDirectory() as tmp:
            work = Path(tmp)
            score = SCORES / f"{name}.py"
            full = render(score, None, work)
            gain = loudness_gain(full)
            if args.stems:
                for voice in VOICES:
                    path = args.out / f"{name}.{voice}.wav"
                    write_wav(path, render(score, {voice}, work) * gain)
                    print(f"wrote {path}")
                continue
            write_wav(work / "pass.wav", full * gain)
            path = args.out / f"{name}.ogg"
            # A fixed stream serial keeps the file the same from the same score.
            serial = zlib.crc32(name.encode()) & 0x7FFFFFFF
            subprocess.run(["oggenc", "-Q", "-q", QUALITY, "--serial", str(serial), "-o", str(path),
                            str(work / "pass.wav")], check=True)
        print(f"wrote {path}")


if __name__ == "__main__":
    main()
