"""Pictures of the dentist level 牙医游戏: the patient's open mouth, the layers of the two cavities (decay,
hole, filling), the numbing glows, the bad and good teeth, the dentist's hand, the tray, the gear, the trash
can and the particles. Sizes and places: assets/Sprite/Dentist/ART.md."""

import math

from artlib import *  # noqa: F401,F403
from food_art import blob, smooth_closed

D = "Sprite/Dentist/"
W, H = 1920, 1080

# The background is shown 17.8 x 10 world units (AddBackground); these turn world points into its pixels.
PX_X = W / 17.8
PX_Y = H / 10.0

SKIN = "#ffd8b8"
SKIN_DARK = "#f2b48e"
LIP = "#f7557a"
LIP_DARK = "#d63d63"
LIP_LIGHT = "#ff8aa6"
GUM = "#ff9fb4"
GUM_DARK = "#e46f8f"
THROAT = "#c4425e"
THROAT_DARK = "#962a4c"
TONGUE = "#ff7d96"
TONGUE_DARK = "#e0567a"
SOCKET = "#b8304f"
BIB = "#9fd8f5"
BIB_DARK = "#5aa8d8"
GLOVE = "#8fc9ff"
GLOVE_DARK = "#4f95d8"
GLOVE_LIGHT = "#c9e6ff"
COAT = "#ffffff"
STEEL = "#dfe7ef"
STEEL_DARK = "#9aaabb"
DECAY = "#5a3a2a"
DECAY_DARK = "#3a2418"
HOLE = "#8a4a4a"
HOLE_DARK = "#5e2e36"
NUMB = "#9fe3ff"
BAD = "#e8d6a0"
BAD_DARK = "#b89a5a"

# ---- layout, in world units (the scene places its objects at the same points) ----
UPPER_Y = 2.85       # upper teeth's middles
LOWER_Y = -1.0       # lower teeth's middles
TOOTH_W = 1.08
TOOTH_H = 1.2
ROW_X = [-4.2, -3.0, -1.8, -0.6, 0.6, 1.8, 3.0, 4.2]
SOCKETS = [-1.8, 1.8]                    # the bad teeth stand here
OPENING = (-7.9, 7.9, -2.4, 4.15)        # inside of the lips: left, right, bottom, top


def P(wx, wy):
    """A world point of the background, in its pixels."""
    return (W / 2 + wx * PX_X, H / 2 - wy * PX_Y)


def tooth_path(cx, cy, w, h, lower=True):
    """A front tooth seen from the front: the crown's edge rounded, the root end square under the gum."""
    x0, x1 = cx - w / 2, cx + w / 2
    y0, y1 = cy - h / 2, cy + h / 2
    r = w * 0.42
    if lower:  # crown up
        return (f"M{num(x0)} {num(y1)} L{num(x0)} {num(y0 + r)} Q{num(x0)} {num(y0)} {num(x0 + r)} {num(y0)} "
                f"L{num(x1 - r)} {num(y0)} Q{num(x1)} {num(y0)} {num(x1)} {num(y0 + r)} L{num(x1)} {num(y1)} Z")
    return (f"M{num(x0)} {num(y0)} L{num(x1)} {num(y0)} L{num(x1)} {num(y1 - r)} Q{num(x1)} {num(y1)} "
            f"{num(x1 - r)} {num(y1)} L{num(x0 + r)} {num(y1)} Q{num(x0)} {num(y1)} {num(x0)} {num(y1 - r)} Z")


