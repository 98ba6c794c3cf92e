// The page at the screen sizes players have, upright and sideways, with and without the pad (and
// a touch screen with it): the canvas lies inside the viewport, no control covers it, every pad
// label fits its button, and the canvas still shows the screen model, on the play screen, an
// 80-column screen (the help viewer) and the closing screen, each redrawn at every size in turn.
import { Browser } from './Browser.mjs';
import { RATIO_QUERIES, ratioAlone, resizeWhileSaving } from './Redraws.mjs';

// The phones held sideways too.
const PHONES = [[320, 568], [360, 640], [375, 667], [390, 844], [412, 915]];
export const VIEWPORTS = [...PHONES, ...PHONES.map(([w, h]) => [h, w]), [768, 1024], [1024, 768],
  [1280, 800], [1366, 768], [1920, 1080], [3840, 2160]];

// Inside the page: where the canvas is, what covers it or leaves the viewport, which pad label
// does not fit.
function layoutInPage() {
  const view = { width: innerWidth, height: innerHeight };
  const box = (e) => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom }; };
  const canvas = box(document.getElementById('screen'));
  const seen = (e) => e.checkVisibility({ visibilityProperty: true, contentVisibilityAuto: true }) && !e.closest('.unseen');
  const name = (e) => '#' + (e.id || (e.dataset.code || e.dataset.text || e.textContent.trim().slice(0, 20)));
  const problems = [];
  const slack = 0.5;
  const inside = (r) => r.left >= -slack && r.top >= -slack && r.right <= view.width + slack && r.bottom <= view.height + slack;
  if (!inside(canvas)) problems.push('the canvas leaves the viewport: ' + JSON.stringify(canvas));
  for (const e of document.querySelectorAll('button, summary, a, h1, input, #status, #hint, #ended-text, #how p')) {
    if (!seen(e)) continue;
    const r = box(e);
    if (!inside(r)) problems.push(name(e) + ' leaves the viewport: ' + JSON.stringify(r));
    if (r.left < canvas.right - slack && r.right > canvas.left + slack && r.top < canvas.bottom - slack && r.bottom > canvas.top + slack)
      problems.push(name(e) + ' covers the canvas: ' + JSON.stringify({ control: r, canvas }));
  }
  for (const b of document.querySelectorAll('#pad button')) {
    if (seen(b) && (b.scrollWidth > b.clientWidth || b.scrollHeight > b.clientHeight))
      problems.push('the label of ' + name(b) + ' does not fit: ' + b.scrollWidth + 'x' + b.scrollHeight + ' in ' + b.clientWidth + 'x' + b.clientHeight);
  }
  return { view, canvas, problems };
}

// The program has drawn for the game's box as it is now.
const DRAWN_FOR_BOX = `(() => { const s = nebulox.state(), m = nebulox.screen(), box = document.getElementById('game');
  const c = document.getElementById('screen'), style = getComputedStyle(box), r = box.getBoundingClientRect();
  const g = { width: r.width - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
    height: r.height - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom) };
  return s && m && s.areaSeen && Math.abs(s.area.width - g.width * devicePixelRatio) <= 1 && Math.abs(s.area.height - g.height * devicePixelRatio) <= 1
    && m.canvasWidth === c.width && m.canvasHeight === c.height && (s.ended || (s.waiting && s.pendingKeys === 0)); })()`;

// What the page holds when no picture for the box came: the box in device pixels, the area the
// page measured, whether the program read it, and where the program is.
const WHY_NOT_DRAWN = `(() => { const s = nebulox.state(), m = nebulox.screen(), box = document.getElementById('game');
  const style = getComputedStyle(box), r = box.getBoundingClientRect(), c = document.getElementById('screen');
  return JSON.stringify({ box: [(r.width - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight)) * devicePixelRatio,
    (r.height - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom)) * devicePixelRatio], devicePixelRatio,
    area: s && s.area, areaSeen: s && s.areaSeen, waiting: s && s.waiting, wantsInput: s && s.wantsInput, ended: s && s.ended,
    pendingKeys: s && s.pendingKeys, canvas: [c.width, c.height], drawn: m && [m.canvasWidth, m.canvasHeight],
    wakeups: s && [s.stats.wakeups, s.stats.timerWakeups, s.stats.pageWakeups, s.stats.keyWakeups], draws: s && s.stats.draws }); })()`;

