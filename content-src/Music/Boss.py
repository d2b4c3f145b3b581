"""The boss's music, from the boss's approach through the result: heavy and fast in D minor,
160 bpm, 44 bars (66 s), distorted power chords, picked bass and a saw-wave lead."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from _band import Song  # noqa: E402

STOMP = {"kick": "x.x...x.x.x...x.", "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.x."}
DOUBLE = {"kick": "xxxxxxxxxxxxxxxx", "snare": "....x.......x...", "ride": "x.x.x.x.x.x.x.x."}
TOMS = {"kick": "x.....x.x.......", "tomlow": "x..x..x.....x...", "tommid": "....x.....x.....",
        "hat": "..x...x...x...x."}

song = Song(bpm=160, key="D minor", programs={"bass": 34, "chords": 30, "lead": 81}, seed=37)
song.section(["D5", "D5", "Bb5", "C5"], drums=TOMS,
             bass="R.R.R...R.R.R...", comp="x.x.x...x.x.x...", lead="x-------x-------",
             comp_octave=50, lead_rest_bars=(0, 1))
song.section(["Dm", "Bb", "C", "Am", "Dm", "Bb", "Gm", "A"], drums=STOMP,
             bass="RRR.RRR.RR.RR.5.", comp="x-.x-.x-x-.x-.x.", lead="x-x-x.x.x-x-xxx.",
             comp_octave=50)
song.section(["Gm", "Dm", "Bb", "A", "Gm", "Dm", "Eb", "A"], drums=DOUBLE,
             bass="RRRRRRRRRRRRRRRR", comp="x---x---x---x-x-", lead="x-xxx-x-x-xxx---",
             comp_octave=50)
song.section(["Dm", "C", "Bb", "A", "Dm", "C", "Bb", "A"], drums=TOMS,
             bass="R...R...5...R...", comp="x-------x-------", lead="x---x-x-x---xxxx",
             comp_octave=50)
song.section(["Dm", "Bb", "C", "Am", "Gm", "Bb", "C", "A"], drums=DOUBLE,
             bass="RRR.RRR.RR.RR.5.", comp="x.x.x.x.x.x.x.x.", lead="xxxxx-x-xxxxx-x-",
             comp_octave=50)
song.section(["Gm", "A", "Dm", "Dm", "Bb", "C", "A", "A"], drums=STOMP,
             bass="R.R.R.R.5.5.8.R.", comp="x-x-x-x-x-x-x-x-", lead="x---x---x-x-x---",
             comp_octave=50)
song.save(sys.argv[1])
