"""The figures of the basketball-letters mini-game 投篮游戏: the shooter (Figures/BasketballPlayer, 豆丁 in a
sweatband, nine animations: "Idle", "YuBei", "JumpShot" for each of the three balls), the coach who
announces the goal (Figures/BasketballTips, "Talk" and "Idle") and the backboard with a face that winces
when a ball hits it (Figures/BasketballBoard, "Hit"), with the pictures they need beyond 豆丁's own."""

from artlib import *  # noqa: F401,F403
from figlib import Figure
from figures import face_keys, neg, rig

M = "Figures/Mascot/"
FP = "Figures/BasketballPlayer/"
FT = "Figures/BasketballTips/"
FB = "Figures/BasketballBoard/"
FD = "Figures/FoodDouding/"
BALLS = "Sprite/Basketball/"

# Where the shooter's ball leaves the right hand in "JumpShot" (0.3 s in), from the figure's origin at the
# feet; the scene puts "BallPoint" there.
RELEASE_T = 0.3
BALL_REST = (1.7, 0.62)       # the ball bone on "hop": under the right hand, dribbling
RELEASE = (1.25, 2.85)        # the ball at the release, the jump included
HOP_AT_RELEASE = 0.45
BALL_READY = (1.12, 2.45)     # over the right shoulder, on the raised hand
ARM_READY = 135               # the right arm's turn from its rest: nearly straight up
ARM_THROW = 130


def ball_offset(p, hop=0.0):
    """The ball bone's translate that puts the ball at `p` (figure space) with the hop at `hop`."""
    return p[0] - BALL_REST[0], p[1] - BALL_REST[1] - hop


# ============================================================================ pictures

def sweatband():
    s = Svg(240, 60)
    s.path("M10 40 Q120 6 230 40 L226 54 Q120 22 14 54 Z", fill=RED, stroke=INK, sw=7)
    s.path("M30 38 Q120 12 210 38", stroke=WHITE, sw=6)
    return s.save(FP + "sweatband")


def wristband():
    s = Svg(44, 40)
    s.rect(6, 6, 32, 28, rx=10, fill=RED, stroke=INK, sw=6)
    s.line(12, 20, 32, 20, stroke=WHITE, sw=5)
    return s.save(FP + "wristband")


def cap():
    """The coach's cap, peak to the right."""
    s = Svg(250, 120)
    s.path("M24 96 Q30 14 124 12 Q214 14 220 96 Z", fill=SKY_DEEP, stroke=INK, sw=8)
    s.path("M124 14 L124 96", stroke=BLUE_DARK, sw=6)
    s.path("M150 94 Q230 84 246 104 Q200 116 140 108 Z", fill=BLUE_DARK, stroke=INK, sw=7)
    s.circle(124, 14, 10, fill=YELLOW, stroke=INK, sw=5)
    s.path("M60 70 Q90 40 120 36", stroke="#a9d3f5", sw=8)
    return s.save(FT + "cap")


def whistle():
    s = Svg(90, 110)
    s.path("M44 4 Q20 30 40 62", stroke=INK, sw=5)
    s.path("M46 4 Q70 30 50 62", stroke=INK, sw=5)
    s.rect(22, 60, 50, 34, rx=16, fill=YELLOW, stroke=INK, sw=6)
    s.rect(62, 66, 24, 18, rx=6, fill=YELLOW, stroke=INK, sw=6)
    s.circle(40, 77, 7, fill=INK)
    return s.save(FT + "whistle")


def board():
    """The backboard as a plank seen a little from the front: white face, red frame, blue edge."""
    s = Svg(90, 260)
    face = [(20, 28), (80, 8), (80, 232), (20, 252)]
    s.path(rounded_poly([(8, 30), (22, 26), (22, 252), (8, 254)], 4), fill=BLUE_DARK, stroke=INK, sw=6)
    s.path(rounded_poly(face, 8), fill=WHITE, stroke=INK, sw=8)
    inner = [(32, 120), (70, 108), (70, 196), (32, 208)]
    s.path(rounded_poly(inner, 4), stroke=RED, sw=8)
    s.path("M30 44 L70 31", stroke=SKY_LIGHT, sw=8)
    return s.save(FB + "board")


def eye_small():
    s = Svg(30, 36)
    s.ellipse(15, 19, 11, 14, fill=INK)
    s.circle(19, 13, 4, fill=WHITE)
    return s.save(FB + "eye")


def mouth_small():
    out = []
    s = Svg(36, 20)
    s.path("M6 6 Q18 18 30 6", stroke=INK, sw=5)
    out.append(s.save(FB + "mouth"))
    s = Svg(36, 20)
    s.ellipse(18, 10, 8, 8, fill="#c8385a", stroke=INK, sw=4)
    out.append(s.save(FB + "mouth_o"))
    return out


def bump_stars():
    s = Svg(80, 70)
    for x, y, r in ((22, 40, 16), (50, 22, 14), (62, 50, 11)):
        star(s, x, y, r, fill=YELLOW, sw=4, shine=False)
    return s.save(FB + "stars")


