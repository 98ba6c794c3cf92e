// Where the keys go: after a click anywhere on the page a key reaches the game, or the page
// says plainly that it does not ("Cliquez pour jouer") and a click on the screen takes them
// back; in full screen Escape is the game's.
import { Browser } from './Browser.mjs';

export async function keysStayWithTheGame(chromium, profile, url, t) {
  const browser = await Browser.start(chromium, profile);
  try {
    const page = await t.openPage(browser, url + '?seed=3', { width: 1280, height: 800, deviceScaleFactor: 1, mobile: false });
    const { tap, NAMED, charKey } = t.keys;
    const given = () => page.eval('nebulox.state().stats.keysGiven');
    const clickAt = async (x, y) => {
      for (const type of ['mousePressed', 'mouseReleased'])
        await page.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
      await new Promise((r) => setTimeout(r, 50));
    };
    const keyReaches = async (what) => {
      const before = await given();
      for (const action of tap(charKey('5'))) await t.send(page, action);
      await t.send(page, tap(NAMED.Backspace)[0]);
      await t.send(page, tap(NAMED.Backspace)[1]);
      const reached = (await given()) - before === 4;
      const said = await page.eval('nebulox.state().clickToPlay && getComputedStyle(document.getElementById("click-to-play")).display !== "none"');
      t.check(reached && !said, what + ': the key ' + (reached ? 'reached the game but the page says it does not' : 'was lost'));
    };
    const box = (selector) => page.eval(`(() => { const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect(); return { left: r.left, right: r.right, top: r.top, bottom: r.bottom }; })()`);

    // The empty parts of the page: the margin beside the picture, the tools row's gaps and end,
    // the heading; and a tool button, which gives the keys back when done.
    const screen = await box('#screen'), tools = await box('#tools'), crisp = await box('#crisp'), heading = await box('#tools h1');
    const places = [
      ['the margin beside the picture', screen.right + 20, (screen.top + screen.bottom) / 2],
      ['the end of the tools row', tools.right - 5, (tools.top + tools.bottom) / 2],
      ['the gap after a button', crisp.right + 2, (crisp.top + crisp.bottom) / 2],
      ['the heading', (heading.left + heading.right) / 2, (heading.top + heading.bottom) / 2],
      ['the pixel button', (crisp.left + crisp.right) / 2, (crisp.top + crisp.bottom) / 2],
      ['the pixel button again', (crisp.left + crisp.right) / 2, (crisp.top + crisp.bottom) / 2],
    ];
    for (const [what, x, y] of places) {
      await clickAt(x, y);
      await keyReaches('a click on ' + what);
    }

    // The focus on the page's own things (the Tab key): the page says the game no longer has the
    // keys; a click on the screen takes them back.
    await page.eval('document.getElementById("full-screen").focus()');
    await page.until('nebulox.state().clickToPlay', '"Cliquez pour jouer" with the focus on a button', 3000).catch(() => null);
    const shown = await page.eval('(e => !e.hidden && getComputedStyle(e).display !== "none" && e.textContent)(document.getElementById("click-to-play"))');
    t.check(shown === 'Cliquez pour jouer', 'the page does not say the game lost the keys: ' + shown);
    await clickAt((screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2);
    await keyReaches('a click on the screen after the focus went away');

    // Full screen: Escape reaches the game (the quit question of the briefing's question is
    // none, so the key itself is counted) and the page stays full screen.
    await t.clickOn(page, '#full-screen');
    const full = await page.until('document.fullscreenElement && nebulox.state().fullScreenLocked !== undefined && document.fullscreenElement.id', 'full screen', 5000).catch(() => null);
    t.check(full === 'player', 'no full screen: ' + full);
    await page.until('nebulox.state().fullScreenLocked', 'the keyboard lock', 3000).catch(() => null);
    t.check(await page.eval('nebulox.state().fullScreenLocked'), 'the browser gave no keyboard lock in full screen');
    t.check(/Échap va au jeu/.test(await page.eval('document.getElementById("status").textContent')), 'the page does not say where Escape goes');
    const before = await given();
    for (const action of tap(NAMED.Escape)) await t.send(page, action);
    await new Promise((r) => setTimeout(r, 200));
    t.check((await given()) - before === 2, 'Escape in full screen did not reach the game');
    t.check(await page.eval('!!document.fullscreenElement'), 'Escape left full screen');
  } finally {
    await browser.close();
  }
}
