"""The run's music, from PLAY to the boss: driving rock in A minor, 150 bpm, 40 bars (64 s),
synth strings, synth bass and a square-wave lead."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from _band import Song  # noqa: E402

BEAT = {"kick": "x.......x.x.....", "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.x."}
DRIVE = {"kick": "x...x...x...x...", "snare": "....x.......x..o", "hat": "xoxoxoxoxoxoxoxo"}
HALF = {"kick": "x.........x.....", "snare": "........x.......", "ride": "x.x.x.x.x.x.x.x."}

song = Song(bpm=150, key="A minor", programs={"bass": 38, "chords": 50, "lead": 80}, seed=23)
song.section(["Am", "Am", "F", "G"], drums=HALF,
             bass="R.......R.......", comp="x-------x-------", lead="x---x---x-x-x---",
             lead_rest_bars=(0, 1))
song.section(["Am", "F", "C", "G", "Am", "F", "C", "E"], drums=BEAT,
             bass="R.R.R.R.5.5.8.R.", comp="x.x.x.x.x.x.x.x.", lead="x-x.x-x.x-x-x...")
song.section(["F", "G", "Am", "Am", "F", "G", "E", "E"], drums=DRIVE,
             bass="RRRRRRRR55558888", comp="x-.xx-.xx-.xx-.x", lead="x-xxx-x.x-xxx-x.")
song.section(["Dm", "Am", "Dm", "E", "Dm", "Am", "F", "E"], drums=HALF,
             bass="R.....R.5.....8.", comp="x---x---x---x---", lead="x---x-x-x---x-x-")
song.section(["Am", "F", "C", "G", "F", "G", "Am", "E"], drums=DRIVE,
             bass="R.R.R.R.5.5.8.R.", comp="x.x.x.x.x.x.x.x.", lead="xxx-x-xxx-x-x-xx")
song.section(["F", "G", "Am", "E"], drums=BEAT,
             bass="R.R.R.R.5.5.8.R.", comp="x-x-x-x-x-x-x-x-", lead="x-x-x-x-x---x---")
song.save(sys.argv[1])
