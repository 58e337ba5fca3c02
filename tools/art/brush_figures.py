"""The figures of the tooth-brushing level 刷牙游戏: the closed toothpaste tube (Figures/BrushTubeClosed), the
tube that is squeezed (Figures/BrushTube), the mouth (Figures/BrushMouth), the tweezers with the picked
remains (Figures/BrushTweezers) and the toothbrush (Figures/BrushToothbrush), with their pictures."""

from artlib import *  # noqa: F401,F403
from brush_art import (COLUMNS, CAVITY, CAVITY_LIGHT, ENAMEL, ENAMEL_SHADE, FOAM_EDGE, GUM, GUM_DARK, JAW_OPEN,
                       LIP, LIP_BAND, LIP_DARK, LIPS_OPEN_SCALE, LOWER_Y, MINT, MINT_DARK, OPENING, SKIN, TONGUE,
                       TOOTH_H, TOOTH_W, UPPER_Y, px, tooth_path)
from figlib import Figure

FT = "Figures/BrushTube/"
FM = "Figures/BrushMouth/"
FW = "Figures/BrushTweezers/"
FB = "Figures/BrushToothbrush/"

TUBE_RED = RED
TUBE_BODY = "#f4fbff"

# ============================================================================ the tube's pictures
# Drawn lying, nozzle to the left; 100 px a unit. The tube's middle is the origin of the "tube" bone.


def tube_pics():
    out = {}
    # body: x -1.5..1.5, half height 0.55 (left) to 0.62 (right); pivot at its right end's middle, so
    # that squeezing flattens it towards the back
    s = Svg(310, 140)
    d = "M8 16 L300 6 Q306 6 306 14 L306 126 Q306 134 300 134 L8 124 Q4 70 8 16 Z"
    s.path(d, fill=TUBE_BODY, stroke=INK, sw=OUTLINE)
    s.path("M20 28 L292 20 L292 46 L20 50 Z", fill=WHITE)
    s.path("M24 104 L292 112", stroke=ENAMEL_SHADE, sw=12)
    out["body"] = s.save(FT + "body")
    # a red band round the tube and a tooth badge on it
    s = Svg(60, 140)
    s.path("M10 8 L50 6 L50 134 L10 130 Z", fill=TUBE_RED, stroke=INK, sw=7)
    s.path("M24 10 L24 128", stroke=WHITE, sw=6)
    out["stripe"] = s.save(FT + "stripe")
    s = Svg(90, 90)
    s.circle(45, 45, 38, fill=SKY, stroke=INK, sw=7)
    s.path("M45 26 C38 18, 22 20, 24 36 C25 46, 30 54, 32 64 C34 70, 40 70, 42 62 C43 56, 47 56, 48 62 "
           "C50 70, 56 70, 58 64 C60 54, 65 46, 66 36 C68 20, 52 18, 45 26 Z", fill=WHITE, stroke=INK, sw=5)
    out["label"] = s.save(FT + "label")
    # the crimped back end
    s = Svg(54, 170)
    s.rect(6, 6, 42, 158, rx=8, fill=GREY_LIGHT, stroke=INK, sw=8)
    for y in range(26, 160, 22):
        s.line(14, y, 40, y, stroke=GREY_DARK, sw=4)
    out["tail"] = s.save(FT + "tail")
    # the shoulder narrowing to the neck
    s = Svg(60, 130)
    s.path("M56 8 L56 122 L8 92 L8 38 Z", fill=TUBE_BODY, stroke=INK, sw=8)
    out["shoulder"] = s.save(FT + "shoulder")
    # the threaded neck, with paste showing at its mouth
    s = Svg(48, 66)
    s.rect(8, 8, 36, 50, rx=6, fill=WHITE, stroke=INK, sw=7)
    for x in (18, 28):
        s.line(x, 12, x, 54, stroke=GREY, sw=4)
    s.rect(2, 16, 10, 34, rx=4, fill=MINT, stroke=INK, sw=5)
    out["neck"] = s.save(FT + "neck")
    # the cap
    s = Svg(80, 92)
    s.rect(8, 8, 66, 76, rx=14, fill=GRASS, stroke=INK, sw=8)
    for y in (26, 44, 62):
        s.line(18, y, 64, y, stroke=GRASS_DARK, sw=5)
    s.rect(60, 16, 8, 60, rx=4, fill=GRASS_LIGHT)
    out["cap"] = s.save(FT + "cap")
    # the paste coming out: a striped worm from the nozzle (its right end) bending down
    s = Svg(150, 150)
    d = "M146 50 C110 44, 70 46, 46 70 C26 90, 22 118, 30 140"
    s.path(d, stroke=INK, sw=58)
    s.path(d, stroke=WHITE, sw=42)
    s.path(d, stroke=MINT, sw=12)
    out["ribbon"] = s.save(FT + "ribbon")
    # the shadow on the counter, and a sparkle
    s = Svg(320, 50)
    s.ellipse(160, 25, 150, 18, fill=INK, fill_opacity="0.18")
    out["shadow"] = s.save(FT + "shadow")
    s = Svg(70, 70)
    sparkle(s, 35, 35, 30, fill=YELLOW, stroke=INK, sw=5)
    out["shine"] = s.save(FT + "shine")
    return out


