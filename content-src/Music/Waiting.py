"""The waiting music, under the title and before PLAY: an easy shuffle in C major, 100 bpm,
28 bars (67.2 s), electric piano chords, finger bass and a vibraphone lead."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from _band import Song  # noqa: E402

SOFT = {"kick": "x.....x...x.....", "snare": "....o.......o...", "hat": "x.o.x.o.x.o.x.oo"}
LIFT = {"kick": "x.....x.x.x.....", "clap": "....x.......x...", "hat": "xoxoxoxoxoxoxoxo"}

song = Song(bpm=100, key="C major", programs={"bass": 33, "chords": 4, "lead": 11}, seed=11)
song.section(["C", "Am", "F", "G", "C", "Am", "Dm7", "G"], drums=SOFT,
             bass="R.....5.8...5...", comp="x-..x-..x-..x-..", lead="x-.x..x-x-..x...")
song.section(["F", "G", "Em", "Am", "F", "G", "C", "C"], drums=LIFT,
             bass="R..R..5.R..8.5..", comp="..x-..x-..x-..x-", lead="x-x-x.x.x---x-x.")
song.section(["Am", "F", "C", "G", "Am", "F", "Dm7", "G"], drums=SOFT,
             bass="R.....5.8...5.3.", comp="x-..x-.xx-..x-..", lead="..x-x-x...x-x-x-",
             lead_rest_bars=(7,))
song.section(["Fmaj7", "Em7", "Dm7", "G7"], drums=LIFT,
             bass="R.R...5.R.R...8.", comp="x---x---x---x---", lead="x---x-x-x---..x.")
song.save(sys.argv[1])
