"""The pet's mood (loaded by make_pets.py): what PetMood shows on every pet.

- On the pet's object: a second Animator playing animations/pets/<pet>_mood.json, PetMood and
  EyesFollowFinger.
- In the drawn head, "MoodFace" (after the cheeks, under the mouth and nose): the two brows, the
  two tears and the head's part of each game's unwell look.
- In the drawn body, "MoodBody" (over the body, under the head): the body's part of it.
- In each eye white, "Droop": the heavy upper lid of an unwell pet.
- "MoodHearts": hearts that float up when the pet is delighted.
- "Voice": the pet's five voices and a twinkle, audio sources PetMood plays.

Each game's look is a set of objects named "Ailment<game>", hidden until PetMood.Begin shows
them: FirstAid has none (its sores and cuts are the game's own), Dentist a swollen cheek,
Bath mud patches, Nails scruffy tufts, Feeding a rumbling tummy, CheckUp a feverish flush and
sweat drops.

The mood's states, in order of how the pet feels: Mood1Unwell, Mood2Poorly, Mood3Better,
Mood4Content, Mood5Happy (the default, away from the games), Mood6Delighted; the reactions
ReactOuch (then ReactRelief), ReactGiggle, ReactAah, ReactYum and ReactTap return to the
current level's state. The mood owns the pet object's own position, rotation and scale, the
brows, tears, droops and hearts, the sprite of the mouth (the other machines only show or
hide the mouth), the tail's turn and the ears' droop.

The body's posture follows the level too, without moving the spots the tools treat (the paws,
the mouth, the teeth): the ears droop when the pet is unwell and stand up again step by step
(each ear is a holder the pet's own clips wiggle, with the picture "Ear" in it that the mood
turns about the same base), and the tail hangs low and still, then lifts and wags faster with
every level.
"""
import math
import os

import make_pets as mp
from common import DARK, WHITE, Art, ellipse, path, polygon, save
from pets import PETS

HEAD = mp.HEAD_PATH
FACE = HEAD + "/MoodFace"
BODY = "AnimationHolder/HipHolder/BodyHolder/MoodBody"
MOUTH = HEAD + "/MouthGroup/Mouth"
DROOPS = ("EyeLeft/Eye_Left/EyeWhite/Droop", "EyeRight/Eye_Rigth/EyeWhite/Droop")
LEVELS = ["Mood1Unwell", "Mood2Poorly", "Mood3Better", "Mood4Content", "Mood5Happy", "Mood6Delighted"]
DEFAULT_LEVEL = 5
VOICES = ["Happy", "Sad", "Ouch", "Giggle", "Aah"]
MOOD_DIR = "sprites/pets/mood"


# --- pictures -----------------------------------------------------------------------------------

def brow(pet):
    return Art(80, 28, [path("M10,20 C26,6 54,6 70,18", stroke=PETS[pet]["line"], stroke_width=9,
                             stroke_linecap="round")])


def mouth_sad(pet):
    return Art(120, 60, [path("M26,46 C38,22 82,22 94,46", stroke=DARK, stroke_width=7, stroke_linecap="round")])


def mouth_flat(pet):
    return Art(120, 60, [path("M32,30 C50,35 70,35 88,30", stroke=DARK, stroke_width=7, stroke_linecap="round")])


def mouth_grin(pet):
    return Art(120, 60, [
        path("M14,10 C40,17 80,17 106,10 C102,40 84,55 60,55 C36,55 18,40 14,10 Z", fill="#8A3550",
             stroke=DARK, stroke_width=5, stroke_linejoin="round"),
        ellipse(60, 44, 22, 9, "#F48DA3"),
    ])


def droop(pet):
    c = PETS[pet]
    return Art(90, 90, [path("M6,42 C8,18 26,5 45,5 C64,5 82,18 84,42 C62,33 28,33 6,42 Z", fill=c["fur"],
                             stroke=c["line"], stroke_width=4, stroke_linejoin="round")])


def swollen(pet):
    c = PETS[pet]
    return Art(130, 120, [
        ellipse(62, 62, 54, 50, c["fur"], stroke=c["line"], stroke_width=5),
        ellipse(62, 68, 34, 26, "#F28C8C", opacity=0.75),
        path("M104,22 L116,12 M110,40 L124,36 M94,12 L98,5", stroke="#E0524F", stroke_width=5,
             stroke_linecap="round"),
    ])


