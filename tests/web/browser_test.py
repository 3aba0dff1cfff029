#!/usr/bin/env python3
"""The web page in a real browser: headless Chromium, driven through ChromeDriver's WebDriver
protocol (plain HTTP, so nothing beyond Python's standard library), loads the page from a local
server, taps Play and the first pet with touch events, checks with screenshots against golden
images that the selection screen and the mini-game show, and that a reload keeps the launch
count.

  tests/web/browser_test.py PAGE_DIR [--out DIR]

PETCARE_UPDATE_GOLDEN=1 writes the golden images instead of comparing (look at them after).
CHROMIUM and CHROMEDRIVER name the programs when they are not on PATH.
"""
import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png_image  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN_DIR = os.path.join(HERE, "..", "golden", "web")
# A 16:9 tablet screen, so the game's letterbox has no bars and a golden pixel is a game pixel.
WINDOW = (1280, 720)
# The selection offers and the daily rewards depend on the seed and the date.
QUERY = "?seed=1&now=2026-03-02%2010:00:00"


# How far a picture may drift from its golden one. The page runs at the browser's pace, and
# holdAt stops it within a frame of the same game time. Over seven runs on two cores (two of
# them with both cores kept busy) the selection screen drifted by at most 0.7% of its pixels
# (mean 0.7); one pet missing from it is 3% (mean 3). The mini-game's mosquitoes fly where the
# frame times take them: up to 2.6% of its pixels moved (mean 2.3); its pet alone is a fifth of
# the picture, a wrong scene more.
LIMITS = {
    "selection": png_image.Limits(differing=0.02, mean=1.8),
    "minigame": png_image.Limits(differing=0.05, mean=4.0),
}


class Failure(Exception):
    pass


BLANK_PAGE = "/blank-for-storage.html"
STORE_KEY = "petcare:file:/store/store.sqlite3"
KV_TABLE = ("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN ('integer', 'text')),"
            " value NOT NULL CHECK (typeof(value) = type)) WITHOUT ROWID")


def grown_store(commits, launches):
    """A store file and its write-ahead log as a page that never checkpointed would leave them:
    `commits` commits of a key deleted at the end, every commit a page more of log, and the
    launch count."""
    import sqlite3
    folder = tempfile.mkdtemp(prefix="petcare-grown-")
    path = os.path.join(folder, "store.sqlite3")
    db = sqlite3.connect(path, isolation_level=None)
    try:
        db.execute("PRAGMA journal_mode=WAL")
        db.execute("PRAGMA wal_autocheckpoint=0")
        db.execute(KV_TABLE)
        for n in range(commits):
            db.execute("INSERT INTO kv VALUES ('written', 'integer', ?) ON CONFLICT (key) DO UPDATE "
                       "SET value = excluded.value", (n,))
        db.execute("DELETE FROM kv WHERE key = 'written'")
        db.execute("INSERT INTO kv VALUES ('appStartedNumber', 'integer', ?)", (launches,))
        # Copied while the connection is open: closing would checkpoint the log.
        with open(path, "rb") as f:
            main = f.read()
        with open(path + "-wal", "rb") as f:
            wal = f.read()
    finally:
        db.close()
        shutil.rmtree(folder, ignore_errors=True)
    return main, wal


def stored_launches(b64):
    """appStartedNumber in a store saved in local storage (base64 of the database file alone)."""
    import sqlite3
    folder = tempfile.mkdtemp(prefix="petcare-saved-")
    try:
        path = os.path.join(folder, "store.sqlite3")
        with open(path, "wb") as f:
            f.write(base64.b64decode(b64))
        db = sqlite3.connect(path)
        try:
            row = db.execute("SELECT value FROM kv WHERE key = 'appStartedNumber'").fetchone()
        finally:
            db.close()
        return row[0] if row else None
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def start_with_storage(drv, origin, url, entries):
    """Sets local storage to exactly `entries` and starts the game on it."""
    drv.go(origin + BLANK_PAGE)
    drv.js("localStorage.clear(); const e = arguments[0]; for (const k in e) localStorage.setItem(k, e[k]);", entries)
    drv.go(url)
    wait_scene(drv, "HomeScene", 60)


def hide_and_show(drv):
    game_tab = drv.cmd("GET", "/window")
    other = drv.new_tab()
    time.sleep(1)
    drv.show_tab(game_tab, close=other)


