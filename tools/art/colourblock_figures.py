"""The figures of the colour-block level 色块游戏: the five germs (Figures/ColorBlockGerm1..5, "Break"), the
plaque king at the side of the field (Figures/ColorBlockBoss, "Idle" and "Die") and the big plaque king
shown for his defeat (Figures/ColorBlockBossDie, "Die"), with the pictures the kings need."""

import math

from artlib import *  # noqa: F401,F403
from colourblock_art import COLOURS, F, SHAPES
from figlib import Figure

B = "Figures/ColorBlockBoss/"
PLAQUE = "#b9a36a"
PLAQUE_DARK = "#8c7840"
PLAQUE_LIGHT = "#e0d19a"


# ============================================================================ germs

def germ_figure(colour):
    name, face, _, _ = COLOURS[colour]
    f = Figure(f"ColorBlockGerm{colour}",
               f"A plaque germ of colour {colour} ({name} {SHAPES[colour]}), 1.7 x 1.56 units, origin at its middle.\n"
               "Its first part is the whole germ: that part's tint is what fades while the block of the same\n"
               "colour touches it. \"Break\" pops it and leaves a burst in its colour.")
    f.bone("root")
    f.bone("pop", "root")
    f.part("body", "root", F + f"牙斑菌{colour}", 0)
    f.part("splat", "pop", F + "牙斑菌碎片", 1, tint=face, visible=False)
    a = f.anim("Break", 0.45, 1, "swells and vanishes into a burst of its colour")
    a.scale("root", (0, 1, 1, "out"), (0.12, 1.25, 1.25), (0.3, 0.6, 0.6))
    a.alpha("body", (0, 1), (0.1, 1), (0.28, 0))
    a.visible("splat", (0, True))
    a.scale("pop", (0, 0.3, 0.3, "out"), (0.3, 1.5, 1.5), (0.45, 1.7, 1.7))
    a.alpha("splat", (0, 1), (0.25, 1), (0.45, 0))
    a.rotate("pop", (0, 0), (0.45, 40))
    return f.save()


# ============================================================================ the plaque king

def king_body():
    s = Svg(280, 250)
    cx, cy = 140, 135
    pts_ = []
    for i in range(14):
        a = 2 * math.pi * i / 14
        r = 1 + 0.07 * math.cos(4 * a + 0.6)
        pts_.append((cx + 122 * r * math.cos(a), cy + 106 * r * math.sin(a)))
    from food_art import smooth_closed
    for i in range(12):
        a = math.radians(i * 30 + 10)
        s.circle(cx + 124 * math.cos(a), cy + 108 * math.sin(a), 14, fill=PLAQUE_DARK, stroke=INK, sw=5)
    s.path(smooth_closed(pts_), fill=PLAQUE, stroke=INK, sw=OUTLINE_FIG)
    for dx, dy, r in ((-80, 40, 14), (70, 55, 11), (92, -10, 8), (-60, -50, 9), (20, 75, 8)):
        s.circle(cx + dx, cy + dy, r, fill=PLAQUE_DARK)
    # specks of the five colours stuck to him: he sends the germs
    for (dx, dy), c in zip(((-95, 5), (-30, 82), (48, 86), (100, 28), (-104, 62)), (1, 2, 3, 4, 5)):
        s.circle(cx + dx, cy + dy, 9, fill=COLOURS[c][1], stroke=INK, sw=4)
    s.path(arc_path(cx, cy, 84, 200, 245), stroke=PLAQUE_LIGHT, sw=12)
    return s.save(B + "body")


def king_eye():
    s = Svg(70, 76)
    s.ellipse(35, 40, 28, 32, fill=WHITE, stroke=INK, sw=6)
    s.circle(32, 44, 13, fill=INK)
    s.circle(28, 38, 4.5, fill=WHITE)
    out = [s.save(B + "eye")]
    s = Svg(70, 76)
    s.path("M14 20 L56 60 M56 20 L14 60", stroke=INK, sw=10)
    out.append(s.save(B + "eye_x"))
    return out


def king_brow():
    s = Svg(80, 30)
    s.path("M8 8 Q40 10 72 24", stroke=INK, sw=10)
    return s.save(B + "brow")


def king_mouths():
    s = Svg(120, 70)
    s.path("M10 14 Q60 80 110 14 Z", fill="#6b1f3a", stroke=INK, sw=7)
    for x in (34, 60, 86):
        s.path(f"M{x - 9} 18 L{x} 34 L{x + 9} 18 Z", fill=WHITE, stroke=INK, sw=3)
    out = [s.save(B + "mouth")]
    s = Svg(120, 70)
    s.ellipse(60, 38, 26, 24, fill="#6b1f3a", stroke=INK, sw=7)
    out.append(s.save(B + "mouth_ouch"))
    return out


