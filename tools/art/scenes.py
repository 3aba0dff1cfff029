"""Backgrounds, particles and demo tools."""
import math
import random
from common import *
from props import PROPS, sprite_box, sprite_path

W, H = 1920, 1080


def bg(name, body, defs):
    # A background fills the screen: what runs off its edges is trimmed to it on purpose.
    save(f"backgrounds/{name}.svg", Art(W, H, fit_to_box(body, W, H), defs))


def prop(scene, name, body, defs=None):
    """A prop of `scene`'s background, drawn in background pixels, saved cut to its box (props.py)."""
    box, pivot = next((b, pv) for n, b, pv, _, _ in PROPS[scene] if n == name)
    x0, y0, x1, y1 = sprite_box(box, pivot)
    save(sprite_path(scene, name).removeprefix("sprites/"),
         Art(round(x1 - x0), round(y1 - y0), [g(body, transform=f"translate({-x0:g} {-y0:g})")], defs))


def cloud(cx, cy, s, fill=WHITE, opacity=0.9):
    return g([ellipse(cx, cy, 90 * s, 40 * s, fill), circle(cx - 40 * s, cy - 20 * s, 42 * s, fill),
              circle(cx + 20 * s, cy - 36 * s, 54 * s, fill), circle(cx + 66 * s, cy - 8 * s, 36 * s, fill)],
             opacity=opacity)


def window(x, y, w, h, frame="#FFFFFF", sky=("#BFE6FF", "#E8F6FF"), gid="win_g", curtains=None):
    p = [rect(x - 14, y - 14, w + 28, h + 28, frame, rx=26),
         rect(x, y, w, h, f"url(#{gid})", rx=16),
         cloud(x + w * 0.3, y + h * 0.35, 0.6), cloud(x + w * 0.72, y + h * 0.6, 0.45),
         rect(x + w / 2 - 7, y, 14, h, frame), rect(x, y + h / 2 - 7, w, 14, frame),
         rect(x - 30, y + h + 8, w + 60, 22, shade(frame, -0.08), rx=11)]
    if curtains:
        top, bot = y - 40, y + h + 30
        l0, r1 = x - 50, x + w + 50
        p.append(path(f"M{l0},{top} L{l0 + 110},{top} C{l0 + 70},{y + h * 0.4} {l0 + 90},{y + h * 0.75} {l0 + 70},{bot} "
                      f"L{l0},{bot} Z", fill=curtains))
        p.append(path(f"M{r1},{top} L{r1 - 110},{top} C{r1 - 70},{y + h * 0.4} {r1 - 90},{y + h * 0.75} {r1 - 70},{bot} "
                      f"L{r1},{bot} Z", fill=curtains))
        p.append(rect(l0 - 10, top - 12, r1 - l0 + 20, 20, shade(curtains, -0.2), rx=10))
    return g(p), lingrad(gid, [(0, sky[0]), (1, sky[1])])


def wall_and_floor(gid, wall, floor, horizon=780):
    return ([rect(0, 0, W, horizon, f"url(#{gid}_wall)"),
             rect(0, horizon, W, H - horizon, f"url(#{gid}_floor)"),
             rect(0, horizon - 14, W, 22, shade(wall[1], -0.12))],
            [lingrad(f"{gid}_wall", [(0, wall[0]), (1, wall[1])]),
             lingrad(f"{gid}_floor", [(0, floor[0]), (1, floor[1])])])


