"""What the treatment stations add to every pet (loaded by make_pets.py).

Dentist: each rotten tooth becomes a pullable one, named UpperRottenTooth or LowerRottenTooth so
that a script or a test can tell the two apart. Under the tooth's trigger (the pliers' target) sit,
in this order:
  NewToothHolder   hidden; shown with the chosen new tooth (its second child, NewToothImage)
  AnimationHolder  the bad tooth; "<tooth's name>Active" pulls it out and then opens the tooth pop-up
  IndicatorHolder  the sparkle shown while the pliers are held
  ParticleHolder   sparkles when the tooth is out
The trigger box is the tooth's own size: the two bad teeth sit close together, and the pliers
must touch one at a time.

The looks the child picks, on the body (AnimationHolder/HipHolder/BodyHolder), hidden until the
game shows them:
  DentistBrush/BrushImage     the chosen toothbrush, held against the chest at the dentist's finale
  CheckUpSticker/StickerImage the sticker the child picks at the check-up's finale, on the chest
"""
import json
import os

from make_pets import ASSETS, find_child, holder, part

TOOTH_MACHINE = "animations/pets/rotten_tooth.json"
TEETH = "AnimationHolder/HipHolder/BodyHolder/NeckHolder/HeadHolder/DentistHeadHolder/MouthDHolder/"
BODY = "AnimationHolder/HipHolder/BodyHolder"
BRUSH_AT = (150, -50)     # pet units from the body centre: beside the front legs, in the close-up
STICKER_AT = (-40, 26)    # on the chest, below the chin
STICKER_SIZE = 150        # pet units, the sticker's width and height


def _sparkles():
    return {"type": "ParticleSystem", "fields": {
        "duration": 1.0, "looping": False, "playOnAwake": False, "emissionRateMin": 0, "emissionRateMax": 0,
        "startLifetime": [0.5, 0.9], "startSpeed": [80, 200], "startRotation": [0, 360], "rotationSpeed": [-180, 180],
        "gravity": [0, 0], "spreadDegrees": 360, "direction": 90, "endColor": "#FFFFFF00", "burstCount": 10,
        "startSize": [16, 28], "sprite": "sprites/particles/sparkle.svg"}}


def _pull_clip():
    return {"length": 1.0, "tracks": [
            {"path": "BadTooth", "property": "rotation", "keys": [
                {"t": 0, "v": 0}, {"t": 0.15, "v": 14}, {"t": 0.3, "v": -14}, {"t": 0.45, "v": 12}, {"t": 0.6, "v": 0}]},
            {"path": "BadTooth", "property": "position", "keys": [{"t": 0.6, "v": [0, 0]}, {"t": 0.95, "v": [0, -46]}]},
            {"path": "BadTooth", "property": "active", "keys": [{"t": 0, "v": True}, {"t": 0.95, "v": False}]}],
            "events": [{"t": 1.0, "operation": "OpenToothPopUp"}]}


def _write_tooth_machine():
    # The pliers play "<tooth's name>Active" on the tooth's AnimationHolder.
    out = {"defaultState": "RottenToothIdle", "states": [
        {"name": "RottenToothIdle", "clip": {"length": 0, "tracks": []}},
        {"name": "UpperRottenToothActive", "clip": _pull_clip()},
        {"name": "LowerRottenToothActive", "clip": _pull_clip()}]}
    path = os.path.join(ASSETS, TOOTH_MACHINE)
    with open(path, "w") as f:
        json.dump(out, f, indent=1)
        f.write("\n")


def add(pet, template, layout):
    d = "sprites/pets/" + pet.lower()
    _write_tooth_machine()
    for row, name in (("TeethUpperRowHolder", "UpperRottenTooth"), ("TeethLowerRowHolder", "LowerRottenTooth")):
        tooth = find_child(template, TEETH + row + "/RottenToothHolder/RottenTooth")
        tooth["name"] = name
        indicator = find_child(tooth, "IndicatorHolder")
        tooth["components"] = [c for c in tooth["components"] if c["type"] != "Image"]
        tooth["rect"] = {"size": [40, 44]}
        tooth["position"] = [0, 0]
        animation = holder("AnimationHolder", components=[{"type": "Animator", "fields": {"controller": TOOTH_MACHINE}}]
                           + [{"type": "AnimEvents"}],
                           children=[part("BadTooth", d, "tooth_bad.svg", (0, 0))])
        new_tooth = holder("NewToothHolder", active=False, children=[
            part("Sparkle", "sprites/tools", "sparkle_spot.svg", (0, 0), scale=0.6),
            part("NewToothImage", d, "tooth.svg", (0, 0))])
        tooth["children"] = [new_tooth, animation, indicator, holder("ParticleHolder", components=[_sparkles()])]
    _add_looks(template)


def _add_looks(template):
    body = find_child(template, BODY)
    kids = body["children"]
    # The sticker sits on the fur, under the head; the brush in front of everything.
    picture = part("StickerImage", "sprites/tools/stations", "sticker_star.svg", STICKER_AT)
    picture["rect"]["size"] = [STICKER_SIZE, STICKER_SIZE]
    sticker = holder("CheckUpSticker", active=False, children=[picture])
    kids.insert(next(i for i, c in enumerate(kids) if c["name"] == "NeckHolder"), sticker)
    kids.append(holder("DentistBrush", active=False, children=[
        part("BrushImage", "sprites/tools/stations", "tooth_brush.svg", BRUSH_AT, rotation=-25, scale=0.5)]))
