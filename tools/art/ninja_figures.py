"""The figures of the ninja mini-game 忍者小游戏: the ninja (Figures/Ninja: Run, Idle, Die), the cannon's
barrel (Figures/NinjaCannon: Shoot), the versus banner (Figures/NinjaVersus: NinjiaVsSushi, NinjiaVsCatBomb,
NinjiaVsCannon), ready-go in both languages (Figures/NinjaReadyGoCN, NinjaReadyGoEN: ReadyGo) and the
pause panel's meditating ninja (Figures/NinjaPause: Idle)."""

import math

from artlib import *  # noqa: F401,F403
from figlib import Figure
import langsprites
import ninja_art as na

NJ = "Figures/Ninja/"
NC = "Figures/NinjaCannon/"
NV = "Figures/NinjaVersus/"
NP = "Figures/NinjaPause/"


# ================================================================================================ ninja

def ninja_pics():
    out = []
    s = Svg(150, 170)
    na.body_shape(s, 0, 0)
    out.append(s.save(NJ + "body"))
    # eyes in the slit, looking left; blinking, shut (resting) and dizzy (hit)
    s = Svg(90, 40)
    for x in (26, 64):
        s.ellipse(x, 21, 9, 12, fill=INK)
        s.circle(x - 3, 16, 3.4, fill=WHITE)
    out.append(s.save(NJ + "eyes"))
    s = Svg(90, 40)
    for x in (26, 64):
        s.path(f"M{x - 10} 22 Q{x} 27 {x + 10} 22", stroke=INK, sw=5.5)
    out.append(s.save(NJ + "eyes_blink"))
    s = Svg(90, 40)
    for x in (26, 64):
        s.path(arc_path(x, 16, 10, 30, 150), stroke=INK, sw=5.5)
    out.append(s.save(NJ + "eyes_closed"))
    s = Svg(90, 40)
    for x in (26, 64):
        s.path(f"M{x - 8} 12 L{x + 8} 30 M{x + 8} 12 L{x - 8} 30", stroke=INK, sw=5.5)
    out.append(s.save(NJ + "eyes_dizzy"))
    # a root as a leg, in a navy boot; its top is the hip
    s = Svg(46, 92)
    s.path("M6 4 L40 4 Q44 48 34 80 Q23 92 12 80 Q2 48 6 4 Z", fill=WHITE, stroke=INK, sw=7)
    s.path("M8 56 Q23 64 38 56 L34 80 Q23 92 12 80 Z", fill=na.NAVY, stroke=INK, sw=6)
    out.append(s.save(NJ + "leg"))
    s = Svg(46, 46)
    s.circle(23, 23, 17, fill=WHITE, stroke=INK, sw=7)
    s.path(arc_path(23, 23, 17, 120, 240), stroke=na.NAVY, sw=7)
    out.append(s.save(NJ + "arm"))
    # the headband's tails, from the knot at the left
    s = Svg(124, 72)
    s.path("M8 34 Q40 18 78 10 Q96 8 116 16 Q90 22 70 30 Q40 38 8 40 Z", fill=na.BAND, stroke=INK, sw=6)
    s.path("M8 38 Q40 44 70 56 Q88 64 104 70 Q82 70 62 64 Q34 54 8 44 Z", fill=na.BAND_DARK, stroke=INK, sw=6)
    s.circle(12, 38, 11, fill=na.BAND, stroke=INK, sw=6)
    out.append(s.save(NJ + "band"))
    return out


