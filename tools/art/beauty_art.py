"""Pictures of the dental-beauty level 牙齿美容: the open mouth (behind and in front of the teeth), the gum
bands over the teeth's roots, the teeth with three chipped lower teeth and their broken pieces, the tray,
the laser's holder, the three braces sets, the gear and the sparkle. Sizes and places:
assets/Sprite/DentalBeauty/ART.md.

Pictures other than the two full-screen ones are drawn at 100 px a world unit; `U` turns a point in world
units (y up, from a picture's own origin) into its pixels."""

import math

from artlib import *  # noqa: F401,F403
from dentist_art import (BIB, BIB_DARK, GUM, GUM_DARK, LIP, LIP_LIGHT, OPENING_PTS, SKIN, SKIN_DARK, STEEL,
                         STEEL_DARK, THROAT, THROAT_DARK, TONGUE, TONGUE_DARK, H, P, W)
from food_art import blob, smooth_closed

D = "Sprite/DentalBeauty/"
PPU = 100

# ---- layout, in world units (scenes/levels/DentalBeautyScene.cpp places its objects at the same points) ----
UPPER_Y = 2.85          # the middles of the upper teeth
LOWER_Y = -1.0          # and of the lower teeth
TOOTH_W = 1.08
TOOTH_H = 1.2
ROOT = 0.4              # how far a tooth goes on under its gum
GUM_COVER = 0.12        # how much of a tooth's height the gum covers
ROW_X = [-4.2, -3.0, -1.8, -0.6, 0.6, 1.8, 3.0, 4.2]
EDGE_X = [-5.4, 5.4]    # the two smaller teeth at the ends of each row, following the arch
EDGE_K = 0.9
EDGE_DY = {True: -0.25, False: 0.28}
CHIPPED_X = [-3.0, 0.6, 3.0]   # the chipped lower teeth
# How far out of line each front tooth stands until the braces straighten it: (turn in degrees, dx, dy),
# left to right. The chipped teeth stand straight, so that their pieces go straight down into them.
CROOKED = {
    True: [(8, 0.05, -0.07), (-10, -0.05, 0.06), (6, 0.06, -0.1), (-12, 0.0, 0.07), (11, -0.04, -0.08),
           (-7, 0.05, 0.09), (10, -0.06, -0.05), (-8, 0.03, 0.06)],
    False: [(-9, 0.04, 0.06), (0, 0, 0), (-6, 0.05, 0.09), (12, 0.0, -0.06), (0, 0, 0),
            (8, 0.04, -0.09), (0, 0, 0), (7, 0.04, -0.06)],
}
PIECE_UP = 0.4          # a piece's middle above its tooth's middle
TEETH_MID_Y = (UPPER_Y + LOWER_Y) / 2
UPPER_GUM_Y, LOWER_GUM_Y = 3.6, -1.7    # the gum bands' middles
GUM_BAND_W, GUM_BAND_H = 16.0, 1.5

# The break across each chipped tooth: (x, y) from the tooth's middle, left to right.
BREAKS = [
    [(-0.6, 0.16), (-0.34, 0.27), (-0.12, 0.13), (0.1, 0.29), (0.34, 0.15), (0.6, 0.24)],
    [(-0.6, 0.24), (-0.3, 0.12), (-0.05, 0.27), (0.2, 0.14), (0.6, 0.22)],
    [(-0.6, 0.2), (-0.36, 0.3), (-0.14, 0.16), (0.12, 0.26), (0.36, 0.12), (0.6, 0.2)],
]

PINK_SOFT = "#ffe3ec"
LASER_BLUE = "#7b8cff"
STRAWBERRY = "#ff5d7a"
STRAWBERRY_DARK = "#d63d63"
SUN = "#ffb21e"
SUN_DARK = "#e07a1f"
STARB = "#5aa6e6"
STARB_DARK = "#3577c2"
WIRE = "#9aaabb"
# Each braces set's colours: the brackets, their dark edge, and the charm on the middle ones.
LOOKS = {"Strawberry": (STRAWBERRY, STRAWBERRY_DARK), "Sun": (SUN, SUN_DARK), "Star": (STARB, STARB_DARK)}


