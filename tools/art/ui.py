"""User interface sprites."""
from common import *

GREEN = ("#7AD46B", "#4FA846")
ORANGE = ("#FFBE5C", "#E8912A")
BLUE = ("#6CC4F5", "#3A93CF")
RED = ("#FF8595", "#E0566A")
PURPLE = ("#B79AF0", "#8467C9")
YELLOW = ("#FFD85E", "#E8AE1E")
TEAL = ("#6FDACB", "#34A898")
PINK = ("#FF9CCB", "#E266A4")
GOLD = ("#FFD44F", "#E3A21A")
CREAM = "#FFF8EC"


def round_button(name, size, col, pict, rim=True):
    """Round button: drop edge below, glossy disc, white rim, white pictogram on top."""
    c = size / 2
    r = c - 10
    gid = f"{name}_g"
    defs = [lingrad(gid, [(0, shade(col[0], 0.15)), (1, col[0])])]
    p = [circle(c, c + 6, r, col[1]),
         circle(c, c, r, f"url(#{gid})", stroke=WHITE if rim else None, stroke_width=7 if rim else None),
         ellipse(c, c - r * 0.55, r * 0.62, r * 0.26, WHITE, opacity=0.25)]
    p.append(pict)
    return Art(size, size, p, defs)


def tri_play(cx, cy, s, fill):
    return polygon([(cx - 0.36 * s, cy - 0.46 * s), (cx + 0.5 * s, cy), (cx - 0.36 * s, cy + 0.46 * s)], fill,
                   stroke=fill, stroke_width=0.16 * s, stroke_linejoin="round")


def arrow_right(cx, cy, s, col, width):
    return path(f"M{cx - s * 0.55},{cy} L{cx + s * 0.5},{cy} M{cx + s * 0.08},{cy - s * 0.42} L{cx + s * 0.52},{cy} "
                f"L{cx + s * 0.08},{cy + s * 0.42}", stroke=col, stroke_width=width, stroke_linecap="round",
                stroke_linejoin="round")


def house(cx, cy, s, col, door):
    return "\n".join([
        polygon([(cx - s * 0.62, cy - s * 0.02), (cx, cy - s * 0.6), (cx + s * 0.62, cy - s * 0.02)], col,
                stroke=col, stroke_width=s * 0.14, stroke_linejoin="round"),
        rect(cx - s * 0.44, cy - s * 0.1, s * 0.88, s * 0.66, col, rx=s * 0.08),
        rect(cx - s * 0.13, cy + s * 0.14, s * 0.26, s * 0.42, door, rx=s * 0.1),
        rect(cx + s * 0.22, cy - s * 0.54, s * 0.16, s * 0.3, col, rx=s * 0.04),
    ])


def speaker(cx, cy, s, col):
    return "\n".join([
        path(f"M{cx - s * 0.55},{cy - s * 0.2} L{cx - s * 0.3},{cy - s * 0.2} L{cx + s * 0.05},{cy - s * 0.5} "
             f"L{cx + s * 0.05},{cy + s * 0.5} L{cx - s * 0.3},{cy + s * 0.2} L{cx - s * 0.55},{cy + s * 0.2} Z",
             fill=col, stroke=col, stroke_width=s * 0.1, stroke_linejoin="round"),
        path(f"M{cx + s * 0.24},{cy - s * 0.22} Q{cx + s * 0.38},{cy} {cx + s * 0.24},{cy + s * 0.22}",
             stroke=col, stroke_width=s * 0.11, stroke_linecap="round"),
        path(f"M{cx + s * 0.4},{cy - s * 0.42} Q{cx + s * 0.66},{cy} {cx + s * 0.4},{cy + s * 0.42}",
             stroke=col, stroke_width=s * 0.11, stroke_linecap="round"),
    ])


def envelope(cx, cy, s, col, line):
    """A letter: the envelope with its flap folded down."""
    w, h = s * 1.0, s * 0.68
    x0, y0 = cx - w / 2, cy - h / 2
    return "\n".join([
        rect(x0, y0, w, h, col, rx=s * 0.1),
        path(f"M{x0 + s * 0.08},{y0 + s * 0.1} L{cx},{cy + s * 0.06} L{x0 + w - s * 0.08},{y0 + s * 0.1}",
             stroke=line, stroke_width=s * 0.09, stroke_linecap="round", stroke_linejoin="round"),
    ])


