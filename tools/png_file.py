"""The PNG encoding the generators share: 8-bit RGB or RGBA, one IDAT, no
row filters."""
import struct
import zlib


def png_bytes(width, height, rows, alpha=False, level=9):
    """rows: height byte strings of width pixels each (3 bytes, 4 with alpha)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, level))
            + chunk(b"IEND", b""))