class U:
    """World units -> pixels of a picture w x h px whose origin (world 0, 0) sits at pixel (ox, oy)."""

    def __init__(self, w, h, ox=None, oy=None):
        self.w, self.h = w, h
        self.ox = w / 2 if ox is None else ox
        self.oy = h / 2 if oy is None else oy

    def __call__(self, x, y):
        return (self.ox + x * PPU, self.oy - y * PPU)


def teeth_of(upper):
    """The teeth of a row: (x, y, scale) in world units, the two outer ones smaller, higher up the arch."""
    out = [(x, UPPER_Y if upper else LOWER_Y, 1.0) for x in ROW_X]
    for x in EDGE_X:
        out.append((x, (UPPER_Y if upper else LOWER_Y) + EDGE_DY[upper], EDGE_K))
    return sorted(out)


def tooth_outline(u, cx, cy, k, upper):
    """A front tooth, crown rounded at its biting edge, the root end square (it goes on under the gum)."""
    w, h = TOOTH_W * k, TOOTH_H * k
    r = w * 0.42
    x0, x1 = cx - w / 2, cx + w / 2
    if upper:
        top, edge = cy + h / 2 + ROOT * k, cy - h / 2
        pts = [u(x0, top), u(x1, top), u(x1, edge + r)]
        a, b = u(x1, edge), u(x1 - r, edge)
        c, d = u(x0, edge), u(x0, edge + r)
        return (f"M{num(pts[0][0])} {num(pts[0][1])} L{num(pts[1][0])} {num(pts[1][1])} L{num(pts[2][0])} "
                f"{num(pts[2][1])} Q{num(a[0])} {num(a[1])} {num(b[0])} {num(b[1])} L{num(u(x0 + r, edge)[0])} "
                f"{num(b[1])} Q{num(c[0])} {num(c[1])} {num(d[0])} {num(d[1])} Z")
    bottom, edge = cy - h / 2 - ROOT * k, cy + h / 2
    p0, p1 = u(x0, bottom), u(x1, bottom)
    p2 = u(x1, edge - r)
    a, b = u(x1, edge), u(x1 - r, edge)
    c, d = u(x0, edge), u(x0, edge - r)
    return (f"M{num(p0[0])} {num(p0[1])} L{num(p1[0])} {num(p1[1])} L{num(p2[0])} {num(p2[1])} "
            f"Q{num(a[0])} {num(a[1])} {num(b[0])} {num(b[1])} L{num(u(x0 + r, edge)[0])} {num(b[1])} "
            f"Q{num(c[0])} {num(c[1])} {num(d[0])} {num(d[1])} Z")


def tooth_shine(s, u, cx, cy, k, upper):
    w, h = TOOTH_W * k, TOOTH_H * k
    sign = 1 if upper else -1
    a, b = u(cx + w * 0.28, cy - sign * h * 0.35), u(cx + w * 0.3, cy + sign * h * 0.3)
    s.path(f"M{num(a[0])} {num(a[1])} L{num(b[0])} {num(b[1])}", stroke=TOOTH_SHADE, sw=10 * k)
    a, b = u(cx - w * 0.26, cy - sign * h * 0.32), u(cx - w * 0.26, cy - sign * h * 0.08)
    s.path(f"M{num(a[0])} {num(a[1])} L{num(b[0])} {num(b[1])}", stroke=WHITE, sw=8 * k, opacity=0.9)


def draw_tooth(s, u, cx, cy, k, upper):
    s.path(tooth_outline(u, cx, cy, k, upper), fill=WHITE, stroke=INK, sw=9)
    tooth_shine(s, u, cx, cy, k, upper)