def tufts(pet):
    c = PETS[pet]
    pts = [(10, 86), (30, 30), (52, 70), (76, 8), (100, 66), (122, 14), (144, 68), (168, 22), (190, 72),
           (212, 34), (230, 86)]
    return Art(240, 90, [polygon(pts, c["fur"], stroke=c["line"], stroke_width=5, stroke_linejoin="round")])


def tear():
    return Art(28, 40, [
        path("M14,2 C20,14 26,22 26,28 C26,35 20,39 14,39 C8,39 2,35 2,28 C2,22 8,14 14,2 Z", fill="#8FD0F5",
             stroke="#4A9AD0", stroke_width=2),
        ellipse(10, 28, 3, 5, WHITE, opacity=0.8),
    ])


def sweat():
    return Art(36, 50, [
        path("M18,2 C26,18 34,28 34,35 C34,44 26,48 18,48 C10,48 2,44 2,35 C2,28 10,18 18,2 Z", fill="#B7E3FA",
             stroke="#5AA8DA", stroke_width=2.5),
        ellipse(12, 34, 4, 7, WHITE, opacity=0.8),
    ])


def flush():
    return Art(300, 110, [
        ellipse(58, 60, 52, 36, "#F0605A", opacity=0.5),
        ellipse(242, 60, 52, 36, "#F0605A", opacity=0.5),
        ellipse(150, 40, 70, 22, "#F0605A", opacity=0.25),
    ])


def mud():
    blob = ("M30,64 C18,40 40,14 70,22 C90,4 128,10 136,36 C164,38 172,74 150,90 C150,116 110,124 90,108 "
            "C66,124 28,116 32,92 C14,86 16,70 30,64 Z")
    return Art(180, 130, [
        path(blob, fill="#8B6240", stroke="#6A4A2E", stroke_width=4, stroke_linejoin="round"),
        ellipse(72, 52, 16, 11, "#A47A52"),
        ellipse(120, 82, 12, 9, "#6E4A2E"),
        ellipse(164, 114, 10, 8, "#8B6240"),
        ellipse(12, 112, 8, 7, "#8B6240"),
    ])


def rumble():
    wave = "M8,{y} C24,{a} 40,{b} 56,{y} C72,{a} 88,{b} 104,{y} C112,{a} 118,{a} 122,{y}"
    return Art(130, 90, [path(wave.format(y=y, a=y - 12, b=y + 12), stroke="#7A6A80", stroke_width=6,
                              stroke_linecap="round", opacity=0.8) for y in (20, 45, 70)])


def write_pictures():
    for pet in PETS:
        for name, fn in (("brow", brow), ("mouth_sad", mouth_sad), ("mouth_flat", mouth_flat),
                         ("mouth_grin", mouth_grin), ("droop", droop), ("swollen", swollen), ("tufts", tufts)):
            save(f"pets/{pet}/{name}.svg", fn(pet))
    for name, art in (("tear", tear()), ("sweat", sweat()), ("flush", flush()), ("mud", mud()),
                      ("rumble", rumble())):
        save(f"pets/mood/{name}.svg", art)


# --- template -----------------------------------------------------------------------------------

def ailment(game, children):
    return mp.holder("Ailment" + game, active=False, children=children)


def mood_part(name, sprite, centre, **kw):
    return mp.part(name, MOOD_DIR, sprite, centre, **kw)


def face_layout(pet, layout):
    """Head-relative places of the brows and tears."""
    head_c = (0.0, float(mp.HEAD_Y))
    el, er = mp.sub(layout["eye_left"], head_c), mp.sub(layout["eye_right"], head_c)
    return {"brow_left": (el[0], el[1] + 62), "brow_right": (er[0], er[1] + 62),
            "tear_left": (el[0] - 10, el[1] - 52), "tear_right": (er[0] + 10, er[1] - 52),
            "cheeks": mp.sub(layout["cheeks"], head_c)}