def shield(cx, cy, s, col, mark):
    """A shield with a tick: the privacy page."""
    return "\n".join([
        path(f"M{cx},{cy - s * 0.55} C{cx + s * 0.22},{cy - s * 0.42} {cx + s * 0.38},{cy - s * 0.4} {cx + s * 0.46},{cy - s * 0.4} "
             f"C{cx + s * 0.46},{cy + s * 0.05} {cx + s * 0.3},{cy + s * 0.38} {cx},{cy + s * 0.56} "
             f"C{cx - s * 0.3},{cy + s * 0.38} {cx - s * 0.46},{cy + s * 0.05} {cx - s * 0.46},{cy - s * 0.4} "
             f"C{cx - s * 0.38},{cy - s * 0.4} {cx - s * 0.22},{cy - s * 0.42} {cx},{cy - s * 0.55} Z", fill=col),
        path(f"M{cx - s * 0.2},{cy} L{cx - s * 0.04},{cy + s * 0.16} L{cx + s * 0.22},{cy - s * 0.14}", stroke=mark,
             stroke_width=s * 0.1, stroke_linecap="round", stroke_linejoin="round"),
    ])


def star_shape(cx, cy, R, fill, **kw):
    return path(rounded_star_path(cx, cy, R, R * 0.5), fill=fill, stroke_linejoin="round", **kw)


def tooth_shape(cx, cy, s, fill, edge):
    d = (f"M{cx - 0.5 * s},{cy - 0.36 * s} C{cx - 0.5 * s},{cy - 0.62 * s} {cx - 0.16 * s},{cy - 0.62 * s} {cx},{cy - 0.48 * s} "
         f"C{cx + 0.16 * s},{cy - 0.62 * s} {cx + 0.5 * s},{cy - 0.62 * s} {cx + 0.5 * s},{cy - 0.36 * s} "
         f"C{cx + 0.5 * s},{cy - 0.05 * s} {cx + 0.36 * s},{cy + 0.1 * s} {cx + 0.3 * s},{cy + 0.5 * s} "
         f"C{cx + 0.26 * s},{cy + 0.66 * s} {cx + 0.12 * s},{cy + 0.62 * s} {cx + 0.08 * s},{cy + 0.42 * s} "
         f"C{cx + 0.05 * s},{cy + 0.26 * s} {cx - 0.05 * s},{cy + 0.26 * s} {cx - 0.08 * s},{cy + 0.42 * s} "
         f"C{cx - 0.12 * s},{cy + 0.62 * s} {cx - 0.26 * s},{cy + 0.66 * s} {cx - 0.3 * s},{cy + 0.5 * s} "
         f"C{cx - 0.36 * s},{cy + 0.1 * s} {cx - 0.5 * s},{cy - 0.05 * s} {cx - 0.5 * s},{cy - 0.36 * s} Z")
    return path(d, fill=fill, stroke=edge, stroke_width=s * 0.05, stroke_linejoin="round")


