"""The figures of the dental-beauty level 牙齿美容: the laser (Figures/BeautyLaser), the braces on the
teeth (Figures/BeautyBraces<Upper|Lower><Strawberry|Sun|Star>, six figures on the pictures of
Figures/BeautyBraces/) and the level's step diagram (Figures/BeautyStepDiagram), with their pictures.

The braces figures are the crooked front teeth of one row, each tooth on a bone turned and shifted out of
line in the rest pose, without braces. Their look animations ("TeethStrawberryBefore", "TeethSunBefore",
"TeethStarBefore", looping) show the figure's brackets and wire on the crooked teeth; "Rotate" (1 s, shown
frozen at the gear's progress) brings every tooth into line. The three figures of a row differ only in
their brackets, so whichever look the level plays on one, it shows its own set's brackets."""

import math

from artlib import *  # noqa: F401,F403
from beauty_art import (BREAKS, CROOKED, EDGE_DY, EDGE_K, EDGE_X, LASER_BLUE, LOOKS, PPU, ROOT, ROW_X, STARB,
                        STARB_DARK, STRAWBERRY, STRAWBERRY_DARK, SUN, SUN_DARK, TOOTH_H, TOOTH_W, WIRE, U,
                        chipped_stump, draw_tooth)
from figlib import Figure

FB = "Figures/BeautyBraces/"
FL = "Figures/BeautyLaser/"
FS = "Figures/BeautyStepDiagram/"
SB = "Sprite/DentalBeauty/"

LOOK_NAMES = ["Strawberry", "Sun", "Star"]
LOOK_ANIMS = ["TeethStrawberryBefore", "TeethSunBefore", "TeethStarBefore"]
ROTATE_LEN = 1.0

BRACKET = 0.34          # a bracket's side, units
WIRE_LEN = 1.22         # a wire piece spans a tooth's place in the row, so straight pieces join up
WIRE_THICK = 0.08

# A tooth picture: the tooth 1.08 wide, its crown 1.2 tall, the root 0.4 on beyond the crown, 8 px to spare
# round it. The pivot is the crown's middle.
TP_W, TP_H = 124, 176


def pivot_of(w, h, ox, oy):
    """The pivot (0..1 from the bottom-left) of the pixel (ox, oy), y down."""
    return [round(ox / w, 4), round(1 - oy / h, 4)]


def tooth_pictures():
    out = []
    for upper in (True, False):
        s = Svg(TP_W, TP_H)
        oy = 8 + ROOT * PPU + TOOTH_H * PPU / 2 if upper else 8 + TOOTH_H * PPU / 2
        draw_tooth(s, U(TP_W, TP_H, TP_W / 2, oy), 0, 0, 1, upper)
        out.append(s.save(FB + ("tooth_upper" if upper else "tooth_lower")))
    return out


def tooth_pivot(upper):
    oy = 8 + ROOT * PPU + TOOTH_H * PPU / 2 if upper else 8 + TOOTH_H * PPU / 2
    return pivot_of(TP_W, TP_H, TP_W / 2, oy)


def bracket_pictures():
    """The brackets of the three sets, 44 x 44: a strawberry-red square with a leaf, a round sunny one with
    rays, a blue star; and the steel wire piece, 122 x 8."""
    out = []
    n = 44
    c = n / 2
    r = BRACKET * PPU / 2
    s = Svg(n, n)
    s.path(rounded_poly([(c - r, c - r), (c + r, c - r), (c + r, c + r), (c - r, c + r)], 6), fill=STRAWBERRY,
           stroke=INK, sw=4)
    s.path(f"M{c - 8} {c - r + 1} Q{c} {c - r - 7} {c + 8} {c - r + 1}", fill=GRASS, stroke=INK, sw=3)
    s.rect(c - r + 4, c - 2, 2 * r - 8, 4, fill=STRAWBERRY_DARK)
    s.circle(c - 6, c - 6, 3, fill=WHITE, opacity=0.8)
    out.append(s.save(FB + "bracket_strawberry"))
    s = Svg(n, n)
    for a in range(0, 360, 45):
        x0, y0 = c + r * 0.8 * math.cos(math.radians(a)), c + r * 0.8 * math.sin(math.radians(a))
        x1, y1 = c + (r + 5) * math.cos(math.radians(a)), c + (r + 5) * math.sin(math.radians(a))
        s.line(x0, y0, x1, y1, stroke=SUN_DARK, sw=4)
    s.circle(c, c, r * 0.85, fill=SUN, stroke=INK, sw=4)
    s.rect(c - r * 0.6, c - 2, r * 1.2, 4, fill=SUN_DARK)
    s.circle(c - 5, c - 5, 3, fill=WHITE, opacity=0.8)
    out.append(s.save(FB + "bracket_sun"))
    s = Svg(n, n)
    s.path(rounded_poly(star_points(c, c + 1, r + 4, (r + 4) * 0.5), 2.5), fill=STARB, stroke=INK, sw=3.5)
    s.circle(c - 4, c - 3, 2.5, fill=WHITE, opacity=0.8)
    out.append(s.save(FB + "bracket_star"))
    s = Svg(WIRE_LEN * PPU, 8)
    s.rect(0, 1, WIRE_LEN * PPU, 6, rx=3, fill=WIRE)
    s.rect(0, 1, WIRE_LEN * PPU, 2, fill=WHITE, opacity=0.7)
    out.append(s.save(FB + "wire"))
    return out


