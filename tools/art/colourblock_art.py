"""Pictures of the colour-block level 色块游戏: the playfield with its five lanes, the lower wall and the pit,
the lane markers, the goal ribbon, the five colour looks of the block, the score board, the victory and
failure panels with their buttons, and their words in both languages. Sizes and places:
assets/Sprite/ColorBlock/ART.md.

The five colours stay apart under the common colour-vision deficiencies (checked with
tools/art/colour_vision.py), and each carries its own shape on the germs and on the block alike:
1 blue circle, 2 orange triangle, 3 mint square, 4 yellow star, 5 plum heart."""

import math

from artlib import *  # noqa: F401,F403
import langsprites

F = "Sprite/ColorBlock/"
W, H = 1920, 1080

# colour number -> (name, face, dark, light)
COLOURS = {
    1: ("blue", "#2f6fe0", "#1f4fa8", "#8fb4f2"),
    2: ("orange", "#ee7a12", "#b85a08", "#ffc080"),
    3: ("mint", "#7fdccf", "#3fa89a", "#c8f3ec"),
    4: ("yellow", "#ffe866", "#d9b420", "#fff6c0"),
    5: ("plum", "#a8408f", "#7a2a66", "#dca0cf"),
}
SHAPES = {1: "circle", 2: "triangle", 3: "square", 4: "star", 5: "heart"}

FIELD_L, FIELD_R = 420, 1500      # the field spans world x -5..5
LANE_W = 216                      # 2 world units at 1080 px per 10 units
WALL_TOP = 540 + 300              # world y -3.0
PIT_TOP = 540 + 330               # world y -3.3


def world_x(x):
    return 960 + x * 108


# ============================================================================ shapes

def heart_path(cx, cy, s):
    """A heart about 2s wide, its middle at (cx, cy)."""
    return (f"M{num(cx)} {num(cy + s * 0.95)} "
            f"C{num(cx - s * 0.2)} {num(cy + s * 0.75)}, {num(cx - s * 1.05)} {num(cy + s * 0.25)}, "
            f"{num(cx - s * 1.0)} {num(cy - s * 0.3)} "
            f"C{num(cx - s * 0.95)} {num(cy - s * 0.85)}, {num(cx - s * 0.25)} {num(cy - s * 1.0)}, "
            f"{num(cx)} {num(cy - s * 0.5)} "
            f"C{num(cx + s * 0.25)} {num(cy - s * 1.0)}, {num(cx + s * 0.95)} {num(cy - s * 0.85)}, "
            f"{num(cx + s * 1.0)} {num(cy - s * 0.3)} "
            f"C{num(cx + s * 1.05)} {num(cy + s * 0.25)}, {num(cx + s * 0.2)} {num(cy + s * 0.75)}, "
            f"{num(cx)} {num(cy + s * 0.95)} Z")


def shape_path(shape, cx, cy, s):
    """Path data of a colour's shape, about 2s across, centred on (cx, cy)."""
    if shape == "circle":
        return (f"M{num(cx - s)} {num(cy)} A{num(s)} {num(s)} 0 1 0 {num(cx + s)} {num(cy)} "
                f"A{num(s)} {num(s)} 0 1 0 {num(cx - s)} {num(cy)} Z")
    if shape == "triangle":
        p = [(cx, cy - s * 1.05), (cx + s * 1.12, cy + s * 0.9), (cx - s * 1.12, cy + s * 0.9)]
        return rounded_poly(p, s * 0.3)
    if shape == "square":
        p = [(cx - s * 0.9, cy - s * 0.9), (cx + s * 0.9, cy - s * 0.9), (cx + s * 0.9, cy + s * 0.9),
             (cx - s * 0.9, cy + s * 0.9)]
        return rounded_poly(p, s * 0.28)
    if shape == "star":
        return rounded_poly(star_points(cx, cy + s * 0.08, s * 1.12, s * 0.55, 5), s * 0.16)
    return heart_path(cx, cy + s * 0.05, s * 0.98)