TUBE_TURN = 35        # the nozzle points down and to the left
SHADOW_Y = -3.0       # the counter, from the tube's origin


def tube_rig(f, pics, squeezable):
    f.bone("root")
    f.bone("shadow", "root", y=SHADOW_Y)
    f.bone("hop", "root")
    f.bone("tube", "hop", rotation=TUBE_TURN)
    f.bone("back", "tube", x=1.5)                 # body and tail hang here: squeezing flattens them
    f.bone("tail", "back", x=0.2)
    f.bone("cap", "tube", x=-2.62)
    f.bone("nozzle", "tube", x=-2.3)
    f.bone("shine", "tube", x=-2.2, y=0.7)
    vis = not squeezable
    f.part("shadow", "shadow", pics["shadow"][0], 0, visible=vis, alpha=0 if not squeezable else 1,
           comment="part 0: fades in with the tube's first appearance" if not squeezable else None)
    f.part("tail", "tail", pics["tail"][0], 1, visible=vis)
    f.part("body", "back", pics["body"][0], 2, pivot=[0.97, 0.5], visible=vis)
    f.part("stripe", "back", pics["stripe"][0], 3, x=-2.3, visible=vis)
    f.part("label", "back", pics["label"][0], 4, x=-1.35, visible=vis)
    f.part("shoulder", "tube", pics["shoulder"][0], 5, x=-1.76, visible=vis)
    f.part("neck", "tube", pics["neck"][0], 6, x=-2.13, visible=vis)
    f.part("cap", "cap", pics["cap"][0], 7, visible=vis)
    if squeezable:
        f.part("ribbon", "nozzle", pics["ribbon"][0], 8, pivot=[0.97, 0.667], visible=False)
    else:
        f.part("shine", "shine", pics["shine"][0], 8, alpha=0, comment="part 8: fades in with part 0")


def tube_closed(pics):
    f = Figure("BrushTubeClosed", "The closed toothpaste tube of the tooth-brushing level's first step: it hops onto the\n"
               "scene (\"Idle\", once, 2.4 s) and ends at rest, exactly where Figures/BrushTube rests, which\n"
               "takes over. Its origin is the tube's middle; it lies turned 35 degrees, nozzle down to the left.\n"
               "Part 0 (the shadow) and part 8 (the sparkle) start transparent: the level fades them in.")
    tube_rig(f, pics, squeezable=False)
    a = f.anim("Idle", 2.4, 1, "hops in twice and wiggles hello; ends at rest")
    a.translate("hop", (0, 0, 1.6, "in"), (0.35, 0, 0, "out"), (0.55, 0, 0.45, "in"), (0.8, 0, 0, "out"),
                (1.0, 0, 0.15, "in"), (1.15, 0, 0))
    a.scale("hop", (0, 1, 1), (0.35, 1.12, 0.86, "out"), (0.5, 0.95, 1.05, "smooth"), (0.8, 1.08, 0.92, "out"),
            (0.95, 1, 1))
    a.rotate("tube", (1.2, 0, "smooth"), (1.45, 6, "smooth"), (1.7, -6, "smooth"), (1.95, 4, "smooth"),
             (2.2, 0))
    a.rotate("cap", (1.2, 0, "smooth"), (1.5, -8, "smooth"), (1.8, 8, "smooth"), (2.1, 0))
    return f.save()


