#!/usr/bin/env python3
"""Sprites of the first-aid game (sprites/first_aid/): the swatter, mosquitoes, fleas, the flea
powder, the cream tube, sores and cream, cuts, plasters, the needle, the small clock and the
sewing panel's close-up. Same style as the pets: flat soft colours, round shapes, a darker
outline of the same hue.

Run from anywhere: python3 tools/art/first_aid.py
"""
from common import *

LINE = "#6B4E71"   # outline of the tools
SW = 6


def o(col=LINE, w=SW):
    return dict(stroke=col, stroke_width=w, stroke_linejoin="round")


# --- swatter 240x420: the head's centre is at (120, 112) ----------------------------------------

def swatter():
    parts = [
        rect(104, 190, 32, 214, "#F2A65A", rx=16, **o("#B8713A")),
        rect(96, 372, 48, 40, "#E07B5F", rx=14, **o("#A8503A")),
        rect(100, 176, 40, 30, "#B9A2D9", rx=10, **o("#8C78B4")),
        rect(22, 14, 196, 196, "#8FD3F4", rx=46, **o("#4F9CC4", 8)),
    ]
    for i in range(1, 6):
        x = 22 + i * 196 / 6
        parts.append(line(x, 22, x, 202, "#4F9CC4", 4, opacity=0.55))
        y = 14 + i * 196 / 6
        parts.append(line(30, y, 210, y, "#4F9CC4", 4, opacity=0.55))
    parts.append(ellipse(70, 52, 26, 12, WHITE, opacity=0.55, transform="rotate(-30 70 52)"))
    return Art(240, 420, parts)


# --- mosquito 160x160 (body), wings 80x56, hit mosquito 170x120 --------------------------------

def mosquito_body():
    body = "#B8A6D6"
    dark = "#7E6AA6"
    parts = []
    for dx, y2 in ((-34, 150), (-10, 154), (18, 152)):   # legs
        parts.append(path(f"M{80 + dx * 0.3:.1f},100 Q{80 + dx},120 {80 + dx * 1.5:.1f},{y2}", stroke=dark,
                          stroke_width=5, stroke_linecap="round"))
    parts += [
        ellipse(112, 98, 34, 22, body, transform="rotate(25 112 98)", **o(dark, 5)),   # abdomen
        path("M124,104 L132,108 M116,94 L122,110", stroke=dark, stroke_width=4, stroke_linecap="round"),
        circle(76, 86, 26, body, **o(dark, 5)),   # thorax
        circle(46, 64, 24, "#CDBFE6", **o(dark, 5)),   # head
        path("M28,74 L8,96", stroke=dark, stroke_width=5, stroke_linecap="round"),   # nose
        circle(38, 58, 10, WHITE, **o(dark, 3)),
        circle(36, 59, 5, "#3B2F45"),
        circle(54, 56, 9, WHITE, **o(dark, 3)),
        circle(53, 57, 4.5, "#3B2F45"),
    ]
    return Art(160, 160, parts)


def wing():
    return Art(80, 56, [ellipse(40, 28, 34, 20, "#E6F6FF", opacity=0.85, **o("#9CC7DE", 4)),
                        ellipse(30, 22, 12, 5, WHITE, opacity=0.8)])


def mosquito_hit():
    body = "#B8A6D6"
    dark = "#7E6AA6"
    parts = [
        ellipse(98, 78, 52, 18, body, **o(dark, 5)),
        circle(48, 72, 22, "#CDBFE6", **o(dark, 5)),
        path("M36,62 L46,72 M46,62 L36,72 M52,62 L62,72 M62,62 L52,72", stroke="#3B2F45", stroke_width=4,
             stroke_linecap="round"),
        ellipse(104, 52, 30, 12, "#E6F6FF", opacity=0.8, **o("#9CC7DE", 3)),
    ]
    for cx, cy, r in ((24, 24, 14), (140, 24, 12), (150, 100, 10)):
        parts.append(star_shape_(cx, cy, r))
    return Art(170, 120, parts)


def star_shape_(cx, cy, r):
    return path(rounded_star_path(cx, cy, r, r * 0.45), fill="#FFD85E", stroke="#E3A21A", stroke_width=2)


# --- flea 150x150 --------------------------------------------------------------------------------

