// The browser test's online part: a real redis-server and hoopflick-matchd on 127.0.0.1 (free
// ports), and a headless desktop program that meets the page through them. The desktop side is
// driven by an input script whose taps come from scene dumps of short offline runs of the same
// start, as the desktop's own online test does.
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { spawn, spawnSync } from "node:child_process";

export function which(name) {
  const r = spawnSync("sh", ["-c", `command -v ${name}`]);
  return r.status === 0 ? r.stdout.toString().trim() : "";
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once("error", reject);
    s.listen(0, "127.0.0.1", () => {
      const port = s.address().port;
      s.close(() => resolve(port));
    });
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits up to `seconds` for `test(text of file)` to hold; returns the text or null.
async function waitForFile(file, test, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const text = fs.existsSync(file) ? fs.readFileSync(file, "utf8") : "";
    if (test(text)) return text;
    await sleep(50);
  }
  return null;
}

// A private redis-server (no persistence) and a match server in front of it, both stopped by
// stop(). Rejects with the servers' logs when either does not come up.
export async function startServers(matchd, dir) {
  const redisLog = path.join(dir, "redis.log"), matchdLog = path.join(dir, "matchd.log");
  const children = [];
  const stop = async () => {
    for (const c of children.reverse()) {
      if (c.exitCode === null && c.signalCode === null) {
        c.kill("SIGTERM");
        await new Promise((r) => { const t = setTimeout(() => { c.kill("SIGKILL"); r(); }, 3000); c.once("exit", () => { clearTimeout(t); r(); }); });
      }
    }
  };
  let redisPort = 0;
  for (let attempt = 0; attempt < 3 && !redisPort; ++attempt) {
    const port = await freePort();
    const redis = spawn(which("redis-server"), ["--port", String(port), "--bind", "127.0.0.1", "--save", "",
                                                "--appendonly", "no", "--dir", dir, "--logfile", redisLog],
                        { stdio: "ignore" });
    children.push(redis);
    if (await waitForFile(redisLog, (t) => /Ready to accept connections/.test(t), 5)) redisPort = port;
    else redis.kill("SIGKILL");
  }
  if (!redisPort) {
    await stop();
    throw new Error(`redis-server did not start: ${fs.existsSync(redisLog) ? fs.readFileSync(redisLog, "utf8") : ""}`);
  }
  const out = fs.openSync(matchdLog, "w");
  const server = spawn(matchd, ["--listen", "127.0.0.1:0", "--redis", `redis://127.0.0.1:${redisPort}`],
                       { stdio: ["ignore", out, out] });
  fs.closeSync(out);
  children.push(server);
  const text = await waitForFile(matchdLog, (t) => /listening on 127\.0\.0\.1:\d+/.test(t), 10);
  if (!text) {
    await stop();
    throw new Error(`hoopflick-matchd did not start listening: ${fs.readFileSync(matchdLog, "utf8")}`);
  }
  const port = Number(/listening on 127\.0\.0\.1:(\d+)/.exec(text)[1]);
  return { port, log: () => fs.readFileSync(matchdLog, "utf8"), stop };
}

// The headless desktop program on its own data folder, whose save file is `saveXml`.
export class Desktop {
  constructor(program, dir, saveXml) {
    this.program = program;
    this.dir = dir;
    this.saveXml = saveXml;
  }

  folder(name) {
    const f = path.join(this.dir, name);
    fs.rmSync(f, { recursive: true, force: true });
    fs.mkdirSync(f, { recursive: true });
    fs.writeFileSync(path.join(f, "BasketBallDataSave.xml"), this.saveXml);
    return f;
  }

  env() {
    const env = { ...process.env, LANG: "en_US.UTF-8", USER: "tester", SDL_AUDIODRIVER: "dummy" };
    delete env.LC_ALL;
    delete env.LC_MESSAGES;
    return env;
  }

  // An offline run of `script` with a scene dump at each of `frames`; the dumps.
  probeAt(script, frames) {
    const folder = this.folder("probe");
    const scriptFile = path.join(this.dir, "probe.txt");
    const dumpFile = (f) => path.join(this.dir, `probe-${f}.json`);
    fs.writeFileSync(scriptFile, script);
    const dumps = frames.flatMap((f) => ["--dump-scene", `${f}:${dumpFile(f)}`]);
    const r = spawnSync(this.program, ["--headless", "--data-dir", folder, "--frames", String(frames[frames.length - 1] + 1),
                                       "--input-script", scriptFile, ...dumps], { env: this.env(), timeout: 120000 });
    if (r.status !== 0) throw new Error(`the desktop probe run failed: ${r.stdout}${r.stderr}`);
    return frames.map((f) => JSON.parse(fs.readFileSync(dumpFile(f), "utf8")));
  }

  probe(script, frame) {
    return this.probeAt(script, [frame])[0];
  }

  // Where `name` is first shown among dumps of `script` at `frames`, or null.
  firstShown(script, frames, name) {
    for (const d of this.probeAt(script, frames)) {
      const o = d.objects.find((x) => x.name === name && x.rect);
      if (o) return o.rect;
    }
    return null;
  }

  // The input script that taps each of `names` in turn from `frame` on, `gap` frames apart, each
  // found in a dump of the script so far; names ending in "?" are tapped only when shown.
  tapsOn(names, frame, gap) {
    let script = "";
    for (const entry of names) {
      const optional = entry.endsWith("?"), name = entry.replace(/\?$/, "");
      const o = this.probe(script, frame).objects.find((x) => x.name === name && x.rect);
      if (!o) {
        if (optional) continue;
        throw new Error(`the desktop shows no ${name} at frame ${frame}`);
      }
      script += `${frame} down ${o.rect[0]} ${o.rect[1]}\n${frame + 2} up ${o.rect[0]} ${o.rect[1]}\n`;
      frame += gap;
    }
    return script;
  }

  // Starts the online run in real time: `script`, `frames` long, the store written at exit.
  // Resolves the returned promise with {code, state, output}.
  play(matchServer, script, frames) {
    const folder = this.folder("online");
    const scriptFile = path.join(this.dir, "online.txt"), stateFile = path.join(this.dir, "state.json");
    const outFile = path.join(this.dir, "desktop.log");
    fs.writeFileSync(scriptFile, script);
    const out = fs.openSync(outFile, "w");
    const child = spawn(this.program, ["--headless", "--realtime", "--data-dir", folder, "--frames", String(frames),
                                       "--match-server", matchServer, "--input-script", scriptFile,
                                       "--state-out", stateFile],
                        { env: this.env(), stdio: ["ignore", out, out] });
    fs.closeSync(out);
    this.child = child;
    return new Promise((resolve) => child.once("exit", (code) => {
      const state = fs.existsSync(stateFile) ? JSON.parse(fs.readFileSync(stateFile, "utf8")) : null;
      resolve({ code, state, output: fs.readFileSync(outFile, "utf8"), identity: path.join(folder, "matchIdentity.json") });
    }));
  }

  stop() {
    if (this.child && this.child.exitCode === null && this.child.signalCode === null) this.child.kill("SIGKILL");
  }
}

export function tempDir() {
  return fs.mkdtempSync(path.join(os.tmpdir(), "hoopflick-online-"));
}
