// What a phone downloads on its first visit: a fresh, phone-sized headless Chromium (a new
// context: no cache, no offline worker yet) opens each served site; the site's server logs
// every answer with its arrival and the bytes it sent (status line, headers and body, as
// compressed as served), whoever asked: the page or its offline worker. From that log:
// - first frame: the requests that arrived before the game first painted its canvas (the
//   moment of the first draw call on it, recorded in the page);
// - level-1 board: those that arrived before the board was playable: language chosen, PLAY,
//   level 1, and the board's photo (the first photo asked for after the tap on level 1) sent
//   whole by the server;
// - first visit in all: everything once the server has been quiet for 3 s (the offline
//   worker's install and the next level's photos included);
// - second visit: a reload, to its first frame (what the cache headers and the worker keep).
// Also the time of the game's logic for 10 s of a board (600 frames, no painting), as a check
// of what building for size costs in speed.
// usage: node web-download.mjs NAME=URL=TRAFFIC_LOG...   (BRIVOLAN_NPM_DIR, CHROMIUM in env)
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';

const require = createRequire(path.join(process.env.BRIVOLAN_NPM_DIR, 'package.json'));
const { chromium } = require('playwright-core');

const TARGET_FIRST_FRAME = 350 * 1000;
const TARGET_BOARD = 600 * 1000;
const QUIET_MS = 3000;

const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-quic', '--lang=en-US'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM, args });
const phone = {
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  locale: 'en-US',
};

