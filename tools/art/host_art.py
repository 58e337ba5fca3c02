"""Pictures of the desktop host's overlays (the stand-ins for ads, rewarded videos and the parental gate),
so that they look like part of the game: the title tab, big buttons, a round close button, the gate's
digit keys and one picture per overlay. Free of words: the overlays write their texts themselves."""

from artlib import *  # noqa: F401,F403

F = "Sprite/Host/"


def tab(reg):
    s = Svg(780, 130)
    shadowed_rect(s, 8, 8, 764, 104, 52, YELLOW, YELLOW_DARK, YELLOW_LIGHT, drop=10)
    for x in (46, 734):
        star(s, x, 60, 20, fill=WHITE, sw=6, shine=False)
    reg.add(*s.save(F + "标题牌"), "host overlays: the yellow tab on the board's top edge; the title is written on it")


def long_button(reg, name, face, dark, light, what):
    s = Svg(600, 160)
    shadowed_rect(s, 8, 8, 584, 132, 66, face, dark, light, drop=12)
    reg.add(*s.save(F + name), what)


def close(reg):
    s = Svg(136, 146)
    round_button(s, 68, 64, 58, RED, RED_DARK, "#ffb3b3")
    icon_close(s, 68, 64, 58 * 0.62)
    reg.add(*s.save(F + "关闭"), "host overlays: the round close button, top right of the board")


def digit_key(reg):
    s = Svg(136, 146)
    shadowed_rect(s, 8, 8, 120, 120, 34, WHITE, SKY, None, drop=10)
    s.rect(26, 20, 84, 14, rx=7, fill=SKY_LIGHT)
    reg.add(*s.save(F + "数字键"), "parental gate: a digit key; the digit is written on it")


def tv(reg):
    """A television playing: the rewarded video."""
    s = Svg(300, 260)
    s.line(110, 20, 146, 56, sw=12)
    s.line(196, 16, 158, 56, sw=12)
    s.circle(110, 20, 12, fill=PINK, stroke=INK, sw=7)
    s.circle(196, 16, 12, fill=YELLOW, stroke=INK, sw=7)
    shadowed_rect(s, 14, 56, 272, 176, 40, SKY_DEEP, BLUE_DARK, None, drop=12)
    s.rect(40, 80, 220, 128, rx=24, fill=SKY_LIGHT, stroke=INK, sw=8)
    icon_play(s, 156, 144, 44, fill=PINK)
    for x in (78, 222):
        s.rect(x - 18, 240, 36, 14, rx=7, fill=INK)
    sparkle(s, 70, 106, 16, fill=WHITE)
    reg.add(*s.save(F + "视频"), "rewarded video: a television playing, beside the countdown")


def gift(reg):
    """A present with a bow and stars: the stand-in ad."""
    s = Svg(300, 260)
    shadowed_rect(s, 50, 110, 200, 130, 18, PINK, PINK_DARK, None, drop=10)
    shadowed_rect(s, 36, 76, 228, 52, 16, PINK_LIGHT, PINK_DARK, None, drop=8)
    s.rect(134, 76, 32, 164, fill=YELLOW, stroke=INK, sw=8)
    for side in (-1, 1):
        p = [(150, 74), (150 + side * 70, 30), (150 + side * 78, 70)]
        s.path(rounded_poly(p, 12), fill=YELLOW, stroke=INK, sw=8)
    s.circle(150, 72, 16, fill=YELLOW_DARK, stroke=INK, sw=8)
    star(s, 36, 40, 22, sw=6)
    star(s, 270, 120, 18, sw=6)
    sparkle(s, 262, 36, 16, fill=WHITE, stroke=INK, sw=5)
    reg.add(*s.save(F + "广告"), "ad stand-in: a present, the picture of the ad")


def lock(reg):
    """A padlock with a heart: the parental gate."""
    s = Svg(200, 220)
    s.path(arc_path(100, 92, 52, 180, 360), stroke=INK, sw=30)
    s.path(arc_path(100, 92, 52, 180, 360), stroke=GREY, sw=14)
    s.path("M48 92 L48 104 M152 92 L152 104", stroke=INK, sw=30)
    s.path("M48 92 L48 104 M152 92 L152 104", stroke=GREY, sw=14)
    shadowed_rect(s, 20, 96, 160, 112, 30, YELLOW, YELLOW_DARK, YELLOW_LIGHT, drop=10)
    s.path("M100 178 C60 150 70 118 100 136 C130 118 140 150 100 178 Z", fill=PINK, stroke=INK, sw=7)
    reg.add(*s.save(F + "家长"), "parental gate: a padlock with a heart, beside the prompt")


def progress(reg):
    """The tip video's progress: a rounded track and the fill that grows across it while the tip plays."""
    s = Svg(640, 64)
    shadowed_rect(s, 6, 6, 628, 44, 22, WHITE, SKY, None, drop=8)
    reg.add(*s.save(F + "进度槽"), "tip video: the track of the progress bar under the tip")
    s = Svg(600, 24)
    s.rect(0, 0, 600, 24, rx=12, fill=GRASS)
    s.rect(12, 4, 576, 6, rx=3, fill=GRASS_LIGHT)
    reg.add(*s.save(F + "进度"), "tip video: the fill of the progress bar, shown from the left as the tip plays")


def build(reg):
    tab(reg)
    progress(reg)
    long_button(reg, "领取", GRASS, GRASS_DARK, GRASS_LIGHT, "rewarded video: the big green button that collects the reward")
    close(reg)
    digit_key(reg)
    tv(reg)
    gift(reg)
    lock(reg)
