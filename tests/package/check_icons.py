#!/usr/bin/env python3
"""Checks the installed icons: each PNG is the size its folder names, and drawing them again
gives the same bytes.

    check_icons.py ICONS_DIR NAME ICONS_SCRIPT SIZE...    (ICONS_DIR = the installed share/icons)
"""
import filecmp
import os
import subprocess
import sys
import tempfile


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def main():
    icons, name, script = sys.argv[1:4]
    sizes = [int(s) for s in sys.argv[4:]]
    files = [f"hicolor/{s}x{s}/apps/{name}.png" for s in sizes] + [f"hicolor/scalable/apps/{name}.svg"]
    failures = []
    for s, rel in zip(sizes, files):
        size = png_size(os.path.join(icons, rel)) if os.path.exists(os.path.join(icons, rel)) else "missing"
        if size != (s, s):
            failures.append(f"{rel}: {size}")
    with tempfile.TemporaryDirectory() as again:
        subprocess.run([sys.executable, script, "--out", again, "--name", name, "--sizes", *map(str, sizes)],
                       check=True)
        for rel in files:
            a, b = os.path.join(icons, rel), os.path.join(again, rel)
            if not (os.path.exists(a) and filecmp.cmp(a, b, shallow=False)):
                failures.append(f"{rel} differs when drawn again")
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
