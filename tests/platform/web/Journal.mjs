// The journal in the page: a game interrupted by a reload, a closed tab or a killed browser comes
// back at the next load, on "O", with the screen it had; "N" and the game's own end take it away;
// a second tab never writes it; a damaged one is set aside with its reason; one the browser has no
// room for is said and not offered.
import { Browser } from './Browser.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const QUESTION = 'Reprendre la partie interrompue ? (O/N)';

// The journal as IndexedDB holds it (read from any tab of the site): its parts by name.
const STORED = `new Promise((resolve, reject) => {
  const open = indexedDB.open('nebulox-journal', 1);
  open.onupgradeneeded = () => open.result.createObjectStore('parts');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const store = open.result.transaction('parts').objectStore('parts');
    const keys = store.getAllKeys(), values = store.getAll();
    values.onsuccess = () => {
      const files = {};
      keys.result.forEach((key, i) => { files[key[0]] = (files[key[0]] || '') + new TextDecoder('latin1').decode(values.result[i]); });
      open.result.close();
      resolve(files);
    };
  };
})`;

// The screen as the player sees it, the wall clock masked (a resumed game reads the real one).
const SHOWN = `(() => { const m = nebulox.screen(), text = nebulox.text();
  const clock = /^(\\d{1,2}:\\d\\d) /m.exec(text), cells = Array.from(m.cells);
  if (clock) {
    const row = text.slice(0, clock.index).split('\\n').length - 1;
    for (let c = 0; c < clock[1].length; ++c) cells[(row * 80 + c) * 4] = 0;
  }
  return { text: text.replace(/^\\d{1,2}:\\d\\d /m, 'hh:mm '), cells: cells.join(','), columns: m.columns,
    cursor: m.cursorVisible + ' ' + m.cursorColumn + ',' + m.cursorRow }; })()`;

// Rewrites the kept journal through edit (its text, byte for byte: the browser's latin1 is
// windows-1252), as a damaged disk or another build would leave it.
function rewriteJournal(page, edit) {
  return page.eval(`new Promise((resolve) => {
    const open = indexedDB.open('nebulox-journal', 1);
    open.onsuccess = () => {
      const store = open.result.transaction('parts', 'readwrite').objectStore('parts');
      const range = IDBKeyRange.bound(['Nebulox.journal', 0], ['Nebulox.journal', Infinity]);
      const values = store.getAll(range);
      values.onsuccess = () => {
        const text = values.result.map((v) => Array.from(v, (b) => String.fromCharCode(b)).join('')).join('');
        store.delete(range);
        store.put(Uint8Array.from((${edit})(text), (c) => c.charCodeAt(0)), ['Nebulox.journal', 0]);
        store.transaction.oncomplete = () => { open.result.close(); resolve(); };
      };
    };
  })`);
}

