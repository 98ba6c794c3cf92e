// The page's language: ?lang= first, then the player's choice with the switch (kept across a
// reload), then the browser's languages in order, French where none is the page's. The page's
// texts, its pad's yes key and the game it starts speak it.
import { Browser } from './Browser.mjs';

// What the page shows of its language: its own texts, the help's link, and the game's first
// question.
const SHOWN = `(() => { const s = nebulox.state(); const text = nebulox.text();
  return s && s.stats.inputWaits > 0 && text.includes('?') && { lang: document.documentElement.lang,
    fullScreen: document.getElementById('full-screen').textContent, help: document.querySelector('#how a').getAttribute('href'),
    switchTo: document.getElementById('language').dataset.language,
    yes: document.querySelector('#pad [data-key="O"], #pad [data-key="Y"]').dataset.key,
    asked: ['Alors ?', 'Well?'].find((question) => text.includes(question)) || text }; })()`;

const FRENCH = { lang: 'fr', fullScreen: 'Plein écran', help: 'aide.html', switchTo: 'en', yes: 'O', asked: 'Alors ?' };
const ENGLISH = { lang: 'en', fullScreen: 'Full screen', help: 'help.html', switchTo: 'fr', yes: 'Y', asked: 'Well?' };

export async function languages(chromium, profile, url, t) {
  const sameAs = (seen, want, what) =>
    t.check(Object.keys(want).every((k) => seen[k] === want[k]), what + ': ' + JSON.stringify(seen) + ', not ' + JSON.stringify(want));
  const shown = (page, what) => page.until(SHOWN, what, 30000);

  // The browser's languages (as --accept-lang gives them to navigator.languages), and the address.
  const cases = [
    { browser: 'de-DE,en-US', address: '', want: ENGLISH },
    { browser: 'de-DE,en-US', address: '?lang=fr', want: FRENCH },
    { browser: 'de-DE,it', address: '', want: FRENCH },
    { browser: 'fr-CA,en', address: '', want: FRENCH },
    { browser: 'fr-FR', address: '?lang=en', want: ENGLISH },
    { browser: 'fr-FR', address: '?lang=xx', want: FRENCH },
  ];
  for (const [i, c] of cases.entries()) {
    const browser = await Browser.start(chromium, profile + '-' + i, ['--accept-lang=' + c.browser]);
    try {
      const page = await t.openPage(browser, url + c.address);
      sameAs(await shown(page, c.browser + ' ' + c.address), c.want, 'languages ' + c.browser + ', address ' + (c.address || 'without ?lang='));
      if (i === 0) {
        // The help viewer, from the menu's last column, shows the help text of the game's language.
        const { type, enter, tap, NAMED } = t.keys;
        for (const action of [...type('3'), ...enter, ...type('2'), ...enter]) await t.send(page, action);
        await t.settle(page, 'the play screen');
        for (const action of [...tap(NAMED.Left), ...tap(NAMED.Down), ...tap(NAMED.Down), ...tap(NAMED.Down), ...enter]) await t.send(page, action);
        const help = await t.settle(page, 'the help viewer');
        t.check(help.text.includes("The Endurci Commander's Help"), 'the English game\'s help:\n' + help.text);
      }
    } finally {
      await browser.close();
    }
  }

  // The switch: the choice is kept, and outweighs the browser's languages at the next visit.
  // (?new: each visit a new game, not the resume of the one the switch left.)
  const browser = await Browser.start(chromium, profile + '-switch', ['--accept-lang=fr-FR']);
  try {
    const page = await t.openPage(browser, url + '?new');
    sameAs(await shown(page, 'the French page'), FRENCH, 'before the switch');
    await page.eval('document.getElementById("language").click()');
    await page.until('document.documentElement.lang === "en" && window.nebulox && nebulox.state() && nebulox.state().stats.inputWaits > 0',
      'the page to come back in English', 30000);
    sameAs(await shown(page, 'the switched page'), ENGLISH, 'after the switch');
    // The program running is lost to the switch, as to any start again: the player is asked, in the page's language.
    t.check(page.dialogs.length === 1 && page.dialogs[0].includes('sera perdue'), 'the switch asked: ' + page.dialogs.join(' | '));
    await page.send('Page.navigate', { url: url + '?new' });
    await page.until('document.readyState === "complete" && location.search === "?new"', 'the address without ?lang=');
    sameAs(await shown(page, 'the page visited again'), ENGLISH, 'visited again without ?lang=');
    await page.send('Page.reload', {});
    await page.until('document.readyState === "complete"', 'the reload');
    sameAs(await shown(page, 'the page reloaded'), ENGLISH, 'reloaded');
    await page.eval('document.getElementById("language").click()');
    await page.until('document.documentElement.lang === "fr" && window.nebulox && nebulox.state() && nebulox.state().stats.inputWaits > 0',
      'the page to come back in French', 30000);
    t.check(page.dialogs.length === 2 && page.dialogs[1].includes('will be lost'), 'the switch asked: ' + page.dialogs.join(' | '));
    sameAs(await shown(page, 'switched back'), FRENCH, 'switched back');
  } finally {
    await browser.close();
  }
}
