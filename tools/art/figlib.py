"""Writes figure files (bones, parts, animations as keyframes) in the hand-editable layout of
docs/figures.md: one bone or part per line, one track per line."""

import json
import os

from artlib import ASSETS


def _j(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def _key(k):
    """A key as one JSON object with t first."""
    out = {"t": round(k["t"], 3)}
    for name in ("x", "y", "value"):
        if name in k:
            v = k[name]
            out[name] = round(v, 3) if isinstance(v, float) else v
    if "ease" in k:
        out["ease"] = k["ease"]
    return _j(out)


class Figure:
    def __init__(self, name, comment):
        self.name = name
        self.comment = comment
        self.bones = []
        self.parts = []
        self.anims = {}   # name -> dict(duration, playCount, comment, bones{bone:{track:[keys]}}, parts{})

    def bone(self, name, parent=None, x=0, y=0, rotation=0, scaleX=1, scaleY=1):
        b = {"name": name}
        if parent:
            b["parent"] = parent
        for k, v, d in (("x", x, 0), ("y", y, 0), ("rotation", rotation, 0), ("scaleX", scaleX, 1), ("scaleY", scaleY, 1)):
            if v != d:
                b[k] = round(v, 3)
        self.bones.append(b)
        return name

    def part(self, name, bone, sprite, order, x=0, y=0, pivot=None, sprites=None, visible=True, alpha=1,
             rotation=0, scaleX=1, scaleY=1, tint=None, comment=None):
        p = {"name": name, "bone": bone}
        if sprite:
            p["sprite"] = sprite
        p["order"] = order
        for k, v, d in (("x", x, 0), ("y", y, 0), ("rotation", rotation, 0), ("scaleX", scaleX, 1),
                        ("scaleY", scaleY, 1), ("alpha", alpha, 1)):
            if v != d:
                p[k] = round(v, 4)
        if pivot is not None and tuple(pivot) != (0.5, 0.5):
            p["pivot"] = [round(pivot[0], 4), round(pivot[1], 4)]
        if sprites:
            p["sprites"] = sprites
        if tint:
            p["tint"] = tint
        if not visible:
            p["visible"] = False
        self.parts.append((p, comment))
        return name

    def anim(self, name, duration, play_count, comment=""):
        a = {"duration": duration, "playCount": play_count, "comment": comment, "bones": {}, "parts": {}}
        self.anims[name] = a
        return Anim(a)

    def text(self):
        L = []
        for line in self.comment.strip().split("\n"):
            L.append("// " + line if line else "//")
        L.append("{")
        L.append(f'  "name": {_j(self.name)},')
        L.append('  "bones": [')
        L.append(",\n".join("    " + _j(b) for b in self.bones))
        L.append("  ],")
        L.append('  "parts": [')
        rows = []
        for p, c in self.parts:
            row = ("    // " + c + "\n" if c else "") + "    " + _j(p)
            rows.append(row)
        L.append(",\n".join(rows))
        L.append("  ],")
        L.append('  "animations": {')
        arows = []
        for an, a in self.anims.items():
            r = []
            if a["comment"]:
                for line in a["comment"].split("\n"):
                    r.append("    // " + line)
            r.append(f'    {_j(an)}: {{')
            r.append(f'      "duration": {a["duration"]}, "playCount": {a["playCount"]},')
            sections = []
            for sec in ("bones", "parts"):
                if not a[sec]:
                    continue
                tracks = []
                for target, tr in a[sec].items():
                    inner = ", ".join(f'{_j(tn)}: [' + ", ".join(_key(k) for k in keys) + "]"
                                      for tn, keys in tr.items())
                    tracks.append(f"        {_j(target)}: {{{inner}}}")
                sections.append(f'      "{sec}": {{\n' + ",\n".join(tracks) + "\n      }")
            r.append(",\n".join(sections))
            r.append("    }")
            arows.append("\n".join(r))
        L.append(",\n\n".join(arows))
        L.append("  }")
        L.append("}")
        return "\n".join(L) + "\n"

    def save(self):
        path = os.path.join(ASSETS, "Figures", self.name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            f.write(self.text())
        return "Figures/" + self.name


class Anim:
    def __init__(self, a):
        self.a = a

    def _track(self, sec, target, track, keys):
        self.a[sec].setdefault(target, {})[track] = keys
        return self

    # bone tracks: keys are tuples (t, value[, ease]) or (t, x, y[, ease])
    def rotate(self, bone, *keys):
        return self._track("bones", bone, "rotate", [_k1(k) for k in keys])

    def translate(self, bone, *keys):
        return self._track("bones", bone, "translate", [_k2(k) for k in keys])

    def scale(self, bone, *keys):
        return self._track("bones", bone, "scale", [_k2(k) for k in keys])

    # part tracks
    def alpha(self, part, *keys):
        return self._track("parts", part, "alpha", [_k1(k) for k in keys])

    def visible(self, part, *keys):
        return self._track("parts", part, "visible", [{"t": k[0], "value": bool(k[1])} for k in keys])

    def sprite(self, part, *keys):
        return self._track("parts", part, "sprite", [{"t": k[0], "value": k[1]} for k in keys])


def _k1(k):
    d = {"t": k[0], "value": k[1]}
    if len(k) > 2 and k[2]:
        d["ease"] = k[2]
    return d


def _k2(k):
    d = {"t": k[0], "x": k[1], "y": k[2]}
    if len(k) > 3 and k[3]:
        d["ease"] = k[3]
    return d
