"""Shared drawing pieces of the shell art: the palette, an SVG writer that nanosvg reads, and the
shapes that recur (buttons, icons, stars, clouds, hills).

Only what nanosvg draws is written: paths, circles, ellipses, rects, polygons and groups with solid
fills and strokes, as inline attributes, in pixels (100 px are one world unit).
"""

import math
import os

ASSETS = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "assets"))

# ---- palette: one for the whole game ----
INK = "#2b4a7a"          # every outline, eyes, dark words
INK_DARK = "#1d355c"     # drop shadows under words
SKY = "#7fd3f7"
SKY_LIGHT = "#d9f4ff"
SKY_MID = "#b3e5fa"
SKY_DEEP = "#4aa8e0"
GRASS = "#6fcf5f"
GRASS_LIGHT = "#a6e39a"
GRASS_DARK = "#3f9a36"
YELLOW = "#ffc93c"
YELLOW_LIGHT = "#ffe59a"
YELLOW_DARK = "#d98c1f"
PINK = "#ff8fb1"
PINK_LIGHT = "#ffd0de"
PINK_DARK = "#e0648c"
RED = "#ff6b6b"
RED_DARK = "#d9434f"
ORANGE = "#ffa44a"
ORANGE_DARK = "#e07a1f"
PURPLE = "#b98cf2"
PURPLE_DARK = "#8a5fd1"
BLUE = "#5aa6e6"
BLUE_DARK = "#3577c2"
WHITE = "#ffffff"
TOOTH_SHADE = "#d5e7f8"
GREY = "#c9d3df"
GREY_LIGHT = "#e6ebf1"
GREY_DARK = "#97a6b8"
BROWN = "#a8703a"

OUTLINE = 10             # outline width of buttons and panels
OUTLINE_FIG = 11         # outline width of figure pictures (as the mascot)


def num(v):
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def attrs(fill=None, stroke=None, sw=None, join="round", cap="round", opacity=None, fill_opacity=None,
          transform=None):
    a = []
    a.append(f'fill="{fill if fill else "none"}"')
    if stroke:
        a.append(f'stroke="{stroke}"')
        a.append(f'stroke-width="{num(sw if sw is not None else OUTLINE)}"')
        if join:
            a.append(f'stroke-linejoin="{join}"')
        if cap:
            a.append(f'stroke-linecap="{cap}"')
    if opacity is not None:
        a.append(f'opacity="{num(opacity) if opacity >= 0.1 else opacity}"')
    if fill_opacity is not None:
        a.append(f'fill-opacity="{fill_opacity}"')
    if transform:
        a.append(f'transform="{transform}"')
    return " ".join(a)


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


