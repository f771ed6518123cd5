// The nginx set-up in docs/hosting.md, run as written (its ports and root replaced) on the
// published folder: every file the page fetches compressed and cached by its rule, the
// worker revalidated, a client without compression served plain, the game playable, and
// the leaderboard server's API reached through it.
//
// Usage: node hosting_test.mjs PUBLIC   (scripts/test-web runs it when nginx is installed)
import { spawn } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { ROOT, checkPlain, checkServed, checkWorkerServed, firstVisit, launch } from "./lib.mjs";

const folder = path.resolve(process.argv[2] || "");
if (!fs.existsSync(path.join(folder, "files.json"))) {
  console.error("usage: node hosting_test.mjs PUBLIC");
  process.exit(2);
}
const BROTLI = "/usr/lib/nginx/modules/ngx_http_brotli_static_module.so";
const doc = fs.readFileSync(path.join(ROOT, "docs/hosting.md"), "utf8");
const block = doc.match(/```nginx\n([\s\S]*?)```/);
if (!block) throw new Error("docs/hosting.md has no nginx block");

const freePort = () => new Promise((resolve) => {
  const s = net.createServer().listen(0, "127.0.0.1", () => { const p = s.address().port; s.close(() => resolve(p)); });
});
const [port, apiPort] = [await freePort(), await freePort()];
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "tamrix-nginx-"));
const server = block[1]
  .replace(/^\s*listen [^;]*;/m, `    listen 127.0.0.1:${port};`)
  .replace(/^\s*root [^;]*;/m, `    root ${folder};`)
  .replace(/proxy_pass http:\/\/127\.0\.0\.1:\d+;/, `proxy_pass http://127.0.0.1:${apiPort};`);
// The leaderboard server behind the proxy, when the desktop tree has built it.
const apiBinary = process.env.TAMRIX_SERVER || path.join(ROOT, "build/bin/tamrix-server");
const api = fs.existsSync(apiBinary)
  ? spawn(apiBinary, ["--listen", `127.0.0.1:${apiPort}`, "--database", path.join(tmp, "board.sqlite"), "--trust-proxy",
                      "--templates", path.join(ROOT, "assets/Tetrimos")],
          { stdio: ["ignore", "ignore", "inherit"] })
  : null;
const conf = path.join(tmp, "nginx.conf");
fs.writeFileSync(conf, `load_module ${BROTLI};
daemon off;
master_process off;
pid ${tmp}/nginx.pid;
error_log ${tmp}/error.log;
events {}
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  access_log ${tmp}/access.log;
  ${["client_body", "proxy", "fastcgi", "uwsgi", "scgi"].map((t) => `${t}_temp_path ${tmp}/${t};`).join("\n  ")}
${server}
}
`);
const nginx = spawn("nginx", ["-p", tmp, "-c", conf], { stdio: ["ignore", "inherit", "inherit"] });
const url = `http://127.0.0.1:${port}/`;
let failed = false;
let step = "start";
const { browser, close } = await launch();
try {
  for (let i = 0; ; ++i) {
    try { await fetch(url); break; } catch (e) {
      if (i > 100 || nginx.exitCode !== null)
        throw new Error("nginx did not start: " + fs.readFileSync(`${tmp}/error.log`, "utf8"));
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  step = "no compression";
  await checkPlain(url, folder);
  step = "worker";
  await checkWorkerServed(url);
  step = "first visit";
  const page = await browser.newPage();
  const responses = await firstVisit(page, url);
  checkServed(responses, url, JSON.parse(fs.readFileSync(path.join(folder, "files.json"), "utf8")).names);
  if (api) {
    step = "the leaderboard server through the proxy";
    let health = null;
    for (let i = 0; i < 100 && !health; ++i) {
      const r = await fetch(url + "v1/health").catch(() => null);
      if (r && r.status === 200) health = r;
      else await new Promise((done) => setTimeout(done, 100));
    }
    if (!health) throw new Error("no answer from /v1/health through nginx");
    if (health.headers.get("cache-control") !== "no-store" || !/json/.test(health.headers.get("content-type") || ""))
      throw new Error("/v1/health through nginx: " + JSON.stringify(Object.fromEntries(health.headers)));
  } else {
    console.log(`hosting test: no ${apiBinary}: the API proxy is not checked`);
  }
  console.log("hosting test: passed (nginx, docs/hosting.md)");
} catch (e) {
  failed = true;
  console.error(`hosting test: FAILED at ${step}: ${e.message}`);
} finally {
  await close();
  nginx.kill();
  if (api) api.kill();
  fs.rmSync(tmp, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
