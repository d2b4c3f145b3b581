"""The boss: a hulking purple brute 1.8 tall at the origin (the template scales it by 2.4), with
heavy shoulders, horns, glowing eyes and big fists. Bones Hips, Spine, Head, Jaw, arms and legs;
clips Idle (1.6 s, looping: it breathes and sways), Shout (0.8 s: rears back with its arms up
and its jaw open) and Dead (0.6 s: falls backwards)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _common as c  # noqa: E402

c.reset()
hide = c.material("Hide", "#7B4BB5")
dark = c.material("Dark", "#4A2A75")
belly = c.material("Belly", "#B08BD9")
horn = c.material("Horn", "#F4E9D8")
eye = c.material("Eye", "#FF5A36")
mouth = c.material("Mouth", "#2B1030")

HIP, SHOULDER = 0.8, 1.42
arm = c.armature("Boss", [
    ("Hips", (0, 0, HIP), (0, 0, 1.0), None),
    ("Spine", (0, 0, 1.0), (0, 0, 1.4), "Hips"),
    ("Head", (0, -0.05, 1.5), (0, -0.05, 1.85), "Spine"),
    ("Jaw", (0, -0.05, 1.5), (0, -0.25, 1.45), "Head"),
    ("ArmL", (0.42, 0, SHOULDER), (0.5, 0, 0.7), "Spine"),
    ("ArmR", (-0.42, 0, SHOULDER), (-0.5, 0, 0.7), "Spine"),
    ("LegL", (0.17, 0, HIP), (0.17, 0, 0), "Hips"),
    ("LegR", (-0.17, 0, HIP), (-0.17, 0, 0), "Hips"),
])


def part(obj, mat, bone, bevel=0.05, segments=2):
    return c.finish(obj, mat, bevel=bevel, segments=segments), bone


parts = [
    part(c.box("Belt", (0.58, 0.36, 0.2), (0, 0, 0.85)), dark, "Hips"),
    part(c.box("Chest", (0.8, 0.45, 0.55), (0, 0, 1.2)), hide, "Spine", bevel=0.12),
    part(c.box("Belly", (0.5, 0.05, 0.35), (0, -0.23, 1.1)), belly, "Spine", bevel=0.02),
    part(c.sphere("ShoulderL", 0.18, (0.42, 0, 1.42), segments=10, rings=6), dark, "Spine", 0),
    part(c.sphere("ShoulderR", 0.18, (-0.42, 0, 1.42), segments=10, rings=6), dark, "Spine", 0),
    part(c.box("Head", (0.36, 0.34, 0.26), (0, -0.05, 1.66)), hide, "Head", bevel=0.08),
    part(c.box("Jaw", (0.32, 0.3, 0.1), (0, -0.08, 1.5)), hide, "Jaw", bevel=0.03),
    part(c.box("Mouth", (0.26, 0.04, 0.06), (0, -0.215, 1.55)), mouth, "Head", bevel=0.01),
]
for side, name in ((1, "L"), (-1, "R")):
    parts += [
        part(c.box("Eye" + name, (0.08, 0.03, 0.05), (side * 0.09, -0.225, 1.69)), eye, "Head",
             bevel=0.01),
        part(c.cylinder("Horn" + name, 0.045, 0.22, (side * 0.17, -0.02, 1.86), vertices=8,
                        rotation=(0, side * 0.5, 0)), horn, "Head", bevel=0.01, segments=1),
        part(c.box("Arm" + name, (0.22, 0.22, 0.6), (side * 0.47, 0, 1.05)), hide, "Arm" + name,
             bevel=0.07),
        part(c.sphere("Fist" + name, 0.16, (side * 0.49, -0.03, 0.68), segments=10, rings=6),
             dark, "Arm" + name, 0),
        part(c.box("Leg" + name, (0.24, 0.28, HIP - 0.05), (side * 0.17, 0, (HIP - 0.05) / 2 + 0.05)),
             dark, "Leg" + name, bevel=0.06),
        part(c.box("Foot" + name, (0.26, 0.38, 0.1), (side * 0.17, -0.05, 0.05)), hide,
             "Leg" + name, bevel=0.03),
    ]
c.bind(arm, parts)

idle = {}
for f, w in ((0, 0), (12, 1), (24, 0), (36, -1), (48, 0)):
    idle[f] = {"Spine": {"rot": (4 * abs(w), 0, 3 * w)}, "Head": {"rot": (-4 * abs(w), 0, -4 * w)},
               "ArmL": {"rot": (6 * w, 0, 0)}, "ArmR": {"rot": (-6 * w, 0, 0)},
               "Hips": {"loc": (0, -0.02 * abs(w), 0)}}
c.clip(arm, "Idle", 48, idle)
rest = {"Spine": {"rot": (0, 0, 0)}, "Head": {"rot": (0, 0, 0)}, "Jaw": {"rot": (0, 0, 0)},
        "ArmL": {"rot": (0, 0, 0)}, "ArmR": {"rot": (0, 0, 0)}}
rear = {"Spine": {"rot": (-18, 0, 0)}, "Head": {"rot": (-25, 0, 0)}, "Jaw": {"rot": (35, 0, 0)},
        "ArmL": {"rot": (-20, 0, -60)}, "ArmR": {"rot": (-20, 0, 60)}}
c.clip(arm, "Shout", 24, {0: rest, 9: rear, 17: rear, 24: rest})
c.clip(arm, "Dead", 18, {
    0: {"Hips": {"rot": (0, 0, 0), "loc": (0, 0, 0)}, "ArmL": {"rot": (0, 0, 0)},
        "ArmR": {"rot": (0, 0, 0)}},
    12: {"Hips": {"rot": (-80, 0, 0), "loc": (0, -0.55, 0)}, "ArmL": {"rot": (-60, 0, -30)},
         "ArmR": {"rot": (-60, 0, 30)}},
    18: {"Hips": {"rot": (-86, 0, 0), "loc": (0, -0.62, 0)}, "ArmL": {"rot": (-70, 0, -35)},
         "ArmR": {"rot": (-70, 0, 35)}}})
c.export_skinned()
