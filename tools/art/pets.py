"""Pets as layered parts, their composite previews and LAYOUT.md."""
import math
from common import *

PETS = {
    "bunny": dict(fur="#E4D9F4", dark="#CBBBE6", line="#8C78B4", belly="#FCFAFF", inner="#F8B9D4",
                  nose="#F28BB0", pad="#F6B3CF", cheek="#F7A3C4"),
    "cat": dict(fur="#F8AA5C", dark="#E88B3C", line="#B9682D", belly="#FFE8CC", inner="#F9B6AE",
                nose="#F1879A", pad="#F5A3A6", cheek="#F58F8F", stripe="#E27F2F"),
    "monkey": dict(fur="#A9714A", dark="#8C5A38", line="#67402A", belly="#F4D4AE", inner="#E9B48D",
                   nose="#6E452D", pad="#E7B089", cheek="#F29B8E"),
    "dog": dict(fur="#F4E8D7", dark="#E2CDB2", line="#A3866A", belly="#FFFBF4", inner="#D9A88F",
                nose="#4B3B3D", pad="#8E6A5E", cheek="#F5A6A0", ear="#A5724D", ear_line="#7A5236",
                patch="#C99B72"),
}

SW = 6  # outline width of big parts in reference pixels

# The haunches and back feet stand out past the torso's 420 px: the body's picture is wider by
# BODY_PAD on each side, so their outlines lie inside it (the rasteriser cuts at the view box).
BODY_PAD = 12
BODY_SIZE = (420 + 2 * BODY_PAD, 420)


# ---------------------------------------------------------------- body 420x420

def body(pet):
    c = PETS[pet]
    o = dict(stroke=c["line"], stroke_width=SW, stroke_linejoin="round")
    parts = []
    # back feet / haunches peeking out at the sides
    for sx in (-1, 1):
        x = 210 + sx * 140
        parts.append(ellipse(x, 330, 72, 62, c["dark"], **o))
        parts.append(ellipse(210 + sx * 150, 388, 58, 26, c["fur"], **o))
    torso = ("M210,28 C292,28 346,108 360,206 C374,306 348,394 210,394 "
             "C72,394 46,306 60,206 C74,108 128,28 210,28 Z")
    parts.append(path(torso, fill=c["fur"], **o))
    # soft shade on the lower sides keeps the silhouette round
    parts.append(path("M76,250 C82,330 120,380 210,384 C150,370 106,330 96,250 Z", fill=c["dark"], opacity=0.5))
    parts.append(path("M344,250 C338,330 300,380 210,384 C270,370 314,330 324,250 Z", fill=c["dark"], opacity=0.5))
    # belly patch
    if pet == "monkey":
        parts.append(path("M210,120 C270,120 300,180 296,250 C292,320 256,360 210,360 "
                          "C164,360 128,320 124,250 C120,180 150,120 210,120 Z", fill=c["belly"]))
    else:
        parts.append(ellipse(210, 250, 88, 112, c["belly"]))
    if pet == "cat":
        for sx in (-1, 1):
            for dy in (0, 44):
                x = 210 + sx * 122
                parts.append(path(f"M{210 + sx * 148},{170 + dy} Q{x},{182 + dy} {210 + sx * 112},{204 + dy}",
                                  stroke=c["stripe"], stroke_width=12, stroke_linecap="round"))
    if pet == "dog":
        parts.append(path("M300,118 C338,128 352,176 336,206 C318,232 282,214 280,180 C278,150 276,112 300,118 Z",
                          fill=c["patch"]))
    # front legs with round paws
    for x in (172, 248):
        parts.append(rect(x - 34, 262, 68, 142, c["fur"], rx=34, **o))
        parts.append(ellipse(x, 382, 30, 16, c["belly"] if pet != "monkey" else c["belly"]))
        parts.append(path(f"M{x - 11},{372} L{x - 11},{392} M{x + 11},{372} L{x + 11},{392}",
                          stroke=c["line"], stroke_width=5, stroke_linecap="round"))
    return Art(*BODY_SIZE, g(parts, transform=f"translate({BODY_PAD} 0)"))


# ---------------------------------------------------------------- head 420x380

