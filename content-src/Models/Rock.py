"""A grey boulder, squashed and leaning, about 0.9 high and 1.6 wide, half sunk into the
ground."""
import os
import sys

import bpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _common as c  # noqa: E402

c.reset()
stone = c.material("Stone", "#9DA5AE")
bpy.ops.mesh.primitive_ico_sphere_add(subdivisions=1, radius=0.8, location=(0, 0, 0.3))
rock = bpy.context.object
rock.name = "Rock"
rock.scale = (1.0, 0.75, 0.75)
rock.rotation_euler = (0.2, 0.1, 0.5)
bpy.ops.object.transform_apply(location=False, rotation=True, scale=True)
c.finish(rock, stone, smooth_angle=35)
c.export()
