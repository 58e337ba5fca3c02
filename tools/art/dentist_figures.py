"""The figures of the dentist level 牙医游戏: the four tools the dentist's hand brings (Figures/DentistDrill,
DentistNeedle, DentistFiller, DentistClip) and the level's step diagram (Figures/DentistStepDiagram), with
their pictures.

Every tool is drawn lying along its own x axis with its working end 1.83 units to the left of its origin
(the grip), and its bone "tool" turned 35 degrees: the working end then sits 1.5 left of and 1.05 below the
origin, where the scene puts the tool's circle collider."""

import math

from artlib import *  # noqa: F401,F403
from figlib import Figure
from food_art import blob, smooth_closed

FD = "Figures/DentistDrill/"
FN = "Figures/DentistNeedle/"
FF = "Figures/DentistFiller/"
FC = "Figures/DentistClip/"
FS = "Figures/DentistStepDiagram/"
SD = "Sprite/Dentist/"

TIP = 1.83          # units from the grip to the working end, along the tool
TILT = 35           # the tool bone's turn
PPU = 100           # pixels per unit of the pictures

STEEL = "#dfe7ef"
STEEL_DARK = "#9aaabb"
STEEL_LIGHT = "#f6f9fc"
HANDPIECE = "#eaf6ff"
LIQUID = "#7fd3f7"
GRIP_PINK = "#ff8fb1"
GRIP_PINK_DARK = "#e0648c"
PASTE = "#ffffff"


def pivot_of(w, h, ox, oy):
    """The pivot (0..1 from the bottom-left) of the pixel (ox, oy), y down."""
    return [round(ox / w, 4), round(1 - oy / h, 4)]


# ============================================================================ the drill

def drill_pictures():
    out = []
    # body: from the nose (left) to the hose (right); the grip (origin) 183 px right of the bur's tip
    w, h = 300, 84
    s = Svg(w, h)
    cy = 42
    s.path(f"M250 {cy - 10} C275 {cy - 10}, 285 {cy + 4}, 300 {cy + 22}", stroke=GREY_DARK, sw=22)
    s.path(f"M250 {cy - 10} C275 {cy - 10}, 285 {cy + 4}, 300 {cy + 22}", stroke=GREY, sw=12)
    s.path(rounded_poly([(58, cy - 26), (256, cy - 30), (262, cy + 24), (58, cy + 24)], 22), fill=HANDPIECE,
           stroke=INK, sw=9)
    s.path(rounded_poly([(24, cy - 16), (70, cy - 22), (70, cy + 20), (24, cy + 14)], 12), fill=STEEL, stroke=INK,
           sw=8)
    for x in (150, 172, 194):
        s.path(f"M{x} {cy - 27} L{x} {cy + 22}", stroke=SKY, sw=8)
    s.path(f"M92 {cy - 14} L230 {cy - 16}", stroke=WHITE, sw=7)
    s.circle(42, cy - 4, 5, fill=YELLOW)
    out.append(s.save(FD + "body"))
    # the bur, two phases of its spiral
    for name, phase in (("bur", 0), ("bur_b", 6)):
        s = Svg(44, 22)
        s.path(rounded_poly([(2, 5), (42, 5), (42, 17), (2, 17)], 5), fill=STEEL_LIGHT, stroke=INK, sw=5)
        for x in range(4 + phase, 40, 12):
            s.path(f"M{x} 6 L{x + 6} 16", stroke=STEEL_DARK, sw=4)
        out.append(s.save(FD + name))
    return out