def flea():
    body, dark = "#9B6B4A", "#5E3D28"
    parts = []
    for sx in (-1, 1):
        for i, dy in enumerate((-8, 14, 34)):
            x0 = 75 + sx * 24
            parts.append(path(f"M{x0},{88 + dy} Q{75 + sx * 52},{70 + dy} {75 + sx * (60 + 4 * i)},{106 + dy}",
                              stroke=dark, stroke_width=6, stroke_linecap="round"))
    parts += [
        ellipse(75, 96, 38, 34, body, **o(dark, 5)),
        ellipse(64, 84, 12, 8, "#C4926C", opacity=0.8),
        circle(75, 52, 26, "#B27E5A", **o(dark, 5)),
        path("M62,30 Q54,12 44,10 M88,30 Q96,12 106,10", stroke=dark, stroke_width=5, stroke_linecap="round"),
        circle(66, 50, 9, WHITE, **o(dark, 3)),
        circle(84, 50, 9, WHITE, **o(dark, 3)),
        circle(67, 51, 4.5, "#2E2230"),
        circle(85, 51, 4.5, "#2E2230"),
        path("M68,64 Q75,70 82,64", stroke=dark, stroke_width=4, stroke_linecap="round"),
    ]
    return Art(150, 150, parts)


# --- flea powder 200x280 ---------------------------------------------------------------------------

def flea_powder():
    parts = [
        rect(30, 74, 140, 196, "#7FD1B9", rx=34, **o("#3E9B81")),
        rect(30, 130, 140, 90, "#FFFFFF", **o("#3E9B81", 5)),
        rect(48, 24, 104, 58, "#F6C37F", rx=20, **o("#C48A3E")),
        ellipse(100, 26, 52, 14, "#FFE0A6", **o("#C48A3E", 5)),
        circle(100, 175, 30, "#FF8FA3", **o("#E0566A", 5)),
        rect(92, 154, 16, 42, WHITE, rx=4),
        rect(79, 167, 42, 16, WHITE, rx=4),
        ellipse(58, 104, 10, 22, WHITE, opacity=0.45),
    ]
    for x in (80, 100, 120):
        parts.append(circle(x, 26, 4.5, "#8A5A1A"))
    return Art(200, 280, parts)


# --- cream tube 320x180 ---------------------------------------------------------------------------

def cream_tube():
    parts = [
        path("M40,40 L214,58 L214,122 L40,140 Q22,90 40,40 Z", fill="#FFFFFF", **o("#8C78B4")),
        path("M40,40 L214,58 L214,122 L40,140 Q22,90 40,40 Z", fill="#E4D9F4", opacity=0.35),
        rect(212, 62, 42, 56, "#B79AF0", rx=10, **o("#8467C9")),
        rect(252, 72, 52, 36, "#FF8FA3", rx=12, **o("#E0566A")),
        circle(118, 90, 26, "#FF8FA3", **o("#E0566A", 5)),
        rect(112, 74, 12, 32, WHITE, rx=3),
        rect(102, 84, 32, 12, WHITE, rx=3),
        path("M50,52 L196,66", stroke=WHITE, stroke_width=8, stroke_linecap="round", opacity=0.7),
    ]
    return Art(320, 180, parts)


# --- sore 150x150, cream 170x170 ---------------------------------------------------------------------

def sore():
    return Art(150, 150, [
        ellipse(75, 75, 58, 50, "#F7A3A8", opacity=0.8),
        ellipse(75, 75, 40, 34, "#EE6F78", opacity=0.9),
        ellipse(66, 66, 12, 8, "#FFD0D3", opacity=0.8),
        circle(92, 86, 6, "#D9485A", opacity=0.8),
        circle(58, 90, 5, "#D9485A", opacity=0.8),
    ])


def cream():
    return Art(170, 170, [
        path("M85,14 C120,12 150,36 154,70 C160,104 146,146 104,154 C70,160 26,150 18,110 "
             "C10,72 34,16 85,14 Z", fill="#FFFFFF", stroke="#E9E1F2", stroke_width=5),
        ellipse(64, 56, 20, 11, "#F6F1FF", transform="rotate(-25 64 56)"),
        path("M70,96 Q86,84 104,96", stroke="#E9E1F2", stroke_width=6, stroke_linecap="round"),
    ])


# --- cut 180x110, cut sewn 180x110, plasters 240x120 -------------------------------------------------

def cut():
    return Art(180, 110, [
        ellipse(90, 55, 80, 44, "#F7B7B9", opacity=0.7),
        path("M26,70 Q60,42 90,56 Q120,70 154,40", stroke="#C8344A", stroke_width=14, stroke_linecap="round"),
        path("M30,68 Q62,44 90,56", stroke="#F26B7E", stroke_width=5, stroke_linecap="round"),
    ])


def cut_sewn():
    parts = [path("M26,70 Q60,42 90,56 Q120,70 154,40", stroke="#E39AA3", stroke_width=10, stroke_linecap="round")]
    for x, y in ((48, 58), (74, 52), (102, 60), (130, 54)):
        parts.append(line(x - 8, y - 16, x + 8, y + 16, "#5B4A66", 5))
    return Art(180, 110, parts)


PLASTERS = {
    "plain": ("#F7D1A8", "#D9A878", None),
    "stars": ("#A8D8F7", "#6AAFD9", "star"),
    "hearts": ("#F7B3CC", "#D97AA0", "heart"),
}


