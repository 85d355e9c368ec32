#!/usr/bin/env python3
"""Draws Sonabar's own pictures and writes them as XPM files under src/resources/.

    python3 tools/draw_resources.py [output-folder]

Device icons (21 x 22, the sixteen colours of the classic VGA/Windows palette plus transparent), the
two tray icons (32 x 32, opaque; the program doubles every picture for screens of 1.5 and 2 device
pixels per pixel, see Pictures.h) and the built-in skin (161 x 161, a seamless brushed-metal tile of at
most 256 colours). Standard library only; the output is the same on every run.
"""

import math
import os
import random
import sys

# The classic sixteen-colour palette, one letter each: upper case the dark half, lower case the light.
VGA = {
    "k": (0x00, 0x00, 0x00),  # black
    "R": (0x80, 0x00, 0x00),  # maroon
    "G": (0x00, 0x80, 0x00),  # green
    "Y": (0x80, 0x80, 0x00),  # olive
    "B": (0x00, 0x00, 0x80),  # navy
    "M": (0x80, 0x00, 0x80),  # purple
    "C": (0x00, 0x80, 0x80),  # teal
    "g": (0xC0, 0xC0, 0xC0),  # silver (the button face)
    "d": (0x80, 0x80, 0x80),  # grey
    "r": (0xFF, 0x00, 0x00),  # red
    "l": (0x00, 0xFF, 0x00),  # lime
    "y": (0xFF, 0xFF, 0x00),  # yellow
    "b": (0x00, 0x00, 0xFF),  # blue
    "m": (0xFF, 0x00, 0xFF),  # magenta
    "c": (0x00, 0xFF, 0xFF),  # cyan
    "w": (0xFF, 0xFF, 0xFF),  # white
}
CLEAR = "."  # transparent in art; a blank in overlay art leaves the pixel as it is

ICON_W, ICON_H = 21, 22
TRAY = 32
SKIN = 161


