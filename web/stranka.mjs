// The page around the program compiled to WebAssembly: an 80x25 terminal widget for
// its console, a canvas for its graphics screen, and the user's scene files written
// into its working directory. The program sees the page only through the `kreslo`
// object below (bytes out, bytes in with a wait, the canvas); the page learns what
// the program did only from its notices (kreslo.oznam: the menu shown, a scene
// kept, a picture shown, the timing report), and is handed the screen's size and
// palette by it (kreslo.obrazovka), so that neither is written here.
import { Terminal } from './xterm/xterm.mjs';
import vytvorKreslostroj from './kreslostroj.js';
import { zacniCviceni } from './cviceni.mjs';
import { zacniLekci } from './lekce.mjs';
import { prectiOdkaz } from './odkaz.mjs';
import { t } from './texty.mjs';
import { PRACOVNI } from './sceny.mjs';
import { NenahranySoubor, prelozWasm, stahniCely } from './stahovani.mjs';

const SLOUPCU = 80, RADKU = 25;

const $ = (id) => document.getElementById(id);
// A colour of the program's palette (0xRRGGBB) as CSS writes it.
const css = (c) => `#${c.toString(16).padStart(6, '0')}`;
const oblast = $('konzole'), grafika = $('grafika'), platno = $('platno');
const kresba = platno.getContext('2d', { alpha: false });

const term = new Terminal({
  cols: SLOUPCU,
  rows: RADKU,
  // The terminal's own output processing turns '\n' into CR LF for the program;
  // here the widget does it.
  convertEol: true,
  // A steady cursor: a blinking one redraws the widget twice a second, the one
  // work a page waiting at the menu would do.
  cursorBlink: false,
  fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
  fontSize: 16,
  scrollback: 0,
});
term.open(oblast);

// What the tests (and a curious user's console) can look at.
const stav = {
  term,
  bezi: false,
  kod: null,            // the exit code once the program ended
  casVstupu: 0,         // performance.now() of the last byte typed
  kreseb: 0,            // pictures put onto the canvas so far
  odVstupu: 0,          // ms from the last byte typed to the last picture on the canvas
  jemnyCas: self.crossOriginIsolated === true,
  zahrati: null,        // ms the renderers' warm-up took before the menu
  kolZahrati: 0,        // its rounds
  pripraven: false,     // the program has shown its menu once
  obrazovka: null,      // { sirka, vyska, paleta, popredi, pozadi }: handed by the program
  // The event of the program's last notice ('menu', 'kresba', ...: platform/oznameni.h)
  // since the last byte typed; null when none came since.
  udalost: null,
  predanoVykladu: 0,    // scenes the program kept, handed to the explanations
  // The program waits for a key with every byte typed read.
  vKlidu: () => !!spojeni && spojeni.spi && !spojeni.vstup.length && !spojeni.odlozene.length,
};
// ?fast in the address: the program draws and times with the engineered renderers
// (its --fast), e.g. index.html?fast; a link's form=... (odkaz.mjs) decides instead.
const formaOdkazu = prectiOdkaz(location.hash)?.forma;
const argumenty = (formaOdkazu ? formaOdkazu === 'fast' : new URLSearchParams(location.search).has('fast'))
  ? ['--fast'] : [];
window.kreslostroj = stav;

// An exercise's link opens the exercise mode over the page (cviceni.mjs); it takes
// the sample scenes from the program's working folder as they were packed.
const cviceni = zacniCviceni(stav, () => term.focus());

// ---------------------------------------------------------------- program ----

let spojeni = null;          // the running instance's side of the page
const kodovac = new TextEncoder();

