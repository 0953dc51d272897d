// What the page adds around the program, which stays exactly the program: the key
// bar, the scene panel, the explanations on the picture, the language switch, the
// page's messages and its accessibility switches. stranka.mjs runs the program and
// hands this module the program's notices (platform/oznameni.h) and what happens to
// the page's side of it.
import { vytvorKlavesnici } from './klavesnice.mjs';
import { vytvorOvladani } from './ovladani.mjs';
import { prectiOdkaz, textSceny, vytvorOdkaz } from './odkaz.mjs';
import { LIMIT_KB, vytvorSceny } from './sceny.mjs';
import { jazyk, nastavJazyk, prelozStranku, t } from './texty.mjs';
import { vytvorVyklad } from './vyklad.mjs';

const $ = (id) => document.getElementById(id);

// The page's message. Where the header has room it wraps (index.html); where the
// header is kept to one line (a phone held sideways) a message too long for it is
// cut: then it is focusable (Tab, a tap), its whole text its name and its tooltip,
// and shown whole while it has the focus. Escape returns to the console.
function zprava(text) {
  $('zprava').textContent = text;
  zmerZpravu();
}

function zmerZpravu() {
  const z = $('zprava');
  // Measured as it lies in the header's line, not as shown whole.
  const cela = z.classList.contains('cela');
  z.classList.remove('cela');
  const oriznuta = z.scrollWidth > z.clientWidth + 1;
  if (oriznuta) {
    z.tabIndex = 0;
    z.title = z.textContent;
    z.setAttribute('aria-label', z.textContent);
    if (cela) z.classList.add('cela');
  } else {
    for (const a of ['tabindex', 'title', 'aria-label']) z.removeAttribute(a);
  }
}

