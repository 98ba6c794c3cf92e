// What a screen reader gets from the page, read from Chromium's accessibility tree: the game's
// text as text (its things by name, no frame characters), a live region saying each new message
// (one shown only during a pause too), the menu's chosen item named, the pad's buttons named.
import { Browser } from './Browser.mjs';

async function tree(page) {
  await page.send('Accessibility.enable');
  const { nodes } = await page.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const text = (n) => [n.name && n.name.value || '', ...(n.childIds || []).map((id) => byId.get(id)).filter(Boolean).map(text)].join(' ');
  const live = nodes.filter((n) => (n.properties || []).some((p) => p.name === 'live' && p.value.value === 'polite'));
  return {
    nodes: nodes.filter((n) => !n.ignored),
    role: (role) => nodes.filter((n) => !n.ignored && n.role && n.role.value === role),
    liveText: live.map(text).join(' '),
  };
}

export async function accessibility(chromium, profile, url, t) {
  const browser = await Browser.start(chromium, profile);
  try {
    const page = await t.openPage(browser, url + '?seed=3', { width: 1280, height: 800, deviceScaleFactor: 1, mobile: false });
    const { tap, type, enter, NAMED } = t.keys;
    const play = async (keys, what) => {
      for (const action of keys) await t.send(page, action);
      return (await t.settle(page, what)).text;
    };
    const said = () => page.eval('nebulox.said()');

    let ax = await tree(page);
    const [game] = ax.role('application');
    t.check(game && /Nebulox/.test(game.name.value), 'the game has no name: ' + JSON.stringify(game && game.name));
    t.check(game && game.description && game.description.value.includes('Dites-moi le nombre de Kipicks'),
      'the game\'s description is not its screen: ' + JSON.stringify(game && game.description));
    t.check(ax.role('StaticText').some((n) => n.name.value.includes('Dites-moi le nombre de Kipicks')), 'the screen is not in the tree as text');

    await play([...type('3'), ...enter], 'the bases asked');
    await play([...type('2'), ...enter], 'the play screen');
    t.check((await said()).some((p) => p.includes('Combien de bases')), 'the question was not said: ' + JSON.stringify(await said()));
    ax = await tree(page);
    const copy = ax.role('StaticText').map((n) => n.name.value).find((v) => v.includes('Base restante')) || '';
    t.check(!/[\u2500-\u259F]/.test(copy), 'the screen\'s text holds frame characters:\n' + copy);
    t.check(/bombe\s+KipickDur/.test(copy), 'the things of the status panel are not named:\n' + copy);

    // The menu's highlight, said and in the text.
    await play(tap(NAMED.Right), 'the weapons chosen');
    ax = await tree(page);
    t.check(ax.role('StaticText').some((n) => n.name.value.includes('Choisi : Arme')), 'the menu\'s chosen title is not in the text');
    await play(tap(NAMED.Down), 'the laser chosen');
    t.check((await said()).includes('Choisi : Laser'), 'the chosen item was not said: ' + JSON.stringify((await said()).slice(-5)));
    t.check((await tree(page)).liveText.includes('Choisi : Laser'), 'the live region does not hold the chosen item: ' + (await tree(page)).liveText);

    // The laser's answer, shown for a pause and wiped before the menu comes back.
    const before = (await said()).length;
    await play(enter, 'the laser\'s question');
    const after = await play([...type('10'), ...enter], 'the laser fired');
    const told = (await said()).slice(before).filter((p) => !after.includes(p) && !/Choisi|Vaisseau Arme/.test(p));
    t.check(told.some((p) => /Kipick/.test(p)), 'nothing shown during the pause was said: ' + JSON.stringify((await said()).slice(before)));

    // The pad's buttons: buttons, each with a name.
    await page.eval('document.getElementById("toggle-pad").click()');
    ax = await tree(page);
    const group = ax.nodes.find((n) => n.role && n.role.value === 'group' && n.name && n.name.value === 'Pavé tactile');
    t.check(!!group, 'the pad is no named group');
    const names = new Set(ax.role('button').map((n) => n.name.value));
    for (const name of ['Échap', 'Haut', 'Effacer', 'Oui', 'Non', 'Entrée', 'Page précédente', 'Page suivante', 'Début', 'Fin', '0', '9'])
      t.check(names.has(name), 'no pad button named ' + name + ' (' + [...names].join(', ') + ')');
  } finally {
    await browser.close();
  }
}
