#!/usr/bin/env python3
"""Draws Sonabar's application icon: three slider strips on a dark rounded tile.

    python3 tools/draw_app_icon.py [output-folder]
    python3 tools/draw_app_icon.py --ico [folder]

Writes sonabar.svg (the scalable icon) and sonabar-N.png for the sizes of the hicolor theme into
src/resources/appicon/, and from those pictures sonabar.ico, the Windows program's icon (--ico: that
file alone, from the pictures already in the folder). Both come from one list of shapes on a 64 x 64 grid; at 32 pixels and below the
edges of the shapes are snapped to whole pixels so that the small icons stay sharp. Standard library
only; the output is the same on every run.
"""

import os
import struct
import sys
import zlib

GRID = 64
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
SNAP_UP_TO = 32
# Windows' own sizes among them: up to 64 pixels as bitmaps, which every reader of icons takes, above
# that as PNG, as Windows keeps its large icons.
ICO_SIZES = (16, 24, 32, 48, 64, 128, 256)
ICO_PNG_FROM = 128

TILE_TOP, TILE_BOTTOM = (0x4A, 0x5B, 0x70), (0x22, 0x2B, 0x36)
TRACK = (0x10, 0x15, 0x1C)
LIT = (0x4C, 0xC3, 0x8A)
KNOB = (0xEE, 0xF2, 0xF6)
GRIP = (0x7D, 0x8A, 0x99)

TRACK_TOP, TRACK_BOTTOM = 13, 51
STRIPS = ((20, 30), (32, 20), (44, 38))  # (centre x, knob centre y) of each strip


class Shape:
    """A rounded rectangle, corners (x0, y0) to (x1, y1) on the grid, filled with a colour or with a
    vertical gradient (top colour, bottom colour)."""

    def __init__(self, x0, y0, x1, y1, radius, fill):
        self.x0, self.y0, self.x1, self.y1, self.r, self.fill = x0, y0, x1, y1, radius, fill


def shapes():
    out = [Shape(4, 4, 60, 60, 12, (TILE_TOP, TILE_BOTTOM))]
    for x, knob in STRIPS:
        out.append(Shape(x - 2, TRACK_TOP, x + 2, TRACK_BOTTOM, 2, TRACK))
        out.append(Shape(x - 2, knob, x + 2, TRACK_BOTTOM, 2, LIT))
    for x, knob in STRIPS:
        out.append(Shape(x - 6, knob - 4, x + 6, knob + 4, 2.5, KNOB))
        out.append(Shape(x - 4, knob - 0.5, x + 4, knob + 0.5, 0, GRIP))
    return out


# --------------------------------------------------------------------------------------------------- SVG


def hex_colour(c):
    return "#%02x%02x%02x" % c


def num(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def svg():
    lines = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % ((GRID,) * 4),
        "  <title>Sonabar</title>",
        "  <defs>",
        '    <linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">',
        '      <stop offset="0" stop-color="%s"/>' % hex_colour(TILE_TOP),
        '      <stop offset="1" stop-color="%s"/>' % hex_colour(TILE_BOTTOM),
        "    </linearGradient>",
        "  </defs>",
    ]
    for s in shapes():
        fill = "url(#tile)" if isinstance(s.fill[0], tuple) else hex_colour(s.fill)
        corner = ' rx="%s"' % num(s.r) if s.r else ""
        lines.append(
            '  <rect x="%s" y="%s" width="%s" height="%s"%s fill="%s"/>'
            % (num(s.x0), num(s.y0), num(s.x1 - s.x0), num(s.y1 - s.y0), corner, fill)
        )
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


# ----------------------------------------------------------------------------------------------- raster


def snapped(s, scale, snap):
    """The shape's edges in pixels; snapped to whole pixels, at least one pixel wide and high."""
    edges = [s.x0 * scale, s.y0 * scale, s.x1 * scale, s.y1 * scale]
    if snap:
        x0, y0, x1, y1 = (int(v + 0.5) for v in edges)
        edges = [x0, y0, max(x1, x0 + 1), max(y1, y0 + 1)]
    return edges, s.r * scale