def lower_crown_points(cx, cy, n=7):
    """The rounded top of a lower tooth, left to right: points from the left side up over the top."""
    w, h = TOOTH_W, TOOTH_H
    r = w * 0.42
    top = cy + h / 2
    pts = []
    for i in range(n + 1):
        a = math.pi - i * (math.pi / 2) / n
        pts.append((cx - w / 2 + r + r * math.cos(a), top - r + r * math.sin(a)))
    for i in range(n + 1):
        a = math.pi / 2 - i * (math.pi / 2) / n
        pts.append((cx + w / 2 - r + r * math.cos(a), top - r + r * math.sin(a)))
    return pts


def break_line(i, cx, cy):
    return [(cx + x * TOOTH_W / 1.2, cy + y) for x, y in BREAKS[i]]


def chipped_stump(s, u, i, cx, cy):
    """A lower tooth whose top has broken off along BREAKS[i]: the stump with its rough broken face."""
    w = TOOTH_W
    brk = break_line(i, cx, cy)
    bottom = cy - TOOTH_H / 2 - ROOT
    poly = [(cx - w / 2, bottom), (cx + w / 2, bottom)] + list(reversed(brk))
    s.path("M" + " L".join(f"{num(u(*p)[0])} {num(u(*p)[1])}" for p in poly) + " Z", fill=WHITE, stroke=INK,
           sw=9)
    # the broken face, a little darker just under the break
    face = [(x, y - 0.08) for x, y in brk]
    s.path("M" + " L".join(f"{num(u(*p)[0])} {num(u(*p)[1])}" for p in brk + list(reversed(face))) + " Z",
           fill="#e9eef5")
    s.path("M" + " L".join(f"{num(u(*p)[0])} {num(u(*p)[1])}" for p in brk), stroke=INK, sw=9)
    a, b = u(cx + w * 0.28, cy - 0.4), u(cx + w * 0.3, cy + 0.05)
    s.path(f"M{num(a[0])} {num(a[1])} L{num(b[0])} {num(b[1])}", stroke=TOOTH_SHADE, sw=10)


# ---- the mouth: behind the teeth, and the lips in front of them ----

def opening():
    inner_pts = [P(x, y) for x, y in OPENING_PTS]
    cx0, cy0 = P(0, 0.8)
    outer_pts = [(cx0 + (x - cx0) * 1.055 + (18 if x > cx0 else -18), cy0 + (y - cy0) * 1.13) for x, y in inner_pts]
    return inner_pts, outer_pts


def face_and_lips(s):
    """Skin round big lips with a hole for the opening, the cheeks blushing, a few twinkles for beauty."""
    inner_pts, outer_pts = opening()
    lips = smooth_closed(outer_pts, 0.55)
    inner = smooth_closed(inner_pts, 0.55)
    inner_hole = smooth_closed(list(reversed(inner_pts)), 0.55)
    lips_hole = smooth_closed(list(reversed(outer_pts)), 0.55)
    s.path(lips + " " + inner_hole, fill=LIP)
    s.path(f"M-40 -40 L{W + 40} -40 L{W + 40} {H + 40} L-40 {H + 40} Z " + lips_hole, fill=SKIN)
    top, bottom = P(0, 4.22)[1], P(0, -2.6)[1]
    s.path(f"M{num(P(-5, 0)[0])} {num(bottom + 18)} Q{W / 2} {num(bottom + 34)} {num(P(5, 0)[0])} {num(bottom + 18)}",
           stroke=LIP_LIGHT, sw=14, opacity=0.8)
    s.path(f"M{num(P(-4.5, 0)[0])} {num(top - 26)} Q{W / 2} {num(top - 40)} {num(P(4.5, 0)[0])} {num(top - 26)}",
           stroke=LIP_LIGHT, sw=12, opacity=0.7)
    s.path(lips, stroke=INK, sw=12)
    s.path(inner, stroke=INK, sw=12)
    # blushing cheeks in the corners below the lips, and twinkles of a fresh smile
    for x in (110, W - 110):
        s.ellipse(x, H - 150, 90, 52, fill=PINK, opacity=0.45)
    for x, y, r in ((70, 70, 30), (W - 80, 90, 36), (180, 40, 18), (W - 200, 40, 20)):
        sparkle(s, x, y, r, fill=YELLOW_LIGHT, stroke=YELLOW_DARK, sw=4)
    # the paper bib over the chest
    by0 = P(0, -4.2)[1]
    s.path(f"M-20 {num(by0 + 30)} Q{W / 2} {num(by0 - 36)} {W + 20} {num(by0 + 30)} L{W + 20} {H + 20} L-20 {H + 20} Z",
           fill=BIB, stroke=INK, sw=10)
    for i in range(14):
        x = 70 + i * 140
        s.path(f"M{x} {num(by0 + 46)} L{x} {H + 10}", stroke=BIB_DARK, sw=5, opacity=0.45)
    for x in (150, W - 150):
        s.circle(x, by0 + 28, 16, fill=STEEL, stroke=INK, sw=6)


