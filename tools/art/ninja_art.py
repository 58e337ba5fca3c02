"""Pictures of the ninja mini-game 忍者小游戏: the portrait background and clouds, the enemies (two sushi
rolls, the cat bomb, the cannon shot), the launcher, the rampart, the warning, shadows and particles, the
tutorial's goal, and the UI: level cards, lock, arrows, page dots, timer plate, tips board and icons, the
result decorations, the next button, and the words in both languages. Sizes and places:
assets/Sprite/Ninja/ART.md."""

import math

from artlib import *  # noqa: F401,F403
from food_art import blob, smooth_closed
import langsprites

N = "Sprite/Ninja/"
W, H = 1080, 1920
LANG = "Ninja/"

NAVY = "#3a4a86"
NAVY_DARK = "#27335f"
NAVY_LIGHT = "#5b6fb5"
BAND = "#ff5a5f"
BAND_DARK = "#c9363f"
SLIT = "#fff3e3"
WOOD = "#d9a066"
WOOD_LIGHT = "#f0c890"
WOOD_DARK = "#a8703a"
STONE = "#b9c3d6"
STONE_LIGHT = "#dbe2ee"
STONE_DARK = "#8793ab"
BOMB = "#5b4a86"
BOMB_DARK = "#3d3060"
BOMB_LIGHT = "#8270b8"
SALMON = "#ff9a7a"
SALMON_DARK = "#ef6f52"
CUCUMBER = "#8fd65f"
CUCUMBER_DARK = "#4fa83a"
NORI = "#2f4a3c"
NORI_LIGHT = "#46695a"
RICE = "#fffaf0"
GOLD = "#ffd23c"


# ====================================================================================== the ninja tooth

def ninja_tooth(s, cx, cy, k=1.0, eyes="open", facing=-1):
    """The ninja (a tooth in a navy hood with a red headband) drawn whole, for the pictures that show it
    outside its figure. (cx, cy): the middle of its body; k: size (1 is 150 px wide)."""
    # roots as legs, in navy boots
    for lx in (-28, 26):
        d = (f"M{num(cx + (lx - 17) * k)} {num(cy + 60 * k)} L{num(cx + (lx + 17) * k)} {num(cy + 60 * k)} "
             f"Q{num(cx + (lx + 19) * k)} {num(cy + 110 * k)} {num(cx + (lx + 8) * k)} {num(cy + 140 * k)} "
             f"Q{num(cx + lx * k)} {num(cy + 150 * k)} {num(cx + (lx - 8) * k)} {num(cy + 140 * k)} "
             f"Q{num(cx + (lx - 19) * k)} {num(cy + 110 * k)} {num(cx + (lx - 17) * k)} {num(cy + 60 * k)} Z")
        s.path(d, fill=WHITE, stroke=INK, sw=8 * k)
        s.path(f"M{num(cx + (lx - 14) * k)} {num(cy + 116 * k)} Q{num(cx + lx * k)} {num(cy + 124 * k)} "
               f"{num(cx + (lx + 14) * k)} {num(cy + 116 * k)} L{num(cx + (lx + 8) * k)} {num(cy + 140 * k)} "
               f"Q{num(cx + lx * k)} {num(cy + 150 * k)} {num(cx + (lx - 8) * k)} {num(cy + 140 * k)} Z",
               fill=NAVY, stroke=INK, sw=6 * k)
    body_shape(s, cx - 75 * k, cy - 85 * k, k)
    ex = cx + facing * 12 * k
    ey = cy - 8 * k  # the middle of the eye slit
    if eyes == "open":
        for dx in (-20, 20):
            s.ellipse(ex + dx * k, ey, 8 * k, 11 * k, fill=INK)
            s.circle(ex + dx * k + facing * 3 * k, ey - 4 * k, 3 * k, fill=WHITE)
    elif eyes == "closed":
        for dx in (-20, 20):
            s.path(arc_path(ex + dx * k, ey - 4 * k, 9 * k, 20, 160), stroke=INK, sw=5 * k)
    else:  # dizzy
        for dx in (-20, 20):
            x0 = ex + dx * k
            s.path(f"M{num(x0 - 7 * k)} {num(ey - 7 * k)} L{num(x0 + 7 * k)} {num(ey + 7 * k)} "
                   f"M{num(x0 + 7 * k)} {num(ey - 7 * k)} L{num(x0 - 7 * k)} {num(ey + 7 * k)}", stroke=INK, sw=5 * k)


