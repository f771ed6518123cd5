// A seeded game played by keys in the browser records the same replay as the native game:
// the page opened with ?seed=7, Play, then twelve times Tab (a piece where it fits nearest
// the centre) and Enter (drop), on fresh storage; the replay must equal, byte for byte, the
// one the native test records (tests/fixtures/replays/seed7_tab_enter_12.replay).
//
// Usage: node seeded_replay_test.mjs URL   (scripts/test-web serves the site and runs this)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const url = new URL(process.argv[2]);
url.searchParams.set("seed", "7");
const here = path.dirname(fileURLToPath(import.meta.url));
const golden = fs.readFileSync(path.join(here, "..", "fixtures", "replays", "seed7_tab_enter_12.replay"), "utf8");
const chromium = process.env.CHROMIUM || "/usr/lib/chromium/chromium";
const LONG = 60_000;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tamrix-chromium-"));
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-timer-throttling",
              "--disable-renderer-backgrounding"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // Chromium refuses root otherwise
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile,
                                         protocolTimeout: 180_000 });
let failed = false;
let step = "load";
const log = [];
try {
  const page = await browser.newPage();
  page.setDefaultTimeout(LONG);
  await page.setViewport({ width: 450, height: 800, deviceScaleFactor: 1 });
  page.on("console", (m) => log.push(m.text()));
  const wait = (pred, ...a) => page.waitForFunction(pred, { polling: "raf", timeout: LONG }, ...a);
  const frames = async (n) => {
    const start = await page.evaluate(() => Module.tamrixFrameCount);
    await wait((t) => Module.tamrixFrameCount >= t, start + n);
  };
  await page.goto(url.href, { waitUntil: "load" });
  await wait(() => typeof Module !== "undefined" && Module.tamrixState && Module.tamrixState.scene === "Game" &&
                   !!Module.ccall("tamrix_web_widget", "string", ["string"], ["PlayButton"]));
  step = "play";
  const at = JSON.parse(await page.evaluate(() => Module.ccall("tamrix_web_widget", "string", ["string"], ["PlayButton"])));
  const [x, y] = await page.evaluate((x, y) => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return [r.left + x * r.width / c.width, r.top + y * r.height / c.height];
  }, at[0], at[1]);
  await page.mouse.click(x, y);
  await wait(() => Module.tamrixState.state === 1);
  await frames(30);  // the offer has arrived
  for (let m = 1; m <= 12; ++m) {
    step = `move ${m}`;
    const before = await page.evaluate(() => Module.tamrixState.score);
    await page.keyboard.press("Tab");
    await frames(3);
    await page.keyboard.press("Enter");
    await wait((b) => Module.tamrixState.score > b, before);
    await frames(36);  // the refill has arrived
  }
  step = "compare";
  const replay = await page.evaluate(() => Module.ccall("tamrix_web_replay", "string", [], []));
  if (replay !== golden) throw new Error(`the browser's replay differs from the native one:\n${replay}\n---\n${golden}`);
  console.log("seeded replay test: the browser's replay equals the native one byte for byte");
} catch (e) {
  failed = true;
  console.error(`seeded replay test: FAILED at ${step}: ${e.message}`);
  console.error("last page lines:\n  " + log.slice(-15).join("\n  "));
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
