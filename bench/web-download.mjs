// What a phone downloads: a fresh, phone-sized headless Chromium opens each served site and
// counts the requests and the bytes on the wire (compressed as served, headers included) up
// to the first frame and up to a playable level-1 board (language chosen, PLAY, level 1, the
// board's photo arrived), then again to the first frame of a second visit (what the cache
// keeps). Also the time of the game's logic for 10 s of a board (600 frames, no painting), as
// a check of what building for size costs in speed.
// usage: node web-download.mjs NAME=URL...   (BRIVOLAN_NPM_DIR, CHROMIUM in env)
import { createRequire } from 'node:module';
import path from 'node:path';

const require = createRequire(path.join(process.env.BRIVOLAN_NPM_DIR, 'package.json'));
const { chromium } = require('playwright-core');

const TARGET_FIRST_FRAME = 350 * 1000;
const TARGET_BOARD = 600 * 1000;

const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-quic', '--lang=en-US'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM, args });
const phone = {
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  locale: 'en-US',
};

function kind(u) {
  const p = new URL(u).pathname;
  if (p.endsWith('.wasm')) return 'wasm';
  if (p.endsWith('.data')) return 'data';
  if (p.endsWith('.js')) return 'js';
  if (/\/fonts\//.test(p)) return 'fonts';
  if (/\/button\./.test(p)) return 'level pictures';
  if (/\/image\//.test(p)) return 'photos';
  if (p.endsWith('/') || p.endsWith('.html')) return 'html';
  return 'other';
}

async function measure(name, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  const requests = new Map();  // id -> {url, bytes, done}
  cdp.on('Network.requestWillBeSent', (e) => {
    if (!requests.has(e.requestId)) requests.set(e.requestId, { url: e.request.url, bytes: 0, done: false });
  });
  // An answer from the page's own cache is no download.
  cdp.on('Network.requestServedFromCache', (e) => requests.delete(e.requestId));
  cdp.on('Network.dataReceived', (e) => {
    const r = requests.get(e.requestId);
    if (r) r.bytes += e.encodedDataLength;
  });
  cdp.on('Network.loadingFinished', (e) => {
    const r = requests.get(e.requestId);
    // The finished total counts the headers as well; it replaces the running sum.
    if (r) { r.bytes = Math.max(r.bytes, e.encodedDataLength); r.done = true; }
  });
  const snapshot = () => {
    // Only what came over the wire: a use of the page's memory cache brings no bytes.
    const list = [...requests.values()].filter((r) => !r.url.startsWith('data:') && r.bytes > 0);
    const byKind = {};
    for (const r of list) {
      const k = kind(r.url);
      byKind[k] = byKind[k] || { requests: 0, bytes: 0 };
      byKind[k].requests++;
      byKind[k].bytes += r.bytes;
    }
    return { requests: list.length, bytes: list.reduce((s, r) => s + r.bytes, 0), byKind };
  };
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

  const started = Date.now();
  await page.goto(`${url}?seed=1`);
  await page.waitForFunction(() => window.brivolan && window.brivolan.started(), null, { timeout: 30000 });
  // The frame after the program started is on screen.
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const firstFrameMs = Date.now() - started;
  const firstFrame = snapshot();
  await idle();
  if (/\tEnglish\t/.test(await dump())) await tap('English');
  await tap('PLAY');
  await tap('level 1');
  await page.waitForFunction(() => window.BrivolanWeb.photosLoading() === 0, null, { timeout: 30000 });
  await idle();
  if (/\tbutton\tok\t/.test(await dump())) await tap('ok');
  if (!/Grid\/TextTile/.test(await dump())) throw new Error(`${name}: no letter tiles on the board`);
  const board = snapshot();
  if (process.env.BRIVOLAN_BENCH_VERBOSE) {
    for (const r of requests.values()) console.log(`  ${name} ${r.bytes} ${r.url}`);
  }

  const logic = [];
  for (let i = 0; i < 5; i++) {
    logic.push(await page.evaluate(() => {
      const t = performance.now();
      window.brivolan.command('wait 10');
      return performance.now() - t;
    }));
  }
  logic.sort((a, b) => a - b);

  // A second visit: what the cache headers save (the page, reloaded, to its first frame).
  requests.clear();
  await page.reload();
  await page.waitForFunction(() => window.brivolan && window.brivolan.started(), null, { timeout: 30000 });
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const again = snapshot();
  await context.close();
  return { name, firstFrame, board, again, firstFrameMs, logicMs: logic[2] };
}

const sites = process.argv.slice(2).map((a) => {
  const at = a.indexOf('=');
  return { name: a.slice(0, at), url: a.slice(at + 1) };
});
const results = [];
for (const s of sites) results.push(await measure(s.name, s.url));
await browser.close();

const pad = (v, n) => String(v).padStart(n);
console.log(`${'site'.padEnd(10)} ${pad('first frame: requests', 22)} ${pad('bytes', 10)}   ${pad('level-1 board: requests', 24)} ${pad('bytes', 10)}   ${pad('second visit: requests', 23)} ${pad('bytes', 8)}   ${pad('logic 10 s', 11)}`);
for (const r of results) {
  console.log(`${r.name.padEnd(10)} ${pad(r.firstFrame.requests, 22)} ${pad(r.firstFrame.bytes, 10)}   ${pad(r.board.requests, 24)} ${pad(r.board.bytes, 10)}   ${pad(r.again.requests, 23)} ${pad(r.again.bytes, 8)}   ${pad(`${r.logicMs.toFixed(1)} ms`, 11)}`);
}
console.log('\nby kind, to the playable board (requests, bytes):');
const kinds = [...new Set(results.flatMap((r) => Object.keys(r.board.byKind)))].sort();
for (const k of kinds) {
  console.log(`  ${k.padEnd(15)} ${results.map((r) => {
    const v = r.board.byKind[k] || { requests: 0, bytes: 0 };
    return `${r.name}: ${pad(v.requests, 3)} ${pad(v.bytes, 8)}`;
  }).join('   ')}`);
}
const last = results[results.length - 1];
console.log(`\ntargets (${last.name}): first frame ${last.firstFrame.bytes} <= ${TARGET_FIRST_FRAME}: ` +
  `${last.firstFrame.bytes <= TARGET_FIRST_FRAME ? 'met' : 'NOT met'}; board ${last.board.bytes} <= ` +
  `${TARGET_BOARD}: ${last.board.bytes <= TARGET_BOARD ? 'met' : 'NOT met'}`);