def body_shape(s, x, y, k=1.0):
    """The crown of the tooth with the hood, its eye slit and the headband; 150 x 170 at k 1, from (x, y)."""
    def p(px, py):
        return f"{num(x + px * k)} {num(y + py * k)}"
    crown = (f"M{p(18, 70)} Q{p(14, 14)} {p(52, 12)} Q{p(75, 24)} {p(98, 12)} Q{p(136, 14)} {p(132, 70)} "
             f"L{p(130, 138)} Q{p(128, 166)} {p(100, 166)} L{p(50, 166)} Q{p(22, 166)} {p(20, 138)} Z")
    s.path(crown, fill=WHITE, stroke=INK, sw=9 * k)
    hood = (f"M{p(18, 70)} Q{p(14, 14)} {p(52, 12)} Q{p(75, 24)} {p(98, 12)} Q{p(136, 14)} {p(132, 70)} "
            f"L{p(131, 108)} Q{p(75, 118)} {p(19, 108)} Z")
    s.path(hood, fill=NAVY, stroke=INK, sw=8 * k)
    s.path(f"M{p(30, 30)} Q{p(40, 20)} {p(56, 20)}", stroke=NAVY_LIGHT, sw=7 * k)
    s.rect(x + 28 * k, y + 60 * k, 94 * k, 34 * k, rx=17 * k, fill=SLIT, stroke=INK, sw=6 * k)
    s.path(f"M{p(17, 42)} Q{p(75, 34)} {p(133, 42)} L{p(133, 54)} Q{p(75, 46)} {p(17, 54)} Z", fill=BAND,
           stroke=INK, sw=5 * k)
    # tooth shine and a little blush on the white belly
    s.path(f"M{p(40, 128)} Q{p(42, 148)} {p(58, 152)}", stroke=TOOTH_SHADE, sw=7 * k)
    s.ellipse(x + 104 * k, y + 130 * k, 10 * k, 6 * k, fill=PINK_LIGHT)


# =========================================================================================== world art

