// The browser game's figures on a slow phone, for scripts/bench: Chromium as a 360 x 640
// phone at pixel ratio 3, its CPU throttled 4x and its network at about 200 kB/s down with
// 150 ms latency. Each run is a fresh profile: the first visit (to the interactive menu,
// bytes on the wire), a repeat visit answered by the service worker, the same with the
// server stopped, a repeat visit with the HTTP cache alone (requests the server saw), drag
// and line-clear frames, and the processor time of an idle game (unthrottled).
//
// Usage: node bench_web.mjs PUBLIC [runs]   prints one JSON object of figures (medians)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { PHONE, driver, launch, menuUp, percentile, serve, waitIn } from "./lib.mjs";

const folder = path.resolve(process.argv[2] || "");
const runs = Number(process.argv[3] || 3);
const SLOW = { offline: false, latency: 150, downloadThroughput: 200_000, uploadThroughput: 100_000 };
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "tamrix-bench-"));
const serverLog = path.join(tmp, "serve.log");
process.env.SERVE_LOG = serverLog;
const served = () => (fs.existsSync(serverLog) ? fs.readFileSync(serverLog, "utf8").split("\n").filter((l) => / "GET /.test(l)) : []);

// Processor time (user + system, in seconds) of a process and all its descendants.
function treeCpu(root) {
  const stats = new Map();
  for (const pid of fs.readdirSync("/proc").filter((d) => /^\d+$/.test(d))) {
    try {
      const s = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
      const f = s.slice(s.lastIndexOf(")") + 2).split(" ");
      stats.set(Number(pid), { ppid: Number(f[1]), ticks: Number(f[11]) + Number(f[12]) });
    } catch { /* gone */ }
  }
  const inTree = (pid) => { for (let p = pid; p > 1; p = stats.get(p)?.ppid ?? 0) if (p === root) return true; return false; };
  let ticks = 0;
  for (const [pid, s] of stats) if (inTree(pid)) ticks += s.ticks;
  return ticks / 100;  // USER_HZ
}

async function throttle(page, network) {
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  if (network) await cdp.send("Network.emulateNetworkConditions", SLOW);
  let bytes = 0;
  cdp.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });
  return { cdp, bytes: () => bytes, reset: () => { bytes = 0; } };
}

// From the navigation's start to the menu taking input, in ms.
async function visit(page, how) {
  await how();
  await waitIn(page, menuUp, "the main menu");
  return page.evaluate(() => performance.now());
}

const frameSlice = (page, from) => page.evaluate((f) => Module.tamrixFrames.slice(f), from);
const frameCount = (page) => page.evaluate(() => Module.tamrixFrames.length);
const filled = (board) => board.split(";").filter((c) => c.startsWith("1,")).length;

async function play(page, moves) {
  // First-fit drops pack the board from one corner, so rows fill and clear within a few moves.
  const drag = [], clear = [];
  const { frames, touchDrag } = driver(page);
  for (let m = 0; m < moves; ++m) {
    const s = await page.evaluate(() => Module.ccall("tamrix_web_legal_drag", "string", ["number"], [0]));
    const before = await page.evaluate(() => Module.tamrixState);
    if (!s || before.state !== 1) break;
    const start = await frameCount(page);
    await touchDrag(JSON.parse(s), 10, true);
    drag.push(...await frameSlice(page, start));
    const released = await frameCount(page);
    await page.touchscreen.touchEnd();
    await waitIn(page, (sc) => Module.tamrixState.score > sc || Module.tamrixState.state !== 1, "the move", before.score);
    await frames(40);
    const after = await page.evaluate(() => Module.tamrixState);
    const placed = after.score - before.score;
    if (filled(after.board) < filled(before.board) + Math.min(placed, 1)) clear.push(...await frameSlice(page, released));
    await page.waitForFunction(() => Module.ccall("tamrix_web_legal_drag", "string", ["number"], [0]) !== "" ||
                                     Module.tamrixState.state !== 1, { polling: "raf" });
  }
  return { drag, clear };
}

