"""Pictures of the tooth-brushing level 刷牙游戏: the bathroom of the toothpaste stage with its brush, paste
blobs and OK button; the face of the mouth stage with its tool tray, food remains, trash can and cup; the
stains and the foam that the brush strokes reveal; the stroke stamp and the particles. Sizes and places:
assets/Sprite/BrushTeeth/ART.md.

The mouth's geometry is shared with the figures (brush_figures.py) and with the scene: everything that
the strokes must meet (the teeth, the stains, the foam, the stain markers) is laid out from the constants
below, in world units relative to the mouth figure's origin."""

import math

from artlib import *  # noqa: F401,F403
from food_art import blob, smooth_closed
import text2path

F = "Sprite/BrushTeeth/"
W, H = 1920, 1080
U = 100  # pixels per world unit

# ---- the mouth, world units from the mouth figure's origin ----
PITCH = 1.5                                    # column to column
COLUMNS = [(i - 2.5) * PITCH for i in range(6)]  # tooth centres, left to right
TOOTH_W = 1.38
TOOTH_H = 1.3
UPPER_Y = (0.03, 1.33)                         # bottom and top of the upper teeth, mouth closed
LOWER_Y = (-1.33, -0.03)
JAW_OPEN = 1.1                                 # each jaw moves this far when the mouth opens
OPENING = (4.7, 1.72)                          # half width and half height of the lips' opening, closed
LIP_BAND = 0.75
LIPS_OPEN_SCALE = (OPENING[1] + JAW_OPEN + LIP_BAND) / (OPENING[1] + LIP_BAND)
PAINT_SIZE = (9.0, 2.8)                        # the strokes' paint area, centred on the origin

SKIN = "#ffd9bd"
SKIN_DARK = "#f2b48f"
BLUSH = "#ff9fa8"
LIP = "#f2607e"
LIP_DARK = "#c94363"
CAVITY = "#8c2140"
CAVITY_LIGHT = "#b83457"
GUM = "#ff9fb4"
GUM_DARK = "#e97795"
TONGUE = "#ff7d96"
ENAMEL = "#ffffff"
ENAMEL_SHADE = "#e4eefb"
STAIN = "#e9c766"
STAIN_DARK = "#c9973a"
PLAQUE = "#b98a3e"
FOAM_EDGE = "#9fd3f2"
TILE = "#cdeefb"
TILE_LINE = "#ffffff"
COUNTER = "#fff3f7"
COUNTER_EDGE = "#f2c9d8"
WOOD = "#e8b27a"
MINT = "#8fe3c4"
MINT_DARK = "#4fb894"


def px(v):
    return v * U


def tooth_path(cx, y0, y1, upper, sx=0.0, sy=0.0, inset=0.0):
    """A front tooth between heights y0 < y1 (world units, y up) centred on cx, in picture pixels whose
    origin is the world point (sx, sy) at the picture's top-left; the biting edge is the rounder one.
    `inset` pixels are taken off every side (a film inside the outline)."""
    w = TOOTH_W
    l, r = px(cx - w / 2 - sx) + inset, px(cx + w / 2 - sx) - inset
    top, bot = px(sy - y1) + inset, px(sy - y0) - inset
    rb = 34 - inset  # the biting edge's corners
    rg = 12  # the gum side's corners
    if upper:
        return (f"M{num(l)} {num(top)} L{num(r)} {num(top)} L{num(r)} {num(bot - rb)} "
                f"Q{num(r)} {num(bot)} {num(r - rb)} {num(bot)} L{num(l + rb)} {num(bot)} "
                f"Q{num(l)} {num(bot)} {num(l)} {num(bot - rb)} Z")
    return (f"M{num(l)} {num(bot)} L{num(r)} {num(bot)} L{num(r)} {num(top + rb)} "
            f"Q{num(r)} {num(top)} {num(r - rb)} {num(top)} L{num(l + rb)} {num(top)} "
            f"Q{num(l)} {num(top)} {num(l)} {num(top + rb)} Z")


# ======================================================================================= toothpaste stage

