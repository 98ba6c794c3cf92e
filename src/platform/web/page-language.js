// The page's language: ?lang=fr|en, else the one the player chose with the page's switch (kept in
// the browser), else the first of the browser's languages the page speaks; French where none is.
// The page is written in French; TEXTS gives each of its texts in another language, looked up by
// the French, %1 %2... standing for what is put in. A language is one more entry in TEXTS,
// MARKUP, NAMES and YES.
'use strict';
// eslint-disable-next-line no-unused-vars
function pageLanguage(params) {
  const KEPT = 'nebulox-language';
  const ENGLISH = {
    // index.html
    'Nebulox : combat spatial au tour par tour dans une console de texte.': 'Nebulox: turn-based space combat in a text console.',
    'jeu': 'game',
    'Nebulox, le jeu : il se joue au clavier ou au pavé tactile': 'Nebulox, the game: it plays with the keyboard or the touch pad',
    'Chargement du jeu…': 'Loading the game…',
    'Cliquez pour jouer': 'Click to play',
    'Pavé tactile': 'Touch pad',
    'Échap': 'Esc',
    'Haut': 'Up',
    'Effacer': 'Backspace',
    'Oui': 'Yes',
    'Non': 'No',
    'Gauche': 'Left',
    'Bas': 'Down',
    'Droite': 'Right',
    'Entrée': 'Enter',
    'Entrée ↵': 'Enter ↵',
    'Point': 'Point',
    'Moins': 'Minus',
    'Page précédente': 'Page Up',
    'Page suivante': 'Page Down',
    'Début': 'Home',
    'Déb.': 'Home',
    'Fin': 'End',
    'Taper help (l\'aide)': 'Type help (the help)',
    'Taper exit (quitter)': 'Type exit (quit)',
    'Espace': 'Space',
    'Espace (pause)': 'Space (pause)',
    'Plus (plus vite)': 'Plus (faster)',
    'Comment jouer ?': 'How to play?',
    'Plein écran': 'Full screen',
    'Alt+Entrée': 'Alt+Enter',
    'Pixels nets': 'Crisp pixels',
    'Chaque point de l\'écran du jeu en pixels entiers': 'Each dot of the game\'s screen in whole pixels',
    'Télécharger l\'enregistrement': 'Download the recording',
    'Regarder un enregistrement…': 'Watch a recording…',
    'Réglages': 'Settings',
    'Enregistrer mes réglages': 'Save my settings',
    'Charger des réglages…': 'Load settings…',
    'Revenir aux réglages d\'origine': 'Back to the original settings',
    'Écran de 80 colonnes : tournez le téléphone pour le lire en grand.': '80-column screen: turn the phone to read it larger.',
    'Relancer le programme': 'Start the program again',
    // page.js
    'Choisi : %1': 'Chosen: %1',
    'Le programme est terminé.': 'The program has ended.',
    'Le programme s\'est arrêté (code %1) : %2': 'The program stopped (code %1): %2',
    'Le programme s\'est arrêté (code %1).': 'The program stopped (code %1).',
    'Les réglages ne pourront pas être gardés : le navigateur refuse de les stocker (%1).':
      'The settings cannot be kept: the browser refuses to store them (%1).',
    'étoile': 'star',
    'base': 'base',
    'Endurci protégé': 'shielded Endurci',
    'explosion': 'explosion',
    'bombe': 'bomb',
    'torpille': 'torpedo',
    '?seed= doit être un nombre entier de 0 à 18446744073709551615': '?seed= must be a whole number from 0 to 18446744073709551615',
    'erreur interne (%1)': 'internal error (%1)',
    'le programme n\'a pas pu se charger (%1)': 'the program could not be loaded (%1)',
    'La partie en cours sera perdue pour %1. Continuer ?': 'The game in progress will be lost to %1. Go on?',
    'Plein écran : Échap va au jeu ; maintenez Échap (ou Alt+Entrée) pour sortir du plein écran.':
      'Full screen: Escape goes to the game; hold Escape (or Alt+Enter) down to leave full screen.',
    'Plein écran : Échap en sort (ce navigateur la garde) ; Alt+Entrée aussi.':
      'Full screen: Escape leaves it (this browser keeps it); so does Alt+Enter.',
    'Le navigateur refuse le plein écran.': 'The browser refuses full screen.',
    'Quitter le plein écran': 'Leave full screen',
    'Le jeu n\'a pas encore écrit de Nebulox.ini.': 'The game has not written a Nebulox.ini yet.',
    'Réglages enregistrés dans le fichier Nebulox.ini de vos téléchargements.': 'Settings saved in the file Nebulox.ini of your downloads.',
    'Aucune partie n\'a encore été enregistrée.': 'No game has been recorded yet.',
    'Partie enregistrée dans le fichier Nebulox.rec de vos téléchargements.': 'Game saved in the file Nebulox.rec of your downloads.',
    'Le jeu démarre encore : importez le fichier dans un instant.': 'The game is still starting: load the file in a moment.',
    '« %1 » n\'est pas un fichier texte, donc pas un Nebulox.ini : rien n\'a changé.':
      '"%1" is no text file, so no Nebulox.ini: nothing has changed.',
    '« %1 » est trop grand pour être un Nebulox.ini (plus de %2 octets) : rien n\'a changé.':
      '"%1" is too large to be a Nebulox.ini (over %2 bytes): nothing has changed.',
    '« %1 » n\'a pas les réglages d\'un Nebulox.ini (Wait=, Code_Endurci=…) : rien n\'a changé.':
      '"%1" has not the settings of a Nebulox.ini (Wait=, Code_Endurci=…): nothing has changed.',
    'charger ces réglages': 'load these settings',
    'Réglages chargés de « %1 » : le programme repart avec eux.': 'Settings loaded from "%1": the program starts again with them.',
    'revenir aux réglages d\'origine': 'go back to the original settings',
    'Réglages d\'origine : le programme repart avec eux.': 'Original settings: the program starts again with them.',
    'regarder un enregistrement': 'watch a recording',
    'Enregistrement : Espace pause, ← → ou - + la vitesse, Échap ou q arrête.':
      'Recording: Space pauses, ← → or - + the speed, Escape or q stops.',
    'L\'enregistrement %1 n\'a pas pu être lu (%2).': 'The recording %1 could not be read (%2).',
    'changer de langue': 'change the language',
    'La partie ne pourra pas être reprise si la page se ferme : le navigateur refuse d\'en garder le journal (%1).':
      'The game cannot be resumed if the page closes: the browser refuses to keep its journal (%1).',
    'Une autre page de ce site joue déjà : cette partie-ci n\'a pas de journal et ne pourra pas être reprise si la page se ferme.':
      'Another page of this site is playing already: this game has no journal and cannot be resumed if the page closes.',
    'Ce navigateur ne permet pas à la page de garder la partie en cours : elle ne pourra pas être reprise si la page se ferme.':
      'This browser does not let the page keep the game in progress: it cannot be resumed if the page closes.',
  };
  // Texts with markup inside, by the id of the element that holds them.
  const ENGLISH_MARKUP = {
    'how-text': 'With the keyboard: the arrows and Enter choose a command in the menu at the bottom of the screen,' +
      ' digits then Enter answer the questions, Escape offers to quit. On a touch screen, the pad has the same' +
      ' keys. The game\'s help opens from Config, Show the Help; it can also be read here:' +
      ' <a href="help.html" target="_blank">the help text</a>. In Config, Change Setup, the commands can be typed' +
      ' by their number; at those questions, <kbd>help</kbd> opens the help and <kbd>exit</kbd> quits the' +
      ' program. In full screen, Escape goes to the game: hold it down to leave full screen.',
  };
  const TEXTS = { en: ENGLISH };
  const MARKUP = { en: ENGLISH_MARKUP };
  const NAMES = { fr: 'Français', en: 'English' };  // each in itself, for the switch
  const YES = { fr: 'O', en: 'Y' };  // the letter the game takes for yes
  const LANGUAGES = ['fr', ...Object.keys(TEXTS)];

  function chosen() {
    const asked = params.get('lang');
    if (LANGUAGES.includes(asked)) return asked;
    try {
      const kept = localStorage.getItem(KEPT);
      if (LANGUAGES.includes(kept)) return kept;
    } catch {
      // a browser that keeps nothing for the page
    }
    for (const tag of navigator.languages || [navigator.language]) {
      const primary = String(tag).toLowerCase().split('-')[0];
      if (LANGUAGES.includes(primary)) return primary;
    }
    return 'fr';
  }
  const language = chosen();
  function tr(french, ...values) {
    const text = (TEXTS[language] && TEXTS[language][french]) || french;
    return text.replace(/%(\d)/g, (all, n) => (n - 1 < values.length ? String(values[n - 1]) : all));
  }

  // The page's own texts and labels in its language, and the switch to the other one.
  function translatePage() {
    document.documentElement.lang = language;
    const texts = TEXTS[language] || {}, markup = MARKUP[language] || {};
    if (language !== 'fr') {
      for (const element of document.querySelectorAll('*')) {
        for (const name of ['aria-label', 'aria-roledescription', 'title', 'content']) {
          const value = element.getAttribute(name);
          if (value && texts[value]) element.setAttribute(name, texts[value]);
        }
        if (markup[element.id]) {
          element.innerHTML = markup[element.id];
          continue;
        }
        for (const node of element.childNodes) {
          const text = node.nodeType === Node.TEXT_NODE ? node.nodeValue.trim() : '';
          if (text && texts[text]) node.nodeValue = node.nodeValue.replace(text, texts[text]);
        }
      }
      // The pad's yes types the letter the game of this language takes.
      const yes = document.querySelector('#pad [data-code="KeyO"]');
      yes.dataset.code = 'Key' + YES[language];
      yes.dataset.key = YES[language];
    }
    // The switch offers the next language, named in itself.
    const next = LANGUAGES[(LANGUAGES.indexOf(language) + 1) % LANGUAGES.length];
    const button = document.getElementById('language');
    button.textContent = NAMES[next];
    button.lang = next;
    button.dataset.language = next;
  }
  // The player's choice, kept, and said in the address too (which holds it where nothing is kept).
  function choose(code, mayStartAgain) {
    if (!mayStartAgain(tr('changer de langue'))) return;
    try {
      localStorage.setItem(KEPT, code);
    } catch {
      // not kept: this address still says it
    }
    const address = new URL(location.href);
    address.searchParams.set('lang', code);
    location.replace(address);
  }
  return { language, tr, translatePage, choose };
}
