#!/usr/bin/env python3
"""Writes the three treatment-station scenes (scenes/Dentist.json, Nails.json, CheckUp.json) and
their tools' state machines (animations/minigames/stations/) from the tables below: the frame's
parts (background, pet holder, progress bar, Home, Next, success particles, transition) and, for
each game, its five tools, the spots they treat, the pop-ups and the hints.

Every tool is a pointer-held tool (ItemDragScript) with a hold-over component (HoldItemOverItem)
whose fields are set here; its working end is a trigger box at TIP from the tool's centre, and the
finger holds that end (offsetVector = -TIP), so a tool dragged onto a spot works on it. Spots the
tools treat sit over the pet, which every pet's layout puts in the same place; only the dentist's
rotten teeth belong to the pet itself (the manager gives them to the pliers at start-up).

Run from anywhere: python3 tools/art/station_scenes.py
"""
import json
import os
import re

from common import PAW_BELOW_BODY, write_json
from props import props_object
from stations import BRUSHES, POLISH, STICKERS

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
ANIM = "animations/minigames/stations/"
SPR = "sprites/tools/stations/"
OFF_X = 1180   # used tools leave beyond the right edge (the canvas is 1920 wide, centred on 0)
WAIT_Y = -900  # tools wait below the bottom edge, apart from the used ones


def write(rel, doc):
    write_json(os.path.join(ASSETS, rel), doc)


def svg_size(sprite):
    with open(os.path.join(ASSETS, sprite)) as f:
        m = re.search(r'width="([0-9.]+)" height="([0-9.]+)"', f.read(300))
    return [float(m.group(1)), float(m.group(2))]


def image(sprite=None, color=None, raycast=False, **more):
    fields = {"raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if color:
        fields["color"] = color
    fields.update(more)
    return {"type": "Image", "fields": fields}


def obj(name, pos=None, size=None, components=None, children=None, active=True, scale=None, **extra):
    o = {"name": name}
    if pos is not None:
        o["position"] = [round(pos[0], 1), round(pos[1], 1)]
    if scale is not None:
        o["scale"] = scale
    if size is not None:
        o["rect"] = {"size": [round(size[0], 1), round(size[1], 1)]}
    if not active:
        o["active"] = False
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    o.update(extra)
    return o


def full(name, **kw):
    o = obj(name, **kw)
    o["rect"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
    return o


def trigger(size=None, offset=None):
    f = {"isTrigger": True}
    if size:
        f["size"] = size
    else:
        f["useRectSize"] = True
    if offset:
        f["offset"] = offset
    return {"type": "BoxCollider2D", "fields": f}


def particles(sprite, burst=0, rate=0, looping=False, speed=(120, 260), size=(26, 44), life=(0.5, 0.9),
              gravity=(0, 0), direction=90, spread=360, color="#FFFFFF00"):
    return {"type": "ParticleSystem", "fields": {
        "duration": 1.0, "looping": looping, "playOnAwake": False, "emissionRateMin": rate, "emissionRateMax": rate,
        "startLifetime": list(life), "startSpeed": list(speed), "startRotation": [0, 360],
        "rotationSpeed": [-180, 180], "gravity": list(gravity), "spreadDegrees": spread, "direction": direction,
        "endColor": color, "burstCount": burst, "startSize": list(size), "sprite": "sprites/particles/" + sprite}}


def ref(path):
    return "Canvas/" + path


# --- the tools ---------------------------------------------------------------------------------

def tool_machine(name, work, grab=None, drop=None):
    """States of a tool's AnimationHolder: <name>Idle, <name>Work (over a spot), <name>Grab (held),
    JustDragIsTrueAnimation (a dropped tool doing its job) and ItemBlinking."""
    def wiggle(length, amount, lift=0, loop=True):
        return {"length": length, "loop": loop, "tracks": [
            {"path": "", "property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": length / 4, "v": amount},
                                                          {"t": 3 * length / 4, "v": -amount}, {"t": length, "v": 0}]},
            {"path": "", "property": "position", "keys": [{"t": 0, "v": [0, 0]}, {"t": length / 2, "v": [0, lift]},
                                                          {"t": length, "v": [0, 0]}]}]}
    idle = {"length": 0.1, "tracks": [{"path": "", "property": "rotation", "keys": [{"t": 0, "v": 0}]},
                                      {"path": "", "property": "position", "keys": [{"t": 0, "v": [0, 0]}]},
                                      {"path": "", "property": "scale", "keys": [{"t": 0, "v": 1}]}]}
    states = [{"name": name + "Idle", "clip": idle},
              {"name": name + "Work", "clip": wiggle(*work)},
              {"name": name + "Grab", "clip": {"length": 0.3, "tracks": [
                  {"path": "", "property": "scale", "keys": [{"t": 0, "v": 1}, {"t": 0.15, "v": 1.12}, {"t": 0.3, "v": 1.05}]}]}},
              {"name": "ItemBlinking", "clip": {"length": 0.6, "loop": True, "tracks": [
                  {"path": "", "property": "scale", "keys": [{"t": 0, "v": 1}, {"t": 0.3, "v": 1.15}, {"t": 0.6, "v": 1}]}]}}]
    if drop:
        clip = wiggle(drop["length"], drop.get("amount", 12), drop.get("lift", 0), loop=False)
        clip["events"] = [{"t": 0.05, "operation": "PlaySound", "arg": drop["sound"]}]
        states.append({"name": "JustDragIsTrueAnimation", "clip": clip})
    write(ANIM + name.lower() + ".json", {"defaultState": name + "Idle", "states": states,
                                          "transitions": [{"from": "JustDragIsTrueAnimation", "to": name + "Idle",
                                                           "exitTime": 1}] if drop else []})
    return "animations/minigames/stations/" + name.lower() + ".json"


