#!/usr/bin/env python3
"""Writes the generated files of the sample map package data/maps/valley_line:
its binary meshes (from simple shapes, through make_moxo), its textures
(small PNGs) and its sounds (short WAVs). The text files of the package are
written by hand. Run it again after changing a shape:
    tools/make_sample_map.py [package-folder]
"""
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_moxo  # noqa: E402


def png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a)."""
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def wav(path, seconds, sample):
    """sample(t) -> -1..1, 11025 Hz mono 8-bit."""
    rate = 11025
    n = int(seconds * rate)
    pcm = bytes(max(0, min(255, int(128 + 100 * sample(i / rate)))) for i in range(n))
    header = b"RIFF" + struct.pack("<I", 36 + n) + b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate, 1, 8)
    with open(path, "wb") as f:
        f.write(header + b"data" + struct.pack("<I", n) + pcm)


def textures(folder, sky_folder):
    def noise(x, y):
        return (x * 73856093 ^ y * 19349663) % 23

    png(os.path.join(folder, "platform.png"), 16, 16,
        lambda x, y: (200, 200, 190, 255) if y > 1 else (230, 200, 40, 255))
    png(os.path.join(folder, "brick.png"), 16, 16,
        lambda x, y: (150, 60, 40, 255) if (y % 4) and ((x + (y // 4) * 4) % 8) else (200, 200, 200, 255))
    png(os.path.join(folder, "leaves.png"), 16, 16,
        lambda x, y: (40, 100 + noise(x, y) * 3, 40, 255 if (x - 8) ** 2 + (y - 8) ** 2 < 56 else 0))
    png(os.path.join(folder, "car.png"), 16, 16,
        lambda x, y: (60, 90, 170, 255) if y < 6 or y > 10 else (220, 230, 240, 255))
    png(os.path.join(sky_folder, "sky_day.png"), 8, 32, lambda x, y: (90 + y * 3, 150 + y * 2, 230, 255))
    png(os.path.join(sky_folder, "sky_dusk.png"), 8, 32, lambda x, y: (200 - y * 2, 120 + y, 120 + y * 3, 255))


def sounds(folder):
    wav(os.path.join(folder, "stream.wav"), 1.0, lambda t: 0.3 * math.sin(t * 2000 + 7 * math.sin(t * 37)))
    wav(os.path.join(folder, "bell.wav"), 0.6, lambda t: math.exp(-4 * t) * math.sin(2 * math.pi * 880 * t))
    wav(os.path.join(folder, "chime.wav"), 0.8, lambda t: math.exp(-3 * t) * math.sin(2 * math.pi * (660 if t < 0.4 else 520) * t))
    wav(os.path.join(folder, "motor.wav"), 0.5, lambda t: 0.5 * math.sin(2 * math.pi * 220 * t))
    wav(os.path.join(folder, "run.wav"), 0.5, lambda t: 0.3 * math.sin(2 * math.pi * 90 * t) * math.sin(2 * math.pi * 3 * t))


def meshes(folder):
    M = make_moxo.Material
    # Station platform: 120 m along the rail, 3 m wide, 1.1 m high, to the right.
    platform = M(texture="textures\\platform.png")
    platform.box(1.7, 0, 0, 4.7, 1.1, 120, repeat=(1, 40))
    make_moxo.write(os.path.join(folder, "platform.moxo"), [("platform", [platform])])

    # Shelter: brick walls and a gable roof, standing on the platform.
    walls = M(texture="textures\\brick.png")
    walls.box(3.0, 1.1, 50, 4.6, 3.6, 70, repeat=(4, 1))
    roof = M(color=(90, 90, 100, 255))
    roof.prism(2.6, 5.0, 3.6, 4.6, 49, 71)
    make_moxo.write(os.path.join(folder, "shelter.moxo"), [("walls", [walls]), ("roof", [roof])])

    # Catenary pole 3 m right of the rail, with its arm over the track.
    pole = M(color=(120, 120, 120, 255))
    pole.box(2.8, 0, 0, 3.1, 6.5, 0.3)
    pole.box(-0.2, 6.0, 0, 3.1, 6.2, 0.3)
    make_moxo.write(os.path.join(folder, "pole.moxo"), [("pole", [pole])])

    # Tree: trunk and an alpha-tested crown of two crossed quads.
    trunk = M(color=(100, 70, 40, 255))
    trunk.box(-0.2, 0, -0.2, 0.2, 2.5, 0.2)
    crown = M(texture="textures\\leaves.png", transparent=(0, 0, 0))
    crown.quad((-2, 1.5, 0), (2, 1.5, 0), (2, 6, 0), (-2, 6, 0))
    crown.quad((0, 1.5, 2), (0, 1.5, -2), (0, 6, -2), (0, 6, 2))
    make_moxo.write(os.path.join(folder, "tree.moxo"), [("tree", [trunk, crown])])

    # Passenger car body: 20 m long, 2.9 m wide, 3.8 m high, with door meshes.
    body = M(texture="textures\\car.png")
    body.box(-1.45, 1.0, -10, 1.45, 3.8, 10, repeat=(1, 1))
    door = M(color=(200, 200, 210, 255))
    door.box(1.45, 1.1, -0.6, 1.5, 3.0, 0.6)
    make_moxo.write(os.path.join(folder, "car.moxo"), [("body", [body]), ("door_right", [door])])


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "maps", "valley_line")
    # Mesh textures are named from the mesh's own folder.
    for sub in ("textures", "sounds", "objects/textures"):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    textures(os.path.join(root, "objects", "textures"), os.path.join(root, "textures"))
    sounds(os.path.join(root, "sounds"))
    meshes(os.path.join(root, "objects"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
