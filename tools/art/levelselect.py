"""The level-selection scene 关卡选择: its background with the path of five stepping pads, and the five
level buttons as figures (Figures/Level*.json, pictures in Figures/LevelButton/) whose rest pose is the
closed look, with "Idle" (open, looping) and "Unlock" (the lock breaks open, once)."""

from artlib import *  # noqa: F401,F403
from entrance import TOOTH
from figlib import Figure

F = "Sprite/LevelSelect/"
FB = "Figures/LevelButton/"

# where the five buttons stand, in world units (camera at the origin, orthographic size 5)
LEVEL_POS = [(-5.6, -1.9), (-2.8, 0.7), (0.0, -1.9), (2.8, 0.7), (5.6, -1.9)]


def px(p):
    return 960 + p[0] * 100, 540 - p[1] * 100


def grey_of(c):
    """The closed-level look: colours become pale greys, ink a softer slate."""
    if c in (INK, INK_DARK):
        return "#5d6f8a"
    if c in ("none", None):
        return c
    r, g, b = int(c[1:3], 16), int(c[3:5], 16), int(c[5:7], 16)
    lum = (0.3 * r + 0.59 * g + 0.11 * b) / 255
    v = int(150 + 100 * lum)
    v = min(v, 245)
    return f"#{v - 6:02x}{v - 2:02x}{v + 6 if v < 249 else 255:02x}"


class Pal:
    def __init__(self, locked):
        self.locked = locked

    def __call__(self, c):
        return grey_of(c) if self.locked else c


def background():
    W, H = 1920, 1080
    s = Svg(W, H)
    s.rect(0, 0, W, H, fill=SKY)
    s.ellipse(960, 980, 1600, 620, fill=SKY_MID)
    for x, y, k in ((200, 150, 0.85), (760, 90, 0.6), (1250, 170, 0.7), (1750, 110, 0.9)):
        cloud(s, x, y, k)
    for x, y, r in ((520, 230, 16), (1000, 250, 14), (1540, 250, 18), (90, 330, 14), (1860, 330, 14)):
        sparkle(s, x, y, r)
    s.path(wave_path(W, 470, 40, 1.2, H, 0.6), fill=GRASS_LIGHT, stroke=GRASS_DARK, sw=8)
    s.path(wave_path(W, 610, 30, 1.7, H, 2.6), fill=GRASS, stroke=GRASS_DARK, sw=8)
    s.path(wave_path(W, 900, 20, 2.2, H, 0.3), fill="#5cbd4e", stroke=GRASS_DARK, sw=8)
    # the winding road through the five pads, from the left edge to the right edge
    pads = [px(p) for p in LEVEL_POS]
    pts_ = [(-40, 980)] + [(x, y + 100) for x, y in pads] + [(1960, 640)]
    d = f"M{num(pts_[0][0])} {num(pts_[0][1])}"
    samples = []
    for i in range(1, len(pts_)):
        x0, y0 = pts_[i - 1]
        x1, y1 = pts_[i]
        mx = (x0 + x1) / 2
        d += f" C{num(mx)} {num(y0)} {num(mx)} {num(y1)} {num(x1)} {num(y1)}"
        for k in range(200):
            t = k / 200
            u = 1 - t
            samples.append((u ** 3 * x0 + 3 * u * u * t * mx + 3 * u * t * t * mx + t ** 3 * x1,
                            u ** 3 * y0 + 3 * u * u * t * y0 + 3 * u * t * t * y1 + t ** 3 * y1))
    s.path(d, stroke=INK, sw=96)
    s.path(d, stroke="#f3dca6", sw=80)
    s.path(d, stroke=WHITE, sw=10, cap="round", join="round")
    # pebbles along the middle of the road, one every 46 px
    run, last = 0.0, samples[0]
    for p in samples[1:]:
        run += math.hypot(p[0] - last[0], p[1] - last[1])
        last = p
        if run >= 46:
            run = 0.0
            s.circle(p[0], p[1], 6, fill="#e6c27a")
    for x, y in pads:
        s.ellipse(x, y + 118, 150, 48, fill=GRASS_DARK, fill_opacity="0.35")
        s.ellipse(x, y + 100, 140, 44, fill="#f3dca6", stroke=INK, sw=8)
    # scenery between the pads
    for x, y, r in ((110, 600, 50), (430, 500, 40), (960, 470, 44), (1500, 480, 38), (1800, 560, 52)):
        tree(s, x, y, r)
    for x, y in ((300, 760), (900, 760), (1350, 990), (1600, 820), (1850, 940), (520, 1020), (1040, 1030)):
        grass_tuft(s, x, y, 1.2)
    for x, y, c in ((200, 980, PINK), (440, 880, YELLOW), (760, 1000, PURPLE), (1180, 900, YELLOW),
                    (1420, 1010, PINK), (1680, 990, ORANGE), (1880, 860, PINK), (60, 760, YELLOW)):
        flower(s, x, y, 15, petal=c)
    return s.save(F + "背景")


