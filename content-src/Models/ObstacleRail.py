"""The moving block's rail: a dark sleeper strip 0.5 deep with two bright steel rails on it,
1 long along x and centred on it, the rails' tops 0.03 above the origin; the obstacle stretches it along x to its range, so
every part runs the whole length and keeps its section."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _common as c  # noqa: E402

c.reset()
bed = c.material("Bed", "#5D6D7E")
steel = c.material("Steel", "#D5DBDB")
c.finish(c.box("Bed", (1.0, 0.5, 0.03), (0, 0, -0.035)), bed, bevel=0.008)
for i, y in enumerate((-0.2, 0.2)):
    c.finish(c.box(f"Rail{i}", (1.0, 0.06, 0.05), (0, y, 0.005)), steel, bevel=0.012)
c.export()
