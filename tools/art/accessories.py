#!/usr/bin/env python3
"""What the daily reward's coins buy: a hat, a bow and glasses the pets wear.

Writes
  sprites/pets/accessories/hat.svg, bow.svg, glasses_<pet>.svg  (the glasses follow each pet's eyes)
  sprites/book/accessory_card.svg, accessory_worn.svg, coin_purse.svg   (the shelf's pictures)
  templates/pets/accessories/<Pet>Picture.json   the three accessories over the pet's preview.svg,
                                                 for the home screen's and the carousel's pictures
  templates/book/AccessoryShelf.json             the strip the child buys and dresses the pet from,
                                                 put on every sticker-book page's "Shop" (HomeScene.json)

make_pets.py puts the same pictures in every pet template (pet_parts_accessories.py), at PLACES:
head-local centres (x right, y up, from the head's centre), so they turn and bob with the head.

Run from anywhere: python3 tools/art/accessories.py (then make_pets.py for the templates).
"""
import os

from common import DARK, WHITE, Art, circle, ellipse, g, path, rect, save, shade, write_json
import pets

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
SPRITE_DIR = "sprites/pets/accessories"
PETS = ["Bunny", "Cat", "Monkey", "Dog"]
# The names the game knows them by (book/AccessoryShop.h): objects are "Accessory<Name>".
KINDS = ["Hat", "Bow", "Glasses"]
# The price of each in coin pictures (AccessoryShop::kItems holds the same, and is what counts).
PRICES = {"Hat": 2, "Bow": 1, "Glasses": 3}

HAT_SIZE = (230, 170)
BOW_SIZE = (150, 110)
GLASSES_SIZE = (300, 130)


# --- pictures -----------------------------------------------------------------------------------

def hat():
    """A round top hat with a band and a flower: reads as 'a hat' at any size."""
    w, h = HAT_SIZE
    crown, band, line = "#6C5BD4", "#F28BB0", "#3F3490"
    o = dict(stroke=line, stroke_width=6, stroke_linejoin="round")
    return Art(w, h, [
        ellipse(115, 138, 104, 24, shade(crown, -0.1), **o),                       # brim
        path("M52,136 C48,92 52,44 64,24 C90,12 140,12 166,24 C178,44 182,92 178,136 "
             "C150,150 80,150 52,136 Z", fill=crown, **o),                         # crown
        path("M53,108 C86,120 144,120 177,108 L178,132 C146,146 84,146 52,132 Z", fill=band),
        ellipse(92, 52, 14, 30, WHITE, opacity=0.25, transform="rotate(8 92 52)"),  # shine
        circle(150, 118, 16, "#FFD44F", stroke="#E3A21A", stroke_width=4),          # flower
        circle(150, 118, 6, "#F59E2F"),
    ])


def bow():
    w, h = BOW_SIZE
    fill, line = "#F56FA1", "#B83A6E"
    o = dict(stroke=line, stroke_width=6, stroke_linejoin="round")
    return Art(w, h, [
        path("M75,55 C56,30 24,8 12,22 C2,36 4,76 14,90 C26,104 56,80 75,55 Z", fill=fill, **o),
        path("M75,55 C94,30 126,8 138,22 C148,36 146,76 136,90 C124,104 94,80 75,55 Z", fill=fill, **o),
        path("M30,34 C38,40 50,48 58,54", stroke=WHITE, stroke_width=5, stroke_linecap="round", opacity=0.5),
        ellipse(75, 55, 17, 20, shade(fill, -0.1), **o),
    ])


def eye_centres(pet):
    """Head-local centres of the pet's eyes (x right, y up)."""
    L = pets.layout(pet)
    hx, hy = L["head"]
    return [(L[k][0] - hx, L[k][1] - hy) for k in ("eye_left", "eye_right")]


