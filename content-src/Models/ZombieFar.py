"""The crowd walker's distant level of detail (see _zombie.py)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _zombie  # noqa: E402

_zombie.build(far=True)
