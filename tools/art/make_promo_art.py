#!/usr/bin/python3
"""Draws the art of the more-games promotion and the exit, rate, like and contact dialogs and writes it
under assets/:

    Sprite/MoreGames/                                        icons, slots, buttons, boards
    LanguageLocalization/Sprites/CNSprite/UI/, .../ENGSprite/UI/   their words

Run from anywhere: tools/art/make_promo_art.py. It prints every file with its size in pixels;
assets/Sprite/MoreGames/ART.md says what each is for.
"""

import os
import sys

sys.dont_write_bytecode = True  # leave no cache files in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import promo_art  # noqa: E402
from make_shell_art import Registry  # noqa: E402


def main():
    promo_art.build(Registry())


if __name__ == "__main__":
    main()