def glasses(pet):
    """Round glasses whose rims circle this pet's eyes (drawn around the eye whites, which lie on
    top of them), with short arms towards the sides of the head."""
    w, h = GLASSES_SIZE
    (lx, ly), (rx, _) = eye_centres(pet)
    frame, lens = "#2F6FD0", "#BFE6FF"
    r = 54                        # to the rim's middle; the eye white is 45 across its radius
    cx = w / 2
    cy = h / 2
    left, right = cx + lx, cx + rx  # x of each rim's centre in the picture (the eyes sit level)
    rims = []
    for x in (left, right):
        rims.append(circle(x, cy, r, lens, opacity=0.35))
        rims.append(circle(x, cy, r, "none", stroke=frame, stroke_width=10))
    bridge = path(f"M{left + r * 0.7:.1f},{cy - r * 0.55:.1f} Q{cx:.1f},{cy - r * 0.95:.1f} "
                  f"{right - r * 0.7:.1f},{cy - r * 0.55:.1f}", stroke=frame, stroke_width=9, stroke_linecap="round")
    arms = [path(f"M{left - r:.1f},{cy - 8:.1f} L8,{cy - 16:.1f}", stroke=frame, stroke_width=9, stroke_linecap="round"),
            path(f"M{right + r:.1f},{cy - 8:.1f} L{w - 8},{cy - 16:.1f}", stroke=frame, stroke_width=9,
                 stroke_linecap="round")]
    shine = [ellipse(x - 20, cy - 24, 12, 7, WHITE, opacity=0.6, transform=f"rotate(-30 {x - 20:.1f} {cy - 24:.1f})")
             for x in (left, right)]
    return Art(w, h, rims + [bridge] + arms + shine)


def sprite(kind, pet):
    return SPRITE_DIR + "/" + ("glasses_" + pet.lower() + ".svg" if kind == "Glasses" else kind.lower() + ".svg")


def coin(cx, cy, r):
    # The daily reward's coin (ui.py's coin_shape), so the child knows it for the same money.
    from ui import coin_shape
    return coin_shape(cx, cy, r)


def card():
    """The round card each accessory sits on in the shelf."""
    return Art(220, 220, [circle(110, 114, 100, "#E6D7F7"), circle(110, 108, 100, "#FFFDF7", stroke="#C9B3EA",
                                                                       stroke_width=6)])


def worn_badge():
    """A green tick in a disc: on the card of what the pet wears now."""
    from ui import check_mark
    return Art(90, 90, [circle(45, 48, 38, "#3E9E4C"), circle(45, 44, 38, "#5CC46A", stroke=WHITE, stroke_width=5),
                        check_mark(45, 44, 40, WHITE, 9)])


def purse():
    """An open coin bag: where the child's coins are shown."""
    fill, line = "#E3A45B", "#9A6128"
    o = dict(stroke=line, stroke_width=6, stroke_linejoin="round")
    return Art(200, 200, [
        path("M60,70 C20,100 14,170 40,184 C70,196 130,196 160,184 C186,170 180,100 140,70 Z", fill=fill, **o),
        path("M58,72 C80,60 120,60 142,72 C150,56 140,44 128,48 C112,38 88,38 72,48 C60,44 50,56 58,72 Z",
             fill=shade(fill, -0.1), **o),
        path("M70,72 C90,80 110,80 130,72", stroke=line, stroke_width=8, stroke_linecap="round"),
        coin(100, 132, 34),
    ])


# --- places -------------------------------------------------------------------------------------

def head_top(pet):
    """Head-local height of the top of the head's outline (head.svg is 420 x 380, its shape's top
    at these picture rows)."""
    return 190 - {"bunny": 36, "cat": 28, "monkey": 24, "dog": 26}[pet]