def tube_squeezed(pics):
    f = Figure("BrushTube", "The toothpaste tube that is squeezed. Hidden until \"OpenLid\" (once, 1 s): the cap twists off\n"
               "and pops away. \"SueezeToothpaste\" (1 s) is shown frozen at the squeezed share: the back of the\n"
               "tube flattens and the paste comes out of the nozzle towards the brush. Rests where\n"
               "Figures/BrushTubeClosed rests.")
    tube_rig(f, pics, squeezable=True)
    shown = ["shadow", "tail", "body", "stripe", "label", "shoulder", "neck", "cap"]
    a = f.anim("OpenLid", 1.0, 1, "the cap twists (squashes side to side) and pops off up and away")
    for p in shown:
        a.visible(p, (0, True))
    a.visible("ribbon", (0, False))
    a.scale("cap", (0, 1, 1, "smooth"), (0.15, 0.7, 1.05, "smooth"), (0.3, 1, 1, "smooth"), (0.45, 0.7, 1.05, "smooth"),
            (0.6, 1, 1))
    a.translate("cap", (0.6, 0, 0, "out"), (0.8, -0.6, 1.0, "in"), (1.0, -0.9, 1.3))
    a.rotate("cap", (0.6, 0, "out"), (1.0, 120))
    a.alpha("cap", (0.75, 1), (1.0, 0))
    a = f.anim("SueezeToothpaste", 1.0, 1, "shown frozen at the squeezed share: 0 full tube, 1 all the paste out")
    for p in shown:
        a.visible(p, (0, True))
    a.alpha("cap", (0, 0))
    a.visible("ribbon", (0, False), (0.02, True))
    a.scale("back", (0, 1, 1, "smooth"), (1, 1, 0.72))
    a.scale("tail", (0, 1, 1, "smooth"), (1, 1, 0.75))
    a.scale("nozzle", (0, 0.15, 0.4, "out"), (0.35, 0.6, 0.85, "smooth"), (1, 0.8, 0.95))
    return f.save()


# ============================================================================ the mouth's pictures

TW = px(TOOTH_W)


def teeth_row(name, upper):
    """Six teeth of one row, 900 x 140 px; the row's middle height is the picture's middle."""
    y0, y1 = UPPER_Y if upper else LOWER_Y
    mid = (y0 + y1) / 2
    w, h = 920, 150
    s = Svg(w, h)
    sx, sy = -w / 200, mid + h / 200  # the world point (relative to the mouth) at the top-left corner
    for cx in COLUMNS:
        d = tooth_path(cx, y0, y1, upper, sx, sy)
        s.path(d, fill=ENAMEL, stroke=INK, sw=8)
        x = px(cx - sx)
        # a pale shade along one side and a gloss stroke
        top, bot = px(sy - y1), px(sy - y0)
        s.path(f"M{num(x + 40)} {num(top + 16)} L{num(x + 40)} {num(bot - 24)}", stroke=ENAMEL_SHADE, sw=12)
        gloss_y = (top + 26, top + 62) if upper else (bot - 62, bot - 26)
        s.path(f"M{num(x - 36)} {num(gloss_y[0])} L{num(x - 36)} {num(gloss_y[1])}", stroke=SKY_LIGHT, sw=8)
    return s.save(FM + name)


def gum(name, upper):
    """The gum band over (under) a row of teeth: 960 x 80 px, scalloped where it meets the teeth."""
    w, h = 960, 80
    s = Svg(w, h)
    centres = [w / 2 + (i - 2.5) * 150 for i in range(6)]
    edges = [w / 2 + (i - 3) * 150 for i in range(7)]
    if upper:
        d = f"M0 0 L{w} 0 L{w} 50 L{num(edges[6])} 50"
        for i in range(5, -1, -1):
            d += f" Q{num(centres[i])} 80 {num(edges[i])} 50"
        d += " L0 50 Z"
    else:
        d = f"M0 {h} L{w} {h} L{w} 30 L{num(edges[6])} 30"
        for i in range(5, -1, -1):
            d += f" Q{num(centres[i])} 0 {num(edges[i])} 30"
        d += " L0 30 Z"
    s.path(d, fill=GUM, stroke=INK, sw=7)
    return s.save(FM + name)


