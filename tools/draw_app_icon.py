#!/usr/bin/env python3
"""Draws Sonabar's application icon: three slider strips on a dark rounded tile.

    python3 tools/draw_app_icon.py [output-folder]

Writes sonabar.svg (the scalable icon) and sonabar-N.png for the sizes of the hicolor theme into
src/resources/appicon/. Both come from one list of shapes on a 64 x 64 grid; at 32 pixels and below the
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


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src", "resources", "appicon")
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "sonabar.svg"), "w", encoding="ascii", newline="\n") as f:
        f.write(svg())
    for size in SIZES:
        with open(os.path.join(out, "sonabar-%d.png" % size), "wb") as f:
            f.write(png(render(size)))


if __name__ == "__main__":
    main()
