"""The figures of the food-health level 食物健康: 豆丁 eating (Figures/FoodDouding), the tooth of the mouth
stage (Figures/FoodTooth), the decorative tree (Figures/FoodTree), the sun (Figures/FoodSun) and the
celebration burst (Figures/FoodCheer), with the pictures they need beyond 豆丁's own."""

import math

from artlib import *  # noqa: F401,F403
from figlib import Figure
from figures import ARM_PIVOT, neg
from food_art import smooth_closed

M = "Figures/Mascot/"
FD = "Figures/FoodDouding/"
FT = "Figures/FoodTooth/"
FR = "Figures/FoodTree/"
FS = "Figures/FoodSun/"
FC = "Figures/FoodCheer/"

SWEAT = "#8fd4ff"
TEAR = "#7cc8ff"


# ============================================================================ 豆丁's extra faces

def eye_sad(side):
    """A round eye under a worried brow that rises towards the nose (the right for the left eye)."""
    s = Svg(48, 60)
    s.ellipse(24, 38, 17, 20, fill=INK)
    s.circle(30, 31, 6, fill=WHITE)
    s.circle(18, 46, 3, fill=WHITE)
    if side == "l":
        s.path("M6 14 Q22 10 42 2", stroke=INK, sw=6.5)
    else:
        s.path("M42 14 Q26 10 6 2", stroke=INK, sw=6.5)
    return s.save(FD + "eye_sad_" + side)


def eye_squeeze(side):
    """A tightly shut wince: ">" for the left eye, "<" for the right."""
    s = Svg(48, 60)
    if side == "l":
        s.polyline([(10, 16), (38, 30), (10, 44)], stroke=INK, sw=8.5)
    else:
        s.polyline([(38, 16), (10, 30), (38, 44)], stroke=INK, sw=8.5)
    return s.save(FD + "eye_squeeze_" + side)


def eye_wide():
    s = Svg(48, 60)
    s.ellipse(24, 30, 22, 28, fill=INK)
    s.circle(31, 18, 9, fill=WHITE)
    s.circle(15, 40, 5, fill=WHITE)
    s.circle(33, 40, 2.5, fill=WHITE)
    return s.save(FD + "eye_wide")


def mouth_pics():
    # every mouth shares the mascot's size (88 x 58) and the middle of the upper lip at (44, 12)
    s = Svg(88, 58)
    d = "M18 10 Q44 4 70 10 C72 40, 60 56, 44 56 C28 56, 16 40, 18 10 Z"
    s.path(d, fill="#c8385a")
    s.path("M28 48 C28 36, 60 36, 60 48 C52 56, 36 56, 28 48 Z", fill="#ff8a9c")
    s.path("M24 12 Q44 9 64 12 L62 18 Q44 15 26 18 Z", fill=WHITE)
    s.path(d, stroke=INK, sw=7)
    out = [s.save(FD + "mouth_wide")]
    s = Svg(88, 58)
    s.path("M22 16 Q33 28 44 16 Q55 28 66 16", stroke=INK, sw=8)
    out.append(s.save(FD + "mouth_chew"))
    s = Svg(88, 58)
    s.ellipse(44, 24, 12, 13, fill="#c8385a", stroke=INK, sw=7)
    out.append(s.save(FD + "mouth_gulp"))
    s = Svg(88, 58)
    s.polyline([(18, 24), (29, 14), (40, 24), (51, 14), (62, 24), (72, 16)], stroke=INK, sw=7.5)
    out.append(s.save(FD + "mouth_pain"))
    return out


def pain_mark():
    """The ache: a red jagged burst with a white zigzag."""
    s = Svg(90, 90)
    p = []
    for i in range(16):
        a = math.radians(-90 + i * 22.5)
        r = 40 if i % 2 == 0 else 24
        p.append((45 + r * math.cos(a), 45 + r * math.sin(a)))
    s.path(rounded_poly(p, 3), fill=RED, stroke=INK, sw=7)
    s.polyline([(30, 40), (40, 50), (48, 36), (60, 50)], stroke=WHITE, sw=6)
    return s.save(FD + "pain")


def drop(res, color, w=34, h=46):
    s = Svg(w, h)
    cx = w / 2
    s.path(f"M{num(cx)} 4 C{num(cx + 6)} 14, {num(w - 5)} {num(h * 0.5)}, {num(w - 5)} {num(h - 16)} "
           f"C{num(w - 5)} {num(h - 6)}, {num(cx + 8)} {num(h - 4)}, {num(cx)} {num(h - 4)} "
           f"C{num(cx - 8)} {num(h - 4)}, 5 {num(h - 6)}, 5 {num(h - 16)} C5 {num(h * 0.5)}, {num(cx - 6)} 14, "
           f"{num(cx)} 4 Z", fill=color, stroke=INK, sw=5)
    s.path(f"M{num(cx - 6)} {num(h - 20)} Q{num(cx - 6)} {num(h - 12)} {num(cx - 1)} {num(h - 10)}", stroke=WHITE,
           sw=4)
    return s.save(res)


def bubble(res, size=36, fill="#fff3e6"):
    s = Svg(size, size)
    r = size / 2 - 4
    s.circle(size / 2, size / 2, r, fill=fill, stroke=INK, sw=4)
    s.path(arc_path(size / 2, size / 2, r * 0.6, 200, 260), stroke=WHITE, sw=3.5)
    return s.save(res)


# ============================================================================ FoodDouding

EYE_L = {"blink": M + "eye_blink", "happy": M + "eye_happy", "sad": FD + "eye_sad_l", "squeeze": FD + "eye_squeeze_l",
         "wide": FD + "eye_wide"}
EYE_R = {"blink": M + "eye_blink", "happy": M + "eye_happy", "sad": FD + "eye_sad_r", "squeeze": FD + "eye_squeeze_r",
         "wide": FD + "eye_wide"}
MOUTHS = {"open": M + "mouth_open", "laugh": M + "mouth_laugh", "wide": FD + "mouth_wide", "chew": FD + "mouth_chew",
          "gulp": FD + "mouth_gulp", "pain": FD + "mouth_pain"}


def both_eyes(a, *keys):
    a.sprite("eyeL", *keys)
    a.sprite("eyeR", *keys)


