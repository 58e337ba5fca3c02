"""Pictures of the basketball-letters mini-game 投篮游戏: the two sceneries, clouds, the three balls and the
aiming dot, the basket (rim, net), the four letters, the dropped items and particle sprites, and the UI
(top bar, progress bar, letter slots, badges, countdown plate, goal bubble, victory and defeat boards)
with its pictures in both languages. Sizes and places: assets/Sprite/Basketball/ART.md."""

import math

from artlib import *  # noqa: F401,F403
import langsprites
import text2path
from food_art import blob, smooth_closed

F = "Sprite/Basketball/"

# The sceneries are shown at their own size, centred on the camera (0.5, 2.5): world x -4.7..5.7,
# y -6.7..11.7. The court's top edge (where the shooter stands) is world y -5.
BG_W, BG_H = 1040, 1840
BG_LEFT, BG_TOP = -4.7, 11.7
FLOOR_Y = -5.0

COURT = "#ffb36b"
COURT_DARK = "#e0874a"
COURT_LINE = "#fff1dc"
RIM = "#ff6b3d"
RIM_DARK = "#c9442a"
NET = "#ffffff"
DUSK_TOP = "#5b4b9e"
DUSK_MID = "#b46fb0"
DUSK_LOW = "#ff9f8a"
DUSK_HORIZON = "#ffc48a"
LETTER_COLORS = {"A": (RED, RED_DARK), "B": (BLUE, BLUE_DARK), "C": (GRASS, GRASS_DARK), "D": (PURPLE, PURPLE_DARK)}


def px(wx, wy):
    """A world point as a pixel of the scenery pictures."""
    return (wx - BG_LEFT) * 100, (BG_TOP - wy) * 100


# ======================================================================================= sceneries

def court(s, face, dark, line):
    top = px(0, FLOOR_Y)[1]
    s.rect(0, top, BG_W, BG_H - top, fill=face)
    s.rect(0, top, BG_W, 16, fill=dark)
    s.line(-10, top, BG_W + 10, top, stroke=INK, sw=8)
    # the painted lines of a playground court, in gentle perspective
    s.path(f"M-20 {num(top + 64)} L{BG_W + 20} {num(top + 64)}", stroke=line, sw=8)
    s.path(f"M{num(BG_W * 0.5)} {num(top + 64)} Q{num(BG_W * 0.72)} {num(top + 120)} {num(BG_W * 0.94)} {num(top + 64)}",
           stroke=line, sw=8)
    for x in range(60, BG_W, 140):
        s.circle(x, top + 128, 6, fill=dark)


def fence(s, y, color=WHITE, stroke=INK):
    for i in range(18):
        x = 10 + i * 60
        s.path(rounded_poly([(x - 11, y), (x - 11, y - 54), (x, y - 68), (x + 11, y - 54), (x + 11, y)], 4),
               fill=color, stroke=stroke, sw=6)
    s.path(f"M0 {y - 34} L{BG_W} {y - 34}", stroke=stroke, sw=18)
    s.path(f"M0 {y - 34} L{BG_W} {y - 34}", stroke=color, sw=8)


def tooth_house(s, x, y, k, roof, window):
    """A small tooth-shaped house of the town behind the court."""
    body = (f"M{num(x - 60 * k)} {num(y)} L{num(x - 60 * k)} {num(y - 90 * k)} "
            f"Q{num(x - 60 * k)} {num(y - 150 * k)} {num(x - 20 * k)} {num(y - 150 * k)} "
            f"Q{num(x)} {num(y - 150 * k)} {num(x)} {num(y - 135 * k)} "
            f"Q{num(x)} {num(y - 150 * k)} {num(x + 20 * k)} {num(y - 150 * k)} "
            f"Q{num(x + 60 * k)} {num(y - 150 * k)} {num(x + 60 * k)} {num(y - 90 * k)} L{num(x + 60 * k)} {num(y)} Z")
    s.path(body, fill=WHITE, stroke=INK, sw=7)
    s.circle(x, y - 86 * k, 18 * k, fill=window, stroke=INK, sw=5)
    s.rect(x - 14 * k, y - 44 * k, 28 * k, 44 * k, rx=12 * k, fill=roof, stroke=INK, sw=5)


