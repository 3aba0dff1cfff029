#!/usr/bin/env python3
"""The feeding scene's own pictures, state machines and objects: the milk bottle, the cereal box,
the spoon, the tissue, the dish with its food layers, the food smear on the pet's face, the
cereal flake particle, the tools' docking animations, the dish's fill states, the hand hints,
and the scene objects that use them.

Run from anywhere: python3 tools/art/feeding.py (then python3 tools/art/lint.py)

Pictures go to sprites/tools/feeding/ (and sprites/particles/cereal.svg), state machines to
animations/minigames/feeding/; in scenes/Feeding.json the objects this script owns (see
build_scene) are written in place by name, the rest of the file is left as it is. Every shape
keeps its stroke inside its view box.
"""
import json
import os

from common import (DARK, WHITE, Art, circle, ellipse, g, heart_path, lingrad, path, radgrad, rect, save,
                    shade, write_json)
from offers import ensure_menu_manager, offer, offers

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
ANIM = os.path.join(ASSETS, "animations", "minigames", "feeding")

MILK = "#FFFFFF"
MILK_EDGE = "#CFE3F5"
OAT = "#F2C46D"
OAT_DARK = "#C98F3A"
PORRIDGE = "#F6DDA8"
PORRIDGE_EDGE = "#D9A95E"
BOWL = "#FF9DB0"
BOWL_EDGE = "#D9607A"

# The foods a child may choose (FeedingLooks in the game): the bits that fall from the box and
# lie in the dish, and the mash they stir into. Porridge, the first, is the cereal and milk of old
# and keeps its old pictures; the others get pictures of their own named after them.
FOODS = {
    "porridge": {"bit": (OAT, OAT_DARK), "mash": (PORRIDGE, PORRIDGE_EDGE)},
    "carrot": {"bit": ("#FF9A3C", "#D0641A"), "mash": ("#FFBE7A", "#E08A3A")},
    "peas": {"bit": ("#8ED65A", "#4B9A2C"), "mash": ("#C4E896", "#7DB352")},
}


# --- pictures -----------------------------------------------------------------------------------

def milk_bottle():
    W, H = 180, 310
    body = "M48,92 C48,78 60,70 66,58 L66,34 L114,34 L114,58 C120,70 132,78 132,92 L132,276 C132,292 120,300 104,300 L76,300 C60,300 48,292 48,276 Z"
    return Art(W, H, [
        path(body, fill="url(#milk_glass)", stroke="#8FB3D6", stroke_width=6, stroke_linejoin="round"),
        path("M54,150 L126,150 L126,276 C126,288 118,294 104,294 L76,294 C62,294 54,288 54,276 Z", fill=MILK),
        rect(52, 170, 76, 70, "#7EC8F2", rx=14, stroke="#4A9BD1", stroke_width=4),
        path(heart_path(90, 206, 40, 36), fill=WHITE),
        rect(60, 14, 60, 30, "#4A9BD1", rx=10, stroke="#2F78AE", stroke_width=5),
        rect(66, 20, 24, 8, WHITE, rx=4, opacity=0.5),
        rect(64, 96, 12, 150, WHITE, rx=6, opacity=0.55),
    ], [lingrad("milk_glass", [(0, "#F4FAFF"), (1, "#DDEEFB")], 0, 0, 1, 0)])


def milk_stream():
    W, H = 50, 250
    return Art(W, H, [
        path("M13,6 C9,80 15,160 13,222 C13,240 37,240 37,222 C35,160 41,80 37,6 Z", fill=MILK, stroke=MILK_EDGE,
             stroke_width=4, stroke_linejoin="round"),
        ellipse(25, 232, 14, 10, MILK),
        rect(20, 20, 6, 160, "#EAF4FD", rx=3),
    ])


def cereal_box():
    W, H = 240, 310
    return Art(W, H, [
        path("M30,44 L210,44 L210,290 C210,296 204,300 198,300 L42,300 C36,300 30,296 30,290 Z", fill="url(#box_g)",
             stroke="#D9742A", stroke_width=6, stroke_linejoin="round"),
        path("M30,44 L70,14 L170,14 L210,44 Z", fill="#FFD27A", stroke="#D9742A", stroke_width=6, stroke_linejoin="round"),
        path("M76,44 L96,24 L144,24 L164,44 Z", fill="#8A5A2A", opacity=0.55),
        ellipse(120, 196, 70, 24, "#FFFFFF"),
        path("M54,196 L186,196 C180,246 150,262 120,262 C90,262 60,246 54,196 Z", fill="#7EC8F2", stroke="#4A9BD1",
             stroke_width=5, stroke_linejoin="round"),
        circle(98, 186, 13, OAT, stroke=OAT_DARK, stroke_width=4), circle(124, 180, 14, OAT, stroke=OAT_DARK, stroke_width=4),
        circle(148, 188, 12, OAT, stroke=OAT_DARK, stroke_width=4),
        path("M120,84 L132,108 L158,110 L138,126 L146,152 L120,138 L94,152 L102,126 L82,110 L108,108 Z", fill="#FFF3A0",
             stroke="#F2B33D", stroke_width=4, stroke_linejoin="round"),
        rect(42, 58, 14, 220, WHITE, rx=7, opacity=0.35),
    ], [lingrad("box_g", [(0, "#FFB25C"), (1, "#FF8F4A")])])


