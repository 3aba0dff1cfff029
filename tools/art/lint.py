import os, re, glob, sys, xml.etree.ElementTree as ET
ok_tags = {"svg","defs","g","path","rect","circle","ellipse","line","polyline","polygon","linearGradient","radialGradient","stop"}
bad = 0
files = sorted(glob.glob(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites", "**", "*.svg"), recursive=True))
for f in files:
    t = ET.parse(f).getroot()
    w, h, vb = t.get("width"), t.get("height"), t.get("viewBox")
    if vb != f"0 0 {w} {h}": print("viewBox", f, w, h, vb); bad += 1
    ids = set()
    for e in t.iter():
        tag = e.tag.split("}")[1]
        if tag not in ok_tags: print("tag", f, tag); bad += 1
        for k, v in e.attrib.items():
            if k in ("style", "class", "clip-path", "mask", "filter") or "href" in k: print("attr", f, k); bad += 1
            if "url(" in v:
                ref = re.search(r"url\(#([^)]+)\)", v).group(1)
                if t.find(f".//*[@id='{ref}']") is None: print("dangling", f, ref); bad += 1
        if e.get("id"):
            if e.get("id") in ids: print("dup id", f, e.get("id")); bad += 1
            ids.add(e.get("id"))
print(len(files), "files,", bad, "problems")
