"""Checks every sprite under assets/sprites against the subset the game's rasteriser draws, and
that no shape reaches outside its view box: the rasteriser draws into a picture exactly the
view box's size, so anything past an edge is cut off there in a straight line.

python3 tools/art/lint.py [FILE.svg ...]   (default: every sprite)
Prints one line per problem; exits 1 when there is any, 0 otherwise."""
import glob
import os
import re
import sys
import xml.etree.ElementTree as ET

import geometry as geo

OK_TAGS = {"svg", "defs", "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
           "linearGradient", "radialGradient", "stop"}
# Anti-aliasing may spill a fraction of a pixel past an exact edge; more than this is cut.
EDGE_TOLERANCE = 0.5


def overreach(svg_root, w, h):
    """(how far, tag, x, y) of the shape point that reaches furthest outside 0 0 w h, or None."""
    worst = None

    def walk(e, m, inherited):
        nonlocal worst
        tag = e.tag.split("}")[1]
        if tag == "defs":
            return
        m = geo.mul(m, geo.parse_transform(e.get("transform")))
        inherited = geo.stroke_width(e, inherited)
        if tag in geo.SHAPES:
            half = geo.painted_half_width(*inherited, m)
            for px, py in geo.shape_points(tag, e):
                tx, ty = geo.apply(m, px, py)
                out = max(half - tx, half - ty, tx + half - w, ty + half - h)
                if out > EDGE_TOLERANCE and (worst is None or out > worst[0]):
                    worst = (out, tag, tx, ty)
        for child in e:
            walk(child, m, inherited)

    walk(svg_root, geo.IDENTITY, (False, 1.0))
    return worst


def lint_file(path):
    problems = []
    t = ET.parse(path).getroot()
    w, h, vb = t.get("width"), t.get("height"), t.get("viewBox")
    if vb != f"0 0 {w} {h}":
        problems.append(f"viewBox {vb} is not 0 0 {w} {h}")
    ids = set()
    for e in t.iter():
        tag = e.tag.split("}")[1]
        if tag not in OK_TAGS:
            problems.append(f"tag <{tag}> is not in the subset")
        for k, v in e.attrib.items():
            if k in ("style", "class", "clip-path", "mask", "filter") or "href" in k:
                problems.append(f"attribute {k} is not in the subset")
            if "url(" in v:
                ref = re.search(r"url\(#([^)]+)\)", v).group(1)
                if t.find(f".//*[@id='{ref}']") is None:
                    problems.append(f"url(#{ref}) names no element")
        if e.get("id"):
            if e.get("id") in ids:
                problems.append(f"id {e.get('id')} is used twice")
            ids.add(e.get("id"))
    try:
        worst = overreach(t, float(w), float(h))
        if worst:
            out, tag, x, y = worst
            problems.append(f"a <{tag}> reaches {out:.1f} px outside the {w} x {h} view box (at {x:.0f},{y:.0f})")
    except (ValueError, IndexError, TypeError) as err:
        problems.append(f"shapes cannot be measured: {err}")
    return problems


def main(argv):
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites")
    files = argv or sorted(glob.glob(os.path.join(root, "**", "*.svg"), recursive=True))
    bad = 0
    for path in files:
        for p in lint_file(path):
            print(f"{os.path.relpath(path)}: {p}")
            bad += 1
    print(len(files), "files,", bad, "problems")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