# ---------- the level buttons ----------

R = 118          # badge radius in px
BW, BH = 260, 272
BC = (130, 130)  # badge centre in its picture


def badge(theme, dark, pal, name):
    s = Svg(BW, BH)
    cx, cy = BC
    s.circle(cx, cy + 12, R, fill=pal(dark))
    s.circle(cx, cy, R, fill=pal(theme), stroke=pal(INK), sw=OUTLINE_FIG)
    s.circle(cx, cy, R - 24, fill=pal(WHITE), stroke=pal(INK), sw=7)
    s.path(arc_path(cx, cy, R - 12, 200, 250), stroke=pal(WHITE), sw=9)
    for i in range(12):
        a = math.radians(i * 30 + 15)
        s.circle(cx + (R - 12) * math.cos(a), cy + (R - 12) * math.sin(a), 4, fill=pal(WHITE), fill_opacity="0.7")
    return s.save(FB + name)


def icon_svg():
    return Svg(180, 180)


def icon_food(pal):
    s = icon_svg()
    # carrot behind, leaning right
    carrot = Svg(1, 1)
    carrot.path("M0 -60 Q22 -58 24 -40 L6 58 Q0 70 -6 58 L-24 -40 Q-22 -58 0 -60 Z", fill=pal(ORANGE), stroke=pal(INK), sw=7)
    for y in (-28, 0, 26):
        carrot.line(-14 + abs(y) * 0.15, y, -2, y + 4, stroke=pal(ORANGE_DARK), sw=5)
    for a in (-30, 0, 30):
        p = [rot((0, -60), 0), rot((-10, -92), a, (0, -60)), rot((10, -92), a, (0, -60))]
        carrot.path(rounded_poly(p, 6), fill=pal(GRASS), stroke=pal(INK), sw=6)
    s.group(carrot, transform="translate(128 98) rotate(28)")
    # the apple in front
    cx, cy = 76, 108
    s.path(f"M{cx} {cy - 40} C{cx - 20} {cy - 56} {cx - 62} {cy - 48} {cx - 60} {cy - 4} "
           f"C{cx - 58} {cy + 40} {cx - 24} {cy + 62} {cx} {cy + 52} C{cx + 24} {cy + 62} {cx + 58} {cy + 40} "
           f"{cx + 60} {cy - 4} C{cx + 62} {cy - 48} {cx + 20} {cy - 56} {cx} {cy - 40} Z",
           fill=pal(RED), stroke=pal(INK), sw=8)
    s.path(f"M{cx - 36} {cy - 16} Q{cx - 36} {cy - 32} {cx - 20} {cy - 36}", stroke=pal(WHITE), sw=9)
    s.path(f"M{cx} {cy - 40} Q{cx + 2} {cy - 58} {cx + 10} {cy - 66}", stroke=pal(BROWN), sw=8)
    s.path(f"M{cx + 6} {cy - 54} Q{cx + 30} {cy - 78} {cx + 48} {cy - 62} Q{cx + 30} {cy - 42} {cx + 6} {cy - 54} Z",
           fill=pal(GRASS), stroke=pal(INK), sw=6)
    # a smile
    s.circle(cx - 18, cy + 4, 6, fill=pal(INK))
    s.circle(cx + 18, cy + 4, 6, fill=pal(INK))
    s.path(f"M{cx - 12} {cy + 20} Q{cx} {cy + 30} {cx + 12} {cy + 20}", stroke=pal(INK), sw=5)
    return s


