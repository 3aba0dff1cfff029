"""Tiny SVG builder restricted to the subset nanosvg rasterises."""
import json
import math
import os

# Sprites are written into the repository's assets folder, found relative to this file.
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites")
DARK = "#4A3B52"
WHITE = "#FFFFFF"
# The nails game's paw: its centre this far below the pet's body centre, in the pet's units
# (make_pets.py places it, station_scenes.py lays the nail spots on it).
PAW_BELOW_BODY = 90


def _attrs(kw):
    parts = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = f"{v:.2f}".rstrip("0").rstrip(".")
        parts.append(f'{k}="{v}"')
    return " ".join(parts)


def el(tag, **kw):
    return f"<{tag} {_attrs(kw)}/>"


def circle(cx, cy, r, fill, **kw):
    return el("circle", cx=cx, cy=cy, r=r, fill=fill, **kw)


def ellipse(cx, cy, rx, ry, fill, **kw):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **kw)


def rect(x, y, w, h, fill, rx=0, **kw):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx if rx else None, ry=rx if rx else None, fill=fill, **kw)


def path(d, fill="none", **kw):
    return el("path", d=d, fill=fill, **kw)


def line(x1, y1, x2, y2, stroke, width, **kw):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=width,
              stroke_linecap=kw.pop("stroke_linecap", "round"), **kw)


def polygon(points, fill, **kw):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return el("polygon", points=pts, fill=fill, **kw)


def polyline(points, stroke, width, **kw):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return el("polyline", points=pts, fill="none", stroke=stroke, stroke_width=width,
              stroke_linecap="round", stroke_linejoin="round", **kw)


def g(content, transform=None, **kw):
    if isinstance(content, (list, tuple)):
        content = "\n".join(content)
    a = _attrs(dict(transform=transform, **kw))
    return f"<g {a}>\n{content}\n</g>" if a else f"<g>\n{content}\n</g>"


def lingrad(id_, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                for o, c, *rest in stops for a in [rest[0] if rest else None])
    # nanosvg scales bounding-box gradient coordinates only when they are percentages
    P = lambda v: f"{v * 100:g}%"
    return f'<linearGradient id="{id_}" x1="{P(x1)}" y1="{P(y1)}" x2="{P(x2)}" y2="{P(y2)}">{s}</linearGradient>'


def radgrad(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                for o, c, *rest in stops for a in [rest[0] if rest else None])
    P = lambda v: f"{v * 100:g}%"
    f = (f' fx="{P(fx)}"' if fx is not None else "") + (f' fy="{P(fy)}"' if fy is not None else "")
    return f'<radialGradient id="{id_}" cx="{P(cx)}" cy="{P(cy)}" r="{P(r)}"{f}>{s}</radialGradient>'


class Art:
    """One picture: size, gradient definitions and body, in its own 0 0 w h space."""

    def __init__(self, w, h, body, defs=None):
        self.w, self.h = w, h
        self.body = "\n".join(body) if isinstance(body, (list, tuple)) else body
        self.defs = list(defs or [])

    def svg(self):
        d = f"<defs>\n{chr(10).join(self.defs)}\n</defs>\n" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n{d}{self.body}\n</svg>\n')