def face_centre(shape, cx, cy, s):
    """Where a germ's face sits inside its shape."""
    return {"triangle": (cx, cy + s * 0.3), "star": (cx, cy + s * 0.12), "heart": (cx, cy - s * 0.05)}.get(
        shape, (cx, cy))


# ============================================================================ germs

def germ_face(s, cx, cy, k, grin=True):
    """Two cheeky eyes under frowning brows and a toothy grin, k = scale (1 for a 150 px germ)."""
    for side in (-1, 1):
        ex = cx + side * 19 * k
        s.ellipse(ex, cy - 8 * k, 13 * k, 15 * k, fill=WHITE, stroke=INK, sw=5 * k)
        s.circle(ex + side * -3 * k, cy - 5 * k, 6.5 * k, fill=INK)
        s.circle(ex + side * -5 * k, cy - 8 * k, 2.3 * k, fill=WHITE)
        s.path(f"M{num(ex - 13 * k)} {num(cy - 30 * k + side * 0)} L{num(ex + 12 * k)} {num(cy - 24 * k)}"
               if side < 0 else
               f"M{num(ex + 13 * k)} {num(cy - 30 * k)} L{num(ex - 12 * k)} {num(cy - 24 * k)}",
               stroke=INK, sw=6 * k)
    if grin:
        d = (f"M{num(cx - 20 * k)} {num(cy + 12 * k)} Q{num(cx)} {num(cy + 34 * k)} {num(cx + 20 * k)} "
             f"{num(cy + 12 * k)} Z")
        s.path(d, fill="#6b1f3a", stroke=INK, sw=5 * k)
        s.path(f"M{num(cx - 10 * k)} {num(cy + 15 * k)} L{num(cx - 6 * k)} {num(cy + 23 * k)} "
               f"L{num(cx - 2 * k)} {num(cy + 16 * k)} Z", fill=WHITE)
        s.path(f"M{num(cx + 3 * k)} {num(cy + 16 * k)} L{num(cx + 7 * k)} {num(cy + 24 * k)} "
               f"L{num(cx + 11 * k)} {num(cy + 15 * k)} Z", fill=WHITE)


def germ_picture(colour):
    """One germ: its colour's shape as the body, spots of a darker shade, a shine and the face."""
    _, face, dark, light = COLOURS[colour]
    shape = SHAPES[colour]
    w, h = 170, 156
    s = Svg(w, h)
    cx, cy, r = 85, 80, 66
    # little nubs around the body make it a germ, drawn under the outline
    for i in range(10):
        a = math.radians(i * 36 + 18)
        s.circle(cx + (r + 2) * math.cos(a) * 0.92, cy + (r + 2) * math.sin(a) * 0.9, 8, fill=dark, stroke=INK, sw=4)
    d = shape_path(shape, cx, cy, r)
    s.path(d, fill=face, stroke=INK, sw=OUTLINE)
    fx, fy = face_centre(shape, cx, cy, r)
    for dx, dy, rr in ((-34, 30, 7), (30, 34, 5), (38, 4, 4)):
        if shape != "triangle" or dy > 0:
            s.circle(fx + dx, fy + dy, rr, fill=dark)
    s.path(arc_path(cx, cy, r * 0.68, 200, 240), stroke=light, sw=8)
    germ_face(s, fx, fy - 4, 1.0)
    return s.save(F + f"牙斑菌{colour}")


def splat_picture():
    """The burst a germ leaves when it breaks: white, tinted by each germ's figure."""
    s = Svg(220, 220)
    cx = cy = 110
    p = []
    for i in range(16):
        a = math.radians(i * 22.5)
        rr = 100 if i % 2 == 0 else 58
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    s.path(rounded_poly(p, 10), fill=WHITE, stroke=INK, sw=7, opacity=0.9)
    for i in range(5):
        a = math.radians(i * 72 + 20)
        sparkle(s, cx + 46 * math.cos(a), cy + 46 * math.sin(a), 16, fill=WHITE, stroke=INK, sw=4)
    return s.save(F + "牙斑菌碎片")


