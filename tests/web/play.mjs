// A phone-sized headless Chromium plays the web build from a fresh profile: the language, the
// start screen, level 1 and its first word set, solved by touching the letter tiles where they
// are drawn. Then the page is reloaded and the progress must still be there. It also checks
// that photos arrive one word set at a time and the level pictures as they come into view,
// that nothing is fetched from outside 127.0.0.1, that the back navigation is the back key,
// that the progress moves out and back in as a code (download, clipboard, selectable box, paste
// box, file picker), the size of the first load and that its preloads are used, and that a
// photo too large to decode is refused.
// usage: node play.mjs URL SITE_DIR SHOT_DIR WORD_LIST   (BRIVOLAN_NPM_DIR, CHROMIUM in env)
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {
  button, launchChromium, makeGame as makeGameDriver, makeReport, PHONE, progressLine, spell,
} from './lib.mjs';

const [url, siteDir, shotDir, wordListFile] = process.argv.slice(2);
const require = createRequire(path.join(process.env.BRIVOLAN_NPM_DIR, 'package.json'));
const { chromium } = require('playwright-core');

const FIRST_LOAD_LIMIT = 1.5 * 1024 * 1024;  // gzipped bytes before the first photo
const { check, fatal, failures, passedCount } = makeReport();
const browser = await launchChromium(chromium);
const phone = PHONE;
const context = await browser.newContext({ ...phone, acceptDownloads: true });
await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(url).origin });

// Every request must stay on this machine; the order of requests tells what was loaded when.
const requests = [];
const outside = [];
await context.route('**/*', (route) => {
  const u = new URL(route.request().url());
  if (u.hostname !== '127.0.0.1' && u.protocol !== 'data:' && u.protocol !== 'blob:') {
    outside.push(u.href);
    return route.abort();
  }
  requests.push(u.pathname);
  return route.continue();
});

const page = await context.newPage();
const problems = [];
page.on('console', (m) => {
  if (m.type() === 'error') problems.push(m.text());
});
page.on('pageerror', (e) => problems.push(String(e)));

const makeGame = (page) => makeGameDriver(page, { fatal, check, shotDir });
const game = makeGame(page);

async function openLevelOne(game) {
  let scene = await game.scene();
  if (scene === 0) {
    const entries = await game.dump();
    if (button(entries, 'English')) await game.tap('English');
    scene = await game.scene();
  }
  check(scene === 3, `the start screen follows the language screen (scene ${scene})`);
  await game.tap('PLAY');
  check(await game.scene() === 1, 'PLAY opens the level selection');
  return game.dump();
}

