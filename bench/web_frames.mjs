// Frame cost of the web build in Chromium with the CPU slowed down 4x through the DevTools
// protocol (a low-end phone), on a phone-sized page: the board at rest (frames run while
// idle), a tile press, a word solve and the level selection scrolled by the wheel; each with
// every frame repainted whole beside it, and the floor measured in the same run: clearing a
// canvas of the same size and drawing one full-screen picture on it, as often.
// Figures are per painted frame: `work` is the game's own frame (engine, painter, canvas
// calls), `interval` the time between painted frames while an animation runs (what the player
// sees: 16.7 ms is 60 frames a second).
// usage: node web_frames.mjs URL WORD_LIST   (BRIVOLAN_NPM_DIR, CHROMIUM in env; see bench/README.md)
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import { parseDump, spell } from '../tests/web/lib.mjs';

const [url, wordListFile] = process.argv.slice(2);
const require = createRequire(path.join(process.env.BRIVOLAN_NPM_DIR, 'package.json'));
const { chromium } = require('playwright-core');
const THROTTLE = Number(process.env.BRIVOLAN_THROTTLE || 4);

const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--lang=en-US'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM, args });
const context = await browser.newContext({
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  locale: 'en-US',
});
const page = await context.newPage();
const cdp = await context.newCDPSession(page);

const command = (line) => page.evaluate((l) => window.brivolan.command(l), line);
const dump = async () => parseDump(await page.evaluate(() => window.brivolan.dump()));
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

function stats(values) {
  if (!values.length) return { n: 0 };
  const s = [...values].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return { n: s.length, mean: s.reduce((a, b) => a + b, 0) / s.length, p95: at(0.95), max: s[s.length - 1] };
}
const fmt = (x) => (x === undefined ? '-' : x.toFixed(2));

// Runs `act` and gives the frames painted meanwhile: their work, and the intervals between
// painted frames that follow each other within an animation.
async function frames(act) {
  await page.evaluate(() => { BrivolanWeb.frames.length = 0; });
  await act();
  await idle();
  const list = await page.evaluate(() => BrivolanWeb.frames.slice());
  const work = list.map((f) => f[1]);
  const intervals = [];
  for (let i = 1; i < list.length; i++) {
    const gap = list[i][0] - list[i - 1][0];
    if (gap < 100) intervals.push(gap);
  }
  return { work: stats(work), interval: stats(intervals) };
}

const results = [];
function report(name, r) {
  results.push({ name, ...r });
  console.log(`${name.padEnd(34)} frames ${String(r.work.n).padStart(4)}  work mean ${fmt(r.work.mean)} ` +
    `p95 ${fmt(r.work.p95)} max ${fmt(r.work.max)} ms  interval mean ${fmt(r.interval.mean)} ` +
    `p95 ${fmt(r.interval.p95)} ms`);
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
  console.log(`canvas ${size.w} x ${size.h} device pixels, CPU slowed ${THROTTLE}x`);

  // The floor: clear plus one full-screen picture, 60 frames, on a canvas of the same size.
  const floor = await page.evaluate(({ w, h }) => new Promise((resolve) => {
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
    let n = 0;
    function frame(now) {
      const t0 = performance.now();
      ctx.fillStyle = '#1d2b53';
      ctx.fillRect(0, 0, w, h);
      ctx.drawImage(picture, 0, 0);
      ctx.getImageData(0, 0, 1, 1);  // the drawing is done before the time is taken
      work.push(performance.now() - t0);
      starts.push(now);
      if (++n < 60) requestAnimationFrame(frame);
      else {
        c.remove();
        resolve({ work, starts });
      }
    }
    requestAnimationFrame(frame);
  }), size);
  const floorIntervals = floor.starts.slice(1).map((t, i) => t - floor.starts[i]);
  report('floor: clear + one full-screen blit', { work: stats(floor.work), interval: stats(floorIntervals) });
  await idle();

  for (const whole of [0, 1]) {
    const mode = whole ? 'whole' : 'partial';
    await page.evaluate((w) => window.Module._brivolan_set_repaint_whole(w), whole);
    // The level selection, scrolled by the wheel.
    if (Number((await command('scene')).split('\n')[0]) === 0) await tap('English');
    await idle();
    if (Number((await command('scene')).split('\n')[0]) === 3) await tap('PLAY');
    await idle();
    const view = await page.evaluate(() => window.brivolan.locate('level 1'));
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
    await command('tap level 1');
    await idle();
    if ((await dump()).some((e) => e.kind === 'button' && e.text === 'ok')) await command('tap ok');
    await idle();
    report(`board at rest 2 s, ${mode}`, await frames(() => page.waitForTimeout(2000)));
    const tiles = (await dump()).filter((e) => e.kind === 'button' && e.path.endsWith('Grid/TextTile'));
    report(`tile press, ${mode}`, await frames(async () => {
      for (let i = 0; i < 8; i++) {
        await command(`tap ${tiles[0].id}`);
        await page.waitForTimeout(300);
      }
    }));
    const words = fs.readFileSync(wordListFile, 'utf8').trim().split(',').filter((w) => w);
    const ids = spell(words[whole], (await dump()).filter((e) => e.kind === 'button' && e.path.endsWith('Grid/TextTile')));
    if (!ids) throw new Error(`cannot spell ${words[whole]}`);
    report(`word solve, ${mode}`, await frames(async () => {
      for (const id of ids) await command(`tap ${id}`);
      await page.waitForTimeout(1200);
    }));
    await command('key back');
    await idle();
  }
} finally {
  await browser.close();
}
