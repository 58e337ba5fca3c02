"""Pictures of the panels that several scenes share: the level frame's pause button and pause panel, the
sound-settings panel with its three toggles, the language toggles, the agreement panel, close button and
backdrop. Everything here is free of words except the language toggles, which name their own language."""

from artlib import *  # noqa: F401,F403
import text2path

F = "Sprite/Panels/"


def button_round(name, face, dark, light, icon, r=100, note=""):
    pad = 8
    s = Svg(2 * r + 2 * pad, 2 * r + 2 * pad + 10)
    cx = cy = r + pad
    round_button(s, cx, cy, r, face, dark, light)
    icon(s, cx, cy, r * 0.62)
    return s.save(F + name)


def panel(name, w, h, face=SKY_LIGHT, tab=YELLOW, tab_dark=YELLOW_DARK, tab_w=520):
    """A big rounded board with a tab at the top where the title picture sits."""
    top = 70
    s = Svg(w, h)
    shadowed_rect(s, 8, top, w - 16, h - top - 20, 60, WHITE, "#9ccbe0", drop=12)
    s.rect(36, top + 28, w - 72, h - top - 84, rx=40, fill=face)
    # little dots along the rim, like stitching
    for i in range(14):
        x = 70 + i * (w - 140) / 13
        s.circle(x, h - 52, 7, fill=SKY)
    # bubbles in the corners of the field
    for x, y, r in ((80, top + 90, 22), (122, top + 70, 12), (w - 84, top + 96, 18), (w - 120, top + 72, 10),
                    (76, h - 110, 14), (w - 80, h - 116, 20)):
        s.circle(x, y, r, fill=WHITE, stroke=SKY, sw=5)
    tx = (w - tab_w) / 2
    shadowed_rect(s, tx, 8, tab_w, 124, 56, tab, tab_dark, YELLOW_LIGHT if tab == YELLOW else None, drop=10)
    for x in (tx - 40, tx + tab_w + 40):
        star(s, x, 84, 26, sw=6)
    return s.save(F + name)


def toggle_tile(name, on, color, dark, icon):
    """A sound toggle: the "on" picture is the toggle's check graphic and covers the "off" one exactly."""
    w = h = 200
    s = Svg(w + 16, h + 26)
    x, y = 8, 8
    if on:
        shadowed_rect(s, x, y, w, h, 48, color, dark, None)
        s.rect(x + 30, y + 20, w - 60, 22, rx=11, fill=WHITE, fill_opacity="0.45")
        icon(s, x + w / 2, y + h / 2 + 4, 64)
        # a small green tick badge in the corner
        s.circle(x + w - 22, y + h - 22, 34, fill=GRASS, stroke=INK, sw=8)
        tick(s, x + w - 22, y + h - 22, 36)
    else:
        shadowed_rect(s, x, y, w, h, 48, GREY_LIGHT, GREY_DARK, None)
        icon(s, x + w / 2, y + h / 2 + 4, 64, fill=GREY)
        slash(s, x + w / 2, y + h / 2 + 4, 64)
    return s.save(F + name)


def lang_toggle(name, word, on):
    w, h = 300, 130
    s = Svg(w + 16, h + 26)
    x, y = 8, 8
    if on:
        shadowed_rect(s, x, y, w, h, 62, YELLOW, YELLOW_DARK, YELLOW_LIGHT)
        g, _ = text2path.word_art(word, x + (w - 68) / 2 + 8, y + h / 2 + 24, 66, fill=WHITE, outline=INK,
                                  outline_width=14, max_width=186)
        s.text(g)
        s.circle(x + w - 34, y + h / 2, 30, fill=GRASS, stroke=INK, sw=8)
        tick(s, x + w - 34, y + h / 2, 32)
    else:
        shadowed_rect(s, x, y, w, h, 62, WHITE, GREY_DARK, None)
        g, _ = text2path.word_art(word, x + (w - 68) / 2 + 8, y + h / 2 + 24, 66, fill=INK, outline=None,
                                  max_width=186)
        s.text(g)
        s.circle(x + w - 34, y + h / 2, 26, fill=GREY_LIGHT, stroke=GREY_DARK, sw=7)
    return s.save(F + name)