try {
  fs.mkdirSync(shotDir, { recursive: true });
  const started = Date.now();
  await page.goto(`${url}?seed=1`);
  await page.waitForFunction(() => window.brivolan && window.brivolan.started(), null, { timeout: 20000 });
  await game.idle();
  console.log(`      first frame after ${Date.now() - started} ms`);
  check(await page.evaluate(() => document.fonts.check('40px BrivolanTitle') &&
      document.fonts.check('40px BrivolanBody') && document.fonts.check('40px BrivolanTile')),
  'the game fonts are loaded before the game starts');

  // --- a fresh profile: the language list, then the start screen ---
  const first = await game.dump();
  check(await game.scene() === 0 && Boolean(button(first, 'English')),
    'a fresh profile starts on the language list');
  await game.shot('01-language.png');
  const levels = await openLevelOne(game);
  await game.shot('02-levels.png');
  // The level pictures are fetched as they come into view: those of the first rows at once,
  // the last level's once the list is scrolled down to it.
  const pictures = () => [...new Set(requests.filter((r) => /\/content\/level_\d+\/button\./.test(r)))];
  const inView = pictures().length;
  check(inView > 0 && inView < 21 && !pictures().some((r) => r.includes('/level_20/')),
    `the level selection fetches the pictures in view only (${inView} of 21)`);
  await page.mouse.move(195, 500);
  for (let i = 0; i < 8; i++) await page.mouse.wheel(0, 600);
  await page.waitForTimeout(800);
  await game.idle();
  check(pictures().some((r) => r.includes('/level_20/')),
    `scrolling down fetches the last level's picture (${pictures().length} of 21)`);
  for (let i = 0; i < 10; i++) await page.mouse.wheel(0, -800);
  await page.waitForTimeout(800);
  await game.idle();
  check(levels.some((e) => e.kind.startsWith('slider=0/')), 'level 1 starts with no word set solved');

  // --- level 1, word set 1 ---
  await game.tap('level 1');
  check(await game.scene() === 2, 'the level button opens the board');
  await game.idle();
  check(requests.some((r) => r.endsWith('/content/level_0/image/1_h.jpg')), 'the photo of word set 1 is fetched');
  check(!requests.some((r) => /\/content\/level_0\/image\/[2-5]_h\./.test(r)),
    'the other photos of the level are not fetched yet');
  if (button(await game.dump(), 'ok')) {
    await game.shot('03-rules.png');
    await game.tap('ok');
  }
  await game.shot('04-board.png');

  const words = fs.readFileSync(wordListFile, 'utf8').trim().split(',').filter((w) => w.length > 0);
  for (let i = 0; i < words.length; i++) {
    const entries = await game.dump();
    const tiles = entries.filter((e) => e.kind === 'button' && e.path.endsWith('Grid/TextTile'));
    const ids = spell(words[i], tiles);
    if (!ids) fatal(`the word ${words[i]} can be spelled with the tiles on the board`);
    for (const id of ids) await game.tap(id);
    // The solve plays before the board takes presses again, and before a due interstitial,
    // which then covers the board until closed.
    await page.waitForTimeout(1000);
    await game.idle();
    if ((await game.dump()).some((e) => e.path.startsWith('TestAdsService/TestAdOverlay'))) {
      await game.waitFor((e) => Boolean(button(e, 'CLOSE')), 'the interstitial can be closed', 10000);
      await game.tap('CLOSE');
    }
    if (i === 0) await game.checkPartialRepaints('a word solved');
    if (i === words.length - 1) {
      await game.shot('05-last-word.png');
      break;
    }
    const after = await game.dump();
    check(progressLine(after).includes(`${i + 1} of ${words.length}`),
      `solving ${words[i]} counts ${i + 1} of ${words.length} (${JSON.stringify(progressLine(after))})`);
  }
  const clips = await page.evaluate(() => Promise.all([...BrivolanWeb.clips.values()])
    .then((buffers) => buffers.filter((b) => b.duration > 0).length, () => -1));
  check(clips > 0, `the tile sound is played through Web Audio (${clips} clips decoded)`);
  // The board moves on to word set 2 by itself.
  const next = await game.waitFor((e) => progressLine(e).startsWith('solved 1 '),
    'after the last word the board shows word set 2');
  check(Boolean(next), 'the first word set of level 1 is played to its end');
  await game.idle();
  check(requests.some((r) => r.endsWith('/content/level_0/image/2_h.jpg')), 'the photo of word set 2 is fetched then');
  await game.shot('06-word-set-2.png');

  // --- the save survives a reload ---
  await page.evaluate(() => window.brivolan.persisted());
  check(await page.evaluate(() => window.brivolan.syncs()) > 0, 'the save was written to the browser storage');
  await page.reload();
  await page.waitForFunction(() => window.brivolan && window.brivolan.started(), null, { timeout: 20000 });
  await game.idle();
  const levelsAgain = await openLevelOne(game);
  check(levelsAgain.some((e) => e.kind === 'slider=1/5'), 'after a reload level 1 shows one word set solved');
  await game.shot('07-levels-after-reload.png');
  const view = await page.evaluate(() => window.brivolan.locate('level 1'));
  for (let i = 0; i < 6; i++) {
    await page.mouse.move(view.x + view.w / 2, view.y + view.h / 2);
    await page.mouse.wheel(0, i < 4 ? 120 : -70);
    await page.waitForTimeout(60);
  }
  await game.checkPartialRepaints('the level selection scrolled');

  // --- the browser's back navigation is the back key: one scene down, from the level
  // selection to the language scene, which passes on to the start screen ---
  await page.goBack();
  await game.idle();
  const backTo = await game.scene();
  check(backTo === 3, `the browser back leaves the level selection for the start screen (scene ${backTo})`);
  check(page.url().startsWith(url) && await page.evaluate(() => window.brivolan.started()),
    'and the page stays');
  await game.tap('PLAY');
  await game.tap('level 1');
  const board = await game.dump();
  check(progressLine(board).startsWith('solved 1 '),
    `after a reload the board continues with word set 2 (${JSON.stringify(progressLine(board))})`);
  await game.shot('08-board-after-reload.png');

  // --- the progress as a code: out through a download, the clipboard and a box where it can
  // be selected; back in through the paste box and the file picker ---
  await page.goBack();
  await game.idle();
  await page.goBack();
  await game.idle();
  check(await game.scene() === 3, 'two steps back from the board reach the start screen');

  // --- the credits: the same list as on the desktop, read from the packed content ---
  await game.tap('Credits');
  const credits = (await game.dump()).filter((e) => e.path === 'Windows/CreditsWindow/Card/List/Entries/Entry/Heading');
  const creditsFile = fs.readFileSync(path.join(siteDir, '..', 'content', 'credits.txt'), 'utf8');
  const creditBlocks = creditsFile.split('\n\n').filter((b) => b.trim()).length;
  check(credits.length === creditBlocks && credits.length > 105 &&
    credits.some((e) => e.text === 'Photo: level 21, word set 5'),
  `the credits window lists every credit of the packed content (${credits.length} of ${creditBlocks})`);
  await game.shot('08-credits.png');
  await game.tap('ok');
  await page.waitForTimeout(400);
  await game.idle();
  check(!(await game.dump()).some((e) => e.path.startsWith('Windows/CreditsWindow')), 'its ok closes it');
  const downloaded = page.waitForEvent('download', { timeout: 8000 });
  await game.tap('Export progress');
  const download = await downloaded;
  const fileCode = fs.readFileSync(await download.path(), 'utf8').trim();
  check(download.suggestedFilename() === 'brivolan-progress.txt' && fileCode.startsWith('BRV1-'),
    `the export downloads brivolan-progress.txt with the code (${download.suggestedFilename()})`);
  await game.waitFor((e) => e.some((x) => x.text === 'Code copied to the clipboard'),
    'the export says the code is on the clipboard');
  check(await page.evaluate(() => navigator.clipboard.readText()) === fileCode,
    'the clipboard holds the same code');
  const box = await page.evaluate(() => {
    const t = document.getElementById('brivolan-text');
    if (!t || t.hidden) return null;
    const r = t.getBoundingClientRect();
    return { value: t.value, readOnly: t.readOnly, x: r.x, y: r.y, w: r.width, h: r.height };
  });
  const codeArea = await page.evaluate(() => window.brivolan.locate('ok'));
  check(box && box.value === fileCode && box.readOnly && box.w > 200 && box.h > 30 &&
    codeArea && box.y + box.h < codeArea.y,
  `the code shows in a read-only, selectable box above the dialog's button (${JSON.stringify(box)})`);
  await game.shot('08a-export.png');
  await game.tap('ok');
  check(await page.evaluate(() => !document.getElementById('brivolan-text')),
    'closing the export takes the box away');

  await game.tap('Import progress');
  check(await page.evaluate(() => Boolean(document.querySelector('#brivolan-paste textarea'))),
    'the import opens the page\'s paste box');
  await page.screenshot({ path: path.join(shotDir, '08b-paste-box.png') });
  await page.fill('#brivolan-paste textarea', `${fileCode.slice(0, 20)}x${fileCode.slice(21)}`);
  await page.click('#brivolan-paste button.ok');
  await game.idle();
  await game.waitFor((e) => e.some((x) => x.text === 'This code is damaged. Nothing was changed.'),
    'a damaged pasted code is refused with the damaged message');
  await game.tap('ok');
  await page.waitForTimeout(400);
  await game.idle();
  await game.tap('Import progress');
  await page.setInputFiles('#brivolan-paste input[type=file]',
    { name: 'brivolan-progress.txt', mimeType: 'text/plain', buffer: Buffer.from(`${fileCode}\n`) });
  const confirmation = await game.waitFor(
    (e) => e.some((x) => x.text.startsWith('This code holds') && x.text.includes('Coins — ')),
    'a picked file shows what its code holds');
  check(Boolean(confirmation) && !(await page.evaluate(() => document.getElementById('brivolan-paste'))),
    'and the paste box goes');
  await game.shot('08c-import-confirmation.png');
  await game.tap('ok');
  await page.waitForTimeout(400);
  await game.idle();
  await game.waitFor((e) => e.some((x) => x.text === 'Progress imported!'), 'confirming imports the code');
  check(await page.evaluate(() =>
    window.Module.FS.analyzePath('/save/brivolan-before-import.kelmorgame').exists),
  'the replaced record is kept as brivolan-before-import.kelmorgame');
  await game.tap('ok');
  await page.waitForTimeout(400);
  await game.idle();
  check(await game.scene() === 3, `after the import the game comes back to the start screen (${await game.scene()})`);
  await game.tap('PLAY');
  check((await game.dump()).some((e) => e.kind === 'slider=1/5'),
    'the imported record is the one exported: level 1 shows one word set solved');

  // --- what was fetched ---
  check(outside.length === 0, `no request leaves 127.0.0.1 (${outside.join(', ')})`);
  // The page preloads the program, its package and the fonts; the loads that follow must take
  // the preloaded answers instead of fetching again (one request each in the first visit).
  const firstVisit = requests.slice(0, requests.indexOf('/', 1) < 0 ? requests.length : requests.indexOf('/', 1));
  const preloaded = firstVisit.filter((r) => /^\/(game\.wasm|game\.data|fonts\/.*)$/.test(r));
  check(preloaded.length >= 3 && preloaded.length === new Set(preloaded).size,
    `the preloaded files are fetched once each (${preloaded.join(' ')})`);
  const firstPhoto = requests.findIndex((r) => /\/content\/.*\/image\//.test(r));
  const before = [...new Set(requests.slice(0, firstPhoto < 0 ? requests.length : firstPhoto))];
  let gz = 0, raw = 0;
  for (const r of before) {
    let file = path.join(siteDir, decodeURIComponent(r));
    if (r.endsWith('/')) file = path.join(file, 'index.html');
    if (!fs.existsSync(file)) continue;
    const bytes = fs.readFileSync(file);
    raw += bytes.length;
    gz += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`      first load: ${before.length} files, ${raw} bytes, ${gz} bytes gzip -9`);
  console.log(`      files: ${before.join(' ')}`);
  check(gz < FIRST_LOAD_LIMIT, `the first load is under 1.5 MB gzipped (${(gz / 1048576).toFixed(2)} MB)`);
  // Game log lines reach the console at their own level: the damaged code pasted above is the
  // one error expected.
  const expected = (p) => p.includes('progress code refused: checksum mismatch');
  check(problems.some(expected), 'the refused progress code is logged as an error');
  const unexpected = problems.filter((p) => !expected(p));
  check(unexpected.length === 0, `no other errors in the page's console (${unexpected.join(' | ')})`);

  // --- a slow photo shows the progress bar; a missing one leaves the board without it ---
  const slow = await browser.newContext(phone);
  let release;
  const gate = new Promise((resolve) => { release = resolve; });
  await slow.route('**/*', async (route) => {
    const u = new URL(route.request().url());
    if (u.hostname !== '127.0.0.1') {
      outside.push(u.href);
      return route.abort();
    }
    if (u.pathname.endsWith('/content/level_0/image/1_h.jpg')) {
      await gate;
      return route.fulfill({ status: 404, body: 'missing' });
    }
    return route.continue();
  });
  const page2 = await slow.newPage();
  const logged = [];
  page2.on('console', (m) => logged.push(m.text()));
  page2.on('pageerror', (e) => logged.push(`page error: ${e}`));
  const game2 = makeGame(page2);
  await page2.goto(`${url}?seed=1`);
  await page2.waitForFunction(() => window.brivolan && window.brivolan.started(), null, { timeout: 20000 });
  await game2.idle();
  await openLevelOne(game2);
  const levelButton = await page2.evaluate(() => window.brivolan.locate('level 1'));
  await page2.touchscreen.tap(levelButton.x + levelButton.w / 2, levelButton.y + levelButton.h / 2);
  await page2.waitForFunction(() => !document.getElementById('progress').hidden, null, { timeout: 5000 })
    .then(() => check(true, 'while a photo is on its way the progress bar shows'))
    .catch(() => check(false, 'while a photo is on its way the progress bar shows'));
  await page2.screenshot({ path: path.join(shotDir, '09-photo-loading.png') });
  release();
  await game2.idle();
  check(await page2.evaluate(() => document.getElementById('progress').hidden), 'the bar goes once the photo is settled');
  check(logged.some((l) => l.includes('photo could not be loaded: content/level_0/image/1_h.jpg')),
    'a missing photo is logged with its address');
  const board2 = await game2.dump();
  check(await game2.scene() === 2 && board2.some((e) => e.path.endsWith('Grid/TextTile')),
    'and the board goes on without it');
  check(!logged.some((l) => l.startsWith('page error')), 'without a page error');
  await game2.shot('10-photo-missing.png');
  await slow.close();

  // --- a photo whose header claims 30000 x 30000 is refused before the browser decodes it ---
  const jpeg = Buffer.from(fs.readFileSync(path.join(siteDir, 'content/level_0/image/1_h.jpg')));
  for (let at = 2; at + 4 <= jpeg.length && jpeg[at] === 0xFF; at += 2 + jpeg.readUInt16BE(at + 2)) {
    if (jpeg[at + 1] >= 0xC0 && jpeg[at + 1] <= 0xC3) {
      jpeg.writeUInt16BE(30000, at + 5);
      jpeg.writeUInt16BE(30000, at + 7);
      break;
    }
  }
  const huge = await browser.newContext(phone);
  await huge.route('**/*', (route) => {
    const u = new URL(route.request().url());
    if (u.hostname !== '127.0.0.1') {
      outside.push(u.href);
      return route.abort();
    }
    if (u.pathname.endsWith('/content/level_0/image/1_h.jpg')) {
      return route.fulfill({ status: 200, contentType: 'image/jpeg', body: jpeg });
    }
    return route.continue();
  });
  const page3 = await huge.newPage();
  const logged3 = [];
  page3.on('console', (m) => logged3.push(m.text()));
  page3.on('pageerror', (e) => logged3.push(`page error: ${e}`));
  const game3 = makeGame(page3);
  await page3.goto(`${url}?seed=1`);
  await page3.waitForFunction(() => window.brivolan && window.brivolan.started(), null, { timeout: 20000 });
  await game3.idle();
  await openLevelOne(game3);
  const levelButton3 = await page3.evaluate(() => window.brivolan.locate('level 1'));
  await page3.touchscreen.tap(levelButton3.x + levelButton3.w / 2, levelButton3.y + levelButton3.h / 2);
  await game3.idle();
  check(logged3.some((l) => l.includes('30000x30000 is larger than 4096x4096')),
    'a photo claiming 30000 x 30000 is refused by its size');
  check(logged3.some((l) => l.includes('photo could not be loaded: content/level_0/image/1_h.jpg')),
    'and logged with its address');
  const board3 = await game3.dump();
  check(await game3.scene() === 2 && board3.some((e) => e.path.endsWith('Grid/TextTile')),
    'and the board goes on without it');
  check(!logged3.some((l) => l.startsWith('page error')), 'without a page error');
  await huge.close();
} catch (e) {
  if (!failures.length) failures.push(String(e));
  console.log(`FAIL  ${e.stack || e}`);
} finally {
  await browser.close();
}
console.log(`${passedCount()} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