def background_day():
    s = Svg(BG_W, BG_H)
    s.rect(0, 0, BG_W, BG_H, fill=SKY)
    s.ellipse(BG_W / 2, 1500, 1100, 560, fill=SKY_MID)
    # the sun, up at the left, away from the baskets
    sx, sy = px(-3.4, 7.6)
    for i in range(12):
        a = math.radians(i * 30)
        s.path(f"M{num(sx + 96 * math.cos(a))} {num(sy + 96 * math.sin(a))} "
               f"L{num(sx + 128 * math.cos(a))} {num(sy + 128 * math.sin(a))}", stroke=YELLOW, sw=16)
    s.circle(sx, sy, 80, fill=YELLOW, stroke=INK, sw=9)
    s.circle(sx - 26, sy - 8, 8, fill=INK)
    s.circle(sx + 26, sy - 8, 8, fill=INK)
    s.path(f"M{num(sx - 22)} {num(sy + 18)} Q{num(sx)} {num(sy + 38)} {num(sx + 22)} {num(sy + 18)}", stroke=INK,
           sw=7)
    s.circle(sx - 46, sy + 14, 12, fill=PINK, opacity=0.6)
    s.circle(sx + 46, sy + 14, 12, fill=PINK, opacity=0.6)
    for x, y, r in ((300, 620, 14), (880, 700, 12), (640, 420, 16), (120, 980, 12), (980, 1040, 14)):
        sparkle(s, x, y, r)
    for x, y, k in ((760, 860, 0.42), (180, 1150, 0.36)):
        cloud(s, x, y, k, fill="#f4fbff", shade=SKY_LIGHT)
    # hills far to near, trees and the town's tooth houses
    s.path(wave_path(BG_W, 1330, 40, 0.9, BG_H, 0.5, step=16), fill=GRASS_LIGHT, stroke=GRASS_DARK, sw=8)
    for x, y, r in ((90, 1322, 34), (360, 1300, 28), (900, 1336, 30)):
        tree(s, x, y, r)
    tooth_house(s, 600, 1340, 0.9, PINK, SKY_LIGHT)
    tooth_house(s, 740, 1352, 0.7, YELLOW, SKY_LIGHT)
    s.path(wave_path(BG_W, 1460, 26, 1.4, BG_H, 2.1, step=16), fill=GRASS, stroke=GRASS_DARK, sw=8)
    fence(s, 1580)
    for cx, cy, rx, ry in ((60, 1640, 130, 70), (990, 1640, 150, 76), (520, 1648, 110, 48)):
        s.path(blob(cx, cy, rx, ry, 11, 0.07, 0.3), fill=GRASS_DARK, stroke=INK, sw=8)
        s.path(blob(cx - rx * 0.15, cy - ry * 0.2, rx * 0.55, ry * 0.45, 9, 0.06, 1.0), fill="#55b348")
    for x, y, c in ((250, 1620, PINK), (420, 1632, YELLOW), (820, 1626, WHITE)):
        flower(s, x, y, 11, petal=c, stem=False)
    court(s, COURT, COURT_DARK, COURT_LINE)
    return s.save(F + "背景1")


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def colour_at(stops, y):
    k = 0
    while k + 1 < len(stops) and stops[k + 1][0] <= y:
        k += 1
    if k + 1 >= len(stops):
        return stops[-1][1]
    (y0, c0), (y1, c1) = stops[k], stops[k + 1]
    return mix(c0, c1, (y - y0) / (y1 - y0))


def gradient(s, stops, bottom, step=20):
    """A sky that fades through the colour stops (y, colour) in thin bands, down to `bottom`."""
    for y in range(0, bottom, step):
        s.rect(0, y, BG_W, step + 2, fill=colour_at(stops, y + step / 2))


