"""A round pond of radius 1 (the stages scale it), a fan of small triangles that PolyWave
turns into heaving facets. Flat on the ground; the wave lifts it."""
import os
import sys

import bpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _common as c  # noqa: E402

c.reset()
water = c.material("Water", "#3E8ED0")
bpy.ops.mesh.primitive_circle_add(vertices=20, radius=1.0, fill_type="TRIFAN", location=(0, 0, 0))
pond = bpy.context.object
pond.name = "Pond"
bpy.ops.object.mode_set(mode="EDIT")
bpy.ops.mesh.select_all(action="SELECT")
bpy.ops.mesh.subdivide(number_cuts=3)
bpy.ops.mesh.quads_convert_to_tris()
bpy.ops.object.mode_set(mode="OBJECT")
pond.data.materials.append(water)
c.export()