def cereal_flake():
    return Art(48, 44, [
        ellipse(24, 22, 18, 15, OAT, stroke=OAT_DARK, stroke_width=4),
        ellipse(24, 22, 6, 5, "#E0A24E"),
        ellipse(17, 16, 5, 3, WHITE, opacity=0.6),
    ])


def spoon():
    # Bowl centre at (90, 80): the holder's origin sits there.
    W, H = 180, 430
    return Art(W, H, [
        path("M78,140 C74,220 70,320 72,396 C72,414 108,414 108,396 C110,320 106,220 102,140 Z", fill="url(#spoon_g)",
             stroke="#8A95AA", stroke_width=6, stroke_linejoin="round"),
        ellipse(90, 80, 72, 66, "url(#spoon_g)", stroke="#8A95AA", stroke_width=6),
        ellipse(90, 84, 54, 48, "#C8CFDD"),
        ellipse(68, 60, 18, 11, WHITE, opacity=0.7, transform="rotate(-30 68 60)"),
        circle(90, 380, 10, "#FF9DB0"),
    ], [lingrad("spoon_g", [(0, "#F3F5FA"), (1, "#D3D9E6")], 0, 0, 1, 0)])


def spoon_food():
    return Art(120, 84, [
        path("M10,50 C10,20 40,8 60,8 C82,8 110,20 110,50 C110,70 90,76 60,76 C30,76 10,70 10,50 Z", fill=PORRIDGE,
             stroke=PORRIDGE_EDGE, stroke_width=5, stroke_linejoin="round"),
        circle(44, 38, 8, OAT, stroke=OAT_DARK, stroke_width=3), circle(76, 44, 7, OAT, stroke=OAT_DARK, stroke_width=3),
        ellipse(46, 22, 14, 6, WHITE, opacity=0.6),
    ])


def tissue():
    W, H = 240, 220
    return Art(W, H, [
        path("M36,40 C70,22 110,36 122,22 C140,36 178,20 206,40 C222,82 212,130 220,180 C184,200 140,186 120,200 "
             "C98,186 58,202 22,182 C30,132 20,84 36,40 Z", fill="url(#tissue_g)", stroke="#E7A9C2", stroke_width=6,
             stroke_linejoin="round"),
        path("M60,70 C90,60 150,60 180,72", stroke="#F7D2E0", stroke_width=6, stroke_linecap="round"),
        path("M56,150 C96,140 140,142 182,152", stroke="#F7D2E0", stroke_width=6, stroke_linecap="round"),
        path(heart_path(120, 112, 56, 50), fill="#FFB3CB"),
        circle(74, 108, 7, "#FFD6E4"), circle(168, 108, 7, "#FFD6E4"),
    ], [lingrad("tissue_g", [(0, "#FFFFFF"), (1, "#FFF0F6")], 0, 0, 1, 1)])


# The dish: rim ellipse centred at (220, 70) of a 440 x 250 space, radii 204 x 46.
DISH_W, DISH_H = 440, 250


def dish_back():
    return Art(DISH_W, 140, [
        ellipse(220, 70, 204, 56, BOWL, stroke=BOWL_EDGE, stroke_width=6),
        ellipse(220, 76, 184, 44, "#E2768E"),
        ellipse(220, 84, 170, 34, "#D9607A", opacity=0.5),
    ])


def dish_front():
    # The lower half of the rim and the bowl below it; the food's lower half hides behind it.
    return Art(DISH_W, DISH_H, [
        path("M16,70 C40,100 120,118 220,118 C320,118 400,100 424,70 C420,150 360,214 220,214 "
             "C80,214 20,150 16,70 Z", fill="url(#bowl_g)", stroke=BOWL_EDGE, stroke_width=6, stroke_linejoin="round"),
        rect(150, 206, 140, 30, BOWL_EDGE, rx=14),
        path("M60,120 C90,160 140,180 190,186", stroke=WHITE, stroke_width=10, stroke_linecap="round", opacity=0.45),
        path(heart_path(300, 160, 46, 40), fill=WHITE, opacity=0.85),
        circle(146, 156, 9, WHITE, opacity=0.85), circle(360, 132, 7, WHITE, opacity=0.85),
    ], [lingrad("bowl_g", [(0, "#FFB8C6"), (1, "#FF8BA3")])])


def dish_milk():
    return Art(380, 90, [
        ellipse(190, 45, 178, 36, MILK, stroke=MILK_EDGE, stroke_width=5),
        ellipse(150, 36, 60, 10, "#EAF4FD"),
    ])


def flakes(seed_points, size=1.0):
    out = []
    for (x, y, r) in seed_points:
        rr = r * size
        out += [ellipse(x, y, rr, rr * 0.8, OAT, stroke=OAT_DARK, stroke_width=4), ellipse(x, y, rr * 0.35, rr * 0.28, "#E0A24E")]
    return out


def dish_cereal_back():
    return Art(360, 80, flakes([(60, 40, 18), (104, 30, 16), (150, 44, 18), (200, 30, 17), (246, 42, 18),
                                (292, 34, 16), (126, 56, 14), (222, 58, 14)]))


def dish_cereal_front():
    return Art(340, 90, flakes([(50, 50, 20), (100, 38, 19), (150, 56, 20), (196, 40, 19), (244, 54, 20),
                                (290, 44, 18), (170, 26, 16)]))


