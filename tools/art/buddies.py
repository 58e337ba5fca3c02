"""Pictures of 豆丁's friends, who appear in the intro cartoon and the level finales (Figures/Buddies/),
and of the cartoon's stage (Figures/Intro/). The friends wear 豆丁's own eyes, mouths, cheeks, arms and
shoes (Figures/Mascot/...), so they read as one family; only their bodies and props are drawn here."""

from artlib import *  # noqa: F401,F403
from entrance import TOOTH

FB = "Figures/Buddies/"
FI = "Figures/Intro/"
S = OUTLINE_FIG


def brush_body():
    """A toothbrush standing on its handle; bristles on top like hair. Bottom centre is the pivot."""
    w, h = 190, 290
    s = Svg(w, h)
    cx = w / 2
    # handle (the body, where the face goes)
    s.rect(cx - 62, 96, 124, 186, rx=54, fill=BLUE_DARK)
    s.rect(cx - 62, 90, 124, 186, rx=54, fill=SKY_DEEP, stroke=INK, sw=S)
    s.path(f"M{cx - 38} 130 Q{cx - 40} 112 {cx - 22} 108", stroke="#a9d3f5", sw=10)
    s.rect(cx - 40, 236, 80, 18, rx=9, fill="#a9d3f5")
    # neck and head
    s.rect(cx - 22, 66, 44, 36, rx=10, fill=SKY_DEEP, stroke=INK, sw=S)
    s.rect(cx - 74, 48, 148, 30, rx=14, fill=SKY_DEEP, stroke=INK, sw=S)
    # bristles: three tufts, white with mint tips
    for i, x in enumerate((cx - 48, cx, cx + 48)):
        s.rect(x - 21, 8, 42, 48, rx=14, fill=WHITE, stroke=INK, sw=8)
        s.rect(x - 13, 14, 26, 14, rx=7, fill="#9ff0d6" if i != 1 else PINK_LIGHT)
    return s.save(FB + "brush")


def paste_body():
    """A toothpaste tube standing on its crimped end, cap on top."""
    w, h = 190, 290
    s = Svg(w, h)
    cx = w / 2
    tube = (f"M{cx - 70} 262 L{cx - 80} 110 Q{cx - 80} 74 {cx - 40} 64 L{cx + 40} 64 Q{cx + 80} 74 {cx + 80} 110 "
            f"L{cx + 70} 262 Z")
    s.path(tube, fill=TOOTH_SHADE, stroke=INK, sw=S)
    s.path(f"M{cx - 62} 250 L{cx - 70} 114 Q{cx - 70} 84 {cx - 38} 76 L{cx + 38} 76 Q{cx + 66} 84 {cx + 66} 114 "
           f"L{cx + 58} 250 Z", fill=WHITE)
    s.path(tube, stroke=INK, sw=S)
    # a red band with a white stripe, low on the tube
    s.path(f"M{cx - 76} 196 L{cx + 76} 196 L{cx + 73} 236 L{cx - 73} 236 Z", fill=RED, stroke=INK, sw=8)
    s.path(f"M{cx - 74} 212 L{cx + 74} 212", stroke=WHITE, sw=8, cap="butt")
    # crimped end
    s.rect(cx - 80, 256, 160, 28, rx=8, fill=GREY_LIGHT, stroke=INK, sw=8)
    for x in range(-60, 70, 20):
        s.line(cx + x, 262, cx + x, 278, stroke=GREY_DARK, sw=5)
    # cap
    s.rect(cx - 30, 10, 60, 60, rx=14, fill=GRASS, stroke=INK, sw=S)
    for x in (-14, 0, 14):
        s.line(cx + x, 22, cx + x, 56, stroke=GRASS_DARK, sw=5)
    s.path(f"M{cx - 52} 122 Q{cx - 52} 98 {cx - 30} 94", stroke=WHITE, sw=10)
    return s.save(FB + "paste")