HEAD_FACE = {  # head-local positions of face parts (x right, y down)
    "bunny": dict(eyes=((142, 182), (278, 182)), nose=(210, 238), mouth=(210, 276), cheeks=(210, 252)),
    "cat": dict(eyes=((136, 178), (284, 178)), nose=(210, 236), mouth=(210, 274), cheeks=(210, 250)),
    "monkey": dict(eyes=((146, 170), (274, 170)), nose=(210, 236), mouth=(210, 282), cheeks=(210, 262)),
    "dog": dict(eyes=((134, 170), (286, 170)), nose=(210, 238), mouth=(210, 288), cheeks=(210, 262)),
}


def head(pet):
    c = PETS[pet]
    o = dict(stroke=c["line"], stroke_width=SW, stroke_linejoin="round")
    p = []
    if pet == "cat":
        shape = ("M210,28 C300,28 370,84 376,170 L404,206 L376,222 L396,262 L360,268 "
                 "C330,330 270,356 210,356 C150,356 90,330 60,268 L24,262 L44,222 L16,206 L44,170 "
                 "C50,84 120,28 210,28 Z")
    elif pet == "bunny":
        shape = ("M210,36 C304,36 372,104 372,196 C372,292 298,352 210,352 "
                 "C122,352 48,292 48,196 C48,104 116,36 210,36 Z")
    elif pet == "monkey":
        shape = ("M210,24 C310,24 384,96 384,190 C384,290 306,356 210,356 "
                 "C114,356 36,290 36,190 C36,96 110,24 210,24 Z")
    else:
        shape = ("M210,26 C316,26 392,96 390,196 C388,286 316,358 210,358 "
                 "C104,358 32,286 30,196 C28,96 104,26 210,26 Z")
    p.append(path(shape, fill=c["fur"], **o))
    # a light from the top left makes the head feel round
    p.append(ellipse(150, 100, 80, 42, WHITE, opacity=0.22, transform="rotate(-20 150 100)"))
    if pet == "monkey":
        mask = ("M210,104 C236,82 276,78 306,96 C350,120 352,190 330,226 C352,262 340,320 280,338 "
                "C246,348 174,348 140,338 C80,320 68,262 90,226 C68,190 70,120 114,96 C144,78 184,82 210,104 Z")
        p.append(path(mask, fill=c["belly"]))
        p.append(path("M176,30 C182,6 204,2 210,20 C214,2 240,4 242,30", stroke=c["line"], stroke_width=SW,
                      fill=c["fur"], stroke_linejoin="round"))
    elif pet == "dog":
        p.append(path("M286,100 C336,100 360,140 356,180 C352,222 318,238 286,236 "
                      "C250,234 224,206 226,168 C228,130 250,100 286,100 Z", fill=c["patch"]))
        p.append(ellipse(210, 268, 104, 72, c["belly"]))
        p.append(path("M210,90 C226,120 226,190 210,206 C194,190 194,120 210,90 Z", fill=c["belly"], opacity=0.9))
    else:
        for sx in (-1, 1):
            p.append(ellipse(210 + sx * 36, 262, 50, 40, c["belly"]))
        p.append(ellipse(210, 232, 30, 22, c["belly"]))
        if pet == "cat":
            for x, h in ((182, 56), (210, 70), (238, 56)):
                p.append(path(f"M{x},{50} L{x},{38 + h}", stroke=c["stripe"], stroke_width=13, stroke_linecap="round"))
            for sx in (-1, 1):
                for dy in (0, 24):
                    p.append(path(f"M{210 + sx * 176},{198 + dy} L{210 + sx * 140},{204 + dy}",
                                  stroke=c["stripe"], stroke_width=10, stroke_linecap="round"))
            # whiskers
            for sx in (-1, 1):
                for dy in (-12, 8):
                    p.append(path(f"M{210 + sx * 84},{262 + dy // 2} Q{210 + sx * 130},{256 + dy} {210 + sx * 168},{262 + dy * 2}",
                                  stroke=c["line"], stroke_width=4, stroke_linecap="round", opacity=0.7))
        if pet == "bunny":
            p.append(path("M196,40 C190,70 200,92 210,96 C220,92 230,70 224,40 Z", fill=c["belly"], opacity=0.8))
    return Art(420, 380, p)


# ---------------------------------------------------------------- ears

EAR_SIZE = {"bunny": (120, 270), "cat": (150, 160), "monkey": (130, 130), "dog": (140, 240)}


