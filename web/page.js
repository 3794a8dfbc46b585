// The page around the game: loads the fonts and the save folder before the game starts, turns
// the browser's back navigation into the back key, goes full screen on the first touch, offers
// the paste box and file picker through which a progress code comes in, and a few hooks to the
// browser tests (window.brivolan).
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const progress = document.getElementById('progress');
  const failure = document.getElementById('failure');

  function setProgress(fraction) {
    if (!progress) return;
    progress.hidden = fraction >= 1;
    progress.firstElementChild.style.width = `${Math.round(100 * Math.max(0.03, Math.min(1, fraction)))}%`;
  }
  function fail(message) {
    failure.textContent = message;
    failure.hidden = false;
  }

  // The fonts start loading at once, beside game.js; the game waits for them (text measured
  // in a fallback font would lay out differently).
  const fontsReady = Promise.all((window.BRIVOLAN_FONTS || []).map((f) => {
    const face = new FontFace(f.family, `url(${f.url})`, { weight: f.weight, display: 'block' });
    return face.load().then((loaded) => document.fonts.add(loaded))
      .catch(() => console.warn(`font ${f.url} could not be loaded`));
  }));

  const args = [];
  if (params.has('seed')) args.push('--seed', params.get('seed'));

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    preRun: [() => {
      const M = window.Module;
      // The save folder lives in the browser's storage; read it in before the first scene.
      M.FS.mkdir('/save');
      M.FS.mount(M.IDBFS, {}, '/save');
      M.addRunDependency('save-folder');
      M.FS.syncfs(true, (err) => {
        if (err) console.error(`the save folder could not be read: ${err}`);
        M.removeRunDependency('save-folder');
      });
      M.addRunDependency('fonts');
      fontsReady.finally(() => M.removeRunDependency('fonts'));
    }],
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) setProgress(Number(m[1]) / Math.max(1, Number(m[2])));
    },
    onRuntimeInitialized() {
      setProgress(1);
    },
    onAbort(what) {
      fail('The game stopped. Reload the page to play again.');
      console.error(`aborted: ${what}`);
    },
  };
  setProgress(0.05);

  // Back navigation: one extra history entry catches the browser's (and a phone's) back
  // button and hands it to the game as the back key; the game leaves the page by stepping
  // past both entries.
  // The entry is added on the first touch or key: browsers skip entries that a page added
  // before the player did anything.
  let leaving = false;
  let trapped = false;
  function trapBack() {
    if (trapped) return;
    trapped = true;
    history.replaceState({ brivolan: 'base' }, '');
    history.pushState({ brivolan: 'game' }, '');
  }
  window.addEventListener('pointerdown', trapBack, { capture: true });
  window.addEventListener('keydown', trapBack, { capture: true });
  window.addEventListener('popstate', () => {
    if (leaving) return;
    history.pushState({ brivolan: 'game' }, '');
    if (window.Module._brivolan_back) window.Module._brivolan_back();
  });

  // Save what is pending when the page goes to the background (a phone may kill it there).
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && window.Module.FS) {
      BrivolanWeb.persist((populate, done) => window.Module.FS.syncfs(populate, done));
    }
  });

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

  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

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
    leave() {
      if (!trapped) return;
      leaving = true;
      history.go(-2);
      setTimeout(() => { leaving = false; }, 1000);
    },
  };

  // Hooks for the browser tests: the script driver's commands, where a control is on the
  // page (to press it there with real input), whether the game is at rest, and whether every
  // save has reached the browser's storage.
  const call = (name, arg) => window.Module.ccall(name, 'string', ['string'], [arg]);
  window.brivolan = {
    started: () => Boolean(window.Module.calledRun),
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
    syncs: () => BrivolanWeb.syncs,
  };
})();