def dish_drops():
    return Art(400, 110, [
        ellipse(36, 70, 12, 16, MILK, stroke=MILK_EDGE, stroke_width=4),
        ellipse(364, 62, 12, 16, MILK, stroke=MILK_EDGE, stroke_width=4),
        ellipse(80, 28, 9, 12, MILK, stroke=MILK_EDGE, stroke_width=4),
        ellipse(318, 24, 9, 12, MILK, stroke=MILK_EDGE, stroke_width=4),
        ellipse(200, 16, 8, 10, MILK, stroke=MILK_EDGE, stroke_width=4),
    ])


def dish_porridge():
    return Art(380, 170, [
        path("M12,120 C20,70 80,30 150,26 C170,12 214,12 232,26 C300,30 360,70 368,120 C368,150 300,160 190,160 "
             "C80,160 12,150 12,120 Z", fill=PORRIDGE, stroke=PORRIDGE_EDGE, stroke_width=6, stroke_linejoin="round"),
        ellipse(140, 60, 44, 12, WHITE, opacity=0.55, transform="rotate(-12 140 60)"),
        circle(110, 96, 12, OAT, stroke=OAT_DARK, stroke_width=4), circle(200, 70, 13, OAT, stroke=OAT_DARK, stroke_width=4),
        circle(262, 104, 12, OAT, stroke=OAT_DARK, stroke_width=4), circle(170, 118, 10, OAT, stroke=OAT_DARK, stroke_width=4),
        path("M236,44 C250,52 262,54 276,50", stroke="#E8C07E", stroke_width=5, stroke_linecap="round"),
    ])


def food_smear():
    # The porridge round the mouth: drawn in its own colours, shown through the image's opacity.
    return Art(160, 120, [
        path("M30,40 C44,18 70,24 80,14 C92,24 120,16 132,38 C150,52 146,84 126,94 C112,110 84,100 78,108 "
             "C66,100 40,108 30,90 C12,80 14,54 30,40 Z", fill=PORRIDGE, stroke=PORRIDGE_EDGE, stroke_width=5,
             stroke_linejoin="round", opacity=0.95),
        circle(54, 60, 8, OAT, stroke=OAT_DARK, stroke_width=3), circle(112, 70, 7, OAT, stroke=OAT_DARK, stroke_width=3),
        ellipse(84, 40, 16, 6, WHITE, opacity=0.5),
    ])


# --- the other foods ------------------------------------------------------------------------------
def bit(food, x, y, r, k=0):
    """One piece of a food: a cereal flake, a carrot cube, a pea."""
    fill, edge = FOODS[food]["bit"]
    if food == "carrot":
        return [rect(x - r * 0.85, y - r * 0.85, r * 1.7, r * 1.7, fill, rx=r * 0.45, stroke=edge, stroke_width=4,
                     transform=f"rotate({(k * 37) % 60 - 30} {x} {y})"),
                ellipse(x - r * 0.3, y - r * 0.35, r * 0.3, r * 0.18, WHITE, opacity=0.55)]
    if food == "peas":
        return [circle(x, y, r, fill, stroke=edge, stroke_width=4), ellipse(x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.22,
                                                                            WHITE, opacity=0.6)]
    return [ellipse(x, y, r, r * 0.8, fill, stroke=edge, stroke_width=4), ellipse(x, y, r * 0.35, r * 0.28, "#E0A24E")]


def bits(food, points):
    return [e for k, (x, y, r) in enumerate(points) for e in bit(food, x, y, r, k)]


def carrot(x, y, s):
    """A whole carrot with its leaves, its tip down (its top at x, y)."""
    return [path(f"M{x - 16 * s},{y - 14 * s} C{x - 30 * s},{y - 44 * s} {x - 8 * s},{y - 52 * s} {x - 2 * s},{y - 22 * s} "
                 f"C{x + 4 * s},{y - 58 * s} {x + 28 * s},{y - 46 * s} {x + 12 * s},{y - 14 * s} Z", "#7CCB5A",
                 stroke="#3F8A2E", stroke_width=4, stroke_linejoin="round"),
            path(f"M{x - 26 * s},{y - 6 * s} C{x - 26 * s},{y - 18 * s} {x + 26 * s},{y - 18 * s} {x + 26 * s},{y - 6 * s} "
                 f"L{x + 4 * s},{y + 88 * s} C{x + 2 * s},{y + 96 * s} {x - 2 * s},{y + 96 * s} {x - 4 * s},{y + 88 * s} Z",
                 "#FF9A3C", stroke="#D0641A", stroke_width=5, stroke_linejoin="round"),
            path(f"M{x - 14 * s},{y + 18 * s} L{x - 2 * s},{y + 20 * s} M{x + 6 * s},{y + 44 * s} L{x + 14 * s},{y + 42 * s}",
                 stroke="#D0641A", stroke_width=4, stroke_linecap="round")]


def pea_pod(x, y, s):
    """An open pod with its peas, lying across (centred at x, y)."""
    out = [path(f"M{x - 70 * s},{y} C{x - 40 * s},{y - 40 * s} {x + 40 * s},{y - 40 * s} {x + 70 * s},{y} "
                f"C{x + 40 * s},{y + 26 * s} {x - 40 * s},{y + 26 * s} {x - 70 * s},{y} Z", "#6FBF45",
                stroke="#3F8A2E", stroke_width=5, stroke_linejoin="round")]
    for i in range(4):
        out += bit("peas", x + (i - 1.5) * 30 * s, y - 6 * s, 13 * s)
    return out


