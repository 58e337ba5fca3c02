"""Pictures of the more-games promotion and the exit, rate, like and contact dialogs: the promoted apps'
icons, the entrance's icon slots and fan-out buttons, the boards of the panel, the popups and the dialogs,
and their words in both languages (LanguageLocalization/Sprites/CNSprite/UI/... and ENGSprite/UI/...)."""

from artlib import *  # noqa: F401,F403
import langsprites

F = "Sprite/MoreGames/"


# ---- the promoted apps' icons (240 x 240, a rounded tile with a picture) ----

def icon_tile(s, face, dark):
    shadowed_rect(s, 10, 10, 220, 212, 56, face, dark, None, drop=10)


def tile_outline(s):
    """The tile's outline again, over a picture that reaches its edge."""
    s.rect(10, 10, 220, 212, rx=56, stroke=INK, sw=OUTLINE)


def icon_dino(s):
    icon_tile(s, YELLOW_LIGHT, YELLOW_DARK)
    s.ellipse(116, 200, 84, 12, fill=GRASS_LIGHT)
    for x in (80, 128):
        s.rect(x, 160, 24, 42, rx=10, fill=GRASS_DARK, stroke=INK, sw=7)
    s.path("M64 150 Q40 152 26 132 Q50 170 86 176 Z", fill=GRASS, stroke=INK, sw=7)
    s.path("M136 150 Q134 100 150 74 Q168 50 194 62 Q210 74 198 92 Q182 102 170 100 Q166 124 168 150 Z",
           fill=GRASS, stroke=INK, sw=8)
    for x, y in ((92, 124), (112, 120), (132, 122)):
        s.path(rounded_poly([(x - 11, y + 4), (x, y - 18), (x + 11, y + 4)], 3), fill=ORANGE, stroke=INK, sw=6)
    s.ellipse(112, 154, 58, 34, fill=GRASS, stroke=INK, sw=8)
    s.path("M80 150 Q112 176 146 150", stroke=GRASS_LIGHT, sw=8)
    s.circle(184, 74, 7, fill=INK)
    s.path("M174 94 Q186 98 196 90", stroke=INK, sw=5)
    tile_outline(s)


def icon_fish(s):
    icon_tile(s, SKY_MID, BLUE_DARK)
    s.rect(30, 168, 180, 38, rx=19, fill=SKY_DEEP)
    s.path(wave_line(140, 176, 5, 2) , stroke=WHITE, sw=6, transform="translate(50 0)")
    s.path("M58 112 L26 82 L30 142 Z", fill=ORANGE, stroke=INK, sw=8)
    s.ellipse(110, 112, 64, 46, fill=ORANGE, stroke=INK, sw=8)
    s.path("M96 70 Q110 52 128 70", fill=ORANGE_DARK, stroke=INK, sw=7)
    for x in (92, 112):
        s.path(f"M{x} 80 Q{x + 10} 112 {x} 146", stroke=WHITE, sw=8)
    s.circle(146, 102, 10, fill=WHITE, stroke=INK, sw=5)
    s.circle(148, 103, 5, fill=INK)
    for x, y, r in ((184, 70, 12), (196, 42, 8), (174, 34, 6)):
        s.circle(x, y, r, fill=WHITE, stroke=INK, sw=5)


def icon_chef(s):
    icon_tile(s, PINK_LIGHT, PINK_DARK)
    # the hat: three puffs over a band
    for x, y, r in ((82, 90, 36), (120, 70, 42), (158, 90, 36)):
        s.circle(x, y, r + 5, fill=INK)
    for x, y, r in ((82, 90, 36), (120, 70, 42), (158, 90, 36)):
        s.circle(x, y, r, fill=WHITE)
    s.rect(76, 100, 88, 60, rx=10, fill=WHITE, stroke=INK, sw=8)
    s.path("M100 112 L100 150 M120 112 L120 150 M140 112 L140 150", stroke=GREY, sw=6)
    s.rect(70, 156, 100, 26, rx=10, fill=RED, stroke=INK, sw=8)
    # a wooden spoon leaning on it
    s.path("M182 200 L150 128", stroke=INK, sw=20)
    s.path("M182 200 L150 128", stroke=BROWN, sw=8)
    s.ellipse(146, 118, 14, 20, fill=BROWN, stroke=INK, sw=7, transform="rotate(-24 146 118)")