def tool(name, sprite, scene_path, tip, hold, machine, start_y, particle=None, drag=None, box=150):
    """A tool waiting off screen at (ON_SCREEN x, WAIT_Y): root with the trigger at its working end,
    ItemDragScript and HoldItemOverItem; child AnimationHolder with the picture and the animator;
    child ParticleHolder at the working end."""
    size = svg_size(SPR + sprite)
    hold = dict(hold)
    hold.setdefault("anim", ref(scene_path + "/AnimationHolder"))
    drag_fields = {"draggingSpeed": 14, "offsetVector": [-tip[0], -tip[1]], "returnToStartPosition": True,
                   "scaleWhenGrabbed": False}
    drag_fields.update(drag or {})
    components = [trigger([box, box], list(tip)), {"type": "Rigidbody2D"},
                  {"type": "ItemDragScript", "fields": drag_fields}]
    anim_components = [image(SPR + sprite, raycast=True), {"type": "Animator", "fields": {"controller": machine}}]
    components.append({"type": "HoldItemOverItem", "fields": hold})
    anim_components.append({"type": "AnimEvents"})
    children = [obj("AnimationHolder", size=size, components=anim_components)]
    children.append(obj("ParticleHolder", pos=tip, components=[particle or particles("sparkle.svg", burst=8)]))
    return obj(name, pos=(ON_SCREEN[0], WAIT_Y), size=size, components=components, children=children)


def spot(name, pos, sprite, size=None, box=150, hidden_indicator=True, active=True, children_extra=None):
    """A spot a tool works on: trigger box, picture in AnimationHolder (hidden when the work hides
    it, faded when it fades), sparkle particles, and the indicator mark."""
    img_size = size or (svg_size(SPR + sprite) if sprite else [box, box])
    # Without a sprite the spot shows only its indicator, while its tool is held.
    children = [obj("AnimationHolder", size=img_size, components=[image(SPR + sprite)] if sprite else None),
                obj("ParticleHolder", components=[particles("sparkle.svg", burst=10)]),
                obj("IndicatorHolder", size=[120, 120], active=not hidden_indicator,
                    components=[image("sprites/tools/sparkle_spot.svg")])]
    children += children_extra or []
    return obj(name, pos=pos, size=[box, box], components=[trigger()], children=children, active=active)


def spot_lists(base, names, fade=True):
    """The hold-over fields naming a row of spots under `base` (a canvas path)."""
    out = {"allTargetItems": [ref(base + "/" + n) for n in names],
           "allIndicatorImagesObjectHolders": [ref(base + "/" + n + "/IndicatorHolder") for n in names],
           "targetItemsCountMin": len(names), "targetItemsCountMax": len(names)}
    if fade:
        out["fadeout"] = True
        out["allFadeoutImages"] = [ref(base + "/" + n + "/AnimationHolder") for n in names]
    return out


# --- shared scene parts --------------------------------------------------------------------------

def popup(name, size, body, close_to=None):
    """A pop-up the menu manager opens: dim backdrop, panel that scales in, the given contents."""
    return full(name, active=False, components=[{"type": "Menu"}, {"type": "Animator", "fields": {
        "controller": "animations/menus_popup.json"}}], children=[
        full("Dim", components=[image(color="#2A1E3CFF", raycast=True)]),
        obj("AnimationHolder", size=size, scale=0, children=[
            obj("Body", size=size, components=[image("sprites/ui/popup_panel.svg")], children=body)]),
    ])


def look_popup_machine():
    """The menus' pop-up state machine without the backdrop's dimming: a look pop-up has none."""
    doc = json.load(open(os.path.join(ASSETS, "animations", "menus_popup.json")))
    for st in doc["states"]:
        st["clip"]["tracks"] = [t for t in st["clip"]["tracks"] if t["path"] != "Dim"]
    write(ANIM + "look_popup.json", doc)
    return ANIM + "look_popup.json"


# The padlocked looks, by object name: their unlock index (LockableItem::kNames). The first looks
# of every game are free; where no rewarded video exists the padlocks open at scene start.
LOOK_LOCKS = {"PolishGreen": 9, "PolishGold": 10, "BrushGold": 11, "StickerPaw": 12}


def unlock_without_video(roots):
    """The manager's UnlockWithoutVideo, once (the manager is kept from the scene file)."""
    components = roots["MiniGameManager"]["components"]
    if not any(c["type"] == "UnlockWithoutVideo" for c in components):
        components.append({"type": "UnlockWithoutVideo"})


def look_popup(name, manager, at, size, looks, button=(170, 200), columns=3, spacing=(210, 220)):
    """The pop-up offering a game's looks, `looks` = [(object name, sprite)] in the order of their
    look index: an item pop-up with no backdrop, so that it blocks nothing, whose panel sits at
    `at`. Each choice is a PopupItem look whose onChosen calls the manager's ChooseLook; those in
    LOOK_LOCKS are padlocked."""
    path = "PopUps/" + name
    body = "AnimationHolder/Body/"
    rows = (len(looks) + columns - 1) // columns
    choices = []
    for i, (n, sprite) in enumerate(looks):
        r, c = divmod(i, columns)
        in_row = min(columns, len(looks) - r * columns)
        x = (c - (in_row - 1) / 2) * spacing[0]
        y = ((rows - 1) / 2 - r) * spacing[1]
        choices.append(obj(n, pos=(x, y), size=list(button), components=[
            image(sprite, raycast=True, preserveAspect=True),
            {"type": "Button", "fields": {"onClick": [{"target": ref(path + "/" + body + n), "component": "PopupItem",
                                                      "operation": "PopupItemClicked"}]}},
            {"type": "PopupItem", "fields": {"type": 2, "popup": ref(path), "locked": n in LOOK_LOCKS,
                                             "lockIndex": LOOK_LOCKS.get(n, 0), "onChosen": [
                {"target": "MiniGameManager", "component": manager, "operation": "ChooseLook", "arg": i}]}}],
            children=[obj("LockImage", pos=(button[0] / 2 - 30, -button[1] / 2 + 30), size=[90, 90],
                          components=[image("sprites/ui/lock.svg")])]))
    return full(name, active=False, components=[{"type": "Menu"}, {"type": "Animator", "fields": {
        "controller": look_popup_machine()}}], children=[
        obj("AnimationHolder", pos=at, size=size, scale=0, children=[
            obj("Body", size=size, components=[image("sprites/ui/popup_panel.svg")], children=choices)])])


