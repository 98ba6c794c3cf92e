// The web page in a real headless Chromium, driven over the DevTools protocol: scripts/web builds
// the site, a static server of the test's own serves it. A table of steps plays a seeded game as
// a player would (keys pressed and released for real); after each step every cell drawn on the
// canvas is compared with the screen model, and the screens must be those the script front-end
// shows for the same keys. Then the page keeps the browser's own keys, the settings survive a
// restart of the browser on the same profile, the page sleeps while hidden, Nebulox.ini goes out
// as the game wrote it, a file that is no text is refused on import and a real one is read, the
// pad plays on a phone held upright and sideways, a bad seed is refused, the game played goes out
// as a recording the native program checks, the single-file page opens from the disk, a game
// interrupted by a reload, a closed tab or a killed browser is resumed from its journal, and the
// page speaks the language the address, the player's switch or the browser asks for. The browser
// is French for every part but the last.
//
//   node WebPage_test.mjs --replay nebulox_web_replay --nebulox nebulox --work DIR [--site DIR (built already)]
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { Browser, findChromium, serve } from './Browser.mjs';
import { checkCanvasInPage } from './CanvasCheck.mjs';
import { viewportTable } from './Viewports.mjs';
import { accessibility } from './Accessibility.mjs';
import { keysStayWithTheGame } from './Focus.mjs';
import { offline } from './Offline.mjs';
import { journalKept } from './Journal.mjs';
import { recordingChecked, recordingsWatched } from './Recordings.mjs';
import { languages } from './Languages.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../../..');
const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
if (!args.replay || !args.work || !args.nebulox) {
  console.error('usage: node WebPage_test.mjs --replay nebulox_web_replay --nebulox nebulox --work DIR [--site DIR]');
  process.exit(2);
}
const work = resolve(args.work);
const SEED = 7;

// Keys as the DevTools protocol sends them, with the set-1 code and the CP437 character the
// game must see for each.
const NAMED = {
  Enter: { key: 'Enter', code: 'Enter', vk: 13, scan: 28, ch: 13 },
  Escape: { key: 'Escape', code: 'Escape', vk: 27, scan: 1, ch: 27 },
  Backspace: { key: 'Backspace', code: 'Backspace', vk: 8, scan: 14, ch: 8 },
  Up: { key: 'ArrowUp', code: 'ArrowUp', vk: 38, scan: 72 },
  Down: { key: 'ArrowDown', code: 'ArrowDown', vk: 40, scan: 80 },
  Left: { key: 'ArrowLeft', code: 'ArrowLeft', vk: 37, scan: 75 },
  Right: { key: 'ArrowRight', code: 'ArrowRight', vk: 39, scan: 77 },
  PageDown: { key: 'PageDown', code: 'PageDown', vk: 34, scan: 81 },
  Space: { key: ' ', code: 'Space', vk: 32, scan: 57, ch: 32, text: ' ' },
};
const LETTER_SCAN = { o: 24, n: 49, q: 16 };
function charKey(c) {
  if (c >= '0' && c <= '9') return { key: c, code: 'Digit' + c, vk: c.charCodeAt(0), scan: c === '0' ? 11 : Number(c) + 1, ch: c.charCodeAt(0), text: c };
  if (LETTER_SCAN[c]) return { key: c, code: 'Key' + c.toUpperCase(), vk: c.toUpperCase().charCodeAt(0), scan: LETTER_SCAN[c], ch: c.charCodeAt(0), text: c };
  throw new Error('no key for ' + c);
}
const down = (k, repeat = false) => ({ down: k, repeat });
const up = (k) => ({ up: k });
const tap = (k) => [down(k), up(k)];
const type = (text) => [...text].flatMap((c) => tap(charKey(c)));
const enter = tap(NAMED.Enter);

// What the script front-end is told for the same actions (ReplayDriver.cpp).
const token = (a) => (a.down ? 'D' + a.down.scan + (a.down.ch !== undefined ? ':' + a.down.ch : '') : 'U' + a.up.scan);

