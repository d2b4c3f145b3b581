"""The roadside pine of every world: a trunk under three stacked cones, about 4.2 high, standing
on its origin; each world's script gives its colours."""
import bpy

import _common as c


def build(bark_hex, leaves_hex, light_leaves_hex):
    c.reset()
    bark = c.material("Bark", bark_hex)
    leaves = c.material("Leaves", leaves_hex)
    light_leaves = c.material("LightLeaves", light_leaves_hex)
    c.finish(c.cylinder("Trunk", 0.18, 1.2, (0, 0, 0.6), vertices=8), bark)
    for i, (radius, depth, z, mat) in enumerate(((1.3, 1.8, 1.8, leaves), (1.0, 1.5, 2.7, light_leaves),
                                                 (0.65, 1.2, 3.6, leaves))):
        bpy.ops.mesh.primitive_cone_add(vertices=10, radius1=radius, radius2=0, depth=depth,
                                        location=(0, 0, z))
        bpy.context.object.name = f"Crown{i}"
        c.finish(bpy.context.object, mat, smooth_angle=60)
    c.export()