def icon_brush(pal):
    s = icon_svg()
    b = Svg(1, 1)
    # handle and head, drawn upright then turned
    b.rect(-14, -10, 28, 100, rx=14, fill=pal(SKY_DEEP), stroke=pal(INK), sw=7)
    b.rect(-8, 30, 16, 40, rx=8, fill=pal("#a9d3f5"))
    b.rect(-16, -80, 32, 76, rx=12, fill=pal(SKY_DEEP), stroke=pal(INK), sw=7)
    b.rect(-48, -78, 36, 62, rx=8, fill=pal(WHITE), stroke=pal(INK), sw=6)
    for y in (-66, -50, -34):
        b.line(-44, y, -18, y, stroke=pal(TOOTH_SHADE), sw=4)
    s.group(b, transform="translate(104 100) rotate(35)")
    for x, y, r in ((40, 50, 22), (62, 28, 14), (28, 92, 16), (70, 70, 12), (140, 40, 10)):
        s.circle(x, y, r, fill=pal(WHITE), stroke=pal(SKY_DEEP), sw=5)
        s.path(arc_path(x, y, r * 0.6, 200, 260), stroke=pal(SKY), sw=3)
    return s


def icon_blocks(pal):
    s = icon_svg()
    for x, y, c, d in ((24, 92, RED, RED_DARK), (94, 92, SKY_DEEP, BLUE_DARK), (58, 24, YELLOW, YELLOW_DARK)):
        s.rect(x, y + 6, 64, 64, rx=12, fill=pal(d))
        s.rect(x, y, 64, 64, rx=12, fill=pal(c), stroke=pal(INK), sw=7)
        s.rect(x + 10, y + 8, 30, 9, rx=4.5, fill=pal(WHITE), fill_opacity="0.7")
    # a paint brush tip painting the last block
    s.path("M150 10 L170 30 L128 72 L108 52 Z", fill=pal(BROWN), stroke=pal(INK), sw=6)
    s.path("M108 52 L128 72 Q112 86 98 84 Q96 68 108 52 Z", fill=pal(GRASS), stroke=pal(INK), sw=6)
    return s


def small_tooth(s, cx, cy, k, pal, face=True):
    inner = Svg(1, 1)
    inner.path(TOOTH, fill=pal(WHITE), stroke=pal(INK), sw=OUTLINE_FIG * 1.1 / k * 0.55)
    if face:
        inner.circle(84, 92, 13, fill=pal(INK))
        inner.circle(151, 92, 13, fill=pal(INK))
        inner.circle(88, 88, 4, fill=pal(WHITE))
        inner.circle(155, 88, 4, fill=pal(WHITE))
        inner.path("M100 122 Q117.5 142 135 122", stroke=pal(INK), sw=9)
        inner.ellipse(62, 120, 14, 8, fill=pal(PINK), fill_opacity="0.8")
        inner.ellipse(173, 120, 14, 8, fill=pal(PINK), fill_opacity="0.8")
    s.group(inner, transform=f"translate({num(cx - 117.5 * k)} {num(cy - 113 * k)}) scale({k})")


def icon_dentist(pal):
    s = icon_svg()
    small_tooth(s, 78, 100, 0.56, pal)
    # the dentist's mirror, leaning over the tooth
    m = Svg(1, 1)
    m.rect(-7, 0, 14, 96, rx=7, fill=pal(GREY), stroke=pal(INK), sw=6)
    m.circle(0, -12, 28, fill=pal(SKY_LIGHT), stroke=pal(INK), sw=7)
    m.path(arc_path(0, -12, 16, 200, 260), stroke=pal(WHITE), sw=6)
    s.group(m, transform="translate(138 74) rotate(25)")
    # a red cross badge
    s.circle(40, 36, 24, fill=pal(RED), stroke=pal(INK), sw=6)
    s.rect(34, 22, 12, 28, rx=3, fill=pal(WHITE))
    s.rect(26, 30, 28, 12, rx=3, fill=pal(WHITE))
    return s