def background():
    s = Svg(W, H)
    # sky in soft bands
    bands = ["#bfe9ff", "#c9edff", "#d3f1ff", "#ddf5ff", "#e6f8ff", "#eefaff"]
    for i, c in enumerate(bands):
        s.rect(0, i * 160, W, 170, fill=c)
    s.rect(0, 960, W, 400, fill="#f3fbff")
    s.circle(860, 300, 110, fill="#fff4c2")
    s.circle(860, 300, 82, fill="#ffe58a")
    # far mountains
    s.path("M0 1010 L140 860 L260 960 L420 760 L560 930 L700 820 L860 980 L1000 860 L1080 930 L1080 1200 L0 1200 Z",
           fill="#cfd8f5")
    s.path("M380 800 L420 760 L462 806 L440 800 L420 812 L400 798 Z", fill=WHITE)
    s.path("M660 860 L700 820 L738 862 L716 856 L700 866 L684 856 Z", fill=WHITE)
    # a pagoda on the hill
    hill = "M520 1160 Q700 940 900 1000 Q1000 1030 1080 1010 L1080 1220 L520 1220 Z"
    s.path(hill, fill="#a6e39a")
    pagoda(s, 800, 1000)
    # near hills and bamboo
    s.path("M0 1150 Q260 1020 540 1110 Q800 1190 1080 1100 L1080 1300 L0 1300 Z", fill=GRASS_LIGHT)
    for x, h, lean in ((40, 820, -6), (92, 700, 4), (980, 780, 5), (1036, 880, -4)):
        top = 1250 - h
        s.path(f"M{x} 1250 Q{x + lean} {top + h / 2} {x + lean * 2} {top}", stroke=GRASS_DARK, sw=28)
        s.path(f"M{x} 1250 Q{x + lean} {top + h / 2} {x + lean * 2} {top}", stroke=GRASS, sw=18)
        for j in range(1, int(h / 110)):
            yy = 1250 - j * 110
            s.line(x - 14 + lean * j / 6, yy, x + 14 + lean * j / 6, yy, stroke=GRASS_DARK, sw=6)
            side = 1 if j % 2 else -1
            s.path(f"M{x + lean * j / 6} {yy} Q{x + side * 50} {yy - 30} {x + side * 90} {yy - 10} "
                   f"Q{x + side * 50} {yy - 4} {x + lean * j / 6} {yy} Z", fill=GRASS, stroke=GRASS_DARK, sw=4)
    # the wooden deck: its top at 1258 px (world y -1.55), its front face below
    s.rect(0, 1240, W, 70, fill=WOOD_LIGHT, stroke=INK, sw=8)
    for x in range(60, W, 150):
        s.line(x, 1248, x - 30, 1302, stroke=WOOD, sw=5)
    s.rect(0, 1306, W, 110, fill=WOOD, stroke=INK, sw=8)
    for y in (1340, 1378):
        s.line(0, y, W, y, stroke=WOOD_DARK, sw=5)
    for x in range(90, W, 180):
        s.rect(x - 16, 1416, 32, 70, fill=WOOD_DARK, stroke=INK, sw=6)
    # a garden under the deck
    s.rect(0, 1416, W, H - 1416, fill=GRASS)
    s.path(wave_path(W, 1500, 14, 3, H, phase=0.6), fill="#64c255")
    for x, y, r in ((160, 1700, 46), (430, 1820, 60), (760, 1660, 40), (960, 1800, 54), (600, 1560, 30)):
        s.ellipse(x, y, r * 1.3, r, fill=STONE, stroke=INK, sw=6)
        s.ellipse(x - r * 0.3, y - r * 0.35, r * 0.4, r * 0.2, fill=STONE_LIGHT)
    for x, y in ((80, 1580), (300, 1640), (520, 1760), (700, 1880), (880, 1600), (1010, 1690), (250, 1860)):
        grass_tuft(s, x, y, 1.4)
    for x, y, c in ((210, 1560, PINK), (640, 1700, YELLOW), (900, 1880, PINK), (60, 1840, YELLOW)):
        flower(s, x, y, 14, petal=c, stem=False)
    return s.save(N + "背景")


def pagoda(s, x, base):
    """A small three-roofed pagoda standing on `base`."""
    tiers = ((118, 64), (92, 56), (70, 48))
    y = base
    for i, (w, h) in enumerate(tiers):
        s.rect(x - w / 2 + 14, y - h, w - 28, h, fill="#fff1dc", stroke=INK, sw=5)
        for wx in (-w / 4, w / 4):
            s.rect(x + wx - 7, y - h + 16, 14, 22, rx=4, fill=WOOD_DARK)
        y -= h
        rw = w / 2 + 26
        roof = (f"M{num(x - rw)} {num(y + 4)} Q{num(x - rw + 18)} {num(y - 4)} {num(x - rw + 30)} {num(y - 16)} "
                f"L{num(x + rw - 30)} {num(y - 16)} Q{num(x + rw - 18)} {num(y - 4)} {num(x + rw)} {num(y + 4)} "
                f"Q{num(x)} {num(y - 6)} {num(x - rw)} {num(y + 4)} Z")
        s.path(roof, fill=RED, stroke=INK, sw=5)
        y -= 16
    s.rect(x - 3, y - 40, 6, 40, fill=INK)
    s.circle(x, y - 42, 7, fill=YELLOW, stroke=INK, sw=3)


def clouds():
    out = []
    for name, s_ in (("云1", 0.75), ("云2", 0.6)):
        w, h = int(420 * s_), int(200 * s_)
        s = Svg(w, h)
        cloud(s, w / 2, h / 2 + 6 * s_, 1.2 * s_)
        out.append(s.save(N + name))
    return out


def shadow():
    s = Svg(120, 34)
    s.ellipse(60, 17, 56, 14, fill=INK, opacity=0.25)
    return s.save(N + "影子")


