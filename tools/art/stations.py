#!/usr/bin/env python3
"""The treatment stations' tools, the spots they work on and their pop-up pictures, written to
sprites/tools/stations/. Every tool is drawn with its working end up and to the left, where its
trigger box sits in the scene.

Run from anywhere: python3 tools/art/stations.py
"""
import math

from common import (DARK, WHITE, Art, circle, ellipse, g, heart_path, line, paw_print, path, polygon, rect,
                    rounded_star_path, save, shade)

D = "tools/stations/"
STEEL, STEEL_D = "#C9D3DE", "#8D9BAA"
PINK, BLUE, MINT, YELLOW, LILAC = "#F59DB8", "#7EC4F0", "#8FDCC2", "#FFD66B", "#B9A3F0"
OUT_W = 5  # outline width of every tool


def outline(c):
    return {"stroke": shade(c, -0.35), "stroke_width": OUT_W, "stroke_linejoin": "round"}


# --- dentist ------------------------------------------------------------------------------------

def pliers():
    body = [
        g([rect(-22, 0, 44, 170, PINK, rx=22, **outline(PINK))], transform="translate(120,140) rotate(-28)"),
        g([rect(-22, 0, 44, 170, PINK, rx=22, **outline(PINK))], transform="translate(150,140) rotate(28)"),
        path("M118,150 L72,40 Q70,26 84,30 L132,130 Z", STEEL, **outline(STEEL)),
        path("M152,150 L104,36 Q100,24 114,26 L166,128 Z", STEEL, **outline(STEEL)),
        circle(135, 140, 16, STEEL_D, **outline(STEEL_D)),
        circle(135, 140, 6, WHITE),
    ]
    return Art(280, 320, body)


def pincette(cotton=False):
    body = [
        path("M60,40 L150,270 L166,262 L84,36 Z", STEEL, **outline(STEEL)),
        path("M100,30 L160,266 L176,262 L122,28 Z", STEEL, **outline(STEEL)),
        rect(138, 236, 48, 44, PINK, rx=14, **outline(PINK)),
    ]
    if cotton:
        body += [circle(78, 44, 40, WHITE, **outline("#E8ECF4")), circle(64, 32, 12, "#F4F6FB"),
                 circle(92, 54, 10, "#F4F6FB")]
    return Art(240, 300, body)


def spray_bottle():
    body = [
        rect(70, 110, 130, 180, MINT, rx=36, **outline(MINT)),
        rect(90, 150, 90, 90, WHITE, rx=20, opacity=0.55),
        rect(104, 60, 62, 56, BLUE, rx=12, **outline(BLUE)),
        path("M108,70 L40,52 Q28,50 30,62 L34,78 L108,90 Z", BLUE, **outline(BLUE)),
        circle(26, 66, 10, shade(BLUE, -0.2)),
        rect(150, 30, 30, 40, BLUE, rx=10, **outline(BLUE)),
    ]
    return Art(240, 310, body)


def syringe():
    body = [g([
        rect(-34, -10, 68, 170, "#EAF6FF", rx=14, **outline("#EAF6FF")),
        rect(-26, 50, 52, 100, "#F6A5C0", rx=8),
        rect(-8, -70, 16, 64, STEEL, rx=6, **outline(STEEL)),
        rect(-56, 154, 112, 20, BLUE, rx=10, **outline(BLUE)),
        rect(-10, 172, 20, 60, BLUE, rx=6, **outline(BLUE)),
        rect(-40, 226, 80, 24, BLUE, rx=12, **outline(BLUE)),
        line(-20, 20, 0, 20, shade(BLUE, -0.2), 4), line(-20, 50, 0, 50, shade(BLUE, -0.2), 4),
        line(-20, 80, 0, 80, shade(BLUE, -0.2), 4),
    ], transform="translate(122,80) rotate(-30)")]
    return Art(280, 330, body)


def tooth_brush():
    body = [g([
        rect(-22, 0, 44, 230, BLUE, rx=22, **outline(BLUE)),
        rect(-12, 120, 24, 80, WHITE, rx=12, opacity=0.5),
        rect(-30, -70, 60, 80, WHITE, rx=10, **outline("#DDE6F0")),
        path("M-26,-70 Q-10,-96 6,-74 Q18,-98 28,-70 Z", "#9FE0F5", **outline("#9FE0F5")),
        line(-14, -56, -14, -4, "#DDE6F0", 4), line(0, -56, 0, -4, "#DDE6F0", 4), line(14, -56, 14, -4, "#DDE6F0", 4),
    ], transform="translate(120,100) rotate(-30)")]
    return Art(260, 330, body)


