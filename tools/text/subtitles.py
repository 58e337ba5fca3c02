#!/usr/bin/env python3
"""Writes assets/LanguageLocalization/Subtitle.txt from the caption tables: one record per voice line,
its Chinese line and its English translation ("中文 / English"). Run it after changing the captions."""

from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def read_table(path):
    table = {}
    for record in path.read_text(encoding="utf-8").split("\n"):
        if record and "=" in record:
            key, value = record.split("=")[:2]
            table[key] = value
    return table


def main():
    zh = read_table(ROOT / "assets/Captions/zh.txt")
    en = read_table(ROOT / "assets/Captions/en.txt")
    lines = [f"{key}={zh[key]} / {en.get(key, zh[key])}" for key in zh]
    out = ROOT / "assets/LanguageLocalization/Subtitle.txt"
    out.write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(f"{out.relative_to(ROOT)}: {len(lines)} lines")


if __name__ == "__main__":
    main()
