#!/usr/bin/env python3
"""The props of each room: things painted apart from the background (pictures, cabinets, bath
toys, polish bottles...) so a tap can make them wiggle or bounce with a sound (the TapProp
component).

scenes.py draws each prop's shapes in background coordinates and saves them, cut to the prop's
box, as sprites/props/SCENE_NAME.svg (and leaves them out of the background). This script writes
the "Props" object, right after "Background" under "Canvas", into the scenes written by hand;
station_scenes.py puts the same object into the scenes it makes.

Run from anywhere: python3 tools/art/scenes.py && python3 tools/art/props.py
"""
import json
import os

from common import write_json

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
W, H = 1920, 1080
MIN_TARGET = 150  # reference pixels: the smallest touch target

WIGGLE, BOUNCE = 0, 1

# Per background: name, box (x0, y0, x1, y1) in background pixels with y down, the fixed point
# of the motion ("bottom" for things that stand, "top" for things that hang), motion, sound.
PROPS = {
    "home": [
        ("Picture", (1170, 280, 1450, 500), "top", WIGGLE, "PropKnock"),
        ("Cabinet", (1490, 370, 1770, 790), "bottom", BOUNCE, "PropKnock"),
    ],
    "first_aid": [
        ("Cabinet", (1490, 130, 1810, 650), "bottom", BOUNCE, "PropKnock"),
        ("Picture", (140, 190, 480, 450), "top", WIGGLE, "PropKnock"),
    ],
    "dentist": [
        ("Picture", (170, 150, 470, 430), "top", WIGGLE, "PropKnock"),
    ],
    "bath": [
        ("Duck", (195, 270, 345, 385), "bottom", BOUNCE, "PropSqueak"),
        ("Bottles", (370, 270, 520, 385), "bottom", WIGGLE, "PropClink"),
    ],
    "nails": [
        ("PolishLeft", (146, 410, 454, 522), "bottom", WIGGLE, "PropClink"),
        ("PolishRight", (1406, 410, 1714, 522), "bottom", WIGGLE, "PropClink"),
    ],
    "feeding": [
        ("CupboardLeft", (70, 110, 550, 330), "top", WIGGLE, "PropKnock"),
        ("CupboardRight", (1370, 110, 1850, 330), "top", WIGGLE, "PropKnock"),
        ("Pot", (1230, 420, 1390, 545), "bottom", BOUNCE, "PropClink"),
        ("Fruit", (405, 460, 595, 545), "bottom", BOUNCE, "PropBoing"),
    ],
    "checkup": [
        ("Picture", (190, 150, 550, 470), "top", WIGGLE, "PropKnock"),
        ("Cabinet", (1230, 550, 1490, 790), "bottom", BOUNCE, "PropKnock"),
        ("Chart", (1550, 110, 1660, 790), "top", WIGGLE, "PropBoing"),
    ],
}

# The scene files that carry each background's props, and whether this script writes them.
SCENES = {"home": ("HomeScene.json", True), "first_aid": ("FirstAid.json", True), "bath": ("Bath.json", True),
          "feeding": ("Feeding.json", True), "dentist": ("Dentist.json", False), "nails": ("Nails.json", False),
          "checkup": ("CheckUp.json", False)}


def sprite_box(box, pivot):
    """The prop's picture box: its drawing box grown to the smallest touch target, sideways about
    its centre and away from its fixed point (a standing thing keeps its bottom on the shelf)."""
    x0, y0, x1, y1 = box
    w, h = max(x1 - x0, MIN_TARGET), max(y1 - y0, MIN_TARGET)
    cx = (x0 + x1) / 2
    if pivot == "bottom":
        return (cx - w / 2, y1 - h, cx + w / 2, y1)
    return (cx - w / 2, y0, cx + w / 2, y0 + h)


def sprite_path(scene, name):
    return f"sprites/props/{scene}_{name.lower()}.svg"


def props_object(scene):
    """The "Props" object of a background's scene: one image with a TapProp per prop, placed where
    the background had it, in draw order behind everything else in the scene."""
    children = []
    for name, box, pivot, motion, sound in PROPS[scene]:
        x0, y0, x1, y1 = sprite_box(box, pivot)
        w, h = x1 - x0, y1 - y0
        # Canvas space: origin at the centre, y up; the object sits at its pivot.
        px = (x0 + x1) / 2 - W / 2
        py = H / 2 - (y1 if pivot == "bottom" else y0)
        children.append({
            "name": name,
            "position": [round(px, 1), round(py, 1)],
            "rect": {"size": [round(w, 1), round(h, 1)], "pivot": [0.5, 0 if pivot == "bottom" else 1]},
            "components": [
                {"type": "Image", "fields": {"sprite": sprite_path(scene, name), "raycastTarget": True}},
                {"type": "TapProp", "fields": {"motion": motion, "soundName": sound}},
            ],
        })
    return {"name": "Props", "comment": "Made by tools/art/props.py: things in the room that answer a tap.",
            "children": children}


def place(scene_file, props):
    """Puts `props` right after "Background" under "Canvas" (replacing an earlier "Props")."""
    path = os.path.join(ASSETS, "scenes", scene_file)
    doc = json.load(open(path))
    canvas = next(o for o in doc["objects"] if o["name"] == "Canvas")
    kids = [c for c in canvas["children"] if c["name"] != "Props"]
    at = next(i for i, c in enumerate(kids) if c["name"] == "Background") + 1
    canvas["children"] = kids[:at] + [props] + kids[at:]
    write_json(path, doc)


def main():
    for scene, (scene_file, by_hand) in SCENES.items():
        if by_hand:
            place(scene_file, props_object(scene))


if __name__ == "__main__":
    main()
