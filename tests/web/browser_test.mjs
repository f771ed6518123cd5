// Plays the browser build in Debian's Chromium (software WebGL): menu, play, a dragged
// piece that scores, a drop by keys, a reload that continues the same game, one tutorial
// step followed along the hand and skipped, pause and resume (also by Esc), a game over whose
// result comes first and its interstitial, on leaving it, closed as a player does, the leaderboard kept over a reload and opened from the menu, damaged
// stored files set aside on a reload, a landscape window, the other block skins held back
// (the shop before they come, a reload waiting for the chosen one) and refused (the
// default skin, the choice kept), players' letters drawn before the later file came.
// Screenshots go to OUT_DIR and
// are checked for content.
//
// Usage: node browser_test.mjs URL   (scripts/test-web serves the site and runs this)
// Every wait is for a condition, with generous time limits; nothing waits a fixed time.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const url = process.argv[2];
if (!url) {
  console.error("usage: node browser_test.mjs URL");
  process.exit(2);
}
const outDir = process.env.OUT_DIR || path.resolve("out");
const chromium = process.env.CHROMIUM || "/usr/lib/chromium/chromium";
const LONG = 60_000;
const MENU = 0, GAME = 1, GAMEOVER = 2;

fs.mkdirSync(outDir, { recursive: true });
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tamrix-chromium-"));
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required",
              "--disable-background-timer-throttling", "--disable-renderer-backgrounding"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // Chromium refuses root otherwise

const log = [];
const errors = [];
const figures = {};
let step = "start";
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile,
                                         protocolTimeout: 180_000 });
