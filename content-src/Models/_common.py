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


# ---- skinned models -------------------------------------------------------------------------

FPS = 30


def armature(name, bones):
    """An armature of (bone, head, tail, parent) in order, parents first."""
    bpy.ops.object.armature_add(enter_editmode=True, location=(0, 0, 0))
    arm = bpy.context.object
    arm.name = name
    arm.data.name = name
    eb = arm.data.edit_bones
    eb.remove(eb[0])
    for bone, head, tail, parent in bones:
        b = eb.new(bone)
        b.head, b.tail = head, tail
        if parent:
            b.parent = eb[parent]
    bpy.ops.object.mode_set(mode="OBJECT")
    return arm


def bind(arm, parts, name="Mesh"):
    """Joins the parts, given as (object, bone), into one mesh skinned to `arm`, each part moving
    rigidly with its bone (one joint per vertex, as the crowd shader reads them)."""
    objs = []
    for obj, bone in parts:
        bpy.ops.object.select_all(action="DESELECT")
        obj.select_set(True)
        bpy.context.view_layer.objects.active = obj
        for mod in list(obj.modifiers):
            bpy.ops.object.modifier_apply(modifier=mod.name)
        group = obj.vertex_groups.new(name=bone)
        group.add([v.index for v in obj.data.vertices], 1.0, "REPLACE")
        objs.append(obj)
    bpy.ops.object.select_all(action="DESELECT")
    for obj in objs:
        obj.select_set(True)
    bpy.context.view_layer.objects.active = objs[0]
    bpy.ops.object.join()
    mesh = bpy.context.object
    mesh.name = name
    mod = mesh.modifiers.new("Armature", "ARMATURE")
    mod.object = arm
    mesh.parent = arm
    return mesh


def clip(arm, name, frames, keys):
    """An action of `frames` frames at FPS, keyed as {frame: {bone: {"rot": (x, y, z) degrees,
    "loc": (x, y, z)}}}, pushed to an NLA track of its name so the exporter writes it apart."""
    if arm.animation_data is None:
        arm.animation_data_create()
    act = bpy.data.actions.new(name)
    arm.animation_data.action = act
    for pb in arm.pose.bones:
        pb.rotation_mode = "XYZ"
    for frame in sorted(keys):
        for bone, pose in keys[frame].items():
            pb = arm.pose.bones[bone]
            pb.rotation_euler = [math.radians(a) for a in pose.get("rot", (0, 0, 0))]
            pb.location = pose.get("loc", (0, 0, 0))
            pb.keyframe_insert("rotation_euler", frame=frame)
            pb.keyframe_insert("location", frame=frame)
    for pb in arm.pose.bones:
        pb.rotation_euler = (0, 0, 0)
        pb.location = (0, 0, 0)
    act.frame_range = (0, frames)
    track = arm.animation_data.nla_tracks.new()
    track.name = name
    track.strips.new(name, 0, act)
    arm.animation_data.action = None


def export_skinned():
    bpy.context.scene.render.fps = FPS
    bpy.ops.export_scene.gltf(filepath=out_path(), export_format="GLB", export_apply=True,
                              export_yup=True, export_texcoords=False, export_colors=False,
                              export_animations=True, export_skins=True, export_nla_strips=True,
                              export_force_sampling=True, export_def_bones=False,
                              export_cameras=False, export_lights=False)
