#!/usr/bin/env python3
"""Writes the four pet templates (templates/pets/<Pet>.json) and their state machines
(animations/pets/<pet>.json, animations/pets/character.json) from the layered SVG parts in
sprites/pets/<pet>/ and the offsets in sprites/pets/LAYOUT.md.

Run from anywhere: python3 tools/art/make_pets.py

Structure of every pet (names are what the mini-games look up):

  <Pet>                      Animator: the pet's states (selection idle, BabyHappyIdle, ...)
    AnimationHolder          Animator: the character's face (CharacterIdle, CharacterSad,
      HipHolder                        CharacterMouthOpen on the trigger "tOpenMouth")
        Tail
        BodyHolder
          Body
          NeckHolder
            HeadHolder       ears, head, cheeks, mouth group, frown, nose,
              DentistHeadHolder/MouthDHolder/TeethUpperRowHolder|TeethLowerRowHolder/
                RottenToothHolder/RottenTooth/IndicatorHolder
    Head                     follows the head; "MouthHolder" (the mouth trigger) and
                             "CleanWithTissue" (the food smear, transparent at start)
    EyeLeft/Eye_Left/EyeWhite/EyeBallHolder/EyeBall   (Eye_Left is mirrored, so an eyeball
    EyeRight/Eye_Rigth/EyeWhite/EyeBallHolder/EyeBall  offset along -x looks right)
    Paw                      hidden: the paw with four nails, for the nails game
    Skeleton                 hidden: the X-ray picture

The head, eyes and mouth trigger live both inside AnimationHolder (the drawn head) and at the
root (the overlays other games address by path); the clips move both the same way.
"""
import glob
import importlib.util
import math
import os
import re

from common import PAW_BELOW_BODY, write_json

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
SPRITES = os.path.join(ASSETS, "sprites", "pets")
ANIM_DIR = os.path.join(ASSETS, "animations", "pets")

PETS = ["Bunny", "Cat", "Monkey", "Dog"]
HEAD_Y = 236  # every pet's head centre above the body centre
STEP = 0.1    # seconds between sampled keys


def svg_size(path):
    with open(path) as f:
        head = f.read(400)
    m = re.search(r'width="([0-9.]+)" height="([0-9.]+)"', head)
    return [float(m.group(1)), float(m.group(2))]


def layout():
    """{pet: {part: (x, y)}} and {pet: tail root (x, y)} from LAYOUT.md."""
    text = open(os.path.join(SPRITES, "LAYOUT.md")).read()
    parts, roots = {}, {}
    for pet in ("bunny", "cat", "monkey", "dog"):
        section = text.split("## " + pet + "\n", 1)[1].split("\n## ", 1)[0]
        parts[pet] = {m.group(1): (float(m.group(2)), float(m.group(3)))
                      for m in re.finditer(r"\| (\w+) \| (-?\d+) \| (-?\d+) \|", section)}
        m = re.search(r"- " + pet + r": \((-?\d+), (-?\d+)\)", text)
        roots[pet] = (float(m.group(1)), float(m.group(2)))
    return parts, roots


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def r1(v):
    return round(v, 2)


def image(sprite, color=None):
    fields = {"sprite": sprite, "raycastTarget": False}
    if color:
        fields["color"] = color
    return {"type": "Image", "fields": fields}


def part(name, sprite_dir, sprite, centre, pivot=(0.5, 0.5), rotation=None, scale=None, active=True,
         children=None, components=None, color=None):
    """An image object whose sprite centre sits at `centre` (in its parent), turning about `pivot`."""
    size = svg_size(os.path.join(ASSETS, sprite_dir, sprite))
    pos = (centre[0] + (pivot[0] - 0.5) * size[0], centre[1] + (pivot[1] - 0.5) * size[1])
    o = {"name": name, "position": [r1(pos[0]), r1(pos[1])],
         "rect": {"size": size, "pivot": [r1(pivot[0]), r1(pivot[1])]},
         "components": [image(sprite_dir + "/" + sprite, color)] + (components or [])}
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = scale
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def holder(name, pos=(0, 0), children=None, **extra):
    o = {"name": name, "position": [r1(pos[0]), r1(pos[1])]}
    o.update(extra)
    if children:
        o["children"] = children
    return o