def add(pet, template, layout):
    write_pictures_once()  # the parts below read their sizes from the pictures
    key = pet.lower()
    d = "sprites/pets/" + key
    f = face_layout(pet, layout)
    face = mp.holder("MoodFace", children=[
        ailment("Bath", [mood_part("Mud1", "mud.svg", (-100, 80), scale=0.6, rotation=20),
                         mood_part("Mud2", "mud.svg", (115, -20), scale=0.5, rotation=-30)]),
        ailment("Nails", [mp.part("Tufts", d, "tufts.svg", (0, 178), scale=[1.1, 0.9])]),
        ailment("Dentist", [mp.part("Swollen", d, "swollen.svg", (150, -60))]),
        ailment("CheckUp", [mood_part("Flush", "flush.svg", (f["cheeks"][0], f["cheeks"][1] + 10)),
                            mood_part("Sweat1", "sweat.svg", (-150, 100), rotation=15),
                            mood_part("Sweat2", "sweat.svg", (158, 76), rotation=-15, scale=0.8)]),
        mp.part("BrowLeft", d, "brow.svg", f["brow_left"], scale=[-1, 1]),
        mp.part("BrowRight", d, "brow.svg", f["brow_right"]),
        mood_part("TearLeft", "tear.svg", f["tear_left"], active=False),
        mood_part("TearRight", "tear.svg", f["tear_right"], active=False),
    ])
    head = mp.find_child(template, HEAD)
    names = [c["name"] for c in head["children"]]
    head["children"].insert(names.index("Cheeks") + 1, face)
    wrap_ears(head)

    body_holder = mp.find_child(template, "AnimationHolder/HipHolder/BodyHolder")
    body_look = mp.holder("MoodBody", children=[
        ailment("Bath", [mood_part("Mud1", "mud.svg", (-95, 20), scale=0.8),
                         mood_part("Mud2", "mud.svg", (105, -95), scale=0.65, rotation=160)]),
        ailment("Nails", [mp.part("TuftsLeft", d, "tufts.svg", (-190, 20), rotation=75, scale=0.5),
                          mp.part("TuftsRight", d, "tufts.svg", (190, 20), rotation=-75, scale=0.5)]),
        ailment("Feeding", [mood_part("Rumble", "rumble.svg", (150, 10), scale=0.8)]),
    ])
    body_holder["children"].insert(1, body_look)

    for eye in ("EyeLeft/Eye_Left/EyeWhite", "EyeRight/Eye_Rigth/EyeWhite"):
        white = mp.find_child(template, eye)
        white["children"].append(mp.part("Droop", d, "droop.svg", (0, 0), active=False))

    hearts = mp.holder("MoodHearts", (0, mp.HEAD_Y + 360), active=False, children=[
        mp.part("Heart%d" % (i + 1), "sprites/particles", "heart.svg", (x, 0), scale=s)
        for i, (x, s) in enumerate(((-150, 1.2), (0, 1.6), (150, 1.2)))])
    voices = mp.holder("Voice", children=[
        {"name": pet + v, "components": [{"type": "AudioSource", "fields": {"clip": "sounds/%s%s.wav" % (pet, v)}}]}
        for v in VOICES] + [
        {"name": "Star", "components": [{"type": "AudioSource", "fields": {"clip": "sounds/StarSound.wav",
                                                                            "volume": 0.7}}]}])
    template["children"] += [hearts, voices]
    template["components"] += [
        {"type": "Animator", "fields": {"controller": "animations/pets/%s_mood.json" % key}},
        {"type": "PetMood", "fields": {"voice": pet}},
        {"type": "EyesFollowFinger"},
    ]
    mp.write(os.path.join(mp.ANIM_DIR, key + "_mood.json"), mood_machine(pet))


def wrap_ears(head):
    """Each ear becomes a holder at the ear's base (the pet's clips still wiggle "EarLeft") with
    the picture in it as "Ear", turned by the mood about the same point: the two turns add up."""
    for i, c in enumerate(head["children"]):
        if c["name"] in ("EarLeft", "EarRight"):
            head["children"][i] = mp.holder(c["name"], c["position"], children=[dict(c, name="Ear", position=[0, 0])])


_written = []


