"""Pictures of the food-health level 食物健康: the picnic of the feeding stage with its tray and sweets,
the three mouth backgrounds, the choice buttons, the fire, smoke, spray and sparkle particles, the
extinguisher, and the cold branch's magnifier, quilt and jigsaw. Sizes and places: assets/Sprite/FoodHealth/ART.md."""

import math

from artlib import *  # noqa: F401,F403
import langsprites
import text2path

F = "Sprite/FoodHealth/"
W, H = 1920, 1080

WOOD = "#d9a066"
WOOD_LIGHT = "#f0c890"
WOOD_DARK = BROWN
CREAM = "#fff6e6"
MINT = "#8fe3c4"
MINT_DARK = "#4fb894"
CHOC = "#8a5432"
COLA = "#6b2f22"
COLA_LIGHT = "#a2503a"
GUM = "#ff9fb4"
GUM_DARK = "#e46f8f"
THROAT = "#c4425e"
THROAT_DARK = "#962a4c"
TONGUE = "#ff7d96"
TONGUE_DARK = "#e0567a"
LIP = "#f7557a"
ICE = "#cfeeff"
ICE_MID = "#9ed8f5"
ICE_DARK = "#5aa8d8"
HOT = "#ff8a4a"
HOT_DARK = "#e0502a"


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def path_of(points, close=True):
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points)
    return d + (" Z" if close else "")


def smooth_closed(points, k=0.5):
    """A closed curve through `points` (Catmull-Rom as cubic Béziers); k rounds it (0.5 is usual)."""
    n = len(points)
    d = f"M{num(points[0][0])} {num(points[0][1])}"
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 3, p1[1] + (p2[1] - p0[1]) * k / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 3, p2[1] - (p3[1] - p1[1]) * k / 3)
        d += f" C{num(c1[0])} {num(c1[1])} {num(c2[0])} {num(c2[1])} {num(p2[0])} {num(p2[1])}"
    return d + " Z"