def crescent(cx, cy, r, ix, iy, ir):
    """Path data of the disc (cx, cy, r) less the disc (ix, iy, ir) that bites into it."""
    dx, dy = ix - cx, iy - cy
    d = math.hypot(dx, dy)
    a = (r * r - ir * ir + d * d) / (2 * d)
    h = math.sqrt(r * r - a * a)
    mx_, my_ = cx + a * dx / d, cy + a * dy / d
    p1 = (mx_ + h * dy / d, my_ - h * dx / d)
    p2 = (mx_ - h * dy / d, my_ + h * dx / d)
    return (f"M{num(p1[0])} {num(p1[1])} A{num(r)} {num(r)} 0 1 0 {num(p2[0])} {num(p2[1])} "
            f"A{num(ir)} {num(ir)} 0 0 1 {num(p1[0])} {num(p1[1])} Z")


def background_dusk():
    s = Svg(BG_W, BG_H)
    stops = [(0, DUSK_TOP), (600, "#7a5aa8"), (980, DUSK_MID), (1220, "#e07fa8"), (1360, DUSK_LOW),
             (1460, DUSK_HORIZON)]
    gradient(s, stops, 1500)
    # the moon at the top left, away from the baskets
    mx, my = px(-3.2, 7.8)
    s.path(crescent(mx, my, 86, mx + 40, my - 26, 74), fill="#fff3b0", stroke=INK, sw=9)
    s.circle(mx - 40, my + 20, 9, fill="#f2dc86")
    s.circle(mx - 16, my + 50, 6, fill="#f2dc86")
    for x, y, r in ((300, 420, 12), (860, 300, 10), (620, 640, 14), (140, 900, 10), (960, 820, 12)):
        sparkle(s, x, y, r, fill="#fff3b0")
    # the town with lit windows, hills and lamps along the fence
    s.path(wave_path(BG_W, 1330, 40, 0.9, BG_H, 0.5, step=16), fill="#6b8f5a", stroke=INK, sw=8)
    for x, y, r in ((90, 1322, 34), (360, 1300, 28), (900, 1336, 30)):
        tree(s, x, y, r, crown="#4f8a48", dark="#356b34")
    tooth_house(s, 600, 1340, 0.9, PINK, YELLOW)
    tooth_house(s, 740, 1352, 0.7, YELLOW, YELLOW)
    s.path(wave_path(BG_W, 1460, 26, 1.4, BG_H, 2.1, step=16), fill="#4f9a4a", stroke=INK, sw=8)
    for x in (150, 560, 940):
        s.circle(x, 1448, 46, fill="#fff3b0", opacity=0.35)
        s.rect(x - 7, 1450, 14, 130, rx=6, fill=INK)
        s.circle(x, 1448, 22, fill="#fff3b0", stroke=INK, sw=7)
    fence(s, 1580, color="#f1e4ff")
    for cx, cy, rx, ry in ((60, 1640, 130, 70), (990, 1640, 150, 76), (520, 1648, 110, 48)):
        s.path(blob(cx, cy, rx, ry, 11, 0.07, 0.3), fill="#356b34", stroke=INK, sw=8)
        s.path(blob(cx - rx * 0.15, cy - ry * 0.2, rx * 0.55, ry * 0.45, 9, 0.06, 1.0), fill="#3f7d3c")
    court(s, "#e69a6a", "#c4703f", "#ffe4cc")
    return s.save(F + "背景2")


def clouds():
    out = []
    # the puffs reach 112 k above the cloud's centre and 72 k below it
    for name, w, k in (("云1", 340, 0.95), ("云2", 260, 0.72)):
        h = round(184 * k + 12)
        s = Svg(w, h)
        cloud(s, w / 2 - 8, 112 * k + 6, k)
        out.append(s.save(F + name))
    return out


# ======================================================================================= balls

def ball_basket(s, cx, cy, r):
    s.circle(cx, cy, r, fill=ORANGE, stroke=INK, sw=6)
    s.path(f"M{num(cx - r)} {num(cy)} L{num(cx + r)} {num(cy)} M{num(cx)} {num(cy - r)} L{num(cx)} {num(cy + r)}",
           stroke=INK, sw=4)
    s.path(arc_path(cx - r * 1.25, cy, r * 0.95, -45, 45), stroke=INK, sw=4)
    s.path(arc_path(cx + r * 1.25, cy, r * 0.95, 135, 225), stroke=INK, sw=4)
    s.path(arc_path(cx, cy, r * 0.68, 200, 250), stroke="#ffd09c", sw=5)


