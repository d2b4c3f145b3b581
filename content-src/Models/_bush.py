"""The low round bush of every world: three overlapping balls, about 1.1 high and 2 wide; each
world's script gives its colours."""
import _common as c


def build(light_hex, shade_hex):
    c.reset()
    light = c.material("Bush", light_hex)
    shade = c.material("BushShade", shade_hex)
    c.finish(c.sphere("Middle", 0.65, (0, 0, 0.5), segments=10, rings=6), light)
    c.finish(c.sphere("Left", 0.5, (-0.6, 0.1, 0.38), segments=10, rings=6), shade)
    c.finish(c.sphere("Right", 0.48, (0.58, -0.1, 0.36), segments=10, rings=6), light)
    c.export()