def mouth_pics():
    out = {}
    ow, oh = px(OPENING[0]), px(OPENING[1])
    r = 120
    # the opening: dark red with a lighter throat glow
    s = Svg(2 * ow + 20, 2 * oh + 20)
    s.rect(10, 10, 2 * ow, 2 * oh, rx=r, fill=CAVITY)
    s.ellipse(ow + 10, oh + 40, ow * 0.55, oh * 0.6, fill=CAVITY_LIGHT)
    out["cavity"] = s.save(FM + "cavity")
    s = Svg(440, 190)
    s.path("M14 120 C20 40, 120 14, 220 14 C320 14, 420 40, 426 120 C400 176, 40 176, 14 120 Z", fill=TONGUE,
           stroke=INK, sw=8)
    s.path("M220 40 Q214 100 220 150", stroke="#e0567a", sw=8)
    out["tongue"] = s.save(FM + "tongue")
    out["upperGum"] = gum("upper_gum", True)
    out["lowerGum"] = gum("lower_gum", False)
    out["upperTeeth"] = teeth_row("upper_teeth", True)
    out["lowerTeeth"] = teeth_row("lower_teeth", False)
    # the lips: a thick rounded ring round the opening (the inner edge runs the other way, cutting a hole)
    bw = px(LIP_BAND)
    W_, H_ = 2 * (ow + bw) + 20, 2 * (oh + bw) + 20
    s = Svg(W_, H_)
    x0, y0 = 10, 10
    ro = r + bw
    outer = (f"M{num(x0 + ro)} {num(y0)} L{num(W_ - 10 - ro)} {num(y0)} Q{num(W_ - 10)} {num(y0)} {num(W_ - 10)} {num(y0 + ro)} "
             f"L{num(W_ - 10)} {num(H_ - 10 - ro)} Q{num(W_ - 10)} {num(H_ - 10)} {num(W_ - 10 - ro)} {num(H_ - 10)} "
             f"L{num(x0 + ro)} {num(H_ - 10)} Q{num(x0)} {num(H_ - 10)} {num(x0)} {num(H_ - 10 - ro)} "
             f"L{num(x0)} {num(y0 + ro)} Q{num(x0)} {num(y0)} {num(x0 + ro)} {num(y0)} Z")
    ix0, iy0, ix1, iy1 = x0 + bw, y0 + bw, W_ - 10 - bw, H_ - 10 - bw
    inner = (f"M{num(ix0 + r)} {num(iy0)} Q{num(ix0)} {num(iy0)} {num(ix0)} {num(iy0 + r)} L{num(ix0)} {num(iy1 - r)} "
             f"Q{num(ix0)} {num(iy1)} {num(ix0 + r)} {num(iy1)} L{num(ix1 - r)} {num(iy1)} Q{num(ix1)} {num(iy1)} "
             f"{num(ix1)} {num(iy1 - r)} L{num(ix1)} {num(iy0 + r)} Q{num(ix1)} {num(iy0)} {num(ix1 - r)} {num(iy0)} Z")
    s.path(outer + " " + inner, fill=LIP)
    s.path(f"M{num(x0 + ro + 40)} {num(y0 + bw * 0.4)} L{num(W_ / 2 - 60)} {num(y0 + bw * 0.3)}", stroke="#ff9fb4",
           sw=14, opacity=0.8)
    s.path(f"M{num(W_ / 2 + 80)} {num(H_ - 10 - bw * 0.35)} L{num(W_ - 10 - ro - 60)} {num(H_ - 10 - bw * 0.4)}",
           stroke=LIP_DARK, sw=12, opacity=0.5)
    s.path(outer, stroke=INK, sw=12)
    s.path(inner, stroke=INK, sw=10)
    out["lips"] = s.save(FM + "lips")
    # rinsing: water over the teeth, bubbles and puffed cheeks
    s = Svg(1040, 300)
    d = ("M20 60 Q130 20 260 56 Q390 92 520 54 Q650 18 780 56 Q910 90 1020 54 L1020 250 Q1020 280 990 280 L50 280 "
         "Q20 280 20 250 Z")
    s.path(d, fill=SKY, stroke=SKY_DEEP, sw=8, opacity=0.75)
    s.path("M70 90 Q160 62 250 86", stroke=WHITE, sw=12, opacity=0.8)
    out["water"] = s.save(FM + "water")
    s = Svg(64, 64)
    s.circle(32, 32, 26, fill=WHITE, stroke=FOAM_EDGE, sw=6, opacity=0.95)
    s.path(arc_path(32, 32, 15, 200, 260), stroke=SKY, sw=5)
    out["bubble"] = s.save(FM + "bubble")
    # a puffed cheek bulging out from the mouth's corner (the lips cover its inner side)
    s = Svg(240, 300)
    s.ellipse(130, 150, 104, 140, fill=SKIN, stroke=INK, sw=9)
    s.ellipse(150, 120, 44, 30, fill="#ff9fa8", opacity=0.6)
    s.path("M60 90 Q44 150 60 210", stroke="#f2b48f", sw=10)
    out["cheek"] = s.save(FM + "cheek")
    return out


