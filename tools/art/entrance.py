"""The entrance scene 游戏入口: background, start target, skip button, mini-game buttons and their plate."""

from artlib import *  # noqa: F401,F403
import text2path

F = "Sprite/Entrance/"

# the mascot's body outline (235 x 226 px), used for the tooth-shaped houses
TOOTH = ("M117.5 31.2 C101.3 11.7, 74.3 5.3, 54.9 7.4 C22.5 10.7, 7.3 42, 7.3 85.2 C7.3 119.7, 18.1 145.7, 25.7 171.6 "
         "C32.2 195.3, 34.3 213.7, 50.5 218 C66.7 222.3, 77.5 211.5, 85.1 198.6 C93.7 184.5, 104.5 179.1, 117.5 179.1 "
         "C130.5 179.1, 141.3 184.5, 149.9 198.6 C157.5 211.5, 168.3 222.3, 184.5 218 C200.7 213.7, 202.8 195.3, "
         "209.3 171.6 C216.9 145.7, 227.7 119.7, 227.7 85.2 C227.7 42, 212.5 10.7, 180.1 7.4 C160.7 5.3, 133.7 11.7, "
         "117.5 31.2 Z")


def tooth_house(s, x, y, scale, roof=PINK, roof_dark=PINK_DARK):
    """A house shaped like a tooth, its bottom centre at (x, y)."""
    inner = Svg(1, 1)
    inner.path(TOOTH, fill=TOOTH_SHADE)
    inner.raw(f'<path d="{TOOTH}" fill="#ffffff" transform="translate(10 8) scale(0.915 0.93)"/>')
    inner.path(TOOTH, stroke=INK, sw=OUTLINE_FIG)
    # round window with a cross, an arched door, a little flag on top
    inner.circle(117, 92, 30, fill=SKY, stroke=INK, sw=8)
    inner.line(117, 64, 117, 120, stroke=INK, sw=6)
    inner.line(89, 92, 145, 92, stroke=INK, sw=6)
    inner.path("M96 178 L96 150 Q117 122 138 150 L138 178 Q117 172 96 178 Z", fill=YELLOW, stroke=INK, sw=8)
    inner.circle(130, 160, 4, fill=INK)
    inner.line(160, 28, 160, -40, stroke=INK, sw=7)
    inner.path("M160 -40 L205 -26 L160 -10 Z", fill=roof, stroke=INK, sw=6)
    inner.ellipse(50, 135, 14, 8, fill=PINK, fill_opacity="0.8")
    inner.ellipse(184, 135, 14, 8, fill=PINK, fill_opacity="0.8")
    tx, ty = x - 117.5 * scale, y - 222 * scale
    s.group(inner, transform=f"translate({num(tx)} {num(ty)}) scale({scale})")
    del roof_dark


def background():
    W, H = 1920, 1080
    s = Svg(W, H)
    s.rect(0, 0, W, H, fill=SKY)
    s.ellipse(960, 1000, 1500, 560, fill=SKY_MID)
    s.ellipse(960, 1040, 1250, 360, fill=SKY_LIGHT)
    # rainbow behind the start target
    cx, cy = 960, 800
    for i, c in enumerate((RED, ORANGE, YELLOW, GRASS, SKY_DEEP, PURPLE)):
        r = 600 - i * 38
        s.path(arc_path(cx, cy, r, 180, 360), stroke=c, sw=40, cap="butt")
    s.path(arc_path(cx, cy, 620, 180, 360), stroke=INK, sw=8, cap="butt")
    s.path(arc_path(cx, cy, 390, 180, 360), stroke=INK, sw=8, cap="butt")
    for x in (360, 1560):
        cloud(s, x, 760, 1.05)
    for x, y, k in ((230, 200, 0.8), (1690, 160, 0.9), (620, 120, 0.55), (1330, 300, 0.5)):
        cloud(s, x, y, k)
    for x, y, r in ((470, 330, 16), (1450, 110, 20), (120, 430, 14), (1820, 420, 16), (820, 60, 12), (1120, 70, 14)):
        sparkle(s, x, y, r)
    # hills
    s.path(wave_path(W, 760, 34, 1.5, H, 0.4), fill=GRASS_LIGHT, stroke=GRASS_DARK, sw=8)
    s.path(wave_path(W, 850, 28, 2.0, H, 2.2), fill=GRASS, stroke=GRASS_DARK, sw=8)
    s.path(wave_path(W, 965, 18, 2.5, H, 1.0), fill="#5cbd4e", stroke=GRASS_DARK, sw=8)
    # tooth houses at both sides and trees between
    tooth_house(s, 230, 830, 1.25)
    tooth_house(s, 1700, 830, 1.1, roof=SKY_DEEP)
    for x, y, r in ((470, 780, 52), (540, 800, 38), (1420, 790, 50), (1480, 812, 34)):
        tree(s, x, y, r)
    for x, y in ((90, 930), (640, 905), (760, 1000), (1140, 1010), (1280, 905), (1850, 950), (410, 1010)):
        grass_tuft(s, x, y, 1.2)
    for x, y, c in ((120, 1000, PINK), (330, 960, YELLOW), (600, 1020, PURPLE), (1240, 1030, PINK),
                    (1560, 960, YELLOW), (1790, 1020, ORANGE), (980, 1040, PINK)):
        flower(s, x, y, 15, petal=c)
    return s.save(F + "背景")