def background():
    """The patient's open mouth filling the screen, without its front teeth (the stages bring them): the
    throat, uvula and tongue, the gums above and below, the lips and the face round them."""
    s = Svg(W, H)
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
    # the gums: the bands in front of the teeth's roots carry their edges
    s.rect(0, 0, W, P(0, UPPER_GUM_Y - 0.3)[1], fill=GUM)
    s.rect(0, P(0, LOWER_GUM_Y + 0.3)[1], W, H, fill=GUM)
    face_and_lips(s)
    return s.save(D + "美容背景")


def lips_front():
    """The face and lips again, drawn in front of the teeth and the gum bands so that the row ends and the
    bands' sides go in behind the lips. Transparent inside the opening."""
    s = Svg(W, H)
    face_and_lips(s)
    return s.save(D + "嘴唇")


def gum_band(upper):
    """The gum in front of a row's roots: its edge arches over each tooth and points between them; the rest
    matches the background's gum."""
    w, h = GUM_BAND_W * PPU, GUM_BAND_H * PPU
    mid = UPPER_GUM_Y if upper else LOWER_GUM_Y
    u = U(w, h)
    sign = 1 if upper else -1
    dip = 0.12

    def line_y(y, k):
        # the gum line of a tooth at (x, y): GUM_COVER of its height under the gum
        return y + sign * (TOOTH_H * k / 2 - GUM_COVER) - mid

    teeth = teeth_of(upper)
    edge = []
    first, last = teeth[0], teeth[-1]
    # beyond the last teeth the gum curves away into the corners of the mouth
    corner = 0.55
    edge.append(u(-GUM_BAND_W / 2, line_y(first[1], first[2]) - sign * dip + sign * corner))
    ctrl = []
    for x, y, k in teeth:
        half = TOOTH_W * k / 2 + 0.05
        gl = line_y(y, k)
        edge.append(u(x - half, gl - sign * dip))
        ctrl.append((u(x, gl + sign * dip * 0.9), u(x + half, gl - sign * dip)))
    d = f"M{num(edge[0][0])} {num(edge[0][1])}"
    kneel = u(first[0] - TOOTH_W * first[2] / 2 - 0.9, line_y(first[1], first[2]) - sign * dip)
    for i, (x, y, k) in enumerate(teeth):
        p = edge[i + 1]
        c, e = ctrl[i]
        if i == 0:
            d += f" Q{num(kneel[0])} {num(kneel[1])} {num(p[0])} {num(p[1])}"
        else:
            d += f" L{num(p[0])} {num(p[1])}"
        d += f" Q{num(c[0])} {num(c[1])} {num(e[0])} {num(e[1])}"
    end = u(GUM_BAND_W / 2, line_y(last[1], last[2]) - sign * dip + sign * corner)
    knee = u(last[0] + TOOTH_W * last[2] / 2 + 0.9, line_y(last[1], last[2]) - sign * dip)
    d += f" Q{num(knee[0])} {num(knee[1])} {num(end[0])} {num(end[1])}"
    far = 0 if upper else h
    s = Svg(w, h)
    s.path(d + f" L{num(w)} {far} L0 {far} Z", fill=GUM)
    s.path(d, stroke=INK, sw=8)
    # a soft darker line along the gum
    a, b = u(-4.8, line_y(UPPER_Y if upper else LOWER_Y, 1) + sign * 0.3), u(4.8, line_y(UPPER_Y if upper else LOWER_Y, 1) + sign * 0.3)
    c = u(0, line_y(UPPER_Y if upper else LOWER_Y, 1) + sign * 0.42)
    s.path(f"M{num(a[0])} {num(a[1])} Q{num(c[0])} {num(c[1])} {num(b[0])} {num(b[1])}", stroke=GUM_DARK, sw=7,
           opacity=0.5)
    return s.save(D + ("上牙龈" if upper else "下牙龈"))


