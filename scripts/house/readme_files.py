#!/usr/bin/env python3
"""Checks that the README of every source folder names each file of that folder.

A file counts as named when its name, or its stem as a word ("layout_pass" for layout_pass.h and
layout_pass.cpp, as in `layout_pass.{h,cpp}`), stands in the folder's README.md. The build files
(CMakeLists.txt) need no naming. Exits 1 and lists the files no README names.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
TREES = ["platform", "controls", "main", "cycler", "history_viewer", "fuzz"]
UNNAMED = {"CMakeLists.txt", "README.md"}


def missing():
    found = []
    for tree in TREES:
        for readme in sorted((ROOT / tree).rglob("README.md")):
            text = readme.read_text()
            folder = readme.parent
            for f in sorted(p for p in folder.iterdir() if p.is_file() and p.name not in UNNAMED):
                stem = f.name.split(".")[0]
                if f.name in text or re.search(r"(?<![\w/])" + re.escape(stem) + r"(?![\w])", text):
                    continue
                found.append(f.relative_to(ROOT))
    return found


def main():
    files = missing()
    for f in files:
        print(f"{f}: not named in {f.parent}/README.md")
    return 1 if files else 0


if __name__ == "__main__":
    sys.exit(main())
