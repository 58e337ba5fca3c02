"""Pictures of the basket-shooting game ShotGame: the outdoor court with its road and car, the two posts
the baskets hang on, the ball and the basket, the time bar, the score plate and the streak badge, the fail
panel, the particles, and the language pictures SG... (pause title, fail title, three banners, score)."""

import math

from artlib import *  # noqa: F401,F403
import langsprites
import text2path

F = "Sprite/ShotGame/"
CN = "LanguageLocalization/Sprites/CNSprite/"
EN = "LanguageLocalization/Sprites/ENGSprite/"

COURT = "#5fb6a8"       # the court's back wall
COURT_DARK = "#3f8f84"
FLOOR = "#ffb06a"
FLOOR_DARK = "#e58a43"
ROAD = "#8b98ab"
ROAD_DARK = "#6c7a8f"
BALL = "#ff8a3d"
BALL_DARK = "#d9641f"


def background():
    s = Svg(1920, 1080)
    s.rect(0, 0, 1920, 380, fill=SKY_MID)
    s.rect(0, 0, 1920, 200, fill=SKY_LIGHT)
    s.circle(1380, 110, 64, fill=YELLOW, stroke=YELLOW_DARK, sw=8)
    for cx, cy, k in ((300, 110, 0.7), (980, 80, 0.55), (1750, 200, 0.5)):
        cloud(s, cx, cy, k)
    # a town far behind the road
    x = 0
    heights = [150, 210, 120, 180, 240, 140, 200, 160, 230, 130, 190, 220, 150, 170]
    colors = [PINK_LIGHT, "#c9b2ff", YELLOW_LIGHT, "#bfe6c9", PINK_LIGHT, "#ffd9b3", "#c9b2ff"]
    i = 0
    while x < 1920:
        w = 120 + (i * 37) % 70
        h = heights[i % len(heights)]
        s.rect(x, 372 - h, w, h + 10, rx=10, fill=colors[i % len(colors)], stroke=INK, sw=6)
        for wy in range(372 - h + 24, 350, 46):
            for wx in range(x + 22, x + w - 30, 40):
                s.rect(wx, wy, 20, 24, rx=5, fill=WHITE, stroke=INK, sw=3)
        x += w + 14
        i += 1
    for tx in (140, 620, 1180, 1660):
        tree(s, tx, 360, 42)
    # the road the car drives along
    s.rect(0, 366, 1920, 62, fill=ROAD)
    s.rect(0, 366, 1920, 8, fill=ROAD_DARK)
    for dx in range(20, 1920, 120):
        s.rect(dx, 394, 60, 8, rx=4, fill=WHITE)
    s.rect(0, 428, 1920, 10, fill=INK)
    # the court: its back wall with a fence on top, then the floor
    s.rect(0, 438, 1920, 470, fill=COURT)
    for fx in range(0, 1940, 48):
        s.line(fx, 446, fx + 48, 520, stroke=COURT_DARK, sw=4)
        s.line(fx + 48, 446, fx, 520, stroke=COURT_DARK, sw=4)
    s.rect(0, 520, 1920, 14, fill=COURT_DARK)
    for stripe in range(3):
        y = 600 + stripe * 90
        s.rect(120, y, 1680, 24, rx=12, fill="#6fc4b6")
    s.rect(0, 900, 1920, 180, fill=FLOOR)
    s.rect(0, 900, 1920, 14, fill=FLOOR_DARK)
    for px in range(0, 1920, 160):
        s.line(px, 914, px - 40, 1080, stroke="#f59a55", sw=5)
    s.rect(0, 1000, 1920, 12, fill=WHITE)
    return s.save(F + "背景")


def pillar():
    s = Svg(120, 1080)
    s.rect(14, 0, 92, 1080, fill=BLUE, stroke=INK, sw=10)
    s.rect(26, 0, 18, 1080, fill="#8cc2f0")
    for y in range(60, 1080, 140):
        s.rect(14, y, 92, 26, fill=YELLOW, stroke=INK, sw=6)
    s.rect(4, 1020, 112, 60, rx=10, fill=BLUE_DARK, stroke=INK, sw=8)
    return s.save(F + "柱子")