# ============================================================================ the block

def block_look(colour):
    """The block in one colour: a bar of soap with its colour's shape raised in white, bubbles at its
    corners."""
    _, face, dark, light = COLOURS[colour]
    w, h = 164, 150
    s = Svg(w, h)
    shadowed_rect(s, 8, 8, w - 16, h - 26, 34, face, dark, light, drop=10)
    cx, cy = w / 2, 8 + (h - 26) / 2
    s.path(shape_path(SHAPES[colour], cx, cy + 2, 34), fill=WHITE, stroke=INK, sw=7)
    for x, y, r in ((22, 22, 10), (34, 12, 6), (w - 24, h - 34, 9)):
        s.circle(x, y, r, fill=WHITE, stroke=INK, sw=4)
    return s.save(F + f"色块{colour}")


# ============================================================================ the playfield

def background():
    s = Svg(W, H)
    s.rect(0, 0, W, H, fill="#bfe9f7")
    # bathroom tiles on both sides
    for x0, x1 in ((0, FIELD_L - 20), (FIELD_R + 20, W)):
        for gx in range(int(x0), int(x1), 90):
            s.line(gx, 0, gx, H, stroke="#d9f4ff", sw=5)
        for gy in range(0, H, 90):
            s.line(x0, gy, x1, gy, stroke="#d9f4ff", sw=5)
    for x, y, r in ((120, 820, 26), (170, 770, 14), (1790, 960, 30), (1730, 1010, 16), (1840, 420, 12)):
        s.circle(x, y, r, fill=WHITE, stroke=SKY, sw=5)
    # the field: five lanes on a white tooth-like board
    s.rect(FIELD_L - 22, -30, FIELD_R - FIELD_L + 44, H + 60, rx=40, fill="#9ccbe0")
    s.rect(FIELD_L - 14, -30, FIELD_R - FIELD_L + 28, H + 60, rx=34, fill=WHITE, stroke=INK, sw=OUTLINE)
    for i in range(5):
        x = FIELD_L + i * LANE_W
        s.rect(x + 6, -20, LANE_W - 12, H + 40, rx=28, fill="#eef8ff" if i % 2 == 0 else "#e2f2fd")
        # faint bubbles in each lane
        for j in range(4):
            s.circle(x + LANE_W * (0.3 + 0.4 * ((i + j) % 2)), 90 + j * 190, 9 + 3 * ((i + j) % 3), fill=WHITE,
                     stroke="#cfe8f7", sw=4)
    return s.save(F + "背景")


def lower_wall():
    """The warning band of the lower wall: a striped rope across the field."""
    w, h = FIELD_R - FIELD_L + 40, 60
    s = Svg(w, h)
    s.rect(4, 10, w - 8, h - 20, rx=20, fill=YELLOW, stroke=INK, sw=7)
    x = 18
    while x < w - 30:
        s.path(f"M{num(x)} {num(h - 14)} L{num(x + 22)} 14 L{num(x + 44)} 14 L{num(x + 22)} {num(h - 14)} Z",
               fill=RED)
        x += 60
    s.rect(4, 10, w - 8, h - 20, rx=20, stroke=INK, sw=7)
    return s.save(F + "警戒线")


def pit():
    """The pit below the field: sticky plaque goo that swallows a block pushed too far."""
    w, h = FIELD_R - FIELD_L + 40, 240
    s = Svg(w, h)
    s.path(wave_path(w, 26, 12, 6, h), fill="#8a7bb8")
    s.path(wave_path(w, 40, 10, 7, h, phase=1.3), fill="#6e5f9e")
    s.path(wave_line(w, 26, 12, 6), stroke=INK, sw=8)
    for x, y, r in ((80, 110, 16), (260, 160, 10), (420, 100, 20), (610, 170, 12), (760, 120, 17), (980, 150, 13),
                    (1070, 95, 9)):
        s.circle(x, y, r, fill="#a99bd4", stroke=INK, sw=4)
    return s.save(F + "深坑")


