// Drives Debian's headless Chromium over the DevTools protocol for the web build's test and pictures.
//   node --experimental-websocket scripts/web-browser.mjs URL [--size WxH] [--timeout S]
//        [--browser-arg ARG ...] [--profile FILE] [--gesture-audio] [--language TAG] STEP...
// STEP is, in the order given: --wait JS (until the expression is true in the page), --eval JS (prints its
// value as one JSON line), --screenshot FILE (a PNG of the page), --reload (loads the page again and waits
// for its new document), --resize WxH (the window takes a new size, as a phone turned), --sleep MS,
// --touch-tap X,Y and --touch-drag X1,Y1,X2,Y2,STEPS (a finger on the page, as a phone's touch screen sends
// it; X and Y are fractions of the window from its bottom left, as in the game's scripts, or for a tap a
// page expression answering [X, Y]; a page with a touch step is a touch device from its start). --profile
// writes the page's CPU profile (.cpuprofile) when the steps are done. --gesture-audio keeps Chromium's own
// autoplay policy (sound only after a gesture on the page) instead of letting the page play at once. The
// --language gives the page that browser language (navigator.language, Accept-Language). The
// page's console lines go to stderr. Exits 1 when a wait times out or a step fails.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const args = process.argv.slice(2);
const options = { size: "1280x720", timeout: 60, browserArgs: [] };
const steps = [];
let url = null;
for (let i = 0; i < args.length; ++i) {
  const a = args[i];
  const next = () => {
    if (i + 1 >= args.length) fail(`${a} needs a value`);
    return args[++i];
  };
  if (a === "--size") options.size = next();
  else if (a === "--timeout") options.timeout = Number(next());
  else if (a === "--browser-arg") options.browserArgs.push(next());
  else if (a === "--profile") options.profile = next();
  else if (a === "--gesture-audio") options.gestureAudio = true;
  else if (a === "--language") options.language = next();
  else if (a === "--sleep" || a === "--touch-tap" || a === "--touch-drag") steps.push({ kind: a.slice(2), value: next() });
  else if (a === "--wait" || a === "--eval" || a === "--screenshot") steps.push({ kind: a.slice(2), value: next() });
  else if (a === "--reload") steps.push({ kind: "reload" });
  else if (a === "--resize") steps.push({ kind: "resize", value: next() });
  else if (!url) url = a;
  else fail(`unexpected argument ${a}`);
}
if (!url) fail("no URL given");

function fail(message) {
  console.error(`web-browser: ${message}`);
  process.exit(1);
}

const [width, height] = options.size.split("x").map(Number);
const profile = mkdtempSync(join(tmpdir(), "salon-chromium-"));
const browser = spawn("chromium-headless-shell", [
  "--no-sandbox", "--headless", "--remote-debugging-port=0", `--user-data-dir=${profile}`,
  "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
  ...(options.gestureAudio ? [] : ["--autoplay-policy=no-user-gesture-required"]),
  `--window-size=${width},${height}`, "--no-first-run", ...options.browserArgs, "about:blank",
], { stdio: ["ignore", "ignore", "pipe"], detached: true });
// Chromium leads a process group of its own (its zygote, GPU, renderer and utility processes), and the
// whole group goes when this script ends, however it ends: a renderer left behind would run on.
let finished = false;
const cleanup = () => {
  if (finished) return;
  finished = true;
  try {
    process.kill(-browser.pid, "SIGKILL");
  } catch (e) {
    // already gone
  }
  rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
};
process.on("exit", cleanup);
for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"]) {
  process.on(signal, () => {
    cleanup();
    process.exit(1);
  });
}
const endpoint = await new Promise((resolve, reject) => {
  let text = "";
  browser.stderr.on("data", (chunk) => {
    text += chunk;
    const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
    if (m) resolve(m[1]);
  });
  browser.on("exit", (code) => reject(new Error(`chromium ended (${code}) before it listened:\n${text}`)));
  setTimeout(() => reject(new Error("chromium did not start in 20 s")), 20000);
}).catch((e) => fail(e.message));