def sushi(name, filling, filling_dark, face=True):
    s = Svg(76, 76)
    s.circle(38, 38, 34, fill=NORI, stroke=INK, sw=6)
    s.path(arc_path(38, 38, 28, 200, 250), stroke=NORI_LIGHT, sw=5)
    s.circle(38, 38, 25, fill=RICE)
    for a in range(0, 360, 40):
        r = math.radians(a)
        s.ellipse(38 + 20 * math.cos(r), 38 + 20 * math.sin(r), 4, 2.6, fill="#f0e8d8")
    s.circle(38, 38, 13, fill=filling, stroke=filling_dark, sw=3)
    if face:
        s.circle(33, 36, 2.6, fill=INK)
        s.circle(43, 36, 2.6, fill=INK)
        s.path("M34 42 Q38 46 42 42", stroke=INK, sw=2.4)
    return s.save(N + name)


def cat_bomb():
    """The cat bomb, 360 px (shown at about a third of that): a round bomb with cat ears and a lit fuse,
    facing left."""
    s = Svg(360, 360)
    cat_bomb_body(s, details=True)
    return s.save(N + "南瓜怪")


def launcher():
    """The cat bombs' launcher: a crate with a paw print and a spring on top; its base at the bottom."""
    s = Svg(300, 220)
    shadowed_rect(s, 30, 70, 240, 136, 22, WOOD, WOOD_DARK, WOOD_LIGHT, drop=8)
    for x in (70, 230):
        s.line(x, 82, x, 196, stroke=WOOD_DARK, sw=6)
    px, py = 150, 140
    s.ellipse(px, py + 12, 26, 22, fill=BOMB)
    for dx, dy in ((-30, -14), (-12, -32), (12, -32), (30, -14)):
        s.circle(px + dx, py + dy, 10, fill=BOMB)
    s.rect(110, 30, 80, 46, rx=16, fill=STONE, stroke=INK, sw=8)
    s.path("M120 42 Q150 20 180 42", stroke=STONE_DARK, sw=6)
    return s.save(N + "发射台")


def shot():
    s = Svg(48, 48)
    s.circle(24, 24, 19, fill="#3b4660", stroke=INK, sw=5)
    s.circle(17, 17, 6, fill="#8e9bb8")
    return s.save(N + "炮弹")


def rampart():
    """The fortress wall along the top of the cannon level, 600 x 170 (6 units: wider than the view)."""
    s = Svg(600, 170)
    s.rect(0, 40, 600, 120, fill=STONE, stroke=INK, sw=8)
    for i in range(7):
        x = i * 92 - 10
        s.rect(x, 8, 62, 44, rx=6, fill=STONE, stroke=INK, sw=8)
    for row, y in enumerate((70, 112)):
        for i in range(8):
            x = i * 84 + (42 if row else 0) - 20
            s.rect(x, y, 74, 34, rx=6, fill=STONE_LIGHT if (i + row) % 3 else "#c8d1e2", stroke=STONE_DARK, sw=4)
    s.rect(0, 146, 600, 18, fill=STONE_DARK)
    for x in (110, 300, 490):
        s.ellipse(x, 150, 50, 22, fill=INK_DARK)
    return s.save(N + "城墙")


def warning():
    """The warning on the side a sushi comes from: an exclamation badge with chevrons pointing right (the
    way a sushi from the left rolls; the game mirrors it for the other side)."""
    s = Svg(150, 110)
    p = [(14, 96), (58, 12), (102, 96)]
    s.path(rounded_poly(p, 14), fill=YELLOW, stroke=INK, sw=8)
    s.rect(53, 40, 11, 30, rx=5, fill=INK)
    s.circle(58.5, 82, 6.5, fill=INK)
    for x in (106, 128):
        s.polyline([(x, 38), (x + 16, 56), (x, 74)], stroke=RED, sw=10)
    return s.save(N + "警告")