def drill():
    f = Figure("DentistDrill", """The dentist's drill (钻牙器): a handpiece with its hose, and the spinning bur at its working end.
Rotate spins the bur, Drill spins it and shakes the drill, Static holds it still; all loop.""")
    f.bone("root")
    f.bone("tool", "root", rotation=TILT)
    f.bone("bur", "tool", x=-TIP + 0.2)
    add_drill_parts(f, "tool", "bur", "", 0)
    a = f.anim("Static", 1.0, 0, "still")
    a.sprite("bur", (0, ""))
    a = f.anim("Rotate", 0.16, 0, "the bur spins")
    a.sprite("bur", (0, ""), (0.04, "b"), (0.08, ""), (0.12, "b"))
    a = f.anim("Drill", 0.16, 0, "the bur spins into the tooth; the drill shakes")
    a.sprite("bur", (0, ""), (0.04, "b"), (0.08, ""), (0.12, "b"))
    a.translate("tool", (0, 0, 0), (0.04, 0.025, 0.02), (0.08, -0.02, -0.015), (0.12, 0.02, -0.02), (0.16, 0, 0))
    a.rotate("tool", (0, 0), (0.04, 1.5), (0.08, -1.5), (0.16, 0))
    return f.save()


def add_drill_parts(f, tool, bur, prefix, order):
    f.part(prefix + "body", tool, FD + "body", order, pivot=pivot_of(300, 84, 183 + 17 - 0, 42))
    f.part(prefix + "bur", bur, FD + "bur", order + 1, sprites={"b": FD + "bur_b"})


# ============================================================================ the needle

def needle_pictures():
    out = []
    cy = 40
    # barrel: glass from x 65 (front) to 213 (back), the finger flange at the back; the grip at x 183
    s = Svg(230, 80)
    s.rect(58, cy - 8, 10, 16, rx=3, fill=STEEL, stroke=INK, sw=4)  # hub
    s.path(rounded_poly([(66, cy - 24), (214, cy - 24), (214, cy + 24), (66, cy + 24)], 12), fill=WHITE,
           opacity=0.35)
    s.path(rounded_poly([(66, cy - 24), (214, cy - 24), (214, cy + 24), (66, cy + 24)], 12), stroke=INK, sw=8)
    for i, x in enumerate(range(84, 200, 18)):
        s.path(f"M{x} {cy - 24} L{x} {cy - (10 if i % 2 else 14)}", stroke=INK, sw=4)
    s.path(f"M80 {cy + 12} L196 {cy + 12}", stroke=WHITE, sw=5, opacity=0.8)
    s.path(rounded_poly([(210, cy - 38), (224, cy - 38), (224, cy + 38), (210, cy + 38)], 6), fill=STEEL, stroke=INK,
           sw=6)
    out.append(s.save(FN + "barrel"))
    # the liquid inside, its front end at the picture's left (the pivot): it shortens as the shot goes in
    s = Svg(140, 40)
    s.rect(0, 2, 140, 36, rx=8, fill=LIQUID)
    s.path("M8 12 L130 12", stroke=WHITE, sw=5, opacity=0.7)
    out.append(s.save(FN + "liquid"))
    # the plunger: the rubber stopper at its front (left, the pivot), the rod and the thumb pad behind
    s = Svg(96, 70)
    s.rect(2, 12, 18, 46, rx=7, fill=PURPLE, stroke=INK, sw=6)
    s.rect(16, 29, 64, 12, rx=4, fill=STEEL, stroke=INK, sw=5)
    s.rect(76, 12, 18, 46, rx=6, fill=PURPLE_DARK, stroke=INK, sw=6)
    out.append(s.save(FN + "plunger"))
    # the needle itself, pointing left from the hub
    s = Svg(64, 14)
    s.path("M2 7 L60 4 L60 10 Z", fill=STEEL_LIGHT, stroke=INK, sw=4)
    out.append(s.save(FN + "needle"))
    return out


PLUNGER_X = 0.28
PLUNGER_IN = -1.3  # how far the stopper goes: up to the last drop of liquid


def add_needle_parts(f, tool, plunger, liquid, prefix, order):
    # in tool units: needle tip at -1.83, hub -1.25, glass -1.17 .. +0.31, the stopper behind the liquid
    # at +0.28
    f.part(prefix + "liquid", liquid, FN + "liquid", order, pivot=[0, 0.5])
    f.part(prefix + "plunger", plunger, FN + "plunger", order + 1, pivot=pivot_of(96, 70, 2, 35))
    f.part(prefix + "barrel", tool, FN + "barrel", order + 2, pivot=pivot_of(230, 80, 183, 40))
    f.part(prefix + "needle", tool, FN + "needle", order + 3, x=-TIP, pivot=[0.03, 0.5])