def blob(cx, cy, rx, ry, n=9, bump=0.08, phase=0.0):
    """A soft lumpy round shape (bushes, puffs, scoops)."""
    pts_ = []
    for i in range(n):
        a = 2 * math.pi * i / n + phase
        r = 1 + bump * math.cos(3 * a + 1.3 * phase)
        pts_.append((cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
    return smooth_closed(pts_)


def shine(svg, d, sw=8, color=WHITE, opacity=None):
    svg.path(d, stroke=color, sw=sw, opacity=opacity)


# ======================================================================================= feeding stage

def picnic_background():
    s = Svg(W, H)
    s.rect(0, 0, W, H, fill=SKY)
    s.ellipse(960, 700, 1500, 520, fill=SKY_MID)
    for x, y, k in ((230, 130, 0.8), (820, 80, 0.55), (1330, 150, 0.7), (1800, 70, 0.6)):
        cloud(s, x, y, k)
    for x, y, r in ((560, 220, 14), (1080, 230, 12), (1600, 250, 16), (70, 300, 12)):
        sparkle(s, x, y, r)
    # hills far to near
    s.path(wave_path(W, 430, 36, 1.1, H, 0.4), fill=GRASS_LIGHT, stroke=GRASS_DARK, sw=8)
    for x, y, r in ((120, 420, 34), (420, 400, 28), (1180, 392, 30), (1480, 420, 26)):
        tree(s, x, y, r)
    s.path(wave_path(W, 560, 26, 1.6, H, 2.2), fill=GRASS, stroke=GRASS_DARK, sw=8)
    # a little white fence along the middle hill
    for i in range(15):
        x = 40 + i * 64
        y = 560 + 26 * math.sin(2 * math.pi * 1.6 * x / W + 2.2) - 6
        s.path(rounded_poly([(x - 12, y), (x - 12, y - 58), (x, y - 74), (x + 12, y - 58), (x + 12, y)], 4),
               fill=WHITE, stroke=INK, sw=6)
    s.path("M20 523 Q480 515 930 512", stroke=INK, sw=20)
    s.path("M20 523 Q480 515 930 512", stroke=WHITE, sw=9)
    for x, y in ((90, 640), (300, 610), (1540, 620), (1820, 650), (980, 612)):
        grass_tuft(s, x, y, 1.1)
    for x, y, c in ((200, 655, PINK), (1000, 640, YELLOW), (1700, 640, PURPLE), (1450, 660, WHITE)):
        flower(s, x, y, 11, petal=c, stem=False)
    # bushes behind the blanket
    for cx, cy, rx, ry in ((80, 690, 150, 80), (1880, 700, 170, 90), (1090, 690, 120, 56)):
        s.path(blob(cx, cy, rx, ry, 11, 0.07, 0.3), fill=GRASS_DARK, stroke=INK, sw=8)
        s.path(blob(cx - rx * 0.15, cy - ry * 0.2, rx * 0.55, ry * 0.45, 9, 0.06, 1.0), fill="#55b348")
    # the checked picnic blanket in perspective
    tl, tr, br, bl = (150, 712), (1770, 712), (2180, 1110), (-260, 1110)
    cols, rows = 14, 6
    ys = [0]
    acc = 0
    for j in range(rows):
        acc += 1 + j * 0.25
        ys.append(acc)
    ys = [v / acc for v in ys]

    def at(u, v):
        return lerp(lerp(tl, tr, u), lerp(bl, br, u), v)
    s.path(path_of([(tl[0] - 4, tl[1] + 14), (tr[0] + 4, tr[1] + 14), br, bl]), fill=GRASS_DARK, opacity=0.5)
    s.path(path_of([tl, tr, br, bl]), fill=WHITE)
    for i in range(cols):
        for j in range(rows):
            a, b = i % 2 == 0, j % 2 == 0
            if not (a or b):
                continue
            c = RED if a and b else "#ffb0b0"
            p = [at(i / cols, ys[j]), at((i + 1) / cols, ys[j]), at((i + 1) / cols, ys[j + 1]), at(i / cols, ys[j + 1])]
            s.path(path_of(p), fill=c)
    # a few white stitches on the red rows to keep it soft
    s.path(path_of([tl, tr, br, bl]), stroke=INK, sw=10)
    # a wicker basket at the far left of the blanket
    bx, by = 130, 790
    s.ellipse(bx, by + 88, 120, 24, fill=INK, fill_opacity="0.2")
    s.path(f"M{bx - 78} {by - 20} Q{bx} {by - 150} {bx + 78} {by - 20}", stroke=INK, sw=26)
    s.path(f"M{bx - 78} {by - 20} Q{bx} {by - 150} {bx + 78} {by - 20}", stroke=WOOD, sw=12)
    s.path(rounded_poly([(bx - 110, by - 30), (bx + 110, by - 30), (bx + 90, by + 84), (bx - 90, by + 84)], 18),
           fill=WOOD, stroke=INK, sw=10)
    for k in range(1, 4):
        y = by - 30 + k * 28
        s.path(f"M{bx - 108 + k * 5} {y} L{bx + 108 - k * 5} {y}", stroke=WOOD_DARK, sw=5)
    for k in range(-3, 4):
        s.path(f"M{bx + k * 28} {by - 28} L{bx + k * 24} {by + 82}", stroke=WOOD_DARK, sw=4)
    s.path(rounded_poly([(bx - 122, by - 48), (bx + 122, by - 48), (bx + 122, by - 22), (bx - 122, by - 22)], 10),
           fill=WOOD_LIGHT, stroke=INK, sw=8)
    # a napkin with a red check peeking out
    s.path(f"M{bx - 60} {by - 48} Q{bx - 40} {by - 92} {bx - 8} {by - 60} Q{bx + 20} {by - 96} {bx + 44} {by - 48} Z",
           fill=WHITE, stroke=INK, sw=7)
    # a juice-free jug of water at the right of the blanket
    jx, jy = 1790, 860
    s.ellipse(jx, jy + 92, 80, 16, fill=INK, fill_opacity="0.2")
    s.path(f"M{jx + 40} {jy - 40} C{jx + 110} {jy - 40} {jx + 110} {jy + 50} {jx + 44} {jy + 50}", stroke=INK, sw=30)
    s.path(f"M{jx + 40} {jy - 40} C{jx + 110} {jy - 40} {jx + 110} {jy + 50} {jx + 44} {jy + 50}", stroke=WHITE, sw=12)
    s.path(rounded_poly([(jx - 56, jy - 80), (jx + 50, jy - 80), (jx + 62, jy + 92), (jx - 66, jy + 92)], 18),
           fill=SKY_LIGHT, stroke=INK, sw=10)
    s.path(rounded_poly([(jx - 58, jy - 10), (jx + 54, jy - 10), (jx + 60, jy + 86), (jx - 62, jy + 86)], 14),
           fill=SKY, opacity=0.9)
    s.path(f"M{jx - 36} {jy - 56} L{jx - 40} {jy + 60}", stroke=WHITE, sw=10)
    return s.save(F + "野餐背景")


def tray():
    s = Svg(780, 190)
    s.ellipse(390, 160, 370, 26, fill=INK, fill_opacity="0.22")
    outer = [(20, 70), (760, 70), (730, 168), (50, 168)]
    s.path(rounded_poly(outer, 28), fill=WOOD_DARK, stroke=INK, sw=10)
    top = [(24, 52), (756, 52), (728, 150), (52, 150)]
    s.path(rounded_poly(top, 26), fill=WOOD, stroke=INK, sw=10)
    inner = [(70, 66), (710, 66), (690, 134), (90, 134)]
    s.path(rounded_poly(inner, 18), fill=WOOD_LIGHT)
    for x0 in (170, 330, 490, 600):
        s.path(f"M{x0} 80 Q{x0 + 40} 76 {x0 + 80} 82", stroke=WOOD, sw=5)
    s.path("M100 74 L240 74", stroke=WHITE, sw=7, opacity=0.7)
    # handles
    for side in (-1, 1):
        cx = 390 + side * 348
        s.path(rounded_poly([(cx - 26, 84), (cx + 26, 84), (cx + 20, 118), (cx - 20, 118)], 10), fill=INK)
    return s.save(F + "托盘")


def cake():
    s = Svg(170, 160)
    s.ellipse(85, 146, 72, 10, fill=INK, fill_opacity="0.2")
    # a wedge seen from the front: the cut face is a trapezoid, the back an arc
    body = "M14 70 L100 38 L158 66 L158 132 Q100 150 14 134 Z"
    s.path(body, fill="#ffe08a", stroke=INK, sw=10)
    s.path("M14 70 L100 38 L158 66 L158 88 Q100 110 14 92 Z", fill=WHITE)
    s.path("M16 104 Q90 118 156 100 L156 112 Q90 130 16 116 Z", fill=PINK)
    # the round outer side, frosted
    s.path("M100 38 L158 66 L158 132 Q130 141 100 143 Z", fill=CREAM)
    s.path("M100 96 Q130 100 158 92 L158 106 Q130 114 100 110 Z", fill=PINK_LIGHT)
    s.path("M100 40 L100 143", stroke=INK, sw=6)
    # cream blobs along the top
    s.path(body, stroke=INK, sw=10)
    blobs = ((28, 66), (50, 57), (72, 49), (124, 50), (146, 61))
    for x, y in blobs:
        s.circle(x, y, 13, fill=INK, stroke=INK, sw=10)
    for x, y in blobs:
        s.circle(x, y, 13, fill=WHITE)
    for x, y in blobs:
        s.path(f"M{x - 6} {y - 3} Q{x - 3} {y - 8} {x + 2} {y - 8}", stroke=PINK_LIGHT, sw=4)
    # the strawberry
    s.path("M78 36 C60 12, 86 -2, 100 12 C114 -2, 140 12, 122 36 C112 50, 88 50, 78 36 Z", fill=RED, stroke=INK, sw=8)
    s.path("M92 8 L100 16 L108 8 L112 16", stroke=GRASS_DARK, sw=6)
    for x, y in ((92, 26), (108, 24), (100, 36), (114, 34)):
        s.circle(x, y, 2.6, fill=YELLOW_LIGHT)
    for x, y in ((36, 124), (74, 128)):
        s.circle(x, y, 5, fill=YELLOW_DARK, opacity=0.45)
    return s.save(F + "蛋糕")


def lollipop():
    s = Svg(150, 190)
    s.ellipse(75, 182, 30, 6, fill=INK, fill_opacity="0.2")
    s.rect(66, 100, 18, 82, rx=9, fill=WHITE, stroke=INK, sw=8)
    cx, cy, r = 75, 70, 62
    s.circle(cx, cy, r, fill=PINK, stroke=INK, sw=10)
    # the swirl: a spiral band
    d = []
    for i in range(0, 241):
        t = i / 240
        a = t * 4.2 * math.pi
        rr = 4 + t * (r - 12)
        d.append(("M" if i == 0 else "L") + f"{num(cx + rr * math.cos(a))} {num(cy + rr * math.sin(a))}")
    s.path("".join(d), stroke=WHITE, sw=11)
    s.path("".join(d), stroke=YELLOW, sw=5)
    s.path(arc_path(cx, cy, r - 14, 200, 250), stroke=WHITE, sw=9, opacity=0.85)
    # ribbon bow at the stick
    s.path("M75 118 L48 104 L50 134 Z", fill=SKY_DEEP, stroke=INK, sw=6)
    s.path("M75 118 L102 104 L100 134 Z", fill=SKY_DEEP, stroke=INK, sw=6)
    s.circle(75, 118, 8, fill=SKY, stroke=INK, sw=6)
    return s.save(F + "糖果")


def ice_cream():
    s = Svg(130, 200)
    s.ellipse(65, 192, 26, 6, fill=INK, fill_opacity="0.2")
    cone = [(20, 104), (110, 104), (65, 192)]
    s.path(rounded_poly(cone, 10), fill=WOOD, stroke=INK, sw=9)
    for k in range(1, 4):
        s.path(f"M{20 + k * 20} 106 L{65 + k * 6} {192 - (4 - k) * 4 - 20 + k * 2}", stroke=WOOD_DARK, sw=4)
        s.path(f"M{110 - k * 20} 106 L{65 - k * 6} {192 - (4 - k) * 4 - 20 + k * 2}", stroke=WOOD_DARK, sw=4)
    s.path(rounded_poly(cone, 10), stroke=INK, sw=9)
    # two scoops: mint below, strawberry on top, with drips
    s.path("M12 104 C6 70, 40 60, 65 66 C92 60, 124 70, 118 104 C108 112, 100 100, 92 112 C84 122, 76 104, 66 110"
           " C54 118, 46 104, 36 110 C26 116, 18 108, 12 104 Z", fill=MINT, stroke=INK, sw=9)
    for x, y in ((38, 84), (76, 80), (96, 94)):
        s.circle(x, y, 3.5, fill=CHOC)
    s.path(blob(65, 52, 42, 36, 9, 0.07, 0.4), fill=PINK, stroke=INK, sw=9)
    s.path(arc_path(65, 52, 28, 200, 250), stroke=PINK_LIGHT, sw=8)
    s.circle(66, 14, 11, fill=RED, stroke=INK, sw=7)
    s.path("M66 4 Q70 -2 80 2", stroke=INK, sw=4)
    s.circle(62, 11, 3, fill=WHITE)
    return s.save(F + "冰淇淋")


def donut():
    s = Svg(170, 130)
    s.ellipse(85, 118, 72, 10, fill=INK, fill_opacity="0.2")
    s.ellipse(85, 70, 76, 46, fill="#e8a85c", stroke=INK, sw=10)
    icing = []
    for i in range(24):
        a = 2 * math.pi * i / 24
        r = 1 + 0.06 * math.sin(5 * a) + (0.1 if i % 5 == 2 and math.sin(a) > 0 else 0)
        icing.append((85 + 66 * r * math.cos(a), 62 + 38 * r * math.sin(a)))
    s.path(smooth_closed(icing), fill="#ff9fc4", stroke=INK, sw=8)
    s.ellipse(85, 64, 22, 12, fill="#e8a85c", stroke=INK, sw=8)
    s.path("M88 76 Q72 74 66 66", stroke="#c98440", sw=5)
    cols = [WHITE, YELLOW, SKY_DEEP, GRASS, PURPLE, WHITE]
    spots = [(40, 50, 20), (58, 36, -30), (108, 36, 40), (128, 52, -10), (124, 76, 30), (46, 78, 60), (84, 90, -40),
             (100, 88, 10), (72, 40, 80), (144, 66, 70), (28, 66, -60)]
    for k, (x, y, a) in enumerate(spots):
        dx, dy = 6 * math.cos(math.radians(a)), 6 * math.sin(math.radians(a))
        s.path(f"M{num(x - dx)} {num(y - dy)} L{num(x + dx)} {num(y + dy)}", stroke=cols[k % len(cols)], sw=5)
    s.path(arc_path(85, 62, 48, 205, 235), stroke=WHITE, sw=6, opacity=0.8)
    return s.save(F + "甜甜圈")


def cola():
    s = Svg(110, 210)
    s.ellipse(55, 202, 40, 7, fill=INK, fill_opacity="0.2")
    # a contour bottle: neck, shoulders, waist, round bottom
    d = ("M44 22 L66 22 L68 50 C70 62, 90 70, 92 96 C94 116, 82 124, 84 140 C86 156, 96 166, 94 184"
         " Q92 198 55 198 Q18 198 16 184 C14 166, 24 156, 26 140 C28 124, 16 116, 18 96 C20 70, 40 62, 42 50 Z")
    s.path(d, fill=COLA, stroke=INK, sw=9)
    s.path("M30 80 C26 96, 26 110, 30 124", stroke=COLA_LIGHT, sw=7)
    # label
    s.path("M22 112 Q55 106 88 112 L86 150 Q55 144 24 150 Z", fill=RED, stroke=INK, sw=6)
    s.path("M26 136 C44 118, 64 140, 84 124", stroke=WHITE, sw=6)
    # cap
    s.rect(38, 8, 34, 18, rx=5, fill=RED, stroke=INK, sw=7)
    for x in (46, 55, 64):
        s.path(f"M{x} 11 L{x} 23", stroke=RED_DARK, sw=3)
    s.path("M36 168 Q38 186 50 190", stroke=WHITE, sw=6, opacity=0.6)
    s.path("M50 32 L48 52", stroke=WHITE, sw=5, opacity=0.6)
    for x, y, r in ((62, 72, 4), (70, 90, 3), (40, 170, 3.5), (70, 176, 3)):
        s.circle(x, y, r, fill=COLA_LIGHT)
    return s.save(F + "可乐")


# ======================================================================================= mouth stage

def mouth_base(s, pal):
    """The open mouth seen from inside: throat, palate, gums with small teeth top and bottom, the
    tongue, and round lips along the screen's edge. `pal` maps the part names to colours."""
    s.rect(0, 0, W, H, fill=pal["throat_dark"])
    s.path(blob(960, 520, 760, 400, 14, 0.03, 0.2), fill=pal["throat"])
    s.ellipse(960, 560, 260, 200, fill=pal["throat_dark"])
    s.path("M960 300 C900 300, 890 380, 930 420 C950 440, 970 440, 990 420 C1030 380, 1020 300, 960 300 Z",
           fill=pal["tongue"], stroke=INK, sw=8)  # the uvula
    # upper gum with teeth
    s.path("M-20 -20 L1940 -20 L1940 150 C1600 260, 320 260, -20 150 Z", fill=pal["gum"], stroke=INK, sw=10)
    for i in range(9):
        x = 180 + i * 195
        y = 170 + 40 * math.sin(math.pi * (i + 0.5) / 9)
        s.path(rounded_poly([(x - 70, y - 40), (x + 70, y - 40), (x + 62, y + 44), (x - 62, y + 44)], 34),
               fill=pal["tooth"], stroke=INK, sw=9)
        s.path(f"M{x - 40} {y - 8} Q{x - 40} {y + 22} {x - 28} {y + 30}", stroke=WHITE, sw=7, opacity=0.8)
    # the tongue across the bottom
    s.path("M120 1100 C140 820, 520 720, 960 730 C1400 720, 1780 820, 1800 1100 Z", fill=pal["tongue"], stroke=INK,
           sw=10)
    s.path("M960 760 Q950 900 960 1100", stroke=pal["tongue_dark"], sw=10)
    for x, y in ((640, 860), (760, 940), (1180, 880), (1300, 960), (560, 990), (1400, 1020)):
        s.circle(x, y, 9, fill=pal["tongue_dark"], opacity=0.6)
    # lower gum with teeth, in front of the tongue's sides
    s.path("M-20 1100 L-20 900 C300 780, 380 1000, 300 1100 Z", fill=pal["gum"], stroke=INK, sw=10)
    s.path("M1940 1100 L1940 900 C1620 780, 1540 1000, 1620 1100 Z", fill=pal["gum"], stroke=INK, sw=10)
    for x, y, a in ((70, 880, 16), (200, 870, 8), (1720, 870, -8), (1850, 880, -16)):
        g = Svg(1, 1)
        g.path(rounded_poly([(-60, -40), (60, -40), (54, 44), (-54, 44)], 30), fill=pal["tooth"], stroke=INK, sw=9)
        s.group(g, transform=f"translate({x} {y}) rotate({a})")
    # the lips: a thick round band round the edges
    # (the inner edge runs the other way round, so that it cuts a hole)
    s.path("M0 0 L1920 0 L1920 1080 L0 1080 Z M60 140 L60 940 C60 1040, 300 1052, 960 1052 C1620 1052, 1860 1040,"
           " 1860 940 L1860 140 C1860 40, 1620 28, 960 28 C300 28, 60 40, 60 140 Z", fill=pal["lip"])
    s.path("M60 140 C60 40, 300 28, 960 28 C1620 28, 1860 40, 1860 140 L1860 940 C1860 1040, 1620 1052, 960 1052"
           " C300 1052, 60 1040, 60 940 Z", stroke=INK, sw=12)


NORMAL = {"throat": THROAT, "throat_dark": THROAT_DARK, "tongue": TONGUE, "tongue_dark": TONGUE_DARK,
          "gum": GUM, "tooth": WHITE, "lip": LIP}
BURNING = {"throat": "#e8502e", "throat_dark": "#a82a1c", "tongue": "#ff8a5a", "tongue_dark": "#e05a2a",
           "gum": "#ff9a70", "tooth": "#fff0d8", "lip": "#ff5a3c"}
FROZEN = {"throat": "#6f9fd8", "throat_dark": "#3f6aa8", "tongue": "#b9d8f5", "tongue_dark": "#86b4e0",
          "gum": "#c6e2fa", "tooth": "#f4fbff", "lip": "#8cc4ee"}


def mouth_normal():
    s = Svg(W, H)
    mouth_base(s, NORMAL)
    return s.save(F + "口腔背景")


def flame_shape(cx, by, w, h, lean=0.0):
    """A flame tongue standing on (cx, by), w wide and h tall, its tip leaning by `lean` x h."""
    tx = cx + lean * h
    return (f"M{num(cx)} {num(by)} C{num(cx - w * 0.62)} {num(by)}, {num(cx - w * 0.6)} {num(by - h * 0.45)}, "
            f"{num(cx - w * 0.22)} {num(by - h * 0.62)} C{num(cx - w * 0.1)} {num(by - h * 0.75)}, "
            f"{num(tx - w * 0.08)} {num(by - h * 0.88)}, {num(tx)} {num(by - h)} C{num(tx + w * 0.2)} "
            f"{num(by - h * 0.8)}, {num(cx + w * 0.6)} {num(by - h * 0.55)}, {num(cx + w * 0.52)} {num(by - h * 0.28)} "
            f"C{num(cx + w * 0.46)} {num(by - h * 0.05)}, {num(cx + w * 0.3)} {num(by)}, {num(cx)} {num(by)} Z")


def mouth_hot():
    s = Svg(W, H)
    mouth_base(s, BURNING)
    # heat waves rising from the tongue and little flames licking along the gums
    for i, x in enumerate((420, 700, 1220, 1500)):
        d = f"M{x} 700"
        for k in range(6):
            d += f" q{(-1) ** (k + i) * 30} -40 0 -80"
        s.path(d, stroke="#ffd27a", sw=8, opacity=0.5)
    for x, by, w, h, ln in ((330, 1060, 90, 140, -0.1), (470, 1070, 70, 110, 0.1), (1450, 1070, 70, 110, -0.1),
                            (1590, 1060, 90, 140, 0.12), (960, 1070, 80, 120, 0.0)):
        s.path(flame_shape(x, by, w, h, ln), fill=ORANGE, stroke=INK, sw=8)
        s.path(flame_shape(x, by - 6, w * 0.5, h * 0.55, ln), fill=YELLOW)
    for x, y, r in ((560, 420, 12), (1380, 380, 14), (760, 300, 10), (1180, 560, 10), (300, 560, 12),
                    (1640, 600, 12)):
        sparkle(s, x, y, r, fill=YELLOW_LIGHT)
    return s.save(F + "热口腔背景")


def snowflake(svg, cx, cy, r, color=WHITE, sw=6):
    d = ""
    for i in range(6):
        a = math.radians(i * 60 - 90)
        ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
        d += f"M{num(cx)} {num(cy)} L{num(ex)} {num(ey)} "
        for side in (-1, 1):
            b = a + side * math.radians(40)
            mx, my = cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a)
            d += f"M{num(mx)} {num(my)} L{num(mx + r * 0.3 * math.cos(b))} {num(my + r * 0.3 * math.sin(b))} "
    svg.path(d, stroke=INK, sw=sw + 6)
    svg.path(d, stroke=color, sw=sw)


def mouth_cold():
    s = Svg(W, H)
    mouth_base(s, FROZEN)
    # icicles hanging from the upper teeth
    for i in range(9):
        x = 180 + i * 195
        y = 214 + 40 * math.sin(math.pi * (i + 0.5) / 9)
        for dx, L in ((-36, 60 + 10 * (i % 3)), (30, 40 + 14 * ((i + 1) % 3))):
            s.path(rounded_poly([(x + dx - 16, y - 4), (x + dx + 16, y - 4), (x + dx + 2, y + L)], 5), fill=ICE,
                   stroke=INK, sw=6)
    # frost on the tongue and snow heaps
    for cx, cy, rx, ry in ((420, 990, 190, 60), (1500, 990, 190, 60), (960, 1030, 260, 50)):
        s.path(blob(cx, cy, rx, ry, 11, 0.1, 0.7), fill=WHITE, stroke=INK, sw=8)
        s.path(blob(cx - rx * 0.2, cy - ry * 0.25, rx * 0.5, ry * 0.35, 9, 0.06, 0.2), fill=ICE)
    # ice blocks to look behind
    for x, y, w_, h_, a in ((300, 660, 150, 120, -8), (1640, 640, 160, 124, 10), (700, 760, 120, 96, 6),
                            (1250, 770, 130, 100, -6)):
        g = Svg(1, 1)
        g.path(rounded_poly([(-w_ / 2, -h_ / 2), (w_ / 2, -h_ / 2), (w_ / 2, h_ / 2), (-w_ / 2, h_ / 2)], 18),
               fill=ICE_MID, stroke=INK, sw=8)
        g.path(f"M{num(-w_ / 2 + 22)} {num(-h_ / 2 + 22)} L{num(-w_ / 2 + 22)} {num(h_ / 2 - 30)}", stroke=WHITE, sw=9)
        g.path(f"M{num(-w_ / 2 + 22)} {num(-h_ / 2 + 20)} L{num(w_ / 2 - 40)} {num(-h_ / 2 + 20)}", stroke=WHITE, sw=9)
        s.group(g, transform=f"translate({x} {y}) rotate({a})")
    for x, y, r in ((520, 380, 30), (1420, 360, 34), (820, 560, 22), (1130, 330, 24), (260, 460, 24),
                    (1700, 460, 26), (960, 640, 18), (620, 260, 18)):
        snowflake(s, x, y, r)
    return s.save(F + "冷口腔背景")


# ======================================================================================= hot branch

def flame_particle():
    s = Svg(96, 128)
    s.path(flame_shape(48, 122, 80, 116, 0.04), fill=ORANGE, stroke=INK, sw=7)
    s.path(flame_shape(48, 116, 50, 74, 0.02), fill=YELLOW)
    s.path(flame_shape(48, 112, 22, 34, 0.0), fill=YELLOW_LIGHT)
    return s.save(F + "火焰粒子")


def soft_disc(s, cx, cy, r, colour, opacity, gid):
    """A round puff whose edge melts away: a radial gradient from `opacity` at the centre to clear."""
    s.raw(f'<defs><radialGradient id="{gid}" cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" '
          f'gradientUnits="userSpaceOnUse">'
          f'<stop offset="0" stop-color="{colour}" stop-opacity="{opacity}"/>'
          f'<stop offset="0.55" stop-color="{colour}" stop-opacity="{opacity * 0.6:.3f}"/>'
          f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient></defs>')
    s.circle(cx, cy, r, fill=f"url(#{gid})")


def smoke_particle():
    # A soft grey puff; the system grows it and fades it out, so many of them make a rising plume.
    s = Svg(128, 128)
    soft_disc(s, 64, 64, 62, "#9aa6b6", 0.85, "smoke")
    soft_disc(s, 54, 54, 34, "#d5dce6", 0.6, "smokelight")
    return s.save(F + "烟雾粒子")


def mist_particle():
    s = Svg(128, 128)
    soft_disc(s, 64, 64, 62, "#cfeaff", 0.9, "mist")
    soft_disc(s, 64, 64, 30, WHITE, 0.9, "mistcore")
    return s.save(F + "雾粒子")


def sparkle_particle():
    # A warm glow with a slim four-pointed twinkle in it.
    s = Svg(96, 96)
    soft_disc(s, 48, 48, 46, "#fff1b8", 0.85, "glow")
    pts = []
    for i in range(8):
        a = math.radians(i * 45 - 90)
        r = 40 if i % 2 == 0 else 7
        pts.append((48 + r * math.cos(a), 48 + r * math.sin(a)))
    s.polygon(pts, fill=WHITE, fill_opacity="0.95")
    return s.save(F + "闪光粒子")


def extinguisher():
    s = Svg(220, 330)
    s.ellipse(118, 318, 70, 10, fill=INK, fill_opacity="0.22")
    # the hose from the valve over to the horn on the left
    hose = "M150 70 C190 70, 196 130, 150 140 C100 150, 70 130, 66 96"
    s.path(hose, stroke=INK, sw=26)
    s.path(hose, stroke="#3a3f4a", sw=12)
    # the body
    s.rect(62, 96, 116, 222, rx=46, fill=RED, stroke=INK, sw=10)
    s.path("M84 130 L84 290", stroke="#ff9a9a", sw=12)
    s.rect(66, 180, 108, 70, fill=WHITE)
    s.rect(62, 180, 116, 70, stroke=INK, sw=6)
    s.path("M124 192 C138 212, 142 222, 142 230 A18 18 0 0 1 106 230 C106 222, 110 212, 124 192 Z", fill=SKY_DEEP,
           stroke=INK, sw=5)
    s.rect(62, 96, 116, 222, rx=46, stroke=INK, sw=10)
    # valve, gauge and lever
    s.rect(100, 66, 40, 36, rx=8, fill=GREY, stroke=INK, sw=8)
    s.circle(150, 118, 15, fill=WHITE, stroke=INK, sw=6)
    s.path("M150 118 L158 110", stroke=RED, sw=4)
    s.path(rounded_poly([(96, 58), (170, 40), (176, 52), (104, 72)], 6), fill=GREY_DARK, stroke=INK, sw=7)
    s.path(rounded_poly([(100, 72), (60, 84), (64, 94), (104, 86)], 6), fill=GREY, stroke=INK, sw=7)
    # the horn, its mouth at (14, 60)
    horn = [(70, 98), (58, 86), (14, 40), (8, 80)]
    s.path(rounded_poly([(72, 104), (54, 80), (10, 40), (8, 84)], 8), fill="#3a3f4a", stroke=INK, sw=8)
    s.ellipse(14, 62, 9, 24, fill="#6b7280", stroke=INK, sw=6)
    del horn
    return s.save(F + "灭火器")


def done_badge():
    s = Svg(110, 110)
    s.circle(55, 60, 46, fill=GRASS_DARK)
    s.circle(55, 54, 46, fill=GRASS, stroke=INK, sw=8)
    tick(s, 55, 54, 48)
    return s.save(F + "完成勾")


# ---- the choice buttons (language pictures) ----

def steaming_bowl(s, cx, cy, k=1.0):
    for dx in (-28, 0, 28):
        d = f"M{num(cx + dx * k)} {num(cy - 30 * k)} q{num(-14 * k)} {num(-18 * k)} 0 {num(-36 * k)} q{num(14 * k)} {num(-18 * k)} 0 {num(-36 * k)}"
        s.path(d, stroke=INK, sw=16 * k)
        s.path(d, stroke=ORANGE, sw=8 * k)
    # noodles heaped over the rim, chopsticks
    s.path(f"M{num(cx - 70 * k)} {num(cy - 6 * k)} Q{num(cx)} {num(cy - 56 * k)} {num(cx + 70 * k)} {num(cy - 6 * k)} Z",
           fill=YELLOW_LIGHT, stroke=INK, sw=7 * k)
    for dx in (-40, -14, 12, 38):
        s.path(f"M{num(cx + dx * k)} {num(cy - 10 * k)} q{num(10 * k)} {num(-18 * k)} {num(20 * k)} {num(-4 * k)}",
               stroke=YELLOW_DARK, sw=4 * k)
    s.path(f"M{num(cx + 30 * k)} {num(cy - 30 * k)} L{num(cx + 92 * k)} {num(cy - 92 * k)} M{num(cx + 44 * k)} "
           f"{num(cy - 24 * k)} L{num(cx + 104 * k)} {num(cy - 80 * k)}", stroke=INK, sw=14 * k)
    s.path(f"M{num(cx + 30 * k)} {num(cy - 30 * k)} L{num(cx + 92 * k)} {num(cy - 92 * k)} M{num(cx + 44 * k)} "
           f"{num(cy - 24 * k)} L{num(cx + 104 * k)} {num(cy - 80 * k)}", stroke=WOOD, sw=6 * k)
    s.path(f"M{num(cx - 82 * k)} {num(cy - 8 * k)} L{num(cx + 82 * k)} {num(cy - 8 * k)} C{num(cx + 78 * k)} "
           f"{num(cy + 50 * k)}, {num(cx + 40 * k)} {num(cy + 62 * k)}, {num(cx)} {num(cy + 62 * k)} C{num(cx - 40 * k)} "
           f"{num(cy + 62 * k)}, {num(cx - 78 * k)} {num(cy + 50 * k)}, {num(cx - 82 * k)} {num(cy - 8 * k)} Z",
           fill=WHITE, stroke=INK, sw=8 * k)
    s.path(f"M{num(cx - 60 * k)} {num(cy + 14 * k)} L{num(cx + 60 * k)} {num(cy + 14 * k)}", stroke=RED, sw=8 * k)
    s.rect(cx - 30 * k, cy + 58 * k, 60 * k, 14 * k, rx=6 * k, fill=WHITE, stroke=INK, sw=6 * k)


def ice_lolly(s, cx, cy, k=1.0):
    for x, y, a in ((cx - 62 * k, cy + 40 * k, -12), (cx + 56 * k, cy + 44 * k, 10)):
        g = Svg(1, 1)
        g.path(rounded_poly([(-26 * k, -24 * k), (26 * k, -24 * k), (26 * k, 24 * k), (-26 * k, 24 * k)], 10 * k),
               fill=ICE_MID, stroke=INK, sw=6 * k)
        g.path(f"M{num(-14 * k)} {num(-12 * k)} L{num(-14 * k)} {num(8 * k)}", stroke=WHITE, sw=6 * k)
        s.group(g, transform=f"translate({num(x)} {num(y)}) rotate({a})")
    s.rect(cx - 9 * k, cy + 20 * k, 18 * k, 52 * k, rx=8 * k, fill=WOOD_LIGHT, stroke=INK, sw=6 * k)
    s.rect(cx - 36 * k, cy - 76 * k, 72 * k, 104 * k, rx=34 * k, fill=SKY, stroke=INK, sw=8 * k)
    s.path(f"M{num(cx - 36 * k)} {num(cy - 30 * k)} Q{num(cx)} {num(cy - 46 * k)} {num(cx + 36 * k)} {num(cy - 30 * k)} "
           f"L{num(cx + 36 * k)} {num(cy - 42 * k)} A{num(34 * k)} {num(34 * k)} 0 0 0 {num(cx - 36 * k)} {num(cy - 42 * k)} Z",
           fill=PINK)
    s.rect(cx - 36 * k, cy - 76 * k, 72 * k, 104 * k, rx=34 * k, stroke=INK, sw=8 * k)
    s.path(f"M{num(cx - 20 * k)} {num(cy - 20 * k)} L{num(cx - 20 * k)} {num(cy + 8 * k)}", stroke=WHITE, sw=8 * k)


def choice_buttons(reg):
    def card(face, dark, light, icon, cn, en):
        def draw(s, lang):
            w, h = s.w, s.h
            shadowed_rect(s, 8, 8, w - 16, h - 30, 44, face, dark, light, drop=14)
            s.circle(110, 8 + (h - 30) / 2, 82, fill=WHITE, stroke=INK, sw=8)
            icon(s, 110, 8 + (h - 30) / 2 + 8, 0.74)
            text = cn if lang == "cn" else en
            if lang == "cn":
                langsprites.words(s, text, 296, 8 + (h - 30) / 2 + 30, 78, 168, ow=16, shadow=INK_DARK)
            else:
                lines = text.split(" ")
                langsprites.words(s, lines[0], 296, 8 + (h - 30) / 2 - 6, 62, 170, ow=14, shadow=INK_DARK)
                langsprites.words(s, lines[1], 296, 8 + (h - 30) / 2 + 62, 62, 170, ow=14, shadow=INK_DARK)
        return draw
    langsprites.pair(reg, "热食品", "food-health choice panel: the hot-food button 热食品 (热食品 / Hot food)",
                     card(ORANGE, ORANGE_DARK, "#ffd0a0", steaming_bowl, "热食品", "Hot food"), 400, 250)
    langsprites.pair(reg, "冷食品", "food-health choice panel: the cold-food button 冷食品 (冷食品 / Cold food)",
                     card(SKY_DEEP, BLUE_DARK, "#a9d3f5", ice_lolly, "冷食品", "Cold food"), 400, 250)


# ======================================================================================= cold branch

def magnifier():
    s = Svg(280, 300)
    cx, cy, r = 115, 115, 92
    handle = f"M{cx + 70} {cy + 70} L{cx + 140} {cy + 150}"
    s.path(handle, stroke=INK, sw=58)
    s.path(handle, stroke=WOOD_DARK, sw=38)
    s.path(f"M{cx + 96} {cy + 100} L{cx + 136} {cy + 146}", stroke=WOOD, sw=16)
    s.circle(cx, cy, r + 16, fill=YELLOW, stroke=INK, sw=10)
    s.circle(cx, cy, r - 4, fill=WHITE, stroke=INK, sw=8)
    s.circle(cx, cy, r - 8, fill=SKY, fill_opacity="0.45")
    s.path(arc_path(cx, cy, r - 30, 195, 255), stroke=WHITE, sw=16)
    s.circle(cx + 40, cy + 42, 8, fill=WHITE, opacity=0.8)
    s.path(arc_path(cx, cy, r + 8, 200, 250), stroke=YELLOW_LIGHT, sw=6)
    return s.save(F + "放大镜")


PATCH = [YELLOW_LIGHT, PINK_LIGHT, "#bfe6ff", "#b8f0c0", "#e0d0ff", "#ffd8b0", "#bfe6ff", "#ffe0ec", "#fff2a8"]
PATCH_DARK = [YELLOW, PINK, SKY_DEEP, GRASS, PURPLE, ORANGE, BLUE, PINK_DARK, YELLOW_DARK]
MOTIF = ["heart", "star", "flower", "moon", "sun", "heart", "star", "flower", "cloud"]


def heart_path(cx, cy, r):
    return (f"M{num(cx)} {num(cy + r * 0.9)} C{num(cx - r * 1.3)} {num(cy + r * 0.1)}, {num(cx - r * 0.9)} "
            f"{num(cy - r * 0.95)}, {num(cx)} {num(cy - r * 0.35)} C{num(cx + r * 0.9)} {num(cy - r * 0.95)}, "
            f"{num(cx + r * 1.3)} {num(cy + r * 0.1)}, {num(cx)} {num(cy + r * 0.9)} Z")


def motif(svg, kind, cx, cy, r, color, sw=5):
    if kind == "heart":
        svg.path(heart_path(cx, cy, r), fill=color, stroke=INK, sw=sw)
    elif kind == "star":
        star(svg, cx, cy, r, fill=color, sw=sw, shine=False)
    elif kind == "flower":
        flower(svg, cx, cy, r * 0.75, petal=color, centre=YELLOW, stem=False)
    elif kind == "moon":
        # a fat crescent: 240 degrees of the outer circle, back along a circle further right
        p = [(cx + r * math.cos(math.radians(-60 - 240 * i / 20)), cy + r * math.sin(math.radians(-60 - 240 * i / 20)))
             for i in range(21)]
        ic, ir = cx + 0.75 * r, 0.901 * r
        a0 = math.degrees(math.atan2(0.866, -0.25))
        p += [(ic + ir * math.cos(math.radians(a0 + (360 - 2 * a0) * i / 16)),
               cy + ir * math.sin(math.radians(a0 + (360 - 2 * a0) * i / 16))) for i in range(1, 16)]
        svg.path(path_of([(x - r * 0.2, y) for x, y in p]), fill=color, stroke=INK, sw=sw)
    elif kind == "sun":
        for i in range(8):
            a = math.radians(i * 45)
            svg.path(f"M{num(cx + r * 0.7 * math.cos(a))} {num(cy + r * 0.7 * math.sin(a))} L{num(cx + r * math.cos(a))} "
                     f"{num(cy + r * math.sin(a))}", stroke=INK, sw=sw + 1)
        svg.circle(cx, cy, r * 0.55, fill=color, stroke=INK, sw=sw)
    elif kind == "cloud":
        svg.path(f"M{num(cx - r)} {num(cy + r * 0.4)} A{num(r * 0.4)} {num(r * 0.4)} 0 0 1 {num(cx - r * 0.5)} "
                 f"{num(cy - r * 0.2)} A{num(r * 0.5)} {num(r * 0.5)} 0 0 1 {num(cx + r * 0.4)} {num(cy - r * 0.3)} "
                 f"A{num(r * 0.45)} {num(r * 0.45)} 0 0 1 {num(cx + r)} {num(cy + r * 0.4)} Z", fill=WHITE, stroke=INK,
                 sw=sw)


def dots(svg, cx, cy, color, spread=36):
    for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        svg.circle(cx + dx * spread, cy + dy * spread, 5, fill=color)


# the jigsaw: 3 x 3 cells of CELL px; a knob on every inner edge
CELL = 170
MARGIN = 42                   # room round a cell for the knobs (34 px) and the outline
PIECE = CELL + 2 * MARGIN     # 254
KNOB = [(0.35, 0), (0.40, 0), (0.42, 0.05), (0.39, 0.1), (0.34, 0.2), (0.38, 0.3), (0.5, 0.3), (0.62, 0.3), (0.66, 0.2),
        (0.61, 0.1), (0.58, 0.05), (0.60, 0), (0.65, 0)]
KNOB_DEPTH = 0.66  # the template's 0.3 height times this: 34 px on a 170 px edge


def knob_sign(kind, r, c):
    """+1: the knob of the edge after cell (r, c) (below it for "h", right of it for "v") sticks out of
    that cell into the next one; -1 the other way. A fixed pattern, so that the board is the same every run."""
    return 1 if (r * 2 + c + (1 if kind == "h" else 0)) % 2 == 0 else -1


def edge_d(a, b, sign):
    """Path data (without the move) from a to b, with a knob bulging by `sign` to the left of the travel
    direction on screen (the outside of a clockwise piece), or a straight line for sign 0."""
    if sign == 0:
        return f" L{num(b[0])} {num(b[1])}"
    L = math.hypot(b[0] - a[0], b[1] - a[1])
    dx, dy = (b[0] - a[0]) / L, (b[1] - a[1]) / L
    nx, ny = dy, -dx

    def P(u, v):
        v *= KNOB_DEPTH * sign
        return (a[0] + dx * u * L + nx * v * L, a[1] + dy * u * L + ny * v * L)
    k = [P(u, v) for u, v in KNOB]
    d = f" L{num(k[0][0])} {num(k[0][1])}"
    for i in range(1, 13, 3):
        d += f" C{num(k[i][0])} {num(k[i][1])} {num(k[i + 1][0])} {num(k[i + 1][1])} {num(k[i + 2][0])} {num(k[i + 2][1])}"
    return d + f" L{num(b[0])} {num(b[1])}"


def piece_path(r, c, ox, oy):
    """Outline of piece (r, c) with its cell's top-left corner at (ox, oy), clockwise on screen."""
    tl, tr, br, bl = (ox, oy), (ox + CELL, oy), (ox + CELL, oy + CELL), (ox, oy + CELL)
    top = 0 if r == 0 else -knob_sign("h", r - 1, c)
    right = 0 if c == 2 else knob_sign("v", r, c)
    bottom = 0 if r == 2 else knob_sign("h", r, c)
    left = 0 if c == 0 else -knob_sign("v", r, c - 1)
    d = f"M{num(tl[0])} {num(tl[1])}"
    d += edge_d(tl, tr, top) + edge_d(tr, br, right) + edge_d(br, bl, bottom) + edge_d(bl, tl, left)
    return d + " Z"


def dashed(svg, d, color, sw, dash):
    svg.raw(f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{num(sw)}" stroke-dasharray="{dash}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def patch(svg, n, cx, cy, k=1.0):
    motif(svg, MOTIF[n], cx, cy, 34 * k, PATCH_DARK[n], sw=5 * k)
    dots(svg, cx, cy, PATCH_DARK[n], 40 * k) if MOTIF[n] != "sun" else None


def jigsaw(reg):
    for n in range(9):
        r, c = n // 3, n % 3
        d = piece_path(r, c, MARGIN, MARGIN)
        s = Svg(PIECE, PIECE)
        s.path(d, fill=PATCH[n])
        patch(s, n, PIECE / 2, PIECE / 2)
        s.path(d, stroke=INK, sw=6)
        res = s.save(F + f"拼图{n + 1}")
        t = Svg(PIECE, PIECE)
        t.path(d, stroke=INK, sw=18)
        t.path(d, stroke=YELLOW, sw=10)
        dashed(t, d, WHITE, 4, "10 12")
        rt = t.save(F + f"拼图提示{n + 1}")
    reg.add(F + "拼图1 .. 拼图9", res[1], res[2], "the nine jigsaw pieces of the quilt")
    reg.add(F + "拼图提示1 .. 拼图提示9", rt[1], rt[2], "the outline of each piece at its solved place")
    # the board: a quilted cushion, the nine places drawn faintly; its centre is the middle cell's centre
    s = Svg(600, 600)
    s.rect(14, 24, 572, 572, rx=60, fill=PINK_DARK)
    s.rect(14, 14, 572, 572, rx=60, fill=PINK, stroke=INK, sw=10)
    g0 = 300 - 1.5 * CELL
    s.rect(g0 - 10, g0 - 10, 3 * CELL + 20, 3 * CELL + 20, rx=18, fill="#fff4f8", stroke=INK, sw=6)
    for n in range(9):
        r, c = n // 3, n % 3
        d = piece_path(r, c, g0 + c * CELL, g0 + r * CELL)
        dashed(s, d, "#e6a9c0", 5, "12 10")
    dashed(s, "M44 44 L556 44 L556 556 L44 556 Z", WHITE, 5, "14 12")
    res = s.save(F + "拼图底板")
    reg.add(res[0], res[1], res[2], "the jigsaw board")


def quilt():
    """The hidden quilt: the same nine patches, folded over once at the bottom."""
    s = Svg(300, 240)
    s.ellipse(150, 226, 130, 12, fill=INK, fill_opacity="0.2")
    x0, y0, cw, ch = 30, 18, 80, 62
    s.rect(x0 - 14, y0 - 10, 3 * cw + 28, 3 * ch + 22, rx=26, fill=PINK, stroke=INK, sw=9)
    for n in range(9):
        r, c = n // 3, n % 3
        s.rect(x0 + c * cw, y0 + r * ch, cw, ch, fill=PATCH[n])
        patch(s, n, x0 + c * cw + cw / 2, y0 + r * ch + ch / 2, 0.5)
    for k in range(1, 3):
        dashed(s, f"M{x0 + k * cw} {y0} L{x0 + k * cw} {y0 + 3 * ch}", "#e6a9c0", 3, "6 6")
        dashed(s, f"M{x0} {y0 + k * ch} L{x0 + 3 * cw} {y0 + k * ch}", "#e6a9c0", 3, "6 6")
    s.rect(x0, y0, 3 * cw, 3 * ch, stroke=INK, sw=5)
    # the folded-over hem
    s.path(f"M{x0 - 16} {y0 + 3 * ch - 20} L{x0 + 3 * cw + 16} {y0 + 3 * ch - 20} L{x0 + 3 * cw + 12} {y0 + 3 * ch + 24} "
           f"Q150 {y0 + 3 * ch + 34} {x0 - 12} {y0 + 3 * ch + 24} Z", fill=PINK_LIGHT, stroke=INK, sw=8)
    dashed(s, f"M{x0} {y0 + 3 * ch} L{x0 + 3 * cw} {y0 + 3 * ch}", PINK_DARK, 4, "8 7")
    return s.save(F + "被子")


def jigsaw_tray():
    s = Svg(300, 660)
    s.rect(16, 26, 268, 624, rx=50, fill=WOOD_DARK)
    s.rect(16, 14, 268, 624, rx=50, fill=WOOD, stroke=INK, sw=10)
    s.rect(40, 34, 16, 580, rx=8, fill=WOOD_LIGHT)
    for cy in (130, 330, 530):
        s.circle(150, cy, 100, fill=WOOD_DARK, stroke=INK, sw=6)
        s.circle(150, cy + 6, 92, fill="#c48a4e")
    return s.save(F + "拼图托盘")


def build(reg):
    for fn, what in ((picnic_background, "feeding stage background: a picnic on a meadow"),
                     (tray, "the tray of sweets"), (cake, "food: cake slice"), (lollipop, "food: lollipop"),
                     (ice_cream, "food: ice-cream cone"), (donut, "food: donut"), (cola, "the cola bottle"),
                     (mouth_normal, "mouth stage: the normal mouth"), (mouth_hot, "mouth stage: burning mouth"),
                     (mouth_cold, "mouth stage: frozen mouth"), (flame_particle, "fire: flame particle"),
                     (smoke_particle, "fire: smoke particle"), (mist_particle, "extinguisher: spray particle"),
                     (sparkle_particle, "celebration sparkle particle"), (extinguisher, "the extinguisher"),
                     (done_badge, "tick badge for a finished branch's button"), (magnifier, "the magnifier"),
                     (quilt, "the hidden quilt"), (jigsaw_tray, "the tray of the waiting jigsaw pieces")):
        res = fn()
        reg.add(res[0], res[1], res[2], what)
    choice_buttons(reg)
    jigsaw(reg)
