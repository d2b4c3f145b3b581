"""A roadside pine of the snow world, frosted white over blue-green (see _tree.py)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _tree  # noqa: E402

_tree.build("#5E4535", "#DCE9F0", "#9CC3C9")