def mouth(pics):
    f = Figure("BrushMouth", "The mouth of the tooth-brushing level, seen from the front: lips round a dark opening, gums\n"
               "and six upper and six lower teeth. The origin is the mouth's middle. At rest (and in\n"
               "\"CloseMouth\"'s end and \"IdleClose\") the teeth bite together: the upper row spans y 0.03..1.33,\n"
               "the lower -1.33..-0.03, the columns' middles x -3.75, -2.25, -0.75, 0.75, 2.25, 3.75 (the stains,\n"
               "the foam and the stain markers of the scene are laid out on exactly this). \"Open\" (0.7 s) moves\n"
               "each jaw 1.1 away, \"Idle\" breathes open (loops), \"CloseMouth\" (0.7 s) bites again, \"IdleClose\"\n"
               "holds still (loops), \"WashMouth\" (2.4 s) sloshes water behind puffed cheeks.")
    f.bone("root")
    f.bone("lips", "root")
    f.bone("upper", "root")
    f.bone("lower", "root")
    f.bone("tongue", "lower", y=0.45)
    f.bone("water", "root")
    for i, (x, y) in enumerate(((-2.6, -0.6), (0.4, -0.9), (2.9, -0.5)), 1):
        f.bone(f"bubble{i}", "root", x=x, y=y)
    f.bone("cheekL", "root", x=-5.0, y=0)
    f.bone("cheekR", "root", x=5.0, y=0)
    f.part("cavity", "lips", pics["cavity"][0], 0)
    f.part("tongue", "tongue", pics["tongue"][0], 1)
    f.part("upperGum", "upper", pics["upperGum"][0], 2, y=1.58)
    f.part("lowerGum", "lower", pics["lowerGum"][0], 2, y=-1.58)
    f.part("upperTeeth", "upper", pics["upperTeeth"][0], 3, y=(UPPER_Y[0] + UPPER_Y[1]) / 2)
    f.part("lowerTeeth", "lower", pics["lowerTeeth"][0], 3, y=(LOWER_Y[0] + LOWER_Y[1]) / 2)
    f.part("water", "water", pics["water"][0], 4, visible=False)
    for i in range(1, 4):
        f.part(f"bubble{i}", f"bubble{i}", pics["bubble"][0], 5, visible=False)
    f.part("lips", "lips", pics["lips"][0], 6)
    f.part("cheekL", "cheekL", pics["cheek"][0], -1, visible=False, scaleX=-1)
    f.part("cheekR", "cheekR", pics["cheek"][0], -1, visible=False)

    def opened(a, t0, t1, opening):
        k = LIPS_OPEN_SCALE
        a0, a1 = (1, k) if opening else (k, 1)
        a.scale("lips", (t0, 1, a0, "out" if opening else "smooth"), (t1, 1, a1))
        u0, u1 = (0, JAW_OPEN) if opening else (JAW_OPEN, 0)
        a.translate("upper", (t0, 0, u0, "out" if opening else "smooth"), (t1, 0, u1))
        a.translate("lower", (t0, 0, -u0, "out" if opening else "smooth"), (t1, 0, -u1))

    a = f.anim("Open", 0.7, 1, "the jaws part wide: the food between the teeth shows")
    opened(a, 0, 0.7, True)
    a = f.anim("Idle", 2.0, 0, "open wide, breathing: the lower jaw bobs a little; loops")
    a.scale("lips", (0, 1, LIPS_OPEN_SCALE, "smooth"), (1.0, 1.01, LIPS_OPEN_SCALE * 1.03, "smooth"), (2.0, 1, LIPS_OPEN_SCALE))
    a.translate("upper", (0, 0, JAW_OPEN))
    a.translate("lower", (0, 0, -JAW_OPEN, "smooth"), (1.0, 0, -JAW_OPEN - 0.08, "smooth"), (2.0, 0, -JAW_OPEN))
    a = f.anim("CloseMouth", 0.7, 1, "the teeth bite together in a wide smile, ready to be brushed")
    opened(a, 0, 0.7, False)
    a = f.anim("IdleClose", 2.0, 0, "the smile held still, so that the teeth stay under their strokes; loops")
    a.scale("lips", (0, 1, 1))
    a = f.anim("WashMouth", 2.4, 1, "water sloshes over the teeth left and right while the cheeks puff in turn and\n"
               "bubbles rise; ends back at the smile")
    a.visible("water", (0, True), (2.4, False))
    a.alpha("water", (0, 0), (0.15, 1), (2.1, 1), (2.4, 0))
    a.translate("water", (0, 0, 0, "smooth"), (0.4, 0.4, 0, "smooth"), (0.8, -0.4, 0, "smooth"), (1.2, 0.4, 0, "smooth"),
                (1.6, -0.4, 0, "smooth"), (2.0, 0.2, 0, "smooth"), (2.4, 0, 0))
    for i in range(1, 4):
        t0 = 0.2 + 0.35 * (i - 1)
        a.visible(f"bubble{i}", (0, False), (t0, True), (t0 + 1.4, False))
        a.translate(f"bubble{i}", (t0, 0, 0, "out"), (t0 + 1.4, 0.2 * (i - 2), 1.4))
        a.scale(f"bubble{i}", (t0, 0.4, 0.4, "out"), (t0 + 0.3, 1, 1), (t0 + 1.4, 1.2, 1.2))
        a.alpha(f"bubble{i}", (t0 + 1.1, 1), (t0 + 1.4, 0))
    for side, phase in (("cheekL", 0.0), ("cheekR", 0.4)):
        a.visible(side, (0, True), (2.4, False))
        a.scale(side, (0, 0.6, 0.6, "out"), (0.2, 1, 1, "smooth"), (0.6 + phase, 1.15, 1.1, "smooth"),
                (1.0 + phase, 0.95, 1, "smooth"), (1.4 + phase, 1.15, 1.1, "smooth"), (2.0, 1, 1, "in"), (2.4, 0.6, 0.6))
    return f.save()


