// The algorithms explained on the picture: a tap on a pixel shows what zbuf and vid2
// did there, a slider shows zbuf's work along one row, two toggles show the depth
// and the work map in place of the picture. All of it comes from the lab's explain
// core in a module of its own (kreslostroj-vyklad.js), given the scene the program
// kept and the picture it showed, as its notices tell them; the program and its key
// stream are not touched.
import { t, jazyk } from './texty.mjs';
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

// e: the panel's elements (platno, mapa, panel, text, radek, posuvnik, popisRadku,
// prepinace: the three buttons of picture, depth and work, zpet: back to the menu);
// posli(text) types into the program.
export function vytvorVyklad(e, posli) {
  let scena = null;        // { jmeno, data }: the scene the program keeps
  // The picture shown, as the program's notice describes it: { algoritmus ('zbuf' or
  // 'vid2'), forma, sirka, vyska }.
  let kresba = null;
  let co = 'obraz';        // what is shown: 'obraz', 'hloubka' or 'prace'
  let poradi = 0;          // drops answers to questions asked before the last one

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

  function popisPlatna() {
    const alg = kresba.algoritmus;
    e.platno.setAttribute('aria-label', scena ? t('platno', scena.jmeno, alg) : t('platnoBez', alg));
  }

  function ukaz(kde, text) {
    e.text.textContent = text;
    e.text.hidden = kde !== 'text';
    e.radek.hidden = kde !== 'radek';
  }

  async function vylozPixel(j, i) {
    const moje = ++poradi;
    ukaz('text', t('vykladNacitam'));
    const m = await aktualni(moje);
    if (!m || !scena || moje !== poradi) return;
    const text = m.ccall('vyklad_pixel', 'string',
                         ['string', 'number', 'number', 'number', 'number', 'number', 'string'],
                         [scena.jmeno, kresba.sirka, kresba.vyska, j, i, 0, jazyk]);
    e.panel.dataset.pixel = `${j},${i}`;
    ukaz('text', text);
    oznac();
  }

  // The ring over the explained pixel, wherever the canvas is scaled to.
  function oznac() {
    const p = e.panel.dataset.pixel;
    const platno = e.platno.hidden ? e.mapa : e.platno;
    e.znacka.hidden = !p || e.panel.closest('[hidden]') !== null;
    if (e.znacka.hidden) return;
    const [j, i] = p.split(',').map(Number);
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
    ukaz('radek');
  }

  // The picture, or a map in its place once the map is made: until then, and when
  // it cannot be made, the picture stays.
  function ukazano(jaka) {
    co = jaka;
    for (const b of e.prepinace) b.setAttribute('aria-pressed', String(b.dataset.co === jaka));
    e.platno.hidden = jaka !== 'obraz';
    e.mapa.hidden = jaka === 'obraz';
    dispatchEvent(new Event('resize'));
  }

  async function ukazMapu(jaka) {
    if (jaka === 'obraz') { ukazano('obraz'); return; }
    const moje = ++poradi;
    const m = await aktualni(moje);
    if (!m || !scena || moje !== poradi) return;
    const p = m.ccall('vyklad_mapa', 'number', ['string', 'number', 'number', 'number', 'number', 'string'],
                      [scena.jmeno, kresba.sirka, kresba.vyska, kresba.algoritmus === 'vid2' ? 1 : 0,
                       jaka === 'prace' ? 1 : 0, jazyk]);
    if (!p) { ukaz('text', m.ccall('vyklad_chyba', 'string', [], [])); return; }
    const w = m._vyklad_sirka(), h = m._vyklad_vyska();
    const barvy = m.HEAPU32.subarray(m._vyklad_paleta() >> 2, (m._vyklad_paleta() >> 2) + m._vyklad_barev());
    const ind = m.HEAPU8.subarray(p, p + w * h);
    const rgba = new Uint8ClampedArray(w * h * 4);
    for (let k = 0; k < ind.length; k++) {
      const c = barvy[ind[k]];
      rgba[4 * k] = c >> 16; rgba[4 * k + 1] = (c >> 8) & 255; rgba[4 * k + 2] = c & 255; rgba[4 * k + 3] = 255;
    }
    e.mapa.width = w;
    e.mapa.height = h;
    e.mapa.getContext('2d').putImageData(new ImageData(rgba, w, h), 0, 0);
    e.mapa.setAttribute('aria-label', `${t(jaka)}: ${scena.jmeno}, ${kresba.algoritmus}`);
    ukazano(jaka);
  }

  // The pixel of the canvas under a tap: the canvas is scaled, its pixels are not. A
  // map is taller than the picture (its legend below): a row of the legend comes out
  // as it is, for the caller to leave alone.
  const pixelUdalosti = (ev, prvek) => {
    const r = prvek.getBoundingClientRect();
    return [Math.min(prvek.width - 1, Math.floor((ev.clientX - r.left) * prvek.width / r.width)),
            Math.min(prvek.height - 1, Math.floor((ev.clientY - r.top) * prvek.height / r.height))];
  };
  e.platno.addEventListener('click', (ev) => {
    ev.stopPropagation();
    if (kresba) vylozPixel(...pixelUdalosti(ev, e.platno));
  });
  e.mapa.addEventListener('click', (ev) => {
    ev.stopPropagation();
    const [j, i] = pixelUdalosti(ev, e.mapa);
    if (kresba && i < kresba.vyska) vylozPixel(j, i);   // a map's rows below the picture are its legend
  });
  e.posuvnik.addEventListener('input', () => {
    e.popisRadku.textContent = e.posuvnik.value;
    if (kresba) vylozRadek(Number(e.posuvnik.value));
  });
  for (const b of e.prepinace) b.addEventListener('click', () => ukazMapu(b.dataset.co));
  e.zpet.addEventListener('click', () => posli('\r'));
  // Any key returns from the picture, also while the slider or a button has the
  // focus: a key those do not use goes to the program as the console would send it.
  e.panel.addEventListener('keydown', (ev) => {
    if (ev.ctrlKey || ev.altKey || ev.metaKey) return;
    const pro = ev.key === 'Escape' ? '\x1b' : ev.key.length === 1 && ev.key !== ' ' ? ev.key : null;
    if (pro === null) return;
    ev.preventDefault();
    posli(pro);
  });
  for (const b of [...e.prepinace, e.zpet]) b.addEventListener('mousedown', (ev) => ev.preventDefault());

  return {
    // The program keeps the scene of file jmeno, data its bytes.
    scena(jmeno, data) { scena = { jmeno, data }; },
    // A picture is on the screen: k is the program's notice of it (algoritmus,
    // forma, sirka, vyska). The slider spans its rows, from the middle one at first.
    async zobrazen(k) {
      kresba = k;
      if (Number(e.posuvnik.max) !== k.vyska - 1) {
        e.posuvnik.max = String(k.vyska - 1);
        e.posuvnik.value = String(Math.floor(k.vyska / 2));
        e.popisRadku.textContent = e.posuvnik.value;
      }
      e.panel.dataset.forma = k.forma;
      poradi++;
      ukaz('text', t('vykladNapoveda'));
      delete e.panel.dataset.pixel;
      oznac();
      popisPlatna();
      ukazMapu('obraz');
      e.panel.dataset.scena = scena ? scena.jmeno : '';
      // Fetched now, so that the first tap is answered at once; if it fails, that
      // tap tries again and says why.
      nactiModul().catch(() => {});
    },
    zavren() {
      poradi++;
      e.znacka.hidden = true;
      if (co !== 'obraz') ukazMapu('obraz');
    },
  };
}