def needle():
    f = Figure("DentistNeedle", """The anaesthetic needle (麻醉针): a syringe with blue liquid. Inject pushes the plunger in and empties
the barrel over one play; the level shows it frozen at the shot's progress. Static is the full syringe.""")
    f.bone("root")
    f.bone("tool", "root", rotation=TILT)
    f.bone("liquid", "tool", x=-1.12)
    f.bone("plunger", "tool", x=PLUNGER_X)
    add_needle_parts(f, "tool", "plunger", "liquid", "", 0)
    a = f.anim("Static", 1.0, 0, "the full syringe")
    a.translate("plunger", (0, 0, 0))
    a.scale("liquid", (0, 1, 1))
    a = f.anim("Inject", 1.0, 1, "the plunger goes in and the liquid goes down")
    a.translate("plunger", (0, 0, 0), (1.0, PLUNGER_IN, 0))
    a.scale("liquid", (0, 1, 1), (1.0, 0.06, 1))
    return f.save()


# ============================================================================ the filler

def filler_pictures():
    out = []
    # handle from x 150 (neck) to 270 (back), the grip at 183; the neck runs to a little spatula at 0..40
    s = Svg(280, 70)
    cy = 35
    s.path(f"M34 {cy + 2} Q90 {cy + 6} 150 {cy}", stroke=INK, sw=16)
    s.path(f"M34 {cy + 2} Q90 {cy + 6} 150 {cy}", stroke=STEEL, sw=8)
    s.path(rounded_poly([(8, cy - 6), (40, cy - 14), (44, cy + 12), (10, cy + 10)], 8), fill=STEEL, stroke=INK, sw=6)
    s.path(rounded_poly([(140, cy - 22), (272, cy - 22), (272, cy + 22), (140, cy + 22)], 20), fill=YELLOW,
           stroke=INK, sw=9)
    for x in (178, 200, 222, 244):
        s.circle(x, cy, 6, fill=YELLOW_DARK)
    s.path(f"M160 {cy - 10} L250 {cy - 10}", stroke=YELLOW_LIGHT, sw=6)
    out.append(s.save(FF + "handle"))
    # the white filling on the spatula
    s = Svg(60, 50)
    s.path(blob(30, 26, 24, 18, 7, 0.12), fill=PASTE, stroke=INK, sw=6)
    s.path("M18 20 Q24 14 32 14", stroke=SKY_LIGHT, sw=5)
    out.append(s.save(FF + "paste"))
    return out


def add_filler_parts(f, tool, paste, prefix, order):
    f.part(prefix + "handle", tool, FF + "handle", order, pivot=pivot_of(280, 70, 183 + 8, 35))
    f.part(prefix + "paste", paste, FF + "paste", order + 1, pivot=[0.5, 0.3])


def filler():
    f = Figure("DentistFiller", """The filler (补牙器): a yellow handle with a little steel spatula carrying a dab of white filling.
Fill smooths back and forth and squeezes the filling; Static holds it; both loop.""")
    f.bone("root")
    f.bone("tool", "root", rotation=TILT)
    f.bone("paste", "tool", x=-TIP + 0.08, y=0.08)
    add_filler_parts(f, "tool", "paste", "", 0)
    a = f.anim("Static", 1.0, 0, "still")
    a.scale("paste", (0, 1, 1))
    a.translate("tool", (0, 0, 0))
    a = f.anim("Fill", 0.6, 0, "smoothing: the spatula rubs to and fro and the filling squashes")
    a.translate("tool", (0, 0, 0, "smooth"), (0.15, 0.06, -0.04, "smooth"), (0.45, -0.06, 0.04, "smooth"),
                (0.6, 0, 0))
    a.scale("paste", (0, 1, 1, "smooth"), (0.3, 1.25, 0.8, "smooth"), (0.6, 1, 1))
    return f.save()


# ============================================================================ the clip