def inside(px, py, x0, y0, x1, y1, r):
    if px < x0 or px >= x1 or py < y0 or py >= y1:
        return False
    r = min(r, (x1 - x0) / 2, (y1 - y0) / 2)
    cx = min(max(px, x0 + r), x1 - r)
    cy = min(max(py, y0 + r), y1 - r)
    return (px - cx) ** 2 + (py - cy) ** 2 <= r * r


def colour_at(fill, t):
    if not isinstance(fill[0], tuple):
        return fill
    top, bottom = fill
    return tuple(a + (b - a) * t for a, b in zip(top, bottom))


def render(size):
    scale = size / GRID
    snap = size <= SNAP_UP_TO
    samples = 8 if size <= 64 else 4
    offsets = [(i + 0.5) / samples for i in range(samples)]
    pixels = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]
    for s in shapes():
        if snap and min(s.x1 - s.x0, s.y1 - s.y0) * scale < 0.5:
            continue  # a detail finer than half a pixel would only smear when snapped
        (x0, y0, x1, y1), r = snapped(s, scale, snap)
        for py in range(max(0, int(y0)), min(size, int(y1) + 1)):
            t = min(max((py + 0.5 - y0) / (y1 - y0), 0.0), 1.0)
            colour = colour_at(s.fill, t)
            for px in range(max(0, int(x0)), min(size, int(x1) + 1)):
                hits = sum(
                    inside(px + ox, py + oy, x0, y0, x1, y1, r) for oy in offsets for ox in offsets
                )
                if not hits:
                    continue
                a = hits / (samples * samples)
                dr, dg, db, da = pixels[py][px]
                out_a = a + da * (1 - a)
                mix = [(c * a + d * da * (1 - a)) / out_a for c, d in zip(colour, (dr, dg, db))]
                pixels[py][px] = (mix[0], mix[1], mix[2], out_a)
    return pixels


def png(pixels):
    size = len(pixels)
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # no filter
        for r, g, b, a in row:
            raw += bytes((round(r), round(g), round(b), round(a * 255)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


# -------------------------------------------------------------------------------------------------- ICO


def rgba_rows(data):
    """The rows of RGBA bytes of a PNG as png() writes them (8-bit RGBA, one IDAT, no filter)."""
    pos, size, idat = 8, 0, b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind, body = data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        if kind == b"IHDR":
            size = struct.unpack(">I", body[:4])[0]
            if body[8:10] != b"\x08\x06":
                raise ValueError("not 8-bit RGBA")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = 1 + 4 * size
    rows = [raw[y * stride : (y + 1) * stride] for y in range(size)]
    if any(row[0] != 0 for row in rows):
        raise ValueError("filtered rows")
    return [row[1:] for row in rows]


def dib(rows):
    """An icon image as a bottom-up 32-bit BGRA bitmap with its AND mask (set where transparent)."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    colours, mask = bytearray(), bytearray()
    mask_stride = (size + 31) // 32 * 4
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x in range(size):
            r, g, b, a = row[4 * x : 4 * x + 4]
            colours += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(colours) + bytes(mask)


def ico(folder):
    images = []
    for size in ICO_SIZES:
        with open(os.path.join(folder, "sonabar-%d.png" % size), "rb") as f:
            data = f.read()
        images.append((size, data if size >= ICO_PNG_FROM else dib(rgba_rows(data))))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = len(out) + 16 * len(images)
    for size, image in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return out + b"".join(image for _, image in images)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = sys.argv[1:]
    ico_only = args[:1] == ["--ico"]
    if ico_only:
        args = args[1:]
    out = args[0] if args else os.path.join(here, "..", "src", "resources", "appicon")
    if ico_only:
        with open(os.path.join(out, "sonabar.ico"), "wb") as f:
            f.write(ico(out))
        return
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "sonabar.svg"), "w", encoding="ascii", newline="\n") as f:
        f.write(svg())
    for size in SIZES:
        with open(os.path.join(out, "sonabar-%d.png" % size), "wb") as f:
            f.write(png(render(size)))
    with open(os.path.join(out, "sonabar.ico"), "wb") as f:
        f.write(ico(out))


if __name__ == "__main__":
    main()