def plaster(kind):
    fill, edge, motif = PLASTERS[kind]
    parts = [
        rect(8, 14, 224, 92, fill, rx=40, **o(edge, 5)),
        rect(82, 24, 76, 72, "#FFF4E6", rx=16, **o(edge, 4)),
    ]
    for x in (30, 46, 194, 210):
        for y in (44, 76):
            parts.append(circle(x, y, 4, edge, opacity=0.6))
    if motif == "star":
        for cx, cy in ((108, 48), (134, 72)):
            parts.append(path(rounded_star_path(cx, cy, 14, 6), fill="#FFD85E"))
    elif motif == "heart":
        for cx, cy in ((106, 50), (134, 72)):
            parts.append(path(heart_path(cx, cy, 26, 22), fill="#FF6F86"))
    return Art(240, 120, parts)


# --- needle 280x90 ------------------------------------------------------------------------------------

def needle():
    return Art(280, 90, [
        path("M30,45 Q10,70 30,80 Q60,86 70,60", stroke="#FF8FA3", stroke_width=6, stroke_linecap="round"),
        path("M40,36 L250,44 L270,46 L250,48 L40,56 Q28,46 40,36 Z", fill="#DDE3EC", **o("#8A93A6", 4)),
        ellipse(56, 46, 10, 4, WHITE, **o("#8A93A6", 3)),
        path("M80,42 L230,45", stroke=WHITE, stroke_width=3, stroke_linecap="round"),
    ])


# --- small clock 170x170 (face) and its hand 20x70 ------------------------------------------------------

def clock_face():
    parts = [
        circle(85, 92, 70, "#F0A818"),
        circle(85, 86, 70, "#FFD85E", **o("#E3A21A", 6)),
        circle(85, 86, 54, "#FFFDF7"),
        rect(70, 4, 30, 18, "#E3A21A", rx=6),
    ]
    for i in range(12):
        import math
        a = math.radians(i * 30)
        parts.append(circle(85 + 44 * math.sin(a), 86 - 44 * math.cos(a), 4, "#B9AACB"))
    parts.append(circle(85, 86, 8, "#5B4A66"))
    return Art(170, 170, parts)


def clock_hand():
    return Art(20, 70, [rect(4, 4, 12, 62, "#5B4A66", rx=6)])


# --- sewing panel: the close-up of a cut 1000x420, a thread guide 120x300, the sewn stitch 120x300 ----

def wound_big():
    return Art(1000, 420, [
        ellipse(500, 210, 470, 190, "#F4D9C8"),
        ellipse(500, 210, 380, 120, "#F7B7B9", opacity=0.8),
        path("M150,250 Q330,150 500,210 Q670,270 850,170", stroke="#C8344A", stroke_width=36, stroke_linecap="round"),
        path("M160,244 Q330,156 500,210", stroke="#F26B7E", stroke_width=10, stroke_linecap="round"),
    ])


def wound_closed():
    return Art(1000, 420, [
        path("M150,250 Q330,150 500,210 Q670,270 850,170", stroke="#E9A0A8", stroke_width=20, stroke_linecap="round"),
    ])


def thread_guide():
    return Art(120, 300, [
        circle(60, 40, 30, "#8FD3F4", opacity=0.75, **o("#4F9CC4", 5)),
        circle(60, 260, 30, "#FFD85E", opacity=0.85, **o("#E3A21A", 5)),
        line(60, 80, 60, 220, "#B9AACB", 8, stroke_dasharray="16 16"),
    ])


def thread_sewn():
    return Art(120, 300, [
        path("M60,30 Q96,150 60,270", stroke="#5B4A66", stroke_width=12, stroke_linecap="round"),
        path("M60,30 Q96,150 60,270", stroke="#8C78B4", stroke_width=5, stroke_linecap="round"),
    ])


def build():
    save("first_aid/swatter.svg", swatter())
    save("first_aid/mosquito.svg", mosquito_body())
    save("first_aid/mosquito_wing.svg", wing())
    save("first_aid/mosquito_hit.svg", mosquito_hit())
    save("first_aid/flea.svg", flea())
    save("first_aid/flea_powder.svg", flea_powder())
    save("first_aid/cream_tube.svg", cream_tube())
    save("first_aid/sore.svg", sore())
    save("first_aid/cream.svg", cream())
    save("first_aid/cut.svg", cut())
    save("first_aid/cut_sewn.svg", cut_sewn())
    for kind in PLASTERS:
        save(f"first_aid/plaster_{kind}.svg", plaster(kind))
    save("first_aid/needle.svg", needle())
    save("first_aid/clock_face.svg", clock_face())
    save("first_aid/clock_hand.svg", clock_hand())
    save("first_aid/wound_big.svg", wound_big())
    save("first_aid/wound_closed.svg", wound_closed())
    save("first_aid/thread_guide.svg", thread_guide())
    save("first_aid/thread_sewn.svg", thread_sewn())


if __name__ == "__main__":
    build()