def clip_pictures():
    out = []
    # each lever: a pink handle behind the hinge and a steel jaw in front; drawn as two pictures per lever,
    # both pivoting at the hinge (x 0 of the jaw's right end, x 0 of the handle's left end)
    s = Svg(110, 34)  # the jaw: from the hinge (right end) to the tip (left)
    s.path("M4 14 Q50 8 106 10 L106 24 Q50 22 6 22 Z", fill=STEEL, stroke=INK, sw=6)
    s.path("M16 14 L92 12", stroke=WHITE, sw=4)
    out.append(s.save(FC + "jaw"))
    s = Svg(160, 40)  # the handle: from the hinge (left end) back
    s.path(rounded_poly([(2, 12), (150, 6), (156, 30), (4, 26)], 12), fill=GRIP_PINK, stroke=INK, sw=7)
    s.path("M30 14 L130 10", stroke=PINK_LIGHT, sw=5)
    out.append(s.save(FC + "handle"))
    s = Svg(34, 34)
    s.circle(17, 17, 12, fill=STEEL_DARK, stroke=INK, sw=6)
    s.circle(14, 14, 4, fill=WHITE)
    out.append(s.save(FC + "rivet"))
    return out


HINGE = -0.75


def add_clip_parts(f, lever_a, lever_b, tool, tip, prefix, order):
    # lever A: the upper handle and the lower jaw; lever B the other two
    f.part(prefix + "jawB", lever_a, FC + "jaw", order, pivot=[1.0, 0.5], y=-0.06, rotation=-3)
    f.part(prefix + "jawA", lever_b, FC + "jaw", order, pivot=[1.0, 0.5], y=0.06, rotation=3, scaleY=-1)
    f.part(prefix + "handleA", lever_a, FC + "handle", order + 1, pivot=[0.0, 0.5], y=0.12, rotation=8)
    f.part(prefix + "handleB", lever_b, FC + "handle", order + 1, pivot=[0.0, 0.5], y=-0.12, rotation=-8,
           scaleY=-1)
    f.part(prefix + "rivet", tool, FC + "rivet", order + 2, x=HINGE)
    if tip:
        f.part(prefix + "jawFront", tip, None, order + 3)


def clip():
    f = Figure("DentistClip", """The clip (夹子): dental forceps, two levers crossing at a rivet. Static holds them open (looping);
Clamp closes the jaws once; Clamp2 rocks the closed forceps (and the tooth they grip) once. The empty part
"jawFront" at the jaws' tip carries the gripped tooth.""")
    f.bone("root")
    f.bone("tool", "root", rotation=TILT)
    f.bone("leverA", "tool", x=HINGE)
    f.bone("leverB", "tool", x=HINGE)
    f.bone("tip", "tool", x=-TIP)
    add_clip_parts(f, "leverA", "leverB", "tool", "tip", "", 0)
    a = f.anim("Static", 1.0, 0, "open")
    a.rotate("leverA", (0, 7))
    a.rotate("leverB", (0, -7))
    a.rotate("tool", (0, 0))
    a = f.anim("Clamp", 0.3, 1, "the jaws close")
    a.rotate("leverA", (0, 7, "out"), (0.3, 0))
    a.rotate("leverB", (0, -7, "out"), (0.3, 0))
    a = f.anim("Clamp2", 0.6, 1, "the closed forceps rock to and fro")
    a.rotate("leverA", (0, 0))
    a.rotate("leverB", (0, 0))
    a.rotate("tool", (0, 0, "smooth"), (0.15, 9, "smooth"), (0.35, -9, "smooth"), (0.5, 4, "smooth"), (0.6, 0))
    return f.save()


# ============================================================================ the step diagram

MINI_W, MINI_H = 460, 300
MINI_TEETH_X = [(i - 1.5) * 0.9 for i in range(4)]   # from the mouth's middle, units
MINI_UPPER_Y, MINI_LOWER_Y = 0.51, -0.51             # the teeth's middles
MINI_GUM_Y = -0.76                                   # the lower gum's edge