def icon_beauty(pal):
    s = icon_svg()
    small_tooth(s, 90, 104, 0.6, pal)
    # a pink bow on top
    s.path("M92 34 Q64 14 58 34 Q64 54 92 40 Z", fill=pal(PINK), stroke=pal(INK), sw=6)
    s.path("M100 34 Q128 14 134 34 Q128 54 100 40 Z", fill=pal(PINK), stroke=pal(INK), sw=6)
    s.circle(96, 37, 9, fill=pal(PINK_DARK), stroke=pal(INK), sw=5)
    for x, y, r in ((26, 60, 20), (160, 70, 16), (150, 150, 12), (30, 140, 12)):
        sparkle(s, x, y, r, fill=pal(YELLOW), stroke=pal(INK), sw=5)
    return s


def number_badge(k, pal, name):
    import text2path
    s = Svg(84, 88)
    s.circle(42, 46, 36, fill=pal(YELLOW_DARK))
    s.circle(42, 42, 36, fill=pal(YELLOW), stroke=pal(INK), sw=8)
    g, _ = text2path.word_art(str(k), 42, 64, 62, fill=pal(WHITE), outline=pal(INK), outline_width=12)
    s.text(g)
    return s.save(FB + name)


def lock_pictures():
    body = Svg(110, 96)
    body.rect(8, 14, 94, 76, rx=20, fill=YELLOW_DARK)
    body.rect(8, 8, 94, 76, rx=20, fill=YELLOW, stroke=INK, sw=OUTLINE)
    body.rect(22, 18, 50, 10, rx=5, fill=YELLOW_LIGHT)
    body.circle(55, 42, 11, fill=INK)
    body.path("M55 46 L55 66", stroke=INK, sw=10)
    a = body.save(FB + "lock")
    sh = Svg(90, 76)
    sh.path("M18 76 L18 40 A27 27 0 0 1 72 40 L72 76", stroke=INK, sw=16 + 2 * 8, cap="butt")
    sh.path("M18 76 L18 40 A27 27 0 0 1 72 40 L72 76", stroke=GREY, sw=16, cap="butt")
    sh.path("M26 60 L26 40 A19 19 0 0 1 40 22", stroke=WHITE, sw=5)
    b = sh.save(FB + "shackle")
    return a, b


def rays_picture():
    s = Svg(340, 340)
    c = 170
    for i in range(8):
        a0 = math.radians(i * 45 - 10)
        a1 = math.radians(i * 45 + 10)
        p = [(c + 40 * math.cos((a0 + a1) / 2), c + 40 * math.sin((a0 + a1) / 2)),
             (c + 166 * math.cos(a0), c + 166 * math.sin(a0)), (c + 166 * math.cos(a1), c + 166 * math.sin(a1))]
        s.path(rounded_poly(p, 12), fill=YELLOW_LIGHT)
    s.circle(c, c, 136, fill=WHITE, fill_opacity="0.35")
    return s.save(FB + "rays")


def sparkle_picture():
    s = Svg(64, 64)
    sparkle(s, 32, 32, 28, fill=YELLOW, stroke=INK, sw=5)
    return s.save(FB + "sparkle")


LEVELS = [
    # figure name, picture key, theme, dark, icon drawer, what
    ("LevelFood", "food", GRASS, GRASS_DARK, icon_food, "food health (食物健康): an apple and a carrot"),
    ("LevelBrush", "brush", SKY_DEEP, BLUE_DARK, icon_brush, "tooth brushing (刷牙游戏): a toothbrush in foam"),
    ("LevelColor", "color", ORANGE, ORANGE_DARK, icon_blocks, "colour blocks (色块游戏): three coloured blocks and a brush"),
    ("LevelDentist", "dentist", PURPLE, PURPLE_DARK, icon_dentist, "dentist (牙医游戏): a tooth, the dentist's mirror and a red cross"),
    ("LevelBeauty", "beauty", PINK, PINK_DARK, icon_beauty, "dental beauty (牙齿美容): a shining tooth with a bow"),
]


