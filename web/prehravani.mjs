// The timeline under the picture: the drawing shown replayed step by step, forward
// and back, by rows (zbuf) or pixels (vid2), played at a speed, or taken anywhere by
// the slider. The replay is the lab's (lab/prehravani.h, in the explanation module):
// the page asks it for the state at a step and shows what it gives, the screen as
// drawn so far on the picture, the state panel (the lab's replay --panel) beside it,
// and the state in words for a screen reader. Nothing of the algorithms is known here.
import { t } from './texty.mjs';

// Steps a second at each speed.
export const RYCHLOSTI = [1, 10, 100, 1000, 10000, 100000];

// e: the timeline's elements (osa: its bar, zpet, vpred: a step back and on, predchozi,
// dalsi: the previous and next row or pixel, hraj: play and pause, rychlost: the
// speed's select, posuvnik: the slider, cislo: the step shown, rozhodujici: the jump
// to the decisive step, odkaz: copy the link, zprava: why there is no run) and the
// panel's (stav: the state panel's image, slovy: the state in words, a live region),
// platno: the picture.
// modul() gives the explanation module with the scene written into it; paleta() the
// program's palette; ctecka() whether the screen-reader mode is on; zmena() is told
// that the position changed.
export function vytvorPrehravani(e, modul, paleta, ctecka, zmena) {
  let kresba = null;       // the program's notice of the picture
  let alg = 'zbuf';        // the algorithm replayed, as the lab names it
  let pocet = -1;          // steps of the run, -1 none prepared
  let krok = 0;            // the position shown
  let stav = null;         // its state as the lab's JSON gives it
  let pixel = null;        // [x, y]: the pixel explained, for the jump
  let m = null;            // the module
  let hraje = false, odCasu = 0, zbyva = 0;
  let naSnimek = null;     // a position the slider asked for, shown at the next frame
  let predem = null;       // the timer that makes the neighbouring windows while idle
  // ms each redraw took, the latest at most 10000 (bench/stranka_bench.mjs reads them).
  const mereni = { kroku: 0, casy: [] };

  const jazyk = () => document.documentElement.lang;
  const chyba = () => m.ccall('vyklad_chyba', 'string', [], []);

  // The state at k on the picture, in the panel, on the slider and in words; t0: when
  // the redraw was asked for (a row or pixel found first counts in it).
  function ukaz(k, { oznam = true, t0 = performance.now() } = {}) {
    if (pocet < 0) return;
    krok = Math.max(0, Math.min(pocet, Math.round(k)));
    const json = m.ccall('prehravani_stav', 'string', ['number'], [krok]);
    if (json.startsWith('error: ')) { e.slovy.textContent = json; return; }
    stav = JSON.parse(json);
    kresliObrazovku();
    const svg = m.ccall('prehravani_panel', 'string', ['string'], [jazyk()]);
    e.stav.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`;
    e.stav.dataset.pismo = String(Math.min(...[...svg.matchAll(/font-size="([\d.]+)"/g)].map((f) => Number(f[1]))));
    e.stav.hidden = false;
    e.stav.classList.remove('ceka');
    e.posuvnik.value = String(krok);
    e.cislo.textContent = t('krokZ', krok, pocet);
    const slova = t('stavSlovy', stav, alg);
    e.posuvnik.setAttribute('aria-valuetext', t('krokZ', krok, pocet));
    e.stav.alt = slova;
    e.osa.dataset.krok = String(krok);
    // Said at each step taken by hand; while it plays, when it stops.
    if (oznam && ctecka() && !hraje) e.slovy.textContent = slova;
    tlacitka();
    const ms = performance.now() - t0;
    mereni.kroku++;
    mereni.casy.push(ms);
    if (mereni.casy.length > 10000) mereni.casy.splice(0, mereni.casy.length - 10000);
    zmena();
    // The windows before and after this one, made once the page is idle.
    clearTimeout(predem);
    predem = setTimeout(() => { if (pocet >= 0) m.ccall('prehravani_predem', null, ['number'], [krok]); }, 20);
  }

  // The state's screen: the rows and pixels not yet put are colour 0.
  let rgba = null, barvy = null;
  function kresliObrazovku() {
    const w = kresba.sirka, h = kresba.vyska;
    const p = m._prehravani_obrazovka();
    if (!rgba || rgba.length !== w * h * 4) rgba = new Uint8ClampedArray(w * h * 4);
    if (!barvy) {
      // 0xAABBGGRR: the canvas's bytes read as one little-endian word.
      barvy = Uint32Array.from(paleta(), (c) => 0xff000000 | ((c & 255) << 16) | (c & 0xff00) | (c >> 16));
    }
    const ind = m.HEAPU8.subarray(p, p + w * h), slova = new Uint32Array(rgba.buffer);
    for (let k = 0; k < ind.length; k++) slova[k] = barvy[ind[k]];
    e.platno.getContext('2d').putImageData(new ImageData(rgba, w, h), 0, 0);
  }

  function tlacitka() {
    const bez = pocet < 0;
    e.zpet.disabled = e.predchozi.disabled = bez || krok === 0;
    e.vpred.disabled = e.dalsi.disabled = bez || krok === pocet;
    e.posuvnik.disabled = bez;
    e.rozhodujici.disabled = bez || !pixel;
    e.hraj.setAttribute('aria-pressed', String(hraje));
    e.hraj.textContent = hraje ? '❚❚' : '▶';
    e.hraj.setAttribute('aria-label', t(hraje ? 'pozastavit' : 'prehrat'));
  }

  // The position of the next (smer 1) or previous (-1) row (zbuf) or pixel (vid2).
  function soused(smer) {
    if (pocet < 0) return;
    const t0 = performance.now();
    const k = m.ccall('prehravani_soused', 'number', ['number', 'number'], [krok, smer]);
    if (k >= 0) ukaz(k, { t0 });
  }

  // ------------------------------------------------------------ playing ----

  function snimek(cas) {
    if (!hraje) return;
    const rychlost = RYCHLOSTI[Number(e.rychlost.value)];
    zbyva += Math.min(cas - odCasu, 250) * rychlost / 1000;
    odCasu = cas;
    const o = Math.floor(zbyva);
    zbyva -= o;
    if (o > 0) ukaz(krok + o, { oznam: false });
    if (krok >= pocet) { zastav(); return; }
    requestAnimationFrame(snimek);
  }
  function hraj() {
    if (pocet < 0) return;
    if (krok >= pocet) ukaz(0, { oznam: false });
    hraje = true;
    zbyva = 0;
    odCasu = performance.now();
    tlacitka();
    requestAnimationFrame(snimek);
  }
  function zastav() {
    if (!hraje) return;
    hraje = false;
    tlacitka();
    if (ctecka() && stav) e.slovy.textContent = t('stavSlovy', stav, alg);
  }

  // ----------------------------------------------------------- controls ----

  const ruka = (f) => () => { zastav(); f(); };
  e.zpet.addEventListener('click', ruka(() => ukaz(krok - 1)));
  e.vpred.addEventListener('click', ruka(() => ukaz(krok + 1)));
  e.predchozi.addEventListener('click', ruka(() => soused(-1)));
  e.dalsi.addEventListener('click', ruka(() => soused(1)));
  e.hraj.addEventListener('click', () => (hraje ? zastav() : hraj()));
  e.rozhodujici.addEventListener('click', ruka(() => skoc()));
  // The slider's value shown at the next frame: a drag asks faster than a state comes.
  e.posuvnik.addEventListener('input', () => {
    zastav();
    const prvni = naSnimek === null;
    naSnimek = Number(e.posuvnik.value);
    if (prvni) requestAnimationFrame(() => { const k = naSnimek; naSnimek = null; ukaz(k); });
  });
  // The timeline's keys, wherever in it the focus is: the arrows a step, Page Up and
  // Page Down a row or pixel, Home and End the start and the end. The slider moves by
  // the arrows, Home and End itself (a step each).
  e.osa.addEventListener('keydown', (ev) => {
    if (ev.ctrlKey || ev.altKey || ev.metaKey || pocet < 0) return;
    const naPosuvniku = ev.target === e.posuvnik;
    const co = {
      ArrowLeft: () => ukaz(krok - 1), ArrowRight: () => ukaz(krok + 1),
      PageUp: () => soused(-1), PageDown: () => soused(1), Home: () => ukaz(0), End: () => ukaz(pocet),
    }[ev.key];
    if (!co || (naPosuvniku && !ev.key.startsWith('Page'))) return;
    ev.preventDefault();
    ev.stopPropagation();
    zastav();
    co();
  });
  // A tap on a button keeps the focus where it was (the console, or the picture).
  for (const b of [e.zpet, e.vpred, e.predchozi, e.dalsi, e.hraj, e.rozhodujici, e.odkaz]) {
    b.addEventListener('mousedown', (ev) => ev.preventDefault());
  }

  // The decisive step of the pixel explained; said where no polygon decided it.
  function skoc() {
    if (pocet < 0 || !pixel) return;
    const k = m.ccall('prehravani_rozhodujici', 'number', ['number', 'number'], pixel);
    if (k < 0) { e.slovy.textContent = t('nerozhodnuto', ...pixel); return; }
    ukaz(k);
    e.slovy.textContent = `${t('rozhodujiciKrok', ...pixel)} ${t('stavSlovy', stav, alg)}`;
  }

  function popis() {
    const radky = alg === 'vid2' ? 'Pixel' : 'Radek';
    e.predchozi.setAttribute('aria-label', t(`predchozi${radky}`));
    e.dalsi.setAttribute('aria-label', t(`dalsi${radky}`));
    e.predchozi.title = `${t(`predchozi${radky}`)} (Page Up)`;
    e.dalsi.title = `${t(`dalsi${radky}`)} (Page Down)`;
    for (const [b, klic, klavesa] of [[e.zpet, 'krokZpet', '←'], [e.vpred, 'krokVpred', '→'],
                                      [e.rozhodujici, 'rozhodujici', null], [e.odkaz, 'kopirovatOdkaz', null]]) {
      b.setAttribute('aria-label', t(klic));
      b.title = klavesa ? `${t(klic)} (${klavesa})` : t(klic);
    }
    e.rychlost.setAttribute('aria-label', t('rychlost'));
    for (const [k, o] of [...e.rychlost.options].entries()) o.textContent = t('zaSekundu', RYCHLOSTI[k]);
    e.posuvnik.setAttribute('aria-label', t('prubeh'));
    tlacitka();
  }
  e.rychlost.replaceChildren(...RYCHLOSTI.map((_, k) => new Option('', String(k))));
  e.rychlost.value = '3';

  return {
    mereni,
    // A picture is shown (k: the program's notice of it) of the scene in the
    // module's file jmenoSceny: the run of algorithm jmenoAlg (the lab's name)
    // prepared, the position at its end (the picture on the canvas stays as it is).
    // false when there is none to replay, and the timeline then says why.
    async pripravit(k, jmenoSceny, jmenoAlg) {
      zastav();
      kresba = k;
      alg = jmenoAlg;
      e.zprava.hidden = true;
      pocet = -1;
      pixel = null;
      stav = null;
      barvy = null;
      // The state panel's place kept, blank, while the run is prepared; given up when
      // there is no run to show.
      e.stav.hidden = false;
      e.stav.classList.add('ceka');
      e.slovy.textContent = '';
      popis();
      m = await modul();
      if (kresba !== k) return false;
      if (!m) { e.stav.hidden = true; return false; }   // the module did not load: the panel says why on a tap
      const index = m.ccall('vyklad_algoritmus', 'number', ['string'], [alg]);
      const n = index < 0 ? -1 : m.ccall('prehravani_priprav', 'number', ['string', 'number', 'number', 'number', 'string'],
                                         [jmenoSceny, k.sirka, k.vyska, index, jazyk()]);
      if (n < 0) {
        e.stav.hidden = true;
        e.zprava.textContent = t('behNejde', alg, index < 0 ? alg : chyba().replace(/^error: /, ''));
        e.zprava.hidden = false;
        e.slovy.textContent = e.zprava.textContent;
        tlacitka();
        return false;
      }
      pocet = n;
      e.posuvnik.max = String(n);
      e.posuvnik.value = String(n);
      krok = n;
      ukaz(n, { oznam: false });
      return true;
    },
    zavren() { zastav(); kresba = null; pocet = -1; clearTimeout(predem); e.zprava.hidden = true; },
    // The pixel explained: the jump goes to its decisive step.
    pixel(p) { pixel = p; tlacitka(); },
    // A position as the lab writes it (a step, row:R, pixel:X,Y, end): null when
    // shown, else the lab's message (naming the run's range).
    jdiNa(text) {
      if (pocet < 0) return t('zadnyBeh');
      const k = m.ccall('prehravani_poloha', 'number', ['string', 'string'], [text, jazyk()]);
      if (k < 0) return chyba().replace(/^error: /, '');
      ukaz(k);
      return null;
    },
    // The position shown, as a link writes it.
    poloha: () => (krok === pocet || pocet < 0 ? 'end' : String(krok)),
    naKonci: () => pocet < 0 || krok === pocet,
    jazyk: popis,
  };
}