def draw_tooth(s, cx, cy, w, h, lower, fill=WHITE, shade=TOOTH_SHADE):
    s.path(tooth_path(cx, cy, w, h, lower), fill=fill, stroke=INK, sw=9)
    # a soft shade along one side and a gloss stroke
    sx = cx + w * 0.28
    if lower:
        s.path(f"M{num(sx)} {num(cy - h * 0.3)} Q{num(sx + w * 0.06)} {num(cy + h * 0.1)} {num(sx)} "
               f"{num(cy + h * 0.42)}", stroke=shade, sw=10)
        s.path(f"M{num(cx - w * 0.26)} {num(cy - h * 0.28)} L{num(cx - w * 0.26)} {num(cy - h * 0.05)}",
               stroke=WHITE, sw=8, opacity=0.9)
    else:
        s.path(f"M{num(sx)} {num(cy + h * 0.3)} Q{num(sx + w * 0.06)} {num(cy - h * 0.1)} {num(sx)} "
               f"{num(cy - h * 0.42)}", stroke=shade, sw=10)


# The inside of the lips, through these world points (a smooth closed curve): a wide smile.
OPENING_PTS = [(-7.95, 0.9), (-7.3, 3.55), (-3.5, 4.15), (0, 4.22), (3.5, 4.15), (7.3, 3.55), (7.95, 0.9),
               (7.2, -1.95), (3.5, -2.5), (0, -2.6), (-3.5, -2.5), (-7.2, -1.95)]
EDGE_X = [-5.4, 5.4]


def row(upper):
    """The teeth of a row: (world x, world y, scale), the two outer ones smaller and following the arch."""
    out = []
    for wx in ROW_X + EDGE_X:
        if abs(wx) > 5:
            out.append((wx, (UPPER_Y - 0.25) if upper else (LOWER_Y + 0.28), 0.9))
        else:
            out.append((wx, UPPER_Y if upper else LOWER_Y, 1.0))
    return sorted(out)


def gum_edge(teeth, upper, dip):
    """The gum's edge along a row of teeth (px): an arch over each tooth's root end, a point between
    teeth. The gum covers 0.12 units of each tooth."""
    sign = 1 if upper else -1  # the papillae point down for the upper row, up for the lower
    def root(wy, k):
        return P(0, wy + sign * (TOOTH_H * k / 2 - 0.12))[1]
    first, last = teeth[0], teeth[-1]
    d = f"L{num(P(-8.2, 0)[0])} {num(root(first[1], first[2]) + sign * dip)}"
    for wx, wy, k in teeth:
        cx = P(wx, 0)[0]
        r = root(wy, k)
        half = TOOTH_W * PX_X * k / 2 + 6
        d += (f" L{num(cx - half)} {num(r + sign * dip)} Q{num(cx)} {num(r - sign * dip * 0.9)} "
              f"{num(cx + half)} {num(r + sign * dip)}")
    d += f" L{num(P(8.2, 0)[0])} {num(root(last[1], last[2]) + sign * dip)}"
    return d