def food_box(food):
    """The box the food is poured from: the cereal box's shape in the food's colours, with the
    food drawn big on its front."""
    W, H = 240, 310
    colours = {"carrot": ("#A8E07A", "#6FBF45", "#3F8A2E"), "peas": ("#FFE48A", "#FFC94A", "#C9902A")}[food]
    picture = carrot(120, 92, 1.2) if food == "carrot" else pea_pod(120, 130, 1.1)
    return Art(W, H, [
        path("M30,44 L210,44 L210,290 C210,296 204,300 198,300 L42,300 C36,300 30,296 30,290 Z", fill="url(#box_g)",
             stroke=colours[2], stroke_width=6, stroke_linejoin="round"),
        path("M30,44 L70,14 L170,14 L210,44 Z", fill=colours[0], stroke=colours[2], stroke_width=6, stroke_linejoin="round"),
        path("M76,44 L96,24 L144,24 L164,44 Z", fill=colours[2], opacity=0.45),
        path("M54,220 L186,220 C180,262 150,276 120,276 C90,276 60,262 54,220 Z", fill="#7EC8F2", stroke="#4A9BD1",
             stroke_width=5, stroke_linejoin="round"),
        *bits(food, [(94, 214, 13), (122, 208, 14), (148, 216, 12)]),
        *picture,
        rect(42, 58, 14, 220, WHITE, rx=7, opacity=0.35),
    ], [lingrad("box_g", [(0, colours[0]), (1, colours[1])])])


def food_bit_particle(food):
    return Art(48, 44, bit(food, 24, 22, 15))


def dish_bits_back(food):
    return Art(360, 80, bits(food, [(60, 40, 18), (104, 30, 16), (150, 44, 18), (200, 30, 17), (246, 42, 18),
                                    (292, 34, 16), (126, 56, 14), (222, 58, 14)]))


def dish_bits_front(food):
    return Art(340, 90, bits(food, [(50, 50, 20), (100, 38, 19), (150, 56, 20), (196, 40, 19), (244, 54, 20),
                                     (290, 44, 18), (170, 26, 16)]))


def dish_mash(food):
    fill, edge = FOODS[food]["mash"]
    return Art(380, 170, [
        path("M12,120 C20,70 80,30 150,26 C170,12 214,12 232,26 C300,30 360,70 368,120 C368,150 300,160 190,160 "
             "C80,160 12,150 12,120 Z", fill=fill, stroke=edge, stroke_width=6, stroke_linejoin="round"),
        ellipse(140, 60, 44, 12, WHITE, opacity=0.55, transform="rotate(-12 140 60)"),
        *bits(food, [(110, 96, 12), (200, 70, 13), (262, 104, 12), (170, 118, 10)]),
    ])


def spoon_mash(food):
    fill, edge = FOODS[food]["mash"]
    return Art(120, 84, [
        path("M10,50 C10,20 40,8 60,8 C82,8 110,20 110,50 C110,70 90,76 60,76 C30,76 10,70 10,50 Z", fill=fill,
             stroke=edge, stroke_width=5, stroke_linejoin="round"),
        *bits(food, [(44, 38, 8), (76, 44, 7)]),
        ellipse(46, 22, 14, 6, WHITE, opacity=0.6),
    ])


def smear(food):
    fill, edge = FOODS[food]["mash"]
    return Art(160, 120, [
        path("M30,40 C44,18 70,24 80,14 C92,24 120,16 132,38 C150,52 146,84 126,94 C112,110 84,100 78,108 "
             "C66,100 40,108 30,90 C12,80 14,54 30,40 Z", fill=fill, stroke=edge, stroke_width=5,
             stroke_linejoin="round", opacity=0.95),
        *bits(food, [(54, 60, 8), (112, 70, 7)]),
        ellipse(84, 40, 16, 6, WHITE, opacity=0.5),
    ])


def chew_look(food):
    """What a mouthful of the food looks like on the pet while it chews (centred on the mouth):
    round full cheeks in the food's colour and its own crumbs: flakes flying up for the crunchy
    cereal, carrot crumbs with crunch marks, peas hopping out of the corners."""
    W, H = 300, 200
    fill, edge = FOODS[food]["mash"]
    out = [ellipse(60, 106, 44, 38, fill, stroke=edge, stroke_width=5, opacity=0.8),
           ellipse(240, 106, 44, 38, fill, stroke=edge, stroke_width=5, opacity=0.8)]
    if food == "porridge":
        out += bits(food, [(36, 40, 17), (264, 36, 17), (150, 20, 14), (100, 172, 13), (200, 174, 13)])
    elif food == "carrot":
        out += bits(food, [(34, 162, 16), (266, 160, 16), (150, 182, 12)])
        for x0, sgn in ((44, -1), (256, 1)):
            out.append(path(f"M{x0 - 24 * sgn},{46} l{14 * sgn},-18 l10,20 l{14 * sgn},-18", stroke=edge, stroke_width=7,
                            stroke_linecap="round", stroke_linejoin="round"))
    else:
        out += bits(food, [(24, 60, 17), (276, 60, 17), (48, 24, 13), (252, 24, 13)])
        for x0, sgn in ((26, 1), (274, -1)):
            out.append(path(f"M{x0 + 16 * sgn},{92} q{24 * sgn},-26 {10 * sgn},-56", stroke=edge, stroke_width=5,
                            stroke_linecap="round", opacity=0.8))
    return Art(W, H, out)


