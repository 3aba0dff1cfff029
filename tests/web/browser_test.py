#!/usr/bin/env python3
"""The web page in a real browser: headless Chromium, driven through ChromeDriver's WebDriver
protocol (plain HTTP, so nothing beyond Python's standard library), loads the page from a local
server (scripts/web_serve.py, as scripts/web.sh serves it), taps Play and the first pet with
touch events, checks with screenshots against golden images that the selection screen and the
mini-game show, and that a reload keeps the launch count. Then the page as an app: its manifest
and icons, offline play through the service worker (the server stopped, a whole mini-game played
by touch, two fingers and a finger sliding off the canvas), the update to a new build in one
step, and the same game by touch on a phone-sized screen. It prints its budgets (first frame and
frame rate against a bare page of the same template in the same run, time to the home screen,
the page's compressed weight) and fails outside them.

  tests/web/browser_test.py PAGE_DIR [--bare DIR] [--out DIR]

PETCARE_UPDATE_GOLDEN=1 writes the golden images instead of comparing (look at them after).
CHROMIUM and CHROMEDRIVER name the programs when they are not on PATH.
"""
import argparse
import base64
import hashlib
import json
import os
import shutil
import statistics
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
import touch_play  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import web_serve  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN_DIR = os.path.join(HERE, "..", "golden", "web")
# A 16:9 tablet screen, so the game's letterbox has no bars and a golden pixel is a game pixel.
WINDOW = (1280, 720)
# A phone held sideways: 844 x 390 CSS pixels at three device pixels each.
PHONE = (844, 390, 3)
# The game played through by touch: the first slot offers first aid on a fresh profile.
PLAYTHROUGH = os.path.join(HERE, "..", "..", "assets", "scripts", "play", "FirstAid.txt")
# Budgets. The page's weight as sent (gzip), the first frame against a bare page of the same
# template, the frame rate during the mini-game against a bare page drawing as many sprites.
MAX_COMPRESSED_BYTES = 3_000_000
# The first frame's aim is 1.2x the bare page's. Measured 1.29-1.42x on a shared 15-core machine
# and 1.54x on two cores beside a busy loop (single starts there from 1.13x to 2.44x), so the test
# fails past MAX_FIRST_FRAME_RATIO (a start-up grown by a whole bare page's time) and prints the
# ratio against the aim.
FIRST_FRAME_AIM = 1.2
MAX_FIRST_FRAME_RATIO = 2.0
FIRST_FRAME_RUNS = 3
# A page well below the bare one's rate is a fault; a 2-core machine's headless browser has been
# seen at 0.61x with nothing else running, so the bound leaves room for a slow machine.
MIN_FPS_RATIO = 0.35
# The mini-game's frame rate is taken over this many seconds, the sprites drawn sampled this often.
FPS_SECONDS = 4.0
FPS_SAMPLES = 4
# The home screen comes after the intro and the splash, whose length is the game's own (5.8 s of
# game time); what the page may add to it, stalls of loading or drawing, is at most this.
MAX_HOME_EXTRA_SECONDS = 1.0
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