def food_douding():
    for side in "lr":
        eye_sad(side)
        eye_squeeze(side)
    eye_wide()
    mouth_pics()
    pain_mark()
    drop(FD + "tear", TEAR)
    bubble(FD + "bubble")

    f = Figure("FoodDouding", "豆丁 (Douding) at the picnic of the food-health level: the mascot's pictures and skeleton\n"
               "(Figures/Mascot) with a root scaled 1.8, so he stands 4.5 units tall; the origin is at his feet.\n"
               "The middle of his upper lip is 2.27 units above the origin. Extra bones: pain (the ache mark by\n"
               "the right cheek), tear, bubble1-3 (cola fizz), cola (the bottle in his right hand). armFrontR is\n"
               "the right arm drawn in front of the body, for holding the bottle and the aching cheek.")
    f.bone("root", scaleX=1.8, scaleY=1.8)
    f.bone("shadow", "root")
    f.bone("hop", "root")
    f.bone("footL", "hop", x=-0.68)
    f.bone("footR", "hop", x=0.68)
    f.bone("body", "hop", y=0.22)
    f.bone("armL", "body", x=-1.0, y=0.95, rotation=50)
    f.bone("armR", "body", x=1.0, y=0.95, rotation=-50)
    f.bone("cola", "armR", x=0.7, y=0.0)
    f.bone("face", "body", y=1.26)
    f.bone("eyeL", "face", x=-0.44, y=0.14)
    f.bone("eyeR", "face", x=0.44, y=0.14)
    f.bone("mouth", "face", y=-0.22)
    f.bone("pain", "face", x=1.12, y=0.5)
    f.bone("tear", "face", x=-0.5, y=-0.05)
    for i, (x, y) in enumerate(((-0.1, -0.4), (0.15, -0.35), (0.0, -0.45)), 1):
        f.bone(f"bubble{i}", "face", x=x, y=y)
    f.part("shadow", "shadow", M + "shadow", 0, y=0.02)
    f.part("armL", "armL", M + "arm", 1, pivot=ARM_PIVOT)
    f.part("armR", "armR", M + "arm", 1, pivot=ARM_PIVOT, scaleX=-1)
    f.part("body", "body", M + "body", 2, pivot=[0.5, 0])
    f.part("footL", "footL", M + "foot", 3, pivot=[0.5, 0])
    f.part("footR", "footR", M + "foot", 3, pivot=[0.5, 0])
    f.part("cheekL", "face", M + "cheek", 4, x=-0.72, y=-0.13, alpha=0.9)
    f.part("cheekR", "face", M + "cheek", 4, x=0.72, y=-0.13, alpha=0.9)
    f.part("eyeL", "eyeL", M + "eye", 5, sprites=EYE_L)
    f.part("eyeR", "eyeR", M + "eye", 5, sprites=EYE_R)
    f.part("mouth", "mouth", M + "mouth", 5, pivot=[0.5, 0.7931], sprites=MOUTHS,
           comment="the pivot is the middle of the upper lip, shared by all the mouths")
    f.part("tear", "tear", FD + "tear", 6, visible=False)
    f.part("cola", "cola", "Sprite/FoodHealth/可乐", 7, scaleX=0.5, scaleY=0.5, visible=False,
           comment="the cola in his hand while he drinks; its neck points past the hand")
    f.part("armFrontR", "armR", M + "arm", 8, pivot=ARM_PIVOT, scaleX=-1, visible=False)
    f.part("pain", "pain", FD + "pain", 9, visible=False)
    for i in range(1, 4):
        f.part(f"bubble{i}", f"bubble{i}", FD + "bubble", 9, visible=False)

    a = f.anim("Idle", 2.0, 0, "standing: gentle breathing, arms swaying a little, one blink; loops")
    a.scale("body", (0, 1, 1, "smooth"), (1.0, 0.985, 1.03, "smooth"), (2.0, 1, 1))
    a.rotate("armL", (0, 0, "smooth"), (1.0, -7, "smooth"), (2.0, 0))
    a.rotate("armR", (0, 0, "smooth"), (1.0, 7, "smooth"), (2.0, 0))
    a.translate("face", (0, 0, 0, "smooth"), (1.0, 0, 0.02, "smooth"), (2.0, 0, 0))
    both_eyes(a, (0, ""), (1.5, "blink"), (1.62, ""))

    a = f.anim("OpenMouth", 0.4, 1, "leans towards the food, eyes wide, opens wide: aah! The last frame keeps the mouth open")
    a.rotate("body", (0, 0, "out"), (0.25, -6, "smooth"), (0.4, -5))
    a.scale("body", (0, 1, 1, "out"), (0.12, 0.97, 1.04, "smooth"), (0.4, 1, 1.02))
    a.translate("face", (0, 0, 0, "out"), (0.25, 0, 0.05))
    a.scale("mouth", (0, 0.6, 0.6, "out"), (0.22, 1.35, 1.35, "smooth"), (0.4, 1.3, 1.3))
    a.rotate("armL", (0, 0, "out"), (0.25, -35, "smooth"), (0.4, -30))
    a.rotate("armR", (0, 0, "out"), (0.25, 35, "smooth"), (0.4, 30))
    a.sprite("mouth", (0, "wide"))
    both_eyes(a, (0, "wide"))

    a = f.anim("Eat2", 1.0, 1, "three chomps with full cheeks and happy eyes, then a little bounce; ends at rest")
    chomp_mouth = []
    face_bob = [(0, 0, 0, "smooth")]
    mouth_sc = []
    for k in range(3):
        t = k * 0.24
        chomp_mouth += [(t, "chew"), (t + 0.12, "gulp")]
        face_bob += [(t + 0.06, 0, -0.04, "smooth"), (t + 0.18, 0, 0.02, "smooth")]
        mouth_sc += [(t, 1.25, 0.8, "smooth"), (t + 0.12, 0.9, 0.9, "smooth")]
    chomp_mouth += [(0.74, "laugh"), (0.95, "")]
    a.sprite("mouth", *chomp_mouth)
    a.scale("mouth", *(mouth_sc + [(0.72, 1, 1)]))
    a.translate("face", *(face_bob + [(0.72, 0, 0)]))
    for c in ("cheekL", "cheekR"):
        a.alpha(c, (0, 0.9), (0.1, 1), (0.9, 1), (1.0, 0.9))
    a.scale("body", (0, 1, 1, "smooth"), (0.12, 1.04, 0.97, "smooth"), (0.24, 1, 1, "smooth"), (0.36, 1.04, 0.97, "smooth"),
            (0.48, 1, 1, "smooth"), (0.6, 1.04, 0.97, "smooth"), (0.72, 1.08, 0.92, "out"), (0.84, 0.96, 1.05, "smooth"),
            (1.0, 1, 1))
    a.translate("hop", (0.72, 0, 0, "out"), (0.84, 0, 0.18, "in"), (0.96, 0, 0), (1.0, 0, 0))
    a.rotate("armL", (0, 0, "smooth"), (0.3, -15, "smooth"), (0.72, -10, "out"), (0.84, -60, "smooth"), (1.0, 0))
    a.rotate("armR", (0, 0, "smooth"), (0.3, 15, "smooth"), (0.72, 10, "out"), (0.84, 60, "smooth"), (1.0, 0))
    a.scale("shadow", (0.72, 1, 1, "out"), (0.84, 0.8, 0.8, "in"), (0.96, 1, 1))
    both_eyes(a, (0, "happy"), (0.95, ""))

    a = f.anim("DrinkCoke", 1.2, 1, "lifts the bottle and gulps with the head tipped back, fizz rises, a hiccup; ends at rest")
    a.visible("armR", (0, True), (0.08, False), (1.02, True))
    a.visible("armFrontR", (0, False), (0.08, True), (1.02, False))
    a.visible("cola", (0, False), (0.08, True), (1.02, False))
    a.translate("armR", (0, 0, 0, "out"), (0.22, -0.2, 0.1), (0.9, -0.2, 0.1, "in"), (1.05, 0, 0))
    a.rotate("armR", (0, 0, "out"), (0.22, 185, "smooth"), (0.55, 178, "smooth"), (0.9, 185, "in"), (1.05, 0))
    a.rotate("cola", (0, -60, "out"), (0.22, 6, "smooth"), (0.55, 14, "smooth"), (0.9, 6))
    a.rotate("face", (0.1, 0, "smooth"), (0.3, 7, "smooth"), (0.9, 9, "smooth"), (1.05, 0))
    a.translate("face", (0.1, 0, 0, "smooth"), (0.3, 0, 0.06, "smooth"), (0.9, 0, 0.06, "smooth"), (1.05, 0, 0))
    a.scale("body", (0.3, 1, 1, "smooth"), (0.42, 0.98, 1.03, "smooth"), (0.54, 1, 1, "smooth"), (0.66, 0.98, 1.03, "smooth"),
            (0.78, 1, 1, "smooth"), (1.02, 1, 1, "out"), (1.08, 1.06, 0.94, "smooth"), (1.2, 1, 1))
    a.rotate("armL", (0, 0, "smooth"), (0.3, -25, "smooth"), (0.9, -25, "smooth"), (1.1, 0))
    a.translate("hop", (1.0, 0, 0, "out"), (1.08, 0, 0.16, "in"), (1.16, 0, 0), (1.2, 0, 0))
    a.sprite("mouth", (0, "open"), (0.22, "gulp"), (1.0, "open"), (1.16, ""))
    both_eyes(a, (0, ""), (0.25, "blink"), (1.0, "wide"), (1.14, ""))
    for i, (t0, dx) in enumerate(((0.35, -0.25), (0.55, 0.2), (0.75, -0.05)), 1):
        a.visible(f"bubble{i}", (0, False), (t0, True), (t0 + 0.45, False))
        a.translate(f"bubble{i}", (t0, 0, 0, "out"), (t0 + 0.45, dx, 0.9))
        a.scale(f"bubble{i}", (t0, 0.4, 0.4, "out"), (t0 + 0.3, 1.1, 1.1), (t0 + 0.45, 1.4, 1.4))
        a.alpha(f"bubble{i}", (t0 + 0.3, 1), (t0 + 0.45, 0))

    a = f.anim("ToothPain", 2.0, 1, "ouch! a hand flies to the right cheek, a wince and a head shake, the ache flashes, a\n"
               "tear rolls down; ends holding the cheek with sad eyes")
    a.visible("armR", (0, True), (0.06, False))
    a.visible("armFrontR", (0, False), (0.06, True))
    a.translate("armR", (0, 0, 0, "out"), (0.22, 0.22, -0.08))
    a.rotate("armR", (0, 0, "out"), (0.22, 214, "smooth"), (0.3, 218))
    a.translate("hop", (0, 0, 0, "out"), (0.1, 0, 0.12, "in"), (0.22, 0, 0))
    a.scale("body", (0, 1, 1), (0.1, 0.95, 1.06, "out"), (0.22, 1.05, 0.95, "smooth"), (0.34, 1, 1))
    a.rotate("body", (0, 0, "smooth"), (0.3, -4, "smooth"), (1.4, -4, "smooth"), (2.0, -3))
    shake = [(0.2, 0, "smooth")]
    for k, v in enumerate((-7, 7, -7, 7, -4, 3)):
        shake.append((0.32 + k * 0.14, v, "smooth"))
    shake.append((1.2, 0, "smooth"))
    shake.append((2.0, 4))
    a.rotate("face", *shake)
    a.rotate("armL", (0, 0, "out"), (0.2, -45, "smooth"), (0.6, -20, "smooth"), (1.0, -40, "smooth"), (1.4, 10, "smooth"),
             (2.0, 12))
    both_eyes(a, (0, "wide"), (0.14, "squeeze"), (1.2, "sad"))
    a.sprite("mouth", (0, "gulp"), (0.14, "pain"))
    a.visible("pain", (0, False), (0.2, True), (1.85, False))
    pulse = []
    for k in range(5):
        t = 0.2 + k * 0.32
        pulse += [(t, 0.6, 0.6, "out"), (t + 0.14, 1.2, 1.2, "smooth"), (t + 0.32, 0.9, 0.9)]
    a.scale("pain", *pulse)
    a.rotate("pain", (0.2, -10, "smooth"), (1.0, 10, "smooth"), (1.8, -10))
    a.visible("tear", (0, False), (0.95, True), (1.9, False))
    a.translate("tear", (0.95, 0, 0, "in"), (1.9, 0.02, -0.5))
    a.scale("tear", (0.95, 0.3, 0.3, "out"), (1.15, 1, 1))
    a.alpha("tear", (1.6, 1), (1.9, 0))
    for c in ("cheekL", "cheekR"):
        a.alpha(c, (0, 0.9), (0.2, 1))
    return f.save()


