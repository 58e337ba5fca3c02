"""Pictures that carry words, one per language: LanguageLocalization/Sprites/CNSprite/UI/<name> and
.../ENGSprite/UI/<name>. The game picks them by the name of the image's own scene object, so both
languages share each name; the two pictures of a name have the same size so that a layout fits both."""

from artlib import *  # noqa: F401,F403
import text2path

CN = "LanguageLocalization/Sprites/CNSprite/UI/"
EN = "LanguageLocalization/Sprites/ENGSprite/UI/"

TITLE_COLORS = [YELLOW, PINK, SKY, GRASS_LIGHT, ORANGE, "#c9b2ff"]


def colorful_words(svg, text, cx, baseline, size, max_width, outline_width=None, shadow=INK_DARK, colors=None):
    """Letters in turn of the title colours, one thick ink outline around the whole word."""
    font = text2path.Font.get()
    w = font.advance(text, size)
    if w > max_width:
        size *= max_width / w
        w = font.advance(text, size)
    ow = outline_width or size * 0.2
    x0 = cx - w / 2
    # shadow and outline of the whole line first, so that letters never overlap an outline
    ds, _ = font.path(text, size, x0, baseline + size * 0.08)
    svg.path(ds, fill=shadow, stroke=shadow, sw=ow)
    d, _ = font.path(text, size, x0, baseline)
    svg.path(d, fill=INK, stroke=INK, sw=ow)
    x = x0
    k = 0
    colors = colors or TITLE_COLORS
    for ch in text:
        if ch != " ":
            dc, _ = font.path(ch, size, x, baseline)
            svg.path(dc, fill=colors[k % len(colors)])
            k += 1
        x += font.advance(ch, size)
    return size


def words(svg, text, cx, baseline, size, max_width, fill=WHITE, outline=INK, ow=None, shadow=None):
    g, _ = text2path.word_art(text, cx, baseline, size, fill=fill, outline=outline, outline_width=ow,
                              shadow=shadow, max_width=max_width)
    svg.text(g)


def pair(reg, name, what, draw, w, h):
    """Draws `name` in both languages with draw(svg, lang) where lang is "cn" or "en"."""
    for folder, lang in ((CN, "cn"), (EN, "en")):
        s = Svg(w, h)
        draw(s, lang)
        res = s.save(folder + name)
    reg.add(f"{CN}{name} and {EN}{name}", res[1], res[2], what)


