"""The bath game's spots on every pet (loaded by make_pets.py).

- "ColliderSoap": the soap-able areas (layer SOAP_INTERACT), each with a state machine that
  washes its bubbles away on "tHide"; the soap sticks its bubbles to them.
- "HairHead", "HairBody": the fur (layer TOWEL_INTERACT, tag "PetHair") that the towel rubs,
  the hair dryer blows on and the brush brushes; each has a first child "FurFluff", the fluff the
  dryer blows off.
- "ParticleFur": the loose fur that flies while the pet is brushed.
- "WetFur": the wet look, shown from the shower until the fur is dry.
- "AnimationHolder/HipHolder/BodyHolder/TowelWrap": the towel round the shoulders from the dryer
  to the finale, in the colour the child chose (the game sets its picture); under the head, so it
  moves with the body.
- The pet's "HairBangAnimation" state: the fur blown about by the dryer.

Offsets are from the body's centre, y up; every pet's head is HEAD_Y above it.
"""
import os

import make_pets as mp

SOAP_INTERACT = 8   # the soap's overlap layer (Soap::kSoapInteractLayer)
TOWEL_INTERACT = 9  # the towel's and the brush's (Towel::kTowelInteractLayer)
WRAP_AT = (0, 50)   # the towel round the shoulders: its top tucked under the head, its hem in the tub


def trigger_box(size):
    return {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [round(size[0]), round(size[1])]}}


def fluff(direction, spread):
    return {"type": "ParticleSystem", "fields": {
        "duration": 1, "looping": True, "playOnAwake": False, "emissionRateMin": 10, "emissionRateMax": 16,
        "startLifetime": [0.6, 1.0], "startSpeed": [160, 320], "startSize": [26, 42], "startRotation": [0, 360],
        "rotationSpeed": [-200, 200], "gravity": [0, -200], "direction": direction, "spreadDegrees": spread,
        "endColor": "#FFFFFF00", "sprite": "sprites/bath/fur_tuft.svg"}}


def add(pet, template, layout):
    key = pet.lower()
    head = mp.svg_size(os.path.join(mp.ASSETS, "sprites", "pets", key, "head.svg"))
    head_c = [0, mp.HEAD_Y]
    areas = [
        {"name": "SoapHead", "position": head_c, "layer": SOAP_INTERACT,
         "components": [trigger_box((head[0] * 0.8, head[1] * 0.75)),
                        {"type": "Animator", "fields": {"controller": "animations/minigames/bath/soap_area.json"}}]},
        {"name": "SoapBody", "position": [0, 70], "layer": SOAP_INTERACT,
         "components": [trigger_box((330, 220)),
                        {"type": "Animator", "fields": {"controller": "animations/minigames/bath/soap_area.json"}}]},
    ]
    fur = [
        {"name": "HairHead", "position": head_c, "layer": TOWEL_INTERACT, "tag": "PetHair",
         "components": [trigger_box((head[0] * 0.85, head[1] * 0.8))],
         "children": [{"name": "FurFluff", "components": [fluff(160, 70)]}]},
        {"name": "HairBody", "position": [0, 20], "layer": TOWEL_INTERACT, "tag": "PetHair",
         "components": [trigger_box((360, 300))],
         "children": [{"name": "FurFluff", "components": [fluff(160, 70)]}]},
    ]
    brushed = {"name": "ParticleFur", "position": [0, 150], "components": [{"type": "ParticleSystem", "fields": {
        "duration": 1, "looping": True, "playOnAwake": False, "emissionRateMin": 14, "emissionRateMax": 20,
        "startLifetime": [0.7, 1.2], "startSpeed": [90, 220], "startSize": [30, 46], "startRotation": [0, 360],
        "rotationSpeed": [-180, 180], "gravity": [0, -320], "direction": 90, "spreadDegrees": 160,
        "endColor": "#FFFFFF00", "sprite": "sprites/bath/fur_tuft.svg"}}]}
    wet = mp.part("WetFur", "sprites/bath", "wet_fur.svg", (0, 150), active=False)
    template["children"] += [{"name": "ColliderSoap", "children": areas}] + fur + [brushed, wet]
    body = mp.find_child(template, "AnimationHolder/HipHolder/BodyHolder")
    wrap = mp.part("TowelWrap", "sprites/bath", "towel_wrap_yellow.svg", WRAP_AT, active=False)
    names = [c["name"] for c in body["children"]]
    body["children"].insert(names.index("NeckHolder"), wrap)


def hair_bang(t):
    """The dryer's blow: the head shakes, ears and fur flutter, then the pet settles."""
    fade = max(0.0, 1 - t / 1.2)
    shake = mp.wave(t, 0.16) * fade
    return mp.pose(head_rot=7 * shake, head_x=5 * shake, body_sx=1 + 0.02 * shake, ear_l=22 * mp.wave(t, 0.12) * fade,
                   ear_r=-22 * mp.wave(t, 0.12, 0.5) * fade, tail=18 * mp.wave(t, 0.2), blink=0.1 < t < 0.5)


def add_states(pet, machine, parts):
    length = 1.2
    machine["states"].append({"name": "HairBangAnimation", "clip": {
        "length": length, "loop": False, "tracks": mp.clip_tracks(pet, parts, length, hair_bang)}})
    machine["transitions"].append({"from": "HairBangAnimation", "to": "BabyHappyIdle", "exitTime": 1})