def ninja():
    ninja_pics()
    f = Figure("Ninja", "The ninja of the ninja mini-game: a tooth in a navy hood with a red headband, its roots as legs.\n"
               "2.6 units tall (the game shows it at half size), facing left; the origin is the middle of its\n"
               "box, the feet reach 1.3 below. \"Idle\" and \"Run\" loop, \"Die\" plays once.")
    f.bone("root")
    f.bone("body", "root", y=0.3)
    f.bone("band", "body", x=0.72, y=0.37)
    f.bone("eyes", "body", x=-0.14, y=0.08)
    f.bone("legL", "root", x=-0.3, y=-0.45)
    f.bone("legR", "root", x=0.28, y=-0.45)
    f.bone("armL", "root", x=-0.8, y=-0.05)
    f.bone("armR", "root", x=0.78, y=0.0)
    f.part("band", "band", NJ + "band", 0, pivot=[0.06, 0.47])
    f.part("legR", "legR", NJ + "leg", 1, pivot=[0.5, 0.96])
    f.part("armR", "armR", NJ + "arm", 2)
    f.part("body", "body", NJ + "body", 3)
    f.part("eyes", "eyes", NJ + "eyes", 4,
           sprites={"blink": NJ + "eyes_blink", "closed": NJ + "eyes_closed", "dizzy": NJ + "eyes_dizzy"})
    f.part("legL", "legL", NJ + "leg", 5, pivot=[0.5, 0.96])
    f.part("armL", "armL", NJ + "arm", 6)

    a = f.anim("Idle", 1.2, 0, "standing ready: a small bob, the headband sways, one blink; loops")
    a.translate("body", (0, 0, 0, "smooth"), (0.6, 0, 0.05, "smooth"), (1.2, 0, 0))
    a.translate("armL", (0, 0, 0, "smooth"), (0.6, 0, 0.04, "smooth"), (1.2, 0, 0))
    a.translate("armR", (0, 0, 0, "smooth"), (0.6, 0, 0.04, "smooth"), (1.2, 0, 0))
    a.rotate("band", (0, 0, "smooth"), (0.6, 10, "smooth"), (1.2, 0))
    a.sprite("eyes", (0, ""), (0.95, "blink"), (1.07, ""))

    a = f.anim("Run", 0.4, 0, "running: the legs swing in turn, the body bobs, the headband flies; loops")
    a.rotate("legL", (0, 0, "smooth"), (0.1, 32, "smooth"), (0.2, 0, "smooth"), (0.3, -32, "smooth"), (0.4, 0))
    a.rotate("legR", (0, 0, "smooth"), (0.1, -32, "smooth"), (0.2, 0, "smooth"), (0.3, 32, "smooth"), (0.4, 0))
    a.translate("body", (0, 0, 0, "smooth"), (0.1, 0, 0.07, "smooth"), (0.2, 0, 0, "smooth"),
                (0.3, 0, 0.07, "smooth"), (0.4, 0, 0))
    a.translate("armL", (0, 0, 0, "smooth"), (0.1, 0.12, 0.05, "smooth"), (0.2, 0, 0, "smooth"),
                (0.3, -0.12, 0.05, "smooth"), (0.4, 0, 0))
    a.translate("armR", (0, 0, 0, "smooth"), (0.1, -0.12, 0.05, "smooth"), (0.2, 0, 0, "smooth"),
                (0.3, 0.12, 0.05, "smooth"), (0.4, 0, 0))
    a.rotate("band", (0, -14, "smooth"), (0.2, 14, "smooth"), (0.4, -14))

    a = f.anim("Die", 1.0, 1, "hit: dizzy eyes, the arms fly up, the body squashes and springs back")
    a.sprite("eyes", (0, "dizzy"))
    a.translate("armL", (0, 0, 0, "out"), (0.25, -0.2, 0.7), (1.0, -0.2, 0.7))
    a.translate("armR", (0, 0, 0, "out"), (0.25, 0.2, 0.7), (1.0, 0.2, 0.7))
    a.scale("body", (0, 1, 1, "out"), (0.15, 1.18, 0.84, "smooth"), (0.4, 0.94, 1.06, "smooth"), (0.7, 1, 1))
    a.rotate("band", (0, 0, "out"), (0.3, 50, "smooth"), (1.0, 30))
    a.rotate("legL", (0, 0, "out"), (0.3, 25))
    a.rotate("legR", (0, 0, "out"), (0.3, -25))
    return f.save()


# =============================================================================================== cannon