export async function journalKept(chromium, profile, url, t) {
  const { check, send, settle, canvasMatches, keys } = t;
  const { tap, type, enter, NAMED } = keys;
  const game = url + '?seed=7';
  const press = async (page, actions, what) => {
    for (const action of actions) await send(page, action);
    return settle(page, what);
  };
  const open = (browser) => t.openPage(browser, game, undefined, { journal: true });
  // The same tab loaded again, and its program started.
  const reload = async (page, what) => {
    await page.eval('window.before = true');
    await page.send('Page.reload');
    await page.until('!window.before && window.nebulox && nebulox.state() && nebulox.state().stats.inputWaits > 0', what, 30000);
    return settle(page, what);
  };
  const resumed = async (page, was, what) => {
    const asked = await settle(page, what + ': the question');
    check(asked.text.includes(QUESTION), what + ': no resume question:\n' + asked.text);
    await canvasMatches(page, what + ': the question');
    await press(page, type('o'), what + ': resumed');
    const now = await page.eval(SHOWN);
    check(now.text === was.text && now.cells === was.cells && now.cursor === was.cursor,
      what + ': the resumed screen differs:\n' + now.text + '\n-- was --\n' + was.text);
    check(!(await page.eval('document.getElementById("status").textContent')), what + ': ' + (await page.eval('document.getElementById("status").textContent')));
    await canvasMatches(page, what + ': resumed');
  };
  const toMenu = [...type('3'), ...enter, ...type('2'), ...enter];

  let browser = await Browser.start(chromium, profile);
  try {
    // A reload in the middle of a game: "O" brings the same screen back, twice in a row.
    let page = await open(browser);
    await press(page, [...toMenu, ...tap(NAMED.Right), ...tap(NAMED.Right)], 'the game played');
    let was = await page.eval(SHOWN);
    check((await page.eval(STORED))['Nebulox.journal'], 'no journal in IndexedDB at the wait');
    await reload(page, 'reloaded');
    await resumed(page, was, 'after a reload');
    await press(page, tap(NAMED.Right), 'the game played on');
    was = await page.eval(SHOWN);
    await reload(page, 'reloaded again');
    await resumed(page, was, 'after a second reload');

    // A second tab plays without a journal, says so, and leaves the first one's alone.
    const stored = (await page.eval(STORED))['Nebulox.journal'];
    const second = await t.openPage(browser, game, undefined, { journal: true });
    const state = await second.eval('nebulox.state()');
    check(!state.journalKept, 'the second tab keeps a journal too');
    const note = await second.eval('(n => !n.hidden && n.textContent)(document.getElementById("journal-note"))');
    check(/Une autre page de ce site joue déjà/.test(note), 'the second tab does not say it keeps no journal: ' + note);
    const other = await press(second, toMenu, 'the second tab played');
    check(!other.text.includes(QUESTION), 'the second tab was offered the first one\'s game');
    check((await second.eval(STORED))['Nebulox.journal'] === stored, 'the second tab wrote the journal');
    await browser.send('Target.closeTarget', { targetId: second.targetId });
    await press(page, tap(NAMED.Right), 'the first tab played on');
    was = await page.eval(SHOWN);
    check((await page.eval(STORED))['Nebulox.journal'].length > stored.length, 'the first tab stopped writing its journal');

    // The tab frozen and dropped, as a phone does with a tab in the background, then the browser
    // killed: each time the next tab resumes.
    await page.send('Page.setWebLifecycleState', { state: 'frozen' });
    await browser.send('Target.closeTarget', { targetId: page.targetId });
    page = await open(browser);
    await resumed(page, was, 'in a new tab');
    await press(page, tap(NAMED.Down), 'played in the new tab');
    was = await page.eval(SHOWN);
    browser.child.kill('SIGKILL');
    await browser.exited;
    browser = await Browser.start(chromium, profile);
    page = await open(browser);
    await resumed(page, was, 'after the browser was killed');

    // "N": a new game, the old one kept aside; quitting it leaves nothing to offer.
    await reload(page, 'reloaded to say no');
    const fresh = await press(page, type('n'), 'declined');
    check(fresh.text.includes('Alors ?'), '"N" does not start a new game:\n' + fresh.text);
    check((await page.eval(STORED))['Nebulox.journal.declined'], 'the declined game is not kept aside');
    await press(page, toMenu, 'a game to quit');
    const quit = await press(page, tap(NAMED.Escape), 'quit asked');
    check(quit.text.includes('vraiment quitter'), 'Escape does not ask to quit:\n' + quit.text);
    const end = await press(page, type('o'), 'quit');
    check(end.ended, 'the game did not end');
    check(!(await page.eval(STORED))['Nebulox.journal'], 'the journal outlives the game\'s end');
    const after = await reload(page, 'reloaded after the end');
    check(after.text.includes('Alors ?') && !after.text.includes(QUESTION), 'a finished game is offered again:\n' + after.text);

    // A journal of another version: set aside with its reason, and the game starts as usual.
    await press(page, toMenu, 'a game to damage');
    await rewriteJournal(page, (text) => text.replace(/^game .*$/m, 'game 0.0'));
    const damaged = await reload(page, 'reloaded on a damaged journal');
    check(damaged.text.includes('Alors ?') && !damaged.text.includes(QUESTION), 'a damaged journal is offered:\n' + damaged.text);
    const said = await page.eval('document.getElementById("status").textContent');
    check(/n.a pas pu être reprise : .*0\.0/.test(said), 'a damaged journal gets no reason: ' + said);
    check((await page.eval(STORED))['Nebulox.journal.unresumable'], 'the damaged journal is not kept aside');

    // A journal that plays otherwise than it was written (here another seed's game): it is set
    // aside with its reason when the player takes it up, and a new game starts.
    await press(page, toMenu, 'a game to replay otherwise');
    await rewriteJournal(page, (text) => text.replace(/^seed (\d+)$/m, (line, n) => 'seed ' + (Number(n) + 1)));
    const offered = await reload(page, 'reloaded on a journal of another game');
    check(offered.text.includes(QUESTION), 'a journal that parses is not offered:\n' + offered.text);
    const otherwise = await press(page, type('o'), 'taken up');
    check(!otherwise.ended && otherwise.text.includes('Alors ?'), 'a journal that plays otherwise does not start a new game:\n' + otherwise.text);
    const why = await page.eval('document.getElementById("status").textContent');
    check(/n.a pas pu être reprise/.test(why), 'a journal that plays otherwise gets no reason: ' + why);

    // Storage refused (the disk full, the site's quota spent): the page says so where it stays,
    // and keeps no journal that stops short of the game.
    await page.eval(`IDBObjectStore.prototype.put = function () { throw new DOMException('plus de place', 'QuotaExceededError'); }`);
    await press(page, toMenu, 'a game with no room to keep it');
    const refused = await page.until('(n => !n.hidden && n.textContent)(document.getElementById("journal-note"))', 'the page to say the game cannot be kept', 10000).catch(() => '');
    check(/ne pourra pas être reprise.*refuse d'en garder le journal/.test(refused), 'a journal the browser refuses is not said: ' + refused);
    const unkept = await reload(page, 'reloaded after the journal was refused');
    check(!unkept.text.includes(QUESTION), 'a journal the browser refused is offered:\n' + unkept.text);

    // A tab whose program has ended lets the next tab keep the journal.
    await press(page, toMenu, 'a last game');
    await press(page, tap(NAMED.Escape), 'quit asked again');
    check((await press(page, type('o'), 'the last game quit')).ended, 'the last game did not end');
    const next = await open(browser);
    check(await next.eval('nebulox.state().journalKept'), 'a tab opened after the other one\'s program ended keeps no journal');
  } finally {
    await browser.close();
  }
}
