"""A gate post: a white pole 3 high on a dark base with a bright ball on top; its foot is at
the origin."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _common as c  # noqa: E402

c.reset()
pole = c.material("Pole", "#ECF0F1")
base = c.material("Base", "#34495E")
cap = c.material("Cap", "#F1C40F")
c.finish(c.cylinder("Pole", 0.1, 2.8, (0, 0, 1.45), vertices=12), pole)
c.finish(c.cylinder("Base", 0.17, 0.16, (0, 0, 0.08), vertices=12), base, bevel=0.03)
c.finish(c.sphere("Cap", 0.15, (0, 0, 2.88)), cap)
c.export()
