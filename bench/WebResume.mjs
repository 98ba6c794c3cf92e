// The seed 7 game resumed in the page at its last wait, as a reload with ?resume does: its journal
// (the recording bench/EngineSpeed.cpp makes, cut at its last wait) put in the page's IndexedDB,
// the page loaded, and the time until the resumed screen waits for the player, from the start of
// the program and from the start of the page.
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
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