def keep(scene_file):
    """The frame's objects of the existing scene file (background, pet holder, Home, Next, bar,
    success particles, transition), by name under Canvas and at the root; the rest is rebuilt."""
    doc = json.load(open(os.path.join(ASSETS, "scenes", scene_file)))
    canvas = next(o for o in doc["objects"] if o["name"] == "Canvas")
    kids = {c["name"]: c for c in canvas.get("children", [])}
    roots = {o["name"]: o for o in doc["objects"]}
    return doc, canvas, kids, roots


def set_canvas(canvas, kids, children):
    """The canvas's children: `children` (ending with the transition cover), with any child of
    the scene file this script does not make kept just under the cover, so that what another
    tool added to the scene survives a run of this one."""
    made = {c["name"] for c in children}
    others = [c for name, c in kids.items() if name not in made]
    canvas["children"] = children[:-1] + others + children[-1:]


def find(node, path):
    for n in path.split("/"):
        node = next(c for c in node.get("children", []) if c["name"] == n)
    return node


def bar_beside_close_up(menus):
    """The dentist's and the nails' close-ups fill the left of the screen and its top with the pet:
    their progress bar sits in the top right corner, clear of the head and the ears."""
    bar = find(menus, "ProgressBarHolder")
    bar["rect"]["size"], bar["rect"]["anchoredPosition"] = [560, 80], [650, -100]
    find(bar, "ProgressBar")["rect"]["size"] = [540, 60]


def hint_holder(pos, steps=()):
    """The scene's hint hand (a HintGuide): each arriving tool is its phase's step, pointed at
    from the tool to its first open spot; `steps` names further steps as (state, gesture, from,
    to). The hand starts hidden: the guide shows it."""
    fields = {"stepStates": [st[0] for st in steps], "stepGestures": [st[1] for st in steps],
              "stepFrom": [st[2] for st in steps], "stepTo": [st[3] for st in steps]} if steps else {}
    return {"name": "TutorialHolder", "position": [pos[0], pos[1]], "components": [
        {"type": "HintGuide", "fields": fields} if fields else {"type": "HintGuide"},
        {"type": "Animator", "fields": {"controller": "animations/hints/hand_hint.json"}}],
        "children": [{"name": "Hand", "rect": {"size": [200, 200], "pivot": [0.42, 0.95]}, "components": [
            image("sprites/ui/hand_pointer.svg", color="#FFFFFF00")]}]}


# --- dentist -------------------------------------------------------------------------------------

PET_MOUTH_Y = 128       # every pet's open mouth above its body centre (LAYOUT.md: 120 to 134)
ZOOM = 2.3              # the pet's scale once the dentist zooms in on the mouth
MOUTH_AT = (-200, 30)   # where the open mouth is then, on the canvas
ON_SCREEN = (480, -200)  # where a station brings its tools, clear of where the Next button comes


def dentist_zoom_machine():
    start = {"position": [-220, -220], "scale": 0.85}
    end = [MOUTH_AT[0], MOUTH_AT[1] - ZOOM * PET_MOUTH_Y]
    write(ANIM + "dentist_zoom.json", {"defaultState": "CharacterHolderIdle", "states": [
        {"name": "CharacterHolderIdle", "clip": {"length": 0, "tracks": []}},
        {"name": "CharacterZoomAnimation", "clip": {"length": 0.7, "tracks": [
            {"path": "", "property": "position", "keys": [{"t": 0, "v": start["position"]}, {"t": 0.7, "v": end}]},
            {"path": "", "property": "scale", "keys": [{"t": 0, "v": start["scale"]}, {"t": 0.7, "v": ZOOM}]}],
            "events": [{"t": 0.7, "operation": "MouthOpened"}]}}]})


