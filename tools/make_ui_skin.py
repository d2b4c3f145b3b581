#!/usr/bin/python3
"""Draws the UI skin from content-src/UI/Skin.json into one atlas.

    /usr/bin/python3 tools/make_ui_skin.py [--source FILE] [--out DIR]
    /usr/bin/python3 tools/make_ui_skin.py --icon content-src/UI/Icon.json --out DIR

Writes <DIR>/Skin.png (RGBA) and <DIR>/Skin.atlas (content/UI by default). With --icon it
draws the web app's icons instead (see draw_icon). Every sprite is a
grey-level shape on a transparent ground, so an image's colour tints it. Shapes:

- "panel":  a rounded rectangle ("radius") with a darker rim ("rim" pixels, "rimShade");
- "button": a rounded face over a darker lip ("lip" pixels high, "lipShade") that gives it depth;
            "press" moves the face down onto the lip for the pressed look; "highlight" lightens
            the face's upper half;
- "track":  a pill ("radius") with a darker inner shadow along its top ("innerShade");
- "pill":   a plain pill; "inset" (track and pill) leaves that many clear pixels round it;
- "knob":   a disc ("radius") with a rim and a soft drop shadow ("shadow" alpha, "shadowDrop");
- "tick":   a check mark, a stroke "width" pixels wide through "points" (x right, y up);
- "star":   a five-pointed star ("outer" and "inner" radius) with a darker rim ("rim" pixels,
            "rimShade"); "hollow" keeps only the rim, an empty star to be filled in.

Edges are anti-aliased by "supersample" × "supersample" samples per pixel. The atlas names each
sprite's rectangle (pixels from the lower-left corner) and its nine-slice borders (left, bottom,
right, top), which keep the rounded corners and the lip unstretched. The PNG is written with
zlib at level 9 and no time stamp, so the output depends only on the source and the shipped
files can be checked against it.
"""
import argparse
import json
import struct
import zlib
from pathlib import Path

import numpy as np

ROOT = Path(__file__).resolve().parent.parent