def bathroom_background():
    s = Svg(W, H)
    s.rect(0, 0, W, H, fill=TILE)
    # tiles: a grid of white grout lines, a band of darker tiles at the height of the mirror's foot
    for x in range(0, W + 1, 120):
        s.line(x, 0, x, 720, stroke=TILE_LINE, sw=6)
    for y in range(0, 721, 120):
        s.line(0, y, W, y, stroke=TILE_LINE, sw=6)
    for x in range(0, W, 240):
        s.rect(x + 3, 483, 114, 114, fill=SKY_MID)
        s.rect(x + 123, 483, 114, 114, fill="#a9dcf2")
    # the mirror
    s.rect(560, 40, 800, 420, rx=60, fill=WHITE, stroke=INK, sw=OUTLINE)
    s.rect(590, 70, 740, 360, rx=40, fill="#e9f8ff")
    s.path("M640 360 L800 110", stroke=WHITE, sw=34)
    s.path("M720 380 L860 160", stroke=WHITE, sw=16)
    for x, y, r in ((1240, 120, 18), (1280, 170, 10), (680, 120, 12)):
        sparkle(s, x, y, r, fill=WHITE)
    # a shelf on the left with a cup of brushes and a duck, soap on the right
    s.rect(80, 420, 360, 34, rx=14, fill=WOOD, stroke=INK, sw=8)
    s.path("M130 420 L150 330 L250 330 L270 420 Z", fill=PINK, stroke=INK, sw=8)
    for dx, c in ((-30, SKY_DEEP), (10, GRASS), (44, YELLOW)):
        s.path(f"M{200 + dx} 332 L{210 + dx} 250", stroke=INK, sw=16)
        s.path(f"M{200 + dx} 332 L{210 + dx} 250", stroke=c, sw=7)
        s.rect(200 + dx - 4, 226, 26, 34, rx=9, fill=WHITE, stroke=INK, sw=6)
    s.ellipse(360, 395, 48, 30, fill=YELLOW, stroke=INK, sw=8)
    s.circle(382, 360, 26, fill=YELLOW, stroke=INK, sw=8)
    s.path("M404 360 L428 366 L404 374 Z", fill=ORANGE, stroke=INK, sw=5)
    s.circle(388, 352, 5, fill=INK)
    s.rect(1520, 420, 320, 34, rx=14, fill=WOOD, stroke=INK, sw=8)
    s.rect(1560, 360, 120, 62, rx=28, fill=PINK_LIGHT, stroke=INK, sw=8)
    for x, y, r in ((1580, 340, 14), (1610, 322, 10), (1640, 342, 12)):
        s.circle(x, y, r, fill=WHITE, stroke=SKY, sw=4)
    s.path("M1740 420 L1740 330 Q1740 300 1770 300 L1790 300 Q1820 300 1820 330 L1820 420 Z", fill=MINT,
           stroke=INK, sw=8)
    s.rect(1762, 270, 36, 34, rx=8, fill=WHITE, stroke=INK, sw=6)
    # the counter: its top in perspective, then its front
    s.path("M-20 720 L1940 720 L1940 880 L-20 880 Z", fill=COUNTER, stroke=INK, sw=OUTLINE)
    s.path("M-20 880 L1940 880 L1940 1100 L-20 1100 Z", fill=COUNTER_EDGE, stroke=INK, sw=OUTLINE)
    for x in (300, 760, 1220, 1680):
        s.rect(x - 120, 930, 240, 110, rx=26, fill="#f9dce6", stroke=INK, sw=7)
        s.circle(x, 985, 12, fill=WHITE, stroke=INK, sw=6)
    s.path("M40 760 Q420 748 900 756", stroke=WHITE, sw=12, opacity=0.9)
    return s.save(F + "浴室背景")


def brush_lying():
    """The toothbrush lying on the counter, head on the left with the bristles up. 560 x 150; its pivot
    is the picture's middle."""
    w, h = 560, 150
    s = Svg(w, h)
    s.ellipse(290, 136, 250, 12, fill=INK, fill_opacity="0.18")
    # handle
    s.path("M170 92 Q300 74 520 70 Q548 70 548 96 Q548 122 520 122 Q300 122 170 116 Z", fill=BLUE_DARK)
    s.path("M170 84 Q300 66 520 62 Q548 62 548 88 Q548 114 520 114 Q300 114 170 108 Z", fill=SKY_DEEP,
           stroke=INK, sw=OUTLINE)
    s.path("M250 82 Q380 74 500 74", stroke="#a9d3f5", sw=9)
    s.ellipse(470, 88, 26, 12, fill=WHITE, opacity=0.6)
    # head
    s.rect(14, 78, 196, 44, rx=22, fill=SKY_DEEP, stroke=INK, sw=OUTLINE)
    # bristles: tufts in two colours
    for i in range(6):
        x = 30 + i * 28
        c = WHITE if i % 2 == 0 else "#9ff0d6"
        s.rect(x, 24, 24, 60, rx=9, fill=c, stroke=INK, sw=6)
    return s.save(F + "牙刷平放")