class Svg:
    """An SVG picture of w x h pixels, built up element by element."""

    def __init__(self, w, h):
        self.w, self.h = int(round(w)), int(round(h))
        self.items = []

    def raw(self, s):
        self.items.append(s)
        return self

    def rect(self, x, y, w, h, rx=0, **kw):
        r = f' rx="{num(rx)}"' if rx else ""
        return self.raw(f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{r} {attrs(**kw)}/>')

    def circle(self, cx, cy, r, **kw):
        return self.raw(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" {attrs(**kw)}/>')

    def ellipse(self, cx, cy, rx, ry, **kw):
        return self.raw(f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" {attrs(**kw)}/>')

    def path(self, d, **kw):
        return self.raw(f'<path d="{d}" {attrs(**kw)}/>')

    def polygon(self, points, **kw):
        return self.raw(f'<polygon points="{pts(points)}" {attrs(**kw)}/>')

    def line(self, x1, y1, x2, y2, stroke=INK, sw=OUTLINE, **kw):
        return self.path(f"M{num(x1)} {num(y1)} L{num(x2)} {num(y2)}", stroke=stroke, sw=sw, **kw)

    def polyline(self, points, stroke=INK, sw=OUTLINE, **kw):
        d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points)
        return self.path(d, stroke=stroke, sw=sw, **kw)

    def group(self, inner, **kw):
        """`inner`: an Svg whose items go into a <g> with these attributes (opacity, transform)."""
        a = []
        if kw.get("opacity") is not None:
            a.append(f'opacity="{kw["opacity"]}"')
        if kw.get("transform"):
            a.append(f'transform="{kw["transform"]}"')
        return self.raw(f'<g {" ".join(a)}>' + "".join(inner.items) + "</g>")

    def text(self, snippet):
        """A word group from text2path.word_art."""
        return self.raw(snippet)

    def svg(self):
        body = "\n  ".join(self.items)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n  {body}\n</svg>\n')

    def save(self, resource):
        """Writes assets/<resource>.svg; returns (resource, w, h)."""
        path = os.path.join(ASSETS, resource + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(self.svg())
        return resource, self.w, self.h


# ---- geometry ----

def rot(p, a, c=(0, 0)):
    """Point p turned by a degrees (clockwise on screen, as y points down) about c."""
    r = math.radians(a)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(r) - y * math.sin(r), c[1] + x * math.sin(r) + y * math.cos(r))


def star_points(cx, cy, R, r, n=5, start=-90):
    out = []
    for i in range(2 * n):
        a = math.radians(start + i * 180 / n)
        rr = R if i % 2 == 0 else r
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return out


def rounded_poly(points, radius):
    """Path data of a closed polygon with its corners rounded by `radius` px (quadratic curves)."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        r = min(radius, l1 / 2.2, l2 / 2.2)
        a = (p1[0] + v1[0] / l1 * r, p1[1] + v1[1] / l1 * r)
        b = (p1[0] + v2[0] / l2 * r, p1[1] + v2[1] / l2 * r)
        d.append(("M" if i == 0 else "L") + f"{num(a[0])} {num(a[1])}")
        d.append(f"Q{num(p1[0])} {num(p1[1])} {num(b[0])} {num(b[1])}")
    return "".join(d) + "Z"


def arc_path(cx, cy, r, a0, a1):
    """An open arc from angle a0 to a1 (degrees, clockwise on screen from +x)."""
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if abs(a1 - a0) > 180 else 0
    sweep = 1 if a1 > a0 else 0
    return f"M{num(x0)} {num(y0)} A{num(r)} {num(r)} 0 {large} {sweep} {num(x1)} {num(y1)}"


def blob_circle_path(cx, cy, r, n, bump, start=0):
    """A scalloped round shape (flower, cloud puff, gear-like) as path data."""
    d = []
    for i in range(n * 8 + 1):
        a = math.radians(start + i * 360 / (n * 8))
        rr = r + bump * math.cos(n * (a - math.radians(start)))
        x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
        d.append(("M" if i == 0 else "L") + f"{num(x)} {num(y)}")
    return "".join(d) + "Z"


# ---- recurring pieces ----

def sparkle(svg, cx, cy, r, fill=WHITE, stroke=None, sw=6):
    """A four-pointed twinkle."""
    p = []
    for i in range(8):
        a = math.radians(-90 + i * 45)
        rr = r if i % 2 == 0 else r * 0.28
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    svg.path(rounded_poly(p, r * 0.08), fill=fill, stroke=stroke, sw=sw)


def star(svg, cx, cy, R, fill=YELLOW, stroke=INK, sw=OUTLINE, inner=0.5, rnd=None, start=-90, shine=True):
    p = star_points(cx, cy, R, R * inner, 5, start)
    svg.path(rounded_poly(p, rnd if rnd is not None else R * 0.14), fill=fill, stroke=stroke, sw=sw)
    if shine and fill == YELLOW:
        svg.path(f"M{num(cx - R * 0.36)} {num(cy - R * 0.05)} Q{num(cx - R * 0.3)} {num(cy - R * 0.3)} "
                 f"{num(cx - R * 0.08)} {num(cy - R * 0.36)}", stroke=YELLOW_LIGHT, sw=max(4, R * 0.1))


def cloud(svg, cx, cy, s, fill=WHITE, shade=SKY_LIGHT, stroke=None):
    """A flat cloud about 300*s px wide, with a pale underside."""
    puffs = [(-95, 15, 48), (-45, -22, 66), (25, -38, 74), (88, -5, 56), (120, 22, 40), (-10, 20, 58), (60, 22, 52)]
    if stroke:
        for dx, dy, r in puffs:
            svg.circle(cx + dx * s, cy + dy * s, r * s + 6, fill=stroke)
        svg.ellipse(cx + 10 * s, cy + 30 * s, 135 * s + 6, 40 * s + 6, fill=stroke)
    for dx, dy, r in puffs:
        svg.circle(cx + dx * s, cy + dy * s + 7 * s, r * s, fill=shade)
    svg.ellipse(cx + 10 * s, cy + 36 * s, 135 * s, 36 * s, fill=shade)
    for dx, dy, r in puffs:
        svg.circle(cx + dx * s, cy + dy * s, r * s, fill=fill)
    svg.ellipse(cx + 10 * s, cy + 26 * s, 128 * s, 34 * s, fill=fill)


def wave_path(w, y0, amp, waves, h, phase=0.0, step=20):
    """A filled band: a wavy top edge at about y0, down to h."""
    d = [f"M0 {num(h)}"]
    x = 0
    while x <= w:
        y = y0 + amp * math.sin(2 * math.pi * waves * x / w + phase)
        d.append(f"L{num(x)} {num(y)}")
        x += step
    y = y0 + amp * math.sin(2 * math.pi * waves + phase)
    d.append(f"L{num(w)} {num(y)} L{num(w)} {num(h)} Z")
    return "".join(d)


def wave_line(w, y0, amp, waves, phase=0.0, step=20):
    d = []
    x = 0
    while x <= w:
        y = y0 + amp * math.sin(2 * math.pi * waves * x / w + phase)
        d.append(("M" if x == 0 else "L") + f"{num(x)} {num(y)}")
        x += step
    return "".join(d)


def flower(svg, cx, cy, r, petal=PINK, centre=YELLOW, stem=True):
    if stem:
        svg.path(f"M{num(cx)} {num(cy)} Q{num(cx - r * 0.3)} {num(cy + r * 2)} {num(cx)} {num(cy + r * 3.2)}",
                 stroke=GRASS_DARK, sw=max(4, r * 0.35))
    for i in range(5):
        a = math.radians(-90 + i * 72)
        svg.circle(cx + r * 0.75 * math.cos(a), cy + r * 0.75 * math.sin(a), r * 0.6, fill=petal, stroke=INK,
                   sw=max(3, r * 0.2))
    svg.circle(cx, cy, r * 0.5, fill=centre, stroke=INK, sw=max(3, r * 0.2))


def tree(svg, x, y, r, crown=GRASS, dark=GRASS_DARK):
    svg.rect(x - r * 0.16, y - r * 0.2, r * 0.32, r * 1.05, rx=r * 0.1, fill=BROWN, stroke=INK, sw=7)
    svg.circle(x, y - r * 0.55, r, fill=crown, stroke=INK, sw=8)
    svg.path(arc_path(x, y - r * 0.55, r * 0.7, 200, 250), stroke=GRASS_LIGHT, sw=r * 0.16)


def grass_tuft(svg, x, y, s=1.0, color=GRASS_DARK):
    svg.path(f"M{num(x - 12 * s)} {num(y)} Q{num(x - 14 * s)} {num(y - 14 * s)} {num(x - 20 * s)} {num(y - 24 * s)} "
             f"M{num(x)} {num(y)} L{num(x)} {num(y - 28 * s)} "
             f"M{num(x + 12 * s)} {num(y)} Q{num(x + 14 * s)} {num(y - 14 * s)} {num(x + 20 * s)} {num(y - 22 * s)}",
             stroke=color, sw=5 * s)


def shadowed_rect(svg, x, y, w, h, rx, face, dark, light=None, stroke=INK, sw=OUTLINE, drop=10):
    """The house style of a button or panel: a darker copy below, the face with an ink outline and a
    pale highlight band near the top."""
    svg.rect(x, y + drop, w, h, rx=rx, fill=dark)
    svg.rect(x, y, w, h, rx=rx, fill=face, stroke=stroke, sw=sw)
    if light:
        svg.rect(x + rx * 0.55, y + h * 0.12, w - rx * 1.5, max(12, h * 0.16), rx=max(6, h * 0.08), fill=light)


def round_button(svg, cx, cy, r, face, dark, light=None, stroke=INK, sw=OUTLINE, drop=10):
    svg.circle(cx, cy + drop, r, fill=dark)
    svg.circle(cx, cy, r, fill=face, stroke=stroke, sw=sw)
    if light:
        svg.path(arc_path(cx, cy, r * 0.72, 200, 255), stroke=light, sw=max(8, r * 0.14))


# ---- icons (drawn white with an ink outline, centred on cx, cy, about 2*s px across) ----

def icon_play(svg, cx, cy, s, fill=WHITE):
    p = [(cx - s * 0.55, cy - s * 0.8), (cx + s * 0.85, cy), (cx - s * 0.55, cy + s * 0.8)]
    svg.path(rounded_poly(p, s * 0.22), fill=fill, stroke=INK, sw=OUTLINE)


def icon_pause(svg, cx, cy, s, fill=WHITE):
    for dx in (-0.42, 0.42):
        svg.rect(cx + dx * s - s * 0.22, cy - s * 0.75, s * 0.44, s * 1.5, rx=s * 0.16, fill=fill, stroke=INK, sw=OUTLINE)


def thick_stroke(svg, d, w, fill=WHITE, outline=INK, ow=OUTLINE):
    """An open path drawn as a white band with an ink edge."""
    svg.path(d, stroke=outline, sw=w + 2 * ow)
    svg.path(d, stroke=fill, sw=w)


def icon_replay(svg, cx, cy, s, fill=WHITE):
    """A round arrow turning clockwise, its head at the top pointing right."""
    r = s * 0.62
    a0, a1 = -5, 228
    d = arc_path(cx, cy, r, a0, a1)
    e = math.radians(a1)
    ex, ey = cx + r * math.cos(e), cy + r * math.sin(e)
    tx, ty = -math.sin(e), math.cos(e)          # direction of travel at the end
    nx, ny = math.cos(e), math.sin(e)           # outward
    hw, hl = s * 0.36, s * 0.4
    head = [(ex + nx * hw, ey + ny * hw), (ex + tx * hl, ey + ty * hl), (ex - nx * hw, ey - ny * hw)]
    svg.path(d, stroke=INK, sw=s * 0.26 + 2 * OUTLINE, cap="round")
    svg.path(rounded_poly(head, s * 0.08), fill=INK, stroke=INK, sw=2 * OUTLINE)
    svg.path(d, stroke=fill, sw=s * 0.26)
    svg.path(rounded_poly(head, s * 0.08), fill=fill)


def icon_home(svg, cx, cy, s, fill=WHITE, door=YELLOW):
    body = [(cx - s * 0.62, cy - s * 0.05), (cx, cy - s * 0.72), (cx + s * 0.62, cy - s * 0.05),
            (cx + s * 0.5, cy - s * 0.05), (cx + s * 0.5, cy + s * 0.7), (cx - s * 0.5, cy + s * 0.7),
            (cx - s * 0.5, cy - s * 0.05)]
    roof = [(cx - s * 0.85, cy + s * 0.02), (cx, cy - s * 0.82), (cx + s * 0.85, cy + s * 0.02)]
    svg.path(rounded_poly(body, s * 0.1), fill=fill, stroke=INK, sw=OUTLINE)
    svg.path(f"M{num(roof[0][0])} {num(roof[0][1])} L{num(roof[1][0])} {num(roof[1][1])} L{num(roof[2][0])} {num(roof[2][1])}",
             stroke=INK, sw=s * 0.2 + 2 * OUTLINE)
    svg.path(f"M{num(roof[0][0])} {num(roof[0][1])} L{num(roof[1][0])} {num(roof[1][1])} L{num(roof[2][0])} {num(roof[2][1])}",
             stroke=RED, sw=s * 0.2)
    svg.rect(cx - s * 0.17, cy + s * 0.2, s * 0.34, s * 0.5, rx=s * 0.12, fill=door, stroke=INK, sw=OUTLINE * 0.8)


def icon_close(svg, cx, cy, s, fill=WHITE):
    d = (f"M{num(cx - s * 0.5)} {num(cy - s * 0.5)} L{num(cx + s * 0.5)} {num(cy + s * 0.5)} "
         f"M{num(cx + s * 0.5)} {num(cy - s * 0.5)} L{num(cx - s * 0.5)} {num(cy + s * 0.5)}")
    thick_stroke(svg, d, s * 0.32, fill)


def icon_forward(svg, cx, cy, s, fill=WHITE):
    for dx in (-0.42, 0.42):
        p = [(cx + (dx - 0.5) * s, cy - s * 0.62), (cx + (dx + 0.52) * s, cy), (cx + (dx - 0.5) * s, cy + s * 0.62)]
        svg.path(rounded_poly(p, s * 0.14), fill=fill, stroke=INK, sw=OUTLINE)


def gear_path(cx, cy, r_out, r_in, teeth=8, start=0):
    p = []
    for i in range(teeth):
        a0 = start + i * 360 / teeth
        for da, rr in ((-11, r_in), (-7, r_out), (7, r_out), (11, r_in)):
            a = math.radians(a0 + da * 8 / teeth)
            p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return rounded_poly(p, r_out * 0.08)


def icon_gear(svg, cx, cy, s, fill=WHITE):
    svg.path(gear_path(cx, cy, s * 0.95, s * 0.7, 8, 0), fill=fill, stroke=INK, sw=OUTLINE)
    svg.circle(cx, cy, s * 0.3, fill=SKY_DEEP, stroke=INK, sw=OUTLINE)


def icon_note(svg, cx, cy, s, fill=WHITE):
    # two beamed quavers
    svg.path(f"M{num(cx - s * 0.3)} {num(cy + s * 0.45)} L{num(cx - s * 0.3)} {num(cy - s * 0.55)} "
             f"L{num(cx + s * 0.62)} {num(cy - s * 0.78)} L{num(cx + s * 0.62)} {num(cy + s * 0.25)}",
             stroke=INK, sw=s * 0.2 + 2 * OUTLINE)
    svg.ellipse(cx - s * 0.52, cy + s * 0.5, s * 0.3, s * 0.23, fill=INK, stroke=INK, sw=2 * OUTLINE)
    svg.ellipse(cx + s * 0.4, cy + s * 0.3, s * 0.3, s * 0.23, fill=INK, stroke=INK, sw=2 * OUTLINE)
    svg.path(f"M{num(cx - s * 0.3)} {num(cy + s * 0.45)} L{num(cx - s * 0.3)} {num(cy - s * 0.55)} "
             f"L{num(cx + s * 0.62)} {num(cy - s * 0.78)} L{num(cx + s * 0.62)} {num(cy + s * 0.25)}",
             stroke=fill, sw=s * 0.2)
    svg.ellipse(cx - s * 0.52, cy + s * 0.5, s * 0.3, s * 0.23, fill=fill)
    svg.ellipse(cx + s * 0.4, cy + s * 0.3, s * 0.3, s * 0.23, fill=fill)


def icon_speaker(svg, cx, cy, s, fill=WHITE, waves=True):
    body = [(cx - s * 0.8, cy - s * 0.28), (cx - s * 0.45, cy - s * 0.28), (cx - s * 0.02, cy - s * 0.7),
            (cx - s * 0.02, cy + s * 0.7), (cx - s * 0.45, cy + s * 0.28), (cx - s * 0.8, cy + s * 0.28)]
    svg.path(rounded_poly(body, s * 0.1), fill=fill, stroke=INK, sw=OUTLINE)
    if waves:
        for r in (0.4, 0.72):
            d = arc_path(cx + s * 0.05, cy, s * r, -45, 45)
            thick_stroke(svg, d, s * 0.14, fill, ow=OUTLINE * 0.8)


def icon_mic(svg, cx, cy, s, fill=WHITE):
    d = arc_path(cx, cy - s * 0.05, s * 0.5, 20, 160)
    thick_stroke(svg, d, s * 0.13, fill, ow=OUTLINE * 0.8)
    thick_stroke(svg, f"M{num(cx)} {num(cy + s * 0.45)} L{num(cx)} {num(cy + s * 0.72)} M{num(cx - s * 0.3)} {num(cy + s * 0.75)} "
                      f"L{num(cx + s * 0.3)} {num(cy + s * 0.75)}", s * 0.13, fill, ow=OUTLINE * 0.8)
    svg.rect(cx - s * 0.3, cy - s * 0.85, s * 0.6, s * 1.1, rx=s * 0.3, fill=fill, stroke=INK, sw=OUTLINE)
    for dy in (-0.5, -0.25):
        svg.line(cx - s * 0.12, cy + dy * s, cx + s * 0.12, cy + dy * s, stroke=INK, sw=OUTLINE * 0.6)


def icon_info(svg, cx, cy, s, fill=WHITE):
    svg.circle(cx, cy - s * 0.55, s * 0.2, fill=fill, stroke=INK, sw=OUTLINE)
    svg.rect(cx - s * 0.17, cy - s * 0.22, s * 0.34, s * 0.95, rx=s * 0.14, fill=fill, stroke=INK, sw=OUTLINE)


def icon_shield(svg, cx, cy, s, fill=WHITE, mark=GRASS):
    p = (f"M{num(cx)} {num(cy - s * 0.85)} Q{num(cx + s * 0.45)} {num(cy - s * 0.6)} {num(cx + s * 0.75)} {num(cy - s * 0.62)} "
         f"Q{num(cx + s * 0.8)} {num(cy + s * 0.45)} {num(cx)} {num(cy + s * 0.88)} "
         f"Q{num(cx - s * 0.8)} {num(cy + s * 0.45)} {num(cx - s * 0.75)} {num(cy - s * 0.62)} "
         f"Q{num(cx - s * 0.45)} {num(cy - s * 0.6)} {num(cx)} {num(cy - s * 0.85)} Z")
    svg.path(p, fill=fill, stroke=INK, sw=OUTLINE)
    svg.polyline([(cx - s * 0.32, cy + s * 0.02), (cx - s * 0.06, cy + s * 0.28), (cx + s * 0.38, cy - s * 0.25)],
                 stroke=mark, sw=s * 0.18)


def tick(svg, cx, cy, s, fill=WHITE):
    thick_stroke(svg, f"M{num(cx - s * 0.5)} {num(cy)} L{num(cx - s * 0.12)} {num(cy + s * 0.38)} L{num(cx + s * 0.55)} {num(cy - s * 0.4)}",
                 s * 0.28, fill)


def slash(svg, cx, cy, s):
    """The red stroke across an icon that is switched off."""
    d = f"M{num(cx - s * 0.7)} {num(cy - s * 0.7)} L{num(cx + s * 0.7)} {num(cy + s * 0.7)}"
    svg.path(d, stroke=WHITE, sw=s * 0.2 + 2 * OUTLINE + 8)
    svg.path(d, stroke=INK, sw=s * 0.2 + 2 * OUTLINE)
    svg.path(d, stroke=RED, sw=s * 0.2)