def write_pictures_once():
    if not _written:
        write_pictures()
        _written.append(True)


# --- the mood's state machine -------------------------------------------------------------------

STEP = 0.05


def face(brow_rot, brow_dy, mouth, droop, tears):
    return {"brow_rot": brow_rot, "brow_dy": brow_dy, "mouth": mouth, "droop": droop, "tears": tears}


# The face of each level: brows tilted up at the middle when sad, raised when happy.
LEVEL_FACE = {
    1: face(22, -4, "mouth_sad", True, True),
    2: face(15, -2, "mouth_sad", True, False),
    3: face(6, 0, "mouth_flat", False, False),
    4: face(0, 2, "mouth", False, False),
    5: face(-6, 8, "mouth", False, False),
    6: face(-8, 12, "mouth_grin", False, False),
}


CHEEKS = {1: 0.25, 2: 0.45, 3: 0.65, 4: 0.85, 5: 1.0, 6: 1.0}

EARS = ("EarLeft/Ear", "EarRight/Ear")
TAIL = "AnimationHolder/HipHolder/Tail"
# How each pet's ears droop when unwell: degrees of the left ear's turn (the right one turns the
# other way), the share of their width and of their height they lose as they lie back or fold,
# and how far they sink (reference pixels; a lift raises them as far the other way). Standing
# ears tip out and lie back, the monkey's side ears fold and sink, the dog's hanging ears come in
# against its face. None reaches further out than keeps the dentist's zoomed head clear of the
# progress bar beside it.
EAR_DROOP = {"Bunny": (30, 0.0, 0.45, 0), "Cat": (26, 0.0, 0.35, 0), "Monkey": (0, 0.3, 0.15, 40),
             "Dog": (15, 0.0, 0.0, 0)}
# How much of that each level shows; a negative share lifts the ears (the delighted pet).
EAR_SHARE = {1: 1.0, 2: 0.72, 3: 0.46, 4: 0.22, 5: 0.0, 6: -0.35}
# The tail at each level: (turn in degrees, negative is down, wag in degrees, wags per second).
# Every tail grows from the back of the body to the right, so a clockwise turn lowers it.
TAIL_POSE = {1: (-55, 0, 0), 2: (-40, 2, 0.5), 3: (-26, 5, 1.0), 4: (-12, 8, 1.5), 5: (0, 11, 1.5), 6: (8, 16, 2.5)}


def posture_tracks(pet, level, length):
    """The ears and the tail at a level. The pets wag out of step with one another (the
    selection screen shows three at once)."""
    turn_most, thin_most, short_most, sink_most = EAR_DROOP[pet]
    share = EAR_SHARE[level]
    droop = turn_most * share
    fold = max(0.0, share)
    ear_scale = [round(1 - thin_most * fold, 3), round(1 - short_most * fold, 3)]
    turn, wag, rate = TAIL_POSE[level]
    shift = 0.3 * mp.PETS.index(pet)
    if level == 6:
        def ear(t):  # a happy flick on top of the lifted ears
            return droop + 6 * math.sin(2 * math.pi * 2.5 * t)
    else:
        def ear(t):
            return droop
    tracks = []
    for ear_path, side in zip(EARS, (1, -1)):
        tracks += [{"path": HEAD + "/" + ear_path, "property": "rotation",
                    "keys": keys(length, lambda t, side=side: r2(side * ear(t)))},
                   {"path": HEAD + "/" + ear_path, "property": "scale", "keys": [{"t": 0, "v": ear_scale}]},
                   {"path": HEAD + "/" + ear_path, "property": "position",
                    "keys": [{"t": 0, "v": [0, r2(-sink_most * share)]}]}]
    tracks.append({"path": TAIL, "property": "rotation",
                   "keys": keys(length, lambda t: r2(turn + wag * math.sin(2 * math.pi * (rate * t + shift))))})
    return tracks


