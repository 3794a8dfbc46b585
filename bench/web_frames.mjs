// Frame cost of the web build in Chromium with the CPU slowed down 4x through the DevTools
// protocol (a low-end phone), on a phone-sized page. First the floors, on a canvas of the
// page's size: an animation-frame loop that draws nothing (what the throttled browser itself
// allows) and a clear plus one full-screen picture per frame. Then the screens at rest (the
// start screen, the level selection and the board: frames painted while nobody touches them)
// and the animations: the level selection scrolled by the wheel, a tile press and a word solve,
// each repainting only what changed and then, as the peer, repainting whole every frame.
// Figures per painted frame:
//   work    the game's own frame: engine, painter and canvas calls (timed inside the wasm)
//   main    the page's whole main-thread time in that frame (every task the browser ran from
//           the frame's start to the next one's: the game's frame, input, the canvas's
//           rasterisation, style, paint and commit), from a DevTools trace
//   interval  the time between painted frames while an animation runs (what the player sees:
//           16.7 ms is 60 frames a second)
// usage: node web_frames.mjs URL WORD_LIST   (BRIVOLAN_NPM_DIR, CHROMIUM in env; see bench/README.md)
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import { chromiumArgs, parseDump, PHONE, spell } from '../tests/web/lib.mjs';

const [url, wordListFile] = process.argv.slice(2);
const require = createRequire(path.join(process.env.BRIVOLAN_NPM_DIR, 'package.json'));
const { chromium } = require('playwright-core');
const THROTTLE = Number(process.env.BRIVOLAN_THROTTLE || 4);
const BUDGET = 1000 / 60;

const browser = await chromium.launch({ executablePath: process.env.CHROMIUM, args: chromiumArgs() });
const context = await browser.newContext(PHONE);
const page = await context.newPage();
const cdp = await context.newCDPSession(page);

const command = (line) => page.evaluate((l) => window.brivolan.command(l), line);
const dump = async () => parseDump(await page.evaluate(() => window.brivolan.dump()));
const scene = async () => Number((await command('scene')).split('\n')[0]);
async function idle(timeout = 15000) {
  const end = Date.now() + timeout;
  let calm = 0;
  while (Date.now() < end) {
    const busy = await page.evaluate(() => !window.brivolan.started() || window.brivolan.busy());
    calm = busy ? 0 : calm + 1;
    if (calm >= 3) return;
    await page.waitForTimeout(50);
  }
}
async function tap(what) {
  const r = await page.evaluate((w) => window.brivolan.locate(w), what);
  if (!r) throw new Error(`${what} is not on screen`);
  await page.touchscreen.tap(r.x + r.w / 2, r.y + r.h / 2);
}

// Level 1's board from the level selection, past the rules window it opens with.
async function openBoard() {
  await command('tap level 1');
  await idle();
  if ((await dump()).some((e) => e.kind === 'button' && e.text === 'ok')) await command('tap ok');
  await idle();
}

function stats(values) {
  if (!values.length) return { n: 0 };
  const s = [...values].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return { n: s.length, mean: s.reduce((a, b) => a + b, 0) / s.length, p95: at(0.95), max: s[s.length - 1] };
}
const fmt = (x) => (x === undefined ? '-' : x.toFixed(1));

// --- the DevTools trace: every task of the page's main thread ---
async function startTrace() {
  await cdp.send('Tracing.start', {
    traceConfig: { includedCategories: ['toplevel', 'devtools.timeline', 'disabled-by-default-devtools.timeline'] },
    transferMode: 'ReturnAsStream',
  });
  // The trace's clock against the page's performance.now(): a mark at a known time.
  return page.evaluate(() => {
    const t = performance.now();
    console.timeStamp('brivolan-clock');
    return t;
  });
}
async function stopTrace(markedAt) {
  const done = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.end');
  const { stream } = await done;
  let text = '';
  for (;;) {
    const chunk = await cdp.send('IO.read', { handle: stream, size: 1 << 20 });
    text += chunk.base64Encoded ? Buffer.from(chunk.data, 'base64').toString('utf8') : chunk.data;
    if (chunk.eof) break;
  }
  await cdp.send('IO.close', { handle: stream });
  const events = JSON.parse(text).traceEvents || [];
  const mark = events.find((e) => e.name === 'TimeStamp' && e.args && e.args.data && e.args.data.message === 'brivolan-clock');
  if (!mark) return null;
  const offset = mark.ts / 1000 - markedAt;  // trace ms minus performance.now() ms
  // The main thread's top-level tasks as [start, end] in performance.now() ms, nested and
  // overlapping ones merged.
  const spans = events
    .filter((e) => e.ph === 'X' && e.pid === mark.pid && e.tid === mark.tid &&
      (e.name === 'RunTask' || e.name === 'ThreadControllerImpl::RunTask'))
    .map((e) => [e.ts / 1000 - offset, (e.ts + (e.dur || 0)) / 1000 - offset])
    .sort((a, b) => a[0] - b[0]);
  const merged = [];
  for (const s of spans) {
    const last = merged[merged.length - 1];
    if (last && s[0] <= last[1]) last[1] = Math.max(last[1], s[1]);
    else merged.push([...s]);
  }
  return merged;
}
// Main-thread time within [from, to).
function busyWithin(spans, from, to) {
  let sum = 0;
  for (const [a, b] of spans) {
    if (b <= from) continue;
    if (a >= to) break;
    sum += Math.min(b, to) - Math.max(a, from);
  }
  return sum;
}
// Per frame: the main thread's time from the frame's start to the next one's (at most 100 ms
// after it: what follows is idle time).
function mainPerFrame(spans, starts) {
  if (!spans) return [];
  return starts.map((t, i) => busyWithin(spans, t, Math.min(i + 1 < starts.length ? starts[i + 1] : Infinity, t + 100)));
}
function intervalsOf(starts) {
  const out = [];
  for (let i = 1; i < starts.length; i++) {
    const gap = starts[i] - starts[i - 1];
    if (gap < 100) out.push(gap);
  }
  return out;
}