# ============================================================================ FoodTooth

TOOTH_OUTLINE = [(190, 54), (250, 22), (322, 30), (362, 92), (366, 172), (348, 252), (324, 312), (318, 372),
                 (300, 424), (262, 430), (240, 382), (218, 340), (190, 330), (162, 340), (140, 382), (118, 430),
                 (80, 424), (62, 372), (56, 312), (32, 252), (14, 172), (18, 92), (58, 30), (130, 22)]


def tooth_pics():
    W_, H_ = 380, 444
    d = smooth_closed(TOOTH_OUTLINE)
    s = Svg(W_, H_)
    s.path(d, fill=TOOTH_SHADE)
    inner = [(175 + (x - 175) * 0.9 - 6, 190 + (y - 190) * 0.92 - 6) for x, y in TOOTH_OUTLINE]
    s.path(smooth_closed(inner), fill=WHITE)
    s.path(d, stroke=INK, sw=15)
    s.path("M60 150 C60 100, 80 70, 120 58", stroke=TOOTH_SHADE, sw=16)
    s.path("M74 200 L72 220", stroke=TOOTH_SHADE, sw=14)
    out = [s.save(FT + "body")]
    s = Svg(W_, H_)
    # a little inside the outline, so that a tint leaves the ink alone
    s.path(smooth_closed([(190 + (x - 190) * 0.965, 230 + (y - 230) * 0.97) for x, y in TOOTH_OUTLINE]), fill=WHITE)
    out.append(s.save(FT + "tint"))
    # mouths: the mascot's size (88 x 58), the middle of the upper lip at (44, 12)
    s = Svg(88, 58)
    s.path("M24 34 Q44 12 64 34", stroke=INK, sw=8)
    out.append(s.save(FT + "mouth_sad"))
    s = Svg(88, 58)
    s.rect(18, 10, 52, 30, rx=12, fill=WHITE, stroke=INK, sw=6.5)
    s.path("M20 25 L68 25 M31 12 L31 38 M44 11 L44 39 M57 12 L57 38", stroke=INK, sw=4)
    out.append(s.save(FT + "mouth_chatter"))
    # hot and hurting: an open mouth arched upwards with its corners pulled down (a pained "aah", never a
    # smile), the tongue hanging out over the lower lip
    s = Svg(88, 58)
    dm = "M18 36 C20 18, 32 10, 44 10 C56 10, 68 18, 70 36 Q56 30 44 30 Q32 30 18 36 Z"
    s.path(dm, fill="#c8385a")
    s.path("M33 30 L55 30 L55 42 C55 52, 33 52, 33 42 Z", fill="#ff8a9c", stroke=INK, sw=5)
    s.path("M44 33 L44 43", stroke="#e0567a", sw=3)
    s.path(dm, stroke=INK, sw=7)
    out.append(s.save(FT + "mouth_hot"))
    s = Svg(70, 26)
    s.path("M8 18 Q35 4 62 16", stroke=INK, sw=8)
    out.append(s.save(FT + "brow"))
    s = Svg(70, 150)
    for y, r in ((30, 20), (75, 26), (120, 20)):
        d = arc_path(14, y, r, -50, 50)
        s.path(d, stroke=INK, sw=13)
        s.path(d, stroke=ICE_BLUE, sw=6)
    out.append(s.save(FT + "cold_lines"))
    s = Svg(560, 560)
    for r, op in ((270, "0.16"), (220, "0.22"), (170, "0.3")):
        s.circle(280, 280, r, fill=YELLOW, fill_opacity=op)
    for i in range(12):
        a = math.radians(i * 30)
        x0, y0 = 280 + 180 * math.cos(a), 280 + 180 * math.sin(a)
        x1, y1 = 280 + 255 * math.cos(a), 280 + 255 * math.sin(a)
        s.path(f"M{num(x0)} {num(y0)} L{num(x1)} {num(y1)}", stroke=YELLOW_LIGHT, sw=16, opacity=0.7)
    out.append(s.save(FT + "glow"))
    drop(FT + "sweat", SWEAT, 40, 54)
    return out


