"""The first-aid game's spots on every pet (loaded by make_pets.py): the sores the cream goes on
and the cuts the plasters go on, placed on each pet's own body so the game works whichever pet
was chosen. They start hidden, so the other games show the pet without them; the first-aid
manager shows them when it places the pet.

  <Pet>
    Head/HeadSpots/Sore1           follows the head; first child "Cream" (transparent at start)
    BodySpots/Sore1, Sore2         on the belly and side
    FirstAidCuts/Cut1, Cut2        box trigger; children "Cut" (with the hidden "CutSewn" and
                                   "Plaster") and "ParticleHolder" (the sparkle when it heals)

Offsets are from the body's centre (y up), like LAYOUT.md; the head spot's from the head's.
"""

SPRITES = "sprites/first_aid/"

# Per pet: head sore (from the head centre), body sores and cuts (from the body centre).
SPOTS = {
    "Bunny": {"head": [(-118, 92)], "body": [(-72, 40), (92, -10)], "cuts": [(-138, -128), (140, -120)]},
    "Cat": {"head": [(-124, 86)], "body": [(-70, 44), (90, -8)], "cuts": [(-140, -126), (142, -118)]},
    "Monkey": {"head": [(-112, 96)], "body": [(-70, 46), (88, -4)], "cuts": [(-138, -128), (140, -122)]},
    "Dog": {"head": [(-116, 100)], "body": [(-74, 40), (94, -12)], "cuts": [(-140, -130), (142, -122)]},
}

SORE_SCALE = 0.8
CUT_SCALE = 0.85


def image(sprite, color=None):
    fields = {"sprite": SPRITES + sprite, "raycastTarget": False}
    if color:
        fields["color"] = color
    return {"type": "Image", "fields": fields}


def sore(name, xy):
    return {"name": name, "position": list(xy), "scale": SORE_SCALE, "rect": {"size": [150, 150]},
            "components": [image("sore.svg")],
            "children": [{"name": "Cream", "rect": {"size": [170, 170]},
                          "components": [image("cream.svg", "#FFFFFF00")]}]}


def sparkle_burst(name, sprite, count, size):
    return {"name": name, "components": [{"type": "ParticleSystem", "fields": {
        "duration": 0.8, "looping": False, "playOnAwake": False, "emissionRateMin": 0, "emissionRateMax": 0,
        "burstCount": count, "startLifetime": [0.5, 0.9], "startSpeed": [160, 380], "startSize": size,
        "startRotation": [0, 360], "rotationSpeed": [-180, 180], "spreadDegrees": 360, "direction": 90,
        "endColor": "#FFFFFF00", "sprite": sprite}}]}


def cut(name, xy):
    holder = sparkle_burst("ParticleHolder", "sprites/particles/sparkle.svg", 14, [40, 70])
    holder["children"] = [sparkle_burst("Stars", "sprites/particles/star.svg", 6, [36, 56])]
    # The trigger is larger than the picture: at least 150 reference pixels each way on screen,
    # with the pet drawn at 0.85.
    return {"name": name, "position": list(xy), "scale": CUT_SCALE, "rect": {"size": [230, 210]},
            "components": [{"type": "Image", "fields": {"color": "#FFFFFF00", "raycastTarget": False}},
                           {"type": "BoxCollider2D", "fields": {"isTrigger": True, "useRectSize": True}}],
            "children": [
                {"name": "Cut", "rect": {"size": [180, 110]}, "components": [image("cut.svg")],
                 "children": [{"name": "CutSewn", "active": False, "rect": {"size": [180, 110]},
                               "components": [image("cut_sewn.svg")]},
                              # the chosen plaster's picture goes here; it comes off with the cut
                              {"name": "Plaster", "active": False, "rotation": -12, "rect": {"size": [200, 100]},
                               "components": [image("plaster_plain.svg")]}]},
                holder,
            ]}


def add(pet, template, layout):
    from make_pets import find_child
    spots = SPOTS[pet]
    head = find_child(template, "Head")
    head.setdefault("children", []).append(
        {"name": "HeadSpots", "active": False, "children": [sore("Sore%d" % (i + 1), xy) for i, xy in enumerate(spots["head"])]})
    template["children"].append(
        {"name": "BodySpots", "active": False, "children": [sore("Sore%d" % (i + 1), xy) for i, xy in enumerate(spots["body"])]})
    template["children"].append(
        {"name": "FirstAidCuts", "active": False, "children": [cut("Cut%d" % (i + 1), xy) for i, xy in enumerate(spots["cuts"])]})
