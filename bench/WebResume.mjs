// The seed 7 game resumed in the page at its last wait, as a reload with ?resume does: its journal
// (the recording bench/EngineSpeed.cpp makes, cut at its last wait) put in the page's IndexedDB,
// the page loaded, and the time until the resumed screen waits for the player, from the start of
// the program and from the start of the page. Then the answer time at the menu with the journal
// (the tab that holds it) and without (a second tab), in turn.
//
//   node bench/WebResume.mjs SITE RECORDING [loads, default 10]
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { Browser, findChromium, serve } from '../tests/platform/web/Browser.mjs';

const [site, recording, loadsText = '10'] = process.argv.slice(2);
if (!site || !recording) {
  console.error('usage: node bench/WebResume.mjs SITE RECORDING [loads]');
  process.exit(2);
}
const text = readFileSync(recording);
const journal = text.subarray(0, text.lastIndexOf('\nw\n') + 3);
const { server, url } = await serve(site);
const profile = mkdtempSync(join(tmpdir(), 'nebulox-bench-'));
const browser = await Browser.start(findChromium(), profile);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor((list.length - 1) / 2)];
try {
  const page = await browser.newPage();
  const program = [], whole = [], screens = new Set();
  for (let i = 0; i < Number(loadsText); ++i) {
    // The journal put back where the page keeps it, from a page of the site that runs no game (its help).
    await page.open(url + 'aide.html');
    await page.until('document.readyState === "complete"', 'the blank page');
    await page.eval(`new Promise((resolve, reject) => {
      const bytes = Uint8Array.from(atob(${JSON.stringify(journal.toString('base64'))}), (c) => c.charCodeAt(0));
      const open = indexedDB.open('nebulox-journal', 1);
      open.onupgradeneeded = () => open.result.createObjectStore('parts');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const t = open.result.transaction('parts', 'readwrite');
        t.objectStore('parts').delete(IDBKeyRange.bound(['Nebulox.journal', 0], ['Nebulox.journal', Infinity]));
        t.objectStore('parts').put(bytes, ['Nebulox.journal', 0]);
        t.oncomplete = () => { open.result.close(); resolve(); };
      };
    })`);
    await page.send('Page.navigate', { url: url + '?resume' });
    const s = await page.until('window.nebulox && (s => s && s.stats.firstInputWait !== null && s.stats)(nebulox.state())', 'the resumed screen', 60000);
    const status = await page.eval('document.getElementById("status").textContent');
    if (status) throw new Error('the page said: ' + status);
    program.push(s.firstInputWait - s.mainStarted);
    whole.push(s.firstInputWait);
    screens.add(await page.eval('nebulox.text()'));
  }
  if (screens.size !== 1 || ![...screens][0].includes('rejouer')) throw new Error('not the last wait\'s screen: ' + [...screens].join('\n--\n'));
  console.log('journal: ' + journal.length + ' bytes; ' + program.length + ' loads');
  console.log('resumed in the page, from the program\'s start to the resumed screen: median ' + median(program).toFixed(1) + ' ms, min ' + Math.min(...program).toFixed(1) + ' ms, max ' + Math.max(...program).toFixed(1) + ' ms');
  console.log('resumed in the page, from the page\'s start to the resumed screen: median ' + median(whole).toFixed(1) + ' ms');

  // Answer times: a menu move, pressed and released, from the key given to the next wait for one
  // (the journal stored in between where the tab keeps it).
  const key = (type) => ({ type, key: 'ArrowRight', code: 'ArrowRight', windowsVirtualKeyCode: 39, nativeVirtualKeyCode: 39 });
  const menu = async (tab) => {
    await tab.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    await tab.open(url + '?seed=7&new');
    await tab.until('window.nebulox && nebulox.state() && nebulox.state().waiting && nebulox.state().wantsInput', 'the page to start', 30000);
    for (const c of ['3', '2']) {
      for (const type of ['keyDown', 'keyUp'])
        await tab.send('Input.dispatchKeyEvent', { type, key: c, code: 'Digit' + c, windowsVirtualKeyCode: c.charCodeAt(0), text: type === 'keyDown' ? c : undefined });
      await sleep(300);
      for (const type of ['rawKeyDown', 'keyUp']) await tab.send('Input.dispatchKeyEvent', { type, key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 });
      await sleep(1500);
    }
    return tab;
  };
  const moves = async (tab, count) => {
    await browser.send('Target.activateTarget', { targetId: tab.targetId });
    const before = (await tab.eval('nebulox.state().stats.answers')).length;
    for (let i = 0; i < count; ++i) {
      await tab.send('Input.dispatchKeyEvent', key('rawKeyDown'));
      await sleep(40);
      await tab.send('Input.dispatchKeyEvent', key('keyUp'));
      await sleep(40);
    }
    await sleep(200);
    return (await tab.eval('nebulox.state().stats.answers')).slice(before);
  };
  const kept = await menu(page), second = await menu(await browser.newPage());
  if (!(await kept.eval('nebulox.state().journalKept')) || (await second.eval('nebulox.state().journalKept'))) throw new Error('the first tab does not keep the journal, or the second does');
  const on = [], off = [];
  for (let round = 0; round < 2; ++round) {
    on.push(...await moves(kept, 100));
    off.push(...await moves(second, 100));
  }
  const p99 = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length * 0.99)];
  for (const [what, list] of [['journal on ', on], ['journal off', off]])
    console.log('answer at the menu (key to the next wait), ' + what + ': ' + list.length + ' key actions, median ' + median(list).toFixed(2) + ' ms, p99 ' + p99(list).toFixed(2) + ' ms');
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
