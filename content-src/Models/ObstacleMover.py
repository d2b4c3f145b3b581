"""The moving block: an orange sled 1.6 wide, 1.2 high and 0.6 deep that rides the rail on four
dark wheels, with yellow hazard bands and an amber lamp on top; its foot is at the origin."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _common as c  # noqa: E402

c.reset()
orange = c.material("Orange", "#E67E22")
yellow = c.material("Yellow", "#F4D03F")
dark = c.material("Dark", "#2C3E50")
lamp = c.material("Lamp", "#F39C12")
c.finish(c.box("Chassis", (1.6, 0.56, 0.16), (0, 0, 0.2)), dark, bevel=0.04)
for i, x in enumerate((-0.55, 0.55)):
    for j, y in enumerate((-0.2, 0.2)):
        c.finish(c.cylinder(f"Wheel{i}{j}", 0.12, 0.1, (x, y, 0.12), vertices=14,
                            rotation=(1.5708, 0, 0)), dark, bevel=0.02)
c.finish(c.box("Body", (1.5, 0.5, 0.78), (0, 0, 0.67)), orange, bevel=0.08)
for i, z in enumerate((0.5, 0.84)):
    c.finish(c.box(f"Band{i}", (1.54, 0.54, 0.1), (0, 0, z)), yellow, bevel=0.025)
c.finish(c.cylinder("LampBase", 0.1, 0.05, (0, 0, 1.085), vertices=12), dark)
c.finish(c.sphere("Lamp", 0.09, (0, 0, 1.11), segments=12, rings=6), lamp)
c.export()
