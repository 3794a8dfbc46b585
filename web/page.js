// The page around the game: loads the game's files with one progress bar over all of their
// bytes (and a message with a retry button when one cannot be had), reads the save folder in
// before the game starts, keeps the site for offline play (sw.js), turns the browser's back
// navigation into the back key, goes full screen on the first touch, offers the paste box and
// file picker through which a progress code comes in, and a few hooks to the browser tests
// (window.brivolan).
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const progress = document.getElementById('progress');
  const failure = document.getElementById('failure');

  // --- what the page says itself, in the game's seven languages ---
  const TEXTS = {
    en: {
      loadFailed: 'The game could not be loaded. Check the connection and try again.',
      retry: 'Try again',
      stopped: 'The game stopped unexpectedly.',
      reload: 'Reload',
      storage: 'This browser mode cannot keep your progress. You can play, but your progress is lost when the page closes.',
      ok: 'OK',
      photo: 'No connection.\nThe photo appears as soon as you are back online.',
    },
    fr: {
      loadFailed: 'Le jeu n\u2019a pas pu être chargé. Vérifiez la connexion et réessayez.',
      retry: 'Réessayer',
      stopped: 'Le jeu s\u2019est arrêté de manière inattendue.',
      reload: 'Recharger',
      storage: 'Ce mode du navigateur ne peut pas conserver votre progression. Vous pouvez jouer, mais elle sera perdue à la fermeture de la page.',
      ok: 'OK',
      photo: 'Pas de connexion.\nLa photo s\u2019affichera dès le retour du réseau.',
    },
    ru: {
      loadFailed: 'Не удалось загрузить игру. Проверьте подключение и попробуйте ещё раз.',
      retry: 'Повторить',
      stopped: 'Игра неожиданно остановилась.',
      reload: 'Перезагрузить',
      storage: 'В этом режиме браузера прогресс не сохраняется. Играть можно, но после закрытия страницы прогресс будет потерян.',
      ok: 'OK',
      photo: 'Нет подключения.\nФото появится, как только сеть вернётся.',
    },
    es: {
      loadFailed: 'No se pudo cargar el juego. Comprueba la conexión e inténtalo de nuevo.',
      retry: 'Reintentar',
      stopped: 'El juego se detuvo inesperadamente.',
      reload: 'Recargar',
      storage: 'Este modo del navegador no puede guardar tu progreso. Puedes jugar, pero se perderá al cerrar la página.',
      ok: 'Aceptar',
      photo: 'Sin conexión.\nLa foto aparecerá en cuanto vuelva la red.',
    },
    pt: {
      loadFailed: 'Não foi possível carregar o jogo. Verifique a conexão e tente novamente.',
      retry: 'Tentar novamente',
      stopped: 'O jogo parou inesperadamente.',
      reload: 'Recarregar',
      storage: 'Este modo do navegador não consegue salvar seu progresso. Você pode jogar, mas o progresso será perdido ao fechar a página.',
      ok: 'OK',
      photo: 'Sem conexão.\nA foto aparecerá assim que a rede voltar.',
    },
    de: {
      loadFailed: 'Das Spiel konnte nicht geladen werden. Prüfe die Verbindung und versuche es erneut.',
      retry: 'Erneut versuchen',
      stopped: 'Das Spiel wurde unerwartet beendet.',
      reload: 'Neu laden',
      storage: 'In diesem Browsermodus kann dein Fortschritt nicht gespeichert werden. Du kannst spielen, aber der Fortschritt geht beim Schließen der Seite verloren.',
      ok: 'OK',
      photo: 'Keine Verbindung.\nDas Foto erscheint, sobald das Netz wieder da ist.',
    },
    it: {
      loadFailed: 'Impossibile caricare il gioco. Controlla la connessione e riprova.',
      retry: 'Riprova',
      stopped: 'Il gioco si è interrotto inaspettatamente.',
      reload: 'Ricarica',
      storage: 'In questa modalità del browser i tuoi progressi non possono essere salvati. Puoi giocare, ma andranno persi alla chiusura della pagina.',
      ok: 'OK',
      photo: 'Nessuna connessione.\nLa foto apparirà appena torna la rete.',
    },
  };
  // The game's language indexes, in its order.
  const GAME_LANGUAGES = ['en', 'fr', 'ru', 'es', 'pt', 'de', 'it'];

  // The game's language once the player has one, else the browser's first of the seven.
  function language() {
    const M = window.Module;
    if (M && M.calledRun && M._brivolan_language) {
      const index = M._brivolan_language();
      if (index >= 0 && index < GAME_LANGUAGES.length) return GAME_LANGUAGES[index];
    }
    for (const tag of navigator.languages || [navigator.language || '']) {
      const code = String(tag).toLowerCase().slice(0, 2);
      if (TEXTS[code]) return code;
    }
    return 'en';
  }
  const say = (key) => (TEXTS[language()] || TEXTS.en)[key];

  // --- the progress bar: every byte of the first load, then the last step to the first frame ---
  const DOWNLOAD_SHARE = 0.95;
  function setProgress(fraction) {
    if (!progress) return;
    progress.hidden = fraction >= 1;
    const percent = Math.round(100 * Math.max(0.02, Math.min(1, fraction)));
    progress.firstElementChild.style.width = `${percent}%`;
    progress.setAttribute('aria-valuenow', String(percent));
  }

  function showFailure(message, caption, action) {
    failure.textContent = '';
    const text = document.createElement('p');
    text.textContent = message;
    failure.appendChild(text);
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = caption;
    b.addEventListener('click', () => {
      failure.hidden = true;
      action();
    });
    failure.appendChild(b);
    failure.lang = language();
    failure.hidden = false;
  }

  // The files of the first load: the program, its package and the fonts. Their sizes come
  // from the build (window.BRIVOLAN_LOAD); a file the build did not size counts by its
  // Content-Length, or by what has arrived.
  const sizes = window.BRIVOLAN_LOAD || {};
  const fonts = window.BRIVOLAN_FONTS || [];
  const files = ['game.js', 'game.wasm', 'game.data', ...fonts.map((f) => f.url)];
  const arrived = new Map();  // url -> bytes so far
  const total = new Map();    // url -> bytes expected
  const loaded = new Map();   // url -> ArrayBuffer
  for (const url of files) total.set(url, Number(sizes[url]) || 0);

  function showDownload() {
    let got = 0, expected = 0;
    for (const url of files) {
      const a = arrived.get(url) || 0;
      got += a;
      expected += Math.max(total.get(url) || 0, a);
    }
    setProgress(expected > 0 ? DOWNLOAD_SHARE * got / expected : 0);
  }

  // The version of this page (from the build): each file is asked for as that version's, so
  // that the offline cache answers one start with the files of one version.
  const VERSION = window.BRIVOLAN_VERSION || '';
  const versioned = (url) => (VERSION ? `${url}?v=${VERSION}` : url);

  async function download(url) {
    arrived.set(url, 0);
    const resp = await fetch(versioned(url));
    if (!resp.ok) throw new Error(`${url}: HTTP ${resp.status}`);
    if (!total.get(url)) total.set(url, Number(resp.headers.get('Content-Length')) || 0);
    if (!resp.body || !resp.body.getReader) {
      const whole = await resp.arrayBuffer();
      arrived.set(url, whole.byteLength);
      showDownload();
      return whole;
    }
    const reader = resp.body.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      size += value.length;
      arrived.set(url, size);
      showDownload();
    }
    const out = new Uint8Array(size);
    let at = 0;
    for (const p of parts) {
      out.set(p, at);
      at += p.length;
    }
    return out.buffer;
  }

  // Fetches what has not arrived yet; a file that fails gets the message and the retry button,
  // which fetches again only what is missing.
  async function loadFiles() {
    const missing = files.filter((url) => !loaded.has(url));
    const results = await Promise.allSettled(missing.map((url) => download(url).then((b) => loaded.set(url, b))));
    const failed = results.map((r, i) => (r.status === 'rejected' ? `${missing[i]} (${r.reason && r.reason.message || r.reason})` : ''))
      .filter(Boolean);
    if (failed.length) {
      console.error(`the game could not be loaded: ${failed.join(', ')}`);
      for (const url of missing) if (!loaded.has(url)) arrived.set(url, 0);
      showDownload();
      showFailure(say('loadFailed'), say('retry'), loadFiles);
      return;
    }
    await newVersionChecked;
    startGame();
  }

  // --- the save folder and its storage ---
  let store = null;
  let storageNoticeDue = false;
  let started = false;
  function storageProblem() {
    storageNoticeDue = true;
    if (started) showStorageNotice();
  }
  function showStorageNotice() {
    if (!storageNoticeDue || document.getElementById('brivolan-notice')) return;
    storageNoticeDue = false;
    const box = document.createElement('div');
    box.id = 'brivolan-notice';
    box.setAttribute('role', 'alertdialog');
    box.lang = language();
    const card = document.createElement('div');
    card.className = 'card';
    const text = document.createElement('p');
    text.textContent = say('storage');
    const ok = document.createElement('button');
    ok.type = 'button';
    ok.textContent = say('ok');
    ok.addEventListener('click', () => box.remove());
    card.append(text, ok);
    box.appendChild(card);
    document.body.appendChild(box);
  }

  function startGame() {
    const args = [];
    if (params.has('seed')) args.push('--seed', params.get('seed'));
    const wasm = loaded.get('game.wasm');
    const data = loaded.get('game.data');
    // The fonts are in before the game measures its first text.
    const faces = fonts.map((f) => {
      const face = new FontFace(f.family, loaded.get(f.url), { weight: f.weight, display: 'block' });
      return face.load().then((ready) => document.fonts.add(ready))
        .catch(() => console.warn(`font ${f.url} could not be read`));
    });
    window.Module = {
      canvas: document.getElementById('canvas'),
      arguments: args,
      locateFile: (file) => file,
      // The program and its package as they arrived (and were counted) above.
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(wasm, imports).then((r) => receive(r.instance, r.module), (e) => {
          console.error(`the game could not be started: ${e}`);
          showFailure(say('stopped'), say('reload'), () => location.reload());
        });
        return {};
      },
      getPreloadedPackage: () => data,
      preRun: [() => {
        const M = window.Module;
        store = new BrivolanWeb.SaveStore(M.FS, '/save');
        store.onProblem = storageProblem;
        BrivolanWeb.store = store;
        M.addRunDependency('save-folder');
        store.load().finally(() => M.removeRunDependency('save-folder'));
        M.addRunDependency('fonts');
        Promise.all(faces).finally(() => M.removeRunDependency('fonts'));
      }],
      onAbort(what) {
        console.error(`aborted: ${what}`);
        showFailure(say('stopped'), say('reload'), () => location.reload());
      },
    };
    BrivolanWeb.onFirstFrame = () => {
      started = true;
      setProgress(1);
      showStorageNotice();
      // The files that no frame waits for come first, so that the offline cache need not
      // fetch them again.
      loadLater().finally(keepForOffline);
    };
    // The first load's bytes, for the offline cache (below), which then need not fetch them again.
    for (const url of files) kept.set(url, loaded.get(url));
    BrivolanWeb.photoNotice = () => say('photo');
    BrivolanWeb.onPhotoArrived = prefetchAfter;
    const script = document.createElement('script');
    script.text = new TextDecoder().decode(loaded.get('game.js'));
    loaded.delete('game.js');
    document.body.appendChild(script);
  }

  // --- after the first frame: the files no frame waits for (the sounds; window.BRIVOLAN_LATER
  // gives their sizes), fetched one after another into the game's files, where the package
  // holds an empty stand-in for each: until one is in, its sound is silent. One that fails or
  // arrives damaged is logged and fetched again later: when the browser is back online, or
  // after a while (longer each time) ---
  const later = window.BRIVOLAN_LATER || {};
  const laterState = new Map(Object.keys(later).map((p) => [p, 'waiting']));
  let laterRetry = null;
  let laterDelay = 15000;
  let laterRunning = null;
  async function fetchLater(p) {
    const resp = await fetch(versioned(p));
    if (!resp.ok) throw new Error(`HTTP ${resp.status}`);
    const bytes = new Uint8Array(await resp.arrayBuffer());
    if (bytes.length !== later[p]) throw new Error(`${bytes.length} bytes where ${later[p]} were expected`);
    return bytes;
  }
  const laterMissing = () => [...laterState].filter(([, state]) => state !== 'arrived').map(([p]) => p);
  function loadLater() {
    if (!laterRunning) {
      laterRunning = (async () => {
        for (const p of laterMissing()) {
          try {
            const bytes = await fetchLater(p);
            BrivolanWeb.fileArrived(`/${p}`, bytes);
            kept.set(p, bytes);
            laterState.set(p, 'arrived');
          } catch (e) {
            laterState.set(p, 'failed');
            console.warn(`${p} could not be had (${e && e.message || e}); the game goes on without it and fetches it again later`);
          }
        }
        if (laterMissing().length && !laterRetry) {
          laterRetry = setTimeout(retryLater, laterDelay);
          laterDelay = Math.min(laterDelay * 2, 300000);
        }
      })().finally(() => { laterRunning = null; });
    }
    return laterRunning;
  }
  function retryLater() {
    clearTimeout(laterRetry);
    laterRetry = null;
    if (started && laterMissing().length) loadLater();
  }
  window.addEventListener('online', retryLater);

  // --- offline play: sw.js keeps the site in the browser's cache ---
  const offlineOffered = 'serviceWorker' in navigator && window.isSecureContext && !params.has('online-only');
  // A version that arrived in the background during an earlier visit takes over at this start,
  // before any file of the game runs: when it waits, it is told to take over; when it took
  // over as the last page closed, after the browser had already answered this page from the
  // old version, the page starts again on the new one (once). A start never mixes the files
  // of two versions.
  const askWorker = (worker, message) => new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = (e) => resolve(e.data);
    worker.postMessage(message, [channel.port2]);
    setTimeout(() => resolve(null), 1000);
  });
  const startAgain = () => {
    const last = Number(sessionStorage.getItem('brivolan-restarted') || 0);
    if (Date.now() - last < 10000) return Promise.resolve();
    sessionStorage.setItem('brivolan-restarted', String(Date.now()));
    location.reload();
    return new Promise(() => {});  // the page is on its way out
  };
  const newVersionChecked = !offlineOffered ? Promise.resolve() : (async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    if (!reg || !navigator.serviceWorker.controller || !VERSION) return undefined;
    if (reg.waiting) {
      await new Promise((resolve) => {
        navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
        reg.waiting.postMessage({ type: 'take-over' });
        setTimeout(resolve, 3000);
      });
      return startAgain();
    }
    const active = reg.active && await askWorker(reg.active, { type: 'version' });
    if (active && active !== VERSION) return startAgain();
    return undefined;
  })().catch(() => undefined);

  // Registered once the game runs, so that the cache's copy of the site does not compete with
  // the first load; at every later start it looks for a new version in the background. The
  // files this page has downloaded already go into this version's cache first (sw.js checks
  // each against its hash before it keeps it), so that the first visit fetches each once.
  const kept = new Map();
  const TYPES = { js: 'text/javascript', wasm: 'application/wasm', woff2: 'font/woff2', wav: 'audio/wav',
    mp3: 'audio/mpeg', html: 'text/html' };
  // The page and its scripts as the browser's HTTP cache has them from this start (no request;
  // where the cache kept none, one download, which the worker would make otherwise).
  const OWN_FILES = [['index.html', () => location.href], ['web-runtime.js', () => versioned('web-runtime.js')],
    ['page.js', () => versioned('page.js')]];
  async function seedCache() {
    if (!VERSION || !window.caches) return;
    const cache = await caches.open(`brivolan-shell-${VERSION}`);
    for (const [url, address] of OWN_FILES) {
      if (kept.has(url)) continue;
      const resp = await fetch(address(), { cache: 'force-cache' }).catch(() => null);
      if (resp && resp.ok) kept.set(url, await resp.arrayBuffer());
    }
    for (const [url, bytes] of kept) {
      const key = new URL(url, location.href);
      if (bytes && !(await cache.match(key))) {
        const type = TYPES[url.split('.').pop()] || 'application/octet-stream';
        await cache.put(key, new Response(bytes, { headers: { 'Content-Type': type } }));
      }
    }
  }
  function keepForOffline() {
    if (!offlineOffered) return;
    seedCache().catch((e) => console.info(`the offline cache was not seeded: ${e}`))
      .finally(() => kept.clear())
      .then(() => navigator.serviceWorker.getRegistration())
      .then((reg) => (reg ? reg.update() : navigator.serviceWorker.register('sw.js')))
      .catch((e) => console.info(`no new version looked for: ${e}`));
  }

  // Once a level's photo is in, the next level's photos are fetched into the offline cache in
  // the background; from its second word set on, the rest of its own photos too. (Not
  // before: they would share the connection with the photo the board waits for.)
  const prefetched = new Set();
  function prefetchAfter(url) {
    const m = /(?:^|\/)content\/level_(\d+)\/image\/(\d+)_/.exec(url);
    if (!m || !offlineOffered) return;
    const level = Number(m[1]), wordSet = Number(m[2]);
    const key = `${level}/${wordSet > 1 ? 'rest' : 'next'}`;
    if (prefetched.has(key)) return;
    prefetched.add(key);
    navigator.serviceWorker.ready.then((reg) => {
      if (reg.active) reg.active.postMessage({ type: 'prefetch-level', level, after: wordSet });
    }).catch(() => {});
  }

  // Back navigation: while the back key has something to do, one history entry of the page's
  // own catches the browser's (and a phone's) back and hands it to the game as the back key.
  // Where the back key would leave the game (its start screen with nothing open) the page
  // steps off that entry, so that the browser's back leaves the page as on any phone, even
  // when the page was opened straight at its address.
  // The entry is added after a touch or a key: browsers skip entries that a page added before
  // the player did anything.
  let backLeaves = true;  // until the game says otherwise
  let trapped = false;
  let activated = false;
  let dropping = false;
  let leaving = false;
  function trap() {
    if (trapped || backLeaves || !activated) return;
    trapped = true;
    history.replaceState({ brivolan: 'base' }, '');
    history.pushState({ brivolan: 'game' }, '');
  }
  function untrap() {
    if (!trapped) return;
    trapped = false;
    dropping = true;
    history.back();
  }
  function activate() {
    activated = true;
    trap();
  }
  window.addEventListener('pointerdown', activate, { capture: true });
  window.addEventListener('keydown', activate, { capture: true });
  window.addEventListener('popstate', () => {
    if (dropping) {
      dropping = false;
      // The game may have opened something again meanwhile.
      trap();
      return;
    }
    if (leaving || !trapped) return;
    // The player's back: back on the base entry, so the page's own entry goes on again while
    // the back key still has something to do after this one.
    trapped = false;
    trap();
    if (window.Module && window.Module._brivolan_back) window.Module._brivolan_back();
  });

  // --- saving: whatever is not yet stored goes when the page is hidden or closed ---
  function flush() {
    if (store) store.save();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);

  // Full screen on the first touch, where the browser allows it, and sound unlocked by it.
  // Automated browsers keep the page as it is, so their pictures stay comparable.
  let firstTouch = true;
  window.addEventListener('pointerdown', (e) => {
    BrivolanWeb.audioContext();
    if (!firstTouch) return;
    firstTouch = false;
    const standalone = matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
    const el = document.documentElement;
    if (e.pointerType === 'touch' && !standalone && !navigator.webdriver && el.requestFullscreen &&
        !document.fullscreenElement) {
      el.requestFullscreen({ navigationUI: 'hide' })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('portrait'))
        .catch(() => {});
    }
  }, { capture: true });

  // The browser may evict the site's storage under pressure unless it is asked to keep it.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persisted().then((kept) => kept || navigator.storage.persist())
      .then((kept) => console.info(`the site's storage is ${kept ? '' : 'not '}kept under storage pressure`))
      .catch(() => {});
  }

  // The paste box: the game asks for a text in the player's language; a pasted code, a picked
  // file or the OK button hands it to the game, which shows what follows.
  const importText = (text) =>
    window.Module.ccall('brivolan_import_progress', 'string', ['string'], [text]);
  let pasteBox = null;
  function closePasteBox() {
    if (pasteBox) pasteBox.remove();
    pasteBox = null;
  }
  function askForText(request) {
    closePasteBox();
    const box = document.createElement('div');
    box.id = 'brivolan-paste';
    const area = document.createElement('textarea');
    area.placeholder = request.hint;
    area.spellcheck = false;
    area.autocapitalize = 'off';
    const file = document.createElement('input');
    file.type = 'file';
    file.accept = '.txt,text/plain';
    file.hidden = true;
    const row = document.createElement('div');
    row.className = 'row';
    const button = (caption, action) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = caption;
      b.addEventListener('click', action);
      row.appendChild(b);
      return b;
    };
    const hand = (text) => {
      closePasteBox();
      const answer = importText(text);
      if (answer) console.warn(`progress code not taken: ${answer}`);
    };
    button(request.chooseFile, () => file.click()).className = 'file';
    button(request.cancel, closePasteBox).className = 'cancel';
    button(request.ok, () => hand(area.value)).className = 'ok';
    file.addEventListener('change', () => {
      const picked = file.files && file.files[0];
      if (!picked) return;
      // A code is short; a large file is not one, and the game says so without reading it all.
      if (picked.size > 1024 * 1024) {
        hand('');
        return;
      }
      picked.text().then(hand, () => hand(''));
    });
    area.addEventListener('paste', () => setTimeout(() => {
      if (area.value.trim().startsWith('BRV')) hand(area.value);
    }, 0));
    const card = document.createElement('div');
    card.className = 'card';
    card.append(area, row, file);
    box.appendChild(card);
    document.body.appendChild(box);
    pasteBox = box;
    area.focus();
  }
  // While the paste box is open the keys are its own (the game would take Backspace and Space);
  // the back key closes it.
  window.addEventListener('keydown', (e) => {
    if (!pasteBox) return;
    e.stopImmediatePropagation();
    if (e.key === 'Escape') closePasteBox();
  }, { capture: true });

  window.BrivolanPage = {
    askForText,
    setBackLeaves(leaves) {
      backLeaves = leaves;
      if (leaves) untrap();
      else trap();
    },
    // The back key on the start screen: back to the page before this one; where there is
    // none (opened straight at its address, or from the home screen) the window closes where
    // the browser lets a page close it, and otherwise the browser's back leaves from here.
    leave() {
      untrap();
      leaving = true;
      setTimeout(() => {
        history.back();
        setTimeout(() => {
          leaving = false;
          window.close();
        }, 400);
      }, dropping ? 100 : 0);
    },
  };

  // Hooks for the browser tests: the script driver's commands, where a control is on the
  // page (to press it there with real input), whether the game is at rest, and whether every
  // save has reached the browser's storage.
  const call = (name, arg) => window.Module.ccall(name, 'string', ['string'], [arg]);
  window.brivolan = {
    started: () => Boolean(window.Module && window.Module.calledRun),
    command: (line) => call('brivolan_command', line),
    dump: () => call('brivolan_command', 'dump').replace(/ok\n$/, ''),
    locate(what) {
      const answer = call('brivolan_locate', what);
      if (!answer) return null;
      const [x, y, w, h] = answer.split(' ').map(Number);
      const rect = document.getElementById('canvas').getBoundingClientRect();
      return { x: rect.left + x, y: rect.top + y, w, h };
    },
    busy: () => window.Module.ccall('brivolan_busy', 'number', [], []) !== 0,
    persisted: () => BrivolanWeb.persisted(),
    importProgress: (text) => importText(text),
    syncs: () => (store ? store.writes : 0),
    storageProblem: () => (store ? store.problem : ''),
    trapped: () => trapped,
    // The files fetched after the first frame: site path -> 'waiting', 'arrived' or 'failed'.
    laterFiles: () => Object.fromEntries(laterState),
  };

  setProgress(0);
  loadFiles();
})();
