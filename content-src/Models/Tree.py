"""A roadside pine of the meadow, green (see _tree.py)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _tree  # noqa: E402

_tree.build("#8A5A33", "#3D9B4A", "#5DBB55")