def dentist():
    doc, canvas, kids, roots = keep("Dentist.json")
    main = kids["MainPanel"]
    holder = find(main, "CharacterHolder")
    holder["components"] = [{"type": "Animator", "fields": {"controller": ANIM + "dentist_zoom.json"}}]
    holder["components"].append({"type": "AnimEvents"})
    dentist_zoom_machine()
    m = "MainPanel/CharacterInjuriesHolder/AnimationHolder/Injuries/"
    inj = [
        obj("FoodPlaces", children=[spot("Food1", (-74, 48), "food_bit.svg", size=[96, 88]),
                                    spot("Food2", (35, -78), "food_bit.svg", size=[96, 88]),
                                    spot("Food3", (-128, -62), "food_bit.svg", size=[96, 88])]),
        obj("Aphthas", children=[spot("Aphtha1", (-40, -18), "aphtha.svg", size=[80, 80]),
                                 spot("Aphtha2", (70, -30), "aphtha.svg", size=[80, 80])]),
        obj("TeethDirt", children=[spot("Dirt1", (-110, 40), "tooth_dirt.svg", size=[84, 70]),
                                   spot("Dirt2", (0, -72), "tooth_dirt.svg", size=[84, 70]),
                                   spot("Dirt3", (110, 40), "tooth_dirt.svg", size=[84, 70])]),
        obj("ThroatSprayPlaces", children=[spot("Breath1", (-190, 10), "bad_breath.svg", size=[200, 152], box=180),
                                           spot("Breath2", (190, 10), "bad_breath.svg", size=[200, 152], box=180)]),
    ]
    injuries = obj("CharacterInjuriesHolder", pos=MOUTH_AT, active=False, children=[
        obj("AnimationHolder", children=[obj("Injuries", children=inj)])])

    tools_path = "MainPanel/ItemsHolder/"
    pliers_m = tool_machine("Pliers", (0.5, 10), drop={"length": 1.2, "amount": 14, "lift": -30, "sound": "ToothPliers"})
    tools = [
        tool("Pincette", "pincette.svg", tools_path + "Pincette", (-60, 110), machine=tool_machine("Pincette", (0.4, 8)),
             start_y=ON_SCREEN[1], hold=dict(
                 spot_lists(m + "FoodPlaces", ["Food1", "Food2", "Food3"], fade=False),
                 progressTime=0.6, itemsProgressSpeed=1, hideTargetGraphics=True, playFinishedItemUsingParticle=True,
                 itemAnimatedWhenOverItem=True, animationName="PincetteWork", playAnimationWhenGrabbed=True,
                 grabbedAnimationName="PincetteGrab", soundNeedsToPlayWhenOnTarget=True, soundName="ToothPliers")),
        tool("Syringe", "syringe.svg", tools_path + "Syringe", (-40, 120), machine=tool_machine("Syringe", (0.5, 6)),
             start_y=ON_SCREEN[1], particle=particles("drop.svg", rate=18, looping=True, speed=(80, 160),
                                                                  gravity=(0, -300), direction=250, spread=40),
             hold=dict(spot_lists(m + "Aphthas", ["Aphtha1", "Aphtha2"]), progressTime=1.0, itemsProgressSpeed=1,
                       playFinishedItemUsingParticle=True, itemParticlePlayWhenOverItem=True,
                       soundNeedsToPlayWhenOnTarget=True, soundName="SyrupSound", playAnimationWhenGrabbed=True,
                       grabbedAnimationName="SyringeGrab")),
        # The two bad teeth are close together: the pliers' jaws touch one at a time.
        tool("Pliers", "pliers.svg", tools_path + "Pliers", (-55, 125), machine=pliers_m, start_y=ON_SCREEN[1], box=80,
             hold=dict(
                 allTargetItems=[ref("MainPanel/PliersTargets/Upper"), ref("MainPanel/PliersTargets/Lower")],
                 targetItemsCountMin=2, targetItemsCountMax=2, progressTime=1, itemsProgressSpeed=1,
                 justDragToAppropriatePlace=True, needsWaitTime=True, waitTime=1.4, animateWhenJustDragIsTrue=True,
                 needSpriteSetAndAnimationPlay=True, playFinishedItemUsingParticle=True, playAnimationWhenGrabbed=True,
                 grabbedAnimationName="PliersGrab")),
        tool("ToothBrush", "tooth_brush.svg", tools_path + "ToothBrush", (-60, 115),
             machine=tool_machine("ToothBrush", (0.3, 10)), start_y=ON_SCREEN[1],
             drag={"onBeginDrag": [{"target": "MiniGameManager", "component": "MiniGame2Manager",
                                    "operation": "CloseLookPopUp"}]},
             particle=particles("bubble.svg", rate=20, looping=True, speed=(60, 160), size=(24, 48)),
             hold=dict(spot_lists(m + "TeethDirt", ["Dirt1", "Dirt2", "Dirt3"]), rub=True, progressTime=0.8,
                       itemsProgressSpeed=1, playFinishedItemUsingParticle=True, itemParticlePlayWhenOverItem=True,
                       itemAnimatedWhenOverItem=True, animationName="ToothBrushWork",
                       soundNeedsToPlayWhenOnTarget=True, soundName="ToothBrush")),
        tool("SprayBottle", "spray_bottle.svg", tools_path + "SprayBottle", (-95, 90),
             machine=tool_machine("SprayBottle", (0.4, 4)), start_y=ON_SCREEN[1],
             particle=particles("drop.svg", rate=30, looping=True, speed=(200, 360), direction=180, spread=40,
                                size=(18, 30), color="#CFF3FF00"),
             hold=dict(spot_lists(m + "ThroatSprayPlaces", ["Breath1", "Breath2"]), progressTime=1.0,
                       itemsProgressSpeed=1, playFinishedItemUsingParticle=True, itemParticlePlayWhenOverItem=True,
                       soundNeedsToPlayWhenOnTarget=True, soundName="Spray")),
    ]
    tooth_buttons = []
    for i, (n, sprite) in enumerate([("ToothShine", "new_tooth_shine.svg"), ("ToothStar", "new_tooth_star.svg"),
                                      ("ToothHeart", "new_tooth_heart.svg")]):
        tooth_buttons.append(obj(n, pos=(-260 + 260 * i, -20), size=[220, 220], components=[
            image(SPR + sprite, raycast=True), {"type": "Button", "fields": {"onClick": [
                {"target": "Canvas/PopUps/ToothSelect", "component": "ToothSelectPopUp", "operation": "SelectTooth",
                 "arg": {"sprite": SPR + sprite}}]}}]))
    tooth_popup = popup("ToothSelect", [900, 520], tooth_buttons)
    tooth_popup["components"].append({"type": "ToothSelectPopUp"})

    tap = obj("PetTapArea", pos=(-220, -40), size=[420, 420], components=[
        image(color="#FFFFFF00", raycast=True),
        {"type": "Button", "fields": {"onClick": [
            {"target": "MiniGameManager", "component": "MiniGame2Manager", "operation": "OpenMouth"},
            {"target": "Canvas/MainPanel/PetTapArea", "component": "Button", "operation": "SetInteractable", "arg": False},
            {"target": "Canvas", "component": "MenuManager", "operation": "DisableObject",
             "arg": {"object": "Canvas/MainPanel/PetTapArea"}},
            {"target": "Canvas/TutorialHolder", "component": "HintGuide", "operation": "Progress"}]}}])
    main["children"] = [holder, tap, injuries,
                        obj("PliersTargets", children=[obj("Upper"), obj("Lower")]),
                        obj("ItemPositionOnScreen", pos=ON_SCREEN), obj("ItemPositionOffScreen", pos=(OFF_X + 60, ON_SCREEN[1])),
                        obj("ItemsHolder", children=tools), find(main, "ButtonNextHolder")]
    bar_beside_close_up(kids["Menus"])
    # The tap on the pet's mouth opens the game; the tools' steps follow as they arrive.
    hint = hint_holder((-220, -85), [("pointerTap", "tap", "", "MainPanel/PetTapArea")])
    canvas.setdefault("components", [])
    canvas["components"] = [{"type": "MenuManager"}]
    # The hint is drawn over the pop-ups: it points at their choices too.
    # The tooth brushes, offered as the brushing begins, above the brush and clear of the close-up.
    brushes = look_popup("ToothBrushes", "MiniGame2Manager", (640, 165), [480, 480],
                         [("Brush" + b[0].capitalize(), SPR + ("tooth_brush.svg" if i == 0 else "tooth_brush_%s.svg" % b[0]))
                          for i, b in enumerate(BRUSHES)], button=(200, 220), columns=2, spacing=(220, 230))
    set_canvas(canvas, kids, [kids["Background"], props_object("dentist"), main, kids["SuccessParticle"], kids["Menus"],
                              full("PopUps", children=[tooth_popup, brushes]), hint, obj("TopLimit", pos=(0, 420)),
                              kids["LoadingPetHolder"]])
    mgr = roots["MiniGameManager"]
    f = mgr["components"][0]["fields"]
    for field, name in [("pincette", "Pincette"), ("syringe", "Syringe"), ("pliers", "Pliers"),
                        ("toothBrush", "ToothBrush"), ("sprayBottle", "SprayBottle")]:
        f[field] = ref(tools_path + name)
    f["itemPositionOnScreen"] = ref("MainPanel/ItemPositionOnScreen")
    f["itemPositionOffScreen"] = ref("MainPanel/ItemPositionOffScreen")
    f["lookPopUp"] = ref("PopUps/ToothBrushes")
    f["brushLooks"] = [SPR + "tooth_brush.svg"] + [SPR + "tooth_brush_%s.svg" % b[0] for b in BRUSHES[1:]]
    f["foamLooks"] = ["sprites/particles/bubble.svg"] + [SPR + "foam_%s.svg" % b[0] for b in BRUSHES[1:]]
    unlock_without_video(roots)
    doc["comment"] = ("The dentist mini-game, made by tools/art/station_scenes.py (edit the script, not this file): "
                      "a tap opens the mouth, then pliers, tweezers, spray, syringe and tooth brush.")
    write("scenes/Dentist.json", doc)