ICE_BLUE = "#a9dcff"
TE_L = dict(EYE_L)
TE_R = dict(EYE_R)
TMOUTHS = {"open": M + "mouth_open", "laugh": M + "mouth_laugh", "sad": FT + "mouth_sad", "chatter": FT + "mouth_chatter",
           "hot": FT + "mouth_hot", "pain": FD + "mouth_pain", "o": FD + "mouth_gulp"}


def food_tooth():
    tooth_pics()
    f = Figure("FoodTooth", "The tooth of the food-health level's mouth stage (the object \"牙齿\"): a big molar with 豆丁's\n"
               "eyes and mouths, 3.8 units wide and 4.4 tall; the origin is at the foot of its roots. hotTint and\n"
               "coldTint wash the tooth red-hot or icy blue; glow is the warm halo of \"Warm\".")
    es = 1.45
    f.bone("root")
    f.bone("glow", "root", y=2.3)
    f.bone("shadow", "root")
    f.bone("hop", "root")
    f.bone("body", "hop")
    f.bone("armL", "body", x=-1.62, y=1.95, rotation=50)
    f.bone("armR", "body", x=1.62, y=1.95, rotation=-50)
    f.bone("face", "body", y=2.7)
    f.bone("eyeL", "face", x=-0.62, y=0.16)
    f.bone("eyeR", "face", x=0.62, y=0.16)
    f.bone("browL", "face", x=-0.64, y=0.7)
    f.bone("browR", "face", x=0.64, y=0.7)
    f.bone("mouth", "face", y=-0.34)
    f.bone("cheekL", "face", x=-1.0, y=-0.2)
    f.bone("cheekR", "face", x=1.0, y=-0.2)
    f.bone("tear", "face", x=-0.66, y=-0.14)
    for i, (x, y) in enumerate(((-1.25, 3.4), (1.3, 3.1), (0.95, 3.85)), 1):
        f.bone(f"sweat{i}", "body", x=x, y=y)
    f.bone("shiverL", "root", x=-2.3, y=2.4)
    f.bone("shiverR", "root", x=2.3, y=2.4)
    f.part("glow", "glow", FT + "glow", 0, visible=False)
    f.part("shadow", "shadow", M + "shadow", 0, y=0.04, scaleX=1.7, scaleY=1.4)
    f.part("armL", "armL", M + "arm", 1, pivot=ARM_PIVOT, scaleX=1.3, scaleY=1.3)
    f.part("armR", "armR", M + "arm", 1, pivot=ARM_PIVOT, scaleX=-1.3, scaleY=1.3)
    f.part("body", "body", FT + "body", 2, pivot=[0.5, 0])
    f.part("hotTint", "body", FT + "tint", 3, pivot=[0.5, 0], tint="#ff6a45", alpha=0.45, visible=False)
    f.part("coldTint", "body", FT + "tint", 3, pivot=[0.5, 0], tint="#6fb4ff", alpha=0.45, visible=False)
    f.part("cheekL", "cheekL", M + "cheek", 4, alpha=0.9, scaleX=es, scaleY=es)
    f.part("cheekR", "cheekR", M + "cheek", 4, alpha=0.9, scaleX=es, scaleY=es)
    f.part("eyeL", "eyeL", M + "eye", 5, sprites=TE_L, scaleX=es, scaleY=es)
    f.part("eyeR", "eyeR", M + "eye", 5, sprites=TE_R, scaleX=es, scaleY=es)
    f.part("browL", "browL", FT + "brow", 5, visible=False)
    f.part("browR", "browR", FT + "brow", 5, scaleX=-1, visible=False)
    f.part("mouth", "mouth", M + "mouth", 5, pivot=[0.5, 0.7931], sprites=TMOUTHS, scaleX=es, scaleY=es)
    f.part("tear", "tear", FD + "tear", 6, visible=False, scaleX=1.2, scaleY=1.2)
    for i in range(1, 4):
        f.part(f"sweat{i}", f"sweat{i}", FT + "sweat", 6, visible=False)
    f.part("shiverL", "shiverL", FT + "cold_lines", 6, scaleX=-1, visible=False)
    f.part("shiverR", "shiverR", FT + "cold_lines", 6, visible=False)

    def worried(a, t0, t1):
        for b, sgn in (("browL", 1), ("browR", -1)):
            a.visible(b, (t0, True), (t1, True))
            a.rotate(b, (t0, sgn * 16))

    a = f.anim("Sarrow", 2.0, 0, "sad: droops and sways slowly, worried brows, a tear rolls down; ends as it began, so it loops")
    a.rotate("body", (0, 0, "smooth"), (0.5, 3, "smooth"), (1.5, -3, "smooth"), (2.0, 0))
    a.scale("body", (0, 1, 0.97, "smooth"), (1.0, 1.01, 0.95, "smooth"), (2.0, 1, 0.97))
    a.translate("face", (0, 0, -0.06, "smooth"), (1.0, 0, -0.1, "smooth"), (2.0, 0, -0.06))
    a.rotate("armL", (0, 18, "smooth"), (1.0, 24, "smooth"), (2.0, 18))
    a.rotate("armR", (0, -18, "smooth"), (1.0, -24, "smooth"), (2.0, -18))
    both_eyes(a, (0, "sad"))
    a.sprite("mouth", (0, "sad"))
    worried(a, 0, 2.0)
    a.visible("tear", (0, False), (0.5, True), (1.7, False))
    a.translate("tear", (0.5, 0, 0, "in"), (1.7, 0, -0.8))
    a.scale("tear", (0.5, 0.3, 0.3, "out"), (0.8, 1, 1))
    a.alpha("tear", (1.4, 1), (1.7, 0))

    a = f.anim("Sweat", 1.2, 0, "red-hot: a hot flush, panting with the tongue out, sweat drops run down, fans itself")
    a.visible("hotTint", (0, True))
    a.alpha("hotTint", (0, 0.45, "smooth"), (0.6, 0.6, "smooth"), (1.2, 0.45))
    a.scale("body", (0, 1, 1, "smooth"), (0.3, 1.02, 0.97, "smooth"), (0.6, 1, 1, "smooth"), (0.9, 1.02, 0.97, "smooth"),
            (1.2, 1, 1))
    # the right hand waves beside the crown like a fan
    fan = [(0, 110, "smooth")]
    for k in range(4):
        fan.append((0.15 + k * 0.3, 80 if k % 2 == 0 else 110, "smooth"))
    fan[-1] = (1.2, 110)
    a.rotate("armR", *fan)
    a.rotate("armL", (0, 10, "smooth"), (0.6, 20, "smooth"), (1.2, 10))
    both_eyes(a, (0, "sad"))
    a.sprite("mouth", (0, "hot"))
    a.scale("mouth", (0, 1, 1, "smooth"), (0.3, 1.1, 1.15, "smooth"), (0.6, 1, 1, "smooth"), (0.9, 1.1, 1.15, "smooth"),
            (1.2, 1, 1))
    worried(a, 0, 1.2)
    for i, t0 in enumerate((0.0, 0.4, 0.8), 1):
        a.visible(f"sweat{i}", (0, False), (t0, True), (t0 + 0.6, False))
        a.translate(f"sweat{i}", (t0, 0, 0, "in"), (t0 + 0.6, 0, -0.9))
        a.scale(f"sweat{i}", (t0, 0.4, 0.4, "out"), (t0 + 0.2, 1, 1))
        a.alpha(f"sweat{i}", (t0 + 0.4, 1), (t0 + 0.6, 0))

    a = f.anim("Trembling", 1.5, 1, "caught a chill: turns icy blue, shivers fast with chattering teeth, cold lines flicker")
    a.visible("coldTint", (0, True))
    a.alpha("coldTint", (0, 0, "out"), (0.3, 0.5))
    shiver = [(0, 0, 0)]
    t = 0.05
    k = 0
    while t < 1.45:
        shiver.append((t, 0.06 if k % 2 == 0 else -0.06, 0))
        t += 0.05
        k += 1
    shiver.append((1.5, 0, 0))
    a.translate("hop", *shiver)
    a.scale("body", (0, 1, 1, "out"), (0.2, 0.96, 0.96), (1.5, 0.96, 0.96))
    a.rotate("armL", (0, 0, "out"), (0.2, 30), (1.5, 30))
    a.rotate("armR", (0, 0, "out"), (0.2, -30), (1.5, -30))
    both_eyes(a, (0, "squeeze"))
    chat = []
    for k in range(15):
        chat.append((k * 0.1, 1, 1 if k % 2 == 0 else 0.8))
    a.sprite("mouth", (0, "chatter"))
    a.scale("mouth", *chat)
    worried(a, 0, 1.5)
    for side in ("shiverL", "shiverR"):
        a.visible(side, (0, False), (0.2, True), (0.5, False), (0.6, True), (0.9, False), (1.0, True), (1.4, False))
    a.translate("shiverL", (0.2, 0, 0), (0.5, -0.15, 0), (0.6, 0, 0), (0.9, -0.15, 0), (1.0, 0, 0), (1.4, -0.15, 0))
    a.translate("shiverR", (0.2, 0, 0), (0.5, 0.15, 0), (0.6, 0, 0), (0.9, 0.15, 0), (1.0, 0, 0), (1.4, 0.15, 0))

    a = f.anim("Joy", 1.5, 1, "the fire is out: two jumps with both arms up, happy eyes and a big laugh; ends at rest")
    hop = [(0, 0, 0, "out")]
    body = [(0, 1, 1, "out")]
    for t0, h in ((0.0, 0.9), (0.7, 0.6)):
        hop += [(t0 + 0.12, 0, 0, "out"), (t0 + 0.38, 0, h, "in"), (t0 + 0.62, 0, 0)]
        body += [(t0 + 0.1, 1.1, 0.88, "smooth"), (t0 + 0.22, 0.94, 1.08, "smooth"), (t0 + 0.38, 1, 1, "in"),
                 (t0 + 0.62, 1.08, 0.92, "out")]
    hop.append((1.5, 0, 0))
    body.append((1.5, 1, 1))
    a.translate("hop", *hop)
    a.scale("body", *body)
    up = [(0, 0, "out"), (0.12, 15, "out"), (0.3, -115, "smooth"), (0.6, -95, "smooth"), (0.8, -120, "smooth"),
          (1.2, -100, "smooth"), (1.5, 0)]
    a.rotate("armL", *up)
    a.rotate("armR", *neg(up))
    a.scale("shadow", (0.12, 1, 1, "out"), (0.38, 0.7, 0.7, "in"), (0.62, 1, 1), (0.82, 1, 1, "out"), (1.08, 0.8, 0.8, "in"),
            (1.32, 1, 1))
    both_eyes(a, (0, "wide"), (0.2, "happy"), (1.4, ""))
    a.sprite("mouth", (0, "open"), (0.2, "laugh"), (1.4, ""))

    a = f.anim("Warm", 2.0, 1, "warmed by the sun: a warm glow swells, eyes close happily, a long stretch, rosy cheeks;\n"
               "ends at rest")
    a.visible("glow", (0, True), (1.95, False))
    a.alpha("glow", (0, 0, "out"), (0.5, 0.9, "smooth"), (1.4, 0.7, "smooth"), (1.95, 0))
    a.scale("glow", (0, 0.6, 0.6, "out"), (0.6, 1.05, 1.05, "smooth"), (1.2, 0.95, 0.95, "smooth"), (1.95, 1.1, 1.1))
    a.rotate("glow", (0, 0), (2.0, 40))
    a.scale("body", (0, 1, 1, "smooth"), (0.5, 0.97, 1.04, "smooth"), (1.1, 0.95, 1.08, "smooth"), (1.5, 1.04, 0.96, "smooth"),
            (2.0, 1, 1))
    a.rotate("armL", (0, 0, "smooth"), (0.6, -95, "smooth"), (1.2, -105, "smooth"), (1.7, -20, "smooth"), (2.0, 0))
    a.rotate("armR", (0, 0, "smooth"), (0.6, 95, "smooth"), (1.2, 105, "smooth"), (1.7, 20, "smooth"), (2.0, 0))
    a.rotate("body", (1.2, 0, "smooth"), (1.45, 4, "smooth"), (1.7, -4, "smooth"), (2.0, 0))
    both_eyes(a, (0, ""), (0.3, "happy"), (1.9, ""))
    a.sprite("mouth", (0, ""), (0.4, "open"), (1.6, "laugh"), (1.9, ""))
    for c in ("cheekL", "cheekR"):
        a.alpha(c, (0, 0.9), (0.6, 1))
        a.scale(c, (0, 1, 1, "smooth"), (0.8, 1.35, 1.35, "smooth"), (1.8, 1.2, 1.2, "smooth"), (2.0, 1, 1))

    a = f.anim("Happy", 1.2, 0, "all well again: a cheerful bounce, waving arms and a big smile; loops")
    a.translate("hop", (0, 0, 0, "out"), (0.12, 0, 0, "out"), (0.36, 0, 0.4, "in"), (0.6, 0, 0, "out"), (0.72, 0, 0, "out"),
                (0.96, 0, 0.4, "in"), (1.2, 0, 0))
    a.scale("body", (0, 1.06, 0.94, "smooth"), (0.14, 0.95, 1.06, "smooth"), (0.36, 1, 1, "in"), (0.6, 1.06, 0.94, "smooth"),
            (0.74, 0.95, 1.06, "smooth"), (0.96, 1, 1, "in"), (1.2, 1.06, 0.94))
    wave = [(0, -100, "smooth"), (0.3, -130, "smooth"), (0.6, -100, "smooth"), (0.9, -130, "smooth"), (1.2, -100)]
    a.rotate("armL", *wave)
    a.rotate("armR", *neg(wave))
    a.scale("shadow", (0.12, 1, 1, "out"), (0.36, 0.8, 0.8, "in"), (0.6, 1, 1), (0.72, 1, 1, "out"), (0.96, 0.8, 0.8, "in"),
            (1.2, 1, 1))
    both_eyes(a, (0, "happy"))
    a.sprite("mouth", (0, "laugh"))
    return f.save()


