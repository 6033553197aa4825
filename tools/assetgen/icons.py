#!/usr/bin/env python3
"""Writes the program's icon into an XDG icon theme tree, or the web page's icons.

    icons.py --out DIR --name NAME --sizes 48 128 256

gives DIR/hicolor/{48x48,128x128,256x256}/apps/NAME.png and DIR/hicolor/scalable/apps/NAME.svg;

    icons.py --web DIR

gives DIR/icon-192.png, icon-512.png, icon-maskable-512.png (the picture to the edges, for
launchers that cut their own shape), apple-touch-icon.png (180, likewise) and favicon.ico
(16, 32 and 48); the same bytes on every run.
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


def _png(img):
    buf = io.BytesIO()
    img.save(buf, "PNG")
    return buf.getvalue()


def write_web_icons(out):
    for size in (192, 512):
        _write(os.path.join(out, f"icon-{size}.png"), _png(img_icon.png(size)))
    _write(os.path.join(out, "icon-maskable-512.png"), _png(img_icon.full_bleed_png(512)))
    _write(os.path.join(out, "apple-touch-icon.png"), _png(img_icon.full_bleed_png(180, inset=0.06)))
    buf = io.BytesIO()
    img_icon.png(48).save(buf, "ICO", sizes=[(16, 16), (32, 32), (48, 48)])
    _write(os.path.join(out, "favicon.ico"), buf.getvalue())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", help="icon theme root")
    parser.add_argument("--name", help="icon name (the application's id)")
    parser.add_argument("--sizes", type=int, nargs="+", help="PNG sizes in pixels")
    parser.add_argument("--web", metavar="DIR", help="write the web page's icons into DIR instead")
    args = parser.parse_args()
    if args.web:
        write_web_icons(args.web)
        return
    if not (args.out and args.name and args.sizes):
        parser.error("--out, --name and --sizes are needed (or --web DIR)")
    for size in args.sizes:
        buf = io.BytesIO()
        img_icon.png(size).save(buf, "PNG")
        _write(os.path.join(args.out, "hicolor", f"{size}x{size}", "apps", args.name + ".png"), buf.getvalue())
    _write(os.path.join(args.out, "hicolor", "scalable", "apps", args.name + ".svg"), img_icon.svg())


if __name__ == "__main__":
    main()