def cannon_pics():
    out = []
    # the barrel points right (its right axis is the aim); the trunnion at 30% of its length
    s = Svg(140, 80)
    s.path(rounded_poly([(10, 22), (112, 12), (112, 68), (10, 58)], 16), fill="#5a6b8c", stroke=INK, sw=8)
    s.rect(106, 6, 26, 68, rx=9, fill="#44536f", stroke=INK, sw=7)
    s.ellipse(124, 40, 6, 22, fill=INK_DARK)
    s.rect(40, 16, 14, 48, rx=5, fill=YELLOW, stroke=INK, sw=5)
    s.circle(42, 40, 9, fill="#44536f")
    s.path("M20 30 Q60 22 100 22", stroke="#8e9bb8", sw=6)
    out.append(s.save(NC + "barrel"))
    s = Svg(90, 90)
    s.path(rounded_poly(star_points(45, 45, 42, 18, 7, 0), 4), fill=YELLOW, stroke=ORANGE_DARK, sw=5)
    s.circle(45, 45, 14, fill=WHITE)
    out.append(s.save(NC + "flash"))
    return out


def cannon():
    cannon_pics()
    f = Figure("NinjaCannon", "The barrel of a cannon of the ninja mini-game, pointing right (the cannon turns its right axis to\n"
               "its aim point). 1.4 units long; the origin is its trunnion, the muzzle 1 unit to the right.\n"
               "\"Shoot\" (0.35 s) kicks the barrel back and flashes at the muzzle.")
    f.bone("root")
    f.bone("barrel", "root")
    f.bone("flash", "barrel", x=1.15)
    f.part("barrel", "barrel", NC + "barrel", 0, pivot=[0.3, 0.5])
    f.part("flash", "flash", NC + "flash", 1, visible=False)
    a = f.anim("Shoot", 0.35, 1, "a shot: the barrel kicks back and returns, the flash pops")
    a.translate("barrel", (0, 0, 0, "out"), (0.05, -0.2, 0, "smooth"), (0.35, 0, 0))
    a.visible("flash", (0, True), (0.16, False))
    a.scale("flash", (0, 0.5, 0.5, "out"), (0.12, 1.3, 1.3))
    return f.save()


# ============================================================================================== versus

def versus_pics():
    out = []
    s = Svg(1100, 460)
    s.path("M0 30 L640 30 L460 430 L0 430 Z", fill=na.NAVY, stroke=INK, sw=10)
    s.path("M640 30 L1100 30 L1100 430 L460 430 Z", fill=RED, stroke=INK, sw=10)
    s.path("M620 30 L660 30 L480 430 L440 430 Z", fill=WHITE)
    for x, y, r in ((80, 90, 14), (200, 380, 10), (330, 70, 8), (980, 380, 14), (860, 80, 10), (1040, 130, 8)):
        sparkle(s, x, y, r * 1.8, fill=YELLOW_LIGHT)
    out.append(s.save(NV + "band"))
    s = Svg(340, 340)
    s.circle(170, 170, 160, fill=SKY_LIGHT, stroke=INK, sw=10)
    na.ninja_tooth(s, 170, 160, 1.25, facing=1)
    na.throwing_star(s, 270, 250, 40)
    out.append(s.save(NV + "ninja"))
    s = Svg(320, 240)
    langsprites.colorful_words(s, "VS", 160, 176, 190, 300, colors=[YELLOW, YELLOW_LIGHT])
    out.append(s.save(NV + "vs"))
    s = Svg(340, 340)
    s.circle(170, 170, 160, fill=PINK_LIGHT, stroke=INK, sw=10)
    s.raw('<g transform="translate(60 60) scale(2.9)">')
    s.circle(38, 38, 34, fill=na.NORI, stroke=INK, sw=4)
    s.circle(38, 38, 25, fill=na.RICE)
    s.circle(38, 38, 13, fill=na.SALMON, stroke=na.SALMON_DARK, sw=2)
    s.path("M26 30 L35 33 M50 30 L41 33", stroke=INK, sw=2.4)
    s.circle(32, 37, 2.6, fill=INK)
    s.circle(44, 37, 2.6, fill=INK)
    s.path("M33 45 Q38 41 43 45", stroke=INK, sw=2.2)
    s.raw("</g>")
    out.append(s.save(NV + "sushi"))
    s = Svg(340, 340)
    s.circle(170, 170, 160, fill="#e4dafa", stroke=INK, sw=10)
    s.raw('<g transform="translate(40 30) scale(0.72)">')
    na.cat_bomb_body(s, details=True)
    s.raw("</g>")
    out.append(s.save(NV + "catbomb"))
    s = Svg(340, 340)
    s.circle(170, 170, 160, fill="#ffe0c2", stroke=INK, sw=10)
    s.raw('<g transform="scale(-1 1) translate(-340 0)">')
    na.cannon_icon(s, 176, 160, 1.9)
    s.raw("</g>")
    out.append(s.save(NV + "cannon"))
    return out