def ear(pet, side):
    """side -1 is the ear on the viewer's left; the right ear is its mirror image."""
    c = PETS[pet]
    w, h = EAR_SIZE[pet]
    o = dict(stroke=c["line"], stroke_width=SW, stroke_linejoin="round")
    p = []
    if pet == "bunny":
        p.append(path("M60,262 C22,262 12,200 14,140 C16,70 30,12 64,10 C98,8 108,70 106,140 "
                      "C104,200 98,262 60,262 Z", fill=c["fur"], **o))
        p.append(path("M60,236 C40,236 34,190 36,140 C38,84 46,40 62,38 C78,36 86,84 84,140 "
                      "C82,190 80,236 60,236 Z", fill=c["inner"]))
    elif pet == "cat":
        p.append(path("M10,150 C14,104 26,44 46,16 C54,4 66,4 76,12 C104,38 128,80 142,122 "
                      "C146,138 138,150 124,150 Z", fill=c["fur"], **o))
        p.append(path("M38,134 C42,100 50,64 60,44 C64,36 70,36 76,42 C94,64 108,94 116,124 "
                      "C118,132 112,136 104,136 Z", fill=c["inner"]))
    elif pet == "monkey":
        p.append(circle(65, 65, 56, c["fur"], **o))
        p.append(circle(58, 66, 34, c["inner"]))
    else:
        p.append(path("M88,12 C122,14 134,60 130,120 C126,180 112,230 72,230 "
                      "C32,230 12,196 12,150 C12,92 30,10 88,12 Z", fill=c["ear"],
                      stroke=c["ear_line"], stroke_width=SW, stroke_linejoin="round"))
        p.append(path("M84,40 C104,48 110,90 106,130 C102,170 94,196 74,200", stroke=shade(c["ear"], -0.15),
                      stroke_width=10, stroke_linecap="round", opacity=0.6))
    body_ = "\n".join(p)
    if side > 0:
        body_ = g(body_, transform=f"translate({w} 0) scale(-1 1)")
    return Art(w, h, body_)


# Where the ear is attached, in ear-local coordinates of the left ear.
EAR_ROOT = {"bunny": (60, 240), "cat": (76, 130), "monkey": (90, 65), "dog": (90, 30)}

# ---------------------------------------------------------------- tail

# Tails are drawn in a space TAIL_PAD smaller on every side than their picture, so round caps and
# outlines at the drawing's edge stay inside the view box.
TAIL_PAD = 8
_TAIL_DRAWN = {"bunny": (130, 120), "cat": (210, 270), "monkey": (250, 300), "dog": (170, 200)}
_TAIL_ROOT_DRAWN = {"bunny": (30, 70), "cat": (34, 236), "monkey": (30, 270), "dog": (30, 176)}
TAIL = {k: (w + 2 * TAIL_PAD, h + 2 * TAIL_PAD) for k, (w, h) in _TAIL_DRAWN.items()}
TAIL_ROOT = {k: (x + TAIL_PAD, y + TAIL_PAD) for k, (x, y) in _TAIL_ROOT_DRAWN.items()}


def tail(pet):
    c = PETS[pet]
    w, h = TAIL[pet]
    p = []
    if pet == "bunny":
        for (x, y, r) in ((50, 66, 34), (80, 44, 32), (96, 76, 30), (66, 92, 26), (78, 68, 34)):
            p.append(circle(x, y, r + SW / 2, c["line"]))
        for (x, y, r) in ((50, 66, 34), (80, 44, 32), (96, 76, 30), (66, 92, 26), (78, 68, 34)):
            p.append(circle(x, y, r - SW / 2, c["belly"]))
    else:
        d = {"cat": "M34,236 C112,236 170,200 160,140 C150,86 96,92 104,50 C110,24 150,20 176,34",
             "monkey": "M30,270 C140,272 214,220 214,146 C214,70 150,34 104,56 C66,76 74,130 112,134 C140,136 150,108 136,92",
             "dog": "M30,176 C80,170 122,130 132,40"}[pet]
        wid = {"cat": 44, "monkey": 28, "dog": 40}[pet]
        p.append(path(d, stroke=c["line"], stroke_width=wid + 2 * SW, stroke_linecap="round", stroke_linejoin="round"))
        p.append(path(d, stroke=c["fur"], stroke_width=wid, stroke_linecap="round", stroke_linejoin="round"))
        if pet == "cat":
            p.append(path("M128,84 C120,70 124,56 136,50", stroke=c["stripe"], stroke_width=12, stroke_linecap="round"))
            p.append(path("M160,26 C168,28 174,32 176,34", stroke=c["stripe"], stroke_width=30, stroke_linecap="round"))
        if pet == "dog":
            p.append(path("M124,78 C128,64 130,52 132,40", stroke=c["belly"], stroke_width=30, stroke_linecap="round"))
    return Art(w, h, g(p, transform=f"translate({TAIL_PAD} {TAIL_PAD})"))


