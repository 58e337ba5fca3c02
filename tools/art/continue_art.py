"""Pictures of the watch-a-video-to-continue dialog that the mini-games share: its board, the title and
the yes/no buttons in both languages, the blinking warning mark, the countdown numbers and the load-fail
panel. The television is the host's own picture (Sprite/Host/视频)."""

from artlib import *  # noqa: F401,F403
import langsprites
import text2path

F = "Sprite/WatchVideo/"


def board(reg):
    w, h = 1040, 620
    s = Svg(w, h)
    shadowed_rect(s, 8, 8, w - 16, h - 28, 64, WHITE, "#9ccbe0", drop=12)
    s.rect(38, 38, w - 76, h - 96, rx=44, fill=SKY_LIGHT)
    for i in range(15):
        s.circle(76 + i * (w - 152) / 14, h - 58, 7, fill=SKY)
    for x, y, r in ((86, 96, 22), (130, 70, 12), (w - 90, 100, 18), (w - 128, 72, 10)):
        s.circle(x, y, r, fill=WHITE, stroke=SKY, sw=5)
    reg.add(*s.save(F + "面板"), "continue dialog: the board that slides in (the title's parent)")


def warning(reg):
    s = Svg(180, 170)
    p = [(90, 12), (170, 152), (10, 152)]
    s.path(rounded_poly(p, 22), fill=YELLOW, stroke=INK, sw=10)
    s.rect(80, 52, 20, 56, rx=10, fill=INK)
    s.circle(90, 128, 11, fill=INK)
    reg.add(*s.save(F + "警告"), "continue dialog: the warning mark that blinks beside the title")


def countdown(reg):
    for n, face, dark in ((1, GRASS, GRASS_DARK), (2, SKY_DEEP, BLUE_DARK), (3, PINK, PINK_DARK)):
        s = Svg(260, 270)
        round_button(s, 130, 126, 116, face, dark, None)
        g, _ = text2path.word_art(str(n), 130, 126 + 62, 180, fill=WHITE, outline=INK, outline_width=22)
        s.text(g)
        reg.add(*s.save(F + f"倒计时{n}"), f"continue dialog: countdown number {n} before play resumes")


def ok_button(reg):
    s = Svg(216, 226)
    round_button(s, 108, 104, 96, GRASS, GRASS_DARK, GRASS_LIGHT)
    tick(s, 108, 104, 70)
    reg.add(*s.save(F + "确定"), "load-fail panel: the round OK button that closes it")


def words_button(name, cn, en, face, dark, light, what, reg):
    def draw(s, lang):
        shadowed_rect(s, 8, 8, s.w - 16, s.h - 30, 60, face, dark, light, drop=12)
        langsprites.words(s, cn if lang == "cn" else en, s.w / 2, s.h / 2 + 18, 76, s.w - 80, ow=16)
    langsprites.pair(reg, name, what, draw, 320, 150)


def titles(reg):
    def title(s, lang):
        text = "看视频，再玩一次！" if lang == "cn" else "Watch a video, play again!"
        langsprites.colorful_words(s, text, s.w / 2, s.h / 2 + 30, 84, s.w - 40, outline_width=18)
    langsprites.pair(reg, "奖励界面UI", "continue dialog: the title on the board (`_textIsChinese`)", title, 860, 150)

    def fail(s, lang):
        text = "视频还没准备好" if lang == "cn" else "No video right now"
        langsprites.words(s, text, s.w / 2, s.h / 2 + 28, 80, s.w - 40, ow=16)
    langsprites.pair(reg, "视频加载失败", "load-fail panel: its message", fail, 820, 140)


def build(reg):
    board(reg)
    warning(reg)
    countdown(reg)
    ok_button(reg)
    titles(reg)
    words_button("是", "是", "Yes", GRASS, GRASS_DARK, GRASS_LIGHT, "continue dialog: the yes button (watch a video)", reg)
    words_button("否", "否", "No", RED, RED_DARK, "#ffb3b3", "continue dialog: the no button (give up)", reg)