def lane_marker():
    """A lane's chevron on the floor under the block."""
    s = Svg(110, 70)
    s.path(rounded_poly([(20, 56), (55, 18), (90, 56)], 8), stroke="#b3d9ef", sw=16)
    return s.save(F + "车道标记")


def goal_ribbon():
    """The goal at the far end of the column: a rainbow ribbon with stars, across all five lanes."""
    w, h = 1080, 92
    s = Svg(w, h)
    bands = [RED, ORANGE, YELLOW, GRASS, SKY_DEEP, PURPLE]
    s.rect(10, 14, w - 20, h - 28, rx=30, fill=WHITE, stroke=INK, sw=OUTLINE)
    bh = (h - 48) / len(bands)
    for i, c in enumerate(bands):
        s.rect(26, 24 + i * bh, w - 52, bh + 0.5, fill=c)
    s.rect(10, 14, w - 20, h - 28, rx=30, stroke=INK, sw=OUTLINE)
    for i in range(6):
        star(s, 90 + i * 180, h / 2, 30, sw=6)
    return s.save(F + "终点")


# ============================================================================ boards, panels, buttons

def score_board():
    w, h = 340, 520
    s = Svg(w, h)
    shadowed_rect(s, 10, 10, w - 20, h - 30, 50, WHITE, "#9ccbe0", drop=12)
    s.rect(30, 40, w - 60, 190, rx=36, fill=SKY_LIGHT)
    s.rect(30, 250, w - 60, 230, rx=36, fill="#fff3d6")
    for x, y in ((44, 30), (w - 44, 30)):
        star(s, x, y, 22, sw=6)
    return s.save(F + "记分板")


def board(name, face, accent):
    """A panel board: white rim, a coloured field, a tab on top where the title sits."""
    w, h = 960, 640
    top = 80
    s = Svg(w, h)
    shadowed_rect(s, 8, top, w - 16, h - top - 20, 60, WHITE, "#9ccbe0", drop=12)
    s.rect(36, top + 28, w - 72, h - top - 84, rx=40, fill=face)
    for x, y, r in ((86, top + 96, 22), (128, top + 72, 12), (w - 90, top + 100, 18), (w - 124, top + 74, 10)):
        s.circle(x, y, r, fill=WHITE, stroke=accent, sw=5)
    tab_w = 640
    tx = (w - tab_w) / 2
    shadowed_rect(s, tx, 8, tab_w, 140, 60, YELLOW, YELLOW_DARK, YELLOW_LIGHT, drop=10)
    return s, top


def victory_panel():
    s, top = board("胜利面板", "#e6f8e0", GRASS)
    for i, (dx, dy, r) in enumerate(((-190, 40, 62), (0, 0, 84), (190, 40, 62))):
        star(s, 480 + dx, top + 170 + dy, r, sw=9)
    # a sparkling clean tooth in the middle, the germs gone
    tx, ty = 480, top + 330
    s.path(f"M{tx - 60} {ty - 40} C{tx - 60} {ty - 80}, {tx - 20} {ty - 80}, {tx} {ty - 62} "
           f"C{tx + 20} {ty - 80}, {tx + 60} {ty - 80}, {tx + 60} {ty - 40} C{tx + 60} {ty}, {tx + 44} {ty + 40}, "
           f"{tx + 30} {ty + 50} C{tx + 18} {ty + 58}, {tx + 12} {ty + 20}, {tx} {ty + 20} "
           f"C{tx - 12} {ty + 20}, {tx - 18} {ty + 58}, {tx - 30} {ty + 50} C{tx - 44} {ty + 40}, {tx - 60} {ty}, "
           f"{tx - 60} {ty - 40} Z", fill=WHITE, stroke=INK, sw=9)
    s.path(f"M{tx - 20} {ty - 20} Q{tx} {ty} {tx + 20} {ty - 20}", stroke=INK, sw=7)
    for sx, sy in ((tx - 100, ty - 60), (tx + 104, ty - 30), (tx + 80, ty + 40)):
        sparkle(s, sx, sy, 22, fill=YELLOW, stroke=INK, sw=5)
    return s.save(F + "胜利面板")


