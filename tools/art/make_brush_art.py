#!/usr/bin/python3
"""Draws the art of the tooth-brushing level 刷牙游戏 and writes it under assets/:

    Sprite/BrushTeeth/                      pictures and particle sprites
    Figures/Brush<Name>.json and folders    skeletal figures

Run from anywhere: tools/art/make_brush_art.py [group ...]  (groups: pictures figures; default all).
It prints every file with its size in pixels; assets/Sprite/BrushTeeth/ART.md says what each is for.
"""

import os
import sys

sys.dont_write_bytecode = True  # leave no cache files in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import importlib  # noqa: E402

from make_shell_art import Registry  # noqa: E402

GROUPS = {"pictures": "brush_art", "figures": "brush_figures"}


def main():
    names = sys.argv[1:] or list(GROUPS)
    reg = Registry()
    for n in names:
        importlib.import_module(GROUPS[n]).build(reg)


if __name__ == "__main__":
    main()
