"""Pictures of the tutorial hints shared by the dental levels (Sprite/Hints/): the arrow that doubles as the
pulsing click mark, the turning arrow, the pointing glove, the progress bar, and the step-diagram board;
the hint clips (Animations/Tips.json); and the step-diagram figure (Figures/StepDiagram.json with its
pictures in Figures/StepDiagram/), whose Step1..Step5 show five tooth-care steps acted out by 豆丁."""

import json
import math
import os

from artlib import *  # noqa: F401,F403
from figlib import Figure

SH = "Sprite/Hints/"
FS = "Figures/StepDiagram/"
FM = "Figures/Mascot/"
S = OUTLINE_FIG

# Where the pivots sit, in picture pixels; the prefabs use the same numbers (scenes/prefabs/Hints.cpp).
HAND_W, HAND_H = 190, 210
HAND_TILT = -32          # degrees, counter-clockwise on screen: the finger points up and to the left


# ---- hints ----

def arrow():
    """A fat yellow arrow pointing down: the moving arrow, and, pulsing, the click mark over a target."""
    w, h = 150, 180
    s = Svg(w, h)
    cx = w / 2
    p = [(cx - 30, 14), (cx + 30, 14), (cx + 30, 84), (cx + 64, 84), (cx, 164), (cx - 64, 84), (cx - 30, 84)]
    d = rounded_poly(p, 14)
    drop = Svg(1, 1)
    drop.path(d, fill=YELLOW_DARK)
    s.group(drop, transform="translate(0 8)")
    s.path(d, fill=YELLOW, stroke=INK, sw=OUTLINE)
    s.path(f"M{cx - 14} 30 L{cx - 14} 78", stroke=YELLOW_LIGHT, sw=10)
    s.path(f"M{cx - 40} 98 L{cx - 22} 118", stroke=YELLOW_LIGHT, sw=9)
    return s.save(SH + "箭头")


def rotate_arrow():
    """A round arrow turning clockwise: the turning hint (mirrored for the other way)."""
    w = h = 240
    s = Svg(w, h)
    cx, cy, r = w / 2, h / 2 + 4, 78
    a0, a1 = -60, 215
    d = arc_path(cx, cy, r, a0, a1)
    s.path(arc_path(cx, cy + 8, r, a0, a1), stroke=YELLOW_DARK, sw=36 + 2 * OUTLINE)
    thick_stroke(s, d, 36, fill=YELLOW)
    e = math.radians(a1)
    ex, ey = cx + r * math.cos(e), cy + r * math.sin(e)
    tx, ty = -math.sin(e), math.cos(e)   # direction of travel (clockwise on screen)
    nx, ny = math.cos(e), math.sin(e)
    hw, hl = 44, 50
    head = [(ex + nx * hw, ey + ny * hw), (ex + tx * hl, ey + ty * hl), (ex - nx * hw, ey - ny * hw)]
    hd = rounded_poly(head, 10)
    dd = Svg(1, 1)
    dd.path(hd, fill=YELLOW_DARK)
    s.group(dd, transform="translate(0 8)")
    s.path(hd, fill=YELLOW, stroke=INK, sw=OUTLINE)
    s.path(arc_path(cx, cy, r, a0 + 20, a0 + 70), stroke=YELLOW_LIGHT, sw=10)
    # a seam where the head meets the band, so the band reads as one stroke
    s.path(f"M{num(ex + nx * 18)} {num(ey + ny * 18)} L{num(ex - nx * 18)} {num(ey - ny * 18)}",
           stroke=YELLOW, sw=14, cap="butt")
    return s.save(SH + "旋转箭头")


def _hand_upright(s, cx, top):
    """A white cartoon glove pointing straight up, its fingertip at (cx, top)."""
    # palm, with a pale shade along its lower edge
    s.rect(cx - 32, top + 76, 96, 90, rx=32, fill=GREY_LIGHT)
    s.rect(cx - 32, top + 70, 96, 90, rx=32, fill=WHITE, stroke=INK, sw=S)
    # index finger
    s.rect(cx - 20, top, 40, 112, rx=20, fill=WHITE, stroke=INK, sw=S)
    s.path(f"M{cx - 6} {top + 16} L{cx - 6} {top + 40}", stroke=SKY_LIGHT, sw=8)
    # three curled fingers, stacked beside it
    for i in range(3):
        y = top + 72 + i * 27
        s.rect(cx + 14, y, 50, 30, rx=15, fill=WHITE, stroke=INK, sw=8)
    # the thumb folded across the palm
    thick_stroke(s, f"M{cx - 30} {top + 142} L{cx + 8} {top + 118}", 24, ow=8)
    # cuff
    s.rect(cx - 38, top + 154, 106, 34, rx=14, fill=SKY, stroke=INK, sw=S)
    s.path(f"M{cx - 24} {top + 166} L{cx + 50} {top + 166}", stroke=SKY_LIGHT, sw=7)