function noveSpojeni() {
  const s = {
    vstup: [],               // bytes typed, not yet read
    cekatel: null,           // wakes the program's wait for input
    spi: false,              // the program waits for input, its stack unwound
    odlozene: [],            // bytes typed before the program first showed its menu
    pis(bajty) { term.write(bajty); },
    // The screen's size, the palette and the console's colours, handed by the
    // program before main (platform/graf_web.cpp).
    obrazovka(popis) {
      if (s !== spojeni) return;
      stav.obrazovka = popis;
      const [pozadi, popredi] = [css(popis.paleta[popis.pozadi]), css(popis.paleta[popis.popredi])];
      term.options.theme = { background: pozadi, foreground: popredi, cursor: popredi };
      for (const p of [platno, $('mapa')]) {
        p.width = popis.sirka;
        p.height = popis.vyska;
      }
    },
    // What the program did, as it tells it (platform/oznameni.h). The first menu:
    // what was typed while the program loaded is handed over now, and the menu's key
    // wait reads it at once.
    oznam(o) {
      if (s !== spojeni) return;
      stav.udalost = o.co;
      if (o.co === 'menu') {
        if (!s.pripraven) {
          s.pripraven = true;
          stav.pripraven = true;
          lekce.pripraven(s.fs);
          s.vstup.push(...s.odlozene.splice(0));
        }
      }
      lekce.oznameni(o, s.fs);
    },
    grafOtevri,
    grafZobraz,
    grafZavri,
  };
  return s;
}

function posliBajty(bajty) {
  if (!spojeni || !stav.bezi) return;
  const kam = spojeni.pripraven ? spojeni.vstup : spojeni.odlozene;
  for (const b of bajty) kam.push(b);
  stav.udalost = null;   // until the program says what it shows now
  stav.casVstupu = performance.now();
  if (spojeni.cekatel) spojeni.cekatel();
}

term.onData((d) => posliBajty(kodovac.encode(d)));
term.onBinary((d) => posliBajty(Uint8Array.from(d, (c) => c.charCodeAt(0) & 255)));

// The program's code, compiled, and its packed sample scenes: fetched by the page
// (stahovani.mjs), once for every start of the program; a failed fetch is tried again
// at the next start.
let zdroje = null;
function zdrojeProgramu() {
  if (!zdroje) {
    zdroje = Promise.all([prelozWasm('kreslostroj.wasm'), stahniCely('kreslostroj.data')]);
    zdroje.catch(() => { zdroje = null; });
  }
  return zdroje;
}
zdrojeProgramu();

async function spust() {
  $('konec').hidden = true;
  grafZavri();
  term.reset();
  stav.kod = null;
  spojeni = noveSpojeni();
  stav.bezi = true;
  stav.pripraven = false;
  stav.udalost = null;
  lekce.spousti();
  const moje = spojeni;
  let kod, data;
  try {
    [kod, data] = await zdrojeProgramu();
  } catch (e) {
    if (moje !== spojeni) return;
    stav.bezi = false;
    if (e instanceof NenahranySoubor) self.kreslostrojNenahrano(e);   // index.html says which and why
    else skoncil(t('nelzeSpustit', e), -1);                             // no SIMD: the browser refused it
    return;
  }
  try {
    await vytvorKreslostroj({
      kreslo: moje,
      // The runtime takes the code and the scenes from the page instead of fetching
      // them itself; each start gets its own copy of the scenes' bytes.
      instantiateWasm: (importy, prijmi) => {
        WebAssembly.instantiate(kod, importy).then((instance) => prijmi(instance, kod),
          (e) => { if (moje === spojeni) skoncil(t('nelzeSpustit', e), -1); });
        return {};
      },
      getPreloadedPackage: () => data.slice(0),
      arguments: [...argumenty, ...lekce.argumenty()],
      // Text the program writes outside its console (the C library's own streams).
      print: (t) => term.write(t + '\n'),
      printErr: (t) => { console.warn(t); term.write(t + '\n'); },
      preRun: [(m) => {
        try { m.FS.mkdir(PRACOVNI); } catch { /* the packed scenes made it already */ }
        m.FS.chdir(PRACOVNI);
        moje.fs = m.FS;
        moje.modul = m;
        cviceni.ukazky(m.FS);   // before the user's files join the samples
        lekce.novyProgram(m.FS);
      }],
      // Before main, first: the screen's size and palette (kreslo.obrazovka). Then
      // the run's two renderers drawn offscreen until the drawings stop getting
      // faster (at least 4 rounds, at most 12; the last two within 10 % of the best),
      // so that the browser has optimised their code before the first drawing the
      // user times (else the first timing report compares a quick translation with
      // an optimised one). The optimised code is made in the background and taken
      // at a function's next call.
      onRuntimeInitialized: () => {
        moje.modul._predejObrazovku();
        const t0 = performance.now();
        let nejlepsi = Infinity, klidnych = 0, kol = 0;
        while (kol < 12 && (kol < 4 || klidnych < 2)) {
          const t = performance.now();
          moje.modul._zahrejRenderery(argumenty.includes('--fast') ? 1 : 0);
          const trvalo = performance.now() - t;
          klidnych = trvalo <= nejlepsi * 1.1 && kol > 0 ? klidnych + 1 : 0;
          nejlepsi = Math.min(nejlepsi, trvalo);
          kol++;
        }
        stav.zahrati = performance.now() - t0;
        stav.kolZahrati = kol;
      },
      // exit(): the program has ended; the exception unwinds what still runs. The
      // runtime calls this also when main() returns because its stack was unwound
      // for a wait: then the program sleeps and goes on.
      quit: (kod, vyjimka) => {
        if (moje === spojeni && !moje.spi) skoncil(t('skoncil', kod), kod);
        throw vyjimka;
      },
      onAbort: (co) => {
        if (moje === spojeni) skoncil(t('spadl', co), -1);
      },
    });
  } catch (e) {
    if (moje === spojeni && stav.bezi) skoncil(t('nelzeSpustit', e), -1);
  }
}