# ---- steps 1 and 2: the teeth with their gaps, and the pieces ----

TEETH_W, TEETH_H = 1240, 600


def teeth_with_gaps():
    """Both rows of front teeth, crooked as the braces figures stand in their rest pose, the three chipped
    lower teeth broken off along their break lines. Its middle sits between the rows' middles."""
    s = Svg(TEETH_W, TEETH_H)
    u = U(TEETH_W, TEETH_H, TEETH_W / 2, TEETH_H / 2 + TEETH_MID_Y * PPU)
    for upper in (True, False):
        y = UPPER_Y if upper else LOWER_Y
        for x in EDGE_X:
            draw_tooth(s, u, x, y + EDGE_DY[upper], EDGE_K, upper)
        # every other tooth first, as the figures draw them
        for i in sorted(range(len(ROW_X)), key=lambda i: i % 2):
            x = ROW_X[i]
            turn, dx, dy = CROOKED[upper][i]
            inner = Svg(TEETH_W, TEETH_H)
            if not upper and x in CHIPPED_X:
                chipped_stump(inner, u, CHIPPED_X.index(x), x, y)
            else:
                draw_tooth(inner, u, x, y, 1, upper)
            cx, cy = u(x, y)
            s.group(inner, transform=f"translate({num(dx * PPU)} {num(-dy * PPU)}) rotate({num(-turn)} {num(cx)} "
                                     f"{num(cy)})")
    return s.save(D + "修复牙齿")


PIECE_W, PIECE_H = 124, 60


def piece(i):
    """The broken-off top of a chipped tooth, its underside the break line; drawn round the point PIECE_UP
    above its tooth's middle, where the scene bonds it."""
    s = Svg(PIECE_W, PIECE_H)
    u = U(PIECE_W, PIECE_H, PIECE_W / 2, PIECE_H / 2 + PIECE_UP * PPU)
    crown = lower_crown_points(0, 0)
    brk = break_line(i, 0, 0)
    poly = [brk[0]] + [p for p in crown if p[1] > brk[0][1] - 0.02] + list(reversed(brk))[:-1]
    # the crown's sides down to the break
    left = [(-TOOTH_W / 2, brk[0][1])] + [p for p in crown if p[1] > brk[0][1]]
    right = [p for p in reversed(crown) if p[1] > brk[-1][1]]
    poly = left + list(reversed(right)) + [(TOOTH_W / 2, brk[-1][1])] + list(reversed(brk))[1:-1]
    s.path("M" + " L".join(f"{num(u(*p)[0])} {num(u(*p)[1])}" for p in poly) + " Z", fill=WHITE, stroke=INK,
           sw=8)
    a, b = u(-0.28, 0.52), u(-0.28, 0.38)
    s.path(f"M{num(a[0])} {num(a[1])} L{num(b[0])} {num(b[1])}", stroke=TOOTH_SHADE, sw=9)
    sparkle(s, *u(0.26, 0.47), 9, fill=YELLOW_LIGHT, stroke=YELLOW_DARK, sw=2.5)
    return s.save(D + f"碎牙{i + 1}")


# ---- the things the tray and the hand bring ----

