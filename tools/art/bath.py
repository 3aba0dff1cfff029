"""Sprites of the bath game (tub, water, foam, shower, soap, plug, towel, hair dryer, fur brush, the
pet's bubbles, wet look and fur tufts) and the state machines that animate them; the towels in
their colours and the two offers of looks (foam colour, towel colour) with the finale's bubbles.

Run from anywhere: python3 tools/art/bath.py

Sprites go to sprites/bath/, state machines to animations/minigames/bath/. Every picture stays
inside its view box (strokes included), so nothing is cut off when it is drawn. In scenes/Bath.json
the objects "Canvas/Offers" and "Canvas/CharacterHolder/FinaleBubbles" and the canvas's
MenuManager are written in place by name; the rest of the file is written by hand.
"""
import json
import math
import os

from common import *
from offers import ensure_menu_manager, offer, offers

ANIM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "animations",
                    "minigames", "bath")

PORCELAIN = ("#FFFFFF", "#D9EEF5", "#9CC9DA")  # light, shade, outline
WATER = ("#8FD3F5", "#5DB3E6", "#3E93C9")
FOAM = "#FFFFFF"
FOAM_EDGE = "#BFE3F5"
SOAP = ("#FFB3D1", "#F08CB6", "#C9608E")
TOWEL = ("#FFD27A", "#F2B24A", "#C98A2E")
# The towel's colours a child may choose (BathLooks in the game): the first is the towel of old.
TOWELS = {"yellow": TOWEL, "blue": ("#A8D8FF", "#62ADEB", "#3779B8"), "green": ("#BFEFA6", "#80CC66", "#4A943A")}
# The foam's colours (BathLooks): white, pink, blue; the soap's bubbles are tinted by these.
BUBBLES = {"BubblesWhite": "#FFFFFF", "BubblesPink": "#FF9ED1", "BubblesBlue": "#8CCCFF"}
DRYER = ("#B79AF0", "#8467C9", "#5F479C")
BRUSH = ("#F6A96B", "#D98342", "#A65E2A")
CHROME = ("#EEF3F7", "#C4D0DA", "#8EA0AE")


def foam_cloud(cx, cy, w, h, n, seed):
    """A heap of round bubbles filling an ellipse w x h around (cx, cy)."""
    out = []
    rnd = seed
    for i in range(n):
        rnd = (rnd * 1103515245 + 12345) % 2 ** 31
        a = (rnd % 1000) / 1000 * 2 * math.pi
        rnd = (rnd * 1103515245 + 12345) % 2 ** 31
        d = math.sqrt((rnd % 1000) / 1000)
        rnd = (rnd * 1103515245 + 12345) % 2 ** 31
        r = min(w, h) * (0.16 + 0.12 * (rnd % 1000) / 1000)
        x = cx + math.cos(a) * d * (w / 2 - r)
        y = cy + math.sin(a) * d * (h / 2 - r)
        out.append(circle(x, y, r, FOAM, stroke=FOAM_EDGE, stroke_width=3))
    for i in range(0, n, 3):
        out.append(ellipse(cx - w * 0.18 + i * 3, cy - h * 0.2, w * 0.06, h * 0.05, WHITE, opacity=0.9))
    return out


def tub_back():
    w, h = 820, 170
    return Art(w, h, [ellipse(w / 2, h / 2, w / 2 - 6, h / 2 - 6, PORCELAIN[1], stroke=PORCELAIN[2], stroke_width=6),
                      ellipse(w / 2, h / 2 + 10, w / 2 - 40, h / 2 - 34, "#BFDCE8")])


