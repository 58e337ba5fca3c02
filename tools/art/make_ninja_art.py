#!/usr/bin/python3
"""Draws the art of the ninja mini-game 忍者小游戏 and writes it under assets/:

    Sprite/Ninja/                                                   pictures and particle sprites
    LanguageLocalization/Sprites/CNSprite/Ninja/, .../ENGSprite/Ninja/  words: titles, ready-go
    Figures/Ninja<Name>.json and Figures/Ninja<Name>/               skeletal figures

Run from anywhere: tools/art/make_ninja_art.py [group ...]  (groups: pictures figures; default all).
It prints every file with its size in pixels; assets/Sprite/Ninja/ART.md says what each is for.
"""

import os
import sys

sys.dont_write_bytecode = True  # leave no cache files in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import importlib  # noqa: E402

from make_shell_art import Registry  # noqa: E402

GROUPS = {"pictures": "ninja_art", "figures": "ninja_figures"}


def main():
    names = sys.argv[1:] or list(GROUPS)
    reg = Registry()
    for n in names:
        importlib.import_module(GROUPS[n]).build(reg)


if __name__ == "__main__":
    main()
