"""The sticker book: its home-screen button (also the finale's small book icon), the open book the
pages are drawn on, and one sticker per mini-game in colour and as a grey silhouette of the same
shape (a place not yet earned).

python3 tools/art/book.py      (writes sprites/book/ and the book's objects in HomeScene.json)"""
import json
import os

from common import *
from ui import tooth_shape

STICKER = 240  # every sticker picture is this square
GREY_PICT = "#C4BBCF"  # the silhouette's one colour: the child sees the shape, not the sticker
GREY_BASE = "#ECE8F1"
GREY_EDGE = "#B2A8BF"

COVER = ("#9B7BE0", "#6E52B8")
PAGE = "#FFFBF2"
PAGE_EDGE = "#EBDCC3"


def colours(grey):
    """The colour function a pictogram is drawn with: itself, or the silhouette's grey."""
    return (lambda _c: GREY_PICT) if grey else (lambda c: c)


def plaster(c, cx, cy):
    body = [rect(-96, -34, 192, 68, c("#F6C88E"), rx=34, stroke=c("#D9A263"), stroke_width=6),
            rect(-32, -28, 64, 56, c("#FFEBD0"), rx=10, stroke=c("#E8BF8A"), stroke_width=4)]
    for x in (-64, -50, 50, 64):
        for y in (-12, 12):
            body.append(circle(x, y, 4.5, c("#D9A263")))
    return g(body, transform=f"translate({cx} {cy}) rotate(-30)")


def tooth(c, cx, cy):
    return "\n".join([
        tooth_shape(cx, cy, 128, c(WHITE), c("#7FB0DB")),
        ellipse(cx - 30, cy - 40, 11, 18, c("#E2F0FB"), transform=f"rotate(20 {cx - 30} {cy - 40})"),
        path(rounded_star_path(cx + 62, cy - 62, 22, 8, 4, -90, 0.1), fill=c("#FFD85E")),
        path(rounded_star_path(cx - 66, cy + 40, 13, 5, 4, -90, 0.1), fill=c("#FFD85E")),
    ])


def duck(c, cx, cy):
    return "\n".join([
        circle(cx - 62, cy - 58, 16, c(WHITE), stroke=c("#8CCDEB"), stroke_width=4),
        circle(cx - 30, cy - 84, 11, c(WHITE), stroke=c("#8CCDEB"), stroke_width=4),
        circle(cx + 70, cy - 70, 13, c(WHITE), stroke=c("#8CCDEB"), stroke_width=4),
        path(f"M{cx - 78},{cy + 4} C{cx - 80},{cy + 62} {cx + 70},{cy + 70} {cx + 80},{cy + 6} "
             f"C{cx + 60},{cy + 18} {cx + 20},{cy + 16} {cx + 8},{cy - 2} Z",
             fill=c("#FFD43B"), stroke=c("#E8A91E"), stroke_width=6, stroke_linejoin="round"),
        circle(cx + 22, cy - 26, 38, c("#FFD43B"), stroke=c("#E8A91E"), stroke_width=6),
        path(f"M{cx + 54},{cy - 30} L{cx + 88},{cy - 22} L{cx + 56},{cy - 10} Z", fill=c("#FF8A3D"),
             stroke=c("#E0672A"), stroke_width=5, stroke_linejoin="round"),
        circle(cx + 30, cy - 36, 6, c(DARK)),
        path(f"M{cx - 44},{cy + 18} C{cx - 20},{cy + 40} {cx + 6},{cy + 34} {cx + 12},{cy + 14}", stroke=c("#E8A91E"),
             stroke_width=6, stroke_linecap="round"),
    ])