def ball_beach(s, cx, cy, r):
    """A mint-and-white ball striped like toothpaste."""
    s.circle(cx, cy, r, fill=WHITE, stroke=INK, sw=6)
    for a0, c in ((-90, "#5fd3b0"), (30, SKY_DEEP), (150, PINK)):
        a1 = a0 + 60
        d = (f"M{num(cx)} {num(cy)} L{num(cx + r * math.cos(math.radians(a0)))} {num(cy + r * math.sin(math.radians(a0)))} "
             f"A{num(r)} {num(r)} 0 0 1 {num(cx + r * math.cos(math.radians(a1)))} {num(cy + r * math.sin(math.radians(a1)))} Z")
        s.path(d, fill=c)
    s.circle(cx, cy, r * 0.22, fill=WHITE, stroke=INK, sw=3)
    s.circle(cx, cy, r, stroke=INK, sw=6)
    s.path(arc_path(cx, cy, r * 0.7, 200, 250), stroke=WHITE, sw=5)


def ball_star(s, cx, cy, r):
    """A golden ball with a star."""
    s.circle(cx, cy, r, fill=YELLOW, stroke=INK, sw=6)
    s.circle(cx, cy, r * 0.8, fill=YELLOW_LIGHT)
    star(s, cx, cy + r * 0.06, r * 0.62, fill=ORANGE, sw=4, shine=False)
    s.path(arc_path(cx, cy, r * 0.7, 200, 250), stroke=WHITE, sw=5)


BALLS = (("篮球1", ball_basket), ("篮球2", ball_beach), ("篮球3", ball_star))


def balls():
    out = []
    for name, draw in BALLS:
        s = Svg(64, 64)
        draw(s, 32, 32, 28)
        out.append(s.save(F + name))
    return out


def aim_dot():
    s = Svg(28, 28)
    s.circle(14, 14, 9, fill=WHITE, stroke=INK, sw=5)
    return s.save(F + "瞄准点")


# ======================================================================================= the basket

RIM_RX, RIM_RY = 66, 14


def rim_back():
    """The whole hoop ring with its bracket to the board; drawn behind the ball. Centre at (80, 22)."""
    s = Svg(180, 44)
    cx, cy = 80, 22
    s.rect(cx + 56, cy - 8, 44, 16, rx=6, fill=GREY, stroke=INK, sw=5)
    s.ellipse(cx, cy, RIM_RX, RIM_RY, stroke=INK, sw=16)
    s.ellipse(cx, cy, RIM_RX, RIM_RY, stroke=RIM_DARK, sw=8)
    return s.save(F + "篮筐后")


def rim_front():
    """The near half of the ring, drawn over the ball. Centre at (80, 22), like the back."""
    s = Svg(180, 44)
    cx, cy = 80, 22
    d = (f"M{cx - RIM_RX} {cy} A{RIM_RX} {RIM_RY} 0 0 0 {cx + RIM_RX} {cy}")
    s.path(d, stroke=INK, sw=16)
    s.path(d, stroke=RIM, sw=8)
    s.path(f"M{cx - 40} {cy + 9} Q{cx - 20} {cy + 13} {cx} {cy + 14}", stroke="#ffb08a", sw=3)
    return s.save(F + "篮筐前")