def build(reg):
    note = reg.add
    note(*button_round("暂停按钮", YELLOW, YELLOW_DARK, YELLOW_LIGHT, icon_pause, r=66),
         "level frame: the pause button (`objPauseButton`); calls Pause")
    note(*panel("暂停面板", 1000, 640), "level frame: the pause panel's board (`objUI`); the title picture "
         "`暂停标题` sits on its tab, the three buttons in a row in the blue field")
    note(*button_round("继续", GRASS, GRASS_DARK, GRASS_LIGHT, lambda s, x, y, r: icon_play(s, x + r * 0.12, y, r), r=95),
         "pause panel: continue (Continue)")
    note(*button_round("重玩", YELLOW, YELLOW_DARK, YELLOW_LIGHT, icon_replay, r=95), "pause panel: replay (Replay)")
    note(*button_round("返回", PINK, PINK_DARK, PINK_LIGHT, icon_home, r=95),
         "pause panel: return (Return with the button's scene name, for example 关卡选择)")
    note(*button_round("设置按钮", BLUE, BLUE_DARK, "#a9d3f5", icon_gear, r=66),
         "sound settings: the open button (Show with the panel)")
    note(*panel("设置面板", 1100, 700), "sound settings: the panel's board (moved by Show/Close, rests at local "
         "y 1300); title picture `声音设置标题` on the tab, three toggles in a row with their labels "
         "`音乐` `音效` `语音` below them")
    for base, color, dark, icon, what in (("音乐", PINK, PINK_DARK, icon_note, "music (`togBGM`)"),
                                          ("音效", ORANGE, ORANGE_DARK, icon_speaker, "sound effects (`togEffect`)"),
                                          ("语音", PURPLE, PURPLE_DARK, icon_mic, "voice (`togVoice`)")):
        note(*toggle_tile(base + "关", False, color, dark, icon),
             f"sound settings: {what} toggle, its background (the switched-off look)")
        note(*toggle_tile(base + "开", True, color, dark, icon),
             f"sound settings: {what} toggle, its check graphic (the switched-on look, covers the background)")
    note(*button_round("关闭", RED, RED_DARK, "#ffb3b3", icon_close, r=58),
         "close button of the settings panel (Close) and of the agreement panels (`_btnClose_Cn`, `_btnClose_En`)")
    s = Svg(1920, 1080)
    s.rect(0, 0, 1920, 1080, fill=INK, fill_opacity="0.6")
    note(*s.save(F + "遮罩"), "the dark backdrop behind an open panel (`_goMask` of the settings, also the pause panel); "
         "stretch it over the screen")
    for name, word, on, what in (("语言中文", "中文", False, "Chinese toggle (`_togCN`), background"),
                                 ("语言中文_选中", "中文", True, "Chinese toggle (`_togCN`), check graphic"),
                                 ("语言英文", "English", False, "English toggle (`_togENG`), background"),
                                 ("语言英文_选中", "English", True, "English toggle (`_togENG`), check graphic")):
        note(*lang_toggle(name, word, on), "language panel: " + what + "; the words name the language itself, "
             "so the same picture serves both languages")
    # the language panel's plate: a globe on top, the two toggles stacked under it
    s = Svg(380, 470)
    shadowed_rect(s, 8, 50, 364, 400, 60, WHITE, "#9ccbe0", drop=12)
    s.rect(30, 130, 320, 300, rx=40, fill=SKY_LIGHT)
    s.circle(190, 62, 54, fill=SKY, stroke=INK, sw=OUTLINE)
    s.path("M146 44 Q172 34 182 56 Q192 80 170 92 Q154 100 150 88 Z M200 20 Q220 38 236 42 Q236 66 216 62 "
           "Q200 54 200 20 Z", fill=GRASS, stroke=INK, sw=7)
    s.circle(190, 62, 54, stroke=INK, sw=OUTLINE)
    note(*s.save(F + "语言面板"), "language panel: the plate behind the two language toggles (globe on top; the "
         "toggles stacked at about y 205 and 355 of the plate, centred)")
    # the agreement panel: a board with a white page where the scrolling text goes; the ruled lines and
    # the scroll bar belong to the text and are drawn with it, so they follow it as it scrolls
    w, h = 1500, 920
    s = Svg(w, h)
    shadowed_rect(s, 8, 70, w - 16, h - 90, 60, SKY_LIGHT, "#9ccbe0", drop=12)
    s.rect(60, 190, w - 120, h - 300, rx=30, fill=WHITE, stroke=SKY, sw=8)
    shadowed_rect(s, (w - 620) / 2, 8, 620, 124, 56, YELLOW, YELLOW_DARK, YELLOW_LIGHT)
    note(*s.save(F + "协议面板"), "about us: the agreement panel board (`_goScroll_Cn`, `_goScroll_En`); the "
         "scrolling text with its ruled lines goes on the white page (x 60-1440, y 190-810), the scroll bar "
         "at its right edge, the title picture `协议标题` on the tab, the close button at the top right corner")
    s = Svg(24, 560)
    s.rect(0, 0, 24, 560, rx=12, fill=SKY_LIGHT)
    note(*s.save(F + "滚动条"), "about us: the agreement's scroll bar track, at the page's right edge")
    s = Svg(24, 160)
    s.rect(0, 0, 24, 160, rx=12, fill=SKY)
    note(*s.save(F + "滚动条滑块"), "about us: the agreement's scroll bar handle; it slides along the track")