def food_choice(food):
    """A choice in the food offer: a little bowl of the food, the food itself drawn on top."""
    W, H = 200, 200
    fill, edge = FOODS[food]["mash"]
    out = [circle(100, 100, 94, "#FFF6E6", stroke="#F2CF9A", stroke_width=5),
           path("M30,108 C40,70 70,58 100,58 C130,58 160,70 170,108 Z", fill=fill, stroke=edge, stroke_width=5,
                stroke_linejoin="round")]
    if food == "porridge":
        out += [ellipse(100, 100, 64, 14, MILK, stroke=MILK_EDGE, stroke_width=4)]
        out += bits(food, [(74, 84, 12), (104, 72, 13), (132, 86, 12)])
    elif food == "carrot":
        out += bits(food, [(66, 92, 11), (134, 92, 11)])
        out += [g(carrot(0, 0, 0.8), transform="translate(104,40) rotate(28)")]
    else:
        out += bits(food, [(66, 94, 10), (134, 94, 10)])
        out += pea_pod(100, 70, 0.75)
    out += [path("M22,104 L178,104 C172,152 140,172 100,172 C60,172 28,152 22,104 Z", fill="url(#cbowl_g)",
                 stroke=BOWL_EDGE, stroke_width=5, stroke_linejoin="round"),
            path(heart_path(128, 140, 26, 22), fill=WHITE, opacity=0.85)]
    return Art(W, H, out, [lingrad("cbowl_g", [(0, "#FFB8C6"), (1, "#FF8BA3")])])


def build_food_sprites():
    d = "tools/feeding/"
    for food in FOODS:
        save(d + f"choice_{food}.svg", food_choice(food))
        save(d + f"chew_{food}.svg", chew_look(food))
        if food == "porridge":
            continue  # the cereal and milk keep their old pictures
        save(d + f"{food}_box.svg", food_box(food))
        save(d + f"dish_{food}_back.svg", dish_bits_back(food))
        save(d + f"dish_{food}_front.svg", dish_bits_front(food))
        save(d + f"dish_{food}.svg", dish_mash(food))
        save(d + f"spoon_{food}.svg", spoon_mash(food))
        save(d + f"smear_{food}.svg", smear(food))
        save(f"particles/{food}.svg", food_bit_particle(food))


def build_sprites():
    d = "tools/feeding/"
    save(d + "milk_bottle.svg", milk_bottle())
    save(d + "milk_stream.svg", milk_stream())
    save(d + "cereal_box.svg", cereal_box())
    save(d + "spoon.svg", spoon())
    save(d + "spoon_food.svg", spoon_food())
    save(d + "tissue.svg", tissue())
    save(d + "dish_back.svg", dish_back())
    save(d + "dish_front.svg", dish_front())
    save(d + "dish_milk.svg", dish_milk())
    save(d + "dish_cereal_back.svg", dish_cereal_back())
    save(d + "dish_cereal_front.svg", dish_cereal_front())
    save(d + "dish_drops.svg", dish_drops())
    save(d + "dish_porridge.svg", dish_porridge())
    save(d + "food_smear.svg", food_smear())
    save("particles/cereal.svg", cereal_flake())


# --- state machines -----------------------------------------------------------------------------

def key(t, v):
    return {"t": t, "v": v}


def track(p, prop, keys, interpolation=None):
    out = {"path": p, "property": prop, "keys": [key(t, v) for t, v in keys]}
    if interpolation:
        out["interpolation"] = interpolation
    return out


def still(name):
    return {"name": name, "clip": {"length": 0, "tracks": []}}


def write(rel, doc):
    write_json(os.path.join(ASSETS, rel), doc)


def pour_machine(idle, state, body, stream, tilt, sound, stream_grows):
    """A tool that tips over the dish: tilts `body`, shows `stream` while pouring, stands up again
    before it leaves (1.1 s after docking)."""
    clip = {"length": 1.05, "tracks": [
        track(body, "rotation", [(0, 0), (0.2, tilt), (0.8, tilt), (1.0, 0)]),
        track(stream, "active", [(0, False), (0.2, True), (0.8, False)]),
    ]}
    if stream_grows:
        clip["tracks"].append(track(stream, "scale", [(0.2, [1, 0.2]), (0.35, [1, 1])]))
    # The pouring sound comes from the clip (AnimEvents beside the tool's state machine).
    clip["events"] = [{"t": 0.2, "operation": "Anim" + sound + "In"}, {"t": 0.8, "operation": "Anim" + sound + "Stop"}]
    return {"defaultState": idle, "states": [still(idle), {"name": state, "clip": clip}]}