def ball(size=84, name="篮球"):
    s = Svg(size, size)
    c = size / 2
    r = size / 2 - 5
    s.circle(c, c, r, fill=BALL, stroke=INK, sw=7 * size / 84)
    w = 5 * size / 84
    s.path(f"M{c} {c - r} L{c} {c + r}", stroke=INK, sw=w)
    s.path(f"M{c - r} {c} L{c + r} {c}", stroke=INK, sw=w)
    s.path(arc_path(c - r * 1.25, c, r * 0.95, -50, 50), stroke=INK, sw=w)
    s.path(arc_path(c + r * 1.25, c, r * 0.95, 130, 230), stroke=INK, sw=w)
    s.path(arc_path(c, c, r * 0.75, 200, 250), stroke="#ffc08a", sw=6 * size / 84)
    return s.save(F + name)


def backboard():
    """Seen from the side: the board, and the bracket that holds it on the post to its right."""
    s = Svg(80, 250)
    s.rect(30, 150, 46, 22, rx=6, fill=GREY_DARK, stroke=INK, sw=6)
    s.rect(6, 10, 26, 230, rx=10, fill=WHITE, stroke=INK, sw=8)
    s.rect(12, 90, 14, 70, rx=4, fill=RED)
    return s.save(F + "篮板")


def rim():
    s = Svg(150, 30)
    s.rect(6, 6, 138, 18, rx=9, fill=RED, stroke=INK, sw=6)
    s.rect(14, 9, 100, 5, rx=2, fill="#ffb3b3")
    return s.save(F + "篮圈")


def net():
    s = Svg(130, 80)
    top, bottom = (8, 122), (30, 100)
    for i in range(6):
        t = i / 5
        x0 = top[0] + (top[1] - top[0]) * t
        x1 = bottom[0] + (bottom[1] - bottom[0]) * t
        s.line(x0, 4, x1, 76, stroke=WHITE, sw=5)
    for i in range(5):
        t = i / 5
        x0 = top[0] + (top[1] - top[0]) * (t + 0.2)
        x1 = bottom[0] + (bottom[1] - bottom[0]) * t
        s.line(x0, 4, x1, 76, stroke="#e6ebf1", sw=4)
    for y in (28, 52, 76):
        k = y / 80
        s.line(8 + 22 * k, y, 122 - 22 * k, y, stroke=WHITE, sw=5)
    return s.save(F + "篮网")


def car():
    s = Svg(260, 140)
    s.ellipse(130, 130, 110, 8, fill=INK, fill_opacity="0.25")
    s.path("M20 96 L28 62 Q34 48 56 46 L78 46 L104 16 Q110 10 122 10 L186 10 Q198 10 206 20 L230 48 "
           "Q246 52 248 66 L250 96 Q250 106 240 106 L30 106 Q20 106 20 96 Z", fill=RED, stroke=INK, sw=8)
    s.path("M92 48 L112 22 L148 22 L148 48 Z", fill=SKY_LIGHT, stroke=INK, sw=6)
    s.path("M160 22 L192 22 L214 48 L160 48 Z", fill=SKY_LIGHT, stroke=INK, sw=6)
    s.rect(30, 66, 24, 14, rx=6, fill=YELLOW_LIGHT, stroke=INK, sw=4)
    for cx in (70, 200):
        s.circle(cx, 106, 24, fill=INK)
        s.circle(cx, 106, 10, fill=GREY)
    return s.save(F + "汽车")


def bar_frame():
    s = Svg(110, 640)
    s.rect(8, 8, 94, 612, rx=40, fill=BLUE_DARK)
    s.rect(8, 2, 94, 612, rx=40, fill=WHITE, stroke=INK, sw=10)
    s.rect(20, 14, 70, 588, rx=30, fill=GREY_LIGHT)
    return s.save(F + "时间条底")


def bar_fill():
    s = Svg(70, 580)
    s.rect(0, 0, 70, 580, rx=28, fill=GRASS)
    s.rect(10, 8, 14, 564, rx=7, fill=GRASS_LIGHT)
    for y in range(40, 580, 60):
        s.rect(36, y, 22, 8, rx=4, fill=GRASS_DARK)
    return s.save(F + "时间条")


