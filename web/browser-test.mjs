// The browser build checked in headless Chromium through its DevTools
// protocol (node --experimental-websocket web/browser-test.mjs URL OUTDIR):
//  1. a scripted session through the game's scripted driver (the page's
//     ?script= runs it, as --script does natively), its output in
//     OUTDIR/web-session.txt;
//  2. a reload in the same browser profile that dumps the state again
//     (OUTDIR/web-reload.txt), which must show the saved profile;
//  3. the start screen's screenshot (OUTDIR/web-start.png);
//  4. on that start screen, real touches (touch emulation): a tap starts the
//     level and resumes the page's audio (suspended until then), a drag
//     walks the impostor, and the game plays on, its canvas the page's size,
//     when the phone turns to landscape and back (OUTDIR/web-landscape.png);
//  5. the autoplay bot playing all thirty levels headless in the page, with
//     kills (OUTDIR/web-autoplay.txt; web/compare.py bot notes how many went
//     as natively);
//  6. a page with IndexedDB taken away, which must play on and say so.
// Chromium's own virtual time would run out before the game's WebAssembly
// compiles, so this waits in real time.
import { spawn } from 'node:child_process';
import { writeFileSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [url, outDir, sessionFile] = process.argv.slice(2);
const port = 9333 + Math.floor(Math.random() * 500);
const profile = mkdtempSync(join(tmpdir(), 'stowaway-chromium-'));
const chrome = spawn('chromium', ['--headless', '--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader', '--window-size=720,1280', '--hide-scrollbars', '--mute-audio',
  // As on a phone: the page's audio waits for the player's first tap.
  '--autoplay-policy=document-user-activation-required',
  `--remote-debugging-port=${port}`, `--user-data-dir=${profile}`, 'about:blank'], { stdio: 'ignore' });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failed = false;
const fail = (what) => { console.log('FAIL ' + what); failed = true; };

async function target() {
  for (let i = 0; i < 100; ++i) {
    try {
      const list = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
      const page = list.find((t) => t.type === 'page');
      if (page) return page.webSocketDebuggerUrl;
    } catch { /* not up yet */ }
    await sleep(200);
  }
  throw new Error('chromium did not start');
}

const ws = new WebSocket(await target());
await new Promise((r) => ws.addEventListener('open', r, { once: true }));
let nextId = 1;
const waiting = new Map();
ws.addEventListener('message', (ev) => {
  const msg = JSON.parse(ev.data);
  if (msg.id && waiting.has(msg.id)) {
    waiting.get(msg.id)(msg);
    waiting.delete(msg.id);
  }
});
const send = (method, params = {}) => new Promise((resolve) => {
  const id = nextId++;
  waiting.set(id, resolve);
  ws.send(JSON.stringify({ id, method, params }));
});
const evaluate = async (expr) => (await send('Runtime.evaluate', { expression: expr, returnByValue: true })).result?.result?.value;
async function until(expr, seconds) {
  for (let t = 0; t < seconds * 5; ++t) {
    const v = await evaluate(expr);
    if (v) return v;
    await sleep(200);
  }
  return null;
}
async function open(address, seconds = 120) {
  await send('Page.navigate', { url: address });
  await sleep(500);
  return until("document.body && document.body.dataset.started === '1'", seconds);
}
const output = () => evaluate("document.getElementById('output').textContent");
// The running game's answer to a scripted driver's dump command, as JSON.
async function dump(what) {
  const text = await evaluate(`Module.ccall('stowaway_command', 'string', ['string'], ['dump ${what}'])`);
  try { return JSON.parse(text); } catch { return null; }
}
function find(objects, name) {
  for (const o of objects || []) {
    if (o.name === name) return o;
    const inner = find(o.children, name);
    if (inner) return inner;
  }
  return null;
}
const impostorAt = async () => find((await dump('scene'))?.objects, 'Imposter')?.position;
// A point of the game's 720 x 1280 screen (rows upwards) on the page, the
// game's picture fitted into the page's size and centred.
async function onPage(x, y) {
  const [w, h] = await evaluate('[innerWidth, innerHeight]');
  const s = Math.min(w / 720, h / 1280);
  return { x: (w - 720 * s) / 2 + x * s, y: (h - 1280 * s) / 2 + (1280 - y) * s };
}
const touch = (type, points) => send('Input.dispatchTouchEvent', { type, touchPoints: points });
async function tap(x, y) {
  await touch('touchStart', [await onPage(x, y)]);
  await sleep(100);
  await touch('touchEnd', []);
}
// Press, slide by (dx, dy) game pixels in a few moves, hold, let go.
async function drag(x, y, dx, dy, holdMs) {
  await touch('touchStart', [await onPage(x, y)]);
  for (let i = 1; i <= 5; ++i) {
    await sleep(30);
    await touch('touchMove', [await onPage(x + (dx * i) / 5, y + (dy * i) / 5)]);
  }
  await sleep(holdMs);
  await touch('touchEnd', []);
}
const audioState = () =>
  evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'");
const canvasFits = () => evaluate(`(function () {
  var c = document.getElementById('canvas'), r = c.getBoundingClientRect(), d = devicePixelRatio;
  return c.width === Math.round(innerWidth * d) && c.height === Math.round(innerHeight * d) &&
    r.width === innerWidth && r.height === innerHeight;
})()`);
const canvasSize = () => evaluate("[canvas.width, canvas.height, innerWidth, innerHeight].join(' ')");

await send('Page.enable');
await send('Runtime.enable');
// The game's own portrait size, so the canvas matches the native picture pixel for pixel.
await send('Emulation.setDeviceMetricsOverride', { width: 720, height: 1280, deviceScaleFactor: 1, mobile: true });

// 1. The scripted session on a new profile, then 2. a reload that dumps the state again.
const session = readFileSync(sessionFile, 'utf8');
const scripted = `${url}?seed=1&script=${encodeURIComponent(session)}`;
if (!(await open(scripted))) fail('the scripted page did not start');
const done = await until("document.getElementById('output').textContent.includes('\"profile\"') && document.body.dataset.saved", 90);
if (!done) fail('the scripted session did not finish with a saved profile');
writeFileSync(join(outDir, 'web-session.txt'), (await output()) || '');
if (!(await open(`${url}?seed=1&script=${encodeURIComponent('dump state\n')}`))) fail('the reloaded page did not start');
await until("document.getElementById('output').textContent.includes('\"scene\"')", 120);
writeFileSync(join(outDir, 'web-reload.txt'), (await output()) || '');

// 3. The start screen, on the profile the session left (still level 1).
if (!(await open(url))) fail('the game did not start in the page');
await sleep(4000);  // a few seconds of frames
const shot = await send('Page.captureScreenshot', { format: 'png' });
if (shot.result?.data) writeFileSync(join(outDir, 'web-start.png'), Buffer.from(shot.result.data, 'base64'));
else fail('no screenshot');

// 4. Touch, sound and rotation on that start screen, by real touch events.
await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
const silent = await audioState();
if (silent === 'running') fail('the page\'s audio runs before the first tap');
await tap(360, 640);
await sleep(1500);
const sounding = await audioState();
const started = await dump('state');
if (sounding !== 'running') fail(`the page's audio is ${sounding} after the first tap`);
if (!started || !/^Level_/.test(started.scene) || started.gameState !== 'play')
  fail('a tap did not start the level: ' + JSON.stringify(started));
else console.log(`ok a tap starts ${started.scene} and the audio (${silent} before, ${sounding} after)`);
// The joystick pushed right (side +1) or left: the impostor walks along the
// first level's open bottom corridor.
async function walks(where, side) {
  const from = await impostorAt();
  await drag(360, 400, 150 * side, 0, 500);
  await sleep(300);
  const to = await impostorAt();
  if (!from || !to || !((to[0] - from[0]) * side > 1)) fail(`a drag ${where} did not walk the impostor: ${from} to ${to}`);
  else console.log(`ok a drag ${where} walks the impostor from x ${from[0]} to ${to[0]}`);
}
await walks('in portrait', 1);
if (!(await canvasFits())) fail('the canvas is not the page\'s size in portrait: ' + (await canvasSize()));
const turn = async (width, height, type, angle, deviceScaleFactor = 1) => {
  await send('Emulation.setDeviceMetricsOverride',
    { width, height, deviceScaleFactor, mobile: true, screenOrientation: { type, angle } });
  await sleep(1000);
};
await turn(1280, 720, 'landscapePrimary', 90);
if (!(await canvasFits())) fail('the canvas does not follow the page into landscape: ' + (await canvasSize()));
await walks('in landscape', -1);
const wide = await send('Page.captureScreenshot', { format: 'png' });
if (wide.result?.data) writeFileSync(join(outDir, 'web-landscape.png'), Buffer.from(wide.result.data, 'base64'));
await turn(720, 1280, 'portraitPrimary', 0);
if (!(await canvasFits())) fail('the canvas does not follow the page back to portrait: ' + (await canvasSize()));
await walks('back in portrait', 1);
// A phone's own screen: three device pixels to the page's pixel.
await turn(390, 844, 'portraitPrimary', 0, 3);
if (!(await canvasFits())) fail('the canvas does not follow a phone\'s screen: ' + (await canvasSize()));
await walks('on a phone\'s screen', -1);
await turn(720, 1280, 'portraitPrimary', 0);
const playing = await dump('state');
if (playing?.gameState !== 'play') fail('the game stopped playing after the turns: ' + JSON.stringify(playing));
else console.log('ok the canvas follows the page into landscape and back, and the game plays on');
await send('Emulation.setTouchEmulationEnabled', { enabled: false });

// 5. The autoplay bot plays the thirty levels headless in the page: its walks and kills run there.
const bot = `${url}?args=${encodeURIComponent('--headless --seed 1 --verbose --autoplay --levels 1-30')}`;
const botStart = Date.now();
if (!(await open(bot))) fail('the autoplay page did not start');
await until("document.getElementById('output').textContent.includes('autoplay:')", 300);
const played = (await output()) || '';
writeFileSync(join(outDir, 'web-autoplay.txt'), played);
const kills = [...played.matchAll(/kills (\d+)/g)].map((m) => Number(m[1]));
if (!played.includes('autoplay: 30 levels won, 0 lost') || kills.length !== 30 || kills.some((k) => k < 1))
  fail('the autoplay bot did not win the thirty levels with kills in the page');
else console.log(`ok the autoplay bot won levels 1-30 in the page in ${((Date.now() - botStart) / 1000).toFixed(1)} s, ` +
                 `${kills.reduce((a, b) => a + b, 0)} kills`);
// Each level walks its baked mesh: none was refused and built at load instead.
const builtAtLoad = played.split('\n').filter((l) => l.includes('is built at load'));
if (builtAtLoad.length) fail('levels built their mesh at load in the page: ' + builtAtLoad.join('; '));
else console.log('ok every level in the page walked its baked navigation mesh');

// 6. No IndexedDB (as in a private window): the game plays on and says so.
await send('Page.addScriptToEvaluateOnNewDocument', { source: 'Object.defineProperty(window, "indexedDB", { value: undefined });' });
if (!(await open(url))) fail('the game did not start without IndexedDB');
await sleep(2000);
const note = await evaluate("document.getElementById('note').textContent");
writeFileSync(join(outDir, 'web-private.txt'), (note || '') + '\n');
if (!note || !note.startsWith('Saves are off')) fail('no word that saves are off without IndexedDB');
else console.log('ok without IndexedDB the game plays on and says: ' + note);

ws.close();
chrome.kill();
await new Promise((r) => { chrome.on('exit', r); setTimeout(r, 5000); });
// Chromium's helpers may still be writing their last files into the profile as it goes.
try {
  rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
} catch (e) {
  console.log(`note: the browser profile ${profile} is left behind (${e.code})`);
}
process.exit(failed ? 1 : 0);