// The seeded game: each step's keys, then what its screen must show.
const rowHas = (row, text) => (screen) => screen.split('\n')[row - 1].includes(text);
const STEPS = [
  { name: 'briefing', keys: [], shows: 'Alors ?' },
  { name: 'Kipicks asked', keys: [...type('3'), ...enter], shows: 'Combien de bases' },
  { name: 'bases asked: the play screen', keys: [...type('2'), ...enter], shows: 'Vaisseau Arme Bouclier' },
  { name: 'menu moved with real releases', keys: [...tap(NAMED.Right), ...tap(NAMED.Right), ...tap(NAMED.Right), ...tap(NAMED.Right), ...tap(NAMED.Down), ...tap(NAMED.Down)], shows: 'Changer Setup' },
  { name: 'setup chosen', keys: enter, shows: 'Nouvelle valeur' },
  { name: 'a held key repeats as presses', keys: [down(charKey('0')), down(charKey('0'), true), down(charKey('0'), true), up(charKey('0'))], check: rowHas(13, 'Nouvelle valeur : 000') },
  { name: 'new wait given', keys: enter, shows: 'Par Clavier' },
  { name: 'typed commands chosen', keys: [...tap(NAMED.Down), ...enter], shows: 'KipickDur' },
  { name: 'setting written', keys: enter, shows: 'Commande ?', saved: true },
  { name: 'a command typed', keys: [...type('7'), ...enter], shows: 'Commande ?' },
  // The bomb's arrow is held from before the game looks (during its pause), the second one
  // pressed while the game waits: up and to the right.
  { name: 'bomb asked, up held', keys: [...type('18'), ...enter, down(NAMED.Up)], shows: 'Appuyer sur la fl' },
  // Thrown straight up it would have blown the stars at (3, 5), (3, 4) and (3, 2) away.
  { name: 'bomb thrown up and right', keys: [down(NAMED.Right), up(NAMED.Right), up(NAMED.Up)], shows: 'Commande ?',
    check: (screen) => ['2     *   *   *', '4   * *', '5     * *'].every((row, i) => screen.split('\n')[[16, 18, 19][i]].startsWith(row)) },
  { name: 'the bomb recharges', keys: [...type('18'), ...enter], shows: 'Not Ready' },
  { name: 'help viewer', keys: [...type('13'), ...enter], shows: 'N E B U L O X', columns: 80 },
  { name: 'help page down', keys: tap(NAMED.PageDown), columns: 80 },
  { name: 'help left', keys: tap(NAMED.Escape), shows: 'Commande ?', columns: 40 },
  { name: 'quit asked', keys: [...type('11'), ...enter], shows: 'vraiment quitter' },
  { name: 'quit', keys: type('o'), shows: 'Hope you will play again one day', ended: true },
];

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const failures = [];
function check(condition, message) {
  if (!condition) {
    failures.push(message);
    console.log('FAIL: ' + message);
  }
}

async function send(page, action) {
  const k = action.down || action.up;
  const base = { key: k.key, code: k.code, windowsVirtualKeyCode: k.vk, nativeVirtualKeyCode: k.vk };
  if (action.down) await page.send('Input.dispatchKeyEvent', { ...base, type: k.text ? 'keyDown' : 'rawKeyDown', text: k.text, unmodifiedText: k.text, autoRepeat: action.repeat });
  else await page.send('Input.dispatchKeyEvent', { ...base, type: 'keyUp' });
  await sleep(20);
}

// The game waits for the player with every key taken (or the program has ended): the screen.
const SETTLED = `(() => { const s = nebulox.state();
  return s && (s.ended || (s.waiting && s.wantsInput && s.pendingKeys === 0 && s.stats.keysTaken === s.stats.keysGiven))
    && { text: nebulox.text(), ended: s.ended, saves: s.stats.saves, columns: nebulox.screen() && nebulox.screen().columns }; })()`;
const settle = (page, what) => page.until(SETTLED, what, 30000);

async function canvasMatches(page, what) {
  const r = await page.eval('(' + checkCanvasInPage.toString() + ')()');
  check(!r.error && r.wrongCells === 0, what + ': canvas and model differ: ' + JSON.stringify(r));
  return r;
}

// The clock of the play screen reads the wall clock, which the two runs do not share.
const withoutClock = (screen) => screen.replace(/^\d{1,2}:\d\d +/m, (clock) => 'clock'.padEnd(clock.length));

