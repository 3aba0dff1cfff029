"""Plays the game's own playthrough scripts (assets/scripts/play/*.txt, the commands of
docs/cli.md) in the browser with real touch events, through the page's probes (window.petcare):
objects are found where the page shows them, waits count the game's own time, and every
gesture is a finger on the screen (Chrome's Input.dispatchTouchEvent).

The browser is not the headless runner's fixed frame clock: a tap can land a frame later than in
the recorded run. Where a wait-for times out, the gestures since the previous wait whose object
is still there (a mosquito that flew on, sores not yet rubbed in) are made again, a few times,
as a child tries again.
"""
import math
import os
import shlex
import time

# One back-and-forth of a rub takes 0.46 s, as in the headless runner.
RUB_PERIOD = 0.46
# A rub whose object is still there after its time goes on, at most this many times as long.
RUB_PATIENCE = 8
# Finger moves during a gesture: one per this many seconds of game time (about two frames).
STEP = 1.0 / 30
RETRIES = 6
# Seconds from aiming a tap to when it acts on a moving target (a mosquito, the only moving
# thing the scripts tap): the finger stays down until a frame of the game has taken it (about
# two frames), and lifts (two more). The swatter's net then catches a mosquito that flies
# through it during its smack.
TAP_LEAD = 4 / 60
# On a busy machine the page's probes and fingers are slow: the lead is then the time the last
# tap took from reading its target to the game taking the lift, at most this (game seconds).
MAX_TAP_LEAD = 1.0
# Wall seconds a finger waits for the game to take its press or its lift before going on.
TOUCH_PATIENCE = 2.0


class PlayFailure(Exception):
    pass


class Missing(PlayFailure):
    """An object a gesture starts on is not there."""


class Fingers:
    """Touch points on the page (CSS pixels), sent as the browser's own touch input."""

    def __init__(self, drv):
        self.drv = drv
        self.down = {}  # id -> (x, y)

    def _send(self, kind):
        points = [{"x": x, "y": y, "id": i, "radiusX": 6, "radiusY": 6, "force": 1} for i, (x, y) in self.down.items()]
        self.drv.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def press(self, x, y, finger=0):
        self.down[finger] = (x, y)
        self._send("touchStart")

    def move(self, x, y, finger=0):
        self.down[finger] = (x, y)
        self._send("touchMove")

    def release(self, finger=0):
        del self.down[finger]
        # A touchMove that leaves a point out releases it; an end names no points at all.
        self._send("touchEnd" if not self.down else "touchMove")

    def release_all(self):
        self.down.clear()
        self._send("touchEnd")