def gift_shape(cx, cy, s, box="#FF8FA3", lid="#FF7088", ribbon="#FFD85E"):
    """A present about s wide centred on (cx, cy)."""
    u = s / 200
    return "\n".join([
        rect(cx - 80 * u, cy - 20 * u, 160 * u, 110 * u, box, rx=14 * u, stroke=shade(box, -0.2), stroke_width=5 * u),
        rect(cx - 92 * u, cy - 56 * u, 184 * u, 44 * u, lid, rx=14 * u, stroke=shade(lid, -0.2), stroke_width=5 * u),
        rect(cx - 16 * u, cy - 56 * u, 32 * u, 146 * u, ribbon),
        path(f"M{cx},{cy - 56 * u} C{cx - 30 * u},{cy - 110 * u} {cx - 80 * u},{cy - 90 * u} {cx - 60 * u},{cy - 66 * u} "
             f"C{cx - 48 * u},{cy - 54 * u} {cx - 20 * u},{cy - 56 * u} {cx},{cy - 56 * u} Z", fill=ribbon,
             stroke=shade(ribbon, -0.2), stroke_width=5 * u, stroke_linejoin="round"),
        path(f"M{cx},{cy - 56 * u} C{cx + 30 * u},{cy - 110 * u} {cx + 80 * u},{cy - 90 * u} {cx + 60 * u},{cy - 66 * u} "
             f"C{cx + 48 * u},{cy - 54 * u} {cx + 20 * u},{cy - 56 * u} {cx},{cy - 56 * u} Z", fill=ribbon,
             stroke=shade(ribbon, -0.2), stroke_width=5 * u, stroke_linejoin="round"),
        circle(cx, cy - 56 * u, 14 * u, shade(ribbon, -0.1)),
        ellipse(cx - 50 * u, cy - 42 * u, 22 * u, 7 * u, WHITE, opacity=0.4),
    ])


def coin_shape(cx, cy, r):
    return "\n".join([
        circle(cx, cy + r * 0.08, r, "#D18E12"),
        circle(cx, cy, r, "#FFD44F", stroke="#E3A21A", stroke_width=r * 0.1),
        circle(cx, cy, r * 0.72, "#FFC933", stroke="#F5B320", stroke_width=r * 0.06),
        paw_print(cx, cy + r * 0.04, r * 0.0075, "#E8A51E"),
        ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.28, r * 0.13, WHITE, opacity=0.55, transform=f"rotate(-30 {cx - r * 0.35} {cy - r * 0.45})"),
    ])


def check_mark(cx, cy, s, col, w):
    return path(f"M{cx - s * 0.45},{cy} L{cx - s * 0.12},{cy + s * 0.32} L{cx + s * 0.5},{cy - s * 0.34}",
                stroke=col, stroke_width=w, stroke_linecap="round", stroke_linejoin="round")


def badge(name, col, pict):
    """Round mini-game badge, 220x220: coloured ring, pale disc, pictogram."""
    gid = f"{name}_g"
    defs = [radgrad(gid, [(0, WHITE), (1, shade(col[0], 0.75))], cx=0.45, cy=0.4, r=0.6)]
    p = [circle(110, 116, 100, col[1]),
         circle(110, 110, 100, col[0]),
         circle(110, 110, 84, f"url(#{gid})"),
         ellipse(110, 40, 60, 14, WHITE, opacity=0.35),
         pict]
    return Art(220, 220, p, defs)


def hand(cx, cy, s, fill="#FFFFFF", line_="#5B4A66"):
    """Pointing hand seen from the back, index finger up; s is the overall height."""
    u = s / 200
    o = dict(stroke=line_, stroke_width=7 * u, stroke_linejoin="round")
    return "\n".join([
        rect(cx - 46 * u, cy - 96 * u, 40 * u, 124 * u, fill, rx=20 * u, **o),
        rect(cx - 52 * u, cy - 6 * u, 108 * u, 92 * u, fill, rx=38 * u, **o),
        path(f"M{cx - 2 * u},{cy - 4 * u} L{cx - 2 * u},{cy + 22 * u} M{cx + 26 * u},{cy - 2 * u} L{cx + 26 * u},{cy + 22 * u}",
             stroke=line_, stroke_width=5 * u, stroke_linecap="round", opacity=0.55),
        ellipse(cx - 50 * u, cy + 34 * u, 20 * u, 34 * u, fill, transform=f"rotate(-35 {cx - 50 * u} {cy + 34 * u})", **o),
        rect(cx - 36 * u, cy + 80 * u, 76 * u, 24 * u, "#8FD1F7", rx=10 * u, **o),
        ellipse(cx - 30 * u, cy - 70 * u, 6 * u, 14 * u, "#E9E4F0"),
    ])


