"""The vehicle's form 2 (see _vehicle.py)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _vehicle  # noqa: E402

_vehicle.build(2)
