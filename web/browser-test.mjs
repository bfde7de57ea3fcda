// The browser build checked in headless Chromium through its DevTools
// protocol (node --experimental-websocket web/browser-test.mjs URL OUTDIR):
//  1. a scripted session through the game's scripted driver (the page's
//     ?script= runs it, as --script does natively), its output in
//     OUTDIR/web-session.txt;
//  2. a reload in the same browser profile that dumps the state again
//     (OUTDIR/web-reload.txt), which must show the saved profile;
//  3. the start screen's screenshot (OUTDIR/web-start.png);
//  4. the autoplay bot playing levels 1-2 headless in the page, with kills
//     (OUTDIR/web-autoplay.txt);
//  5. a page with IndexedDB taken away, which must play on and say so.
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


// 4. The autoplay bot plays two levels headless in the page: its walks and kills run there.
const bot = `${url}?args=${encodeURIComponent('--headless --seed 1 --autoplay --levels 1-2')}`;
if (!(await open(bot))) fail('the autoplay page did not start');
await until("document.getElementById('output').textContent.includes('autoplay:')", 120);
const played = (await output()) || '';
writeFileSync(join(outDir, 'web-autoplay.txt'), played);
const kills = [...played.matchAll(/kills (\d+)/g)].map((m) => Number(m[1]));
if (!played.includes('autoplay: 2 levels won, 0 lost') || kills.length !== 2 || kills.some((k) => k < 1))
  fail('the autoplay bot did not win two levels with kills in the page');
else console.log('ok the autoplay bot won levels 1-2 in the page, kills ' + kills.join(' and '));

// 5. No IndexedDB (as in a private window): the game plays on and says so.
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
rmSync(profile, { recursive: true, force: true });
process.exit(failed ? 1 : 0);