def king_crown():
    s = Svg(150, 100)
    p = [(12, 88), (12, 26), (44, 58), (75, 10), (106, 58), (138, 26), (138, 88)]
    s.path(rounded_poly(p, 8), fill=YELLOW, stroke=INK, sw=8)
    for x, c in ((44, RED), (75, SKY_DEEP), (106, GRASS)):
        s.circle(x, 74, 9, fill=c, stroke=INK, sw=4)
    return s.save(B + "crown")


def king_arm():
    s = Svg(90, 50)
    s.path("M10 25 Q40 10 70 22", stroke=INK, sw=28)
    s.path("M10 25 Q40 10 70 22", stroke=PLAQUE, sw=16)
    s.circle(74, 22, 17, fill=PLAQUE, stroke=INK, sw=6)
    return s.save(B + "arm")


def pow_star():
    s = Svg(420, 420)
    p = []
    for i in range(24):
        a = math.radians(i * 15)
        rr = 200 if i % 2 == 0 else 130
        p.append((210 + rr * math.cos(a), 210 + rr * math.sin(a)))
    s.path(rounded_poly(p, 10), fill=YELLOW_LIGHT, stroke=INK, sw=9)
    p = [(210 + (150 if i % 2 == 0 else 95) * math.cos(math.radians(i * 15 + 7)),
          210 + (150 if i % 2 == 0 else 95) * math.sin(math.radians(i * 15 + 7))) for i in range(24)]
    s.path(rounded_poly(p, 8), fill=WHITE)
    return s.save(B + "pow")


def twinkle():
    s = Svg(80, 80)
    sparkle(s, 40, 40, 34, fill=YELLOW, stroke=INK, sw=5)
    return s.save(B + "twinkle")


def king_rig(f, scale):
    f.bone("root", scaleX=scale, scaleY=scale)
    f.bone("body", "root", y=1.25)
    f.bone("crown", "body", y=1.2)
    f.bone("eyeL", "body", x=-0.42, y=0.28)
    f.bone("eyeR", "body", x=0.42, y=0.28)
    f.bone("mouth", "body", y=-0.35)
    f.bone("armL", "body", x=-1.05, y=-0.2, rotation=200)
    f.bone("armR", "body", x=1.05, y=-0.2, rotation=-20)


def king_parts(f, order0=0):
    f.part("armL", "armL", B + "arm", order0, pivot=[0.1, 0.5])
    f.part("armR", "armR", B + "arm", order0, pivot=[0.1, 0.5])
    f.part("body", "body", B + "body", order0 + 1)
    f.part("crown", "crown", B + "crown", order0 + 2)
    f.part("eyeL", "eyeL", B + "eye", order0 + 3, sprites={"x": B + "eye_x"})
    f.part("eyeR", "eyeR", B + "eye", order0 + 3, scaleX=-1, sprites={"x": B + "eye_x"})
    f.part("browL", "eyeL", B + "brow", order0 + 4, x=0, y=0.42)
    f.part("browR", "eyeR", B + "brow", order0 + 4, y=0.42, scaleX=-1)
    f.part("mouth", "mouth", B + "mouth", order0 + 3, sprites={"ouch": B + "mouth_ouch"})


KING_PARTS = ("armL", "armR", "body", "crown", "eyeL", "eyeR", "browL", "browR", "mouth")