def clock():
    s = Svg(130, 130)
    s.circle(65, 70, 54, fill=YELLOW, stroke=INK, sw=9)
    s.circle(65, 70, 40, fill=WHITE, stroke=INK, sw=5)
    s.line(65, 70, 65, 44, stroke=INK, sw=8)
    s.line(65, 70, 84, 78, stroke=INK, sw=8)
    s.rect(55, 6, 20, 14, rx=5, fill=INK)
    return s.save(F + "时钟")


def score_plate():
    s = Svg(460, 130)
    shadowed_rect(s, 8, 8, 444, 106, 52, WHITE, SKY_DEEP, None, drop=10)
    return s.save(F + "分数底板")


def streak_badge():
    s = Svg(170, 170)
    flame = "M85 8 Q118 46 132 40 Q158 86 146 120 Q132 160 85 162 Q38 160 24 120 Q12 86 38 40 Q52 46 85 8 Z"
    s.path(flame, fill=ORANGE, stroke=INK, sw=9)
    s.path("M85 40 Q108 70 118 66 Q132 98 122 124 Q110 148 85 148 Q60 148 48 124 Q38 98 52 66 Q62 70 85 40 Z",
           fill=YELLOW)
    g, _ = text2path.word_art("+", 44, 118, 64, fill=WHITE, outline=INK, outline_width=12)
    s.text(g)
    return s.save(F + "连击徽章")


def fail_board():
    w, h = 960, 600
    s = Svg(w, h)
    shadowed_rect(s, 10, 60, w - 20, h - 80, 60, WHITE, SKY_DEEP, None, drop=14)
    s.rect(40, 150, w - 80, 210, rx=40, fill=SKY_LIGHT)
    for x, y, r in ((70, 110, 18), (w - 80, 116, 22), (110, 540, 14), (w - 120, 530, 16)):
        sparkle(s, x, y, r, fill=YELLOW, stroke=INK, sw=4)
    return s.save(F + "失败面板")


def ball_icon():
    return ball(110, "篮球图标")