def dots(color, opacity, step=120, r=8, y0=40, y1=740, seed=1):
    out = []
    for row, y in enumerate(range(y0, y1, step)):
        for x in range(40 + (row % 2) * step // 2, W, step):
            out.append(circle(x, y, r, color))
    return g(out, opacity=opacity)


def floor_tiles(y0, color, opacity, step=160):
    out = []
    for x in range(-200, W + 200, step):
        out.append(line(W / 2 + (x - W / 2) * 0.6, y0, x + (x - W / 2) * 0.4, H, color, 3))
    y = y0 + 40
    gap = 40
    while y < H:
        out.append(line(0, y, W, y, color, 3))
        gap *= 1.35
        y += gap
    return g(out, opacity=opacity)


def build_backgrounds():
    # intro: soft glow and floating bokeh
    random.seed(3)
    p = [rect(0, 0, W, H, "url(#intro_g)")]
    for _ in range(26):
        x, y, r = random.uniform(0, W), random.uniform(0, H), random.uniform(30, 120)
        p.append(circle(x, y, r, WHITE, opacity=round(random.uniform(0.08, 0.2), 2)))
    for (x, y, a) in ((260, 820, -20), (1660, 260, 18), (1500, 900, -10), (380, 220, 14)):
        p.append(g(paw_print(0, 0, 1.4, WHITE, opacity=0.18), transform=f"translate({x} {y}) rotate({a})"))
    bg("intro", p, [radgrad("intro_g", [(0, "#FDF1FA"), (1, "#D9C6F3")], 0.5, 0.45, 0.75)])

    # splash: sky, sun, hills
    p = [rect(0, 0, W, H, "url(#splash_sky)"),
         circle(1540, 220, 120, "#FFF3B8", opacity=0.9), circle(1540, 220, 170, "#FFF3B8", opacity=0.3),
         cloud(360, 200, 1.3), cloud(1000, 140, 0.9), cloud(1260, 330, 1.1, opacity=0.7),
         path("M0,760 C300,640 620,660 900,740 C1200,820 1500,660 1920,700 L1920,1080 L0,1080 Z", fill="#BEE6A8"),
         path("M0,860 C360,780 760,800 1060,870 C1360,940 1660,820 1920,840 L1920,1080 L0,1080 Z", fill="#A6DA90"),
         path("M0,980 C400,930 900,950 1300,990 C1600,1020 1800,980 1920,990 L1920,1080 L0,1080 Z", fill="#93CE7D")]
    for (x, y, c) in ((220, 900, "#FFB3C7"), (520, 960, "#FFFFFF"), (1420, 930, "#FFE08A"), (1720, 980, "#FFB3C7"), (1000, 1010, "#FFFFFF")):
        p += [circle(x + dx, y + dy, 10, c) for dx, dy in ((-12, 0), (12, 0), (0, -12), (0, 12))] + [circle(x, y, 8, "#FFD45E")]
    bg("splash", p, [lingrad("splash_sky", [(0, "#A9DBFF"), (1, "#E9F6FF")])])

    # home: cosy room
    base, defs = wall_and_floor("home", ("#FFE9D6", "#FDDCC4"), ("#E9C9A4", "#DDB68C"))
    win, wdef = window(220, 180, 420, 360, gid="home_win", curtains="#F6B6C8")
    p = base + [dots("#F8C9A8", 0.5, 140, 10),
                win,
                ellipse(960, 940, 620, 110, "#F6C3A3", opacity=0.8), ellipse(960, 940, 520, 86, "#FAD3B8", opacity=0.8)]
    bg("home", p, defs + [wdef])
    # the wall picture hangs below the title, clear of the lettering
    prop("home", "Picture", [rect(1180, 290, 260, 200, "#FFFFFF", rx=18), rect(1200, 310, 220, 160, "#D8ECFF", rx=10),
                             path(heart_path(1310, 392, 90, 80), fill="#FFA3B8")])
    prop("home", "Cabinet", [rect(1500, 560, 260, 220, "#E7B98E", rx=20), rect(1520, 580, 220, 80, "#F2CDA6", rx=12),
                             rect(1520, 680, 220, 80, "#F2CDA6", rx=12), circle(1630, 620, 9, "#C98E5E"),
                             circle(1630, 720, 9, "#C98E5E"),
                             rect(1580, 470, 60, 90, "#F29F9F", rx=14), ellipse(1610, 450, 70, 40, "#9FD68B"),
                             ellipse(1600, 420, 40, 40, "#8CCB77")])

    # select: playroom with bunting
    base, defs = wall_and_floor("select", ("#DDEFFF", "#EAF4FF"), ("#CDEBD8", "#B9E1C6"), 800)
    p = base
    for row, y in enumerate(range(120, 760, 150)):
        for x in range(80 + (row % 2) * 110, W, 220):
            p.append(path(rounded_star_path(x, y, 22, 10), fill="#FFFFFF", opacity=0.55))
    cols = ["#FFB3C7", "#FFE08A", "#A8E0A0", "#A8D4FF", "#D4B8FF"]
    p.append(path("M0,60 Q480,170 960,80 Q1440,170 1920,60", stroke="#C8B4E8", stroke_width=6))
    for i in range(16):
        t = (i + 0.5) / 16
        x = t * W
        seg = (t * 2) % 1
        y = 60 + 100 * 4 * seg * (1 - seg) - (20 if 0.45 < t < 0.55 else 0)
        p.append(polygon([(x - 40, y - 4), (x + 40, y - 4), (x, y + 80)], cols[i % 5], stroke=cols[i % 5],
                         stroke_width=10, stroke_linejoin="round", opacity=0.85))
    bg("select", p, defs)

    # first aid: clinic
    base, defs = wall_and_floor("fa", ("#E3F6F0", "#D3EEE6"), ("#F3F6F8", "#E1E7EC"))
    p = base + [floor_tiles(780, "#CBD5DE", 0.6),
                rect(0, 500, W, 16, "#BFE3D8")]
    bg("first_aid", p, defs)
    prop("first_aid", "Cabinet", [
        rect(1500, 220, 300, 420, "#FFFFFF", rx=28), rect(1520, 240, 260, 380, "#F4FAFB", rx=18),
        line(1650, 250, 1650, 610, "#E0EBEE", 6),
        rect(1610, 140, 80, 80, "#FF8F9B", rx=18),
        path("M1638,158 L1662,158 L1662,168 L1672,168 L1672,192 L1662,192 L1662,202 L1638,202 L1638,192 L1628,192 L1628,168 L1638,168 Z", fill="#FFFFFF"),
        circle(1630, 430, 10, "#C6D4DA"), circle(1670, 430, 10, "#C6D4DA")])
    prop("first_aid", "Picture", [
        rect(150, 200, 320, 240, "#FFFFFF", rx=20), rect(170, 220, 280, 200, "#FCEFF1", rx=12),
        path(heart_path(310, 320, 120, 104), fill="#FFB3BF"),
        path("M240,322 L280,322 L296,290 L320,350 L336,322 L380,322", stroke="#FFFFFF", stroke_width=10,
             stroke_linecap="round", stroke_linejoin="round")])

    # dentist
    base, defs = wall_and_floor("den", ("#E2F1FF", "#D4E9FB"), ("#EAF2F8", "#D6E2EC"))
    p = base + [floor_tiles(780, "#C5D3E0", 0.55)]
    tiles = []
    for x in range(0, W, 96):
        tiles.append(line(x, 480, x, 766, "#C6DDF2", 3))
    for y in range(480, 770, 96):
        tiles.append(line(0, y, W, y, "#C6DDF2", 3))
    p += [rect(0, 480, W, 290, "#EAF5FF"), g(tiles, opacity=0.8), rect(0, 468, W, 18, "#BBD6EE")]
    p += [path("M1860,0 L1860,120 C1860,180 1700,170 1640,200", stroke="#C9D6E4", stroke_width=22, stroke_linecap="round"),
          ellipse(1600, 230, 110, 56, "#F2F6FA", stroke="#C9D6E4", stroke_width=10),
          ellipse(1600, 248, 80, 26, "#FFF8D8")]
    bg("dentist", p, defs)
    prop("dentist", "Picture", [
        rect(180, 160, 280, 260, "#FFFFFF", rx=24), rect(200, 180, 240, 220, "#DDF0FF", rx=14),
        path("M270,230 C270,210 300,205 320,220 C340,205 370,210 370,230 C370,270 355,280 350,330 C347,350 335,350 330,330 "
             "C325,310 315,310 310,330 C305,350 293,350 290,330 C285,280 270,270 270,230 Z", fill="#FFFFFF",
             stroke="#A9CBE8", stroke_width=6, stroke_linejoin="round"),
        path(rounded_star_path(392, 214, 22, 8, 4, -90, 0.1), fill="#FFE08A")])

    # bath
    base, defs = wall_and_floor("bath", ("#DFF6F8", "#CDEFF2"), ("#BFE4EA", "#A8D8E0"), 800)
    tiles = []
    for x in range(0, W, 120):
        tiles.append(line(x, 0, x, 790, "#BEE5EA", 4))
    for y in range(0, 800, 120):
        tiles.append(line(0, y, W, y, "#BEE5EA", 4))
    win, wdef = window(1380, 130, 340, 300, gid="bath_win")
    p = base + [g(tiles, opacity=0.9), win,
                rect(160, 380, 360, 26, "#FFFFFF", rx=13)]
    random.seed(7)
    for _ in range(18):
        x, y, r = random.uniform(0, W), random.uniform(60, 760), random.uniform(14, 46)
        p.append(circle(x, y, r, WHITE, opacity=0.35, stroke="#FFFFFF", stroke_width=3))
    bg("bath", p, defs + [wdef])
    prop("bath", "Duck", [ellipse(250, 346, 42, 34, "#FFD45E"), circle(280, 314, 26, "#FFD45E"),
                          ellipse(304, 320, 16, 8, "#FF9F45"), circle(286, 308, 5, "#4A3B52")])
    prop("bath", "Bottles", [rect(380, 300, 56, 80, "#B9A3E8", rx=16), rect(396, 280, 24, 24, "#9C86D6", rx=6),
                             rect(460, 320, 44, 60, "#FFB3C7", rx=14)])

    # nails: salon
    base, defs = wall_and_floor("nails", ("#FFE6F1", "#FCD8E8"), ("#F1D3E2", "#E6C0D4"))
    hearts = []
    for row, y in enumerate(range(90, 760, 150)):
        for x in range(90 + (row % 2) * 120, W, 240):
            hearts.append(path(heart_path(x, y, 40, 36), fill="#FFFFFF"))
    p = base + [g(hearts, opacity=0.45),
                ellipse(960, 330, 230, 260, "#F7C6DA"), ellipse(960, 330, 200, 230, "url(#mirror_g)"),
                path("M860,200 C880,160 930,140 960,140", stroke="#FFFFFF", stroke_width=18, stroke_linecap="round", opacity=0.6),
                rect(1400, 520, 400, 22, "#E7A8C3", rx=11), rect(120, 520, 400, 22, "#E7A8C3", rx=11)]
    bg("nails", p, defs + [radgrad("mirror_g", [(0, "#FFFFFF"), (1, "#E3EEF8")], 0.4, 0.35, 0.7)])
    for name, bottles in (("PolishRight", ((1440, "#FF7FA8"), (1520, "#B79AF0"), (1600, "#7ED1C2"), (1680, "#FFC55C"))),
                          ("PolishLeft", ((180, "#FF9CCB"), (260, "#6CC4F5"), (340, "#FF8595"), (420, "#A6E37E")))):
        body = []
        for x, col in bottles:
            body += [rect(x - 24, 450, 48, 70, col, rx=16), rect(x - 10, 420, 20, 34, "#8C6E86", rx=6),
                     ellipse(x - 8, 470, 6, 12, WHITE, opacity=0.5)]
        prop("nails", name, body)

    # feeding: kitchen
    base, defs = wall_and_floor("feed", ("#FFF4D6", "#FFEBC0"), ("#E9D3B4", "#DCC29E"), 800)
    win, wdef = window(760, 120, 400, 320, gid="feed_win", curtains="#A8D89A")
    checks = []
    for x in range(0, W, 80):
        for y in range(560, 800, 80):
            if (x // 80 + y // 80) % 2 == 0:
                checks.append(rect(x, y, 80, 80, "#FFFFFF"))
    p = base + [rect(0, 560, W, 240, "#FFE2A8"), g(checks, opacity=0.35), win,
                rect(0, 540, W, 30, "#E8B77C")]
    bg("feeding", p, defs + [wdef])
    for name, x in (("CupboardLeft", 80), ("CupboardRight", 1380)):
        prop("feeding", name, [rect(x, 120, 460, 200, "#F4C892", rx=18), rect(x + 20, 140, 200, 160, "#F9D7AE", rx=10),
                               rect(x + 240, 140, 200, 160, "#F9D7AE", rx=10), circle(x + 200, 220, 9, "#C98E5E"),
                               circle(x + 260, 220, 9, "#C98E5E")])
    prop("feeding", "Pot", [rect(1250, 440, 120, 100, "#FF9F8F", rx=30), rect(1240, 430, 140, 24, "#F28474", rx=12)])
    prop("feeding", "Fruit", [ellipse(500, 510, 90, 30, "#FFFFFF"), circle(470, 490, 20, "#FF8F8F"),
                              circle(510, 485, 22, "#FFC55C"), circle(545, 495, 18, "#9FD68B")])

    # checkup: doctor's office
    base, defs = wall_and_floor("chk", ("#E9F7E4", "#DCF1D4"), ("#E8EEF2", "#D6DFE6"))
    bands = ["#FFB3C7", "#FFD08A", "#FFF0A0", "#BDE8A8", "#A8D4FF", "#D4B8FF"]
    p = base + [floor_tiles(780, "#C8D2DA", 0.5)]
    bg("checkup", p, defs)
    prop("checkup", "Chart", [rect(1560, 120, 90, 660, "#FFFFFF", rx=20)] +
         [rect(1572, 132 + i * 106, 66, 100, c, rx=10) for i, c in enumerate(bands)])
    prop("checkup", "Picture", [
        rect(200, 160, 340, 300, "#FFFFFF", rx=24), rect(220, 180, 300, 260, "#F2FBEF", rx=14),
        path(heart_path(370, 290, 150, 130), fill="#FFB3BF"),
        path("M262,300 L320,300 L340,260 L370,340 L392,300 L478,300", stroke="#FFFFFF", stroke_width=10,
             stroke_linecap="round", stroke_linejoin="round")])
    prop("checkup", "Cabinet", [
        rect(1240, 560, 240, 220, "#FFFFFF", rx=20), rect(1260, 580, 200, 90, "#EEF5F8", rx=12),
        rect(1260, 680, 200, 80, "#EEF5F8", rx=12), circle(1360, 625, 8, "#B9C8D2"), circle(1360, 720, 8, "#B9C8D2")])

    # demo: garden
    p = [rect(0, 0, W, H, "url(#demo_sky)"), cloud(300, 180, 1.2), cloud(1500, 140, 1.0), cloud(1000, 260, 0.7, opacity=0.7),
         rect(0, 720, W, 360, "#B7E3A0")]
    for x in range(0, W + 60, 90):
        p += [rect(x, 600, 56, 200, "#FFF6E8", rx=20), rect(x, 600, 56, 30, "#FFF6E8", rx=20)]
    p += [rect(0, 660, W, 22, "#F1E4CF", rx=10), rect(0, 740, W, 22, "#F1E4CF", rx=10),
          path("M0,820 C400,780 800,800 1200,830 C1500,850 1700,820 1920,830 L1920,1080 L0,1080 Z", fill="#A6DA90")]
    for (x, y, c) in ((160, 860, "#FFB3C7"), (420, 900, "#FFE08A"), (1500, 880, "#D4B8FF"), (1780, 920, "#FFB3C7"),
                      (860, 960, "#FFFFFF"), (1200, 990, "#FFE08A")):
        p += [line(x, y, x, y + 60, "#7FBF6A", 6)] + \
             [circle(x + dx, y + dy, 13, c) for dx, dy in ((-15, 0), (15, 0), (0, -15), (0, 15))] + [circle(x, y, 10, "#FFC94A")]
    bg("demo", p, [lingrad("demo_sky", [(0, "#BEE3FF"), (1, "#EEF8FF")])])


def particle(name, body, defs=None):
    save(f"particles/{name}.svg", Art(64, 64, body, defs))


def build_particles():
    particle("sparkle", [circle(32, 32, 22, "#FFF6C8", opacity=0.35),
                         path(rounded_star_path(32, 32, 30, 7, 4, -90, 0.06), fill="#FFFFFF"),
                         path(rounded_star_path(32, 32, 20, 5, 4, -90, 0.06), fill="#FFF2A8")])
    particle("star", [path(rounded_star_path(32, 34, 29, 14), fill="#F2A81C"),
                      path(rounded_star_path(32, 32, 29, 14), fill="#FFD94F"),
                      ellipse(25, 22, 6, 4, WHITE, opacity=0.6, transform="rotate(-30 25 22)")])
    particle("bubble", [circle(32, 32, 28, "url(#bubble_g)", stroke="#B8E4FF", stroke_width=3),
                        ellipse(23, 21, 9, 6, WHITE, opacity=0.85, transform="rotate(-35 23 21)"),
                        circle(42, 44, 3, WHITE, opacity=0.7)],
             [radgrad("bubble_g", [(0, "#FFFFFF", 0.05), (0.8, "#CDEBFF", 0.35), (1, "#9FD6FF", 0.6)])])
    particle("confetti", [rect(8, 10, 16, 30, "#FF7FA8", rx=4, transform="rotate(-20 16 25)"),
                          rect(34, 6, 14, 26, "#FFD54F", rx=4, transform="rotate(25 41 19)"),
                          rect(26, 34, 14, 26, "#6CC4F5", rx=4, transform="rotate(65 33 47)")])
    # The finales' confetti: strong colours with a dark edge, to stand out on the pale rooms.
    particle("confetti_bold", [rect(8, 10, 16, 30, "#FF4F86", rx=4, stroke="#B8245A", stroke_width=2.5,
                                    transform="rotate(-20 16 25)"),
                               rect(34, 6, 14, 26, "#FFC21F", rx=4, stroke="#C98A00", stroke_width=2.5,
                                    transform="rotate(25 41 19)"),
                               rect(26, 34, 14, 26, "#2FA8F0", rx=4, stroke="#136FAF", stroke_width=2.5,
                                    transform="rotate(65 33 47)")])
    particle("heart", [path(heart_path(32, 34, 56, 50), fill="#E0566A"),
                       path(heart_path(32, 32, 56, 50), fill="#FF7F96"),
                       ellipse(20, 20, 7, 4.5, WHITE, opacity=0.6, transform="rotate(-35 20 20)")])
    particle("dust", g([circle(24, 36, 16, "#D9CBB8"), circle(38, 30, 18, "#E4D8C8"), circle(44, 42, 12, "#D9CBB8"),
                        circle(30, 44, 12, "#E4D8C8")], opacity=0.75))
    particle("drop", [path("M32,4 C40,18 54,32 54,42 C54,54 44,62 32,62 C20,62 10,54 10,42 C10,32 24,18 32,4 Z",
                           fill="url(#drop_g)", stroke="#4FA7E0", stroke_width=2.5),
                      ellipse(24, 40, 5, 9, WHITE, opacity=0.7, transform="rotate(20 24 40)")],
             [lingrad("drop_g", [(0, "#A8DCFF"), (1, "#5BB5F2")])])


def build_tools():
    holes = [ellipse(x, y, rx, ry, "#E8B422") for x, y, rx, ry in
             ((56, 92, 10, 7), (98, 110, 7, 5), (140, 90, 11, 8), (80, 130, 8, 6), (150, 128, 6, 5), (118, 84, 5, 4))]
    save("tools/sponge.svg", Art(200, 160, [
        rect(14, 46, 172, 104, "#F2B822", rx=30),
        rect(14, 40, 172, 104, "#FFD54F", rx=30),
        rect(14, 14, 172, 44, "#7ED1A2", rx=20),
        rect(14, 14, 172, 18, "#9BE0B8", rx=9),
    ] + holes))
    bristles = [rect(146, 40, 84, 66, "#FFF4DC", rx=10, stroke="#D6BF94", stroke_width=4)] + \
        [line(x, 58, x, 100, "#E4D2AE", 4) for x in range(160, 222, 12)]
    save("tools/brush.svg", Art(240, 120, [
        rect(8, 44, 140, 32, "#8FD1F7", rx=16, stroke="#3A93CF", stroke_width=4),
        rect(20, 52, 70, 8, WHITE, rx=4, opacity=0.5),
        rect(136, 24, 98, 30, "#FF9CCB", rx=12, stroke="#E266A4", stroke_width=4),
        g(bristles, opacity=0.95),
        rect(140, 20, 90, 34, "#FF9CCB", rx=12, stroke="#E266A4", stroke_width=4),
    ]))
    random.seed(11)
    specks = [circle(70 + 46 * math.cos(a), 70 + 42 * math.sin(a), random.uniform(5, 8), "#9B6B43", opacity=0.8)
              for a in (0.3, 1.9, 3.3, 4.9)]
    save("tools/dirt_spot.svg", Art(140, 140, [
        path("M70,22 C96,18 118,36 116,60 C126,80 112,112 86,114 C70,126 42,118 34,98 C16,86 20,56 36,44 C42,28 56,24 70,22 Z",
             fill="#A5754B", opacity=0.85),
        ellipse(64, 66, 26, 20, "#8C5F3A", opacity=0.6),
    ] + specks))
    save("tools/sparkle_spot.svg", Art(140, 140, [
        circle(70, 70, 56, "#FFF6C8", opacity=0.3),
        path(rounded_star_path(64, 66, 40, 9, 4, -90, 0.06), fill="#FFFFFF"),
        path(rounded_star_path(64, 66, 26, 6, 4, -90, 0.06), fill="#FFF2A8"),
        path(rounded_star_path(108, 34, 16, 4, 4, -90, 0.06), fill="#FFFFFF"),
        path(rounded_star_path(110, 104, 12, 3, 4, -90, 0.06), fill="#FFF2A8"),
        path(rounded_star_path(28, 112, 10, 3, 4, -90, 0.06), fill="#FFFFFF"),
    ]))
    weave = []
    for y in (110, 136, 162):
        weave.append(path(f"M34,{y} Q130,{y + 14} 226,{y}", stroke="#C98E4E", stroke_width=5, stroke_linecap="round"))
    for x in range(56, 220, 28):
        weave.append(line(x, 96, x + (x - 130) * 0.12, 184, "#C98E4E", 4))
    save("tools/basket.svg", Art(260, 200, [
        path("M60,96 C60,10 200,10 200,96", stroke="#B57A3E", stroke_width=18, stroke_linecap="round"),
        path("M60,96 C60,10 200,10 200,96", stroke="#E3AE6A", stroke_width=9, stroke_linecap="round"),
        path("M20,90 L240,90 L222,176 C218,190 208,194 196,194 L64,194 C52,194 42,190 38,176 Z", fill="#E3AE6A",
             stroke="#B57A3E", stroke_width=6, stroke_linejoin="round"),
        g(weave, opacity=0.8),
        rect(12, 80, 236, 26, "#F0C283", rx=13, stroke="#B57A3E", stroke_width=6),
    ]))


if __name__ == "__main__":
    build_backgrounds()
    build_particles()
    build_tools()