def versus():
    versus_pics()
    f = Figure("NinjaVersus", "The versus banner before a level, drawn on the canvas (100 reference units a unit): the ninja\n"
               "slides in from the left, the enemy from the right, VS pops between them. 11 units wide; the origin\n"
               "is its middle. Nothing shows at rest; each animation (1.9 s, once) shows its enemy.")
    f.bone("root")
    f.bone("band", "root")
    f.bone("left", "root", x=-2.7, y=0.1)
    f.bone("right", "root", x=2.7, y=-0.1)
    f.bone("vs", "root", y=0.05)
    f.part("band", "band", NV + "band", 0, visible=False)
    f.part("ninja", "left", NV + "ninja", 1, visible=False)
    enemies = (("sushi", "NinjiaVsSushi"), ("catbomb", "NinjiaVsCatBomb"), ("cannon", "NinjiaVsCannon"))
    for name, _ in enemies:
        f.part(name, "right", NV + name, 1, visible=False)
    f.part("vs", "vs", NV + "vs", 2, visible=False)
    for shown, anim in enemies:
        a = f.anim(anim, 1.9, 1, f"the ninja against the {shown}: in, VS, a beat, out")
        for part in ("band", "ninja", "vs", shown):
            a.visible(part, (0, True))
            a.alpha(part, (0, 1), (1.6, 1), (1.9, 0))
        for other, _ in enemies:
            if other != shown:
                a.visible(other, (0, False))
        a.scale("band", (0, 0.1, 1, "out"), (0.25, 1, 1))
        a.translate("left", (0, -7, 0), (0.1, -7, 0, "out"), (0.4, 0.3, 0, "smooth"), (0.5, 0, 0), (1.6, 0.15, 0))
        a.translate("right", (0, 7, 0), (0.1, 7, 0, "out"), (0.4, -0.3, 0, "smooth"), (0.5, 0, 0), (1.6, -0.15, 0))
        a.scale("vs", (0, 0, 0), (0.4, 0, 0, "out"), (0.55, 1.4, 1.4, "smooth"), (0.7, 1, 1), (1.3, 1.05, 1.05),
                (1.6, 1, 1))
        a.rotate("vs", (0.4, -15, "out"), (0.7, 0))
    return f.save()


# ============================================================================================= ready-go

def ready_go(lang):
    folder = "LanguageLocalization/Sprites/" + ("CNSprite" if lang == "cn" else "ENGSprite") + "/Ninja/"
    name = "NinjaReadyGo" + ("CN" if lang == "cn" else "EN")
    f = Figure(name, "Ready-go before a level, drawn on the canvas (100 reference units a unit), in " +
               ("Chinese" if lang == "cn" else "English") + ": the first word pops in,\n"
               "the second takes its place at 0.74 s (the game pops the whole figure then). Nothing shows at\n"
               "rest; \"ReadyGo\" plays once (1.5 s).")
    f.bone("root")
    f.bone("ready", "root")
    f.bone("go", "root")
    f.part("ready", "ready", folder + "准备", 0, visible=False)
    f.part("go", "go", folder + "开始", 1, visible=False)
    a = f.anim("ReadyGo", 1.5, 1, "the first word pops and holds, the second replaces it and fades at the end")
    a.visible("ready", (0, True), (0.72, False))
    a.scale("ready", (0, 0.3, 0.3, "out"), (0.18, 1.12, 1.12, "smooth"), (0.3, 1, 1))
    a.visible("go", (0, False), (0.74, True))
    a.alpha("go", (0, 1), (1.25, 1), (1.5, 0))
    return f.save()