def rounded_box(px, py, x0, y0, x1, y1, r):
    """Signed distance to a rounded rectangle (negative inside)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = np.abs(px - cx) - hx, np.abs(py - cy) - hy
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
    return outside + np.minimum(np.maximum(qx, qy), 0) - r


def segment(px, py, a, b):
    """Distance to the segment from a to b."""
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = np.clip(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0, 1)
    return np.hypot(px - ax - t * dx, py - ay - t * dy)


def over(dst, grey, alpha):
    """Paints a layer of one grey level with per-sample alpha over dst (grey, alpha)."""
    g, a = dst
    out_a = alpha + a * (1 - alpha)
    safe = np.where(out_a > 0, out_a, 1)
    out_g = (grey * alpha + g * a * (1 - alpha)) / safe
    return out_g, out_a


def star(px, py, cx, cy, outer, inner):
    """Signed distance to a five-pointed star standing on two points (negative inside)."""
    corners = []
    for k in range(10):
        a = np.pi / 2 + k * np.pi / 5
        r = outer if k % 2 == 0 else inner
        corners.append((cx + r * np.cos(a), cy + r * np.sin(a)))
    return polygon(px, py, corners)


def polygon(px, py, corners):
    """Signed distance to a simple polygon through the corners (negative inside)."""
    d = np.full_like(px, np.inf)
    crossings = np.zeros_like(px, dtype=bool)
    for a, b in zip(corners, corners[1:] + corners[:1]):
        d = np.minimum(d, segment(px, py, a, b))
        (ax, ay), (bx, by) = a, b
        between = (ay > py) != (by > py)
        x_at = ax + (py - ay) * (bx - ax) / np.where(by != ay, by - ay, 1)
        crossings ^= between & (px < x_at)
    return np.where(crossings, -d, d)


def inside(d):
    return (d <= 0).astype(np.float64)


def draw(shape_def, px, py):
    w, h = shape_def["size"]
    shape = shape_def["shape"]
    g = np.zeros_like(px)
    a = np.zeros_like(px)
    face = shape_def.get("face", 1.0)
    if shape == "panel":
        r, rim = shape_def["radius"], shape_def["rim"]
        g, a = over((g, a), shape_def["rimShade"], inside(rounded_box(px, py, 1, 1, w - 1, h - 1, r)))
        inner = rounded_box(px, py, 1 + rim, 1 + rim, w - 1 - rim, h - 1 - rim, r - rim)
        g, a = over((g, a), face, inside(inner))
    elif shape == "button":
        r, lip, press = shape_def["radius"], shape_def["lip"], shape_def.get("press", 0)
        g, a = over((g, a), shape_def["lipShade"], inside(rounded_box(px, py, 1, 1, w - 1, h - 1 - lip, r)))
        top = h - 1 - press
        face_box = rounded_box(px, py, 1, 1 + lip - press, w - 1, top, r)
        shade = face + shape_def.get("highlight", 0) * (py > (1 + lip + top) / 2)
        g, a = over((g, a), np.minimum(shade, 1.0), inside(face_box))
    elif shape in ("track", "pill"):
        r, i = shape_def["radius"], shape_def["inset"]
        box = rounded_box(px, py, 1 + i, 1 + i, w - 1 - i, h - 1 - i, r - i)
        g, a = over((g, a), face, inside(box))
        if shape == "track":
            # The inner shadow: the pill minus itself moved down by a few pixels.
            lower = rounded_box(px, py + 3, 1 + i, 1 + i, w - 1 - i, h - 1 - i, r - i)
            g, a = over((g, a), shape_def["innerShade"], inside(box) * (lower > 0))
    elif shape == "knob":
        r, rim, drop = shape_def["radius"], shape_def["rim"], shape_def["shadowDrop"]
        cx, cy = w / 2, h / 2 + drop / 2
        shadow = np.hypot(px - cx, py - cy + drop) - r
        g, a = over((g, a), 0.0, shape_def["shadow"] * np.clip(1 - shadow / 4, 0, 1) * (shadow < 4))
        disc = np.hypot(px - cx, py - cy) - r
        g, a = over((g, a), shape_def["rimShade"], inside(disc))
        g, a = over((g, a), face, inside(disc + rim))
    elif shape == "tick":
        pts, half = shape_def["points"], shape_def["width"] / 2
        d = np.minimum(segment(px, py, pts[0], pts[1]), segment(px, py, pts[1], pts[2]))
        g, a = over((g, a), face, inside(d - half))
    elif shape == "star":
        rim = shape_def["rim"]
        d = star(px, py, w / 2, h / 2 - 2, shape_def["outer"], shape_def["inner"])
        g, a = over((g, a), shape_def["rimShade"], inside(d))
        if not shape_def.get("hollow"):
            g, a = over((g, a), face, inside(d + rim))
        else:
            a = a * (d > -rim)
    else:
        raise SystemExit(f"{shape_def['name']}: unknown shape '{shape}'")
    return g, a


def borders(shape_def):
    """Nine-slice borders (left, bottom, right, top) that hold every curve and the lip."""
    shape, r = shape_def["shape"], shape_def.get("radius", 0)
    if shape in ("knob", "tick", "star"):
        return None
    w, h = shape_def["size"]
    side, edge = min(r + 2, w // 2), min(r + 2, h // 2)
    if shape == "button":
        return [side, edge + shape_def["lip"], side, edge]
    return [side, edge, side, edge]


def render(shape_def, ss):
    w, h = shape_def["size"]
    # Sample centres, y up from the sprite's lower-left corner.
    xs = (np.arange(w * ss) + 0.5) / ss
    ys = (np.arange(h * ss) + 0.5) / ss
    px, py = np.meshgrid(xs, ys)
    g, a = draw(shape_def, px, py)
    # Average premultiplied samples, then take the grey back out of the coverage.
    a_px = a.reshape(h, ss, w, ss).mean(axis=(1, 3))
    ga_px = (g * a).reshape(h, ss, w, ss).mean(axis=(1, 3))
    g_px = np.where(a_px > 0, ga_px / np.where(a_px > 0, a_px, 1), 1.0)
    grey = np.round(np.clip(g_px, 0, 1) * 255).astype(np.uint8)
    alpha = np.round(np.clip(a_px, 0, 1) * 255).astype(np.uint8)
    return np.stack([grey, grey, grey, alpha], axis=-1)  # rows bottom to top


def pack(sprites, width, height, gap):
    """Places the sprites in rows from the lower-left corner, in the order given."""
    x = y = gap
    row = 0
    places = []
    for s in sprites:
        w, h = s["size"]
        if x + w + gap > width:
            x, y, row = gap, y + row + gap, 0
        if y + h + gap > height:
            raise SystemExit(f"{s['name']}: the atlas is full")
        places.append((x, y))
        x += w + gap
        row = max(row, h)
    return places


def png(rgba_top_down):
    h, w, _ = rgba_top_down.shape
    raw = b"".join(b"\0" + rgba_top_down[y].tobytes() for y in range(h))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon_layer(layer, px, py):
    """Coverage of one icon layer: "box" [x0, y0, x1, y1] with "radius", "polygon" "points",
    or "star" at "centre" with "outer" and "inner" radii (icon units, y up)."""
    if "box" in layer:
        x0, y0, x1, y1 = layer["box"]
        return inside(rounded_box(px, py, x0, y0, x1, y1, layer.get("radius", 0)))
    if "points" in layer:
        return inside(polygon(px, py, [tuple(p) for p in layer["points"]]))
    if "star" in layer:
        cx, cy = layer["star"]
        return inside(star(px, py, cx, cy, layer["outer"], layer["inner"]))
    raise SystemExit(f"icon layer {layer}: no box, points or star")


def colour(text):
    return np.array([int(text[i:i + 2], 16) / 255 for i in (1, 3, 5)])


def draw_icon(src, pixels, full_bleed, ss):
    """One square icon, `pixels` wide: the background (a rounded square, or the whole square
    for a maskable icon, whose outer fifth the phone may cut away) and the layers over it in
    order, each one colour at its "alpha". The layers keep to the middle four fifths."""
    units = src["size"]
    coords = (np.arange(pixels * ss) + 0.5) / ss * units / pixels
    px, py = np.meshgrid(coords, coords[::-1])  # rows top to bottom, y up
    bg = src["background"]
    cover = np.ones_like(px) if full_bleed else icon_layer(
        {"box": [0, 0, units, units], "radius": bg["radius"]}, px, py)
    rgb = np.broadcast_to(colour(bg["colour"]), px.shape + (3,)).copy()
    for layer in src["layers"]:
        a = icon_layer(layer, px, py)[..., None] * layer.get("alpha", 1.0)
        rgb = colour(layer["colour"]) * a + rgb * (1 - a)
    a_px = cover.reshape(pixels, ss, pixels, ss).mean(axis=(1, 3))
    rgb_px = (rgb * cover[..., None]).reshape(pixels, ss, pixels, ss, 3).mean(axis=(1, 3))
    rgb_px = rgb_px / np.where(a_px > 0, a_px, 1)[..., None]
    out = np.concatenate([rgb_px, a_px[..., None]], axis=-1)
    return np.round(np.clip(out, 0, 1) * 255).astype(np.uint8)


def write_icons(source, out):
    src = json.loads(source.read_text())
    out.mkdir(parents=True, exist_ok=True)
    for o in src["outputs"]:
        image = draw_icon(src, o["pixels"], o.get("maskable", False), src["supersample"])
        (out / o["file"]).write_bytes(png(image))
    print(f"wrote {len(src['outputs'])} icons into {out}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--source", default=ROOT / "content-src/UI/Skin.json", type=Path)
    ap.add_argument("--icon", type=Path, help="draw the app icons this file describes")
    ap.add_argument("--out", default=ROOT / "content/UI", type=Path)
    args = ap.parse_args()
    if args.icon:
        return write_icons(args.icon, args.out)
    src = json.loads(args.source.read_text())
    atlas = src["atlas"]
    width, height = atlas["width"], atlas["height"]
    image = np.zeros((height, width, 4), np.uint8)
    entries = {}
    for shape_def, (x, y) in zip(src["sprites"], pack(src["sprites"], width, height, atlas["gap"])):
        w, h = shape_def["size"]
        image[y:y + h, x:x + w] = render(shape_def, src["supersample"])
        entry = {"rect": [x, y, w, h]}
        if borders(shape_def):
            entry["border"] = borders(shape_def)
        entries[shape_def["name"]] = entry
    args.out.mkdir(parents=True, exist_ok=True)
    (args.out / "Skin.png").write_bytes(png(image[::-1]))
    lines = ",\n".join(f'    "{n}": {json.dumps(e)}' for n, e in entries.items())
    (args.out / "Skin.atlas").write_text(
        '{\n  "texture": "UI/Skin.png",\n  "sprites": {\n' + lines + "\n  }\n}\n")
    print(f"wrote {args.out / 'Skin.png'} and {args.out / 'Skin.atlas'} ({len(entries)} sprites)")


if __name__ == "__main__":
    main()