def hand():
    """The pointing glove, tilted so the fingertip leads up and to the left."""
    s = Svg(HAND_W, HAND_H)
    inner = Svg(1, 1)
    cx, top = 96, 12
    _hand_upright(inner, cx, top)
    pivot_px = (cx, top + 120)
    s.group(inner, transform=f"rotate({HAND_TILT} {pivot_px[0]} {pivot_px[1]}) translate(0 4)")
    return s.save(SH + "手指")


def hand_tip():
    """The fingertip in the tilted picture (pixels from the top-left corner)."""
    cx, top = 96, 12
    return rot((cx, top + 6 + 4), HAND_TILT, (cx, top + 120))


def progress_frame():
    """The bar's frame: a round tooth badge on the left and a long track; the track's inside runs from
    x 118 to 418 (three world units) at the picture's middle height."""
    w, h = 450, 110
    s = Svg(w, h)
    cy = h / 2
    s.rect(96, cy - 32 + 7, 342, 64, rx=32, fill=SKY_DEEP)
    s.rect(96, cy - 32, 342, 64, rx=32, fill=WHITE, stroke=INK, sw=OUTLINE)
    s.rect(112, cy - 20, 312, 40, rx=20, fill=SKY_LIGHT)
    # badge with a small tooth
    round_button(s, 56, cy - 4, 44, PINK, PINK_DARK, drop=7)
    inner = Svg(1, 1)
    inner.path(TOOTH_PATH, fill=WHITE, stroke=INK, sw=20)
    s.group(inner, transform=f"translate({56 - 26} {cy - 4 - 24}) scale(0.222)")
    sparkle(s, 78, cy - 30, 9, fill=WHITE)
    return s.save(SH + "进度条框")


def progress_fill():
    """The fill, cropped from the left as the step advances: green with candy stripes."""
    w, h = 300, 36
    s = Svg(w, h)
    s.rect(0, 0, w, h, rx=18, fill=GRASS)
    for x in range(-10, w + 20, 34):
        s.path(f"M{x} {h} L{x + 18} 0 L{x + 32} 0 L{x + 14} {h} Z", fill=GRASS_LIGHT, opacity=0.55)
    s.rect(10, 6, w - 20, 7, rx=4, fill=WHITE, opacity=0.5)
    s.rect(0, h - 8, w, 8, rx=4, fill=GRASS_DARK, opacity=0.6)
    return s.save(SH + "进度条填充")


def progress_head():
    """A star riding the front of the fill."""
    s = Svg(84, 84)
    star(s, 42, 44, 36, fill=YELLOW, sw=8)
    return s.save(SH + "进度条头")


def board():
    """The step-diagram board: a white card with a pale sky page and a yellow tab on top where the step's
    number shows. 800 x 640; the page's middle is 30 px below the picture's middle."""
    w, h = 800, 640
    s = Svg(w, h)
    bx, by, bw, bh = 14, 70, w - 28, h - 96
    s.rect(bx, by + 12, bw, bh, rx=56, fill=SKY_MID)
    s.rect(bx, by, bw, bh, rx=56, fill=WHITE, stroke=INK, sw=OUTLINE)
    s.rect(bx + 26, by + 64, bw - 52, bh - 96, rx=40, fill=SKY_LIGHT)
    # grass strip along the page's bottom, with two tufts and a flower
    s.path(f"M{bx + 26} {by + bh - 110} Q{w / 2} {by + bh - 150} {bx + bw - 26} {by + bh - 110} "
           f"L{bx + bw - 26} {by + bh - 72} Q{bx + bw - 26} {by + bh - 32} {bx + bw - 66} {by + bh - 32} "
           f"L{bx + 66} {by + bh - 32} Q{bx + 26} {by + bh - 32} {bx + 26} {by + bh - 72} Z", fill=GRASS_LIGHT)
    grass_tuft(s, 92, by + bh - 58, 1.3)
    grass_tuft(s, w - 110, by + bh - 62, 1.2)
    flower(s, w - 70, by + bh - 96, 12, stem=True)
    # bubbles in the corners of the page
    for cx, cy, r in ((70, 170, 16), (104, 148, 9), (w - 74, 176, 18), (w - 108, 150, 9)):
        s.circle(cx, cy, r, fill=WHITE, stroke=SKY, sw=5)
    # tab
    tx, tw, th = w / 2 - 150, 300, 118
    shadowed_rect(s, tx, 8, tw, th, 56, YELLOW, YELLOW_DARK, YELLOW_LIGHT)
    star(s, tx - 6, 74, 24, sw=7)
    star(s, tx + tw + 6, 74, 24, sw=7)
    # little dots along the page's foot, as on the other boards
    for i in range(12):
        s.circle(bx + 60 + i * (bw - 120) / 11, by + bh - 14, 5, fill=SKY)
    return s.save(SH + "步骤图底板")