# ============================================================================ the shooter

def player():
    f = Figure("BasketballPlayer",
               "豆丁 as the shooter of the basketball-letters game, in a red sweatband. Origin at the feet.\n"
               "Per ball (suffix \"\", \"2\", \"3\": the ball it holds): \"Idle\" dribbles (loops), \"YuBei\"\n"
               "lifts the ball over the right shoulder and holds it (once), \"JumpShot\" jumps and throws:\n"
               f"the ball leaves the hand {RELEASE_T} s in, at ({RELEASE[0]}, {RELEASE[1]}) from the origin, where\n"
               "the scene puts \"BallPoint\"; it lands and ends in the rest pose (once).")
    o = rig(f, "", M + "body", [0.5, 0], 1.26, 0.44)
    f.part("sweatband", "face", FP + "sweatband", o, y=0.82, scaleX=0.95, scaleY=0.95)
    f.part("wristbandR", "armR", FP + "wristband", o, x=0.62)
    f.bone("ball", "hop", x=BALL_REST[0], y=BALL_REST[1])
    f.part("ball", "ball", BALLS + "篮球1", o + 1,
           sprites={"2": BALLS + "篮球2", "3": BALLS + "篮球3"}, comment="the ball in the hands; hidden at the throw")
    for suffix in ("", "2", "3"):
        key = suffix  # the ball part's sprite key: "" is its own picture
        idle(f, suffix, key)
        ready(f, suffix, key)
        shot(f, suffix, key)
    return f.save()


def ball_keys(a, key, visible=True):
    a.sprite("ball", (0, key))
    a.visible("ball", (0, visible))


def idle(f, suffix, key):
    a = f.anim("Idle" + suffix, 1.2, 0, "dribbles the ball with the right hand, twice a loop")
    ball_keys(a, key)
    a.translate("ball", (0, 0, 0, "in"), (0.3, 0, -0.3, "out"), (0.6, 0, 0, "in"), (0.9, 0, -0.3, "out"), (1.2, 0, 0))
    a.rotate("armR", (0, 25, "in"), (0.3, 0, "out"), (0.6, 25, "in"), (0.9, 0, "out"), (1.2, 25))
    a.rotate("armL", (0, 0, "smooth"), (0.6, 8, "smooth"), (1.2, 0))
    a.scale("body", (0, 1, 1, "smooth"), (0.3, 1.02, 0.97, "smooth"), (0.6, 1, 1, "smooth"), (0.9, 1.02, 0.97, "smooth"),
            (1.2, 1, 1))
    a.sprite("eyeL", (0, ""), (0.9, "blink"), (1.0, ""))
    a.sprite("eyeR", (0, ""), (0.9, "blink"), (1.0, ""))


def ready(f, suffix, key):
    a = f.anim("YuBei" + suffix, 0.35, 1, "lifts the ball over the right shoulder and holds it there")
    ball_keys(a, key)
    up = ball_offset(BALL_READY)
    a.translate("ball", (0, 0, 0, "out"), (0.35, up[0], up[1]))
    a.rotate("armR", (0, 25, "out"), (0.35, ARM_READY))
    a.rotate("armL", (0, 0, "out"), (0.35, -70))
    a.scale("body", (0, 1, 1, "out"), (0.35, 1.04, 0.95))
    a.sprite("mouth", (0, "open"))


def shot(f, suffix, key):
    t = RELEASE_T
    a = f.anim("JumpShot" + suffix, 0.9, 1,
               f"crouches, jumps and throws: the ball leaves the hand at {t} s; lands and ends at rest")
    ball_keys(a, key)
    a.visible("ball", (0, True), (t, False), (0.9, True))
    up = ball_offset(BALL_READY)
    throw = ball_offset(RELEASE, HOP_AT_RELEASE)
    a.translate("ball", (0, up[0], up[1], "in"), (0.12, up[0], up[1] - 0.1, "out"), (t, throw[0], throw[1]),
                (0.89, throw[0], throw[1]), (0.9, 0, 0))
    a.translate("hop", (0, 0, 0, "out"), (0.12, 0, 0, "out"), (t, 0, HOP_AT_RELEASE, "out"), (0.45, 0, 0.52, "in"),
                (0.66, 0, 0), (0.9, 0, 0))
    a.scale("body", (0, 1.04, 0.95, "out"), (0.12, 1.12, 0.86, "smooth"), (0.24, 0.92, 1.12, "smooth"),
            (0.45, 1, 1, "in"), (0.66, 1.14, 0.86, "out"), (0.8, 0.98, 1.03, "smooth"), (0.9, 1, 1))
    a.scale("shadow", (0.12, 1, 1, "out"), (0.45, 0.7, 0.7, "in"), (0.66, 1, 1))
    a.rotate("armR", (0, ARM_READY, "out"), (0.12, ARM_READY - 10, "out"), (t, ARM_THROW, "out"), (0.5, 95, "smooth"),
             (0.9, 25))
    a.rotate("armL", (0, -70, "out"), (0.12, -60, "out"), (t, -95, "smooth"), (0.6, -40, "smooth"), (0.9, 0))
    a.sprite("mouth", (0, "open"), (t, "laugh"), (0.86, ""))
    a.sprite("eyeL", (0, ""), (t, "happy"), (0.86, ""))
    a.sprite("eyeR", (0, ""), (t, "happy"), (0.86, ""))


