// Debian's chromium, headless, drawing WebGL 2 on the CPU through SwiftShader, driven over the DevTools protocol
// as a phone would be: a portrait screen at twice the pixel density, touches, going offline, reloads.
import { spawn } from "node:child_process";
import { mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);

// The phone: 390 x 844 points, at 2 pixels a point unless asked otherwise.
export const Phone = { width: 390, height: 844, deviceScaleFactor: 2 };

function loadProtocolClient() {
  const tools = process.env.ROADWRIGHT_WEB_TOOLS;
  return require(tools ? resolve(tools, "node_modules", "chrome-remote-interface") : "chrome-remote-interface");
}

export class Chromium {
  static async launch(options = {}) {
    const profile = await mkdtemp(join(tmpdir(), "roadwright-chromium-"));
    const browser = spawn("chromium", [
      "--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
      "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
      "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
      "--autoplay-policy=user-gesture-required",
      `--user-data-dir=${profile}`, "--remote-debugging-port=0", "about:blank",
    ], { stdio: ["ignore", "ignore", "pipe"], detached: true });
    const port = await new Promise((resolve, reject) => {
      let text = "";
      const timer = setTimeout(() => reject(new Error("chromium did not start: " + text)), 30000);
      browser.stderr.on("data", (chunk) => {
        text += chunk;
        const found = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(text);
        if (found) {
          clearTimeout(timer);
          resolve(Number(found[1]));
        }
      });
      browser.on("exit", (code) => reject(new Error(`chromium exited (${code}): ${text}`)));
    });
    const CDP = loadProtocolClient();
    const targets = await CDP.List({ host: "127.0.0.1", port });
    const page = targets.find((target) => target.type === "page");
    const client = await CDP({ host: "127.0.0.1", port, target: page });
    const chromium = new Chromium(browser, profile, client, { ...Phone, ...options });
    await chromium.setUp();
    return chromium;
  }

  constructor(process, profile, client, phone) {
    this.phone = phone;
    this.process = process;
    this.profile = profile;
    this.client = client;
    this.console = [];
  }

  async setUp() {
    const { Page, Runtime, Emulation, Network } = this.client;
    await Promise.all([Page.enable(), Runtime.enable(), Network.enable()]);
    Runtime.consoleAPICalled(({ type, args }) => {
      this.console.push(`${type}: ${args.map((arg) => arg.value ?? arg.description ?? "").join(" ")}`);
    });
    Runtime.exceptionThrown(({ exceptionDetails }) => {
      this.console.push(`exception: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    });
    await Emulation.setDeviceMetricsOverride({ ...this.phone, mobile: true, screenOrientation: { type: "portraitPrimary", angle: 0 } });
    await Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 5 });
  }

  // From the next page on, the page's vibrations are kept in window.vibrations (milliseconds each) as well.
  async recordVibrations() {
    await this.client.Page.addScriptToEvaluateOnNewDocument({
      source: `window.vibrations = [];
        const vibrate = navigator.vibrate ? navigator.vibrate.bind(navigator) : () => false;
        navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return vibrate(pattern); };`,
    });
  }

  async open(url) {
    const loaded = this.client.Page.loadEventFired();
    await this.client.Page.navigate({ url });
    await loaded;
  }

  async reload() {
    const loaded = this.client.Page.loadEventFired();
    await this.client.Page.reload({ ignoreCache: true });
    await loaded;
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.client.Runtime.evaluate({ expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) {
      throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    }
    return result.value;
  }

  // Polls an expression until it is truthy; its value, or an error naming it after `seconds`.
  async waitFor(expression, seconds, what = expression) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const value = await this.evaluate(expression);
      if (value) {
        return value;
      }
      if (Date.now() > end) {
        throw new Error(`${what}: not within ${seconds} s; console:\n${this.console.slice(-20).join("\n")}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  // Waits until the game has shown `count` more frames.
  async waitForFrames(count, seconds = 120) {
    const start = await this.evaluate("roadwright.page.frames");
    await this.waitFor(`roadwright.page.frames >= ${start + count}`, seconds, `${count} more frames`);
  }

  // A finger down and up at a point of the page, in CSS pixels.
  async tap(x, y) {
    const { Input } = this.client;
    await Input.dispatchTouchEvent({ type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
    await new Promise((resolve) => setTimeout(resolve, 80));
    await Input.dispatchTouchEvent({ type: "touchEnd", touchPoints: [] });
  }

  async screenshot(file) {
    const { data } = await this.client.Page.captureScreenshot({ format: "png" });
    const bytes = Buffer.from(data, "base64");
    if (file) {
      await writeFile(file, bytes);
    }
    return bytes;
  }

  async setOffline(offline) {
    await this.client.Network.emulateNetworkConditions({ offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  }

  // Asks the browser to close, then ends what is left of its processes (its own group, started detached for it).
  async close() {
    const exited = new Promise((resolve) => (this.process.exitCode !== null ? resolve() : this.process.once("exit", resolve)));
    try {
      await Promise.race([this.client.Browser.close(), new Promise((resolve) => setTimeout(resolve, 5000))]);
      await this.client.close();
    } catch {}
    await Promise.race([exited, new Promise((resolve) => setTimeout(resolve, 5000))]);
    try {
      process.kill(-this.process.pid, "SIGKILL");
    } catch {}
    await exited;
    await rm(this.profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  }
}