def dish_machine():
    grow = [(0, [0.3, 0.3]), (0.6, [1, 1])]
    return {"defaultState": "Default", "states": [
        still("Default"),
        {"name": "MilkAppear", "clip": {"length": 0.8, "tracks": [
            track("Dish/DishFood1", "active", [(0, True)]),
            track("Dish/DishFood1", "scale", grow),
            track("Dish/DishFood4", "active", [(0, False), (0.3, True)]),
            track("Dish/DishFood4", "scale", [(0.3, [0.6, 0.6]), (0.8, [1, 1])]),
        ]}},
        {"name": "CerealAppear", "clip": {"length": 0.8, "tracks": [
            track("Dish/DishFood1", "active", [(0, True)]),
            track("Dish/DishFood4", "active", [(0, True)]),
            track("Dish/DishFood2", "active", [(0, False), (0.15, True)]),
            track("Dish/DishFood2", "scale", [(0.15, [0.4, 0.4]), (0.6, [1, 1])]),
            track("Dish/DishFood3", "active", [(0, False), (0.3, True)]),
            track("Dish/DishFood3", "scale", [(0.3, [0.4, 0.4]), (0.8, [1, 1])]),
        ]}},
    ]}


def tissue_machine():
    wipe = [(0, [0, 0]), (0.15, [-40, 8]), (0.35, [40, -8]), (0.55, [-40, 8]), (0.75, [40, -8]), (0.95, [0, 0])]
    return {"defaultState": "TissueIdle", "states": [
        still("TissueIdle"),
        {"name": "TissueClean", "clip": {"length": 0.95, "tracks": [
            track("Tissue", "position", wipe),
            track("Tissue", "rotation", [(0, 0), (0.15, -10), (0.35, 10), (0.55, -10), (0.75, 10), (0.95, 0)]),
        ]}},
    ]}


# Hand hints, in canvas coordinates (the hint holder sits at the canvas centre). The hand shows
# the gesture from where the tool rests to where it works.
ITEM_POINT = (660, 40)
DISH = (240, -320)
MOUTH = (-220, -105)


# The pointing hand drags; the rubbing hand (the same hand with marks, tools/art/ui.py) stirs and
# wipes.
POINTING_HAND = track("Hand", "sprite", [(0, "sprites/ui/hand_pointer.svg")])
RUBBING_HAND = track("Hand", "sprite", [(0, "sprites/ui/hand_rub.svg")])


def hint_drag(a, b, length=1.8):
    return {"length": length, "loop": True, "tracks": [
        track("Hand", "position", [(0, list(a)), (0.3, list(a)), (1.3, list(b)), (length, list(b))]),
        track("Hand", "scale", [(0, 1), (0.2, 0.85), (1.4, 0.85), (1.6, 1)]), POINTING_HAND,
    ]}


def hint_stir(a, centre, length=2.4):
    cx, cy = centre
    ring = [(0.9 + i * 0.25, [cx + dx, cy + dy]) for i, (dx, dy) in
            enumerate([(-90, 10), (0, 40), (90, 10), (0, -30), (-90, 10), (0, 40)])]
    return {"length": length, "loop": True, "tracks": [
        track("Hand", "position", [(0, list(a)), (0.2, list(a)), (0.8, [cx - 90, cy + 10])] + ring + [(length, [cx, cy + 40])]),
        track("Hand", "scale", [(0, 1), (0.15, 0.85), (2.2, 0.85), (2.4, 1)]), RUBBING_HAND,
    ]}


def hint_rub(centre, start, length=2.0):
    cx, cy = centre
    return {"length": length, "loop": True, "tracks": [
        track("Hand", "position", [(0, list(start)), (0.2, list(start)), (0.9, [cx, cy]), (1.1, [cx - 50, cy]),
                                   (1.3, [cx + 50, cy]), (1.5, [cx - 50, cy]), (1.7, [cx + 50, cy]), (length, [cx, cy])]),
        track("Hand", "scale", [(0, 1), (0.15, 0.85), (1.8, 0.85), (2.0, 1)]), RUBBING_HAND,
    ]}


def hint_machine():
    milk_target = (DISH[0] + 150, DISH[1] + 250)
    feed = {"length": 2.6, "loop": True, "tracks": [
        track("Hand", "position", [(0, list(ITEM_POINT)), (0.3, list(ITEM_POINT)), (1.0, list(DISH)), (1.3, list(DISH)),
                                   (2.2, list(MOUTH)), (2.6, list(MOUTH))]),
        track("Hand", "scale", [(0, 1), (0.2, 0.85), (2.3, 0.85), (2.5, 1)]), POINTING_HAND,
    ]}
    return {"defaultState": "HintIdle", "states": [
        still("HintIdle"),
        {"name": "Tut1MG5", "clip": hint_drag(ITEM_POINT, milk_target)},
        {"name": "Tut2MG5", "clip": hint_drag(ITEM_POINT, milk_target)},
        {"name": "Tut3MG5", "clip": hint_stir(ITEM_POINT, DISH)},
        {"name": "Tut4MG5", "clip": feed},
        {"name": "Tut5MG5", "clip": hint_rub(MOUTH, ITEM_POINT)},
    ]}


def build_machines():
    write("animations/minigames/feeding/milk.json", pour_machine("MilkIdle", "InsertMilk", "Bottle", "Stream", 80, "Liquid", True))
    write("animations/minigames/feeding/cereal.json",
          pour_machine("CerealIdle", "InsertCereal", "Box", "psCereal", 105, "Cereal", False))
    write("animations/minigames/feeding/dish.json", dish_machine())
    write("animations/minigames/feeding/tissue.json", tissue_machine())
    write("animations/minigames/feeding/hints.json", hint_machine())