def net():
    """The net hanging under the rim: 132 px wide at the top (y 4), 88 px at the bottom (y 84)."""
    w, h = 150, 96
    s = Svg(w, h)
    cx, top, bot = w / 2, 4, 84
    tw, bw = 66, 44
    n = 7
    for i in range(n):
        u = i / (n - 1)
        x0 = cx - tw + 2 * tw * u
        x1 = cx - bw + 2 * bw * u
        s.line(x0, top, x1, bot, stroke=INK, sw=8)
    for k in (0.3, 0.62, 1.0):
        y = top + (bot - top) * k
        half = tw + (bw - tw) * k
        s.path(f"M{num(cx - half)} {num(y)} Q{num(cx)} {num(y + 8)} {num(cx + half)} {num(y)}", stroke=INK, sw=8)
    for i in range(n):
        u = i / (n - 1)
        s.line(cx - tw + 2 * tw * u, top, cx - bw + 2 * bw * u, bot, stroke=NET, sw=4)
    for k in (0.3, 0.62, 1.0):
        y = top + (bot - top) * k
        half = tw + (bw - tw) * k
        s.path(f"M{num(cx - half)} {num(y)} Q{num(cx)} {num(y + 8)} {num(cx + half)} {num(y)}", stroke=NET, sw=4)
    return s.save(F + "篮网")


# ======================================================================================= letters, items, particles

def letter_bubble(s, cx, cy, r, ch, face, dark, font):
    s.circle(cx, cy + 4, r, fill=dark)
    s.circle(cx, cy, r, fill=WHITE, stroke=INK, sw=7)
    s.circle(cx, cy, r - 9, fill=face)
    s.path(arc_path(cx, cy, r * 0.7, 200, 250), stroke=WHITE, sw=7)
    g, _ = text2path.word_art(ch, cx, cy + r * 0.42, r * 1.2, fill=WHITE, outline=INK, outline_width=10, font=font)
    s.text(g)


def letters():
    out = []
    font = text2path.Font.get()
    for ch, (face, dark) in LETTER_COLORS.items():
        s = Svg(100, 104)
        letter_bubble(s, 50, 48, 44, ch, face, dark, font)
        out.append(s.save(F + "字母" + ch))
    return out


def drop_items():
    out = []
    s = Svg(40, 40)
    star(s, 20, 21, 17, fill=YELLOW, sw=4, shine=False)
    out.append(s.save(F + "掉落星星"))
    s = Svg(40, 40)
    s.circle(20, 20, 15, fill="#dff8ff", stroke=INK, sw=4)
    s.path(arc_path(20, 20, 9, 200, 260), stroke=WHITE, sw=4)
    out.append(s.save(F + "掉落泡泡"))
    return out


def particles():
    out = []
    s = Svg(48, 48)
    sparkle(s, 24, 24, 22, fill=WHITE)
    out.append(s.save(F + "星光"))
    s = Svg(26, 18)
    s.rect(2, 2, 22, 14, rx=3, fill=WHITE)
    out.append(s.save(F + "彩纸"))
    s = Svg(40, 40)
    s.circle(20, 20, 16, fill=WHITE, opacity=0.5)
    s.circle(20, 20, 9, fill=WHITE)
    out.append(s.save(F + "闪光"))
    return out


# ======================================================================================= UI

def plate(name, w, h, face, dark, icon=None):
    s = Svg(w, h)
    shadowed_rect(s, 8, 8, w - 16, h - 26, (h - 26) / 2, WHITE, dark, None, drop=10)
    s.rect(20, 18, w - 40, h - 46, rx=(h - 46) / 2, fill=face)
    if icon:
        icon(s, 20 + (h - 46) / 2 + 6, 8 + (h - 26) / 2)
    return s.save(F + name)


def score_plate():
    def icon(s, cx, cy):
        ball_basket(s, cx, cy, 34)
    return plate("得分牌", 300, 130, YELLOW_LIGHT, YELLOW_DARK, icon)


def level_plate():
    return plate("关卡牌", 330, 130, SKY_LIGHT, SKY_DEEP)


def progress_back():
    w, h = 640, 80
    s = Svg(w, h)
    s.rect(8, 14, w - 16, h - 22, rx=(h - 22) / 2, fill=SKY_DEEP)
    s.rect(8, 8, w - 16, h - 22, rx=(h - 22) / 2, fill=WHITE, stroke=INK, sw=OUTLINE)
    s.rect(22, 20, w - 44, h - 46, rx=(h - 46) / 2, fill=SKY_LIGHT)
    return s.save(F + "进度条底")