# The toothbrushes the child may pick, each its own colour and pattern on the handle: (name,
# handle colour, bristle tip colour, pattern). The first is tooth_brush() above, the one the game
# starts with.
BRUSHES = [("blue", BLUE, "#9FE0F5", "stripe"), ("pink", PINK, "#FFD0E0", "dots"),
           ("green", "#6CCB7E", "#D6F5C0", "zigzag"), ("gold", YELLOW, "#FFF1B8", "stars")]


def tooth_brush_look(color, tip, pattern):
    marks = []
    if pattern == "dots":
        marks = [circle(x, y, 6, WHITE, opacity=0.8) for x, y in [(-8, 30), (8, 62), (-8, 94), (8, 126), (-8, 158),
                                                                   (8, 190)]]
    elif pattern == "zigzag":
        marks = [path("M-18,40 L0,60 L18,40 M-18,90 L0,110 L18,90 M-18,140 L0,160 L18,140", "none", stroke=WHITE,
                      stroke_width=6, stroke_linejoin="round", stroke_linecap="round", opacity=0.85)]
    elif pattern == "stars":
        marks = [path(rounded_star_path(0, y, 14, 6), WHITE, opacity=0.9) for y in (50, 110, 170)]
    body = [g([
        rect(-22, 0, 44, 230, color, rx=22, **outline(color)),
    ] + marks + [
        rect(-30, -70, 60, 80, WHITE, rx=10, **outline("#DDE6F0")),
        path("M-26,-70 Q-10,-96 6,-74 Q18,-98 28,-70 Z", tip, **outline(tip)),
        line(-14, -56, -14, -4, "#DDE6F0", 4), line(0, -56, 0, -4, "#DDE6F0", 4), line(14, -56, 14, -4, "#DDE6F0", 4),
    ], transform="translate(120,100) rotate(-30)")]
    return Art(260, 330, body)


def foam(tint):
    """A bubble of the brushing's foam in the brush's colour."""
    grad = ('<radialGradient id="foam_%s" cx="50%%" cy="50%%" r="50%%"><stop offset="0" stop-color="#FFFFFF" '
            'stop-opacity="0.3"/><stop offset="0.8" stop-color="%s" stop-opacity="0.55"/><stop offset="1" '
            'stop-color="%s" stop-opacity="0.85"/></radialGradient>') % (tint[1:], tint, shade(tint, -0.1))
    body = [circle(32, 32, 28, "url(#foam_%s)" % tint[1:], stroke=shade(tint, -0.15), stroke_width=3),
            ellipse(23, 21, 9, 6, WHITE, opacity=0.85, transform="rotate(-35 23 21)"),
            circle(42, 44, 3, WHITE, opacity=0.7)]
    return Art(64, 64, body, defs=[grad])


def brush_looks():
    """Every toothbrush but the first, its foam, and every brush as a choice in the pop-up."""
    out = {}
    for name, color, tip, pattern in BRUSHES:
        if name != BRUSHES[0][0]:
            out["tooth_brush_" + name] = tooth_brush_look(color, tip, pattern)
            out["foam_" + name] = foam(color)
    return out


def food_bit():
    body = [ellipse(60, 54, 44, 30, "#9CCB5B", **outline("#9CCB5B")), ellipse(46, 46, 14, 8, "#C6E59A"),
            circle(84, 62, 10, "#7BAF3E")]
    return Art(120, 110, body)


def bad_breath():
    body = [circle(50, 80, 34, "#B8E07A", opacity=0.85), circle(86, 58, 40, "#B8E07A", opacity=0.85),
            circle(124, 82, 32, "#B8E07A", opacity=0.85), rect(40, 80, 96, 34, "#B8E07A", rx=17, opacity=0.85),
            circle(80, 60, 12, "#DDF2B8"), circle(110, 84, 8, "#DDF2B8")]
    return Art(170, 130, body)


def aphtha():
    body = [circle(50, 50, 40, "#F27C8A", opacity=0.9), circle(50, 50, 22, "#FFF4E6", **outline("#FFF4E6")),
            circle(44, 44, 6, WHITE)]
    return Art(100, 100, body)


def tooth_dirt():
    body = [ellipse(60, 50, 52, 38, "#D9B35A", opacity=0.9), ellipse(44, 40, 16, 10, "#E8CC86"),
            circle(86, 62, 9, "#BF9436")]
    return Art(120, 100, body)