# --- the scene ------------------------------------------------------------------------------------
# scenes/Feeding.json keeps its frame (background, pet holder, hint, finale, menus, cover) as
# written by hand; this script owns the objects below and writes them in place by name.

SCENE = os.path.join(ASSETS, "scenes", "Feeding.json")
OFF_SCREEN = (1250, 40)
DISH_AT = (240, -320)
OFFER_AT = (-450, 290)  # the food offer: top left, under the cupboard, clear of the bar and the tools' way
PET_AT, PET_SCALE = (-220, -220), 0.85
SMEAR_ON_PET = (0, 142)  # the smear's centre in the pet's own space (every pet's head sits alike)
SPRITES = "sprites/tools/feeding/"


def img(sprite, raycast=False, color=None, enabled=True):
    c = {"type": "Image", "fields": {"sprite": SPRITES + sprite if "/" not in sprite else sprite,
                                     "raycastTarget": raycast}}
    if color:
        c["fields"]["color"] = color
    if not enabled:
        c["enabled"] = False
    return c


def obj(name, pos=(0, 0), size=None, pivot=None, components=None, children=None, **extra):
    o = {"name": name, "position": [pos[0], pos[1]]}
    if size:
        o["rect"] = {"size": list(size)}
        if pivot:
            o["rect"]["pivot"] = list(pivot)
    o.update(extra)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def callback(target, component, operation, arg=None):
    c = {"target": target, "component": component, "operation": operation}
    if arg is not None:
        c["arg"] = arg
    return c


# A tool grows a little the moment the finger takes it.
GROW_WHEN_HELD = {"scaleWhenGrabbed": True, "scaleVector": [1.08, 1.08, 1]}

# The hand hint steps aside while the child holds a tool; the next phase's hint brings it back.
HAND_AWAY = {"target": "Canvas/TutorialHolder", "component": "Minigame5Tutorial", "operation": "TaskFinished"}


def pour_tool(holder, tool, cls, body_sprite, body_size, dock_path, stream, animator, distance):
    """A holder dragged by the finger, with the pour-and-snap tool on its child."""
    base = "Canvas/FG/" + holder + "/" + tool
    tool_components = [{"type": cls, "fields": {"testPoint": base + "/TestPoint", "testDistance": distance,
                                                 "targetPoint": dock_path}},
                       {"type": "Animator", "fields": {"controller": animator}}]
    tool_components.append({"type": "AnimEvents"})
    return obj(holder, OFF_SCREEN, components=[
        {"type": "ItemDrag", "fields": {
            **GROW_WHEN_HELD,
            "onBeginDrag": [HAND_AWAY, callback(base, cls, "StartTestingTarget")],
            # A last test where the finger lets go, so a tool dropped on its target docks too.
            "onEndDrag": [callback(base, cls, "TestTarget"), callback(base, cls, "StopTestingTarget")]}}],
        children=[obj(tool, components=tool_components, children=[
            obj(body_sprite[0], size=body_size, components=[img(body_sprite[1], raycast=True)]),
            stream,
            obj("TestPoint"),
        ])])


def dish():
    layers = [
        obj("DishBack", (0, 55), (440, 140), components=[img("dish_back.svg")]),
        obj("DishFood1", (0, 50), (380, 90), components=[img("dish_milk.svg")], active=False),
        obj("DishFood2", (0, 56), (360, 80), components=[img("dish_cereal_back.svg")], active=False),
        obj("DishFood3", (0, 46), (340, 90), components=[img("dish_cereal_front.svg")], active=False),
        obj("DishFood4", (0, 72), (400, 110), components=[img("dish_drops.svg")], active=False),
        obj("DishFood5", (0, 110), (380, 170), components=[img("dish_porridge.svg")], active=False),
        obj("DishFront", (0, 0), (440, 250), components=[img("dish_front.svg")]),
    ]
    return obj("DishHolder", DISH_AT, (420, 230), components=[
        {"type": "Animator", "fields": {"controller": "animations/minigames/feeding/dish.json"}},
        {"type": "BoxCollider2D", "fields": {"isTrigger": True, "useRectSize": True}},
        {"type": "TargetCondition_FinishAfterPeriodOfTime", "fields": {
            "countTarget": False, "effectTriggerEnum": 2, "periodOfTime": 0.16,
            "event_TargetDone": [callback("MiniGameManager", "MiniGame5Manager", "SpoonMixFinished")]}},
    ], children=[obj("Dish", size=(440, 250), children=layers),
                 obj("MilkPoint", (200, 260)), obj("CerealPoint", (210, 270)), finale_food()])


def finale_food():
    """At the finale the dish pops with bits of the food the child chose (the game sets the
    picture): they jump out of the bowl and fall back."""
    return obj("FinaleFood", (0, 90), active=False, components=[{"type": "ParticleSystem", "fields": {
        "duration": 2.5, "looping": False, "playOnAwake": False, "emissionRateMin": 16, "emissionRateMax": 20,
        "startLifetime": [1.0, 1.4], "startSpeed": [520, 760], "direction": 90, "spreadDegrees": 50,
        "gravity": [0, -1100], "startSize": [40, 60], "startRotation": [0, 360], "rotationSpeed": [-240, 240],
        "shapeRadius": 60, "sprite": "sprites/particles/cereal.svg"}}])