def progress_fill():
    """The fill, cropped from the left as baskets are scored: orange with ball-seam stripes."""
    w, h = 596, 34
    s = Svg(w, h)
    s.rect(0, 0, w, h, rx=h / 2, fill=ORANGE)
    for x in range(-10, w + 20, 34):
        s.path(f"M{x} {h} L{x + 18} 0 L{x + 32} 0 L{x + 14} {h} Z", fill="#ffd09c", opacity=0.55)
    s.rect(10, 5, w - 20, 7, rx=4, fill=WHITE, opacity=0.5)
    s.rect(0, h - 7, w, 7, rx=4, fill=ORANGE_DARK, opacity=0.6)
    return s.save(F + "进度条")


def goal_flag():
    s = Svg(90, 110)
    s.rect(16, 10, 10, 92, rx=5, fill=INK)
    s.path(rounded_poly([(24, 14), (80, 30), (24, 50)], 6), fill=RED, stroke=INK, sw=6)
    s.circle(21, 102, 10, fill=INK)
    return s.save(F + "终点旗")


def letter_slot():
    s = Svg(110, 114)
    s.circle(55, 59, 48, fill="#9ccbe0")
    s.circle(55, 55, 48, fill=WHITE, stroke=INK, sw=7)
    s.circle(55, 55, 38, fill=GREY_LIGHT)
    s.circle(55, 55, 38, stroke=GREY, sw=5)
    return s.save(F + "字母槽")


def time_badges():
    out = []
    font = text2path.Font.get()
    for n, face, dark in ((2, GRASS, GRASS_DARK), (4, SKY_DEEP, BLUE_DARK), (8, PINK, PINK_DARK)):
        s = Svg(250, 130)
        shadowed_rect(s, 8, 8, 234, 104, 52, face, dark, None, drop=10)
        # a little alarm clock
        cx, cy = 66, 60
        s.circle(cx - 26, cy - 32, 12, fill=YELLOW, stroke=INK, sw=5)
        s.circle(cx + 26, cy - 32, 12, fill=YELLOW, stroke=INK, sw=5)
        s.circle(cx, cy, 38, fill=WHITE, stroke=INK, sw=7)
        s.path(f"M{cx} {cy - 24} L{cx} {cy} L{cx + 16} {cy + 10}", stroke=INK, sw=6)
        g, _ = text2path.word_art(f"+{n}", 166, 86, 72, fill=WHITE, outline=INK, outline_width=14, font=font)
        s.text(g)
        out.append(s.save(F + f"加时{n}"))
    return out


def timer_plate():
    """The countdown's plate on the backboard: a little scoreboard; the number is a text label over it."""
    s = Svg(150, 104)
    s.rect(20, 6, 10, 26, rx=4, fill=INK)
    s.rect(120, 6, 10, 26, rx=4, fill=INK)
    shadowed_rect(s, 8, 20, 134, 74, 22, RED, RED_DARK, None, drop=8)
    s.rect(22, 32, 106, 50, rx=14, fill=INK_DARK)
    return s.save(F + "计时牌")


def speech_bubble():
    """The tips character's bubble, its tail pointing down-left to the character."""
    w, h = 600, 420
    s = Svg(w, h)
    body = rounded_poly([(40, 20), (w - 20, 20), (w - 20, h - 90), (150, h - 90), (60, h - 14), (86, h - 90),
                         (40, h - 90)], 44)
    s.path(body, fill="#9ccbe0", transform="translate(0 10)")
    s.path(body, fill=WHITE, stroke=INK, sw=OUTLINE)
    for x, y, r in ((w - 60, 56, 14), (w - 92, 44, 8)):
        s.circle(x, y, r, fill=SKY_LIGHT)
    return s.save(F + "气泡")


def goal_ball():
    s = Svg(120, 120)
    ball_basket(s, 60, 60, 50)
    return s.save(F + "目标球")


