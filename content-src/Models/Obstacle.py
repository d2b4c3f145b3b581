"""The road block: a red barrier 2 wide, 1.2 high and 0.6 deep standing on the road, with white
warning bands and dark feet."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _common as c  # noqa: E402

c.reset()
red = c.material("Red", "#E74C3C")
white = c.material("White", "#F8F9F9")
dark = c.material("Dark", "#2C3E50")
c.finish(c.box("Body", (1.9, 0.5, 1.0), (0, 0, 0.65)), red, bevel=0.08)
for i, z in enumerate((0.45, 0.85)):
    c.finish(c.box(f"Band{i}", (1.94, 0.54, 0.14), (0, 0, z)), white, bevel=0.03)
for i, x in enumerate((-0.7, 0.7)):
    c.finish(c.box(f"Foot{i}", (0.4, 0.6, 0.15), (x, 0, 0.075)), dark, bevel=0.03)
c.export()