def boss():
    f = Figure("ColorBlockBoss",
               "The plaque king beside the field, who sends the germs: 2.5 units tall, origin at his feet.\n"
               "\"Idle\" loops while a level is played; \"Die\" when the block reaches the goal.")
    king_rig(f, 1.0)
    king_parts(f)
    a = f.anim("Idle", 2.0, 0, "bobs and waves his arms, grinning; sets every part back after a defeat")
    a.translate("body", (0, 0, 0, "smooth"), (1.0, 0, 0.12, "smooth"), (2.0, 0, 0))
    a.scale("body", (0, 1, 1, "smooth"), (1.0, 1.04, 0.97, "smooth"), (2.0, 1, 1))
    a.rotate("armL", (0, 0, "smooth"), (0.5, -25, "smooth"), (1.0, 0, "smooth"), (1.5, -25, "smooth"), (2.0, 0))
    a.rotate("armR", (0, 0, "smooth"), (0.5, 25, "smooth"), (1.0, 0, "smooth"), (1.5, 25, "smooth"), (2.0, 0))
    a.rotate("crown", (0, -4, "smooth"), (1.0, 4, "smooth"), (2.0, -4))
    for p in KING_PARTS:
        a.alpha(p, (0, 1))
    for p in ("eyeL", "eyeR"):
        a.sprite(p, (0, ""))
    a.sprite("mouth", (0, ""))
    a = f.anim("Die", 1.4, 1, "shaken, crossed eyes, the crown flies off; he sinks and fades away")
    a.rotate("body", (0, 0), (0.1, 10), (0.2, -10), (0.3, 8), (0.4, -8), (0.5, 0))
    a.scale("body", (0, 1, 1), (0.5, 1.1, 0.9, "in"), (1.2, 1.3, 0.2))
    a.translate("crown", (0, 0, 0, "out"), (0.6, 0.6, 1.4, "in"), (1.2, 1.4, -0.4))
    a.rotate("crown", (0, 0), (1.2, -160))
    for p in KING_PARTS:
        a.alpha(p, (0, 1), (0.8, 1), (1.3, 0))
    for p in ("eyeL", "eyeR"):
        a.sprite(p, (0, ""), (0.12, "x"))
    a.sprite("mouth", (0, "ouch"))
    return f.save()


def boss_die():
    f = Figure("ColorBlockBossDie",
               "The plaque king's defeat, big in the middle of the field: 3.6 units tall, origin at his feet\n"
               "(about 1.8 units below his middle). \"Die\": he pops up, is struck by a burst of light, and\n"
               "bursts into twinkles. Hidden while a level is played.")
    f.bone("all")
    f.bone("pow", "all", y=1.8)
    king_rig(f, 1.45)
    for i in range(8):
        a = math.radians(i * 45)
        f.bone(f"tw{i}", "all", x=0.2 * math.cos(a), y=1.8 + 0.2 * math.sin(a))
    f.part("pow", "pow", B + "pow", 0, visible=False)
    king_parts(f, 1)
    for i in range(8):
        f.part(f"tw{i}", f"tw{i}", B + "twinkle", 12, visible=False)
    a = f.anim("Die", 1.8, 1, "pops up, flash, shakes with crossed eyes, then bursts into twinkles")
    a.scale("root", (0, 0.3, 0.3, "out"), (0.25, 1.05, 1.05), (0.35, 1, 1), (1.1, 1, 1, "in"), (1.35, 1.35, 1.35))
    a.rotate("body", (0.35, 0), (0.45, 8), (0.55, -8), (0.65, 8), (0.75, -8), (0.85, 6), (0.95, -6), (1.05, 0))
    a.visible("pow", (0, False), (0.3, True))
    a.scale("pow", (0.3, 0.2, 0.2, "out"), (0.5, 1.7, 1.7), (1.3, 1.9, 1.9))
    a.rotate("pow", (0.3, 0), (1.8, 60))
    a.alpha("pow", (0.3, 1), (1.2, 1), (1.6, 0))
    for p in KING_PARTS:
        a.alpha(p, (0, 1), (1.15, 1), (1.4, 0))
    for p in ("eyeL", "eyeR"):
        a.sprite(p, (0, ""), (0.4, "x"))
    a.sprite("mouth", (0, ""), (0.4, "ouch"))
    a.translate("crown", (0.4, 0, 0, "out"), (0.9, 0.5, 1.0), (1.4, 1.2, 0.2))
    a.rotate("crown", (0.4, 0), (1.4, -120))
    for i in range(8):
        ang = math.radians(i * 45)
        a.visible(f"tw{i}", (0, False), (1.2, True))
        a.translate(f"tw{i}", (1.2, 0, 0, "out"), (1.8, 2.6 * math.cos(ang), 2.6 * math.sin(ang)))
        a.alpha(f"tw{i}", (1.2, 1), (1.5, 1), (1.8, 0))
        a.rotate(f"tw{i}", (1.2, 0), (1.8, 180))
    return f.save()


def build(reg):
    for colour in COLOURS:
        reg.add(germ_figure(colour), 0, 0, f"figure: germ of colour {colour} (\"Break\")")
    for res in (king_body(), king_brow(), king_crown(), king_arm(), pow_star(), twinkle(), *king_eye(),
                *king_mouths()):
        reg.add(*res, "a picture of the plaque king")
    reg.add(boss(), 0, 0, "figure: the plaque king beside the field (\"Idle\", \"Die\")")
    reg.add(boss_die(), 0, 0, "figure: the plaque king's defeat in the middle (\"Die\")")