def particles():
    out = []
    s = Svg(64, 64)
    star(s, 32, 34, 28, sw=5, inner=0.48)
    out.append(s.save(N + "星星粒子"))
    s = Svg(96, 96)
    s.path(blob(48, 48, 42, 40, 9, 0.12), fill=ORANGE)
    s.path(blob(48, 50, 28, 26, 8, 0.1, 0.7), fill=YELLOW)
    s.circle(42, 42, 10, fill=YELLOW_LIGHT)
    out.append(s.save(N + "爆炸粒子"))
    s = Svg(48, 48)
    sparkle(s, 24, 24, 22, fill=WHITE, stroke=SKY_DEEP, sw=3)
    out.append(s.save(N + "拖尾粒子"))
    s = Svg(64, 64)
    s.path(blob(32, 34, 28, 24, 8, 0.12), fill="#f3e6d2")
    s.circle(26, 28, 9, fill=WHITE)
    out.append(s.save(N + "烟雾粒子"))
    return out


def goal():
    s = Svg(180, 180)
    s.circle(90, 90, 82, fill=YELLOW_LIGHT, opacity=0.6)
    for i in range(8):
        a = math.radians(i * 45)
        s.line(90 + 58 * math.cos(a), 90 + 58 * math.sin(a), 90 + 80 * math.cos(a), 90 + 80 * math.sin(a),
               stroke=YELLOW, sw=8)
    star(s, 90, 94, 56, fill=GOLD, sw=8)
    return s.save(N + "目标")


# ================================================================================================== UI

def timer_plate():
    s = Svg(360, 140)
    shadowed_rect(s, 8, 8, 344, 116, 58, WHITE, "#9ccbe0", drop=8)
    s.circle(70, 64, 40, fill=YELLOW, stroke=INK, sw=8)
    s.circle(70, 64, 28, fill=WHITE, stroke=INK, sw=5)
    s.line(70, 64, 70, 46, stroke=INK, sw=6)
    s.line(70, 64, 84, 70, stroke=INK, sw=6)
    s.rect(62, 14, 16, 12, rx=4, fill=INK)
    return s.save(N + "计时牌")


def clock_icon():
    s = Svg(64, 64)
    s.circle(32, 34, 26, fill=WHITE, stroke=INK, sw=6)
    s.line(32, 34, 32, 20, stroke=INK, sw=5)
    s.line(32, 34, 42, 38, stroke=INK, sw=5)
    s.rect(26, 2, 12, 8, rx=3, fill=INK)
    return s.save(N + "时钟图标")


def cannon_icon(s, cx, cy, k=1.0):
    s.path(rounded_poly([(cx - 60 * k, cy - 22 * k), (cx + 50 * k, cy - 34 * k), (cx + 50 * k, cy + 34 * k),
                         (cx - 60 * k, cy + 22 * k)], 18 * k), fill="#5a6b8c", stroke=INK, sw=8 * k)
    s.rect(cx + 44 * k, cy - 40 * k, 22 * k, 80 * k, rx=8 * k, fill="#44536f", stroke=INK, sw=7 * k)
    s.rect(cx - 20 * k, cy - 28 * k, 14 * k, 56 * k, rx=5 * k, fill=YELLOW, stroke=INK, sw=5 * k)
    s.circle(cx - 30 * k, cy + 40 * k, 30 * k, fill=WOOD, stroke=INK, sw=7 * k)
    s.circle(cx - 30 * k, cy + 40 * k, 9 * k, fill=WOOD_DARK)


def level_cards():
    """The level buttons, one colour per enemy; the number and the seconds are labels the scene puts on
    the left half, the enemy stands on the right."""
    out = []
    kinds = (("关卡卡片1", PINK, PINK_DARK, PINK_LIGHT), ("关卡卡片2", PURPLE, PURPLE_DARK, "#dccbfa"),
             ("关卡卡片3", ORANGE, ORANGE_DARK, "#ffd3a6"))
    for i, (name, face, dark, light) in enumerate(kinds):
        s = Svg(420, 330)
        shadowed_rect(s, 10, 10, 400, 296, 60, face, dark, None, drop=12)
        s.rect(34, 34, 352, 248, rx=44, fill=WHITE)
        s.circle(98, 140, 74, fill=light)
        for x, y, r in ((250, 60, 8), (370, 250, 10), (60, 250, 6), (380, 70, 6)):
            s.circle(x, y, r, fill=light)
        if i == 0:
            s.circle(288, 160, 84, fill=light)
            s.raw(f'<g transform="translate(228 100) scale(1.6)">')
            s.circle(38, 38, 34, fill=NORI, stroke=INK, sw=5)
            s.circle(38, 38, 25, fill=RICE)
            s.circle(38, 38, 13, fill=SALMON, stroke=SALMON_DARK, sw=3)
            s.circle(33, 36, 2.6, fill=INK)
            s.circle(43, 36, 2.6, fill=INK)
            s.path("M34 42 Q38 46 42 42", stroke=INK, sw=2.4)
            s.raw("</g>")
        elif i == 1:
            s.circle(288, 160, 84, fill=light)
            s.raw('<g transform="translate(210 66) scale(0.44)">')
            cat_bomb_body(s)
            s.raw("</g>")
        else:
            s.circle(288, 160, 84, fill=light)
            cannon_icon(s, 290, 150, 1.05)
        out.append(s.save(N + name))
    return out