// Waits for a picture drawn for the box; on a timeout, says what the page holds.
async function drawnForBox(page, what, t) {
  try {
    await page.until(DRAWN_FOR_BOX, what, 10000);
    return true;
  } catch (e) {
    t.check(false, String(e) + '; the page holds ' + await page.eval(WHY_NOT_DRAWN).catch((f) => String(f)));
    return false;
  }
}

// t: the test's helpers { check, send, settle, canvasMatches, keys: { tap, type, enter, NAMED, charKey } }.
export async function viewportTable(chromium, profile, url, t) {
  const browser = await Browser.start(chromium, profile);
  try {
    const page = await t.openPage(browser, url + '?seed=3', { width: 1280, height: 800, deviceScaleFactor: 1, mobile: false }, { init: RATIO_QUERIES });
    const { tap, type, enter, NAMED, charKey } = t.keys;
    const play = async (keys, what) => {
      for (const action of keys) await t.send(page, action);
      return (await t.settle(page, what)).text;
    };
    await play([...type('3'), ...enter], 'Kipicks given');
    let text = await play([...type('2'), ...enter], 'the play screen');
    t.check(text.includes('Vaisseau Arme'), 'the viewports\' game has no menu:\n' + text);
    await allSizes(page, 'the play screen', t);
    await ratioAlone(page, drawnForBox, t);
    await crispPixels(page, t);
    // The help viewer, from the menu's last column: 80 columns.
    text = await play([...tap(NAMED.Left), ...tap(NAMED.Down), ...tap(NAMED.Down), ...tap(NAMED.Down), ...enter], 'the help viewer');
    t.check(text.includes('N E B U L O X') && (await page.eval('nebulox.screen().columns')) === 80, 'no help viewer:\n' + text);
    await resizeWhileSaving(page, drawnForBox, t);
    await allSizes(page, 'the help viewer', t);
    await padPlays(page, t);
    await allSizes(page, 'the closing screen', t);
    await padTypesWords(page, t);
  } finally {
    await browser.close();
  }
}

// Pixels nets: the picture a whole multiple of the screen's pixels, its 16 colours unblended.
async function crispPixels(page, t) {
  await page.send('Emulation.setDeviceMetricsOverride', { width: 1300, height: 900, deviceScaleFactor: 1, mobile: false });
  await page.eval('(b => b.getAttribute("aria-pressed") === "true" && b.click())(document.getElementById("toggle-pad"))');
  await page.eval('document.getElementById("crisp").click()');
  await new Promise((r) => setTimeout(r, 150));
  await page.until(DRAWN_FOR_BOX + ' && document.getElementById("screen").width === 1280', 'the crisp picture', 10000)
    .catch(async (e) => t.check(false, String(e) + '; the page holds ' + await page.eval(WHY_NOT_DRAWN)));
  const drawn = await page.eval(`(() => { const c = document.getElementById('screen'), d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const colours = new Set(); for (let i = 0; i < d.length; i += 4) colours.add(d[i] << 16 | d[i + 1] << 8 | d[i + 2]);
    return { width: c.width, height: c.height, colours: colours.size }; })()`);
  t.check(drawn.width === 1280 && drawn.height === 800 && drawn.colours <= 16, 'crisp pixels: ' + JSON.stringify(drawn));
  await t.canvasMatches(page, 'crisp pixels');
  await page.eval('document.getElementById("crisp").click()');
}