class TestPageHandler(web_serve.PageHandler):
    # While set, the files the page fetches after its first frame are not found.
    late_files_missing = False

    def do_GET(self):
        if TestPageHandler.late_files_missing and self.path.startswith("/assets/"):
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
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

    def __init__(self, driver_path, chromium_path, log_path, screen=(WINDOW[0], WINDOW[1], 1)):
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
            f"--window-size={screen[0]},{screen[1] + 200}",
            # WebGL drawn on the processor, as a tablet's GPU would draw it: this page is our own.
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
        ]
        # Chromium refuses to start as root with its sandbox; users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")
        caps = {"capabilities": {"alwaysMatch": {
            "browserName": "chrome",
            # A tablet's or phone's screen: its size, device pixels per CSS pixel, and touch.
            "goog:chromeOptions": {"binary": chromium_path, "args": args, "mobileEmulation": {"deviceMetrics": {
                "width": screen[0], "height": screen[1], "pixelRatio": screen[2], "touch": True, "mobile": True}}},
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
        """A script whose last argument is the callback that returns its result."""
        return self.cmd("POST", "/execute/async", {"script": script, "args": list(args)})

    def cdp(self, command, params):
        """A command of the browser's own protocol (real touch input, several fingers at once)."""
        return self.cmd("POST", "/goog/cdp/execute", {"cmd": command, "params": params})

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


def js_between_pages(drv, script):
    """A probe while a page may be going: None when the browser has none to answer it."""
    try:
        return drv.js(script)
    except Failure:
        return None


def reload_page(drv):
    """Reloads the page and waits for the new page's home screen, not the old page's."""
    drv.js("window.petcareOldPage = true; window.location.reload();")
    wait_for("the reloaded page", lambda: js_between_pages(
        drv, "return window.petcareOldPage === undefined && !!window.petcare && window.petcare.ready();"), 60)
    wait_scene(drv, "HomeScene", 60)


def wait_game(drv, seconds):
    """Until `seconds` of game time have passed: the game's own fades and pop-ups run on game
    time, which a busy machine stretches."""
    end = drv.js("return window.petcare.gameSeconds();") + seconds
    wait_for(f"{seconds} s of game time", lambda: drv.js("return window.petcare.gameSeconds() >= arguments[0];", end),
             10 + seconds * 5)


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


class Server:
    """The page's folder served as scripts/web.sh serves it, on one port for the whole test: the
    service worker and the stored data belong to the page's origin, which a new port would change."""

    def __init__(self, directory):
        self.port = free_port()
        self.base = f"http://127.0.0.1:{self.port}/"
        self.server = None
        self.start(directory)

    def start(self, directory):
        self.directory = directory
        self.server = web_serve.make_server(directory, "127.0.0.1", self.port, quiet=True, handler=TestPageHandler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None


# The page's files as the service worker lists them (cmake/WebOffline.cmake writes it).
def page_files(page_dir):
    with open(os.path.join(page_dir, "sw.js")) as f:
        for line in f:
            if line.startswith("const FILES = "):
                return json.loads(line[len("const FILES = "):].rstrip().rstrip(";"))
    raise Failure(f"{page_dir}/sw.js lists no files")


def add_bare(bare_dir, page_dir, serving):
    """The bare page in bare/ of the served folder, with the manifest and icons its template links."""
    dest = os.path.join(serving, "bare")
    shutil.copytree(bare_dir, dest)
    for name in ("manifest.json", "icon-192.png", "icon-512.png"):
        shutil.copy(os.path.join(page_dir, name), dest)


def late_files(page_dir):
    """The files the page fetches after its first frame (the music), as asset paths."""
    return [f[len("assets/"):] for f in page_files(page_dir) if f.startswith("assets/")]


def check_late_files(drv, names, where):
    """The music is not in the first download: asked for only once the first frame is up, it
    lands, and the home screen's music then plays from it."""
    if not names:
        raise Failure("the page fetches nothing after its first frame; the music should come then")
    landed = wait_for(f"{where}: the late files landed", lambda: drv.js(
        "const l = Module.lateFiles || {}; const n = arguments[0];"
        "return n.every(f => l[f] && (l[f].arrivedMs || l[f].failed)) ? l : null;", names), 30)
    failed = [f"{n}: {landed[n]['failed']}" for n in names if "failed" in landed[n]]
    if failed:
        raise Failure(f"{where}: late files did not arrive: {'; '.join(failed)}")
    first = drv.js("return Module.firstFrameMs;")
    asked = drv.js("return performance.getEntriesByType('resource').filter(e => e.name.includes('/assets/'))"
                   ".map(e => [e.name, e.startTime]);")
    early = [name for name, start in asked if start < first]
    if early:
        raise Failure(f"{where}: {', '.join(early)} asked for before the first frame ({first:.0f} ms)")
    wait_for(f"{where}: the menu music playing once its file landed",
             lambda: drv.js("return window.petcare.voicePlaying('menuMusic');"), 15)
    total = sum(landed[n]["bytes"] for n in names)
    decoded = sum(1 for n in names if landed[n].get("as", n) != n)
    print(f"  {where}: {len(names)} late files ({total / 1e6:.2f} MB) fetched after the first frame "
          f"({first:.0f} ms), all in by {max(landed[n]['arrivedMs'] for n in names):.0f} ms ({decoded} decoded by "
          f"the browser); the menu music plays")


def check_late_files_missing(server, names, out_dir):
    """A fresh browser whose late files are not found: each is said once, and the game goes on."""
    drv = WebDriver(find_program("CHROMEDRIVER", ["chromedriver"]),
                    find_program("CHROMIUM", ["chromium", "chromium-browser"]),
                    os.path.join(out_dir, "chromedriver-missing.log"))
    TestPageHandler.late_files_missing = True
    try:
        drv.go(server.base + QUERY)
        wait_scene(drv, "HomeScene", 60)
        wait_for("the missing late files announced", lambda: drv.js(
            "const l = Module.lateFiles; return arguments[0].every(f => l[f] && l[f].failed);", names), 30)
        wait_game(drv, 1.0)  # the home screen's music asked for, and given up on
        said = [e.get("message", "") for e in drv.browser_log() if "never arrived" in e.get("message", "")]
        if len(said) != 1 or "404" not in said[0] or "menuMusic" not in said[0]:
            raise Failure(f"a missing menu music was said {len(said)} times, not once with its reason: {said}")
        if drv.js("return window.petcare.scene();") != "HomeScene":
            raise Failure("the game did not go on without its music")
        print(f"  late files not found: said once ({said[0][-90:]}), the home screen goes on")
    finally:
        TestPageHandler.late_files_missing = False
        drv.close()


def check_weight(page_dir):
    """What a browser downloads on the first visit: every file of the page, gzip-compressed."""
    total = 0
    sizes = []
    for name in page_files(page_dir) + ["sw.js"]:
        packed = os.path.join(page_dir, name + ".gz")
        if not os.path.exists(packed):
            raise Failure(f"{name} has no precompressed copy {packed}")
        size = os.path.getsize(packed)
        total += size
        sizes.append(f"{name} {size / 1e6:.2f}")
    print(f"  compressed weight {total / 1e6:.2f} MB ({', '.join(sizes)})")
    if total > MAX_COMPRESSED_BYTES:
        raise Failure(f"the page weighs {total / 1e6:.2f} MB compressed, more than {MAX_COMPRESSED_BYTES / 1e6:.1f} MB")
    return total


class Budgets:
    def __init__(self, weight):
        self.weight = weight
        self.first_frame = self.bare_first_frame = self.home = self.home_game = None
        self.game_first_frames = self.bare_first_frames = []
        self.session_first_frame = None
        self.fps = self.bare_fps = self.sprites = None

    def home_extra(self):
        return (self.home - self.session_first_frame) / 1000 - self.home_game

    def report(self):
        print(f"  budgets: compressed weight {self.weight / 1e6:.2f} MB (at most {MAX_COMPRESSED_BYTES / 1e6:.1f}); "
              f"first frame {self.first_frame:.0f} ms, bare page {self.bare_first_frame:.0f} ms (medians of "
              f"{FIRST_FRAME_RUNS} fresh browsers each: {', '.join(f'{v:.0f}' for v in self.game_first_frames)} "
              f"and {', '.join(f'{v:.0f}' for v in self.bare_first_frames)}) "
              f"({self.first_frame / self.bare_first_frame:.2f}x, at most {MAX_FIRST_FRAME_RATIO}x, "
              f"aim {FIRST_FRAME_AIM}x); "
              f"home screen {self.home / 1000:.2f} s, {self.home_extra():.2f} s more than the first frame and "
              f"the intro's {self.home_game:.2f} s (at most {MAX_HOME_EXTRA_SECONDS}); "
              f"mini-game {self.fps:.1f} fps drawing {self.sprites} sprites, bare page {self.bare_fps:.1f} fps "
              f"({self.fps / self.bare_fps:.2f}x, at least {MIN_FPS_RATIO}x)")
        failed = []
        # Over the aim is said; over the bound fails.
        if self.first_frame > FIRST_FRAME_AIM * self.bare_first_frame:
            print(f"  first frame over its aim of {FIRST_FRAME_AIM}x the bare page")
        if self.first_frame > MAX_FIRST_FRAME_RATIO * self.bare_first_frame:
            failed.append("first frame")
        if self.home_extra() > MAX_HOME_EXTRA_SECONDS:
            failed.append("time to the home screen")
        if self.fps < MIN_FPS_RATIO * self.bare_fps:
            failed.append("frame rate")
        if failed:
            raise Failure("over budget: " + ", ".join(failed))


# Where a first frame's time goes, from the browser's performance timeline (ms since the page
# began to load): the wasm and the data downloaded, the runtime ready (compiled, data unpacked,
# main about to run), the first frame drawn.
TIMELINE = """
  const done = (name) => { const e = performance.getEntriesByType('resource').find(r => r.name.endsWith('/' + name));
                           return e ? e.responseEnd : null; };
  return {wasm: done('index.wasm'), data: done('index.data'), ready: Module.runtimeReadyMs, first: Module.firstFrameMs};"""


def fresh_first_frame(url, out_dir):
    """The first frame of a page as the first page of a new browser with an empty profile, and its
    timeline."""
    drv = WebDriver(find_program("CHROMEDRIVER", ["chromedriver"]),
                    find_program("CHROMIUM", ["chromium", "chromium-browser"]),
                    os.path.join(out_dir, "chromedriver-first-frame.log"))
    try:
        drv.go(url)
        wait_for(f"the first frame of {url}", lambda: drv.js("return Module.firstFrameMs || 0;"), 60)
        return drv.js(TIMELINE)
    finally:
        drv.close()


def print_timelines(name, timelines):
    def median(key):
        values = [t[key] for t in timelines if t.get(key) is not None]
        return f"{statistics.median(values):.0f}" if values else "-"
    print(f"  {name}: wasm in at {median('wasm')} ms, data in at {median('data')}, runtime ready at "
          f"{median('ready')}, first frame at {median('first')} (medians)")


def bare_fps(drv, base, sprites, seconds=4.0):
    drv.go(f"{base}bare/?sprites={sprites}")
    wait_for("the bare page's first frame", lambda: drv.js("return Module.firstFrameMs || 0;"), 30)
    time.sleep(0.5)
    return measure_fps(drv, seconds)


def measure_fps(drv, seconds):
    f0, t0 = drv.js("return [Module._petcare_probe_frames(), performance.now()];")
    time.sleep(seconds)
    f1, t1 = drv.js("return [Module._petcare_probe_frames(), performance.now()];")
    return (f1 - f0) * 1000 / (t1 - t0)


def check_fullscreen_button_size(drv, where):
    """The page's full-screen button is at least as big as the game's own buttons."""
    button = drv.js("const r = document.getElementById('fullscreen').getBoundingClientRect();"
                    "return {width: r.width, height: r.height, right: r.right, top: r.top};")
    game = drv.js("return window.petcare.objectRect('Canvas/Menus/ButtonHome');")
    if not game:
        raise Failure(f"{where}: the mini-game's home button is not on the page to compare with")
    if button["width"] + 0.5 < game["width"] or button["height"] + 0.5 < game["height"]:
        raise Failure(f"{where}: the full-screen button is {button['width']:.0f} x {button['height']:.0f} CSS px, "
                      f"smaller than the game's home button ({game['width']:.0f} x {game['height']:.0f})")
    print(f"  {where}: full-screen button {button['width']:.0f} px, the game's home button {game['width']:.0f} px")


def check_browser_log(drv, out_dir, name, offline=False):
    log = drv.browser_log()
    with open(os.path.join(out_dir, name), "w") as f:
        for e in log:
            f.write(f"{e.get('level')} {e.get('message')}\n")
    errors = [e for e in log if e.get("level") == "SEVERE"]
    if offline:
        # With the server stopped, the browser's check for a newer worker fails, as it should.
        errors = [e for e in errors if "ERR_CONNECTION_REFUSED" not in e.get("message", "")
                  and "sw.js" not in e.get("message", "")]
    if errors:
        raise Failure("the page logged errors: " + "; ".join(e.get("message", "") for e in errors[:5]))


def check_installable(drv, base):
    """The manifest parses, names what an installed app needs, and each of its icons loads."""
    href = drv.js("const l = document.querySelector('link[rel=manifest]'); return l ? l.href : null;")
    if not href:
        raise Failure("the page links no manifest")
    with urllib.request.urlopen(href, timeout=10) as r:
        manifest = json.loads(r.read())
    for field, want in (("display", "fullscreen"), ("orientation", "landscape")):
        if manifest.get(field) != want:
            raise Failure(f"the manifest's {field} is {manifest.get(field)!r}, not {want!r}")
    for field in ("name", "short_name", "start_url", "theme_color", "background_color"):
        if not manifest.get(field):
            raise Failure(f"the manifest has no {field}")
    sizes = set()
    for icon in manifest.get("icons", []):
        loaded = drv.js_async(
            "const [src, done] = arguments; const img = new Image();"
            "img.onload = () => done([img.naturalWidth, img.naturalHeight]); img.onerror = () => done(null);"
            "img.src = new URL(src, document.querySelector('link[rel=manifest]').href).href;", icon["src"])
        w, h = (int(v) for v in icon["sizes"].split("x"))
        if loaded != [w, h]:
            raise Failure(f"the manifest's icon {icon['src']} ({icon['sizes']}) loaded as {loaded}")
        sizes.add(w)
    # What browsers ask for to offer installing: a 192 and a 512 pixel icon.
    if not {192, 512} <= sizes:
        raise Failure(f"the manifest's icons are {sorted(sizes)} pixels; 192 and 512 are needed")
    print(f"  installable: manifest '{manifest['name']}', {manifest['display']}, icons {sorted(sizes)} load")


def wait_offline_ready(drv, serving):
    """The service worker has cached this build and answers the page."""
    with open(os.path.join(serving, "version.txt")) as f:
        version = f.read().strip()
    wait_for("the service worker in charge of the page",
             lambda: drv.js("return navigator.serviceWorker.controller !== null;"), 60)
    keys = drv.js_async("caches.keys().then(arguments[0]);")
    if f"petcare-{version}" not in keys:
        raise Failure(f"the service worker's caches are {keys}, none of version {version}")
    print(f"  offline ready: version {version} cached")
    return version


def check_two_fingers_and_leaving(player):
    """Before the flea phase's drag: a second finger never drags, and a finger that slides off the
    canvas lets go of the powder there."""
    drv, fingers = player.drv, player.fingers
    # By name: a dragged tool is moved under the canvas for the drag.
    powder = "FleaPowder"
    home = player.need(powder)
    w, h = player.viewport
    # A first finger on empty ground, then a second on the powder, which it moves.
    fingers.press(w * 0.5, h * 0.12, finger=0)
    time.sleep(0.1)
    fingers.press(home["x"], home["y"], finger=1)
    for i in range(1, 11):
        fingers.move(home["x"] - w * 0.03 * i, home["y"] - h * 0.02 * i, finger=1)
        time.sleep(0.03)
    time.sleep(0.2)
    moved = player.rect(powder)
    fingers.release_all()
    if abs(moved["x"] - home["x"]) > 4 or abs(moved["y"] - home["y"]) > 4:
        raise Failure(f"a second finger dragged the powder from ({home['x']:.0f}, {home['y']:.0f}) "
                      f"to ({moved['x']:.0f}, {moved['y']:.0f})")
    player.wait_game(0.5)
    # One finger drags the powder off the canvas's right edge, then comes back still down.
    home = player.need(powder)
    fingers.press(home["x"], home["y"])
    time.sleep(0.1)
    for x in (home["x"] + (w - home["x"]) * t for t in (0.3, 0.6, 0.9)):
        fingers.move(x, home["y"])
        time.sleep(0.05)
    fingers.move(w + 40, home["y"])
    player.wait_game(0.4)
    fingers.move(w * 0.4, h * 0.5)
    player.wait_game(0.6)
    after = player.rect(powder)
    fingers.release_all()
    if abs(after["x"] - w * 0.4) < w * 0.05 and abs(after["y"] - h * 0.5) < h * 0.05:
        raise Failure("the powder still followed a finger that had slid off the canvas and come back")
    player.wait_game(1.0)
    print("  two fingers drag nothing twice; a finger sliding off the canvas let go of the powder")


def play_game(drv, screen, out_dir, hooks=None):
    """Home, Play, the first slot and the whole first-aid game by touch; returns the frame rate
    in the game's first seconds and the sprites its frames drew (mean)."""
    drv.js("window.petcare.release();")
    player = touch_play.Player(drv, touch_play.Fingers(drv), screen[:2], hooks,
                               log=lambda m: print(m))
    measure = {}

    def at_game_start(p):
        # The first "wait 1.5" is the game's start, mosquitoes in the air. The rate is taken
        # there with the page left alone, as the bare page's is: while the test plays, every
        # probe and finger is work on the page's thread that a child's touch is not, and on a
        # busy machine that work, not the game, set the rate.
        if "fps" in measure:
            return
        f0, t0 = drv.js("return [Module._petcare_probe_frames(), performance.now()];")
        drawn = []
        for _ in range(FPS_SAMPLES):
            time.sleep(FPS_SECONDS / FPS_SAMPLES)
            drawn.append(drv.js("return window.petcare.drawn();"))
        f1, t1 = drv.js("return [Module._petcare_probe_frames(), performance.now()];")
        measure["fps"] = (f1 - f0) * 1000 / (t1 - t0)
        measure["sprites"] = round(sum(drawn) / len(drawn))
    hooks = dict(hooks or {})
    hooks["wait 1.5"] = at_game_start
    player.hooks = hooks
    try:
        player.play(PLAYTHROUGH)
    except touch_play.PlayFailure as e:
        shot = os.path.join(out_dir, f"failed-play-{screen[0]}x{screen[1]}.png")
        with open(shot, "wb") as f:
            f.write(drv.screenshot())
        # What the game logged on the way (its phases, the tools' answers) says where it stopped.
        with open(os.path.join(out_dir, f"failed-play-{screen[0]}x{screen[1]}-log.txt"), "w") as f:
            for entry in drv.browser_log():
                f.write(f"{entry.get('timestamp')} {entry.get('level')} {entry.get('message')}\n")
        raise Failure(f"playing by touch on {screen[0]} x {screen[1]}: {e} (the page then: {shot})") from None
    return measure["fps"], measure["sprites"], player


def play_offline(drv, url, budgets, out_dir, late):
    # None after the erase button emptied the store: no launch counted since.
    launches = drv.js("return window.petcare.storedInt('appStartedNumber');") or 0
    reload_page(drv)
    if not drv.js("return navigator.serviceWorker.controller !== null;"):
        raise Failure("offline, the page was not answered by its service worker")
    after = drv.js("return window.petcare.storedInt('appStartedNumber');")
    if after != launches + 1:
        raise Failure(f"offline, the launch count went from {launches} to {after}")
    check_late_files(drv, late, "offline")
    fps, sprites, player = play_game(drv, (WINDOW[0], WINDOW[1], 1), out_dir, {
        "drag-hold Canvas/FG/FleaPowder": check_two_fingers_and_leaving})
    print(f"  offline: reloaded with the server stopped and played first aid to its end by touch "
          f"({len(player.tapped)} targets); {fps:.1f} fps drawing {sprites} sprites")
    budgets.fps, budgets.sprites = fps, sprites


def file_hashes(drv, files):
    """SHA-256 of each file as the page itself gets it (through its service worker)."""
    return drv.js_async(
        "const [files, done] = arguments;"
        "Promise.all(files.map(f => fetch(f).then(r => r.arrayBuffer()).then(b => crypto.subtle.digest('SHA-256', b))"
        ".then(d => Array.from(new Uint8Array(d)).map(x => x.toString(16).padStart(2, '0')).join(''))))"
        ".then(done, e => done(String(e)));", files)


def make_new_build(page_dir, bare_dir, dest):
    """The same page with a mark in its HTML and script, and the service worker and compressed
    copies made again by the build's own step, as a real new build would have them."""
    shutil.copytree(page_dir, dest)
    add_bare(bare_dir, page_dir, dest)
    for name, mark in (("index.html", "<!-- build b -->\n"), ("index.js", "\nModule.petcareBuild = 'b';\n")):
        with open(os.path.join(dest, name), "a") as f:
            f.write(mark)
    source = os.path.abspath(os.path.join(HERE, "..", ".."))
    subprocess.run(["cmake", f"-DPAGE_DIR={dest}", f"-DSOURCE_DIR={source}",
                    f"-DRSVG={find_program('RSVG', ['rsvg-convert'])}", f"-DGZIP={find_program('GZIP', ['gzip'])}",
                    "-P", os.path.join(source, "cmake", "WebOffline.cmake")], check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(dest, "version.txt")) as f:
        return f.read().strip()


def check_update(drv, server, page_dir, bare_dir, dest, url, old_version):
    new_version = make_new_build(page_dir, bare_dir, dest)
    if new_version == old_version:
        raise Failure("a changed build kept its version")
    launches = drv.js("return window.petcare.storedInt('appStartedNumber');")
    server.start(dest)
    # The browser looks for a new worker on each visit; here it is asked at once.
    drv.js_async("navigator.serviceWorker.getRegistration().then(r => r.update()).then(() => arguments[0](1), "
                 "e => arguments[0](String(e)));")
    # Installed (its cache filled) and then active, with no other worker on the way: only then
    # is the next visit the new build's.
    wait_for(f"version {new_version} installed and in charge", lambda: drv.js_async(
        "const [version, done] = arguments;"
        "Promise.all([caches.keys(), navigator.serviceWorker.getRegistration()]).then(([keys, r]) =>"
        " done(keys.includes('petcare-' + version) && !!r.active && r.active.state === 'activated'"
        " && !r.installing && !r.waiting));", new_version), 60)
    drv.go(url)
    wait_scene(drv, "HomeScene", 60)
    files = page_files(dest)
    want = []
    for name in files:
        with open(os.path.join(dest, name), "rb") as f:
            want.append(hashlib.sha256(f.read()).hexdigest())
    got = file_hashes(drv, files)
    mixed = [name for name, w, g in zip(files, want, got) if w != g]
    if mixed:
        raise Failure(f"after the update the page got {', '.join(mixed)} not from the new build")
    if drv.js("return Module.petcareBuild;") != "b":
        raise Failure("after the update the page runs the old build's script")
    keys = drv.js_async("caches.keys().then(arguments[0]);")
    after = drv.js("return window.petcare.storedInt('appStartedNumber');")
    if after != launches + 1:
        raise Failure(f"across the update the launch count went from {launches} to {after}")
    print(f"  update: {old_version} -> {new_version}, all {len(files)} files from the new build; "
          f"caches {', '.join(sorted(keys))}; the store kept (launch {after})")


def play_on_phone(server, out_dir):
    drv = WebDriver(find_program("CHROMEDRIVER", ["chromedriver"]),
                    find_program("CHROMIUM", ["chromium", "chromium-browser"]),
                    os.path.join(out_dir, "chromedriver-phone.log"), screen=PHONE)
    try:
        drv.go(server.base + QUERY)
        wait_scene(drv, "HomeScene", 60)
        size = drv.js("return [window.innerWidth, window.innerHeight, window.devicePixelRatio];")
        if size != list(PHONE):
            raise Failure(f"the phone's screen is {size}, not {list(PHONE)}")
        hooks = {"# Mosquitoes": lambda p: check_fullscreen_button_size(drv, "the phone")}
        fps, sprites, player = play_game(drv, PHONE, out_dir, hooks)
        # (Some targets are bare points, e.g. a mosquito whose picture is its child's.)
        smallest = min(min(r["width"], r["height"]) for _, r in player.tapped if r["width"] and r["height"])
        print(f"  phone {PHONE[0]} x {PHONE[1]} at {PHONE[2]}x: first aid played to its end by touch, "
              f"{len(player.tapped)} targets on the screen, the smallest {smallest:.0f} CSS px; {fps:.1f} fps")
        check_browser_log(drv, out_dir, "browser-log-phone.txt")
    finally:
        drv.close()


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
    wait_game(drv, 1.0)  # the home screen's buttons fade in
    tap_object(drv, "Canvas/Menus/ButtonGrownUps")
    for key in (4, 9, 5):
        tap_object(drv, f"ParentalGate/Panel/Keys/Key{key}")
    wait_game(drv, 0.8)  # the gate opens on the grown-ups' pop-up
    tap_object(drv, "Canvas/PopUps/PopUpGrownUps/AnimationHolder/Body/ButtonErase")
    wait_for("the store erased", lambda: drv.js("return window.petcare.storedInt('appStartedNumber') === null;"), 15)
    print("  the erase button behind the parental gate emptied the store")


def run(page_dir, bare_dir, out_dir, update):
    os.makedirs(out_dir, exist_ok=True)
    weight = check_weight(page_dir)
    # The page is served from a copy, so that a new build can take its place (check_update).
    work = tempfile.mkdtemp(prefix="petcare-pages-")
    serving = os.path.join(work, "a")
    shutil.copytree(page_dir, serving)
    add_bare(bare_dir, page_dir, serving)
    server = Server(serving)
    base = server.base
    url = base + QUERY
    budgets = Budgets(weight)
    # Each first frame is a fresh browser's first page; one such start varies by half on a busy
    # machine, so each page is started in FIRST_FRAME_RUNS browsers and the medians compared.
    bare_lines, game_lines = [], []
    for _ in range(FIRST_FRAME_RUNS):
        bare_lines.append(fresh_first_frame(base + "bare/", out_dir))
        game_lines.append(fresh_first_frame(url, out_dir))
    print_timelines("bare page", bare_lines)
    print_timelines("game page", game_lines)
    bare_frames, game_frames = [t["first"] for t in bare_lines], [t["first"] for t in game_lines]
    budgets.bare_first_frame = statistics.median(bare_frames)
    budgets.bare_first_frames = bare_frames
    budgets.game_first_frames = game_frames
    check_late_files_missing(server, late_files(page_dir), out_dir)
    drv = WebDriver(find_program("CHROMEDRIVER", ["chromedriver"]),
                    find_program("CHROMIUM", ["chromium", "chromium-browser"]),
                    os.path.join(out_dir, "chromedriver.log"))
    try:
        start = time.time()
        drv.go(url)
        wait_scene(drv, "HomeScene", 60)
        first_frame = drv.js("return Module.firstFrameMs;")
        budgets.first_frame = statistics.median(budgets.game_first_frames)
        budgets.session_first_frame = first_frame
        budgets.home = drv.js("return Module.sceneLoadedMs.HomeScene;")
        budgets.home_game = drv.js("return Module.sceneLoadedGameSeconds.HomeScene;")
        print(f"  first frame {first_frame / 1000:.2f} s after the page began to load (its runtime ready at "
              f"{drv.js('return Module.runtimeReadyMs;') / 1000:.2f} s); home scene after {time.time() - start:.1f} s")
        check_own_origin_only(drv)
        check_late_files(drv, late_files(page_dir), "first visit")
        launches = drv.js("return window.petcare.storedInt('appStartedNumber');")
        if launches != 1:
            raise Failure(f"a fresh browser profile's first launch counted {launches}, not 1")

        # Browsers start sound only from a gesture; the page must take a finger's tap as one.
        audio = "return Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none';"
        if drv.js(audio) != "suspended":
            raise Failure(f"before any touch the sound is '{drv.js(audio)}': this browser does not hold sound "
                          "back until a gesture, so the check after the tap would prove nothing")

        # Buttons fade in on the home scene; a child taps once they are there.
        wait_game(drv, 1.0)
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
        check_fullscreen_button_size(drv, "the tablet")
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
        reload_page(drv)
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

        check_installable(drv, base)
        version = wait_offline_ready(drv, serving)
        # No network: the page, reloaded, plays a whole mini-game by touch from its cache.
        server.stop()
        play_offline(drv, url, budgets, out_dir, late_files(page_dir))
        check_browser_log(drv, out_dir, "browser-log-offline.txt", offline=True)
        # A new build on the server: the page moves to it whole, what it stored kept.
        check_update(drv, server, page_dir, bare_dir, os.path.join(work, "b"), url, version)
        check_browser_log(drv, out_dir, "browser-log-update.txt")
        # The reference for the frame rate: the bare page drawing as many sprites, same browser.
        budgets.bare_fps = bare_fps(drv, base, budgets.sprites)
        # What the store keeps in local storage (on the new build, its worker in charge).
        check_store_saving(drv, base.rstrip("/"), url)
    finally:
        drv.close()
    try:
        play_on_phone(server, out_dir)
    finally:
        server.stop()
        shutil.rmtree(work, ignore_errors=True)
    budgets.report()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page_dir")
    parser.add_argument("--bare", default=None, help="the bare reference page (default: bare/ beside PAGE_DIR)")
    parser.add_argument("--out", default=None, help="where screenshots and logs go")
    args = parser.parse_args()
    out_dir = args.out or os.path.join(args.page_dir, "..", "browser-test")
    bare_dir = args.bare or os.path.join(args.page_dir, "..", "bare")
    update = os.environ.get("PETCARE_UPDATE_GOLDEN") == "1"
    try:
        run(os.path.abspath(args.page_dir), os.path.abspath(bare_dir), os.path.abspath(out_dir), update)
    except Failure as e:
        print(f"browser test FAILED: {e}", file=sys.stderr)
        return 1
    print("browser test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
