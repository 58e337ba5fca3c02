"""The level finale: the pictures its five templates share (backdrop, light rays, title ribbon, stage,
confetti, skip button) and one corner decoration per template. The rays, ribbon and stage are white and
pale grey so that the colour the finale picks for its images tints them; the decorations keep their own
colours."""

from artlib import *  # noqa: F401,F403
import entrance
import levelselect

F = "Sprite/Finale/"


def backdrop():
    W, H = 1920, 1080
    s = Svg(W, H)
    s.rect(0, 0, W, H, fill=SKY_LIGHT)
    s.ellipse(960, 1180, 1300, 520, fill=SKY_MID)
    for x, y, r in ((140, 160, 40), (1780, 140, 50), (300, 900, 34), (1650, 930, 44), (980, 70, 26),
                    (560, 120, 22), (1380, 110, 30)):
        s.circle(x, y, r, fill=WHITE, fill_opacity="0.8")
    return s.save(F + "背景")


def rays():
    n, R = 16, 760
    s = Svg(2 * R, 2 * R)
    c = R
    for i in range(n):
        a0 = math.radians(i * 360 / n - 6)
        a1 = math.radians(i * 360 / n + 6)
        p = [(c + 60 * math.cos((a0 + a1) / 2), c + 60 * math.sin((a0 + a1) / 2)),
             (c + R * math.cos(a0), c + R * math.sin(a0)), (c + R * math.cos(a1), c + R * math.sin(a1))]
        s.path(rounded_poly(p, 20), fill=WHITE, fill_opacity="0.75")
    s.circle(c, c, 230, fill=WHITE, fill_opacity="0.5")
    return s.save(F + "光芒")


def ribbon():
    W, H = 1240, 320
    s = Svg(W, H)
    # folded tails
    for side in (-1, 1):
        x0 = W / 2 + side * (W / 2 - 14)
        x1 = W / 2 + side * (W / 2 - 200)
        p = [(x0, 110), (x1, 110), (x1, 260), (x0, 260), (x0 - side * 60, 185)]
        s.path(rounded_poly(p, 12), fill=GREY, stroke=INK, sw=OUTLINE)
        s.polygon([(x1, 260), (x1 + side * 60, 226), (x1 + side * 60, 260)], fill=GREY_DARK)
    # the band, gently arched
    top = f"M150 70 Q{W / 2} 10 {W - 150} 70"
    bottom = f"Q{W / 2} 170 150 250"
    d = f"{top} L{W - 150} 250 {bottom} Z"
    s.path(d, fill="#dfe6ee", stroke=None)
    inner = f"M150 58 Q{W / 2} -2 {W - 150} 58 L{W - 150} 238 Q{W / 2} 158 150 238 Z"
    s.path(inner, fill=WHITE, stroke=INK, sw=OUTLINE)
    s.path(f"M190 92 Q{W / 2} 40 {W - 190} 92", stroke=GREY_LIGHT, sw=14)
    for x in (200, W - 200):
        star(s, x, 150, 34, fill=GREY_LIGHT, sw=7)
    return s.save(F + "标题横幅")


def stage():
    W, H = 1500, 300
    s = Svg(W, H)
    s.ellipse(W / 2, 190, 720, 96, fill=GREY_DARK)
    s.rect(30, 110, W - 60, 90, fill=GREY, stroke=None)
    s.ellipse(W / 2, 200, 720, 90, fill=GREY, stroke=INK, sw=OUTLINE)
    s.rect(30, 110, W - 60, 90, fill=GREY)
    s.line(30, 110, 30, 200, stroke=INK, sw=OUTLINE)
    s.line(W - 30, 110, W - 30, 200, stroke=INK, sw=OUTLINE)
    s.ellipse(W / 2, 110, 720, 90, fill=WHITE, stroke=INK, sw=OUTLINE)
    s.ellipse(W / 2, 110, 600, 62, fill="none", stroke=GREY_LIGHT, sw=12)
    for i in range(9):
        x = 130 + i * (W - 260) / 8
        s.circle(x, 178 + 18 * math.sin(math.pi * i / 8), 12, fill=WHITE, stroke=INK, sw=6)
    return s.save(F + "舞台")


