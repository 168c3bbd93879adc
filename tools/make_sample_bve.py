#!/usr/bin/env python3
"""Writes the sample BVE route package under data/maps/sample_bve: the route
list, a route of about 6 km with three stations, its CSV and B3D objects, and
a train folder; textures and sounds are drawn and synthesised here, small and
deterministic, so the outputs can be committed and regenerated identically.

    tools/make_sample_bve.py [output-folder]
"""
import math
import os
import random
import struct
import sys

import make_sky_sphere as sky

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "data", "maps", "sample_bve")


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(full, mode, **({} if mode == "wb" else {"newline": "\r\n"})) as f:
        f.write(data)


# ---------------------------------------------------------------- textures

def bmp(width, height, pixel):
    """24-bit BMP; pixel(x, y) gives (r, g, b) with y = 0 at the top."""
    row = (width * 3 + 3) & ~3
    body = bytearray()
    for y in reversed(range(height)):
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        body += line + bytes(row - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    return header + info + bytes(body)


def noisy(base, spread, seed):
    rng = random.Random(seed)
    table = [[rng.randint(-spread, spread) for _ in range(16)] for _ in range(16)]

    def pixel(x, y):
        d = table[y % 16][x % 16]
        return tuple(max(0, min(255, c + d)) for c in base)
    return pixel


# The background: a panorama as real routes have them (twice as wide as high, wrapped around
# the viewer by the sky): the sky pales into haze towards the horizon over a
# far range of blue-grey hills, nearer green hills with tree lines in
# patches stand on the horizon, and below it fields run from hazy at the
# horizon to the grass of the route's ground one degree down, where the
# ground's far edge lies seen from the cab. The land repeats across the
# image's width, so the wrap around the viewer shows no seam. Heights are
# elevations in degrees, drawn at the rows where the sky shows them.
SKY_TOP, SKY_HORIZON = (30, 80, 190), (175, 205, 240)
HAZE = (196, 212, 230)
HAZE_HEIGHT = 4.0                   # degrees of sky above the horizon that pale into haze
SKY_HAZE = 0.55                     # share of haze in the sky at the horizon
FAR_HILLS = (120, 146, 166)         # far enough away to be blue-grey
NEAR_HILLS = (92, 126, 98)
TREES = (62, 96, 66)
FAR_RANGE = (1.0, 3.6)              # degrees: the lowest and highest tops of the far hills
NEAR_RANGE = (0.6, 1.8)             # degrees, the near hills: over the horizon everywhere
TREE_PATCHES = 0.45                 # trees stand where a slow wave across the image exceeds this (0..1)
TREE_SPACING = (1.5, 4.0)           # pixels between neighbouring trees
TREE_RADIUS = (1.2, 3.0)            # pixels
TREE_TOP = (0.35, 0.9)              # degrees
FOOT_HAZE = 0.35                    # share of haze at the feet of the hills and trees
FIELDS_AT_HORIZON = (104, 138, 92)
FIELDS_NEAR = (80, 122, 56)         # the grass of the ground objects, on average
FIELDS_DEPTH = 1.0                  # degrees below the horizon where the fields reach FIELDS_NEAR
SUBSAMPLES = 4                      # per side of a pixel, for soft edges


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def ridge(rng, columns, low, high, harmonics):
    """Heights from low to high at columns points across the image: a sum
    of sines that each fit a whole number of times into its width."""
    waves = [(k, rng.uniform(0.5, 1.0) / k, rng.uniform(0, 2 * math.pi)) for k in harmonics]
    raw = [sum(a * math.sin(2 * math.pi * k * i / columns + phase) for k, a, phase in waves)
           for i in range(columns)]
    lo, hi = min(raw), max(raw)
    return [low + (high - low) * (r - lo) / (hi - lo) for r in raw]


def tree_line(rng, columns, width):
    """Heights of round tree crowns, crowded in patches, over columns points
    across an image width pixels wide; 0 where no tree stands."""
    scale = columns / width
    patches = ridge(rng, columns, 0.0, 1.0, (1, 2, 3, 5))
    heights = [0.0] * columns
    centre = 0.0
    while centre < width:
        if patches[int(centre * scale)] > TREE_PATCHES:
            radius, top = rng.uniform(*TREE_RADIUS), rng.uniform(*TREE_TOP)
            for i in range(math.floor((centre - radius) * scale), math.ceil((centre + radius) * scale)):
                d = (i + 0.5) / scale - centre
                if abs(d) < radius:
                    h = top * math.sqrt(1 - (d / radius) ** 2)
                    heights[i % columns] = max(heights[i % columns], h)
        centre += rng.uniform(*TREE_SPACING)
    return heights


def land_colour(colour, height, elevation):
    """A hill's or tree's colour, hazier towards its foot."""
    return mix(colour, HAZE, FOOT_HAZE * (1 - elevation / height))


def background(width=256, height=128):
    rng = random.Random(11)
    columns = width * SUBSAMPLES
    far = ridge(rng, columns, *FAR_RANGE, (1, 2, 3, 4, 6))
    near = ridge(rng, columns, *NEAR_RANGE, (2, 3, 5, 7, 9))
    trees = tree_line(rng, columns, width)
    horizon_v = sky.image_v_at(0.0)

    def scene(column, v):
        e = sky.elevation_at_v(v)
        if e < 0:
            return mix(FIELDS_AT_HORIZON, FIELDS_NEAR, min(1.0, -e / FIELDS_DEPTH))
        for colour, heights in ((TREES, trees), (NEAR_HILLS, near), (FAR_HILLS, far)):
            if e < heights[column]:
                return land_colour(colour, heights[column], e)
        haze = SKY_HAZE * max(0.0, 1 - e / HAZE_HEIGHT) ** 2
        return mix(mix(SKY_TOP, SKY_HORIZON, v / horizon_v), HAZE, haze)

    def pixel(x, y):
        total = [0.0, 0.0, 0.0]
        for j in range(SUBSAMPLES):
            v = (y + (j + 0.5) / SUBSAMPLES) / height
            for i in range(SUBSAMPLES):
                total = [t + c for t, c in zip(total, scene(x * SUBSAMPLES + i, v))]
        return tuple(round(t / SUBSAMPLES ** 2) for t in total)
    return bmp(width, height, pixel)


def textures():
    t = {
        "ballast.bmp": bmp(16, 16, noisy((120, 112, 104), 30, 1)),
        "grass_a.bmp": bmp(16, 16, noisy((70, 120, 50), 20, 2)),
        "grass_b.bmp": bmp(16, 16, noisy((90, 130, 55), 20, 3)),
        "concrete.bmp": bmp(16, 16, noisy((170, 170, 165), 12, 4)),
        "brick.bmp": bmp(16, 16, lambda x, y: (150, 70, 50) if (y % 4 and (x + (y // 4) * 4) % 8) else (200, 190, 180)),
        "leaves.bmp": bmp(16, 16, noisy((40, 100, 40), 30, 5)),
        "roof.bmp": bmp(16, 16, lambda x, y: (80, 60, 60) if y % 4 else (50, 40, 40)),
        "background.bmp": background(),
    }
    for name, data in t.items():
        write("railway/object/" + name, data)
    write("train/sample/car.bmp", bmp(16, 16, lambda x, y: (40, 70, 160) if 5 < y < 11 else (230, 230, 230)))


# ------------------------------------------------------------------ sounds

RATE = 8000  # Hz


def wav(seconds, sample):
    """8-bit mono PCM; sample(t) in -1..1."""
    n = int(RATE * seconds)
    data = bytes(max(0, min(255, int(128 + 100 * sample(i / RATE)))) for i in range(n))
    return (b"RIFF" + struct.pack("<I", 36 + n) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE, 1, 8) + b"data" + struct.pack("<I", n) + data)


def sounds():
    rng = random.Random(7)
    noise = [rng.uniform(-1, 1) for _ in range(RATE)]
    rumble = [0.0]
    for v in noise:
        rumble.append(rumble[-1] * 0.9 + v * 0.1)
    folder = "train/sample/"
    write(folder + "run0.wav", wav(0.5, lambda t: 3 * rumble[int(t * RATE)]))
    write(folder + "flange0.wav", wav(0.5, lambda t: 0.5 * math.sin(2 * math.pi * 1900 * t)))
    write(folder + "motor0.wav", wav(0.5, lambda t: 0.6 * math.sin(2 * math.pi * 220 * t) +
                                   0.2 * math.sin(2 * math.pi * 440 * t)))
    write(folder + "point.wav", wav(0.15, lambda t: math.exp(-40 * t) * noise[int(t * RATE)]))
    write(folder + "horn.wav", wav(0.6, lambda t: 0.7 * math.copysign(1, math.sin(2 * math.pi * 330 * t))))
    write(folder + "door_open.wav", wav(0.3, lambda t: 0.4 * noise[int(t * RATE)] * (1 - t / 0.3)))
    write(folder + "door_close.wav", wav(0.3, lambda t: math.exp(-15 * t) * math.sin(2 * math.pi * 120 * t)))
    write("railway/sound/bell.wav", wav(0.5, lambda t: math.exp(-6 * (t % 0.25)) * math.sin(2 * math.pi * 880 * t)))
    write("railway/sound/chime.wav", wav(0.6, lambda t: 0.6 * math.sin(2 * math.pi * (660 if t < 0.3 else 523) * t)))


# ----------------------------------------------------------------- objects
# BVE object axes: x right, y up, z along the rail.

# A face shows to a viewer who sees its vertices run clockwise, so the corners,
# given counter-clockwise as seen from the side that shows (for the ground,
# from above), are faced in reverse.
def quad_csv(corners, texture, uv=((0, 0), (1, 0), (1, 1), (0, 1)), both=False):
    lines = ["CreateMeshBuilder"]
    lines += ["AddVertex, %g, %g, %g" % c for c in corners]
    lines.append("AddFace2, 0, 1, 2, 3" if both else "AddFace, 0, 3, 2, 1")
    if texture:
        lines.append("LoadTexture, " + texture)
        lines += ["SetTextureCoordinates, %d, %g, %g" % (i, u, v) for i, (u, v) in enumerate(uv)]
    return lines


def box_csv(x0, x1, y0, y1, z0, z1, color):
    # Eight vertices: 0 to 3 the top quad, 4 to 7 the bottom one below them,
    # so a stretched copy keeps x0 + x3 and x1 + x2 at the two widths.
    v = [(x1, y1, z0), (x1, y1, z1), (x0, y1, z1), (x0, y1, z0),
         (x1, y0, z0), (x1, y0, z1), (x0, y0, z1), (x0, y0, z0)]
    lines = ["CreateMeshBuilder"] + ["AddVertex, %g, %g, %g" % c for c in v]
    # Top, front, right, left, back and bottom faces, clockwise as seen from outside.
    lines += ["AddFace, 3, 2, 1, 0", "AddFace, 7, 3, 0, 4", "AddFace, 4, 0, 1, 5", "AddFace, 6, 2, 3, 7",
              "AddFace, 5, 1, 2, 6", "AddFace, 4, 5, 6, 7"]
    lines.append("SetColor, %d, %d, %d" % color)
    return lines


def objects():
    o = {}
    rail = quad_csv([(-1.6, 0, 0), (1.6, 0, 0), (1.6, 0, 25), (-1.6, 0, 25)], "ballast.bmp",
                    ((0, 0), (1, 0), (1, 8), (0, 8)))
    for x in (-0.55, 0.55):
        rail += ["CreateMeshBuilder", "Cube, 0.035, 0.08, 12.5", "Translate, %g, 0.08, 12.5" % x,
                 "SetColor, 90, 80, 70"]
    o["rail.csv"] = rail
    o["ground_a.csv"] = quad_csv([(-60, 0, 0), (60, 0, 0), (60, 0, 25), (-60, 0, 25)], "grass_a.bmp",
                                 ((0, 0), (12, 0), (12, 3), (0, 3)))
    o["ground_b.csv"] = quad_csv([(-60, 0, 0), (60, 0, 0), (60, 0, 25), (-60, 0, 25)], "grass_b.bmp",
                                 ((0, 0), (12, 0), (12, 3), (0, 3)))
    o["dike_l.csv"] = quad_csv([(-8, -3, 0), (-2, 0, 0), (-2, 0, 25), (-8, -3, 25)], "grass_a.bmp", both=True)
    o["dike_r.csv"] = quad_csv([(2, 0, 0), (8, -3, 0), (8, -3, 25), (2, 0, 25)], "grass_a.bmp", both=True)
    o["pole.csv"] = ["CreateMeshBuilder", "Cylinder, 6, 0.12, 0.12, 6", "Translate, -2.6, 3, 0",
                     "SetColor, 120, 120, 120",
                     "CreateMeshBuilder", "Cube, 1.3, 0.05, 0.05", "Translate, -1.4, 5.6, 0",
                     "SetColor, 100, 100, 100"]
    o["form_l.csv"] = quad_csv([(-4.5, 1.0, 0), (-1.7, 1.0, 0), (-1.7, 1.0, 25), (-4.5, 1.0, 25)], "concrete.bmp")
    o["form_r.csv"] = quad_csv([(1.7, 1.0, 0), (4.5, 1.0, 0), (4.5, 1.0, 25), (1.7, 1.0, 25)], "concrete.bmp")
    o["form_cl.csv"] = box_csv(-1.7, -1.6, 0.0, 1.0, 0, 25, (200, 200, 190))
    o["form_cr.csv"] = box_csv(1.6, 1.7, 0.0, 1.0, 0, 25, (200, 200, 190))
    o["roof_l.csv"] = quad_csv([(-4.8, 4.2, 0), (-1.9, 4.0, 0), (-1.9, 4.0, 25), (-4.8, 4.2, 25)], "roof.bmp",
                               both=True)
    o["roof_r.csv"] = quad_csv([(1.9, 4.0, 0), (4.8, 4.2, 0), (4.8, 4.2, 25), (1.9, 4.0, 25)], "roof.bmp",
                               both=True)
    o["roof_c.csv"] = box_csv(-0.1, 0.1, 3.9, 4.0, 0, 25, (60, 50, 50))
    o["crack.csv"] = box_csv(0.0, 0.0, 0.0, 0.01, 0, 25, (110, 104, 96))
    o["hut.csv"] = ["CreateMeshBuilder", "Cube, 2, 1.5, 3", "Translate, 0, 1.5, 0", "LoadTexture, brick.bmp"]
    for name, lines in o.items():
        write("railway/object/" + name, "\n".join(lines) + "\n")

    # B3D: walls and trees.
    wall_l = ["[MeshBuilder]", "Vertex -3, -0.3, 0", "Vertex -3, 4, 0", "Vertex -3, 4, 25", "Vertex -3, -0.3, 25",
              "Face2 0, 1, 2, 3", "Load brick.bmp", "Coordinates 0, 0, 1", "Coordinates 1, 0, 0",
              "Coordinates 2, 6, 0", "Coordinates 3, 6, 1"]
    wall_r = [line.replace("-3,", "3,") for line in wall_l]
    tree = ["; a trunk and two crossed leaf panels", "[MeshBuilder]", "Cylinder 5, 0.25, 0.2, 3",
            "Translate 0, 1.5, 0", "Color 90, 60, 30",
            "[MeshBuilder]", "Vertex -2, 2, 0", "Vertex 2, 2, 0", "Vertex 2, 8, 0", "Vertex -2, 8, 0",
            "Vertex 0, 2, -2", "Vertex 0, 2, 2", "Vertex 0, 8, 2", "Vertex 0, 8, -2",
            "Face2 0, 1, 2, 3", "Face2 4, 5, 6, 7", "Load leaves.bmp"]
    for name, lines in (("wall_l.b3d", wall_l), ("wall_r.b3d", wall_r), ("tree.b3d", tree)):
        write("railway/object/" + name, "\n".join(lines) + "\n")

    car = box_csv(-1.4, 1.4, 0.3, 3.6, -10, 10, (230, 230, 230))
    car += ["CreateMeshBuilder", "Cube, 1.42, 0.6, 10", "Translate, 0, 2.3, 0", "LoadTexture, car.bmp"]
    write("train/sample/car.csv", "\n".join(car) + "\n")


# ------------------------------------------------------------------- route

def route():
    r = []
    add = r.append
    # A comment ends at the next comma, so these have none.
    add("; The sample route: three stations on about 6 km of line with a")
    add("; passing loop and an embankment and a cutting and curves and grades")
    add("With Route")
    add(".Comment Sample line from Eastfield to Westhaven")
    add(".Gauge 1067")
    add("With Train")
    add(".Folder sample")
    add(".Run(0).Set 0")
    add(".Flange(0).Set 0")
    add("With Structure")
    for line in (".Rail(0) rail.csv", ".Ground(0) ground_a.csv", ".Ground(1) ground_b.csv",
                 ".WallL(0) wall_l.b3d", ".WallR(0) wall_r.b3d", ".DikeL(0) dike_l.csv", ".DikeR(0) dike_r.csv",
                 ".Pole(0;0) pole.csv", ".FormL(0) form_l.csv", ".FormR(0) form_r.csv",
                 ".FormCL(0) form_cl.csv", ".FormCR(0) form_cr.csv", ".RoofL(1) roof_l.csv",
                 ".RoofR(1) roof_r.csv", ".RoofCL(1) roof_c.csv", ".RoofCR(1) roof_c.csv",
                 ".CrackL(0) crack.csv", ".CrackR(0) crack.csv", ".FreeObj(0) tree.b3d", ".FreeObj(1) hut.csv"):
        add(line)
    add("Texture.Background(0) background.bmp")
    add("Cycle.Ground(0) 0;1")
    add("With Track")

    events = {}

    def at(position, command):
        events.setdefault(position, []).append(command)

    at(0, ".Height 0.3")
    at(0, ".Ground 0")
    at(0, ".RailType 0;0")
    at(0, ".Back 0")
    at(0, ".Limit 80")
    at(0, ".Pole 0;0;-1;50;0")
    at(0, ".Brightness 255")
    at(0, ".Fog 400;1200;200;210;230")
    # Geometry.
    at(1000, ".Pitch 10")
    at(1200, ".Curve 800;0")
    at(1800, ".Curve 0")
    at(2000, ".Pitch 0")
    at(3800, ".Curve -600;0")
    at(4000, ".Pitch -8")
    at(4400, ".Curve 0")
    at(5000, ".Pitch 0")
    # Embankment and cutting.
    at(1000, ".Dike 0;0;0")
    at(1600, ".DikeEnd 0")
    at(4200, ".Wall 0;0;0")
    at(4800, ".WallEnd 0")
    # Speed limits.
    at(1000, ".Limit 100")
    at(2500, ".Limit 60")
    at(3500, ".Limit 100")
    at(5300, ".Limit 60")
    # The passing loop: rail 1 leaves on the right, 8 m out for the island platform, and rejoins.
    at(2600, ".Rail 1;0;0;0")
    at(2700, ".Rail 1;8")
    at(3300, ".Rail 1;8")
    at(3400, ".Rail 1;0")
    at(3425, ".RailEnd 1")
    for p in range(2700, 3300, 25):
        at(p, ".Crack 0;1;0")
    # Stations with their platforms.
    stations = ((600, ".Sta Eastfield;;10.0000;;-1", "0;L"), (3000, ".Sta Millbrook;10.0400;10.0430;;1", "0;1"),
                (5600, ".Sta Westhaven;10.0900;;;-1", "0;L"))
    for position, sta, side in stations:
        at(position - 100, sta)
        for p in range(position - 100, position + 75, 25):
            at(p, ".Form %s;%d;0" % (side, 1 if p < position else 0))  # a roof over the first half
        at(position + 60, ".Stop -1;5;5")
    at(2900, ".Announce chime.wav")
    # A level crossing bell beside the line.
    at(4500, ".Doppler bell.wav;6;1")
    # Trees along both sides and a hut.
    for i, p in enumerate(range(150, 6000, 150)):
        at(p + 5, ".FreeObj 0;0;%d;0;%d" % (-14 if i % 2 else 14, (i * 37) % 360))
    at(2010, ".FreeObj -1;1;-20;0;30")
    at(6100, ".Limit 0")

    for position in sorted(events):
        add("%d,%s" % (position, ",".join(events[position])))
    write("railway/route/Sample.csv", "\n".join(r) + "\n")
    write("routes.txt", "Sample.csv @ the one route of this package\n")


# ------------------------------------------------------------------- train

def train():
    dat = ["BVE2000000", "#ACCELERATION"]
    for notch in range(8):
        dat += ["%.2f" % (2.2 + 0.1 * notch), "%.2f" % (2.6 + 0.1 * notch), "30", "%d" % (60 + 5 * notch), "2.0"]
    dat += ["#PERFORMANCE", "4.0", "0", "0", "0"]
    dat += ["#DELAY", "0.3", "0.1", "0.2", "0.2"]
    dat += ["#MOVE", "100", "150", "100", "150", "300", "200"]  # jerks in cm/s^3: the driver brakes at once
    dat += ["#BRAKE", "0", "0", "5"]
    dat += ["#PRESSURE", "440", "490"]
    dat += ["#HANDLE", "0", "4", "7"]
    dat += ["#COCKPIT", "-500", "2400", "9000"]
    dat += ["#CAR", "30", "2", "30", "2", "20", "2.8", "3.6", "18", "0.3"]
    dat.append("#MOTOR_P1")
    for row in range(0, 500):
        dat += ["0", "%d" % (40 + row // 3), "%d" % min(100, 20 + row // 4)]
    dat.append("#MOTOR_B1")
    for row in range(0, 500):
        dat += ["0", "%d" % (40 + row // 3), "%d" % min(80, 10 + row // 5)]
    write("train/sample/Train.dat", "\n".join(dat) + "\n")
    write("train/sample/Sound.cfg", "\n".join([
        "Version 1.0",
        "; sounds of the sample train",
        "[Run]", "0 = run0.wav",
        "[Flange]", "0 = flange0.wav",
        "[Motor]", "0 = motor0.wav",
        "[Switch]", "0 = point.wav",
        "[Horn]", "Primary = horn.wav",
        "[Door]", "Open Left = door_open.wav", "Close Left = door_close.wav",
        "Open Right = door_open.wav", "Close Right = door_close.wav",
    ]) + "\n")
    write("train/sample/Extensions.cfg", "\n".join([
        "[Exterior]", "0 = car.csv", "1 = car.csv", "2 = car.csv", "3 = car.csv",
        "[Car0]", "Length = 20", "Axles = -7, 7",
        "[Car3]", "Axles = -7, 7",
    ]) + "\n")


if __name__ == "__main__":
    textures()
    sounds()
    objects()
    route()
    train()