TRIGGER = {"type": "BoxCollider2D", "fields": {"isTrigger": True, "useRectSize": True}}

# Where each pet's ears turn: bunny and cat ears stand on their base, the dog's hang from the top,
# the monkey's sit on the sides of the head.
EAR_PIVOTS = {"bunny": ((0.5, 0.08), (0.5, 0.08)), "cat": ((0.5, 0.15), (0.5, 0.15)),
              "monkey": ((0.85, 0.5), (0.15, 0.5)), "dog": ((0.5, 0.88), (0.5, 0.88))}


def pet_template(pet, parts, tail_root):
    key = pet.lower()
    d = "sprites/pets/" + key
    L = parts[key]
    head_c = (0.0, float(HEAD_Y))
    rel = {k: sub(v, head_c) for k, v in L.items()}  # offsets from the head's centre

    pl, pr = EAR_PIVOTS[key]
    ears = [part("EarLeft", d, "ear_left.svg", rel["ear_left"], pivot=pl),
            part("EarRight", d, "ear_right.svg", rel["ear_right"], pivot=pr)]
    mouth_open_c = rel["mouth_open"]

    def tooth(name, x, bad=False, flip=False):
        if bad:
            rotten = part("RottenTooth", d, "tooth_bad.svg", (0, 0), rotation=180 if flip else None,
                          components=[TRIGGER],
                          children=[part("IndicatorHolder", "sprites/tools", "sparkle_spot.svg", (0, 0),
                                         scale=0.5, active=False)])
            return holder("RottenToothHolder", (x, 0), children=[rotten])
        return part(name, d, "tooth.svg", (x, 0), rotation=180 if flip else None)

    dentist = holder("DentistHeadHolder", mouth_open_c, active=False, children=[
        part("MouthDHolder", d, "mouth_open.svg", (0, 0), children=[
            holder("TeethUpperRowHolder", (0, 16), children=[
                tooth("Tooth1", -48), tooth("Tooth2", -16), tooth("", 16, bad=True), tooth("Tooth4", 48)]),
            holder("TeethLowerRowHolder", (0, -30), children=[
                tooth("", -30, bad=True, flip=True), tooth("Tooth5", 0, flip=True), tooth("Tooth6", 30, flip=True)]),
        ]),
        part("NoseTop", d, "nose.svg", sub(rel["nose"], mouth_open_c)),
    ])

    head_children = []
    if key != "dog":
        head_children += ears
    head_children.append(part("HeadImage", d, "head.svg", (0, 0)))
    if key == "dog":
        head_children += ears
    head_children += [
        part("Cheeks", d, "cheeks.svg", rel["cheeks"]),
        holder("MouthGroup", children=[
            part("Mouth", d, "mouth.svg", rel["mouth"]),
            part("MouthOpen", d, "mouth_open.svg", rel["mouth_open"], active=False)]),
        part("Frown", d, "mouth.svg", rel["mouth"], rotation=180, active=False),
        part("Nose", d, "nose.svg", rel["nose"]),
        dentist,
    ]

    tail_size = svg_size(os.path.join(ASSETS, d, "tail.svg"))
    tail_pivot = (0.5 + tail_root[0] / tail_size[0], 0.5 + tail_root[1] / tail_size[1])
    body = part("Body", d, "body.svg", (0, 0), pivot=(0.5, 0.05))

    animation_holder = holder("AnimationHolder", components=[
        {"type": "Animator", "fields": {"controller": "animations/pets/character.json"}}], children=[
        holder("HipHolder", children=[
            part("Tail", d, "tail.svg", L["tail"], pivot=tail_pivot),
            holder("BodyHolder", children=[
                body,
                holder("NeckHolder", head_c, children=[holder("HeadHolder", children=head_children)]),
            ]),
        ]),
    ])

    overlay_head = holder("Head", head_c, children=[
        {"name": "MouthHolder", "position": list(mouth_open_c), "rect": {"size": [150, 110]},
         "components": [TRIGGER]},
        part("CleanWithTissue", "sprites/tools", "dirt_spot.svg", (rel["mouth"][0], rel["mouth"][1] - 8),
             scale=[1.3, 0.9], color="#E8B86A00"),
    ])

    def eye(side):
        left = side == "left"
        e, p, lid = L["eye_" + side], L["pupil_" + side], L["eyelid_" + side]
        mirror = -1 if left else 1
        ball = sub(p, e)
        ball = (ball[0] * mirror, ball[1])
        lid_off = sub(lid, e)
        inner = holder("Eye_Left" if left else "Eye_Rigth", scale=[mirror, 1], children=[
            part("EyeWhite", d, "eye.svg", (0, 0), children=[
                holder("EyeBallHolder", ball, children=[part("EyeBall", d, "pupil.svg", (0, 0))])]),
            part("Eyelid", d, "eyelid.svg", (lid_off[0] * mirror, lid_off[1]), active=False),
        ])
        return holder("EyeLeft" if left else "EyeRight", e, children=[inner])

    nails = [(-108, 74), (-42, 124), (42, 124), (108, 74)]
    # Held low, so its toes stay clear of the mouth (mouths sit 108 to 182 above the body centre).
    paw = part("Paw", d, "paw.svg", (0, -PAW_BELOW_BODY), active=False, children=[
        part("Nail%d" % (i + 1), d, "nail.svg", xy, components=[TRIGGER]) for i, xy in enumerate(nails)])
    skeleton = part("Skeleton", d, "skeleton.svg", (0, 120), active=False)

    template = {
        "comment": "Made by make_pets.py from sprites/pets/%s and LAYOUT.md; edit the script, not this file." % key,
        "name": pet,
        "components": [{"type": "Animator", "fields": {"controller": "animations/pets/%s.json" % key}}],
        "children": [animation_holder, overlay_head, eye("left"), eye("right"), paw, skeleton],
    }
    for extension in pet_part_extensions():
        extension.add(pet, template, L)
    return template


