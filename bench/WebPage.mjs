// The web page's costs, in headless Chromium on localhost (scripts/bench web): its weight, the time
// to its first screen, and how often it wakes (and what that costs) while the game waits for the
// player, shown and hidden.
//
//   node bench/WebPage.mjs SITE [seconds at each waiting point, default 10] [page loads, default 10]
import { gzipSync } from 'node:zlib';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { Browser, findChromium, serve } from '../tests/platform/web/Browser.mjs';

const [site, secondsText = '10', loadsText = '10'] = process.argv.slice(2);
if (!site) {
  console.error('usage: node bench/WebPage.mjs SITE [seconds] [loads]');
  process.exit(2);
}
const seconds = Number(secondsText), loads = Number(loadsText);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const kb = (bytes) => (bytes / 1024).toFixed(1) + ' KB';

console.log('== Weight (gzip -9)');
let scriptAndWasm = 0;
for (const name of ['index.html', 'page.css', 'page.js', 'nebulox.js', 'nebulox.wasm', 'nebulox-single.html']) {
  const bytes = readFileSync(join(site, name));
  const gz = gzipSync(bytes, { level: 9 }).length;
  if (name === 'page.js' || name === 'nebulox.js' || name === 'nebulox.wasm') scriptAndWasm += gz;
  console.log(name.padEnd(20) + kb(bytes.length).padStart(10) + kb(gz).padStart(10));
}
console.log('scripts + wasm, gzipped: ' + kb(scriptAndWasm) + ' (target 120 KB)');

