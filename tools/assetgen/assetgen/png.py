"""PNG bytes of a picture: Pillow's encoding, recompressed losslessly by optipng.

Pillow alone leaves a third of the bytes on the table (the pack is most of the browser's
download). The flat-coloured pictures deflate best unfiltered at zlib's highest settings; the
two strategies tried here come within 0.1 % of optipng -o2's eight at a third of its time.
-nx keeps the form the desktop's one-pass decoder takes (8-bit RGBA, no interlace) and
-strip all leaves IHDR, IDAT and IEND. optipng is deterministic: the pack stays reproducible."""
import io
import os
import shutil
import subprocess
import tempfile

from PIL import Image

OPTIPNG = ["optipng", "-quiet", "-zc9", "-zm8", "-zs0,1", "-f0", "-nx", "-strip", "all"]


def require_optipng():
    if shutil.which("optipng") is None:
        raise SystemExit("assetgen: optipng is not installed; run scripts/install-deps.sh")


def encode(img):
    with tempfile.TemporaryDirectory() as tmp:
        src, out = os.path.join(tmp, "in.png"), os.path.join(tmp, "out.png")
        img.save(src, "PNG")
        subprocess.run(OPTIPNG + ["-out", out, src], check=True)
        with open(out, "rb") as f:
            data = f.read()
    with Image.open(io.BytesIO(data)) as again:
        if again.mode != img.mode or again.tobytes() != img.tobytes():
            raise SystemExit("assetgen: optipng changed a picture's pixels")
    return data