def level_body(level):
    """(length, t -> (x, y, rotation, sx, sy)) of the pet's object at a level. Only the delighted
    pet moves its whole body (a bounce every 0.8 s): the scenes place things where the pet's
    parts are (the nails game's polish spots on the nails, the dentist's bar beside the zoomed
    head), and what the tools put on the pet must stay put, so the levels that last through the
    phases show the mood in the face, the cheeks, the game's look, the ears and the tail (see
    posture_tracks), none of which carry a treated spot. The reactions move the pet briefly and
    end where they started."""
    if level != 6:
        return 2.0, None

    def bounce(t):
        hop = abs(math.sin(math.pi * t / 0.8))
        land = max(0.0, 1 - hop * 4)
        return 0, 46 * hop, 0, 1 + 0.06 * land, 1 - 0.08 * land + 0.04 * hop
    return 0.8, bounce


def keys(length, fn):
    """Keys every STEP seconds; one key when the value never changes, and none of those between
    two equal neighbours (linear interpolation draws them the same)."""
    n = int(round(length / STEP))
    all_keys = [{"t": round(i * STEP, 3), "v": fn(round(i * STEP, 3))} for i in range(n + 1)]
    if all(k["v"] == all_keys[0]["v"] for k in all_keys):
        return all_keys[:1]
    return [k for i, k in enumerate(all_keys)
            if i in (0, n) or not (all_keys[i - 1]["v"] == k["v"] == all_keys[i + 1]["v"])]


def r2(v):
    return round(v, 2)


def sprite(pet, mouth):
    return "sprites/pets/%s/%s.svg" % (pet.lower(), mouth)


def face_tracks(pet, f, brow_at, length, brow_fn=None):
    """Tracks of the face for a clip: brows at their rest place plus the face's tilt and lift."""
    (lx, ly), (rx, ry) = brow_at["brow_left"], brow_at["brow_right"]
    rot = brow_fn or (lambda t: (f["brow_rot"], f["brow_dy"]))
    return [
        # Sad brows rise towards the middle: the left one turns anticlockwise, the right one clockwise.
        {"path": FACE + "/BrowLeft", "property": "rotation", "keys": keys(length, lambda t: r2(rot(t)[0]))},
        {"path": FACE + "/BrowRight", "property": "rotation", "keys": keys(length, lambda t: r2(-rot(t)[0]))},
        {"path": FACE + "/BrowLeft", "property": "position", "keys": keys(length, lambda t: [r2(lx), r2(ly + rot(t)[1])])},
        {"path": FACE + "/BrowRight", "property": "position", "keys": keys(length, lambda t: [r2(rx), r2(ry + rot(t)[1])])},
        {"path": MOUTH, "property": "sprite", "keys": [{"t": 0, "v": sprite(pet, f["mouth"])}]},
    ]


def body_tracks(length, fn):
    return [
        {"path": "", "property": "position", "keys": keys(length, lambda t: [r2(fn(t)[0]), r2(fn(t)[1])])},
        {"path": "", "property": "rotation", "keys": keys(length, lambda t: r2(fn(t)[2]))},
        {"path": "", "property": "scale", "keys": keys(length, lambda t: [round(fn(t)[3], 3), round(fn(t)[4], 3)])},
    ]


def level_state(pet, level, brow_at):
    f = LEVEL_FACE[level]
    length, fn = level_body(level)
    tracks = face_tracks(pet, f, brow_at, length) + (body_tracks(length, fn) if fn else [])
    tracks += posture_tracks(pet, level, length)
    tracks += [{"path": p, "property": "active", "keys": [{"t": 0, "v": f["droop"]}]} for p in DROOPS]
    # Pale while unwell, rosy again by Mood5Happy.
    tracks.append({"path": HEAD + "/Cheeks", "property": "alpha", "keys": [{"t": 0, "v": CHEEKS[level]}]})
    (tlx, tly), (trx, try_) = brow_at["tear_left"], brow_at["tear_right"]
    for side, (x, y) in (("Left", (tlx, tly)), ("Right", (trx, try_))):
        tracks.append({"path": FACE + "/Tear" + side, "property": "active", "keys": [{"t": 0, "v": f["tears"]}]})
        if f["tears"]:
            tracks.append({"path": FACE + "/Tear" + side, "property": "position",
                           "keys": keys(length, lambda t, x=x, y=y: [r2(x), r2(y - 60 * ((t / length) % 1.0))])})
    tracks.append({"path": "MoodHearts", "property": "active", "keys": [{"t": 0, "v": level == 6}]})
    if level == 6:
        tracks.append({"path": "MoodHearts", "property": "position",
                       "keys": keys(length, lambda t: [0, r2(mp.HEAD_Y + 360 + 60 * t / length)])})
    return {"name": LEVELS[level - 1], "clip": {"length": length, "loop": True, "tracks": tracks}}