def build(reg):
    # ---- the game's title on the entrance ----
    def title(s, lang):
        w, h = s.w, s.h
        if lang == "cn":
            colorful_words(s, "快乐牙齿", w / 2, 235, 210, 900, outline_width=44)
        else:
            colorful_words(s, "Happy Teeth", w / 2, 232, 190, 1040, outline_width=40)
        for x, y, r in ((60, 70, 34), (w - 70, 80, 40), (w - 30, 230, 22), (40, 250, 24)):
            sparkle(s, x, y, r, fill=WHITE, stroke=INK, sw=6)
    pair(reg, "游戏标题", "entrance: the game's title (快乐牙齿 / Happy Teeth), top centre", title, 1160, 320)

    # ---- titles that sit on a panel's yellow tab (tab face about 500 x 110) ----
    def tab_title(cn, en):
        def draw(s, lang):
            words(s, cn if lang == "cn" else en, s.w / 2, s.h / 2 + 30, 84, s.w - 40, ow=16)
        return draw
    pair(reg, "暂停标题", "pause panel: the title on its tab (暂停 / Paused); the level frame's `_img`",
         tab_title("暂停", "Paused"), 460, 110)
    pair(reg, "声音设置标题", "sound settings: the title on the panel's tab (声音设置 / Sound)",
         tab_title("声音设置", "Sound"), 460, 110)
    pair(reg, "协议标题", "agreement panel: the title on its tab (隐私协议 / Privacy Policy); the Chinese panel "
         "shows the CNSprite picture, the English panel the ENGSprite one", tab_title("隐私协议", "Privacy Policy"), 580, 110)

    # ---- labels under the sound toggles ----
    for name, cn, en in (("音乐", "音乐", "Music"), ("音效", "音效", "Sounds"), ("语音", "语音", "Voice")):
        def draw(s, lang, cn=cn, en=en):
            words(s, cn if lang == "cn" else en, s.w / 2, 66, 62, s.w - 20, fill=INK, outline=WHITE, ow=14)
        pair(reg, name, f"sound settings: the label under the {en.lower()} toggle ({cn} / {en})", draw, 240, 90)

    # ---- the about-us and agreement buttons (the objects are named 关于我们 and 隐私协议) ----
    def menu_button(cn, en, face, dark, light, icon):
        def draw(s, lang):
            shadowed_rect(s, 8, 8, s.w - 16, s.h - 26, 56, face, dark, light)
            cy = 8 + (s.h - 26) / 2
            s.circle(70, cy, 44, fill=WHITE, stroke=INK, sw=8)
            icon(s, 70, cy, 40)
            words(s, cn if lang == "cn" else en, 70 + 44 + (s.w - 8 - 114 - 20) / 2, cy + 22, 60, s.w - 170, ow=14)
        return draw

    def info(s, x, y, r):
        icon_info(s, x, y, r * 0.9, fill=SKY_DEEP)

    def shield(s, x, y, r):
        icon_shield(s, x, y, r * 0.85, fill=GRASS, mark=WHITE)
    pair(reg, "关于我们", "entrance menu: the about-us button (object named 关于我们; opens the makers' page)",
         menu_button("关于我们", "About Us", SKY_DEEP, BLUE_DARK, "#a9d3f5", info), 400, 138)
    pair(reg, "隐私协议", "entrance menu: the agreement button (object named 隐私协议; opens the agreement panel)",
         menu_button("隐私协议", "Privacy", GRASS, GRASS_DARK, GRASS_LIGHT, shield), 400, 138)

    # ---- level selection ----
    def ribbon(cn, en):
        def draw(s, lang):
            w, h = s.w, s.h
            # ribbon ends folded behind
            for side in (-1, 1):
                x0 = w / 2 + side * (w / 2 - 20)
                x1 = w / 2 + side * (w / 2 - 150)
                p = [(x0, 60), (x1, 60), (x1, 170), (x0, 170), (x0 - side * 40, 115)]
                s.path(rounded_poly(p, 10), fill=PINK_DARK, stroke=INK, sw=OUTLINE)
            shadowed_rect(s, 110, 20, w - 220, 130, 30, PINK, PINK_DARK, None)
            s.rect(140, 36, w - 280, 16, rx=8, fill=PINK_LIGHT)
            words(s, cn if lang == "cn" else en, w / 2, 118, 84, w - 300, ow=18, shadow=INK_DARK)
        return draw
    pair(reg, "关卡选择标题", "level selection: the title ribbon (选择关卡 / Pick a Level), top centre",
         ribbon("选择关卡", "Pick a Level"), 880, 190)

    levels = [("食物健康", "Healthy Food"), ("刷牙", "Brushing"), ("色块", "Colours"), ("牙医", "Dentist"),
              ("牙齿美容", "Bright Smile")]
    plate_colors = [(GRASS, GRASS_DARK), (SKY_DEEP, BLUE_DARK), (ORANGE, ORANGE_DARK), (PURPLE, PURPLE_DARK),
                    (PINK, PINK_DARK)]
    # The names stand side by side on the road: one letter size for all of a language, the size at which
    # the longest fits its plate.
    font = text2path.Font.get()
    plate_room = 320 - 80
    label_size = {lang: min([52.0] + [52.0 * plate_room / font.advance(name[k], 52) for name in levels])
                  for k, lang in ((0, "cn"), (1, "en"))}
    for i, ((cn, en), (face, dark)) in enumerate(zip(levels, plate_colors), 1):
        def draw(s, lang, cn=cn, en=en, face=face, dark=dark):
            shadowed_rect(s, 8, 8, s.w - 16, s.h - 24, 40, WHITE, dark, None, drop=8)
            s.rect(22, 20, 14, s.h - 48, rx=7, fill=face)
            s.rect(s.w - 36, 20, 14, s.h - 48, rx=7, fill=face)
            size = label_size[lang]
            words(s, cn if lang == "cn" else en, s.w / 2, 50 + size * 0.35, size, s.w - 80, fill=INK, outline=None)
        pair(reg, f"关卡名{i}", f"level selection: the name plate under level button {i} ({cn} / {en})", draw, 320, 100)

    games = [("忍者", "Ninja", "忍者小游戏"), ("字母投篮", "ABC Hoops", "投篮游戏"), ("投篮", "Hoop Shot", "ShotGame")]
    for i, (cn, en, scene) in enumerate(games, 1):
        def draw(s, lang, cn=cn, en=en):
            shadowed_rect(s, 8, 8, s.w - 16, s.h - 24, 34, WHITE, GREY_DARK, None, drop=8)
            words(s, cn if lang == "cn" else en, s.w / 2, 62, 48, s.w - 50, fill=INK, outline=None)
        pair(reg, f"小游戏名{i}", f"entrance: the name plate under mini-game button {i} ({scene}: {cn} / {en})",
             draw, 260, 90)
