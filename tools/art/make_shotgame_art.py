#!/usr/bin/python3
"""Draws the art of the basket-shooting game ShotGame and writes it under assets/:

    Sprite/ShotGame/                                           pictures and particle sprites
    LanguageLocalization/Sprites/CNSprite/, .../ENGSprite/     the language pictures SG暂停 ... SG得分

Run from anywhere: tools/art/make_shotgame_art.py. It prints every file with its size in pixels;
assets/Sprite/ShotGame/ART.md says what each is for.
"""

import os
import sys

sys.dont_write_bytecode = True  # leave no cache files in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import shotgame_art  # noqa: E402
from make_shell_art import Registry  # noqa: E402


def main():
    shotgame_art.build(Registry())


if __name__ == "__main__":
    main()
