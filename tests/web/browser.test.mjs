// The game in headless chromium as on a phone: the page served from 127.0.0.1, a portrait screen, touches, a
// reload, going offline. Run by scripts/test after scripts/web; the pictures go to build/web-screenshots/.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdir, writeFile } from "node:fs/promises";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { Chromium } from "./Chromium.mjs";
import { readPng } from "./Png.mjs";
import { serveFolder } from "./StaticServer.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const repository = join(here, "..", "..");
const pictures = join(repository, "build", "web-screenshots");
// Frames of game time come one per animation frame, and a CPU-drawn canvas gives few of those a second.
const LevelSeconds = 240;

let server;

before(async () => {
  await mkdir(pictures, { recursive: true });
  server = await serveFolder({ "/": join(repository, "build", "web"), "/scenarios/": join(here, "scenarios") });
});

after(async () => {
  await server?.close();
});

async function withPhone(options, run) {
  const chromium = await Chromium.launch(options);
  try {
    await run(chromium);
  } finally {
    await chromium.close();
  }
}

async function picture(chromium, name) {
  const bytes = await chromium.screenshot();
  await writeFile(join(pictures, name), bytes);
  return readPng(bytes);
}

function trace(chromium) {
  return chromium.evaluate("roadwright.trace()");
}

function records(text) {
  return text.split("\n").filter(Boolean).map((line) => JSON.parse(line));
}

async function waitForTrace(chromium, needle, seconds) {
  await chromium.waitFor(`roadwright.trace().includes(${JSON.stringify(needle)})`, seconds, `the trace to show ${needle}`);
}

async function widget(chromium, target) {
  const rect = await chromium.evaluate(`roadwright.widgetRect(${JSON.stringify(target)})`);
  assert.ok(rect, `the game has no widget ${target}`);
  return rect;
}

