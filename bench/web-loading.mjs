// The web build's first load on a slow phone, as the player sees it: when the loading bar
// moves, how far it is at each moment, when it goes and when the game draws its first frame.
// Chromium with the phone profile (touch, 390x844, device scale 3), 4x slower CPU, 1.6 Mbit/s
// down, 150 ms round trip, a fresh profile each run.
// usage: node bench/web-loading.mjs URL [RUNS]   (BRIVOLAN_NPM_DIR: where playwright-core is;
//        CHROMIUM: the browser). Serve the site first, e.g. with python3 -m http.server.
import { createRequire } from 'node:module';
import path from 'node:path';

const [url, runsArg] = process.argv.slice(2);
const runs = Number(runsArg) || 3;
const require = createRequire(path.join(process.env.BRIVOLAN_NPM_DIR, 'package.json'));
const { chromium } = require('playwright-core');
const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM, args });

// In the page: every change of the bar's width or visibility and the first frame, in ms
// from the start of the navigation.
function watch() {
  window.__loading = { bar: [], firstFrame: -1 };
  const note = () => {
    const bar = document.getElementById('progress');
    if (!bar) return;
    const width = bar.hidden ? -1 : parseFloat(bar.firstElementChild.style.width) || 0;
    const last = window.__loading.bar[window.__loading.bar.length - 1];
    if (!last || last[1] !== width) window.__loading.bar.push([Math.round(performance.now()), width]);
  };
  new MutationObserver(note).observe(document, { subtree: true, attributes: true, attributeFilter: ['style', 'hidden'] });
  const wrap = setInterval(() => {
    if (!window.BrivolanWeb || !(window.BrivolanWeb.frame || window.BrivolanWeb.begin)) return;
    clearInterval(wrap);
    // The call that starts a painted frame ("frame" now, "begin" in older builds).
    const name = window.BrivolanWeb.frame ? 'frame' : 'begin';
    const start = window.BrivolanWeb[name];
    window.BrivolanWeb[name] = function (...a) {
      if (window.__loading.firstFrame < 0) window.__loading.firstFrame = Math.round(performance.now());
      return start.apply(this, a);
    };
  }, 5);
}

const results = [];
for (let i = 0; i < runs; i++) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  });
  await context.addInitScript(watch);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.goto(url, { waitUntil: 'commit' });
  await page.waitForFunction(() => window.__loading && window.__loading.firstFrame >= 0, null,
    { timeout: 120000, polling: 200 });
  await page.waitForTimeout(500);
  const r = await page.evaluate(() => window.__loading);
  const shown = r.bar.filter(([, w]) => w >= 0);
  const at = (fraction) => (shown.find(([, w]) => w >= fraction) || [-1])[0];
  const hidden = (r.bar.find(([t, w]) => w < 0 && t > (shown[0] || [0])[0]) || [-1])[0];
  // The longest time the bar stood still while it showed.
  let still = 0;
  for (let k = 1; k < r.bar.length; k++) {
    if (r.bar[k - 1][1] >= 0) still = Math.max(still, r.bar[k][0] - r.bar[k - 1][0]);
  }
  results.push({ firstFrame: r.firstFrame, bar10: at(10), bar50: at(50), bar90: at(90), barGone: hidden,
    gapAfterBar: hidden >= 0 ? r.firstFrame - hidden : 0, longestStill: still });
  await context.close();
}
await browser.close();
const median = (key) => results.map((r) => r[key]).sort((a, b) => a - b)[Math.floor(results.length / 2)];
console.log(`slow phone (4x CPU, 1.6 Mbit/s, 150 ms), ${runs} runs, median ms from navigation:`);
for (const key of ['bar10', 'bar50', 'bar90', 'barGone', 'firstFrame', 'gapAfterBar', 'longestStill']) {
  console.log(`  ${key.padEnd(13)} ${median(key)}   (${results.map((r) => r[key]).join(', ')})`);
}
