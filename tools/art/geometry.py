"""Plane geometry of the SVG subset the sprites use: transforms, shape outlines as point lists,
and clipping to a picture's box. The lint measures with it; generators use it to trim full-bleed
shapes (a floor line running off the screen) to their picture instead of letting the rasteriser
cut them.

Coordinates are SVG user units, y down."""
import math
import re

CURVE_SAMPLES = 24  # points per curve segment; curve extremes lie within a hair of the samples
ELLIPSE_SAMPLES = 96
SHAPES = {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"}

Matrix = tuple  # (a, b, c, d, e, f): x' = a x + c y + e, y' = b x + d y + f
IDENTITY = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)


def mul(m, n):
    """The matrix that applies n first, then m."""
    a, b, c, d, e, f = m
    A, B, C, D, E, F = n
    return (a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D, a * E + c * F + e, b * E + d * F + f)


def apply(m, x, y):
    a, b, c, d, e, f = m
    return a * x + c * y + e, b * x + d * y + f


NUMBER = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")


def numbers(text):
    return [float(v) for v in NUMBER.findall(text or "")]


def parse_transform(text):
    m = IDENTITY
    for name, args in re.findall(r"(\w+)\s*\(([^)]*)\)", text or ""):
        v = numbers(args)
        if name == "translate":
            t = (1, 0, 0, 1, v[0], v[1] if len(v) > 1 else 0)
        elif name == "scale":
            t = (v[0], 0, 0, v[1] if len(v) > 1 else v[0], 0, 0)
        elif name == "rotate":
            a = math.radians(v[0])
            cx, cy = (v[1], v[2]) if len(v) > 2 else (0, 0)
            r = (math.cos(a), math.sin(a), -math.sin(a), math.cos(a), 0, 0)
            t = mul((1, 0, 0, 1, cx, cy), mul(r, (1, 0, 0, 1, -cx, -cy)))
        elif name == "matrix":
            t = tuple(v[:6])
        else:
            raise ValueError(f"transform '{name}' is not understood")
        m = mul(m, t)
    return m


def bezier(points, n=CURVE_SAMPLES):
    """Samples of a Bezier curve of any degree given by its control points."""
    out = []
    for i in range(1, n + 1):
        t = i / n
        p = list(points)
        while len(p) > 1:
            p = [((1 - t) * x0 + t * x1, (1 - t) * y0 + t * y1) for (x0, y0), (x1, y1) in zip(p, p[1:])]
        out.append(p[0])
    return out


def path_points(d):
    """Points along a path outline, in the path's own coordinates."""
    tokens = re.findall(r"[A-Za-z]|" + NUMBER.pattern, d)
    pts, i, cmd = [], 0, None
    x = y = sx = sy = 0.0
    last_ctrl = None  # the previous curve's last control point, for S and T

    def take(k):
        nonlocal i
        v = [float(t) for t in tokens[i:i + k]]
        if len(v) < k or any(re.match(r"[A-Za-z]", t) for t in tokens[i:i + k]):
            raise ValueError(f"path command '{cmd}' lacks numbers")
        i += k
        return v

    while i < len(tokens):
        if re.match(r"[A-Za-z]", tokens[i]):
            cmd = tokens[i]
            i += 1
            if cmd in "Zz":
                x, y = sx, sy
                pts.append((x, y))
                last_ctrl = None
                continue
        elif cmd is None:
            raise ValueError("path does not start with a command")
        rel = cmd.islower()
        ox, oy = (x, y) if rel else (0.0, 0.0)
        c = cmd.upper()
        if c == "M":
            x, y = take(2)
            x, y = x + ox, y + oy
            sx, sy = x, y
            pts.append((x, y))
            cmd = "l" if rel else "L"  # further pairs are lines
            last_ctrl = None
        elif c == "L":
            x, y = take(2)
            x, y = x + ox, y + oy
            pts.append((x, y))
            last_ctrl = None
        elif c == "H":
            (v,) = take(1)
            x = v + ox
            pts.append((x, y))
            last_ctrl = None
        elif c == "V":
            (v,) = take(1)
            y = v + oy
            pts.append((x, y))
            last_ctrl = None
        elif c in "CS":
            if c == "C":
                x1, y1, x2, y2, ex, ey = take(6)
                p1 = (x1 + ox, y1 + oy)
            else:
                x2, y2, ex, ey = take(4)
                p1 = (2 * x - last_ctrl[0], 2 * y - last_ctrl[1]) if last_ctrl else (x, y)
            p2, end = (x2 + ox, y2 + oy), (ex + ox, ey + oy)
            pts += bezier([(x, y), p1, p2, end])
            last_ctrl, (x, y) = p2, end
        elif c in "QT":
            if c == "Q":
                x1, y1, ex, ey = take(4)
                p1 = (x1 + ox, y1 + oy)
            else:
                ex, ey = take(2)
                p1 = (2 * x - last_ctrl[0], 2 * y - last_ctrl[1]) if last_ctrl else (x, y)
            end = (ex + ox, ey + oy)
            pts += bezier([(x, y), p1, end])
            last_ctrl, (x, y) = p1, end
        else:
            raise ValueError(f"path command '{cmd}' is not in the subset")
    return pts


