"""A low round bush of three overlapping green balls, about 1.1 high and 2 wide."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _common as c  # noqa: E402

c.reset()
green = c.material("Bush", "#62B84E")
dark = c.material("BushShade", "#4A9A3F")
c.finish(c.sphere("Middle", 0.65, (0, 0, 0.5), segments=10, rings=6), green)
c.finish(c.sphere("Left", 0.5, (-0.6, 0.1, 0.38), segments=10, rings=6), dark)
c.finish(c.sphere("Right", 0.48, (0.58, -0.1, 0.36), segments=10, rings=6), green)
c.export()