async function tapWidget(chromium, target) {
  const rect = await widget(chromium, target);
  assert.ok(rect.active, `${target} is not showing`);
  await chromium.tap(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

async function waitForFirstFrames(chromium) {
  await chromium.waitFor("window.roadwright && roadwright.page.frames > 20", 60, "the first frames");
}

test("the menu comes up on a portrait canvas at the phone's pixel density, with the play button where the layout puts it", async () => {
  await withPhone({ deviceScaleFactor: 2 }, async (chromium) => {
    await chromium.open(server.url);
    await waitForFirstFrames(chromium);
    const canvas = await chromium.evaluate(`(() => { const box = Module.canvas.getBoundingClientRect();
      return { width: Module.canvas.width, height: Module.canvas.height, cssWidth: box.width, cssHeight: box.height }; })()`);
    assert.equal(canvas.cssWidth, chromium.phone.width);
    assert.equal(canvas.cssHeight, chromium.phone.height);
    assert.equal(canvas.width, chromium.phone.width * 2);
    assert.equal(canvas.height, chromium.phone.height * 2);

    const menu = await picture(chromium, "menu.png");
    assert.ok(menu.height > menu.width, `portrait: ${menu.width} x ${menu.height}`);
    const colours = new Set();
    for (let y = 0; y < menu.height; y += 37) {
      for (let x = 0; x < menu.width; x += 29) {
        const { r, g, b } = menu.pixel(x, y);
        colours.add((r >> 4) * 256 + (g >> 4) * 16 + (b >> 4));
      }
    }
    assert.ok(colours.size > 40, `the menu has only ${colours.size} colours: blank`);

    // The play button sits in the lower part, its green face where the layout says.
    const play = await widget(chromium, "MenuPanel.tapToPlayButton");
    assert.ok(play.active);
    assert.ok(play.y > chromium.phone.height / 2 && play.y + play.height <= chromium.phone.height, JSON.stringify(play));
    let green = 0;
    let samples = 0;
    for (let v = 0.2; v <= 0.8; v += 0.1) {
      for (let u = 0.05; u <= 0.95; u += 0.05) {
        const { r, g, b } = menu.pixel((play.x + play.width * u) * 2, (play.y + play.height * v) * 2);
        samples++;
        green += g > r + 40 && g > b + 40 ? 1 : 0;
      }
    }
    // The face is green; the caption on it and the button's pulse take some of the samples.
    assert.ok(green > samples * 0.4, `${green} of ${samples} samples green at the play button's place`);

    // The shop, opened by its button, for its picture. (Headless chromium starts Web Audio unlocked, so the first
    // touch's unlocking is not seen here; that the sound plays at all is.)
    await tapWidget(chromium, "MenuPanel.shopButton");
    assert.equal(await chromium.evaluate("roadwright.soundState()"), "running");
    await chromium.waitFor(`roadwright.widgetRect("ShopPopup.buttonClose")?.active`, 30, "the shop to open");
    await chromium.waitForFrames(40);
    await picture(chromium, "shop.png");
  });
});

test("touches start level 1, press its colour button and reach the completion panel; a reload keeps level, coins and keys", async () => {
  await withPhone({ deviceScaleFactor: 1 }, async (chromium) => {
    await chromium.recordVibrations();
    await chromium.open(`${server.url}?scenario=scenarios/touch-level.json`);
    await waitForFirstFrames(chromium);
    await tapWidget(chromium, "MenuPanel.tapToPlayButton");
    await waitForTrace(chromium, '"state": "Game"', 60);
    // As a player would: press the colour button the hand points at once it shows, as the car nears the mechanism.
    await chromium.waitFor(`roadwright.widgetRect("TutorialHand.hand")?.active`, LevelSeconds, "the hand pointing at a colour button");
    await picture(chromium, "level.png");
    const hand = await widget(chromium, "TutorialHand.hand");
    const colours = [];
    for (const colour of ["red", "yellow", "blue"]) {
      const rect = await widget(chromium, `GamePanel.${colour}Button`);
      colours.push({ colour, distance: Math.hypot(rect.x + rect.width / 2 - hand.x, rect.y + rect.height / 2 - hand.y) });
    }
    const pointed = colours.sort((a, b) => a.distance - b.distance)[0].colour;
    const Pointed = pointed[0].toUpperCase() + pointed.slice(1);
    await tapWidget(chromium, `GamePanel.${pointed}Button`);
    await waitForTrace(chromium, `GamePanel.On${Pointed}ButtonClicked`, 30);
    await waitForTrace(chromium, "LevelManager.OnLevelComplete", LevelSeconds);
    await chromium.waitForFrames(60);
    await picture(chromium, "level-complete.png");
    await chromium.waitFor("roadwright.page.exitCode !== null", 60, "the scenario's end");
    assert.equal(await chromium.evaluate("roadwright.page.exitCode"), 0);
    const played = records(await trace(chromium));
    // One click a touch: the browser's mouse events that follow a touch press nothing again.
    assert.deepEqual(await chromium.evaluate("roadwright.page.clicks"), ["TapToPlayButton", `${Pointed}Button`]);
    assert.equal(played.filter((record) => record.event === `GamePanel.On${Pointed}ButtonClicked`).length, 1);
    const first = played.at(-1).end;
    assert.ok(first.panels.includes("LevelComplete"), JSON.stringify(first.panels));
    assert.equal(first.store.Level, 2);
    assert.ok(first.store.Coin > 0 && first.store.Keys > 0, JSON.stringify(first.store));
    // Each key picked up buzzes the phone through the browser (level 1 may have none), and the banner's test ad
    // was shown in the page.
    const keys = played.filter((record) => record.event === "VehicleController.OnKeyCollected").length;
    assert.deepEqual(await chromium.evaluate("window.vibrations"), Array(keys).fill(150));
    assert.ok(played.some((record) => record.ad === "banner" && record.what === "impression"));
    await chromium.evaluate("roadwright.saved()");

    // The same tab reloaded, now at a page that only looks at the menu.
    await chromium.evaluate(`history.replaceState(null, "", "?scenario=scenarios/glance.json")`);
    await chromium.reload();
    await chromium.waitFor("window.roadwright && roadwright.page.exitCode !== null", 60, "the glance's end");
    const again = records(await trace(chromium)).at(-1).end;
    for (const key of ["Level", "Coin", "Keys"]) {
      assert.equal(again.store[key], first.store[key], `${key} after the reload`);
    }
    assert.equal(again.texts["CommonPanel.coinText"], String(first.store.Coin));
    // The analytics lines of the first visit were kept as well.
    const analytics = await chromium.evaluate(`FS.readFile("/data/analytics.jsonl", { encoding: "utf8" })`);
    assert.ok(analytics.includes('"name":"LevelStart_001"'), analytics.slice(0, 300));
  });
});

test("offline in the page shows the connectivity overlay, and retrying online leaves it", async () => {
  await withPhone({ deviceScaleFactor: 1 }, async (chromium) => {
    await chromium.open(server.url);
    await waitForFirstFrames(chromium);
    assert.equal((await widget(chromium, "@RetryButton")).active, false);
    await chromium.setOffline(true);
    await chromium.waitFor(`roadwright.widgetRect("@RetryButton").active`, 30, "the overlay");
    await chromium.waitForFrames(20);
    await picture(chromium, "offline.png");
    await chromium.setOffline(false);
    await tapWidget(chromium, "@RetryButton");
    await chromium.waitFor(`!roadwright.widgetRect("@RetryButton").active`, 30, "the overlay to go");
  });
});
