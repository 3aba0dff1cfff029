#!/usr/bin/env python3
"""The window's speed under a virtual display (Xvfb), against a bare SDL program in the same run.

For each scene it runs the real `petcare` window (1280 x 720, no sound device) and reports the
frame rate and the processor time per wall-clock second (percent of one core), each the median
of --repeat runs with the spread; the home screen idles, every mini-game plays its whole script
from assets/scripts/play/ (its offer set in a fresh store first). The bare reference is
`bare_window` (bench/bare_window.cpp): 20 sprites over a full background at 60 fps with SDL's
software renderer. Start-up is a run that exits after its first frame, start to exit, with its
peak resident memory; every run's peak resident memory is reported too.

    python3 bench/window_bench.py [--build build-rel] [--seconds 10] [--repeat 3]

Needs Xvfb (apt-get install -y xvfb) and a Release build with the benchmarks (build-rel).
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
GAMES = [("FirstAid", 0), ("Dentist", 1), ("Bath", 2), ("Nails", 3), ("Feeding", 4), ("CheckUp", 5)]


def run(cmd, env):
    """Runs cmd to its end; returns (wall seconds, cpu seconds, peak resident MB, stdout)."""
    start = time.monotonic()
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    out = p.stdout.read()
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.monotonic() - start
    p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode != 0:
        sys.exit(f"{' '.join(map(str, cmd))} ended with status {p.returncode}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0, out


def trace_rate(trace):
    """Frames a second of the window run whose trace this is: its last frame over its game time."""
    last = None
    with open(trace) as f:
        for line in f:
            last = json.loads(line)
    return last["frame"] / last["t"] if last and last["t"] > 0 else 0.0


def start_display():
    for n in range(90, 120):
        if not Path(f"/tmp/.X11-unix/X{n}").exists() and not Path(f"/tmp/.X{n}-lock").exists():
            break
    xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if Path(f"/tmp/.X11-unix/X{n}").exists():
            return xvfb, f":{n}"
        time.sleep(0.05)
    xvfb.kill()
    sys.exit("Xvfb did not start")


def summary(values, unit, digits=0):
    med = statistics.median(values)
    spread = f" ({min(values):.{digits}f}-{max(values):.{digits}f})" if len(values) > 1 else ""
    return f"{med:.{digits}f}{unit}{spread}"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=str(ROOT / "build-rel"))
    ap.add_argument("--seconds", type=float, default=10.0, help="length of the home and bare runs")
    ap.add_argument("--repeat", type=int, default=3, help="runs of the bare loop, the home screen and start-up")
    ap.add_argument("--game-repeat", type=int, default=1, help="runs of each playthrough (40 to 76 s each)")
    args = ap.parse_args()
    build = Path(args.build)
    petcare, bare = build / "petcare", build / "bare_window"
    for exe in (petcare, bare):
        if not exe.exists():
            sys.exit(f"{exe} is missing: build it first (cmake --build {build} --target {exe.name})")
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is missing: apt-get install -y xvfb")

    xvfb, display = start_display()
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    rows = []
    try:
        with tempfile.TemporaryDirectory() as tmp:
            tmp = Path(tmp)

            def measure(name, make_cmd, rate_of, repeat=args.repeat):
                fps, cpu, rss = [], [], []
                for i in range(repeat):
                    data = tmp / f"{name}-{i}"
                    data.mkdir()
                    cmd = make_cmd(data)
                    wall, used, peak, out = run(cmd, env)
                    fps.append(rate_of(data, out, wall))
                    cpu.append(100.0 * used / wall)
                    rss.append(peak)
                rows.append((name, fps, cpu, rss))
                print(f"{name}: {summary(fps, ' fps', 1)}, {summary(cpu, ' %', 1)} of a core, "
                      f"{summary(rss, ' MB')} resident", flush=True)

            measure("bare SDL loop, 20 sprites", lambda d: [bare, str(args.seconds)],
                    lambda d, out, wall: int(out.split()[1]) / args.seconds)
            measure("home screen, idle",
                    lambda d: [petcare, "--scene", ROOT / "assets/scenes/HomeScene.json", "--seconds",
                               str(args.seconds), "--data-dir", d, "--trace", d / "trace.jsonl"],
                    lambda d, out, wall: trace_rate(d / "trace.jsonl"))
            for game, index in GAMES:
                def cmd(d, game=game, index=index):
                    subprocess.run([petcare, "store", "set", "FirstPetMiniGameIndex", "int", str(index),
                                    "--data-dir", d], env=env, check=True, stdout=subprocess.DEVNULL)
                    return [petcare, "--script", ROOT / "assets/scripts/play" / f"{game}.txt", "--data-dir", d,
                            "--trace", d / "trace.jsonl"]
                measure(f"{game} playthrough", cmd, lambda d, out, wall: trace_rate(d / "trace.jsonl"),
                        args.game_repeat)

            starts = {"bare": [], "petcare": []}
            peaks = {"bare": [], "petcare": []}
            for i in range(max(args.repeat, 5)):
                wall, _, peak, _ = run([bare, "0"], env)
                starts["bare"].append(wall * 1000)
                peaks["bare"].append(peak)
                d = tmp / f"start-{i}"
                d.mkdir()
                wall, _, peak, _ = run([petcare, "--scene", ROOT / "assets/scenes/HomeScene.json", "--seconds",
                                        "0.001", "--data-dir", d], env)
                starts["petcare"].append(wall * 1000)
                peaks["petcare"].append(peak)
    finally:
        xvfb.terminate()
        xvfb.wait()

    bare_cpu = statistics.median(rows[0][2])
    print()
    print("| window, 1280 x 720 under Xvfb | frame rate | CPU, % of a core | ratio to bare | resident |")
    print("|---|---|---|---|---|")
    for name, fps, cpu, rss in rows:
        print(f"| {name} | {summary(fps, '', 1)} | {summary(cpu, '', 1)} | "
              f"{statistics.median(cpu) / bare_cpu:.1f}x | {summary(rss, ' MB')} |")
    b, p = statistics.median(starts["bare"]), statistics.median(starts["petcare"])
    print(f"| start to exit after the first frame: bare; petcare (home) | {summary(starts['bare'], ' ms')}; "
          f"{summary(starts['petcare'], ' ms')} | | {p / b:.1f}x | {summary(peaks['bare'], ' MB')}; "
          f"{summary(peaks['petcare'], ' MB')} |")


if __name__ == "__main__":
    main()