# ============================================================================ the tweezers

def tweezers_pics():
    out = {}
    # one arm, from its hinge end (right) to its tip (left), 272 x 60; pivot at the hinge end
    s = Svg(272, 60)
    d = "M264 30 L44 16 Q12 18 8 30 Q12 42 44 44 Z"
    s.path(d, fill=GREY_LIGHT, stroke=INK, sw=8)
    s.rect(130, 21, 70, 18, rx=8, fill=PINK, stroke=INK, sw=4)
    s.path("M56 25 L120 27", stroke=WHITE, sw=5)
    out["arm"] = s.save(FW + "arm")
    s = Svg(70, 70)
    s.circle(35, 35, 26, fill=GREY, stroke=INK, sw=8)
    s.circle(35, 35, 8, fill=GREY_DARK)
    out["hinge"] = s.save(FW + "hinge")
    return out


HINGE_X = 2.6
ARM_OPEN = 6


def tweezers(pics):
    f = Figure("BrushTweezers", "The tweezers (the child \"镊子菜渣\" of the tool): two steel arms hinged on the right, their\n"
               "tips at the origin, open at rest. \"Close\" (0.2 s) pinches them shut on a bit of food; \"Open\"\n"
               "(1.6 s) holds the bit while the tweezers glide over the trash can, then opens and lets it drop in\n"
               "(at 1.5 s); both end at rest.")
    f.bone("root")
    f.bone("hinge", "root", x=HINGE_X)
    f.bone("armTop", "hinge", rotation=-ARM_OPEN)
    f.bone("armBottom", "hinge", rotation=ARM_OPEN)
    f.bone("bit", "root", x=0.05)
    f.part("armBottom", "armBottom", pics["arm"][0], 0, pivot=[0.97, 0.5], scaleY=-1)
    f.part("bit", "bit", "Sprite/BrushTeeth/菜叶", 1, scaleX=0.7, scaleY=0.7, visible=False)
    f.part("armTop", "armTop", pics["arm"][0], 2, pivot=[0.97, 0.5])
    f.part("hinge", "hinge", pics["hinge"][0], 3)
    a = f.anim("Close", 0.2, 1, "the arms pinch shut and the bit shows between the tips")
    a.rotate("armTop", (0, 0, "out"), (0.12, ARM_OPEN))
    a.rotate("armBottom", (0, 0, "out"), (0.12, -ARM_OPEN))
    a.visible("bit", (0, False), (0.08, True))
    a = f.anim("Open", 1.6, 1, "holds the bit shut, opens over the trash can and the bit drops in")
    a.rotate("armTop", (0, ARM_OPEN, "step"), (1.1, ARM_OPEN, "out"), (1.25, 0))
    a.rotate("armBottom", (0, -ARM_OPEN, "step"), (1.1, -ARM_OPEN, "out"), (1.25, 0))
    a.visible("bit", (0, True), (1.55, False))
    a.translate("bit", (1.15, 0, 0, "in"), (1.5, 0, -0.9))
    a.rotate("bit", (1.15, 0, "in"), (1.5, 70))
    a.alpha("bit", (0, 1), (1.35, 1), (1.5, 0))
    return f.save()