def new_tooth(mark):
    t = "M20,18 Q20,4 40,4 Q50,4 55,10 Q60,4 70,4 Q90,4 90,18 Q90,44 80,64 L74,96 Q70,106 64,96 L58,72 " \
        "Q55,66 52,72 L46,96 Q40,106 36,96 L30,64 Q20,44 20,18 Z"
    body = [path(t, WHITE, stroke="#A9C8E6", stroke_width=5, stroke_linejoin="round")]
    if mark == "star":
        body.append(path(rounded_star_path(55, 36, 20, 9), YELLOW))
    elif mark == "heart":
        body.append(path("M55,52 C35,38 40,20 55,30 C70,20 75,38 55,52 Z", PINK))
    elif mark == "shine":
        body += [ellipse(40, 26, 8, 12, "#E4F2FF"), circle(70, 24, 5, "#E4F2FF")]
    return Art(110, 110, body)


# --- nails --------------------------------------------------------------------------------------

def nail_file():
    body = [g([
        rect(-26, -120, 52, 240, "#F2A7C4", rx=26, **outline("#F2A7C4")),
        rect(-16, -108, 32, 150, "#E58BAE", rx=16),
    ] + [circle(-6 + 12 * (i % 2), -96 + 12 * i, 3, "#F7C6DA") for i in range(12)] + [
        rect(-26, 50, 52, 70, LILAC, rx=20, **outline(LILAC)),
    ], transform="translate(130,150) rotate(-35)")]
    return Art(260, 300, body)


def cuticle_pusher():
    body = [g([
        rect(-16, -60, 32, 200, STEEL, rx=16, **outline(STEEL)),
        path("M-30,-64 Q0,-110 30,-64 Z", STEEL_D, **outline(STEEL_D)),
        rect(-24, 40, 48, 100, MINT, rx=20, **outline(MINT)),
    ], transform="translate(120,140) rotate(-35)")]
    return Art(240, 290, body)


def nail_clipper():
    body = [
        path("M40,120 L190,80 Q230,74 230,100 Q230,126 190,124 L60,150 Z", STEEL, **outline(STEEL)),
        path("M40,140 L200,150 Q240,154 236,176 Q230,196 196,186 L50,160 Z", STEEL_D, **outline(STEEL_D)),
        path("M40,118 Q20,130 40,160", "none", stroke=STEEL_D, stroke_width=14, stroke_linecap="round"),
        path("M120,104 L210,40 Q226,30 232,46 L150,120 Z", PINK, **outline(PINK)),
        circle(200, 100, 10, WHITE),
    ]
    return Art(260, 220, body)


def polish_brush(color="#F26D8F"):
    body = [
        rect(120, 130, 110, 120, color, rx=30, **outline(color)),
        rect(136, 146, 36, 60, WHITE, rx=14, opacity=0.45),
        rect(150, 92, 50, 44, "#6F5A7E", rx=10, **outline("#6F5A7E")),
        g([rect(-8, -80, 16, 80, "#6F5A7E", rx=8, **outline("#6F5A7E")),
           path("M-14,-80 Q0,-118 14,-80 Z", color, **outline(color))],
          transform="translate(175,100) rotate(-30)"),
    ]
    return Art(250, 270, body)


# The nail polish's colours, the child's choice: (name, colour); the first is the one the game
# starts with, drawn by the files without a colour name.
POLISH = [("pink", "#F26D8F"), ("red", "#E8443A"), ("purple", "#A070E0"), ("blue", "#3F9BEA"),
          ("green", "#3FBF7F"), ("gold", "#F2B233")]


def polish_bottle(color):
    """A choice in the polish pop-up: a fat bottle of the colour with its brush cap."""
    body = [
        rect(30, 80, 120, 120, color, rx=34, **outline(color)),
        rect(46, 96, 34, 64, WHITE, rx=14, opacity=0.45),
        rect(62, 30, 56, 56, "#6F5A7E", rx=12, **outline("#6F5A7E")),
        rect(72, 6, 36, 30, "#8E7A9C", rx=10, **outline("#8E7A9C")),
    ]
    return Art(180, 210, body)


def polish_looks():
    """The files of every polish colour but the first: polished nail, brush, bottle."""
    out = {"polish_bottle_" + POLISH[0][0]: polish_bottle(POLISH[0][1])}
    for name, color in POLISH[1:]:
        out["nail_polished_" + name] = nail_cover(color, shade(color, -0.25))
        out["polish_brush_" + name] = polish_brush(color)
        out["polish_bottle_" + name] = polish_bottle(color)
    return out


def paw_dirt():
    body = [ellipse(60, 50, 50, 36, "#7FA7D9", opacity=0.9), ellipse(36, 40, 14, 10, "#A9C6EA"),
            circle(90, 66, 10, "#5E86BD")]
    return Art(120, 100, body)


