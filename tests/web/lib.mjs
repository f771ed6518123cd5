// What the browser tests and the browser bench share: the local server (scripts/serve-web,
// started and stopped here, so a test can take the network away for real), Debian's
// Chromium launched headless, and waits on the game's state.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const LONG = 60_000;

// Starts scripts/serve-web on FOLDER (port 0: the system picks one; pass the port again
// to come back on the same origin), with `args` before the folder and `env` added.
// Resolves to { url, port, stop(), log() } (log: what it wrote on stderr so far).
export function serve(folder, port = 0, { args = [], env = {} } = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn(path.join(ROOT, "scripts/serve-web"), [...args, folder], {
      env: { ...process.env, ...env, PORT: String(port) }, stdio: ["ignore", "pipe", "pipe"] });
    let out = "", err = "";
    const logFile = process.env.SERVE_LOG;
    child.stderr.on("data", (d) => {
      err += d;
      if (logFile) fs.appendFileSync(logFile, d);
    });
    child.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({
        url: m[0], port: Number(m[1]), log: () => err,
        stop: () => new Promise((done) => { child.once("exit", done); child.kill(); }),
      });
    });
    child.once("exit", (code) => reject(new Error(`serve-web exited (${code}) before serving:\n${err}`)));
  });
}

export async function launch(extraArgs = []) {
  const chromium = process.env.CHROMIUM || "/usr/lib/chromium/chromium";
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tamrix-chromium-"));
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required",
                "--disable-background-networking", "--disable-component-update", "--no-first-run",
                "--disable-sync", ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // Chromium refuses root otherwise
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile,
                                           protocolTimeout: 180_000 });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Waits for a condition in the page, every animation frame. After a navigation a wait can
// first run before the page defines Module: a predicate that throws stops puppeteer's
// poller for good, so callers test for it first.
export function waitIn(page, pred, what, ...args) {
  return page.waitForFunction(pred, { polling: "raf", timeout: LONG }, ...args).catch((e) => {
    throw new Error(`waiting for ${what}: ${e.message}`);
  });
}

// The main menu is up: the game scene in the menu state with its play button on screen.
export const menuUp = () => typeof Module !== "undefined" && !!Module.tamrixState &&
  Module.tamrixState.scene === "Game" && Module.tamrixState.state === 0 &&
  !!Module.ccall("tamrix_web_widget", "string", ["string"], ["PlayButton"]);

