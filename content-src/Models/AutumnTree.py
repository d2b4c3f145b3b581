"""A roadside pine of the autumn world, in rust and amber (see _tree.py)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _tree  # noqa: E402

_tree.build("#7A4A2A", "#C8562A", "#E8A23A")