def mini_mouth():
    """The step diagram's mouth: a small open mouth with four upper teeth, and in the lower row a tooth, the
    tooth with the cavity, the bad tooth's socket and a tooth. 460 x 300, its middle at the figure's
    mouth bone."""
    w, h = MINI_W, MINI_H
    s = Svg(w, h)
    outer = [(8, 14), (452, 14), (452, 286), (8, 286)]
    inner = [(34, 40), (426, 40), (426, 260), (34, 260)]
    inner_d = rounded_poly(inner, 96)
    s.path(inner_d, fill="#962a4c")
    s.ellipse(230, 150, 150, 60, fill="#c4425e")
    s.path("M100 262 C110 170, 350 170, 360 262 Z", fill="#ff7d96")

    def px(x, y):
        return (w / 2 + x * 100, h / 2 - y * 100)

    for x in MINI_TEETH_X:
        cx, cy = px(x, MINI_UPPER_Y)
        s.path(rounded_poly([(cx - 38, cy - 40), (cx + 38, cy - 40), (cx + 36, cy + 29), (cx - 36, cy + 29)], 18),
               fill=WHITE, stroke=INK, sw=7)
    s.path("M34 40 L426 40 L426 76 Q230 92 34 76 Z", fill="#ff9fb4", stroke=INK, sw=6)
    for i, x in enumerate(MINI_TEETH_X):
        cx, cy = px(x, MINI_LOWER_Y)
        if i == 2:
            s.path(f"M{cx - 32} {cy + 30} C{cx - 32} {cy - 4}, {cx + 32} {cy - 4}, {cx + 32} {cy + 30} Z",
                   fill="#b8304f", stroke=INK, sw=6)
            continue
        s.path(rounded_poly([(cx - 36, cy - 29), (cx + 36, cy - 29), (cx + 38, cy + 40), (cx - 38, cy + 40)], 18),
               fill=WHITE, stroke=INK, sw=7)
    gy = px(0, MINI_GUM_Y)[1]
    s.path(f"M34 260 L34 {gy} Q230 {gy - 16} 426 {gy} L426 260 Z", fill="#ff9fb4", stroke=INK, sw=6)
    # the lips: a ring (a path the other way round cuts the hole)
    s.path(rounded_poly(outer, 120) + " " + rounded_poly(list(reversed(inner)), 96), fill="#f7557a")
    s.path(rounded_poly(outer, 120), stroke=INK, sw=9)
    s.path(inner_d, stroke=INK, sw=8)
    out = [s.save(FS + "mouth")]
    # the gum in front of the socket's tooth: its top edge is the mouth's gum line there
    g = Svg(96, 42)
    g.rect(0, 4, 96, 38, fill="#ff9fb4")
    g.path("M0 4 L96 4", stroke=INK, sw=6)
    out.append(g.save(FS + "gum"))
    return out


STEP_LEN = 3.0
PROPS = ["decay", "hole", "filled", "numb", "bad", "good", "gear", "debris1", "debris2", "debris3",
         "sparkle1", "sparkle2", "sparkle3", "check",
         "d_body", "d_bur", "n_liquid", "n_plunger", "n_barrel", "n_needle", "f_handle", "f_paste",
         "c_jawA", "c_jawB", "c_handleA", "c_handleB", "c_rivet"]