# The tooth outline of the entrance's houses (234 x 226 px), scaled where it is used.
TOOTH_PATH = ("M117.5 31.2 C101.3 11.7, 74.3 5.3, 54.9 7.4 C22.5 10.7, 7.3 42, 7.3 85.2 C7.3 119.7, 18.1 145.7, "
              "25.7 171.6 C32.2 195.3, 34.3 213.7, 50.5 218 C66.7 222.3, 77.5 211.5, 85.1 198.6 C93.7 184.5, "
              "104.5 179.1, 117.5 179.1 C130.5 179.1, 141.3 184.5, 149.9 198.6 C157.5 211.5, 168.3 222.3, "
              "184.5 218 C200.7 213.7, 202.8 195.3, 209.3 171.6 C216.9 145.7, 227.7 119.7, 227.7 85.2 "
              "C227.7 42, 212.5 10.7, 180.1 7.4 C160.7 5.3, 133.7 11.7, 117.5 31.2 Z")


def tips_clips():
    """The three hint clips, on the arrow object. The arrow is drawn pointing down, so "move" slides it
    along its own down; the click mark bobs toward its target and swells."""
    clips = {"clips": [
        {"name": "提示移动", "duration": 1.0, "loop": True, "relative": True,
         "position": [{"t": 0, "x": 0, "y": 0, "ease": "smooth"}, {"t": 0.5, "x": 0, "y": -0.6, "ease": "smooth"},
                      {"t": 1, "x": 0, "y": 0}],
         "alpha": [{"t": 0, "value": 0.75}, {"t": 0.4, "value": 1}, {"t": 0.85, "value": 1}, {"t": 1, "value": 0.75}]},
        {"name": "提示旋转", "duration": 1.6, "loop": True, "relative": True,
         "rotation": [{"t": 0, "value": 0}, {"t": 1.6, "value": -360}],
         "scale": [{"t": 0, "x": 1, "y": 1, "ease": "smooth"}, {"t": 0.8, "x": 1.08, "y": 1.08, "ease": "smooth"},
                   {"t": 1.6, "x": 1, "y": 1}]},
        {"name": "提示点击", "duration": 0.9, "loop": True, "relative": True,
         "position": [{"t": 0, "x": 0, "y": 0, "ease": "in"}, {"t": 0.35, "x": 0, "y": -0.3, "ease": "out"},
                      {"t": 0.9, "x": 0, "y": 0}],
         "scale": [{"t": 0, "x": 1, "y": 1}, {"t": 0.35, "x": 1.18, "y": 0.86, "ease": "out"},
                   {"t": 0.5, "x": 0.94, "y": 1.08, "ease": "smooth"}, {"t": 0.9, "x": 1, "y": 1}]},
    ]}
    path = os.path.join(ASSETS, "Animations", "Tips.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    lines = ["// The hint clips on the arrow of Tips_Touch: 提示移动 (a moving arrow), 提示旋转 (the turning",
             "// arrow), 提示点击 (the click mark bobbing toward what to tap). All relative, so a turned or",
             "// mirrored arrow keeps its turn.", "{", '  "clips": [']
    rows = [json.dumps(c, ensure_ascii=False, separators=(", ", ": ")) for c in clips["clips"]]
    lines.append(",\n".join("    " + r for r in rows))
    lines += ["  ]", "}"]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return "Animations/Tips"


# ---- the step-diagram figure's props ----