# ============================================================================ FoodSun

def sun_pics():
    s = Svg(400, 400)
    for i in range(12):
        a = math.radians(i * 30 - 90)
        tip = (200 + 192 * math.cos(a), 200 + 192 * math.sin(a))
        l = (200 + 120 * math.cos(a - 0.2), 200 + 120 * math.sin(a - 0.2))
        r = (200 + 120 * math.cos(a + 0.2), 200 + 120 * math.sin(a + 0.2))
        s.path(rounded_poly([l, tip, r], 12), fill=YELLOW if i % 2 == 0 else ORANGE, stroke=INK, sw=9)
    out = [s.save(FS + "rays")]
    s = Svg(260, 260)
    s.circle(130, 130, 118, fill=YELLOW, stroke=INK, sw=11)
    s.path(arc_path(130, 130, 90, 200, 250), stroke=YELLOW_LIGHT, sw=16)
    s.path(arc_path(130, 130, 104, 20, 80), stroke=YELLOW_DARK, sw=10, opacity=0.5)
    out.append(s.save(FS + "face"))
    return out


def food_sun():
    sun_pics()
    f = Figure("FoodSun", "The sun of the food-health level (\"太阳\", and the hidden sun of the cold branch): a smiling sun,\n"
               "4 units across with its rays; the origin is at its centre. \"Idle\" (3 s) turns the rays by one ray's\n"
               "step and pulses them, so it loops without a seam.")
    f.bone("root")
    f.bone("rays", "root")
    f.bone("face", "root")
    f.bone("eyeL", "face", x=-0.42, y=0.16)
    f.bone("eyeR", "face", x=0.42, y=0.16)
    f.bone("mouth", "face", y=-0.28)
    f.part("rays", "rays", FS + "rays", 0)
    f.part("face", "face", FS + "face", 1)
    f.part("cheekL", "face", M + "cheek", 2, x=-0.72, y=-0.2, alpha=0.9, scaleX=1.1, scaleY=1.1)
    f.part("cheekR", "face", M + "cheek", 2, x=0.72, y=-0.2, alpha=0.9, scaleX=1.1, scaleY=1.1)
    f.part("eyeL", "eyeL", M + "eye", 3, sprites={"blink": M + "eye_blink", "happy": M + "eye_happy"}, scaleX=1.1,
           scaleY=1.1)
    f.part("eyeR", "eyeR", M + "eye", 3, sprites={"blink": M + "eye_blink", "happy": M + "eye_happy"}, scaleX=1.1,
           scaleY=1.1)
    f.part("mouth", "mouth", M + "mouth_laugh", 3, pivot=[0.5, 0.7931], scaleX=1.1, scaleY=1.1)
    a = f.anim("Idle", 3.0, 0, "shining: the rays turn slowly and pulse, the face bobs, one blink; loops")
    a.rotate("rays", (0, 0), (3.0, -30))
    a.scale("rays", (0, 1, 1, "smooth"), (0.75, 1.07, 1.07, "smooth"), (1.5, 1, 1, "smooth"), (2.25, 1.07, 1.07, "smooth"),
            (3.0, 1, 1))
    a.translate("face", (0, 0, 0, "smooth"), (1.5, 0, 0.05, "smooth"), (3.0, 0, 0))
    a.rotate("face", (0, 0, "smooth"), (0.75, 4, "smooth"), (2.25, -4, "smooth"), (3.0, 0))
    both_eyes(a, (0, ""), (2.3, "blink"), (2.42, ""))
    return f.save()