function skoncil(text, kod) {
  stav.bezi = false;
  stav.kod = kod;
  grafZavri();
  $('konec-text').textContent = text;
  $('konec').hidden = false;
  lekce.skoncil();
  $('znovu').focus();
}

$('znovu').addEventListener('click', () => { spust(); term.focus(); });

// ------------------------------------------------------- graphics screen ----

// Cleared to the palette's background until the first frame.
function grafOtevri() {
  kresba.fillStyle = css(stav.obrazovka.paleta[0]);
  kresba.fillRect(0, 0, platno.width, platno.height);
  grafika.hidden = false;
  lekce.grafOtevrena();
  meritkoGrafiky();
  term.focus();   // keys still go to the console, which reads them for the program
}

// rgba: sirka*vyska*4 bytes in the program's memory, valid only during this call.
function grafZobraz(rgba, sirka, vyska) {
  if (sirka !== platno.width || vyska !== platno.height) {
    platno.width = sirka;
    platno.height = vyska;
    meritkoGrafiky();
  }
  kresba.putImageData(new ImageData(new Uint8ClampedArray(rgba), sirka, vyska), 0, 0);
  stav.kreseb++;
  stav.odVstupu = performance.now() - stav.casVstupu;
}

function grafZavri() {
  // A control of the picture had the focus (a toggle, the picture itself): the
  // console takes it back, as it takes the keys again.
  const vObrazu = grafika.contains(document.activeElement);
  grafika.hidden = true;
  if (vObrazu) term.focus();
  lekce.grafZavrena();
}