def apple_body():
    w, h = 250, 230
    s = Svg(w, h)
    cx = w / 2
    d = (f"M{cx} 40 C{cx - 30} 10 {cx - 118} 14 {cx - 116} 100 C{cx - 114} 176 {cx - 60} 226 {cx} 206 "
         f"C{cx + 60} 226 {cx + 114} 176 {cx + 116} 100 C{cx + 118} 14 {cx + 30} 10 {cx} 40 Z")
    s.path(d, fill=RED_DARK)
    inner = Svg(1, 1)
    inner.path(d, fill=RED)
    s.group(inner, transform=f"translate({num(cx * 0.06)} {num(-4)}) scale(0.94 0.98)")
    s.path(d, stroke=INK, sw=S)
    s.path(f"M{cx - 82} 80 Q{cx - 80} 50 {cx - 54} 42", stroke=WHITE, sw=14)
    s.circle(cx - 88, 104, 7, fill=WHITE)
    s.path(f"M{cx - 10} 40 Q{cx} 46 {cx + 10} 40", stroke=INK, sw=8)
    return s.save(FB + "apple")


def apple_leaf():
    s = Svg(120, 90)
    s.path("M18 82 Q22 50 14 14", stroke=BROWN, sw=12 + 2 * 7)
    s.path("M18 82 Q22 50 14 14", stroke=INK, sw=12 + 12)
    s.path("M18 82 Q22 50 14 14", stroke=BROWN, sw=12)
    s.path("M24 44 Q56 6 108 22 Q88 70 24 44 Z", fill=GRASS, stroke=INK, sw=8)
    s.path("M34 42 Q66 30 92 28", stroke=GRASS_DARK, sw=5)
    return s.save(FB + "apple_leaf")


def block(name, face, dark, light, w, h):
    s = Svg(w + 16, h + 24)
    shadowed_rect(s, 8, 8, w, h, 22, face, dark, None, sw=S, drop=10)
    s.rect(26, 22, w * 0.45, 14, rx=7, fill=light)
    s.circle(w - 12, h - 10, 8, fill=dark)
    return s.save(FB + name)


def mirror_head():
    s = Svg(220, 220)
    c = 110
    s.circle(c, c, 100, fill=GREY, stroke=INK, sw=S)
    s.circle(c, c, 80, fill=SKY_LIGHT, stroke=INK, sw=8)
    s.path(arc_path(c, c, 62, 200, 250), stroke=WHITE, sw=14)
    s.circle(c + 50, c - 50, 7, fill=WHITE)
    return s.save(FB + "mirror_head")


def mirror_handle():
    s = Svg(60, 190)
    s.rect(14, 8, 32, 176, rx=16, fill=GREY, stroke=INK, sw=S)
    for y in (110, 130, 150):
        s.line(20, y, 40, y, stroke=GREY_DARK, sw=5)
    s.line(24, 24, 24, 90, stroke=WHITE, sw=6)
    return s.save(FB + "mirror_handle")


def bow():
    s = Svg(140, 84)
    s.path("M70 42 Q30 0 14 24 Q4 46 20 64 Q36 80 70 42 Z", fill=PINK, stroke=INK, sw=8)
    s.path("M70 42 Q110 0 126 24 Q136 46 120 64 Q104 80 70 42 Z", fill=PINK, stroke=INK, sw=8)
    s.path("M28 30 Q36 22 46 28", stroke=PINK_LIGHT, sw=6)
    s.circle(70, 42, 15, fill=PINK_DARK, stroke=INK, sw=7)
    return s.save(FB + "bow")


def bubble():
    s = Svg(70, 70)
    s.circle(35, 35, 28, fill=WHITE, stroke=SKY_DEEP, sw=6)
    s.path(arc_path(35, 35, 17, 200, 260), stroke=SKY, sw=6)
    return s.save(FB + "bubble")


def star_pic():
    s = Svg(96, 96)
    star(s, 48, 50, 42, sw=8)
    return s.save(FB + "star")


def sparkle_pic():
    s = Svg(80, 80)
    sparkle(s, 40, 40, 36, fill=YELLOW, stroke=INK, sw=6)
    return s.save(FB + "sparkle")


def heart():
    s = Svg(80, 74)
    s.path("M40 66 C4 42 4 14 22 10 C32 8 38 14 40 22 C42 14 48 8 58 10 C76 14 76 42 40 66 Z",
           fill=PINK, stroke=INK, sw=7)
    s.path("M20 24 Q22 16 30 16", stroke=PINK_LIGHT, sw=5)
    return s.save(FB + "heart")


# ---- the intro cartoon's stage ----