def brush():
    """A toothbrush lying down, head on the left, bristles up. 300 x 90; the pivot is the head's middle."""
    w, h = 300, 96
    s = Svg(w, h)
    s.rect(70, 52, 220, 34, rx=17, fill=BLUE_DARK)
    s.rect(70, 46, 220, 34, rx=17, fill=SKY_DEEP, stroke=INK, sw=S)
    s.path("M110 56 L250 56", stroke="#a9d3f5", sw=8)
    s.rect(10, 48, 110, 34, rx=16, fill=SKY_DEEP, stroke=INK, sw=S)
    for i, x in enumerate((22, 52, 82)):
        s.rect(x, 8, 26, 46, rx=10, fill=WHITE, stroke=INK, sw=7)
        s.rect(x + 5, 13, 16, 12, rx=6, fill="#9ff0d6" if i != 1 else PINK_LIGHT)
    return s.save(FS + "brush")


def paste_blob():
    """A swirl of toothpaste that sits on the bristles."""
    s = Svg(120, 70)
    d = "M10 60 Q8 34 36 32 Q40 10 66 14 Q92 16 90 36 Q114 38 110 60 Z"
    s.path(d, fill=WHITE, stroke=INK, sw=8)
    s.path("M26 48 Q48 40 70 46 Q86 50 98 46", stroke="#9ff0d6", sw=9)
    s.path("M46 28 Q60 22 74 28", stroke=PINK_LIGHT, sw=7)
    return s.save(FS + "paste")


def tube():
    """A toothpaste tube lying down, nozzle on the left."""
    w, h = 250, 120
    s = Svg(w, h)
    body = "M60 28 L200 14 Q236 12 236 60 Q236 108 200 106 L60 92 Z"
    s.path(body, fill=TOOTH_SHADE, stroke=INK, sw=S)
    s.path("M70 38 L198 26 Q222 26 224 52 L70 56 Z", fill=WHITE)
    s.path(body, stroke=INK, sw=S)
    s.path("M126 22 L128 98", stroke=RED, sw=26, cap="butt")
    s.path("M126 22 L128 98", stroke=WHITE, sw=7, cap="butt")
    s.rect(210, 12, 30, 96, rx=8, fill=GREY_LIGHT, stroke=INK, sw=8)
    s.rect(14, 40, 50, 40, rx=10, fill=GRASS, stroke=INK, sw=S)
    s.rect(2, 48, 18, 24, rx=6, fill=GRASS_DARK, stroke=INK, sw=7)
    return s.save(FS + "tube")


def tweezers():
    """Tweezers pointing left: two arms meeting at the right. The pivot is the hinge."""
    w, h = 260, 110
    s = Svg(w, h)
    for (y0, y1) in ((20, 46), (90, 64)):
        d = f"M240 55 Q200 {y0} 120 {y0} L24 {(y0 + 55) / 2 + (y1 - 55) * 0.3}"
        s.path(d, stroke=INK, sw=24)
        s.path(d, stroke=GREY_LIGHT, sw=12)
    s.circle(240, 55, 18, fill=GREY, stroke=INK, sw=8)
    s.rect(150, 14, 40, 12, rx=6, fill=PINK)
    s.rect(150, 84, 40, 12, rx=6, fill=PINK)
    return s.save(FS + "tweezers")


def tweezers_closed():
    w, h = 260, 110
    s = Svg(w, h)
    for y0, tip in ((34, 50), (76, 60)):
        d = f"M240 55 Q200 {y0} 120 {y0 + (55 - y0) * 0.3} L24 {tip}"
        s.path(d, stroke=INK, sw=24)
        s.path(d, stroke=GREY_LIGHT, sw=12)
    s.circle(240, 55, 18, fill=GREY, stroke=INK, sw=8)
    s.rect(150, 30, 40, 12, rx=6, fill=PINK)
    s.rect(150, 70, 40, 12, rx=6, fill=PINK)
    return s.save(FS + "tweezers_closed")


def crumb():
    """A bit of food caught on a tooth."""
    s = Svg(70, 60)
    s.path(rounded_poly([(8, 30), (26, 8), (56, 12), (62, 40), (36, 54), (14, 48)], 10), fill=ORANGE,
           stroke=INK, sw=7)
    s.circle(28, 28, 5, fill=ORANGE_DARK)
    s.circle(44, 36, 4, fill=ORANGE_DARK)
    return s.save(FS + "crumb")


def stain():
    """A brown smudge that the brush scrubs away."""
    s = Svg(80, 56)
    s.path(blob_circle_path(40, 28, 22, 5, 4), fill="#c99a5e", stroke=INK, sw=6)
    s.circle(32, 24, 5, fill="#a8703a")
    return s.save(FS + "stain")