// The browser's endpoint lists targets; a page is made and driven through its own socket.
const port = new URL(endpoint).port;
const target = await (await fetch(`http://127.0.0.1:${port}/json/new?about:blank`, { method: "PUT" })).json();
const socket = new WebSocket(target.webSocketDebuggerUrl);
await new Promise((resolve, reject) => {
  socket.onopen = resolve;
  socket.onerror = reject;
});
let nextId = 1;
const waiting = new Map();
socket.onmessage = (event) => {
  const message = JSON.parse(event.data);
  if (message.id && waiting.has(message.id)) {
    const { resolve, reject } = waiting.get(message.id);
    waiting.delete(message.id);
    if (message.error) reject(new Error(message.error.message));
    else resolve(message.result);
  } else if (message.method === "Runtime.consoleAPICalled") {
    console.error(message.params.args.map((a) => a.value ?? a.description ?? "").join(" "));
  } else if (message.method === "Runtime.exceptionThrown") {
    console.error("page exception: " + JSON.stringify(message.params.exceptionDetails.exception?.description
      ?? message.params.exceptionDetails.text));
  }
};
const send = (method, params = {}) => new Promise((resolve, reject) => {
  const id = nextId++;
  waiting.set(id, { resolve, reject });
  socket.send(JSON.stringify({ id, method, params }));
});
const evaluate = async (expression) => {
  const r = await send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
  if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description}`);
  return r.result.value;
};
const waitFor = async (expression) => {
  const until = Date.now() + options.timeout * 1000;
  while (Date.now() < until) {
    try {
      if (await evaluate(`(() => { try { return !!(${expression}); } catch (e) { return false; } })()`)) return;
    } catch (e) {
      // the page is between documents
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  fail(`timed out after ${options.timeout} s waiting for ${expression}`);
};

await send("Runtime.enable");
await send("Page.enable");
await send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: 1, mobile: false });
if (options.language) {
  const { userAgent } = await send("Browser.getVersion");
  await send("Emulation.setUserAgentOverride", { userAgent, acceptLanguage: options.language });
}
if (steps.some((s) => s.kind.startsWith("touch"))) {
  await send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
}
// The window's size as the touch steps place their points.
let view = { width, height };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const point = (fx, fy) => ({ x: fx * view.width, y: (1 - fy) * view.height, id: 1 });
// Each touch event a few animation frames after the last, as a finger is slower than a frame.
const touch = async (type, at) => {
  await send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [at] });
  await sleep(type === "touchMove" ? 20 : 50);
};
const fractions = (text, count) => {
  const n = text.split(",").map(Number);
  if (n.length !== count || n.some((v) => !Number.isFinite(v))) fail(`${count} numbers expected, got ${text}`);
  return n;
};
if (options.profile) {
  await send("Profiler.enable");
  await send("Profiler.setSamplingInterval", { interval: 200 });
  await send("Profiler.start");
}
const started = Date.now();
await send("Page.navigate", { url });
for (const step of steps) {
  if (step.kind === "wait") {
    await waitFor(step.value);
    console.error(`web-browser: waited ${Date.now() - started} ms for ${step.value}`);
  } else if (step.kind === "eval") {
    // Written out before the next step: process.exit drops what a pipe has not taken yet.
    const line = JSON.stringify(await evaluate(step.value)) + "\n";
    await new Promise((resolve) => process.stdout.write(line, resolve));
  } else if (step.kind === "screenshot") {
    const shot = await send("Page.captureScreenshot", { format: "png" });
    writeFileSync(step.value, Buffer.from(shot.data, "base64"));
  } else if (step.kind === "resize") {
    const [w, h] = step.value.split("x").map(Number);
    await send("Emulation.setDeviceMetricsOverride", { width: w, height: h, deviceScaleFactor: 1, mobile: false });
    view = { width: w, height: h };
  } else if (step.kind === "sleep") {
    await sleep(Number(step.value));
  } else if (step.kind === "touch-tap") {
    const [x, y] = /^[-0-9.,\s]+$/.test(step.value) ? fractions(step.value, 2) : await evaluate(step.value);
    await touch("touchStart", point(x, y));
    await touch("touchEnd", point(x, y));
  } else if (step.kind === "touch-drag") {
    const [x1, y1, x2, y2, count] = fractions(step.value, 5);
    await touch("touchStart", point(x1, y1));
    for (let i = 1; i <= count; ++i)
      await touch("touchMove", point(x1 + (x2 - x1) * i / count, y1 + (y2 - y1) * i / count));
    await touch("touchEnd", point(x2, y2));
  } else if (step.kind === "reload") {
    // The old document answers until the new one replaces it, so later waits look for the new one.
    await evaluate("window.salonBeforeReload = true");
    await send("Page.reload", { ignoreCache: false });
    await waitFor("!window.salonBeforeReload && document.readyState === 'complete'");
  }
}
if (options.profile) {
  const { profile } = await send("Profiler.stop");
  writeFileSync(options.profile, JSON.stringify(profile));
}
socket.close();
cleanup();
process.exit(0);
