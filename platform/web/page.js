// The page's side of the game, run before the module starts: the command line from the page's address, the data
// folder kept in IndexedDB, a scenario fetched from beside the page, the sound unlocked by the first touch, and
// what the page offers to whoever drives it (window.roadwright: the trace, the exit code, frame times).
// Browsers start sound suspended until the player touches the page. SDL's Web Audio hands its context to this
// helper when it opens; the first touch, click or key resumes it (iOS counts only a touch's end).
var autoResumeAudioContext = function (context) {
  var events = ["touchstart", "touchend", "mousedown", "keydown"];
  var resume = function () {
    if (context.state === "suspended") {
      context.resume();
    }
    events.forEach(function (name) {
      window.removeEventListener(name, resume, true);
    });
  };
  events.forEach(function (name) {
    window.addEventListener(name, resume, true);
  });
};

// SDL's Web Audio calls back into the game through this helper of the compiler's, which is left out unless asked
// for; the table of the module's functions does the same.
var dynCall = function (signature, pointer, args) {
  return wasmTable.get(pointer).apply(null, args || []);
};

(function () {
  "use strict";
  var params = new URLSearchParams(window.location.search);
  var scenario = params.get("scenario");
  var status = document.getElementById("status");

  // ?scenario=FILE (beside the page) runs that scenario and writes its trace; ?level=N, ?seed=N, ?reset and
  // ?offline are the options of the same names.
  var args = ["--data-dir", "/data"];
  if (scenario) {
    args.push("--scenario", "/run/scenario.json", "--trace", "/run/trace.jsonl");
  }
  ["level", "seed", "ads"].forEach(function (name) {
    if (params.has(name)) {
      args.push("--" + name, params.get(name));
    }
  });
  if (params.has("reset")) {
    args.push("--reset-progress");
  }
  if (params.has("offline")) {
    args.push("--offline");
  }
  Module.arguments = args;
  Module.canvas = document.getElementById("canvas");

  var page = {
    startedAt: performance.now(),
    firstFrameMs: null,
    frames: 0,
    // Milliseconds of the game's own work in each frame, and between the starts of frames.
    frameWork: [],
    frameIntervals: [],
    exitCode: null,
    // The buttons clicked, by their object names.
    clicks: [],
    lastFrameStart: null,
    syncing: false,
    syncAgain: false,
    syncWaiters: [],
    syncErrors: 0
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    FS.mkdir("/run");
    // The game opens its store only once the mirror in IndexedDB has been read back.
    addRunDependency("roadwright-data");
    FS.syncfs(true, function (error) {
      if (error) {
        console.error("roadwright: the saved data cannot be read from IndexedDB: " + error);
      }
      removeRunDependency("roadwright-data");
    });
    if (!scenario) {
      return;
    }
    addRunDependency("roadwright-scenario");
    fetch(scenario).then(function (response) {
      if (!response.ok) {
        throw new Error("HTTP " + response.status);
      }
      return response.text();
    }).then(function (text) {
      FS.writeFile("/run/scenario.json", text);
    }).catch(function (error) {
      console.error("roadwright: the scenario " + scenario + " cannot be fetched: " + error);
    }).finally(function () {
      removeRunDependency("roadwright-scenario");
    });
  });

  // Copies the data folder into IndexedDB; asked for again while a copy runs, it makes one more after it.
  Module.roadwrightPersist = function () {
    if (page.syncing) {
      page.syncAgain = true;
      return;
    }
    page.syncing = true;
    FS.syncfs(false, function (error) {
      page.syncing = false;
      if (error) {
        page.syncErrors++;
        console.error("roadwright: the data cannot be saved to IndexedDB: " + error);
      }
      if (page.syncAgain) {
        page.syncAgain = false;
        Module.roadwrightPersist();
        return;
      }
      page.syncWaiters.splice(0).forEach(function (resolve) { resolve(); });
    });
  };

  Module.roadwrightFrame = function (workMs) {
    var now = performance.now();
    if (page.firstFrameMs === null) {
      page.firstFrameMs = now;
      status.style.display = "none";
    }
    if (page.lastFrameStart !== null) {
      page.frameIntervals.push(now - page.lastFrameStart);
    }
    page.lastFrameStart = now;
    page.frameWork.push(workMs);
    page.frames++;
    if (page.frameWork.length > 4000) {
      page.frameWork.splice(0, 1000);
      page.frameIntervals.splice(0, 1000);
    }
  };

  Module.roadwrightClick = function (button) {
    page.clicks.push(button);
  };

  Module.roadwrightRunEnded = function (exitCode) {
    page.exitCode = exitCode;
  };

  Module.printErr = function (text) {
    console.error(text);
  };

  // A hidden tab may be closed without another word: whatever is in memory goes to IndexedDB now.
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden" && typeof FS !== "undefined") {
      Module.roadwrightPersist();
    }
  });

  window.roadwright = {
    page: page,
    // The scenario's trace so far, JSON lines.
    trace: function () {
      try {
        return FS.readFile("/run/trace.jsonl", { encoding: "utf8" });
      } catch (error) {
        return "";
      }
    },
    // Resolves once every write so far is in IndexedDB.
    saved: function () {
      return new Promise(function (resolve) {
        if (!page.syncing) {
          resolve();
        } else {
          page.syncWaiters.push(resolve);
        }
      });
    },
    // Where the game's layout puts a widget, named as a scenario's tap names it ("MenuPanel.tapToPlayButton",
    // "@RetryButton"), in the page's CSS pixels; null when the game has no such widget.
    widgetRect: function (target) {
      var text = Module.ccall("roadwright_widget_rect", "string", ["string"], [target]);
      if (!text) {
        return null;
      }
      var rect = JSON.parse(text);
      var box = Module.canvas.getBoundingClientRect();
      var scaleX = box.width / Module.canvas.width;
      var scaleY = box.height / Module.canvas.height;
      return {
        x: box.left + rect.x * scaleX,
        y: box.top + rect.y * scaleY,
        width: rect.width * scaleX,
        height: rect.height * scaleY,
        active: rect.active
      };
    },
    soundState: function () {
      var sdl = Module.SDL2;
      return sdl && sdl.audioContext ? sdl.audioContext.state : "none";
    }
  };
})();
