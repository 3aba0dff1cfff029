#!/usr/bin/env python3
"""Contact sheets of the pets' mood: for each mini-game one picture, a row per pet (bunny, cat,
monkey, dog) and a column per mood step (the start, after every phase, the finale), from the
game's own play script (assets/scripts/play/) run headless, cut to the pet. Written to
docs/screenshots/mood_<game>.png.

    python3 tools/art/mood_sheets.py BUILD_DIR [GAME...]   (all six games without a GAME)

Each run is made twice with the same seed and clock: once for its trace (when the phases load
and the finale sounds), then with screenshots at those moments.
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import png_image  # noqa: E402  (the test suite's PNG reader and writer)

# (game, its index, its manager, the part of the 1920x1080 screen the pets stand in: x0, y0, x1, y1).
GAMES = [("FirstAid", 0, "MiniGame1Manager", (360, 180, 1120, 1000)),
         ("Dentist", 1, "MiniGame2Manager", (0, 0, 1920, 1080)),  # the head is zoomed from phase 1 on
         ("Bath", 2, "MiniGame3Manager", (400, 160, 1240, 860)),
         ("Nails", 3, "MiniGame4Manager", (380, 40, 1300, 1080)),
         ("Feeding", 4, "MiniGame5Manager", (360, 180, 1120, 1000)),
         ("CheckUp", 5, "MiniGame6Manager", (400, 180, 1160, 1000))]
PETS = 4


def run(petcare, game, index, pet, folder, shots=()):
    data = os.path.join(folder, "data")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    for key, value in (("FirstPetMiniGameIndex", index), ("FirstPetIndex", pet)):
        subprocess.run([petcare, "store", "set", key, "int", str(value), "--data-dir", data], env=env, check=True,
                       stdout=subprocess.DEVNULL)
    trace = os.path.join(folder, "trace.jsonl")
    cmd = [petcare, "--headless", "--script", os.path.join(ROOT, "assets", "scripts", "play", game + ".txt"),
           "--data-dir", data, "--trace", trace, "--now", "2024-06-01 10:00:00"]
    for t, path in shots:
        cmd += ["--screenshot", "%.3f:%s" % (t, path)]
    subprocess.run(cmd, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(trace) as f:
        return [json.loads(line) for line in f]


def moments(trace, manager):
    """Game seconds of the start (phase 0 settled), of every later phase settled (one mood step
    each; first aid passes over one) and of the finale."""
    loads, finale = {}, None
    for line in trace:
        text = line.get("text", "")
        if line["event"] == "log" and text.startswith(manager + " loads phase "):
            loads[int(text.rsplit(" ", 1)[1])] = line["t"]
        if line["event"] == "sound" and line.get("source") == "SuccessBigSound" and 4 in loads and finale is None:
            finale = line["t"]
    # The finale once most of the confetti has fallen, before the cover of the next scene comes
    # down or the play script ends.
    leave = next((line["t"] for line in trace if line["t"] > finale and
                  (line["event"] == "scene" or line.get("state") == "LoadingArrive")), trace[-1]["t"])
    last = min(finale + 2.5, leave - 0.2)
    return [loads[0] + 1.5] + [loads[p] + 0.8 for p in sorted(loads) if p > 0] + [last]


def cut(im, box):
    x0, y0, x1, y1 = box
    w = x1 - x0
    rows = [im.rgb[(y * im.width + x0) * 3:(y * im.width + x1) * 3] for y in range(y0, y1)]
    return png_image.Image(w, y1 - y0, bytearray(b"".join(rows)))


def sheet(cells, cols, out):
    w, h = cells[0].width, cells[0].height
    rows = (len(cells) + cols - 1) // cols
    width = w * cols
    buf = bytearray(width * h * rows * 3)
    for i, im in enumerate(cells):
        ox, oy = (i % cols) * w, (i // cols) * h
        for y in range(h):
            start = ((oy + y) * width + ox) * 3
            buf[start:start + w * 3] = im.rgb[y * w * 3:(y + 1) * w * 3]
    with open(out, "wb") as f:
        f.write(png_image.encode(png_image.Image(width, h * rows, buf)))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-test")
    petcare = os.path.join(os.path.abspath(build), "petcare")
    out_dir = os.path.join(ROOT, "docs", "screenshots")
    only = set(sys.argv[2:])
    for game, index, manager, box in GAMES:
        if only and game not in only:
            continue
        cells, cols = [], 0
        for pet in range(PETS):
            with tempfile.TemporaryDirectory() as folder:
                times = moments(run(petcare, game, index, pet, os.path.join(folder, "a")), manager)
                cols = len(times)
                shots = [(t, os.path.join(folder, "shot%d.png" % i)) for i, t in enumerate(times)]
                run(petcare, game, index, pet, os.path.join(folder, "b"), shots)
                for _, path in shots:
                    with open(path, "rb") as f:
                        cell = png_image.half(cut(png_image.decode(f.read()), box))
                        cells.append(png_image.half(cell) if cell.width > 600 else cell)
        out = os.path.join(out_dir, "mood_%s.png" % game.lower())
        sheet(cells, cols, out)
        print(out)


if __name__ == "__main__":
    main()