def step_figure():
    f = Figure("DentistStepDiagram", """The dentist's step diagram: a little mouth on the board (Sprite/Hints/步骤图底板) and the tools at
work on it. The origin is the middle of the board's picture; the figure's number sits on the board's tab.
Step1 the drill drills the decay away, Step2 the needle numbs the gum, Step3 the filler fills the hole,
Step4 the forceps rock the bad tooth loose and pull it out, Step5 a new tooth goes in and the gear screws it
down. Each plays once, 3 s. Every animation sets the visibility of every prop at its start, since part keys
hold between animations.""")
    f.bone("root")
    f.bone("number", "root", y=2.45)
    f.bone("mouth", "root", x=-0.9, y=-0.3)
    # the lower row's teeth in the mouth picture: the cavity tooth and the socket
    cav = (MINI_TEETH_X[1], MINI_LOWER_Y + 0.04)
    sock = (MINI_TEETH_X[2], MINI_LOWER_Y)
    numb = (cav[0], MINI_GUM_Y - 0.2)
    f.bone("cavity", "mouth", x=cav[0], y=cav[1])
    f.bone("numb", "mouth", x=numb[0], y=numb[1])
    f.bone("bad", "mouth", x=sock[0], y=sock[1])
    f.bone("good", "mouth", x=sock[0], y=sock[1])
    # the mouth's gum line, a gentle curve, lies 7.6 px above its ends at the socket
    f.bone("gum", "mouth", x=sock[0], y=MINI_GUM_Y + 0.076 - 0.17)
    f.bone("gear", "root", x=2.25, y=-0.7)
    for i, (x, y) in enumerate(((-0.2, 0.2), (0.15, 0.3), (0.05, 0.05))):
        f.bone(f"debris{i + 1}", "cavity", x=x, y=y)
    for i, (x, y) in enumerate(((-1.9, 0.95), (0.9, 1.0), (1.7, -1.3))):
        f.bone(f"sparkle{i + 1}", "root", x=x, y=y)
    f.bone("check", "root", x=2.6, y=0.9)
    # each tool rests off the page, right; its tip is 1.83 * 0.55 from its grip
    k = 0.55
    for t in ("drill", "needle", "filler", "clip"):
        f.bone(t, "root", x=2.4, y=1.2, rotation=TILT, scaleX=k, scaleY=k)
    f.bone("d_bur", "drill", x=-TIP + 0.2)
    f.bone("n_liquid", "needle", x=-1.12)
    f.bone("n_plunger", "needle", x=PLUNGER_X)
    f.bone("f_paste", "filler", x=-TIP + 0.08, y=0.08)
    f.bone("c_leverA", "clip", x=HINGE)
    f.bone("c_leverB", "clip", x=HINGE)

    nums = {f"n{i}": f"Figures/LevelButton/num{i}" for i in range(2, 6)}
    f.part("number", "number", "Figures/LevelButton/num1", 0, sprites=nums, scaleX=1.1, scaleY=1.1,
           comment="the step's number on the tab; each step switches to its own")
    f.part("mouth", "mouth", FS + "mouth", 1)
    k_spot = 0.58
    k_tooth = 0.5
    # whole teeth are drawn with their crown's middle 17 px above the picture's
    crown = -0.17 * k_tooth
    f.part("numb", "numb", SD + "麻醉点", 2, scaleX=k_spot, scaleY=k_spot, visible=False)
    f.part("filled", "cavity", SD + "补好", 3, scaleX=k_spot, scaleY=k_spot, visible=False)
    f.part("hole", "cavity", SD + "洞", 4, scaleX=k_spot, scaleY=k_spot, visible=False)
    f.part("decay", "cavity", SD + "蛀斑", 5, scaleX=k_spot, scaleY=k_spot, visible=False)
    f.part("bad", "bad", SD + "坏牙", 6, y=crown, scaleX=k_tooth, scaleY=k_tooth, visible=False)
    f.part("good", "good", SD + "好牙", 6, y=crown, scaleX=k_tooth, scaleY=k_tooth, visible=False)
    f.part("gum", "gum", FS + "gum", 7)
    for i in range(3):
        f.part(f"debris{i + 1}", f"debris{i + 1}", SD + "碎屑粒子", 7, visible=False)
    add_drill_parts(f, "drill", "d_bur", "d_", 10)
    add_needle_parts(f, "needle", "n_plunger", "n_liquid", "n_", 10)
    add_filler_parts(f, "filler", "f_paste", "f_", 10)
    add_clip_parts(f, "c_leverA", "c_leverB", "clip", None, "c_", 10)
    f.part("gear", "gear", SD + "齿轮", 14, scaleX=0.42, scaleY=0.42, visible=False)
    for i in range(3):
        f.part(f"sparkle{i + 1}", f"sparkle{i + 1}", SD + "闪光粒子", 15, visible=False)
    f.part("check", "check", "Figures/StepDiagram/check", 16, visible=False)

    T = STEP_LEN
    # where each tool's grip must be (in the figure) to put its tip on a point of the mouth
    mouth = (-0.9, -0.3)
    tipoff = (-TIP * k * math.cos(math.radians(TILT)), -TIP * k * math.sin(math.radians(TILT)))

    def grip_at(px, py):
        """The tool bone's translation (from its rest at (2.4, 1.2)) that puts its tip at a mouth point."""
        return (mouth[0] + px - tipoff[0] - 2.4, mouth[1] + py - tipoff[1] - 1.2)

    def start(a, number, shown):
        a.sprite("number", (0, "" if number == 1 else f"n{number}"))
        for p in PROPS:
            a.visible(p, (0, p in shown))
        for t in ("drill", "needle", "filler", "clip"):
            a.translate(t, (0, 0, 0))
            a.rotate(t, (0, 0))
        return a

    def tool_in_out(a, bone, at, t_in, t_out, extra=()):
        gx, gy = at
        keys = [(0, gx + 1.6, gy + 0.6, "out"), (t_in, gx, gy)] + list(extra) + [(t_out, gx, gy, "in"),
                                                                                   (min(T, t_out + 0.5), gx + 1.8, gy + 1.0)]
        a.translate(bone, *keys)

    def sparkles(a, at):
        for i, p in enumerate(("sparkle1", "sparkle2", "sparkle3")):
            t0 = at + i * 0.15
            a.visible(p, (0, False), (t0, True))
            a.scale(p, (0, 0, 0), (t0, 0, 0, "out"), (t0 + 0.3, 1.3, 1.3, "smooth"), (t0 + 0.6, 0.9, 0.9, "smooth"),
                    (T, 1.1, 1.1))
            a.rotate(p, (0, 0), (t0, 0), (T, 90))

    drill_parts = {"d_body", "d_bur"}
    needle_parts = {"n_liquid", "n_plunger", "n_barrel", "n_needle"}
    filler_parts = {"f_handle", "f_paste"}
    clip_parts = {"c_jawA", "c_jawB", "c_handleA", "c_handleB", "c_rivet"}

    # Step1: the drill comes to the decay, spins and shakes; chips fly; the decay goes, the clean hole shows.
    a = start(f.anim("Step1", T, 1, "the drill comes to the decayed tooth, spins and shakes; chips fly; the "
                                    "decay fades and the clean hole shows"), 1,
              drill_parts | {"decay", "hole", "bad", "debris1", "debris2", "debris3", "sparkle1", "sparkle2",
                             "sparkle3"})
    at = grip_at(*cav)
    shake = [(0.6 + 0.1 * i, at[0] + (0.03 if i % 2 else -0.03), at[1] + (0.02 if i % 2 else -0.02))
             for i in range(1, 14)]
    tool_in_out(a, "drill", at, 0.6, 2.05, shake)
    bur = [(0, "")]
    for i in range(40):
        bur.append((i * 0.06 + 0.03, "b" if i % 2 == 0 else ""))
    a.sprite("d_bur", *bur)
    a.alpha("decay", (0, 1), (0.8, 1), (1.9, 0))
    for i, p in enumerate(("debris1", "debris2", "debris3")):
        t0 = 0.75 + i * 0.35
        a.visible(p, (0, False), (t0, True), (t0 + 0.5, False))
        a.translate(p, (0, 0, 0), (t0, 0, 0, "out"), (t0 + 0.5, (i - 1) * 0.5, 0.55))
    sparkles(a, 2.2)

    # Step2: the needle comes to the gum under the tooth; the plunger goes in; the gum turns cool blue.
    a = start(f.anim("Step2", T, 1, "the needle comes to the gum under the tooth; the plunger goes in and the "
                                    "liquid goes down; the gum glows cool blue"), 2,
              needle_parts | {"hole", "numb", "bad"})
    at = grip_at(*numb)
    tool_in_out(a, "needle", at, 0.6, 2.2)
    a.translate("n_plunger", (0, 0, 0), (0.8, 0, 0, "smooth"), (1.9, PLUNGER_IN, 0))
    a.scale("n_liquid", (0, 1, 1), (0.8, 1, 1, "smooth"), (1.9, 0.06, 1))
    a.alpha("numb", (0, 0), (0.9, 0), (1.9, 1))

    # Step3: the filler smooths the filling into the hole; the hole fades under it; a twinkle.
    a = start(f.anim("Step3", T, 1, "the filler smooths the filling into the hole; the hole fades away and a "
                                    "shiny filling shows; twinkles"), 3,
              filler_parts | {"hole", "filled", "bad", "sparkle1", "sparkle2", "sparkle3"})
    at = grip_at(*cav)
    rub = [(0.6 + 0.15 * i, at[0] + (0.08 if i % 2 else -0.08), at[1]) for i in range(1, 10)]
    tool_in_out(a, "filler", at, 0.6, 2.1, rub)
    a.alpha("hole", (0, 1), (0.8, 1), (1.9, 0))
    a.scale("f_paste", (0, 1, 1), (0.7, 1, 1), (1.9, 0.3, 0.3))
    sparkles(a, 2.1)

    # Step4: the forceps grip the bad tooth, rock it left and right, and pull it up and away.
    a = start(f.anim("Step4", T, 1, "the forceps come down on the bad tooth and close; they rock it left, then "
                                    "right, and pull it up and away"), 4,
              clip_parts | {"filled", "bad"})
    at = grip_at(*sock)
    a.translate("clip", (0, at[0] + 1.6, at[1] + 0.6, "out"), (0.5, at[0], at[1]), (1.5, at[0], at[1], "in"),
                (2.3, at[0] + 0.5, at[1] + 1.3), (T, at[0] + 0.5, at[1] + 1.3))
    a.rotate("c_leverA", (0, 7), (0.5, 7, "out"), (0.7, 0))
    a.rotate("c_leverB", (0, -7), (0.5, -7, "out"), (0.7, 0))
    a.rotate("clip", (0, 0), (0.8, 0, "smooth"), (1.05, 12, "smooth"), (1.3, -12, "smooth"), (1.5, 0))
    a.translate("bad", (0, 0, 0), (1.5, 0, 0, "in"), (2.3, 0.5, 1.3))
    a.rotate("bad", (0, 0), (0.8, 0, "smooth"), (1.05, 12, "smooth"), (1.3, -12, "smooth"), (1.5, 0))
    a.alpha("bad", (0, 1), (2.1, 1), (2.5, 0))
    a.alpha("c_jawA", (0, 1), (2.1, 1), (2.5, 0))
    for p in clip_parts:
        a.alpha(p, (0, 1), (2.1, 1), (2.5, 0))

    # Step5: a new tooth drops into the gap; the gear turns and screws it down; twinkles and a tick.
    a = start(f.anim("Step5", T, 1, "a new tooth drops into the gap; the gear turns clockwise and screws it "
                                    "down; twinkles and a green tick"), 5,
              {"filled", "good", "gear", "sparkle1", "sparkle2", "sparkle3", "check"})
    a.translate("good", (0, 0.3, 1.6, "out"), (0.6, 0.2, 0.25), (1.0, 0.2, 0.25, "smooth"), (2.1, 0, 0))
    a.alpha("good", (0, 0), (0.2, 1))
    a.scale("gear", (0, 0, 0), (0.5, 0, 0, "out"), (0.8, 1, 1))
    a.rotate("gear", (0, 0), (1.0, 0, "smooth"), (2.1, -300))
    sparkles(a, 2.0)
    a.visible("check", (0, False), (2.3, True))
    a.scale("check", (0, 0, 0), (2.3, 0, 0, "out"), (2.6, 1.25, 1.25, "smooth"), (2.8, 1, 1), (T, 1, 1))
    return f.save()


def build(reg):
    for fn in (drill_pictures, needle_pictures, filler_pictures, clip_pictures):
        for res in fn():
            reg.add(res[0], res[1], res[2], fn.__name__.replace("_pictures", "") + " picture")
    for fn, what in ((drill, "the drill: Rotate, Drill, Static"), (needle, "the needle: Inject, Static"),
                     (filler, "the filler: Fill, Static"), (clip, "the clip: Clamp, Clamp2, Static")):
        reg.add(fn(), "-", "-", what)
    for res in mini_mouth():
        reg.add(res[0], res[1], res[2], "the step diagram's little mouth and its gum")
    reg.add(step_figure(), "-", "-", "the dentist's step diagram: Step1..Step5, 3 s each")