# --- nails ---------------------------------------------------------------------------------------

PAW_SCALE = 1.25
# The paw's centre on the canvas: low enough that the tallest ears (the bunny's tips, 608 above
# the body centre) stay on screen, with the paw's lower edge about on its bottom.
PAW_AT = (-230, -345)
NAILS = [(-108, 74), (-42, 124), (42, 124), (108, 74)]  # on paw.svg, every pet (LAYOUT.md)


def nail_at(i, dy=0):
    x, y = NAILS[i]
    return (PAW_AT[0] + PAW_SCALE * x, PAW_AT[1] + PAW_SCALE * y + dy)


def polish_spot(i):
    name = "Polish%d" % (i + 1)
    size = [70, 84]
    return obj(name, pos=nail_at(i), size=[100, 110], components=[trigger()], children=[
        obj("PolishedNail", size=size, components=[image(SPR + "nail_polished.svg")]),
        obj("AnimationHolder", size=size, components=[image(SPR + "nail_bare.svg")]),
        obj("ParticleHolder", components=[particles("sparkle.svg", burst=10)]),
        obj("IndicatorHolder", size=[110, 110], active=False, components=[image("sprites/tools/sparkle_spot.svg")])])


def nails():
    doc, canvas, kids, roots = keep("Nails.json")
    paw = kids["PawHolder"]
    paw["position"] = [PAW_AT[0], round(PAW_AT[1] + PAW_SCALE * PAW_BELOW_BODY, 1)]
    bar_beside_close_up(kids["Menus"])
    paw["scale"] = PAW_SCALE
    n4 = range(4)
    rows = [
        obj("PolishNails", children=[polish_spot(i) for i in n4]),
        obj("Cuticles", children=[spot("Cuticle%d" % (i + 1), nail_at(i, -40), "cuticle.svg", size=[84, 42], box=100)
                                  for i in n4]),
        obj("RoughNails", children=[spot("Rough%d" % (i + 1), nail_at(i, 30), "nail_rough.svg", size=[80, 56], box=100)
                                    for i in n4]),
        obj("NailTips", children=[spot("Tip%d" % (i + 1), nail_at(i, 70), "nail_tip.svg", size=[62, 62], box=100)
                                  for i in n4]),
        # On the pads, clear of the banner strip along the bottom edge (its top is 90 above it).
        obj("PawDirt", children=[spot("Dirt1", (PAW_AT[0] - 70, PAW_AT[1] - 25), "paw_dirt.svg", size=[110, 92]),
                                 spot("Dirt2", (PAW_AT[0] + 80, PAW_AT[1] - 10), "paw_dirt.svg", size=[110, 92]),
                                 spot("Dirt3", (PAW_AT[0] + 5, PAW_AT[1] + 60), "paw_dirt.svg", size=[110, 92])]),
    ]
    spots = obj("PawSpots", children=rows)
    S = "PawSpots/"
    four = lambda p: ["%s%d" % (p, i + 1) for i in n4]
    tp = "ItemsHolder/"
    y = ON_SCREEN[1]
    tools = [
        tool("NailFile", "nail_file.svg", tp + "NailFile", (-75, 95), machine=tool_machine("NailFile", (0.25, 6)),
             start_y=y, particle=particles("dust.svg", rate=24, looping=True, gravity=(0, -400)),
             hold=dict(spot_lists(S + "RoughNails", four("Rough")), rub=True, progressTime=0.7, itemsProgressSpeed=1,
                       itemParticlePlayWhenOverItem=True, itemAnimatedWhenOverItem=True, animationName="NailFileWork",
                       playFinishedItemUsingParticle=True, soundNeedsToPlayWhenOnTarget=True, soundName="NailFilling")),
        tool("CottonPincete", "cotton_pincette.svg", tp + "CottonPincete", (-42, 106),
             machine=tool_machine("CottonPincete", (0.3, 8)), start_y=y,
             hold=dict(spot_lists(S + "PawDirt", ["Dirt1", "Dirt2", "Dirt3"]), rub=True, progressTime=0.7,
                       itemsProgressSpeed=1, itemAnimatedWhenOverItem=True, animationName="CottonPinceteWork",
                       playFinishedItemUsingParticle=True, soundNeedsToPlayWhenOnTarget=True, soundName="BlueDirtSound")),
        tool("CuticlePusher", "cuticle_pusher.svg", tp + "CuticlePusher", (-50, 100),
             machine=tool_machine("CuticlePusher", (0.4, 6)), start_y=y,
             hold=dict(spot_lists(S + "Cuticles", four("Cuticle"), fade=False), progressTime=0.5, itemsProgressSpeed=1,
                       hideTargetGraphics=True, playFinishedItemUsingParticle=True, itemAnimatedWhenOverItem=True,
                       animationName="CuticlePusherWork", soundNeedsToPlayWhenOnTarget=True, soundName="ZanokticaSound")),
        tool("NailClipper", "nail_clipper.svg", tp + "NailClipper", (-95, 10), machine=tool_machine("NailClipper", (0.3, 10)),
             start_y=y,
             hold=dict(spot_lists(S + "NailTips", four("Tip"), fade=False), progressTime=0.4, itemsProgressSpeed=1,
                       hideTargetGraphics=True, playFinishedItemUsingParticle=True, itemAnimatedWhenOverItem=True,
                       animationName="NailClipperWork", soundNeedsToPlayWhenOnTarget=True, soundName="GrickalicaSound")),
        tool("PolishBrush", "polish_brush.svg", tp + "PolishBrush", (5, 120), machine=tool_machine("PolishBrush", (0.3, 8)),
             start_y=y, drag={"onBeginDrag": [{"target": "MiniGameManager", "component": "MiniGame4Manager",
                                               "operation": "CloseLookPopUp"}]},
             hold=dict(spot_lists(S + "PolishNails", four("Polish")), rub=True, progressTime=0.7, itemsProgressSpeed=1,
                       playFinishedItemUsingParticle=True, itemAnimatedWhenOverItem=True, animationName="PolishBrushWork",
                       soundNeedsToPlayWhenOnTarget=True, soundName="NailPolish")),
    ]
    # The polish's colours, offered as the brush comes, above its way to the paw.
    colours = look_popup("PolishColours", "MiniGame4Manager", (500, 170), [720, 470],
                         [("Polish" + n.capitalize(), SPR + "polish_bottle_" + n + ".svg") for n, _ in POLISH])
    canvas["components"] = [{"type": "MenuManager"}]
    set_canvas(canvas, kids, [kids["Background"], props_object("nails"), paw, spots,
                              obj("ItemPositionOnScreen", pos=ON_SCREEN), obj("ItemPositionOffScreen", pos=(OFF_X + 60, y)),
                              obj("ItemsHolder", children=tools), kids["SuccessParticle"], kids["Menus"],
                              full("PopUps", children=[colours]), hint_holder(PAW_AT), obj("TopLimit", pos=(0, 420)),
                              kids["LoadingPetHolder"]])
    f = roots["MiniGameManager"]["components"][0]["fields"]
    f["lookPopUp"] = ref("PopUps/PolishColours")
    f["polishLooks"] = [SPR + "nail_polished.svg"] + [SPR + "nail_polished_" + n + ".svg" for n, _ in POLISH[1:]]
    f["polishBrushLooks"] = [SPR + "polish_brush.svg"] + [SPR + "polish_brush_" + n + ".svg" for n, _ in POLISH[1:]]
    unlock_without_video(roots)
    f["itemsHolder"] = ref("ItemsHolder")
    f["itemPositionOnScreen"] = ref("ItemPositionOnScreen")
    f["itemPositionOffScreen"] = ref("ItemPositionOffScreen")
    doc["comment"] = ("The nails mini-game, made by tools/art/station_scenes.py (edit the script, not this file): the pet "
                      "holds out its paw for the cotton, the file, the cuticle pusher, the clipper and the polish.")
    write("scenes/Nails.json", doc)