def check_store_saving(drv, origin, url):
    """What the store keeps in local storage: a grown log is checkpointed away, a damaged entry is
    kept aside, a save the browser refuses is said and tried again."""
    # A page started with a grown log: checkpointed on load, so only the small database is kept.
    # Fewer launches than the count at which the home screen starts it again.
    main, wal = grown_store(600, 4)
    start_with_storage(drv, origin, url, {STORE_KEY: base64.b64encode(main).decode(),
                                          STORE_KEY + "-wal": base64.b64encode(wal).decode()})
    saved = wait_for("the grown store saved as the database alone", lambda: drv.js(
        "const m = localStorage.getItem(arguments[0]);"
        "return m && localStorage.getItem(arguments[0] + '-wal') === null ? m : null;", STORE_KEY), 20)
    if len(saved) > 64 * 1024:
        raise Failure(f"the checkpointed store still takes {len(saved) // 1024} KB of local storage")
    def saved_launches():
        if drv.js("return window.petcare.storedInt('appStartedNumber');") != 5:
            return None
        return stored_launches(drv.js("return localStorage.getItem(arguments[0]);", STORE_KEY)) == 5
    # The four launches of the grown log and this one: what the log held was kept.
    wait_for("launch 5 (the grown log's 4 and this one) in the saved store", saved_launches, 20)
    before = drv.js("return window.petcare.storage();")
    hide_and_show(drv)
    after = wait_for("a save when hidden", lambda: (lambda s: s if s["saves"] > before["saves"] else None)(
        drv.js("return window.petcare.storage();")), 10)
    if after["failed"] or drv.js("return localStorage.getItem(arguments[0] + '-wal');", STORE_KEY) is not None:
        raise Failure(f"after the checkpoint the page does not keep saving the database alone: {after}")
    print(f"  a grown log of {len(wal) // 1024} KB ({len(base64.b64encode(wal)) // 1024} KB in local storage) "
          f"left a store of {len(saved) // 1024} KB; the launch count went on to 5")

    # One bad character in a saved entry: kept aside whole, and the game starts from defaults.
    good = base64.b64encode(main).decode()
    damaged = good[:100] + "!" + good[101:]
    start_with_storage(drv, origin, url, {STORE_KEY: damaged})
    aside = drv.js("return localStorage.getItem('petcare:corrupt:/store/store.sqlite3.corrupt-1');")
    if aside != damaged:
        raise Failure("the damaged entry was not kept aside as petcare:corrupt:/store/store.sqlite3.corrupt-1")
    if drv.js("return window.petcare.storedInt('appStartedNumber');") != 1:
        raise Failure("with its store damaged the game did not start from defaults")
    wait_for("a new store saved beside the damaged entry",
             lambda: drv.js("return localStorage.getItem(arguments[0]);", STORE_KEY), 20)
    print("  a damaged entry was kept aside and the game started afresh")

    # A save the browser refuses (its quota): the page is told, and the save is tried again.
    drv.js("window.petcareRealSetItem = Storage.prototype.setItem;"
           "Storage.prototype.setItem = function () { throw new DOMException('over the quota', 'QuotaExceededError'); };"
           "Object.keys(localStorage).filter(k => k.startsWith('petcare:file:')).forEach(k => localStorage.removeItem(k));")
    try:
        hide_and_show(drv)
        refused = wait_for("the refused save said to the page",
                           lambda: (lambda s: s if s["failed"] else None)(drv.js("return window.petcare.storage();")), 10)
    finally:
        drv.js("Storage.prototype.setItem = window.petcareRealSetItem;")
    if "QuotaExceededError" not in refused["lastError"]:
        raise Failure(f"the page was told of a refused save without the browser's reason: {refused['lastError']}")
    wait_for("the refused save tried again", lambda: drv.js(
        "return !window.petcare.storage().failed && localStorage.getItem(arguments[0]) !== null;", STORE_KEY), 15)
    print(f"  a refused save was said to the page ({refused['lastError'][:60]}...) and done on a later try")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def find_program(setting, names):
    path = os.environ.get(setting)
    if path:
        return path
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    raise Failure(f"none of {', '.join(names)} is on PATH (set {setting})")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass

    def do_GET(self):
        # A page of the game's origin without the game: local storage is set up there while
        # nothing runs that could save over it.
        if self.path == BLANK_PAGE:
            body = b"<!doctype html><title>blank</title>"
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()