def braces_figure(upper, look):
    row = "Upper" if upper else "Lower"
    name = f"BeautyBraces{row}{look}"
    f = Figure(name, f"""The {"upper" if upper else "lower"} front teeth with the {look.lower()} braces. Origin: the middle of the row
(world y {2.85 if upper else -1.0}). Rest pose: the eight front teeth turned and shifted out of line, no braces; the
two end teeth straight. TeethStrawberryBefore, TeethSunBefore and TeethStarBefore (loop) show the brackets
and wire on the crooked teeth; Rotate (1 s, shown frozen at the gear's progress) brings every tooth into
line.""")
    f.bone("root")
    teeth = []
    for i, x in enumerate(ROW_X):
        turn, dx, dy = CROOKED[upper][i]
        teeth.append(f.bone(f"t{i}", "root", x=x + dx, y=dy, rotation=turn))
    for j, x in enumerate(EDGE_X):
        f.bone(f"e{j}", "root", x=x, y=EDGE_DY[upper])
    pic = FB + ("tooth_upper" if upper else "tooth_lower")
    piv = tooth_pivot(upper)
    # the end teeth first, then every other tooth, so that neighbours overlap the same way
    for j in range(2):
        f.part(f"edge{j}", f"e{j}", pic, 0, pivot=piv, scaleX=EDGE_K, scaleY=EDGE_K)
    for i in sorted(range(8), key=lambda i: i % 2):
        f.part(f"tooth{i}", f"t{i}", pic, 1 + i % 2, pivot=piv)
    # the brackets sit on the crowns, a little towards the biting edge
    by = -0.12 if upper else 0.12
    for i in range(8):
        f.part(f"wire{i}", f"t{i}", FB + "wire", 3, y=by, visible=False)
    for i in range(8):
        f.bone(f"k{i}", f"t{i}", y=by)
        f.part(f"bracket{i}", f"k{i}", FB + "bracket_" + look.lower(), 4, visible=False)
    shown = [f"wire{i}" for i in range(8)] + [f"bracket{i}" for i in range(8)]

    for k, anim in enumerate(LOOK_ANIMS):
        a = f.anim(anim, 1.2, 0, "the braces on the crooked teeth, their brackets glinting")
        for p in shown:
            a.visible(p, (0, True))
        for i in range(8):
            t0 = 0.1 * i
            if k == 0:    # the strawberry brackets bob
                a.scale(f"k{i}", (0, 1, 1), (t0, 1, 1, "smooth"), (t0 + 0.25, 1.15, 1.15, "smooth"),
                        (t0 + 0.5, 1, 1))
            elif k == 1:  # the sun brackets swing their rays
                a.rotate(f"k{i}", (0, 0), (t0, 0, "smooth"), (t0 + 0.3, 20, "smooth"), (t0 + 0.6, 0))
            else:         # the stars twinkle
                a.alpha(f"bracket{i}", (0, 1), (t0, 1, "smooth"), (t0 + 0.25, 0.6, "smooth"), (t0 + 0.5, 1))

    a = f.anim("Rotate", ROTATE_LEN, 1, "every crooked tooth turns and slides into line; shown frozen at the "
                                        "gear's progress")
    for p in shown:
        a.visible(p, (0, True))
    for i in range(8):
        turn, dx, dy = CROOKED[upper][i]
        a.rotate(f"t{i}", (0, 0, "smooth"), (ROTATE_LEN, -turn))
        a.translate(f"t{i}", (0, 0, 0, "smooth"), (ROTATE_LEN, -dx, -dy))
    return f.save()