# ---------------------------------------------------------------- face parts

def eye(pet):
    c = PETS[pet]
    return Art(90, 90, [
        circle(45, 45, 41, WHITE, stroke=c["line"], stroke_width=4),
        path("M14,56 C22,78 60,84 76,60 C66,76 30,78 14,56 Z", fill="#DCE4F2", opacity=0.7),
    ])


def pupil(pet):
    col = {"bunny": "#3E3350", "cat": "#3D3A2A", "monkey": "#3A2A22", "dog": "#3A2F2F"}[pet]
    return Art(45, 45, [
        circle(22.5, 22.5, 21, col),
        circle(29, 15, 7, WHITE),
        circle(15, 30, 3.2, WHITE, opacity=0.8),
    ])


def eyelid(pet):
    c = PETS[pet]
    return Art(95, 50, [
        path("M10,16 C22,44 73,44 85,16", stroke=DARK, stroke_width=8, stroke_linecap="round"),
        path("M14,24 L6,32 M81,24 L89,32", stroke=DARK, stroke_width=5, stroke_linecap="round"),
    ])


def mouth(pet):
    if pet in ("bunny", "cat"):
        d = "M60,4 L60,22 M18,18 C24,46 54,48 60,22 C66,48 96,46 102,18"
    else:
        d = "M16,14 C30,52 90,52 104,14"
    return Art(120, 60, [path(d, stroke=DARK, stroke_width=7, stroke_linecap="round", stroke_linejoin="round")])


def mouth_open(pet):
    return Art(150, 110, [
        path("M8,20 C40,8 110,8 142,20 C146,60 120,104 75,104 C30,104 4,60 8,20 Z", fill="#8A3550",
             stroke=DARK, stroke_width=5, stroke_linejoin="round"),
        path("M34,84 C44,64 106,64 116,84 C106,100 44,100 34,84 Z", fill="#F48DA3"),
        path("M75,72 L75,88", stroke="#D96C86", stroke_width=4, stroke_linecap="round"),
    ])


def tooth(bad):
    if not bad:
        return Art(34, 40, [
            path("M5,6 C5,2 29,2 29,6 C31,20 29,34 24,37 C20,39 19,30 17,28 C15,30 14,39 10,37 C5,34 3,20 5,6 Z",
                 fill="#FFFFFF", stroke="#B9C4D6", stroke_width=2.5, stroke_linejoin="round"),
            path("M10,9 C9,16 9,22 10,26", stroke="#E6ECF5", stroke_width=3, stroke_linecap="round"),
        ])
    return Art(34, 40, [
        path("M5,6 C5,2 29,2 29,6 C31,20 29,34 24,37 C20,39 19,30 17,28 C15,30 14,39 10,37 C5,34 3,20 5,6 Z",
             fill="#C9A46A", stroke="#8A6A3C", stroke_width=2.5, stroke_linejoin="round"),
        ellipse(20, 14, 6, 5, "#6E4E2A"),
        ellipse(12, 24, 3.5, 3, "#7E5C34"),
    ])


def paw(pet):
    c = PETS[pet]
    o = dict(stroke=c["line"], stroke_width=SW, stroke_linejoin="round")
    fur = c["belly"] if pet == "monkey" else c["fur"]
    p = []
    for (x, y) in TOES:
        p.append(circle(x, y, 50, fur, **o))
    p.append(ellipse(180, 230, 138, 112, fur, **o))
    # hide the inner outlines of the toes where they meet the palm
    p.append(ellipse(180, 232, 132, 106, fur))
    for (x, y) in TOES:
        p.append(circle(x, y + 4, 44, fur))
    p.append(circle(180, 132, 30, fur))  # the palm's outline would peek out between the middle toes
    pad = c["pad"]
    p.append(path("M180,196 C214,196 262,218 262,262 C262,298 228,306 180,294 C132,306 98,298 98,262 "
                  "C98,218 146,196 180,196 Z", fill=pad))
    for (x, y) in TOES:
        p.append(ellipse(x, y + 8, 26, 30, pad))
    p.append(ellipse(150, 232, 22, 12, WHITE, opacity=0.3))
    return Art(360, 360, p)


TOES = ((72, 152), (138, 102), (222, 102), (288, 152))
NAIL_AT = [(x, y - 46) for (x, y) in TOES]  # paw-local nail centres, sitting on the toe tips