def polish(c, cx, cy):
    return "\n".join([
        rect(cx - 20, cy - 96, 40, 66, c("#5B4A66"), rx=10),
        rect(cx - 30, cy - 40, 60, 20, c("#4A3B52"), rx=6),
        path(f"M{cx - 34},{cy - 20} L{cx + 34},{cy - 20} C{cx + 62},{cy - 6} {cx + 66},{cy + 24} {cx + 60},{cy + 62} "
             f"C{cx + 56},{cy + 86} {cx + 40},{cy + 96} {cx},{cy + 96} C{cx - 40},{cy + 96} {cx - 56},{cy + 86} "
             f"{cx - 60},{cy + 62} C{cx - 66},{cy + 24} {cx - 62},{cy - 6} {cx - 34},{cy - 20} Z",
             fill=c("#FF5FA2"), stroke=c("#D13B7E"), stroke_width=6, stroke_linejoin="round"),
        ellipse(cx - 28, cy + 24, 10, 28, c("#FFC2DD"), transform=f"rotate(10 {cx - 28} {cy + 24})"),
        path(heart_path(cx + 12, cy + 46, 40, 34), fill=c(WHITE)),
    ])


def bowl(c, cx, cy):
    return "\n".join([
        g([ellipse(0, -56, 20, 26, c("#D9DEE8"), stroke=c("#9AA3B5"), stroke_width=5),
           rect(-7, -30, 14, 84, c("#D9DEE8"), rx=7, stroke=c("#9AA3B5"), stroke_width=5)],
          transform=f"translate({cx + 50} {cy - 12}) rotate(28)"),
        ellipse(cx, cy - 2, 80, 20, c("#F7C98A")),
        circle(cx - 26, cy - 10, 12, c("#C48A5A")), circle(cx + 4, cy - 16, 13, c("#A8714A")),
        circle(cx + 30, cy - 8, 11, c("#C48A5A")),
        path(f"M{cx - 90},{cy} L{cx + 90},{cy} C{cx + 86},{cy + 56} {cx + 52},{cy + 82} {cx},{cy + 82} "
             f"C{cx - 52},{cy + 82} {cx - 86},{cy + 56} {cx - 90},{cy} Z", fill=c("#FF8595"), stroke=c("#E0566A"),
             stroke_width=7, stroke_linejoin="round"),
        path(heart_path(cx, cy + 40, 36, 30), fill=c(WHITE)),
    ])


def stethoscope(c, cx, cy):
    tube = c("#5B6B86")
    return "\n".join([
        path(f"M{cx - 50},{cy - 78} L{cx - 50},{cy - 20} C{cx - 50},{cy + 30} {cx + 30},{cy + 30} {cx + 30},{cy - 20} "
             f"L{cx + 30},{cy - 78}", stroke=tube, stroke_width=12, stroke_linecap="round"),
        circle(cx - 50, cy - 82, 11, c("#9AA3B5")), circle(cx + 30, cy - 82, 11, c("#9AA3B5")),
        path(f"M{cx - 10},{cy + 18} L{cx - 10},{cy + 40} C{cx - 10},{cy + 80} {cx + 60},{cy + 84} {cx + 64},{cy + 40}",
             stroke=tube, stroke_width=12, stroke_linecap="round"),
        circle(cx + 66, cy + 26, 28, c("#C8CFDD"), stroke=tube, stroke_width=8),
        circle(cx + 66, cy + 26, 12, c("#8A95AA")),
        path(heart_path(cx - 56, cy + 58, 44, 38), fill=c("#F0445A")),
    ])


# game name -> (backdrop colours, pictogram); the names are the games' scene names
GAMES = {
    "FirstAid": (("#FFD3DA", "#F08A9A"), plaster),
    "Dentist": (("#CFEAFB", "#6CC4F5"), tooth),
    "Bath": (("#CDF3EC", "#6FDACB"), duck),
    "Nails": (("#FFD9EC", "#FF9CCB"), polish),
    "Feeding": (("#FFE6C2", "#FFBE5C"), bowl),
    "CheckUp": (("#D8F3D0", "#7AD46B"), stethoscope),
}