def level_figure(k, fig_name, key, what):
    """Badge on a root bone at its centre. Rest pose: closed (grey, padlock). Idle: open and breathing.
    Unlock: the padlock shakes, opens and drops, the badge pops into colour with sparkles."""
    U = 100.0
    f = Figure(fig_name, f"Level button {k} of the level selection: {what}.\n"
               "The origin is the centre of the round badge (about 2.4 units across).\n"
               "Rest pose: the closed look (grey, with a padlock). \"Idle\": the open look, breathing, loops.\n"
               "\"Unlock\": the padlock shakes, springs open and drops away, the badge pops into colour; once.\n"
               "\"Locked\": the padlock wiggles when a closed level is tapped; once.")
    f.bone("root")
    f.bone("rays", "root")
    f.bone("badge", "root")
    f.bone("icon", "badge", y=0.04)
    f.bone("num", "badge", x=-0.86, y=0.86)
    f.bone("lock", "badge", x=0.58, y=-0.62)
    f.bone("shackle", "lock", y=0.26)
    sp = [(-1.0, 0.9), (1.05, 0.8), (-1.05, -0.75), (1.0, -0.95)]
    for i, (x, y) in enumerate(sp, 1):
        f.bone(f"spark{i}", "root", x=x * 0.45, y=y * 0.45)
    piv_b = (0.5, 1 - BC[1] / BH)
    f.part("rays", "rays", FB + "rays", 0, visible=False, alpha=0.85, comment="the glow behind an open level")
    f.part("badge", "badge", FB + f"badge_{key}_locked", 1, pivot=piv_b, sprites={"open": FB + f"badge_{key}"})
    f.part("icon", "icon", FB + f"icon_{key}_locked", 2, sprites={"open": FB + f"icon_{key}"})
    f.part("num", "num", FB + f"num{k}_locked", 3, pivot=(0.5, 1 - 42 / 88), sprites={"open": FB + f"num{k}"})
    f.part("shackle", "shackle", FB + "shackle", 4, pivot=(0.5, 0))
    f.part("lock", "lock", FB + "lock", 5, pivot=(0.5, 0.55))
    for i in range(1, 5):
        f.part(f"spark{i}", f"spark{i}", FB + "sparkle", 6, visible=False)

    opens = lambda a, t: [a.sprite(p, (t, "open")) for p in ("badge", "icon", "num")]  # noqa: E731

    a = f.anim("Idle", 2.0, 0, "open: the badge breathes, the icon rocks, the glow turns; loops")
    opens(a, 0)
    a.visible("lock", (0, False)).visible("shackle", (0, False)).visible("rays", (0, True))
    for i in range(1, 5):
        a.visible(f"spark{i}", (0, False))
    a.rotate("rays", (0, 0), (2.0, -45))
    a.scale("badge", (0, 1, 1, "smooth"), (1.0, 1.05, 1.05, "smooth"), (2.0, 1, 1))
    a.rotate("icon", (0, -5, "smooth"), (1.0, 5, "smooth"), (2.0, -5))
    a.translate("num", (0, 0, 0, "smooth"), (0.5, 0, 0.06, "smooth"), (1.0, 0, 0, "smooth"), (1.5, 0, 0.06, "smooth"),
                (2.0, 0, 0))

    a = f.anim("Locked", 0.6, 1, "closed and tapped: the padlock wiggles on its hook and settles; once")
    a.rotate("lock", (0, 0, "smooth"), (0.1, -16, "smooth"), (0.2, 14, "smooth"), (0.3, -10, "smooth"),
             (0.4, 6, "smooth"), (0.5, -2, "smooth"), (0.6, 0))
    a.translate("lock", (0, 0, 0, "smooth"), (0.1, 0, 0.06, "smooth"), (0.3, 0, 0, "smooth"), (0.6, 0, 0))

    a = f.anim("Unlock", 1.6, 1, "the padlock shakes (0-0.5 s), springs open, drops away; the badge pops open at 0.78 s")
    for p in ("badge", "icon", "num"):
        a.sprite(p, (0, ""), (0.78, "open"))
    a.visible("lock", (0, True), (1.1, False)).visible("shackle", (0, True), (1.1, False))
    a.visible("rays", (0, False), (0.78, True))
    a.alpha("rays", (0.78, 0), (1.1, 0.85))
    a.rotate("rays", (0.78, 0), (1.6, -18))
    a.rotate("lock", (0, 0, "smooth"), (0.08, -14, "smooth"), (0.16, 14, "smooth"), (0.24, -14, "smooth"),
             (0.32, 14, "smooth"), (0.4, -8, "smooth"), (0.5, 0), (0.7, 0, "in"), (1.1, -40))
    a.translate("lock", (0, 0, 0), (0.5, 0, 0, "out"), (0.62, 0, 0.12, "in"), (1.1, 0.5, -1.6))
    a.alpha("lock", (0.7, 1), (1.1, 0)).alpha("shackle", (0.7, 1), (1.1, 0))
    a.translate("shackle", (0.5, 0, 0, "out"), (0.62, 0, 0.22), (1.1, 0, 0.22))
    a.rotate("shackle", (0.5, 0, "out"), (0.62, -30), (1.1, -30))
    a.scale("badge", (0, 1, 1), (0.5, 1, 1, "smooth"), (0.7, 0.86, 0.86, "out"), (0.86, 1.18, 1.18, "smooth"),
            (1.05, 0.96, 0.96, "smooth"), (1.25, 1, 1))
    a.rotate("icon", (0.7, 0, "out"), (0.9, -12, "smooth"), (1.1, 8, "smooth"), (1.3, -5, "smooth"), (1.6, -5))
    for i, (x, y) in enumerate(sp, 1):
        a.visible(f"spark{i}", (0, False), (0.8, True), (1.55, False))
        a.translate(f"spark{i}", (0.8, 0, 0, "out"), (1.4, x * 0.9, y * 0.9))
        a.scale(f"spark{i}", (0.8, 0.3, 0.3, "out"), (1.05, 1.4, 1.4, "smooth"), (1.55, 0.4, 0.4))
        a.rotate(f"spark{i}", (0.8, 0), (1.55, 90 if i % 2 else -90))
        a.alpha(f"spark{i}", (0.8, 1), (1.2, 1), (1.55, 0))
    del U
    return f.save()


