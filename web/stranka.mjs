// The page around the program compiled to WebAssembly: an 80x25 terminal widget for
// its console, a 640x480 canvas for its graphics screen, and the user's scene files
// written into its working directory. The program sees the page only through the
// `kreslo` object below (bytes out, bytes in with a wait, the canvas); the page sees
// the program only through its file system and its end.
import { Terminal } from './xterm/xterm.mjs';
import vytvorKreslostroj from './kreslostroj.js';

const SLOUPCU = 80, RADKU = 25;
const SIRKA = 640, VYSKA = 480;
// Where the program runs: the sample scenes are packed into this folder, and the
// user's files are written next to them, so every scene loads by its bare name.
const PRACOVNI = '/sceny';

const $ = (id) => document.getElementById(id);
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
  theme: { background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa' },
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
};
// ?fast in the address: the program draws and times with the engineered renderers
// (its --fast), e.g. index.html?fast.
const argumenty = new URLSearchParams(location.search).has('fast') ? ['--fast'] : [];
window.kreslostroj = stav;

// ---------------------------------------------------------------- program ----

let spojeni = null;          // the running instance's side of the page
const soubory = new Map();   // the user's files, written into every new instance too
const kodovac = new TextEncoder();

function noveSpojeni() {
  const s = {
    vstup: [],               // bytes typed, not yet read
    cekatel: null,           // wakes the program's wait for input
    spi: false,              // the program waits for input, its stack unwound
    pis(bajty) { term.write(bajty); },
    grafOtevri,
    grafZobraz,
    grafZavri,
  };
  return s;
}

function posliBajty(bajty) {
  if (!spojeni || !stav.bezi) return;
  for (const b of bajty) spojeni.vstup.push(b);
  stav.casVstupu = performance.now();
  if (spojeni.cekatel) spojeni.cekatel();
}

term.onData((d) => posliBajty(kodovac.encode(d)));
term.onBinary((d) => posliBajty(Uint8Array.from(d, (c) => c.charCodeAt(0) & 255)));

async function spust() {
  $('konec').hidden = true;
  grafZavri();
  term.reset();
  stav.kod = null;
  spojeni = noveSpojeni();
  stav.bezi = true;
  const moje = spojeni;
  try {
    await vytvorKreslostroj({
      kreslo: moje,
      arguments: argumenty,
      // Text the program writes outside its console (the C library's own streams).
      print: (t) => term.write(t + '\n'),
      printErr: (t) => { console.warn(t); term.write(t + '\n'); },
      preRun: [(m) => {
        try { m.FS.mkdir(PRACOVNI); } catch { /* the packed scenes made it already */ }
        m.FS.chdir(PRACOVNI);
        for (const [jmeno, data] of soubory) m.FS.writeFile(jmeno, data);
        moje.fs = m.FS;
        moje.modul = m;
      }],
      // Before main: the run's two renderers drawn offscreen until the drawings stop
      // getting faster (at least 4 rounds, at most 12; the last two within 10 % of
      // the best),
      // so that the browser has optimised their code before the first drawing the
      // user times (else the first timing report compares a quick translation with
      // an optimised one). The optimised code is made in the background and taken
      // at a function's next call.
      onRuntimeInitialized: () => {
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
        if (moje === spojeni && !moje.spi) skoncil(`Program skončil (kód ${kod}).`, kod);
        throw vyjimka;
      },
      onAbort: (co) => {
        if (moje === spojeni) skoncil(`Program spadl: ${co}`, -1);
      },
    });
  } catch (e) {
    if (moje === spojeni && stav.bezi) skoncil(`Program nelze spustit: ${e}`, -1);
  }
}

function skoncil(text, kod) {
  stav.bezi = false;
  stav.kod = kod;
  grafZavri();
  $('konec-text').textContent = text;
  $('konec').hidden = false;
  $('znovu').focus();
}

$('znovu').addEventListener('click', () => { spust(); term.focus(); });

// ------------------------------------------------------- graphics screen ----

function grafOtevri() {
  kresba.fillStyle = '#000';
  kresba.fillRect(0, 0, SIRKA, VYSKA);
  grafika.hidden = false;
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
  grafika.hidden = true;
}

// The largest whole factor of device pixels that fits, so that every pixel of the
// picture is a sharp square.
function meritkoGrafiky() {
  const dpr = window.devicePixelRatio || 1;
  const k = Math.max(1, Math.floor(Math.min(innerWidth * dpr / platno.width,
                                            innerHeight * dpr / platno.height)));
  platno.style.width = `${platno.width * k / dpr}px`;
  platno.style.height = `${platno.height * k / dpr}px`;
}

// A click returns from the picture as a key does (Enter). The console keeps the focus.
grafika.addEventListener('mousedown', (e) => e.preventDefault());
grafika.addEventListener('click', () => { term.focus(); posliBajty([13]); });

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

// ----------------------------------------------------------------- files ----

function zprava(text) { $('zprava').textContent = text; }

async function vlozSoubor(soubor) {
  const jmeno = soubor.name;
  // A bare file name: the browser gives no path, but a name must not climb out of
  // the working directory or be empty.
  if (!jmeno || jmeno === '.' || jmeno === '..' || /[/\0]/.test(jmeno)) {
    zprava(`Soubor „${jmeno}“ nelze uložit pod tímto jménem.`);
    return;
  }
  const data = new Uint8Array(await soubor.arrayBuffer());
  soubory.set(jmeno, data);
  if (stav.bezi && spojeni && spojeni.fs) spojeni.fs.writeFile(jmeno, data);
  zprava(`Soubor ${jmeno} je v pracovní složce: v nabídce stiskni S a napiš ${jmeno} ` +
         '(Tab jméno doplní).');
  term.focus();
}

$('otevrit').addEventListener('click', () => $('soubor').click());
$('soubor').addEventListener('change', async (e) => {
  for (const s of e.target.files) await vlozSoubor(s);
  e.target.value = '';
});

// Nothing leaves the browser: a dropped file is only read here.
addEventListener('dragover', (e) => {
  e.preventDefault();
  document.body.classList.add('pretahovani');
});
addEventListener('dragleave', (e) => {
  if (e.target === document.documentElement || !e.relatedTarget) {
    document.body.classList.remove('pretahovani');
  }
});
addEventListener('drop', async (e) => {
  e.preventDefault();
  document.body.classList.remove('pretahovani');
  for (const s of e.dataTransfer.files) await vlozSoubor(s);
});

if (!stav.jemnyCas) {
  zprava('Stránka není izolovaná (COOP/COEP): prohlížeč dává jen hrubé časy.');
}

meritkoKonzole();
term.focus();
spust();