def hand_gestures():
    """The rubbing and the holding hand: the pointing hand as drawn in hand_pointer.svg (so the
    fingertip stays where the hint's pivot is), with marks behind it that say rub (arcs either
    side of the fingertip) or hold (ripples round the fingertip, as of a press)."""
    tip_x, tip_y = 75, 12
    mark = dict(stroke="#FFFFFF", stroke_linecap="round")
    edge = dict(stroke="#5B4A66", stroke_linecap="round")
    arcs = []
    for side in (-1, 1):
        for r, w in ((34, 9), (52, 8)):
            x0 = tip_x + side * r
            d = f"M{x0},{tip_y} Q{x0 + side * 12},{tip_y + 22} {x0},{tip_y + 44}"
            arcs.append(path(d, stroke_width=w + 6, **edge))
            arcs.append(path(d, stroke_width=w, **mark))
    save("ui/hand_rub.svg", Art(200, 200, arcs + [hand(100, 96, 190)]))
    ripples = []
    for r in (30, 46):
        k = r * 4 / 3  # a cubic through the half circle's ends and its lowest point
        d = f"M{tip_x - r},{tip_y} C{tip_x - r},{tip_y + k:.1f} {tip_x + r},{tip_y + k:.1f} {tip_x + r},{tip_y}"
        ripples.append(path(d, stroke="#5B4A66", stroke_width=11, stroke_linecap="round"))
        ripples.append(path(d, stroke="#FFE45C", stroke_width=6, stroke_linecap="round"))
    save("ui/hand_hold.svg", Art(200, 200, ripples + [hand(100, 96, 190)]))