# ============================================================================ the toothbrush

def brush_pics():
    out = {}
    s = Svg(480, 80)
    d = "M14 40 Q14 16 40 18 L440 30 Q470 32 470 40 Q470 48 440 50 L40 62 Q14 64 14 40 Z"
    s.path(d, fill=SKY_DEEP, stroke=INK, sw=OUTLINE)
    s.path("M60 30 L420 38", stroke="#a9d3f5", sw=8)
    s.ellipse(400, 40, 26, 9, fill=WHITE, opacity=0.6)
    out["handle"] = s.save(FB + "handle")
    # the head seen from its back, bristle tips peeking out all round
    s = Svg(180, 130)
    for i in range(9):
        x = 26 + i * 16
        s.rect(x - 7, 8, 14, 22, rx=6, fill=WHITE if i % 2 else "#9ff0d6", stroke=INK, sw=5)
        s.rect(x - 7, 100, 14, 22, rx=6, fill=WHITE if i % 2 else "#9ff0d6", stroke=INK, sw=5)
    s.rect(10, 22, 160, 86, rx=42, fill=SKY_DEEP, stroke=INK, sw=OUTLINE)
    s.rect(34, 40, 112, 50, rx=25, fill="#8cc6f2")
    s.path("M44 52 Q80 44 120 48", stroke=WHITE, sw=8, opacity=0.8)
    out["head"] = s.save(FB + "head")
    return out


def toothbrush(pics):
    f = Figure("BrushToothbrush", "The toothbrush of the brushing step (the child \"牙刷\" of the tool): the head's middle at the\n"
               "origin, where its strokes go, the handle reaching down to the right. \"Brush\" (0.24 s, loops)\n"
               "scrubs the head quickly from side to side; \"Static\" (loops) holds it still.")
    f.bone("root")
    f.bone("scrub", "root")
    f.bone("handle", "scrub", x=0.7, y=-0.1, rotation=-28)
    f.part("handle", "handle", pics["handle"][0], 0, pivot=[0.04, 0.5])
    f.part("head", "scrub", pics["head"][0], 1)
    a = f.anim("Brush", 0.24, 0, "scrubbing: the head darts left and right and tilts")
    a.translate("scrub", (0, 0, 0, "smooth"), (0.06, 0.12, 0.02, "smooth"), (0.18, -0.12, -0.02, "smooth"), (0.24, 0, 0))
    a.rotate("scrub", (0, 0, "smooth"), (0.06, 4, "smooth"), (0.18, -4, "smooth"), (0.24, 0))
    a = f.anim("Static", 1.0, 0, "still")
    a.translate("scrub", (0, 0, 0))
    return f.save()


def build(reg):
    tp = tube_pics()
    for k, v in tp.items():
        reg.add(v[0], v[1], v[2], f"toothpaste tube: {k}")
    reg.add(tube_closed(tp), 0, 0, "figure: the closed tube (Idle)")
    reg.add(tube_squeezed(tp), 0, 0, "figure: the squeezed tube (OpenLid, SueezeToothpaste)")
    mp = mouth_pics()
    for k, v in mp.items():
        reg.add(v[0], v[1], v[2], f"mouth: {k}")
    reg.add(mouth(mp), 0, 0, "figure: the mouth (Open, Idle, CloseMouth, IdleClose, WashMouth)")
    wp = tweezers_pics()
    for k, v in wp.items():
        reg.add(v[0], v[1], v[2], f"tweezers: {k}")
    reg.add(tweezers(wp), 0, 0, "figure: the tweezers (Close, Open)")
    bp = brush_pics()
    for k, v in bp.items():
        reg.add(v[0], v[1], v[2], f"toothbrush: {k}")
    reg.add(toothbrush(bp), 0, 0, "figure: the toothbrush (Brush, Static)")