def failure_panel():
    s, top = board("失败面板", "#f3ecff", PURPLE)
    # a germ that got away, sticking out its tongue
    cx, cy = 480, top + 250
    s.path(shape_path("circle", cx, cy, 92), fill="#b9a9e6", stroke=INK, sw=OUTLINE)
    germ_face(s, cx, cy - 6, 1.8, grin=False)
    s.path(f"M{cx - 30} {cy + 40} Q{cx} {cy + 60} {cx + 30} {cy + 40}", stroke=INK, sw=8)
    s.path(f"M{cx - 12} {cy + 48} Q{cx} {cy + 86} {cx + 14} {cy + 48} Z", fill=PINK, stroke=INK, sw=6)
    for x, y in ((cx - 170, cy - 40), (cx + 170, cy + 20)):
        s.circle(x, y, 20, fill=WHITE, stroke=PURPLE, sw=6)
    return s.save(F + "失败面板")


def round_icon_button(name, face, dark, light, icon):
    r, pad = 96, 8
    s = Svg(2 * r + 2 * pad, 2 * r + 2 * pad + 10)
    round_button(s, r + pad, r + pad, r, face, dark, light)
    icon(s, r + pad, r + pad, r * 0.6)
    return s.save(F + name)


def words_pictures(reg):
    def title(cn, en):
        def draw(s, lang):
            langsprites.words(s, cn if lang == "cn" else en, s.w / 2, s.h / 2 + 34, 92, s.w - 40, ow=18,
                              shadow=INK_DARK)
        return draw
    langsprites.pair(reg, "胜利标题", "colour blocks: the victory panel's title on its tab (太棒了！ / Well done!)",
                     title("太棒了！", "Well done!"), 600, 130)
    langsprites.pair(reg, "失败标题", "colour blocks: the failure panel's title on its tab (再试一次！ / Try again!)",
                     title("再试一次！", "Try again!"), 600, 130)

    def caption(cn, en):
        def draw(s, lang):
            langsprites.words(s, cn if lang == "cn" else en, s.w / 2, s.h / 2 + 22, 60, s.w - 20, fill=INK,
                              outline=WHITE, ow=12)
        return draw
    langsprites.pair(reg, "关卡标题", "colour blocks: the score board's caption over the level number (关卡 / Level)",
                     caption("关卡", "Level"), 260, 90)
    langsprites.pair(reg, "得分标题", "colour blocks: the score board's caption over the score (消灭 / Germs)",
                     caption("消灭", "Germs"), 260, 90)


def build(reg):
    for colour in COLOURS:
        reg.add(*germ_picture(colour), f"germ of colour {colour} ({COLOURS[colour][0]} {SHAPES[colour]})")
        reg.add(*block_look(colour), f"the block's look in colour {colour} ({COLOURS[colour][0]} {SHAPES[colour]})")
    reg.add(*splat_picture(), "a breaking germ's burst (white, tinted per germ)")
    reg.add(*background(), "background: five lanes on a white board between bathroom tiles")
    reg.add(*lower_wall(), "the lower wall's warning band")
    reg.add(*pit(), "the pit 'over' below the field")
    reg.add(*lane_marker(), "a lane marker's chevron")
    reg.add(*goal_ribbon(), "the goal 'Victory' at the column's far end")
    reg.add(*score_board(), "the score board at the left")
    reg.add(*victory_panel(), "the victory panel's board")
    reg.add(*failure_panel(), "the failure panel's board")
    reg.add(*round_icon_button("下一关按钮", GRASS, GRASS_DARK, GRASS_LIGHT, icon_play), "victory panel: next level")
    reg.add(*round_icon_button("再玩按钮", ORANGE, ORANGE_DARK, YELLOW_LIGHT, icon_replay), "failure panel: play again")
    reg.add(*round_icon_button("返回按钮", SKY_DEEP, BLUE_DARK, "#a9d3f5", icon_home), "both panels: back to levels")
    words_pictures(reg)