def build(reg):
    reg.add(*background(), "level selection background (full screen): hills and a sandy road through five pads; "
            "the pads' centres are where the level buttons stand: " +
            ", ".join(f"({x}, {y})" for x, y in LEVEL_POS) + " in world units (about 1 unit above each pad)")
    reg.add(*rays_picture(), "level buttons: the glow behind an open level (part rays)")
    reg.add(*sparkle_picture(), "level buttons: sparkles of the unlock burst")
    a, b = lock_pictures()
    reg.add(*a, "level buttons: the padlock's body")
    reg.add(*b, "level buttons: the padlock's shackle")
    for k, (fig, key, theme, dark, icon, what) in enumerate(LEVELS, 1):
        for locked in (False, True):
            pal = Pal(locked)
            sfx = "_locked" if locked else ""
            r = badge(theme, dark, pal, f"badge_{key}{sfx}")
            reg.add(*r, f"level button {k}: the round badge, {'closed (grey)' if locked else 'open'} look")
            r = icon(pal).save(FB + f"icon_{key}{sfx}")
            reg.add(*r, f"level button {k}: the picture on the badge, {'closed' if locked else 'open'} look")
            r = number_badge(k, pal, f"num{k}{sfx}")
            reg.add(*r, f"level button {k}: the number badge, {'closed' if locked else 'open'} look")
        path = level_figure(k, fig, key, what)
        reg.add(path, 240, 250, f"level button {k} (`Leve` and `_btnLv` position {k}): {what}; rest pose closed, "
                "\"Idle\" 2.0 s loop (open), \"Unlock\" 1.6 s once")