def nail():
    return Art(50, 60, [
        path("M25,4 C38,4 44,20 44,36 C44,50 36,56 25,56 C14,56 6,50 6,36 C6,20 12,4 25,4 Z",
             fill="#FFF4EA", stroke="#C8A997", stroke_width=3),
        path("M12,42 C16,50 34,50 38,42", stroke="#F2C9C0", stroke_width=5, stroke_linecap="round"),
        path("M18,14 C15,22 15,30 16,34", stroke="#FFFFFF", stroke_width=4, stroke_linecap="round"),
    ])


def cheeks(pet):
    c = PETS[pet]
    return Art(260, 60, [
        ellipse(32, 30, 28, 20, c["cheek"], opacity=0.6),
        ellipse(228, 30, 28, 20, c["cheek"], opacity=0.6),
        ellipse(24, 24, 8, 5, WHITE, opacity=0.5),
        ellipse(220, 24, 8, 5, WHITE, opacity=0.5),
    ])


NOSE = {"bunny": (56, 42), "cat": (60, 44), "monkey": (80, 44), "dog": (90, 64)}


def nose(pet):
    c = PETS[pet]
    w, h = NOSE[pet]
    if pet in ("bunny", "cat"):
        return Art(w, h, [
            path(f"M{w / 2},{h - 6} C{w * 0.2},{h * 0.6} 4,{h * 0.3} 8,10 C12,2 {w - 12},2 {w - 8},10 "
                 f"C{w - 4},{h * 0.3} {w * 0.8},{h * 0.6} {w / 2},{h - 6} Z",
                 fill=c["nose"], stroke=shade(c["nose"], -0.25), stroke_width=3, stroke_linejoin="round"),
            ellipse(w * 0.38, 13, 7, 4, WHITE, opacity=0.6),
        ])
    if pet == "monkey":
        return Art(w, h, [
            ellipse(w / 2, h / 2, 36, 18, c["inner"]),
            ellipse(w / 2 - 13, h / 2 + 1, 7, 9, c["nose"]),
            ellipse(w / 2 + 13, h / 2 + 1, 7, 9, c["nose"]),
        ])
    return Art(w, h, [
        path(f"M{w / 2},{h - 4} C{w * 0.25},{h - 4} 4,{h * 0.55} 4,{h * 0.32} C4,8 {w * 0.3},4 {w / 2},4 "
             f"C{w * 0.7},4 {w - 4},8 {w - 4},{h * 0.32} C{w - 4},{h * 0.55} {w * 0.75},{h - 4} {w / 2},{h - 4} Z",
             fill=c["nose"]),
        ellipse(w * 0.36, 16, 12, 6, WHITE, opacity=0.45),
    ])


# ---------------------------------------------------------------- skeleton 420x560

BONE = "#EEF6FF"
BONE_EDGE = "#C2D6EE"
SOCKET = "#8FA8CC"


def bone(x1, y1, x2, y2, w):
    """A cartoon bone: a thick rod with two knobs at each end."""
    ang = math.atan2(y2 - y1, x2 - x1)
    nx, ny = -math.sin(ang) * w * 0.45, math.cos(ang) * w * 0.45
    out = [line(x1, y1, x2, y2, BONE_EDGE, w + 5), ]
    for (x, y) in ((x1, y1), (x2, y2)):
        out.append(circle(x + nx, y + ny, w * 0.62, BONE, stroke=BONE_EDGE, stroke_width=2.5))
        out.append(circle(x - nx, y - ny, w * 0.62, BONE, stroke=BONE_EDGE, stroke_width=2.5))
    out.append(line(x1, y1, x2, y2, BONE, w))
    return out