// program: { stav, term, spust, posli(text), fs(), vstup() }.
export function zacniLekci(program) {
  const { stav, term } = program;
  // A link to a state (odkaz.mjs): its language for this visit, its scene drawn once
  // the program shows its menu.
  let odkaz = prectiOdkaz(location.hash);
  if (odkaz && odkaz.jazyk) nastavJazyk(odkaz.jazyk, false);
  if (odkaz && !odkaz.scena) odkaz = null;
  prelozStranku();

  vytvorKlavesnici($('klavesy'), $('prepni-klavesy'), term, program.posli);

  // The program said it shows the menu, and nothing was typed since: only then may
  // the page type a command for the user.
  const naMenu = () => stav.udalost === 'menu' && program.vstup() === 0;
  const sceny = vytvorSceny({ ukazky: $('ukazky'), nahrane: $('nahrane') },
                            { fs: program.fs, posli: program.posli, naMenu }, zprava);
  $('limit').textContent = t('limit', LIMIT_KB);

  const vyklad = vytvorVyklad({
    platno: $('platno'), mapa: $('mapa'), panel: $('vyklad'), text: $('vyklad-text'),
    radek: $('vyklad-radek'), posuvnik: $('radek'), popisRadku: $('radek-cislo'),
    prepinace: [...document.querySelectorAll('#vyklad [data-co]')], zpet: $('zpet'), znacka: $('znacka'),
    algoritmy: $('algoritmy'),
    legenda: $('legenda'), zvetseni: $('zvetseni'), zvetseniObsah: $('zvetseni-obsah'),
    grafika: $('grafika'), hlaseni: $('hlaseni-obrazu'),
    osa: {
      osa: $('osa'), zpet: $('osa-zpet'), vpred: $('osa-vpred'), predchozi: $('osa-predchozi'), dalsi: $('osa-dalsi'),
      hraj: $('osa-hraj'), rychlost: $('osa-rychlost'), posuvnik: $('osa-posuvnik'), cislo: $('osa-cislo'),
      rozhodujici: $('osa-rozhodujici'), odkaz: $('osa-odkaz'), stav: $('stav-behu'), slovy: $('stav-slovy'),
      zprava: $('osa-zprava'),
    },
  }, program.posli, () => stav.obrazovka.paleta, () => $('ctecka').checked);
  stav.prehravani = vyklad.prehravani.mereni;

  // ------------------------------------------------------------- links ----

  // The link of the state shown: a sample by its name, any other scene by its text.
  $('osa-odkaz').addEventListener('click', async () => {
    const s = vyklad.stav();
    if (!s.scena) return;
    const adresa = await vytvorOdkaz({
      ...s, scena: sceny.jeUkazka(s.scena) ? { jmeno: s.scena } : { data: s.data }, jazyk,
    });
    $('osa-odkaz').dataset.odkaz = adresa;
    try {
      await navigator.clipboard.writeText(adresa);
      zprava(t('odkazZkopirovan', adresa));
    } catch {
      zprava(t('odkazNezkopirovan', adresa));
    }
  });

  // A link's scene: typed into the program as a user loads it (S, its name, Enter),
  // then drawn (Z or V); the rest of the state is shown with the picture. Its own
  // text goes into the working folder under a name no sample has.
  const JMENO_ODKAZU = 'odkaz.txt';
  async function otevriOdkaz(fs) {
    const o = odkaz;
    o.faze = 'otevira';
    try {
      let jmeno = o.scena.jmeno;
      if (!jmeno) {
        jmeno = JMENO_ODKAZU;
        sceny.docasny(jmeno, await textSceny(o.scena), fs);
      }
      o.faze = 'nacitani';
      o.zprava = (co) => zprava(t('odkazChyba', co));
      vyklad.obnovit(o);
      program.posli(`s${jmeno}\r`);
    } catch (e) {
      zprava(t('odkazChyba', e.message || e));
      odkaz = null;
    }
  }

  // ------------------------------------------------------------- files ----

  $('otevrit').addEventListener('click', () => $('soubor').click());
  $('soubor').addEventListener('change', async (e) => {
    for (const s of [...e.target.files]) await sceny.vloz(s);
    e.target.value = '';
    term.focus();
  });
  // A cancelled file dialog leaves the focus on the button: keys go to the console again.
  $('soubor').addEventListener('cancel', () => term.focus());
  // Nothing leaves the browser: a dropped file is only read here.
  addEventListener('dragover', (e) => {
    e.preventDefault();
    document.body.classList.add('pretahovani');
  });
  addEventListener('dragleave', (e) => {
    if (e.target === document.documentElement || !e.relatedTarget) document.body.classList.remove('pretahovani');
  });
  addEventListener('drop', async (e) => {
    e.preventDefault();
    document.body.classList.remove('pretahovani');
    for (const s of [...e.dataTransfer.files]) await sceny.vloz(s);
    term.focus();
  });

  // --------------------------------------------------------------- keys ----

  // A held key repeats; while the program is busy (a drawing, a picture on the
  // screen, bytes not yet read) the repeats would queue up as commands for later.
  term.attachCustomKeyEventHandler((e) =>
    !(e.repeat && e.type !== 'keyup' && (!$('grafika').hidden || program.vstup() > 0)));

  // F6 from the console to the page's parts, Tab through their controls, the
  // console last (ovladani.mjs).
  vytvorOvladani([$('konec'), document.querySelector('header'), $('panel'), $('grafika'), $('zvetseni'), $('klavesy')],
                 term.textarea, () => term.focus());

  // --------------------------------------------------- accessibility ----

  // The widget names its input in English; the page names it in its own language.
  const popisKonzole = () => {
    if (!term.textarea) return;
    term.textarea.setAttribute('aria-label', t('konzole'));
    term.textarea.setAttribute('aria-description', t('f6'));
  };
  popisKonzole();
  const ctecka = $('ctecka');
  ctecka.addEventListener('change', () => { term.options.screenReaderMode = ctecka.checked; });

  // A cut message shown whole while it has the focus (zprava above); measured again
  // when the screen turns.
  const zpravaPole = $('zprava');
  zpravaPole.addEventListener('focus', () => zpravaPole.classList.add('cela'));
  zpravaPole.addEventListener('blur', () => zpravaPole.classList.remove('cela'));
  zpravaPole.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') { e.preventDefault(); term.focus(); }
  });
  addEventListener('resize', zmerZpravu);
  $('preskocit').addEventListener('click', (e) => {
    e.preventDefault();
    const prvni = document.querySelector('#panel button');
    if (prvni) prvni.focus();
  });

  // While a picture covers the console, its text is out of the accessibility tree
  // (the menu under the picture is not what is shown). The console's input keeps the
  // focus and stays in the tree: it still takes the keys.
  // Only what the page hid is shown again: the widget keeps some parts hidden itself.
  const skryj = (e, ano) => {
    if (ano && !e.hasAttribute('aria-hidden')) {
      e.setAttribute('aria-hidden', 'true');
      e.dataset.skrytoStrankou = '';
    } else if (!ano && 'skrytoStrankou' in e.dataset) {
      e.removeAttribute('aria-hidden');
      delete e.dataset.skrytoStrankou;
    }
  };
  function skryjKonzoli(ano) {
    for (const c of ['.xterm-rows', '.xterm-accessibility', '.xterm-accessibility-tree']) {
      const e = term.element && term.element.querySelector(c);
      if (e) skryj(e, ano);
    }
    skryj($('panel'), ano);
  }
  // The reader mode makes its rows anew.
  ctecka.addEventListener('change', () => skryjKonzoli(!$('grafika').hidden));

    // ------------------------------------------------------------ language ----

  const volba = $('jazyk');
  volba.value = jazyk;
  volba.addEventListener('change', () => {
    nastavJazyk(volba.value);
    sceny.vykresli();
    $('limit').textContent = t('limit', LIMIT_KB);
    poznamkaCasu();
    popisKonzole();
    zmerZpravu();   // the header's texts changed their widths
    // The program speaks the chosen language from its start: it starts again.
    program.spust();
    term.focus();
  });

  function poznamkaCasu() {
    $('casy').textContent = stav.jemnyCas ? '' : t('hrubyCas');
  }
  poznamkaCasu();

  // A phone held upright: the 80 columns come out small.
  const naVysku = matchMedia('(max-width: 600px) and (orientation: portrait)');
  const hint = () => { $('na-sirku').hidden = !naVysku.matches; };
  naVysku.addEventListener('change', hint);
  hint();

  return {
    argumenty: () => (jazyk === 'en' ? ['--lang', 'en'] : []),
    spousti() {
      $('nacitani').hidden = false;
    },
    // A new instance's file system: the user's files into it.
    novyProgram(fs) {
      sceny.zapisDo(fs);
    },
    pripraven(fs) {
      $('nacitani').hidden = true;
      if (fs) sceny.precti(fs);
      if (odkaz && fs) otevriOdkaz(fs);
    },
    // A notice of the program (stranka.mjs): a kept scene goes to the explanations
    // as the file it names, read during the notice, so byte for byte what the
    // program has just read; a picture shown is explained.
    oznameni(o, fs) {
      if (o.co === 'scena_prijata') {
        try {
          vyklad.scena(o.soubor.slice(o.soubor.lastIndexOf('/') + 1), fs.readFile(o.soubor));
          stav.predanoVykladu++;
        } catch (e) { console.warn('the scene the program read cannot be read:', e); }
      } else if (o.co === 'kresba') {
        vyklad.zobrazen(o);
        if (odkaz && odkaz.faze === 'kresba') odkaz = null;
      }
      // A link's scene kept: drawn at the menu that follows; refused, or the prompt
      // left with * (the program's own screens said why): the link is dropped. Only
      // notices after the program read what the page typed count.
      if (odkaz && program.vstup() === 0) {
        if (odkaz.faze === 'ceka' && o.co === 'menu') {
          otevriOdkaz(fs);
        } else if (odkaz.faze === 'nacitani' && o.co === 'scena_prijata') {
          odkaz.faze = 'prijata';
        } else if (odkaz.faze === 'nacitani' && (o.co === 'scena_odmitnuta' || o.co === 'menu')) {
          odkaz = null;
          vyklad.obnovit(null);
        } else if (odkaz.faze === 'prijata' && o.co === 'menu') {
          odkaz.faze = 'kresba';
          program.posli(odkaz.alg === 'vid2' ? 'v' : 'z');
        }
      }
    },
    // A link to a state followed in the tab that shows the page already: opened in
    // the program running (it is not started again, so the link's language is left
    // to the language switch): at once at the menu; a picture is left as a key
    // leaves it, and the menu that follows opens it; elsewhere (a prompt, a report)
    // at the next menu, as the header says. Before the first menu, that menu opens it.
    odkaz(fragment) {
      const o = prectiOdkaz(fragment);
      if (!o || !o.scena) return;
      odkaz = o;
      const fs = program.fs();
      if (!stav.pripraven || !fs) return;
      if (naMenu()) {
        otevriOdkaz(fs);
        return;
      }
      o.faze = 'ceka';
      if (stav.udalost === 'kresba' && program.vstup() === 0) program.posli('\r');
      else zprava(t('odkazCeka'));
    },
    grafOtevrena() {
      skryjKonzoli(true);
    },
    grafZavrena() {
      skryjKonzoli(false);
      vyklad.zavren();
    },
    skoncil() { $('nacitani').hidden = true; },
  };
}