// A page that starts a game of its own (?new) unless it is there to meet the journal of the last.
const fresh = (url) => url + (url.includes('?') ? '&' : '?') + 'new';
// init: a script run in the page before its own.
async function openPage(browser, url, metrics = { width: 1280, height: 1000, deviceScaleFactor: 1, mobile: false }, { journal = false, init = null } = {}) {
  const page = await browser.newPage();
  if (init) await page.send('Page.addScriptToEvaluateOnNewDocument', { source: init });
  await page.send('Emulation.setDeviceMetricsOverride', metrics || { width: 1280, height: 1000, deviceScaleFactor: 1, mobile: false });
  await page.send('Emulation.setFocusEmulationEnabled', { enabled: true });
  await page.open(journal ? url : fresh(url));
  await page.until('window.nebulox && nebulox.state() && nebulox.state().stats.inputWaits > 0', 'the page to start', 30000);
  return page;
}

function buildSite() {
  if (args.site) return resolve(args.site);
  // The site scripts/web makes: up to date already when scripts/test has just built it.
  const r = spawnSync(join(root, 'scripts/web'), [], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  if (r.status !== 0) {
    console.error(r.stdout + r.stderr);
    throw new Error('scripts/web failed');
  }
  return join(root, 'build/web');
}

function nativeScreens() {
  const dir = join(work, 'native');
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
  // The help text the page has built in, whatever this machine has installed.
  writeFileSync(join(dir, 'Nebulox.doc'), readFileSync(join(root, 'data/Nebulox.doc')));
  const input = STEPS.slice(1).map((s) => s.keys.map(token).join(' ')).join('\n') + '\n';
  const r = spawnSync(resolve(args.replay), [String(SEED)], { cwd: dir, input, encoding: 'utf8', env: { ...process.env, PATH: dir } });
  if (r.status !== 0) throw new Error('nebulox_web_replay: ' + r.status + ' ' + r.stderr);
  return r.stdout.split('\f\n').filter((s) => s !== '').map((s) => s.replace(/\n$/, ''));
}

async function playSeededGame(browser, url) {
  const page = await openPage(browser, url + '?seed=' + SEED);
  // The first picture is the screen's own 640 x 400, stretched by the page; the program draws it
  // again at the box's size unasked.
  const first = await page.until('(s => s.stats.firstShown && s.stats.firstPicture)(nebulox.state())', 'the first picture shown');
  check(first.width === 640 && first.height === 400, 'the first picture is ' + first.width + 'x' + first.height + ', not the screen\'s own 640x400');
  const boxed = await page.until('(s => s.areaSeen && s.area.width > 0 && nebulox.screen().canvasWidth !== 640 && nebulox.screen().canvasWidth)(nebulox.state())', 'the picture at the box\'s size', 5000).catch(() => 0);
  check(boxed > 640, 'the first picture was never drawn again at the box\'s size');
  const screens = [];
  let saves = 0;
  for (const step of STEPS) {
    for (const action of step.keys) await send(page, action);
    const s = await settle(page, step.name);
    screens.push(s.text);
    if (step.shows) check(s.text.includes(step.shows), step.name + ': the screen lacks "' + step.shows + '":\n' + s.text);
    if (step.check) check(step.check(s.text), step.name + ': the screen is not as expected:\n' + s.text);
    if (step.columns) check(s.columns === step.columns, step.name + ': ' + s.columns + ' columns');
    check(!!s.ended === !!step.ended, step.name + (step.ended ? ': the program goes on' : ': the program ended'));
    if (step.saved) check(s.saves > saves, step.name + ': Nebulox.ini was not saved before the game waited again');
    saves = s.saves;
    await canvasMatches(page, step.name);
  }
  check(await page.eval('!document.getElementById("ended").hidden'), 'the end offers no restart');
  return { page, screens };
}

async function main() {
  const chromium = findChromium();
  if (!chromium) throw new Error('no chromium on PATH: install Debian\'s chromium package (scripts/test does)');
  rmSync(work, { recursive: true, force: true });
  mkdirSync(work, { recursive: true });
  const site = buildSite();
  const { server, url } = await serve(site);
  const profile = join(work, 'profile');
  const helpers = { check, send, settle, canvasMatches, touch, clickOn, openPage, fresh, keys: { tap, type, enter, NAMED, charKey } };
  // (--only PART runs one part: viewports, accessibility, focus, offline, recordings, journal, languages.)
  const parts = { viewports: viewportTable, accessibility, focus: keysStayWithTheGame, journal: journalKept, languages,
    recordings: (chromium, profile, url, t) => recordingsWatched(chromium, profile, site, t),
    offline: (chromium, profile, url, t) => offline(chromium, profile, site, t) };
  if (parts[args.only]) {
    await parts[args.only](chromium, join(work, 'profile-' + args.only), url, helpers);
    server.close();
    return finish();
  }
  let browser = await Browser.start(chromium, profile);
  try {
    // One seeded game, step by step, in the page and on the script front-end.
    const { page, screens } = await playSeededGame(browser, url);
    const native = nativeScreens();
    // Both runs' screens, side by side in the work folder when they differ.
    const listing = (list) => list.map((screen, i) => '== ' + (STEPS[i] ? STEPS[i].name : 'after the steps') + '\n' + screen + '\n').join('');
    writeFileSync(join(work, 'page-screens.txt'), listing(screens));
    writeFileSync(join(work, 'script-screens.txt'), listing(native));
    check(native.length === screens.length, 'the script front-end showed ' + native.length + ' screens, the page ' + screens.length);
    for (let i = 0; i < Math.min(native.length, screens.length); ++i)
      check(withoutClock(screens[i]) === withoutClock(native[i]), STEPS[i].name + ': the page and the script front-end differ (see ' + work + '/*-screens.txt)');

    // The game just played goes out as a recording the native program checks.
    await recordingChecked(browser, page, resolve(args.nebulox), work, helpers);

    // The closing screen stays; the button starts the program again.
    await page.eval('document.getElementById("restart").click()');
    const again = await page.until(`(() => { const s = nebulox.state(); return s && !s.ended && s.stats.inputWaits > 0 && nebulox.text(); })()`, 'the program to start again');
    check(again.includes('Alors ?'), 'after restart: ' + again);
    // The new run has no key yet: the button still gives the game before it.
    await recordingChecked(browser, page, resolve(args.nebulox), work, helpers);

    // The browser's own keys stay the browser's; the game's are taken.
    await keysStayTheBrowsers(page);

    // Restarted on the same profile, the browser gives the game its Nebulox.ini back.
    await browser.close();
    browser = await Browser.start(chromium, profile);
    await settingsKeptAndImports(browser, url);
    await phone(browser, url);
    await badSeed(browser, url);
    await singleFile(browser, site);
    // Every common screen size, on a profile of its own (the game's menu, as a newcomer has it).
    await viewportTable(chromium, join(work, 'profile-viewports'), url, helpers);
    await accessibility(chromium, join(work, 'profile-accessibility'), url, helpers);
    await keysStayWithTheGame(chromium, join(work, 'profile-focus'), url, helpers);
    await offline(chromium, join(work, 'profile-offline'), site, helpers);
    await recordingsWatched(chromium, join(work, 'profile-recordings'), site, helpers);
    await journalKept(chromium, join(work, 'profile-journal'), url, helpers);
    await languages(chromium, join(work, 'profile-languages'), url, helpers);
  } finally {
    await browser.close();
    server.close();
  }
  finish();
}

function finish() {
  if (failures.length) {
    console.log(failures.length + ' failure(s)');
    process.exit(1);
  }
  console.log('all steps passed');
}

async function keysStayTheBrowsers(page) {
  await page.eval(`window.prevented = []; window.addEventListener('keydown', (e) => prevented.push(e.code + ':' + e.defaultPrevented));`);
  const given = await page.eval('nebulox.state().stats.keysGiven');
  const shortcuts = [
    { key: 'r', code: 'KeyR', vk: 82, modifiers: 2 }, { key: 'w', code: 'KeyW', vk: 87, modifiers: 2 },
    { key: 'F5', code: 'F5', vk: 116 }, { key: 'F11', code: 'F11', vk: 122 }, { key: 'Tab', code: 'Tab', vk: 9 },
  ];
  for (const k of shortcuts) {
    await page.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: k.key, code: k.code, windowsVirtualKeyCode: k.vk, modifiers: k.modifiers || 0 });
    await page.send('Input.dispatchKeyEvent', { type: 'keyUp', key: k.key, code: k.code, windowsVirtualKeyCode: k.vk, modifiers: k.modifiers || 0 });
  }
  await page.eval('document.getElementById("game").focus()');
  for (const action of [...tap(NAMED.Up), ...tap(NAMED.Backspace), ...type('5')]) await send(page, action);
  const seen = await page.eval('prevented.join(" ")');
  check(seen === 'KeyR:false KeyW:false F5:false F11:false Tab:false ArrowUp:true Backspace:true Digit5:true', 'keys taken from the browser: ' + seen);
  // F5, F11 and Tab reach the game (it has no use for them); Control's shortcuts do not.
  const taken = await page.eval('nebulox.state().stats.keysGiven') - given;
  check(taken === 3 * 2 + 3 * 2, 'keys given to the game: ' + taken);
}

