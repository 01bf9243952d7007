// The browser build's figures: the page's compressed download, the time from load to the menu's first frame in
// headless chromium, and the frame time while the autoplayer drives level 3, at one and two pixels a point.
//   ROADWRIGHT_WEB_TOOLS=build/web-tools node bench/web/measure.mjs [RUNS]
import { readFile } from "node:fs/promises";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

import { Chromium } from "../../tests/web/Chromium.mjs";
import { serveFolder } from "../../tests/web/StaticServer.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const page = join(here, "..", "..", "build", "web");
const runs = Number(process.argv[2] ?? 3);
const PageFiles = ["index.html", "roadwright.js", "roadwright.wasm", "roadwright.data"];

const megabytes = (bytes) => (bytes / 1e6).toFixed(2);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
const summary = (values) => `${mean(values).toFixed(1)} / ${median(values).toFixed(1)} / ${percentile(values, 0.95).toFixed(1)} ms`;

async function download() {
  let raw = 0;
  let compressed = 0;
  for (const file of PageFiles) {
    const bytes = await readFile(join(page, file));
    raw += bytes.length;
    compressed += gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`download: ${megabytes(compressed)} MB gzip-compressed (${megabytes(raw)} MB as built), budget 10 MB`);
}

async function firstFrame(server) {
  const times = [];
  for (let run = 0; run < runs; run++) {
    const chromium = await Chromium.launch({ deviceScaleFactor: 2 });
    try {
      await chromium.open(server.url);
      // The page's clock starts with the navigation; the first frame the game draws is the menu.
      times.push(await chromium.waitFor("window.roadwright && roadwright.page.firstFrameMs", 60, "the first frame"));
    } finally {
      await chromium.close();
    }
  }
  console.log(`load to the menu's first frame: median ${median(times).toFixed(0)} ms of ${runs} (${times.map((t) => t.toFixed(0)).join(", ")}), budget 3000 ms`);
}

async function driving(server, deviceScaleFactor) {
  const chromium = await Chromium.launch({ deviceScaleFactor });
  try {
    await chromium.open(`${server.url}?scenario=bench/drive.json`);
    await chromium.waitFor(`window.roadwright && roadwright.trace().includes('"state": "Game"')`, 120, "the level's start");
    // From a second into the drive, past the start lights' shader compiles, to the run's end.
    await chromium.waitForFrames(60, 300);
    const from = await chromium.evaluate("roadwright.page.frameWork.length");
    await chromium.waitFor("roadwright.page.exitCode !== null", 600, "the drive's end");
    const work = await chromium.evaluate(`roadwright.page.frameWork.slice(${from})`);
    const intervals = await chromium.evaluate(`roadwright.page.frameIntervals.slice(${from})`);
    console.log(`driving level 3 at ${deviceScaleFactor} pixel(s) a point (${chromium.phone.width * deviceScaleFactor} x ${chromium.phone.height * deviceScaleFactor}), ${work.length} frames, mean / median / p95: ` +
      `frame to frame ${summary(intervals)}; the game's own work ${summary(work)}`);
  } finally {
    await chromium.close();
  }
}

const server = await serveFolder({ "/": page, "/bench/": here });
try {
  await download();
  await firstFrame(server);
  for (const scale of [1, 2]) {
    await driving(server, scale);
  }
} finally {
  await server.close();
}