def icon_bath(s):
    icon_tile(s, SKY_LIGHT, SKY_DEEP)
    for x, y, r in ((70, 100, 22), (98, 84, 28), (134, 92, 24), (160, 104, 18), (50, 116, 14)):
        s.circle(x, y, r, fill=WHITE, stroke=SKY_DEEP, sw=6)
    # the duck on the water
    s.ellipse(150, 114, 34, 22, fill=YELLOW, stroke=INK, sw=7)
    s.circle(170, 88, 18, fill=YELLOW, stroke=INK, sw=7)
    s.path("M186 86 L202 92 L186 98 Z", fill=ORANGE, stroke=INK, sw=5)
    s.circle(174, 84, 4, fill=INK)
    # the tub
    s.path("M30 126 L210 126 Q206 186 160 190 L80 190 Q34 186 30 126 Z", fill=WHITE, stroke=INK, sw=8)
    s.rect(24, 118, 192, 18, rx=9, fill=PINK, stroke=INK, sw=8)
    for x in (70, 170):
        s.rect(x - 8, 186, 16, 20, rx=6, fill=PINK_DARK, stroke=INK, sw=6)


def icon_rocket(s):
    icon_tile(s, PURPLE, PURPLE_DARK)
    for x, y, r in ((50, 54, 12), (190, 70, 9), (60, 170, 8), (178, 176, 12), (140, 38, 7)):
        sparkle(s, x, y, r * 1.6, fill=YELLOW_LIGHT)
    cx = 120
    s.path(f"M{cx - 22} 164 Q{cx} 214 {cx + 22} 164 Z", fill=ORANGE, stroke=INK, sw=7)
    s.path(f"M{cx - 10} 164 Q{cx} 192 {cx + 10} 164 Z", fill=YELLOW)
    for side in (-1, 1):
        s.path(f"M{cx + side * 26} 120 L{cx + side * 52} 164 L{cx + side * 26} 160 Z", fill=RED, stroke=INK, sw=7)
    s.path(f"M{cx} 28 Q{cx + 40} 70 {cx + 30} 164 L{cx - 30} 164 Q{cx - 40} 70 {cx} 28 Z", fill=WHITE,
           stroke=INK, sw=8)
    s.path(f"M{cx - 18} 58 Q{cx} 30 {cx + 18} 58 Z", fill=RED, stroke=INK, sw=6)
    s.circle(cx, 100, 18, fill=SKY, stroke=INK, sw=7)
    s.circle(cx - 5, 95, 5, fill=WHITE)


def icon_farm(s):
    icon_tile(s, SKY_MID, GRASS_DARK)
    s.path("M10 160 Q70 136 120 150 Q170 136 230 158 L230 166 Q230 222 174 222 L66 222 Q10 222 10 166 Z",
           fill=GRASS)
    s.circle(190, 52, 22, fill=YELLOW, stroke=INK, sw=6)
    # the barn
    s.path("M58 184 L58 104 L120 64 L182 104 L182 184 Z", fill=RED, stroke=INK, sw=8)
    s.path("M50 108 L120 60 L190 108", stroke=INK, sw=22)
    s.path("M50 108 L120 60 L190 108", stroke=WHITE, sw=8)
    s.rect(92, 126, 56, 58, rx=4, fill=WHITE, stroke=INK, sw=7)
    s.path("M96 130 L144 180 M144 130 L96 180", stroke=RED, sw=8)
    s.circle(120, 96, 11, fill=YELLOW_LIGHT, stroke=INK, sw=6)
    tile_outline(s)


APPS = [
    ("DinoPark", icon_dino, "恐龙乐园 / Dino Park"),
    ("OceanFriends", icon_fish, "海洋朋友 / Ocean Friends"),
    ("LittleChef", icon_chef, "小小厨师 / Little Chef"),
    ("BathTime", icon_bath, "宝宝洗澡 / Bath Time"),
    ("RocketTrip", icon_rocket, "太空火箭 / Rocket Trip"),
    ("HappyFarm", icon_farm, "快乐农场 / Happy Farm"),
]


# ---- boards and frames ----

