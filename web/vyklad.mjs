// The algorithms explained on the picture: a tap on a pixel (or the arrows and Enter
// on the focused picture) shows what zbuf and vid2 (or the algorithm picked) did
// there, a slider shows zbuf's work along one row, two toggles show the depth and the
// work map in place of the picture. Any algorithm of the lab's table can be picked:
// the panel then shows its picture, its maps (warnock's quadtree of windows too) and
// its replay. All of it comes from the lab's explain core in a module of its own
// (kreslostroj-vyklad.js), given the scene the program kept and the picture it
// showed, as its notices tell them; the program and its key stream are not touched.
// What a picture shows is also said in words, for a screen reader.
import { ALGORITMY } from './odkaz.mjs';
import { vytvorPrehravani } from './prehravani.mjs';
import { jazyk, jmenoBarvy, procenta, t } from './texty.mjs';
import { NenahranySoubor, prelozWasm, procNejde } from './stahovani.mjs';

// The lab's module, loaded at the first picture; when it cannot be, the next request
// tries again. A failed import stays failed for its address, so a new try asks with
// another.
let modul = null, pokusu = 0;
function nactiModul() {
  if (!modul) {
    const adresa = pokusu ? `./kreslostroj-vyklad.js?pokus=${pokusu}` : './kreslostroj-vyklad.js';
    pokusu++;
    modul = Promise.all([
      import(adresa).catch(async () => { throw await procNejde('kreslostroj-vyklad.js'); }),
      prelozWasm('kreslostroj-vyklad.wasm'),
    ]).then(([js, kod]) => new Promise((hotovo, chyba) => {
      js.default({
        instantiateWasm: (importy, prijmi) => {
          WebAssembly.instantiate(kod, importy).then((instance) => prijmi(instance, kod), chyba);
          return {};
        },
      }).then(hotovo, chyba);
    })).then((m) => {
      m.FS.mkdir('/sceny');
      m.FS.chdir('/sceny');
      return m;
    });
    modul.catch(() => { modul = null; });
  }
  return modul;
}

// The legend's width up to its last column of ink, and a margin; rows od..do of a
// w-wide RGBA picture. The rest is paper.
function sirkaObsahu(rgba, w, od, az) {
  let posledni = 0;
  for (let y = od; y < az; y++)
    for (let x = posledni; x < w; x++) {
      const k = 4 * (y * w + x);
      if (rgba[k] !== 255 || rgba[k + 1] !== 255 || rgba[k + 2] !== 255) posledni = x;
    }
  return Math.min(w, posledni + 1 + 8);
}

// The height in pixels of the legend's letters: its first run of rows holding black
// (the title; the scale and the frame below it are other colours or lie lower).
function vyskaPisma(rgba, w, od, az) {
  const cerna = (y) => {
    for (let x = 0; x < w; x++) {
      const k = 4 * (y * w + x);
      if (!rgba[k] && !rgba[k + 1] && !rgba[k + 2]) return true;
    }
    return false;
  };
  let y = od;
  while (y < az && !cerna(y)) y++;
  const zacatek = y;
  while (y < az && cerna(y)) y++;
  return Math.max(1, y - zacatek);
}