export const PHONE = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The game in a page, as the tests drive it: its state, its frames, canvas pixels (what the
// engine reports) to page coordinates, a tap on a widget, and a finger dragged from one
// canvas point to another in STEPS moves (kept down with hold).
export function driver(page) {
  const state = () => page.evaluate(() => Module.tamrixState);
  const frames = async (n) => {
    const start = await page.evaluate(() => Module.tamrixFrameCount);
    await page.waitForFunction((t) => Module.tamrixFrameCount >= t, { polling: "raf", timeout: LONG }, start + n);
  };
  const toPage = (x, y) => page.evaluate((x, y) => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return [r.left + x * r.width / c.width, r.top + y * r.height / c.height];
  }, x, y);
  const widget = (name) => page.evaluate((n) => Module.ccall("tamrix_web_widget", "string", ["string"], [n]), name);
  const tap = async (name) => {
    await waitIn(page, (n) => !!Module.ccall("tamrix_web_widget", "string", ["string"], [n]), `widget ${name}`, name);
    const at = JSON.parse(await widget(name));
    const [x, y] = await toPage(at[0], at[1]);
    await page.touchscreen.tap(x, y);
    await frames(3);
  };
  const legalDrag = async (scatter) => {
    const s = await page.evaluate((sc) => Module.ccall("tamrix_web_legal_drag", "string", ["number"], [sc]), scatter ? 1 : 0);
    return s ? JSON.parse(s) : null;
  };
  const touchDrag = async ([fx, fy, tx, ty], steps, hold = false) => {
    const [x0, y0] = await toPage(fx, fy);
    const [x1, y1] = await toPage(tx, ty);
    await page.touchscreen.touchStart(x0, y0);
    await frames(2);
    for (let i = 1; i <= steps; ++i) {
      await page.touchscreen.touchMove(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
      await frames(1);
    }
    if (!hold) await page.touchscreen.touchEnd();
  };
  return { state, frames, toPage, widget, tap, legalDrag, touchDrag };
}

// A first visit as a phone up to the menu, the worker in control; resolves to the page's
// responses (puppeteer HTTPResponse).
export async function firstVisit(page, url) {
  await page.setViewport(PHONE);
  const responses = [];
  page.on("response", (r) => responses.push(r));
  await page.goto(url, { waitUntil: "load" });
  await waitIn(page, menuUp, "the main menu");
  await waitIn(page, () => !!navigator.serviceWorker.controller, "the worker to control the page");
  return responses;
}

// The nearest-rank percentile of a list of numbers.
export function percentile(list, q) {
  const v = [...list].sort((a, b) => a - b);
  return v.length ? v[Math.min(v.length - 1, Math.floor(q * v.length))] : NaN;
}

// --- as a host must serve it ---------------------------------------------------------------
const HASHED = /\.[0-9a-f]{12}\.[^/]+$/;
const IMMUTABLE = "public, max-age=31536000, immutable";
const CORE = ["tamrix.js", "tamrix.wasm", "tamrix.data", "tamrix-later.data"];

// The page's responses from the server at URL on a first visit (puppeteer HTTPResponse):
// each compressed in the best coding the browser offered when it shrinks (all but PNG),
// with Vary; names with a hash cached for good, the rest no-cache with an ETag. NAMES maps
// the plain names to the served ones (files.json); the game's files must all be among them.
export function checkServed(responses, url, names) {
  const compressible = new Set(Object.keys(names).filter((n) => !n.endsWith(".png")).map((n) => names[n]));
  compressible.add("index.html");
  const seen = new Set();
  for (const r of responses) {
    if (!r.url().startsWith(url) || r.fromServiceWorker() || r.status() === 304) continue;
    const file = new URL(r.url()).pathname.slice(1) || "index.html";
    if (file.startsWith("v1/")) continue;  // the leaderboard's API (the page asks whether one is there), not a file
    const h = r.headers();
    const offered = r.request().headers()["accept-encoding"] || "";
    const expected = compressible.has(file) ? (offered.includes("br") ? "br" : "gzip") : undefined;
    if (h["content-encoding"] !== expected)
      throw new Error(`${file}: Content-Encoding ${h["content-encoding"]}, not ${expected}`);
    if (expected && !/accept-encoding/i.test(h.vary || "")) throw new Error(`${file}: no Vary: Accept-Encoding`);
    const rule = HASHED.test(file) ? IMMUTABLE : "no-cache";
    if (h["cache-control"] !== rule) throw new Error(`${file}: Cache-Control ${h["cache-control"]}, not ${rule}`);
    if (rule === "no-cache" && !h.etag) throw new Error(`${file}: no ETag`);
    seen.add(file);
  }
  for (const file of ["index.html", ...CORE.map((n) => names[n])])
    if (!seen.has(file)) throw new Error(`${file} was not fetched on the first visit (fetched: ${[...seen]})`);
}

// The browser fetches the worker itself, out of the page's sight.
export async function checkWorkerServed(url) {
  const r = await fetch(url + "sw.js", { headers: { "Accept-Encoding": "br, gzip" } });
  const h = Object.fromEntries(r.headers);
  if (h["content-encoding"] !== "br" || h["cache-control"] !== "no-cache" || !h.etag ||
      !/javascript/.test(h["content-type"]) || !/accept-encoding/i.test(h.vary || ""))
    throw new Error("sw.js served as " + JSON.stringify(h));
  const again = await fetch(url + "sw.js", { headers: { "Accept-Encoding": "br, gzip", "If-None-Match": h.etag } });
  if (again.status !== 304) throw new Error(`sw.js revalidated with its ETag: ${again.status}, not 304`);
}

// A client that takes no compression gets every served file of FOLDER plain, byte for
// byte, with the right types.
export async function checkPlain(url, folder) {
  const { names } = JSON.parse(fs.readFileSync(path.join(folder, "files.json"), "utf8"));
  const types = { html: /^text\/html/, js: /^(text|application)\/javascript/, wasm: /^application\/wasm$/,
                  data: /^application\/octet-stream$/, png: /^image\/png$/, webmanifest: /^application\/manifest\+json$/ };
  for (const file of ["index.html", "sw.js", ...Object.values(names)]) {
    const r = await fetch(url + file, { headers: { "Accept-Encoding": "identity" } });
    const body = Buffer.from(await r.arrayBuffer());
    const type = r.headers.get("content-type") || "";
    if (r.status !== 200 || r.headers.get("content-encoding") || !body.equals(fs.readFileSync(path.join(folder, file))) ||
        !types[file.split(".").pop()].test(type))
      throw new Error(`${file} to a client without compression: ${r.status} ${r.headers.get("content-encoding")} ${type}`);
  }
}