# ============================================================================ the laser

LASER_W, LASER_H = 90, 250
LASER_ORIGIN_Y = 140     # px from the top of the body picture: the laser's middle
LENS_Y = 1.25            # the lens, units above the laser's middle
LIGHT_Y = 1.6            # the end of the light, where the scene puts the laser's circle collider


def laser_pictures():
    """The laser wand: a white body with blue bands and a bent head whose lens points up; its light (a
    violet-blue cone from the lens) and the glow at the light's end."""
    out = []
    s = Svg(LASER_W, LASER_H)
    cx = LASER_W / 2
    # the body, from its cable end (bottom) to the head (top)
    s.path(rounded_poly([(cx - 26, 80), (cx + 26, 80), (cx + 22, 240), (cx - 22, 240)], 18), fill=WHITE,
           stroke=INK, sw=8)
    for y in (150, 172):
        s.path(f"M{cx - 24} {y} L{cx + 24} {y}", stroke=BLUE, sw=9)
    s.circle(cx, 120, 9, fill=LASER_BLUE, stroke=INK, sw=4)
    s.path(f"M{cx - 12} 92 L{cx - 12} 140", stroke=GREY_LIGHT, sw=6)
    # the head, bent a little, and the lens at its top
    s.path(rounded_poly([(cx - 18, 20), (cx + 16, 14), (cx + 22, 86), (cx - 20, 86)], 12), fill=GREY_LIGHT,
           stroke=INK, sw=8)
    s.ellipse(cx - 1, 16, 20, 9, fill=LASER_BLUE, stroke=INK, sw=5)
    out.append(s.save(FL + "body"))
    # the light: a cone from the lens up to its end
    w, h = 90, 60
    s = Svg(w, h)
    s.path(f"M{w / 2 - 14} {h} L{w / 2 + 14} {h} L{w / 2 + 36} 6 Q{w / 2} -4 {w / 2 - 36} 6 Z", fill="#b7a6ff",
           opacity=0.7)
    s.path(f"M{w / 2 - 6} {h} L{w / 2 + 6} {h} L{w / 2 + 14} 8 L{w / 2 - 14} 8 Z", fill=WHITE, opacity=0.8)
    out.append(s.save(FL + "beam"))
    s = Svg(80, 80)
    s.circle(40, 40, 36, fill="#b7a6ff", opacity=0.35)
    s.circle(40, 40, 22, fill="#d9d0ff", opacity=0.6)
    sparkle(s, 40, 40, 20, fill=WHITE)
    out.append(s.save(FL + "glow"))
    return out


def laser():
    f = Figure("BeautyLaser", """The laser that bonds the pieces. Origin: the laser's middle; the lens 1.25 up, the light's end 1.6 up.
Shoot (loop): the light shines from the lens and flickers, the glow at its end pulses. Static (loop): dark.""")
    f.bone("root")
    f.bone("beam", "root", y=(LENS_Y + LIGHT_Y) / 2 + 0.05)
    f.bone("glow", "root", y=LIGHT_Y)
    f.part("body", "root", FL + "body", 0, pivot=pivot_of(LASER_W, LASER_H, LASER_W / 2, LASER_ORIGIN_Y))
    f.part("beam", "beam", FL + "beam", 1, visible=False)
    f.part("glow", "glow", FL + "glow", 2, visible=False)
    a = f.anim("Shoot", 0.4, 0, "the light shines and flickers; the glow pulses")
    a.visible("beam", (0, True))
    a.visible("glow", (0, True))
    a.alpha("beam", (0, 1, "smooth"), (0.2, 0.65, "smooth"), (0.4, 1))
    a.scale("glow", (0, 0.85, 0.85, "smooth"), (0.2, 1.15, 1.15, "smooth"), (0.4, 0.85, 0.85))
    a.rotate("glow", (0, 0), (0.4, 45))
    a = f.anim("Static", 1.0, 0, "the laser lies dark")
    a.visible("beam", (0, False))
    a.visible("glow", (0, False))
    return f.save()