def pet_part_extensions():
    """Each game keeps the spots it adds to every pet in a module of its own, pet_parts_<game>.py
    beside this script, with add(pet, template, layout): pet is "Bunny".."Dog", template the
    pet's template (edit it in place), layout that pet's LAYOUT.md offsets. A module may also
    have add_states(pet, machine, parts) to add states of its own to the pet's state machine
    (parts: every pet's offsets, for clip_tracks). Modules run in name order, so the templates
    come out the same on every machine."""
    modules = []
    for path in sorted(glob.glob(os.path.join(HERE, "pet_parts_*.py"))):
        found = importlib.util.spec_from_file_location(os.path.basename(path)[:-3], path)
        module = importlib.util.module_from_spec(found)
        found.loader.exec_module(module)
        modules.append(module)
    return modules


def find_child(node, path):
    """The child of a template node at a slash-separated path of names, or None."""
    for name in path.split("/"):
        node = next((c for c in node.get("children", []) if c.get("name") == name), None)
        if node is None:
            return None
    return node


# --- motion -------------------------------------------------------------------------------------

HEAD_PATH = "AnimationHolder/HipHolder/BodyHolder/NeckHolder/HeadHolder"


def clip_tracks(pet, parts, length, motion):
    """Tracks for one state. `motion(t)` gives a dict of the pose at time t (see `pose`)."""
    key = pet.lower()
    L = parts[key]
    times = [round(i * STEP, 3) for i in range(int(round(length / STEP)) + 1)]
    poses = [(t, motion(t)) for t in times]

    def track(path, prop, fn, interpolation=None):
        keys = [{"t": t, "v": fn(p)} for t, p in poses]
        out = {"path": path, "property": prop, "keys": keys}
        if interpolation:
            out["interpolation"] = interpolation
        return out

    def active(path, fn):
        keys, last = [], None
        for t, p in poses:
            v = bool(fn(p))
            if v != last:
                keys.append({"t": t, "v": v})
                last = v
        return {"path": path, "property": "active", "keys": keys}

    def head_point(p, offset):
        a = math.radians(p["head_rot"])
        x = offset[0] * math.cos(a) - offset[1] * math.sin(a)
        y = offset[0] * math.sin(a) + offset[1] * math.cos(a)
        return [r1(p["head_x"] + x), r1(HEAD_Y + p["hip_y"] + p["head_y"] + y)]

    eye_l = sub(L["eye_left"], (0, HEAD_Y))
    eye_r = sub(L["eye_right"], (0, HEAD_Y))
    ear_sign = 1 if key != "dog" else -1  # hanging ears swing the other way round
    # No track turns the tail: how it hangs and wags is the mood's (pet_parts_mood.py), from low
    # and still when the pet is unwell to high and wagging when it is happy.
    tracks = [
        track("AnimationHolder/HipHolder", "position", lambda p: [0, r1(p["hip_y"])]),
        track("AnimationHolder/HipHolder/BodyHolder/Body", "scale", lambda p: [r1(p["body_sx"]), r1(p["body_sy"])]),
        track(HEAD_PATH, "position", lambda p: [r1(p["head_x"]), r1(p["head_y"])]),
        track(HEAD_PATH, "rotation", lambda p: r1(p["head_rot"])),
        track(HEAD_PATH + "/EarLeft", "rotation", lambda p: r1(ear_sign * p["ear_l"])),
        track(HEAD_PATH + "/EarRight", "rotation", lambda p: r1(-ear_sign * p["ear_r"])),
        active(HEAD_PATH + "/MouthGroup/Mouth", lambda p: not p["mouth_open"]),
        active(HEAD_PATH + "/MouthGroup/MouthOpen", lambda p: p["mouth_open"]),
        track("Head", "position", lambda p: head_point(p, (0, 0))),
        track("Head", "rotation", lambda p: r1(p["head_rot"])),
        track("EyeLeft", "position", lambda p: head_point(p, eye_l)),
        track("EyeLeft", "rotation", lambda p: r1(p["head_rot"])),
        track("EyeRight", "position", lambda p: head_point(p, eye_r)),
        track("EyeRight", "rotation", lambda p: r1(p["head_rot"])),
        active("EyeLeft/Eye_Left/EyeWhite", lambda p: not p["blink"]),
        active("EyeLeft/Eye_Left/Eyelid", lambda p: p["blink"]),
        active("EyeRight/Eye_Rigth/EyeWhite", lambda p: not p["blink"]),
        active("EyeRight/Eye_Rigth/Eyelid", lambda p: p["blink"]),
    ]
    return tracks


