// Keeps the game playable offline. The build writes the list of the site's files into this
// file (web/precache.py): the app shell (page, program, package, fonts, manifest, icons), each
// with its SHA-256, and the photos with theirs. A new build is a new version of this file, which
// the browser fetches in the background; it installs beside the running one and takes over at
// the next start, so that one start never mixes the files of two versions.
'use strict';

const VERSION = '/*VERSION*/';
const SHELL = /*SHELL*/[];   // [[path, sha256]]: fetched and checked at install
const PHOTOS = /*PHOTOS*/{}; // {path: sha256}: each cached when first shown
const SHELL_CACHE = `brivolan-shell-${VERSION}`;
const PHOTO_CACHE = 'brivolan-photos';
const SHELL_PATHS = new Map(SHELL);
const scope = new URL(self.registration.scope);

const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');
async function sha256(buffer) {
  return hex(await crypto.subtle.digest('SHA-256', buffer));
}

// A response whose bytes are the file the list names; a copy from the browser's HTTP cache
// that is not gets fetched again from the server, and a second miss fails the install (the
// server is between two versions: the next start tries again).
async function fetchChecked(path, hash) {
  const url = new URL(path, scope);
  for (const mode of ['default', 'reload']) {
    const resp = await fetch(url, { cache: mode });
    if (!resp.ok) throw new Error(`${path}: HTTP ${resp.status}`);
    const body = await resp.arrayBuffer();
    if (await sha256(body) === hash) {
      const headers = { 'Content-Type': resp.headers.get('Content-Type') || 'application/octet-stream' };
      return new Response(body, { headers });
    }
  }
  throw new Error(`${path} is not the file of version ${VERSION}`);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(SHELL_CACHE);
    for (const [path, hash] of SHELL) {
      // What the page put there from its own first load is kept when it is this version's.
      const have = await cache.match(new URL(path, scope));
      if (have && await sha256(await have.arrayBuffer()) === hash) continue;
      await cache.put(new URL(path, scope), await fetchChecked(path, hash));
    }
    // The first version takes over at once (there is no other to mix with); a later one waits
    // for the page to hand over at its next start.
    if (!self.registration.active) self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    // The version before stays for a page that started on it (its later requests name it);
    // older ones go.
    const shells = (await caches.keys()).filter((n) => n.startsWith('brivolan-shell-') && n !== SHELL_CACHE);
    for (const name of shells.slice(0, -1)) await caches.delete(name);
    // Photos of other versions go; those unchanged stay.
    const photos = await caches.open(PHOTO_CACHE);
    for (const request of await photos.keys()) {
      if (!(await isCurrentPhoto(request.url))) await photos.delete(request);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  const message = event.data || {};
  if (message.type === 'take-over') {
    self.skipWaiting();
  } else if (message.type === 'version' && event.ports[0]) {
    event.ports[0].postMessage(VERSION);
  } else if (message.type === 'prefetch-level' && Number.isInteger(message.level)) {
    event.waitUntil(prefetchLevel(message.level, Number(message.after) || 1));
  }
});

// A photo is kept under its path and its hash, so that a changed photo is a new entry.
function photoKey(path) {
  const hash = PHOTOS[path];
  return hash ? new URL(`${path}?v=${hash.slice(0, 16)}`, scope).href : '';
}
async function isCurrentPhoto(url) {
  const u = new URL(url);
  const path = decodeURIComponent(u.pathname.slice(scope.pathname.length));
  return photoKey(path) === u.href;
}

async function cachedPhoto(path) {
  const key = photoKey(path);
  const photos = await caches.open(PHOTO_CACHE);
  const hit = await photos.match(key);
  if (hit) return hit;
  const resp = await fetch(new URL(path, scope));
  if (resp.ok) await photos.put(key, resp.clone());
  return resp;
}

// The photos of the next level, and those of this level after the word set `after` when it is
// past its first, fetched one after another in the background.
async function prefetchLevel(level, after) {
  const wanted = Object.keys(PHOTOS).filter((p) => {
    const m = /^content\/level_(\d+)\/image\/(\d+)_/.exec(p);
    if (!m) return false;
    const [l, s] = [Number(m[1]), Number(m[2])];
    return l === level + 1 || (l === level && after > 1 && s > after);
  });
  for (const path of wanted) {
    try {
      await cachedPhoto(path);
    } catch (e) {
      return;  // offline again: what is missing comes when it is shown
    }
  }
}

// A start while a new version waits: the new version takes over first, and the start goes to
// it (the same address again), so that every file of this start comes from the new version.
async function handOver(request) {
  const next = self.registration.waiting;
  if (next) {
    await new Promise((resolve) => {
      const done = () => {
        if (next.state === 'activated' || next.state === 'redundant') resolve();
      };
      next.addEventListener('statechange', done);
      next.postMessage({ type: 'take-over' });
      setTimeout(resolve, 3000);
      done();
    });
  }
  if (next && next.state === 'activated') return Response.redirect(request.url, 302);
  const cache = await caches.open(SHELL_CACHE);
  return (await cache.match(new URL('index.html', scope))) || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let path = decodeURIComponent(url.pathname.slice(scope.pathname.length));
  if (request.mode === 'navigate' && (path === '' || path === 'index.html')) path = 'index.html';
  if (request.mode === 'navigate' && path === 'index.html' && self.registration.waiting) {
    event.respondWith(handOver(request));
  } else if (SHELL_PATHS.has(path)) {
    // A file asked for as another version's comes from that version's cache while it is kept.
    const version = url.searchParams.get('v') || VERSION;
    event.respondWith((async () => {
      const name = `brivolan-shell-${version}`;
      const cache = await caches.has(name) ? await caches.open(name) : await caches.open(SHELL_CACHE);
      const hit = await cache.match(new URL(path, scope));
      return hit || fetch(request);
    })());
  } else if (PHOTOS[path]) {
    event.respondWith(cachedPhoto(path));
  }
});