# ============================================================================================== pause

def pause_pics():
    out = []
    s = Svg(190, 70)
    s.ellipse(95, 40, 88, 26, fill=na.NAVY, stroke=INK, sw=8)
    for x in (52, 138):
        s.ellipse(x, 36, 34, 18, fill=WHITE, stroke=INK, sw=7)
    out.append(s.save(NP + "legs"))
    s = Svg(60, 64)
    langsprites.words(s, "Z", 30, 54, 60, 56, fill=SKY_DEEP, outline=WHITE, ow=10)
    out.append(s.save(NP + "z"))
    return out


def pause():
    pause_pics()
    f = Figure("NinjaPause", "The pause panel's ninja, drawn on the canvas (100 reference units a unit): it floats over the\n"
               "board with its eyes shut while little Z's rise. About 2.6 units tall; the origin is the middle of\n"
               "its body. \"Idle\" (2.4 s) loops.")
    f.bone("root")
    f.bone("float", "root")
    f.bone("legs", "float", y=-0.92)
    f.bone("body", "float", y=0)
    f.bone("eyes", "body", x=0, y=0.08)
    f.bone("band", "body", x=0.72, y=0.37)
    f.bone("armL", "float", x=-0.62, y=-0.5)
    f.bone("armR", "float", x=0.62, y=-0.5)
    f.bone("z1", "root", x=0.95, y=0.9)
    f.bone("z2", "root", x=1.25, y=1.35)
    f.part("band", "band", NJ + "band", 0, pivot=[0.06, 0.47])
    f.part("legs", "legs", NP + "legs", 1)
    f.part("body", "body", NJ + "body", 2)
    f.part("eyes", "eyes", NJ + "eyes_closed", 3)
    f.part("armL", "armL", NJ + "arm", 4)
    f.part("armR", "armR", NJ + "arm", 4)
    f.part("z1", "z1", NP + "z", 5, scaleX=0.7, scaleY=0.7)
    f.part("z2", "z2", NP + "z", 5)
    a = f.anim("Idle", 2.4, 0, "resting: the ninja floats up and down, the headband drifts, two Z's rise and fade; loops")
    a.translate("float", (0, 0, 0, "smooth"), (1.2, 0, 0.14, "smooth"), (2.4, 0, 0))
    a.rotate("band", (0, -6, "smooth"), (1.2, 8, "smooth"), (2.4, -6))
    a.translate("z1", (0, 0, 0), (1.2, 0.2, 0.4), (1.21, 0, 0), (2.4, 0.2, 0.4))
    a.alpha("z1", (0, 0), (0.3, 1), (1.1, 0), (1.21, 0), (1.5, 1), (2.3, 0), (2.4, 0))
    a.translate("z2", (0, 0.1, -0.2), (1.2, 0.3, 0.25), (2.4, 0.1, -0.2))
    a.alpha("z2", (0, 0.8), (0.7, 0), (1.2, 0), (1.7, 1), (2.4, 0.8))
    return f.save()


def build(reg):
    for fn, what in ((ninja, "the ninja: Idle, Run, Die"), (cannon, "a cannon's barrel: Shoot"),
                     (versus, "the versus banner: NinjiaVsSushi, NinjiaVsCatBomb, NinjiaVsCannon"),
                     (lambda: ready_go("cn"), "ready-go in Chinese: ReadyGo"),
                     (lambda: ready_go("en"), "ready-go in English: ReadyGo"),
                     (pause, "the pause panel's ninja: Idle")):
        res = fn()
        reg.add(res, "-", "-", what)