# ============================================================================ the step diagram

MINI_W, MINI_H = 460, 300
K = 0.6                                    # the teeth of the little mouth, against the level's
MINI_X = [(i - 1.5) * 1.2 * K for i in range(4)]
MINI_UPPER_Y, MINI_LOWER_Y = 0.55, -0.55
MINI_CHIPPED = 1                           # the lower tooth that is chipped in steps 1 and 2
MOUTH_AT = (-0.9, -0.3)


def mini_pictures():
    """The step diagram's little mouth (lips, throat and tongue, no teeth: the figure brings them), its gums
    in front of the teeth's roots, and the chipped tooth."""
    out = []
    w, h = MINI_W, MINI_H
    s = Svg(w, h)
    outer = [(8, 14), (452, 14), (452, 286), (8, 286)]
    inner = [(34, 40), (426, 40), (426, 260), (34, 260)]
    inner_d = rounded_poly(inner, 96)
    s.path(inner_d, fill="#962a4c")
    s.ellipse(230, 150, 150, 60, fill="#c4425e")
    s.path("M100 262 C110 170, 350 170, 360 262 Z", fill="#ff7d96")
    s.path(rounded_poly(outer, 120) + " " + rounded_poly(list(reversed(inner)), 96), fill="#f7557a")
    s.path(rounded_poly(outer, 120), stroke=INK, sw=9)
    s.path(inner_d, stroke=INK, sw=8)
    out.append(s.save(FS + "mouth"))
    # the gums in front of the teeth's roots, and the lips again over the bands' ends
    g = Svg(w, h)
    gy_up = h / 2 - (MINI_UPPER_Y + TOOTH_H * K / 2 - 0.07) * PPU
    gy_lo = h / 2 - (MINI_LOWER_Y - TOOTH_H * K / 2 + 0.07) * PPU
    def side(y):
        """The left edge of the mouth's inside at height y (px): the rounded corners of radius 96."""
        cy = min(max(y, 136), 164)
        return 130 - math.sqrt(max(0.0, 96 ** 2 - (y - cy) ** 2))

    for gy, far, bulge in ((gy_up, 40, 14), (gy_lo, 260, -14)):
        ys = [gy + (far - gy) * i / 8 for i in range(9)]
        left = [(side(y), y) for y in ys]
        right = [(w - x, y) for x, y in reversed(left)]
        band = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in left + right)
        band += f" Q230 {num(gy + bulge)} {num(left[0][0])} {num(gy)} Z"
        g.path(band, fill="#ff9fb4")
        g.path(f"M{num(w - left[0][0])} {num(gy)} Q230 {num(gy + bulge)} {num(left[0][0])} {num(gy)}", stroke=INK, sw=6)
    g.path(rounded_poly(outer, 120) + " " + rounded_poly(list(reversed(inner)), 96), fill="#f7557a")
    g.path(rounded_poly(outer, 120), stroke=INK, sw=9)
    g.path(inner_d, stroke=INK, sw=8)
    out.append(g.save(FS + "gums"))
    s = Svg(TP_W, TP_H)
    chipped_stump(s, U(TP_W, TP_H, TP_W / 2, 8 + TOOTH_H * PPU / 2), 0, 0, 0)
    out.append(s.save(FS + "stump"))
    return out


STEP_LEN = 3.0