# ============================================================================ the coach

def tips():
    f = Figure("BasketballTips",
               "The coach who announces each level's goal: 豆丁 in a blue cap with a whistle. Origin at the feet.\n"
               "\"Talk\" (2 s, once): talks and points at the speech bubble; \"Idle\" (2 s, loops): breathes and blinks.")
    o = rig(f, "", M + "body", [0.5, 0], 1.26, 0.44)
    f.part("cap", "face", FT + "cap", o, x=0.1, y=0.86)
    f.part("whistle", "body", FT + "whistle", o, x=-0.35, y=0.42, scaleX=0.8, scaleY=0.8)
    a = f.anim("Talk", 2.0, 1, "talks, the right arm pointing at the bubble; ends in the rest pose")
    a.rotate("armR", (0, 0, "out"), (0.3, 95, "smooth"), (0.7, 80, "smooth"), (1.1, 100, "smooth"), (1.5, 85, "smooth"),
             (2.0, 0))
    a.rotate("armL", (0, 0, "smooth"), (0.5, -12, "smooth"), (1.0, 0, "smooth"), (1.5, -12, "smooth"), (2.0, 0))
    a.rotate("body", (0, 0, "smooth"), (0.5, -3, "smooth"), (1.0, 3, "smooth"), (1.5, -3, "smooth"), (2.0, 0))
    a.translate("hop", (0, 0, 0, "out"), (0.15, 0, 0.15, "in"), (0.3, 0, 0))
    a.sprite("mouth", *[(0.2 * i, "open" if i % 2 == 0 else "") for i in range(9)], (1.8, "laugh"), (2.0, ""))
    a.sprite("eyeL", (0, ""), (1.7, "happy"), (2.0, ""))
    a.sprite("eyeR", (0, ""), (1.7, "happy"), (2.0, ""))
    b = f.anim("Idle", 2.0, 0, "breathes and blinks")
    b.scale("body", (0, 1, 1, "smooth"), (1.0, 0.985, 1.03, "smooth"), (2.0, 1, 1))
    b.rotate("armL", (0, 0, "smooth"), (1.0, -7, "smooth"), (2.0, 0))
    b.rotate("armR", (0, 0, "smooth"), (1.0, 7, "smooth"), (2.0, 0))
    b.sprite("eyeL", (0, ""), (1.5, "blink"), (1.62, ""))
    b.sprite("eyeR", (0, ""), (1.5, "blink"), (1.62, ""))
    return f.save()


# ============================================================================ the backboard

def backboard():
    f = Figure("BasketballBoard",
               "The backboard of the basket, with a face. Origin at the board's centre. \"Hit\" (0.6 s, once):\n"
               "a ball hit it: it wobbles, squeezes its eyes and stars pop; it ends in the rest pose.")
    f.bone("board")
    f.bone("face", "board", x=0.02, y=0.62)
    f.part("board", "board", FB + "board", 0)
    f.part("eyeL", "face", FB + "eye", 1, x=-0.12, y=0.08,
           sprites={"squeeze": FD + "eye_squeeze_l"})
    f.part("eyeR", "face", FB + "eye", 1, x=0.14, y=0.02,
           sprites={"squeeze": FD + "eye_squeeze_r"})
    f.part("mouth", "face", FB + "mouth", 1, x=0.02, y=-0.2, sprites={"o": FB + "mouth_o"})
    f.part("stars", "face", FB + "stars", 2, x=0.3, y=0.42, visible=False)
    a = f.anim("Hit", 0.6, 1, "wobbles and winces; the stars pop")
    a.rotate("board", (0, 0, "out"), (0.08, -7, "smooth"), (0.22, 5, "smooth"), (0.36, -3, "smooth"), (0.5, 1, "smooth"),
             (0.6, 0))
    a.scale("board", (0, 1, 1, "out"), (0.08, 0.9, 1.05, "smooth"), (0.24, 1.04, 0.98, "smooth"), (0.6, 1, 1))
    a.sprite("eyeL", (0, "squeeze"), (0.5, ""))
    a.sprite("eyeR", (0, "squeeze"), (0.5, ""))
    a.sprite("mouth", (0, "o"), (0.5, ""))
    a.visible("stars", (0, True), (0.5, False))
    a.scale("face", (0, 1, 1, "out"), (0.1, 1.15, 1.15, "smooth"), (0.3, 1, 1))
    return f.save()


def build(reg):
    pictures = [sweatband(), wristband(), cap(), whistle(), board(), eye_small(), *mouth_small(), bump_stars()]
    for res, w, h in pictures:
        reg.add(res, w, h, "figure picture")
    for res in (player(), tips(), backboard()):
        reg.add(res, 0, 0, "figure")