let failed = false;
try {
  const page = await browser.newPage();
  // The requests below are held and refused here, before any offline copy could answer
  // them (app_test.mjs covers the worker).
  await page.setBypassServiceWorker(true);
  page.setDefaultTimeout(LONG);
  await page.setViewport({ width: 450, height: 800, deviceScaleFactor: 1, hasTouch: true });
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => errors.push(String(e) + (e.stack ? "\n" + e.stack : "")));
  const noErrors = () => {
    if (errors.length) throw new Error("page error: " + errors.join("; "));
  };

  // --- helpers ---------------------------------------------------------------------------
  const state = () => page.evaluate(() => window.Module && Module.tamrixState ? Module.tamrixState : null);
  // After a reload a wait can first run before the page defines Module; a predicate that
  // throws there stops puppeteer's frame poller for good, so those waits test for it first.
  const waitState = (pred, what, ...args) =>
    page.waitForFunction(pred, { polling: "raf", timeout: LONG }, ...args).catch((e) => {
      throw new Error(`waiting for ${what}: ${e.message}`);
    });
  // What the page's live region holds, oldest line first (a screen reader hears each).
  const spoken = () => page.evaluate(() => [...document.querySelectorAll("#announcer > div")].map((d) => d.textContent));
  const frames = async (n) => {
    const start = await page.evaluate(() => Module.tamrixFrameCount);
    await page.waitForFunction((t) => Module.tamrixFrameCount >= t, { polling: "raf" }, start + n);
  };
  // Canvas pixels (what the engine reports) to page coordinates.
  const toPage = (x, y) => page.evaluate((x, y) => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return [r.left + x * r.width / c.width, r.top + y * r.height / c.height];
  }, x, y);
  const widget = async (name) => {
    const s = await page.evaluate((n) => Module.ccall("tamrix_web_widget", "string", ["string"], [n]), name);
    return s ? JSON.parse(s) : null;
  };
  const waitWidget = (name) => waitState((n) => !!Module.ccall("tamrix_web_widget", "string", ["string"], [n]),
                                         `widget ${name}`, name).then(() => widget(name));
  const waitWidgetGone = (name) => waitState(
    (n) => !Module.ccall("tamrix_web_widget", "string", ["string"], [n]), `widget ${name} to close`, name);
  const click = async (name) => {
    const at = await waitWidget(name);
    const [x, y] = await toPage(at[0], at[1]);
    await page.mouse.move(x, y);
    await page.mouse.down();
    await frames(2);
    await page.mouse.up();
    await frames(2);
  };
  // Drags from one canvas point to another: with the mouse, or with one finger.
  const dragPath = async ([fx, fy, tx, ty], useTouch) => {
    const [x0, y0] = await toPage(fx, fy);
    const [x1, y1] = await toPage(tx, ty);
    const steps = 8;
    if (useTouch) await page.touchscreen.touchStart(x0, y0);
    else { await page.mouse.move(x0, y0); await page.mouse.down(); }
    await frames(2);
    for (let i = 1; i <= steps; ++i) {
      const x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
      if (useTouch) await page.touchscreen.touchMove(x, y);
      else await page.mouse.move(x, y);
      await frames(1);
    }
    await frames(2);
    if (useTouch) await page.touchscreen.touchEnd();
    else await page.mouse.up();
  };
  // Drags an offered piece to a legal place.
  const drag = async (scatter, useTouch) => {
    const s = await page.evaluate((sc) => Module.ccall("tamrix_web_legal_drag", "string", ["number"], [sc]),
                                  scatter ? 1 : 0);
    if (!s) return false;
    await dragPath(JSON.parse(s), useTouch);
    return true;
  };
  const tutorial = () => page.evaluate(() => JSON.parse(Module.ccall("tamrix_web_tutorial", "string", [], []) || "{}"));
  // A screenshot with more than the background in it: many colours, much non-background.
  const shot = async (name) => {
    const file = path.join(outDir, name + ".png");
    const png = await page.screenshot({ path: file });
    const stats = await page.evaluate(async (b64) => {
      const img = new Image();
      img.src = "data:image/png;base64," + b64;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width; c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      const d = g.getImageData(0, 0, c.width, c.height).data;
      const colours = new Set();
      let other = 0;
      const bg = [d[0], d[1], d[2]];
      for (let i = 0; i < d.length; i += 4) {
        colours.add((d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | d[i + 2] >> 4);
        if (Math.abs(d[i] - bg[0]) + Math.abs(d[i + 1] - bg[1]) + Math.abs(d[i + 2] - bg[2]) > 30) ++other;
      }
      return { colours: colours.size, other: other / (d.length / 4) };
    }, Buffer.from(png).toString("base64"));
    if (stats.colours < 12 || stats.other < 0.03)
      throw new Error(`${name}.png looks empty (${stats.colours} colours, ${(stats.other * 100).toFixed(1)}% drawn)`);
    console.log(`web test: ${name}.png: ${stats.colours} colours, ${(stats.other * 100).toFixed(0)}% drawn`);
  };
  const storedAll = () => waitState(() => {
    const s = Module.tamrixStorage;
    return s && s.requested > 0 && s.done === s.requested && !s.busy;
  }, "IndexedDB to hold the latest save");
  const frameStats = (list) => {
    const v = [...list].sort((a, b) => a - b);
    const at = (q) => v[Math.min(v.length - 1, Math.floor(q * v.length))];
    return { frames: v.length, median: +at(0.5).toFixed(2), p99: +at(0.99).toFixed(2), max: +v[v.length - 1].toFixed(2) };
  };

  // The later file (the other block skins, the music) is held back or refused at will, as a slow or
  // failing network would.
  let laterMode = "hold";
  const heldLater = [];
  await page.setRequestInterception(true);
  page.on("request", (r) => {
    if (!/\/tamrix-later(\.[0-9a-f]{12})?\.data$/.test(r.url())) return r.continue();
    if (laterMode === "fail") return r.abort("failed");
    if (laterMode === "hold") return heldLater.push(r);
    return r.continue();
  });
  const releaseLater = () => {
    laterMode = "pass";
    heldLater.splice(0).forEach((r) => r.continue());
  };
  // The colour of one page pixel, [r, g, b].
  const pagePixel = async (x, y) => {
    const png = await page.screenshot({ clip: { x: Math.round(x), y: Math.round(y), width: 1, height: 1 } });
    return page.evaluate(async (b64) => {
      const img = new Image();
      img.src = "data:image/png;base64," + b64;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = c.height = 1;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return Array.from(g.getImageData(0, 0, 1, 1).data.slice(0, 3));
    }, Buffer.from(png).toString("base64"));
  };
  // What the game's text draws for each letter of a name against a character no font holds
  // ([width, height, inked pixels]), regular and bold: the letter's own glyph, and the box.
  const ink = (text, bold) => page.evaluate((t, b) =>
    Module.ccall("tamrix_web_text_ink", "string", ["string", "number", "number"], [t, 40, b]), text, bold ? 1 : 0)
    .then((s) => (s ? JSON.parse(s) : null));
  const nameLetters = async () => {
    for (const bold of [false, true]) {
      const box = await ink("\u4e00", bold);
      if (!box || box[2] < 20) throw new Error(`a character no font holds draws no box: ${JSON.stringify(box)}`);
      for (const letter of ["\u00e9", "\u0142", "\u03a9", "\u0416"]) {
        const drawn = await ink(letter, bold);
        const what = `${letter}${bold ? " (bold)" : ""} draws ${JSON.stringify(drawn)} (the box: ${box})`;
        if (!drawn || drawn[2] < 20) throw new Error(`${what}: nothing`);
        if (drawn.join() === box.join()) throw new Error(`${what}: no glyph`);
      }
    }
  };
  const CARD = [32, 37, 50];  // the preview card's face
  const nearCard = (p) => p.every((v, i) => Math.abs(v - CARD[i]) <= 6);

  // --- menu ------------------------------------------------------------------------------
  step = "load";
  await page.goto(url, { waitUntil: "load" });
  await waitState(() => window.tamrixTimes && tamrixTimes.firstFrame, "the first frame");
  await waitState(() => Module.tamrixState && Module.tamrixState.state === 0 &&
                        !!Module.ccall("tamrix_web_widget", "string", ["string"], ["PlayButton"]), "the main menu");
  const times = await page.evaluate(() => ({ ...tamrixTimes, menu: performance.now() }));
  figures.downloadedMs = Math.round(times.downloaded);
  figures.firstFrameMs = Math.round(times.firstFrame);
  figures.menuMs = Math.round(times.menu);
  noErrors();
  if ((await state()).drawnSkin !== "classic") throw new Error("the default skin is not drawn at the start");
  await shot("menu");

  // --- a player's name in other letters --------------------------------------------------
  // From the first download's fonts (the later file is still held), so a name typed or
  // shown before it comes has its letters.
  step = "letters";
  await nameLetters();
  noErrors();

  // --- daily -----------------------------------------------------------------------------
  // The same date deals the same pieces here as natively (tests/flow/daily_game_test.cpp
  // holds this list); the daily's window opens and closes.
  step = "daily";
  const deal = await page.evaluate(() => Module.ccall("tamrix_web_daily_deal", "string", ["string"], ["2027-01-03"]));
  const nativeDeal = "Corner3BL,Bar4V,Corner3TR,Corner3BL,Bar2H,Corner3BL,L4Down,Bar3V,Corner3BL,Bar3V";
  if (deal !== nativeDeal) throw new Error(`the daily of 2027-01-03 deals ${deal}, natively ${nativeDeal}`);
  const otherDeal = await page.evaluate(() => Module.ccall("tamrix_web_daily_deal", "string", ["string"], ["2027-01-04"]));
  if (otherDeal === deal || otherDeal === "") throw new Error("two dates deal the same pieces");
  await click("DailyButton");
  await waitWidget("DailyPlayButton");
  await shot("daily");
  await click("CloseButton");
  await waitWidgetGone("DailyPlayButton");

  // --- shop ------------------------------------------------------------------------------
  // Open it, flick the carousel with the mouse to the next skin (unlocked from the start)
  // use it: the game below is played in that skin.
  step = "shop";
  await click("ShopButton");
  await waitWidget("ShopBackButton");
  await waitWidget("ShopPlayButton");
  const [cx, cy] = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return [c.width / 2, c.height / 2];
  });
  const [px, py] = await toPage(cx, cy);
  const [qx] = await toPage(cx - 80, cy);
  await page.mouse.move(px, py);
  await page.mouse.down();
  await frames(2);
  for (let i = 1; i <= 6; ++i) {
    await page.mouse.move(px + (qx - px) * i / 6, py);
    await frames(1);
  }
  await page.mouse.up();
  await frames(60);  // the glide and the snap
  await waitWidget("ShopPlayButton");
  // Opened before the later file came: the chosen preview is the bare card, until it comes.
  const centre = await toPage(cx, cy);
  const early = await pagePixel(...centre);
  if (!nearCard(early)) throw new Error(`the preview before its skin's art came is ${early}, not the bare card`);
  step = "shop after the later file";
  // The music comes in the later file too: silent until it is here, then playing.
  if (await page.evaluate(() => Module.tamrixState.music)) throw new Error("the music plays before its file came");
  releaseLater();
  await waitState(() => tamrixTimes.later, "the later file to arrive");
  await waitState(() => Module.tamrixState.music, "the music to start once its file came");
  await frames(3);
  const late = await pagePixel(...centre);
  if (nearCard(late)) throw new Error("the preview shows no blocks after its skin's art came");
  // Composed here as natively: the art tool's pictures, pixel for pixel (FNV-1a of RGBA).
  const previews = { classic: "bdf4cb2cff45b676", symbols: "7a4d59ecc94ccb4f", contrast: "1b5f8297eb4b4424",
                     candy: "fd87cb614b7a2fe0", neon: "3810aebdf56b76ce", stone: "2ea7c24c56d25ec9" };
  for (const [name, hash] of Object.entries(previews)) {
    const got = await page.evaluate((n) => Module.ccall("tamrix_web_preview_hash", "string", ["string"], [n]), name);
    if (got !== hash) throw new Error(`the ${name} preview's pixels hash to ${got}, not ${hash}`);
  }
  await shot("shop");
  await click("ShopPlayButton");
  await waitState(() => Module.tamrixState.skin !== "classic", "the chosen skin to apply");
  await waitWidget("PlayButton");
  const skin = (await state()).skin;
  noErrors();

  // --- play and drag ---------------------------------------------------------------------
  step = "play";
  await click("PlayButton");
  await waitState(() => Module.tamrixState.state === 1, "the game to start");
  await waitState(() => Module.ccall("tamrix_web_legal_drag", "string", ["number"], [0]) !== "", "an offered piece");
  step = "drag";
  const before = (await state()).score;
  const firstFrame = await page.evaluate(() => Module.tamrixFrames.length);
  if (!(await drag(false, false))) throw new Error("no legal drag on a fresh board");
  await waitState((b) => Module.tamrixState.score > b, "the score to rise after a mouse drag", before);
  const mouseScore = (await state()).score;
  // A screen reader hears the move's score and the new offer in the page's live region.
  step = "live region";
  const page_ = await page.evaluate(() => ({
    live: document.getElementById("announcer")?.getAttribute("aria-live"),
    label: document.getElementById("canvas").getAttribute("aria-label") }));
  if (page_.live !== "polite" || !page_.label) throw new Error("no live region or canvas label: " + JSON.stringify(page_));
  await waitState((sc) => [...document.querySelectorAll("#announcer > div")].some((d) =>
    d.textContent.endsWith("Score " + sc)), "the score said after the drag", mouseScore);
  await waitState(() => [...document.querySelectorAll("#announcer > div")].some((d) =>
    d.textContent.startsWith("Offer: ")), "the new offer said");
  step = "drag";
  await waitState(() => Module.ccall("tamrix_web_legal_drag", "string", ["number"], [0]) !== "", "the next piece");
  if (!(await drag(false, true))) throw new Error("no legal drag for the touch drag");
  await waitState((b) => Module.tamrixState.score > b, "the score to rise after a touch drag", mouseScore);
  figures.dragFrameMs = frameStats(await page.evaluate((f) => Module.tamrixFrames.slice(f), firstFrame));
  // Keys: Tab takes a piece where it fits nearest the centre, Enter drops it there.
  step = "keys";
  await waitState(() => Module.ccall("tamrix_web_legal_drag", "string", ["number"], [0]) !== "", "a piece for the keys");
  const touchScore = (await state()).score;
  await page.keyboard.press("Tab");
  await frames(3);
  await page.keyboard.press("Enter");
  await waitState((b) => Module.tamrixState.score > b, "the score to rise after a drop by keys", touchScore);
  await shot("game");

  // --- reload continues the game ---------------------------------------------------------
  step = "reload";
  await storedAll();
  const saved = await state();
  // The stored skin's art comes in the later file: the splash waits for it, so the game's
  // first frame is already in that skin.
  laterMode = "hold";
  await page.reload({ waitUntil: "load" });
  await waitState(() => typeof Module !== "undefined" && Module.tamrixState && Module.tamrixState.scene === "Splash",
                  "the splash after the reload");
  await frames(60);  // well past the splash's least time
  if ((await state()).scene !== "Splash") throw new Error("the game started before the chosen skin's art came");
  releaseLater();
  await waitState(() => Module.tamrixState.scene === "Game", "the game scene once the art came");
  // The scene's objects apply the stored skin when they start, in its first frame; the
  // state published as the scene was loaded comes before that.
  await frames(1);
  const startedIn = (await state()).drawnSkin;
  if (startedIn !== skin) throw new Error(`the game started in ${startedIn}, not ${skin}`);
  await waitState(() => typeof Module !== "undefined" && Module.tamrixState && Module.tamrixState.scene === "Game" &&
                        (Module.tamrixState.state === 1 ||
                         !!Module.ccall("tamrix_web_widget", "string", ["string"], ["PlayButton"])),
                  "the game scene after the reload");
  if ((await state()).state === MENU) await click("PlayButton");
  await waitState((s) => Module.tamrixState.state === 1 && Module.tamrixState.score === s.score &&
                         Module.tamrixState.board === s.board, "the saved game to continue", saved);
  if ((await state()).skin !== skin) throw new Error(`the skin ${skin} did not survive the reload`);

  // --- the tutorial: one step followed along the hand, then skip -------------------------
  // One step followed along the hand to the tutorial's completion, then skip: the pixel
  // at the middle of the completion's badge (its art, or what lies under it while away).
  const tutorialToBadge = async (shotName) => {
    step = "tutorial";
    await waitState(() => JSON.parse(Module.ccall("tamrix_web_tutorial", "string", [], [])).mayStart,
                    "the tutorial button to be ready");
    const gameBoard = (await state()).board;
    step = "tutorial button";
    await click("TutorialButton");
    await waitState(() => JSON.parse(Module.ccall("tamrix_web_tutorial", "string", [], [])).showing, "the tutorial");
    step = "tutorial hand";
    await frames(40);  // the hand fades in
    const shownStep = await tutorial();
    step = "tutorial drag " + JSON.stringify(shownStep);
    await dragPath(shownStep.drag, true);
    await waitState(() => JSON.parse(Module.ccall("tamrix_web_tutorial", "string", [], [])).done,
                    "the tutorial's completion after its step");
    await frames(30);  // the completion shows in
    await shot(shotName);
    const badge = await pagePixel(...await toPage(...await waitWidget("OnCompletedGraphic")));
    step = "tutorial skip";
    await click("SkipButton");
    await waitState((b) => !JSON.parse(Module.ccall("tamrix_web_tutorial", "string", [], [])).showing &&
                           Module.tamrixState.board === b, "the game back as it was after skip", gameBoard);
    return badge;
  };
  // The badge's green or its white tick.
  const badgeDrawn = ([r, g, b]) => (g > r + 50 && g > 100) || (r > 200 && g > 200 && b > 200);
  const badge = await tutorialToBadge("tutorial");
  if (!badgeDrawn(badge)) throw new Error(`the tutorial's badge is ${badge}, not its art`);
  noErrors();

  // --- pause -----------------------------------------------------------------------------
  step = "pause";
  await click("PauseButton");
  await waitWidget("ResumeButton");
  await shot("pause");
  await click("ResumeButton");
  await waitWidgetGone("ResumeButton");
  if ((await state()).state !== GAME) throw new Error("not back in the game after resuming");
  step = "pause by keys";
  await page.keyboard.press("Escape");
  await waitWidget("ResumeButton");
  await page.keyboard.press("Escape");
  await waitWidgetGone("ResumeButton");

  // --- game over -------------------------------------------------------------------------
  step = "game over";
  for (let moves = 0; (await state()).state !== GAMEOVER; ++moves) {
    if (moves > 300) throw new Error("no game over after 300 moves");
    const s = await state();
    if (await widget("GameOverButton")) { await click("GameOverButton"); continue; }
    const score = s.score, board = s.board;
    if (!(await drag(true, false))) { await frames(5); continue; }
    // The move lands (score or board change) or the game ends.
    await waitState((sc, bd) => Module.tamrixState.score !== sc || Module.tamrixState.board !== bd ||
                                Module.tamrixState.state === 2, "the move to land", score, board);
  }
  for (;;) {  // a second chance may be offered first
    const done = await page.waitForFunction(() =>
      ["RestartButton", "GameOverButton"].find((n) => Module.ccall("tamrix_web_widget", "string", ["string"], [n])),
      { polling: "raf" }).then((h) => h.jsonValue());
    if (done === "RestartButton") break;
    await click("GameOverButton");
  }
  await frames(30);  // the panel's fade-in
  // The result comes first: no interstitial over it, however good the score.
  const finalScore = (await state()).score;
  if (await widget("AdCloseButton")) throw new Error("an interstitial covers the game-over result");
  step = "game over said";
  await waitState(() => [...document.querySelectorAll("#announcer > div")].some((d) =>
    d.textContent === "No more moves"), "the game over said");
  await waitState((sc) => [...document.querySelectorAll("#announcer > div")].some((d) =>
    d.textContent.startsWith("Game over.") && d.textContent.includes(String(sc))), "the result said", finalScore);
  figures.spokenAtGameOver = await spoken();
  await shot("game_over");

  // --- share: the sticker of the finished game comes down as a PNG --------------------------
  step = "share";
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "tamrix-downloads-"));
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  await click("ShareButton");
  const shared = path.join(downloads, "tamrix-share-1.png");
  // The file shows before its last byte is written: whole once it ends in the IEND chunk.
  const whole = () => fs.existsSync(shared) && fs.readFileSync(shared).subarray(-8, -4).toString("latin1") === "IEND";
  for (let i = 0; i < 100 && !whole(); ++i) await new Promise((r) => setTimeout(r, 100));
  if (!fs.existsSync(shared)) throw new Error("no tamrix-share-1.png downloaded");
  const png = fs.readFileSync(shared);
  if (png.length < 24 || png.readUInt32BE(0) !== 0x89504e47 || png.readUInt32BE(16) !== 600 || png.readUInt32BE(20) !== 800)
    throw new Error("the download is not a 600 x 800 PNG");
  fs.rmSync(downloads, { recursive: true, force: true });

  // --- leaving the result: Home, and with a best above 200 the interstitial ----------------
  step = "home";
  await click("HomeButton");
  if (finalScore > 200) {
    await waitWidget("AdCloseButton");
    await shot("interstitial");
    await click("AdCloseButton");
    await waitWidgetGone("AdCloseButton");
  }
  await waitWidget("LeaderboardButton");

  // --- the leaderboard survives a reload ---------------------------------------------------
  step = "leaderboard";
  await storedAll();
  await page.reload({ waitUntil: "load" });
  await waitState(() => typeof Module !== "undefined" && Module.tamrixState && Module.tamrixState.scene === "Game" &&
                        !!Module.ccall("tamrix_web_widget", "string", ["string"], ["LeaderboardButton"]),
                  "the main menu after the reload");
  const board = await page.evaluate(() => JSON.parse(FS.readFile("/data/leaderboards.json", { encoding: "utf8" })));
  const best = Object.values(board.leaderboards)[0].best;
  if (best !== finalScore) throw new Error(`leaderboard file holds ${best} after the reload, not ${finalScore}`);
  await click("LeaderboardButton");
  await waitWidget("LeaderboardCloseButton");
  await shot("leaderboard");
  await click("LeaderboardCloseButton");
  await waitWidgetGone("LeaderboardCloseButton");

  // --- damaged stored files: set aside, the game starts, nothing is lost ------------------
  // The browser build has no exception catching, so this is where a throw would stop it.
  step = "damaged files";
  // The game stands still while its files are damaged, so none of its own saves lands in
  // between, and the settings' backup is the latest save: the restore loses nothing.
  await page.evaluate(() => Module.pauseMainLoop());
  await storedAll();
  const damaged = { settings: "[".repeat(100000), board: '{"version":2,"leaderboards":{"rank":{"best":"lots"}}}' };
  await page.evaluate((d) => new Promise((done, fail) => {
    FS.writeFile("/data/settings.json.bak", FS.readFile("/data/settings.json"));
    FS.writeFile("/data/settings.json", d.settings);
    FS.writeFile("/data/leaderboards.json", d.board);
    FS.syncfs(false, (err) => (err ? fail(err) : done()));
  }), damaged);
  const linesBefore = log.length;
  await page.reload({ waitUntil: "load" });
  await waitState(() => typeof Module !== "undefined" && Module.tamrixState && Module.tamrixState.scene === "Game" &&
                        !!Module.ccall("tamrix_web_widget", "string", ["string"], ["PlayButton"]),
                  "the main menu after damaged files");
  // The boards' file is read when its best is first asked for, after the sign-in a few
  // frames into the game scene, so possibly after the menu is up.
  await waitState(() => FS.readdir("/data").filter((n) => n.includes(".corrupt-")).length >= 2,
                  "both damaged files set aside");
  const setAside = await page.evaluate(() => FS.readdir("/data").filter((n) => n.includes(".corrupt-"))
    .map((n) => [n.slice(0, n.indexOf(".corrupt-")), FS.readFile("/data/" + n, { encoding: "utf8" })]));
  for (const [file, text] of [["settings.json", damaged.settings], ["leaderboards.json", damaged.board]])
    if (!setAside.some(([f, t]) => f === file && t === text)) throw new Error(`${file} was not set aside as it was`);
  const lines = log.slice(linesBefore);
  if (!lines.some((l) => l.includes("is corrupt (nested too deeply)") && l.includes("restored from settings.json.bak")))
    throw new Error("no line saying the settings file was corrupt and the backup restored");
  if (!lines.some((l) => l.includes('leaderboards.json is corrupt (no whole best score of leaderboard "rank")') &&
                         l.includes("restored from leaderboards.json.bak")))
    throw new Error("no line saying the leaderboard file was corrupt and the backup restored");

  // --- landscape -------------------------------------------------------------------------
  step = "landscape";
  await page.setViewport({ width: 1000, height: 600, deviceScaleFactor: 2, hasTouch: true });
  await waitState(() => {
    const c = document.getElementById("canvas");
    return c.width === Math.round(innerWidth * devicePixelRatio) && c.height === Math.round(innerHeight * devicePixelRatio);
  }, "the canvas to follow the window and its pixel ratio");
  await frames(5);
  await shot("landscape");
  // Side by side: the menu's play button right of the centre; a game with the offer right
  // of the board, played by touch.
  const canvasWidth = await page.evaluate(() => document.getElementById("canvas").width);
  const play = await waitWidget("PlayButton");
  if (!(play[0] > canvasWidth / 2)) throw new Error(`the menu's play button at x ${play[0]} of ${canvasWidth}`);
  step = "landscape game";
  await click("PlayButton");
  await waitState(() => Module.tamrixState.state === 1, "the game to start in landscape");
  await waitState(() => Module.ccall("tamrix_web_legal_drag", "string", ["number"], [0]) !== "", "an offered piece");
  const wideDrag = JSON.parse(await page.evaluate(() => Module.ccall("tamrix_web_legal_drag", "string", ["number"], [0])));
  const pause = await widget("PauseButton");
  if (!(wideDrag[0] > canvasWidth / 2 && pause[0] < canvasWidth / 4))
    throw new Error(`piece at x ${wideDrag[0]}, pause at x ${pause[0]} of ${canvasWidth}: not side by side`);
  const wideBefore = (await state()).score;
  await dragPath(wideDrag, true);
  await waitState((b) => Module.tamrixState.score > b, "the score to rise after a landscape drag", wideBefore);
  await frames(20);
  await shot("landscape_game");
  noErrors();

  // --- the later file fails: the default skin drawn, the choice kept, the shop usable -----
  step = "later file fails";
  await storedAll();
  laterMode = "fail";
  const linesBeforeFail = log.length;
  await page.reload({ waitUntil: "load" });
  await waitState(() => typeof Module !== "undefined" && Module.tamrixState && Module.tamrixState.scene === "Game" &&
                        (Module.tamrixState.state === 1 ||
                         !!Module.ccall("tamrix_web_widget", "string", ["string"], ["PlayButton"])),
                  "the game scene without the later file");
  // As after the reload above: the state published in the frame that built the scene comes
  // before its objects' start, where the stored skin is applied.
  await frames(1);
  const failedState = await state();
  if (failedState.skin !== skin || failedState.drawnSkin !== "classic")
    throw new Error(`without the later file: skin ${failedState.skin}, drawn ${failedState.drawnSkin}`);
  for (const said of ["block skins not loaded, the default skin is drawn: ", "music not loaded: "])
    if (!log.slice(linesBeforeFail).some((l) => l.startsWith(said))) throw new Error(`no line "${said}…"`);
  if (failedState.music) throw new Error("music plays without the later file");
  // The game's art that comes in the later file never came: the screens that show it still
  // open and work, with nothing where the picture would be (the next visit fetches it again).
  if ((await state()).state === MENU) await click("PlayButton");
  await waitState(() => Module.tamrixState.state === 1, "a game without the later file");
  const blankBadge = await tutorialToBadge("tutorial_without_later_file");
  if (badgeDrawn(blankBadge)) throw new Error(`the badge's art is drawn (${blankBadge}) though it never came`);
  step = "later file fails";
  // The game in progress continues; the shop is reached from the menu.
  if ((await state()).state !== MENU) {
    await click("PauseButton");
    await click("HomeButton");
  }
  await click("ShopButton");
  await waitWidget("ShopBackButton");
  await click("ShopBackButton");
  await waitWidget("PlayButton");
  laterMode = "pass";
  await storedAll();  // what this visit saved is in IndexedDB before the next one reads it
  await page.reload({ waitUntil: "load" });
  await waitState(() => typeof Module !== "undefined" && Module.tamrixState && Module.tamrixState.scene === "Game",
                  "the game scene on the next visit");
  await frames(1);  // the stored skin is applied as the scene's objects start
  const nextVisit = await state();
  if (nextVisit.skin !== skin || nextVisit.drawnSkin !== skin)
    throw new Error(`the stored skin ${skin} was lost after a failed fetch: ${nextVisit.skin}, drawn ${nextVisit.drawnSkin}`);
  noErrors();
  console.log("web test: figures " + JSON.stringify(figures));
  console.log("web test: passed");
} catch (e) {
  failed = true;
  console.error(`web test: FAILED at ${step}: ${e.message}`);
  console.error("web test: last page lines:\n  " + log.slice(-25).join("\n  "));
  if (errors.length) console.error("web test: page errors:\n  " + errors.join("\n  "));
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