def start_target():
    w, h = 400, 420
    s = Svg(w, h)
    cx, cy = 200, 200
    s.circle(cx, cy + 14, 186, fill="#9ccbe0")
    s.circle(cx, cy, 186, fill=WHITE, stroke=INK, sw=OUTLINE)
    for i in range(14):
        a = math.radians(i * 360 / 14 - 90)
        s.circle(cx + 160 * math.cos(a), cy + 160 * math.sin(a), 12, fill=YELLOW if i % 2 else PINK, stroke=INK, sw=5)
    round_button(s, cx, cy - 4, 132, YELLOW, YELLOW_DARK, YELLOW_LIGHT, drop=12)
    icon_play(s, cx + 14, cy - 4, 84)
    return s.save(F + "开始按钮")


def skip_button(folder):
    """White so that the colour set on the image shows it in that colour; the arrows stay dark."""
    w, h = 230, 120
    s = Svg(w, h)
    s.rect(8, 18, w - 16, h - 28, rx=50, fill="#b8c4d2")
    s.rect(8, 8, w - 16, h - 28, rx=50, fill=WHITE, stroke=INK, sw=OUTLINE)
    s.rect(40, 22, w - 100, 14, rx=7, fill=WHITE)
    cy = 8 + (h - 28) / 2
    for dx in (-30, 26):
        p = [(w / 2 + dx - 26, cy - 30), (w / 2 + dx + 28, cy), (w / 2 + dx - 26, cy + 30)]
        s.path(rounded_poly(p, 8), fill=INK, stroke=INK, sw=8)
    return s.save(folder + "跳过")


def tile(s, face, dark, light):
    shadowed_rect(s, 10, 10, 240, 240, 56, face, dark, light, drop=12)


def ninja_button():
    s = Svg(260, 272)
    tile(s, PURPLE, PURPLE_DARK, "#d9c4fa")
    cx, cy = 124, 142
    # headband tails flying to the right
    s.path(f"M{cx + 50} {cy - 40} Q{cx + 95} {cy - 70} {cx + 108} {cy - 30} Q{cx + 86} {cy - 40} {cx + 62} {cy - 18} Z",
           fill=RED, stroke=INK, sw=7)
    s.path(f"M{cx + 52} {cy - 30} Q{cx + 104} {cy - 22} {cx + 100} {cy + 18} Q{cx + 86} {cy - 6} {cx + 56} {cy - 10} Z",
           fill=RED, stroke=INK, sw=7)
    inner = Svg(1, 1)
    inner.path(TOOTH, fill=WHITE, stroke=INK, sw=OUTLINE_FIG * 1.4)
    s.group(inner, transform=f"translate({cx - 70.5} {cy - 70}) scale(0.6)")
    # the mask across the eyes and the headband
    s.rect(cx - 66, cy - 52, 132, 30, rx=12, fill=RED, stroke=INK, sw=7)
    s.rect(cx - 60, cy - 20, 120, 40, rx=18, fill=INK)
    for dx in (-24, 24):
        s.ellipse(cx + dx, cy, 13, 11, fill=WHITE)
        s.circle(cx + dx + 3, cy + 1, 6, fill=INK)
    s.path(f"M{cx - 12} {cy + 34} Q{cx} {cy + 42} {cx + 12} {cy + 34}", stroke=INK, sw=6)
    # a throwing star
    sx, sy = 196, 206
    p = []
    for i in range(8):
        a = math.radians(i * 45 + 10)
        r = 36 if i % 2 == 0 else 12
        p.append((sx + r * math.cos(a), sy + r * math.sin(a)))
    s.path(rounded_poly(p, 3), fill=GREY, stroke=INK, sw=6)
    s.circle(sx, sy, 6, fill=INK)
    # the swish of a quick slice
    s.path("M34 226 Q90 166 150 214", stroke=INK, sw=22)
    s.path("M34 226 Q90 166 150 214", stroke=WHITE, sw=10)
    return s.save(F + "忍者小游戏")