def crown():
    s = Svg(120, 100)
    p = [(10, 84), (14, 24), (38, 52), (60, 12), (82, 52), (106, 24), (110, 84)]
    s.path(rounded_poly(p, 6), fill=YELLOW, stroke=INK, sw=8)
    for cx in (14, 60, 106):
        s.circle(cx, [24, 12, 24][(cx - 14) // 46], 8, fill=PINK, stroke=INK, sw=4)
    s.rect(18, 70, 84, 12, rx=5, fill=YELLOW_DARK)
    return s.save(F + "皇冠")


def video_continue():
    s = Svg(206, 216)
    round_button(s, 103, 100, 92, GRASS, GRASS_DARK, GRASS_LIGHT)
    s.rect(50, 62, 106, 74, rx=14, fill=WHITE, stroke=INK, sw=8)
    s.path(rounded_poly([(90, 80), (122, 99), (90, 118)], 5), fill=RED, stroke=INK, sw=5)
    s.line(80, 136, 66, 154, stroke=INK, sw=8)
    s.line(126, 136, 140, 154, stroke=INK, sw=8)
    return s.save(F + "广告继续")


def flame_particle():
    s = Svg(64, 80)
    s.path("M32 4 Q52 30 56 48 Q58 74 32 76 Q6 74 8 48 Q12 30 32 4 Z", fill=ORANGE)
    s.path("M32 26 Q44 42 46 54 Q46 70 32 70 Q18 70 18 54 Q20 42 32 26 Z", fill=YELLOW)
    return s.save(F + "火焰")


def star_particle():
    s = Svg(64, 64)
    star(s, 32, 34, 28, fill=YELLOW, stroke=INK, sw=5)
    return s.save(F + "星星")


def confetti():
    s = Svg(60, 60)
    colors = [PINK, YELLOW, SKY_DEEP, GRASS]
    for i, (x, y, a) in enumerate(((6, 8, 20), (32, 4, -30), (10, 34, -10), (34, 32, 40))):
        s.rect(x, y, 20, 10, rx=3, fill=colors[i], transform=f"rotate({a} {x + 10} {y + 5})")
    return s.save(F + "彩纸")


def pair(reg, name, what, draw, w, h):
    """A language picture at the root of each language's sprite folder (found by GetSprite)."""
    for folder, lang in ((CN, "cn"), (EN, "en")):
        s = Svg(w, h)
        draw(s, lang)
        res = s.save(folder + name)
    reg.add(f"{CN}{name} and {EN}{name}", res[1], res[2], what)


def banner(cn, en, face, dark, light):
    def draw(s, lang):
        w, h = s.w, s.h
        for side in (-1, 1):
            x0 = w / 2 + side * (w / 2 - 10)
            x1 = w / 2 + side * (w / 2 - 130)
            p = [(x0, 70), (x1, 70), (x1, 180), (x0, 180), (x0 - side * 36, 125)]
            s.path(rounded_poly(p, 10), fill=dark, stroke=INK, sw=OUTLINE)
        shadowed_rect(s, 90, 24, w - 180, 140, 40, face, dark, light, drop=12)
        for x in (130, w - 130):
            sparkle(s, x, 94, 22, fill=WHITE, stroke=INK, sw=4)
        langsprites.words(s, cn if lang == "cn" else en, w / 2, 126, 96, w - 340, ow=18, shadow=INK_DARK)
    return draw


def language_pictures(reg):
    def title(cn, en):
        def draw(s, lang):
            langsprites.words(s, cn if lang == "cn" else en, s.w / 2, s.h / 2 + 30, 84, s.w - 40, ow=16)
        return draw
    pair(reg, "SG暂停", "pause panel: the title on the board's tab (暂停 / Paused)", title("暂停", "Paused"), 460, 110)

    def fail(s, lang):
        text = "时间到！" if lang == "cn" else "Time's Up!"
        langsprites.colorful_words(s, text, s.w / 2, s.h / 2 + 36, 104, s.w - 40, outline_width=20)
    pair(reg, "SG失败UI", "fail panel: its title (时间到！ / Time's Up!)", fail, 700, 150)

    pair(reg, "SG空心球", "banner of a clean shot (空心球！ / Swish!)",
         banner("空心球！", "Swish!", SKY_DEEP, BLUE_DARK, "#a9d3f5"), 760, 200)
    pair(reg, "SG擦边球", "banner of a shot off the backboard (擦板球！ / Bank Shot!)",
         banner("擦板球！", "Bank Shot!", GRASS, GRASS_DARK, GRASS_LIGHT), 760, 200)
    pair(reg, "SG压哨球", "banner of a buzzer-beater (压哨球！ / Buzzer Beater!)",
         banner("压哨球！", "Buzzer Beater!", PINK, PINK_DARK, PINK_LIGHT), 760, 200)

    def score(s, lang):
        langsprites.words(s, "得分" if lang == "cn" else "Score", s.w / 2, s.h / 2 + 24, 64, s.w - 20,
                          fill=INK, outline=None)
    pair(reg, "SG得分", "score label beside the score, on the score plate (得分 / Score)", score, 200, 90)


def build(reg):
    for fn, what in ((background, "the court, the road and the town behind it"),
                     (pillar, "a post at the court's side; the baskets hang on it, the ball wraps behind it"),
                     (ball, "the ball"), (backboard, "the backboard from the side, with its bracket"),
                     (rim, "the hoop's rim (drawn over the ball)"), (net, "the net under the rim"),
                     (car, "the car on the road"), (bar_frame, "the time bar's frame"),
                     (bar_fill, "the time bar (cropped from its bottom as time runs)"), (clock, "the clock over the bar"),
                     (score_plate, "the plate behind the score"), (streak_badge, "the streak badge (its number beside the +)"),
                     (fail_board, "the fail panel's board"), (ball_icon, "the ball beside the final score"),
                     (crown, "the crown beside the best score"), (video_continue, "continue after an ad"),
                     (flame_particle, "the fire on the ball: flame particle"), (star_particle, "special-shot star"),
                     (confetti, "new-record confetti")):
        res = fn()
        reg.add(res[0], res[1], res[2], what)
    language_pictures(reg)
