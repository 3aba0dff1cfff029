// The page around the game (runs before the game's own script): its options from the address,
// the loading bar, sound after the first touch, full screen on request, the game told when the
// page is hidden or shown, a finger that slides off the canvas let go, the service worker that
// keeps the page for offline play, and the probes that the browser test reads (window.petcare).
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
    Module.runtimeReadyMs = performance.now();  // the wasm compiled and the data unpacked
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

  // The browser keeps reporting a finger that slid off the canvas to the canvas, to wherever it
  // goes; the game lets go of it at the canvas's edge, as a drag cannot follow it there. The
  // game sees it end there, and nothing more of that finger: SDL would take its next move for a
  // new touch (it presses fingers it does not know), so its moves and its end are kept from the
  // game, and an event that also carries other fingers reaches the game with those alone.
  const leftCanvas = new Set();
  function touchEvent(type, changed, all) {
    return new TouchEvent(type, {
      changedTouches: changed, touches: all, targetTouches: all, bubbles: true, cancelable: true,
    });
  }
  function withoutLeft(list) {
    return Array.from(list).filter((t) => !leftCanvas.has(t.identifier));
  }
  function onTouch(event) {
    if (!event.isTrusted) return;
    if (event.type === "touchmove") {
      const rect = canvas.getBoundingClientRect();
      for (const touch of event.changedTouches) {
        if (leftCanvas.has(touch.identifier)) continue;
        const inside = touch.clientX >= rect.left && touch.clientX < rect.right &&
                       touch.clientY >= rect.top && touch.clientY < rect.bottom;
        if (inside) continue;
        leftCanvas.add(touch.identifier);
        const edge = new Touch({
          identifier: touch.identifier, target: canvas,
          clientX: Math.min(Math.max(touch.clientX, rect.left), rect.right - 1),
          clientY: Math.min(Math.max(touch.clientY, rect.top), rect.bottom - 1),
        });
        canvas.dispatchEvent(touchEvent("touchend", [edge], withoutLeft(event.touches)));
      }
    }
    const changed = Array.from(event.changedTouches);
    if (changed.some((t) => leftCanvas.has(t.identifier))) {
      event.stopPropagation();
      const rest = withoutLeft(changed);
      if (rest.length > 0) canvas.dispatchEvent(touchEvent(event.type, rest, withoutLeft(event.touches)));
    }
    if (event.type !== "touchmove") changed.forEach((t) => leftCanvas.delete(t.identifier));
  }
  ["touchmove", "touchend", "touchcancel"].forEach((type) => window.addEventListener(type, onTouch, true));

  // The late files (the music) are not in the first download: once the first frame is up each is
  // fetched, written where the game reads its assets and announced to the game, which plays what
  // waited for it; one that cannot be had is announced as never coming (the game goes on without
  // it). What became of each is kept for the curious and the browser test.
  Module.lateFiles = {};
  // Decoding a minute of Ogg Vorbis in the game, and resampling it to the rate the browser's sound
  // runs at (the mixer keeps every clip at that rate), held up the frame that started the music
  // by about 90 ms. The browser decodes and resamples on threads of its own, so an X.ogg that it
  // can decode lands as its X.wav twin at the mixer's rate (which the game reads first); one that
  // it cannot lands as it came, for the game to decode.
  function asWav(bytes) {
    if (typeof OfflineAudioContext === "undefined") return Promise.reject(new Error("no OfflineAudioContext"));
    const ctx = audioContext();
    const rate = ctx ? ctx.sampleRate : 22050;
    const context = new OfflineAudioContext(1, 1, rate);
    return context.decodeAudioData(bytes).then(function (decoded) {
      const samples = decoded.getChannelData(0);
      const wav = new DataView(new ArrayBuffer(44 + samples.length * 2));
      const text = function (at, s) { for (let i = 0; i < s.length; i++) wav.setUint8(at + i, s.charCodeAt(i)); };
      text(0, "RIFF"); wav.setUint32(4, 36 + samples.length * 2, true); text(8, "WAVEfmt ");
      wav.setUint32(16, 16, true); wav.setUint16(20, 1, true); wav.setUint16(22, 1, true);
      wav.setUint32(24, rate, true); wav.setUint32(28, rate * 2, true);
      wav.setUint16(32, 2, true); wav.setUint16(34, 16, true); text(36, "data");
      wav.setUint32(40, samples.length * 2, true);
      for (let i = 0; i < samples.length; i++) {
        wav.setInt16(44 + i * 2, Math.round(Math.max(-1, Math.min(1, samples[i])) * 32767), true);
      }
      return new Uint8Array(wav.buffer);
    });
  }
  function fetchLate(name) {
    const announce = function (ok, why) {
      Module.ccall("petcare_file_arrived", null, ["string", "number", "string"], [name, ok ? 1 : 0, why]);
    };
    const write = function (path, bytes) {
      Module.FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
      Module.FS.writeFile(path, bytes);
    };
    return fetch("assets/" + name).then(function (response) {
      if (!response.ok) throw new Error("HTTP " + response.status);
      return response.arrayBuffer();
    }).then(function (bytes) {
      const size = bytes.byteLength;
      const path = "/assets/" + name;
      const landed = function (as) {
        Module.lateFiles[name] = { arrivedMs: performance.now(), bytes: size, as: as };
        announce(true, "");
      };
      if (!name.endsWith(".ogg")) {
        write(path, new Uint8Array(bytes));
        return landed(name);
      }
      // decodeAudioData takes the buffer over: the Ogg bytes are kept for the fallback.
      const ogg = new Uint8Array(bytes.slice(0));
      return asWav(bytes).then(function (wav) {
        write(path.slice(0, -4) + ".wav", wav);
        landed(name.slice(0, -4) + ".wav");
      }, function () {
        write(path, ogg);
        landed(name);
      });
    }).catch(function (e) {
      Module.lateFiles[name] = { failed: String(e) };
      console.warn("petcare: " + name + " could not be fetched: " + e);
      announce(false, String(e));
    });
  }

  // Offline play: once the game shows and its late files are in, the service worker caches this
  // build's files (sw.js), so its fetching never competes with the music's. Only where browsers
  // allow workers: this machine's address or https.
  Module.onFirstFrame = function (lateFiles) {
    Promise.all((lateFiles || []).map(fetchLate)).then(function () {
      if (!("serviceWorker" in navigator)) return;
      navigator.serviceWorker.register("sw.js").catch((e) => console.warn("petcare: no offline play: " + e));
    });
  };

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
    // The rectangle of an active object in client (CSS) pixels (x, y its centre), or null.
    objectRect: (path) => {
      const out = Module._malloc(16);
      const found = Module.ccall("petcare_probe_object", "number", ["string", "number"], [path, out]);
      const v = [0, 4, 8, 12].map((offset) => Module.getValue(out + offset, "float"));
      Module._free(out);
      if (!found) return null;
      const rect = canvas.getBoundingClientRect();
      const sx = rect.width / canvas.width, sy = rect.height / canvas.height;
      return { x: rect.left + v[0] * sx, y: rect.top + v[1] * sy, width: v[2] * sx, height: v[3] * sy };
    },
    objectPoint: (path) => window.petcare.objectRect(path),
    // Frames stepped since the start, and what the last one drew.
    frames: () => Module._petcare_probe_frames(),
    drawn: () => Module._petcare_probe_drawn(),
    // Whether the sound on the object at `path` plays from its real clip (not still waiting).
    voicePlaying: (path) => Module.ccall("petcare_probe_voice_playing", "number", ["string"], [path]) !== 0,
    pointer: () => {
      const out = Module._malloc(4);
      try {
        const held = Module._petcare_probe_pointer(out) !== 0;
        return { held: held, taker: Module.UTF8ToString(Module.getValue(out, "i32")) };
      } finally {
        Module._free(out);
      }
    },
  };
})();