def skeleton(pet):
    c = PETS[pet]
    p = []
    # faint outline of the pet so the x-ray reads as this animal
    ghost = dict(stroke="#DDEBFF", stroke_width=5, opacity=0.35, stroke_linejoin="round")
    p.append(path("M210,220 C290,220 336,290 344,380 C352,470 322,530 210,530 C98,530 68,470 76,380 "
                  "C84,290 130,220 210,220 Z", fill="#DDEBFF", **{**ghost, "opacity": 0.12}))
    p.append(ellipse(210, 140, 150, 120, "#DDEBFF", **{**ghost, "opacity": 0.12}))
    if pet == "bunny":
        for sx in (-1, 1):
            p.append(ellipse(210 + sx * 52, 62, 26, 56, "#DDEBFF", **{**ghost, "opacity": 0.15},
                             transform=f"rotate({sx * 8} {210 + sx * 52} 62)"))
    elif pet == "cat":
        for sx in (-1, 1):
            p.append(polygon([(210 + sx * 60, 40), (210 + sx * 130, 10), (210 + sx * 120, 80)], "#DDEBFF",
                             **{**ghost, "opacity": 0.15}))
    elif pet == "monkey":
        for sx in (-1, 1):
            p.append(circle(210 + sx * 150, 140, 36, "#DDEBFF", **{**ghost, "opacity": 0.15}))
    else:
        for sx in (-1, 1):
            p.append(ellipse(210 + sx * 150, 150, 34, 64, "#DDEBFF", **{**ghost, "opacity": 0.15},
                             transform=f"rotate({sx * -12} {210 + sx * 150} 150)"))
    # tail bones behind everything else
    tail_pts = {
        "bunny": [(290, 490), (306, 480)],
        "cat": [(290, 500), (320, 486), (346, 462), (362, 432), (368, 400), (364, 368), (372, 338)],
        "monkey": [(290, 504), (326, 500), (358, 484), (380, 456), (388, 424), (380, 394), (360, 378), (340, 384), (334, 404)],
        "dog": [(290, 494), (318, 478), (340, 456), (354, 430), (360, 404)],
    }[pet]
    for i, (x, y) in enumerate(tail_pts):
        r = max(6.0, 12 - i * 0.8)
        p.append(circle(x, y, r, BONE, stroke=BONE_EDGE, stroke_width=2.5))
    # legs
    p += bone(168, 470, 150, 536, 18)
    p += bone(252, 470, 270, 536, 18)
    p.append(ellipse(142, 540, 30, 12, BONE, stroke=BONE_EDGE, stroke_width=2.5))
    p.append(ellipse(278, 540, 30, 12, BONE, stroke=BONE_EDGE, stroke_width=2.5))
    # pelvis
    p.append(path("M160,444 C170,424 250,424 260,444 C272,470 246,488 232,472 C222,462 198,462 188,472 "
                  "C174,488 148,470 160,444 Z", fill=BONE, stroke=BONE_EDGE, stroke_width=3))
    # spine
    for y in range(254, 446, 22):
        p.append(rect(196, y, 28, 16, BONE, rx=7, stroke=BONE_EDGE, stroke_width=2.5))
    # ribs
    for i, y in enumerate((284, 316, 348, 378)):
        wdt = 96 - abs(i - 1.2) * 10
        for sx in (-1, 1):
            p.append(path(f"M{210 + sx * 16},{y} C{210 + sx * (wdt * 0.7)},{y - 14} {210 + sx * wdt},{y + 4} "
                          f"{210 + sx * (wdt - 8)},{y + 26}", stroke=BONE_EDGE, stroke_width=15, stroke_linecap="round"))
            p.append(path(f"M{210 + sx * 16},{y} C{210 + sx * (wdt * 0.7)},{y - 14} {210 + sx * wdt},{y + 4} "
                          f"{210 + sx * (wdt - 8)},{y + 26}", stroke=BONE, stroke_width=10, stroke_linecap="round"))
    # arms
    p += bone(140, 278, 120, 380, 16)
    p += bone(280, 278, 300, 380, 16)
    p.append(ellipse(114, 392, 22, 12, BONE, stroke=BONE_EDGE, stroke_width=2.5))
    p.append(ellipse(306, 392, 22, 12, BONE, stroke=BONE_EDGE, stroke_width=2.5))
    # shoulders
    p.append(ellipse(150, 270, 30, 16, BONE, stroke=BONE_EDGE, stroke_width=2.5, transform="rotate(-20 150 270)"))
    p.append(ellipse(270, 270, 30, 16, BONE, stroke=BONE_EDGE, stroke_width=2.5, transform="rotate(20 270 270)"))
    # skull, snout shape per pet
    skull = {"bunny": "M210,54 C276,54 312,100 312,148 C312,196 276,232 210,232 C144,232 108,196 108,148 C108,100 144,54 210,54 Z",
             "cat": "M210,64 C286,64 324,104 324,150 C324,200 276,228 210,228 C144,228 96,200 96,150 C96,104 134,64 210,64 Z",
             "monkey": "M210,48 C282,48 318,96 318,146 C318,200 280,238 210,238 C140,238 102,200 102,146 C102,96 138,48 210,48 Z",
             "dog": "M210,56 C286,56 322,98 322,144 C322,176 300,194 282,206 C264,226 240,240 210,240 C180,240 156,226 138,206 C120,194 98,176 98,144 C98,98 134,56 210,56 Z"}[pet]
    p.append(path(skull, fill=BONE, stroke=BONE_EDGE, stroke_width=4, stroke_linejoin="round"))
    for sx in (-1, 1):
        p.append(ellipse(210 + sx * 46, 140, 28, 32, SOCKET, opacity=0.55))
    p.append(path("M200,180 L220,180 L210,194 Z", fill=SOCKET, opacity=0.55, stroke=SOCKET, stroke_width=3,
                  stroke_linejoin="round"))
    p.append(path("M172,208 C190,224 230,224 248,208", stroke=SOCKET, stroke_width=5, stroke_linecap="round", opacity=0.7))
    for x in (190, 210, 230):
        p.append(line(x, 213 if x != 210 else 217, x, 225, SOCKET, 3, opacity=0.6))
    return Art(420, 560, p)