class WebDriver:
    """The few WebDriver commands the test needs."""

    def __init__(self, driver_path, chromium_path, log_path):
        self.port = free_port()
        self.log = open(log_path, "w")
        self.process = subprocess.Popen([driver_path, f"--port={self.port}"], stdout=self.log, stderr=self.log)
        self.base = f"http://127.0.0.1:{self.port}"
        deadline = time.time() + 20
        while True:
            try:
                self._call("GET", "/status")
                break
            except (urllib.error.URLError, ConnectionError):
                if time.time() > deadline or self.process.poll() is not None:
                    raise Failure(f"chromedriver did not start (log: {log_path})")
                time.sleep(0.1)
        self.profile = tempfile.mkdtemp(prefix="petcare-browser-")
        args = [
            "--headless=new", "--disable-quic", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--mute-audio", f"--user-data-dir={self.profile}",
            f"--window-size={WINDOW[0]},{WINDOW[1] + 200}",
            # WebGL drawn on the processor, as a tablet's GPU would draw it: this page is our own.
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
        ]
        # Chromium refuses to start as root with its sandbox; users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")
        caps = {"capabilities": {"alwaysMatch": {
            "browserName": "chrome",
            # A tablet's screen: its size, one device pixel per CSS pixel, and touch.
            "goog:chromeOptions": {"binary": chromium_path, "args": args, "mobileEmulation": {"deviceMetrics": {
                "width": WINDOW[0], "height": WINDOW[1], "pixelRatio": 1, "touch": True, "mobile": True}}},
        }}}
        self.session = self._call("POST", "/session", caps)["sessionId"]

    def _call(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        req = urllib.request.Request(self.base + path, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(req, timeout=60) as r:
                return json.loads(r.read() or b"{}").get("value")
        except urllib.error.HTTPError as e:
            raise Failure(f"webdriver {method} {path}: {e.read().decode(errors='replace')[:800]}") from None

    def cmd(self, method, path, body=None):
        return self._call(method, f"/session/{self.session}{path}", body)

    def go(self, url):
        self.cmd("POST", "/url", {"url": url})

    def js(self, script, *args):
        return self.cmd("POST", "/execute/sync", {"script": script, "args": list(args)})

    def js_async(self, script, *args):
        return self.cmd("POST", "/execute/async", {"script": script, "args": list(args)})

    def touch_tap(self, x, y):
        """A finger down and up at a point of the page (CSS pixels)."""
        x, y = int(round(x)), int(round(y))
        self.cmd("POST", "/actions", {"actions": [{
            "type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
            "actions": [
                {"type": "pointerMove", "duration": 0, "x": x, "y": y},
                {"type": "pointerDown", "button": 0},
                {"type": "pause", "duration": 120},
                {"type": "pointerUp", "button": 0},
            ]}]})
        self.cmd("DELETE", "/actions")

    def new_tab(self):
        """Opens a tab and shows it: the game's tab is hidden, as when a child switches away."""
        handle = self.cmd("POST", "/window/new", {"type": "tab"})["handle"]
        self.cmd("POST", "/window", {"handle": handle})
        return handle

    def show_tab(self, handle, close=None):
        if close:
            self.cmd("DELETE", "/window")
        self.cmd("POST", "/window", {"handle": handle})

    def screenshot(self):
        return base64.b64decode(self.cmd("GET", "/screenshot"))

    def browser_log(self):
        try:
            return self.cmd("POST", "/se/log", {"type": "browser"}) or []
        except Failure:
            return []

    def close(self):
        try:
            self.cmd("DELETE", "")
        except Exception:
            pass
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


def wait_for(what, probe, seconds):
    deadline = time.time() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.time() > deadline:
            raise Failure(f"{what}: not within {seconds} s")
        time.sleep(0.1)


def wait_scene(drv, names, seconds):
    names = [names] if isinstance(names, str) else names
    seen = []

    def probe():
        scene = drv.js("return window.petcare && window.petcare.ready() ? window.petcare.scene() : '';")
        if scene and (not seen or seen[-1] != scene):
            seen.append(scene)
        return scene if scene in names else None
    try:
        return wait_for(f"scene {' or '.join(names)}", probe, seconds)
    except Failure as e:
        raise Failure(f"{e} (scenes seen: {', '.join(seen) or 'none'})") from None


def tap_object(drv, path):
    point = wait_for(f"object {path} on screen", lambda: drv.js("return window.petcare.objectPoint(arguments[0]);", path), 10)
    drv.touch_tap(point["x"], point["y"])


def check_picture(drv, name, out_dir, update):
    shot = png_image.decode(drv.screenshot())
    small = png_image.half(shot)
    golden_path = os.path.join(GOLDEN_DIR, name + ".png")
    actual_path = os.path.join(out_dir, name + ".actual.png")
    with open(actual_path, "wb") as f:
        f.write(png_image.encode(small))
    if update:
        os.makedirs(GOLDEN_DIR, exist_ok=True)
        shutil.copyfile(actual_path, golden_path)
        print(f"  wrote {os.path.relpath(golden_path)}")
        return
    if not os.path.exists(golden_path):
        raise Failure(f"no golden image {golden_path} (make it with PETCARE_UPDATE_GOLDEN=1)")
    with open(golden_path, "rb") as f:
        golden = png_image.decode(f.read())
    verdict = png_image.compare(small, golden, LIMITS[name])
    print(f"  {name}: {verdict.summary()}")
    if not verdict.ok:
        with open(os.path.join(out_dir, name + ".diff.png"), "wb") as f:
            f.write(png_image.encode(verdict.diff))
        raise Failure(f"{name} differs from {os.path.relpath(golden_path)}: {verdict.summary()} "
                      f"(actual and diff in {out_dir})")


def check_held_picture(drv, name, out_dir, update):
    """The picture at the moment the page held the game (window.petcare.holdAt), then on."""
    wait_for(f"the game held for the {name} picture", lambda: drv.js("return window.petcare.held();"), 20)
    # The held frame is on the canvas; give the browser a moment to composite it.
    time.sleep(0.2)
    try:
        check_picture(drv, name, out_dir, update)
    finally:
        drv.js("window.petcare.release();")


# Privacy: a Content-Security-Policy of the page's own origin only, enforced, and every request
# the page made went to that origin.
SOURCES_OF_OUR_OWN = {"'self'", "'none'", "'unsafe-inline'", "'wasm-unsafe-eval'", "data:", "blob:"}
FOREIGN_PROBE = "http://192.0.2.1/probe.png"  # a documentation address: never a real server


def check_own_origin_only(drv):
    policy = drv.js("const m = document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]');"
                    "return m ? m.content : null;")
    if not policy:
        raise Failure("the page declares no Content-Security-Policy")
    directives = {d.split()[0]: d.split()[1:] for d in policy.split(";") if d.strip()}
    if directives.get("default-src") != ["'self'"]:
        raise Failure(f"the policy's default-src is {directives.get('default-src')}, not 'self' alone")
    for name, sources in directives.items():
        foreign = [s for s in sources if s not in SOURCES_OF_OUR_OWN]
        if foreign:
            raise Failure(f"the policy lets {name} reach {foreign}")
    # Enforced, not only declared: a picture from another origin is refused by the policy.
    blocked = drv.js_async("""
        const done = arguments[arguments.length - 1];
        document.addEventListener('securitypolicyviolation', e => done(e.blockedURI), {once: true});
        const img = new Image(); img.src = arguments[0];
        setTimeout(() => done(null), 2000);""", FOREIGN_PROBE)
    if not blocked:
        raise Failure("a picture from another origin was not refused by the page's policy")
    origin = drv.js("return location.origin;")
    requests = drv.js("return performance.getEntriesByType('resource').map(e => e.name)"
                      ".concat(performance.getEntriesByType('navigation').map(e => e.name));")
    outside = [r for r in requests if not r.startswith(origin + "/") and not r.startswith(("data:", "blob:"))
               and r != FOREIGN_PROBE]
    if outside:
        raise Failure(f"the page made requests outside {origin}: {outside[:5]}")
    print(f"  Content-Security-Policy of its own origin, enforced; {len(requests)} requests, all to {origin}")


# The grown-ups' page behind the parental gate erases what the game keeps in the browser. The
# page's seed is 1, so the first gate of this launch asks "four, nine, five".
def erase_behind_the_gate(drv):
    time.sleep(1.0)
    tap_object(drv, "Canvas/Menus/ButtonGrownUps")
    for key in (4, 9, 5):
        tap_object(drv, f"ParentalGate/Panel/Keys/Key{key}")
    time.sleep(0.8)
    tap_object(drv, "Canvas/PopUps/PopUpGrownUps/AnimationHolder/Body/ButtonErase")
    wait_for("the store erased", lambda: drv.js("return window.petcare.storedInt('appStartedNumber') === null;"), 5)
    print("  the erase button behind the parental gate emptied the store")


def run(page_dir, out_dir, update):
    os.makedirs(out_dir, exist_ok=True)
    handler = functools.partial(QuietHandler, directory=page_dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/{QUERY}"
    drv = WebDriver(find_program("CHROMEDRIVER", ["chromedriver"]),
                    find_program("CHROMIUM", ["chromium", "chromium-browser"]),
                    os.path.join(out_dir, "chromedriver.log"))
    try:
        start = time.time()
        drv.go(url)
        wait_scene(drv, "HomeScene", 60)
        first_frame = drv.js("return Module.firstFrameMs;")
        print(f"  first frame {first_frame / 1000:.2f} s after the page began to load; "
              f"home scene after {time.time() - start:.1f} s")
        check_own_origin_only(drv)
        launches = drv.js("return window.petcare.storedInt('appStartedNumber');")
        if launches != 1:
            raise Failure(f"a fresh browser profile's first launch counted {launches}, not 1")

        # Browsers start sound only from a gesture; the page must take a finger's tap as one.
        audio = "return Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none';"
        if drv.js(audio) != "suspended":
            raise Failure(f"before any touch the sound is '{drv.js(audio)}': this browser does not hold sound "
                          "back until a gesture, so the check after the tap would prove nothing")

        # Buttons fade in on the home scene; a child taps once they are there.
        time.sleep(1.0)
        drv.js("window.petcare.holdAt('SelectMinigame', 1.5);")
        tap_object(drv, "Canvas/Menus/ButtonPlay")
        wait_for("sound on after the first touch", lambda: drv.js(audio) == "running", 5)
        wait_scene(drv, "SelectMinigame", 15)
        check_held_picture(drv, "selection", out_dir, update)

        # The first slot offers first aid on a fresh profile.
        drv.js("window.petcare.holdAt('FirstAid', 2.5);")
        tap_object(drv, "Canvas/Slots/Slot1/FirstPetIcon")
        game = wait_scene(drv, "FirstAid", 15)
        check_held_picture(drv, "minigame", out_dir, update)
        print(f"  the first slot opened {game}")

        # Full screen from the button in the corner; the canvas follows the screen.
        button = drv.js("const r = document.getElementById('fullscreen').getBoundingClientRect();"
                        "return {x: r.left + r.width / 2, y: r.top + r.height / 2};")
        drv.touch_tap(button["x"], button["y"])
        wait_for("full screen after its button", lambda: drv.js("return document.fullscreenElement !== null;"), 5)
        drv.js("return document.exitFullscreen();")
        print("  sound is on after the first touch; the button went full screen")

        # Hidden, the game stands still and has flushed what it stores into the browser's storage.
        game_tab = drv.cmd("GET", "/window")
        before = drv.js("return window.petcare.gameSeconds();")
        started = time.time()
        other = drv.new_tab()
        time.sleep(5)
        drv.show_tab(game_tab, close=other)
        time.sleep(0.3)
        played = drv.js("return window.petcare.gameSeconds();") - before
        elapsed = time.time() - started
        # Switching tabs takes a moment of its own on a busy machine (1.3 s was seen); playing on
        # would be the whole 5 s and more.
        if played > 3.0:
            raise Failure(f"the game played on while its tab was hidden ({played:.1f} s of game time in {elapsed:.1f} s)")
        saved = drv.js("return Object.keys(localStorage).filter(k => k.startsWith('petcare:file:'))"
                       ".map(k => k + ' (' + Math.round(localStorage.getItem(k).length / 1024) + ' KB)');")
        if not saved:
            raise Failure("the store was not saved to the browser's storage when the tab was hidden")
        print(f"  a hidden tab: {played:.2f} s of game time passed in {elapsed:.1f} s; saved {', '.join(saved)}")

        # A reload is a new launch of the same game: the count it stored must still be there.
        drv.js("window.location.reload();")
        time.sleep(0.5)
        wait_scene(drv, "HomeScene", 60)
        launches = drv.js("return window.petcare.storedInt('appStartedNumber');")
        if launches != 2:
            raise Failure(f"after a reload the launch count is {launches}, not 2")
        print("  the launch count survived a reload (2)")

        erase_behind_the_gate(drv)
        check_own_origin_only(drv)

        log = drv.browser_log()
        with open(os.path.join(out_dir, "browser-log.txt"), "w") as f:
            for e in log:
                f.write(f"{e.get('level')} {e.get('message')}\n")
        # The policy's refusal of the foreign probe is the one error asked for.
        errors = [e for e in log if e.get("level") == "SEVERE" and FOREIGN_PROBE not in e.get("message", "")]
        if errors:
            raise Failure("the page logged errors: " + "; ".join(e.get("message", "") for e in errors[:5]))

        check_store_saving(drv, f"http://127.0.0.1:{server.server_address[1]}", url)
    finally:
        drv.close()
        server.shutdown()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page_dir")
    parser.add_argument("--out", default=None, help="where screenshots and logs go")
    args = parser.parse_args()
    out_dir = args.out or os.path.join(args.page_dir, "..", "browser-test")
    update = os.environ.get("PETCARE_UPDATE_GOLDEN") == "1"
    try:
        run(os.path.abspath(args.page_dir), os.path.abspath(out_dir), update)
    except Failure as e:
        print(f"browser test FAILED: {e}", file=sys.stderr)
        return 1
    print("browser test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