def write_json(path, doc):
    """A data asset (animation, scene) as the repository keeps them: one-space indent, final newline."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def save(relpath, art):
    p = os.path.join(OUT, relpath)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        f.write(art.svg())
    return p


def star_points(cx, cy, R, r, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        rr = R if i % 2 == 0 else r
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def rounded_star_path(cx, cy, R, r, n=5, rot=-90, k=0.18):
    """Star whose tips and valleys are softened with quadratic curves."""
    pts = star_points(cx, cy, R, r, n, rot)
    m = len(pts)
    d = []
    for i in range(m):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % m]
        a = (p1[0] + (p0[0] - p1[0]) * k, p1[1] + (p0[1] - p1[1]) * k)
        b = (p1[0] + (p2[0] - p1[0]) * k, p1[1] + (p2[1] - p1[1]) * k)
        d.append(("M" if i == 0 else "L") + f"{a[0]:.1f},{a[1]:.1f} Q{p1[0]:.1f},{p1[1]:.1f} {b[0]:.1f},{b[1]:.1f}")
    return " ".join(d) + " Z"


def heart_path(cx, cy, w, h):
    """Heart centred on (cx, cy), w wide and h tall."""
    x0, y0 = cx - w / 2, cy - h / 2
    def P(u, v):
        return f"{x0 + u * w:.1f},{y0 + v * h:.1f}"
    return (f"M{P(0.5, 0.28)} C{P(0.5, 0.05)} {P(0.18, -0.04)} {P(0.05, 0.16)} "
            f"C{P(-0.08, 0.38)} {P(0.12, 0.68)} {P(0.5, 1.0)} "
            f"C{P(0.88, 0.68)} {P(1.08, 0.38)} {P(0.95, 0.16)} "
            f"C{P(0.82, -0.04)} {P(0.5, 0.05)} {P(0.5, 0.28)} Z")


def paw_print(cx, cy, s, fill, **kw):
    """A paw print about 100*s wide centred on (cx, cy): palm pad and four toes."""
    out = [path(f"M{cx - 34 * s:.1f},{cy + 30 * s:.1f} C{cx - 44 * s:.1f},{cy + 2 * s:.1f} {cx - 18 * s:.1f},{cy - 14 * s:.1f} {cx:.1f},{cy - 14 * s:.1f} "
                f"C{cx + 18 * s:.1f},{cy - 14 * s:.1f} {cx + 44 * s:.1f},{cy + 2 * s:.1f} {cx + 34 * s:.1f},{cy + 30 * s:.1f} "
                f"C{cx + 26 * s:.1f},{cy + 48 * s:.1f} {cx - 26 * s:.1f},{cy + 48 * s:.1f} {cx - 34 * s:.1f},{cy + 30 * s:.1f} Z", fill=fill, **kw)]
    for dx, dy, rx, ry in ((-40, -22, 13, 16), (-15, -44, 13, 17), (15, -44, 13, 17), (40, -22, 13, 16)):
        out.append(ellipse(cx + dx * s, cy + dy * s, rx * s, ry * s, fill, **kw))
    return "\n".join(out)


def shade(c, f):
    """Mix colour c with black (f<0) or white (f>0) by |f|."""
    c = c.lstrip("#")
    r, gg, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    t = 255 if f > 0 else 0
    f = abs(f)
    r, gg, b = (round(v + (t - v) * f) for v in (r, gg, b))
    return f"#{r:02X}{gg:02X}{b:02X}"


def fit_to_box(body, w, h):
    """`body` (element strings) with every shape that reaches outside 0 0 w h trimmed to it: such a
    shape becomes the polygon of what it paints inside the box, so a full-bleed picture (floor
    lines running off the screen, bubbles at its edge) looks the same but never relies on the
    rasteriser cutting it. Filled shapes without an outline and outlines of open shapes without a
    fill can be trimmed; anything else that overreaches is an error."""
    import xml.etree.ElementTree as ET
    import geometry as geo

    ns = "http://www.w3.org/2000/svg"
    ET.register_namespace("", ns)
    text = "\n".join(body) if isinstance(body, (list, tuple)) else body
    root = ET.fromstring(f'<svg xmlns="{ns}">{text}</svg>')

    def inverse(m):
        a, b, c, d, e, f = m
        det = a * d - b * c
        return (d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det)

    def trimmed(e, m, parent_m, stroke_on, width):
        tag = e.tag.split("}")[1]
        pts = [geo.apply(m, *p) for p in geo.shape_points(tag, e)]
        half = geo.painted_half_width(stroke_on, width, m)
        if all(half <= x <= w - half and half <= y <= h - half for x, y in pts):
            return None
        filled = tag not in ("line", "polyline") and e.get("fill", "#000") != "none"
        if filled and not stroke_on:
            painted, colour, alpha = pts, e.get("fill"), e.get("fill-opacity")
        elif stroke_on and not filled and tag in ("line", "polyline", "path") and e.get("stroke"):
            painted, colour, alpha = geo.thicken(pts, 2 * half), e.get("stroke"), e.get("stroke-opacity")
        else:
            raise ValueError(f"a <{tag}> with both fill and outline reaches outside {w} x {h}")
        inside = geo.clip_to_box(painted, w, h)
        back = inverse(parent_m)  # the polygon replaces e in its parent, without e's transform
        poly = ET.Element(f"{{{ns}}}polygon")
        poly.set("points", " ".join(f"{x:.1f},{y:.1f}" for x, y in (geo.apply(back, *p) for p in inside)))
        poly.set("fill", colour)
        for k, v in (("fill-opacity", alpha), ("opacity", e.get("opacity"))):
            if v is not None:
                poly.set(k, v)
        return poly if len(inside) >= 3 else "drop"

    changed = False

    def walk(parent, m, inherited):
        nonlocal changed
        for e in list(parent):
            em = geo.mul(m, geo.parse_transform(e.get("transform")))
            inh = geo.stroke_width(e, inherited)
            if e.tag.split("}")[1] in geo.SHAPES:
                t = trimmed(e, em, m, *inh)
                changed = changed or t is not None
                if t == "drop":
                    parent.remove(e)
                elif t is not None:
                    parent.insert(list(parent).index(e), t)
                    parent.remove(e)
            else:
                walk(e, em, inh)

    walk(root, geo.IDENTITY, (False, 1.0))
    if not changed:
        return text
    out = ET.tostring(root, encoding="unicode")
    return out[out.index(">") + 1:out.rindex("<")].strip()