# ---------------------------------------------------------------- placement

# Body-centred placement (x right, y up) of each part's centre, derived from attach points.
HEAD_AT = (0, 236)  # head centre relative to body centre


def head_local_to_body(pet, x, y):
    return (HEAD_AT[0] + x - 210, HEAD_AT[1] + 190 - y)


def place_by_point(w, h, lx, ly, bx, by):
    """Centre (y up) of a w x h part whose local point (lx, ly) must land on body point (bx, by)."""
    return (bx - (lx - w / 2), by - (h / 2 - ly))


def layout(pet):
    f = HEAD_FACE[pet]
    L = {}
    L["body"] = (0, 0)
    L["head"] = HEAD_AT
    ew, eh = EAR_SIZE[pet]
    rx, ry = EAR_ROOT[pet]
    roots = {
        "bunny": (head_local_to_body(pet, 132, 58), head_local_to_body(pet, 288, 58)),
        "cat": (head_local_to_body(pet, 104, 76), head_local_to_body(pet, 316, 76)),
        "monkey": (head_local_to_body(pet, 58, 190), head_local_to_body(pet, 362, 190)),
        "dog": (head_local_to_body(pet, 66, 76), head_local_to_body(pet, 354, 76)),
    }[pet]
    L["ear_left"] = place_by_point(ew, eh, rx, ry, *roots[0])
    L["ear_right"] = place_by_point(ew, eh, ew - rx, ry, *roots[1])
    (elx, ely), (erx, ery) = f["eyes"]
    L["eye_left"] = head_local_to_body(pet, elx, ely)
    L["eye_right"] = head_local_to_body(pet, erx, ery)
    L["pupil_left"] = (L["eye_left"][0] + 2, L["eye_left"][1] - 4)
    L["pupil_right"] = (L["eye_right"][0] - 2, L["eye_right"][1] - 4)
    L["eyelid_left"] = (L["eye_left"][0], L["eye_left"][1] - 6)
    L["eyelid_right"] = (L["eye_right"][0], L["eye_right"][1] - 6)
    L["nose"] = head_local_to_body(pet, *f["nose"])
    L["mouth"] = head_local_to_body(pet, *f["mouth"])
    mx, my = L["mouth"]
    L["mouth_open"] = (mx, my - 18)
    L["cheeks"] = head_local_to_body(pet, *f["cheeks"])
    tw, th = TAIL[pet]
    tx, ty = TAIL_ROOT[pet]
    root = {"bunny": (150, -150), "cat": (130, -150), "monkey": (130, -160), "dog": (130, -110)}[pet]
    L["tail"] = place_by_point(tw, th, tx, ty, *root)
    return L


def sizes(pet):
    return {"body": BODY_SIZE, "head": (420, 380), "ear_left": EAR_SIZE[pet], "ear_right": EAR_SIZE[pet],
            "eye_left": (90, 90), "eye_right": (90, 90), "pupil_left": (45, 45), "pupil_right": (45, 45),
            "nose": NOSE[pet], "mouth": (120, 60), "cheeks": (260, 60), "tail": TAIL[pet]}


