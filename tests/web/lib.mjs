// What the browser tests share: driving the game in a page through its test hooks (the script
// driver's commands, where a control is drawn, whether the game is at rest) with real touches,
// and reading its screen.
import path from 'node:path';

// The checks of one browser script: each prints ok or FAIL; `fatal` also stops the script.
export function makeReport() {
  const failures = [];
  let passed = 0;
  function check(ok, what) {
    if (ok) {
      passed++;
      console.log(`ok    ${what}`);
    } else {
      failures.push(what);
      console.log(`FAIL  ${what}`);
    }
    return ok;
  }
  function fatal(what) {
    check(false, what);
    throw new Error(what);
  }
  return { check, fatal, failures, passedCount: () => passed };
}

// Debian's chromium's switches: headless, quiet, in English (root needs --no-sandbox).
export function chromiumArgs() {
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic', '--lang=en-US'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}
export async function launchChromium(chromium) {
  return chromium.launch({ executablePath: process.env.CHROMIUM, args: chromiumArgs() });
}

// A phone the tests play on: 390 x 844 CSS pixels at 3 device pixels each, by touch.
export const PHONE = {
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  locale: 'en-US',
};

// `fatal(what)` reports a failed step and throws, `check(ok, what)` one that may fail;
// pictures go to `shotDir`.
export function makeGame(page, { fatal, check, shotDir }) {
  const game = {
    command: (line) => page.evaluate((l) => window.brivolan.command(l), line),
    dump: async () => parseDump(await page.evaluate(() => window.brivolan.dump())),
    scene: async () => Number((await game.command('scene')).split('\n')[0]),
    async idle(timeout = 10000) {
      const end = Date.now() + timeout;
      let calm = 0;
      while (Date.now() < end) {
        const busy = await page.evaluate(() => !window.brivolan.started() || window.brivolan.busy());
        calm = busy ? 0 : calm + 1;
        if (calm >= 3) return true;
        await page.waitForTimeout(40);
      }
      return false;
    },
    // Presses a control with a real touch at the middle of where it is drawn.
    async tap(what) {
      const r = await page.evaluate((w) => window.brivolan.locate(w), what);
      if (!r) fatal(`"${what}" is on screen to be tapped`);
      await page.touchscreen.tap(r.x + r.w / 2, r.y + r.h / 2);
      await game.idle();
    },
    async waitFor(predicate, what, timeout = 8000) {
      const end = Date.now() + timeout;
      for (;;) {
        const entries = await game.dump();
        if (predicate(entries)) return entries;
        if (Date.now() > end) fatal(what);
        await page.waitForTimeout(100);
      }
    },
    // The canvas keeps its pixels and each frame repaints only what changed: after whatever
    // came before, a whole repaint must show the same picture. The browser rasterises an
    // anti-aliased edge a little differently when it is cut by a repainted rect, so edge pixels
    // may move by a few levels; anything left behind or missed differs by far more.
    async checkPartialRepaints(what) {
      await game.idle();
      await page.evaluate(() => {
        const c = document.getElementById('canvas');
        window.__pixels = c.getContext('2d').getImageData(0, 0, c.width, c.height).data.slice();
        window.Module._brivolan_repaint_whole();
      });
      await game.idle();
      const d = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        const now = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        const before = window.__pixels;
        if (before.length !== now.length) return { size: true };
        let edge = 0, stale = 0, at = '';
        for (let i = 0; i < now.length; i += 4) {
          const diff = Math.max(Math.abs(now[i] - before[i]), Math.abs(now[i + 1] - before[i + 1]),
            Math.abs(now[i + 2] - before[i + 2]));
          if (diff === 0) continue;
          if (diff <= 24) {
            edge++;
          } else if (stale++ === 0) {
            at = `${(i / 4) % c.width},${Math.floor(i / 4 / c.width)}`;
          }
        }
        return { edge, stale, at, pixels: now.length / 4 };
      });
      check(!d.size && d.stale === 0 && d.edge < d.pixels / 500,
        `${what}: the partial repaints leave the picture of a whole repaint ` +
        `(${d.stale} pixels apart${d.at ? ', first at ' + d.at : ''}; ${d.edge} edge pixels a few levels off)`);
    },
    async shot(name) {
      await game.idle();
      await page.screenshot({ path: path.join(shotDir, name) });
    },
  };
  return game;
}

export function parseDump(text) {
  return text.split('\n').filter((l) => l.startsWith('#')).map((l) => {
    const [id, kind, t, p] = l.split('\t');
    return { id, kind, text: t, path: p };
  });
}
export const button = (entries, text) => entries.find((e) => e.kind === 'button' && e.text === text);
export const progressLine = (entries) => (entries.find((e) => e.path === 'LineProgress') || {}).text || '';

// A way to spell the word with tiles that can be pressed, each tile once: the tiles hold one
// or two letters, so this is a small search.
export function spell(word, tiles) {
  const used = new Set();
  const out = [];
  function walk(at) {
    if (at === word.length) return true;
    for (const t of tiles) {
      if (used.has(t.id) || !t.text || !word.startsWith(t.text, at)) continue;
      used.add(t.id);
      out.push(t.id);
      if (walk(at + t.text.length)) return true;
      used.delete(t.id);
      out.pop();
    }
    return false;
  }
  return walk(0) ? out : null;
}
