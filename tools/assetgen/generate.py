#!/usr/bin/env python3
"""Writes Playroom's asset pack: every picture, sound, font and text the game loads.

    generate.py --out build/assets [--jobs N]

The output is deterministic: the same generator and system packages give the same bytes.
"""
import argparse
import os
import shutil
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetgen import pack  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="pack directory (replaced as a whole)")
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    args = parser.parse_args()

    out = os.path.abspath(args.out)
    if os.path.isdir(out) and os.listdir(out) and not os.path.exists(os.path.join(out, "manifest.json")):
        sys.exit(f"assetgen: {out} is not an asset pack; refusing to replace it")
    started = time.monotonic()
    staging = out + ".partial"
    shutil.rmtree(staging, ignore_errors=True)
    manifest = pack.build(staging, max(1, args.jobs))
    shutil.rmtree(out, ignore_errors=True)
    os.rename(staging, out)
    total = sum(f["bytes"] for f in manifest["files"])
    print(f"assetgen: {len(manifest['files'])} files, {total / 1e6:.1f} MB in "
          f"{time.monotonic() - started:.1f} s -> {out}"
          + ("" if manifest["speech"] else " (no espeak-ng: prompts are tones)"))


if __name__ == "__main__":
    main()