def nail_rough():
    pts = [(10, 40)] + [(10 + 10 * i, 18 if i % 2 else 34) for i in range(1, 8)] + [(90, 40), (90, 60), (10, 60)]
    return Art(100, 70, [polygon(pts, "#E9DCC8", stroke="#B9A68C", stroke_width=4, stroke_linejoin="round")])


def cuticle():
    return Art(100, 50, [path("M8,40 Q50,0 92,40 Q50,24 8,40 Z", "#F3A49A", stroke="#D67C72", stroke_width=4,
                                stroke_linejoin="round")])


def nail_tip():
    return Art(70, 70, [path("M10,60 Q6,10 35,6 Q64,10 60,60 Z", "#F6EEDD", stroke="#C8B590", stroke_width=4,
                               stroke_linejoin="round")])


def nail_cover(fill, stroke):
    return Art(60, 70, [path("M6,64 L6,28 Q6,4 30,4 Q54,4 54,28 L54,64 Z", fill, stroke=stroke, stroke_width=4,
                               stroke_linejoin="round"), ellipse(22, 24, 6, 10, WHITE, opacity=0.6)])


# --- check-up -----------------------------------------------------------------------------------

def thermometer(color):
    body = [g([
        rect(-18, -110, 36, 200, WHITE, rx=18, **outline("#DDE6F0")),
        rect(-7, -40, 14, 120, "#F26D6D", rx=7),
        circle(0, 96, 24, "#F26D6D", **outline("#F26D6D")),
        rect(-26, -150, 52, 60, color, rx=18, **outline(color)),
        line(6, -70, 14, -70, "#A9B6C4", 3), line(6, -40, 14, -40, "#A9B6C4", 3), line(6, -10, 14, -10, "#A9B6C4", 3),
    ], transform="translate(110,150) rotate(-30)")]
    return Art(230, 300, body)


def stethoscope():
    body = [
        path("M70,40 Q40,150 120,180 Q200,150 170,40", "none", stroke="#5E6F86", stroke_width=14, stroke_linecap="round"),
        circle(70, 36, 12, STEEL_D), circle(170, 36, 12, STEEL_D),
        path("M120,180 Q124,230 80,240", "none", stroke="#5E6F86", stroke_width=14, stroke_linecap="round"),
        circle(64, 246, 40, STEEL, **outline(STEEL)), circle(64, 246, 24, STEEL_D), circle(56, 238, 6, WHITE),
    ]
    return Art(240, 300, body)


def oxygen_mask():
    body = [
        path("M40,120 Q20,60 80,40 L160,40 Q220,60 200,120 Q190,190 120,200 Q50,190 40,120 Z", "#DFF3FF",
             **outline("#BFDDF0"), opacity=0.95),
        path("M80,80 Q120,60 160,80 Q160,150 120,160 Q80,150 80,80 Z", "#BFE6FF"),
        rect(100, 196, 40, 60, "#9ED3F5", rx=14, **outline("#9ED3F5")),
        path("M120,256 Q130,290 190,296", "none", stroke="#8FC7EC", stroke_width=16, stroke_linecap="round"),
        line(30, 110, 6, 100, MINT, 10), line(210, 110, 234, 100, MINT, 10),
    ]
    return Art(240, 310, body)


def xray_plate():
    body = [rect(16, 16, 268, 328, "#DCE4EE", rx=24, **outline("#DCE4EE")),
            rect(40, 40, 220, 280, "#24303F", rx=12),
            rect(118, 330, 64, 20, BLUE, rx=8)]
    return Art(300, 360, body)


def medicine():
    body = [
        rect(110, 110, 110, 160, "#F0A04B", rx=26, **outline("#F0A04B")),
        rect(126, 160, 78, 70, WHITE, rx=14),
        path(rounded_star_path(165, 195, 22, 10), PINK),
        rect(134, 76, 62, 40, "#FFFFFF", rx=10, **outline("#DDE6F0")),
        g([rect(-12, 0, 24, 150, "#F6F8FB", rx=12, **outline("#DDE6F0")),
           ellipse(0, -10, 38, 28, "#F6F8FB", **outline("#DDE6F0")),
           ellipse(0, -10, 26, 16, "#E8743A")], transform="translate(70,90) rotate(-30)"),
    ]
    return Art(240, 290, body)


# The check-up's stickers for the finale, the child's pick: star, heart, a spotted plaster, a paw.
STICKERS = ["star", "heart", "plaster", "paw"]