def ellipse_points(cx, cy, rx, ry):
    return [(cx + rx * math.cos(2 * math.pi * k / ELLIPSE_SAMPLES), cy + ry * math.sin(2 * math.pi * k / ELLIPSE_SAMPLES))
            for k in range(ELLIPSE_SAMPLES)]


def attr(e, k, default=0.0):
    v = e.get(k)
    return float(v) if v is not None else default


def shape_points(tag, e):
    if tag == "path":
        return path_points(e.get("d", ""))
    if tag == "circle":
        return ellipse_points(attr(e, "cx"), attr(e, "cy"), attr(e, "r"), attr(e, "r"))
    if tag == "ellipse":
        return ellipse_points(attr(e, "cx"), attr(e, "cy"), attr(e, "rx"), attr(e, "ry"))
    if tag == "rect":
        x, y, w, h = attr(e, "x"), attr(e, "y"), attr(e, "width"), attr(e, "height")
        r = min(attr(e, "rx", attr(e, "ry")), w / 2, h / 2)
        if r <= 0:
            return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
        out = []
        for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
            out += [(cx + r * math.cos(math.radians(a0 + 90 * k / 8)), cy + r * math.sin(math.radians(a0 + 90 * k / 8)))
                    for k in range(9)]
        return out
    if tag == "line":
        return [(attr(e, "x1"), attr(e, "y1")), (attr(e, "x2"), attr(e, "y2"))]
    v = numbers(e.get("points"))
    return list(zip(v[0::2], v[1::2]))


def stroke_width(e, inherited):
    """The stroke width in effect on element e (0 without a stroke), given its parent's."""
    stroke, width = inherited
    if e.get("stroke") is not None:
        stroke = e.get("stroke") != "none"
    if e.get("stroke-width") is not None:
        width = float(e.get("stroke-width"))
    return stroke, width


def painted_half_width(stroke_on, width, m):
    """How far a stroke reaches past the outline: half its width (round joins and caps reach that
    far in every direction), scaled by the transform's mean scale."""
    return (width / 2) * math.sqrt(abs(m[0] * m[3] - m[1] * m[2])) if stroke_on else 0.0


def thicken(points, width):
    """The outline of a polyline stroked `width` wide with round caps, as one polygon (the
    polyline must bend gently compared with the width, as floor lines and seams do)."""
    pts = [p for i, p in enumerate(points) if i == 0 or p != points[i - 1]]
    if len(pts) < 2:
        return []
    r = width / 2
    left, right = [], []
    for i, (x, y) in enumerate(pts):
        x0, y0 = pts[max(i - 1, 0)]
        x1, y1 = pts[min(i + 1, len(pts) - 1)]
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / n * r, dx / n * r
        left.append((x + nx, y + ny))
        right.append((x - nx, y - ny))

    def cap(p, q):  # half circle around p, away from q
        ang = math.atan2(p[1] - q[1], p[0] - q[0])
        return [(p[0] + r * math.cos(ang + a), p[1] + r * math.sin(ang + a))
                for a in (math.pi / 2 - math.pi * k / 12 for k in range(1, 12))]

    return left + cap(pts[-1], pts[-2]) + right[::-1] + cap(pts[0], pts[1])


def clip_to_box(poly, w, h):
    """The part of a polygon inside 0 0 w h (Sutherland-Hodgman; the box is convex)."""
    edges = [(lambda p: p[0] >= 0, lambda a, b: _cut_x(a, b, 0)),
             (lambda p: p[0] <= w, lambda a, b: _cut_x(a, b, w)),
             (lambda p: p[1] >= 0, lambda a, b: _cut_y(a, b, 0)),
             (lambda p: p[1] <= h, lambda a, b: _cut_y(a, b, h))]
    out = list(poly)
    for inside, cut in edges:
        if not out:
            break
        src, out = out, []
        for i, cur in enumerate(src):
            prev = src[i - 1]
            if inside(cur):
                if not inside(prev):
                    out.append(cut(prev, cur))
                out.append(cur)
            elif inside(prev):
                out.append(cut(prev, cur))
    return out


def _cut_x(a, b, x):
    t = (x - a[0]) / (b[0] - a[0])
    return (x, a[1] + t * (b[1] - a[1]))


def _cut_y(a, b, y):
    t = (y - a[1]) / (b[1] - a[1])
    return (a[0] + t * (b[0] - a[0]), y)