def pose(**over):
    p = {"hip_y": 0.0, "body_sx": 1.0, "body_sy": 1.0, "head_x": 0.0, "head_y": 0.0, "head_rot": 0.0,
         "ear_l": 0.0, "ear_r": 0.0, "tail": 0.0, "blink": False, "mouth_open": False}
    p.update(over)
    return p


def wave(t, period, phase=0.0):
    return math.sin(2 * math.pi * (t / period + phase))


def bump(t, start, length):
    """0 outside [start, start + length], a smooth hump of height 1 inside."""
    if t < start or t > start + length:
        return 0.0
    return math.sin(math.pi * (t - start) / length)


def blinking(t, at, length=0.15):
    return any(a <= t < a + length for a in at)


def idle_screen(index):
    """The selection screen's idle: breathing, blinking, a tail wag, an ear wiggle and a hop.
    Each pet starts at another point so three pets on screen never move in step."""
    shift = 0.7 * index

    def m(t):
        tt = (t + shift) % 4.0
        breath = wave(t, 2.0)
        hop = bump(tt, 2.9, 0.5)
        wiggle = bump(tt, 1.6, 0.6) * wave(tt, 0.3)
        return pose(hip_y=34 * hop, body_sx=1 + 0.025 * breath - 0.06 * hop, body_sy=1 - 0.02 * breath + 0.08 * hop,
                    head_y=3 * breath + 6 * hop, head_rot=4 * wave(t, 4.0, 0.25),
                    ear_l=10 * wiggle + 3 * breath, ear_r=-10 * wiggle + 3 * breath, tail=12 * wave(t, 1.0),
                    blink=blinking(tt, (0.9, 3.6)))
    return m


