#!/usr/bin/env python3
"""Writes a BVE route map package shaped like a real one, for the load
benchmark and the load tests: at scale 1, 25 km of line, 700 distinct CSV and
B3D objects of 50 to 2,000 faces (70 of them animated lists of two files, so
770 object files), 500 textures of 256, 512 and 1024 px (24-bit BMP, RLE8
BMP, PNG; a third of them keyed by a transparent colour), about 13,000
placements (rails, ground, walls, poles and a few hundred free objects) and
a minimal train, zipped as a map package. Everything is drawn from one
seeded generator, so a scale gives the same package every time.

    tools/make_bench_route.py OUTPUT.zip [scale]

A scale below 1 shrinks the line, the object and texture counts and the
texture sizes alike (for the tests); the package is only rewritten when
OUTPUT.zip is missing or older than this script.
"""
import math
import os
import random
import struct
import sys
import zipfile

from png_file import png_bytes

OUT = sys.argv[1]
SCALE = float(sys.argv[2]) if len(sys.argv) > 2 else 1.0
if os.path.exists(OUT) and os.path.getmtime(OUT) >= os.path.getmtime(__file__):
    sys.exit(0)

BLOCKS = max(40, int(1000 * SCALE))           # 25 m blocks: 25 km at scale 1
TEXTURES = max(12, int(500 * SCALE))
ANIMATED = max(2, int(70 * SCALE))             # animated lists of two files each
RAILS, GROUNDS, WALLS, DIKES, POLES = (max(2, int(n * SCALE)) for n in (40, 20, 30, 10, 10))
FREE = max(10, int(700 * SCALE)) - RAILS - GROUNDS - 2 * WALLS - 2 * DIKES - POLES
OBJECTS = RAILS + GROUNDS + 2 * WALLS + 2 * DIKES + POLES + FREE
FREE_PER_BLOCK = 8.4                          # free-object placements per block on average
SIDES = (256, 512, 1024) if SCALE >= 0.5 else (16, 32, 64)
SIDE_WEIGHTS = (0.75, 0.2, 0.05)
FACES = (50, 2000) if SCALE >= 0.5 else (20, 200)
KEYS = ((0, 0, 255), (255, 0, 255), (0, 255, 255))  # transparent colours used

rng = random.Random(17)
files = {}  # archive path -> bytes


# ---------------------------------------------------------------- textures

def pattern(width, keyed):
    """16 rows of 16 pixels as (r, g, b) lists; with keyed, holes of key."""
    base = [rng.randint(40, 220) for _ in range(3)]
    rows = []
    for y in range(16):
        row = []
        for x in range(16):
            d = rng.randint(-30, 30)
            row.append(tuple(max(1, min(254, c + d)) for c in base))
        rows.append(row)
    if keyed:
        for y in range(16):
            for x in range(16):
                if (x * 7 + y * 5) % 11 < 4 or y < 3:
                    rows[y][x] = None  # the key colour
    return rows


