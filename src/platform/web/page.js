// The page around the program: starts it (again at its end, or on an imported Nebulox.ini),
// gives it the keys of the keyboard and the pad with their releases, the canvas to draw on and
// the page's clock to sleep on; the tools export, import and reset Nebulox.ini, and show the
// screen full size. window.nebulox lets tests and tools look at what the program shows.
'use strict';
(function () {
  // The program compiles while the page sets itself up, and every start of it is made from that
  // compiled program. (The one-file page carries its program inside and has no preload.)
  const compile = () => {
    const fetched = () => fetch('nebulox.wasm', { credentials: 'same-origin' });
    // (A host that serves it with another type than application/wasm: compiled from its bytes.)
    return WebAssembly.compileStreaming(fetched()).catch(() => fetched().then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b)));
  };
  let compiled = document.querySelector('link[rel="preload"][href="nebulox.wasm"]') && compile();
  // PC set-1 scan codes by the place of the key on the keyboard (KeyboardEvent.code). The grey
  // keys and the keypad's share their codes, as on the PC (its E0 prefix the game never read).
  const SCAN = {
    Escape: 1, Digit1: 2, Digit2: 3, Digit3: 4, Digit4: 5, Digit5: 6, Digit6: 7, Digit7: 8,
    Digit8: 9, Digit9: 10, Digit0: 11, Minus: 12, Equal: 13, Backspace: 14, Tab: 15,
    KeyQ: 16, KeyW: 17, KeyE: 18, KeyR: 19, KeyT: 20, KeyY: 21, KeyU: 22, KeyI: 23, KeyO: 24,
    KeyP: 25, BracketLeft: 26, BracketRight: 27, Enter: 28, ControlLeft: 29, KeyA: 30, KeyS: 31,
    KeyD: 32, KeyF: 33, KeyG: 34, KeyH: 35, KeyJ: 36, KeyK: 37, KeyL: 38, Semicolon: 39,
    Quote: 40, Backquote: 41, ShiftLeft: 42, Backslash: 43, KeyZ: 44, KeyX: 45, KeyC: 46,
    KeyV: 47, KeyB: 48, KeyN: 49, KeyM: 50, Comma: 51, Period: 52, Slash: 53, ShiftRight: 54,
    NumpadMultiply: 55, AltLeft: 56, Space: 57, CapsLock: 58, F1: 59, F2: 60, F3: 61, F4: 62,
    F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68, NumLock: 69, ScrollLock: 70, Numpad7: 71,
    Numpad8: 72, Numpad9: 73, NumpadSubtract: 74, Numpad4: 75, Numpad5: 76, Numpad6: 77,
    NumpadAdd: 78, Numpad1: 79, Numpad2: 80, Numpad3: 81, Numpad0: 82, NumpadDecimal: 83,
    IntlBackslash: 86, F11: 87, F12: 88, NumpadEnter: 28, ControlRight: 29, NumpadDivide: 53,
    AltRight: 56, Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77, End: 79,
    ArrowDown: 80, PageDown: 81, Insert: 82, Delete: 83,
  };
  const RELEASE = 128;
  // Keys the game uses that type no character: the page takes them from the browser. Keys that
  // type a character are the game's too; every other key, and any key with Control, Alt or the
  // system's key held, stays the browser's (Ctrl-R, Ctrl-W, F5, F11, Tab...).
  const GAME_KEYS = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Enter',
    'NumpadEnter', 'Escape', 'Backspace', 'PageUp', 'PageDown', 'Home', 'End']);
  const MODIFIERS = new Set(['ShiftLeft', 'ShiftRight', 'ControlLeft', 'ControlRight', 'AltLeft',
    'AltRight', 'MetaLeft', 'MetaRight', 'CapsLock', 'NumLock', 'ScrollLock']);

  const $ = (id) => document.getElementById(id);
  const player = $('player'), game = $('game'), canvas = $('screen'), pad = $('pad');
  const screenText = $('screen-text'), statusLine = $('status'), said = $('said');
  const context = canvas.getContext('2d', { alpha: false });

  const params = new URLSearchParams(location.search);
  const { language, tr, translatePage, choose } = pageLanguage(params);
  translatePage();
  // As NEBULOX_SEED: empty is none. A seed is a whole number the game's seeds can hold; the
  // page refuses a sign, which the program would take modulo 2^64.
  let seedText = params.get('seed');
  const seedRefused = seedText && !(/^[0-9]{1,20}$/.test(seedText) && BigInt(seedText) < 2n ** 64n);
  // (0 x 0 until the box is first laid out; shown once a first picture is on the screen.)
  const area = { width: 0, height: 0, hidden: document.hidden, crisp: false, shown: false };
  let link = null;  // the running program's
  let shownText = '';  // the screen's text as the program gave it
  let unshownCopy = null;  // the screen reader's copy of it, before a first picture is shown
  let padWanted = false;  // the player's choice, which the end of the program does not change

  // The link between the page and one run of the program. A program that was replaced is cut
  // off: its sleep never ends and it is dropped.
  class Link {
    constructor(change) {
      this.change = change || null;
      this.keys = [];
      this.waiter = null;
      this.missed = false;  // a wake that found the program awake
      this.cut = false;
      this.over = false;
      this.waiting = false;
      this.wantsInput = false;
      this.module = null;
      this.statuses = [];  // the replay's lines, as shown
      this.stats = { wakeups: 0, timerWakeups: 0, keyWakeups: 0, pageWakeups: 0, inputWaits: 0,
        keysGiven: 0, keysTaken: 0, saves: 0, journalSaves: 0, draws: 0, started: performance.now(),
        mainStarted: null, firstDraw: null, firstPicture: null, firstShown: null, firstInputWait: null, answers: [] };
    }

    // The program's side (library.js).
    takeKey() {
      const key = this.keys.shift();
      if (key) this.stats.keysTaken++;
      return key;
    }
    wait(timeoutMs, wantsInput) {
      if (this.cut) return new Promise(() => {});
      if (this.keys.length) return Promise.resolve(1);
      // The page changed while the program was not asleep (saving before this wait): it draws first.
      if (this.missed) {
        this.missed = false;
        return Promise.resolve(0);
      }
      if (wantsInput) {
        this.stats.inputWaits++;
        // The answer time: from the first key given since the last wait for one to this wait.
        if (this.keyAt !== undefined) this.stats.answers.push(performance.now() - this.keyAt);
        if (this.stats.answers.length > 1000) this.stats.answers.shift();
        this.keyAt = undefined;
        if (this.stats.firstInputWait === null) this.stats.firstInputWait = performance.now();
      }
      return new Promise((resolve) => {
        const done = (why) => {
          if (this.waiter !== done || this.cut) return;  // a program replaced sleeps for ever
          this.waiter = null;
          clearTimeout(timer);
          this.waiting = false;
          this.stats.wakeups++;
          this.stats[why + 'Wakeups']++;
          resolve(this.keys.length ? 1 : 0);
        };
        // A browser's timer holds at most 2^31 - 1 ms; the program waits again when it is early.
        const timer = timeoutMs >= 0 ? setTimeout(() => done('timer'), Math.min(timeoutMs, 0x7FFFFFFF)) : 0;
        this.waiter = done;
        this.waiting = true;
        this.wantsInput = wantsInput;
      });
    }
    area() {
      this.areaSeen = areaName();
      return area;
    }
    draw(rows, y, height, x, width, canvasWidth, canvasHeight, shownWidth, shownHeight) {
      if (this.cut) return;
      if (canvas.width !== canvasWidth || canvas.height !== canvasHeight) {
        canvas.width = canvasWidth;
        canvas.height = canvasHeight;
      }
      const cssWidth = (shownWidth || canvasWidth) / devicePixelRatio + 'px', cssHeight = (shownHeight || canvasHeight) / devicePixelRatio + 'px';
      if (canvas.style.width !== cssWidth) canvas.style.width = cssWidth;
      if (canvas.style.height !== cssHeight) canvas.style.height = cssHeight;
      context.putImageData(new ImageData(rows, canvasWidth, height), 0, y, x, 0, width, height);
      this.stats.draws++;
      if (this.stats.firstDraw === null) {
        this.stats.firstDraw = performance.now();
        this.stats.firstPicture = { width: canvasWidth, height: canvasHeight, shownWidth, shownHeight };
        $('loading').hidden = true;
        // (A task queued by the frame's own callback runs once that frame is painted.)
        requestAnimationFrame(() => setTimeout(() => {
          this.stats.firstShown = performance.now();
          area.shown = true;
          if (unshownCopy !== null) screenText.textContent = unshownCopy;
          unshownCopy = null;
          this.wake('page');  // drawn again at the box's size (at its next wait if it is awake)
        }));
      }
    }
    text(text) {
      if (this.cut) return;
      shownText = text;
      const words = speakable(text, this.module, this.names);
      hintWide(words.columns);
      if (this.spoken) announce(this.spoken, words);
      this.spoken = words;
      const copy = (words.chosen.length ? tr('Choisi : %1', words.chosen.join(', ')) + '\n' : '') + words.rows.map((row) => row.join('')).join('\n');
      // Laid out before the first picture, the copy would hold it back: it follows it.
      if (area.shown) screenText.textContent = copy;
      else unshownCopy = copy;
    }
    ended(code, report) {
      if (this.cut) return;
      this.over = true;
      journal.unlock();
      $('click-to-play').hidden = true;
      $('hint').hidden = true;
      releaseAll();
      this.keys.length = 0;  // nothing will take them
      $('loading').hidden = true;
      $('ended-text').textContent = code === 0 ? tr('Le programme est terminé.')
        : report ? tr('Le programme s\'est arrêté (code %1) : %2', code, report) : tr('Le programme s\'est arrêté (code %1).', code);
      $('ended').hidden = false;
      layPad();
      $('restart').focus();
    }
    storageFailed(error) {
      if (!this.cut) say(tr('Les réglages ne pourront pas être gardés : le navigateur refuse de les stocker (%1).', error), true);
    }
    fileChange() {
      return this.change;
    }
    status(text) {
      // The replay's line stays as long as it says something.
      if (this.cut) return;
      if (text) this.statuses.push(text);
      say(text);
      clearTimeout(sayTimer);
    }
    filesSaved() {
      this.stats.saves++;
      this.names = null;  // Nebulox.ini may give the things on the screen other characters
    }
    // The journal: read as the program loads, saved before it waits (a program replaced saves nothing).
    journalLoad() {
      return this.kept.then((kept) => {
        // (The runtime gives main this very array: the answer is in before main starts.)
        if (!kept && !this.watches) this.module.arguments.push('--no-journal');
        return journal.load();
      });
    }
    journalSave(changes) {
      if (this.cut) return Promise.resolve();
      this.stats.journalSaves++;
      return journal.save(changes);
    }
    journalFailed(error) {
      if (!this.cut) journal.failed(error, true);
    }
    journalSays(text) {
      if (!this.cut) say(text, true);
    }

    // The page's side.
    give(key) {
      if (this.cut || this.over) return;
      this.keys.push(key);
      this.stats.keysGiven++;
      if (this.keyAt === undefined) this.keyAt = performance.now();
      this.wake('key');
    }
    wake(why) {
      if (this.cut) return;
      if (this.waiter) this.waiter(why);
      else if (why !== 'key') this.missed = true;  // a key waits in keys
    }
  }

  // The screen as a screen reader reads it. The things of the sector view drawn with characters
  // beyond ASCII (Nebulox.ini's Code_ settings) are read by their names, the frames and blocks of
  // code page 437 not at all; the text in the highlight (on cyan) is what the menu has chosen.
  const THINGS = { Etoile: tr('étoile'), Base: tr('base'), Kipick: 'Kipick', KipickDur: 'KipickDur', Endurci: 'Endurci',
    EndurciProtection: tr('Endurci protégé'), Explosion: tr('explosion'), Bombe: tr('bombe') };
  const DEFAULT_CODES = { Etoile: 42, Base: 66, Kipick: 75, KipickDur: 207, Endurci: 69, EndurciProtection: 79,
    Explosion: 64, Bombe: 145 };
  const HIGHLIGHT = 3;  // cyan
  function thingNames(module) {
    const codes = Object.assign({}, DEFAULT_CODES);
    const file = module && module.nebuloxReadFile ? module.nebuloxReadFile('Nebulox.ini') : null;
    if (file) {
      for (const [, name, value] of new TextDecoder('latin1').decode(file).matchAll(/^Code_(\w+)=(\d+)/gm))
        if (name in codes) codes[name] = Number(value);
    }
    const names = new Map([[220, tr('torpille')]]);
    for (const [name, code] of Object.entries(codes)) if (code >= 128) names.set(code, THINGS[name]);
    return names;
  }
  function speakable(text, module, names) {
    const lines = text.split('\n').map((line) => Array.from(line));
    const model = module && module.nebuloxScreen ? module.nebuloxScreen() : null;
    if (!model) return { rows: lines, chosen: [], columns: 40 };
    if (!names) names = link.names = thingNames(module);
    const chosen = [];
    const rows = lines.map((chars, r) => {
      let run = '';
      const row = chars.map((ch, c) => {
        const at = (r * 80 + c) * 4, code = model.cells[at];
        if ((model.cells[at + 2] & 7) === HIGHLIGHT) run += ch;
        else if (run) chosen.push(run), run = '';
        if (code < 128) return ch;
        if (names.has(code)) return ' ' + names.get(code) + ' ';
        return code >= 0xB0 && code <= 0xDF ? ' ' : ch;
      });
      if (run) chosen.push(run);
      return row;
    });
    return { rows, chosen: chosen.map((t) => t.trim()).filter((t) => t), columns: model.columns };
  }
  // What changed between two readings that holds words: each run of changed cells widened to its
  // field (up to two blanks on each side). The clock and a torpedo's flight say nothing.
  function changedPhrases(before, after) {
    const phrases = [];
    for (let r = 0; r < after.rows.length; ++r) {
      const a = after.rows[r], b = before.rows[r] || [];
      const n = Math.max(a.length, b.length), at = (i) => a[i] || ' ';
      const changed = [];
      for (let i = 0; i < n; ++i) if (at(i) !== (b[i] || ' ')) changed.push(i);
      for (let k = 0; k < changed.length;) {
        let first = changed[k], last = first;
        while (++k < changed.length && changed[k] - last <= 2) last = changed[k];
        while (first > 0 && !(at(first - 1) === ' ' && at(first - 2) === ' ')) --first;
        while (last < n - 1 && !(at(last + 1) === ' ' && at(last + 2) === ' ')) ++last;
        const phrase = a.slice(first, last + 1).join('').replace(/\s+/g, ' ').trim();
        if (/\p{L}{2}/u.test(phrase) && phrases[phrases.length - 1] !== phrase) phrases.push(phrase);
      }
    }
    const chosen = after.chosen.join(', ');
    if (chosen && chosen !== before.chosen.join(', ')) phrases.push(tr('Choisi : %1', chosen));
    return phrases;
  }
  const saidLog = [];
  function announce(before, after) {
    const phrases = changedPhrases(before, after);
    if (!phrases.length) return;
    said.textContent = phrases.join('\n');
    saidLog.push(...phrases);
    if (saidLog.length > 500) saidLog.splice(0, saidLog.length - 500);
  }

  // An 80-column screen on a phone held upright has letters too small to read: the page says how
  // to see it larger.
  const upright = matchMedia('(orientation: portrait) and (max-width: 600px)');
  let wide = false;
  function hintWide(columns) {
    if (columns !== undefined) wide = columns === 80;
    $('hint').hidden = !(wide && upright.matches && !(link && link.over));
  }
  upright.addEventListener('change', () => hintWide());

  // The status line says one thing for a while, then clears.
  let sayTimer = 0;
  function say(text, problem) {
    statusLine.textContent = text;
    statusLine.classList.toggle('problem', !!problem);
    clearTimeout(sayTimer);
    if (text) sayTimer = setTimeout(() => say(''), problem ? 15000 : 8000);
  }

  // What the page says for as long as it holds: that the game in progress cannot be resumed.
  const note = (text) => {
    $('journal-note').textContent = text;
    $('journal-note').hidden = !text;
  };

  // The game's journal (main_web.cpp keeps it in /journal): in IndexedDB beside Nebulox.ini but in
  // a database of its own, as parts appended at each wait, so that a wait writes only what it
  // added. Only the tab that holds the site's lock on it reads or writes it: a second tab plays
  // without one, and a closed tab's lock goes with it.
  const journal = (() => {
    const NAME = 'Nebulox.journal';
    const parts = (name) => IDBKeyRange.bound([name, 0], [name, Infinity]);
    let db = null, queue = Promise.resolve(), broken = false;
    let held = Promise.resolve(false), release = null;
    const open = () => db || (db = new Promise((resolve, reject) => {
      const request = indexedDB.open('nebulox-journal', 1);
      request.onupgradeneeded = () => request.result.createObjectStore('parts');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    }));
    // One transaction after the other, each committed to the disk before the next begins.
    const transact = (work) => (queue = queue.catch(() => {}).then(() => open()).then((base) => new Promise((resolve, reject) => {
      const t = base.transaction('parts', 'readwrite', { durability: 'strict' });
      let result;
      t.oncomplete = () => resolve(result);
      t.onabort = t.onerror = () => reject(t.error || new Error('transaction aborted'));
      result = work(t.objectStore('parts'));
    })));
    // A journal the browser will not keep: said, and none left that stops short of the game (one
    // that could not be read is left as it is).
    const failed = (error, unread) => {
      if (broken) return;
      broken = true;
      note(tr('La partie ne pourra pas être reprise si la page se ferme : le navigateur refuse d\'en garder le journal (%1).', error));
      if (!unread) transact((store) => store.delete(parts(NAME))).catch(() => {});
    };
    return {
      // Asks for the site's lock: 'held' once this tab holds it (until unlock, or the tab's end),
      // 'busy' while another tab does, 'none' where the browser has no locks for the page. A tab
      // that was just closed or reloaded may still hold it a moment: the page waits that long.
      lock() {
        if (release) return Promise.resolve('held');
        if (!navigator.locks || !window.indexedDB) return Promise.resolve('none');
        const request = (options) => new Promise((resolve) => {
          navigator.locks.request('nebulox-journal', options, (lock) => {
            resolve(lock ? 'held' : 'busy');
            return lock ? new Promise((done) => { release = done; }) : null;
          }).catch((error) => resolve(error && error.name === 'AbortError' ? 'busy' : 'none'));
        });
        const answer = request({ ifAvailable: true }).then((mine) => {
          if (mine !== 'busy' || !window.AbortController) return mine;
          const stop = new AbortController();
          setTimeout(() => stop.abort(), 1500);
          return request({ signal: stop.signal });
        });
        held = answer.then((mine) => mine === 'held');
        return answer;
      },
      // The program has ended (or only watches a recording): another tab may keep the next game's.
      unlock() {
        if (release) release();
        release = null;
        held = Promise.resolve(false);
      },
      // The journal's bytes, or null: none, or this tab does not hold it.
      load() {
        return held.then((mine) => !mine ? null : transact((store) => {
          const got = { keys: store.getAllKeys(parts(NAME)), values: store.getAll(parts(NAME)) };
          got.keys.onsuccess = () => {
            got.values.onsuccess = () => {
              // The parts as far as they follow on from each other.
              let size = 0, count = 0;
              for (; count < got.keys.result.length && got.keys.result[count][1] === size; ++count) size += got.values.result[count].length;
              if (size === 0) return;
              const bytes = new Uint8Array(size);
              for (let i = 0, at = 0; i < count; at += got.values.result[i++].length) bytes.set(got.values.result[i], at);
              got.bytes = bytes;
              // Many small parts become one.
              if (got.keys.result.length > 32) {
                store.delete(parts(NAME));
                store.put(bytes, [NAME, 0]);
              }
            };
          };
          return got;
        }).then((got) => got.bytes || null));
      },
      save(changes) {
        if (broken) return Promise.resolve();
        return held.then((mine) => mine && transact((store) => {
          for (const c of changes) {
            if (c.removed || c.from === 0) store.delete(parts(c.name));
            if (!c.removed && c.bytes.length) store.put(c.bytes, [c.name, c.from]);
          }
        })).catch(failed);
      },
      // The player gave the game in progress up.
      drop() {
        return held.then((mine) => mine && transact((store) => store.delete(parts(NAME)))).catch(failed);
      },
      failed,
    };
  })();

  // Runs the program afresh; change, when given, replaces Nebulox.ini before it starts
  // ({bytes} for an imported file, {reset: true} for the defaults).
  // The recording of a run that has ended, kept when the program starts again.
  let lastRecording = null;
  function recordingOf(running) {
    return running && running.module && running.module.nebuloxRecording ? running.module.nebuloxRecording() : null;
  }
  function hasKeys(bytes) {
    return /\nk /.test(new TextDecoder('latin1').decode(bytes));
  }

  function start(change) {
    const before = recordingOf(link);
    if (before && (hasKeys(before) || !lastRecording)) lastRecording = before;
    // A game given up for another start is not offered again.
    if (link && !link.over) journal.drop();
    if (link) link.cut = true;
    releaseAll();
    $('ended').hidden = true;
    $('loading').hidden = false;
    // The lock (again after a program that ended) tells the program whether it keeps a journal;
    // the program loads meanwhile, and its main waits for the answer. A recording watched keeps none.
    const wanted = ++starts;
    if (change && change.replay) journal.unlock();
    const kept = (change && change.replay ? Promise.resolve('watch') : journal.lock()).then((lock) => {
      if (wanted !== starts) return false;  // started again meanwhile
      journalKept = lock === 'held';
      note(journalKept || lock === 'watch' ? '' : lock === 'busy'
        ? tr('Une autre page de ce site joue déjà : cette partie-ci n\'a pas de journal et ne pourra pas être reprise si la page se ferme.')
        : tr('Ce navigateur ne permet pas à la page de garder la partie en cours : elle ne pourra pas être reprise si la page se ferme.'));
      return journalKept;
    });
    begin(change, kept);
  }
  let starts = 0, journalKept = false;

  function begin(change, kept) {
    if (link) link.cut = true;
    const running = link = new Link(change);
    running.kept = kept;
    running.watches = !!(change && change.replay);
    // The replay's own keys on the pad only while a recording plays.
    for (const key of document.querySelectorAll('#pad .replay-key')) key.hidden = !(change && change.replay);
    layPad();
    if (seedRefused && seedText) {
      running.ended(2, tr('?seed= doit être un nombre entier de 0 à 18446744073709551615'));
      return;
    }
    const options = {
      nebuloxPage: running,
      arguments: ['--lang', language, ...(change && change.replay ? ['--replay', '/recording/watched.rec']
        : [...(seedText ? ['--seed', seedText] : []),
          ...(params.has('resume') ? ['--resume'] : params.has('new') ? ['--new'] : [])])],
      onRuntimeInitialized: () => { running.stats.mainStarted = performance.now(); },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => {
        if (running === link) running.ended(-1, tr('erreur interne (%1)', what));
      },
    };
    const failed = (error) => {
      if (running === link) running.ended(-1, tr('le programme n\'a pas pu se charger (%1)', error));
    };
    if (compiled) {
      const program = compiled;
      options.instantiateWasm = (imports, receive) => {
        program.then((module) => WebAssembly.instantiate(module, imports)).then((instance) => receive(instance), (error) => {
          // The next start fetches it again (the network may be back).
          if (compiled === program) compiled = compile();
          failed(error);
        });
        return {};
      };
    }
    running.module = options;  // the program's module is this object, filled in as it loads
    createNebulox(options).catch(failed);
    game.focus();
  }

  // Starting again loses the game in progress: the player is asked first.
  function mayStartAgain(what) {
    return !link || link.over || window.confirm(tr('La partie en cours sera perdue pour %1. Continuer ?', what));
  }

  // Keys.
  const held = new Map();  // keyboard keys pressed for the game: code -> scan code

  function giveKey(scan, codePoint, time) {
    if (link) link.give({ time: time, scan: scan, codePoint: codePoint });
  }
  function releaseAll() {
    const now = performance.now();
    for (const scan of held.values()) giveKey(scan + RELEASE, -1, now);
    held.clear();
  }
  function typedBy(event) {
    const chars = Array.from(event.key);
    return chars.length === 1 ? chars[0].codePointAt(0) : -1;
  }
  function commandHeld(event) {
    return event.ctrlKey || event.metaKey || (event.altKey && !event.getModifierState('AltGraph'));
  }

  // The keys are the game's while the game or nothing of the page's own has the focus: a click
  // on an empty part of the page leaves them with it. Elsewhere (a button, the help's text) the
  // page says so and a click on the screen gives them back.
  const PAGE_OWN = 'button, a, summary, input, select, textarea, #how';
  const forGame = (target) => target === game || !(target instanceof Element) || !target.closest(PAGE_OWN);
  document.addEventListener('keydown', (event) => {
    if (!forGame(event.target)) return;
    if (event.target !== game) game.focus();
    if (event.isComposing || event.keyCode === 229) return;
    if (event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter')) {
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
      return;
    }
    if (commandHeld(event) && !MODIFIERS.has(event.code)) return;
    const scan = SCAN[event.code] || 0, typed = typedBy(event);
    if (GAME_KEYS.has(event.code) || typed >= 32) event.preventDefault();
    if (scan === 0 && typed < 32) return;
    // A key held down repeats as further presses, with no release between them.
    if (scan !== 0) held.set(event.code, scan);
    giveKey(scan, typed, event.timeStamp);
  });
  document.addEventListener('keyup', (event) => {
    const scan = held.get(event.code);
    if (scan === undefined) return;
    held.delete(event.code);
    if (GAME_KEYS.has(event.code) || typedBy(event) >= 32) event.preventDefault();
    giveKey(scan + RELEASE, -1, event.timeStamp);
  });
  game.addEventListener('blur', releaseAll);
  document.addEventListener('mousedown', (event) => {
    if (forGame(event.target) && !event.target.closest('#pad')) {
      event.preventDefault();  // no focus for the page's body, no text selected
      game.focus();
    }
  });
  game.addEventListener('pointerdown', () => game.focus());
  function showFocus() {
    const away = document.activeElement !== game || !document.hasFocus();
    $('click-to-play').hidden = !away || !!(link && link.over);
    game.classList.toggle('unfocused', away);
  }
  for (const what of ['focusin', 'focusout']) document.addEventListener(what, () => setTimeout(showFocus));
  for (const what of ['focus', 'blur']) window.addEventListener(what, () => setTimeout(showFocus));

  // A word typed key by key (the pad's help and exit), each key pressed and released.
  function typeWord(word, time) {
    for (const c of word) {
      const scan = SCAN['Key' + c.toUpperCase()];
      giveKey(scan, c.codePointAt(0), time);
      giveKey(scan + RELEASE, -1, time);
    }
  }
  for (const button of pad.querySelectorAll('button[data-text]')) {
    button.tabIndex = -1;
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      typeWord(button.dataset.text, event.timeStamp);
    });
    button.addEventListener('contextmenu', (event) => event.preventDefault());
  }

  // The pad: a key pressed while a finger (or the mouse) is on it, released when it leaves.
  for (const button of pad.querySelectorAll('button[data-code]')) {
    const scan = SCAN[button.dataset.code];
    const typed = button.dataset.key ? button.dataset.key.codePointAt(0) : -1;
    const pointers = new Set();
    button.tabIndex = -1;
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();  // the keyboard's focus stays on the game
      if (button.setPointerCapture) button.setPointerCapture(event.pointerId);
      if (pointers.size === 0) {
        giveKey(scan, typed, event.timeStamp);
        button.classList.add('held');
      }
      pointers.add(event.pointerId);
    });
    const lift = (event) => {
      if (!pointers.delete(event.pointerId) || pointers.size > 0) return;
      giveKey(scan + RELEASE, -1, event.timeStamp);
      button.classList.remove('held');
    };
    button.addEventListener('pointerup', lift);
    button.addEventListener('pointercancel', lift);
    button.addEventListener('lostpointercapture', lift);
    button.addEventListener('contextmenu', (event) => event.preventDefault());
  }

  // The pad is shown when the player wants it and a program runs to take its keys.
  function layPad() {
    const shown = padWanted && !(link && link.over);
    pad.hidden = !shown;
    player.classList.toggle('with-pad', shown);
    $('toggle-pad').setAttribute('aria-pressed', String(padWanted));
  }
  // A device whose only pointer is a finger has no keyboard to speak of.
  padWanted = matchMedia('(any-pointer: coarse)').matches && !matchMedia('(any-hover: hover)').matches;
  layPad();
  $('toggle-pad').addEventListener('click', () => {
    padWanted = !padWanted;
    layPad();
    game.focus();
  });
  // Crisp pixels: the picture a whole multiple of the screen's pixels where one fits.
  $('crisp').addEventListener('click', () => {
    area.crisp = !area.crisp;
    $('crisp').setAttribute('aria-pressed', String(area.crisp));
    if (link) link.wake('page');
    game.focus();
  });

  const areaName = () => area.width + 'x' + area.height + (area.crisp ? ' crisp' : '') + (area.shown ? '' : ' early');

  // The screen's area, in device pixels, and whether the page is seen at all (the box's size
  // comes with its first layout, which the page does not force: the first picture is drawn
  // without it).
  function measure(width, height) {
    if (width === area.width && height === area.height) return;
    area.width = width;
    area.height = height;
    if (link) link.wake('page');
  }
  // A new pixel ratio alone (the window taken to another screen) resizes no box: measured then.
  (function watchRatio() {
    matchMedia('(resolution: ' + devicePixelRatio + 'dppx)').addEventListener('change', () => {
      const box = game.getBoundingClientRect(), style = getComputedStyle(game);
      const width = box.width - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      const height = box.height - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
      measure(Math.round(width * devicePixelRatio), Math.round(height * devicePixelRatio));
      watchRatio();
    }, { once: true });
  })();
  // The browser's own count of device pixels is exact where the ratio is no whole number; a
  // browser that emulates another screen's ratio does not apply it there, hence the check.
  new ResizeObserver((entries) => {
    const entry = entries[entries.length - 1];
    const exact = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
    const width = Math.round(entry.contentRect.width * devicePixelRatio), height = Math.round(entry.contentRect.height * devicePixelRatio);
    if (exact && Math.abs(exact.inlineSize - width) <= 1 && Math.abs(exact.blockSize - height) <= 1) measure(exact.inlineSize, exact.blockSize);
    else measure(width, height);
  }).observe(game);
  document.addEventListener('visibilitychange', () => {
    area.hidden = document.hidden;
    if (link) link.wake('page');
  });

  // In full screen Escape is the game's where the browser lets the page have it (Keyboard Lock):
  // held down, it still leaves full screen.
  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (player.requestFullscreen) {
      player.requestFullscreen().then(() => {
        const keyboard = navigator.keyboard;
        return keyboard && keyboard.lock ? keyboard.lock(['Escape']).then(() => true, () => false) : false;
      }).then((locked) => {
        fullScreenLocked = locked;
        say(locked ? tr('Plein écran : Échap va au jeu ; maintenez Échap (ou Alt+Entrée) pour sortir du plein écran.')
          : tr('Plein écran : Échap en sort (ce navigateur la garde) ; Alt+Entrée aussi.'));
      }, () => say(tr('Le navigateur refuse le plein écran.'), true));
    }
    game.focus();
  }
  let fullScreenLocked = false;
  $('full-screen').addEventListener('click', toggleFullScreen);
  document.addEventListener('fullscreenchange', () => {
    $('full-screen').textContent = document.fullscreenElement ? tr('Quitter le plein écran') : tr('Plein écran');
    if (!document.fullscreenElement && fullScreenLocked) {
      fullScreenLocked = false;
      navigator.keyboard.unlock();
    }
  });

  // Nebulox.ini: out, in, back to the defaults.
  $('export').addEventListener('click', () => {
    const bytes = link && link.module.nebuloxReadFile ? link.module.nebuloxReadFile('Nebulox.ini') : null;
    if (!bytes) {
      say(tr('Le jeu n\'a pas encore écrit de Nebulox.ini.'), true);
    } else {
      download(bytes, 'Nebulox.ini');
      say(tr('Réglages enregistrés dans le fichier Nebulox.ini de vos téléchargements.'));
    }
    game.focus();
  });
  function download(bytes, name) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }
  // The recording of the game in progress, or of the last one when this run has no key yet.
  $('download-recording').addEventListener('click', () => {
    const now = recordingOf(link);
    const bytes = now && (hasKeys(now) || !lastRecording) ? now : lastRecording;
    if (!bytes) {
      say(tr('Aucune partie n\'a encore été enregistrée.'), true);
    } else {
      download(bytes, 'Nebulox.rec');
      say(tr('Partie enregistrée dans le fichier Nebulox.rec de vos téléchargements.'));
    }
    game.focus();
  });
  $('import').addEventListener('click', () => $('import-file').click());
  // Any text is a file the game can read, but one without the game's settings is some other file.
  const SETTING_NAMES = ['Wait', 'Commande_Affichage', 'Existe_Kipick_Dur', 'Code_Etoile', 'Code_Base', 'Code_Kipick', 'Code_Endurci'];
  function looksLikeSettings(bytes) {
    const text = new TextDecoder('latin1').decode(bytes);
    return SETTING_NAMES.filter((name) => new RegExp('^' + name + '=', 'm').test(text)).length >= 3;
  }
  $('import-file').addEventListener('change', async () => {
    const input = $('import-file'), file = input.files[0];
    input.value = '';
    if (!file) return;
    const module = link && link.module;
    if (!module || !module.nebuloxCheckConfig || !module.calledRun) {
      say(tr('Le jeu démarre encore : importez le fichier dans un instant.'), true);
      return;
    }
    const limit = module.nebuloxConfigLimit();
    const bytes = new Uint8Array(await file.slice(0, limit + 1).arrayBuffer());
    const check = module.nebuloxCheckConfig(bytes);
    if (check === 1) {
      say(tr('« %1 » n\'est pas un fichier texte, donc pas un Nebulox.ini : rien n\'a changé.', file.name), true);
    } else if (check === 2) {
      say(tr('« %1 » est trop grand pour être un Nebulox.ini (plus de %2 octets) : rien n\'a changé.', file.name, limit), true);
    } else if (!looksLikeSettings(bytes)) {
      say(tr('« %1 » n\'a pas les réglages d\'un Nebulox.ini (Wait=, Code_Endurci=…) : rien n\'a changé.', file.name), true);
    } else if (mayStartAgain(tr('charger ces réglages'))) {
      start({ bytes: bytes, name: file.name });
      say(tr('Réglages chargés de « %1 » : le programme repart avec eux.', file.name));
    }
    game.focus();
  });
  $('reset').addEventListener('click', () => {
    if (mayStartAgain(tr('revenir aux réglages d\'origine'))) {
      start({ reset: true });
      say(tr('Réglages d\'origine : le programme repart avec eux.'));
    }
    game.focus();
  });
  $('restart').addEventListener('click', () => {
    // A refused seed is dropped from the address: the program starts on a game of its own.
    if (seedRefused && seedText) {
      seedText = null;
      params.delete('seed');
      history.replaceState(null, '', location.pathname + (params.size ? '?' + params : '') + location.hash);
    }
    start(null);
    say('');
  });

  $('language').addEventListener('click', () => choose($('language').dataset.language, mayStartAgain));

  // A recording to watch: from the disk, or from ?replay=URL (fetch keeps to what the other site allows).
  $('watch').addEventListener('click', () => $('watch-file').click());
  $('watch-file').addEventListener('change', async () => {
    const input = $('watch-file'), file = input.files[0];
    input.value = '';
    if (!file) return;
    if (mayStartAgain(tr('regarder un enregistrement'))) {
      start({ replay: new Uint8Array(await file.arrayBuffer()) });
      say(tr('Enregistrement : Espace pause, ← → ou - + la vitesse, Échap ou q arrête.'));
    }
    game.focus();
  });
  // A game of its own when the address's recording cannot be had.
  function startFromAddress() {
    const address = params.get('replay');
    if (!address) return start(null);
    fetch(new URL(address, location.href)).then((r) => {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.arrayBuffer();
    }).then((bytes) => start({ replay: new Uint8Array(bytes) }), (error) => {
      start(null);
      say(tr('L\'enregistrement %1 n\'a pas pu être lu (%2).', address, error.message), true);
    });
  }

  // For tests and tools: what the program shows and how it runs.
  window.nebulox = {
    screen: () => (link && link.module.nebuloxScreen ? link.module.nebuloxScreen() : null),
    text: () => shownText,
    spoken: () => screenText.textContent,
    said: () => saidLog.slice(),
    state: () => link && { waiting: link.waiting, wantsInput: link.wantsInput, ended: link.over,
      pendingKeys: link.keys.length, stats: Object.assign({}, link.stats), area: Object.assign({}, area),
      fullScreenLocked, clickToPlay: !$('click-to-play').hidden,
      areaSeen: link.areaSeen === areaName(),
      pad: !pad.hidden, replayLines: link.statuses.slice(), journalKept },
  };

  // Offline play once visited (not from file://, where there is no site to keep).
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('service-worker.js').catch((error) => console.warn('service worker: ' + error));
  }

  startFromAddress();
})();