def build():
    save("ui/button_play.svg", round_button("play", 300, GREEN, tri_play(158, 150, 130, WHITE)))
    save("ui/button_home.svg", round_button("home", 180, ORANGE, house(90, 96, 92, WHITE, ORANGE[1])))
    save("ui/button_next.svg", round_button("next", 220, GREEN, arrow_right(112, 110, 110, WHITE, 24)))
    save("ui/button_sound.svg", round_button("sound", 170, BLUE, speaker(88, 85, 86, WHITE)))
    save("ui/button_contact.svg", round_button("contact", 170, PINK, envelope(85, 84, 92, WHITE, PINK[1])))
    save("ui/button_privacy.svg", round_button("privacy", 170, TEAL, shield(85, 84, 96, WHITE, TEAL[1])))
    save("ui/sound_off_icon.svg", Art(170, 170, [
        line(40, 40, 130, 130, WHITE, 30),
        line(40, 40, 130, 130, "#F0445A", 18),
    ]))
    save("ui/button_close.svg", round_button("close", 160, RED, path(
        "M56,56 L104,104 M104,56 L56,104", stroke=WHITE, stroke_width=20, stroke_linecap="round")))
    save("ui/button_back_arrow.svg", round_button("back", 160, ORANGE, g(
        arrow_right(80, 80, 84, WHITE, 20), transform="translate(160 0) scale(-1 1)")))
    for name, flip in (("arrow_left", True), ("arrow_right", False)):
        body_ = [rect(14, 22, 132, 164, YELLOW[1], rx=56),
                 rect(14, 14, 132, 164, YELLOW[0], rx=56, stroke=WHITE, stroke_width=7),
                 ellipse(80, 46, 40, 12, WHITE, opacity=0.3),
                 path("M62,52 L106,96 L62,140", stroke=WHITE, stroke_width=24, stroke_linecap="round",
                      stroke_linejoin="round")]
        b = "\n".join(body_)
        save(f"ui/{name}.svg", Art(160, 200, g(b, transform="translate(160 0) scale(-1 1)") if flip else b))
    save("ui/star_empty.svg", Art(140, 140, [
        star_shape(70, 76, 64, "#B9AACB", opacity=0.5),
        star_shape(70, 74, 64, "#E9E1F2", stroke="#B9AACB", stroke_width=6),
    ]))
    save("ui/star_full.svg", Art(140, 140, [
        star_shape(70, 76, 64, "#E3A21A"),
        star_shape(70, 72, 64, "url(#starfull_g)", stroke="#F0A818", stroke_width=6),
        ellipse(54, 52, 14, 8, WHITE, opacity=0.6, transform="rotate(-30 54 52)"),
    ], [lingrad("starfull_g", [(0, "#FFF08A"), (1, "#FFC52E")])]))
    for name, w, h in (("popup_panel", 1000, 700), ("popup_panel_small", 800, 500)):
        save(f"ui/{name}.svg", Art(w, h, [
            rect(10, 20, w - 20, h - 24, "#E4A864", rx=64),
            rect(10, 10, w - 20, h - 24, "#F6C37F", rx=64),
            rect(30, 30, w - 60, h - 64, f"url(#{name}_g)", rx=48),
            rect(48, 48, w - 96, h - 100, "none", rx=36, stroke="#F2CF9A", stroke_width=5, stroke_dasharray="18 14"),
        ], [lingrad(f"{name}_g", [(0, "#FFFDF7"), (1, "#FFF1DA")])]))
    save("ui/progress_bar_bg.svg", Art(900, 80, [
        rect(4, 8, 892, 68, "#C7B4E2", rx=34),
        rect(4, 4, 892, 68, "#EFE7FA", rx=34, stroke="#B7A0DA", stroke_width=6),
        rect(20, 14, 860, 14, "#DCCEF0", rx=7),
    ]))
    save("ui/progress_bar_fill.svg", Art(880, 60, [
        rect(2, 2, 876, 56, "url(#pfill_g)", rx=28),
        rect(24, 10, 832, 12, WHITE, rx=6, opacity=0.45),
    ], [lingrad("pfill_g", [(0, "#A6EC7E"), (1, "#5DBE4C")])]))
    save("ui/coin.svg", Art(100, 100, coin_shape(50, 48, 44)))
    day_tiles()
    save("ui/gift.svg", Art(200, 200, gift_shape(100, 108, 196)))
    save("ui/hand_pointer.svg", Art(200, 200, hand(100, 96, 190)))
    hand_gestures()
    save("ui/heart.svg", Art(120, 110, [
        path(heart_path(60, 58, 104, 92), fill="#E0566A"),
        path(heart_path(60, 54, 104, 92), fill="url(#heart_g)"),
        ellipse(36, 34, 14, 9, WHITE, opacity=0.55, transform="rotate(-35 36 34)"),
    ], [lingrad("heart_g", [(0, "#FF9EAE"), (1, "#FF6F86")])]))
    loading_cover()
    save("ui/slot_pedestal.svg", Art(520, 160, [
        ellipse(260, 100, 250, 54, "#C9A8E8"),
        rect(10, 62, 500, 38, "#C9A8E8"),
        ellipse(260, 62, 250, 54, "url(#ped_g)", stroke="#FFFFFF", stroke_width=5),
        ellipse(260, 56, 180, 26, WHITE, opacity=0.3),
    ], [lingrad("ped_g", [(0, "#F3E8FF"), (1, "#DCC6F5")])]))
    save("ui/slot_frame.svg", Art(560, 760, [
        rect(14, 24, 532, 724, "#D8C5EE", rx=70, opacity=0.6),
        rect(14, 14, 532, 724, "url(#frame_g)", rx=70, stroke="#FFFFFF", stroke_width=8),
        rect(40, 40, 480, 672, "none", rx=50, stroke="#E6DAF5", stroke_width=5, stroke_dasharray="20 16"),
    ], [lingrad("frame_g", [(0, "#FFFFFF"), (1, "#F3ECFC")])]))
    tiles = [(40, 40, "#FF8595", circle(68, 68, 16, WHITE)),
             (104, 40, "#FFD85E", star_shape(132, 70, 20, WHITE)),
             (40, 104, "#7AD46B", polygon([(68, 118), (86, 148), (50, 148)], WHITE, stroke=WHITE, stroke_width=6, stroke_linejoin="round")),
             (104, 104, "#6CC4F5", path(heart_path(132, 134, 36, 32), fill=WHITE))]
    tb = [rect(12, 18, 176, 176, "#8467C9", rx=44), rect(12, 12, 176, 176, "#B79AF0", rx=44, stroke=WHITE, stroke_width=7)]
    for x, y, col, pic in tiles:
        tb += [rect(x, y + 3, 56, 56, shade(col, -0.2), rx=14), rect(x, y, 56, 56, col, rx=14), pic]
    save("ui/more_games.svg", Art(200, 200, tb))
    thumbs_down()
    save("ui/lock.svg", Art(120, 140, [
        path("M30,66 L30,44 C30,18 90,18 90,44 L90,66", stroke="#9AA3B5", stroke_width=16, stroke_linecap="round"),
        path("M30,66 L30,44 C30,18 90,18 90,44 L90,66", stroke="#C8CFDD", stroke_width=7, stroke_linecap="round"),
        rect(12, 62, 96, 72, "#E3A21A", rx=18),
        rect(12, 58, 96, 72, "#FFCE4A", rx=18, stroke="#E3A21A", stroke_width=5),
        circle(60, 88, 11, "#8A5A1A"),
        rect(55, 92, 10, 22, "#8A5A1A", rx=5),
        rect(24, 66, 40, 8, WHITE, rx=4, opacity=0.45),
    ]))
    save("ui/video_badge.svg", Art(100, 100, [
        circle(50, 53, 44, "#D9482E"),
        circle(50, 50, 44, "#FF7A5C", stroke=WHITE, stroke_width=5),
        rect(22, 34, 40, 32, WHITE, rx=8),
        polygon([(62, 50), (80, 36), (80, 64)], WHITE, stroke=WHITE, stroke_width=5, stroke_linejoin="round"),
        polygon([(36, 41), (50, 50), (36, 59)], "#FF7A5C", stroke="#FF7A5C", stroke_width=3, stroke_linejoin="round"),
    ]))
    grownups()
    paw_logo()
    save("ui/fps_bg.svg", Art(220, 70, [rect(0, 0, 220, 70, "#2A2233", rx=18, opacity=0.6)]))
    icons()


