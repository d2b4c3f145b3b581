"""A low round bush of the meadow, green (see _bush.py)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _bush  # noqa: E402

_bush.build("#62B84E", "#4A9A3F")