def confetti():
    W, H = 1920, 1080
    s = Svg(W, H)
    import random
    rnd = random.Random(7)
    colors = [PINK, YELLOW, SKY_DEEP, GRASS, ORANGE, PURPLE, RED]
    placed = 0
    while placed < 70:
        x, y = rnd.uniform(20, W - 20), rnd.uniform(20, H - 20)
        # keep the middle clear for the title and the characters
        if 380 < x < 1540 and 120 < y < 1000:
            continue
        c = colors[placed % len(colors)]
        kind = placed % 3
        a = rnd.uniform(0, 180)
        if kind == 0:
            p = [rot((x + dx, y + dy), a, (x, y)) for dx, dy in ((-16, -7), (16, -7), (16, 7), (-16, 7))]
            s.path(rounded_poly(p, 3), fill=c, stroke=INK, sw=4)
        elif kind == 1:
            s.circle(x, y, 9, fill=c, stroke=INK, sw=4)
        else:
            p = [rot((x + dx, y), a, (x, y)) for dx in (-22, -8, 8, 22)]
            d = (f"M{num(p[0][0])} {num(p[0][1])} Q{num(p[1][0])} {num(p[1][1] - 14)} {num((p[1][0] + p[2][0]) / 2)} "
                 f"{num((p[1][1] + p[2][1]) / 2)} T{num(p[3][0])} {num(p[3][1])}")
            s.path(d, stroke=INK, sw=11)
            s.path(d, stroke=c, sw=5)
        placed += 1
    return s.save(F + "彩带")


def embed(s, icon, x, y, k, a=0):
    s.group(icon, transform=f"translate({num(x)} {num(y)}) rotate({num(a)}) scale({k}) translate(-90 -90)")


def broccoli(s, x, y, k):
    g = Svg(1, 1)
    g.path("M-14 10 L-18 70 Q0 78 18 70 L14 10 Z", fill="#8fd67f", stroke=INK, sw=7)
    for dx, dy, r in ((-34, -6, 28), (0, -28, 32), (34, -6, 28), (-16, 12, 24), (18, 12, 24)):
        g.circle(dx, dy, r, fill=GRASS, stroke=INK, sw=7)
    for dx, dy in ((-36, -12), (-2, -36), (30, -14)):
        g.path(arc_path(dx, dy, 12, 200, 260), stroke=GRASS_LIGHT, sw=5)
    s.group(g, transform=f"translate({num(x)} {num(y)}) scale({k})")


def tube(s, x, y, k, a=0):
    g = Svg(1, 1)
    g.path("M-40 -60 L40 -60 L30 60 L-30 60 Z", fill=WHITE, stroke=INK, sw=8)
    g.rect(-34, 0, 68, 26, fill=RED, stroke=INK, sw=6)
    g.rect(-42, -76, 84, 20, rx=6, fill=GREY_LIGHT, stroke=INK, sw=6)
    g.rect(-16, 60, 32, 26, rx=6, fill=SKY_DEEP, stroke=INK, sw=7)
    s.group(g, transform=f"translate({num(x)} {num(y)}) rotate({a}) scale({k})")


def kit(s, x, y, k):
    g = Svg(1, 1)
    g.rect(-28, -62, 56, 30, rx=10, fill="none", stroke=INK, sw=10)
    g.rect(-70, -44, 140, 100, rx=18, fill=WHITE, stroke=INK, sw=8)
    g.rect(-12, -28, 24, 68, rx=4, fill=RED)
    g.rect(-34, -6, 68, 24, rx=4, fill=RED)
    s.group(g, transform=f"translate({num(x)} {num(y)}) scale({k})")


def diamond(s, x, y, k):
    g = Svg(1, 1)
    g.path("M-50 -20 L-26 -46 L26 -46 L50 -20 L0 46 Z", fill=SKY, stroke=INK, sw=7)
    g.path("M-50 -20 L50 -20 M-26 -46 L-12 -20 L0 46 L12 -20 L26 -46", stroke=INK, sw=5)
    g.path("M-34 -26 L-22 -38", stroke=WHITE, sw=6)
    s.group(g, transform=f"translate({num(x)} {num(y)}) scale({k})")


