#!/usr/bin/python3
"""Words as SVG paths.

The game draws SVG with nanosvg, which ignores <text>, so every word in a picture is drawn as glyph
outlines. This tool lays out simple left-to-right text (Chinese and English need no complex shaping)
with a font's character map and advance widths and writes the outlines as path data, baked into the
picture's own pixel coordinates (y down).

As a tool:

    tools/art/text2path.py "快乐牙齿" out.svg --size 160 --fill "#ffc93c" --outline "#2b4a7a"

writes a picture that just fits the words (with their outline). As a module, `Font` and `word_art`
give path data and ready-made outlined word groups to the other art scripts.

Needs fontTools (Debian package python3-fonttools) and fontconfig's fc-match; the default font is
Noto Sans CJK SC Bold (Debian package fonts-noto-cjk).
"""

import argparse
import os
import subprocess
import sys

try:
    from fontTools.ttLib import TTFont
except ImportError:  # a Python outside Debian's (pyenv, venv) does not see Debian's modules
    sys.path.append("/usr/lib/python3/dist-packages")
    from fontTools.ttLib import TTFont
from fontTools.pens.basePen import BasePen
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.transformPen import TransformPen

DEFAULT_FONT = "Noto Sans CJK SC:bold"


def find_font(pattern=DEFAULT_FONT):
    """(file, index in a collection) of the font fontconfig picks for `pattern`."""
    out = subprocess.run(["fc-match", "-f", "%{file}\n%{index}", pattern], check=True,
                         capture_output=True, text=True).stdout.split("\n")
    return out[0], int(out[1] or 0)


def _num(v):
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


class _PathPen(BasePen):
    """Collects outlines as compact absolute SVG path data."""

    def __init__(self, glyphset):
        super().__init__(glyphset)
        self.parts = []

    def _pt(self, p):
        return f"{_num(p[0])} {_num(p[1])}"

    def _moveTo(self, p):
        self.parts.append("M" + self._pt(p))

    def _lineTo(self, p):
        self.parts.append("L" + self._pt(p))

    def _curveToOne(self, p1, p2, p3):
        self.parts.append("C" + " ".join(self._pt(p) for p in (p1, p2, p3)))

    def _qCurveToOne(self, p1, p2):
        self.parts.append("Q" + self._pt(p1) + " " + self._pt(p2))

    def _closePath(self):
        self.parts.append("Z")

    def d(self):
        return "".join(self.parts)


class Font:
    """One face of a font file, with simple left-to-right layout."""

    _cache = {}

    def __init__(self, pattern=DEFAULT_FONT):
        path, index = find_font(pattern)
        self.file = path
        self.tt = TTFont(path, fontNumber=index, lazy=True)
        self.upem = self.tt["head"].unitsPerEm
        self.cmap = self.tt.getBestCmap()
        self.glyphs = self.tt.getGlyphSet()
        self.hmtx = self.tt["hmtx"]
        os2 = self.tt["OS/2"]
        self.cap = getattr(os2, "sCapHeight", 0) or int(self.upem * 0.73)
        self.ascent = os2.sTypoAscender
        self.descent = os2.sTypoDescender

    @classmethod
    def get(cls, pattern=DEFAULT_FONT):
        if pattern not in cls._cache:
            cls._cache[pattern] = Font(pattern)
        return cls._cache[pattern]

    def _glyph(self, ch):
        name = self.cmap.get(ord(ch))
        if name is None:
            raise ValueError(f"the font {os.path.basename(self.file)} has no glyph for {ch!r}")
        return name

    def advance(self, text, size, spacing=0.0):
        """Width in pixels of `text` at `size` px per em; `spacing` is extra space per letter, in em."""
        s = size / self.upem
        w = sum(self.hmtx[self._glyph(c)][0] for c in text) * s
        return w + spacing * size * max(len(text) - 1, 0)

    def path(self, text, size, x=0.0, y=0.0, spacing=0.0):
        """(path data, ink box) of `text` with its baseline starting at (x, y), y pointing down.

        The ink box is (left, top, right, bottom) in the same pixels, None for blank text."""
        s = size / self.upem
        pen = _PathPen(self.glyphs)
        bounds = BoundsPen(self.glyphs)
        pen_x = x
        for ch in text:
            name = self._glyph(ch)
            m = (s, 0, 0, -s, pen_x, y)
            self.glyphs[name].draw(TransformPen(pen, m))
            self.glyphs[name].draw(TransformPen(bounds, m))
            pen_x += self.hmtx[name][0] * s + spacing * size
        box = bounds.bounds
        if box is not None:
            box = (box[0], box[1], box[2], box[3])
        return pen.d(), box