const { server, url: root } = await serve(site);
// (?new: every load a game of its own, not the offer to resume the one the last load left.)
const url = root + '?new';
const profile = mkdtempSync(join(tmpdir(), 'nebulox-bench-'));
const browser = await Browser.start(findChromium(), profile);
// Nanoseconds on a core of each thread of the browser's processes (the root and its
// descendants), by process and thread.
function browserCpu(root) {
  const parent = new Map();
  for (const pid of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = readFileSync('/proc/' + pid + '/stat', 'utf8');
      parent.set(Number(pid), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // gone
    }
  }
  const inside = (pid) => { for (let p = pid; p > 1; p = parent.get(p)) if (p === root) return true; return false; };
  const threads = new Map();
  for (const pid of parent.keys()) {
    if (!inside(pid)) continue;
    try {
      for (const task of readdirSync('/proc/' + pid + '/task'))
        threads.set(pid + '/' + task, Number(readFileSync('/proc/' + pid + '/task/' + task + '/schedstat', 'utf8').split(' ')[0]));
    } catch {
      // gone
    }
  }
  return threads;
}
// The time spent between two readings by the threads alive at the second (a tab closed in
// between takes its threads' time with it).
const cpuBetween = (before, after) => [...after].reduce((sum, [id, ns]) => sum + ns - (before.get(id) || 0), 0);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
try {
  console.log('\n== Time to the first screen (from the start of the navigation; ' + loads + ' loads, each in a new tab)');
  const draws = [], shown = [], waits = [], games = [];
  for (let i = 0; i < loads; ++i) {
    const page = await browser.newPage();
    await page.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 1000, deviceScaleFactor: 1, mobile: false });
    await page.open(url);
    const s = await page.until('window.nebulox && nebulox.state() && nebulox.state().stats.inputWaits > 0 && nebulox.state().stats.firstShown && nebulox.state().stats', 'the first screen', 30000);
    draws.push(s.firstDraw);
    shown.push(s.firstShown);
    waits.push(s.firstInputWait);
    games.push(s.firstDraw - s.mainStarted);
    await browser.send('Target.closeTarget', { targetId: page.targetId });
  }
  // (On the screen: once the frame that shows the first picture is painted, a task queued from
  // that frame's own callback having run.)
  console.log('first picture drawn:       median ' + median(draws).toFixed(1) + ' ms, max ' + Math.max(...draws).toFixed(1) + ' ms');
  console.log('first picture on screen:   median ' + median(shown).toFixed(1) + ' ms, max ' + Math.max(...shown).toFixed(1) + ' ms (target 60 ms)');
  // (Mostly the browser compiling each of the program's functions as it is first called: the
  // same start with Chromium's --js-flags=--no-wasm-lazy-compilation takes under half as long.)
  console.log('the program, start to first picture: median ' + median(games).toFixed(1) + ' ms, max ' + Math.max(...games).toFixed(1) + ' ms');
  console.log('game waits for the player: median ' + median(waits).toFixed(1) + ' ms, max ' + Math.max(...waits).toFixed(1) + ' ms');

  console.log('\n== Waiting for the player (' + seconds + ' s at each point): wake-ups of the program, and the page\'s main-thread time');
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 1000, deviceScaleFactor: 1, mobile: false });
  await page.send('Performance.enable');
  await page.open(url);
  const settled = () => page.until('(s => s && s.waiting && s.wantsInput && s.pendingKeys === 0 && s.stats.keysTaken === s.stats.keysGiven)(nebulox.state())', 'the game to wait', 30000);
  const type = async (text) => {
    for (const c of text) {
      const key = c === '\r' ? { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 } : { key: c, code: 'Digit' + c, windowsVirtualKeyCode: c.charCodeAt(0), text: c };
      await page.send('Input.dispatchKeyEvent', { type: key.text ? 'keyDown' : 'rawKeyDown', ...key });
      await page.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key, text: undefined });
      await sleep(30);
    }
    await settled();
  };
  const measure = async (what) => {
    await sleep(500);
    const metric = async () => Object.fromEntries((await page.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    const w0 = await page.eval('nebulox.state().stats.wakeups'), m0 = await metric();
    await sleep(seconds * 1000);
    const w1 = await page.eval('nebulox.state().stats.wakeups'), m1 = await metric();
    const task = (m1.TaskDuration - m0.TaskDuration) * 1000, script = (m1.ScriptDuration - m0.ScriptDuration) * 1000;
    console.log(what.padEnd(44) + ((w1 - w0) / seconds).toFixed(2).padStart(6) + ' wake-ups/s' +
      (task / seconds).toFixed(2).padStart(8) + ' ms/s main thread (' + (task / seconds / 10).toFixed(3) + ' %)' +
      (script / seconds).toFixed(2).padStart(8) + ' ms/s script');
  };
  await settled();
  await measure('briefing question (title and cursor blink)');
  await type('10\r');
  await type('5\r');
  await measure('prompt, menu mode (the clock\'s colon blinks)');
  await page.send('Emulation.setFocusEmulationEnabled', { enabled: false });
  const other = await browser.newPage();
  await browser.send('Target.activateTarget', { targetId: other.targetId });
  await page.until('document.hidden', 'the page to be hidden');
  await measure('the same, in a hidden tab');
  await browser.send('Target.closeTarget', { targetId: other.targetId });
  await browser.send('Target.closeTarget', { targetId: page.targetId });

  // The whole browser's time on a core, every process and thread of it (schedstat), the page at
  // the game's prompt beside a bare page that changes one cell of a canvas of the same size at
  // the rate the game changes its screen there (the clock's colon, 4.375 times a second): without
  // a graphics card the browser's price for a change of the screen is the floor. Each page is
  // measured once the browser has done with its load: some loads of the game are followed, a
  // few seconds on, by a burst in its renderer (its main thread and helper threads), and a first
  // visit fills the service worker's cache, one-off costs that made single rounds look twice as
  // dear.
  console.log('\n== The whole browser while the game waits (' + seconds + ' s each, all Chromium processes, schedstat)');
  // (The bare canvas takes the size the game's canvas has, read from the first round.)
  const bare = (width, height) => 'data:text/html,' + encodeURIComponent(`<!doctype html><body style="margin:0;background:#000">
<canvas id=c width=${width} height=${height}></canvas><script>
const g = c.getContext('2d', { alpha: false }); let on = false;
setInterval(() => { on = !on; g.fillStyle = on ? '#aaa' : '#000'; g.fillRect(40, 600, 25, 4); }, 1000 / 4.375);
</script>`);
  const onePage = async (address, ready) => {
    const p = await browser.newPage();
    await p.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 1000, deviceScaleFactor: 1, mobile: false });
    await p.open(address);
    if (ready) await ready(p);
    canvasSize = await p.eval('(c => c && [c.width, c.height])(document.getElementById("screen"))') || canvasSize;
    await sleep(6000);
    const t0 = browserCpu(browser.child.pid), w0 = Date.now();
    await sleep(seconds * 1000);
    const t1 = browserCpu(browser.child.pid), w1 = Date.now();
    await browser.send('Target.closeTarget', { targetId: p.targetId });
    return cpuBetween(t0, t1) / 1e6 / (w1 - w0) * 100;
  };
  let canvasSize = [1280, 960];
  const rounds = [];
  for (let i = 0; i < 5; ++i) {
    const game = await onePage(url, async (p) => {
      await p.until('(s => s && s.waiting && s.wantsInput)(window.nebulox && nebulox.state())', 'the game to wait', 30000);
      for (const c of '10\r5\r') {
        const key = c === '\r' ? { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 } : { key: c, code: 'Digit' + c, windowsVirtualKeyCode: c.charCodeAt(0), text: c };
        await p.send('Input.dispatchKeyEvent', { type: key.text ? 'keyDown' : 'rawKeyDown', ...key });
        await p.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key, text: undefined });
        await sleep(300);
      }
    });
    const floor = await onePage(bare(...canvasSize));
    rounds.push([game, floor]);
    console.log('round ' + (i + 1) + ': the page at the prompt ' + game.toFixed(2) + ' % of a core, the bare canvas ' + floor.toFixed(2) + ' %, ratio ' + (game / floor).toFixed(2) + ' (target 1.2)');
  }
  console.log('median: the page ' + median(rounds.map((r) => r[0])).toFixed(2) + ' %, the bare canvas ' + median(rounds.map((r) => r[1])).toFixed(2) +
    ' %, ratio ' + median(rounds.map((r) => r[0] / r[1])).toFixed(2));
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