def cat_bomb_body(s, details=False):
    """The cat bomb drawn into `s` at 360 px; `details` adds its spark's glint, brows, nose, whiskers and
    blush (left out where it is shown small)."""
    cx, cy, r = 180, 200, 128
    s.path("M210 78 Q232 40 262 44", stroke=INK, sw=16)
    s.path("M210 78 Q232 40 262 44", stroke="#c99a5a", sw=8)
    s.path(rounded_poly(star_points(272, 40, 30, 12, 8), 3), fill=YELLOW, stroke=ORANGE_DARK, sw=5)
    if details:
        s.circle(272, 40, 8, fill=WHITE)
    s.rect(188, 66, 48, 30, rx=8, fill=STONE_DARK, stroke=INK, sw=8)
    for side in (-1, 1):
        ex = cx + side * 78
        p = [(ex - 44, cy - 86), (ex + side * 10, cy - 158), (ex + 46, cy - 86)]
        s.path(rounded_poly(p, 14), fill=BOMB, stroke=INK, sw=11)
        q = [(ex - 22, cy - 96), (ex + side * 8, cy - 134), (ex + 24, cy - 96)]
        s.path(rounded_poly(q, 8), fill=PINK)
    s.circle(cx, cy, r, fill=BOMB, stroke=INK, sw=11)
    s.path(arc_path(cx, cy, r - 26, 200, 250), stroke=BOMB_LIGHT, sw=18)
    # the face looks left
    fx = cx - 26
    for dx in (-38, 36):
        s.ellipse(fx + dx, cy + 4, 24, 28, fill=WHITE, stroke=INK, sw=7)
        s.ellipse(fx + dx - 6, cy + 8, 12, 16, fill=INK)
        s.circle(fx + dx - 1, cy + 1, 5, fill=WHITE)
        if details:
            s.path(f"M{fx + dx - 26} {cy - 36} L{fx + dx + 18} {cy - 24}" if dx < 0 else
                   f"M{fx + dx + 26} {cy - 36} L{fx + dx - 18} {cy - 24}", stroke=INK, sw=8)
    s.path(f"M{fx - 10} {cy + 52} Q{fx} {cy + 62} {fx + 10} {cy + 52}", stroke=INK, sw=6)
    if not details:
        return
    s.path(f"M{fx} {cy + 44} L{fx - 7} {cy + 36} L{fx + 7} {cy + 36} Z", fill=PINK, stroke=INK, sw=4)
    for side in (-1, 1):
        for dy in (-6, 8):
            x0 = fx + side * 64
            s.line(x0, cy + 48 + dy * 0.3, x0 + side * 44, cy + 40 + dy, stroke=INK, sw=4)
    s.ellipse(cx + 70, cy + 62, 16, 10, fill=PINK, opacity=0.7)


def lock():
    s = Svg(120, 140)
    s.path(arc_path(60, 58, 30, 180, 360), stroke=INK, sw=26)
    s.path(arc_path(60, 58, 30, 180, 360), stroke=GREY, sw=12)
    shadowed_rect(s, 12, 56, 96, 74, 18, YELLOW, YELLOW_DARK, None, drop=6)
    s.circle(60, 86, 10, fill=INK)
    s.rect(56, 88, 8, 22, rx=4, fill=INK)
    return s.save(N + "锁")


