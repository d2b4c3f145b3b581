"""A desert cactus: a rounded green column about 2.6 high with two raised arms, standing on its
origin."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _common as c  # noqa: E402

c.reset()
green = c.material("Cactus", "#4E9A5A")
light = c.material("CactusLight", "#6DB872")
c.finish(c.cylinder("Column", 0.32, 2.3, (0, 0, 1.15), vertices=10), green, bevel=0.08)
c.finish(c.sphere("Top", 0.32, (0, 0, 2.3), segments=10, rings=6), green)
for side, height, reach in ((-1, 1.1, 0.7), (1, 1.5, 0.6)):
    c.finish(c.cylinder(f"Elbow{side}", 0.18, reach, (side * reach / 2, 0, height), vertices=8,
                        rotation=(0, 1.5708, 0)), light, bevel=0.05)
    c.finish(c.cylinder(f"Arm{side}", 0.18, 0.8, (side * reach, 0, height + 0.4), vertices=8),
             light, bevel=0.05)
    c.finish(c.sphere(f"ArmTop{side}", 0.18, (side * reach, 0, height + 0.8), segments=8, rings=5),
             light)
c.export()
