// Recordings in the page. The seeded game just played there is downloaded with the page's button
// and must pass the native program's --check, every frame and the end as recorded.
import { spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { Browser, serve } from './Browser.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function recordingChecked(browser, page, nebulox, work, t) {
  const downloads = join(work, 'recording-downloads');
  rmSync(downloads, { recursive: true, force: true });
  mkdirSync(downloads, { recursive: true });
  await browser.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.eval('document.getElementById("download-recording").click()');
  const file = join(downloads, 'Nebulox.rec');
  for (let i = 0; i < 100 && !existsSync(file); ++i) await sleep(50);
  if (!existsSync(file)) return t.check(false, 'the page downloaded no recording');
  const text = readFileSync(file, 'latin1');
  t.check(/^seed 7$/m.test(text) && /\nk /.test(text), 'the recording is not of the seeded game:\n' + text.slice(0, 300));
  const r = spawnSync(nebulox, ['--replay', file, '--check'], { cwd: downloads, encoding: 'utf8' });
  t.check(r.status === 0, 'the page\'s recording fails --check natively (' + r.status + '): ' + r.stdout + r.stderr);
}

// The recordings made in the terminal, watched in the page from ?replay=: every frame the page
// draws matches the recorded one, Space and Right steer it, and the canvas shows the model.
export async function recordingsWatched(chromium, profile, site, t) {
  const copy = profile + '-site';
  cpSync(site, copy, { recursive: true });
  cpSync(join(root, 'tests/recordings'), join(copy, 'recordings'), { recursive: true });
  const { server, url } = await serve(copy);
  const browser = await Browser.start(chromium, profile);
  const status = 'document.getElementById("status").textContent';
  try {
    for (const name of readdirSync(join(root, 'tests/recordings')).filter((n) => n.endsWith('.rec'))) {
      const page = await t.openPage(browser, url + '?replay=recordings/' + name);
      // The pad's Space pauses, the keyboard's resumes.
      await page.eval('document.getElementById("toggle-pad").click()');
      await page.until('!document.querySelector("#pad [data-code=Space]").hidden', name + ': the pad to show its Space', 10000);
      await t.clickOn(page, '#pad [data-code=Space]');
      await page.until(status + '.includes("en pause")', name + ': Space to pause the replay', 10000);
      for (const key of [t.keys.NAMED.Space, ...Array(7).fill(t.keys.NAMED.Right)]) for (const a of t.keys.tap(key)) await t.send(page, a);
      // The replay leaves where the recorded game ends; a frame that differs says so on the way.
      await page.until('nebulox.state().ended', name + ': the replay to end', 120000);
      const lines = await page.eval('nebulox.state().replayLines');
      t.check(lines.length > 0 && lines.every((l) => !l.includes('diff')), name + ': frames differ in the page: ' + lines.filter((l) => l.includes('diff'))[0]);
      t.check(lines.some((l) => /×(2|4|8|16|32|64) |au plus vite/.test(l)), name + ': Right never made the replay faster');
      await t.canvasMatches(page, name + ' at its end');
      await browser.send('Target.closeTarget', { targetId: page.targetId });
    }
  } finally {
    await browser.close();
    server.close();
  }
}