async function settingsKeptAndImports(browser, url) {
  const page = await openPage(browser, url);
  for (const keys of [[...type('3'), ...enter], [...type('2'), ...enter]]) {
    for (const action of keys) await send(page, action);
    await settle(page, 'a new game');
  }
  let text = (await settle(page, 'the play screen')).text;
  check(text.includes('Commande ?') && !text.includes('Vaisseau Arme'), 'after the browser restarted, the typed commands are gone:\n' + text);

  // No busy waiting: at a prompt the page wakes only for the blink (the cursor's, 8.75 changes a
  // second, and the clock's colon with it); hidden behind another tab, not at all.
  const wakeups = async () => (await page.eval('nebulox.state().stats.wakeups'));
  let before = await wakeups();
  await sleep(2000);
  const shown = (await wakeups()) - before;
  check(shown >= 10 && shown <= 20, 'wake-ups in 2 s at a prompt: ' + shown);
  await page.send('Emulation.setFocusEmulationEnabled', { enabled: false });  // it keeps a page shown
  const other = await browser.newPage();
  await browser.send('Target.activateTarget', { targetId: other.targetId });
  await page.until('document.hidden', 'the page to be hidden');
  await sleep(300);
  before = await wakeups();
  await sleep(2000);
  check((await wakeups()) === before, 'a hidden page woke ' + ((await wakeups()) - before) + ' times in 2 s');
  await browser.send('Target.activateTarget', { targetId: page.targetId });
  await page.until('!document.hidden', 'the page to be shown again');
  await page.send('Emulation.setFocusEmulationEnabled', { enabled: true });
  await settle(page, 'the page shown again');
  await canvasMatches(page, 'shown again');
  await browser.send('Target.closeTarget', { targetId: other.targetId });

  // Export: the file as the game wrote it.
  const downloads = join(work, 'downloads');
  mkdirSync(downloads, { recursive: true });
  await browser.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.eval('document.getElementById("export").click()');
  const exported = join(downloads, 'Nebulox.ini');
  for (let i = 0; i < 100 && !existsSync(exported); ++i) await sleep(50);
  const lines = readFileSync(exported, 'latin1').split('\r\n');
  check(lines[5] === 'Wait=0' && lines[28] === 'Commande_Affichage=ByReadNew', 'exported: ' + lines.slice(3, 30).join(' | '));

  // A picture is no Nebulox.ini: refused, and the game goes on as it was.
  const started = await page.eval('nebulox.state().stats.started');
  await importFile(page, join(root, 'docs/screenshots/menu.png'));
  const status = await page.until('(t => t.includes("menu.png") && t)(document.getElementById("status").textContent)', 'the import to answer');
  check(/menu\.png.*n'est pas un fichier texte/.test(status), 'a picture imported: ' + status);
  check(await page.eval('nebulox.state().stats.started') === started && page.dialogs.length === 0, 'a refused import started the program again');
  text = (await settle(page, 'the game after the refusal')).text;
  check(text.includes('Commande ?'), 'the game after a refused import:\n' + text);

  // Some other text file holds none of the settings: refused as well.
  const notes = join(work, 'notes.txt');
  writeFileSync(notes, 'Mes notes de partie\nKipicks en (3, 4)\n');
  await importFile(page, notes);
  const noSettings = await page.until('(t => t.includes("notes.txt") && t)(document.getElementById("status").textContent)', 'the text import to answer');
  check(/notes\.txt.*n'a pas les réglages/.test(noSettings), 'a text file that is no Nebulox.ini: ' + noSettings);
  check(await page.eval('nebulox.state().stats.started') === started && page.dialogs.length === 0, 'a text file without settings started the program again');

  // A real one: after the player agrees to lose the game, the program starts again and reads it,
  // here with the menu back and the Endurci drawn as a glyph of its own.
  lines[28] = 'Commande_Affichage=ByMenu';
  lines[21] = 'Code_Endurci=230';
  const endurci = ['   **   ', '  ****  ', ' ****** ', '** ** **', '********', '  *  *  ', ' * ** * ', '*      *'];
  for (let r = 0; r < 16; ++r) lines[116 + r] = endurci[r % 8] + '\xB3';
  const endurciGlyph = endurci.map((row) => [...row].reduce((bits, c, i) => bits | (c === '*' ? 0x80 >> i : 0), 0));
  const mine = join(work, 'mine.ini');
  writeFileSync(mine, Buffer.from(lines.join('\r\n'), 'latin1'));
  await importFile(page, mine);
  await page.until(`nebulox.state().stats.started !== ${started} && nebulox.state().stats.inputWaits > 0`, 'the program to start on the imported file');
  check(page.dialogs.length === 1, 'the player was asked ' + page.dialogs.length + ' times before the game was lost');
  for (const keys of [[...type('3'), ...enter], [...type('2'), ...enter]]) {
    for (const action of keys) await send(page, action);
    text = (await settle(page, 'a game on the imported file')).text;
  }
  check(text.includes('Vaisseau Arme'), 'the imported file was not read:\n' + text);
  const glyph = await page.eval('Array.from(nebulox.screen().glyphs.slice(230 * 16, 231 * 16))');
  check(JSON.stringify(glyph) === JSON.stringify([...endurciGlyph, ...endurciGlyph]), 'the drawing of the file is not glyph 230: ' + glyph);
  check(await page.eval('Array.from(nebulox.screen().cells).some((v, i) => i % 4 === 0 && v === 230)'), 'the Endurci is not on the screen as glyph 230');
  await canvasMatches(page, 'the game on the imported file');

  // The pad on a desktop, on its button: the screen makes room for it and is drawn again.
  await clickOn(page, '#toggle-pad');
  check(await page.eval('nebulox.state().pad'), 'the pad button shows no pad');
  await sleep(300);
  await settle(page, 'the game beside the pad');
  await canvasMatches(page, 'with the pad shown');
  await clickOn(page, '#toggle-pad');
  check(!(await page.eval('nebulox.state().pad')), 'the pad button hides no pad');

  // Full screen, on the button.
  await clickOn(page, '#full-screen');
  const full = await page.until('document.fullscreenElement && document.fullscreenElement.id', 'full screen', 5000).catch(() => null);
  check(full === 'player', 'full screen: ' + full);
  await sleep(300);
  await settle(page, 'the game in full screen');
  await canvasMatches(page, 'full screen');
  await page.send('Target.closeTarget', { targetId: page.targetId }).catch(() => {});
}

async function importFile(page, path) {
  const { root: doc } = await page.send('DOM.getDocument');
  const { nodeId } = await page.send('DOM.querySelector', { nodeId: doc.nodeId, selector: '#import-file' });
  await page.send('DOM.setFileInputFiles', { nodeId, files: [path] });
}

async function center(page, selector) {
  return page.eval(`(() => { const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2, left: r.left, right: r.right, top: r.top, bottom: r.bottom }; })()`);
}

async function clickOn(page, selector) {
  const { x, y } = await center(page, selector);
  for (const type of ['mousePressed', 'mouseReleased'])
    await page.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
}

async function touch(page, selector) {
  const { x, y } = await center(page, selector);
  await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  await sleep(30);
  await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(30);
}

// A phone: the pad is there without asking, every key of the game on it plays, and the screen
// and the pad share the viewport upright and sideways.
async function phone(browser, url) {
  const upright = { width: 390, height: 844, deviceScaleFactor: 3, mobile: true, screenOrientation: { type: 'portraitPrimary', angle: 0 } };
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride', upright);
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await page.send('Emulation.setFocusEmulationEnabled', { enabled: true });
  await page.open(fresh(url));
  await page.until('window.nebulox && nebulox.state() && nebulox.state().stats.inputWaits > 0', 'the page on a phone', 30000);
  check(await page.eval('nebulox.state().pad'), 'no pad on a phone');
  for (const key of ['Digit3', 'Enter']) await touch(page, `#pad [data-code="${key}"]`);
  await settle(page, 'bases asked on the phone');
  for (const key of ['Digit2', 'Enter']) await touch(page, `#pad [data-code="${key}"]`);
  const text = (await settle(page, 'the play screen on the phone')).text;
  check(text.includes('Vaisseau Arme'), 'the pad did not play:\n' + text);
  const layout = async (what) => {
    const view = await page.eval('({ width: innerWidth, height: innerHeight })');
    const screen = await center(page, '#screen'), pad = await center(page, '#pad');
    const inside = (r) => r.left >= 0 && r.top >= 0 && r.right <= view.width + 0.5 && r.bottom <= view.height + 0.5;
    check(inside(screen) && inside(pad), what + ': outside the viewport: ' + JSON.stringify({ view, screen, pad }));
    check(screen.bottom <= pad.top + 0.5 || screen.right <= pad.left + 0.5, what + ': the pad covers the screen: ' + JSON.stringify({ screen, pad }));
    return { view, screen, pad };
  };
  const tall = await layout('upright');
  check(tall.screen.right - tall.screen.left >= 0.95 * tall.view.width, 'upright, the screen does not fill the width: ' + JSON.stringify(tall));
  await canvasMatches(page, 'upright phone');
  await page.send('Emulation.setDeviceMetricsOverride', { ...upright, width: 844, height: 390, screenOrientation: { type: 'landscapePrimary', angle: 90 } });
  await sleep(300);
  await settle(page, 'the phone turned');
  const wide = await layout('sideways');
  check(wide.pad.left >= wide.screen.right - 0.5, 'sideways, the pad is not beside the screen: ' + JSON.stringify(wide));
  await canvasMatches(page, 'phone sideways');
}

// The page in one file opens from the disk, where no .wasm beside it could be fetched.
async function singleFile(browser, site) {
  const page = await openPage(browser, 'file://' + join(site, 'nebulox-single.html'));
  const text = (await settle(page, 'the single-file page')).text;
  check(text.includes('Alors ?'), 'the single-file page from file://:\n' + text);
  await canvasMatches(page, 'the single-file page');
}

// A replay seed that is no number ends the program at once, saying so, as NEBULOX_SEED does.
async function badSeed(browser, url) {
  const page = await browser.newPage();
  await page.open(url + '?seed=abc&new');
  const ended = await page.until('nebulox.state() && nebulox.state().ended && document.getElementById("ended-text").textContent', 'the bad seed to end the program');
  check(/code 2.*seed= doit être un nombre entier/.test(ended), 'a bad seed: ' + ended);
  // A sign is refused too (the program would take -1 as 2^64 - 1), and Relancer starts a game of
  // its own rather than the same refusal.
  for (const seed of ['-1', '18446744073709551616']) {
    await page.send('Page.navigate', { url: url + '?seed=' + seed + '&new' });
    const refused = await page.until('window.nebulox && nebulox.state() && nebulox.state().ended && document.getElementById("ended-text").textContent', 'the seed ' + seed + ' refused');
    check(/seed= doit être un nombre entier/.test(refused), 'the seed ' + seed + ': ' + refused);
  }
  await page.eval('document.getElementById("restart").click()');
  const fresh = await page.until('(s => s && !s.ended && s.stats.inputWaits > 0 && nebulox.text())(nebulox.state())', 'a game after the refused seed');
  check(fresh.includes('Alors ?') && !(await page.eval('location.search')).includes('seed'), 'Relancer after a refused seed: ' + fresh);
}

main().catch((error) => {
  console.log('FAIL: ' + (error.stack || error));
  process.exit(1);
});
