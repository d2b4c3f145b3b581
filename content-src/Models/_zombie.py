"""The crowd's walker: 1.8 tall with its feet at the origin, arms held forward, green skin, a
torn blue shirt and brown trousers; few vertices, as a crowd draws a thousand of them. Bones
hips, head, arms and legs; clips Walk (0.9 s loop), Hit (a flinch) and Die (a fall backwards).
Smooth-shaded boxes, eight vertices each. The far one is its distant level of detail: the same
bones and clips, both legs in one and no eyes."""
import _common as c


def build(far):
    c.reset()
    skin = c.material("Skin", "#8CC46A")
    shirt = c.material("Shirt", "#4F6DB8")
    trousers = c.material("Trousers", "#6B4F3A")
    eye = c.material("Eye", "#FCE94F")

    HIP, SHOULDER = 0.85, 1.45
    arm = c.armature("Zombie", [
        ("Hips", (0, 0, HIP), (0, 0, 1.1), None),
        ("Head", (0, 0, 1.46), (0, 0, 1.8), "Hips"),
        ("ArmL", (0.34, 0, SHOULDER), (0.34, -0.5, SHOULDER), "Hips"),
        ("ArmR", (-0.34, 0, SHOULDER), (-0.34, -0.5, SHOULDER), "Hips"),
        ("LegL", (0.13, 0, HIP), (0.13, 0, 0), "Hips"),
        ("LegR", (-0.13, 0, HIP), (-0.13, 0, 0), "Hips"),
    ])

    SMOOTH = 180  # no hard edges: the light rounds the boxes, eight vertices each

    def part(name, size, where, mat, bone):
        return c.finish(c.box(name, size, where), mat, smooth_angle=SMOOTH), bone

    parts = [part("Torso", (0.5, 0.28, 0.6), (0, 0, 1.15), shirt, "Hips"),
             part("Head", (0.32, 0.32, 0.32), (0, 0, 1.62), skin, "Head")]
    if far:
        parts.append(part("Legs", (0.46, 0.22, HIP), (0, 0, HIP / 2), trousers, "Hips"))
    else:
        for side, bone in ((1, "L"), (-1, "R")):
            parts.append(part("Leg" + bone, (0.2, 0.22, HIP), (side * 0.13, 0, HIP / 2), trousers,
                              "Leg" + bone))
        parts.append(part("Eyes", (0.22, 0.04, 0.06), (0, -0.16, 1.66), eye, "Head"))
    for side, bone in ((1, "L"), (-1, "R")):
        parts.append(part("Arm" + bone, (0.14, 0.55, 0.14), (side * 0.34, -0.25, SHOULDER - 0.05),
                          skin, "Arm" + bone))
    c.bind(arm, parts)

    SWING = 34  # degrees either way at the height of a step
    walk = {}
    for f, s in ((0, 0), (7, 1), (14, 0), (20, -1), (27, 0)):
        a = SWING * s
        walk[f] = {"LegL": {"rot": (a, 0, 0)}, "LegR": {"rot": (-a, 0, 0)},
                   "ArmL": {"rot": (-a * 0.5, 0, 0)}, "ArmR": {"rot": (a * 0.5, 0, 0)},
                   "Hips": {"loc": (0, 0.03 * abs(s), 0)}, "Head": {"rot": (0, 0, 8 * s)}}
    c.clip(arm, "Walk", 27, walk)
    c.clip(arm, "Hit", 9, {
        0: {"Hips": {"rot": (0, 0, 0)}, "Head": {"rot": (0, 0, 0)}},
        3: {"Hips": {"rot": (-18, 0, 0)}, "Head": {"rot": (-25, 0, 0)},
            "ArmL": {"rot": (40, 0, 0)}, "ArmR": {"rot": (40, 0, 0)}},
        9: {"Hips": {"rot": (0, 0, 0)}, "Head": {"rot": (0, 0, 0)},
            "ArmL": {"rot": (0, 0, 0)}, "ArmR": {"rot": (0, 0, 0)}}})
    c.clip(arm, "Die", 15, {
        0: {"Hips": {"rot": (0, 0, 0)}},
        10: {"Hips": {"rot": (-80, 0, 0), "loc": (0, -0.6, 0)}, "ArmL": {"rot": (70, 0, 0)},
             "ArmR": {"rot": (60, 0, 0)}, "LegL": {"rot": (-20, 0, 0)}},
        15: {"Hips": {"rot": (-88, 0, 0), "loc": (0, -0.7, 0)}, "ArmL": {"rot": (80, 0, 0)},
             "ArmR": {"rot": (70, 0, 0)}, "LegL": {"rot": (-25, 0, 0)}}})
    c.export_skinned()
