// The page's own texts in both languages of the program, and the choice between them:
// Czech unless the browser remembers English. The program itself gets the choice as
// its --lang argument; its screens come from its own tables.
const TEXTY = {
  cs: {
    otevrit: 'Otevřít soubor se scénou',
    jazyk: 'Jazyk',
    klavesy: 'Klávesy na obrazovce',
    ctecka: 'Režim pro čtečku',
    preskocit: 'Přeskočit konzoli',
    sceny: 'Scény',
    ukazky: 'Ukázkové scény',
    nahrane: 'Tvoje soubory',
    zadne: 'Zatím žádné. Otevři soubor nebo ho přetáhni na stránku.',
    limit: (kb) => `Soubor nejvýš ${kb} kB; zůstane v tomto prohlížeči.`,
    odebrat: 'Odebrat',
    odebratJmeno: (j) => `Odebrat ${j}`,
    nactiJmeno: (j) => `Načíst ${j}`,
    nacitam: 'Načítám program…',
    zpet: 'Zpět do nabídky',
    obrazek: 'Obrázek',
    hloubka: 'Mapa hloubky',
    prace: 'Mapa práce',
    radek: 'Řádek z-bufferu',
    vykladNapoveda: 'Klepni na bod obrázku: co u něj udělal zbuf a vid2.',
    vykladNacitam: 'Počítám…',
    vykladNejde: (soubor, proc) => `Výklad teď není k dispozici: soubor ${soubor} se nenahrál (${proc}). ` +
      'Obrázek zůstává; další klepnutí to zkusí znovu.',
    platno: (scena, alg) => `Obrázek scény ${scena}, algoritmus ${alg}`,
    platnoBez: (alg) => `Obrázek, algoritmus ${alg}`,
    konec: 'Konec programu',
    znovu: 'Spustit znovu',
    skoncil: (kod) => `Program skončil (kód ${kod}).`,
    spadl: (co) => `Program spadl: ${co}`,
    nelzeSpustit: (e) => `Program nelze spustit: ${e}`,
    hrubyCas: 'časy zaokrouhlené na 0,1 ms na tomto serveru; viz web/README.md',
    spatneJmeno: (j) => `Soubor „${j}“ nelze uložit pod tímto jménem.`,
    velky: (j, kb) => `Soubor ${j} je větší než ${kb} kB: scéna má nejvýš 15 mnohoúhelníků, toto scéna není.`,
    prejmenovano: (j, n) => `Ukázka ${j} už existuje: tvůj soubor je uložen jako ${n}.`,
    ulozeno: (j) => `Soubor ${j} je uložen.`,
    neulozeno: (j) => `Soubor ${j} je načten, ale prohlížeč ho neuloží na příště.`,
    vNabidce: (j) => `Soubor ${j} je v pracovní složce: v nabídce stiskni S a napiš ${j} (Tab jméno doplní).`,
    naVysku: 'Otoč telefon na šířku: konzole bude čitelnější.',
    f6: 'Konzole programu. Klávesa F6 přejde na ovládání stránky.',
  },
  en: {
    otevrit: 'Open a scene file',
    jazyk: 'Language',
    klavesy: 'On-screen keys',
    ctecka: 'Screen reader mode',
    preskocit: 'Skip the console',
    sceny: 'Scenes',
    ukazky: 'Sample scenes',
    nahrane: 'Your files',
    zadne: 'None yet. Open a file or drop it onto the page.',
    limit: (kb) => `A file of at most ${kb} kB; it stays in this browser.`,
    odebrat: 'Remove',
    odebratJmeno: (j) => `Remove ${j}`,
    nactiJmeno: (j) => `Load ${j}`,
    nacitam: 'Loading the program…',
    zpet: 'Back to the menu',
    obrazek: 'Picture',
    hloubka: 'Depth map',
    prace: 'Work map',
    radek: 'Z-buffer row',
    vykladNapoveda: 'Tap a point of the picture: what zbuf and vid2 did there.',
    vykladNacitam: 'Computing…',
    vykladNejde: (soubor, proc) => `The explanations are not available now: the file ${soubor} did not load (${proc}). ` +
      'The picture stays; the next tap tries again.',
    platno: (scena, alg) => `Picture of the scene ${scena}, algorithm ${alg}`,
    platnoBez: (alg) => `Picture, algorithm ${alg}`,
    konec: 'End of the program',
    znovu: 'Start again',
    skoncil: (kod) => `The program has ended (code ${kod}).`,
    spadl: (co) => `The program crashed: ${co}`,
    nelzeSpustit: (e) => `The program cannot start: ${e}`,
    hrubyCas: 'times rounded to 0.1 ms on this host; see web/README.md',
    spatneJmeno: (j) => `The file "${j}" cannot be stored under this name.`,
    velky: (j, kb) => `The file ${j} is larger than ${kb} kB: a scene has at most 15 polygons, this is no scene.`,
    prejmenovano: (j, n) => `A sample ${j} exists already: your file is stored as ${n}.`,
    ulozeno: (j) => `The file ${j} is stored.`,
    neulozeno: (j) => `The file ${j} is loaded, but the browser will not keep it for next time.`,
    vNabidce: (j) => `The file ${j} is in the working folder: in the menu press S and type ${j} (Tab completes it).`,
    naVysku: 'Turn the phone sideways: the console is easier to read.',
    f6: 'The program\'s console. F6 moves to the page\'s controls.',
  },
};

const KLIC = 'kreslostroj.jazyk';

// Storage may be refused (a third-party iframe, a private window): the page then
// forgets the choice and goes on.
export function ulozene(klic) {
  try { return localStorage.getItem(klic); } catch { return null; }
}
export function uloz(klic, hodnota) {
  try { localStorage.setItem(klic, hodnota); } catch { /* not remembered */ }
}

export let jazyk = ulozene(KLIC) === 'en' ? 'en' : 'cs';

export function nastavJazyk(kod) {
  jazyk = kod === 'en' ? 'en' : 'cs';
  uloz(KLIC, jazyk);
  prelozStranku();
}

// A text of the page; a function text gets the arguments.
export function t(klic, ...argumenty) {
  const x = TEXTY[jazyk][klic];
  return typeof x === 'function' ? x(...argumenty) : x;
}

// Elements name their texts: data-t (the content), data-t-title, data-t-label.
export function prelozStranku() {
  document.documentElement.lang = jazyk;
  for (const e of document.querySelectorAll('[data-t]')) e.textContent = t(e.dataset.t);
  for (const e of document.querySelectorAll('[data-t-title]')) e.title = t(e.dataset.tTitle);
  for (const e of document.querySelectorAll('[data-t-label]')) e.setAttribute('aria-label', t(e.dataset.tLabel));
}