// Runs `act` under the trace and gives the frames the game painted meanwhile.
async function frames(act, { settle = true } = {}) {
  await page.evaluate(() => { BrivolanWeb.frames.length = 0; });
  const markedAt = await startTrace();
  const began = await page.evaluate(() => performance.now());
  await act();
  if (settle) await idle();
  const ended = await page.evaluate(() => performance.now());
  const spans = await stopTrace(markedAt);
  const list = (await page.evaluate(() => BrivolanWeb.frames.slice())).filter((f) => f[0] >= began - 50);
  const starts = list.map((f) => f[0]);
  return {
    work: stats(list.map((f) => f[1])),
    main: stats(mainPerFrame(spans, starts)),
    interval: stats(intervalsOf(starts)),
    at: starts.map((t) => (t - began) / 1000),
    length: (ended - began) / 1000,
  };
}

const results = [];
function report(name, r) {
  results.push({ name, ...r });
  console.log(`${name.padEnd(36)} ${String(r.work.n).padStart(4)}  ` +
    `${fmt(r.work.mean).padStart(5)} ${fmt(r.work.p95).padStart(5)} ${fmt(r.work.max).padStart(5)}   ` +
    `${fmt(r.main.mean).padStart(5)} ${fmt(r.main.p95).padStart(5)} ${fmt(r.main.max).padStart(5)}   ` +
    `${fmt(r.interval.mean).padStart(5)} ${fmt(r.interval.p95).padStart(5)}`);
}

// A floor on a canvas of the page's size laid over it: `n` animation frames, each drawing
// what `draw` does (nothing, or a clear and one full-screen picture).
async function floor(blit, n) {
  const markedAt = await startTrace();
  const r = await page.evaluate(({ blit, n }) => new Promise((resolve) => {
    const main = document.getElementById('canvas');
    const w = main.width, h = main.height;
    const c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    c.style.cssText = 'position:fixed;left:0;top:0;width:100%;height:100%;z-index:10';
    document.body.appendChild(c);
    const ctx = c.getContext('2d', { alpha: false });
    const picture = document.createElement('canvas');
    picture.width = w;
    picture.height = h;
    const p = picture.getContext('2d');
    const g = p.createLinearGradient(0, 0, w, h);
    g.addColorStop(0, '#335');
    g.addColorStop(1, '#c84');
    p.fillStyle = g;
    p.fillRect(0, 0, w, h);
    const work = [], starts = [];
    let i = 0;
    function frame(now) {
      const t0 = performance.now();
      if (blit) {
        ctx.fillStyle = '#1d2b53';
        ctx.fillRect(0, 0, w, h);
        ctx.drawImage(picture, 0, 0);
        ctx.getImageData(0, 0, 1, 1);  // the drawing is done before the time is taken
      }
      work.push(performance.now() - t0);
      starts.push(now);
      if (++i < n) requestAnimationFrame(frame);
      else setTimeout(() => { c.remove(); resolve({ work, starts }); }, 100);
    }
    requestAnimationFrame(frame);
  }), { blit, n });
  const spans = await stopTrace(markedAt);
  return { work: stats(r.work), main: stats(mainPerFrame(spans, r.starts)), interval: stats(intervalsOf(r.starts)) };
}

// The frames of a screen left alone for `seconds`, and when they came.
async function atRest(name, seconds) {
  const r = await frames(() => page.waitForTimeout(seconds * 1000), { settle: false });
  report(name, r);
  if (r.at.length) console.log(`${''.padEnd(36)} frames at ${r.at.map((t) => t.toFixed(2)).join(' ')} s`);
  return r;
}