def paste_bean():
    """A peanut-sized blob of striped toothpaste. 90 x 64, its bottom middle sits on the bristles."""
    s = Svg(90, 64)
    d = "M8 58 Q4 36 26 32 Q26 8 48 8 Q70 8 68 30 Q88 32 84 58 Z"
    s.path(d, fill=WHITE, stroke=INK, sw=7)
    s.path("M20 48 Q42 40 66 46", stroke=MINT, sw=8)
    s.path("M36 26 Q48 20 58 26", stroke=PINK_LIGHT, sw=6)
    s.path("M48 8 Q58 0 62 6", stroke=INK, sw=5)
    return s.save(F + "牙膏豆")


def ok_button():
    """The green OK button, 230 x 230; its middle is the picture's middle (circle collider r 1)."""
    s = Svg(230, 240)
    round_button(s, 115, 110, 100, GRASS, GRASS_DARK, GRASS_LIGHT, drop=12)
    word, _ = text2path.word_art("OK", 115, 144, 96, fill=WHITE, outline=INK, outline_width=14)
    s.text(word)
    return s.save(F + "OK按钮")


# ======================================================================================= mouth stage

def face_background():
    """A big smiling face seen close up, its mouth (the figure) at world (-1.2, -0.3); a tool tray on the
    right. The mouth figure covers the middle; the blush and the nose frame it."""
    s = Svg(W, H)
    s.rect(0, 0, W, H, fill=TILE)
    for x in range(0, W + 1, 120):
        s.line(x, 0, x, H, stroke=TILE_LINE, sw=6)
    for y in range(0, H + 1, 120):
        s.line(0, y, W, y, stroke=TILE_LINE, sw=6)
    # the face: a huge round cheek-to-cheek shape
    cx, cy = 960 - 120, 540 + 30
    s.ellipse(cx, cy + 40, 760, 700, fill=SKY_MID)
    s.ellipse(cx, cy, 760, 700, fill=SKIN, stroke=INK, sw=12)
    s.ellipse(cx - 560, cy - 60, 130, 80, fill=BLUSH, opacity=0.55)
    s.ellipse(cx + 560, cy - 60, 130, 80, fill=BLUSH, opacity=0.55)
    for dx in (-600, -560, -520):
        s.circle(cx + dx, cy - 80 + (dx + 560) * 0.1, 6, fill=WHITE, opacity=0.8)
    # the nose's tip and nostrils at the top
    s.path(f"M{cx - 110} {cy - 470} Q{cx} {cy - 330} {cx + 110} {cy - 470}", stroke=SKIN_DARK, sw=16)
    s.ellipse(cx - 50, cy - 430, 20, 14, fill=SKIN_DARK)
    s.ellipse(cx + 50, cy - 430, 20, 14, fill=SKIN_DARK)
    # a dimple at each mouth corner and the chin's crease
    s.path(f"M{cx - 620} {cy + 10} Q{cx - 640} {cy + 60} {cx - 610} {cy + 100}", stroke=SKIN_DARK, sw=12)
    s.path(f"M{cx + 620} {cy + 10} Q{cx + 640} {cy + 60} {cx + 610} {cy + 100}", stroke=SKIN_DARK, sw=12)
    s.path(f"M{cx - 120} {cy + 470} Q{cx} {cy + 500} {cx + 120} {cy + 470}", stroke=SKIN_DARK, sw=12)
    # the tool tray on the right
    tx = 1480
    s.rect(tx + 10, 120 + 16, 410, 860, rx=60, fill=SKY_DEEP)
    s.rect(tx, 120, 410, 860, rx=60, fill=WHITE, stroke=INK, sw=OUTLINE)
    s.rect(tx + 28, 150, 354, 800, rx=40, fill="#eef9ff")
    for y in (460, 760):
        s.rect(tx + 28, y, 354, 18, rx=9, fill=SKY_MID)
    for x, y, r in ((tx + 70, 190, 12), (tx + 340, 900, 14), (tx + 330, 200, 8)):
        sparkle(s, x, y, r, fill=SKY)
    return s.save(F + "口腔背景")


