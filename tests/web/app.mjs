// The web build as an app a phone installs, in a phone-sized headless Chromium: installable
// with its manifest, starting and playing offline after one visit, a new version taken at the
// next start and never mixed with the old one, the loading bar over every byte and a retry for
// a file that fails, a photo that fails and comes back with the network, storage that is
// missing, refused or full, cleared under the page or cut off by a closing tab, the browser's
// back on every screen of a page opened straight at its address, and the log's levels.
// usage: node app.mjs URL SITE_DIR SHOT_DIR WORD_LIST   (BRIVOLAN_NPM_DIR, CHROMIUM in env)
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  button, chromiumArgs, launchChromium, makeGame as makeGameDriver, makeReport, PHONE, progressLine, spell,
} from './lib.mjs';

const [url, siteDir, shotDir, wordListFile] = process.argv.slice(2);
const require = createRequire(path.join(process.env.BRIVOLAN_NPM_DIR, 'package.json'));
const { chromium } = require('playwright-core');
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

const { check, fatal, failures, passedCount } = makeReport();
const browser = await launchChromium(chromium);
const phone = PHONE;
const words = fs.readFileSync(wordListFile, 'utf8').trim().split(',').filter((w) => w.length > 0);

// What the page says itself when a file of the first load cannot be had (the retry button's
// caption), by the browser's language; any other language gets the English one.
const LOAD_FAILED = {
  'en-US': ['The game could not be loaded. Check the connection and try again.', 'Try again'],
  'fr-FR': ['Le jeu n\u2019a pas pu être chargé. Vérifiez la connexion et réessayez.', 'Réessayer'],
  'ru-RU': ['Не удалось загрузить игру. Проверьте подключение и попробуйте ещё раз.', 'Повторить'],
  'es-ES': ['No se pudo cargar el juego. Comprueba la conexión e inténtalo de nuevo.', 'Reintentar'],
  'pt-BR': ['Não foi possível carregar o jogo. Verifique a conexão e tente novamente.', 'Tentar novamente'],
  'de-DE': ['Das Spiel konnte nicht geladen werden. Prüfe die Verbindung und versuche es erneut.', 'Erneut versuchen'],
  'it-IT': ['Impossibile caricare il gioco. Controlla la connessione e riprova.', 'Riprova'],
  'ja-JP': ['The game could not be loaded. Check the connection and try again.', 'Try again'],
};
// A sound as the site serves it ("content/sounds/solve.mp3"): the build may have encoded it.
const soundFile = (name) => `content/sounds/${fs.readdirSync(path.join(siteDir, 'content/sounds'))
  .find((f) => f.startsWith(`${name}.`) && !/\.(br|gz)$/.test(f))}`;
const STORAGE_NOTICE = 'This browser mode cannot keep your progress. You can play, but your progress is lost when the page closes.';

// A context whose requests stay on this machine; `routes` may answer some paths itself.
async function newContext(options = {}, routes = null) {
  const context = await browser.newContext({ ...phone, ...options });
  await context.route('**/*', async (route) => {
    const u = new URL(route.request().url());
    if (u.hostname !== '127.0.0.1') return route.abort();
    if (routes) {
      const handled = await routes(u.pathname, route);
      if (handled) return undefined;
    }
    return route.continue();
  });
  return context;
}

async function openPage(context, address = `${url}?seed=1`) {
  const page = await context.newPage();
  const log = [];
  page.on('console', (m) => log.push({ type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => log.push({ type: 'pageerror', text: String(e) }));
  const game = makeGameDriver(page, { fatal, check, shotDir });
  // Opened straight at its address, as from a home-screen icon: the first history entry.
  await Promise.all([page.waitForNavigation(), page.evaluate((a) => location.replace(a), address)]);
  return { page, game, log };
}
// Polls `fn` in the page (it may be async) until it answers true; answers whether it did.
async function until(page, fn, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await page.evaluate(fn).catch(() => false)) return true;
    if (Date.now() > end) return false;
    await page.waitForTimeout(100);
  }
}
const started = (page, timeout = 20000) =>
  page.waitForFunction(() => window.brivolan && window.brivolan.started(), null, { timeout });

