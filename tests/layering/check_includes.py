#!/usr/bin/env python3
"""Checks that the code of each layer includes only its own headers and those of the layers it may use.

The layers file (written by CMake into the build folder) has one line per layer:

    FOLDER|TARGET|USES...

where USES are folders, or single headers, that FOLDER may include besides its own. Every source file
below the layered top folders (engine/, game/, scenes/, app/) must belong to a layer; its quoted includes
that name a file of the tree are checked. Prints each offending include and exits 1.
"""

import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def read_layers(path):
    layers = {}
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        if not line.strip():
            continue
        folder, target, uses = line.split("|")
        layers[folder] = (target, uses.split())
    return layers


def owner(relative, layers):
    """The layer folder that holds `relative` (the deepest one), or None."""
    best = None
    for folder in layers:
        if relative == folder or relative.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def allowed(target, folder, uses):
    for use in [folder] + uses:
        if target == use or target.startswith(use + "/"):
            return True
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the source tree")
    parser.add_argument("--layers", required=True, help="the layers file")
    args = parser.parse_args()

    root = pathlib.Path(args.root).resolve()
    layers = read_layers(args.layers)
    tops = sorted({folder.split("/")[0] for folder in layers})
    problems = []
    checked = 0
    for top in tops:
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
                continue
            relative = path.relative_to(root).as_posix()
            folder = owner(relative, layers)
            if folder is None:
                problems.append(f"{relative}: belongs to no layer (folders: {', '.join(sorted(layers))})")
                continue
            checked += 1
            uses = layers[folder][1]
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), start=1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                name = match.group(1)
                if (root / name).is_file():
                    target = pathlib.PurePosixPath(name).as_posix()
                elif (path.parent / name).is_file() and (path.parent / name).resolve().is_relative_to(root):
                    target = (path.parent / name).resolve().relative_to(root).as_posix()
                else:
                    continue  # not a file of the tree: a library's header
                if not allowed(target, folder, uses):
                    may = ", ".join(uses) if uses else "nothing but itself"
                    problems.append(f"{relative}:{number}: includes {target}; {folder} may use {may}")
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"layering: {len(problems)} includes break the layers (see {args.layers})", file=sys.stderr)
        return 1
    print(f"layering: {checked} files include only what their layer may use")
    return 0


if __name__ == "__main__":
    sys.exit(main())
