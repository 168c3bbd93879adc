#!/usr/bin/env python3
"""Writes meshes of the game's own binary mesh format ("moxo") from simple
shapes. File axes are Y-up (x right, y up, z forward); the game swaps y and z
and reverses each triangle's winding when it reads them.

Used as a module by make_sample_map.py, or from the command line:
    make_moxo.py box OUT WIDTH LENGTH HEIGHT [RRGGBBAA] [TEXTURE]
"""
import struct
import sys

MAGIC = b"MoxObj10"


class Material:
    """One material: vertices (x, y, z), uv pairs, triangles and its look."""

    def __init__(self, color=(255, 255, 255, 255), texture=None, transparent=None):
        self.vertices = []
        self.uvs = []
        self.triangles = []
        self.color = color
        self.texture = texture
        self.transparent = transparent

    def quad(self, a, b, c, d, uv=((0, 1), (1, 1), (1, 0), (0, 0))):
        """A quad a-b-c-d, counter-clockwise seen from its front."""
        base = len(self.vertices)
        self.vertices += [a, b, c, d]
        self.uvs += list(uv)
        self.triangles += [(base, base + 1, base + 2), (base, base + 2, base + 3)]

    def box(self, x0, y0, z0, x1, y1, z1, repeat=(1, 1)):
        """An axis-aligned box from (x0, y0, z0) to (x1, y1, z1), m."""
        u, v = repeat
        uv = ((0, v), (u, v), (u, 0), (0, 0))
        self.quad((x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1), uv)  # front
        self.quad((x1, y0, z0), (x0, y0, z0), (x0, y1, z0), (x1, y1, z0), uv)  # back
        self.quad((x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0), uv)  # left
        self.quad((x1, y0, z1), (x1, y0, z0), (x1, y1, z0), (x1, y1, z1), uv)  # right
        self.quad((x0, y1, z1), (x1, y1, z1), (x1, y1, z0), (x0, y1, z0), uv)  # top
        self.quad((x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1), uv)  # bottom

    def prism(self, x0, x1, y0, y1, z0, z1):
        """A gable roof: a ridge along z at height y1 over x0..x1 at y0."""
        xm = (x0 + x1) / 2
        self.quad((x0, y0, z1), (xm, y1, z1), (xm, y1, z0), (x0, y0, z0))
        self.quad((xm, y1, z1), (x1, y0, z1), (x1, y0, z0), (xm, y1, z0))
        for z, order in ((z1, (0, 1, 2)), (z0, (0, 2, 1))):
            base = len(self.vertices)
            self.vertices += [(x0, y0, z), (x1, y0, z), (xm, y1, z)]
            self.uvs += [(0, 1), (1, 1), (0.5, 0)]
            self.triangles.append(tuple(base + i for i in order))


def token(text):
    data = text.encode("ascii")
    return bytes([len(data)]) + data


def text_value(text):
    data = text.encode("utf-8")
    return bytes([len(data)]) + data


def write(path, meshes):
    """meshes: list of (name, [Material, ...])."""
    out = bytearray(MAGIC)
    for name, materials in meshes:
        out += token("<Mesh>") + token("Name") + text_value(name)
        for m in materials:
            out += token("[Material]")
            out += token("Vertices") + struct.pack("<I", len(m.vertices))
            for x, y, z in m.vertices:
                out += struct.pack("<3f", x, y, z)
            out += token("UV0") + struct.pack("<I", len(m.uvs))
            for u, v in m.uvs:
                out += struct.pack("<2f", u, v)
            out += token("Indices") + struct.pack("<I", len(m.triangles))
            for t in m.triangles:
                out += struct.pack("<3I", *t)
            out += token("Color") + bytes(m.color)
            if m.transparent:
                out += token("Transparent") + bytes(m.transparent)
            if m.texture:
                out += token("Texture") + text_value(m.texture)
    with open(path, "wb") as f:
        f.write(out)


def main(argv):
    if len(argv) < 6 or argv[1] != "box":
        sys.stderr.write(__doc__)
        return 2
    width, length, height = (float(a) for a in argv[3:6])
    color = tuple(bytes.fromhex(argv[6])) if len(argv) > 6 else (255, 255, 255, 255)
    material = Material(color, argv[7] if len(argv) > 7 else None)
    material.box(-width / 2, 0, 0, width / 2, height, length)
    write(argv[2], [("box", [material])])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