def happy_idle(t):
    breath = wave(t, 1.5)
    return pose(body_sx=1 + 0.02 * breath, body_sy=1 - 0.015 * breath, head_y=2 * breath,
                head_rot=3 * wave(t, 3.0), ear_l=6 * bump(t, 1.2, 0.6) * wave(t, 0.3), ear_r=4 * breath,
                tail=10 * wave(t, 1.0), blink=blinking(t, (2.2,)))


def wait_eat(t):
    bob = wave(t, 0.6)
    return pose(head_y=6 + 4 * bob, head_rot=2 * wave(t, 1.2), body_sx=1 + 0.01 * bob, body_sy=1 - 0.01 * bob,
                ear_l=5 * bob, ear_r=5 * bob, tail=16 * wave(t, 0.6), mouth_open=True)


def eat(t):
    chew = wave(t, 0.4)
    open_ = t < 1.2 and (t % 0.4) < 0.2
    return pose(head_y=-4 + 4 * chew if t < 1.2 else 0, head_rot=3 * chew if t < 1.2 else 0,
                hip_y=20 * bump(t, 1.2, 0.4), body_sx=1 + 0.02 * chew, body_sy=1 - 0.02 * chew,
                ear_l=8 * bump(t, 1.2, 0.4), ear_r=8 * bump(t, 1.2, 0.4), tail=14 * wave(t, 0.5),
                mouth_open=open_, blink=1.25 <= t < 1.45)


def pet_machine(pet, index, parts):
    def state(name, length, motion, loop=True):
        return {"name": name, "clip": {"length": length, "loop": loop, "tracks": clip_tracks(pet, parts, length, motion)}}

    return {
        "defaultState": "BabyHappyIdle",
        "states": [
            state("BabyHappyIdle", 3.0, happy_idle),
            state(pet + "Idle3Screen", 4.0, idle_screen(index)),
            state("BabyWaitEatAnimation", 1.2, wait_eat),
            state("BabyEatAnimation", 1.6, eat, loop=False),
        ],
        "transitions": [{"from": "BabyEatAnimation", "to": "BabyHappyIdle", "exitTime": 1}],
    }


def character_machine():
    """The face, on AnimationHolder: idle, sad while a tool is held over the pet, and the open
    mouth of the dentist. Only the mouth group, the frown and the dentist's mouth belong to it."""
    mouth = "HipHolder/BodyHolder/NeckHolder/HeadHolder/"

    def flags(group, frown, dentist=None):
        tracks = [{"path": mouth + "MouthGroup", "property": "active", "keys": [{"t": 0, "v": group}]},
                  {"path": mouth + "Frown", "property": "active", "keys": [{"t": 0, "v": frown}]}]
        if dentist is not None:
            tracks.append({"path": mouth + "DentistHeadHolder", "property": "active", "keys": [{"t": 0, "v": dentist}]})
        return {"length": 0.1, "tracks": tracks}

    return {
        "parameters": [{"name": "tOpenMouth", "type": "trigger"}],
        "defaultState": "CharacterIdle",
        "states": [
            {"name": "CharacterIdle", "clip": flags(True, False)},
            {"name": "CharacterSad", "clip": flags(False, True)},
            {"name": "CharacterMouthOpen", "clip": flags(True, False, dentist=True)},
        ],
        "transitions": [{"from": "any", "to": "CharacterMouthOpen", "conditions": [{"param": "tOpenMouth"}]}],
    }


def write(path, doc):
    write_json(path, doc)


def main():
    parts, roots = layout()
    for i, pet in enumerate(PETS):
        write(os.path.join(ASSETS, "templates", "pets", pet + ".json"), pet_template(pet, parts, roots[pet.lower()]))
        machine = pet_machine(pet, i, parts)
        for extension in pet_part_extensions():
            if hasattr(extension, "add_states"):
                extension.add_states(pet, machine, parts)
        write(os.path.join(ANIM_DIR, pet.lower() + ".json"), machine)
    write(os.path.join(ANIM_DIR, "character.json"), character_machine())


if __name__ == "__main__":
    main()