def arrows():
    out = []
    for name, direction in (("箭头左", -1), ("箭头右", 1)):
        s = Svg(130, 150)
        round_button(s, 65, 65, 56, YELLOW, YELLOW_DARK, YELLOW_LIGHT, drop=10)
        c = 65
        p = [(c - 18 * direction, 36), (c + 22 * direction, 65), (c - 18 * direction, 94)]
        s.path(rounded_poly(p, 8), fill=WHITE, stroke=INK, sw=OUTLINE)
        out.append(s.save(N + name))
    return out


def page_dot():
    s = Svg(40, 40)
    s.circle(20, 20, 15, fill=WHITE, stroke=INK, sw=6)
    return s.save(N + "页码点")


def tips_board():
    s = Svg(900, 980)
    shadowed_rect(s, 10, 70, 880, 890, 70, WHITE, "#9ccbe0", drop=14)
    s.rect(40, 110, 820, 700, rx=50, fill=SKY_LIGHT)
    # a ninja star on a yellow tab
    shadowed_rect(s, 330, 10, 240, 120, 56, YELLOW, YELLOW_DARK, YELLOW_LIGHT, drop=10)
    throwing_star(s, 450, 66, 40)
    return s.save(N + "提示面板")


def throwing_star(s, cx, cy, r, fill=STONE_LIGHT):
    pts_ = []
    for i in range(8):
        a = math.radians(-90 + i * 45)
        rr = r if i % 2 == 0 else r * 0.36
        pts_.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    s.path(rounded_poly(pts_, r * 0.08), fill=fill, stroke=INK, sw=max(5, r * 0.16))
    s.circle(cx, cy, r * 0.16, fill=INK)


def tips_icons():
    """Numbered badges before the tips panel's lines (a line that is hidden takes its badge with it)."""
    out = []
    for i, (face, dark) in enumerate(((PINK, PINK_DARK), (GRASS, GRASS_DARK), (YELLOW, YELLOW_DARK)), 1):
        s = Svg(130, 130)
        round_button(s, 65, 60, 52, face, dark, None, drop=8)
        langsprites.words(s, str(i), 65, 84, 70, 80, fill=WHITE, outline=INK, ow=12)
        out.append(s.save(N + f"提示图标{i}"))
    return out


def win_decoration():
    s = Svg(720, 560)
    s.circle(360, 300, 230, fill=YELLOW_LIGHT, opacity=0.7)
    for i in range(12):
        a = math.radians(i * 30)
        s.path(rounded_poly([(360 + 120 * math.cos(a - 0.12), 300 + 120 * math.sin(a - 0.12)),
                             (360 + 250 * math.cos(a), 300 + 250 * math.sin(a)),
                             (360 + 120 * math.cos(a + 0.12), 300 + 120 * math.sin(a + 0.12))], 10),
               fill=YELLOW if i % 2 else "#ffe9a8")
    ninja_tooth(s, 360, 270, 1.55)
    # arms up, a cheer
    for side in (-1, 1):
        s.circle(360 + side * 150, 190, 30, fill=WHITE, stroke=INK, sw=9)
    for x, y, r, c in ((120, 120, 34, GOLD), (600, 110, 40, GOLD), (90, 420, 24, PINK), (640, 440, 28, SKY),
                       (200, 40, 20, GRASS), (520, 30, 22, PINK)):
        star(s, x, y, r, fill=c, sw=6)
    return s.save(N + "过关装饰")


def lose_decoration():
    s = Svg(620, 520)
    s.ellipse(310, 470, 200, 34, fill=INK, opacity=0.2)
    ninja_tooth(s, 310, 260, 1.5, eyes="dizzy")
    # a plaster on the head and stars circling it
    s.raw('<g transform="rotate(-20 370 150)">')
    s.rect(330, 136, 90, 30, rx=12, fill="#ffd7b0", stroke=INK, sw=6)
    s.rect(362, 136, 26, 30, fill="#f0b888")
    s.raw("</g>")
    s.ellipse(310, 90, 150, 34, stroke=SKY_DEEP, sw=6)
    for x, y in ((180, 84), (310, 58), (440, 96)):
        star(s, x, y, 24, sw=5)
    return s.save(N + "失败装饰")