def foreground():
    milk_stream = obj("Stream", (-138, 24), (50, 250), (0.5, 1), components=[img("milk_stream.svg")], active=False)
    cereal_flakes = obj("psCereal", (-145, -39), active=False, components=[{"type": "ParticleSystem", "fields": {
        "looping": True, "playOnAwake": True, "duration": 1, "emissionRateMin": 45, "emissionRateMax": 45,
        "startLifetime": [0.45, 0.6], "startSpeed": [120, 220], "direction": -90, "spreadDegrees": 30,
        "gravity": [0, -900], "startSize": [30, 42], "startRotation": [0, 360], "rotationSpeed": [-200, 200],
        "sprite": "sprites/particles/cereal.svg"}}])
    milk = pour_tool("Milk", "MilkBottle", "Milk", ("Bottle", "milk_bottle.svg"), (180, 310),
                     "Canvas/FG/DishHolder/MilkPoint", milk_stream, "animations/minigames/feeding/milk.json", 150)
    cereal = pour_tool("Cereal", "CerealBox", "Cereal", ("Box", "cereal_box.svg"), (240, 310),
                       "Canvas/FG/DishHolder/CerealPoint", cereal_flakes, "animations/minigames/feeding/cereal.json", 150)
    spoon_holder = obj("SpoonHolder", OFF_SCREEN, (170, 150), components=[
        {"type": "ItemDrag", "fields": {"targets": ["Canvas/FG/DishHolder"], "targetsToBeDone": 1,
                                        "backToStartPosition": True, "onBeginDrag": [HAND_AWAY], **GROW_WHEN_HELD}},
        {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [160, 150]}},
        {"type": "Rigidbody2D"},
        {"type": "Spoon"},
    ], children=[obj("Spoon", (0, -135), (180, 430), components=[img("spoon.svg", raycast=True)], children=[
        obj("FoodSpoon", (0, 130), (120, 84), components=[img("spoon_food.svg", enabled=False)])])])
    tissue = obj("TissueHolder", OFF_SCREEN, components=[
        {"type": "ItemDrag", "fields": {
            **GROW_WHEN_HELD,
            "onBeginDrag": [HAND_AWAY, callback("Canvas/FG/TissueHolder/Tissue", "Tissue", "StartTestingTarget")],
            "onEndDrag": [callback("Canvas/FG/TissueHolder/Tissue", "Tissue", "TestTarget"),
                          callback("Canvas/FG/TissueHolder/Tissue", "Tissue", "StopTestingTarget")]}},
        {"type": "Animator", "fields": {"controller": "animations/minigames/feeding/tissue.json"}},
    ], children=[obj("Tissue", size=(240, 220), components=[
        img("tissue.svg", raycast=True),
        {"type": "Tissue", "fields": {"testPoint": "Canvas/FG/TissueHolder/Tissue/TestPoint", "testDistance": 150,
                                      "targetPoint": "Canvas/CharacterHolder/TissuePoint"}}],
        children=[obj("TestPoint")])])
    return obj("FG", children=[dish(), milk, cereal, spoon_holder, tissue])


def replace_or_insert(children, node, after):
    names = [c["name"] for c in children]
    if node["name"] in names:
        children[names.index(node["name"])] = node
    else:
        children.insert(names.index(after) + 1, node)


def build_scene():
    with open(SCENE) as f:
        scene = json.load(f)
    scene["comment"] = ("The feeding mini-game: milk, cereal, stirring, spoon-feeding, the tissue. The frame (background, "
                        "pet holder, hint, finale, menus, cover) is written by hand; FG, ItemPoint, PointOutOfScene, "
                        "TopLimit, CharacterHolder/TissuePoint and the hint's controller come from tools/art/feeding.py.")
    canvas = scene["objects"][0]
    kids = canvas["children"]
    holder = next(c for c in kids if c["name"] == "CharacterHolder")
    holder["position"], holder["scale"] = list(PET_AT), PET_SCALE
    holder["children"] = [obj("TissuePoint", SMEAR_ON_PET)]
    replace_or_insert(kids, foreground(), "CharacterHolder")
    replace_or_insert(kids, obj("ItemPoint", ITEM_POINT), "FG")
    replace_or_insert(kids, obj("PointOutOfScene", OFF_SCREEN), "ItemPoint")
    replace_or_insert(kids, obj("TopLimit", (0, 330)), "PointOutOfScene")
    replace_or_insert(kids, offers(offer("FoodChoice", OFFER_AT,
                                         [("Food" + f.capitalize(), SPRITES + f"choice_{f}.svg") for f in FOODS],
                                         "MiniGame5Manager")), "FG")
    ensure_menu_manager(canvas)
    hint = next(c for c in kids if c["name"] == "TutorialHolder")
    hint["position"] = [0, 0]
    for c in hint["components"]:
        if c["type"] == "Animator":
            c["fields"]["controller"] = "animations/minigames/feeding/hints.json"
    manager = next(o for o in scene["objects"] if o["name"] == "MiniGameManager")
    manager["components"][0]["fields"]["feedCount"] = 5
    with open(SCENE, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    build_sprites()
    build_food_sprites()
    build_machines()
    build_scene()
