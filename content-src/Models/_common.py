"""Shared by the model scripts: a clean scene, palette materials, smooth-shaded parts and the
glTF binary export. Blender's z is up and its -y is the model's front; the engine sees x as
is, y up and the front along +z once the exporter turns the axes."""
import math
import sys

import bpy


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def out_path():
    """The file to write, given after `--` on Blender's command line."""
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    if len(args) != 1:
        raise SystemExit("usage: blender -b --factory-startup -P script.py -- OUT.glb")
    return args[0]


def _linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def material(name, hex_srgb):
    """A flat palette colour, written as the sRGB text the templates use."""
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    rgb = [int(hex_srgb[i:i + 2], 16) / 255 for i in (1, 3, 5)]
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = [_linear(c) for c in rgb] + [1.0]
    bsdf.inputs["Roughness"].default_value = 0.6
    return m


def finish(obj, mat, bevel=0.0, segments=2, smooth_angle=40):
    """Gives a part its material, rounded edges and smooth shading below `smooth_angle`."""
    obj.data.materials.append(mat)
    if bevel > 0:
        mod = obj.modifiers.new("Bevel", "BEVEL")
        mod.width = bevel
        mod.segments = segments
        mod.limit_method = "ANGLE"
    for p in obj.data.polygons:
        p.use_smooth = True
    obj.data.use_auto_smooth = True
    obj.data.auto_smooth_angle = math.radians(smooth_angle)
    return obj


def cylinder(name, radius, depth, location, vertices=24, rotation=(0, 0, 0)):
    bpy.ops.mesh.primitive_cylinder_add(vertices=vertices, radius=radius, depth=depth,
                                        location=location, rotation=rotation)
    bpy.context.object.name = name
    return bpy.context.object


def box(name, size, location):
    bpy.ops.mesh.primitive_cube_add(size=1, location=location)
    obj = bpy.context.object
    obj.name = name
    obj.scale = size
    bpy.ops.object.transform_apply(scale=True)
    return obj


def sphere(name, radius, location, segments=16, rings=8):
    bpy.ops.mesh.primitive_uv_sphere_add(segments=segments, ring_count=rings, radius=radius,
                                         location=location)
    bpy.context.object.name = name
    return bpy.context.object


def export():
    bpy.ops.export_scene.gltf(filepath=out_path(), export_format="GLB", export_apply=True,
                              export_yup=True, export_texcoords=False, export_colors=False,
                              export_animations=False, export_cameras=False, export_lights=False)