def places(pet):
    """{kind: (x, y, rotation, scale)}: head-local centres (y up) of the accessory pictures."""
    key = pet.lower()
    top = head_top(key)
    (lx, ly), (rx, ry) = eye_centres(key)
    # The hat sits on the crown of the head, its brim a little into it, tipped to one side; on
    # the bunny and the cat it stands in front of the ears' roots, the ears rising behind it.
    x, scale = {"bunny": (10, 0.8), "cat": (8, 0.85), "monkey": (10, 0.95), "dog": (10, 1.0)}[key]
    brim_below_centre = 53  # hat.svg: the brim's middle below the picture's centre
    hat_at = (x, top - 18 + brim_below_centre * scale, -8, scale)
    # The bow at the top of the head on the viewer's right, beside the right ear's root.
    bow_at = {"bunny": (78, top - 10, -20, 0.8), "cat": (92, top - 22, -24, 0.8), "monkey": (92, top - 10, -24, 0.85),
              "dog": (96, top - 8, -24, 0.85)}[key]
    return {"Hat": hat_at, "Bow": bow_at, "Glasses": ((lx + rx) / 2, (ly + ry) / 2, 0, 1.0)}


def part(name, sprite_path, size, centre, rotation=0, scale=1.0, active=False):
    o = {"name": name, "position": [round(centre[0], 2), round(centre[1], 2)], "rect": {"size": list(size)},
         "components": [{"type": "Image", "fields": {"sprite": sprite_path, "raycastTarget": False}}]}
    if rotation:
        o["rotation"] = rotation
    if scale != 1:
        o["scale"] = scale
    if not active:
        o["active"] = False
    return o


SIZES = {"Hat": HAT_SIZE, "Bow": BOW_SIZE, "Glasses": GLASSES_SIZE}


def accessory_part(pet, kind, origin=(0.0, 0.0), factor=1.0):
    """The object "Accessory<kind>" for `pet`, hidden: at its head-local place, moved by `origin`
    and scaled by `factor` (for a picture of the pet drawn at another scale)."""
    x, y, rot, scale = places(pet)[kind]
    return part("Accessory" + kind, sprite(kind, pet), SIZES[kind],
                (origin[0] + x * factor, origin[1] + y * factor), rotation=rot, scale=round(scale * factor, 4))


def preview_frame(pet):
    """Where preview.svg (500 x 650) puts the head and at which scale: (head centre from the
    picture's centre, y up; scale), the sums pets.preview makes."""
    key = pet.lower()
    L, S = pets.layout(key), pets.sizes(key)
    xs, ys = [], []
    for k in L:
        if k not in S:
            continue
        (cx, cy), (w, h) = L[k], S[k]
        xs += [cx - w / 2, cx + w / 2]
        ys += [cy - h / 2, cy + h / 2]
    bw, bh = max(xs) - min(xs), max(ys) - min(ys)
    s = min((500 - 30) / bw, (650 - 30) / bh)
    midx, midy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    hx, hy = L["head"]
    return (s * (hx - midx), s * (hy - midy)), s


def picture_template(pet):
    """The accessories over the pet's preview picture: a 500 x 650 box centred on its parent (give
    the instance the scale of the picture's box), PetAccessory showing what the pet wears."""
    origin, s = preview_frame(pet)
    return {
        "comment": "Made by tools/art/accessories.py; edit the script, not this file. The instance "
                   "scales it to its picture (preview.svg is 500 x 650).",
        "name": "Accessory",
        "rect": {"size": [500, 650]},
        "components": [{"type": "PetAccessory", "fields": {"pet": pet}}],
        "children": [accessory_part(pet, kind, origin, s) for kind in KINDS],
    }


# --- the shelf ----------------------------------------------------------------------------------

# The strip fits a sticker-book page's lower quarter (tools/art/book.py's SHOP, 1400 x 220, its
# middle on the book's spine): the purse on the left-hand page under the pet's picture, the cards
# on the right-hand page under the sticker columns.
SHELF_SIZE = (1400, 220)
PURSE_X = -370       # under the pet's picture
CARD_X = (150, 365, 580)  # the sticker columns
ITEM = 200           # an item's card; the whole card takes the tap
PRICE_COIN = 46
PURSE_COINS = 10     # at most this many of the child's coins are shown, in two rows of five


def image(sprite_path, raycast=False, color=None):
    fields = {"sprite": sprite_path, "raycastTarget": raycast, "preserveAspect": True}
    if color:
        fields["color"] = color
    return {"type": "Image", "fields": fields}


