#!/usr/bin/env python3
"""Draws the in-game display's pictures into the bundle's GUI/Game folder.

Every picture is white (or grey) on transparent: the GUI file and the game
tint them, so one ring serves every button and one bar both gauges. Shapes
are signed distance functions, anti-aliased over one pixel.

    tools/make_game_gui_images.py [OUTPUT_FOLDER]
"""
import math
import os
import sys

from png_file import png_bytes

DEFAULT_OUT = os.path.join(os.path.dirname(__file__), "..", "data", "bundle", "Data", "Vision",
                           "Samples", "Engine", "Railux1.2", "GUI", "Game")


def write_png(path, width, height, pixels):
    """pixels: bytearray of width * height * 4 RGBA bytes."""
    stride = width * 4
    rows = [pixels[y * stride:(y + 1) * stride] for y in range(height)]
    with open(path, "wb") as f:
        f.write(png_bytes(width, height, rows, alpha=True))


# Signed distances: negative inside. Each returns a function of (x, y).
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(x0, y0, x1, y1, radius=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return d


def polygon(points):
    """A convex or concave polygon by its corners."""
    n = len(points)

    def d(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best
    return d


def ring(cx, cy, r, width):
    c = circle(cx, cy, r)
    return lambda x, y: abs(c(x, y)) - width / 2


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = bytearray(width * height * 4)

    def fill(self, shape, color, bounds=None):
        """Paints color over the shape (source-over), with one pixel of soft edge."""
        r, g, b, a = color
        x0, y0, x1, y1 = bounds or (0, 0, self.width, self.height)
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                cover = 0.5 - shape(x + 0.5, y + 0.5)
                if cover <= 0.0:
                    continue
                src = min(cover, 1.0) * a / 255.0
                i = (y * self.width + x) * 4
                dst = self.pixels[i + 3] / 255.0
                out = src + dst * (1.0 - src)
                for c, v in enumerate((r, g, b)):
                    mixed = (v * src + self.pixels[i + c] * dst * (1.0 - src)) / out
                    self.pixels[i + c] = int(round(mixed))
                self.pixels[i + 3] = int(round(out * 255))

    def save(self, folder, name):
        write_png(os.path.join(folder, name), self.width, self.height, self.pixels)


WHITE = (255, 255, 255, 255)
GREY = (190, 190, 190, 255)


def scaled(shape, factor):
    """shape, drawn in its own units, at factor pixels per unit."""
    return lambda x, y: shape(x / factor, y / factor) * factor


# Shapes are drawn on a 128-unit square; each picture is made at the size the
# display shows it at 1920 x 1080, so that there it is drawn texel for pixel.
def icon(folder, name, shape, size):
    canvas = Canvas(size, size)
    canvas.fill(scaled(shape, size / 128), WHITE)
    canvas.save(folder, name)


def arrow_up(cx, top, bottom, head_w, stem_w, head_h):
    return union(polygon([(cx, top), (cx + head_w / 2, top + head_h), (cx - head_w / 2, top + head_h)]),
                 box(cx - stem_w / 2, top + head_h - 1, cx + stem_w / 2, bottom, 3))


def flipped_y(shape, size):
    return lambda x, y: shape(x, size - y)


def flipped_x(shape, size):
    return lambda x, y: shape(size - x, y)


def door(mirror):
    # A door leaf in its frame with an arrow sliding out to one side.
    frame = subtract(box(52, 18, 110, 110, 6), box(62, 28, 100, 110))
    leaf = box(68, 34, 94, 110, 3)
    window = box(73, 40, 89, 64, 2)
    arrow = union(polygon([(10, 64), (34, 44), (34, 84)]), box(30, 57, 48, 71, 2))
    shape = union(frame, subtract(leaf, window), arrow)
    return flipped_x(shape, 128) if mirror else shape


def horn(waves):
    bell = polygon([(20, 52), (62, 40), (104, 18), (104, 110), (62, 88), (20, 76)])
    shape = union(bell, box(10, 48, 26, 80, 4))
    if waves:
        for r in (14, 28):
            arc = subtract(ring(104, 64, r, 7), box(0, 0, 108, 128))
            shape = union(shape, arc)
        return lambda x, y, s=shape: s(x + 14, y)
    return shape


def camera():
    body = box(12, 38, 116, 104, 12)
    lens = ring(64, 71, 22, 9)
    top = box(40, 24, 76, 42, 5)
    return union(subtract(union(body, top), circle(64, 71, 27)), lens, circle(64, 71, 9))


def driver():
    # A steering wheel: the automatic driver.
    rim = ring(64, 64, 46, 12)
    hub = circle(64, 64, 12)
    spokes = union(box(18, 58, 110, 70, 3), box(58, 64, 70, 108, 3))
    return union(rim, hub, spokes)


def bulb():
    glass = circle(64, 50, 34)
    neck = box(46, 74, 82, 96, 4)
    base = union(box(50, 98, 78, 106, 3), box(54, 108, 74, 116, 3))
    return union(glass, neck, base)


def pause():
    return union(box(34, 24, 56, 104, 5), box(72, 24, 94, 104, 5))


def chevron(direction):
    shape = polygon([(40, 20), (96, 64), (40, 108), (28, 96), (70, 64), (28, 32)])
    return flipped_x(shape, 128) if direction < 0 else shape


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT
    os.makedirs(folder, exist_ok=True)

    for name, shape in (("door_left.png", door(False)), ("door_right.png", door(True)),
                        ("horn.png", horn(False)), ("klaxon.png", horn(True)),
                        ("reverser_forward.png", arrow_up(64, 10, 118, 84, 30, 46)),
                        ("reverser_backward.png", flipped_y(arrow_up(64, 10, 118, 84, 30, 46), 128)),
                        ("camera.png", camera()), ("driver.png", driver()), ("hints.png", bulb()),
                        ("pause.png", pause()), ("car_previous.png", chevron(-1)), ("car_next.png", chevron(1))):
        icon(folder, name, shape, 80)
    icon(folder, "hint_up.png", arrow_up(64, 4, 124, 120, 44, 62), 110)
    icon(folder, "hint_down.png", flipped_y(arrow_up(64, 4, 124, 120, 44, 62), 128), 110)
    icon(folder, "ring.png", ring(64, 64, 58, 9), 128)
    icon(folder, "disc.png", circle(64, 64, 62), 112)

    # The lever handle: a grip with three grooves.
    canvas = Canvas(160, 100)
    canvas.fill(subtract(box(2, 2, 158, 98, 18), union(*(box(24, y, 40, y + 6, 3) for y in (30, 47, 64)))), WHITE)
    canvas.save(folder, "handle.png")

    # The notch gauge: a bar whose top edge is the handle position, brighter there.
    canvas = Canvas(56, 1080)
    for y in range(1080):
        shade = 255 if y < 6 else int(235 - 80 * min(y, 400) / 400)
        for x in range(56):
            i = (y * 56 + x) * 4
            edge = 255 if 2 <= x < 54 else 120
            canvas.pixels[i:i + 4] = bytes((shade, shade, shade, edge))
    canvas.save(folder, "gauge.png")

    # The gauge's track behind it, with a tick every tenth of the height.
    canvas = Canvas(10, 1080)
    canvas.fill(box(0, -20, 10, 1100, 0), (255, 255, 255, 255))
    for i in range(1, 10):
        canvas.fill(box(0, i * 108 - 2, 10, i * 108 + 2), (0, 0, 0, 255))
    canvas.save(folder, "gauge_track.png")

    # Rounded panels at the sizes the display uses them.
    for name, w, h, r in (("panel_state.png", 1140, 204, 28), ("panel_message.png", 960, 84, 42),
                          ("panel_dialog.png", 1100, 820, 36), ("button.png", 400, 96, 48)):
        canvas = Canvas(w, h)
        canvas.fill(box(1, 1, w - 1, h - 1, r), WHITE)
        canvas.fill(subtract(box(1, 1, w - 1, h - 1, r), box(4, 4, w - 4, h - 4, r - 3)), GREY)
        canvas.save(folder, name)


if __name__ == "__main__":
    main()
