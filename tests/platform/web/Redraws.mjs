// Changes of the game's box the program is not told of by a plain resize: the screen's pixel
// ratio changed alone (the window taken to another screen), and a resize while the program is
// held up saving what the last key wrote (before it sleeps again). Each must still end in a
// picture drawn for the box.

// Inside the page: the game's box in device pixels against the canvas, in CSS pixels too.
const FITS = `(() => { const box = document.getElementById('game'), c = document.getElementById('screen');
  const style = getComputedStyle(box), r = box.getBoundingClientRect(), p = c.getBoundingClientRect();
  const inner = { left: r.left + parseFloat(style.paddingLeft), top: r.top + parseFloat(style.paddingTop),
    right: r.right - parseFloat(style.paddingRight), bottom: r.bottom - parseFloat(style.paddingBottom) };
  return p.left >= inner.left - 0.5 && p.top >= inner.top - 0.5 && p.right <= inner.right + 0.5 && p.bottom <= inner.bottom + 0.5
    && Math.max(p.width / (inner.right - inner.left), p.height / (inner.bottom - inner.top)) > 0.95; })()`;

// A browser tells of a new pixel ratio through the media queries on the resolution that no
// longer hold; one that emulates the ratio (as the test's does) tells nothing. The page's
// queries are kept, and ratioChanged() tells them as a browser would.
export const RATIO_QUERIES = `(() => {
  const matchMedia = window.matchMedia, queries = [];
  window.matchMedia = function (query) {
    const q = matchMedia.call(window, query);
    if (/resolution/.test(query)) queries.push({ q, was: q.matches });
    return q;
  };
  window.ratioChanged = () => {
    for (const e of queries) if (e.q.matches !== e.was) e.was = e.q.matches, e.q.dispatchEvent(new Event('change'));
  };
})()`;

// drawnForBox(page, what, t): waits for the picture drawn for the box, false (and a failure) when none comes.
export async function ratioAlone(page, drawnForBox, t) {
  for (const deviceScaleFactor of [2, 1, 3, 1]) {
    const what = 'the play screen at 1280 x 800 with the pixel ratio turned to ' + deviceScaleFactor;
    await page.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 800, deviceScaleFactor, mobile: false });
    await page.eval('window.ratioChanged()');
    if (!await drawnForBox(page, what, t)) continue;
    t.check(await page.eval(FITS), what + ': the picture does not fill the box');
    await t.canvasMatches(page, what);
  }
}

// Every save of the journal held by the test in the page (the transaction kept busy) until it
// lets it go; window.heldSaves lists the releases of those waiting.
const HOLD_SAVES = `(() => {
  const transaction = IDBDatabase.prototype.transaction;
  window.heldSaves = [];
  IDBDatabase.prototype.transaction = function (names, mode, options) {
    const t = transaction.call(this, names, mode, options);
    if (this.name === 'nebulox-journal' && mode === 'readwrite' && window.holdSaves) {
      const store = t.objectStore('parts');
      let go = false;
      const busy = () => { if (!go) store.count().onsuccess = busy; };
      busy();
      window.heldSaves.push(() => { go = true; });
    }
    return t;
  };
  return true; })()`;

// The help viewer has no timer of its own: a resize it misses is never drawn. A key, then the box
// resized during each save the program makes before it sleeps.
const HOME = { key: 'Home', code: 'Home', vk: 36 };
export async function resizeWhileSaving(page, drawnForBox, t) {
  if (!await page.eval('nebulox.state().journalKept')) {
    console.log('skipped: a resize while the journal is saved (this page keeps no journal)');
    return;
  }
  await page.eval(HOLD_SAVES);
  await page.eval('window.holdSaves = true');
  let resized = 0;
  try {
    // Home: the help stays at its start.
    for (const action of t.keys.tap(HOME)) await t.send(page, action);
    for (let saves = 0; saves < 20; ++saves) {
      const held = await page.until('window.heldSaves.length > 0', 'a save', 1000).catch(() => false);
      if (!held) break;
      const width = ++resized % 2 ? 1100 : 1000;
      await page.send('Emulation.setDeviceMetricsOverride', { width, height: 760, deviceScaleFactor: 1, mobile: false });
      await new Promise((r) => setTimeout(r, 100));
      await page.eval('window.heldSaves.shift()()');
    }
  } finally {
    await page.eval('window.holdSaves = false; window.heldSaves.forEach((go) => go()); window.heldSaves = []');
  }
  t.check(resized > 0, 'the program saved nothing after a key: no resize landed during a save');
  if (await drawnForBox(page, 'the help viewer resized while it saved', t)) await t.canvasMatches(page, 'the help viewer resized while it saved');
}