def food_leaf():
    """A bit of green vegetable caught between two teeth. 80 x 70."""
    s = Svg(80, 70)
    d = "M10 52 C4 30, 20 8, 44 8 C64 8, 76 24, 70 40 C64 58, 38 66, 10 52 Z"
    s.path(d, fill=GRASS, stroke=INK, sw=7)
    s.path("M16 48 Q40 34 62 22", stroke=GRASS_DARK, sw=5)
    s.path("M36 40 L34 26 M48 32 L50 20", stroke=GRASS_DARK, sw=4)
    return s.save(F + "菜叶")


def food_grain():
    """A grain of rice stuck to a tooth. 60 x 44."""
    s = Svg(60, 44)
    s.ellipse(30, 22, 24, 15, fill="#fffbea", stroke=INK, sw=6, transform="rotate(-20 30 22)")
    s.path("M20 20 Q28 14 38 16", stroke=YELLOW_LIGHT, sw=4)
    return s.save(F + "饭粒")


def trash_can():
    """A little pedal bin, 140 x 170; the middle of its opening is 46 px below the picture's top."""
    s = Svg(140, 170)
    s.ellipse(70, 160, 60, 9, fill=INK, fill_opacity="0.2")
    s.path("M18 52 L122 52 L110 156 Q108 162 100 162 L40 162 Q32 162 30 156 Z", fill=GRASS, stroke=INK, sw=8)
    for x in (48, 70, 92):
        s.path(f"M{x} 70 L{x - (70 - x) * 0.08} 146", stroke=GRASS_DARK, sw=6)
    s.rect(10, 36, 120, 20, rx=10, fill=GRASS_LIGHT, stroke=INK, sw=7)
    s.path("M54 36 Q70 18 86 36", stroke=INK, sw=7)
    s.rect(100, 150, 30, 12, rx=5, fill=GREY, stroke=INK, sw=5)
    return s.save(F + "垃圾桶")


def cup():
    """The rinsing cup, 150 x 180, full of water; its pivot is the picture's middle."""
    s = Svg(150, 180)
    s.ellipse(75, 172, 56, 8, fill=INK, fill_opacity="0.2")
    d = "M16 22 L134 22 L118 164 Q116 170 108 170 L42 170 Q34 170 32 164 Z"
    s.path(d, fill=PINK, stroke=INK, sw=OUTLINE)
    s.path("M29 46 L121 46 L118 72 L32 72 Z", fill=WHITE)
    s.ellipse(75, 22, 58, 13, fill=SKY, stroke=INK, sw=8)
    s.ellipse(62, 20, 22, 4, fill=WHITE, opacity=0.8)
    s.path("M46 90 L50 146", stroke=PINK_LIGHT, sw=10)
    star(s, 88, 112, 20, fill=YELLOW, sw=6)
    return s.save(F + "漱口杯")


# ---- what the strokes reveal, over the paint area (PAINT_SIZE around the mouth's origin) ----

PW, PH = int(px(PAINT_SIZE[0])), int(px(PAINT_SIZE[1]))
PX0, PY0 = -PAINT_SIZE[0] / 2, PAINT_SIZE[1] / 2  # the world point at the picture's top-left


def each_tooth():
    for cx in COLUMNS:
        yield cx, UPPER_Y, True
        yield cx, LOWER_Y, False