def grownups():
    """The grown-ups' corner: the parental gate's keys and panel, the corner's cog button."""
    save("ui/gate_key.svg", Art(180, 180, [
        rect(10, 18, 160, 154, PURPLE[1], rx=40),
        rect(10, 10, 160, 154, "url(#gatekey_g)", rx=40, stroke=WHITE, stroke_width=7),
        rect(30, 24, 120, 26, WHITE, rx=13, opacity=0.3),
    ], [lingrad("gatekey_g", [(0, shade(PURPLE[0], 0.15)), (1, PURPLE[0])])]))
    teeth = "\n".join(rect(77, 30, 16, 30, WHITE, rx=5, transform=f"rotate({a} 85 85)") for a in range(0, 360, 45))
    save("ui/button_grownups.svg", round_button("grownups", 170, PURPLE, "\n".join([
        teeth, circle(85, 85, 34, WHITE), circle(85, 85, 14, PURPLE[1])])))


def day_tiles():
    W, H = 220, 260
    def tile(fill, edge, inner):
        return [rect(8, 14, W - 16, H - 20, shade(edge, -0.1), rx=34),
                rect(8, 8, W - 16, H - 20, fill, rx=34, stroke=edge, stroke_width=6),
                rect(24, 24, W - 48, 40, WHITE, rx=20, opacity=0.35)] + inner
    save("ui/day_box.svg", Art(W, H, tile("#EFE7FA", "#B7A0DA", [gift_shape(110, 146, 150)])))
    sp = [path(rounded_star_path(x, y, r, r * 0.38, 4, -90, 0.1), fill="#FFFFFF") for x, y, r in
          ((38, 70, 16), (186, 100, 13), (172, 214, 11), (46, 206, 10))]
    save("ui/day_box_today.svg", Art(W, H, tile("#FFE7A3", "#F0A818",
         [circle(110, 140, 78, "#FFF6D6", opacity=0.8), gift_shape(110, 146, 168)] + sp)))
    save("ui/day_box_done.svg", Art(W, H, tile("#DDF3D6", "#7CC46C",
         [coin_shape(110, 132, 52), circle(160, 196, 32, "#4FA846", stroke=WHITE, stroke_width=6),
          check_mark(160, 196, 36, WHITE, 10)])))