def cup():
    """A rinsing cup, mouth up. The pivot is its lower right corner, which it tips over."""
    w, h = 150, 170
    s = Svg(w, h)
    d = "M18 20 L132 20 L116 158 Q114 164 106 164 L44 164 Q36 164 34 158 Z"
    s.path(d, fill=PINK, stroke=INK, sw=S)
    s.path("M30 40 L120 40 L117 66 L33 66 Z", fill=WHITE)
    s.ellipse(75, 20, 57, 12, fill=SKY, stroke=INK, sw=S)
    s.path("M46 86 L50 140", stroke=PINK_LIGHT, sw=10)
    star(s, 86, 110, 18, fill=YELLOW, sw=6)
    return s.save(FS + "cup")


def bubble():
    s = Svg(60, 60)
    s.circle(30, 30, 24, fill=WHITE, stroke=INK, sw=6)
    s.path(arc_path(30, 30, 14, 200, 260), stroke=SKY, sw=6)
    return s.save(FS + "bubble")


def drop():
    s = Svg(50, 66)
    s.path("M25 6 Q44 34 44 44 Q44 60 25 60 Q6 60 6 44 Q6 34 25 6 Z", fill=SKY, stroke=INK, sw=6)
    s.circle(18, 44, 5, fill=WHITE)
    return s.save(FS + "drop")


def shine():
    s = Svg(90, 90)
    sparkle(s, 45, 45, 38, fill=YELLOW, stroke=INK, sw=6)
    return s.save(FS + "shine")


def check():
    """A green badge with a tick: the step is done."""
    s = Svg(120, 126)
    round_button(s, 60, 58, 50, GRASS, GRASS_DARK, GRASS_LIGHT, drop=8)
    tick(s, 60, 58, 30)
    return s.save(FS + "check")


# ---- the figure ----

STEP_LEN = 3.0
PROPS = ["tube", "paste", "brush", "tweezers", "crumb", "stainA", "stainB", "stainC", "foam1", "foam2",
         "foam3", "cup", "drop1", "drop2", "shine1", "shine2", "shine3", "check"]