def next_button():
    s = Svg(216, 226)
    round_button(s, 108, 108, 100, SKY_DEEP, BLUE_DARK, "#a9d3f5")
    icon_forward(s, 108, 108, 62)
    return s.save(N + "下一关")


# ========================================================================================= words

def words_pictures(reg):
    def title(cn, en, size_cn, size_en):
        def draw(s, lang):
            w, h = s.w, s.h
            shadowed_rect(s, 40, 30, w - 80, h - 70, 60, NAVY, NAVY_DARK, None, drop=12)
            s.rect(70, 48, w - 140, 16, rx=8, fill=NAVY_LIGHT)
            throwing_star(s, 40, h / 2 - 10, 34)
            throwing_star(s, w - 40, h / 2 - 10, 34)
            if lang == "cn":
                langsprites.colorful_words(s, cn, w / 2, h / 2 + size_cn * 0.36, size_cn, w - 180)
            else:
                langsprites.colorful_words(s, en, w / 2, h / 2 + size_en * 0.34, size_en, w - 180)
        return draw

    def big(cn, en, size, colors):
        def draw(s, lang):
            w, h = s.w, s.h
            text = cn if lang == "cn" else en
            langsprites.colorful_words(s, text, w / 2, h / 2 + size * 0.36, size, w - 40, colors=colors)
        return draw

    rows = (
        ("忍者标题", "level list: the title (忍者闯关 / Ninja Dash)", title("忍者闯关", "Ninja Dash", 120, 112), 860, 220),
        ("过关标题", "win panel: the title (过关啦 / You Win!)", title("过关啦！", "You Win!", 120, 112), 760, 220),
        ("失败标题", "lose panel: the title (哎呀 / Oops!)", title("哎呀，被打中了", "Oops! Got Hit", 100, 100),
         760, 220),
        ("准备", "ready-go: the first word (准备 / READY)", big("准备", "READY", 210, [YELLOW, ORANGE]), 640, 240),
        ("开始", "ready-go: the second word (开始 / GO!)", big("开始！", "GO!", 230, [GRASS_LIGHT, YELLOW, PINK]),
         640, 280),
    )
    for name, what, draw, w, h in rows:
        cn = f"LanguageLocalization/Sprites/CNSprite/{LANG}{name}"
        en = f"LanguageLocalization/Sprites/ENGSprite/{LANG}{name}"
        for res, lang in ((cn, "cn"), (en, "en")):
            s = Svg(w, h)
            draw(s, lang)
            s.save(res)
        reg.add(f"{cn} and {en}", w, h, what)


def build(reg):
    for fn, what in ((background, "background, 1080 x 1920: sky, a pagoda, bamboo, the wooden deck, a garden"),
                     (shadow, "shadow on the deck (ninja, sushi)"), (cat_bomb, "the cat bomb (南瓜怪)"),
                     (launcher, "the cat bombs' launcher"), (shot, "the cannon shot"),
                     (rampart, "the cannon level's wall"), (warning, "the side warning"),
                     (goal, "the tutorial's goal star"), (timer_plate, "the timer's plate"),
                     (clock_icon, "level card: seconds icon"), (lock, "level card: lock"),
                     (page_dot, "level list: page dot"), (tips_board, "the tips panel's board"),
                     (win_decoration, "win panel: the cheering ninja"),
                     (lose_decoration, "lose panel: the dizzy ninja"), (next_button, "win panel: next")):
        res = fn()
        reg.add(res[0], res[1], res[2], what)
    for group, what in ((clouds, "cloud"), (particles, "particle"), (level_cards, "level card"),
                        (arrows, "level list arrow"), (tips_icons, "tips icon")):
        for res in group():
            reg.add(res[0], res[1], res[2], what)
    for name, filling, dark in (("寿司1", SALMON, SALMON_DARK), ("寿司2", CUCUMBER, CUCUMBER_DARK)):
        res = sushi(name, filling, dark)
        reg.add(res[0], res[1], res[2], "a sushi roll")
    words_pictures(reg)
