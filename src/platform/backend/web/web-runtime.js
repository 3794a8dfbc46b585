// The browser half of the web backend: the canvas 2D drawing, photos decoded by the browser,
// Web Audio for the clips, the persistence of the save folder, and the texts the game offers
// the player (a download, the clipboard, a box where the text can be selected). The wasm half
// (WebBackend.cpp) calls these through EM_JS; the page loads this file before game.js.
'use strict';

(function () {
  // Each face falls back on the game's other fonts before the system's: the fonts are cut down
  // to the game's characters, and a sign one of them lacks (the rouble sign, the check mark)
  // is in another.
  const FAMILIES = [
    "BrivolanTitle, BrivolanBody, BrivolanTile, sans-serif",  // FontFace::Title
    "BrivolanBody, BrivolanTile, sans-serif",                 // FontFace::Body
    "BrivolanTile, BrivolanBody, sans-serif",                 // FontFace::Tile
  ];

  function rgba(r, g, b, a) {
    const c = (v) => Math.max(0, Math.min(255, Math.round(v * 255)));
    return `rgba(${c(r)},${c(g)},${c(b)},${Math.max(0, Math.min(1, a))})`;
  }

  function intersect(a, b) {
    const x = Math.max(a.x, b.x), y = Math.max(a.y, b.y);
    return { x, y, w: Math.min(a.x + a.w, b.x + b.w) - x, h: Math.min(a.y + a.h, b.y + b.h) - y };
  }

  function roundedPath(ctx, x, y, w, h, radius) {
    ctx.beginPath();
    const r = Math.max(0, Math.min(radius, w / 2, h / 2));
    if (r <= 0.01) {
      ctx.rect(x, y, w, h);
      return;
    }
    ctx.moveTo(x + r, y);
    ctx.arcTo(x + w, y, x + w, y + h, r);
    ctx.arcTo(x + w, y + h, x, y + h, r);
    ctx.arcTo(x, y + h, x, y, r);
    ctx.arcTo(x, y, x + w, y, r);
    ctx.closePath();
  }

  const BV = {
    canvas: null,
    ctx: null,
    scale: 1,  // device pixels per reference pixel
    offsetX: 0,
    offsetY: 0,
    clipDepth: 0,
    fontCache: new Map(),
    measureCache: new Map(),
    capCache: new Map(),
    images: new Map(),
    nextImage: 1,
    loading: new Map(),  // image id -> {loaded, total} bytes
    frames: [],  // [start, milliseconds of work] of the last painted frames, for benchmarks

    attach(canvas) {
      this.canvas = canvas;
      this.ctx = canvas.getContext('2d', { alpha: false });
    },

    // The page hears of the first frame (its loading bar then goes).
    onFirstFrame: null,
    framesDrawn: 0,
    paints: 0,  // frames and repainted rects begun: what one pass of drawing is

    // Sizes the backing store to the device and keeps the reference-to-device transform.
    // Answers whether the canvas was resized (which clears it): then it is repainted whole.
    frame(width, height, scale, ox, oy) {
      const cv = this.canvas;
      let resized = false;
      if (this.framesDrawn++ === 0 && this.onFirstFrame) setTimeout(this.onFirstFrame, 0);
      if (cv.width !== width || cv.height !== height) {
        cv.width = width;
        cv.height = height;
        resized = true;
      }
      this.scale = scale;
      this.offsetX = ox;
      this.offsetY = oy;
      this.lastFrameAt = performance.now();
      return resized;
    },

    // Starts repainting one rect of device pixels: clipped to it, filled with the background
    // colour (the letterbox bars too), then drawn in reference pixels.
    region(x, y, w, h, r, g, b) {
      const ctx = this.ctx;
      this.paints++;
      while (this.clipDepth > 0) {
        ctx.restore();
        this.clipDepth--;
      }
      ctx.save();
      this.clipDepth++;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.globalCompositeOperation = 'source-over';
      ctx.beginPath();
      ctx.rect(x, y, w, h);
      ctx.clip();
      ctx.fillStyle = rgba(r, g, b, 1);
      ctx.fillRect(x, y, w, h);
      ctx.setTransform(this.scale, 0, 0, this.scale, this.offsetX, this.offsetY);
      ctx.imageSmoothingQuality = 'high';
    },

    endRegion() {
      while (this.clipDepth > 0) {
        this.ctx.restore();
        this.clipDepth--;
      }
    },

    fillRect(x, y, w, h, r, g, b, a, radius) {
      const ctx = this.ctx;
      ctx.fillStyle = rgba(r, g, b, a);
      if (radius <= 0.01) {
        ctx.fillRect(x, y, w, h);
        return;
      }
      roundedPath(ctx, x, y, w, h, radius);
      ctx.fill();
    },

    strokeRect(x, y, w, h, r, g, b, a, radius, width) {
      const ctx = this.ctx;
      ctx.strokeStyle = rgba(r, g, b, a);
      ctx.lineWidth = width;
      // The line stays inside the rect, as a filled frame would.
      const half = width / 2;
      roundedPath(ctx, x + half, y + half, w - width, h - width, Math.max(0, radius - half));
      ctx.stroke();
    },

    font(size, face, bold) {
      const key = `${face}|${bold}|${size}`;
      let f = this.fontCache.get(key);
      if (!f) {
        f = `${bold ? 'bold ' : ''}${size.toFixed(2)}px ${FAMILIES[face] || FAMILIES[1]}`;
        if (this.fontCache.size > 2000) this.fontCache.clear();
        this.fontCache.set(key, f);
      }
      return f;
    },

    // The line box is size * 1.2 high; the capitals sit centred in it (as on the desktop), so
    // a label looks centred whatever the font's ascent and descent.
    drawText(text, x, y, size, face, bold, r, g, b, a) {
      const ctx = this.ctx;
      const font = this.font(size, face, bold);
      ctx.font = font;
      ctx.textBaseline = 'alphabetic';
      ctx.textAlign = 'left';
      ctx.fillStyle = rgba(r, g, b, a);
      ctx.fillText(text, x, y + size * 0.6 + this.capHeight(font, size) / 2);
    },

    capHeight(font, size) {
      let h = this.capCache.get(font);
      if (h === undefined) {
        this.ctx.font = font;
        const m = this.ctx.measureText('H');
        h = m.actualBoundingBoxAscent > 0 ? m.actualBoundingBoxAscent : size * 0.7;
        this.capCache.set(font, h);
      }
      return h;
    },

    // Layout measures the same strings many times a frame while it shrinks text to fit.
    measureText(text, size, face, bold) {
      const font = this.font(size, face, bold);
      const key = font + '\u0001' + text;
      let w = this.measureCache.get(key);
      if (w === undefined) {
        this.ctx.font = font;
        w = this.ctx.measureText(text).width;
        if (this.measureCache.size > 20000) this.measureCache.clear();
        this.measureCache.set(key, w);
      }
      return w;
    },

    // The clip of the draws that follow, inside the region (one rect: nested clips are
    // intersected by the caller).
    // The rect is snapped to whole device pixels: a clip edge that cuts through a pixel would
    // blend that pixel differently whether the region is repainted alone or with the rest.
    clipTo(x, y, w, h) {
      const ctx = this.ctx;
      ctx.save();
      this.clipDepth++;
      const x0 = Math.round(this.offsetX + x * this.scale), y0 = Math.round(this.offsetY + y * this.scale);
      const x1 = Math.round(this.offsetX + (x + w) * this.scale);
      const y1 = Math.round(this.offsetY + (y + h) * this.scale);
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.beginPath();
      ctx.rect(x0, y0, Math.max(0, x1 - x0), Math.max(0, y1 - y0));
      ctx.clip();
      ctx.setTransform(this.scale, 0, 0, this.scale, this.offsetX, this.offsetY);
    },

    // A further clip with rounded corners (a rounded panel's content), inside clipTo's rect;
    // unclip takes it away.
    clipRounded(x, y, w, h, radius) {
      this.ctx.save();
      this.clipDepth++;
      roundedPath(this.ctx, x, y, w, h, radius);
      this.ctx.clip();
    },

    // Closed outlines filled by the non-zero rule: `points` holds x, y pairs of every contour
    // one after the other, `counts` how many points each contour has.
    fillPath(points, counts, r, g, b, a) {
      const ctx = this.ctx;
      ctx.beginPath();
      let at = 0;
      for (let c = 0; c < counts.length; c++) {
        const n = counts[c];
        for (let i = 0; i < n; i++) {
          const x = points[2 * (at + i)], y = points[2 * (at + i) + 1];
          if (i === 0) ctx.moveTo(x, y);
          else ctx.lineTo(x, y);
        }
        ctx.closePath();
        at += n;
      }
      ctx.fillStyle = rgba(r, g, b, a);
      ctx.fill('nonzero');
    },

    unclip() {
      if (this.clipDepth > 1) {
        this.ctx.restore();
        this.clipDepth--;
      }
    },

    // Whether a rect (reference pixels) shows inside the canvas (the wasm half checks the clip,
    // which it records while the frame is painted).
    shows(x, y, w, h) {
      const s = this.scale || 1;
      const view = { x: -this.offsetX / s, y: -this.offsetY / s, w: this.canvas.width / s, h: this.canvas.height / s };
      const seen = intersect(view, { x, y, w, h });
      return seen.w > 0 && seen.h > 0;
    },

    drawImage(id, sx, sy, sw, sh, dx, dy, dw, dh, r, g, b, a, radius) {
      const entry = this.images.get(id);
      if (!entry || dw <= 0 || dh <= 0) return;
      if (!entry.bitmap && entry.failed) {
        // A photo drawn twice in one place (a blurred backdrop and the photo over it) gets one
        // notice, in the larger of the two.
        if (entry.noticeFrame !== this.paints) {
          entry.noticeFrame = this.paints;
          entry.noticeRects = [];
        }
        const inside = entry.noticeRects.some((r) => dx >= r[0] - 0.5 && dy >= r[1] - 0.5 &&
          dx + dw <= r[0] + r[2] + 0.5 && dy + dh <= r[1] + r[3] + 0.5);
        if (inside) return;
        entry.noticeRects.push([dx, dy, dw, dh]);
        this.drawPhotoNotice(dx, dy, dw, dh, a, radius);
        return;
      }
      if (!entry.bitmap || sw <= 0 || sh <= 0) return;
      const ctx = this.ctx;
      let source = entry.bitmap;
      let sxx = sx, syy = sy, sww = sw, shh = sh;
      let copy = null;  // the picture at the device size it is drawn at: placed, not scaled
      if (r < 0.995 || g < 0.995 || b < 0.995) {
        // The photo multiplied by the tint at its drawn size, keeping its own transparency:
        // made once per photo, tint and size, and kept until one of them changes.
        const pw = Math.max(1, Math.min(4096, Math.ceil(dw * this.scale)));
        const ph = Math.max(1, Math.min(4096, Math.ceil(dh * this.scale)));
        const key = `${sx},${sy},${sw},${sh},${pw},${ph},${r},${g},${b}`;
        let tinted = entry.tinted;
        if (!tinted || tinted.key !== key) {
          const sc = tinted ? tinted.canvas : document.createElement('canvas');
          sc.width = pw;
          sc.height = ph;
          const s = sc.getContext('2d');
          s.globalCompositeOperation = 'source-over';
          s.clearRect(0, 0, pw, ph);
          s.drawImage(source, sx, sy, sw, sh, 0, 0, pw, ph);
          s.globalCompositeOperation = 'multiply';
          s.fillStyle = rgba(r, g, b, 1);
          s.fillRect(0, 0, pw, ph);
          s.globalCompositeOperation = 'destination-in';
          s.drawImage(source, sx, sy, sw, sh, 0, 0, pw, ph);
          tinted = { key, canvas: sc };
          entry.tinted = tinted;
        }
        source = tinted.canvas;
        sxx = 0; syy = 0; sww = pw; shh = ph;
      } else {
        copy = this.scaledCopy(entry, sx, sy, sw, sh, dw, dh, radius);
      }
      ctx.save();
      ctx.globalAlpha = Math.max(0, Math.min(1, a));
      if (radius > 0.01 && !copy) {
        roundedPath(ctx, dx, dy, dw, dh, radius);
        ctx.clip();
      }
      if (copy) {
        // On whole device pixels: a copy drawn between pixels would be resampled, which costs
        // nearly what scaling it does. Its rounded corners are cut in the copy already.
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.drawImage(copy, Math.round(this.offsetX + dx * this.scale), Math.round(this.offsetY + dy * this.scale));
      } else {
        ctx.drawImage(source, sxx, syy, sww, shh, dx, dy, dw, dh);
      }
      ctx.restore();
    },

    // A picture drawn at another size than its own is scaled once, in high quality, to the
    // device pixels it covers, and that copy is drawn from then on: scaling it on every repaint
    // costs the browser's rasteriser many times what placing a copy does. Copies are made
    // while the game is at rest (no frame for a while), never inside a frame, so that a zoom,
    // which draws a new size every frame, just scales as it goes and allocates nothing; each
    // picture keeps the copies of its last two sizes. A copy has the rounded corners of the
    // picture's frame cut out: clipping every draw to a rounded path costs nearly as much.
    scaledCopy(entry, sx, sy, sw, sh, dw, dh, radius) {
      const pw = Math.round(dw * this.scale), ph = Math.round(dh * this.scale);
      if (pw < 1 || ph < 1 || pw > 4096 || ph > 4096) return null;
      const corner = radius > 0.01 ? radius * this.scale : 0;
      const key = `${sx},${sy},${sw},${sh},${pw},${ph},${corner}`;
      const copies = entry.scaled || (entry.scaled = new Map());
      const known = copies.get(key);
      if (known) {
        copies.delete(key);  // the most recently drawn last
        copies.set(key, known);
        return known;
      }
      entry.wanted = { key, sx, sy, sw, sh, pw, ph, corner };
      this.wantedCopies.add(entry);
      this.scheduleCopies();
      return null;
    },
    wantedCopies: new Set(),
    copyTimer: 0,
    lastFrameAt: 0,
    // Copies are made in slices of a few milliseconds, one right after the other while the
    // game rests, so that a touch meanwhile waits little.
    scheduleCopies(delay = 100) {
      if (this.copyTimer) return;
      this.copyTimer = setTimeout(() => {
        this.copyTimer = 0;
        this.makeCopies();
      }, delay);
    },
    makeCopies() {
      if (performance.now() - this.lastFrameAt < 80) {
        this.scheduleCopies();  // frames are running: later
        return;
      }
      const until = performance.now() + 12;
      for (const entry of this.wantedCopies) {
        if (performance.now() > until) break;
        this.wantedCopies.delete(entry);
        const w = entry.wanted;
        entry.wanted = null;
        if (!w || !entry.bitmap || !this.images.has(entry.id)) continue;
        const c = document.createElement('canvas');
        c.width = w.pw;
        c.height = w.ph;
        const x = c.getContext('2d');
        x.imageSmoothingQuality = 'high';
        x.drawImage(entry.bitmap, w.sx, w.sy, w.sw, w.sh, 0, 0, w.pw, w.ph);
        if (w.corner > 0) {
          x.globalCompositeOperation = 'destination-in';
          roundedPath(x, 0, 0, w.pw, w.ph, w.corner);
          x.fill();
        }
        const copies = entry.scaled || (entry.scaled = new Map());
        copies.set(w.key, c);
        while (copies.size > 2) copies.delete(copies.keys().next().value);
      }
      if (this.wantedCopies.size) this.scheduleCopies(0);
    },

    // --- photos: fetched when first drawn on screen, decoded by the browser ---
    // One that cannot be had is drawn as a notice in its frame (photoNotice() gives its text)
    // and fetched again when the browser is back online.
    photoNotice: null,
    onPhotoArrived: null,  // the page's: what to fetch in the background once a photo is in

    imageOnDemand(url, onLoaded, onFailed) {
      const id = this.nextImage++;
      const entry = { id, bitmap: null, url, failed: false, onLoaded, onFailed };
      entry.fetch = () => this.fetchImage(id, entry);
      this.images.set(id, entry);
      return id;
    },

    // The game draws a picture that has not arrived at (x, y, w, h): fetch it if it shows.
    wantImage(id, x, y, w, h) {
      const entry = this.images.get(id);
      if (!entry || !entry.fetch || !this.shows(x, y, w, h)) return;
      const fetchNow = entry.fetch;
      entry.fetch = null;
      fetchNow();
    },

    fetchImage(id, entry) {
      this.loading.set(id, { loaded: 0, total: 0 });
      this.showProgress();
      const progress = this.loading.get(id);
      fetch(entry.url)
        .then(async (resp) => {
          if (!resp.ok) throw new Error(`HTTP ${resp.status}`);
          progress.total = Number(resp.headers.get('Content-Length')) || 0;
          if (!resp.body || !resp.body.getReader) return resp.blob();
          const reader = resp.body.getReader();
          const parts = [];
          for (;;) {
            const { done, value } = await reader.read();
            if (done) break;
            parts.push(value);
            progress.loaded += value.length;
            this.showProgress();
          }
          return new Blob(parts, { type: resp.headers.get('Content-Type') || '' });
        })
        .then((blob) => decodePhoto(blob))
        .then((bitmap) => {
          if (!this.images.has(id)) {
            if (bitmap.close) bitmap.close();
            return;
          }
          entry.bitmap = bitmap;
          entry.scaled = null;
          entry.wanted = null;
          entry.tinted = null;
          entry.failed = false;
          this.finishLoad(id);
          entry.onLoaded(id, bitmap.width, bitmap.height);
          if (this.onPhotoArrived) this.onPhotoArrived(entry.url);
        })
        .catch((err) => {
          this.finishLoad(id);
          if (!this.images.has(id)) return;
          entry.failed = true;
          entry.onFailed(id, String(err && err.message || err));
        });
    },

    // The photos that could not be had, fetched again (the browser is back online).
    retryFailedImages() {
      for (const [id, entry] of this.images) {
        if (entry.failed && !this.loading.has(id)) {
          entry.failed = false;
          this.fetchImage(id, entry);
        }
      }
    },

    failedImages() {
      return [...this.images.values()].filter((e) => e.failed).map((e) => e.url);
    },

    // In place of a photo that could not be had: a calm panel and, where there is room, a
    // line saying why and that it comes back by itself.
    drawPhotoNotice(dx, dy, dw, dh, a, radius) {
      const ctx = this.ctx;
      ctx.save();
      ctx.globalAlpha = Math.max(0, Math.min(1, a));
      ctx.fillStyle = '#dfe4f0';
      roundedPath(ctx, dx, dy, dw, dh, radius);
      ctx.fill();
      const text = dw >= 400 && dh >= 200 && this.photoNotice ? this.photoNotice() : '';
      if (text) {
        const size = Math.max(30, Math.min(48, dw * 0.05));
        ctx.font = this.font(size, 1, true);
        ctx.fillStyle = '#3b4a6b';
        ctx.textAlign = 'center';
        ctx.textBaseline = 'middle';
        const lines = [];
        for (const paragraph of text.split('\n')) {
          let line = '';
          for (const word of paragraph.split(' ')) {
            const next = line ? `${line} ${word}` : word;
            if (line && ctx.measureText(next).width > dw * 0.84) {
              lines.push(line);
              line = word;
            } else {
              line = next;
            }
          }
          lines.push(line);
        }
        const step = size * 1.3;
        const top = dy + dh / 2 - (step * (lines.length - 1)) / 2;
        lines.forEach((l, i) => ctx.fillText(l, dx + dw / 2, top + i * step));
        this.noticesDrawn = (this.noticesDrawn || 0) + 1;
      }
      ctx.restore();
    },

    finishLoad(id) {
      this.loading.delete(id);
      this.showProgress();
    },

    releaseImage(id) {
      const entry = this.images.get(id);
      if (entry && entry.bitmap && entry.bitmap.close) entry.bitmap.close();
      if (entry) {
        entry.scaled = null;
        this.wantedCopies.delete(entry);
      }
      this.images.delete(id);
      this.finishLoad(id);
    },

    photosLoading() {
      return this.loading.size;
    },

    // The page's progress bar (#progress, with a child bar) shows while photos arrive.
    showProgress() {
      const el = document.getElementById('progress');
      if (!el) return;
      if (this.loading.size === 0) {
        el.hidden = true;
        return;
      }
      let loaded = 0, total = 0;
      for (const p of this.loading.values()) {
        loaded += p.loaded;
        total += p.total || Math.max(p.loaded, 1);
      }
      el.hidden = false;
      const bar = el.firstElementChild;
      if (bar) bar.style.width = `${Math.round(100 * Math.min(1, loaded / Math.max(total, 1)))}%`;
    },

    // Copies the reference area (1080 wide, as tall as the screen in use) into a PNG.
    snapshotPNG(refW, refH) {
      const out = document.createElement('canvas');
      out.width = refW;
      out.height = refH;
      out.getContext('2d').drawImage(this.canvas, this.offsetX, this.offsetY, refW * this.scale,
                                     refH * this.scale, 0, 0, refW, refH);
      const data = atob(out.toDataURL('image/png').split(',')[1]);
      const bytes = new Uint8Array(data.length);
      for (let i = 0; i < data.length; i++) bytes[i] = data.charCodeAt(i);
      return bytes;
    },

    // --- sound: one Web Audio source per channel, clips decoded once ---
    audio: null,
    clips: new Map(),
    channels: [],
    tokens: [],

    audioContext() {
      if (!this.audio) {
        const AudioContextType = window.AudioContext || window.webkitAudioContext;
        if (!AudioContextType) return null;
        this.audio = new AudioContextType();
      }
      if (this.audio.state === 'suspended') this.audio.resume().catch(() => {});
      return this.audio;
    },

    // The sounds arrive after the first frame (the page's fetchLater): until a clip's file
    // has its bytes (the package holds an empty stand-in), the clip is silent.
    silentUntilArrived: new Set(),
    play(channel, file, readFile) {
      const ac = this.audioContext();
      if (!ac) return;
      let clip = this.clips.get(file);
      if (!clip) {
        let bytes;
        try {
          bytes = readFile(file);
        } catch (e) {
          console.warn(`sound ${file} could not be read`);
          return;
        }
        if (bytes.byteLength === 0) {
          if (!this.silentUntilArrived.has(file)) console.info(`sound ${file} has not arrived yet; silent until it does`);
          this.silentUntilArrived.add(file);
          return;
        }
        const copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
        clip = new Promise((resolve, reject) => {
          // Browsers that also answer with a promise reject it too: handled here, so that a
          // damaged clip is one warning (below), not an unhandled rejection.
          const answer = ac.decodeAudioData(copy, resolve, reject);
          if (answer && answer.catch) answer.catch(() => {});
        });
        this.clips.set(file, clip);
        clip.catch(() => {
          // Silent; tried again should the file be replaced.
          console.warn(`sound ${file} could not be decoded; it stays silent`);
        });
      }
      const token = (this.tokens[channel] = (this.tokens[channel] || 0) + 1);
      clip.then((buffer) => {
        if (this.tokens[channel] !== token) return;
        this.stopSource(channel);
        const src = ac.createBufferSource();
        src.buffer = buffer;
        src.connect(ac.destination);
        src.start(0, audibleStart(buffer));
        this.channels[channel] = src;
      }, () => {});
    },

    // A file that arrived after the start (a sound) takes the place of its stand-in in the
    // game's files; a clip decoded from the old bytes is forgotten.
    fileArrived(file, bytes) {
      const FS = window.Module && window.Module.FS;
      if (!FS) throw new Error('the game has no files yet');
      FS.writeFile(file, bytes);
      this.clips.delete(file);
      this.silentUntilArrived.delete(file);
    },
    // The sounds decoded so far, by file: 'decoded', 'failed' or 'decoding' (for the tests).
    async clipStates() {
      const out = {};
      for (const [file, clip] of this.clips) {
        out[file] = await Promise.race([clip.then(() => 'decoded', () => 'failed'),
          new Promise((r) => setTimeout(() => r('decoding'), 2000))]);
      }
      return out;
    },

    stop(channel) {
      this.tokens[channel] = (this.tokens[channel] || 0) + 1;
      this.stopSource(channel);
    },

    stopSource(channel) {
      const src = this.channels[channel];
      if (src) {
        try { src.stop(); } catch (e) { /* already ended */ }
        this.channels[channel] = null;
      }
    },

    // --- the save folder: an in-memory folder mirrored into IndexedDB (see SaveStore) ---
    store: null,

    // Stores what changed in the save folder; called after every write the game makes. The
    // writes of one frame (a save and its backup) are stored together, in a task of their own
    // once the frame is done, so that the frame that saves does not wait for them; hiding or
    // closing the page stores at once (page.js), and persisted() waits for the queued store.
    persistQueued: false,
    persist() {
      const store = this.store;
      if (!store || this.persistQueued) return;
      this.persistQueued = true;
      store.pending++;
      setTimeout(() => {
        this.persistQueued = false;
        store.pending--;
        store.save();
        store.wake();
      }, 0);
    },

    // --- a text offered to the player: downloaded as a file, put on the clipboard, and shown
    // in a read-only box over the place the game draws it, where it can be selected ---
    textBox: null,

    offerText(fileName, text, onCopied) {
      const box = this.showTextBox(text);
      try {
        const url = URL.createObjectURL(new Blob([`${text}\n`], { type: 'text/plain' }));
        const a = document.createElement('a');
        a.href = url;
        a.download = fileName;
        a.hidden = true;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(url), 10000);
      } catch (e) {
        console.warn(`the file ${fileName} could not be offered: ${e}`);
      }
      const copyBySelection = () => {
        box.focus();
        box.select();
        let done = false;
        try { done = document.execCommand('copy'); } catch (e) { done = false; }
        return done;
      };
      const clipboard = navigator.clipboard && navigator.clipboard.writeText
        ? navigator.clipboard.writeText(text).then(() => true, () => copyBySelection())
        : Promise.resolve(copyBySelection());
      clipboard.then((copied) => {
        if (!copied) console.warn('the clipboard did not take the text; it stays selectable');
        if (this.textBox === box) onCopied(copied);
      });
    },

    showTextBox(text) {
      this.withdrawText();
      const box = document.createElement('textarea');
      box.id = 'brivolan-text';
      box.readOnly = true;
      box.spellcheck = false;
      box.value = text;
      box.hidden = true;  // until the game says where
      box.addEventListener('focus', () => box.select());
      document.body.appendChild(box);
      this.textBox = box;
      return box;
    },

    // x, y, w, h in CSS pixels from the canvas's corner.
    placeTextBox(x, y, w, h, fontPx) {
      const box = this.textBox;
      if (!box) return;
      const rect = this.canvas.getBoundingClientRect();
      Object.assign(box.style, {
        left: `${rect.left + x}px`, top: `${rect.top + y}px`, width: `${w}px`, height: `${h}px`,
        fontSize: `${fontPx}px`,
      });
      box.hidden = w < 1 || h < 1;
    },

    withdrawText() {
      if (this.textBox) this.textBox.remove();
      this.textBox = null;
    },

    // Resolves once every write so far is in the browser's storage (or has failed).
    persisted() {
      return this.store ? this.store.settled() : Promise.resolve();
    },
  };

  // The longest side a photo may have to be decoded, as platform::kMaxImageSide: the browser
  // allocates the size a header claims, so a small file claiming a huge picture would cost
  // gigabytes before it failed.
  const MAX_IMAGE_SIDE = 4096;

  // The size a PNG (IHDR), JPEG (start of frame) or WebP (VP8, VP8L, VP8X) header gives, read as
  // platform::ReadImageSize reads it; null when there is none.
  function imageSize(b) {
    const be16 = (at) => (b[at] << 8) | b[at + 1];
    const be32 = (at) => be16(at) * 65536 + be16(at + 2);
    const le16 = (at) => b[at] | (b[at + 1] << 8);
    const le24 = (at) => le16(at) + b[at + 2] * 65536;
    const le32 = (at) => le24(at) + b[at + 3] * 16777216;
    const is = (at, text) => [...text].every((c, i) => b[at + i] === c.charCodeAt(0));
    const size = (width, height) =>
      width > 0 && height > 0 && width <= 2 ** 30 && height <= 2 ** 30 ? { width, height } : null;
    if (b.length >= 3 && b[0] === 0xFF && b[1] === 0xD8 && b[2] === 0xFF) {
      for (let at = 2; ;) {
        if (at >= b.length || b[at] !== 0xFF) return null;
        while (at < b.length && b[at] === 0xFF) at++;  // fill bytes before the marker
        if (at >= b.length) return null;
        const marker = b[at++];
        if (marker === 0xD8 || marker === 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (marker === 0xD9 || marker === 0xDA || at + 2 > b.length) return null;
        const length = be16(at);
        if (length < 2) return null;
        if (marker >= 0xC0 && marker <= 0xCF && marker !== 0xC4 && marker !== 0xC8 && marker !== 0xCC) {
          if (length < 7 || at + 7 > b.length) return null;
          return size(be16(at + 5), be16(at + 3));
        }
        at += length;
      }
    }
    if (b.length >= 24 && b[0] === 0x89 && is(1, 'PNG\r\n\x1a\n')) {
      if (be32(8) !== 13 || !is(12, 'IHDR')) return null;
      return size(be32(16), be32(20));
    }
    if (b.length >= 30 && is(0, 'RIFF') && is(8, 'WEBP')) {
      if (is(12, 'VP8X')) return size(le24(24) + 1, le24(27) + 1);
      if (is(12, 'VP8 ')) {
        if (b[23] !== 0x9D || b[24] !== 0x01 || b[25] !== 0x2A) return null;
        return size(le16(26) & 0x3FFF, le16(28) & 0x3FFF);
      }
      if (is(12, 'VP8L')) {
        if (b[20] !== 0x2F) return null;
        const bits = le32(21);
        return size((bits & 0x3FFF) + 1, Math.floor(bits / 16384) % 16384 + 1);
      }
    }
    return null;
  }

  // Where a decoded clip becomes audible, in seconds: a compressed clip may begin with the
  // encoder's few milliseconds of silence, which a tap's sound should not wait through (the
  // clips fade in from their first sample). Worked out once per clip.
  const audibleStarts = new WeakMap();
  function audibleStart(buffer) {
    let start = audibleStarts.get(buffer);
    if (start === undefined) {
      const samples = buffer.getChannelData(0);
      const limit = Math.min(samples.length, Math.ceil(buffer.sampleRate * 0.1));
      let i = 0;
      while (i < limit && Math.abs(samples[i]) < 1e-4) i++;
      start = i < limit ? i / buffer.sampleRate : 0;
      audibleStarts.set(buffer, start);
    }
    return start;
  }

  // The photo decoded, once its header gives a size the game decodes.
  async function decodePhoto(blob) {
    const size = imageSize(new Uint8Array(await blob.arrayBuffer()));
    if (!size) throw new Error('no PNG, JPEG or WebP header with a size');
    if (size.width > MAX_IMAGE_SIDE || size.height > MAX_IMAGE_SIDE) {
      throw new Error(`${size.width}x${size.height} is larger than ${MAX_IMAGE_SIDE}x${MAX_IMAGE_SIDE}`);
    }
    return decodeBlob(blob);
  }

  function decodeBlob(blob) {
    if (window.createImageBitmap) return createImageBitmap(blob);
    return new Promise((resolve, reject) => {
      const img = new Image();
      const url = URL.createObjectURL(blob);
      img.onload = () => { URL.revokeObjectURL(url); resolve(img); };
      img.onerror = () => { URL.revokeObjectURL(url); reject(new Error('not an image')); };
      img.src = url;
    });
  }


  // The save folder in the browser's storage. The game writes its files into an in-memory
  // folder; after every write, what changed there goes into IndexedDB at once, in one
  // transaction started before the write returns, so that closing the page right after a solve
  // keeps it. One record per file, in the layout earlier builds stored (database '/save',
  // version 21, store 'FILE_DATA', {timestamp, mode, contents} under the file's path), so their
  // players' progress loads.
  //
  // Where the storage cannot be had (no IndexedDB, opening it throws, every write over the
  // quota) the game plays on from memory and `onProblem` hears it once per kind. When the
  // database goes away under the page (site data cleared), the next save opens it again and
  // writes every file, not only the changed ones.
  const DB_NAME = '/save';
  const DB_VERSION = 21;
  const DB_STORE = 'FILE_DATA';
  const OPEN_TIMEOUT_MS = 5000;

  function sameBytes(a, b) {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  class SaveStore {
    constructor(fs, folder) {
      this.fs = fs;
      this.folder = folder;
      this.db = null;
      this.opening = null;
      this.stored = new Map();  // path -> the bytes IndexedDB holds (or is writing)
      this.pending = 0;         // transactions not yet complete
      this.waiters = [];
      this.writes = 0;          // transactions completed
      this.problem = '';        // 'missing', 'blocked', 'quota' or 'failed'; '' when stored
      this.onProblem = null;
      this.reported = new Set();
    }

    report(kind, detail) {
      this.problem = kind;
      console.error(`the save folder cannot be kept in this browser (${kind}): ${detail}`);
      if (this.reported.has(kind)) return;
      this.reported.add(kind);
      if (this.onProblem) this.onProblem(kind);
    }

    open() {
      if (this.db) return Promise.resolve(this.db);
      if (this.opening) return this.opening;
      this.opening = new Promise((resolve, reject) => {
        const factory = typeof indexedDB !== 'undefined' ? indexedDB : null;
        if (!factory) {
          reject(Object.assign(new Error('this browser has no IndexedDB'), { kind: 'missing' }));
          return;
        }
        let request;
        try {
          request = factory.open(DB_NAME, DB_VERSION);
        } catch (e) {
          reject(Object.assign(new Error(`IndexedDB refused to open: ${e && e.name}`), { kind: 'blocked' }));
          return;
        }
        const timer = setTimeout(() => reject(Object.assign(new Error('IndexedDB did not open in time'), { kind: 'blocked' })), OPEN_TIMEOUT_MS);
        request.onupgradeneeded = () => {
          const db = request.result;
          const files = db.objectStoreNames.contains(DB_STORE)
            ? request.transaction.objectStore(DB_STORE) : db.createObjectStore(DB_STORE);
          if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
        };
        request.onsuccess = () => {
          clearTimeout(timer);
          const db = request.result;
          // Another page deleting or upgrading the database, or the browser clearing the site's
          // data, closes this connection: the next save opens a new one and writes everything.
          const lost = () => {
            if (this.db !== db) return;
            this.db = null;
            this.stored.clear();
          };
          db.onversionchange = () => { db.close(); lost(); };
          db.onclose = lost;
          resolve(db);
        };
        request.onerror = (e) => {
          clearTimeout(timer);
          if (e && e.preventDefault) e.preventDefault();
          const err = request.error;
          reject(Object.assign(new Error(`IndexedDB could not be opened: ${err && err.name}`),
            { kind: err && err.name === 'QuotaExceededError' ? 'quota' : 'blocked' }));
        };
      }).then((db) => {
        this.db = db;
        this.opening = null;
        return db;
      }, (err) => {
        this.opening = null;
        throw err;
      });
      return this.opening;
    }

    // Reads the stored files into the in-memory folder. Never fails: without storage the
    // game starts with what the folder holds (nothing) and plays from memory.
    load() {
      try { this.fs.mkdir(this.folder); } catch (e) { /* already there */ }
      return this.open().then((db) => new Promise((resolve, reject) => {
        const tx = db.transaction([DB_STORE], 'readonly');
        const files = tx.objectStore(DB_STORE);
        const keys = files.getAllKeys();
        const values = files.getAll();
        tx.oncomplete = () => {
          keys.result.forEach((key, i) => this.restore(String(key), values.result[i]));
          resolve();
        };
        tx.onerror = (e) => { e.preventDefault(); reject(tx.error); };
        tx.onabort = () => reject(tx.error);
      })).catch((err) => this.report(err.kind || 'failed', err.message || String(err)));
    }

    restore(path, entry) {
      if (!path.startsWith(`${this.folder}/`) || !entry) return;
      try {
        if (this.fs.isDir(entry.mode)) {
          this.fs.mkdirTree(path);
          return;
        }
        const bytes = entry.contents instanceof Uint8Array ? entry.contents : new Uint8Array(entry.contents || []);
        this.fs.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        this.fs.writeFile(path, bytes);
        this.stored.set(path, bytes.slice());
      } catch (e) {
        console.error(`the stored file ${path} could not be restored: ${e}`);
      }
    }

    // The folder's files now: path -> {bytes, mode, timestamp}.
    local() {
      const out = new Map();
      const walk = (dir) => {
        let names = [];
        try { names = this.fs.readdir(dir); } catch (e) { return; }
        for (const name of names) {
          if (name === '.' || name === '..') continue;
          const path = `${dir}/${name}`;
          const stat = this.fs.stat(path);
          if (this.fs.isDir(stat.mode)) {
            walk(path);
          } else if (this.fs.isFile(stat.mode)) {
            out.set(path, { bytes: this.fs.readFile(path), mode: stat.mode, timestamp: stat.mtime });
          }
        }
      };
      walk(this.folder);
      return out;
    }

    // Writes what differs from the stored copy: new and changed files, and removals.
    save(retried = false) {
      if (this.problem === 'missing') return;
      if (!this.db) {
        this.track(this.open().then(() => this.save(retried),
          (err) => this.report(err.kind || 'failed', err.message || String(err))));
        return;
      }
      const files = this.local();
      const put = [];
      for (const [path, f] of files) {
        const old = this.stored.get(path);
        if (!old || !sameBytes(old, f.bytes)) put.push([path, f]);
      }
      const gone = [...this.stored.keys()].filter((path) => !files.has(path));
      if (!put.length && !gone.length) return;
      const db = this.db;
      const failed = (err) => {
        // Nothing is known to be stored any more: the next save writes every file.
        this.stored.clear();
        const name = (err && err.name) || String(err);
        if (name === 'QuotaExceededError') {
          this.report('quota', 'the browser\'s storage quota is used up');
        } else if (!retried && (this.db !== db || name === 'InvalidStateError' || name === 'AbortError' || name === 'UnknownError')) {
          // The connection is gone (storage cleared, another page deleting the database):
          // open the database again and write the whole folder.
          if (this.db === db) this.db = null;
          try { db.close(); } catch (e) { /* closed already */ }
          this.save(true);
        } else {
          this.report('failed', `the save folder could not be stored: ${name}`);
        }
      };
      let tx;
      try {
        tx = db.transaction([DB_STORE], 'readwrite');
        const store = tx.objectStore(DB_STORE);
        for (const [path, f] of put) {
          store.put({ timestamp: f.timestamp, mode: f.mode, contents: f.bytes }, path);
          this.stored.set(path, f.bytes);
        }
        for (const path of gone) {
          store.delete(path);
          this.stored.delete(path);
        }
      } catch (e) {
        failed(e);
        return;
      }
      this.pending++;
      let settled = false;
      const finish = (err) => {
        if (settled) return;
        settled = true;
        this.pending--;
        if (err) {
          failed(err);
        } else {
          this.writes++;
          if (this.problem !== 'missing') this.problem = '';
        }
        this.wake();
      };
      tx.oncomplete = () => finish(null);
      tx.onerror = (e) => { e.preventDefault(); finish(tx.error || e.target.error); };
      tx.onabort = () => finish(tx.error || new DOMException('aborted', 'AbortError'));
      if (tx.commit) {
        try { tx.commit(); } catch (e) { /* committing on its own */ }
      }
    }

    track(promise) {
      this.pending++;
      promise.finally(() => {
        this.pending--;
        this.wake();
      });
    }

    wake() {
      if (this.pending > 0) return;
      const waiters = this.waiters;
      this.waiters = [];
      waiters.forEach((w) => w());
    }

    settled() {
      if (this.pending === 0) return Promise.resolve();
      return new Promise((resolve) => this.waiters.push(resolve));
    }
  }
  BV.SaveStore = SaveStore;

  // Back online: the photos that could not be had are fetched again.
  window.addEventListener('online', () => BV.retryFailedImages());

  window.BrivolanWeb = BV;
})();