async function toStartScreen(game) {
  if (await game.scene() === 0 && button(await game.dump(), 'English')) await game.tap('English');
  return game.scene();
}
async function toBoard(game) {
  await toStartScreen(game);
  await game.tap('PLAY');
  await game.tap('level 1');
  if (button(await game.dump(), 'ok')) await game.tap('ok');
  return game.scene();
}
// Solves the board's next unsolved word of the list with real touches; answers the word.
async function solveOne(page, game) {
  const entries = await game.dump();
  const tiles = entries.filter((e) => e.kind === 'button' && e.path.endsWith('Grid/TextTile'));
  for (const word of words) {
    const ids = spell(word, tiles);
    if (!ids) continue;
    for (const id of ids) await game.tap(id);
    return word;
  }
  return fatal('a word of the list can be spelled with the tiles on the board');
}
const solvedCount = async (game) => {
  // "solved 0 of 5\n1 of 3": the words of this word set after the line break.
  const m = /(?:\\n|\n|^)(\d+) of \d+$/.exec(progressLine(await game.dump()));
  return m ? Number(m[1]) : -1;
};

try {
  fs.mkdirSync(shotDir, { recursive: true });

  // --- installable: no installability error on 127.0.0.1, and the manifest says what an
  // installed app needs ---
  {
    // A profile of its own: the browser offers no installation in a private one.
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brivolan-profile-'));
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: process.env.CHROMIUM, args: chromiumArgs(), ...phone });
    const { page } = await openPage(context);
    await started(page);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0,
      `the page is installable (${JSON.stringify(installabilityErrors)})`);
    const manifest = JSON.parse(fs.readFileSync(path.join(siteDir, 'manifest.webmanifest'), 'utf8'));
    const theme = await page.evaluate(() => document.querySelector('meta[name=theme-color]').content);
    const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    const hex = (rgb) => `#${rgb.match(/\d+/g).slice(0, 3).map((v) => Number(v).toString(16).padStart(2, '0')).join('')}`;
    const purposes = new Set(manifest.icons.map((i) => i.purpose));
    for (const [field, ok] of [
      ['id', typeof manifest.id === 'string' && manifest.id.length > 0],
      ['name', manifest.name === 'Brivolan'],
      ['short_name', manifest.short_name === 'Brivolan'],
      ['description', typeof manifest.description === 'string' && manifest.description.length > 20],
      ['theme_color', manifest.theme_color === theme],
      ['background_color', manifest.background_color === hex(background)],
      ['orientation', manifest.orientation === 'portrait'],
      ['display', ['fullscreen', 'standalone'].includes(manifest.display)],
      ['icons', purposes.has('any') && purposes.has('maskable')],
      ['screenshots', Array.isArray(manifest.screenshots) && manifest.screenshots.length >= 1],
    ]) check(ok, `the manifest's ${field} (${JSON.stringify(manifest[field])})`);
    // Every picture it names is served at the size it claims.
    for (const image of [...manifest.icons, ...(manifest.screenshots || [])]) {
      const size = await page.evaluate((src) => new Promise((resolve) => {
        const img = new Image();
        img.onload = () => resolve(`${img.naturalWidth}x${img.naturalHeight}`);
        img.onerror = () => resolve('not loaded');
        img.src = src;
      }), image.src);
      check(size === image.sizes, `${image.src} is ${image.sizes} (${size})`);
    }
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }

  // --- offline after one visit: the game starts, a level already reached plays, and the next
  // level's photos are there. The site is served with no-store, so that nothing but the
  // offline cache can answer once the network is off ---
  {
    const server = await serveFolder(siteDir);
    const address = `http://127.0.0.1:${server.address().port}/`;
    const context = await newContext();
    const { page, game, log } = await openPage(context, `${address}?seed=1`);
    await started(page);
    await game.idle();
    check(await toBoard(game) === 2, 'the first visit reaches the board of level 1');
    await page.evaluate(() => navigator.serviceWorker.ready);
    // The first visit's page is taken over by the offline cache as soon as it is in.
    await page.waitForFunction(() => Boolean(navigator.serviceWorker.controller), null, { timeout: 10000 });
    await solveOne(page, game);
    await page.evaluate(() => window.brivolan.persisted());
    // The next level's photos arrive in the background.
    const nextLevel = await until(page, async () => {
      const photos = await caches.open('brivolan-photos');
      const keys = (await photos.keys()).map((r) => new URL(r.url).pathname);
      return [1, 2, 3, 4, 5].every((s) => keys.some((k) => k.endsWith(`/content/level_1/image/${s}_h.jpg`)));
    }, 15000);
    check(nextLevel, 'once level 1 has started, the photos of level 2 are in the offline cache');
    // The files fetched after the first frame (the sounds) are in the offline cache too.
    const later = Object.keys(await page.evaluate(() => window.BRIVOLAN_LATER));
    const cachedLater = await page.evaluate(async (files) => {
      const cache = await caches.open(`brivolan-shell-${window.BRIVOLAN_VERSION}`);
      const out = [];
      for (const f of files) if (await cache.match(new URL(f, location.href))) out.push(f);
      return out;
    }, later);
    check(later.includes(soundFile('click')) && cachedLater.length === later.length,
      `the sounds are in the offline cache (${cachedLater.length} of ${JSON.stringify(later)})`);

    // The network off for the page and for the offline cache's worker alike: the server goes.
    await context.setOffline(true);
    await new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    });
    await page.reload().catch(() => null);
    await started(page).catch(() => {});
    check(await page.evaluate(() => Boolean(window.brivolan && window.brivolan.started())).catch(() => false),
      'offline, the game starts again');
    await game.idle();
    check(await toBoard(game) === 2, 'offline, level 1 opens');
    check(await solvedCount(game) === 1, 'with the word solved before going offline');
    await solveOne(page, game);
    await page.waitForTimeout(1000);
    await game.idle();
    check(await solvedCount(game) === 2, 'and a second word is solved offline');
    const shown = await page.evaluate(() => ({ failed: BrivolanWeb.failedImages(), notices: BrivolanWeb.noticesDrawn || 0 }));
    check(shown.failed.length === 0 && shown.notices === 0,
      `offline, the photo of the word set comes from the cache (${JSON.stringify(shown)})`);
    const sounds = await page.evaluate(async () => ({
      files: window.brivolan.laterFiles(),
      sizes: Object.fromEntries(Object.keys(window.BRIVOLAN_LATER)
        .map((f) => [f, window.Module.FS.stat(`/${f}`).size])),
      clips: await BrivolanWeb.clipStates(),
    }));
    const soundFiles = Object.keys(sounds.sizes);
    check(soundFiles.length > 0 && soundFiles.every((f) => sounds.files[f] === 'arrived' &&
      sounds.sizes[f] === fs.statSync(path.join(siteDir, f)).size),
    `offline, every sound is in the game's files, whole (${JSON.stringify(sounds.files)})`);
    const clips = Object.entries(sounds.clips);
    check(clips.some(([f]) => f === `/${soundFile('click')}`) && clips.every(([, state]) => state === 'decoded'),
      `offline, the sounds played are decoded (${JSON.stringify(sounds.clips)})`);
    await game.shot('app-01-offline-board.png');
    check(!log.some((l) => l.type === 'pageerror'), 'without a page error');
    await context.close();
  }

  // --- a new version arrives in the background and is used whole at the next start ---
  {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'brivolan-site-'));
    fs.cpSync(siteDir, copy, { recursive: true });
    const server = await serveFolder(copy);
    const address = `http://127.0.0.1:${server.address().port}/`;
    const context = await newContext();
    const { page, game } = await openPage(context, address);
    await started(page);
    await page.waitForFunction(() => Boolean(navigator.serviceWorker.controller), null, { timeout: 10000 });
    const build = () => page.evaluate(() => ({
      page: document.querySelector('meta[name=brivolan-build]') ? 'next' : 'first',
      script: window.BRIVOLAN_BUILD || 'first',
    }));
    // The next version: a page and a script that say so, and sw.js made again from the files.
    const index = path.join(copy, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="brivolan-build" content="next">'));
    fs.appendFileSync(path.join(copy, 'page.js'), "\nwindow.BRIVOLAN_BUILD = 'next';\n");
    execFileSync('python3', [path.join(root, 'web/precache.py'), copy]);

    await page.reload();
    await started(page);
    const during = await build();
    check(during.page === 'first' && during.script === 'first',
      `the start after the change still runs the version it had (${JSON.stringify(during)})`);
    const waiting = await until(page, async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      return Boolean(reg && reg.waiting);
    }, 15000);
    check(waiting, 'and fetches the new version in the background');
    // The next start in a second tab, while this one still plays the old version.
    const next = await openPage(context, address);
    await next.page.waitForFunction(() => document.querySelector('meta[name=brivolan-build]') &&
      window.brivolan && window.brivolan.started(), null, { timeout: 20000 }).catch(() => {});
    const fresh = await next.page.evaluate(() => ({
      page: document.querySelector('meta[name=brivolan-build]') ? 'next' : 'first',
      script: window.BRIVOLAN_BUILD || 'first',
    }));
    check(fresh.page === 'next' && fresh.script === 'next',
      `a start in a new tab runs the new version, page and script alike (${JSON.stringify(fresh)})`);
    const oldTab = await page.evaluate(() => fetch(`page.js?v=${window.BRIVOLAN_VERSION}`).then((r) => r.text()))
      .then((text) => (text.includes("BRIVOLAN_BUILD = 'next'") ? 'next' : 'first'), (e) => String(e));
    check(oldTab === 'first', `the tab still on the old version keeps getting the old version's files (${oldTab})`);
    await next.page.close();
    await page.reload();
    await page.waitForFunction(() => document.querySelector('meta[name=brivolan-build]') &&
      window.brivolan && window.brivolan.started(), null, { timeout: 20000 }).catch(() => {});
    const after = await build();
    check(after.page === 'next' && after.script === 'next',
      `the next start runs the new version, page and script alike (${JSON.stringify(after)})`);
    const versions = await page.evaluate(async () => ({
      page: window.BRIVOLAN_VERSION,
      cached: (await caches.keys()).filter((k) => k.startsWith('brivolan-shell-')),
    }));
    check(versions.cached.length <= 2 && versions.cached.includes(`brivolan-shell-${versions.page}`),
      `the new version's files are cached, the old one's at most for a page still on it (${JSON.stringify(versions)})`);
    await game.idle();
    check(await toStartScreen(game) === 3, 'and the new version plays');
    await context.close();
    server.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }

  // --- the loading bar runs over all bytes: with everything but game.wasm in, it shows their
  // share; a file that fails gets a message in the browser's language and a retry button ---
  {
    const sizes = Object.fromEntries(['game.js', 'game.wasm', 'game.data',
      ...fs.readdirSync(path.join(siteDir, 'fonts')).map((f) => `fonts/${f}`)]
      .map((f) => [f, fs.statSync(path.join(siteDir, f)).size]));
    const all = Object.values(sizes).reduce((a, b) => a + b, 0);
    let release;
    const gate = new Promise((resolve) => { release = resolve; });
    const context = await newContext({}, async (p, route) => {
      if (!p.endsWith('/game.wasm')) return false;
      await gate;
      await route.continue();
      return true;
    });
    const { page } = await openPage(context);
    const expected = 100 * 0.95 * (all - sizes['game.wasm']) / all;
    const held = await page.waitForFunction((want) => {
      const bar = document.getElementById('progress');
      return !bar.hidden && Math.abs(parseFloat(bar.firstElementChild.style.width) - want) <= 1.5;
    }, expected, { timeout: 10000 }).then(() => true, () => false);
    const width = await page.evaluate(() => document.getElementById('progress').firstElementChild.style.width);
    check(held, `with all but game.wasm in, the bar shows their share of all bytes (${width}, expected ${expected.toFixed(1)}%)`);
    await page.screenshot({ path: path.join(shotDir, 'app-02-loading.png') });
    release();
    await started(page);
    await page.waitForFunction(() => document.getElementById('progress').hidden, null, { timeout: 5000 })
      .then(() => check(true, 'the bar goes once the game has drawn its first frame'),
        () => check(false, 'the bar goes once the game has drawn its first frame'));
    await context.close();
  }
  const fontFile = `fonts/${fs.readdirSync(path.join(siteDir, 'fonts'))[0]}`;
  for (const [locale, file] of [['en-US', 'game.wasm'], ['fr-FR', 'game.data'], ['ru-RU', 'game.js'],
    ['es-ES', fontFile], ['pt-BR', 'game.wasm'], ['de-DE', 'game.data'], ['it-IT', 'game.js'], ['ja-JP', 'game.wasm']]) {
    let failOnce = true;
    const context = await newContext({ locale }, async (p, route) => {
      if (!p.endsWith(`/${file}`) || !failOnce) return false;
      failOnce = false;
      await route.abort('connectionreset');
      return true;
    });
    const { page, game, log } = await openPage(context);
    const shown = await page.waitForFunction(() => !document.getElementById('failure').hidden, null, { timeout: 10000 })
      .then(() => page.evaluate(() => {
        const f = document.getElementById('failure');
        return [f.querySelector('p').textContent, f.querySelector('button').textContent];
      }), () => null);
    const [message, caption] = LOAD_FAILED[locale];
    check(shown && shown[0] === message && shown[1] === caption,
      `${locale}: ${file} failing shows "${message}" and "${caption}" (${JSON.stringify(shown)})`);
    if (locale === 'fr-FR') await page.screenshot({ path: path.join(shotDir, 'app-03-load-failed.png') });
    if (shown) await page.click('#failure button');
    const ok = await started(page, 15000).then(() => true, () => false);
    await game.idle();
    check(ok && await game.scene() === 0 && await page.evaluate(() => document.getElementById('failure').hidden),
      `${locale}: the retry starts the game`);
    check(!log.some((l) => l.type === 'pageerror'), `${locale}: without a page error`);
    await context.close();
  }

  // --- a photo that cannot load: a message in its frame, the board playable, the photo there
  // once the network is back ---
  {
    const context = await newContext();
    const { page, game } = await openPage(context);
    await started(page);
    await game.idle();
    await toStartScreen(game);
    await game.tap('PLAY');
    await context.setOffline(true);
    await game.tap('level 1');
    if (button(await game.dump(), 'ok')) await game.tap('ok');
    await game.idle();
    const failed = await page.evaluate(() => ({ failed: BrivolanWeb.failedImages(), notices: BrivolanWeb.noticesDrawn || 0 }));
    check(failed.failed.some((u) => u.endsWith('content/level_0/image/1_h.jpg')) && failed.notices > 0,
      `offline, the photo's frame shows the message (${JSON.stringify(failed)})`);
    await game.shot('app-04-photo-offline.png');
    await solveOne(page, game);
    await page.waitForTimeout(1000);
    await game.idle();
    check(await solvedCount(game) === 1, 'and the board stays playable');
    await context.setOffline(false);
    const back = await page.waitForFunction(() => BrivolanWeb.failedImages().length === 0 &&
      [...BrivolanWeb.images.values()].some((e) => e.bitmap && e.url.endsWith('content/level_0/image/1_h.jpg')),
    null, { timeout: 10000 }).then(() => true, () => false);
    check(back, 'back online, the photo is fetched again and drawn');
    await game.shot('app-05-photo-back.png');
    await context.close();
  }

  // --- a sound that fails or arrives damaged: a log line, the game plays on (silent for that
  // sound), and it is fetched again once the browser is back online; one whose bytes are not
  // a sound stays silent with a log line ---
  {
    let broken = true;
    const [solve, coin, error] = [soundFile('solve'), soundFile('coin'), soundFile('error')];
    const context = await newContext({}, async (p, route) => {
      if (p.endsWith(`/${error}`)) {
        // Its size, but not a sound.
        const size = fs.statSync(path.join(siteDir, error)).size;
        await route.fulfill({ status: 200, contentType: 'audio/mpeg', body: Buffer.alloc(size, 0x55) });
        return true;
      }
      if (!broken) return false;
      if (p.endsWith(`/${solve}`)) {
        // Cut off: fewer bytes than the file has.
        await route.fulfill({ status: 200, contentType: 'audio/mpeg', body: Buffer.from('ID3\0\0\0') });
        return true;
      }
      if (p.endsWith(`/${coin}`)) {
        await route.abort('connectionreset');
        return true;
      }
      return false;
    });
    const { page, game, log } = await openPage(context);
    await started(page);
    await game.idle();
    const states = () => page.evaluate(() => window.brivolan.laterFiles());
    await until(page, () => !Object.values(window.brivolan.laterFiles()).includes('waiting'));
    const first = await states();
    const failedNow = Object.keys(first).filter((f) => first[f] === 'failed').sort();
    check(JSON.stringify(failedNow) === JSON.stringify([coin, solve]) &&
      Object.values(first).filter((v) => v === 'arrived').length === Object.keys(first).length - 2,
    `the cut-off and the failed sound are not taken, the others are (${JSON.stringify(first)})`);
    const warned = (f) => log.some((l) => l.type === 'warning' && l.text.includes(f));
    check(warned(solve) && warned(coin),
      `each gets a log line (${log.filter((l) => l.type === 'warning').map((l) => l.text).join(' | ')})`);
    check(await toBoard(game) === 2, 'the board opens without them');
    await solveOne(page, game);
    await page.waitForTimeout(1000);
    await game.idle();
    check(await solvedCount(game) === 1, 'and a word is solved, its sound silent');
    const size = await page.evaluate((f) => window.Module.FS.stat(`/${f}`).size, solve);
    check(size === 0, `the cut-off sound is not put in the game's files (${size} bytes)`);
    broken = false;
    await page.evaluate(() => window.dispatchEvent(new Event('online')));
    const back = await until(page, () => Object.values(window.brivolan.laterFiles()).every((v) => v === 'arrived'));
    const sizes = await page.evaluate((files) => files.map((f) => window.Module.FS.stat(`/${f}`).size), [solve, coin]);
    check(back && sizes[0] === fs.statSync(path.join(siteDir, solve)).size &&
      sizes[1] === fs.statSync(path.join(siteDir, coin)).size,
    `back online, both are fetched again, whole (${JSON.stringify(await states())}, ${sizes})`);
    const noise = await page.evaluate(async (f) => {
      BrivolanWeb.play(0, `/${f}`, (file) => window.Module.FS.readFile(file));
      return (await BrivolanWeb.clipStates())[`/${f}`];
    }, error);
    check(noise === 'failed' && log.some((l) => l.type === 'warning' && l.text.includes(`${error} could not be decoded`)),
      `a sound that does not decode stays silent, with a log line (${noise})`);
    check(!log.some((l) => l.type === 'pageerror'), `without a page error (${log.filter((l) => l.type === 'pageerror').map((l) => l.text)})`);
    await context.close();
  }

  // --- storage that cannot keep the progress: the game plays from memory and says so once ---
  const storageCases = [
    ['no IndexedDB', 'missing', () => {
      Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
    }],
    ['opening IndexedDB throws', 'blocked', () => {
      IDBFactory.prototype.open = function () {
        throw new DOMException('The user denied permission to access the database.', 'SecurityError');
      };
    }],
    ['every write over the quota', 'quota', () => {
      IDBObjectStore.prototype.put = function () {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    }],
  ];
  for (const [name, kind, breakStorage] of storageCases) {
    const context = await newContext();
    await context.addInitScript(breakStorage);
    const { page, game, log } = await openPage(context);
    const ok = await started(page).then(() => true, () => false);
    await game.idle();
    if (kind === 'quota') {
      // Writing comes with the first save: the language.
      await toStartScreen(game);
      await page.evaluate(() => window.brivolan.persisted());
    }
    const notice = await page.waitForSelector('#brivolan-notice p', { timeout: 5000 })
      .then((e) => e.textContent(), () => '');
    check(ok && notice === STORAGE_NOTICE, `${name}: the game starts and says "${notice}"`);
    check(await page.evaluate(() => window.brivolan.storageProblem()) === kind, `${name}: the store knows why (${kind})`);
    if (kind === 'blocked') await page.screenshot({ path: path.join(shotDir, 'app-06-storage-notice.png') });
    await page.click('#brivolan-notice button');
    check(await toBoard(game) === 2, `${name}: the board opens`);
    await solveOne(page, game);
    await page.waitForTimeout(1000);
    await game.idle();
    check(await solvedCount(game) === 1, `${name}: and plays from memory`);
    check(await page.locator('#brivolan-notice').count() === 0, `${name}: the message shows once`);
    check(await page.evaluate(() => document.getElementById('failure').hidden) &&
      !log.some((l) => l.type === 'pageerror' || l.text.startsWith('aborted')), `${name}: nothing aborts`);
    await context.close();
  }

  // --- the site's storage cleared mid-play: the next save writes the whole record again ---
  {
    const context = await newContext();
    const { page, game } = await openPage(context);
    await started(page);
    await game.idle();
    await toBoard(game);
    // A file the solve below leaves alone (as the purchases' list would be).
    await page.evaluate(() => {
      window.Module.FS.writeFile('/save/brivolan.purchases', 'test-transaction-1\n');
      BrivolanWeb.persist();
      return window.brivolan.persisted();
    });
    const cdp = await context.newCDPSession(page);
    await cdp.send('Storage.clearDataForOrigin', { origin: new URL(url).origin, storageTypes: 'indexeddb' });
    await page.waitForTimeout(300);
    await solveOne(page, game);
    await page.waitForTimeout(1000);
    await page.evaluate(() => window.brivolan.persisted());
    // Every file of the save folder is stored again, not only the ones the solve changed.
    const folders = await page.evaluate(() => new Promise((resolve) => {
      const local = window.Module.FS.readdir('/save').filter((n) => n !== '.' && n !== '..').map((n) => `/save/${n}`).sort();
      const open = indexedDB.open('/save');
      open.onsuccess = () => {
        const keys = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').getAllKeys();
        keys.onsuccess = () => { open.result.close(); resolve({ local, stored: keys.result.map(String).sort() }); };
      };
      open.onerror = () => resolve({ local, stored: [] });
    }));
    check(folders.local.includes('/save/brivolan.purchases') && JSON.stringify(folders.local) === JSON.stringify(folders.stored),
      `after storage was cleared, the next save stores the whole folder again (${JSON.stringify(folders)})`);
    await page.reload();
    await started(page);
    await game.idle();
    check(await game.scene() === 3, 'after storage was cleared and a word solved, a reload keeps the language');
    check(await toBoard(game) === 2 && await solvedCount(game) === 1, 'and the solved word');
    await context.close();
  }

  // --- a tab closed 50 ms after a solve keeps it ---
  {
    const context = await newContext();
    const { page, game } = await openPage(context);
    await started(page);
    await game.idle();
    await toBoard(game);
    await page.evaluate(() => window.brivolan.persisted());
    // The word's last tile, then the page closes 50 ms after the board counts the word.
    const entries = await game.dump();
    const tiles = entries.filter((e) => e.kind === 'button' && e.path.endsWith('Grid/TextTile'));
    const ids = words.map((w) => spell(w, tiles)).find(Boolean);
    for (const id of ids.slice(0, -1)) await game.tap(id);
    const last = await page.evaluate((w) => window.brivolan.locate(w), ids[ids.length - 1]);
    await page.touchscreen.tap(last.x + last.w / 2, last.y + last.h / 2);
    const counted = await until(page, () => {
      const line = window.brivolan.dump().split('\n').map((l) => l.split('\t')).find((f) => f[3] === 'LineProgress');
      return Boolean(line) && /(?:\\n|\n)1 of \d+$/.test(line[2]);
    }, 3000);
    await page.waitForTimeout(50);
    await page.close();
    check(counted, 'the board counted the word before the tab closed');
    const again = await openPage(context);
    await started(again.page);
    await again.game.idle();
    check(await toBoard(again.game) === 2 && await solvedCount(again.game) === 1,
      'a tab closed 50 ms after a solve keeps the word');
    await context.close();
  }

  // --- a solve stores its save and the save's backup together, once its frame is done ---
  {
    const context = await newContext();
    const { page, game } = await openPage(context);
    await started(page);
    await game.idle();
    await toBoard(game);
    await page.evaluate(() => window.brivolan.persisted());
    const before = await page.evaluate(() => BrivolanWeb.store.writes);
    await solveOne(page, game);
    await game.idle();
    await page.evaluate(() => window.brivolan.persisted());
    const stored = await page.evaluate(() => BrivolanWeb.store.writes) - before;
    check(stored === 1, `a solve stores the save and its backup in one transaction (${stored})`);
    await context.close();
  }

  // --- back on every screen of a page opened straight at its address (history length 1) ---
  const windowOpen = async (game, name) => (await game.dump()).some((e) => e.path.split('/').includes(name));
  const tapPath = async (g, p) => g.tap((await g.dump()).find((e) => e.kind === 'button' && e.path === p).id);
  const backCases = [
    // [screen, how to get there, true there, true after one back]
    ['the level selection', async (g) => { await toStartScreen(g); await g.tap('PLAY'); },
      async (g) => await g.scene() === 1, async (g) => await g.scene() === 3],
    ['the board', toBoard, async (g) => await g.scene() === 2, async (g) => await g.scene() === 1],
    ['the rules on the board', async (g) => {
      await toStartScreen(g);
      await g.tap('PLAY');
      await g.tap('level 1');
    }, async (g) => await windowOpen(g, 'RulesWindow'),
    async (g) => await g.scene() === 2 && !(await windowOpen(g, 'RulesWindow'))],
    ['the shop on the board', async (g) => { await toBoard(g); await tapPath(g, 'Coins'); },
      async (g) => await windowOpen(g, 'PurchaseWindow'),
      async (g) => await g.scene() === 2 && !(await windowOpen(g, 'PurchaseWindow'))],
    ['the photo on the board', async (g) => { await toBoard(g); await tapPath(g, 'OneImage'); },
      async (g) => await windowOpen(g, 'PanelBigImage'),
      async (g) => await g.scene() === 2 && !(await windowOpen(g, 'PanelBigImage'))],
    ['the export window on the start screen', async (g) => { await toStartScreen(g); await g.tap('Export progress'); },
      async (g) => (await g.dump()).some((e) => e.text === 'Code copied to the clipboard'),
      async (g) => await g.scene() === 3 && !(await g.dump()).some((e) => e.text === 'Code copied to the clipboard')],
  ];
  for (const [screen, reach, there, after] of backCases) {
    const context = await newContext({ acceptDownloads: true });
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(url).origin });
    const { page, game } = await openPage(context);
    await started(page);
    await game.idle();
    const length = await page.evaluate(() => history.length);
    await reach(game);
    await page.waitForTimeout(600);
    await game.idle();
    const before = await there(game);
    await page.goBack({ timeout: 3000 }).catch(() => null);
    await page.waitForTimeout(600);
    await game.idle();
    check(length === 1 && before && await after(game) && await page.evaluate(() => Boolean(window.brivolan)),
      `opened at its address (history length ${length}), back on ${screen} is the game's back key`);
    await context.close();
  }
  {
    // On the start screen back leaves: the page keeps no entry of its own there, so the
    // browser's back goes past it as it does for any page opened at its address.
    const context = await newContext();
    const { page, game } = await openPage(context);
    await started(page);
    await game.idle();
    await toStartScreen(game);
    await game.tap('PLAY');
    await page.goBack();
    await page.waitForTimeout(300);
    await game.idle();
    const state = await page.evaluate(() => ({
      scene: window.brivolan.command('scene').split('\n')[0],
      canGoBack: navigation.canGoBack,
      trapped: window.brivolan.trapped(),
    }));
    check(state.scene === '3' && !state.canGoBack && !state.trapped,
      `on the start screen the browser's back leaves the page (${JSON.stringify(state)})`);
    await context.close();
  }
  {
    // Escape there is the game's back key: it leaves too. A returning player's page opens on the
    // start screen and keeps no entry of its own there, so the window may close itself.
    const context = await newContext();
    const first = await openPage(context);
    await started(first.page);
    await first.game.idle();
    await toStartScreen(first.game);
    await first.page.evaluate(() => window.brivolan.persisted());
    await first.page.close();
    const { page, game } = await openPage(context);
    await started(page);
    await game.idle();
    const scene = await game.scene();
    const closed = page.waitForEvent('close', { timeout: 3000 }).then(() => true, () => false);
    await page.keyboard.press('Escape');
    check(scene === 3 && await closed, `Escape on the start screen closes the page opened at its address (scene ${scene})`);
    await context.close();
  }

  // --- log lines at their own level ---
  {
    const context = await newContext();
    const { page, game, log } = await openPage(context);
    await started(page);
    await game.idle();
    await toBoard(game);
    await page.waitForTimeout(1500);
    const gameLine = (l) => /^(test store|test ads)/.test(l.text);
    const lines = log.filter(gameLine);
    check(lines.length > 0 && lines.every((l) => l.type === 'info'),
      `the game's info lines reach the console as info (${[...new Set(lines.map((l) => l.type))].join(', ')})`);
    check(!log.some((l) => l.type === 'warning'), `no warnings (${log.filter((l) => l.type === 'warning').map((l) => l.text).join(' | ')})`);
    await context.close();
  }
} catch (e) {
  if (!failures.length) failures.push(String(e));
  console.log(`FAIL  ${e.stack || e}`);
} finally {
  await browser.close();
}
console.log(`${passedCount()} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);

// A static server of `folder` on a free port of 127.0.0.1 that lets nothing be kept in the
// browser's HTTP cache: for a site that the test changes, or one that must come from the
// offline cache alone.
function serveFolder(folder) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.jpg': 'image/jpeg',
    '.webp': 'image/webp', '.woff2': 'font/woff2', '.json': 'application/json' };
  const server = http.createServer((req, res) => {
    let p = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (p.endsWith('/')) p += 'index.html';
    const file = path.join(folder, path.normalize(p).replace(/^(\.\.[/\\])+/, ''));
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404);
        res.end('missing');
        return;
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}