def board(name, w, h, tab_w=520, face=SKY_LIGHT):
    """A rounded board with a yellow tab at its top edge for the title picture (the house style of the
    pause and settings panels)."""
    top = 70
    s = Svg(w, h)
    shadowed_rect(s, 8, top, w - 16, h - top - 20, 60, WHITE, "#9ccbe0", drop=12)
    s.rect(36, top + 28, w - 72, h - top - 84, rx=40, fill=face)
    n = max(6, int((w - 140) / 80))
    for i in range(n + 1):
        s.circle(70 + i * (w - 140) / n, h - 52, 7, fill=SKY)
    for x, y, r in ((80, top + 90, 22), (122, top + 70, 12), (w - 84, top + 96, 18), (w - 120, top + 72, 10)):
        s.circle(x, y, r, fill=WHITE, stroke=SKY, sw=5)
    if tab_w:
        tx = (w - tab_w) / 2
        shadowed_rect(s, tx, 8, tab_w, 124, 56, YELLOW, YELLOW_DARK, YELLOW_LIGHT, drop=10)
        for x in (tx - 40, tx + tab_w + 40):
            star(s, x, 84, 26, sw=6)
    return s.save(F + name)


def slot_frame():
    s = Svg(140, 146)
    shadowed_rect(s, 6, 6, 128, 124, 34, WHITE, "#9ccbe0", None, sw=8, drop=8)
    return s.save(F + "图标框")


def card():
    """An item of the more-games panel: the icon in the upper part, the name on the band below."""
    w, h = 400, 440
    s = Svg(w, h)
    shadowed_rect(s, 8, 8, w - 16, h - 28, 50, WHITE, "#9ccbe0", None, drop=12)
    s.rect(30, 326, w - 60, 72, rx=30, fill=SKY_LIGHT)
    return s.save(F + "卡片")


def round_icon_button(name, face, dark, light, icon, r=66):
    pad = 8
    s = Svg(2 * r + 2 * pad, 2 * r + 2 * pad + 10)
    cx = cy = r + pad
    round_button(s, cx, cy, r, face, dark, light)
    icon(s, cx, cy, r * 0.62)
    return s.save(F + name)


def draw_heart(s, cx, cy, r, fill=PINK, stroke=INK, sw=OUTLINE):
    d = (f"M{num(cx)} {num(cy + r * 0.85)} "
         f"C{num(cx - r * 1.3)} {num(cy)} {num(cx - r * 0.9)} {num(cy - r * 1.0)} {num(cx)} {num(cy - r * 0.45)} "
         f"C{num(cx + r * 0.9)} {num(cy - r * 1.0)} {num(cx + r * 1.3)} {num(cy)} {num(cx)} {num(cy + r * 0.85)} Z")
    s.path(d, fill=fill, stroke=stroke, sw=sw)


def icon_heart(s, cx, cy, r, fill=WHITE):
    draw_heart(s, cx, cy + r * 0.05, r * 0.95, fill=fill)


def draw_envelope(s, cx, cy, r, fill=WHITE, flap=SKY_LIGHT):
    w, h = r * 1.7, r * 1.2
    x0, y0 = cx - w / 2, cy - h / 2
    s.rect(x0, y0, w, h, rx=r * 0.14, fill=fill, stroke=INK, sw=OUTLINE)
    s.path(f"M{num(x0 + 6)} {num(y0 + 6)} L{num(cx)} {num(cy + h * 0.12)} L{num(x0 + w - 6)} {num(y0 + 6)}",
           fill=flap, stroke=INK, sw=OUTLINE * 0.8)


def icon_envelope(s, cx, cy, r, fill=WHITE):
    draw_envelope(s, cx, cy, r, fill=fill)


def icon_games(s, cx, cy, r, fill=WHITE):
    """Four little tiles: more games."""
    t = r * 0.72
    for dx, dy, c in ((-1, -1, fill), (1, -1, YELLOW_LIGHT), (-1, 1, PINK_LIGHT), (1, 1, fill)):
        s.rect(cx + dx * t * 0.62 - t / 2, cy + dy * t * 0.62 - t / 2, t, t, rx=t * 0.26, fill=c, stroke=INK,
               sw=OUTLINE * 0.8)


def icon_more(s, cx, cy, r, fill=WHITE):
    """Three dots in a row: more to come."""
    for dx in (-0.62, 0, 0.62):
        s.circle(cx + dx * r, cy, r * 0.24, fill=fill, stroke=INK, sw=OUTLINE * 0.8)


def icon_chat(s, cx, cy, r, fill=WHITE):
    p = [(cx - r * 0.85, cy - r * 0.6), (cx + r * 0.85, cy - r * 0.6), (cx + r * 0.85, cy + r * 0.35),
         (cx - r * 0.1, cy + r * 0.35), (cx - r * 0.5, cy + r * 0.8), (cx - r * 0.45, cy + r * 0.35),
         (cx - r * 0.85, cy + r * 0.35)]
    s.path(rounded_poly(p, r * 0.2), fill=fill, stroke=INK, sw=OUTLINE)
    for dx in (-0.4, 0, 0.4):
        s.circle(cx + dx * r, cy - r * 0.12, r * 0.09, fill=INK)