def tub_front():
    w, h = 860, 330
    body = (f"M20,40 L{w - 20},40 C{w - 30},190 {w - 110},290 {w - 200},300 L200,300 C110,290 30,190 20,40 Z")
    p = [rect(150, 280, 70, 44, CHROME[1], rx=18, stroke=CHROME[2], stroke_width=5),
         rect(w - 220, 280, 70, 44, CHROME[1], rx=18, stroke=CHROME[2], stroke_width=5),
         path(body, "url(#tub_g)", stroke=PORCELAIN[2], stroke_width=6, stroke_linejoin="round"),
         rect(8, 18, w - 16, 48, PORCELAIN[0], rx=24, stroke=PORCELAIN[2], stroke_width=6),
         path(f"M90,110 C120,190 170,240 240,258", stroke=WHITE, stroke_width=14, stroke_linecap="round", opacity=0.8)]
    for i, x in enumerate((300, 430, 560)):
        p.append(circle(x, 170 + (i % 2) * 30, 22, "#BDE6F7", opacity=0.8))
    return Art(w, h, p, [lingrad("tub_g", [(0, PORCELAIN[0]), (1, PORCELAIN[1])])])


def water():
    w, h = 760, 190
    # Eight waves across exactly 10..w-10: the last one used to run 20 px past the picture's edge.
    step = (w - 20) / 8
    top = "M10,40 " + " ".join(f"Q{10 + (i + 0.5) * step:.1f},{20 if i % 2 == 0 else 60} {10 + (i + 1) * step:.1f},40"
                               for i in range(8))
    p = [path(top + f" L{w - 10},{h - 10} L10,{h - 10} Z", "url(#water_g)", stroke=WATER[2], stroke_width=5,
              stroke_linejoin="round", opacity=0.85),
         path("M60,70 Q200,55 330,72", stroke=WHITE, stroke_width=9, stroke_linecap="round", opacity=0.6),
         path("M430,80 Q560,66 690,84", stroke=WHITE, stroke_width=9, stroke_linecap="round", opacity=0.5)]
    return Art(w, h, p, [lingrad("water_g", [(0, WATER[0]), (1, WATER[1])])])


def foam():
    w, h = 780, 150
    p = []
    for cx, cy, fw, fh, n, s in ((110, 80, 200, 120, 9, 3), (300, 70, 220, 120, 10, 5), (500, 78, 220, 120, 10, 7),
                                 (680, 84, 180, 110, 8, 11)):
        p += foam_cloud(cx, cy, fw, fh, n, s)
    return Art(w, h, p)


def shower_head():
    """A hand shower on its wall holder, the spray face turned down to the left, with a hose loop."""
    w, h = 300, 320
    hose = "M248,120 C252,280 200,300 196,70"
    p = [rect(218, 20, 60, 110, CHROME[1], rx=22, stroke=CHROME[2], stroke_width=5),
         path(hose, stroke=CHROME[2], stroke_width=22, stroke_linecap="round"),
         path(hose, stroke=CHROME[0], stroke_width=12, stroke_linecap="round"),
         g([rect(-24, -150, 48, 150, CHROME[1], rx=22, stroke=CHROME[2], stroke_width=5),
            ellipse(0, 30, 90, 54, "url(#head_g)", stroke=CHROME[2], stroke_width=6),
            ellipse(0, 54, 68, 22, "#9FD8F5", stroke=CHROME[2], stroke_width=4)]
           + [circle(-44 + 22 * i, 54 + (5 if i % 2 else -3), 5, "#3E93C9") for i in range(5)],
           transform="translate(140 176) rotate(35)")]
    return Art(w, h, p, [lingrad("head_g", [(0, WHITE), (1, CHROME[1])])])


def soap():
    w, h = 200, 140
    p = [rect(10, 20, 180, 110, "url(#soap_g)", rx=48, stroke=SOAP[2], stroke_width=6),
         ellipse(70, 52, 38, 14, WHITE, opacity=0.6),
         circle(150, 40, 16, FOAM, stroke=FOAM_EDGE, stroke_width=3), circle(172, 60, 10, FOAM, stroke=FOAM_EDGE, stroke_width=3)]
    return Art(w, h, p, [lingrad("soap_g", [(0, SOAP[0]), (1, SOAP[1])])])


def soap_dish():
    w, h = 280, 90
    return Art(w, h, [path("M10,20 L270,20 C260,70 220,82 140,82 C60,82 20,70 10,20 Z", "#A6E0D6",
                           stroke="#5FB3A6", stroke_width=6, stroke_linejoin="round"),
                      rect(8, 10, 264, 22, "#C8F0E8", rx=11, stroke="#5FB3A6", stroke_width=5)])


