// The browser game on the shared leaderboard: the page served by scripts/serve-web --server
// (tamrix-server on SQLite beside it, its /v1/ under the page's own origin) signs in
// quietly; a game played to its end (mouse drags) is sent, and after a reload the All time tab
// shows it, verified, with its score, as the server's own board does. The name is changed
// on the board. With the server stopped, the next game's result waits and the tab says so
// ("offline, will send 1 result later"); once the server is back it is sent, once.
// Screenshots go to OUT_DIR.
//
// Usage: node server_test.mjs FOLDER SERVER_BIN   (scripts/test-web runs this)
// Every wait is for a condition, with a time limit; nothing waits a fixed time.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { LONG, ROOT, driver, launch, menuUp, serve, waitIn } from "./lib.mjs";

const [folder, serverBin] = process.argv.slice(2);
if (!folder || !serverBin) {
  console.error("usage: node server_test.mjs FOLDER SERVER_BIN");
  process.exit(2);
}
const outDir = process.env.OUT_DIR || path.resolve("out");
fs.mkdirSync(outDir, { recursive: true });
const GAMEOVER = 2;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "tamrix-server-web-"));
const database = path.join(scratch, "leaderboard.sqlite");

// A promise that fails after `ms` saying what it waited for.
const within = (promise, ms, what) => Promise.race([promise, new Promise((_, fail) =>
  setTimeout(() => fail(new Error(`no ${what} within ${ms / 1000} s`)), ms).unref())]);

// tamrix-server again on PORT over the same database, as an operator restarts it.
function restartServer(port) {
  const child = spawn(serverBin, ["--listen", `127.0.0.1:${port}`, "--database", database,
                                  "--templates", path.join(ROOT, "assets", "Tetrimos")],
                      { stdio: ["ignore", "pipe", "pipe"] });
  let out = "";
  const started = new Promise((resolve, reject) => {
    const read = (d) => {
      out += d;
      if (out.includes(`listening on 127.0.0.1:${port}`)) resolve(child);
    };
    child.stdout.on("data", read);
    child.stderr.on("data", read);
    child.once("exit", (code) => reject(new Error(`tamrix-server exited (${code}) on its restart:\n${out}`)));
  });
  return within(started, 30_000, "restarted tamrix-server");
}

