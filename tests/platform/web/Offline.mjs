// The site as an installed app: Chromium finds it installable (the manifest and its icons), it
// loads with no error status for any file (no favicon 404), once visited it plays with the
// network gone, and a new build's service worker replaces the old one's files whole.
import { cpSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { Browser, serve } from './Browser.mjs';

export async function offline(chromium, profile, site, t) {
  // A copy of the site, so that the test can make a "new build" of it.
  const copy = profile + '-site';
  cpSync(site, copy, { recursive: true });
  const { server, url } = await serve(copy);
  const browser = await Browser.start(chromium, profile);
  try {
    const page = await browser.newPage();
    const failed = [];
    browser.on((m) => {
      if (m.sessionId === page.sessionId && m.method === 'Network.responseReceived' && m.params.response.status >= 400)
        failed.push(m.params.response.status + ' ' + m.params.response.url);
    });
    await page.send('Network.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 800, deviceScaleFactor: 1, mobile: false });
    await page.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    await page.open(t.fresh(url));
    await page.until('window.nebulox && nebulox.state() && nebulox.state().stats.inputWaits > 0', 'the page to start', 30000);
    await page.until('navigator.serviceWorker.ready.then(() => caches.keys()).then((k) => k.length === 1 && k[0])', 'the site kept', 15000);
    await new Promise((r) => setTimeout(r, 500));
    t.check(failed.length === 0, 'files the page asked for and did not get: ' + failed.join(', '));

    const { errors } = await page.send('Page.getAppManifest');
    t.check(errors.length === 0, 'the manifest: ' + JSON.stringify(errors));
    const { installabilityErrors } = await page.send('Page.getInstallabilityErrors');
    t.check(installabilityErrors.length === 0, 'not installable: ' + JSON.stringify(installabilityErrors));

    // No network: the page comes back from the kept files and plays, its address's seed too.
    await page.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await page.send('Page.navigate', { url: url + '?seed=5&new' });
    await page.until('window.nebulox && nebulox.state() && nebulox.state().stats.inputWaits > 0', 'the page offline', 30000);
    const { type, enter } = t.keys;
    for (const action of [...type('3'), ...enter]) await t.send(page, action);
    const text = (await t.settle(page, 'a game offline')).text;
    t.check(text.includes('Combien de bases'), 'offline, the game does not play:\n' + text);
    await t.canvasMatches(page, 'offline');
    await page.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

    // A new build: its worker takes over and only its files are kept.
    const worker = join(copy, 'service-worker.js');
    const old = await page.eval('caches.keys().then((k) => k[0])');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const VERSION = '[^']*'/, "const VERSION = 'next-build'"));
    await page.send('Page.navigate', { url: t.fresh(url) });
    await page.until('navigator.serviceWorker.getRegistration().then((r) => r && r.update()).then(() => caches.keys()).then((k) => k.length === 1 && k[0] === "nebulox-next-build")',
      'the new build\'s files to replace ' + old, 20000).catch((e) => t.check(false, String(e)));
  } finally {
    await browser.close();
    server.close();
  }
}