def step_figure(reg):
    f = Figure("StepDiagram", """The step diagram: 豆丁 acts out the level's steps on the board (Sprite/Hints/步骤图底板). The
origin is the middle of the board's picture; the figure's number sits on the board's yellow tab.
Step1 toothpaste on the brush, Step2 tweezers pick a crumb, Step3 brushing, Step4 rinsing with the cup,
Step5 a shining tooth. Each plays once, 3 s, and ends in its own finished picture. Every animation sets
the visibility of every prop at its start, since part keys hold between animations.""")
    f.bone("root")
    f.bone("number", "root", y=2.45)
    f.bone("mascot", "root", x=-1.35, y=-2.05, scaleX=1.25, scaleY=1.25)
    f.bone("hop", "mascot")
    f.bone("body", "hop", y=0.22)
    f.bone("armL", "body", x=-1.0, y=0.95, rotation=50)
    f.bone("armR", "body", x=1.0, y=0.95, rotation=-50)
    f.bone("face", "body", y=1.26)
    f.bone("eyeL", "face", x=-0.44, y=0.14)
    f.bone("eyeR", "face", x=0.44, y=0.14)
    f.bone("mouth", "face", y=-0.22)
    f.bone("spot", "body", y=0.75)               # on the tooth's face, below the mouth, for crumbs and stains
    f.bone("tube", "root", x=1.9, y=0.9, rotation=-25)
    f.bone("brush", "root", x=1.2, y=-0.9)
    f.bone("tweezers", "root", x=2.6, y=0.1)
    f.bone("cup", "root", x=2.3, y=-0.4)
    f.bone("sparkles", "body", y=1.2)
    # props that move on their own ride bones of their own
    f.bone("paste", "brush", x=-0.05, y=0.38)
    for name, x, y in (("foam1", -0.55, 0.3), ("foam2", 0.05, 0.5), ("foam3", 0.55, 0.25)):
        f.bone(name, "brush", x=x, y=y)
    f.bone("crumb", "spot", x=0.35, y=-0.2)
    f.bone("drop1", "root", x=-0.95, y=-0.75)
    f.bone("drop2", "root", x=-0.8, y=-0.8)
    for name, x, y in (("shine1", -1.15, 0.8), ("shine2", 1.2, 0.5), ("shine3", 0.1, 1.35)):
        f.bone(name, "sparkles", x=x, y=y)
    f.bone("check", "root", x=2.1, y=0.2)

    nums = {f"n{i}": f"Figures/LevelButton/num{i}" for i in range(2, 6)}
    f.part("number", "number", "Figures/LevelButton/num1", 0, sprites=nums, scaleX=1.1, scaleY=1.1,
           comment="the step's number on the tab; each step switches to its own")
    f.part("armL", "armL", FM + "arm", 1, pivot=(0.8276, 0.5))
    f.part("armR", "armR", FM + "arm", 1, pivot=(0.8276, 0.5), scaleX=-1)
    f.part("body", "body", FM + "body", 2, pivot=(0.5, 0))
    f.part("footL", "hop", FM + "foot", 3, x=-0.68, pivot=(0.5, 0))
    f.part("footR", "hop", FM + "foot", 3, x=0.68, pivot=(0.5, 0))
    f.part("cheekL", "face", FM + "cheek", 4, x=-0.72, y=-0.13, alpha=0.9)
    f.part("cheekR", "face", FM + "cheek", 4, x=0.72, y=-0.13, alpha=0.9)
    eyes = {"blink": FM + "eye_blink", "happy": FM + "eye_happy"}
    f.part("eyeL", "eyeL", FM + "eye", 5, sprites=eyes)
    f.part("eyeR", "eyeR", FM + "eye", 5, sprites=eyes)
    f.part("mouth", "mouth", FM + "mouth", 5, pivot=(0.5, 0.7931),
           sprites={"open": FM + "mouth_open", "laugh": FM + "mouth_laugh"})
    f.part("crumb", "crumb", FS + "crumb", 6, visible=False)
    f.part("stainA", "spot", FS + "stain", 6, x=-0.5, y=-0.15, visible=False)
    f.part("stainB", "spot", FS + "stain", 6, x=0.1, y=-0.35, visible=False)
    f.part("stainC", "spot", FS + "stain", 6, x=0.55, y=0.05, visible=False)
    f.part("tube", "tube", FS + "tube", 7, visible=False, pivot=(0.1, 0.5))
    f.part("brush", "brush", FS + "brush", 8, pivot=(0.22, 0.5), visible=False)
    f.part("paste", "paste", FS + "paste", 9, visible=False, pivot=(0.5, 0))
    f.part("foam1", "foam1", FS + "bubble", 10, visible=False)
    f.part("foam2", "foam2", FS + "bubble", 10, visible=False, scaleX=0.7, scaleY=0.7)
    f.part("foam3", "foam3", FS + "bubble", 10, visible=False, scaleX=0.8, scaleY=0.8)
    f.part("tweezers", "tweezers", FS + "tweezers", 8, pivot=(0.92, 0.5), visible=False,
           sprites={"closed": FS + "tweezers_closed"})
    f.part("drop1", "drop1", FS + "drop", 7, visible=False)
    f.part("drop2", "drop2", FS + "drop", 7, visible=False)
    f.part("cup", "cup", FS + "cup", 8, pivot=(0.12, 0.95), visible=False)
    f.part("shine1", "shine1", FS + "shine", 11, visible=False)
    f.part("shine2", "shine2", FS + "shine", 11, visible=False, scaleX=0.7, scaleY=0.7)
    f.part("shine3", "shine3", FS + "shine", 11, visible=False, scaleX=0.8, scaleY=0.8)
    f.part("check", "check", FS + "check", 12, visible=False)

    T = STEP_LEN

    def start(a, number, shown):
        a.sprite("number", (0, "" if number == 1 else f"n{number}"))
        for p in PROPS:
            if p not in shown:
                a.visible(p, (0, False))
        return a

    def blink(a, at):
        a.sprite("eyeL", (0, ""), (at, "blink"), (at + 0.12, ""))
        a.sprite("eyeR", (0, ""), (at, "blink"), (at + 0.12, ""))

    def finish_happy(a, at):
        a.sprite("eyeL", (0, ""), (at, "happy"))
        a.sprite("eyeR", (0, ""), (at, "happy"))
        a.sprite("mouth", (0, ""), (at, "laugh"))
        a.translate("hop", (0, 0, 0), (at, 0, 0, "out"), (at + 0.25, 0, 0.25, "in"), (at + 0.5, 0, 0),
                    (T, 0, 0))
        a.rotate("armL", (0, 0), (at, 0, "out"), (at + 0.3, -40, "smooth"), (at + 0.6, -20, "smooth"),
                 (T, -40))
        a.rotate("armR", (0, 0), (at, 0, "out"), (at + 0.3, 40, "smooth"), (at + 0.6, 20, "smooth"), (T, 40))

    # Step1: the tube squeezes a swirl of paste onto the brush.
    a = start(f.anim("Step1", T, 1, "the tube tips over the brush and squeezes; the paste swells on the "
                                    "bristles; 豆丁 cheers"), 1, {"tube", "brush", "paste"})
    a.visible("tube", (0, True))
    a.visible("brush", (0, True))
    a.visible("paste", (0, False), (1.1, True))
    a.translate("tube", (0, 0.6, 0.5, "out"), (0.6, 0, 0), (T, 0, 0))
    a.rotate("tube", (0, 20, "out"), (0.6, 0), (2.0, 0), (T, 0))
    a.scale("tube", (0, 1, 1), (0.8, 1, 1, "smooth"), (1.3, 0.8, 0.7, "smooth"), (1.9, 0.85, 0.72), (2.2, 1, 1))
    a.scale("paste", (0, 0.1, 0.1), (1.1, 0.2, 0.2, "out"), (1.9, 1, 1, "out"), (2.1, 1.1, 0.9, "smooth"),
            (2.3, 1, 1))
    blink(a, 0.5)
    finish_happy(a, 2.2)

    # Step2: tweezers reach in, pinch the crumb off the tooth and carry it away.
    a = start(f.anim("Step2", T, 1, "a crumb sits on the tooth; the tweezers come in, close on it, pull it off "
                                    "and away"), 2, {"tweezers", "crumb"})
    a.visible("tweezers", (0, True))
    a.visible("crumb", (0, True), (2.5, False))
    a.sprite("tweezers", (0, ""), (1.0, "closed"))
    a.alpha("tweezers", (0, 0), (0.3, 1), (2.3, 1), (2.6, 0))
    # the tips reach the crumb 1.1 units left of and 1.15 below the tweezers' rest
    a.translate("tweezers", (0, 0.4, 0.2, "out"), (0.9, -1.1, -1.14), (1.15, -1.1, -1.14, "smooth"),
                (1.9, -0.2, -0.3, "smooth"), (2.6, 0.3, 0.1), (T, 0.3, 0.1))
    # the crumb rides in the tips (its bone is inside 豆丁, scaled 1.25)
    a.translate("crumb", (0, 0, 0), (1.15, 0, 0, "smooth"), (1.9, 0.72, 0.67, "smooth"), (2.6, 1.12, 0.99))
    a.alpha("crumb", (0, 1), (2.3, 1), (2.5, 0))
    a.sprite("mouth", (0, "open"), (1.3, ""))
    blink(a, 0.4)
    finish_happy(a, 1.9)

    # Step3: the brush scrubs back and forth; foam bubbles up; the stains fade.
    a = start(f.anim("Step3", T, 1, "stains on the tooth; the brush scrubs left and right three times in foam; "
                                    "the stains fade and 豆丁 smiles"), 3,
              {"brush", "paste", "foam1", "foam2", "foam3", "stainA", "stainB", "stainC"})
    a.visible("brush", (0, True))
    a.visible("paste", (0, True), (0.6, False))
    for p in ("foam1", "foam2", "foam3"):
        a.visible(p, (0, False), (0.5, True))
    for p, at in (("stainA", 1.1), ("stainB", 1.6), ("stainC", 2.1)):
        a.visible(p, (0, True))
        a.alpha(p, (0, 1), (at, 1), (at + 0.4, 0))
    a.alpha("paste", (0, 1))
    # the brush rests beside the tooth and scrubs across its face
    keys = [(0, 0.9, -0.2, "out"), (0.4, -1.0, -0.2, "smooth")]
    t = 0.4
    for i in range(5):
        t += 0.36
        keys.append((t, -2.4 if i % 2 == 0 else -1.0, -0.1 if i % 2 == 0 else -0.25, "smooth"))
    keys += [(2.5, 0.9, -0.2), (T, 0.9, -0.2)]
    a.translate("brush", *keys)
    a.rotate("brush", (0, 0), (0.4, 10, "smooth"), (2.2, 10, "smooth"), (2.5, 0))
    a.scale("foam2", (0, 0.3, 0.3), (0.5, 0.3, 0.3, "out"), (1.0, 1, 1), (2.2, 1.1, 1.1), (2.5, 0, 0))
    a.scale("foam1", (0, 0.3, 0.3), (0.5, 0.3, 0.3, "out"), (0.9, 1, 1), (2.2, 1, 1), (2.5, 0, 0))
    a.scale("foam3", (0, 0.3, 0.3), (0.6, 0.3, 0.3, "out"), (1.1, 1, 1), (2.2, 1, 1), (2.5, 0, 0))
    a.sprite("mouth", (0, "open"))
    finish_happy(a, 2.5)

    # Step4: the cup comes to 豆丁's mouth and tips; he swishes, then spits two drops and smiles.
    a = start(f.anim("Step4", T, 1, "the cup comes to the mouth and tips; 豆丁's cheeks swish from side to side; "
                                    "two drops fly out; the cup goes back"), 4, {"cup", "drop1", "drop2"})
    a.visible("cup", (0, True))
    a.alpha("cup", (0, 0), (0.3, 1))
    # the cup's lip reaches the mouth 3.1 units left of its rest
    a.translate("cup", (0, 0.3, 0, "out"), (0.5, 0, 0, "smooth"), (1.0, -3.1, 0.1), (1.5, -3.1, 0.1, "smooth"),
                (2.0, 0, 0), (T, 0, 0))
    a.rotate("cup", (0, 0), (1.0, 0, "smooth"), (1.25, 60, "smooth"), (1.45, 60, "smooth"), (1.7, 0), (T, 0))
    a.sprite("mouth", (0, ""), (0.8, "open"), (1.5, ""))
    a.scale("face", (0, 1, 1), (1.5, 1, 1, "smooth"), (1.65, 1.08, 1, "smooth"), (1.8, 0.95, 1, "smooth"),
            (1.95, 1.08, 1, "smooth"), (2.1, 0.95, 1, "smooth"), (2.25, 1, 1))
    a.rotate("body", (0, 0), (1.5, 0, "smooth"), (1.65, -4, "smooth"), (1.8, 4, "smooth"), (1.95, -4, "smooth"),
             (2.1, 4, "smooth"), (2.25, 0))
    for p, at, dx, dy in (("drop1", 2.3, 0.9, 0.3), ("drop2", 2.4, 1.3, -0.1)):
        a.visible(p, (0, False), (at, True), (at + 0.6, False))
        a.translate(p, (0, 0, 0), (at, 0, 0, "out"), (at + 0.3, dx * 0.6, dy + 0.3, "in"), (at + 0.6, dx, dy - 0.4))
    finish_happy(a, 2.3)

    # Step5: a shining, healthy tooth: sparkles pop around 豆丁 and a green tick badge pops in.
    a = start(f.anim("Step5", T, 1, "sparkles pop and twinkle around 豆丁, a green tick pops in, he jumps for "
                                    "joy"), 5, {"shine1", "shine2", "shine3", "check"})
    for p, at in (("shine1", 0.3), ("shine2", 0.6), ("shine3", 0.9)):
        a.visible(p, (0, False), (at, True))
        a.scale(p, (0, 0, 0), (at, 0, 0, "out"), (at + 0.3, 1.3, 1.3, "smooth"), (at + 0.6, 0.9, 0.9, "smooth"),
                (at + 0.9, 1.15, 1.15, "smooth"), (T, 1, 1))
        a.rotate(p, (0, 0), (at, 0), (T, 90))
    a.visible("check", (0, False), (1.3, True))
    a.scale("check", (0, 0, 0), (1.3, 0, 0, "out"), (1.6, 1.25, 1.25, "smooth"), (1.8, 1, 1), (T, 1, 1))
    finish_happy(a, 0.2)
    a.translate("hop", (0, 0, 0), (0.2, 0, 0, "out"), (0.45, 0, 0.35, "in"), (0.7, 0, 0), (1.4, 0, 0, "out"),
                (1.65, 0, 0.35, "in"), (1.9, 0, 0), (T, 0, 0))

    reg.add(f.save(), 0, 0, "the step diagram's figure: Step1..Step5, 3 s each")


def build(reg):
    for fn in (arrow, rotate_arrow, hand, progress_frame, progress_fill, progress_head, board, brush,
               paste_blob, tube, tweezers, tweezers_closed, crumb, stain, cup, bubble, drop, shine,
               check):
        reg.add(*fn(), fn.__doc__.split("\n")[0] if fn.__doc__ else fn.__name__)
    reg.add(tips_clips(), 0, 0, "the hint clips 提示移动, 提示旋转, 提示点击")
    step_figure(reg)
    tip = hand_tip()
    print(f"hand fingertip at ({tip[0]:.1f}, {tip[1]:.1f}) of {HAND_W} x {HAND_H}")