def sticker(kind):
    """A round-cornered sticker with a white rim, as a child gets from the doctor."""
    rim = {"stroke": WHITE, "stroke_width": 10, "stroke_linejoin": "round"}
    if kind == "star":
        body = [path(rounded_star_path(80, 84, 70, 32), YELLOW, **rim),
                path(rounded_star_path(80, 84, 70, 32), "none", stroke=shade(YELLOW, -0.3), stroke_width=3),
                ellipse(62, 62, 10, 14, WHITE, opacity=0.6)]
    elif kind == "heart":
        body = [path(heart_path(80, 84, 130, 120), PINK, **rim),
                path(heart_path(80, 84, 130, 120), "none", stroke=shade(PINK, -0.3), stroke_width=3),
                ellipse(56, 62, 10, 14, WHITE, opacity=0.6)]
    elif kind == "plaster":
        body = [g([rect(-70, -30, 140, 60, "#F6C89A", rx=30, **rim),
                   rect(-70, -30, 140, 60, "none", rx=30, stroke=shade("#F6C89A", -0.3), stroke_width=3),
                   rect(-24, -22, 48, 44, "#FBE3CB", rx=10)]
                  + [circle(x, y, 4, "#E79A6B") for x in (-50, -38, 38, 50) for y in (-10, 10)]
                  + [circle(x, y, 5, MINT) for x, y in ((-10, -8), (10, 8), (10, -8), (-10, 8))],
                  transform="translate(80,80) rotate(-30)")]
    else:
        body = [circle(80, 80, 68, LILAC, **rim), circle(80, 80, 68, "none", stroke=shade(LILAC, -0.3), stroke_width=3),
                paw_print(80, 86, 1.1, WHITE)]
    return Art(160, 160, body)


def spot(color):
    """A soft round mark where a check-up tool goes."""
    return Art(160, 160, [circle(80, 80, 70, color, opacity=0.35), circle(80, 80, 46, color, opacity=0.45)])


def bone(long_=True):
    w = 200 if long_ else 130
    body = [rect(30, 34, w - 60, 32, "#F4F8FF", rx=14, **outline("#F4F8FF"))]
    for x in (30, w - 30):
        body += [circle(x, 34, 22, "#F4F8FF", **outline("#F4F8FF")), circle(x, 66, 22, "#F4F8FF", **outline("#F4F8FF"))]
    body.append(rect(30, 36, w - 60, 28, "#F4F8FF"))
    return Art(w, 100, body)


def bone_slot(long_=True):
    w = 200 if long_ else 130
    dash = {"stroke": "#9FB8D8", "stroke_width": 6, "stroke_dasharray": "14 10", "fill": "#3A4A5E"}
    return Art(w, 100, [rect(8, 12, w - 16, 76, rx=36, **{k: v for k, v in dash.items() if k != "fill"},
                             fill=dash["fill"])])


def main():
    out = {
        "pliers": pliers(), "pincette": pincette(), "spray_bottle": spray_bottle(), "syringe": syringe(),
        "tooth_brush": tooth_brush(), "food_bit": food_bit(), "bad_breath": bad_breath(), "aphtha": aphtha(),
        "tooth_dirt": tooth_dirt(), "new_tooth_shine": new_tooth("shine"), "new_tooth_star": new_tooth("star"),
        "new_tooth_heart": new_tooth("heart"),
        "cotton_pincette": pincette(cotton=True), "nail_file": nail_file(), "cuticle_pusher": cuticle_pusher(),
        "nail_clipper": nail_clipper(), "polish_brush": polish_brush(), "paw_dirt": paw_dirt(),
        "nail_rough": nail_rough(), "cuticle": cuticle(), "nail_tip": nail_tip(),
        "nail_bare": nail_cover("#F6EEDD", "#C8B590"), "nail_polished": nail_cover("#F26D8F", "#C94C6E"),
        "thermometer_blue": thermometer(BLUE), "thermometer_pink": thermometer(PINK),
        "thermometer_mint": thermometer(MINT), "thermometer_gold": thermometer(YELLOW),
        "stethoscope": stethoscope(), "oxygen_mask": oxygen_mask(), "xray_plate": xray_plate(),
        "medicine": medicine(), "spot_warm": spot("#FFB36B"), "spot_cool": spot("#7EC4F0"),
        "bone_long": bone(True), "bone_short": bone(False), "bone_slot_long": bone_slot(True),
        "bone_slot_short": bone_slot(False),
    }
    out.update(polish_looks())
    out.update(brush_looks())
    out.update({"sticker_" + kind: sticker(kind) for kind in STICKERS})
    for name, art in out.items():
        save(D + name + ".svg", art)


if __name__ == "__main__":
    main()