def preview(pet, arts):
    L = layout(pet)
    S = sizes(pet)
    ears_front = pet == "dog"
    order = ["tail"] + ([] if ears_front else ["ear_left", "ear_right"]) + ["body", "head"] + \
            (["ear_left", "ear_right"] if ears_front else []) + \
            ["cheeks", "eye_left", "eye_right", "pupil_left", "pupil_right", "mouth", "nose"]
    # bounding box in body space, y up
    xs, ys = [], []
    for k in order:
        (cx, cy), (w, h) = L[k], S[k]
        xs += [cx - w / 2, cx + w / 2]
        ys += [cy - h / 2, cy + h / 2]
    W, H = 500, 650
    bw, bh = max(xs) - min(xs), max(ys) - min(ys)
    s = min((W - 30) / bw, (H - 30) / bh)
    midx, midy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    items = []
    for k in order:
        a = arts[k.replace("_left", "").replace("_right", "") if k.startswith(("eye", "pupil")) else k]
        (cx, cy), (w, h) = L[k], S[k]
        sx = cx - w / 2
        sy = -(cy + h / 2)
        items.append(g(a.body, transform=f"translate({sx:.1f} {sy:.1f})"))
    tr = f"translate({W / 2:.1f} {H / 2:.1f}) scale({s:.4f}) translate({-midx:.1f} {midy:.1f})"
    return Art(W, H, g(items, transform=tr)), s


def build():
    notes = []
    for pet in PETS:
        arts = {
            "body": body(pet), "head": head(pet), "ear_left": ear(pet, -1), "ear_right": ear(pet, 1),
            "tail": tail(pet), "eye": eye(pet), "pupil": pupil(pet), "eyelid": eyelid(pet),
            "mouth": mouth(pet), "mouth_open": mouth_open(pet), "tooth": tooth(False), "tooth_bad": tooth(True),
            "paw": paw(pet), "nail": nail(), "skeleton": skeleton(pet), "cheeks": cheeks(pet), "nose": nose(pet),
        }
        for k, a in arts.items():
            save(f"pets/{pet}/{k}.svg", a)
        pv, s = preview(pet, arts)
        save(f"pets/{pet}/preview.svg", pv)
        notes.append((pet, layout(pet), s))
    write_layout(notes)


def write_layout(notes):
    out = ["# Pet part layout", "",
           "Offsets are in reference pixels (1920x1080 canvas) with x to the right and **y up**, measured",
           "from the centre of `body.svg` to the centre of each part (every sprite pivots on its centre).",
           "Parts are drawn at scale 1; `preview.svg` shows the same assembly scaled down to fit 500x650.",
           "`ear_left` / `eye_left` / `pupil_left` are the ones on the viewer's left (negative x).", "",
           "Draw order, back to front: tail, ears (bunny, cat, monkey), body, head, ears (dog only),",
           "cheeks, eyes, pupils, mouth, nose (the nose overlaps the top of `mouth_open`).",
           "Blinking: hide `eye` + `pupil` and show `eyelid` at the eyelid offset. Talking, eating or",
           "the dentist: swap `mouth` for `mouth_open` at its offset.", ""]
    keys = ["head", "ear_left", "ear_right", "eye_left", "eye_right", "pupil_left", "pupil_right",
            "eyelid_left", "eyelid_right", "nose", "mouth", "mouth_open", "cheeks", "tail"]
    for pet, L, s in notes:
        out.append(f"## {pet}")
        out.append("")
        out.append("| part | x | y |")
        out.append("|---|---:|---:|")
        for k in keys:
            x, y = L[k]
            out.append(f"| {k} | {x:.0f} | {y:.0f} |")
        out.append("")
        out.append(f"(preview.svg draws this at scale {s:.3f}.)")
        out.append("")
    mw = 150
    out += ["## Inside `mouth_open.svg` (all pets)", "",
            "Tooth slots relative to the centre of `mouth_open` (y up), for `tooth.svg` / `tooth_bad.svg`",
            "(34x40): upper row x = -48, -16, 16, 48 at y = 16.", "",
            "## Nails on `paw.svg` (all pets)", "",
            "Nail centres relative to the centre of `paw.svg` (y up), for `nail.svg` (50x60), drawn above the paw:"]
    out.append(", ".join(f"({x - 180:.0f}, {180 - y:.0f})" for (x, y) in NAIL_AT) + ".")
    out += ["", "## Tail pivot", "",
            "The tail's root is hidden behind the body; to wag it, rotate about its root rather than its centre.",
            "Root relative to the tail's centre (y up):"]
    for pet in PETS:
        w, h = TAIL[pet]
        x, y = TAIL_ROOT[pet]
        out.append(f"- {pet}: ({x - w / 2:.0f}, {h / 2 - y:.0f})")
    out.append("")
    with open(f"{OUT}/pets/LAYOUT.md", "w") as fh:
        fh.write("\n".join(out))


if __name__ == "__main__":
    build()