try {
  await page.goto(`${url}?seed=1`);
  await page.waitForFunction(() => window.brivolan && window.brivolan.started(), null, { timeout: 30000 });
  await idle();
  const size = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height };
  });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
  console.log(`canvas ${size.w} x ${size.h} device pixels, CPU slowed ${THROTTLE}x; milliseconds per painted frame`);
  console.log(`${'scenario'.padEnd(36)} frames  work: mean  p95   max   main: mean p95   max   interval: mean p95`);

  report('floor: empty animation frame', await floor(false, 120));
  await idle();
  report('floor: clear + one full-screen blit', await floor(true, 120));
  await idle();

  // The screens at rest, once (painting whole or not makes no difference to whether a frame
  // runs).
  if (await scene() === 0) await tap('English');
  await idle();
  await page.evaluate(() => { BrivolanWeb.frames.length = 0; });
  await atRest('start screen at rest 3 s', 3);
  await tap('PLAY');
  await idle();
  await atRest('level selection at rest 3 s', 3);
  await openBoard();
  // The board's timers: the store's answer, the banner once the ads service has it, the first
  // offer of a rewarded video (15 s after the board opened).
  await atRest('board at rest 20 s', 20);
  await command('key back');
  await idle();

  for (const whole of [0, 1]) {
    const mode = whole ? 'whole' : 'partial';
    await page.evaluate((w) => window.Module._brivolan_set_repaint_whole(w), whole);
    const view = await page.evaluate(() => window.brivolan.locate('level 1'));
    await page.waitForTimeout(1000);  // the player looks at the screen before scrolling it
    // One wheel step on every animation frame for two seconds, down then up, sent inside the
    // page so that the driver's round trips do not set the pace.
    report(`level selection scroll, ${mode}`, await frames(() => page.evaluate((v) => new Promise((resolve) => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      let n = 0;
      function step() {
        canvas.dispatchEvent(new WheelEvent('wheel', {
          deltaY: n < 60 ? 30 : -30, deltaMode: 0, bubbles: true, cancelable: true,
          clientX: box.left + v.x + v.w / 2, clientY: box.top + v.y + v.h / 2,
        }));
        if (++n < 120) requestAnimationFrame(step);
        else resolve();
      }
      requestAnimationFrame(step);
    }), view)));
    await openBoard();
    const tiles = (await dump()).filter((e) => e.kind === 'button' && e.path.endsWith('Grid/TextTile'));
    // Real touches where the controls are (found before the clock starts), so that the
    // frames are the game's own, not the test hooks'.
    const tile = await page.evaluate((w) => window.brivolan.locate(w), tiles[0].id);
    report(`tile press, ${mode}`, await frames(async () => {
      for (let i = 0; i < 8; i++) {
        await page.touchscreen.tap(tile.x + tile.w / 2, tile.y + tile.h / 2);
        await page.waitForTimeout(300);
      }
    }));
    const words = fs.readFileSync(wordListFile, 'utf8').trim().split(',').filter((w) => w);
    const ids = spell(words[whole], (await dump()).filter((e) => e.kind === 'button' && e.path.endsWith('Grid/TextTile')));
    if (!ids) throw new Error(`cannot spell ${words[whole]}`);
    const spots = [];
    for (const id of ids) spots.push(await page.evaluate((w) => window.brivolan.locate(w), id));
    await idle();
    report(`word solve, ${mode}`, await frames(async () => {
      for (const r of spots) {
        await page.touchscreen.tap(r.x + r.w / 2, r.y + r.h / 2);
        await page.waitForTimeout(120);
      }
      await page.waitForTimeout(1200);
    }));
    await command('key back');
    await idle();
  }

  // Against the budget and the floors.
  const get = (name) => results.find((r) => r.name === name);
  const empty = get('floor: empty animation frame'), blit = get('floor: clear + one full-screen blit');
  console.log(`\nbudget ${BUDGET.toFixed(1)} ms a frame; floors: empty frame interval mean ${fmt(empty.interval.mean)} ` +
    `p95 ${fmt(empty.interval.p95)}, main mean ${fmt(empty.main.mean)}; blit interval mean ${fmt(blit.interval.mean)} ` +
    `p95 ${fmt(blit.interval.p95)}, main mean ${fmt(blit.main.mean)}`);
  for (const r of results.filter((x) => /scroll|press|solve/.test(x.name))) {
    const within = (x) => (x <= BUDGET + 0.05 ? 'within' : 'over');  // figures are rounded to 0.1
    console.log(`${r.name.padEnd(36)} work max ${fmt(r.work.max)} (${within(r.work.max)}), main p95 ` +
      `${fmt(r.main.p95)} (${within(r.main.p95)}), interval mean ${fmt(r.interval.mean)} = ` +
      `${(r.interval.mean / empty.interval.mean).toFixed(2)}x the empty frame's`);
  }
} finally {
  await browser.close();
}
