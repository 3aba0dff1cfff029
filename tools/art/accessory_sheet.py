#!/usr/bin/env python3
"""A contact sheet of what the coins buy, worn: a row per accessory (hat, bow, glasses), each the
home screen's four pets, run headless with the store saying what they wear. Written to
docs/screenshots/accessories.png.

    python3 tools/art/accessory_sheet.py BUILD_DIR
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import png_image  # noqa: E402  (the test suite's PNG reader and writer)
from mood_sheets import sheet  # noqa: E402

PETS = ["Bunny", "Cat", "Monkey", "Dog"]
KINDS = [("Hat", 1), ("Bow", 2), ("Glasses", 3)]
CROP = (60, 420, 1800, 560)  # x, y (from the top), width, height: the home screen's pets


def crop(im, x0, y0, w, h):
    buf = bytearray(w * h * 3)
    for y in range(h):
        start = ((y0 + y) * im.width + x0) * 3
        buf[y * w * 3:(y + 1) * w * 3] = im.rgb[start:start + w * 3]
    return png_image.Image(w, h, buf)


def shot(petcare, folder, kind):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    data = os.path.join(folder, "data")
    for pet in PETS:
        subprocess.run([petcare, "store", "set", "StickerWear" + pet, "int", str(kind), "--data-dir", data],
                       env=env, check=True, stdout=subprocess.DEVNULL)
    out = os.path.join(folder, "shot.png")
    subprocess.run([petcare, "--headless", "--scene", os.path.join(ROOT, "assets", "scenes", "HomeScene.json"),
                    "--data-dir", data, "--seconds", "2.2", "--screenshot", "2:" + out],
                   env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(out, "rb") as f:
        return png_image.half(crop(png_image.decode(f.read()), *CROP))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-test")
    petcare = os.path.join(os.path.abspath(build), "petcare")
    cells = []
    for _, kind in KINDS:
        with tempfile.TemporaryDirectory() as folder:
            cells.append(shot(petcare, folder, kind))
    out = os.path.join(ROOT, "docs", "screenshots", "accessories.png")
    sheet(cells, 1, out)
    print(out)


if __name__ == "__main__":
    main()