def background():
    """The patient's open mouth filling the screen: skin round it, big lips, two rows of teeth with two
    empty sockets in the lower row (the bad teeth stand in them), the throat and the tongue, and a paper
    bib at the bottom where the dentist's hand comes up."""
    s = Svg(W, H)
    inner_pts = [P(x, y) for x, y in OPENING_PTS]
    inner = smooth_closed(inner_pts, 0.55)
    cx0, cy0 = P(0, 0.8)
    outer_pts = [(cx0 + (x - cx0) * 1.055 + (18 if x > cx0 else -18), cy0 + (y - cy0) * 1.13) for x, y in inner_pts]
    lips = smooth_closed(outer_pts, 0.55)
    # a path that runs the other way round cuts a hole in the shape before it
    inner_hole = smooth_closed(list(reversed(inner_pts)), 0.55)
    lips_hole = smooth_closed(list(reversed(outer_pts)), 0.55)

    # the inside
    s.rect(0, 0, W, H, fill=THROAT_DARK)
    s.path(blob(W / 2, 500, 690, 250, 14, 0.03, 0.2), fill=THROAT)
    s.ellipse(W / 2, 500, 230, 150, fill=THROAT_DARK)
    ux, uy = P(0, 1.85)
    s.path(f"M{ux} {uy - 70} C{ux - 50} {uy - 70}, {ux - 56} {uy + 10}, {ux - 22} {uy + 40} "
           f"C{ux - 8} {uy + 52}, {ux + 8} {uy + 52}, {ux + 22} {uy + 40} C{ux + 56} {uy + 10}, {ux + 50} {uy - 70}, "
           f"{ux} {uy - 70} Z", fill=TONGUE, stroke=INK, sw=8)
    tx, ty = P(0, 0.3)
    s.path(f"M{tx - 640} {ty + 260} C{tx - 620} {ty + 50}, {tx - 300} {ty - 30}, {tx} {ty - 30} "
           f"C{tx + 300} {ty - 30}, {tx + 620} {ty + 50}, {tx + 640} {ty + 260} Z", fill=TONGUE, stroke=INK, sw=10)
    s.path(f"M{tx} {ty + 10} Q{tx - 8} {ty + 80} {tx} {ty + 200}", stroke=TONGUE_DARK, sw=9)
    for dx, dy in ((-300, 60), (-180, 26), (200, 36), (330, 80), (-420, 110), (440, 120)):
        s.circle(tx + dx, ty + dy, 8, fill=TONGUE_DARK, opacity=0.6)

    # upper teeth, then the gum over their roots
    upper = row(True)
    for wx, wy, k in upper:
        cx, cy = P(wx, wy)
        draw_tooth(s, cx, cy, TOOTH_W * PX_X * k, TOOTH_H * PX_Y * k, lower=False)
    root = P(0, UPPER_Y + TOOTH_H / 2 - 0.12)[1]
    s.path(f"M{num(P(-8.2, 0)[0])} {num(P(0, 5.2)[1])} " + gum_edge(upper, True, 14) +
           f" L{num(P(8.2, 0)[0])} {num(P(0, 5.2)[1])} Z", fill=GUM, stroke=INK, sw=8)
    s.path(f"M{num(P(-5, 0)[0])} {num(root - 40)} Q{W / 2} {num(root - 54)} {num(P(5, 0)[0])} {num(root - 40)}",
           stroke=GUM_DARK, sw=7, opacity=0.5)

    # lower teeth (two sockets empty), then the gum
    lower = row(False)
    lroot = P(0, LOWER_Y - TOOTH_H / 2 + 0.12)[1]
    for wx, wy, k in lower:
        cx, cy = P(wx, wy)
        if wx in SOCKETS:
            sw_ = TOOTH_W * PX_X * 0.8
            s.path(f"M{num(cx - sw_ / 2)} {num(lroot + 10)} C{num(cx - sw_ / 2)} {num(cy + 2)}, "
                   f"{num(cx + sw_ / 2)} {num(cy + 2)}, {num(cx + sw_ / 2)} {num(lroot + 10)} Z", fill=SOCKET,
                   stroke=INK, sw=8)
            continue
        draw_tooth(s, cx, cy, TOOTH_W * PX_X * k, TOOTH_H * PX_Y * k, lower=True)
    s.path(f"M{num(P(-8.2, 0)[0])} {num(P(0, -3.4)[1])} " + gum_edge(lower, False, 14) +
           f" L{num(P(8.2, 0)[0])} {num(P(0, -3.4)[1])} Z", fill=GUM, stroke=INK, sw=8)

    # the lips round the opening, and the face round the lips
    s.path(lips + " " + inner_hole, fill=LIP)
    s.path(f"M-40 -40 L{W + 40} -40 L{W + 40} {H + 40} L-40 {H + 40} Z " + lips_hole, fill=SKIN)
    top, bottom = P(0, 4.22)[1], P(0, -2.6)[1]
    s.path(f"M{num(P(-5, 0)[0])} {num(bottom + 18)} Q{W / 2} {num(bottom + 34)} {num(P(5, 0)[0])} {num(bottom + 18)}",
           stroke=LIP_LIGHT, sw=14, opacity=0.8)
    s.path(f"M{num(P(-4.5, 0)[0])} {num(top - 26)} Q{W / 2} {num(top - 40)} {num(P(4.5, 0)[0])} {num(top - 26)}",
           stroke=LIP_LIGHT, sw=12, opacity=0.7)
    s.path(lips, stroke=INK, sw=12)
    s.path(inner, stroke=INK, sw=12)
    # the bib over the chest, with its clips
    by0 = P(0, -4.2)[1]
    s.path(f"M-20 {num(by0 + 30)} Q{W / 2} {num(by0 - 36)} {W + 20} {num(by0 + 30)} L{W + 20} {H + 20} L-20 {H + 20} Z",
           fill=BIB, stroke=INK, sw=10)
    for i in range(14):
        x = 70 + i * 140
        s.path(f"M{x} {num(by0 + 46)} L{x} {H + 10}", stroke=BIB_DARK, sw=5, opacity=0.45)
    for x in (150, W - 150):
        s.circle(x, by0 + 28, 16, fill=STEEL, stroke=INK, sw=6)
    return s.save(D + "诊所背景")