// e: the panel's elements (platno, mapa, panel, text, radek, posuvnik, popisRadku,
// prepinace: the buttons of picture, depth, work and windows, zpet: back to the menu,
// algoritmy: the group the algorithm is picked in,
// legenda: the map's legend, zvetseni and zvetseniObsah: the enlarged copy over the
// page and its scrolled box, znacka: the ring over the marked pixel, grafika: the
// whole graphics screen, hlaseni: the live region that says what a picture shows,
// osa: the timeline's elements for prehravani.mjs); posli(text) types into the
// program; paleta() the program's palette (0xRRGGBB by index); ctecka() whether the
// screen-reader mode is on.
export function vytvorVyklad(e, posli, paleta, ctecka) {
  let scena = null;        // { jmeno, data }: the scene the program keeps
  // The picture shown, as the program's notice describes it: { algoritmus ('zbuf' or
  // 'vid2'), forma, sirka, vyska }.
  let kresba = null;
  let co = 'obraz';        // what is shown: 'obraz', 'hloubka' or 'prace'
  let poradi = 0;          // drops answers to questions asked before the last one
  let kurzor = null;       // [j, i]: the pixel marked (tapped, or moved to by the arrows)
  let obnova = null;       // a link's state, shown with the next picture
  // The algorithm the panel explains, as the lab names it; each picture starts with
  // the one the program drew. obrazProgramu: the program's own picture, shown again
  // when that one is picked back.
  let vybrano = 'zbuf', obrazProgramu = null, vyberu = 0;

  // The module with the kept scene in its file system; null when it did not load,
  // and the panel then says why (unless a later question was asked meanwhile).
  async function aktualni(moje) {
    let m;
    try {
      m = await nactiModul();
    } catch (chyba) {
      if (moje === poradi) {
        const soubor = chyba.soubor || 'kreslostroj-vyklad.wasm';
        ukaz('text', t('vykladNejde', soubor,
                       chyba instanceof NenahranySoubor ? self.kreslostrojProc(chyba) : String(chyba)));
      }
      return null;
    }
    if (scena) m.FS.writeFile(scena.jmeno, scena.data);
    return m;
  }

  // What the picture on the canvas shows, counted off its pixels: polygon N is drawn
  // with colour N of the palette, 0 is the background. The polygons seen, largest
  // first, with their colours' names and shares of the screen, and the background's.
  function obsahPlatna() {
    const barvy = paleta();
    const index = new Map(barvy.map((c, k) => [c, k]));
    const d = e.platno.getContext('2d').getImageData(0, 0, e.platno.width, e.platno.height).data;
    const pocty = new Array(barvy.length).fill(0);
    for (let k = 0; k < d.length; k += 4) {
      const c = index.get((d[k] << 16) | (d[k + 1] << 8) | d[k + 2]);
      if (c !== undefined) pocty[c]++;
    }
    const celkem = d.length / 4, podil = (n) => procenta(100 * n / celkem);
    const videne = pocty.map((n, k) => [k, n]).filter(([k, n]) => k > 0 && n > 0).sort((a, b) => b[1] - a[1]);
    return t('podily', videne.map(([k, n]) => [k, jmenoBarvy(barvy[k]), podil(n)]), podil(pocty[0]));
  }

  // The picture's name, and what it shows said at once in the live region.
  function popisPlatna() {
    const alg = vybrano;
    const jmeno = scena ? t('platno', scena.jmeno, alg) : t('platnoBez', alg), obsah = obsahPlatna();
    e.platno.setAttribute('aria-label', jmeno);
    e.platno.setAttribute('aria-description', `${obsah} ${t('platnoKlavesy')}`);
    e.hlaseni.textContent = `${jmeno}. ${obsah}`;
  }

  function ukaz(kde, text) {
    e.text.textContent = text;
    e.text.hidden = kde !== 'text';
    e.radek.hidden = kde !== 'radek';
  }

  async function vylozPixel(j, i) {
    kurzor = [j, i];
    oznac();
    const moje = ++poradi;
    ukaz('text', t('vykladNacitam'));
    const m = await aktualni(moje);
    if (!m || !scena || moje !== poradi) return;
    // zbuf and vid2 side by side, as the lab explains a pixel; any other algorithm
    // picked alone.
    const text = vybrano === 'zbuf' || vybrano === 'vid2'
      ? m.ccall('vyklad_pixel', 'string', ['string', 'number', 'number', 'number', 'number', 'number', 'string'],
                [scena.jmeno, kresba.sirka, kresba.vyska, j, i, 0, jazyk])
      : m.ccall('vyklad_pixel_obecny', 'string',
                ['string', 'number', 'number', 'number', 'number', 'number', 'number', 'string'],
                [scena.jmeno, kresba.sirka, kresba.vyska, indexAlgoritmu(m, vybrano), j, i, 0, jazyk]);
    e.panel.dataset.pixel = `${j},${i}`;
    ukaz('text', text);
    oznac();
    prehravani.pixel([j, i]);
  }

  // The ring over the marked pixel, wherever the canvas is scaled to.
  function oznac() {
    const platno = e.platno.hidden ? e.mapa : e.platno;
    e.znacka.hidden = !kurzor || e.panel.closest('[hidden]') !== null;
    if (e.znacka.hidden) return;
    const [j, i] = kurzor;
    const r = platno.getBoundingClientRect();
    e.znacka.style.left = `${r.left + (j + 0.5) * r.width / platno.width}px`;
    e.znacka.style.top = `${r.top + (i + 0.5) * r.width / platno.width}px`;
  }
  addEventListener('resize', () => requestAnimationFrame(oznac));

  async function vylozRadek(i) {
    const moje = ++poradi;
    const m = await aktualni(moje);
    if (!m || !scena || moje !== poradi) return;
    const svg = m.ccall('vyklad_radek', 'string', ['string', 'number', 'number', 'number', 'string'],
                        [scena.jmeno, kresba.sirka, kresba.vyska, i, jazyk]);
    if (svg.startsWith('error: ')) { ukaz('text', svg); return; }
    e.radek.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`;
    e.radek.dataset.radek = String(i);
    e.radek.dataset.pismo = String(Math.min(...[...svg.matchAll(/font-size="([\d.]+)"/g)].map((f) => Number(f[1]))));
    ukaz('radek');
  }

  // The picture, or a map in its place (its legend in the panel) once the map is
  // made: until then, and when it cannot be made, the picture stays.
  function ukazano(jaka) {
    co = jaka;
    for (const b of e.prepinace) b.setAttribute('aria-pressed', String(b.dataset.co === jaka));
    e.platno.hidden = jaka !== 'obraz';
    e.mapa.hidden = jaka === 'obraz';
    e.legenda.hidden = jaka === 'obraz';
    dispatchEvent(new Event('resize'));
  }

  const MAPY = { hloubka: 0, prace: 1, okna: 2 };
  async function ukazMapu(jaka) {
    if (jaka === 'obraz') { ukazano('obraz'); return; }
    const moje = ++poradi;
    const m = await aktualni(moje);
    if (!m || !scena || moje !== poradi) return;
    const p = m.ccall('vyklad_mapa', 'number', ['string', 'number', 'number', 'number', 'number', 'string'],
                      [scena.jmeno, kresba.sirka, kresba.vyska, indexAlgoritmu(m, vybrano), MAPY[jaka], jazyk]);
    if (!p) { ukaz('text', m.ccall('vyklad_chyba', 'string', [], [])); return; }
    const w = m._vyklad_sirka(), h = m._vyklad_vyska();
    const barvy = m.HEAPU32.subarray(m._vyklad_paleta() >> 2, (m._vyklad_paleta() >> 2) + m._vyklad_barev());
    const ind = m.HEAPU8.subarray(p, p + w * h);
    const rgba = new Uint8ClampedArray(w * h * 4);
    for (let k = 0; k < ind.length; k++) {
      const c = barvy[ind[k]];
      rgba[4 * k] = c >> 16; rgba[4 * k + 1] = (c >> 8) & 255; rgba[4 * k + 2] = c & 255; rgba[4 * k + 3] = 255;
    }
    // The map's own rows go in the picture's place, at the picture's size; the legend
    // under them into the panel.
    const obraz = new ImageData(rgba, w, h);
    e.mapa.width = kresba.sirka;
    e.mapa.height = kresba.vyska;
    e.mapa.getContext('2d').putImageData(obraz, 0, 0);
    const sirkaLegendy = sirkaObsahu(rgba, w, kresba.vyska, h);
    e.legenda.width = sirkaLegendy;
    e.legenda.height = h - kresba.vyska;
    e.legenda.getContext('2d').putImageData(obraz, 0, -kresba.vyska, 0, kresba.vyska, sirkaLegendy, h - kresba.vyska);
    e.legenda.dataset.pismo = String(vyskaPisma(rgba, w, kresba.vyska, h));
    e.mapa.setAttribute('aria-label', `${t(jaka)}: ${scena.jmeno}, ${vybrano}`);
    e.mapa.setAttribute('aria-description', t('platnoKlavesy'));
    ukazano(jaka);
  }

  // ------------------------------------------------ the algorithm picked ----

  // The index of the algorithm the lab names jmeno in the module's table; -1 none.
  const indexAlgoritmu = (m, jmeno) => m.ccall('vyklad_algoritmus', 'number', ['string'], [jmeno]);

  // One radio button an algorithm, in the table's order: the lab's name on it, what
  // it is in its accessible name and tooltip (texty.mjs, alg:NAME).
  for (const jmeno of ALGORITMY) {
    const volba = document.createElement('input');
    Object.assign(volba, { type: 'radio', name: 'algoritmus', value: jmeno, id: `alg-${jmeno}` });
    volba.dataset.tLabel = `alg:${jmeno}`;
    volba.setAttribute('aria-label', t(`alg:${jmeno}`));
    const stitek = document.createElement('label');
    stitek.dataset.tTitle = `alg:${jmeno}`;
    stitek.title = t(`alg:${jmeno}`);
    stitek.append(volba, jmeno);
    e.algoritmy.append(stitek);
  }
  const napoveda = () => (vybrano === 'zbuf' || vybrano === 'vid2' ? t('vykladNapoveda') : t('vykladNapovedaAlg', vybrano));
  const oznacVyber = () => {
    for (const v of e.algoritmy.querySelectorAll('input')) v.checked = v.value === vybrano;
    e.panel.dataset.algoritmus = vybrano;
    // The windows are warnock's alone.
    for (const b of e.prepinace) if (b.dataset.co === 'okna') b.hidden = vybrano !== 'warnock';
  };

  // The picked algorithm's picture on the canvas: the program's own where the
  // program drew with it, else the module's drawing of the kept scene. false when
  // there is none (the panel says why) or another pick came meanwhile.
  async function kresliVybrany(moje) {
    if (vybrano === kresba.algoritmus) {
      if (obrazProgramu) e.platno.getContext('2d').putImageData(obrazProgramu, 0, 0);
      return true;
    }
    const m = await aktualni(++poradi);
    if (!m || !scena || moje !== vyberu) return false;
    const w = kresba.sirka, h = kresba.vyska;
    const p = m.ccall('vyklad_obraz', 'number', ['string', 'number', 'number', 'number', 'string'],
                      [scena.jmeno, w, h, indexAlgoritmu(m, vybrano), jazyk]);
    if (!p) {
      ukaz('text', t('obrazNejde', vybrano, m.ccall('vyklad_chyba', 'string', [], []).replace(/^error: /, '')));
      return false;
    }
    const barvy = paleta(), ind = m.HEAPU8.subarray(p, p + w * h), rgba = new Uint8ClampedArray(w * h * 4);
    for (let k = 0; k < ind.length; k++) {
      const c = barvy[ind[k]];
      rgba[4 * k] = c >> 16; rgba[4 * k + 1] = (c >> 8) & 255; rgba[4 * k + 2] = c & 255; rgba[4 * k + 3] = 255;
    }
    e.platno.getContext('2d').putImageData(new ImageData(rgba, w, h), 0, 0);
    return true;
  }

  // The panel on the algorithm picked: its picture, the map shown (of the picked
  // one; the windows only for warnock, else the picture), its replay. data-prehravani
  // is 'ano' again once all of it is done.
  async function ukazVybrany() {
    const k = kresba, moje = ++vyberu;
    oznacVyber();
    e.panel.dataset.prehravani = '';
    prehravani.zavren();
    if (co === 'okna' && vybrano !== 'warnock') ukazano('obraz');
    if (!await kresliVybrany(moje) || moje !== vyberu || kresba !== k) return;
    popisPlatna();
    if (co !== 'obraz') await ukazMapu(co);
    if (moje !== vyberu || kresba !== k) return;
    if (scena) await prehravani.pripravit(k, scena.jmeno, vybrano);
    if (moje !== vyberu || kresba !== k) return;
    // The pixel explained, explained again for the one picked (and the jump to its
    // decisive step in the new run).
    if (e.panel.dataset.pixel) await vylozPixel(...e.panel.dataset.pixel.split(',').map(Number));
    else if (!e.text.hidden) ukaz('text', napoveda());
    if (moje === vyberu && kresba === k) e.panel.dataset.prehravani = 'ano';
  }
  e.algoritmy.addEventListener('change', (ev) => {
    if (!kresba || ev.target.value === vybrano) return;
    vybrano = ev.target.value;
    ukazVybrany();
  });

  // ------------------------------------------------ plots over the page ----

  // A plot or a legend shown in the panel is scaled to the panel; a tap shows it over
  // the whole page, as large as the page allows and never so small that its smallest
  // text is under 12 CSS pixels (scrolled where the page is smaller than that). Its
  // smallest text: data-pismo, in the plot's own units or pixels.
  const NEJMENSI_PISMO = 12;
  let otevrel = null;      // what had the focus before the enlarged copy took it
  // nazev: what it shows, the name of the dialog and of the copy in it.
  function zvetsi(zdroj, nazev) {
    const kopie = zdroj instanceof HTMLCanvasElement ? document.createElement('canvas') : new Image();
    if (kopie instanceof HTMLCanvasElement) {
      kopie.width = zdroj.width;
      kopie.height = zdroj.height;
      kopie.getContext('2d').drawImage(zdroj, 0, 0);
      kopie.setAttribute('role', 'img');
      kopie.setAttribute('aria-label', nazev);
    } else {
      kopie.src = zdroj.src;
      kopie.alt = nazev;
    }
    kopie.dataset.pismo = zdroj.dataset.pismo;
    e.zvetseni.setAttribute('aria-label', nazev);
    e.zvetseniObsah.replaceChildren(kopie);
    otevrel = document.activeElement;
    e.zvetseni.hidden = false;
    rozmerZvetseni();
    e.zvetseni.querySelector('button').focus();
  }
  function rozmerZvetseni() {
    const kopie = e.zvetseniObsah.firstElementChild;
    if (e.zvetseni.hidden || !kopie) return;
    const dpr = window.devicePixelRatio || 1;
    const platno = kopie instanceof HTMLCanvasElement;
    const w = platno ? kopie.width : kopie.naturalWidth, h = platno ? kopie.height : kopie.naturalHeight;
    if (!w || !h) { kopie.addEventListener('load', rozmerZvetseni, { once: true }); return; }
    const nejmene = NEJMENSI_PISMO / Number(kopie.dataset.pismo);
    const vejde = Math.min(e.zvetseniObsah.clientWidth / w, e.zvetseniObsah.clientHeight / h);
    // A legend's pixel font: whole device pixels a pixel, so that its letters stay even.
    const k = platno ? Math.max(Math.ceil(nejmene * dpr), Math.floor(vejde * dpr)) / dpr : Math.max(nejmene, vejde);
    // Rounded up, so that the smallest text is not a rounding short of its size.
    kopie.style.width = `${Math.ceil(w * k)}px`;
    kopie.style.height = `${Math.ceil(h * k)}px`;
  }
  function zavriZvetseni() {
    if (e.zvetseni.hidden) return;
    e.zvetseni.hidden = true;
    e.zvetseniObsah.replaceChildren();
    if (otevrel && !otevrel.closest('[hidden]')) otevrel.focus();
    otevrel = null;
  }
  addEventListener('resize', () => requestAnimationFrame(rozmerZvetseni));
  e.radek.parentElement.addEventListener('click', () => zvetsi(e.radek, t('grafRadku', e.radek.dataset.radek)));
  e.osa.stav.parentElement.addEventListener('click', () => zvetsi(e.osa.stav, t('panelStavu', e.osa.osa.dataset.krok)));
  e.legenda.parentElement.addEventListener('click', () => zvetsi(e.legenda, t('legendaMapy', t(co))));
  // A tap anywhere closes it, as does Escape; a drag scrolls it.
  e.zvetseni.addEventListener('click', zavriZvetseni);
  e.zvetseni.addEventListener('keydown', (ev) => {
    if (ev.key === 'Escape') { ev.preventDefault(); zavriZvetseni(); }
  });

  // The pixel of the canvas under a tap: the canvas is scaled, its pixels are not. A
  // whole coordinate names a CSS pixel, which stands for its middle: where a picture's
  // pixel is not a whole number of CSS pixels, a CSS pixel's left edge may lie in the
  // picture's pixel before the one under most of it.
  const pixelUdalosti = (ev, prvek) => {
    const r = prvek.getBoundingClientRect();
    const stred = (c) => (Number.isInteger(c) ? c + 0.5 : c);
    return [Math.max(0, Math.min(prvek.width - 1, Math.floor((stred(ev.clientX) - r.left) * prvek.width / r.width))),
            Math.max(0, Math.min(prvek.height - 1, Math.floor((stred(ev.clientY) - r.top) * prvek.height / r.height)))];
  };
  e.platno.addEventListener('click', (ev) => {
    ev.stopPropagation();
    if (kresba) vylozPixel(...pixelUdalosti(ev, e.platno));
  });
  e.mapa.addEventListener('click', (ev) => {
    ev.stopPropagation();
    if (kresba) vylozPixel(...pixelUdalosti(ev, e.mapa));
  });
  // On the focused picture or map the arrows move the mark by a pixel, by ten with
  // Shift, and Enter explains the pixel marked. Focused with nothing marked, the
  // mark starts in the middle.
  const SIPKY = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
  for (const p of [e.platno, e.mapa]) {
    p.addEventListener('focus', () => {
      if (kresba && !kurzor) kurzor = [kresba.sirka >> 1, kresba.vyska >> 1];
      oznac();
    });
    p.addEventListener('keydown', (ev) => {
      if (!kresba || ev.ctrlKey || ev.altKey || ev.metaKey) return;
      const smer = SIPKY[ev.key];
      if (smer) {
        const krok = ev.shiftKey ? 10 : 1, [j, i] = kurzor || [kresba.sirka >> 1, kresba.vyska >> 1];
        kurzor = [Math.max(0, Math.min(kresba.sirka - 1, j + smer[0] * krok)),
                  Math.max(0, Math.min(kresba.vyska - 1, i + smer[1] * krok))];
        oznac();
      } else if (ev.key === 'Enter' && kurzor) {
        vylozPixel(...kurzor);
      } else {
        return;
      }
      ev.preventDefault();
      ev.stopPropagation();
    });
  }
  e.posuvnik.addEventListener('input', () => {
    e.popisRadku.textContent = e.posuvnik.value;
    if (kresba) vylozRadek(Number(e.posuvnik.value));
  });
  for (const b of e.prepinace) b.addEventListener('click', () => ukazMapu(b.dataset.co));
  e.zpet.addEventListener('click', () => posli('\r'));
  // Any key returns from the picture, also while the picture, the slider or a button
  // has the focus: a key those do not use goes to the program as the console would
  // send it.
  e.grafika.addEventListener('keydown', (ev) => {
    if (ev.ctrlKey || ev.altKey || ev.metaKey) return;
    const pro = ev.key === 'Escape' ? '\x1b' : ev.key.length === 1 && ev.key !== ' ' ? ev.key : null;
    if (pro === null) return;
    ev.preventDefault();
    posli(pro);
  });
  for (const b of [...e.prepinace, e.zpet]) b.addEventListener('mousedown', (ev) => ev.preventDefault());

  // The timeline under the picture: the lab's replay of the drawing shown.
  const prehravani = vytvorPrehravani({ ...e.osa, platno: e.platno }, aktualni, paleta, ctecka, () => {});

  // A link's state on the picture just shown: the map, the pixel explained, the row
  // plotted, the replay's position (a position the run has not: o.zprava(why)).
  async function obnov(o) {
    if (o.pohled && o.pohled !== 'obraz' && (o.pohled !== 'okna' || vybrano === 'warnock')) await ukazMapu(o.pohled);
    if (o.radek !== undefined && kresba && o.radek < kresba.vyska) {
      e.posuvnik.value = String(o.radek);
      e.popisRadku.textContent = e.posuvnik.value;
      await vylozRadek(o.radek);
    }
    if (o.pixel && kresba && o.pixel[0] < kresba.sirka && o.pixel[1] < kresba.vyska) await vylozPixel(...o.pixel);
    // A run not prepared (an algorithm the replay does not know) is shown at no
    // position: only a position other than its end is then worth a message.
    const chyba = o.poloha && !(o.poloha === 'end' && prehravani.naKonci()) ? prehravani.jdiNa(o.poloha) : null;
    if (chyba && o.zprava) o.zprava(chyba);
  }

  return {
    // The program keeps the scene of file jmeno, data its bytes.
    scena(jmeno, data) { scena = { jmeno, data }; },
    // A picture is on the screen: k is the program's notice of it (algoritmus,
    // forma, sirka, vyska). The slider spans its rows, from the middle one at first.
    async zobrazen(k) {
      kresba = k;
      obrazProgramu = e.platno.getContext('2d').getImageData(0, 0, k.sirka, k.vyska);
      // A link's state is of this picture alone, even when a pick comes before it is
      // shown.
      const o = obnova;
      obnova = null;
      vybrano = o && ALGORITMY.includes(o.alg) ? o.alg : k.algoritmus;
      const moje = ++vyberu;
      oznacVyber();
      if (Number(e.posuvnik.max) !== k.vyska - 1) {
        e.posuvnik.max = String(k.vyska - 1);
        e.posuvnik.value = String(Math.floor(k.vyska / 2));
        e.popisRadku.textContent = e.posuvnik.value;
      }
      e.panel.dataset.forma = k.forma;
      popisPlatna();
      poradi++;
      ukaz('text', napoveda());
      delete e.panel.dataset.pixel;
      kurzor = null;
      oznac();
      ukazMapu('obraz');
      e.panel.dataset.scena = scena ? scena.jmeno : '';
      // Fetched now, so that the first tap is answered at once; if it fails, that
      // tap tries again and says why.
      nactiModul().catch(() => {});
      e.panel.dataset.prehravani = '';
      // A link's pick other than the program's: its picture first, then its replay.
      if (vybrano !== k.algoritmus && (!await kresliVybrany(moje) || moje !== vyberu)) return;
      if (vybrano !== k.algoritmus) popisPlatna();
      if (scena) await prehravani.pripravit(k, scena.jmeno, vybrano);
      if (kresba !== k || moje !== vyberu) return;
      if (scena && o) await obnov(o);
      e.panel.dataset.prehravani = kresba === k && moje === vyberu ? 'ano' : '';
    },
    // The state a link gives, shown with the next picture.
    obnovit(o) { obnova = o; },
    // What a link to the state shown holds, but the scene's text and the language.
    stav: () => ({
      scena: scena ? scena.jmeno : null, data: scena ? scena.data : null,
      alg: vybrano, forma: kresba.forma, pohled: co,
      pixel: e.panel.dataset.pixel ? e.panel.dataset.pixel.split(',').map(Number) : null,
      radek: e.radek.hidden ? null : Number(e.radek.dataset.radek),
      poloha: prehravani.poloha(),
    }),
    prehravani,
    zavren() {
      prehravani.zavren();
      delete e.panel.dataset.prehravani;
      poradi++;
      zavriZvetseni();
      e.hlaseni.textContent = '';   // the next picture is said again, even the same one
      e.znacka.hidden = true;
      if (co !== 'obraz') ukazMapu('obraz');
    },
  };
}