def step_figure():
    f = Figure("BeautyStepDiagram", """The dental-beauty step diagram: a little mouth on the board (Sprite/Hints/步骤图底板) and the level's
tools at work on it. The origin is the middle of the board's picture; the step's number sits on the board's
tab. Step1 a broken piece drops into the chipped tooth, Step2 the laser shines on it and it sinks into
place, Step3 braces go on the crooked teeth and the gear turns them into line. Each plays once, 3 s. Every
animation sets the visibility of every prop at its start, since part keys hold between animations.""")
    f.bone("root")
    f.bone("number", "root", y=2.45)
    f.bone("mouth", "root", x=MOUTH_AT[0], y=MOUTH_AT[1])
    for i, x in enumerate(MINI_X):
        f.bone(f"u{i}", "mouth", x=x, y=MINI_UPPER_Y, scaleX=K, scaleY=K)
        f.bone(f"l{i}", "mouth", x=x, y=MINI_LOWER_Y, scaleX=K, scaleY=K)
    chipped = (MINI_X[MINI_CHIPPED], MINI_LOWER_Y)
    f.bone("piece", "mouth", x=chipped[0], y=chipped[1] + 0.4 * K, scaleX=K, scaleY=K)
    f.bone("laser", "root", x=2.1, y=-1.6, scaleX=0.6, scaleY=0.6)
    f.bone("gear", "root", x=2.25, y=-0.75)
    for i, (x, y) in enumerate(((-2.0, 0.95), (0.2, 1.1), (1.6, -1.35))):
        f.bone(f"sparkle{i + 1}", "root", x=x, y=y)
    f.bone("check", "root", x=2.6, y=0.9)

    nums = {f"n{i}": f"Figures/LevelButton/num{i}" for i in range(2, 6)}
    f.part("number", "number", "Figures/LevelButton/num1", 0, sprites=nums, scaleX=1.1, scaleY=1.1,
           comment="the step's number on the tab; each step switches to its own")
    f.part("mouth", "mouth", FS + "mouth", 1)
    for i in range(4):
        f.part(f"u{i}", f"u{i}", FB + "tooth_upper", 2, pivot=tooth_pivot(True))
        if i == MINI_CHIPPED:
            f.part("stump", f"l{i}", FS + "stump", 2, pivot=tooth_pivot(False))
            f.part("whole", f"l{i}", FB + "tooth_lower", 2, pivot=tooth_pivot(False), visible=False)
        else:
            f.part(f"l{i}", f"l{i}", FB + "tooth_lower", 2, pivot=tooth_pivot(False))
    for i in range(4):
        for row, by in (("u", -0.12), ("l", 0.12)):
            f.part(f"w{row}{i}", f"{row}{i}", FB + "wire", 3, y=by, visible=False)
            f.bone(f"k{row}{i}", f"{row}{i}", y=by)
            f.part(f"b{row}{i}", f"k{row}{i}", FB + "bracket_strawberry", 4, visible=False)
    f.part("gums", "mouth", FS + "gums", 5)
    f.part("piece", "piece", SB + "碎牙1", 6, visible=False)
    f.part("beam", "laser", FL + "beam", 7, y=(LENS_Y + LIGHT_Y) / 2 + 0.05, visible=False)
    f.part("laser", "laser", FL + "body", 8, pivot=pivot_of(LASER_W, LASER_H, LASER_W / 2, LASER_ORIGIN_Y),
           visible=False)
    f.part("gear", "gear", SB + "齿轮", 9, scaleX=0.42, scaleY=0.42, visible=False)
    for i in range(3):
        f.part(f"sparkle{i + 1}", f"sparkle{i + 1}", SB + "闪光粒子", 10, visible=False)
    f.part("check", "check", "Figures/StepDiagram/check", 11, visible=False)
    braces = [f"{k}{row}{i}" for k in ("w", "b") for row in ("u", "l") for i in range(4)]
    props = ["stump", "whole", "piece", "beam", "laser", "gear", "sparkle1", "sparkle2", "sparkle3", "check"] + braces

    T = STEP_LEN

    def start(a, number, shown):
        a.sprite("number", (0, "" if number == 1 else f"n{number}"))
        for p in props:
            a.visible(p, (0, p in shown))
        return a

    def sparkles(a, at):
        for i, p in enumerate(("sparkle1", "sparkle2", "sparkle3")):
            t0 = at + i * 0.15
            a.visible(p, (0, False), (t0, True))
            a.scale(p, (0, 0, 0), (t0, 0, 0, "out"), (t0 + 0.3, 1.3, 1.3, "smooth"), (t0 + 0.6, 0.9, 0.9, "smooth"),
                    (T, 1.1, 1.1))
            a.rotate(p, (0, 0), (t0, 0), (T, 90))

    def tick(a, at):
        a.visible("check", (0, False), (at, True))
        a.scale("check", (0, 0, 0), (at, 0, 0, "out"), (at + 0.3, 1.25, 1.25, "smooth"), (at + 0.5, 1, 1), (T, 1, 1))

    # Step1: the piece comes from the tray side, floats over its tooth and drops into the chip.
    a = start(f.anim("Step1", T, 1, "a broken piece flies in, hovers over the chipped tooth and drops into its "
                                    "gap; twinkles and a tick"), 1,
              {"stump", "piece", "sparkle1", "sparkle2", "sparkle3"})
    a.translate("piece", (0, -1.4, 1.6, "out"), (0.9, 0, 0.35), (1.3, 0, 0.35, "in"), (1.7, 0, 0.06))
    a.scale("piece", (0, 1.2, 1.2), (0.9, 1.2, 1.2, "smooth"), (1.7, 1, 1))
    sparkles(a, 1.8)
    tick(a, 2.2)

    # Step2: the laser rises to the set piece, shines, and the piece sinks the last bit into place.
    a = start(f.anim("Step2", T, 1, "the laser comes up under the set piece and shines on it; the piece sinks "
                                    "into place and the tooth is whole; twinkles and a tick"), 2,
              {"stump", "piece", "laser", "sparkle1", "sparkle2", "sparkle3"})
    lx = MOUTH_AT[0] + chipped[0] - 2.1
    ly = MOUTH_AT[1] + chipped[1] + 0.4 * K - 1.6 * 0.6 - (-1.6)
    a.translate("laser", (0, 0.6, -0.8, "out"), (0.6, lx, ly - 0.1), (1.9, lx, ly - 0.1, "in"), (2.4, 0.6, -0.8))
    a.visible("beam", (0, False), (0.7, True), (1.9, False))
    a.alpha("beam", (0.7, 1), (0.9, 0.6), (1.1, 1), (1.3, 0.6), (1.5, 1), (1.7, 0.6), (1.9, 1))
    a.translate("piece", (0, 0, 0.06), (0.8, 0, 0.06, "smooth"), (1.8, 0, 0))
    sparkles(a, 1.9)
    tick(a, 2.3)

    # Step3: the crooked teeth get braces; the gear turns and the teeth come into line.
    crooked = CROOKED[True][2:6] + CROOKED[False][2:6]
    a = start(f.anim("Step3", T, 1, "the crooked teeth get their braces, bracket by bracket; the gear turns and "
                                    "the teeth come into line; twinkles and a tick"), 3,
              {"whole", "gear", "sparkle1", "sparkle2", "sparkle3"} | set(braces))
    for j, (row, i) in enumerate([(r, i) for r in ("u", "l") for i in range(4)]):
        turn, dx, dy = crooked[j]
        a.rotate(f"{row}{i}", (0, turn * 1.4), (1.0, turn * 1.4, "smooth"), (2.2, 0))
        a.translate(f"{row}{i}", (0, dx * 2, dy * 2), (1.0, dx * 2, dy * 2, "smooth"), (2.2, 0, 0))
        t0 = 0.1 + 0.07 * j
        for k in ("w", "b"):
            a.visible(f"{k}{row}{i}", (0, False), (t0, True))
        a.scale(f"k{row}{i}", (0, 0, 0), (t0, 0, 0, "out"), (t0 + 0.2, 1.3, 1.3, "smooth"), (t0 + 0.35, 1, 1))
    a.scale("gear", (0, 0, 0), (0.6, 0, 0, "out"), (0.9, 1, 1))
    a.rotate("gear", (0, 0), (1.0, 0, "smooth"), (2.2, -540))
    sparkles(a, 2.2)
    tick(a, 2.5)
    return f.save()


def build(reg):
    for fn in (tooth_pictures, bracket_pictures, laser_pictures, mini_pictures):
        for res in fn():
            reg.add(res[0], res[1], res[2], fn.__name__.replace("_pictures", "") + " picture")
    for upper in (True, False):
        for look in LOOK_NAMES:
            reg.add(braces_figure(upper, look), "-", "-",
                    f"{'upper' if upper else 'lower'} braces, {look.lower()}: " + ", ".join(LOOK_ANIMS) + ", Rotate")
    reg.add(laser(), "-", "-", "the laser: Shoot, Static")
    reg.add(step_figure(), "-", "-", "the dental-beauty step diagram: Step1..Step3, 3 s each")