# ============================================================================ FoodTree

def tree_pics():
    out = []
    s = Svg(120, 250)
    s.path("M28 246 C38 180, 34 90, 40 16 L80 16 C86 90, 82 180, 92 246 Z", fill=BROWN, stroke=INK, sw=10)
    s.path("M42 110 C30 96, 18 80, 14 60", stroke=INK, sw=24)
    s.path("M44 110 C30 96, 18 80, 14 60", stroke=BROWN, sw=10)
    s.path("M52 60 L52 200", stroke="#c98a4e", sw=8)
    s.path("M60 150 Q68 140 66 128", stroke="#7a4f28", sw=5)
    s.ellipse(60, 244, 50, 8, fill=GRASS_DARK)
    out.append(s.save(FR + "trunk"))
    s = Svg(380, 346)
    puffs = [(190, 108, 92), (96, 156, 78), (284, 156, 78), (120, 242, 80), (260, 242, 80), (190, 216, 96)]
    for x, y, r in puffs:
        s.circle(x, y, r + 10, fill=INK)
    for x, y, r in puffs:
        s.circle(x, y + 8, r, fill=GRASS_DARK)
    for x, y, r in puffs:
        s.circle(x, y, r - 4, fill=GRASS)
    for x, y, r in ((150, 86, 40), (70, 140, 28), (300, 136, 26)):
        s.path(arc_path(x, y, r, 200, 260), stroke=GRASS_LIGHT, sw=12)
    for x, y in ((110, 216), (250, 276), (300, 206), (160, 286)):
        s.path(f"M{x} {y} q10 -10 20 0", stroke=GRASS_DARK, sw=6)
    out.append(s.save(FR + "crown"))
    s = Svg(56, 62)
    s.path("M28 16 C10 4, 2 22, 4 34 C6 50, 18 58, 28 54 C38 58, 50 50, 52 34 C54 22, 46 4, 28 16 Z", fill=RED,
           stroke=INK, sw=6)
    s.path("M28 16 Q28 8 34 2", stroke=INK, sw=5)
    s.path("M32 10 Q42 2 48 8 Q40 14 32 10 Z", fill=GRASS, stroke=INK, sw=3.5)
    s.path("M14 28 Q14 22 20 20", stroke=WHITE, sw=5)
    out.append(s.save(FR + "apple"))
    s = Svg(50, 34)
    s.path("M4 17 Q24 -4 46 17 Q24 38 4 17 Z", fill=GRASS, stroke=INK, sw=5)
    s.path("M8 17 L40 17", stroke=GRASS_DARK, sw=3)
    out.append(s.save(FR + "leaf"))
    return out