def sticker(game, grey):
    """A die-cut sticker: a white scalloped base, a coloured disc, the game's pictogram. Grey: the
    same shapes in one flat grey with a dashed edge, the place a sticker will go."""
    (light, ring), pict = GAMES[game]
    c = colours(grey)
    cx = cy = STICKER / 2
    base = rounded_star_path(cx, cy, 112, 100, 12, -90, 0.35)
    if grey:
        body = [path(base, fill=GREY_BASE, stroke=GREY_EDGE, stroke_width=5, stroke_dasharray="14 10"),
                circle(cx, cy, 88, "#E0DAE7")]
    else:
        body = [path(rounded_star_path(cx, cy + 4, 112, 100, 12, -90, 0.35), fill="#D9CCE6"),
                path(base, fill=WHITE, stroke="#E7DDF0", stroke_width=3),
                circle(cx, cy, 88, light, stroke=ring, stroke_width=8),
                ellipse(cx - 36, cy - 58, 30, 12, WHITE, opacity=0.5, transform=f"rotate(-25 {cx - 36} {cy - 58})")]
    body.append(pict(c, cx, cy + 6))
    return Art(STICKER, STICKER, body)


def closed_book(cx, cy, s):
    """A closed picture book seen from the front, s tall: cover, page edges, a star on the cover."""
    u = s / 200
    return "\n".join([
        rect(cx - 62 * u, cy - 92 * u, 136 * u, 184 * u, "#FFF3DC", rx=14 * u, stroke="#E8C98E", stroke_width=5 * u),
        path(f"M{cx + 68 * u},{cy - 76 * u} L{cx + 68 * u},{cy + 76 * u}", stroke="#E8C98E", stroke_width=4 * u),
        rect(cx - 74 * u, cy - 100 * u, 134 * u, 190 * u, COVER[0], rx=16 * u, stroke=COVER[1], stroke_width=6 * u),
        rect(cx - 74 * u, cy - 100 * u, 30 * u, 190 * u, COVER[1], rx=12 * u),
        path(rounded_star_path(cx + 8 * u, cy - 8 * u, 44 * u, 21 * u, 5, -90, 0.2), fill="#FFD85E",
             stroke="#F0A818", stroke_width=5 * u, stroke_linejoin="round"),
        circle(cx - 6 * u, cy + 56 * u, 11 * u, "#FF8FB8"), circle(cx + 24 * u, cy + 56 * u, 11 * u, "#6FDACB"),
    ])


def book_button():
    """The home screen's way into the book: a round button with the book on it."""
    size = 240
    c = size / 2
    r = c - 12
    p = [circle(c, c + 7, r, "#E8AE1E"),
         circle(c, c, r, "url(#bookbtn_g)", stroke=WHITE, stroke_width=8),
         ellipse(c, c - r * 0.6, r * 0.55, r * 0.2, WHITE, opacity=0.3),
         closed_book(c + 4, c + 4, 150)]
    return Art(size, size, p, [lingrad("bookbtn_g", [(0, "#FFE98A"), (1, "#FFC93A")])])


def open_book():
    """The open book the pages lie on: a coloured cover, two cream pages, the spine between."""
    W, H = 1500, 960
    return Art(W, H, [
        rect(10, 26, W - 20, H - 32, COVER[1], rx=60),
        rect(10, 10, W - 20, H - 32, COVER[0], rx=60, stroke=WHITE, stroke_width=8),
        rect(50, 44, W / 2 - 54, H - 104, PAGE_EDGE, rx=34),
        rect(W / 2 + 4, 44, W / 2 - 54, H - 104, PAGE_EDGE, rx=34),
        rect(54, 40, W / 2 - 58, H - 110, PAGE, rx=32),
        rect(W / 2 + 4, 40, W / 2 - 58, H - 110, PAGE, rx=32),
        rect(W / 2 - 30, 40, 60, H - 110, "url(#spine_g)"),
        path(f"M{W / 2},{50} L{W / 2},{H - 80}", stroke="#D9C7A8", stroke_width=5),
    ], [lingrad("spine_g", [(0, PAGE), (0.5, "#E6D6BA"), (1, PAGE)], 0, 0, 1, 0)])


