// The browser game as an installed app on a phone and a tablet, through scripts/serve-web:
// every file sent compressed with its cache rule, a changed file under a new name, a client
// without compression served plain; installable (the manifest parsed, the worker controlling
// the page); with the server stopped a reload plays and continues the saved game; a new
// build served while a game runs is used only at the next start, the old cache removed;
// buttons and captions big enough at phone and tablet sizes; the page's gestures held.
//
// Usage: node app_test.mjs SITE PUBLIC   (scripts/test-web runs it: SITE is build-web/site,
//                                          PUBLIC what web/publish.py made of it)
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { ROOT, PHONE, checkPlain, checkServed, checkWorkerServed, driver, firstVisit, launch, menuUp, serve, waitIn } from "./lib.mjs";

const [site, published] = process.argv.slice(2);
if (!site || !published) {
  console.error("usage: node app_test.mjs SITE PUBLIC");
  process.exit(2);
}
const outDir = process.env.OUT_DIR || path.resolve("out");
fs.mkdirSync(outDir, { recursive: true });
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "tamrix-app-"));
const publish = (from, to, ...extra) =>
  execFileSync("python3", [path.join(ROOT, "web/publish.py"), from, to, ...extra], { stdio: "pipe" });
const names = (dir) => JSON.parse(fs.readFileSync(path.join(dir, "files.json"), "utf8"));