# ---- the two cavities, in layers (all 84 x 72, centred on the cavity's spot) ----

CW, CH = 84, 72


def filled():
    """The cavity's own picture, hidden under the hole until the filling fades the hole away: a bright
    filling, pearly white with a blue outline and a twinkle."""
    s = Svg(CW, CH)
    s.path(smooth_closed([(16, 30), (34, 14), (58, 16), (70, 34), (60, 54), (34, 58), (18, 48)]), fill="#f4fbff",
           stroke="#7fc4f0", sw=6)
    sparkle(s, 54, 28, 10, fill=WHITE, stroke="#7fc4f0", sw=3)
    s.path("M28 30 Q32 24 40 22", stroke=WHITE, sw=6)
    return s.save(D + "补好")


def hole():
    """The drilled hole, the first layer the filling fades: dark and clean."""
    s = Svg(CW, CH)
    s.path(smooth_closed([(20, 32), (34, 18), (56, 18), (66, 34), (58, 52), (36, 56), (22, 46)]), fill=HOLE_DARK)
    s.path(smooth_closed([(28, 36), (38, 28), (54, 28), (60, 38), (52, 48), (38, 50)]), fill=HOLE)
    return s.save(D + "洞")


def hole_rim():
    """The second layer: the hole's rim, bevelled grey and outlined."""
    s = Svg(CW, CH)
    d = smooth_closed([(16, 32), (32, 14), (58, 14), (72, 34), (62, 56), (34, 60), (16, 48)])
    s.path(d, stroke=GREY, sw=9)
    s.path(d, stroke=INK, sw=4, opacity=0.8)
    s.path("M30 22 Q44 16 58 20", stroke=WHITE, sw=5, opacity=0.8)
    return s.save(D + "洞边")


def decay():
    """The decay over the hole until it is drilled away: a brown-black spot with a little grumpy germ face."""
    s = Svg(CW + 10, CH + 10)
    s.path(blob(47, 41, 38, 32, 9, 0.12, 0.4), fill=DECAY, stroke=INK, sw=6)
    s.path(blob(44, 44, 22, 18, 7, 0.15, 1.1), fill=DECAY_DARK)
    for x in (36, 56):
        s.ellipse(x, 38, 7, 8, fill=WHITE)
        s.circle(x + 1, 40, 3.5, fill=INK)
    s.path("M28 28 L42 33", stroke=WHITE, sw=4)
    s.path("M66 28 L52 33", stroke=WHITE, sw=4)
    s.path("M38 54 Q46 49 56 54", stroke=WHITE, sw=4)
    return s.save(D + "蛀斑")