class Canvas:
    """A grid of palette letters (icons) or RGB triples (skin); None is transparent."""

    def __init__(self, w, h, fill=None):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def art(self, rows, x0=0, y0=0):
        """Paints letter art; '.' is transparent, ' ' keeps what is there."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch == " ":
                    continue
                self.put(x0 + dx, y0 + dy, None if ch == CLEAR else ch)

    def rect(self, x0, y0, x1, y1, c):
        """Filled, corners inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.put(x, y0, c)
            self.put(x, y1, c)
        for y in range(y0, y1 + 1):
            self.put(x0, y, c)
            self.put(x1, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        n = max(abs(x1 - x0), abs(y1 - y0)) * 2 + 1
        for s in range(int(n) + 1):
            t = s / n
            x = x0 + (x1 - x0) * t
            y = y0 + (y1 - y0) * t
            for w in range(width):
                for v in range(width):
                    self.put(round(x - (width - 1) / 2 + w), round(y - (width - 1) / 2 + v), c)

    def disc(self, cx, cy, r, fill, outline=None, shade=None):
        """A filled circle of pixel centres within r; outline on the pixels that touch the outside.
        shade(x, y) may return a letter (CLEAR for a hole) to use instead of fill."""
        def inside(x, y):
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

        for y in range(self.h):
            for x in range(self.w):
                if not inside(x, y):
                    continue
                edge = not all(inside(x + a, y + b) for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                c = outline if edge and outline else (shade(x, y) if shade else None) or fill
                self.put(x, y, None if c == CLEAR else c)


def icon(rows=None):
    c = Canvas(ICON_W, ICON_H)
    if rows:
        assert len(rows) == ICON_H, len(rows)
        assert all(len(r) == ICON_W for r in rows), [len(r) for r in rows]
        c.art(rows)
    return c


# ---------------------------------------------------------------------------------------------- icons


def master_volume():
    """A loudspeaker cone with three sound waves."""
    return icon([
        ".....................",
        ".....................",
        ".........k.....k.....",
        "........kk......k....",
        ".......kwk.......k...",
        "......kwgk..k.....k..",
        ".....kwggk...k....k..",
        ".kkkkwgggk....k....k.",
        ".kwwkggggk.k..k....k.",
        ".kwgkggggk..k..k...k.",
        ".kwgkggggk..k..k...k.",
        ".kwgkgggdk..k..k...k.",
        ".kwgkggddk..k..k...k.",
        ".kwdkgdddk.k..k....k.",
        ".kkkkddddk....k....k.",
        ".....kdddk...k....k..",
        "......kddk..k.....k..",
        ".......kdk.......k...",
        "........kk......k....",
        ".........k.....k.....",
        ".....................",
        ".....................",
    ])


def wave():
    """A sine wave on a small scope screen."""
    c = icon()
    c.rect(1, 3, 19, 18, "B")
    c.frame(1, 3, 19, 18, "k")
    for x in range(2, 19, 4):
        c.put(x, 10, "C")
        c.put(x, 11, "C")
    prev = None
    for x in range(2, 19):
        y = round(10.5 - 5.2 * math.sin(2 * math.pi * (x - 2) / 11.0))
        if prev is not None:
            step = 1 if y > prev else -1
            for yy in range(prev, y, step):
                c.put(x, yy, "l")
        c.put(x, y, "l")
        prev = y
    return c


def midi():
    """A synthesiser: a panel with knobs and a display over five piano keys."""
    black_keys = "kwwkkkwkkkwwkwwkkkwwk"
    white_keys = "kwwwkwwwkwwwkwwwkwwwk"
    return icon([
        ".....................",
        ".....................",
        "kkkkkkkkkkkkkkkkkkkkk",
        "kdddddddddddddddddddk",
        "kdwdwdwddcccccccddrdk",
        "kdddddddddddddddddddk",
        "kkkkkkkkkkkkkkkkkkkkk",
    ] + [black_keys] * 7 + [white_keys] * 5 + [
        "kgggkgggkgggkgggkgggk",
        "kkkkkkkkkkkkkkkkkkkkk",
        ".....................",
    ])


def cd():
    """A compact disc with a rainbow sheen and a see-through hole."""
    c = icon()
    cx, cy = 10, 10

    def surface(x, y):
        r = math.hypot(x - cx, y - cy)
        if r <= 1.5:
            return CLEAR
        if r <= 2.5:
            return "d"
        if r <= 3.6:
            return "w"
        if r <= 4.2:
            return "d"
        a = math.degrees(math.atan2(cy - y, x - cx)) % 180  # the sheen repeats on the opposite side
        if 35 <= a < 45:
            return "m"
        if 45 <= a < 55:
            return "w"
        if 55 <= a < 65:
            return "c"
        return "g"

    c.disc(cx, cy, 9.5, "g", outline="k", shade=surface)
    return c


def line_in():
    """A jack plug with its cable and an arrow into it."""
    return icon([
        ".....................",
        "..............k......",
        "..............kk.....",
        ".......kkkkkkkklk....",
        ".......klllllllllk...",
        ".......kkkkkkkklk....",
        "..............kk.....",
        "..............k......",
        ".....................",
        "...kkkkkkkk..........",
        "...kggggggk..........",
        "...kgdkdkdkkkkkkkkk..",
        "kkkkgdkdkdkwwwwkwwkk.",
        "gggkgdkdkdkggggkggkwk",
        "dddkgdkdkdkggggkggkgk",
        "kkkkgdkdkdkddddkddkk.",
        "...kgdkdkdkkkkkkkkk..",
        "...kddddddk..........",
        "...kkkkkkkk..........",
        ".....................",
        ".....................",
        ".....................",
    ])


def microphone():
    """A ball-head microphone on a stand."""
    return icon([
        ".....................",
        "........kkkkk........",
        "......kkwgdgdkk......",
        "......kwgdgdgdk......",
        "......kgdgdgdgk......",
        "......kwgdgdgdk......",
        "......kgdgdgdgk......",
        "......kwgdgdgdk......",
        "......kkkkkkkkk......",
        "......kgwgggddk......",
        "......kkkkkkkkk......",
        ".......kwggddk.......",
        ".......kwggddk.......",
        "........kwgdk........",
        "........kwgdk........",
        "........kkkkk........",
        ".........kdk.........",
        ".........kdk.........",
        ".........kdk.........",
        "....kkkkkkkkkkkkk....",
        "....kwggggggggddk....",
        "....kkkkkkkkkkkkk....",
    ])


def pc_speaker():
    """A desktop PC playing notes."""
    screen = [
        "BBBBBwwwwwwBBBB",
        "BBBBBwwwwwwBBBB",
        "BBBBBwBBBBwBBBB",
        "BBBBBwBBBBwBBBB",
        "BBBBBwBBBBwBBBB",
        "BBBBBwBBwwwBBBB",
        "BBBwwwBBwwwBBBB",
        "BBBwwwBBBBBBBBB",
        "BBBBBBBBBBBBBBB",
    ]
    return icon([
        ".....................",
        ".kkkkkkkkkkkkkkkkkkk.",
        ".kgggggggggggggggggk.",
    ] + [".kg" + s + "gk." for s in screen] + [
        ".kgggggggggggggggggk.",
        ".kkkkkkkkkkkkkkkkkkk.",
        ".......kgggggk.......",
        "kkkkkkkkkkkkkkkkkkkkk",
        "kwwwwwwwwwwwwwwwwwwgk",
        "kwkkkkkkkggggkgkgkgdk",
        "kwgggggggglggkgkgkgdk",
        "kgddddddddddddddddddk",
        "kkkkkkkkkkkkkkkkkkkkk",
        ".....................",
    ])


def voice():
    """A speech bubble holding a voice's level bars."""
    inner = ".kwwwwwwwwwwwwwwwwwk."
    c = icon([
        ".....................",
        "...kkkkkkkkkkkkkkk...",
        "..kwwwwwwwwwwwwwwwk..",
    ] + [inner] * 10 + [
        "..kwwwwwwwwwwwwwwwk..",
        "...kwwkkkkkkkkkkkk...",
        "...kwk...............",
        "..kwk................",
        "..kk.................",
        ".....................",
        ".....................",
        ".....................",
        ".....................",
    ])
    for x, h in zip(range(4, 17, 2), (1, 3, 2, 4, 3, 2, 1)):
        for y in range(8 - h, 8 + h):
            c.put(x, y, "B")
    return c


def dictation():
    """A dictation tape: a cassette with its label, reels and tape."""
    c = icon()
    c.art([
        ".kkkkkkkkkkkkkkkkkkk.",
        "kdddddddddddddddddddk",
        "kdwwwwwwwwwwwwwwwwwdk",
        "kdwrrrrrrrrrrrrrrrwdk",
        "kdwwkkkkkkkkkkkkkwwdk",
        "kdwwkkwwkkkkkwwkkwwdk",
        "kdwwkwkkwYYYwkkwkwwdk",
        "kdwwkwkkwYYYwkkwkwwdk",
        "kdwwkkwwkkkkkwwkkwwdk",
        "kdwwkkkkkkkkkkkkkwwdk",
        "kdwwwwwwwwwwwwwwwwwdk",
        "kddddkkkkkkkkkkkddddk",
        "kdddkgkgggggggkgkdddk",
        "kddkgggggggggggggkddk",
        ".kkkkkkkkkkkkkkkkkkk.",
    ], 0, 3)
    return c


def speakers():
    """A loudspeaker cabinet with a tweeter and a woofer."""
    c = icon()
    c.rect(3, 0, 17, 21, "d")
    c.frame(3, 0, 17, 21, "k")
    for x in range(4, 17):
        c.put(x, 1, "g")
    for y in range(1, 21):
        c.put(4, y, "g")
    c.disc(10, 4.5, 2.6, "g", outline="k", shade=lambda x, y: "k" if (x, y) == (10, 4) else None)

    def cone(x, y):
        r = math.hypot(x - 10, y - 13)
        if r <= 1.5:
            return "k"
        if r >= 4.2:
            return "k"
        return "w" if (x - 10) + (y - 13) < -2 else "g"

    c.disc(10, 13, 5.6, "g", outline="k", shade=cone)
    return c


def aux():
    """A pair of RCA plugs, white and red."""
    def plug(body, dark):
        return [
            "...k...",
            "..kwk..",
            "..kgk..",
            "..kgk..",
            "kkkkkkk",
            "kwgggdk",
            "kwgggdk",
            "kwgggdk",
            "kkkkkkk",
            "k" + body * 4 + dark + "k",
            "k" + body * 4 + dark + "k",
            "k" + body * 4 + dark + "k",
            "k" + body * 4 + dark + "k",
            "k" + body * 4 + dark + "k",
            ".k" + body * 2 + dark + "k.",
            "..k" + dark + "k..",
            "..kdk..",
            "..kdk..",
            "..kdk..",
            "..kdk..",
        ]

    c = icon()
    c.art(plug("w", "g"), 2, 1)
    c.art(plug("r", "R"), 12, 1)
    return c


def modem():
    """A desk telephone with its line lights: the handset on its cradle over a keypad."""
    c = icon()
    top, bottom = 8, 20
    for y in range(top, bottom + 1):
        inset = round(3 * (bottom - y) / (bottom - top))
        c.rect(inset, y, 20 - inset, y, "g")
        c.put(inset, y, "k")
        c.put(20 - inset, y, "k")
        c.put(19 - inset, y, "d")
    c.rect(4, top, 16, top, "k")
    c.rect(0, bottom, 20, bottom, "k")
    c.rect(4, top + 1, 16, top + 1, "w")
    c.rect(1, bottom - 1, 19, bottom - 1, "d")
    for ky in (11, 14, 17):
        for kx in (5, 8, 11):
            c.rect(kx, ky, kx + 1, ky, "w")
            c.rect(kx, ky + 1, kx + 1, ky + 1, "d")
    c.put(15, 11, "l")  # the line and data lights
    c.put(15, 14, "r")
    c.art([
        "...kkkkkkkkkkkkkkk...",
        "..kdgggggggggggggdk..",
        ".kdddddddddddddddddk.",
        "kddddkkkkkkkkkkkddddk",
        "kddddk.........kddddk",
        "kkkkkk.........kkkkkk",
    ], 0, 1)
    return c


def video():
    """A film camera with its two reels."""
    reel = [
        "..kkk..",
        ".kgggk.",
        "kgkgkgk",
        "kggkggk",
        "kgkgkgk",
        ".kgggk.",
        "..kkk..",
    ]
    c = icon()
    c.art(reel, 1, 1)
    c.art(reel, 8, 1)
    c.rect(0, 8, 14, 17, "d")
    c.frame(0, 8, 14, 17, "k")
    for x in range(1, 14):
        c.put(x, 9, "g")
    c.art([
        "    kk",
        "  kkdk",
        "kkdddk",
        "kddddb",
        "kddddb",
        "kddddb",
        "kkdddk",
        "  kkdk",
        "    kk",
    ], 15, 8)
    return c


def treble():
    """A treble clef."""
    c = icon()
    c.art([
        ".......kk..",
        "......k.kk.",
        "......k..k.",
        "......k.kk.",
        "......kkk..",
        ".....kkk...",
        "....kkk....",
        "...kkkk....",
        "..kk..k....",
        ".kk...k....",
        "kk..kkkkk..",
        "kk.kk.k.kk.",
        "kk.k..k..kk",
        "kk.k..k..kk",
        ".kk...k..kk",
        "..kk..k.kk.",
        "...kkkkkk..",
        "......k....",
        "..kk..k....",
        "..kk..k....",
        "...kkk.....",
    ], 5, 0)
    return c


def bass():
    """A bass clef."""
    c = icon()
    c.art([
        "...kkkkk.......",
        ".kk.....kk.....",
        "kk.......kk..kk",
        "kkk.......kk.kk",
        "kkk.......kk...",
        ".k........kk...",
        "..........kk.kk",
        ".........kk..kk",
        "........kk.....",
        ".......kk......",
        ".....kk........",
        "...kk..........",
        ".kk............",
    ], 3, 4)
    return c


def other_line():
    """A rotary level knob with its scale."""
    c = icon()
    cx, cy = 10, 11

    def face(x, y):
        s = (x - cx) + (y - cy)
        return "w" if s <= -6 else ("d" if s >= 6 else None)

    c.disc(cx, cy, 7.2, "g", outline="k", shade=face)
    c.line(cx, cy, cx - 4, cy - 4, "k")
    for deg in range(-45, 226, 45):
        a = math.radians(deg)
        c.put(round(cx + 9.3 * math.cos(a)), round(cy - 9.3 * math.sin(a)), "k")
    return c


DEVICE_ICONS = [
    master_volume,  # 0 master volume
    wave,  # 1 wave
    midi,  # 2 MIDI, synthesiser
    cd,  # 3 CD
    line_in,  # 4 line in
    microphone,  # 5 microphone
    pc_speaker,  # 6 PC speaker, internal
    voice,  # 7 voice
    dictation,  # 8 dictation
    speakers,  # 9 speakers
    aux,  # 10 aux
    modem,  # 11 modem
    video,  # 12 video
    treble,  # 13 treble
    bass,  # 14 bass
    other_line,  # 15 any other line
]

# ------------------------------------------------------------------------------------------------ tray


def tray(muted):
    """Three faders on a panel in a black frame; muted, the same picture in a bright red frame."""
    c = Canvas(TRAY, TRAY, "g")
    edge = "r" if muted else "k"
    c.frame(0, 0, 31, 31, edge)
    c.frame(1, 1, 30, 30, edge)
    for x in range(2, 30):
        c.put(x, 2, "w")
    for x, knob in ((8, 15), (16, 8), (24, 19)):
        c.rect(x - 1, 6, x, 26, "k")
        c.rect(x - 4, knob, x + 3, knob + 4, "d")
        c.frame(x - 4, knob, x + 3, knob + 4, "k")
        for xx in range(x - 3, x + 3):
            c.put(xx, knob + 1, "w")
            c.put(xx, knob + 2, "k" if xx in (x - 1, x) else "g")
    return c


# ------------------------------------------------------------------------------------------------ skin


def skin():
    """Dark blue-grey brushed metal: long horizontal grain, wrapped at the tile's edges."""
    rnd = random.Random(1961)
    n = SKIN

    def blur_cyclic(values, radius):
        size = len(values)
        out = []
        acc = sum(values[i % size] for i in range(-radius, radius + 1))
        for i in range(size):
            out.append(acc / (2 * radius + 1))
            acc += values[(i + radius + 1) % size] - values[(i - radius) % size]
        return out

    grain = []
    for _ in range(n):
        row = [rnd.uniform(-1, 1) for _ in range(n)]
        row = blur_cyclic(blur_cyclic(row, 9), 9)
        offset = rnd.uniform(-1, 1)
        grain.append([0.55 * offset + 4.0 * v for v in row])
    # Soften across rows so the grain reads as streaks, not stripes of noise.
    cols = [blur_cyclic([grain[y][x] for y in range(n)], 1) for x in range(n)]
    levels = 48
    dark, light = (72, 82, 98), (132, 142, 158)
    c = Canvas(n, n)
    for y in range(n):
        for x in range(n):
            v = cols[x][y] + rnd.uniform(-0.12, 0.12)
            t = min(max(0.5 + 0.55 * v, 0.0), 1.0)
            q = round(t * (levels - 1)) / (levels - 1)
            c.put(x, y, tuple(round(a + (b - a) * q) for a, b in zip(dark, light)))
    return c


# ------------------------------------------------------------------------------------------------- XPM

XPM_CHARS = "".join(ch for ch in map(chr, range(35, 127)) if ch not in '\\"')


def to_rgb(c):
    """Palette letter, RGB triple or None to an XPM colour."""
    if c is None:
        return "None"
    rgb = VGA[c] if isinstance(c, str) else c
    return "#%02X%02X%02X" % rgb


def write_xpm(path, name, canvas, max_colours):
    colours = sorted({to_rgb(c) for row in canvas.px for c in row}, key=lambda s: (s != "None", s))
    assert len(colours) <= max_colours, (path, len(colours))
    per_pixel = 1 if len(colours) <= len(XPM_CHARS) else 2
    codes = {}
    for i, colour in enumerate(colours):
        if per_pixel == 1:
            codes[colour] = " " if colour == "None" else XPM_CHARS[i]
        else:
            codes[colour] = XPM_CHARS[i // len(XPM_CHARS)] + XPM_CHARS[i % len(XPM_CHARS)]
    lines = ['"%d %d %d %d",' % (canvas.w, canvas.h, len(colours), per_pixel)]
    lines += ['"%s c %s",' % (codes[colour], colour) for colour in colours]
    lines += ['"%s",' % "".join(codes[to_rgb(c)] for c in row) for row in canvas.px]
    lines[-1] = lines[-1].rstrip(",")
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("/* XPM */\nstatic const char *const %s[] = {\n" % name)
        f.write("\n".join(lines))
        f.write("\n};\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src", "resources")
    icons = os.path.join(root, "icons")
    os.makedirs(icons, exist_ok=True)
    os.makedirs(os.path.join(root, "skin"), exist_ok=True)
    for i, draw in enumerate(DEVICE_ICONS):
        c = draw()
        assert (c.w, c.h) == (ICON_W, ICON_H)
        write_xpm(os.path.join(icons, "device%02d.xpm" % i), "device%02d_xpm" % i, c, 17)
    for i in (0, 1):
        write_xpm(os.path.join(icons, "tray%d.xpm" % i), "tray%d_xpm" % i, tray(bool(i)), 16)
    write_xpm(os.path.join(root, "skin", "skin.xpm"), "skin_xpm", skin(), 256)


if __name__ == "__main__":
    main()