function kind(p) {
  if (p.endsWith('.wasm')) return 'wasm';
  if (p.endsWith('.data')) return 'data';
  if (p === 'sw.js') return 'worker';
  if (p.endsWith('.js')) return 'js';
  if (p.startsWith('fonts/')) return 'fonts';
  if (/\/button\./.test(p)) return 'level pictures';
  if (/\/image\//.test(p)) return 'photos';
  if (p.startsWith('content/sounds/')) return 'sounds';
  if (p === '' || p.endsWith('.html')) return 'html';
  return 'other';
}

// Every answer the server logged: {at, done (ms since the epoch), bytes, status, path}.
function readTraffic(file) {
  return fs.readFileSync(file, 'utf8').split('\n').filter(Boolean).map((line) => {
    const [at, done, bytes, status, address] = line.split('\t');
    const p = decodeURIComponent(new URL(address, 'http://site/').pathname.slice(1));
    return { at: Number(at) * 1000, done: Number(done) * 1000, bytes: Number(bytes), status: Number(status),
      path: p, address };
  }).sort((a, b) => a.at - b.at);
}
function tally(list) {
  const byKind = {};
  for (const r of list) {
    const k = kind(r.path);
    byKind[k] = byKind[k] || { requests: 0, bytes: 0 };
    byKind[k].requests++;
    byKind[k].bytes += r.bytes;
  }
  return { requests: list.length, bytes: list.reduce((s, r) => s + r.bytes, 0), byKind, list };
}
// Waits until the log has had no new answer for QUIET_MS (at most `limit` ms).
async function quiet(file, limit = 60000) {
  const end = Date.now() + limit;
  let size = -1, since = Date.now();
  while (Date.now() < end) {
    const now = fs.statSync(file).size;
    if (now !== size) {
      size = now;
      since = Date.now();
    } else if (Date.now() - since >= QUIET_MS) {
      return;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
}

// In every document: the moment of the first draw on the game's canvas (its first frame).
function recordFirstPaint() {
  const proto = CanvasRenderingContext2D.prototype;
  for (const name of ['fillRect', 'drawImage', 'fillText', 'fill']) {
    const original = proto[name];
    proto[name] = function (...a) {
      if (window.brivolanFirstPaint === undefined && this.canvas && this.canvas.id === 'canvas') {
        window.brivolanFirstPaint = performance.timeOrigin + performance.now();
      }
      return original.apply(this, a);
    };
  }
}

async function measure(name, url, trafficFile) {
  const context = await browser.newContext(phone);
  await context.addInitScript(recordFirstPaint);
  const page = await context.newPage();
  const command = (line) => page.evaluate((l) => window.brivolan.command(l), line);
  const idle = async () => {
    let calm = 0;
    for (let i = 0; i < 400 && calm < 3; i++) {
      const busy = await page.evaluate(() => !window.brivolan.started() || window.brivolan.busy());
      calm = busy ? 0 : calm + 1;
      await page.waitForTimeout(40);
    }
  };
  const tap = async (what) => {
    const r = await page.evaluate((w) => window.brivolan.locate(w), what);
    if (!r) throw new Error(`${name}: "${what}" is not on screen`);
    await page.touchscreen.tap(r.x + r.w / 2, r.y + r.h / 2);
    await idle();
  };
  const dump = () => page.evaluate(() => window.brivolan.dump());
  const firstPaint = async () => {
    await page.waitForFunction(() => window.brivolan && window.brivolan.started() &&
      window.brivolanFirstPaint !== undefined, null, { timeout: 30000 });
    return page.evaluate(() => window.brivolanFirstPaint);
  };

  fs.writeFileSync(trafficFile, '');
  const opened = Date.now();
  await page.goto(`${url}?seed=1`);
  const firstFrameAt = await firstPaint();
  // A first visit: nothing in the way between the page and the server yet.
  if (await page.evaluate(() => Boolean(navigator.serviceWorker && navigator.serviceWorker.controller))) {
    throw new Error(`${name}: an offline worker answered the first visit`);
  }
  await idle();
  if (/\tEnglish\t/.test(await dump())) await tap('English');
  await tap('PLAY');
  const levelTapped = Date.now();
  await tap('level 1');
  await page.waitForFunction(() => window.BrivolanWeb.photosLoading() === 0, null, { timeout: 30000 });
  await idle();
  if (/\tbutton\tok\t/.test(await dump())) await tap('ok');
  if (!/Grid\/TextTile/.test(await dump())) throw new Error(`${name}: no letter tiles on the board`);
  const boardPhoto = readTraffic(trafficFile).find((r) => r.at >= levelTapped && /\/image\//.test(r.path));
  if (!boardPhoto) throw new Error(`${name}: the board's photo was not fetched`);
  const boardAt = boardPhoto.done;

  const logic = [];
  for (let i = 0; i < 5; i++) {
    logic.push(await page.evaluate(() => {
      const t = performance.now();
      window.brivolan.command('wait 10');
      return performance.now() - t;
    }));
  }
  logic.sort((a, b) => a - b);

  // The rest of the first visit: the offline worker's install, the next level's photos.
  await quiet(trafficFile);
  const visit = readTraffic(trafficFile);
  const firstFrame = tally(visit.filter((r) => r.at < firstFrameAt));
  const board = tally(visit.filter((r) => r.at <= boardAt));
  const whole = tally(visit);

  // A second visit: the page reloaded, to its first frame.
  const reloaded = Date.now();
  await page.reload();
  const againAt = await firstPaint();
  await quiet(trafficFile, 10000);
  const again = tally(readTraffic(trafficFile).filter((r) => r.at >= reloaded && r.at < againAt));
  await context.close();
  if (process.env.BRIVOLAN_BENCH_VERBOSE) {
    for (const r of visit) {
      const when = r.at < firstFrameAt ? 'frame' : r.at <= boardAt ? 'board' : 'later';
      console.log(`  ${name} ${when.padEnd(5)} ${String(r.bytes).padStart(8)} ${r.status} ${r.address}`);
    }
  }
  return { name, firstFrame, board, whole, again, firstFrameMs: firstFrameAt - opened, logicMs: logic[2] };
}

const sites = process.argv.slice(2).map((a) => {
  const [name, ...rest] = a.split('=');
  const traffic = rest.pop();
  return { name, url: rest.join('='), traffic };
});
const results = [];
for (const s of sites) results.push(await measure(s.name, s.url, s.traffic));
await browser.close();

const pad = (v, n) => String(v).padStart(n);
const cell = (t) => `${pad(t.requests, 4)} ${pad(t.bytes, 9)}`;
console.log(`${'site'.padEnd(10)} ${pad('first frame', 14)}   ${pad('level-1 board', 14)}   ` +
  `${pad('first visit', 14)}   ${pad('second visit', 14)}   ${pad('to 1st frame', 12)}   ${pad('logic 10 s', 10)}`);
console.log(`${''.padEnd(10)} ${pad('req     bytes', 14)}   ${pad('req     bytes', 14)}   ` +
  `${pad('req     bytes', 14)}   ${pad('req     bytes', 14)}`);
for (const r of results) {
  console.log(`${r.name.padEnd(10)} ${cell(r.firstFrame)}   ${cell(r.board)}   ${cell(r.whole)}   ` +
    `${cell(r.again)}   ${pad(`${r.firstFrameMs.toFixed(0)} ms`, 12)}   ${pad(`${r.logicMs.toFixed(1)} ms`, 10)}`);
}
for (const [title, key] of [['before the first frame', 'firstFrame'], ['to the playable board', 'board'],
  ['the whole first visit', 'whole']]) {
  console.log(`\nby kind, ${title} (requests, bytes):`);
  const kinds = [...new Set(results.flatMap((r) => Object.keys(r[key].byKind)))].sort();
  for (const k of kinds) {
    console.log(`  ${k.padEnd(15)} ${results.map((r) => {
      const v = r[key].byKind[k] || { requests: 0, bytes: 0 };
      return `${r.name}: ${pad(v.requests, 3)} ${pad(v.bytes, 8)}`;
    }).join('   ')}`);
  }
}
const last = results[results.length - 1];
console.log(`\ntargets (${last.name}): first frame ${last.firstFrame.bytes} <= ${TARGET_FIRST_FRAME}: ` +
  `${last.firstFrame.bytes <= TARGET_FIRST_FRAME ? 'met' : 'NOT met'}; board ${last.board.bytes} <= ` +
  `${TARGET_BOARD}: ${last.board.bytes <= TARGET_BOARD ? 'met' : 'NOT met'}`);
