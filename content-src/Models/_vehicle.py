"""The player's vehicle in its four forms, sized as the course templates place their guns, blades
and muzzles (tools/make_course.py FORMS): a rounded body in the form's colour, a cabin, four
wheels, a turret with its barrels, saw blades on the forms that cut, tail fins and a laser
emitter on the forms that carry the laser. Bones: Root, Body (body, cabin, fins), Turret, a bone
per wheel and per blade. The clip Idle (1.2 s, looping) bobs the body, sways the turret, turns
the wheels and spins the blades."""
import math

import _common as c

FORMS = [  # body scale, body colour, fin colour, blade count, gun barrels, laser
    (1.00, "#F2C14E", "#D9A22B", 0, 1, False),
    (1.20, "#F29E4C", "#D97B26", 2, 1, False),
    (1.40, "#E8543F", "#B83A2A", 2, 2, True),
    (1.65, "#9B59B6", "#7D3C98", 4, 3, True),
]
IDLE_FRAMES = 36  # 1.2 s


def build(k):
    s, colour, fin_colour, blades, barrels, laser = FORMS[k]
    length, width = 2.0 * s, 1.2 * s
    c.reset()
    body_m = c.material("Body", colour)
    fin_m = c.material("Fin", fin_colour)
    glass = c.material("Cabin", "#DDE6F0")
    tyre = c.material("Tyre", "#2C2C34")
    hub = c.material("Hub", "#BFC9CA")
    steel = c.material("Gun", "#5D6D7E")
    blade_m = c.material("Blade", "#D0D3D4")
    light = c.material("Light", "#FFF3B0")
    glow = c.material("Laser", "#5CE1E6")

    # Blender's -y is the front; the engine's z = -y here.
    wheels = [(x * width * 0.5, -z * length * 0.32) for x, z in ((-1, 1), (1, 1), (-1, -1), (1, -1))]
    blade_at = []
    for i in range(blades):
        side = -1 if i % 2 == 0 else 1
        z = length * 0.5 + (0.15 if i < 2 else -0.5 * length)
        blade_at.append((side * (width * 0.5 + 0.25), -z))
    gun_z = 1.2 * s
    bones = [("Root", (0, 0, 0), (0, 0, 0.3 * s), None),
             ("Body", (0, 0, 0.3 * s), (0, 0, 0.9 * s), "Root"),
             ("Turret", (0, 0.2 * s, gun_z), (0, 0.2 * s, gun_z + 0.3 * s), "Body")]
    bones += [(f"Wheel{i}", (x, y, 0.3 * s), (x + 0.3, y, 0.3 * s), "Root")
              for i, (x, y) in enumerate(wheels)]
    bones += [(f"Blade{i}", (x, y, 0.35 * s), (x, y, 0.35 * s + 0.3), "Root")
              for i, (x, y) in enumerate(blade_at)]
    arm = c.armature("Vehicle", bones)

    parts = [
        (c.finish(c.box("Body", (width, length, 0.6 * s), (0, 0, 0.45 * s)), body_m,
                  bevel=0.12 * s, segments=2), "Body"),
        (c.finish(c.box("Cabin", (0.8 * width, 0.45 * length, 0.4 * s), (0, 0.2 * s, 0.95 * s)),
                  glass, bevel=0.08 * s, segments=2), "Body"),
    ]
    for side in (-1, 1):
        parts.append((c.finish(c.box(f"Light{side}", (0.22 * s, 0.05, 0.12 * s),
                                     (side * width * 0.3, -length * 0.5, 0.55 * s)), light,
                               bevel=0.02), "Body"))
    for i, (x, y) in enumerate(wheels):
        parts.append((c.finish(c.cylinder(f"Tyre{i}", 0.275 * s, 0.18 * s, (x, y, 0.3 * s),
                                          vertices=12, rotation=(0, 1.5708, 0)), tyre,
                               bevel=0.04 * s, segments=1), f"Wheel{i}"))
        out = 1 if x > 0 else -1
        parts.append((c.finish(c.cylinder(f"Hub{i}", 0.12 * s, 0.2 * s, (x + out * 0.005, y, 0.3 * s),
                                          vertices=8, rotation=(0, 1.5708, 0)), hub), f"Wheel{i}"))
    tw = 0.35 * s + 0.4 * s * (barrels - 1)
    parts.append((c.finish(c.box("Turret", (tw, 0.5 * s, 0.22 * s), (0, 0.1 * s, 1.17 * s)), steel,
                           bevel=0.06 * s, segments=2), "Turret"))
    for i in range(barrels):
        x = (i - (barrels - 1) / 2) * 0.4 * s
        parts.append((c.finish(c.cylinder(f"Barrel{i}", 0.08 * s, 0.7 * s, (x, -0.2 * s, 1.25 * s),
                                          vertices=10, rotation=(1.5708, 0, 0)), steel),
                      "Turret"))
    if laser:
        parts.append((c.finish(c.cylinder("Emitter", 0.13 * s, 0.5 * s, (0, -0.25 * s, 1.42 * s),
                                          vertices=12, rotation=(1.5708, 0, 0)), fin_m,
                               bevel=0.03 * s), "Turret"))
        parts.append((c.finish(c.sphere("Lens", 0.1 * s, (0, -0.5 * s, 1.42 * s), segments=10,
                                        rings=5), glow), "Turret"))
        for side in (-1, 1):
            parts.append((c.finish(c.box(f"Fin{side}", (0.06 * s, 0.45 * s, 0.45 * s),
                                         (side * width * 0.35, length * 0.42, 0.95 * s)), fin_m,
                                   bevel=0.02 * s), "Body"))
    for i, (x, y) in enumerate(blade_at):
        parts.append((c.finish(c.cylinder(f"Saw{i}", 0.3, 0.06, (x, y, 0.35 * s), vertices=12),
                               blade_m, bevel=0.02, segments=1, smooth_angle=30), f"Blade{i}"))
        inner = math.copysign(width * 0.45, x)  # where the arm leaves the body
        parts.append((c.finish(c.box(f"Arm{i}", (abs(x - inner), 0.08, 0.06),
                                     ((x + inner) / 2, y, 0.35 * s)), steel), "Root"))
    c.bind(arm, parts)

    idle = {}
    for f in range(0, IDLE_FRAMES + 1, 6):
        t = f / IDLE_FRAMES
        bob = 0.5 - 0.5 * math.cos(t * 2 * math.pi)
        pose = {"Body": {"loc": (0, 0.05 * s * bob, 0)},
                "Turret": {"rot": (0, 8 * math.sin(t * 2 * math.pi), 0)}}
        for i in range(len(wheels)):
            pose[f"Wheel{i}"] = {"rot": (0, -720 * t, 0)}
        for i in range(blades):
            pose[f"Blade{i}"] = {"rot": (0, (1440 if i % 2 else -1440) * t, 0)}
        idle[f] = pose
    c.clip(arm, "Idle", IDLE_FRAMES, idle)
    c.export_skinned()
