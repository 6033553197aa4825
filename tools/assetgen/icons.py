#!/usr/bin/env python3
"""Writes the program's icon into an XDG icon theme tree.

    icons.py --out DIR --name NAME --sizes 48 128 256

gives DIR/hicolor/{48x48,128x128,256x256}/apps/NAME.png and DIR/hicolor/scalable/apps/NAME.svg,
the same bytes on every run.
"""
import argparse
import io
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetgen import img_icon  # noqa: E402


def _write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="icon theme root")
    parser.add_argument("--name", required=True, help="icon name (the application's id)")
    parser.add_argument("--sizes", required=True, type=int, nargs="+", help="PNG sizes in pixels")
    args = parser.parse_args()
    for size in args.sizes:
        buf = io.BytesIO()
        img_icon.png(size).save(buf, "PNG")
        _write(os.path.join(args.out, "hicolor", f"{size}x{size}", "apps", args.name + ".png"), buf.getvalue())
    _write(os.path.join(args.out, "hicolor", "scalable", "apps", args.name + ".svg"), img_icon.svg())


if __name__ == "__main__":
    main()