def heart(s, x, y, k, c=PINK):
    g = Svg(1, 1)
    g.path("M0 30 C-36 6 -36 -22 -18 -26 C-8 -28 -2 -22 0 -14 C2 -22 8 -28 18 -26 C36 -22 36 6 0 30 Z",
           fill=c, stroke=INK, sw=6)
    s.group(g, transform=f"translate({num(x)} {num(y)}) scale({k})")


def drop(s, x, y, k, c):
    g = Svg(1, 1)
    g.path("M0 -40 Q30 0 28 16 A28 28 0 0 1 -28 16 Q-30 0 0 -40 Z", fill=c, stroke=INK, sw=7)
    g.path("M-12 10 Q-14 0 -6 -8", stroke=WHITE, sw=5)
    s.group(g, transform=f"translate({num(x)} {num(y)}) scale({k})")


def corner(name, draw):
    """A decoration for the lower left corner, 460 x 380; mirror it (negative x scale) for the right."""
    s = Svg(460, 380)
    draw(s)
    return s.save(F + name)


def deco_food(s):
    P = levelselect.Pal(False)
    broccoli(s, 330, 250, 1.1)
    embed(s, levelselect.icon_food(P), 170, 240, 1.35, -8)
    star(s, 70, 70, 30, sw=6)
    sparkle(s, 390, 90, 26, fill=YELLOW, stroke=INK, sw=5)


def deco_brush(s):
    P = levelselect.Pal(False)
    tube(s, 340, 230, 1.3, 18)
    embed(s, levelselect.icon_brush(P), 170, 220, 1.45, -5)
    for x, y, r in ((60, 80, 24), (110, 40, 14), (400, 70, 20), (250, 50, 16)):
        s.circle(x, y, r, fill=WHITE, stroke=SKY_DEEP, sw=6)


def deco_color(s):
    P = levelselect.Pal(False)
    embed(s, levelselect.icon_blocks(P), 190, 230, 1.5, 0)
    drop(s, 390, 260, 1.2, PURPLE)
    drop(s, 70, 120, 0.9, GRASS)
    drop(s, 390, 110, 0.8, PINK)
    star(s, 240, 40, 26, sw=6)


def deco_dentist(s):
    P = levelselect.Pal(False)
    kit(s, 350, 270, 1.2)
    embed(s, levelselect.icon_dentist(P), 170, 220, 1.5, 0)
    sparkle(s, 60, 60, 28, fill=YELLOW, stroke=INK, sw=5)
    star(s, 400, 90, 28, sw=6)


def deco_beauty(s):
    P = levelselect.Pal(False)
    diamond(s, 360, 250, 1.3)
    embed(s, levelselect.icon_beauty(P), 170, 220, 1.5, 0)
    heart(s, 410, 100, 1.0)
    heart(s, 60, 70, 0.8, PINK_DARK)


def build(reg):
    reg.add(*backdrop(), "finale: the backdrop that covers the level (full screen)")
    reg.add(*rays(), "finale: light rays behind the title and the characters; white, tinted by SetColor (`imgs`)")
    reg.add(*ribbon(), "finale: the title ribbon; `_txtTitle` sits on the white band (about x 200-1040, y 60-240, "
            "text about 100 px); white, tinted by SetColor (`imgs`)")
    reg.add(*stage(), "finale: the round stage the two characters stand on (their feet at about y 110 of the "
            "picture); white, tinted by SetColor (`imgs`)")
    reg.add(*confetti(), "finale: confetti round the edges of the screen (full screen, the middle left clear)")
    reg.add(*entrance.skip_button(F), "finale: the skip button (`_btnSkip`); white, tinted by SetBtnColor")
    for name, fn, what in (("装饰_食物健康", deco_food, "food health: broccoli, an apple and a carrot"),
                           ("装饰_刷牙游戏", deco_brush, "tooth brushing: a toothbrush, toothpaste and foam"),
                           ("装饰_色块游戏", deco_color, "colour blocks: blocks, a paint brush and paint drops"),
                           ("装饰_牙医游戏", deco_dentist, "dentist: a tooth with the mirror and a first-aid box"),
                           ("装饰_美容游戏", deco_beauty, "dental beauty: a shining tooth, a diamond and hearts")):
        reg.add(*corner(name, fn), f"finale template of {what}; lower left corner, mirrored (x scale -1) for "
                "the lower right")