def reaction(pet, name, length, brow_at, mouth, brow_fn, body_fn):
    f = face(0, 0, mouth, False, False)
    tracks = face_tracks(pet, f, brow_at, length, brow_fn) + body_tracks(length, body_fn)
    if mouth is None:
        tracks = [t for t in tracks if t["property"] != "sprite"]
    return {"name": name, "clip": {"length": length, "tracks": tracks}}


def reactions(pet, brow_at):
    def fade(t, length):
        return max(0.0, 1 - t / length)

    def ouch_body(t):
        k = fade(t, 0.4)
        return 8 * math.sin(2 * math.pi * t / 0.1) * k, -10 * k, -6 * k, 1 + 0.08 * k, 1 - 0.1 * k

    def relief_body(t):
        sigh = math.sin(math.pi * min(t, 0.8) / 0.8)
        return 0, 0, 0, 1 - 0.02 * sigh, 1 + 0.04 * sigh

    def giggle_body(t):
        k = fade(t, 0.8)
        return 0, 10 * abs(math.sin(2 * math.pi * t / 0.27)) * k, 6 * math.sin(2 * math.pi * t / 0.2) * k, 1, 1

    def aah_body(t):
        k = math.sin(math.pi * t / 0.9)
        return 0, 0, 4 * k, 1 - 0.03 * k, 1 + 0.06 * k

    def hop(height, length):
        def body(t):
            h = math.sin(math.pi * min(t, length) / length)
            return 0, height * h, 0, 1 - 0.04 * h, 1 + 0.05 * h
        return body

    return [
        reaction(pet, "ReactOuch", 0.4, brow_at, "mouth_sad", lambda t: (26, -4), ouch_body),
        reaction(pet, "ReactRelief", 0.8, brow_at, "mouth", lambda t: (-4, 4), relief_body),
        reaction(pet, "ReactGiggle", 0.8, brow_at, "mouth_grin", lambda t: (-8, 10), giggle_body),
        reaction(pet, "ReactAah", 0.9, brow_at, "mouth_grin", lambda t: (-10, 12), aah_body),
        reaction(pet, "ReactYum", 0.8, brow_at, "mouth_grin", lambda t: (-6, 8), hop(20, 0.8)),
        reaction(pet, "ReactTap", 0.5, brow_at, None, lambda t: (-8, 12), hop(28, 0.5)),
    ]


def mood_machine(pet):
    parts, _ = mp.layout()
    brow_at = face_layout(pet, parts[pet.lower()])
    states = [level_state(pet, level, brow_at) for level in range(1, 7)] + reactions(pet, brow_at)
    triggers = {"ReactOuch": "tOuch", "ReactGiggle": "tGiggle", "ReactAah": "tAah", "ReactYum": "tYum",
                "ReactTap": "tTap"}
    transitions = [{"from": "any", "to": state, "conditions": [{"param": trig}]} for state, trig in triggers.items()]
    transitions.append({"from": "ReactOuch", "to": "ReactRelief", "exitTime": 1})
    for level in range(1, 7):
        to_level = {"param": "Mood", "mode": "equals", "value": level}
        for other in range(1, 7):
            if other != level:
                transitions.append({"from": LEVELS[other - 1], "to": LEVELS[level - 1], "conditions": [to_level]})
        for back in ("ReactRelief", "ReactGiggle", "ReactAah", "ReactYum", "ReactTap"):
            transitions.append({"from": back, "to": LEVELS[level - 1], "exitTime": 1, "conditions": [to_level]})
    return {
        "parameters": [{"name": "Mood", "type": "int", "default": DEFAULT_LEVEL}] +
                      [{"name": t, "type": "trigger"} for t in triggers.values()],
        "defaultState": LEVELS[DEFAULT_LEVEL - 1],
        "states": states,
        "transitions": transitions,
    }