def victory_board():
    """Stars over a board with a ball dropping through a hoop; its lower part holds the line of words."""
    w, h = 900, 820
    s = Svg(w, h)
    # rays behind the board
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = math.radians(i * 22.5 + 10)
        cx, cy, r = w / 2, 330, 470
        s.path(f"M{cx} {cy} L{num(cx + r * math.cos(a0))} {num(cy + r * math.sin(a0))} "
               f"L{num(cx + r * math.cos(a1))} {num(cy + r * math.sin(a1))} Z", fill=YELLOW_LIGHT, opacity=0.8)
    shadowed_rect(s, 70, 150, w - 140, h - 200, 70, WHITE, "#e0b060", drop=14)
    s.rect(100, 180, w - 200, h - 270, rx=50, fill="#fff6dc")
    s.rect(130, 590, w - 260, 110, rx=40, fill=WHITE)
    # three stars on top
    for x, y, r in ((w / 2 - 190, 150, 70), (w / 2, 100, 96), (w / 2 + 190, 150, 70)):
        star(s, x, y, r, fill=YELLOW, sw=10)
    # a ball dropping through a hoop in the middle
    cx, cy = w / 2, 420
    s.ellipse(cx, cy - 40, 130, 28, stroke=INK, sw=22)
    s.ellipse(cx, cy - 40, 130, 28, stroke=RIM_DARK, sw=12)
    ball_basket(s, cx, cy - 70, 72)
    d = f"M{cx - 130} {cy - 40} A130 28 0 0 0 {cx + 130} {cy - 40}"
    s.path(d, stroke=INK, sw=22)
    s.path(d, stroke=RIM, sw=12)
    for i in range(7):
        u = i / 6
        s.line(cx - 126 + 252 * u, cy - 20, cx - 84 + 168 * u, cy + 100, stroke=INK, sw=12)
        s.line(cx - 126 + 252 * u, cy - 20, cx - 84 + 168 * u, cy + 100, stroke=WHITE, sw=6)
    for x, y, r in ((160, 520, 26), (w - 160, 520, 26), (170, 250, 18), (w - 170, 250, 18)):
        sparkle(s, x, y, r, fill=YELLOW, stroke=INK, sw=5)
    return s.save(F + "胜利面板")


def defeat_board():
    """A board with a big friendly alarm clock; its lower part holds the line of words."""
    w, h = 900, 820
    s = Svg(w, h)
    shadowed_rect(s, 70, 110, w - 140, h - 160, 70, WHITE, "#9ccbe0", drop=14)
    s.rect(100, 140, w - 200, h - 230, rx=50, fill=SKY_LIGHT)
    s.rect(130, 590, w - 260, 110, rx=40, fill=WHITE)
    cx, cy = w / 2, 360
    for side in (-1, 1):
        s.circle(cx + side * 110, cy - 150, 48, fill=YELLOW, stroke=INK, sw=10)
    for side in (-1, 1):
        s.line(cx + side * 90, cy + 130, cx + side * 130, cy + 180, stroke=INK, sw=16)
    s.circle(cx, cy, 170, fill=WHITE, stroke=INK, sw=12)
    s.circle(cx, cy, 146, fill="#fff6dc")
    for i in range(12):
        a = math.radians(i * 30)
        s.line(cx + 124 * math.cos(a), cy + 124 * math.sin(a), cx + 138 * math.cos(a), cy + 138 * math.sin(a),
               stroke=INK, sw=8)
    s.path(f"M{cx} {cy} L{cx} {cy - 96}", stroke=INK, sw=14)
    s.path(f"M{cx} {cy} L{cx + 70} {cy + 20}", stroke=RED, sw=12)
    s.circle(cx, cy, 14, fill=INK)
    # a little drop of sweat, not tears: time's up, try again
    s.path(f"M{cx + 200} {cy - 110} C{cx + 214} {cy - 80} {cx + 226} {cy - 60} {cx + 210} {cy - 44} "
           f"C{cx + 196} {cy - 32} {cx + 178} {cy - 50} {cx + 186} {cy - 72} Z", fill="#8fd4ff", stroke=INK, sw=6)
    return s.save(F + "失败面板")


# ======================================================================================= pictures with words