TRAY_SLOTS = [2.4, 0.0, -2.4]


def tray():
    """The tray that brings the pieces and later the braces: an upright pink tray with three round padded
    hollows."""
    w, h = 210, 720
    s = Svg(w, h)
    shadowed_rect(s, 14, 14, w - 28, h - 34, 60, PINK_LIGHT, PINK_DARK, WHITE)
    for y in TRAY_SLOTS:
        cy = h / 2 - y * PPU
        s.ellipse(105, cy, 86, 74, fill=PINK_SOFT, stroke=INK, sw=7)
        s.ellipse(105, cy + 8, 72, 58, fill=WHITE, opacity=0.6)
    for cy in (40, h - 56):
        s.circle(105, cy, 9, fill=PINK_DARK)
    return s.save(D + "托盘")


def holder():
    """The laser's stand: a round weighted foot with a cup the laser stands in, a little blue light."""
    w, h = 200, 130
    s = Svg(w, h)
    s.ellipse(100, 104, 92, 22, fill=GREY_DARK)
    s.path(rounded_poly([(18, 78), (182, 78), (176, 110), (24, 110)], 18), fill=STEEL, stroke=INK, sw=8)
    s.path(rounded_poly([(62, 20), (138, 20), (132, 86), (68, 86)], 14), fill=WHITE, stroke=INK, sw=8)
    s.path("M74 34 L126 34", stroke=GREY, sw=6)
    s.circle(150, 94, 7, fill=LASER_BLUE, stroke=INK, sw=3)
    return s.save(D + "激光架")


def charm(s, cx, cy, r, look):
    """The little picture that tells a braces set apart: a strawberry, a sun or a star."""
    if look == "Strawberry":
        s.path(f"M{num(cx - r)} {num(cy - r * 0.35)} Q{num(cx)} {num(cy - r * 0.8)} {num(cx + r)} {num(cy - r * 0.35)} "
               f"Q{num(cx + r * 0.8)} {num(cy + r * 0.9)} {num(cx)} {num(cy + r * 1.1)} "
               f"Q{num(cx - r * 0.8)} {num(cy + r * 0.9)} {num(cx - r)} {num(cy - r * 0.35)} Z",
               fill=STRAWBERRY, stroke=INK, sw=4)
        for dx, dy in ((-0.4, 0.05), (0.35, 0.1), (0, 0.45), (-0.1, -0.15)):
            s.ellipse(cx + dx * r, cy + dy * r, r * 0.09, r * 0.13, fill=YELLOW_LIGHT)
        s.path(rounded_poly([(cx - r * 0.6, cy - r * 0.55), (cx, cy - r * 0.95), (cx + r * 0.6, cy - r * 0.55),
                             (cx, cy - r * 0.3)], r * 0.1), fill=GRASS, stroke=INK, sw=3)
    elif look == "Sun":
        for a in range(0, 360, 45):
            x0, y0 = cx + r * 0.75 * math.cos(math.radians(a)), cy + r * 0.75 * math.sin(math.radians(a))
            x1, y1 = cx + r * 1.15 * math.cos(math.radians(a)), cy + r * 1.15 * math.sin(math.radians(a))
            s.line(x0, y0, x1, y1, stroke=SUN_DARK, sw=r * 0.25)
        s.circle(cx, cy, r * 0.62, fill=YELLOW, stroke=INK, sw=4)
        for dx in (-0.22, 0.22):
            s.circle(cx + dx * r, cy - r * 0.08, r * 0.08, fill=INK)
        s.path(f"M{num(cx - r * 0.25)} {num(cy + r * 0.18)} Q{num(cx)} {num(cy + r * 0.4)} {num(cx + r * 0.25)} "
               f"{num(cy + r * 0.18)}", stroke=INK, sw=3)
    else:
        star(s, cx, cy, r * 1.05, fill=YELLOW, stroke=INK, sw=4, shine=False)