def basketball(s, cx, cy, r):
    s.circle(cx, cy, r, fill=ORANGE, stroke=INK, sw=7)
    s.path(f"M{cx - r} {cy} L{cx + r} {cy} M{cx} {cy - r} L{cx} {cy + r}", stroke=INK, sw=5)
    s.path(arc_path(cx - r * 1.25, cy, r * 0.95, -45, 45), stroke=INK, sw=5)
    s.path(arc_path(cx + r * 1.25, cy, r * 0.95, 135, 225), stroke=INK, sw=5)


def letters_button():
    s = Svg(260, 272)
    tile(s, ORANGE, ORANGE_DARK, "#ffd09c")
    font = text2path.Font.get()
    for (x, y, ch, c) in ((66, 90, "A", PINK), (130, 66, "B", YELLOW), (194, 90, "C", GRASS_LIGHT)):
        s.circle(x, y, 34, fill=WHITE, stroke=INK, sw=7)
        g, _ = text2path.word_art(ch, x, y + 19, 54, fill=c, outline=INK, outline_width=10, font=font)
        s.text(g)
    basketball(s, 130, 180, 52)
    s.path("M70 226 Q130 246 190 226", stroke=ORANGE_DARK, sw=8)
    return s.save(F + "投篮游戏")


def hoop_button():
    s = Svg(260, 272)
    tile(s, SKY_DEEP, BLUE_DARK, "#a9d3f5")
    s.rect(50, 40, 160, 104, rx=14, fill=WHITE, stroke=INK, sw=7)
    s.rect(100, 76, 60, 46, rx=6, fill="none", stroke=RED, sw=7)
    # net
    for i in range(5):
        x0 = 86 + i * 22
        s.line(x0, 142, 100 + i * 15, 200, stroke=WHITE, sw=5)
    s.path("M96 170 Q130 180 164 170 M100 196 Q130 204 160 196", stroke=WHITE, sw=5)
    s.ellipse(130, 140, 50, 12, fill="none", stroke=INK, sw=14)
    s.ellipse(130, 140, 50, 12, fill="none", stroke=RED, sw=7)
    basketball(s, 190, 200, 34)
    s.path("M196 124 Q206 150 200 160", stroke=WHITE, sw=6)
    return s.save(F + "ShotGame")


def game_plate():
    w, h = 960, 360
    s = Svg(w, h)
    s.rect(8, 20, w - 16, h - 28, rx=70, fill="#4f8fc0", fill_opacity="0.45")
    s.rect(8, 8, w - 16, h - 28, rx=70, fill=WHITE, fill_opacity="0.55", stroke=WHITE, sw=8)
    return s.save(F + "小游戏底板")


def build(reg):
    reg.add(*background(), "entrance background (full screen): sky, rainbow around the centre where the start "
            "target stands, hills, two tooth houses")
    reg.add(*start_target(), "the entrance's start target (the StartButton object with a circle collider of "
            "radius about 1.9 units): a big round play button; goes to level selection")
    reg.add(*skip_button(F), "the cartoon's skip button (`_btnSkip`); white, so the colour picked from `_colors` "
            "colours it")
    reg.add(*ninja_button(), "mini-game button 1 (`_btnGame1`, 忍者小游戏): a ninja tooth with a throwing star")
    reg.add(*letters_button(), "mini-game button 2 (`_btnGame2`, 投篮游戏): a basketball under the letters A B C")
    reg.add(*hoop_button(), "mini-game button 3 (`_btnGame3`, ShotGame): a hoop with a ball")
    reg.add(*game_plate(), "the soft plate behind the three mini-game buttons on `_gameCanvas` (buttons centred at x "
            "about 170, 480, 790 and y 160 of the plate, their name plates `小游戏名1..3` overlapping the buttons' "
            "lower edge at y about 290)")