def numb_spot():
    """The numbed gum under a treated tooth: a cool blue glow with two snowflake twinkles."""
    s = Svg(130, 80)
    s.ellipse(65, 40, 60, 32, fill=NUMB, opacity=0.45)
    s.ellipse(65, 40, 42, 22, fill=NUMB, opacity=0.6)
    for cx, cy, r in ((40, 36, 10), (88, 44, 8)):
        for a in (0, 60, 120):
            p0 = (cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
            p1 = (cx - r * math.cos(math.radians(a)), cy - r * math.sin(math.radians(a)))
            s.line(p0[0], p0[1], p1[0], p1[1], stroke=WHITE, sw=4)
    return s.save(D + "麻醉点")


def needle_glow():
    """The glow at the needle's point while a shot is given: soft blue rings."""
    s = Svg(110, 110)
    for r, o in ((52, 0.25), (38, 0.35), (24, 0.5)):
        s.circle(55, 55, r, fill=NUMB, opacity=o)
    for a in range(0, 360, 45):
        x0 = 55 + 30 * math.cos(math.radians(a))
        y0 = 55 + 30 * math.sin(math.radians(a))
        x1 = 55 + 46 * math.cos(math.radians(a))
        y1 = 55 + 46 * math.sin(math.radians(a))
        s.line(x0, y0, x1, y1, stroke=WHITE, sw=5)
    return s.save(D + "麻醉提示")


# ---- the teeth that come out and go in ----

def face(s, cx, cy, happy):
    for dx in (-18, 18):
        if happy:
            s.path(f"M{cx + dx - 9} {cy + 2} Q{cx + dx} {cy - 10} {cx + dx + 9} {cy + 2}", stroke=INK, sw=6)
        else:
            s.ellipse(cx + dx, cy, 6.5, 8, fill=INK)
            s.circle(cx + dx + 2, cy - 3, 2.5, fill=WHITE)
    if happy:
        s.path(f"M{cx - 14} {cy + 16} Q{cx} {cy + 32} {cx + 14} {cy + 16} Z", fill="#c8385a", stroke=INK, sw=5)
        for dx in (-30, 30):
            s.ellipse(cx + dx, cy + 16, 8, 5, fill=PINK, opacity=0.8)
    else:
        s.path(f"M{cx - 12} {cy + 24} Q{cx} {cy + 14} {cx + 12} {cy + 24}", stroke=INK, sw=5.5)
        s.path(f"M{cx - 28} {cy - 16} L{cx - 10} {cy - 12}", stroke=INK, sw=4.5)
        s.path(f"M{cx + 28} {cy - 16} L{cx + 10} {cy - 12}", stroke=INK, sw=4.5)


# A whole tooth, crown and roots: 124 x 170 px, the crown's top 8 px from the top, the gum line (where the
# gum covers it in a socket) 128 px down. The scene's pivot is the crown's middle, 68 px from the top.
WT_W, WT_H, WT_PIVOT_Y = 124, 170, 68


def whole_tooth(s, fill, shade):
    cx = WT_W / 2
    d = ("M10 40 Q10 8 44 8 L80 8 Q114 8 114 40 L112 118 Q110 150 96 164 Q88 170 82 160 L72 132 Q62 124 52 132 "
         "L42 160 Q36 170 28 164 Q14 150 12 118 Z")
    s.path(d, fill=fill, stroke=INK, sw=9)
    s.path(f"M{cx + 30} 30 Q{cx + 36} 70 {cx + 30} 112", stroke=shade, sw=10)
    s.path(f"M{cx - 32} 28 L{cx - 32} 52", stroke=WHITE, sw=8, opacity=0.9)


def bad_tooth():
    """A bad tooth, crown and roots, grubby yellow-brown, cracked and spotted, with a sorry face."""
    s = Svg(WT_W, WT_H)
    whole_tooth(s, BAD, BAD_DARK)
    s.polyline([(34, 22), (44, 40), (36, 54), (46, 70)], stroke=BAD_DARK, sw=6)
    s.path(blob(88, 32, 11, 9, 7, 0.15), fill=DECAY)
    s.path(blob(84, 104, 8, 7, 7, 0.15, 0.6), fill=DECAY)
    face(s, 62, 64, happy=False)
    return s.save(D + "坏牙")


def good_tooth():
    """A new tooth, crown and roots, shiny white with a smile and a twinkle."""
    s = Svg(WT_W, WT_H)
    whole_tooth(s, WHITE, TOOTH_SHADE)
    face(s, 62, 62, happy=True)
    sparkle(s, 96, 26, 14, fill=YELLOW_LIGHT, stroke=INK, sw=3)
    return s.save(D + "好牙")


def socket_gum():
    """The gum in front of a socket's tooth, so that the tooth's roots go into it: the background's gum over
    the socket, its top edge arched as the background draws it. 150 x 90 px; the papillae 16 px from the
    top."""
    w, h = 150, 90
    s = Svg(w, h)
    half = TOOTH_W * PX_X / 2 + 6
    x0, x1 = w / 2 - half, w / 2 + half
    top = 16  # the papillae
    d = (f"M{num(x0 - 8)} {top} L{num(x0)} {top} Q{w / 2} {top + 26.6} {num(x1)} {top} L{num(x1 + 8)} {top} "
         f"L{num(x1 + 8)} {h} L{num(x0 - 8)} {h} Z")
    s.path(d, fill=GUM)
    s.path(f"M{num(x0 - 8)} {top} L{num(x0)} {top} Q{w / 2} {top + 26.6} {num(x1)} {top} L{num(x1 + 8)} {top}",
           stroke=INK, sw=8)
    return s.save(D + "牙龈")


# ---- the dentist's things ----

def hand():
    """The dentist's left hand in a blue glove, palm up, with the white cuff of the coat below; its top
    middle (the palm) is the picture's pivot, the fingers curl up round it."""
    w, h = 300, 360
    s = Svg(w, h)
    # sleeve
    s.path("M40 360 L60 200 Q150 180 240 200 L262 360 Z", fill=COAT, stroke=INK, sw=10)
    s.path("M56 232 Q150 214 246 232", stroke=GREY, sw=8)
    # cuff of the glove
    s.path(rounded_poly([(62, 150), (238, 150), (244, 214), (56, 214)], 20), fill=GLOVE_DARK, stroke=INK, sw=10)
    # palm
    s.path(smooth_closed([(46, 70), (150, 44), (254, 70), (250, 150), (150, 172), (50, 150)], 0.6), fill=GLOVE,
           stroke=INK, sw=10)
    # curled fingers along the top and the thumb at the side
    for i, x in enumerate((78, 122, 166, 210)):
        s.path(rounded_poly([(x - 22, 26 + (i % 2) * 6), (x + 22, 26 + (i % 2) * 6), (x + 20, 84), (x - 20, 84)], 20),
               fill=GLOVE, stroke=INK, sw=9)
        s.path(f"M{x - 8} {40 + (i % 2) * 6} L{x - 8} {62}", stroke=GLOVE_LIGHT, sw=6)
    s.path("M40 110 C0 100, 6 40, 36 34 C60 30, 70 70, 70 100", fill=GLOVE, stroke=INK, sw=9)
    s.path("M100 120 Q150 132 200 120", stroke=GLOVE_DARK, sw=6)
    return s.save(D + "左手")


def tray():
    """The tray that brings the good teeth: an upright steel tray with two round padded hollows."""
    w, h = 210, 720
    s = Svg(w, h)
    shadowed_rect(s, 14, 14, w - 28, h - 34, 60, STEEL, STEEL_DARK, WHITE)
    # the hollows under the teeth (their crowns' middles at y +2.0 and -1.8 from the tray's), round the
    # whole tooth
    for cy in (360 - 200 + 17, 360 + 180 + 17):
        s.ellipse(105, cy, 78, 96, fill=SKY_LIGHT, stroke=INK, sw=7)
        s.ellipse(105, cy + 8, 64, 80, fill=SKY_MID)
    for cy in (40, h - 56):
        s.circle(105, cy, 9, fill=STEEL_DARK)
    return s.save(D + "托盘")


def gear():
    """The gear that screws the new teeth down: a yellow cog with a screw at its hub and a red knob on its
    right (+x), the way it points at the finger."""
    w = h = 300
    s = Svg(w, h)
    c = 150
    s.path(gear_path(c, c + 6, 130, 104, teeth=10), fill=YELLOW_DARK)
    s.path(gear_path(c, c, 130, 104, teeth=10), fill=YELLOW, stroke=INK, sw=10)
    s.circle(c, c, 74, fill=YELLOW_LIGHT, stroke=INK, sw=8)
    s.circle(c, c, 34, fill=STEEL, stroke=INK, sw=8)
    s.path(f"M{c - 18} {c} L{c + 18} {c} M{c} {c - 18} L{c} {c + 18}", stroke=INK, sw=8)
    # the arm to the knob
    s.path(rounded_poly([(c + 30, c - 14), (c + 96, c - 14), (c + 96, c + 14), (c + 30, c + 14)], 12), fill=STEEL,
           stroke=INK, sw=7)
    s.circle(c + 104, c, 28, fill=RED, stroke=INK, sw=8)
    s.circle(c + 96, c - 10, 8, fill=WHITE, opacity=0.8)
    return s.save(D + "齿轮")


TRASH_W, TRASH_H, TRASH_RIM = 220, 424, 130


def trash():
    """The trash can a pulled tooth drops into: a green pedal bin with its lid flipped open behind; its rim
    is 130 px below the picture's top (the scene's pivot), the bin below it holds a fallen tooth."""
    w, h, rim = TRASH_W, TRASH_H, TRASH_RIM
    s = Svg(w, h)
    # the open lid, flipped up and leaning back behind the rim
    s.ellipse(110, rim - 58, 90, 60, fill=GRASS_DARK, stroke=INK, sw=8)
    s.ellipse(110, rim - 62, 70, 42, fill=GRASS, opacity=0.5)
    s.rect(88, rim - 96, 44, 18, rx=9, fill=STEEL, stroke=INK, sw=6)
    s.ellipse(100, rim + 6, 84, 14, fill=GRASS_DARK)
    # the body, tapering, with ribs
    s.path(rounded_poly([(24, rim), (196, rim), (178, h - 12), (42, h - 12)], 22), fill=GRASS, stroke=INK, sw=10)
    s.rect(18, rim - 6, 184, 26, rx=13, fill=GRASS_LIGHT, stroke=INK, sw=8)
    for x in (72, 110, 148):
        s.path(f"M{x} {rim + 44} L{x + (x - 110) * 0.1} {h - 44}", stroke=GRASS_DARK, sw=9)
    # pedal
    s.rect(84, h - 20, 52, 16, rx=8, fill=STEEL, stroke=INK, sw=6)
    return s.save(D + "垃圾桶")


def debris():
    """A chip of drilled tooth."""
    s = Svg(40, 40)
    s.polygon([(6, 20), (16, 5), (34, 11), (31, 31), (13, 35)], fill="#fff4dc", stroke=INK, sw=4)
    return s.save(D + "碎屑粒子")


def sparkle_particle():
    """A golden twinkle of the sparkles after each step."""
    s = Svg(72, 72)
    sparkle(s, 36, 36, 32, fill=YELLOW_LIGHT, stroke=YELLOW_DARK, sw=4)
    s.circle(36, 36, 6, fill=WHITE)
    return s.save(D + "闪光粒子")


def build(reg):
    for fn in (background, filled, hole, hole_rim, decay, numb_spot, needle_glow, bad_tooth, good_tooth, socket_gum,
               hand,
               tray, gear, trash, debris, sparkle_particle):
        res = fn()
        reg.add(res[0], res[1], res[2], fn.__doc__.split("\n")[0] if fn.__doc__ else fn.__name__)
