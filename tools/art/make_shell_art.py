#!/usr/bin/python3
"""Draws the art of the shell scenes (entrance, level selection, level finale, pause, sound-settings,
language and about-us panels) and writes it under assets/:

    Sprite/Entrance/, Sprite/LevelSelect/, Sprite/Finale/, Sprite/Panels/   pictures
    LanguageLocalization/Sprites/CNSprite/UI/, .../ENGSprite/UI/             pictures with words
    Figures/<Name>.json and Figures/<Name>/                                  skeletal figures
    Sprite/Hints/, Sprite/Captions/, Sprite/Host/                            hints, captions, host overlays
    Sprite/WatchVideo/                                                     the continue-by-video dialog

Run from anywhere: tools/art/make_shell_art.py [group ...]  (groups: panels lang entrance levelselect
finale figures hints captions host continue; default all). It prints every file with its size in pixels.
"""

import os
import sys

sys.dont_write_bytecode = True  # leave no cache files in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import importlib  # noqa: E402


class Registry:
    def __init__(self):
        self.rows = []

    def add(self, resource, w, h, what):
        self.rows.append((resource, w, h, what))
        print(f"{resource}  {w} x {h}  {what}")


GROUPS = {"panels": "panels", "lang": "langsprites", "entrance": "entrance", "levelselect": "levelselect",
          "finale": "finale", "figures": "figures", "hints": "hints_art",
          "captions": "captions_art", "host": "host_art", "continue": "continue_art"}


def main():
    names = sys.argv[1:] or list(GROUPS)
    reg = Registry()
    for n in names:
        importlib.import_module(GROUPS[n]).build(reg)


if __name__ == "__main__":
    main()