def page_frame():
    """The frame the pet's picture stands in on its page."""
    W, H = 520, 600
    return Art(W, H, [
        rect(12, 22, W - 24, H - 30, "#E9DDF7", rx=60),
        rect(12, 12, W - 24, H - 30, "#F7F1FF", rx=60, stroke="#C9B5EE", stroke_width=8),
        rect(40, 40, W - 80, H - 86, "none", rx=40, stroke="#E2D5F5", stroke_width=5, stroke_dasharray="18 14"),
    ])


def build():
    for game in GAMES:
        save(f"book/sticker_{game}.svg", sticker(game, False))
        save(f"book/sticker_{game}_outline.svg", sticker(game, True))
    save("book/button_book.svg", book_button())
    save("book/open_book.svg", open_book())
    save("book/page_frame.svg", page_frame())


# ---------------------------------------------------------------- the book in the home scene

PETS = ["Bunny", "Cat", "Monkey", "Dog"]  # by pet index, as StickerAlbum has them
HOME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes", "HomeScene.json")


def ui(name, size, pos, sprite=None, raycast=False, children=None, active=True, anchor=None, extra=None):
    o = {"name": name}
    if not active:
        o["active"] = False
    r = {"size": list(size), "anchoredPosition": list(pos)}
    if anchor:
        r = {"anchorMin": list(anchor), "anchorMax": list(anchor), **r}
    o["rect"] = r
    comps = []
    if sprite:
        comps.append({"type": "Image", "fields": {"sprite": sprite, "raycastTarget": raycast, "preserveAspect": True}})
    comps += extra or []
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def book_call(op):
    return {"target": "Canvas/StickerBook", "component": "StickerBook", "operation": op}


def button(name, size, pos, sprite, op):
    return ui(name, size, pos, sprite, raycast=True, extra=[{"type": "Button", "fields": {"onClick": [book_call(op)]}}])


STICKER_SIZE = 215
STICKER_COLUMNS = (150, 365, 580)  # x on the right-hand page, from the book's middle
STICKER_ROWS = (265, 35)
SHOP = {"size": [1400, 220], "anchoredPosition": [0, -295]}  # the book's lower quarter


def page(pet, shop=None):
    """One pet's page; `shop` is the page's "Shop" object as the scene has it, kept as it is."""
    places = []
    for i, game in enumerate(GAMES):
        x, y = STICKER_COLUMNS[i % 3], STICKER_ROWS[i // 3]
        places.append(ui(game, (STICKER_SIZE, STICKER_SIZE), (x, y), children=[
            ui("Outline", (STICKER_SIZE, STICKER_SIZE), (0, 0), f"sprites/book/sticker_{game}_outline.svg"),
            ui("Earned", (STICKER_SIZE, STICKER_SIZE), (0, 0), f"sprites/book/sticker_{game}.svg", active=False),
        ]))
    return ui(pet, (1500, 960), (0, 0), active=pet == PETS[0], children=[
        ui("Frame", (440, 520), (-370, 135), "sprites/book/page_frame.svg", children=[
            ui("Pet", (380, 450), (0, -10), f"sprites/pets/{pet.lower()}/preview.svg",
               children=[pet_accessory(pet, (380, 450))])]),
        ui("Stickers", (0, 0), (0, 0), children=places),
        shop or {"name": "Shop", "comment": "Left free for the coins' shop strip.", "rect": dict(SHOP)},
    ])


def pet_accessory(pet, box):
    """What the pet wears, over its picture (tools/art/accessories.py; the preview is 500 x 650,
    drawn to fit the box)."""
    return {"template": f"templates/pets/accessories/{pet}Picture.json", "name": "Accessory",
            "scale": round(min(box[0] / 500, box[1] / 650), 4)}


def kept_shops(canvas):
    """Each page's "Shop" object as the scene has it now (what the coins buy lives there), by pet."""
    book = next((o for o in canvas["children"] if o["name"] == "StickerBook"), None)
    pages = next((o for o in (book or {}).get("children", []) if o["name"] == "Pages"), {})
    shops = {}
    for p in pages.get("children", []):
        shop = next((o for o in p.get("children", []) if o["name"] == "Shop"), None)
        if shop:
            shops[p["name"]] = shop
    return shops


BUTTON_MOTION = "animations/book_button.json"


def button_motion():
    """The book button's state machine: still, or bouncing while "New" is set."""
    bounce = {"length": 0.9, "loop": True, "tracks": [
        {"path": "", "property": "scale", "keys": [{"t": 0, "v": [1, 1]}, {"t": 0.2, "v": [1.14, 0.9]},
                                                   {"t": 0.4, "v": [0.94, 1.1]}, {"t": 0.6, "v": [1.04, 0.98]},
                                                   {"t": 0.9, "v": [1, 1]}]},
        {"path": "", "property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 0.3, "v": 6}, {"t": 0.6, "v": -6},
                                                      {"t": 0.9, "v": 0}]}]}
    still = {"length": 0.1, "loop": False, "tracks": [
        {"path": "", "property": "scale", "keys": [{"t": 0, "v": [1, 1]}]},
        {"path": "", "property": "rotation", "keys": [{"t": 0, "v": 0}]}]}
    write_json(os.path.join(os.path.dirname(HOME), "..", BUTTON_MOTION), {
        "parameters": [{"name": "New", "type": "bool", "default": False}],
        "defaultState": "BookIdle",
        "states": [{"name": "BookIdle", "clip": still}, {"name": "BookNew", "clip": bounce}],
        "transitions": [{"from": "BookIdle", "to": "BookNew", "conditions": [{"param": "New", "mode": "true"}]},
                        {"from": "BookNew", "to": "BookIdle", "conditions": [{"param": "New", "mode": "false"}]}],
    })


