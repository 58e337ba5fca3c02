#!/usr/bin/env python3
"""The tones the voice-line generator gives 一 and 不 in context (the synthesiser reads them unchanged)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "audio"))
import generate  # noqa: E402

# The tones a synthesiser would give these characters alone (0: light).
TONES = {"起": 3, "点": 3, "样": 4, "舒": 1, "敢": 3, "疼": 2, "是": 4, "要": 4, "个": 0, "关": 1, "下": 4}


class ToneSandhiTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("一起来学习", "yi4起来学习", "yi before a third tone"),
            ("像花生米一样大", "像花生米yi2样大", "yi before a fourth tone"),
            ("等一下", "等yi2下", "yi before a fourth tone"),
            ("一个", "yi2个", "个 is light but a fourth tone underneath"),
            ("点一点开始", "点yi5点开始", "light between a doubled verb"),
            ("第一关", "第一关", "ordinal: first tone"),
            ("十一", "十一", "counting: first tone"),
            ("统一。", "统一。", "end of a phrase: first tone"),
            ("牙齿不舒服", "牙齿不舒服", "bu before a first tone stays"),
            ("就不敢来", "就不敢来", "bu before a third tone stays"),
            ("不是", "bu2是", "bu before a fourth tone"),
            ("不要", "bu2要", "bu before a fourth tone"),
            ("真liao3不起", "真liao3不起", "pinyin already in the line is left alone"),
        ]
        for text, said, why in cases:
            with self.subTest(why=why, text=text):
                self.assertEqual(generate.tone_sandhi(text, lambda ch: TONES.get(ch, 0)), said)


if __name__ == "__main__":
    unittest.main()