def food_tree():
    tree_pics()
    f = Figure("FoodTree", "The apple tree of the food-health picnic (FoodHealthTree): a round green crown with a sleepy\n"
               "smile on a brown trunk, four apples. 3.8 units wide, 5.4 tall; the origin is at the trunk's foot.\n"
               "\"Idle\" sways (loops); \"Click\" (0.8 s) shakes it, the apples bounce and a leaf drops; both end at rest.")
    f.bone("root")
    f.bone("trunk", "root")
    f.bone("crown", "trunk", y=2.2)
    f.bone("face", "crown", y=1.2)
    f.bone("eyeL", "face", x=-0.42, y=0.12)
    f.bone("eyeR", "face", x=0.42, y=0.12)
    f.bone("mouth", "face", y=-0.22)
    apples = [(-1.15, 1.9), (1.2, 1.7), (-0.6, 0.55), (0.75, 0.45)]
    for i, (x, y) in enumerate(apples, 1):
        f.bone(f"fruit{i}", "crown", x=x, y=y)
    f.bone("leafL", "crown", x=-1.0, y=0.3)
    f.bone("leafR", "crown", x=1.1, y=0.9)
    f.part("trunk", "trunk", FR + "trunk", 0, pivot=[0.5, 4 / 250])
    f.part("crown", "crown", FR + "crown", 1, pivot=[0.5, 20 / 346], y=-0.1)
    f.part("cheekL", "face", M + "cheek", 2, x=-0.7, y=-0.14, alpha=0.9)
    f.part("cheekR", "face", M + "cheek", 2, x=0.7, y=-0.14, alpha=0.9)
    f.part("eyeL", "eyeL", M + "eye_blink", 3, sprites={"happy": M + "eye_happy", "open": M + "eye"})
    f.part("eyeR", "eyeR", M + "eye_blink", 3, sprites={"happy": M + "eye_happy", "open": M + "eye"})
    f.part("mouth", "mouth", M + "mouth", 3, pivot=[0.5, 0.7931], sprites={"laugh": M + "mouth_laugh"})
    for i in range(1, 5):
        f.part(f"fruit{i}", f"fruit{i}", FR + "apple", 4, pivot=[0.5, 0.95])
    f.part("leafL", "leafL", FR + "leaf", 5, visible=False)
    f.part("leafR", "leafR", FR + "leaf", 5, visible=False, scaleX=-1)

    a = f.anim("Idle", 3.0, 0, "the crown sways gently in the breeze, the apples swing; loops")
    a.rotate("crown", (0, 0, "smooth"), (0.75, 2.5, "smooth"), (2.25, -2.5, "smooth"), (3.0, 0))
    a.scale("crown", (0, 1, 1, "smooth"), (1.5, 1.02, 0.985, "smooth"), (3.0, 1, 1))
    for i in range(1, 5):
        ph = 0.25 * i
        a.rotate(f"fruit{i}", (0, 0, "smooth"), (0.75 + ph * 0.2, 6, "smooth"), (2.25 + ph * 0.2, -6, "smooth"), (3.0, 0))

    a = f.anim("Click", 0.8, 1, "tapped: the tree shakes and giggles, the apples bounce, two leaves flutter down; ends at rest")
    a.rotate("crown", (0, 0, "out"), (0.08, 7, "smooth"), (0.2, -7, "smooth"), (0.32, 5, "smooth"), (0.44, -4, "smooth"),
             (0.58, 2, "smooth"), (0.8, 0))
    a.scale("crown", (0, 1, 1, "out"), (0.08, 1.08, 0.92, "smooth"), (0.22, 0.95, 1.06, "smooth"), (0.4, 1.02, 0.98, "smooth"),
            (0.8, 1, 1))
    a.rotate("trunk", (0, 0, "out"), (0.1, 2, "smooth"), (0.26, -2, "smooth"), (0.45, 0))
    for i in range(1, 5):
        t0 = 0.04 * i
        a.translate(f"fruit{i}", (t0, 0, 0, "out"), (t0 + 0.12, 0, 0.22, "in"), (t0 + 0.26, 0, 0, "out"), (t0 + 0.36, 0, 0.08, "in"),
                    (t0 + 0.46, 0, 0))
        a.rotate(f"fruit{i}", (t0, 0, "smooth"), (t0 + 0.15, 14 if i % 2 else -14, "smooth"), (t0 + 0.4, -6 if i % 2 else 6,
                 "smooth"), (0.8, 0))
    for leaf, dx in (("leafL", -0.5), ("leafR", 0.6)):
        a.visible(leaf, (0, False), (0.1, True), (0.78, False))
        a.translate(leaf, (0.1, 0, 0, "out"), (0.3, dx * 0.5, -0.4, "smooth"), (0.55, -dx * 0.2, -1.0, "smooth"),
                    (0.78, dx, -1.6))
        a.rotate(leaf, (0.1, 0, "smooth"), (0.3, 30, "smooth"), (0.55, -30, "smooth"), (0.78, 20))
        a.alpha(leaf, (0.6, 1), (0.78, 0))
    a.sprite("eyeL", (0, "happy"), (0.72, ""))
    a.sprite("eyeR", (0, "open"), (0.1, "happy"), (0.72, ""))
    a.sprite("mouth", (0, "laugh"), (0.72, ""))
    return f.save()