let step = "start";
let server = null;
let current = null;  // the page a failure is pictured from
const { browser, close } = await launch();
let failed = false;
const log = [];
const errors = [];
try {
  // --- a changed file gets a new name; the others keep theirs ----------------------------
  step = "names";
  const changed = path.join(tmp, "changed-site");
  fs.cpSync(site, changed, { recursive: true });
  fs.appendFileSync(path.join(changed, "tamrix-later.data"), Buffer.from([0]));
  publish(site, path.join(tmp, "a"));
  publish(changed, path.join(tmp, "b"));
  const [a, b] = [names(path.join(tmp, "a")), names(path.join(tmp, "b"))];
  for (const plain of Object.keys(a.names)) {
    const moved = a.names[plain] !== b.names[plain];
    if (moved !== (plain === "tamrix-later.data"))
      throw new Error(`${plain}: ${a.names[plain]} then ${b.names[plain]} after changing only tamrix-later.data`);
  }
  if (a.version === b.version) throw new Error("the build's version did not change with a file");

  // --- served as a host would ------------------------------------------------------------
  const served = path.join(tmp, "served");
  fs.cpSync(published, served, { recursive: true });
  server = await serve(served);
  const url = server.url;
  const first = names(served);

  // A client that takes no compression gets every file plain, byte for byte.
  step = "no compression";
  await checkPlain(url, served);

  const page = await browser.newPage();  // not a private window: that cannot install
  current = page;
  page.setDefaultTimeout(60_000);
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => errors.push(String(e)));
  const noErrors = () => { if (errors.length) throw new Error("page error: " + errors.join("; ")); };
  const { state, frames, toPage, widget, tap, legalDrag, touchDrag } = driver(page);
  // One piece dragged by a finger to a legal place; resolves once the move has landed.
  const move = async () => {
    await waitIn(page, () => Module.ccall("tamrix_web_legal_drag", "string", ["number"], [1]) !== "", "a piece");
    const before = await state();
    await touchDrag(await legalDrag(true), 6);
    await waitIn(page, (s) => Module.tamrixState.score > s, "the move to score", before.score);
  };
  const storedAll = () => waitIn(page, () => {
    const s = Module.tamrixStorage;
    return s && s.requested > 0 && s.done === s.requested && !s.busy;
  }, "IndexedDB to hold the latest save");
  const reloadToGame = async (what) => {
    await page.reload({ waitUntil: "load" });
    await waitIn(page, () => typeof Module !== "undefined" && !!Module.tamrixState && Module.tamrixState.scene === "Game" &&
                             (Module.tamrixState.state === 1 ||
                              !!Module.ccall("tamrix_web_widget", "string", ["string"], ["PlayButton"])), what);
    // The menu's Play is tapped while it shows (the saved game may also come up by itself).
    while ((await state()).state !== 1) {
      const at = await widget("PlayButton");
      if (at) {
        const [x, y] = await toPage(...JSON.parse(at));
        await page.touchscreen.tap(x, y);
      }
      await frames(3);
    }
  };
  const build = () => page.evaluate(() => window.tamrixBuild);
  const cacheKeys = () => page.evaluate(() => caches.keys());

  // --- first visit as a phone: every file compressed and cached by its rule ---------------
  step = "first visit";
  const responses = await firstVisit(page, url);
  checkServed(responses, url, first.names);
  await checkWorkerServed(url);
  if (!log.some((l) => l.startsWith("storage: ")))
    throw new Error("no console line saying whether storage is persistent");

  // --- installable -------------------------------------------------------------------------
  step = "install";
  const cdp = await page.createCDPSession();
  const manifest = await cdp.send("Page.getAppManifest");
  if (manifest.errors.length) throw new Error("manifest: " + JSON.stringify(manifest.errors));
  const parsed = JSON.parse(manifest.data);
  const purposes = parsed.icons.map((i) => `${i.sizes} ${i.purpose}`).sort().join(", ");
  if (parsed.display !== "standalone" || parsed.orientation !== "any" || purposes !== "192x192 any, 512x512 any, 512x512 maskable")
    throw new Error("manifest: " + manifest.data);
  for (const icon of parsed.icons) {
    const r = await fetch(new URL(icon.src, manifest.url));
    if (r.headers.get("content-type") !== "image/png") throw new Error(`${icon.src}: ${r.headers.get("content-type")}`);
  }
  const manifestType = (await fetch(manifest.url)).headers.get("content-type");
  if (manifestType !== "application/manifest+json") throw new Error(`manifest served as ${manifestType}`);
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  if (installabilityErrors.length) throw new Error("not installable: " + JSON.stringify(installabilityErrors));
  const keys = await cacheKeys();
  if (keys.join() !== `tamrix-${first.version}`) throw new Error(`caches ${keys}, not tamrix-${first.version}`);

  // --- a page that behaves like an app ---------------------------------------------------
  step = "app page";
  const page_ = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const s = getComputedStyle(document.body);
    const cancelled = (type, init) => !c.dispatchEvent(new Event(type, { bubbles: true, cancelable: true, ...init }));
    return {
      scroll: document.scrollingElement.scrollHeight <= innerHeight && document.scrollingElement.scrollWidth <= innerWidth,
      touch: getComputedStyle(c).touchAction, bodyTouch: s.touchAction, select: s.userSelect,
      overscroll: getComputedStyle(document.documentElement).overscrollBehaviorY,
      menu: cancelled("contextmenu"), selection: cancelled("selectstart"),
      viewport: document.querySelector("meta[name=viewport]").content,
    };
  });
  if (!page_.scroll || page_.touch !== "none" || page_.bodyTouch !== "none" || page_.select !== "none" ||
      page_.overscroll !== "none" || !page_.menu || !page_.selection || !/user-scalable=no/.test(page_.viewport) ||
      !/viewport-fit=cover/.test(page_.viewport))
    throw new Error("the page acts like a page: " + JSON.stringify(page_));

  // --- sizes a thumb can hit and an eye can read, from the game's own layout --------------
  // Every button on screen at least 44 x 44 CSS pixels, every caption drawn at 12 or more,
  // on a phone and on a tablet both ways up; turning the tablet rearranges the game live.
  const views = [
    { name: "phone 360x640 @3", ...PHONE },
    { name: "tablet 768x1024", width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    { name: "tablet 1024x768", width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  ];
  const small = [];
  // Reported and still shown: the daily board's state line is drawn at 11 px on a phone.
  const KNOWN_SMALL = new Set();
  const known = [];
  const measured = { buttons: 0, captions: 0 };
  const checkSizes = async (screen) => {
    for (const view of views) {
      step = `sizes: ${screen}, ${view.name}`;
      await page.setViewport(view);
      await waitIn(page, (w, h) => {
        const c = document.getElementById("canvas");
        return c.width === Math.round(w * devicePixelRatio) && c.height === Math.round(h * devicePixelRatio);
      }, "the canvas to follow the screen", view.width, view.height);
      await frames(5);
      const { layout, width, height, perCss } = await page.evaluate(() => {
        const c = document.getElementById("canvas");
        return { layout: JSON.parse(Module.ccall("tamrix_web_layout", "string", [], [])),
                 width: c.width, height: c.height, perCss: c.width / c.getBoundingClientRect().width };
      });
      const onScreen = (x, y, w, h) => x < width && y < height && x + w > 0 && y + h > 0;
      for (const [name, x, y, w, h] of layout.buttons) {
        if (!onScreen(x, y, w, h)) continue;
        ++measured.buttons;
        if (w / perCss < 44 || h / perCss < 44)
          small.push(`${screen}, ${view.name}: button ${name} ${(w / perCss).toFixed(1)} x ${(h / perCss).toFixed(1)}`);
      }
      for (const [name, px, x, y] of layout.captions) {
        if (!onScreen(x, y, 1, 1)) continue;
        ++measured.captions;
        if (px / perCss < 12) (KNOWN_SMALL.has(name) ? known : small).push(`${screen}, ${view.name}: caption ${name} ${(px / perCss).toFixed(1)} px`);
      }
      if (screen === "game") {
        // Side by side in landscape (the offer right of the board), stacked in portrait.
        const [fx] = JSON.parse(await page.evaluate(() => Module.ccall("tamrix_web_legal_drag", "string", ["number"], [0])));
        const pause = JSON.parse(await page.evaluate(() => Module.ccall("tamrix_web_widget", "string", ["string"], ["PauseButton"])));
        const wide = view.width > view.height;
        if (wide !== (fx > width / 2 && pause[0] < width / 4))
          throw new Error(`${view.name}: piece at x ${fx}, pause at x ${pause[0]} of ${width}: not arranged for it`);
      }
      await page.screenshot({ path: path.join(outDir, `app_${screen}_${view.width}x${view.height}.png`) });
    }
    await page.setViewport(views[0]);
    await frames(5);
  };
  step = "sizes";
  await checkSizes("menu");
  await tap("PlayButton");
  await waitIn(page, () => Module.tamrixState.state === 1, "the game");
  await waitIn(page, () => Module.ccall("tamrix_web_legal_drag", "string", ["number"], [0]) !== "", "a piece");
  await checkSizes("game");
  await tap("PauseButton");
  await waitIn(page, () => !!Module.ccall("tamrix_web_widget", "string", ["string"], ["ResumeButton"]), "the pause window");
  await checkSizes("pause");
  await tap("ResumeButton");
  if (known.length) console.log("app test: KNOWN too small (to fix in the layout):\n  " + known.join("\n  "));
  if (small.length) throw new Error("too small:\n  " + small.join("\n  "));
  console.log(`app test: ${measured.buttons} buttons and ${measured.captions} captions measured, none too small`);

  // --- the tab to the background mid-drag, as a phone's app: the touch ends, it pauses ---
  step = "background";
  await waitIn(page, () => Module.tamrixState.state === 1, "the game");
  await waitIn(page, () => Module.ccall("tamrix_web_legal_drag", "string", ["number"], [1]) !== "", "a piece");
  const held = await state();
  await touchDrag(await legalDrag(true), 6, true);
  const other = await browser.newPage();
  await other.bringToFront();
  await waitIn(page, () => document.visibilityState === "hidden", "the game's tab to be hidden");
  await page.bringToFront();
  await other.close();
  await waitIn(page, () => document.visibilityState === "visible", "the game's tab to be shown");
  // Going to the background ends the touch there, as on a phone: the held piece is let go
  // where it is (over its legal place here), before the finger lifts.
  await waitIn(page, (sc) => Module.tamrixState.score > sc, "the held piece let go by the background", held.score);
  const dropped = await state();
  await page.touchscreen.touchEnd();
  await frames(20);
  const lifted = await state();
  if (lifted.score !== dropped.score || lifted.board !== dropped.board || lifted.state !== 1)
    throw new Error(`the finger lifted after the background moved the game again (score ${dropped.score} -> ${lifted.score})`);
  // Back in front, the game waits in its pause window.
  await tap("ResumeButton");
  await waitIn(page, () => !Module.ccall("tamrix_web_widget", "string", ["string"], ["ResumeButton"]), "the pause window to close");

  // --- a game, then the server stopped: the reload plays and continues it -----------------
  step = "game";
  await move();
  await storedAll();
  // The first visit asked this plain host whether a leaderboard server is there; the next
  // visit of the day asks nothing but the page's revalidation.
  step = "repeat visit";
  const asked = [];
  const onRequest = (r) => asked.push(new URL(r.url()).pathname);
  page.on("request", onRequest);
  await reloadToGame("the game on a repeat visit");
  await frames(60);
  page.off("request", onRequest);
  if (asked.some((p) => p.startsWith("/v1/"))) throw new Error(`the repeat visit asked for a leaderboard again: ${asked}`);
  const saved = await state();
  step = "offline";
  await server.stop();
  server = null;
  await reloadToGame("the game with the server stopped");
  const offline = await state();
  if (offline.board !== saved.board || offline.score !== saved.score)
    throw new Error(`offline the game did not continue: score ${offline.score}, not ${saved.score}`);
  await move();
  noErrors();
  // The README's pictures: this game, offline, on the phone and on a tablet held sideways.
  await frames(30);
  await page.screenshot({ path: path.join(outDir, "app_phone_360x640.png") });
  await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await waitIn(page, () => document.getElementById("canvas").width === 1024, "the canvas to turn");
  await frames(30);
  await page.screenshot({ path: path.join(outDir, "app_tablet_1024x768.png") });
  await page.setViewport(views[0]);
  await waitIn(page, () => document.getElementById("canvas").width === 1080, "the canvas to turn back");

  // --- a new build while a game runs: used at the next start only ---------------------------
  step = "update";
  publish(site, served, "--stamp", "next");
  const next = names(served);
  if (next.version === first.version) throw new Error("the stamped build has the same version");
  server = await serve(served, Number(new URL(url).port));
  await storedAll();
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await waitIn(page, (v) => caches.keys().then((k) => k.join() === "tamrix-" + v), "the new build's cache alone",
               next.version);
  if ((await build()) !== first.version) throw new Error("the running page changed build");
  await move();  // the game goes on, in the build it started with
  await storedAll();
  const beforeUpdate = await state();
  await reloadToGame("the game in the new build");
  if ((await build()) !== next.version) throw new Error(`next start in build ${await build()}, not ${next.version}`);
  const after = await state();
  if (after.board !== beforeUpdate.board || after.score !== beforeUpdate.score)
    throw new Error("the saved game did not survive the update");
  noErrors();
  await page.close();

  // --- a browser that asks for no compression still plays --------------------------------
  step = "plain browser";
  const plainContext = await browser.createBrowserContext();  // its own storage: no worker yet
  const plain = await plainContext.newPage();
  await plain.setExtraHTTPHeaders({ "Accept-Encoding": "identity" });
  const plainResponses = [];
  plain.on("response", (r) => plainResponses.push(r));
  await plain.goto(url, { waitUntil: "load" });
  await waitIn(plain, menuUp, "the main menu without compression");
  const encoded = plainResponses.filter((r) => r.url().startsWith(url) && r.headers()["content-encoding"]);
  if (encoded.length || plainResponses.length < 4)
    throw new Error(`without compression: ${plainResponses.length} responses, encoded: ${encoded.map((r) => r.url())}`);
  await plainContext.close();
  console.log("app test: passed");
} catch (e) {
  failed = true;
  console.error(`app test: FAILED at ${step}: ${e.message}`);
  if (current) await current.screenshot({ path: path.join(outDir, "app_failure.png") }).catch(() => {});
  if (current) console.error("app test: state " + JSON.stringify(await current.evaluate(() => window.Module && Module.tamrixState).catch(() => null)));
  console.error("app test: last page lines:\n  " + log.slice(-20).join("\n  "));
} finally {
  if (server) await server.stop();
  await close();
  fs.rmSync(tmp, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