def _attr(**kw):
    return " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in kw.items() if v is not None)


def word_art(text, cx, baseline, size, fill="#ffffff", outline="#2b4a7a", outline_width=None,
             shadow=None, shadow_dy=None, spacing=0.0, max_width=None, anchor="middle", font=None):
    """An SVG group drawing `text` with a thick round outline (and a drop shadow if `shadow` is set).

    `cx` is the centre (anchor "middle"), the left edge ("start") or the right edge ("end") of the
    words; `baseline` the y of the baseline. With `max_width` the size shrinks until the words fit.
    Returns (svg text, ink box including the outline and shadow)."""
    font = font or Font.get()
    if max_width is not None:
        w = font.advance(text, size, spacing)
        if w > max_width:
            size = size * max_width / w
    w = font.advance(text, size, spacing)
    x = {"middle": cx - w / 2, "start": cx, "end": cx - w}[anchor]
    ow = outline_width if outline_width is not None else max(4.0, size * 0.16)
    d, box = font.path(text, size, x, baseline, spacing)
    if box is None:
        return "", None
    out = []
    sdy = shadow_dy if shadow_dy is not None else max(3.0, size * 0.07)
    if shadow:
        ds, _ = font.path(text, size, x, baseline + sdy, spacing)
        out.append(f'<path d="{ds}" ' + _attr(fill=shadow, stroke=shadow, stroke_width=_num(ow),
                                             stroke_linejoin="round") + "/>")
    if outline and ow > 0:
        out.append(f'<path d="{d}" ' + _attr(fill=outline, stroke=outline, stroke_width=_num(ow),
                                            stroke_linejoin="round") + "/>")
    out.append(f'<path d="{d}" ' + _attr(fill=fill) + "/>")
    pad = ow / 2 if outline else 0
    ink = (box[0] - pad, box[1] - pad, box[2] + pad, box[3] + pad + (sdy if shadow else 0))
    return "<g>" + "".join(out) + "</g>", ink


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("text")
    ap.add_argument("out", help="the SVG file to write")
    ap.add_argument("--size", type=float, default=120, help="letter size in px per em (default 120)")
    ap.add_argument("--fill", default="#ffffff")
    ap.add_argument("--outline", default="#2b4a7a", help='outline colour, "none" for none')
    ap.add_argument("--outline-width", type=float, default=None, help="default 16%% of the size")
    ap.add_argument("--shadow", default=None, help="colour of a drop shadow below the words")
    ap.add_argument("--spacing", type=float, default=0.0, help="extra space between letters, in em")
    ap.add_argument("--margin", type=float, default=8)
    ap.add_argument("--font", default=DEFAULT_FONT, help="a fontconfig pattern (default %(default)s)")
    a = ap.parse_args()
    outline = None if a.outline == "none" else a.outline
    font = Font.get(a.font)
    g, ink = word_art(a.text, 0, 0, a.size, a.fill, outline, a.outline_width, a.shadow, spacing=a.spacing,
                      anchor="start", font=font)
    if ink is None:
        sys.exit("nothing to draw")
    m = a.margin
    w, h = ink[2] - ink[0] + 2 * m, ink[3] - ink[1] + 2 * m
    dx, dy = m - ink[0], m - ink[1]
    with open(a.out, "w", encoding="utf-8") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{round(w)}" height="{round(h)}" '
                f'viewBox="{_num(-dx)} {_num(-dy)} {round(w)} {round(h)}">\n{g}\n</svg>\n')
    print(f"{a.out}: {round(w)} x {round(h)} px")


if __name__ == "__main__":
    main()