// On a phone, the pad's keys the help viewer and the questions need, its Oui and Non, and no
// pad once the program has ended.
const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, mobile: true, screenOrientation: { type: 'portraitPrimary', angle: 0 } };
async function padPlays(page, t) {
  await page.send('Emulation.setDeviceMetricsOverride', PHONE);
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  const press = async (code, what) => {
    await t.touch(page, '#pad [data-code="' + code + '"]');
    return (await t.settle(page, what)).text;
  };
  const first = (await t.settle(page, 'the help viewer on a phone')).text;
  const next = await press('PageDown', 'Page Down on the pad');
  t.check(next !== first, 'the pad\'s Page Down did not scroll the help');
  t.check(await press('PageUp', 'Page Up on the pad') === first, 'the pad\'s Page Up did not scroll back');
  const last = await press('End', 'End on the pad');
  t.check(last !== first && last !== next, 'the pad\'s End did not go to the end of the help');
  t.check(await press('Home', 'Home on the pad') === first, 'the pad\'s Home did not go back to the start');
  t.check((await press('Escape', 'Escape on the pad')).includes('Vaisseau Arme'), 'the pad\'s Escape did not leave the help');
  t.check((await press('Escape', 'the quit question')).includes('vraiment quitter'), 'the pad\'s Escape asks no question');
  t.check((await press('KeyN', 'Non on the pad')).includes('Vaisseau Arme'), 'Non on the pad did not go back to the game');
  await press('Escape', 'the quit question again');
  await press('KeyO', 'Oui on the pad');
  t.check(await page.eval('nebulox.state().ended'), 'Oui on the pad did not end the program');
  t.check(await page.eval('document.getElementById("pad").hidden'), 'the pad stays after the program ended');
}

// The pad's word keys type help and exit: exit at a question ends the program.
async function padTypesWords(page, t) {
  await page.send('Emulation.setDeviceMetricsOverride', PHONE);
  await page.eval('document.getElementById("restart").click()');
  await page.until('(s => s && !s.ended && s.stats.inputWaits > 0)(nebulox.state())', 'the program to start again');
  t.check(!(await page.eval('document.getElementById("pad").hidden')), 'the pad is not back after a restart');
  await t.touch(page, '#pad [data-text="help"]');
  let text = (await t.settle(page, 'help typed on the pad')).text;
  t.check(/Alors \? help/.test(text), 'the pad did not type help:\n' + text);
  const press = async (code) => {
    await t.touch(page, '#pad [data-code="' + code + '"]');
    await t.settle(page, code + ' on the pad');
  };
  for (const code of ['Backspace', 'Backspace', 'Backspace', 'Backspace', 'Digit3', 'Enter', 'Digit2', 'Enter']) await press(code);
  // Config, Changer Setup: its question takes a whole number, or exit.
  for (const code of ['ArrowLeft', 'ArrowDown', 'ArrowDown', 'Enter']) await press(code);
  text = (await t.settle(page, 'the setup question')).text;
  t.check(text.includes('Nouvelle valeur'), 'no setup question:\n' + text);
  await t.touch(page, '#pad [data-text="exit"]');
  text = (await t.settle(page, 'exit typed on the pad')).text;
  t.check(/Nouvelle valeur : exit/.test(text), 'the pad did not type exit:\n' + text);
  await t.touch(page, '#pad [data-code="Enter"]');
  await t.settle(page, 'exit given');
  t.check(await page.eval('nebulox.state().ended'), 'exit typed on the pad did not end the program');
}

async function allSizes(page, screen, t) {
  for (const [width, height] of VIEWPORTS) {
    for (const withPad of [false, true]) {
      const small = Math.min(width, height) <= 1024 && Math.max(width, height) <= 1366;
      const what = screen + ' at ' + width + ' x ' + height + (withPad ? ' with the pad' : '');
      await page.send('Emulation.setDeviceMetricsOverride', {
        width, height, deviceScaleFactor: small && width < 1024 ? 2 : 1, mobile: withPad,
        screenOrientation: width < height ? { type: 'portraitPrimary', angle: 0 } : { type: 'landscapePrimary', angle: 90 } });
      await page.send('Emulation.setTouchEmulationEnabled', { enabled: withPad, maxTouchPoints: withPad ? 5 : 1 });
      if ((await page.eval('document.getElementById("toggle-pad").getAttribute("aria-pressed") === "true"')) !== withPad)
        await page.eval('document.getElementById("toggle-pad").click()');
      await new Promise((r) => setTimeout(r, 150));
      if (!await drawnForBox(page, what + ': a picture for the box', t)) continue;
      const layout = await page.eval('(' + layoutInPage.toString() + ')()');
      for (const problem of layout.problems) t.check(false, what + ': ' + problem);
      await t.canvasMatches(page, what);
    }
  }
}