// The picture as large as the screen allows: beside the explanations or above them,
// whichever leaves it larger, the explanations keeping at least their least size
// (index.html's --vyklad-vedle and --vyklad-pod) and taking the rest. The timeline
// goes under the picture, unless it would make the picture smaller by more than 6 %
// there (a phone held sideways): then it heads the explanations. A whole factor of
// device pixels where one comes within 8 % of the largest size (every pixel of the
// picture then the same square), else the largest size itself, its pixels still
// sharp; scaled down smoothly only where not one device pixel a pixel fits. A map
// is shown in the picture's place at the picture's size.
function meritkoGrafiky() {
  if (grafika.hidden) return;
  const dpr = window.devicePixelRatio || 1;
  const styl = getComputedStyle(grafika);
  const vedle = parseFloat(styl.getPropertyValue('--vyklad-vedle')) || 0;
  const pod = parseFloat(styl.getPropertyValue('--vyklad-pod')) || 0;
  const w = grafika.clientWidth, h = grafika.clientHeight;
  const sw = platno.width, sh = platno.height;
  const velikost = (osa) => {
    const fVedle = Math.min((w - vedle) / sw, (h - osa) / sh), fPod = Math.min(w / sw, (h - pod - osa) / sh);
    return { f: Math.max(fVedle, fPod, 0), pod: fPod > fVedle };
  };
  // The timeline's height under a picture of the size it leaves (measured there).
  // Moved, it keeps the focus it had.
  const osa = $('osa'), fokus = osa.contains(document.activeElement) ? document.activeElement : null;
  if (osa.parentElement !== $('obraz')) $('obraz').append(osa);
  osa.style.width = `${Math.floor(sw * velikost(0).f)}px`;
  const podObrazem = velikost(osa.offsetHeight), bezOsy = velikost(0);
  const zvolena = podObrazem.f >= 0.94 * bezOsy.f ? podObrazem : bezOsy;
  if (zvolena === bezOsy) {
    $('vyklad').prepend(osa);
    osa.style.width = '';
  }
  grafika.classList.toggle('pod', zvolena.pod);
  const f = zvolena.f * dpr;
  const cely = Math.floor(f);
  const k = cely >= 1 && cely >= 0.92 * f ? cely : f;
  for (const p of [platno, $('mapa')]) {
    p.style.width = `${sw * k / dpr}px`;
    p.style.height = `${sh * k / dpr}px`;
    p.style.imageRendering = k >= 1 ? 'pixelated' : 'auto';
  }
  if (zvolena === podObrazem) osa.style.width = `${sw * k / dpr}px`;
  if (fokus && document.activeElement !== fokus) fokus.focus();
}

// A click beside the picture returns from it as a key does (Enter); a click on the
// picture explains the pixel (vyklad.mjs). The console keeps the focus, except for
// the sliders, which the mouse moves and focuses as any slider, and the timeline's
// speed, a list the mouse opens.
grafika.addEventListener('mousedown', (e) => {
  if (!e.target.closest('input, select')) e.preventDefault();
});
$('obraz').addEventListener('click', (e) => {
  if (e.target !== $('obraz')) return;
  term.focus();
  posliBajty([13]);
});

// --------------------------------------------------------------- console ----

// 80x25 always: the font grows or shrinks to fill the space the page leaves.
function meritkoKonzole() {
  const obraz = term.element.querySelector('.xterm-screen');
  const w = oblast.clientWidth - 16, h = oblast.clientHeight - 16;
  for (let pokus = 0; pokus < 4 && obraz; pokus++) {
    const ow = obraz.offsetWidth, oh = obraz.offsetHeight;
    if (!ow || !oh || w <= 0 || h <= 0) return;
    const pismo = term.options.fontSize;
    let nove = Math.max(6, Math.floor(pismo * Math.min(w / ow, h / oh)));
    if (nove === pismo && (ow > w || oh > h)) nove = pismo - 1;
    if (nove === pismo || nove < 6) return;
    term.options.fontSize = nove;
  }
}

addEventListener('resize', () => { meritkoKonzole(); meritkoGrafiky(); });
// The header and the key bar change height (a message, the bar shown): the console refits.
new ResizeObserver(() => meritkoKonzole()).observe(oblast);

// ---------------------------------------------------------------- lesson ----

// Around the program: the key bar, the scene panel, the explanations, the language.
const lekce = zacniLekci({
  stav, term, spust,
  posli: (text) => { term.focus(); posliBajty(kodovac.encode(text)); },
  fs: () => (spojeni && stav.bezi ? spojeni.fs : null),
  vstup: () => (spojeni ? spojeni.vstup.length : 0),
});

// A link followed in the tab that shows the page already (the fragment changed, as
// Back and Forward change it too): an exercise's opens the exercise mode
// (cviceni.mjs), a state's that state in the program running (lekce.mjs); the
// program is not started again.
addEventListener('hashchange', async () => {
  const fragment = location.hash;
  if (await cviceni.odkaz(fragment)) lekce.odkaz(fragment);
});

meritkoKonzole();
term.focus();
spust();