def shop_bag():
    s = Svg(240, 240)
    s.path(arc_path(120, 92, 46, 180, 360), stroke=INK, sw=22)
    s.path(arc_path(120, 92, 46, 180, 360), stroke=WHITE, sw=8)
    s.path(rounded_poly([(44, 90), (196, 90), (212, 222), (28, 222)], 20), fill=SKY_DEEP, stroke=INK, sw=OUTLINE)
    s.rect(62, 104, 116, 16, rx=8, fill="#a9d3f5")
    star(s, 120, 162, 42, sw=8)
    return s.save(F + "商店")


def big_heart():
    s = Svg(240, 220)
    draw_heart(s, 120, 112, 100)
    s.path(arc_path(82, 70, 30, 200, 260), stroke=PINK_LIGHT, sw=12)
    sparkle(s, 206, 40, 24, fill=YELLOW, stroke=INK, sw=5)
    return s.save(F + "大爱心")


def big_envelope():
    s = Svg(260, 200)
    draw_envelope(s, 124, 104, 118)
    s.circle(210, 60, 36, fill=PINK, stroke=INK, sw=8)
    draw_heart(s, 210, 62, 22, fill=WHITE, sw=6)
    return s.save(F + "大信封")


def stars_row():
    s = Svg(620, 130)
    for i in range(5):
        star(s, 62 + i * 124, 66, 54, sw=8)
    return s.save(F + "五颗星")


def finger():
    """The hint glove pointing up and to the right (a mirror of the touch hints' glove)."""
    import hints_art
    w, h = hints_art.HAND_W, hints_art.HAND_H
    inner = Svg(1, 1)
    cx, top = 96, 12
    hints_art._hand_upright(inner, cx, top)
    s = Svg(w, h)
    s.group(inner, transform=f"translate({w} 0) scale(-1 1) rotate({hints_art.HAND_TILT} {cx} {top + 120}) "
                             f"translate(0 4)")
    return s.save(F + "手指")


# ---- words, one picture per language ----

def tab_title(reg, name, cn, en, w, what):
    def draw(s, lang):
        langsprites.words(s, cn if lang == "cn" else en, s.w / 2, s.h / 2 + 30, 84, s.w - 40, ow=16)
    langsprites.pair(reg, name, what, draw, w, 110)


def words_button(reg, name, cn, en, face, dark, light, what, w=320, h=150, size=72):
    def draw(s, lang):
        shadowed_rect(s, 8, 8, s.w - 16, s.h - 30, 60, face, dark, light, drop=12)
        langsprites.words(s, cn if lang == "cn" else en, s.w / 2, s.h / 2 + size * 0.24, size, s.w - 70, ow=15)
    langsprites.pair(reg, name, what, draw, w, h)


def sentence(reg, name, cn, en, w, h, size, what):
    def draw(s, lang):
        langsprites.words(s, cn if lang == "cn" else en, s.w / 2, s.h / 2 + size * 0.36, size, s.w - 30,
                          fill=INK, outline=WHITE, ow=14)
    langsprites.pair(reg, name, what, draw, w, h)