# --- check-up ------------------------------------------------------------------------------------

PET_AT = (-220, -220)


def thermometer_place_machine():
    write(ANIM + "thermometer_place.json", {"defaultState": "ThermometerPlaceIdle", "states": [
        {"name": "ThermometerPlaceIdle", "clip": {"length": 0, "tracks": []}},
        {"name": "ThermometerPlaceActive", "clip": {"length": 1.6, "tracks": [
            {"path": "Mark", "property": "active", "keys": [{"t": 0, "v": False}]},
            {"path": "ItemHolder", "property": "active", "keys": [{"t": 0, "v": True}]},
            {"path": "ItemHolder", "property": "rotation", "keys": [{"t": 0, "v": -40}, {"t": 0.4, "v": 0}, {"t": 0.8, "v": 4},
                                                                   {"t": 1.2, "v": -4}, {"t": 1.6, "v": 0}]}],
            "events": [{"t": 0.1, "operation": "PlaySound", "arg": "ThermometerSound"}]}},
        # The temperature is taken: the thermometer tips out from under the arm and is gone.
        {"name": "ThermometerPlaceDone", "clip": {"length": 0.3, "tracks": [
            {"path": "ItemHolder", "property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 0.3, "v": -40}]},
            {"path": "ItemHolder", "property": "scale", "keys": [{"t": 0, "v": 1}, {"t": 0.3, "v": 0.2}]},
            {"path": "ItemHolder", "property": "active", "keys": [{"t": 0, "v": True}, {"t": 0.3, "v": False}]}]}}]})


def checkup():
    doc, canvas, kids, roots = keep("CheckUp.json")
    main = kids["MainPanel"]
    holder = find(main, "CharacterHolder")
    thermometer_place_machine()
    px, py = PET_AT
    sp = "MainPanel/Spots/"
    therm_place = obj("ThermometerPlace", pos=(px + 150, py + 40), size=[160, 160], components=[trigger()], children=[
        obj("AnimationHolder", components=[{"type": "Animator", "fields": {"controller": ANIM + "thermometer_place.json"}}]
            + [{"type": "AnimEvents"}], children=[
            obj("Mark", size=[160, 160]),
            obj("ItemHolder", active=False, children=[
                obj("ThermometerImage", pos=(40, 60), size=[153, 200], components=[image(SPR + "thermometer_blue.svg")])])]),
        obj("ParticleHolder", components=[particles("sparkle.svg", burst=10)]),
        obj("IndicatorHolder", size=[120, 120], active=False, components=[image("sprites/tools/sparkle_spot.svg")])])
    spots = obj("Spots", children=[
        therm_place,
        spot("LungLeft", (px - 70, py - 10), None, size=[150, 150], box=160),
        spot("LungRight", (px + 70, py - 10), None, size=[150, 150], box=160),
        spot("MaskPlace", (px, py + 110), None, size=[150, 150], box=160),
        spot("XRayPlace", (px, py - 40), None, size=[220, 220], box=220),
        spot("MedicinePlace", (px, py + 110), None, size=[150, 150], box=160, active=True),
    ])
    tp = "MainPanel/ItemsHolder/"
    y = ON_SCREEN[1]
    xray_size = svg_size(SPR + "xray_plate.svg")
    xray = obj("RendgenItem", pos=(ON_SCREEN[0], WAIT_Y), size=xray_size, components=[
        trigger([200, 200], [0, 0]), {"type": "Rigidbody2D"},
        {"type": "ItemDragScript", "fields": {"draggingSpeed": 14, "offsetVector": [0, 0], "returnToStartPosition": True}},
    ] + ([{"type": "HoldItemOverItem", "fields": dict(
        spot_lists(sp[:-1], ["XRayPlace"], fade=False), progressTime=1, itemsProgressSpeed=1,
        justDragToAppropriatePlace=True, opensPanel=True, itemPanel=ref("PopUps/BonePuzzle"), needsWaitTime=True,
        waitTime=0.3, hideTargetGraphics=True, playFinishedItemUsingParticle=True,
        anim=ref(tp + "RendgenItem/AnimationHolder"))}]), children=[
        obj("AnimationHolder", components=[{"type": "Animator", "fields": {"controller": tool_machine("RendgenItem", (0.4, 3))}}]
            + [{"type": "AnimEvents"}], children=[
            obj("ItemHolder", children=[
                obj("RendgenImage", size=xray_size, components=[image(SPR + "xray_plate.svg", raycast=True)], children=[
                    obj("RendgenBlackBackground", pos=(0, 0), size=[220, 280], components=[image(color="#24303F")], children=[
                        obj("CharacterImage", size=[200, 266], components=[image()])])])])]),
        obj("ParticleHolder", components=[particles("sparkle.svg", burst=8)])])
    tools = [
        tool("Thermometer", "thermometer_blue.svg", tp + "Thermometer", (-60, 105),
             machine=tool_machine("Thermometer", (0.4, 5)), start_y=y,
             hold=dict(spot_lists(sp[:-1], ["ThermometerPlace"], fade=False), progressTime=1, itemsProgressSpeed=1,
                       justDragToAppropriatePlace=True, opensPopup=True, itemPopup=ref("PopUps/ThermometerSelect"),
                       needSpriteSetAndAnimationPlay=True, needsWaitTime=True, waitTime=2.0,
                       playFinishedItemUsingParticle=True)),
        tool("Stethoscope", "stethoscope.svg", tp + "Stethoscope", (-56, -96), machine=tool_machine("Stethoscope", (0.5, 4)),
             start_y=y, particle=particles("heart.svg", rate=6, looping=True, speed=(60, 120), size=(30, 50)),
             hold=dict(spot_lists(sp[:-1], ["LungLeft", "LungRight"], fade=False), progressTime=1.0, itemsProgressSpeed=1,
                       hideTargetGraphics=True, playFinishedItemUsingParticle=True, itemParticlePlayWhenOverItem=True,
                       soundNeedsToPlayWhenOnTarget=True, soundName="StetoscopeSound")),
        tool("OxygenMask", "oxygen_mask.svg", tp + "OxygenMask", (0, 35), start_y=y,
             machine=tool_machine("OxygenMask", (0.5, 3), drop={"length": 2.4, "amount": 3, "lift": 8,
                                                                 "sound": "BreathingMask"}),
             hold=dict(spot_lists(sp[:-1], ["MaskPlace"], fade=False), progressTime=1, itemsProgressSpeed=1,
                       justDragToAppropriatePlace=True, needsWaitTime=True, waitTime=2.5, animateWhenJustDragIsTrue=True,
                       hideTargetGraphics=True, playFinishedItemUsingParticle=True)),
        xray,
        tool("Medicine", "medicine.svg", tp + "Medicine", (-70, 100), start_y=y,
             machine=tool_machine("Medicine", (0.4, 6), drop={"length": 1.6, "amount": 10, "lift": 0, "sound": "SyrupSound"}),
             drag={"onBeginDrag": [{"target": "MiniGameManager", "component": "MiniGame6Manager",
                                    "operation": "PlayCharacterWaitForFoodAnimation"}]},
             hold=dict(spot_lists(sp[:-1], ["MedicinePlace"], fade=False), progressTime=1, itemsProgressSpeed=1,
                       justDragToAppropriatePlace=True, needsWaitTime=True, waitTime=1.6, animateWhenJustDragIsTrue=True,
                       hideTargetGraphics=True, playFinishedItemUsingParticle=True)),
    ]
    therms = []
    for i, (n, sprite, lock) in enumerate([("Thermometer1", "thermometer_blue.svg", None),
                                           ("Thermometer6", "thermometer_pink.svg", 6),
                                           ("Thermometer7", "thermometer_mint.svg", 7),
                                           ("Thermometer8", "thermometer_gold.svg", 8)]):
        fields = {"locked": lock is not None, "lockIndex": lock or 0}
        fields.update(itemForThisPopup=ref(tp + "Thermometer"), type=1, popupItemSprite=SPR + sprite,
                      popup=ref("PopUps/ThermometerSelect"))
        therms.append(obj(n, pos=(-330 + 220 * i, -10), size=[184, 240], components=[
            image(SPR + sprite, raycast=True),
            {"type": "Button", "fields": {"onClick": [{"target": ref("PopUps/ThermometerSelect/AnimationHolder/Body/" + n),
                                                      "component": "PopupItem", "operation": "PopupItemClicked"}]
                                         }},
            {"type": "PopupItem", "fields": fields}],
            children=[obj("LockImage", pos=(50, -70), size=[90, 90], components=[image("sprites/ui/lock.svg")])]))
    therm_popup = popup("ThermometerSelect", [1000, 520], therms)

    # The bone puzzle the X-ray plate opens: three bones to put back in their places.
    bones = [("Bone1", "bone_long", (-240, 60), (140, -150)), ("Bone2", "bone_short", (0, -60), (-220, -160)),
             ("Bone3", "bone_long", (230, 80), (330, -160))]
    slots, pieces = [], []
    pz = "PopUps/BonePuzzle/AnimationHolder/Body/"
    for name, art, slot_at, piece_at in bones:
        size = svg_size(SPR + art + ".svg")
        slots.append(obj(name + "Slot", pos=slot_at, size=size, components=[image(SPR + "bone_slot_" + art[5:] + ".svg"),
                                                                             trigger()], children=[
            obj("Glow", size=[size[0] + 40, size[1] + 40], active=False, components=[image("sprites/tools/sparkle_spot.svg")])]))
        comps = [image(SPR + art + ".svg", raycast=True), trigger(), {"type": "Rigidbody2D"},
                 {"type": "ItemDragScript", "fields": {"draggingSpeed": 16, "returnToStartPosition": True}}]
        comps.append({"type": "BonePart", "fields": {"bonePartSlot": ref(pz + "Slots/" + name + "Slot")}})
        pieces.append(obj(name, pos=piece_at, size=size, components=comps))
    close_calls = [{"target": "Canvas", "component": "MenuManager", "operation": "ClosePopUpMenu",
                    "arg": {"object": ref("PopUps/BonePuzzle")}}]
    close_calls.insert(0, {"target": ref(tp + "RendgenItem"), "component": "HoldItemOverItem",
                           "operation": "WaitForItemToFinishWorking", "arg": 0.2})
    puzzle = popup("BonePuzzle", [1100, 640], [
        obj("XRay", pos=(0, 40), size=[760, 400], components=[image(color="#24303F")]),
        obj("Slots", children=slots), obj("Pieces", children=pieces),
        obj("ButtonClose", pos=(470, 250), size=[170, 170], active=False, components=[
            image("sprites/ui/button_close.svg", raycast=True), {"type": "Button", "fields": {"onClick": close_calls}}])])

    main["children"] = [holder, spots, obj("ItemPositionOnScreen", pos=ON_SCREEN),
                        obj("ItemPositionOffScreen", pos=(OFF_X + 60, y)), obj("ItemsHolder", children=tools)]
    canvas["components"] = [{"type": "MenuManager"}]
    # The stickers, offered at the finale beside the pet, clear of Next and of the way the game's own
    # sticker flies from above the pet to the sticker book.
    stickers = look_popup("Stickers", "MiniGame6Manager", (540, 140), [480, 480],
                          [("Sticker" + k.capitalize(), SPR + "sticker_" + k + ".svg") for k in STICKERS],
                          button=(190, 190), columns=2, spacing=(220, 220))
    set_canvas(canvas, kids, [kids["Background"], props_object("checkup"), main, kids["SuccessParticle"], kids["Menus"],
                               full("PopUps", children=[therm_popup, puzzle, stickers]), hint_holder(PET_AT),
                               obj("TopLimit", pos=(0, 420)), kids["LoadingPetHolder"]])
    f = roots["MiniGameManager"]["components"][0]["fields"]
    f["itemsHolder"] = ref("MainPanel/ItemsHolder")
    f["itemPositionOnScreen"] = ref("MainPanel/ItemPositionOnScreen")
    f["itemPositionOffScreen"] = ref("MainPanel/ItemPositionOffScreen")
    f["lookPopUp"] = ref("PopUps/Stickers")
    f["stickerLooks"] = [SPR + "sticker_" + k + ".svg" for k in STICKERS]
    # Three thermometers are padlocked: without a rewarded video to open them they start open.
    unlock_without_video(roots)
    doc["comment"] = ("The check-up mini-game, made by tools/art/station_scenes.py (edit the script, not this file): "
                      "thermometer, stethoscope, oxygen mask, X-ray plate with the bone puzzle, medicine.")
    write("scenes/CheckUp.json", doc)


def main():
    dentist()
    nails()
    checkup()


if __name__ == "__main__":
    main()
