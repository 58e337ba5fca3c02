#!/usr/bin/python3
"""Shows a picture as a child with a common colour-vision deficiency would see it, and checks that the
colour-block level's five colours stay apart for them.

    tools/art/colour_vision.py simulate IN.png OUT.png [deutan|protan|tritan]   (default deutan)
    tools/art/colour_vision.py palette

`simulate` applies the simulation matrices of Machado, Oliveira and Fernandes (2009, severity 1: a
dichromat) to the linear RGB of every pixel. `palette` prints, for normal vision and each deficiency,
the smallest CIELAB distance between two of the level's colours (over 20 is told apart at a glance) and
fails when one falls below MIN_DISTANCE.

Needs the Debian package python3-pil (in scripts/setup)."""

import itertools
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

MATRICES = {
    "normal": ((1, 0, 0), (0, 1, 0), (0, 0, 1)),
    "deutan": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
    "protan": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998)),
    "tritan": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602), (0.004733, 0.691367, 0.303900)),
}
MIN_DISTANCE = 20

_LINEAR = [(c / 255 / 12.92) if c <= 10 else ((c / 255 + 0.055) / 1.055) ** 2.4 for c in range(256)]


def _gamma(v):
    v = min(max(v, 0.0), 1.0)
    return 12.92 * v if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055


def simulate_rgb(rgb, kind):
    """An 8-bit (r, g, b) as `kind` sees it, as 8-bit (r, g, b)."""
    m = MATRICES[kind]
    lin = [_LINEAR[c] for c in rgb]
    return tuple(int(round(_gamma(sum(m[i][j] * lin[j] for j in range(3))) * 255)) for i in range(3))


def lab(rgb):
    r, g, b = (_LINEAR[c] for c in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def hex_rgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


def simulate(src, dst, kind):
    from PIL import Image
    image = Image.open(src).convert("RGBA")
    seen = {}
    out = []
    for r, g, b, a in image.getdata():
        key = (r, g, b)
        v = seen.get(key)
        if v is None:
            v = seen[key] = simulate_rgb(key, kind)
        out.append(v + (a,))
    image.putdata(out)
    image.save(dst)
    print(f"{dst}: {src} as seen with {kind}")


def palette():
    from colourblock_art import COLOURS, SHAPES
    ok = True
    for kind in MATRICES:
        seen = {n: lab(simulate_rgb(hex_rgb(c[1]), kind)) for n, c in COLOURS.items()}
        d, a, b = min((math.dist(seen[a], seen[b]), a, b) for a, b in itertools.combinations(seen, 2))
        flag = "" if d >= MIN_DISTANCE else "  TOO CLOSE"
        ok = ok and not flag
        print(f"{kind:7} nearest pair {a} {COLOURS[a][0]} {SHAPES[a]} / {b} {COLOURS[b][0]} {SHAPES[b]}: "
              f"{d:.1f}{flag}")
    return ok


def main():
    args = sys.argv[1:]
    if args[:1] == ["simulate"] and len(args) in (3, 4):
        simulate(args[1], args[2], args[3] if len(args) == 4 else "deutan")
    elif args == ["palette"]:
        sys.exit(0 if palette() else 1)
    else:
        print(__doc__)
        sys.exit(2)


if __name__ == "__main__":
    main()
