"""A low round bush of the autumn world, red-brown (see _bush.py)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _bush  # noqa: E402

_bush.build("#C0582F", "#94402A")
