"""The coin: a bevelled gold disc with a raised lighter face, 0.7 across and facing the road."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _common as c  # noqa: E402

c.reset()
gold = c.material("Gold", "#F4D03F")
shine = c.material("Shine", "#FCE98A")
upright = (math.pi / 2, 0, 0)  # the disc's axis along the direction of travel
c.finish(c.cylinder("Rim", 0.35, 0.14, (0, 0, 0), rotation=upright), gold, bevel=0.03)
c.finish(c.cylinder("Face", 0.24, 0.17, (0, 0, 0), rotation=upright), shine, bevel=0.02)
c.export()
