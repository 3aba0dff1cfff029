"""PNG pictures for the browser test, with Python's standard library only: decoding the
browser's screenshots (8-bit RGB or RGBA, not interlaced), halving them, writing RGB files, and
comparing two pictures with the tolerance a live page needs.
"""
import struct
import zlib
from dataclasses import dataclass

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


@dataclass
class Image:
    width: int
    height: int
    rgb: bytearray  # width * height * 3 bytes, rows top to bottom


def _chunks(data):
    pos = len(PNG_SIGNATURE)
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode(data):
    if not data.startswith(PNG_SIGNATURE):
        raise ValueError("not a PNG file")
    header, compressed = None, bytearray()
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
    if header is None:
        raise ValueError("PNG without a header")
    width, height, depth, color, _, _, interlace = header
    if depth != 8 or color not in (2, 6) or interlace != 0:
        raise ValueError(f"unsupported PNG (depth {depth}, colour type {color}, interlace {interlace})")
    channels = 3 if color == 2 else 4
    stride = width * channels
    raw = zlib.decompress(bytes(compressed))
    previous = bytearray(stride)
    rgb = bytearray(width * height * 3)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + previous[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                up_left = previous[i - channels] if i >= channels else 0
                line[i] = (line[i] + _paeth(left, previous[i], up_left)) & 0xFF
        elif kind != 0:
            raise ValueError(f"PNG row {y} has filter {kind}")
        out = y * width * 3
        if channels == 3:
            rgb[out:out + stride] = line
        else:
            rgb[out:out + width * 3] = bytes(b for i, b in enumerate(line) if i % 4 != 3)
        previous = line
    return Image(width, height, rgb)


def encode(image):
    rows = bytearray()
    stride = image.width * 3
    for y in range(image.height):
        rows.append(0)
        rows += image.rgb[y * stride:(y + 1) * stride]

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", image.width, image.height, 8, 2, 0, 0, 0)
    return PNG_SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def half(image):
    """Each 2 x 2 block averaged: smaller golden files, and less weight on edge pixels."""
    w, h = image.width // 2, image.height // 2
    src, stride = image.rgb, image.width * 3
    out = bytearray(w * h * 3)
    for y in range(h):
        top, bottom = 2 * y * stride, (2 * y + 1) * stride
        for x in range(w):
            for c in range(3):
                i = 6 * x + c
                out[(y * w + x) * 3 + c] = (src[top + i] + src[top + i + 3] + src[bottom + i] + src[bottom + i + 3] + 2) >> 2
    return Image(w, h, out)


@dataclass
class Verdict:
    ok: bool
    differing: float  # share of pixels off by more than the per-pixel tolerance
    mean: float  # mean absolute difference per channel, 0..255
    diff: Image

    def summary(self):
        return f"{100 * self.differing:.2f}% of pixels differ, mean difference {self.mean:.2f}"


# A pixel counts as differing past this much on one channel (0..255).
PIXEL_TOLERANCE = 40


@dataclass
class Limits:
    differing: float  # share of differing pixels
    mean: float  # mean absolute difference


def compare(actual, golden, limits):
    if (actual.width, actual.height) != (golden.width, golden.height):
        blank = Image(actual.width, actual.height, bytearray(actual.width * actual.height * 3))
        return Verdict(False, 1.0, 255.0, blank)
    a, g = actual.rgb, golden.rgb
    diff = bytearray(len(a))
    differing, total = 0, 0
    for p in range(0, len(a), 3):
        d = max(abs(a[p] - g[p]), abs(a[p + 1] - g[p + 1]), abs(a[p + 2] - g[p + 2]))
        total += abs(a[p] - g[p]) + abs(a[p + 1] - g[p + 1]) + abs(a[p + 2] - g[p + 2])
        if d > PIXEL_TOLERANCE:
            differing += 1
            diff[p] = 255
        else:
            diff[p] = diff[p + 1] = diff[p + 2] = g[p] // 4 + 32
    pixels = len(a) // 3
    share, mean = differing / pixels, total / len(a)
    ok = share <= limits.differing and mean <= limits.mean
    return Verdict(ok, share, mean, Image(actual.width, actual.height, diff))