def bracket(s, cx, cy, size, look, angle=0):
    """One bracket of braces: a rounded square in the set's colour with a slot for the wire."""
    face, dark = LOOKS[look]
    half = size / 2
    p = [(cx - half, cy - half), (cx + half, cy - half), (cx + half, cy + half), (cx - half, cy + half)]
    p = [rot(q, angle, (cx, cy)) for q in p]
    s.path(rounded_poly(p, size * 0.25), fill=face, stroke=INK, sw=max(3, size * 0.12))
    a, b = rot((cx - half * 0.6, cy - half * 0.45), angle, (cx, cy)), rot((cx + half * 0.2, cy - half * 0.45), angle, (cx, cy))
    s.path(f"M{num(a[0])} {num(a[1])} L{num(b[0])} {num(b[1])}", stroke=WHITE, sw=max(2, size * 0.12), opacity=0.8)


def braces_set(i, look):
    """A set of braces on the tray: an arch of wire with six brackets in its colours and its charm in the
    middle, on a little card."""
    w, h = 180, 120
    s = Svg(w, h)
    face, dark = LOOKS[look]
    s.path(rounded_poly([(8, 10), (172, 10), (172, 110), (8, 110)], 22), fill=WHITE, stroke=INK, sw=7)
    arch = "M26 44 Q90 118 154 44"
    s.path(arch, stroke=INK, sw=11)
    s.path(arch, stroke=WIRE, sw=5)
    for t in (0.1, 0.26, 0.42, 0.58, 0.74, 0.9):
        x = (1 - t) ** 2 * 26 + 2 * (1 - t) * t * 90 + t * t * 154
        y = (1 - t) ** 2 * 44 + 2 * (1 - t) * t * 118 + t * t * 44
        angle = (t - 0.5) * -70
        bracket(s, x, y, 24, look, angle)
    charm(s, 90, 38, 20, look)
    return s.save(D + f"矫正器{i + 1}")


def gear():
    """The gear that straightens the teeth: a pink cog with a shiny hub and a purple knob on its right
    (+x), which points at the finger as it turns."""
    w = h = 300
    s = Svg(w, h)
    c = 150
    s.path(gear_path(c, c + 6, 130, 104, teeth=10), fill=PINK_DARK)
    s.path(gear_path(c, c, 130, 104, teeth=10), fill=PINK, stroke=INK, sw=10)
    s.circle(c, c, 74, fill=PINK_LIGHT, stroke=INK, sw=8)
    s.circle(c, c, 34, fill=STEEL, stroke=INK, sw=8)
    star(s, c, c, 20, fill=YELLOW, stroke=INK, sw=4, shine=False)
    s.path(rounded_poly([(c + 30, c - 14), (c + 96, c - 14), (c + 96, c + 14), (c + 30, c + 14)], 12), fill=STEEL,
           stroke=INK, sw=7)
    s.circle(c + 104, c, 28, fill=PURPLE, stroke=INK, sw=8)
    s.circle(c + 96, c - 10, 8, fill=WHITE, opacity=0.8)
    return s.save(D + "齿轮")


def sparkle_particle():
    """A twinkle of the sparkle over the straightened teeth: golden, edged pink."""
    s = Svg(72, 72)
    sparkle(s, 36, 36, 32, fill=YELLOW_LIGHT, stroke=PINK_DARK, sw=4)
    s.circle(36, 36, 7, fill=WHITE)
    return s.save(D + "闪光粒子")


def build(reg):
    for fn in (background, lips_front, lambda: gum_band(True), lambda: gum_band(False), teeth_with_gaps,
               tray, holder, gear, sparkle_particle):
        res = fn()
        reg.add(res[0], res[1], res[2], (fn.__doc__ or "gum band").split("\n")[0])
    for i in range(3):
        res = piece(i)
        reg.add(res[0], res[1], res[2], f"broken piece {i + 1}")
    for i, look in enumerate(("Strawberry", "Sun", "Star")):
        res = braces_set(i, look)
        reg.add(res[0], res[1], res[2], f"braces set {i + 1}: {look.lower()}")