def loading_cover():
    W, H = 1920, 1080
    p = [rect(0, 0, W, H, "url(#cover_g)")]
    i = 0
    for row, y in enumerate(range(60, H + 120, 180)):
        for x in range(60 + (row % 2) * 120, W + 120, 240):
            ang = (-18 if (i % 2) else 16)
            p.append(g(paw_print(0, 0, 0.9, "#FFFFFF", opacity=0.18), transform=f"translate({x} {y}) rotate({ang})"))
            i += 1
    # The cover fills the screen: paw prints at its edges are trimmed to it on purpose.
    save("ui/loading_cover.svg", Art(W, H, fit_to_box(p, W, H), [lingrad("cover_g", [(0, "#C8B3F2"), (1, "#F6B6D4")], 0, 0, 1, 1)]))


def thumbs_down():
    u = 1.0
    p = [rect(6, 12, 188, 104, "#7C8AA8", rx=52), rect(6, 6, 188, 104, "#A9B6CF", rx=52, stroke=WHITE, stroke_width=6)]
    # a fist seen from the side with the thumb pointing down
    hand_ = [
        rect(74, 24, 58, 58, WHITE, rx=18),
        rect(126, 24, 22, 50, WHITE, rx=8),
        path("M86,70 L86,98 C86,108 104,108 104,98 L104,70 Z", fill=WHITE),
        path("M110,36 L130,36 M110,50 L130,50 M110,64 L128,64", stroke="#A9B6CF", stroke_width=5, stroke_linecap="round"),
    ]
    p += hand_
    save("ui/thumbs_down.svg", Art(200, 120, p))


def paw_logo():
    p = [circle(300, 310, 280, "#E3B6E8"),
         circle(300, 300, 280, "url(#logo_g)", stroke=WHITE, stroke_width=12)]
    # toes
    for (x, y, rx, ry, a) in ((168, 250, 50, 62, -25), (248, 170, 52, 66, -8), (352, 170, 52, 66, 8), (432, 250, 50, 62, 25)):
        p.append(ellipse(x, y + 8, rx, ry, "#C76A9A", transform=f"rotate({a} {x} {y + 8})"))
        p.append(ellipse(x, y, rx, ry, "#FF8FB8", transform=f"rotate({a} {x} {y})"))
        p.append(ellipse(x - 12, y - 22, 14, 9, WHITE, opacity=0.5, transform=f"rotate({a - 30} {x - 12} {y - 22})"))
    p.append(path(heart_path(300, 388, 250, 214), fill="#C74F76"))
    p.append(path(heart_path(300, 378, 250, 214), fill="url(#logoheart_g)"))
    p.append(ellipse(236, 330, 34, 18, WHITE, opacity=0.5, transform="rotate(-35 236 330)"))
    for (x, y, r) in ((110, 420, 26), (492, 420, 22), (470, 110, 16)):
        p.append(path(heart_path(x, y, r * 2, r * 1.8), fill="#FFFFFF", opacity=0.8))
    save("ui/paw_logo.svg", Art(600, 600, p, [
        radgrad("logo_g", [(0, "#FFF4FA"), (1, "#F5CFEF")], cx=0.45, cy=0.4, r=0.6),
        lingrad("logoheart_g", [(0, "#FF8DA8"), (1, "#F2557E")]),
    ]))


