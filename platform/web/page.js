// The page around the game (runs before the game's own script): its options from the address,
// the loading bar, sound after the first touch, full screen on request, the game told when the
// page is hidden or shown, and the probes that the browser test reads (window.petcare).
var Module = typeof Module !== "undefined" ? Module : {};
(function () {
  const canvas = document.getElementById("canvas");
  Module.canvas = canvas;
  // No long-press menu over the game (here, not inline in the page: its policy runs no inline code).
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  // "?seed=1&sdk=rewarded=0" becomes "--seed=1 --sdk=rewarded=0"; the game says which it takes.
  Module.arguments = [];
  // (No destructuring here: the build's JavaScript minifier drops it.)
  new URLSearchParams(window.location.search).forEach(function (value, name) {
    Module.arguments.push("--" + name + "=" + value);
  });

  Module.setStatus = function (text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
    const bar = document.querySelector("#bar > div");
    if (m && bar) bar.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))) + "%";
  };
  Module.onRuntimeInitialized = function () {
    document.getElementById("loading").style.display = "none";
    canvas.focus();
  };
  Module.onGameEnded = function () {
    document.getElementById("ended").style.display = "flex";
  };
  document.getElementById("again").addEventListener("click", () => window.location.reload());

  // Browsers start sound only from a user's gesture, and a finger's touchstart is not one: the
  // end of a touch, a click or a key is. The listeners stay until the sound is really on.
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  const gestureEnds = ["pointerup", "touchend", "mousedown", "keydown"];
  let soundUnlocked = false;
  function unlockSound() {
    const ctx = audioContext();
    if (!ctx) return;
    const done = function () {
      if (ctx.state !== "running") return;
      soundUnlocked = true;
      gestureEnds.forEach(function (type) { document.removeEventListener(type, unlockSound, true); });
    };
    if (ctx.state === "suspended") ctx.resume().then(done, function () {});
    else done();
  }
  gestureEnds.forEach(function (type) { document.addEventListener(type, unlockSound, true); });

  // Full screen only from the button (a gesture, as browsers require).
  document.getElementById("fullscreen").addEventListener("click", (event) => {
    event.stopPropagation();
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (request) request.call(root).catch(() => {});
    canvas.focus();
  });

  // Hidden (another tab, the tablet locked, the page closing): the store is flushed and sound
  // stops; the browser itself stops drawing frames until the page is shown again.
  function calledGame() {
    return typeof Module._petcare_page_hidden === "function" && Module.calledRun;
  }
  document.addEventListener("visibilitychange", () => {
    if (!calledGame()) return;
    const ctx = audioContext();
    if (document.visibilityState === "hidden") {
      Module._petcare_page_hidden();
      if (ctx && ctx.state === "running") ctx.suspend();
    } else {
      Module._petcare_page_shown();
      if (ctx && soundUnlocked && ctx.state === "suspended") ctx.resume();
    }
  });
  window.addEventListener("pagehide", () => {
    if (calledGame()) Module._petcare_page_hidden();
  });

  // Saving the store to local storage: a refused save (over the browser's quota) is said here
  // and in the console, and the game tries again until one succeeds.
  const storage = { saves: 0, failures: 0, failed: false, lastError: "" };
  Module.onStorageSave = function (ok, message) {
    if (ok) {
      storage.saves++;
      if (storage.failed) console.info("petcare: the store is saved again");
    } else {
      storage.failures++;
      storage.lastError = message;
      if (!storage.failed) console.warn("petcare: " + message);
    }
    storage.failed = !ok;
  };

  // For tests and the curious: what the game is showing, in the page's coordinates.
  window.petcare = {
    storage: () => Object.assign({}, storage),
    ready: () => calledGame(),
    scene: () => (calledGame() ? Module.UTF8ToString(Module._petcare_probe_scene()) : ""),
    gameSeconds: () => Module._petcare_probe_game_seconds(),
    // Stops the game once `scene` has played `seconds`, for pictures that must match.
    holdAt: (scene, seconds) => Module.ccall("petcare_probe_hold_at", null, ["string", "number"], [scene, seconds]),
    held: () => Module._petcare_probe_held() !== 0,
    release: () => Module._petcare_probe_release(),
    storedInt: (key) => {
      const out = Module._malloc(4);
      const found = Module.ccall("petcare_probe_store_int", "number", ["string", "number"], [key, out]);
      const value = Module.getValue(out, "i32");
      Module._free(out);
      return found ? value : null;
    },
    // The centre of an active object in client (CSS) pixels, or null.
    objectPoint: (path) => {
      const out = Module._malloc(8);
      const found = Module.ccall("petcare_probe_object", "number", ["string", "number"], [path, out]);
      const x = Module.getValue(out, "float"), y = Module.getValue(out + 4, "float");
      Module._free(out);
      if (!found) return null;
      const rect = canvas.getBoundingClientRect();
      return { x: rect.left + x * rect.width / canvas.width, y: rect.top + y * rect.height / canvas.height };
    },
  };
})();