def rows_rgb(width, height, tile, key):
    """height rows of width pixels, bytes (r, g, b) per pixel, top row first."""
    variants = []
    for y in range(16):
        shift = rng.randint(0, 15)
        line = b"".join(bytes(key if p is None else p) for p in tile[y][shift:] + tile[y][:shift])
        variants.append(line * (width // 16))
    return [variants[(y * 3 + y // 16) % 16] for y in range(height)]


def bmp24(width, height, rows):
    body = b"".join(swap_bgr(r) for r in reversed(rows))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    return header + info + body


def swap_bgr(row):
    out = bytearray(row)
    out[0::3], out[2::3] = row[2::3], row[0::3]
    return bytes(out)


def bmp_rle8(width, height, tile, key):
    palette = []
    index = {}

    def colour(p):
        c = key if p is None else p
        if c not in index:
            index[c] = len(palette)
            palette.append(c)
        return index[c]

    encoded = []
    for y in range(16):
        runs = []
        for p in tile[y]:
            c = colour(p)
            if runs and runs[-1][1] == c:
                runs[-1][0] += 1
            else:
                runs.append([1, c])
        line = bytearray()
        for _ in range(width // 16):
            for count, c in runs:
                line += bytes((count, c))
        encoded.append(bytes(line) + b"\x00\x00")
    body = b"".join(encoded[(y * 3 + y // 16) % 16] for y in reversed(range(height)))[:-2] + b"\x00\x01"
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette) + bytes(4 * (256 - len(palette)))
    offset = 54 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, len(body), 2835, 2835, 256, 0)
    return header + info + table + body


def png(width, height, rows):
    return png_bytes(width, height, rows, level=6)


def side():
    return rng.choices(SIDES, SIDE_WEIGHTS)[0]


textures = []  # (name, key or None)
for t in range(TEXTURES):
    keyed = t % 3 == 0
    key = KEYS[t % len(KEYS)] if keyed else None
    width, height = side(), side()
    tile = pattern(width, keyed)
    kind = t % 20
    if kind < 4:
        name = "t%03d.png" % t
        data = png(width, height, rows_rgb(width, height, tile, key))
    elif kind < 7:
        name = "t%03d.bmp" % t
        data = bmp_rle8(width, height, tile, key)
    else:
        name = "t%03d.bmp" % t
        data = bmp24(width, height, rows_rgb(width, height, tile, key))
    if t == TEXTURES - 1:
        data = data[:40]  # a file cut short: no image
    files["railway/object/gen/tex/" + name] = data
    textures.append((name, key))


# ----------------------------------------------------------------- objects

def grid(faces):
    nx = max(1, int(math.sqrt(faces)))
    return nx, max(1, faces // nx)


def csv_object(faces, size):
    out = []
    builders = rng.randint(1, 3)
    for b in range(builders):
        nx, ny = grid(max(1, faces // builders))
        out.append("CreateMeshBuilder")
        for j in range(ny + 1):
            for i in range(nx + 1):
                out.append("AddVertex, %.3f, %.3f, %.3f" % (size * i / nx - size / 2, size * j / ny, b * 0.5))
        for j in range(ny):
            for i in range(nx):
                v = j * (nx + 1) + i
                out.append("AddFace, %d, %d, %d, %d" % (v, v + 1, v + nx + 2, v + nx + 1))
        name, key = rng.choice(textures)
        out.append("LoadTexture, tex\\%s" % name)
        if key:
            out.append("SetDecalTransparentColor, %d, %d, %d" % key)
        for j in range(ny + 1):
            for i in range(nx + 1):
                out.append("SetTextureCoordinates, %d, %.3f, %.3f" % (j * (nx + 1) + i, i / nx, 1 - j / ny))
        out.append("SetColor, 255, 255, 255, %d" % (255 if rng.random() < 0.9 else 128))
        out.append("Translate, 0, 0, %.2f" % (b * 0.3))
    return "\n".join(out) + "\n"


def b3d_object(faces, size):
    out = []
    builders = rng.randint(1, 3)
    for b in range(builders):
        nx, ny = grid(max(1, faces // builders))
        out.append("[MeshBuilder]")
        for j in range(ny + 1):
            for i in range(nx + 1):
                out.append("Vertex %.3f, %.3f, %.3f" % (size * i / nx - size / 2, b * 0.5, size * j / ny))
        for j in range(ny):
            for i in range(nx):
                v = j * (nx + 1) + i
                out.append("Face %d, %d, %d, %d" % (v, v + nx + 1, v + nx + 2, v + 1))
        name, key = rng.choice(textures)
        out.append("[Texture]")
        out.append("Load tex\\%s" % name)
        if key:
            out.append("Transparent %d, %d, %d" % key)
        for j in range(ny + 1):
            for i in range(nx + 1):
                out.append("Coordinates %d, %.3f, %.3f" % (j * (nx + 1) + i, i / nx, 1 - j / ny))
    return "\n".join(out) + "\n"


def faces():
    low, high = FACES
    return int(math.exp(rng.uniform(math.log(low), math.log(high))))


# Faults real content has, one in about thirty files: an unknown command, a
# face with a vertex that does not exist, a texture that is not there.
FAULTS = {".csv": ("Frobnicate, 1", "AddFace, 0, 1, 60000", "LoadTexture, tex\\missing.bmp"),
          ".b3d": ("Frobnicate 1", "Face 0, 1, 60000", "Load tex\\missing.bmp")}


def mesh_file(stem):
    """Writes one CSV or B3D mesh file; returns its name."""
    if rng.random() < 0.5:
        name, text = stem + ".csv", csv_object(faces(), rng.uniform(2, 12))
    else:
        name, text = stem + ".b3d", b3d_object(faces(), rng.uniform(2, 12))
    if rng.random() < max(1 / 30, 6 / OBJECTS):
        text += rng.choice(FAULTS[name[-4:]]) + "\n"
    files["railway/object/gen/" + name] = text.replace("\n", "\r\n").encode()
    return name


objects = []
for o in range(OBJECTS):
    if o >= OBJECTS - ANIMATED:
        parts = [mesh_file("a%03d_%d" % (o, k)) for k in range(2)]
        text = "".join("[Object]\r\nPosition = %d, 0, 0\r\nStates = %s\r\n" % (k * 3, p) for k, p in enumerate(parts))
        name = "a%03d.animated" % o
        files["railway/object/gen/" + name] = text.encode()
    else:
        name = mesh_file("o%03d" % o)
    objects.append("gen\\" + name)


# ------------------------------------------------------------------- route

r = ["With Route", ".Comment Generated benchmark line", ".Gauge 1067",
     "With Train", ".Folder t", "With Structure"]
next_object = iter(objects)
kinds = [(".Rail(%d)", RAILS), (".Ground(%d)", GROUNDS), (".WallL(%d)", WALLS), (".WallR(%d)", WALLS),
         (".DikeL(%d)", DIKES), (".DikeR(%d)", DIKES), (".Pole(0;%d)", POLES), (".FreeObj(%d)", FREE)]
for form, count in kinds:
    for i in range(count):
        r.append((form % i) + " " + next(next_object))
r.append(".FreeObj(%d) gen\\missing.csv" % FREE)  # a file the package lacks
r.append("With Track")
events = {}


def at(position, command):
    events.setdefault(position, []).append(command)


at(0, ".Ground 0")
at(0, ".RailType 0;0")
at(0, ".Pole 0;0;-1;50;0")
at(0, ".Rail 1;4;0")
at(0, ".RailType 1;1")
stations = max(2, BLOCKS // 200)
for s in range(stations):
    position = 300 + s * (BLOCKS * 25 - 600) // max(1, stations - 1)
    at(position, ".Sta S%d;%d.%02d00;%d.%02d30;;-1" % (s, 10 + s // 60, s % 60, 10 + s // 60, s % 60))
    at(position + 100, ".Stop -1;5;5")
for b in range(BLOCKS):
    p = b * 25
    if b % 4 == 0:
        at(p, ".RailType 0;%d" % (b // 4 % RAILS))
        at(p, ".RailType 1;%d" % ((b // 4 + 7) % RAILS))
    if b % 10 == 0:
        at(p, ".Ground %d" % (b // 10 % GROUNDS))
    if b % 40 == 0:
        at(p, ".Curve %d;0" % rng.choice((0, 600, -800, 1200, 0)))
        at(p, ".Pitch %d" % rng.randint(-10, 10))
    if b % 40 == 8:
        at(p, ".Wall 0;0;%d" % (b // 40 % WALLS))
    if b % 40 == 28:
        at(p, ".WallEnd 0")
    if b % 80 == 30:
        at(p, ".Dike 1;0;%d" % (b // 80 % DIKES))
    if b % 80 == 38:
        at(p, ".DikeEnd 1")
    if b % 20 == 0:
        at(p, ".Pole 0;0;-1;50;%d" % (b // 20 % POLES))
    count = int(FREE_PER_BLOCK) + (1 if rng.random() < FREE_PER_BLOCK % 1 else 0)
    for k in range(count):
        at(p + rng.randint(0, 24), ".FreeObj %d;%d;%d;0;%d" % (
            rng.choice((0, 0, 1)), rng.randrange(FREE), rng.choice((-1, 1)) * rng.randint(4, 40), rng.randint(0, 359)))
# A few announcements and bells, one sound file short of its samples.
SOUNDS = 4
for s in range(SOUNDS):
    n = 800 * (s + 1)
    samples = bytes(128 + int(60 * math.sin(i * (s + 1) * 0.05)) for i in range(n))
    if s == SOUNDS - 1:
        samples = b""
    files["railway/sound/s%d.wav" % s] = (b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVEfmt " +
                                          struct.pack("<IHHIIHH", 16, 1, 1, 8000, 8000, 1, 8) + b"data" +
                                          struct.pack("<I", n) + samples)
for k, b in enumerate(range(0, BLOCKS, max(1, BLOCKS // 12))):
    at(b * 25 + 10, (".Announce s%d.wav" if k % 2 else ".Doppler s%d.wav;6;1") % (k % (SOUNDS + 1)))
at(BLOCKS * 25 - 25, ".RailEnd 1")
for position in sorted(events):
    r.append("%d,%s" % (position, ",".join(events[position])))
files["railway/route/bench.csv"] = ("\r\n".join(r) + "\r\n").encode()
files["routes.txt"] = b"bench.csv @ generated benchmark line\r\n"
files["train/t/Train.dat"] = b"BVE2000000\r\n#CAR\r\n30\r\n2\r\n20\r\n2\r\n20\r\n"

os.makedirs(os.path.dirname(os.path.abspath(OUT)), exist_ok=True)
partial = OUT + ".part"
with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as package:
    for path in sorted(files):
        package.writestr(zipfile.ZipInfo(path, (2020, 1, 1, 0, 0, 0)), files[path], zipfile.ZIP_DEFLATED)
os.replace(partial, OUT)