const log = [];
const exchanges = [];  // the page's /v1/ requests: { method, path, status }
let step = "start";
let failed = false;
let site = null, restarted = null, browser = null, close = null, page = null;
try {
  site = await within(serve(folder, 0, { args: ["--server"], env: { TAMRIX_SERVER_BIN: serverBin,
                                                                    LEADERBOARD_DB: database } }),
                      60_000, "page and leaderboard server from serve-web");
  const m = site.log().match(/leaderboard server pid (\d+) on 127\.0\.0\.1:(\d+)/);
  if (!m) throw new Error("serve-web did not say where its leaderboard server runs:\n" + site.log());
  const [serverPid, serverPort] = [Number(m[1]), Number(m[2])];
  const api = (p) => fetch(new URL(p, site.url)).then(async (r) => ({ status: r.status, body: await r.text() }));

  ({ browser, close } = await launch(["--disable-background-timer-throttling", "--disable-renderer-backgrounding"]));
  page = await browser.newPage();
  page.setDefaultTimeout(LONG);
  await page.setViewport({ width: 450, height: 800, deviceScaleFactor: 1 });
  page.on("console", (msg) => log.push(msg.text()));
  page.on("response", (r) => {
    const u = new URL(r.url());
    if (u.pathname.startsWith("/v1/")) exchanges.push({ method: r.request().method(), path: u.pathname, status: r.status() });
  });
  const wait = (pred, what, ...args) => waitIn(page, pred, what, ...args);
  const game = driver(page);
  const { state, frames, toPage, legalDrag } = game;
  const widget = async (name) => {
    const s = await game.widget(name);
    return s ? JSON.parse(s) : null;
  };
  // The texts the leaderboard window shows, in its order.
  const boardTexts = () => page.evaluate(() =>
    JSON.parse(Module.ccall("tamrix_web_texts", "string", ["string"], ["LeaderboardWindow"])));
  const click = async (name) => {
    await wait((n) => !!Module.ccall("tamrix_web_widget", "string", ["string"], [n]), `widget ${name}`, name);
    const at = await widget(name);
    const [x, y] = await toPage(at[0], at[1]);
    await page.mouse.click(x, y);
    await frames(3);
  };
  // An offered piece dragged with the mouse to a place where it fits (spread over the board).
  const dragALegalMove = async () => {
    const move = await legalDrag(true);
    if (!move) return false;
    const [fx, fy, tx, ty] = move;
    const [x0, y0] = await toPage(fx, fy);
    const [x1, y1] = await toPage(tx, ty);
    await page.mouse.move(x0, y0);
    await page.mouse.down();
    await frames(2);
    for (let i = 1; i <= 8; ++i) {
      await page.mouse.move(x0 + (x1 - x0) * i / 8, y0 + (y1 - y0) * i / 8);
      await frames(1);
    }
    await frames(2);
    await page.mouse.up();
    return true;
  };
  const waitFor = async (pred, what, ms = LONG) => {
    const until = Date.now() + ms;
    for (;;) {
      const got = await pred();
      if (got) return got;
      if (Date.now() > until) throw new Error(`waiting for ${what}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  };
  const finishes = () => exchanges.filter((e) => e.method === "POST" && /^\/v1\/runs\/\d+\/finish$/.test(e.path));
  const menu = () => wait(menuUp, "the main menu");
  // A classic run the server issued is held, so the next game is dealt by the server.
  const runHeld = () => waitFor(() => page.evaluate(() => {
    try {
      return JSON.parse(FS.readFile("/data/leaderboard-queue.json", { encoding: "utf8" })).spare.length > 0;
    } catch (e) {
      return false;
    }
  }), "a classic run issued by the server");
  // A new game played to its end; resolves to the final score.
  const playToTheEnd = async () => {
    await click("PlayButton");
    await wait(() => Module.tamrixState.state === 1, "the game to start");
    for (let moves = 0; (await state()).state !== GAMEOVER; ++moves) {
      if (moves > 300) throw new Error("no game over after 300 moves");
      await wait(() => Module.tamrixState.state === 2 ||
                       Module.ccall("tamrix_web_legal_drag", "string", ["number"], [0]) !== "" ||
                       !!Module.ccall("tamrix_web_widget", "string", ["string"], ["GameOverButton"]),
                 "a piece to place or the end");
      if (await widget("GameOverButton")) { await click("GameOverButton"); continue; }
      const s = await state();
      if (s.state === GAMEOVER) break;
      if (!(await dragALegalMove())) continue;
      await wait((sc, bd) => Module.tamrixState.score !== sc || Module.tamrixState.board !== bd ||
                             Module.tamrixState.state === 2, "the move to land", s.score, s.board);
    }
    await wait(() => !!Module.ccall("tamrix_web_widget", "string", ["string"], ["RestartButton"]), "the result");
    return (await state()).score;
  };
  // From the result to the menu, past the interstitial a good score brings.
  const home = async () => {
    await click("HomeButton");
    await wait(() => ["LeaderboardButton", "AdCloseButton"].some((n) =>
      Module.ccall("tamrix_web_widget", "string", ["string"], [n])), "the menu or an interstitial");
    if (await widget("AdCloseButton")) await click("AdCloseButton");
    await menu();
  };
  const openAllTime = async () => {
    await click("LeaderboardButton");
    await click("TabAllTime");
  };
  // The row of the board that holds `score` by `name`: [rank, name, score, mark].
  const rowOf = (texts, name, score) => {
    for (let i = 0; i + 3 < texts.length; ++i)
      if (texts[i + 1] === name && texts[i + 2] === String(score)) return texts.slice(i, i + 4);
    return null;
  };
  const shot = (name) => page.screenshot({ path: path.join(outDir, name + ".png") });

  // --- sign-in is quiet, a run is held -------------------------------------------------------
  step = "sign-in";
  await page.goto(site.url, { waitUntil: "load" });
  await menu();
  await waitFor(() => log.find((l) => l.startsWith("leaderboard: signed in as player ")), "the sign-in");
  const player = Number(log.find((l) => l.startsWith("leaderboard: signed in as player ")).split(" ").pop());
  if (await widget("PopupOkButton")) throw new Error("the sign-in showed a popup");
  await runHeld();

  // --- a game to its end, sent --------------------------------------------------------------
  step = "first game";
  const first = await playToTheEnd();
  await waitFor(() => finishes().find((e) => e.status === 200), "the result to be sent");
  await shot("server_game_over");
  await home();

  // --- after a reload, on the board: verified, the score ---------------------------------------
  step = "board after a reload";
  await wait(() => { const s = Module.tamrixStorage; return s && s.done === s.requested && !s.busy; },
             "IndexedDB to hold the latest save");
  await page.reload({ waitUntil: "load" });
  await menu();
  await openAllTime();
  const row = await waitFor(async () => rowOf(await boardTexts(), "Player", first), `the run (${first}) on All time`);
  if (row[0] !== "1" || row[3] !== "\u2713") throw new Error(`the run's row reads ${JSON.stringify(row)}`);
  const texts = await boardTexts();
  if (!texts.includes("You: rank 1 of 1") || !texts.includes(`id ${player}`))
    throw new Error(`the board does not say who the player is: ${JSON.stringify(texts)}`);
  const shared = JSON.parse((await api("/v1/boards/classic")).body);
  if (shared.entries.length !== 1 || shared.entries[0].score !== first || shared.entries[0].player !== player)
    throw new Error(`the server's board: ${JSON.stringify(shared)}, the game's score ${first}`);
  await shot("server_all_time");

  // --- the name, set on the board ---------------------------------------------------------------
  step = "name";
  await click("NameField");
  await wait(() => !!Module.tamrixText && document.activeElement === Module.tamrixText.el, "the name's text entry");
  for (let i = 0; i < 20; ++i) await page.keyboard.press("Backspace");  // the name it had
  await page.keyboard.type("Web Tester");
  await page.keyboard.press("Enter");
  await waitFor(async () => rowOf(await boardTexts(), "Web Tester", first), "the new name on the board");
  await waitFor(async () => JSON.parse((await api("/v1/boards/classic")).body).entries[0]?.name === "Web Tester",
                "the new name on the server's board");
  await click("LeaderboardCloseButton");

  // --- the server stopped: the result waits, the board says so -----------------------------------
  step = "server stopped";
  await runHeld();
  process.kill(serverPid, "SIGTERM");
  await waitFor(async () => (await api("/v1/health")).status === 502, "serve-web to find its server gone");
  const second = await playToTheEnd();
  await home();
  await openAllTime();
  await waitFor(async () => (await boardTexts()).includes("offline, will send 1 result later"),
                "the offline line with one result waiting");
  await shot("server_offline");
  const sentBefore = finishes().filter((e) => e.status === 200).length;

  // --- the server back: sent once ---------------------------------------------------------------
  step = "server back";
  restarted = await restartServer(serverPort);
  await waitFor(() => finishes().filter((e) => e.status === 200).length > sentBefore, "the waiting result to be sent",
                120_000);
  await click("TabMine");
  await click("TabAllTime");
  const best = Math.max(first, second);
  await waitFor(async () => rowOf(await boardTexts(), "Web Tester", best), `the best run (${best}) on All time`);
  // Whatever the game does next, it does not send that result again.
  await frames(120);
  const sent = finishes().filter((e) => e.status === 200).length;
  if (sent !== 2) throw new Error(`${sent} results taken by the server, not 2: ${JSON.stringify(finishes())}`);
  const board = JSON.parse((await api("/v1/boards/classic")).body);
  if (board.players !== 1 || board.entries[0].score !== best) throw new Error(`the server's board: ${JSON.stringify(board)}`);
  console.log(`server web test: scores ${first} and ${second} on the shared board (best ${best}), ` +
              `${exchanges.length} requests, ${finishes().length} finishes tried`);
  console.log("server web test: passed");
} catch (e) {
  failed = true;
  console.error(`server web test: FAILED at ${step}: ${e.message}`);
  if (page) {
    await page.screenshot({ path: path.join(outDir, "server_failed.png") }).catch(() => {});
    console.error("server web test: state " + JSON.stringify(await page.evaluate(() => Module.tamrixState).catch(() => null)) +
                  `, the screen in ${path.join(outDir, "server_failed.png")}`);
  }
  console.error("server web test: last page lines:\n  " + log.slice(-25).join("\n  "));
  console.error("server web test: last /v1/ requests:\n  " +
                exchanges.slice(-15).map((x) => `${x.method} ${x.path} ${x.status}`).join("\n  "));
} finally {
  if (close) await close();
  if (site) await site.stop();
  if (restarted) {
    const gone = new Promise((done) => restarted.once("exit", done));
    restarted.kill();
    await gone;
  }
  fs.rmSync(scratch, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
