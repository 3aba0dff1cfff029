#!/usr/bin/env python3
"""Contact sheets of the treatment stations' looks: for the dentist, nails and check-up one
picture, a row per pet (bunny, cat, monkey, dog) and two columns (the look pop-up as it is
offered, the look the choice script picks at the finale), from the games' choice scripts
(assets/scripts/play/<Game>_choice.txt) run headless. Written to docs/screenshots/choices_<game>.png.

    python3 tools/art/choice_sheets.py BUILD_DIR

Runs as mood_sheets.py does (its runner and sheet writer): once for the trace, then again with
the screenshots.
"""
import os
import sys
import tempfile

from mood_sheets import PETS, ROOT, png_image, run, sheet

# (game, mini-game index, manager, the phase whose start offers the look, or None for the finale)
STATIONS = [("Dentist", 1, "MiniGame2Manager", 4), ("Nails", 3, "MiniGame4Manager", 4),
            ("CheckUp", 5, "MiniGame6Manager", None)]


def moments(trace, manager, offered_in):
    """Game seconds of the open pop-up and of the finale once the look is on."""
    loads, finale, chosen = {}, None, None
    for line in trace:
        text = line.get("text", "")
        if line["event"] == "log" and text.startswith(manager + " loads phase "):
            loads[int(text.rsplit(" ", 1)[1])] = line["t"]
        if line["event"] == "log" and text.startswith(manager + " look "):
            chosen = line["t"]
        if line["event"] == "sound" and line.get("source") == "SuccessBigSound" and 4 in loads and finale is None:
            finale = line["t"]
    offered = loads[offered_in] + 1.4 if offered_in is not None else finale + 1.0
    return [offered, max(finale, chosen) + 1.2]


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-test")
    petcare = os.path.join(os.path.abspath(build), "petcare")
    for game, index, manager, offered_in in STATIONS:
        cells = []
        for pet in range(PETS):
            with tempfile.TemporaryDirectory() as folder:
                script = game + "_choice"
                times = moments(run(petcare, script, index, pet, os.path.join(folder, "a")), manager, offered_in)
                shots = [(t, os.path.join(folder, "shot%d.png" % i)) for i, t in enumerate(times)]
                run(petcare, script, index, pet, os.path.join(folder, "b"), shots)
                for _, path in shots:
                    with open(path, "rb") as f:
                        cells.append(png_image.half(png_image.half(png_image.decode(f.read()))))
        out = os.path.join(ROOT, "docs", "screenshots", "choices_%s.png" % game.lower())
        sheet(cells, 2, out)
        print(out)


if __name__ == "__main__":
    main()