def stains():
    """A dull yellow film on every tooth, plaque along the gums and a few brown spots: the brush rubs it
    away where it goes (the view hides this picture where the strokes painted). Inside the teeth's
    outlines, so that they stay crisp."""
    s = Svg(PW, PH)
    for i, (cx, (y0, y1), upper) in enumerate(each_tooth()):
        d = tooth_path(cx, y0, y1, upper, PX0, PY0, inset=6)
        s.path(d, fill=STAIN, opacity=0.42)
        gum_y = px(PY0 - (y1 if upper else y0))
        x0 = px(cx - PX0)
        # plaque at the gum line: a soft lumpy band
        band = 20 if upper else -20
        s.path(blob(x0, gum_y + band, 44, 11, 9, 0.14, i * 0.7), fill=STAIN_DARK, opacity=0.55)
        for k, (dx, dy, r) in enumerate(((-28, 46, 8), (22, 64, 6), (-6, 86, 7), (30, 36, 5))):
            if (i + k) % 3 == 2:
                continue
            yy = gum_y + (dy if upper else -dy)
            s.circle(x0 + dx, yy, r, fill=PLAQUE, opacity=0.6)
    return s.save(F + "牙渍")


def foam():
    """White toothpaste foam over the teeth, bubbles of every size: it shows where the brush went."""
    s = Svg(PW, PH)
    import random
    rnd = random.Random(7)
    for cx, (y0, y1), upper in each_tooth():
        d = tooth_path(cx, y0, y1, upper, PX0, PY0, inset=6)
        s.path(d, fill=WHITE, opacity=0.45)
    # bubbles inside the teeth's rows
    for row_y0, row_y1 in (UPPER_Y, LOWER_Y):
        for _ in range(70):
            x = rnd.uniform(PX0 + 0.15, -PX0 - 0.15)
            y = rnd.uniform(row_y0 + 0.12, row_y1 - 0.12)
            r = rnd.choice((9, 12, 15, 19, 24))
            s.circle(px(x - PX0), px(PY0 - y), r, fill=WHITE, stroke=FOAM_EDGE, sw=3.5, opacity=0.92)
            if r > 14:
                s.path(arc_path(px(x - PX0), px(PY0 - y), r * 0.55, 200, 260), stroke=SKY, sw=3)
    return s.save(F + "泡沫")


def stamp():
    """The stroke stamp: a soft oval, opaque in the middle and fading at its edge (nanosvg has no
    gradients, so rings of rising opacity). 140 x 110; drawn at 0.14 x 0.11 units, scaled by the stroke
    radius."""
    w, h = 140, 110
    s = Svg(w, h)
    steps = 7
    for k in range(steps):
        t = k / (steps - 1)
        s.ellipse(w / 2, h / 2, (w / 2 - 2) * (1 - 0.45 * t), (h / 2 - 2) * (1 - 0.45 * t), fill=WHITE,
                  fill_opacity=f"{0.2 + 0.8 * t:.2f}" if k < steps - 1 else "1")
    return s.save(F + "画笔印")


def sparkle_particle():
    s = Svg(64, 64)
    sparkle(s, 32, 32, 28, fill=YELLOW, stroke=INK, sw=5)
    s.circle(32, 32, 4, fill=WHITE)
    return s.save(F + "闪光粒子")


def twinkle_particle():
    s = Svg(48, 48)
    sparkle(s, 24, 24, 22, fill=WHITE, stroke=SKY_DEEP, sw=4)
    return s.save(F + "亮光粒子")


def bubble_particle():
    s = Svg(48, 48)
    s.circle(24, 24, 19, fill=WHITE, stroke=FOAM_EDGE, sw=5, opacity=0.95)
    s.path(arc_path(24, 24, 11, 200, 260), stroke=SKY, sw=4)
    return s.save(F + "泡泡粒子")


def build(reg):
    for fn, what in ((bathroom_background, "toothpaste stage background: a bathroom counter under a mirror"),
                     (brush_lying, "the toothbrush lying on the counter"), (paste_bean, "a blob of toothpaste"),
                     (ok_button, "the OK button"), (face_background, "mouth stage background: a face, a tool tray"),
                     (food_leaf, "food remains: a bit of vegetable"), (food_grain, "food remains: a grain of rice"),
                     (trash_can, "the trash can"), (cup, "the rinsing cup"),
                     (stains, "stains over the paint area (hidden where brushed)"),
                     (foam, "toothpaste foam over the paint area (shown where brushed)"),
                     (stamp, "the stroke stamp"), (sparkle_particle, "end sparkle particle"),
                     (twinkle_particle, "clean-teeth twinkle particle"), (bubble_particle, "rinse bubble particle")):
        res = fn()
        reg.add(res[0], res[1], res[2], what)