def build(reg):
    for sprite, draw, what in APPS:
        s = Svg(240, 240)
        draw(s)
        reg.add(*s.save(F + sprite), f"promoted app icon: {what} (`Sprite` MoreGames/{sprite})")
    reg.add(*slot_frame(), "entrance: a slot of the promoted-apps column (`_items`); its child 0 is the icon")
    reg.add(*card(), "more-games panel: an item (`_preItem`): the icon above, the name on the band")
    reg.add(*board("面板", 1500, 820), "more-games panel: the board; title `更多游戏标题` on the tab")
    reg.add(*board("对话框", 1000, 700), "the dialogs' board: recommendation, rate us, exit, like us, contact; "
            "the title picture on the tab")
    reg.add(*board("小对话框", 900, 560, tab_w=0), "the first-time hint before the app store: its board")
    reg.add(*round_icon_button("更多", PURPLE, PURPLE_DARK, "#d9c4fb", icon_more),
            "entrance: the fan-out button (`UIMoreMgr`)")
    reg.add(*round_icon_button("更多游戏", YELLOW, YELLOW_DARK, YELLOW_LIGHT, icon_games, r=58),
            "entrance fan-out: opens the more-games panel (`_btnMorePanel`)")
    reg.add(*round_icon_button("喜欢我们", PINK, PINK_DARK, PINK_LIGHT, icon_heart, r=58),
            "entrance fan-out: opens the like-us panel")
    reg.add(*round_icon_button("联系我们", SKY_DEEP, BLUE_DARK, "#a9d3f5", icon_envelope, r=58),
            "entrance fan-out: opens the contact panel")
    reg.add(*round_icon_button("QQ", SKY_DEEP, BLUE_DARK, "#a9d3f5", icon_chat, r=40),
            "contact panel: the chat mark on the QQ button")
    reg.add(*shop_bag(), "first-time hint: the app-store bag")
    reg.add(*big_heart(), "like-us panel: the big heart")
    reg.add(*big_envelope(), "contact panel: the big envelope")
    reg.add(*stars_row(), "rate-us popup: five stars")
    reg.add(*finger(), "mini-game hint: the glove pointing up and to the right (`imageFinger`)")

    tab_title(reg, "更多游戏标题", "更多游戏", "More Games", 460, "more-games panel: the title on its tab")
    tab_title(reg, "推荐标题", "好玩的游戏", "Fun Games", 460, "recommendation popup: the title on its tab")
    tab_title(reg, "评分标题", "给我们评分", "Rate Us", 460, "rate-us popup: the title on its tab")
    tab_title(reg, "退出标题", "要走了吗？", "Leaving?", 460, "exit dialog: the title on its tab")
    tab_title(reg, "喜欢标题", "喜欢我们", "Like Us", 460, "like-us panel: the title on its tab")
    tab_title(reg, "联系标题", "联系我们", "Contact Us", 460, "contact panel: the title on its tab")
    sentence(reg, "评分问句", "可以给我们五个星星吗？", "Could you give us five stars?", 860, 100, 64,
             "rate-us popup: the question under the stars")
    sentence(reg, "退出推荐语", "也来玩玩这个吧：", "You may like this one:", 760, 80, 52,
             "exit dialog: the line above the advertised app")
    sentence(reg, "喜欢问句", "喜欢这个游戏吗？", "Do you like this game?", 860, 100, 64,
             "like-us panel: the question under the heart")
    sentence(reg, "联系问句", "有话想对我们说吗？", "Something to tell us?", 860, 100, 64,
             "contact panel: the line under the envelope")
    sentence(reg, "商店提示", "去应用商店看看吧！", "Let's look in the app store!", 780, 100, 64,
             "first-time hint: what comes next")
    sentence(reg, "家长提示", "下载前先问问爸爸妈妈哦", "Ask a grown-up before you download!", 900, 80, 48,
             "more-games panel and recommendation popup: the note under the apps")
    sentence(reg, "点击继续", "点一下就出发", "Tap to go on", 560, 80, 50, "first-time hint: tap anywhere")
    words_button(reg, "评分好", "好的", "Sure!", GRASS, GRASS_DARK, GRASS_LIGHT, "rate-us popup: yes (Like)")
    words_button(reg, "评分不要", "下次吧", "Not now", GREY, GREY_DARK, GREY_LIGHT, "rate-us popup: no (DontLike)")
    words_button(reg, "退出按钮", "退出", "Quit", RED, RED_DARK, "#ffb3b3", "exit dialog: quit (ExitGame)")
    words_button(reg, "继续玩", "继续玩", "Keep playing", GRASS, GRASS_DARK, GRASS_LIGHT,
                 "exit dialog: play on (Close)", w=380)
    words_button(reg, "去看看", "去看看", "Take a look", YELLOW, YELLOW_DARK, YELLOW_LIGHT,
                 "exit dialog: the advertised app's store page (`_btnGo`)", w=300, h=120, size=56)
    words_button(reg, "喜欢按钮", "喜欢", "I like it!", PINK, PINK_DARK, PINK_LIGHT, "like-us panel: yes (LikeUs)",
                 w=360)
    words_button(reg, "以后再说", "以后再说", "Maybe later", GREY, GREY_DARK, GREY_LIGHT,
                 "like-us panel: no (DontLikeUs)", w=360)
    words_button(reg, "发邮件", "发邮件", "E-mail", SKY_DEEP, BLUE_DARK, "#a9d3f5", "contact panel: SendEmail",
                 w=360)
    words_button(reg, "发QQ", "QQ留言", "QQ", SKY_DEEP, BLUE_DARK, "#a9d3f5", "contact panel: SendQQ", w=360)