def lang_pictures(reg):
    def tag(cn, en, face=SKY_DEEP):
        def draw(s, lang):
            langsprites.words(s, cn if lang == "cn" else en, s.w / 2, s.h / 2 + 24, 64, s.w - 24, ow=14)
        return draw
    langsprites.pair(reg, "篮球关卡", "top bar: the word before the level number on the level plate (关卡 / Level)",
                     tag("关卡", "Level"), 180, 90)

    def goal(s, lang):
        langsprites.words(s, "本关目标" if lang == "cn" else "Your goal", s.w / 2, s.h / 2 + 30, 80, s.w - 30,
                          fill=INK, outline=None)
    langsprites.pair(reg, "篮球目标", "goal bubble: its heading (本关目标 / Your goal); the goal number below it",
                     goal, 440, 110)

    def baskets(s, lang):
        g, _ = text2path.word_art("个球" if lang == "cn" else "baskets", 8, s.h / 2 + 26, 72, fill=INK,
                                  outline=None, outline_width=0, max_width=s.w - 16, anchor="start")
        s.text(g)
    langsprites.pair(reg, "篮球个球", "goal bubble: the word after the goal number (个球 / baskets)", baskets, 280, 100)

    def start(s, lang):
        shadowed_rect(s, 8, 8, s.w - 16, s.h - 30, 64, GRASS, GRASS_DARK, GRASS_LIGHT, drop=12)
        langsprites.words(s, "开始" if lang == "cn" else "Start", s.w / 2, s.h / 2 + 22, 84, s.w - 80, ow=16)
    langsprites.pair(reg, "篮球开始", "goal panel: the start button (开始 / Start)", start, 380, 160)

    def swish(s, lang):
        langsprites.colorful_words(s, "空心球！" if lang == "cn" else "Swish!", s.w / 2, s.h / 2 + 36, 110, s.w - 30,
                                   outline_width=22)
    langsprites.pair(reg, "空心球", "clean-shot badge: 空心球！ / Swish!", swish, 460, 160)

    def victory(s, lang):
        langsprites.colorful_words(s, "太棒了！" if lang == "cn" else "Great job!", s.w / 2, s.h / 2 + 40, 120,
                                   s.w - 40, outline_width=24)
    langsprites.pair(reg, "篮球胜利", "victory panel: its title (太棒了！ / Great job!)", victory, 720, 170)

    def next_level(s, lang):
        langsprites.words(s, "下一关，出发！" if lang == "cn" else "On to the next level!", s.w / 2, s.h / 2 + 26, 68,
                          s.w - 30, fill=INK, outline=None)
    langsprites.pair(reg, "篮球下一关", "victory panel: the line in the board's white strip", next_level, 600, 100)

    def defeat(s, lang):
        langsprites.words(s, "时间到啦！" if lang == "cn" else "Time's up!", s.w / 2, s.h / 2 + 40, 120, s.w - 40,
                          ow=24, shadow=INK_DARK)
    langsprites.pair(reg, "篮球失败", "defeat panel: its title (时间到啦！ / Time's up!)", defeat, 720, 170)

    def again(s, lang):
        langsprites.words(s, "再试一次吧！" if lang == "cn" else "Let's try again!", s.w / 2, s.h / 2 + 26, 68,
                          s.w - 30, fill=INK, outline=None)
    langsprites.pair(reg, "篮球再试", "defeat panel: the line in the board's white strip", again, 600, 100)

    def letters_done(s, lang):
        langsprites.colorful_words(s, "集齐字母！" if lang == "cn" else "All the letters!", s.w / 2, s.h / 2 + 40, 112,
                                   s.w - 40, outline_width=24)
    langsprites.pair(reg, "集齐字母", "the fourth letter's celebration: its title (集齐字母！ / All the letters!)",
                     letters_done, 820, 170)


def build(reg):
    for res, w, h in (background_day(), background_dusk()):
        reg.add(res, w, h, "scenery")
    groups = [clouds(), balls(), [aim_dot()], [rim_back(), rim_front(), net()], letters(), drop_items(),
              particles(), [score_plate(), level_plate(), progress_back(), progress_fill(), goal_flag(),
                            letter_slot(), timer_plate(), speech_bubble(), goal_ball(), victory_board(),
                            defeat_board()], time_badges()]
    for g in groups:
        for res, w, h in g:
            reg.add(res, w, h, "")
    lang_pictures(reg)
