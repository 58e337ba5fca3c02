"""Pictures of the voice captions: the plate behind a caption, the captions toggle of the sound-settings
panel (a speech bubble with lines, teal) and its label in both languages; and the English-voices toggle
beside it (a speech bubble saying "ABC", purple) with its label."""

from artlib import *  # noqa: F401,F403
import langsprites
import panels

TEAL = "#3cc8b4"
TEAL_DARK = "#23998a"


def icon_bubble(svg, cx, cy, s, fill=WHITE, lines=INK):
    """A speech bubble with three lines of text, its tail at the lower left."""
    w, h = s * 1.8, s * 1.3
    x0, y0 = cx - w / 2, cy - h / 2 - s * 0.12
    body = rounded_poly([(x0, y0), (x0 + w, y0), (x0 + w, y0 + h), (x0 + w * 0.42, y0 + h),
                         (x0 + w * 0.14, y0 + h + s * 0.42), (x0 + w * 0.2, y0 + h), (x0, y0 + h)], s * 0.3)
    svg.path(body, fill=fill, stroke=INK, sw=OUTLINE)
    colour = lines if fill == WHITE else GREY_DARK
    for i, frac in enumerate((0.78, 0.62, 0.4)):
        y = y0 + h * (0.28 + i * 0.23)
        svg.line(x0 + w * 0.16, y, x0 + w * (0.16 + frac * 0.68), y, stroke=colour, sw=s * 0.14)


def icon_abc_bubble(svg, cx, cy, s, fill=WHITE, letters=INK):
    """A speech bubble, its tail at the lower right, with the letters ABC in it."""
    w, h = s * 1.8, s * 1.3
    x0, y0 = cx - w / 2, cy - h / 2 - s * 0.12
    body = rounded_poly([(x0, y0), (x0 + w, y0), (x0 + w, y0 + h), (x0 + w * 0.8, y0 + h),
                         (x0 + w * 0.86, y0 + h + s * 0.42), (x0 + w * 0.58, y0 + h), (x0, y0 + h)], s * 0.3)
    svg.path(body, fill=fill, stroke=INK, sw=OUTLINE)
    langsprites.words(svg, "ABC", cx, y0 + h * 0.5 + s * 0.24, s * 0.7, w * 0.8,
                      fill=letters if fill == WHITE else GREY_DARK, outline=None)


def plate(reg):
    """Drawn at twice the size the game shows it and cut in nine: 80 px corners keep their round."""
    s = Svg(240, 240)
    s.rect(6, 18, 228, 216, rx=56, fill=SKY)
    s.rect(6, 6, 228, 216, rx=56, fill=WHITE, stroke=INK, sw=10)
    return s.save("Sprite/Captions/字幕底板")


def build(reg):
    reg.add(*plate(reg), "voice captions: the plate behind a caption, cut in nine (corners 80 px, shown at half "
            "size); white with an ink outline and a sky shadow")
    note = reg.add
    note(*panels.toggle_tile("字幕关", False, TEAL, TEAL_DARK, icon_bubble),
         "sound settings: captions toggle, its background (the switched-off look)")
    note(*panels.toggle_tile("字幕开", True, TEAL, TEAL_DARK, lambda svg, x, y, r, fill=WHITE: icon_bubble(svg, x, y, r, fill, TEAL_DARK)),
         "sound settings: captions toggle, its check graphic (the switched-on look, covers the background)")

    note(*panels.toggle_tile("英语语音关", False, PURPLE, PURPLE_DARK, icon_abc_bubble),
         "sound settings: English-voices toggle, its background (the switched-off look)")
    note(*panels.toggle_tile("英语语音开", True, PURPLE, PURPLE_DARK,
                             lambda svg, x, y, r, fill=WHITE: icon_abc_bubble(svg, x, y, r, fill, PURPLE_DARK)),
         "sound settings: English-voices toggle, its check graphic (the switched-on look, covers the background)")

    def draw_english(s, lang):
        if lang == "cn":
            langsprites.words(s, "英文语音", s.w / 2, 66, 62, s.w - 20, fill=INK, outline=WHITE, ow=14)
        else:  # two lines, so that the letters stay as big as the other labels' as far as they can
            for word, baseline in (("English", 44), ("voices", 86)):
                langsprites.words(s, word, s.w / 2, baseline, 44, s.w - 20, fill=INK, outline=WHITE, ow=11)
    langsprites.pair(reg, "英语语音", "sound settings: the label under the English-voices toggle (英文语音 / "
                     "English voices)", draw_english, 240, 90)

    def draw(s, lang):
        langsprites.words(s, "字幕" if lang == "cn" else "Captions", s.w / 2, 66, 62, s.w - 20, fill=INK,
                          outline=WHITE, ow=14)
    langsprites.pair(reg, "字幕", "sound settings: the label under the captions toggle (字幕 / Captions)", draw,
                     240, 90)