def plug():
    """The plug with its chain and a big ring to pull."""
    w, h = 180, 280
    p = [circle(90, 60, 48, "none", stroke=CHROME[2], stroke_width=20),
         circle(90, 60, 48, "none", stroke=CHROME[0], stroke_width=10)]
    for i in range(5):
        p.append(ellipse(90, 122 + i * 24, 10, 14, "none", stroke=CHROME[2], stroke_width=6))
    p += [path("M40,228 L140,228 L126,272 L54,272 Z", "#6E7F8C", stroke="#4C5A66", stroke_width=5, stroke_linejoin="round"),
          rect(30, 214, 120, 22, "#8B9BA8", rx=11, stroke="#4C5A66", stroke_width=5)]
    return Art(w, h, p)


def towel(open_, colours=TOWEL):
    if open_:
        w, h = 300, 260
        p = [path("M20,30 C90,10 210,10 280,30 L268,236 C200,252 100,252 32,236 Z", "url(#towel_g)",
                  stroke=colours[2], stroke_width=6, stroke_linejoin="round")]
        for y in (70, 200):
            p.append(path(f"M40,{y} C110,{y - 10} 190,{y - 10} 262,{y}", stroke="#FFFFFF", stroke_width=12, opacity=0.8))
        for x in range(50, 260, 40):
            p.append(circle(x, 135 + (10 if (x // 40) % 2 else -10), 9, colours[1]))
    else:
        w, h = 240, 290
        p = [rect(20, 10, 200, 40, "#C9A27E", rx=20, stroke="#8C6A4C", stroke_width=5),
             rect(30, 34, 180, 240, "url(#towel_g)", rx=24, stroke=colours[2], stroke_width=6),
             rect(30, 200, 180, 26, "#FFFFFF", opacity=0.8),
             rect(30, 236, 180, 12, "#FFFFFF", opacity=0.6),
             path("M60,60 L60,180", stroke="#FFFFFF", stroke_width=10, stroke_linecap="round", opacity=0.5)]
    return Art(w, h, p, [lingrad("towel_g", [(0, colours[0]), (1, colours[1])])])


def towel_wrap(colours):
    """The towel round the pet's shoulders after drying: a soft cape with a gap for the neck, its
    ends knotted at the front (drawn centred on the body, 150 px above its centre)."""
    w, h = 560, 260
    p = [path("M24,236 C18,150 60,70 150,44 C190,34 214,40 236,58 C256,74 304,74 324,58 C346,40 370,34 410,44 "
              "C500,70 542,150 536,236 C470,252 380,256 280,250 C180,256 90,252 24,236 Z", "url(#wrap_g)",
              stroke=colours[2], stroke_width=6, stroke_linejoin="round"),
         path("M60,206 C150,224 410,224 500,206", stroke="#FFFFFF", stroke_width=12, opacity=0.8, stroke_linecap="round"),
         path("M80,176 C160,192 400,192 480,176", stroke="#FFFFFF", stroke_width=6, opacity=0.6, stroke_linecap="round"),
         path("M248,92 C262,128 262,160 240,196 C258,206 302,206 320,196 C298,160 298,128 312,92 Z", colours[1],
              stroke=colours[2], stroke_width=5, stroke_linejoin="round"),
         circle(280, 104, 26, colours[0], stroke=colours[2], stroke_width=5)]
    return Art(w, h, p, [lingrad("wrap_g", [(0, colours[0]), (1, colours[1])])])


def bubbles_choice(colour):
    """A choice in the foam offer: a heap of bubbles in that colour on a round chip."""
    w, h = 180, 180
    edge = shade(colour, -0.3) if colour != "#FFFFFF" else FOAM_EDGE
    p = [circle(90, 90, 84, "#EAF6FB", stroke="#BFDDEA", stroke_width=5)]
    for cx, cy, r in ((62, 108, 34), (112, 112, 30), (90, 70, 36), (132, 74, 20), (48, 64, 18)):
        p += [circle(cx, cy, r, colour, stroke=edge, stroke_width=5),
              ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.28, r * 0.18, WHITE, opacity=0.9)]
    return Art(w, h, p)


def hair_dryer():
    """Nozzle to the left, handle below."""
    w, h = 320, 280
    p = [path("M190,150 L240,150 L262,262 C262,272 248,276 238,276 L214,276 C204,276 196,268 196,258 Z", DRYER[1],
              stroke=DRYER[2], stroke_width=6, stroke_linejoin="round"),
         rect(12, 70, 120, 76, "url(#dryer_g)", rx=18, stroke=DRYER[2], stroke_width=6),
         circle(200, 108, 96, "url(#dryer_g)", stroke=DRYER[2], stroke_width=6),
         circle(200, 108, 56, DRYER[0], stroke=DRYER[2], stroke_width=5),
         circle(200, 108, 20, WHITE, opacity=0.8),
         rect(4, 60, 26, 96, CHROME[1], rx=10, stroke=CHROME[2], stroke_width=5),
         ellipse(160, 50, 34, 14, WHITE, opacity=0.5),
         rect(210, 196, 26, 14, "#FFD45E", rx=7)]
    return Art(w, h, p, [lingrad("dryer_g", [(0, DRYER[0]), (1, DRYER[1])])])


def fur_brush():
    """Bristles down, a round-ended handle to the right."""
    w, h = 320, 200
    p = [rect(170, 40, 140, 50, "url(#brush_g)", rx=25, stroke=BRUSH[2], stroke_width=6),
         rect(10, 20, 190, 90, "url(#brush_g)", rx=36, stroke=BRUSH[2], stroke_width=6),
         ellipse(90, 48, 50, 12, WHITE, opacity=0.45)]
    for i in range(9):
        x = 28 + i * 19
        p.append(line(x, 106, x, 186, "#F4ECE2", 8))
        p.append(circle(x, 186, 6, "#FFFFFF", stroke="#CBBFB0", stroke_width=3))
    return Art(w, h, p, [lingrad("brush_g", [(0, BRUSH[0]), (1, BRUSH[1])])])


def soap_bubbles():
    """The foam a rub of soap leaves on the fur."""
    w, h = 130, 110
    return Art(w, h, foam_cloud(65, 55, 124, 104, 7, 13))


def wet_fur():
    """Drips and shine laid over a pet (centred on the body; the head is 236 px above)."""
    w, h = 520, 760
    p = []
    spots = [(-120, 330), (60, 380), (150, 250), (-170, 180), (0, 120), (-80, 20), (110, 40), (-140, -110),
             (130, -120), (20, -60), (-30, 290), (90, 180)]
    for i, (x, y) in enumerate(spots):
        cx, cy = w / 2 + x, h - 230 - y
        s = 1.0 if i % 3 else 1.3
        p.append(path(f"M{cx},{cy - 22 * s} C{cx + 8 * s},{cy - 8 * s} {cx + 14 * s},{cy} {cx + 14 * s},{cy + 8 * s} "
                      f"C{cx + 14 * s},{cy + 18 * s} {cx + 7 * s},{cy + 24 * s} {cx},{cy + 24 * s} "
                      f"C{cx - 7 * s},{cy + 24 * s} {cx - 14 * s},{cy + 18 * s} {cx - 14 * s},{cy + 8 * s} "
                      f"C{cx - 14 * s},{cy} {cx - 8 * s},{cy - 8 * s} {cx},{cy - 22 * s} Z", "#8FD3F5",
                      stroke="#3E93C9", stroke_width=3, opacity=0.9))
        p.append(ellipse(cx - 4 * s, cy + 6 * s, 3 * s, 6 * s, WHITE, opacity=0.8))
    for x0 in (-150, -60, 40, 130):
        p.append(path(f"M{w / 2 + x0},{h - 230 - 440} q10,30 0,60", stroke="#5DB3E6", stroke_width=7, opacity=0.55))
    return Art(w, h, p)


def fur_tuft():
    w, h = 64, 64
    return Art(w, h, [path("M32,8 C40,20 52,26 56,40 C48,38 44,44 40,56 C34,46 28,46 22,56 C20,44 14,38 8,40 "
                           "C14,26 24,20 32,8 Z", "#F3E6D4", stroke="#C9B49A", stroke_width=3, stroke_linejoin="round")])


def air_puff():
    w, h = 64, 64
    return Art(w, h, [path("M10,32 C18,18 30,18 36,28 C42,18 56,20 56,34 C56,46 42,48 36,40 C30,50 14,48 10,32 Z",
                           "#FFFFFF", stroke="#D6E6F5", stroke_width=3, opacity=0.9)])


# --- state machines ------------------------------------------------------------------------------

def keys(*pairs):
    return [{"t": t, "v": v} for t, v in pairs]


def track(path_, prop, *pairs, step=False):
    t = {"path": path_, "property": prop, "keys": keys(*pairs)}
    if step:
        t["interpolation"] = "step"
    return t


def state(name, length=0.1, tracks=(), loop=False, events=()):
    clip = {"length": length, "loop": loop, "tracks": list(tracks)}
    if events:
        clip["events"] = list(events)
    return {"name": name, "clip": clip}


def trigger(name):
    return {"name": name, "type": "trigger"}


# Where the water sits in the shower's space (the shower is at (200, 130) on the canvas, the tub
# centre at (-220, -250)).
WATER_LOW, WATER_HIGH = [-420, -520], [-420, -370]


def shower_machine():
    spray_on = track("ShowerHead/Spray", "active", (0, True))
    spray_off = track("ShowerHead/Spray", "active", (0, False))
    sway = track("ShowerHead", "rotation", (0, 0), (0.5, 6), (1.0, -4), (1.5, 6), (2.0, 0))
    return {
        "defaultState": "ShowerIdle",
        "states": [
            state("ShowerIdle", 0.1, [spray_off]),
            state("FillWater", 2.5, [spray_on, track("BathWater", "position", (0, WATER_LOW), (2.4, WATER_HIGH)),
                                     track("ShowerHead", "rotation", (0, 0), (0.3, 10), (2.2, 10), (2.5, 0)),
                                     track("ShowerHead/Spray", "active", (0, True), (2.4, False))],
                  events=[{"t": 0, "operation": "PlaySound", "arg": "Shower"},
                          {"t": 2.4, "operation": "StopSound", "arg": "Shower"}]),
            state("WashBabyStart", 2.0, [spray_on, sway],
                  events=[{"t": 0, "operation": "PlaySound", "arg": "Shower"},
                          {"t": 1.8, "operation": "PetShowered"}]),
            state("Washing", 2.0, [spray_on, sway], loop=True),
            state("WashBabyEnd", 0.5, [spray_off, track("ShowerHead", "rotation", (0, 0), (0.2, -8), (0.5, 0))],
                  events=[{"t": 0, "operation": "StopSound", "arg": "Shower"}]),
        ],
        "transitions": [{"from": "WashBabyStart", "to": "Washing", "exitTime": 1},
                        {"from": "WashBabyEnd", "to": "ShowerIdle", "exitTime": 1}],
    }


def water_machine():
    bob = [track("Foam", "position", (0, [0, 95]), (0.8, [6, 102]), (1.6, [0, 95])),
           track("Foam", "scale", (0, 1), (0.8, 1.04), (1.6, 1)),
           track("Surface", "position", (0, [0, 0]), (0.8, [-8, 3]), (1.6, [0, 0]))]
    return {
        "defaultState": "Full",
        "states": [
            state("Full", 1.6, bob, loop=True),
            state("Empty", 2.0, [track("Surface", "position", (0, [0, 0]), (1.8, [0, -190])),
                                 track("Foam", "position", (0, [0, 95]), (1.8, [0, -120])),
                                 track("Foam", "alpha", (0, 1), (1.6, 0)),
                                 track("Surface", "alpha", (0, 1), (1.8, 0)),
                                 track("", "active", (0, True), (2.0, False))]),
        ],
    }


def rub_machine(image):
    """Soap and towel: a squash-and-wiggle on each counted rub, back to rest after it."""
    return {
        "parameters": [trigger("tUpDownClean")],
        "defaultState": "default",
        "states": [
            state("default", 0.1, [track(image, "scale", (0, 1)), track(image, "rotation", (0, 0))]),
            state("UpDownClean", 0.3, [track(image, "scale", (0, [1, 1]), (0.1, [1.12, 0.88]), (0.2, [0.92, 1.08]), (0.3, [1, 1])),
                                       track(image, "rotation", (0, 0), (0.1, -8), (0.2, 8), (0.3, 0))]),
        ],
        "transitions": [{"from": "any", "to": "UpDownClean", "conditions": [{"param": "tUpDownClean"}]},
                        {"from": "UpDownClean", "to": "default", "exitTime": 1}],
    }


def plug_machine():
    return {
        "parameters": [trigger("tPlug")],
        "defaultState": "PlugIn",
        "states": [
            state("PlugIn", 0.1, [track("", "position", (0, [0, 0])), track("", "rotation", (0, 0))]),
            state("PlugOut", 0.8, [track("", "position", (0, [0, 0]), (0.25, [30, 120]), (0.8, [40, 110])),
                                   track("", "rotation", (0, 0), (0.25, -25), (0.5, 12), (0.8, -6))],
                  events=[{"t": 0, "operation": "PlaySound", "arg": "TubPlug"}]),
        ],
        "transitions": [{"from": "PlugIn", "to": "PlugOut", "conditions": [{"param": "tPlug"}]}],
    }


def tool_machine(image):
    """Dryer and brush: hidden until "Show" pops them in; "Remove" shrinks them away."""
    return {
        "parameters": [trigger("Show"), trigger("Remove")],
        "defaultState": "Hidden",
        "states": [
            state("Hidden", 0.1, [track(image, "scale", (0, 0))]),
            state("Shown", 0.45, [track(image, "scale", (0, 0), (0.3, 1.15), (0.45, 1))]),
            state("Removed", 0.4, [track(image, "scale", (0, 1), (0.15, 1.1), (0.4, 0))]),
        ],
        "transitions": [{"from": "any", "to": "Shown", "conditions": [{"param": "Show"}]},
                        {"from": "any", "to": "Removed", "conditions": [{"param": "Remove"}]}],
    }


def dryer_image_machine():
    return {
        "defaultState": "DryerIdle",
        "states": [
            state("DryerIdle", 0.1, [track("", "position", (0, [0, 0]))]),
            state("DryerBlow", 0.12, [track("", "position", (0, [0, 0]), (0.04, [2, 3]), (0.08, [-2, -2]), (0.12, [0, 0]))],
                  loop=True),
        ],
    }


def brush_image_machine():
    return {
        "defaultState": "New State",
        "states": [
            state("New State", 0.1, [track("", "rotation", (0, 0)), track("", "position", (0, [0, 0]))]),
            state("BrushIdleAnimation", 0.6, [track("", "rotation", (0, 0), (0.15, -12), (0.45, 12), (0.6, 0)),
                                              track("", "position", (0, [0, 0]), (0.3, [0, -14]), (0.6, [0, 0]))],
                  loop=True),
        ],
    }


def soap_area_machine():
    """On a soap-able area of the pet: "tHide" washes its bubbles away (they shrink with it)."""
    return {
        "parameters": [trigger("tHide")],
        "defaultState": "Soapy",
        "states": [
            state("Soapy", 0.1, [track("", "scale", (0, 1))]),
            state("Washed", 0.8, [track("", "scale", (0, 1), (0.2, 1.08), (0.8, 0)),
                                  track("", "active", (0, True), (0.8, False))]),
        ],
        "transitions": [{"from": "Soapy", "to": "Washed", "conditions": [{"param": "tHide"}]}],
    }


def bubble_machine():
    return {"states": [state("Pop", 0.3, [track("", "scale", (0, 0.2), (0.18, 1.2), (0.3, 1))])]}


# The hand's fingertip, in canvas pixels, for each hint (the hint holder sits at the canvas centre).
SHOWER_TAP = [150, 170]
SOAP_AT = [420, -330]
PET_HEAD = [-220, 0]
PET_BODY = [-220, -150]
PLUG_AT = [-640, -250]
TOWEL_AT = [700, 130]
TOOL_AT = [640, -180]


def hint_machine():
    # The pointing hand taps and drags; the rubbing and holding hands (the same hand with marks,
    # tools/art/ui.py) say how a tool works on the pet.
    def hand(picture):
        return track("Hand", "sprite", (0, "sprites/ui/" + picture + ".svg"))

    def tap(at):
        x, y = at
        return [track("Hand", "position", (0, [x + 30, y - 40]), (0.35, [x, y]), (0.5, [x, y - 10]), (0.65, [x, y]),
                      (1.2, [x + 30, y - 40])),
                track("Hand", "scale", (0, 1), (0.35, 1), (0.5, 0.85), (0.65, 1), (1.2, 1)), hand("hand_pointer")]

    def drag(a, b):
        return [track("Hand", "position", (0, a), (0.3, a), (1.3, b), (1.8, a)),
                track("Hand", "scale", (0, 1), (0.3, 0.88), (1.3, 0.88), (1.5, 1), (1.8, 1)), hand("hand_pointer")]

    def rub(a, b):
        x, y = b
        return [track("Hand", "position", (0, a), (0.3, a), (0.9, [x - 60, y]), (1.2, [x + 60, y + 30]),
                      (1.5, [x - 60, y]), (1.8, [x + 60, y + 30]), (2.4, a)),
                track("Hand", "scale", (0, 1), (0.3, 0.88), (1.8, 0.88), (2.1, 1), (2.4, 1)), hand("hand_rub")]

    def hold(a, b):
        return [track("Hand", "position", (0, a), (0.3, a), (0.9, b), (2.0, b), (2.4, a)),
                track("Hand", "scale", (0, 1), (0.3, 0.88), (1.2, 0.88), (1.4, 0.82), (1.6, 0.88), (1.8, 0.82),
                      (2.0, 0.88), (2.2, 1), (2.4, 1)), hand("hand_hold")]

    def hint(name, length, tracks):
        return state(name, length, tracks, loop=True)

    return {
        "defaultState": "HintIdle",
        "states": [
            state("HintIdle", 0.1, [track("Hand", "position", (0, SHOWER_TAP))]),
            hint("Tut1MG3", 1.2, tap(SHOWER_TAP)),
            hint("Tut2MG3", 2.4, rub(SOAP_AT, PET_HEAD)),
            hint("Tut3MG3", 1.2, tap(SHOWER_TAP)),
            hint("Tut3,5MG3", 1.8, drag(PLUG_AT, [PLUG_AT[0], PLUG_AT[1] + 200])),
            hint("Tut4MG3", 2.4, rub(TOWEL_AT, PET_BODY)),
            hint("Tut5MG3", 2.4, hold(TOOL_AT, PET_HEAD)),
            hint("Tut6MG3", 2.4, rub(TOOL_AT, PET_HEAD)),
        ],
    }


def write(name, doc):
    write_json(os.path.join(ANIM, name), doc)


def main():
    for name, art in (("tub_back", tub_back()), ("tub_front", tub_front()), ("water", water()), ("foam", foam()),
                      ("shower_head", shower_head()), ("soap", soap()), ("soap_dish", soap_dish()), ("plug", plug()),
                      ("towel", towel(False)), ("towel_open", towel(True)), ("hair_dryer", hair_dryer()),
                      ("fur_brush", fur_brush()), ("soap_bubbles", soap_bubbles()), ("wet_fur", wet_fur()),
                      ("fur_tuft", fur_tuft()), ("air_puff", air_puff())):
        save("bath/" + name + ".svg", art)
    for colour, colours in TOWELS.items():
        if colour != "yellow":
            save(f"bath/towel_{colour}.svg", towel(False, colours))
            save(f"bath/towel_{colour}_open.svg", towel(True, colours))
        save(f"bath/towel_wrap_{colour}.svg", towel_wrap(colours))
    for name, colour in BUBBLES.items():
        save(f"bath/choice_{name[len('Bubbles'):].lower()}_bubbles.svg", bubbles_choice(colour))
    write("shower.json", shower_machine())
    write("bath_water.json", water_machine())
    write("soap.json", rub_machine("SoapImage"))
    write("towel.json", rub_machine("TowelImage"))
    write("plug.json", plug_machine())
    write("dryer.json", tool_machine("DryerImage"))
    write("dryer_image.json", dryer_image_machine())
    write("brush.json", tool_machine("BrushImage"))
    write("brush_image.json", brush_image_machine())
    write("soap_area.json", soap_area_machine())
    write("bubble.json", bubble_machine())
    write("hints.json", hint_machine())
    build_scene()


# --- the offers of looks in scenes/Bath.json --------------------------------------------------------
SCENE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes", "Bath.json")
OFFER_AT = (-200, 285)  # above the pet's head, clear of the home button, the bar and the shower


def finale_bubbles():
    """Bubbles of the chosen colour rising from the water on both sides of the pet at the finale,
    clear of its face (pet holder space: the pet sits at the origin, the water near y -60)."""
    def side(name, x, direction):
        return {"name": name, "position": [x, -40], "components": [{"type": "ParticleSystem", "fields": {
            "duration": 4, "looping": False, "playOnAwake": False, "emissionRateMin": 7, "emissionRateMax": 9,
            "startLifetime": [1.8, 2.6], "startSpeed": [90, 170], "startSize": [50, 95], "startRotation": [-20, 20],
            "gravity": [0, 30], "direction": direction, "spreadDegrees": 30, "shapeRadius": 70,
            "endColor": "#FFFFFF00", "sprite": "sprites/bath/soap_bubbles.svg"}}]}
    return {"name": "FinaleBubbles", "active": False, "children": [side("Left", -330, 100), side("Right", 330, 80)]}


def choice_puff():
    """A puff of bubbles from the soap the moment a foam colour is chosen (the game tints it)."""
    return {"name": "ChoicePuff", "position": [0, 40], "components": [{"type": "ParticleSystem", "fields": {
        "duration": 0.5, "looping": False, "playOnAwake": False, "emissionRateMin": 0, "emissionRateMax": 0,
        "burstCount": 14, "startLifetime": [0.8, 1.2], "startSpeed": [160, 330], "startSize": [40, 75],
        "startRotation": [-20, 20], "gravity": [0, 90], "direction": 90, "spreadDegrees": 130, "shapeRadius": 40,
        "endColor": "#FFFFFF00", "sprite": "sprites/bath/soap_bubbles.svg"}}]}


def build_scene():
    with open(SCENE) as f:
        scene = json.load(f)
    canvas = scene["objects"][0]
    ensure_menu_manager(canvas)
    looks = offers(
        offer("SoapColours", OFFER_AT, [(n, f"sprites/bath/choice_{n[len('Bubbles'):].lower()}_bubbles.svg") for n in BUBBLES],
              "MiniGame3Manager"),
        offer("TowelColours", OFFER_AT, [("Towel" + c.capitalize(), "sprites/bath/towel.svg" if c == "yellow" else
                                          f"sprites/bath/towel_{c}.svg") for c in TOWELS], "MiniGame3Manager"))
    kids = canvas["children"]
    names = [c["name"] for c in kids]
    if "Offers" in names:
        kids[names.index("Offers")] = looks
    else:
        kids.insert(names.index("FG") + 1, looks)
    fg = next(c for c in kids if c["name"] == "FG")
    soap_holder = next(c for c in fg["children"] if c["name"] == "SoapHolder")
    soap_holder["children"] = [c for c in soap_holder["children"] if c["name"] != "ChoicePuff"] + [choice_puff()]
    holder = next(c for c in kids if c["name"] == "CharacterHolder")
    holder["children"] = [c for c in holder["children"] if c["name"] != "FinaleBubbles"] + [finale_bubbles()]
    with open(SCENE, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
