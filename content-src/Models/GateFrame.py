"""The bar across a gate's top: one unit long along x, so a template scales it to the gate's
width; it sits on the posts' caps."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _common as c  # noqa: E402

c.reset()
bar = c.material("Bar", "#ECF0F1")
c.finish(c.cylinder("Bar", 0.07, 1.0, (0, 0, 0), vertices=12, rotation=(0, math.pi / 2, 0)), bar)
c.export()