def home_book():
    """The book's button under Canvas/Menus and the book itself under Canvas (before PopUps), written
    into HomeScene.json in place; everything else in the scene, each page's "Shop" strip among it,
    is kept as it is."""
    with open(HOME) as f:
        scene = json.load(f)
    canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
    shops = kept_shops(canvas)
    menus = next(o for o in canvas["children"] if o["name"] == "Menus")
    btn = {"name": "ButtonBook", "comment": "The sticker book: one tap opens it; it bounces while a new sticker waits.",
           "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "size": [210, 210], "anchoredPosition": [150, -330]},
           "components": [{"type": "Image", "fields": {"color": "#FFFFFF00"}},
                          {"type": "Button", "fields": {"onClick": [book_call("Open")]}},
                          {"type": "BookButton"}],
           "children": [{"name": "Icon", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                         "components": [{"type": "Image", "fields": {"sprite": "sprites/book/button_book.svg",
                                                                     "raycastTarget": False, "preserveAspect": True}},
                                        {"type": "Animator", "fields": {"controller": BUTTON_MOTION}}]}]}
    menus["children"] = [o for o in menus["children"] if o["name"] != "ButtonBook"] + [btn]
    book = {
        "name": "StickerBook",
        "comment": "Written by tools/art/book.py: a page per pet, its six sticker places, arrows and a close button.",
        "active": False,
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
        "components": [{"type": "StickerBook"}],
        "children": [
            {"name": "Dim", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
             "components": [{"type": "Image", "fields": {"color": "#3A2A55A0"}}]},
            ui("Book", (1500, 960), (0, -10), "sprites/book/open_book.svg", raycast=True),
            {"name": "Pages", "rect": {"size": [1500, 960], "anchoredPosition": [0, -10]},
             "children": [page(p, shops.get(p)) for p in PETS]},
            button("ArrowLeft", (160, 200), (-850, -10), "sprites/ui/arrow_left.svg", "PreviousPage"),
            button("ArrowRight", (160, 200), (850, -10), "sprites/ui/arrow_right.svg", "NextPage"),
            button("ButtonClose", (160, 160), (715, 435), "sprites/ui/button_close.svg", "Close"),
        ],
    }
    kids = [o for o in canvas["children"] if o["name"] != "StickerBook"]
    at = next(i for i, o in enumerate(kids) if o["name"] == "PopUps")
    canvas["children"] = kids[:at] + [book] + kids[at:]
    write_json(HOME, scene)


if __name__ == "__main__":
    build()
    button_motion()
    home_book()