def ui(name, size, at, components=None, children=None, active=True):
    o = {"name": name, "rect": {"size": list(size), "anchoredPosition": [round(at[0], 1), round(at[1], 1)]}}
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def shelf_template():
    w, h = SHELF_SIZE
    coins = []
    for i in range(PURSE_COINS):
        row, col = divmod(i, 5)
        coins.append(ui("Coin%d" % (i + 1), (50, 50), (-100 + col * 50, 27 - row * 54),
                        [image("sprites/ui/coin.svg")], active=False))
    purse_obj = ui("Purse", (420, 200), (PURSE_X, 0), children=[
        ui("Bag", (150, 150), (-135, 0), [image("sprites/book/coin_purse.svg")]),
        ui("Coins", (250, 110), (80, 0), children=coins)])
    items = []
    for i, kind in enumerate(KINDS):
        n = PRICES[kind]
        price = [ui("Coin%d" % (j + 1), (PRICE_COIN, PRICE_COIN), ((j - (n - 1) / 2) * (PRICE_COIN - 4), 0),
                    [image("sprites/ui/coin.svg")]) for j in range(n)]
        items.append(ui("Item" + kind, (ITEM, ITEM), (CARD_X[i], 8), [
            image("sprites/book/accessory_card.svg", raycast=True),
            {"type": "Button", "fields": {"onClick": [
                {"target": ".", "component": "AccessoryShelf", "operation": "Tap", "arg": kind}]}},
        ], children=[
            ui("Picture", (150, 135), (0, 12), [image(sprite(kind, "Cat"))]),
            ui("Price", (ITEM, PRICE_COIN), (0, -ITEM / 2 + 4), children=price),
            ui("Worn", (74, 74), (ITEM / 2 - 22, ITEM / 2 - 22), [image("sprites/book/accessory_worn.svg")],
               active=False),
        ]))
    return {
        "comment": "Made by tools/art/accessories.py; edit the script, not this file. Instance it with "
                   "\"fields\": {\"AccessoryShelf.pet\": \"Bunny\"} for the pet it dresses.",
        "name": "AccessoryShelf",
        "rect": {"size": [w, h]},
        "components": [{"type": "AccessoryShelf", "fields": {"pet": "Bunny"}}],
        "children": [purse_obj] + items,
    }


HOME = os.path.join(ASSETS, "scenes", "HomeScene.json")


def book_shops():
    """Each sticker-book page's "Shop" (HomeScene.json, Canvas/StickerBook/Pages/<Pet>/Shop, made
    by book.py and left to this script) holds the shelf for that page's pet; written in place."""
    import json
    with open(HOME) as f:
        scene = json.load(f)
    canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
    book = next(o for o in canvas["children"] if o["name"] == "StickerBook")
    pages = next(o for o in book["children"] if o["name"] == "Pages")
    for page in pages["children"]:
        shop = next(o for o in page["children"] if o["name"] == "Shop")
        shop.pop("comment", None)
        shop["children"] = [{"template": "templates/book/AccessoryShelf.json", "name": "AccessoryShelf",
                             "fields": {"AccessoryShelf.pet": page["name"]}}]
    write_json(HOME, scene)


def main():
    save(SPRITE_DIR[len("sprites/"):] + "/hat.svg", hat())
    save(SPRITE_DIR[len("sprites/"):] + "/bow.svg", bow())
    for pet in PETS:
        save(sprite("Glasses", pet)[len("sprites/"):], glasses(pet.lower()))
    save("book/accessory_card.svg", card())
    save("book/accessory_worn.svg", worn_badge())
    save("book/coin_purse.svg", purse())
    for pet in PETS:
        write_json(os.path.join(ASSETS, "templates", "pets", "accessories", pet + "Picture.json"), picture_template(pet))
    write_json(os.path.join(ASSETS, "templates", "book", "AccessoryShelf.json"), shelf_template())
    book_shops()


if __name__ == "__main__":
    main()