const results = [];
let server = await serve(folder);
const { url, port } = server;
try {
  for (let run = 0; run < runs; ++run) {
    const { browser, close } = await launch();
    try {
      const page = await browser.newPage();
      await page.setViewport(PHONE);
      const net = await throttle(page, true);
      const r = {};
      r.firstVisitMs = await visit(page, () => page.goto(url, { waitUntil: "load" }));
      r.firstVisitBytes = net.bytes();
      await waitIn(page, () => !!navigator.serviceWorker.controller, "the worker");
      await waitIn(page, () => caches.keys().then((k) => k.length === 1), "the offline copy");
      // Whatever came after the menu (the later skins) counts for the first visit too.
      r.firstVisitAllBytes = net.bytes();

      let seen = served().length;
      r.repeatMs = await visit(page, () => page.goto(url, { waitUntil: "load" }));
      await new Promise((done) => setTimeout(done, 500));  // the worker's update check may trail the page
      r.repeatRequests = served().slice(seen);
      await page.setBypassServiceWorker(true);
      seen = served().length;
      await visit(page, () => page.goto(url, { waitUntil: "load" }));
      await new Promise((done) => setTimeout(done, 500));
      r.httpCacheRequests = served().slice(seen);
      await page.setBypassServiceWorker(false);

      // Offline: the server stopped, then back on the same port for the rest.
      await server.stop();
      r.offlineMs = await visit(page, () => page.goto(url, { waitUntil: "load" }));
      server = await serve(folder, port);

      // Frames of a game on the throttled CPU.
      const { tap } = driver(page);
      await tap("PlayButton");
      await waitIn(page, () => Module.tamrixState.state === 1 &&
                               Module.ccall("tamrix_web_legal_drag", "string", ["number"], [0]) !== "", "a game");
      const { drag, clear } = await play(page, 14);
      r.dragP99 = percentile(drag, 0.99);
      r.dragFrames = drag.length;
      r.clearP99 = clear.length ? percentile(clear, 0.99) : null;
      r.clearFrames = clear.length;

      // Idle: nothing moving in the game, CPU not throttled, ten seconds of processor time.
      await net.cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
      await new Promise((done) => setTimeout(done, 2000));
      const pid = browser.process().pid;
      const [c0, f0, t0] = [treeCpu(pid), await page.evaluate(() => Module.tamrixFrameCount), Date.now()];
      await new Promise((done) => setTimeout(done, 10_000));
      const [c1, f1, t1] = [treeCpu(pid), await page.evaluate(() => Module.tamrixFrameCount), Date.now()];
      r.idleCpuPercent = 100 * (c1 - c0) / ((t1 - t0) / 1000);
      r.idleFramesPerSecond = (f1 - f0) / ((t1 - t0) / 1000);
      results.push(r);
      process.stderr.write(`bench-web: run ${run + 1}: ${JSON.stringify(r)}\n`);
    } finally {
      await close();
    }
  }
} finally {
  await server.stop();
  fs.rmSync(tmp, { recursive: true, force: true });
}
const med = (key) => {
  const v = results.map((r) => r[key]).filter((x) => x !== null && x !== undefined);
  return v.length ? percentile(v, 0.5) : null;
};
const out = { runs: results.length };
for (const key of ["firstVisitMs", "firstVisitBytes", "firstVisitAllBytes", "repeatMs", "offlineMs",
                   "dragP99", "clearP99", "clearFrames", "dragFrames", "idleCpuPercent", "idleFramesPerSecond"])
  out[key] = med(key);
out.repeatRequests = results.at(-1)?.repeatRequests.map((l) => l.replace(/^.*"GET (\S+).*?" (\d+).*$/, "$1 $2"));
out.httpCacheRequests = results.at(-1)?.httpCacheRequests.map((l) => l.replace(/^.*"GET (\S+).*?" (\d+).*$/, "$1 $2"));
console.log(JSON.stringify(out));
