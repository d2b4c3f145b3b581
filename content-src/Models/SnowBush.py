"""A low round bush of the snow world, under snow (see _bush.py)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _bush  # noqa: E402

_bush.build("#EEF4F8", "#C9DCE6")