def icons():
    # first aid: a big cross and a plaster
    save("ui/icon_first_aid.svg", badge("ifa", RED, "\n".join([
        g([rect(-62, -22, 124, 44, "#F9D7AE", rx=22, stroke="#E0B27E", stroke_width=4),
           rect(-20, -18, 40, 36, "#FFF1DE", rx=6),
           circle(-40, -8, 3, "#E0B27E"), circle(-40, 8, 3, "#E0B27E"), circle(40, -8, 3, "#E0B27E"), circle(40, 8, 3, "#E0B27E")],
          transform="translate(132 140) rotate(-35)"),
        path("M92,56 L118,56 L118,82 L144,82 L144,108 L118,108 L118,134 L92,134 L92,108 L66,108 L66,82 L92,82 Z",
             fill="#F0445A", stroke="#F0445A", stroke_width=10, stroke_linejoin="round", transform="translate(-8 -6)"),
    ])))
    save("ui/icon_dentist.svg", badge("iden", BLUE, "\n".join([
        tooth_shape(106, 116, 110, WHITE, "#8CB8DE"),
        ellipse(84, 84, 10, 16, "#E4F1FB", transform="rotate(20 84 84)"),
        path(rounded_star_path(160, 64, 20, 7, 4, -90, 0.1), fill="#FFD85E"),
        path(rounded_star_path(170, 104, 11, 4, 4, -90, 0.1), fill="#FFD85E"),
    ])))
    save("ui/icon_bath.svg", badge("ibath", TEAL, "\n".join([
        circle(86, 76, 18, "#FFFFFF", stroke="#9CD6F2", stroke_width=4),
        circle(118, 58, 13, "#FFFFFF", stroke="#9CD6F2", stroke_width=4),
        circle(146, 80, 16, "#FFFFFF", stroke="#9CD6F2", stroke_width=4),
        circle(108, 90, 20, "#FFFFFF", stroke="#9CD6F2", stroke_width=4),
        path("M44,112 L176,112 C176,150 150,166 110,166 C70,166 44,150 44,112 Z", fill="#6CC4F5", stroke="#3A93CF",
             stroke_width=6, stroke_linejoin="round"),
        rect(36, 102, 148, 18, "#FFFFFF", rx=9, stroke="#3A93CF", stroke_width=5),
        path("M72,166 L64,182 M148,166 L156,182", stroke="#3A93CF", stroke_width=8, stroke_linecap="round"),
    ])))
    save("ui/icon_nails.svg", badge("inails", PINK, "\n".join([
        paw_print(96, 122, 0.95, "#FFC2DD"),
        ellipse(58, 86, 8, 10, WHITE), ellipse(82, 64, 8, 10, WHITE), ellipse(110, 64, 8, 10, WHITE), ellipse(134, 86, 8, 10, WHITE),
        g([rect(-12, -64, 24, 128, "#C59AE8", rx=12, stroke="#8467C9", stroke_width=4),
           path("M-4,-48 L4,-44 M-4,-32 L4,-28 M-4,-16 L4,-12 M-4,0 L4,4", stroke="#8467C9", stroke_width=3, stroke_linecap="round")],
          transform="translate(150 128) rotate(35)"),
    ])))
    save("ui/icon_feeding.svg", badge("ifeed", ORANGE, "\n".join([
        g([ellipse(0, -48, 20, 26, "#D9DEE8", stroke="#9AA3B5", stroke_width=4),
           rect(-6, -24, 12, 80, "#D9DEE8", rx=6, stroke="#9AA3B5", stroke_width=4)],
          transform="translate(146 100) rotate(28)"),
        ellipse(104, 112, 62, 14, "#F7B267"),
        circle(86, 106, 10, "#A8714A"), circle(106, 102, 11, "#C48A5A"), circle(124, 108, 10, "#A8714A"),
        path("M40,116 L168,116 C164,154 140,170 104,170 C68,170 44,154 40,116 Z", fill="#FF8595", stroke="#E0566A",
             stroke_width=6, stroke_linejoin="round"),
        path(heart_path(104, 144, 28, 24), fill=WHITE, opacity=0.9),
    ])))
    save("ui/icon_checkup.svg", badge("icheck", GREEN, "\n".join([
        path("M70,52 L70,96 C70,132 140,132 140,96 L140,52", stroke="#5B6B86", stroke_width=10, stroke_linecap="round"),
        circle(70, 50, 9, "#9AA3B5"), circle(140, 50, 9, "#9AA3B5"),
        path("M105,126 L105,148 C105,172 150,176 154,146", stroke="#5B6B86", stroke_width=10, stroke_linecap="round"),
        circle(156, 134, 22, "#C8CFDD", stroke="#5B6B86", stroke_width=7),
        circle(156, 134, 10, "#8A95AA"),
        path(heart_path(84, 160, 34, 30), fill="#F0445A"),
    ])))


if __name__ == "__main__":
    build()