class Player:
    def __init__(self, drv, fingers, viewport, hooks=None, log=print):
        self.drv = drv
        self.fingers = fingers
        self.viewport = viewport  # (width, height) in CSS pixels
        self.hooks = hooks or {}  # line prefix -> function(player), run before that line
        self.log = log
        self.since_wait = []  # (line number, line) of the gestures since the last wait-for
        self.tapped = []  # (path, rect) of every object tapped or grabbed: the targets used
        self.tap_lead = TAP_LEAD  # game seconds from reading a moving target to the tap acting

    # The page's probes.
    def game_seconds(self):
        return self.drv.js("return window.petcare.gameSeconds();")

    def scene(self):
        return self.drv.js("return window.petcare.ready() ? window.petcare.scene() : '';")

    def rect(self, path):
        return self.drv.js("return window.petcare.objectRect(arguments[0]);", path)

    def wait_game(self, seconds):
        end = self.game_seconds() + seconds
        # A stalled game (a hidden page, a hang) must not hold the test for ever.
        allowed = 10 + seconds * 5
        deadline = time.time() + allowed
        while self.game_seconds() < end:
            if time.time() > deadline:
                raise PlayFailure(f"{seconds} s of game time did not pass within {allowed:.0f} s")
            time.sleep(0.02)

    def need(self, path, seconds=1):
        deadline = time.time() + seconds * 3
        while True:
            r = self.rect(path)
            if r:
                return r
            if time.time() > deadline:
                raise Missing(f"no active object {path} on the page")
            time.sleep(0.05)

    def target(self, path):
        r = self.need(path)
        w, h = self.viewport
        if not (0 <= r["x"] < w and 0 <= r["y"] < h):
            raise PlayFailure(f"{path} is off the screen at ({r['x']:.0f}, {r['y']:.0f}) of {w} x {h}")
        self.tapped.append((path, r))
        return r

    def canvas_point(self, x, y):
        """Reference pixels (1920 x 1080, y up) to CSS pixels through the letterbox."""
        w, h = self.viewport
        scale = min(w / 1920, h / 1080)
        return (w - 1920 * scale) / 2 + x * scale, (h + 1080 * scale) / 2 - y * scale

    def _game_holds(self, held):
        """Until a frame of the game has seen the finger down (or up): a press and a lift that
        reach the game in the same frame would still be a tap, but a drag would start late."""
        deadline = time.time() + TOUCH_PATIENCE
        while self.drv.js("return window.petcare.pointer().held;") != held and time.time() < deadline:
            time.sleep(0.01)

    def press(self, x, y):
        self.fingers.press(x, y)
        self._game_holds(True)

    def release(self):
        self.fingers.release()
        self._game_holds(False)

    # Gestures, timed by game time.
    def _glide(self, start, to_point, seconds):
        begin = self.game_seconds()
        while True:
            t = min(1.0, (self.game_seconds() - begin) / seconds) if seconds > 0 else 1.0
            tx, ty = to_point()
            self.fingers.move(start[0] + (tx - start[0]) * t, start[1] + (ty - start[1]) * t)
            if t >= 1.0:
                return
            time.sleep(STEP)

    def _stay(self, to_point, seconds, rub_stroke=None, rubbed=None):
        begin = self.game_seconds()
        while True:
            elapsed = self.game_seconds() - begin
            if elapsed >= seconds:
                # A rub counts the frames in which the finger moved. The runner moves it every
                # frame; here each move is a round trip to the browser, so a frame may pass
                # without one. So the rub goes on until what it rubs is gone (the game's own sign
                # that it is done), at most RUB_PATIENCE times as long.
                if not rub_stroke or not self.rect(rubbed) or elapsed >= seconds * RUB_PATIENCE:
                    return
            x, y = to_point()
            if rub_stroke:
                x += rub_stroke / 2 * math.sin(2 * math.pi * elapsed / RUB_PERIOD)
            self.fingers.move(x, y)
            time.sleep(STEP if not rub_stroke else 0)

    def tap(self, path, lead=True):
        r = self.target(path)
        # A moving target (a flying mosquito) is aimed at where it will be when the tap acts.
        t0 = self.game_seconds()
        time.sleep(STEP)
        again = self.rect(path)
        read = self.game_seconds()
        dt = read - t0
        if again and dt > 0 and lead:
            vx, vy = (again["x"] - r["x"]) / dt, (again["y"] - r["y"]) / dt
            r = {**again, "x": again["x"] + vx * self.tap_lead, "y": again["y"] + vy * self.tap_lead}
        self.press(r["x"], r["y"])
        self.release()
        self.tap_lead = min(MAX_TAP_LEAD, max(TAP_LEAD, self.game_seconds() - read))

    def drag(self, path, to_point, seconds, stay=0.0, rub=None, rubbed=None):
        r = self.target(path)
        self.press(r["x"], r["y"])
        self._glide((r["x"], r["y"]), to_point, seconds)
        if stay > 0:
            self._stay(to_point, stay, rub, rubbed)
        self.release()

    def follow(self, path):
        last = [None]

        def point():
            r = self.rect(path)
            if r:
                last[0] = (r["x"], r["y"])
            if last[0] is None:
                raise Missing(f"no active object {path} to drag to")
            return last[0]
        return point

    def run_line(self, number, line):
        words = shlex.split(line, comments=True)
        if not words:
            return
        cmd, args = words[0], words[1:]
        if cmd not in ("wait", "wait-scene", "wait-for"):
            self.since_wait.append((number, line))
        if cmd == "wait":
            self.wait_game(float(args[0]))
        elif cmd == "wait-scene":
            seconds = float(args[1]) if len(args) > 1 else 10
            deadline = time.time() + 15 + seconds * 3
            while self.scene() != args[0]:
                if time.time() > deadline:
                    raise PlayFailure(f"line {number}: scene {args[0]} did not come (now {self.scene()})")
                time.sleep(0.05)
            self.since_wait = []
        elif cmd == "wait-for":
            seconds = float(args[1]) if len(args) > 1 else 10
            gestures = list(self.since_wait)
            for attempt in range(RETRIES + 1):
                try:
                    self.need(args[0], seconds)
                    break
                except Missing:
                    again = [(n, g) for n, g in gestures if self.rect(shlex.split(g)[1])]
                    if attempt == RETRIES or not again:
                        raise PlayFailure(f"line {number}: wait-for {args[0]}: not there") from None
                    self.log(f"    line {number}: {args[0]} not there yet; again: "
                             + "; ".join(f"line {n} ({shlex.split(g)[0]} {shlex.split(g)[1]})" for n, g in again))
                    for n, g in again:
                        try:
                            self.run_line(n, g)
                        except Missing:
                            pass
                        self.wait_game(0.6)
                    self.since_wait = []
            self.since_wait = []
        elif cmd == "tap-object":
            self.tap(args[0])
        elif cmd == "tap-until-gone":
            every, seconds = float(args[1]), float(args[2]) if len(args) > 2 else 10
            begin = self.game_seconds()
            taps = 0
            while self.rect(args[0]):
                if self.game_seconds() - begin > seconds * 2:
                    raise PlayFailure(f"line {number}: {args[0]} still there after {seconds * 2:.0f} s of taps")
                try:
                    # Aimed ahead, then where it is: the lead misses a target that turns.
                    self.tap(args[0], lead=taps % 2 == 0)
                except Missing:
                    break
                taps += 1
                self.wait_game(every)
        elif cmd == "if-active":
            r = self.rect(args[0])
            w, h = self.viewport
            if r and 0 <= r["x"] < w and 0 <= r["y"] < h:
                self.run_line(number, shlex.join(args[1:]))
            else:
                self.log(f"    line {number}: {args[0]} is not on the screen; skipped")
        elif cmd == "drag-to":
            self.drag(args[0], self.follow(args[1]), float(args[2]))
        elif cmd == "drag-hold":
            self.drag(args[0], self.follow(args[1]), float(args[2]), float(args[3]))
        elif cmd == "drag-rub":
            width = self.need(args[1])["width"]
            self.drag(args[0], self.follow(args[1]), float(args[2]), float(args[3]), max(width / 2, 20), args[1])
        elif cmd == "drag-object":
            point = self.canvas_point(float(args[1]), float(args[2]))
            self.drag(args[0], lambda: point, float(args[3]))
        elif cmd == "rub":
            r = self.target(args[0])
            stroke = float(args[2]) * min(self.viewport[0] / 1920, self.viewport[1] / 1080) if len(args) > 2 else max(r["width"] / 2, 20)
            self.press(r["x"], r["y"])
            self._stay(self.follow(args[0]), float(args[1]), stroke, args[0])
            self.release()
        else:
            raise PlayFailure(f"line {number}: '{cmd}' is not played by touch here")

    def play(self, script_path):
        with open(script_path) as f:
            lines = f.read().splitlines()
        for number, line in enumerate(lines, 1):
            stripped = line.strip()
            for prefix, hook in self.hooks.items():
                if stripped.startswith(prefix):
                    hook(self)
            try:
                self.run_line(number, stripped)
            except Missing as e:
                # As the headless runner does: the line is skipped and the run goes on; a wait
                # further on fails if the game did not get where it should.
                self.log(f"    line {number}: {e}; going on")
            except PlayFailure as e:
                raise PlayFailure(f"{os.path.basename(script_path)} {e}") from None
