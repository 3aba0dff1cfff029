"""Sprites of the interaction kit's hold-over tools, shown in the interaction demonstration:
a cotton pad, a towel, a thermometer in three colours, a wet patch, an indicator arrow and the
ring where a thermometer goes."""
import math

from common import Art, WHITE, circle, ellipse, g, line, lingrad, path, rect, save

THERMOMETER_COLOURS = {
    "pink": ("#FF9CCB", "#E266A4"),
    "blue": ("#8FD1F7", "#3A93CF"),
    "green": ("#9BE0B8", "#3FAE72"),
}


def thermometer(body, edge):
    """A stick thermometer, bulb at the bottom, in a 100 x 240 box."""
    return [
        rect(30, 12, 40, 176, body, rx=20, stroke=edge, stroke_width=5),
        rect(42, 30, 16, 150, WHITE, rx=8),
        rect(44, 110, 12, 78, "#FF6B6B", rx=6),
        circle(50, 196, 30, "#FF6B6B", stroke=edge, stroke_width=5),
        ellipse(40, 186, 8, 6, WHITE, opacity=0.6),
        g([line(60, y, 66, y, edge, 3) for y in range(44, 176, 22)]),
    ]


def build():
    puffs = [circle(100 + 52 * math.cos(a), 100 + 48 * math.sin(a), 40, WHITE, stroke="#C9D8EE", stroke_width=4)
             for a in [i * math.pi / 3 for i in range(6)]]
    save("tools/cotton.svg", Art(200, 200, puffs + [
        circle(100, 100, 58, WHITE),
        circle(84, 82, 18, "#EEF4FC"),
        circle(120, 118, 14, "#EEF4FC"),
    ]))
    stripes = [rect(22, y, 176, 12, "#FFD1E3", rx=6) for y in (60, 84)]
    save("tools/towel.svg", Art(220, 180, [
        rect(14, 40, 192, 126, "#FF8FB8", rx=26, stroke="#E2609A", stroke_width=5),
        rect(14, 20, 192, 60, "#FFB0CE", rx=26, stroke="#E2609A", stroke_width=5),
    ] + stripes + [
        path("M40,166 L40,176 M80,166 L80,176 M120,166 L120,176 M160,166 L160,176", stroke="#E2609A", stroke_width=5,
             stroke_linecap="round"),
    ]))
    for name, (body, edge) in THERMOMETER_COLOURS.items():
        save(f"tools/thermometer_{name}.svg", Art(100, 240, thermometer(body, edge)))
    drop = "M0,-26 C7,-14 18,-2 18,8 C18,18 10,26 0,26 C-10,26 -18,18 -18,8 C-18,-2 -7,-14 0,-26 Z"
    drops = [g([path(drop, fill="url(#wet_g)", stroke="#4FA7E0", stroke_width=3),
                ellipse(-6, 8, 4, 7, WHITE, opacity=0.7)], transform=f"translate({x} {y}) scale({s})")
             for x, y, s in ((50, 56, 1.1), (94, 44, 0.8), (88, 96, 1.0), (40, 104, 0.7))]
    save("tools/wet_spot.svg", Art(140, 140, [circle(70, 72, 60, "#BFE6FF", opacity=0.55)] + drops,
                                   [lingrad("wet_g", [(0, "#A8DCFF"), (1, "#5BB5F2")])]))
    save("tools/indicator_arrow.svg", Art(80, 100, [
        path("M40,92 L8,52 L26,52 L26,8 L54,8 L54,52 L72,52 Z", fill="#FFE066", stroke="#F2A100", stroke_width=5,
             stroke_linejoin="round"),
    ]))
    save("tools/thermometer_place.svg", Art(160, 160, [
        circle(80, 80, 70, "#FFF6C8", opacity=0.45),
        circle(80, 80, 64, "none", stroke="#FFC94D", stroke_width=8),
    ] + [circle(80 + 64 * math.cos(a), 80 + 64 * math.sin(a), 7, "#FFFFFF") for a in [i * math.pi / 6 for i in range(12)]]))


if __name__ == "__main__":
    build()