def stage_backdrop():
    W, H = 1920, 1080
    s = Svg(W, H)
    s.rect(0, 0, W, H, fill=SKY)
    s.ellipse(960, 900, 1400, 520, fill=SKY_MID)
    for x, y, k in ((330, 300, 0.9), (1600, 260, 1.0), (980, 150, 0.6)):
        cloud(s, x, y, k)
    # stage floor
    s.rect(-20, 820, W + 40, 300, fill="#f3dca6", stroke=INK, sw=10)
    s.rect(-20, 820, W + 40, 40, fill="#e6c27a", stroke=INK, sw=10)
    for x in range(-40, W + 80, 160):
        s.line(x, 860, x - 60, 1080, stroke="#e6c27a", sw=8)
    return s.save(FI + "backdrop")


def curtain(name, side):
    """One half of the red stage curtain, 1000 x 1080, gathered towards the middle of the stage."""
    W, H = 1000, 1080
    s = Svg(W, H)
    folds = 6
    fw = W / folds
    for i in range(folds):
        x0 = i * fw
        s.rect(x0 - 2, 0, fw + 4, H, fill=RED if i % 2 == 0 else "#f25a63")
        s.line(x0 + fw * 0.5, 40, x0 + fw * 0.5, H - 30, stroke=RED_DARK, sw=10)
    s.path(f"M0 {H} L{W} {H}", stroke=INK, sw=20)
    edge = W - 6 if side == "L" else 6
    s.line(edge, 0, edge, H, stroke=INK, sw=12)
    # golden tassel band
    y = 640
    s.rect(0, y, W, 36, fill=YELLOW, stroke=INK, sw=8)
    return s.save(FI + name)


def valance():
    W, H = 1920, 170
    s = Svg(W, H)
    d = f"M0 0 L{W} 0 L{W} 110"
    n = 12
    for i in range(n, 0, -1):
        x0 = W * i / n
        x1 = W * (i - 1) / n
        d += f" Q{num((x0 + x1) / 2)} 200 {num(x1)} 110"
    d += " Z"
    s.path(d, fill=RED_DARK, stroke=INK, sw=10)
    s.rect(-10, -10, W + 20, 60, fill=RED, stroke=INK, sw=10)
    for i in range(n):
        s.circle(W * (i + 0.5) / n, 150, 12, fill=YELLOW, stroke=INK, sw=6)
    return s.save(FI + "valance")


def rays_big():
    s = Svg(1600, 1600)
    c = 800
    for i in range(12):
        a0 = math.radians(i * 30 - 7)
        a1 = math.radians(i * 30 + 7)
        p = [(c, c), (c + 800 * math.cos(a0), c + 800 * math.sin(a0)), (c + 800 * math.cos(a1), c + 800 * math.sin(a1))]
        s.polygon(p, fill=WHITE, fill_opacity="0.5")
    return s.save(FI + "rays")


def build(reg):
    for f, what in ((brush_body, "the toothbrush friend's body (face on the handle)"),
                    (paste_body, "the toothpaste friend's body"),
                    (apple_body, "the apple friend's body"),
                    (apple_leaf, "the apple friend's stem and leaf"),
                    (mirror_head, "the dentist's-mirror friend: the round mirror (its face)"),
                    (mirror_handle, "the dentist's-mirror friend: the handle it hops on"),
                    (bow, "a pink bow (the sparkling tooth friend)"),
                    (bubble, "a foam bubble"), (star_pic, "a yellow star"), (sparkle_pic, "a yellow twinkle"),
                    (heart, "a pink heart")):
        reg.add(*f(), "finale and cartoon friends: " + what)
    for args, what in ((("block_red", RED, RED_DARK, "#ffb3b3", 170, 120), "the colour-block friend: bottom block"),
                       (("block_blue", SKY_DEEP, BLUE_DARK, "#a9d3f5", 150, 110), "the colour-block friend: middle block"),
                       (("block_yellow", YELLOW, YELLOW_DARK, YELLOW_LIGHT, 140, 130), "the colour-block friend: top block (its face)")):
        reg.add(*block(*args), what)
    reg.add(*stage_backdrop(), "intro cartoon: the stage behind (sky and wooden floor), full screen")
    reg.add(*curtain("curtain_left", "L"), "intro cartoon: the left curtain (opens to the left)")
    reg.add(*curtain("curtain_right", "R"), "intro cartoon: the right curtain (opens to the right)")
    reg.add(*valance(), "intro cartoon: the curtain's top border")
    reg.add(*rays_big(), "intro cartoon: the light rays that turn behind the friends")