# ============================================================================ FoodCheer

def food_cheer():
    f = Figure("FoodCheer", "The celebration burst of the food-health mouth stage (texiaoDB): stars and hearts fly out round a\n"
               "ring and twinkles flash between them, 6 units across; the origin is its centre. \"newAnimation\" (1.2 s)\n"
               "loops; the stars are gone at its start and end, so it loops without a seam.")
    f.bone("root")
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        f.bone(f"star{i + 1}", "root", x=0.6 * math.cos(a), y=0.6 * math.sin(a))
        f.part(f"star{i + 1}", f"star{i + 1}", "Figures/Buddies/heart" if i % 2 else "Figures/Buddies/star", 1,
               visible=False)
    for i in range(6):
        a = math.radians(i * 60)
        r = 2.2 if i % 2 == 0 else 1.7
        f.bone(f"twinkle{i + 1}", "root", x=r * math.cos(a), y=r * math.sin(a))
        f.part(f"twinkle{i + 1}", f"twinkle{i + 1}", "Figures/Buddies/sparkle", 2, visible=False)
    an = f.anim("newAnimation", 1.2, 0, "stars shoot out and spin, shrinking away; twinkles pop in turn; loops")
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        t0 = 0.0 if i % 2 == 0 else 0.3
        d = 2.4 if i % 2 == 0 else 1.8
        an.visible(f"star{i + 1}", (0, False), (t0, True), (t0 + 0.85, False))
        an.translate(f"star{i + 1}", (t0, 0, 0, "out"), (t0 + 0.85, d * math.cos(a), d * math.sin(a)))
        an.scale(f"star{i + 1}", (t0, 0.2, 0.2, "out"), (t0 + 0.25, 1.2, 1.2, "smooth"), (t0 + 0.85, 0.2, 0.2))
        an.rotate(f"star{i + 1}", (t0, 0), (t0 + 0.85, 180 if i % 2 else -180))
        an.alpha(f"star{i + 1}", (t0 + 0.55, 1), (t0 + 0.85, 0))
    for i in range(6):
        t0 = 0.1 + i * 0.15
        an.visible(f"twinkle{i + 1}", (0, False), (t0, True), (t0 + 0.3, False))
        an.scale(f"twinkle{i + 1}", (t0, 0.2, 0.2, "out"), (t0 + 0.12, 1.2, 1.2, "smooth"), (t0 + 0.3, 0.1, 0.1))
    return f.save()


def build(reg):
    for fn, what in ((food_douding, "豆丁 eating at the picnic: Idle, OpenMouth, Eat2, DrinkCoke, ToothPain"),
                     (food_tooth, "the mouth stage's tooth: Sarrow, Sweat, Trembling, Joy, Warm, Happy"),
                     (food_sun, "the sun: Idle"), (food_tree, "the picnic's apple tree: Idle, Click"),
                     (food_cheer, "the celebration burst: newAnimation")):
        res = fn()
        reg.add(res, "-", "-", what)
