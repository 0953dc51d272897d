// The exercise mode, opened by an exercise's link (#exercise=..., odkaz.mjs): the
// questions of the sheet the lab's exercise core makes from the link's assignment,
// one at a time, each with its picture and what it asks about marked (the pixel
// ringed, the row outlined). The student answers by picking the polygon in a list of
// their colours, the cells on the row's strip, or by typing a number; the lab's core
// gives the verdict and the feedback, and the replay of the drawing (prehravani.mjs)
// goes to the step the feedback names. At the end: the score and the result code,
// which `kreslostroj-lab exercise result SHEET CODE` reads back.
//
// Every rule is the lab's (web/cviceni_web.cpp in the explanation module): here the
// answers are only collected in the key's own form and the results shown.
import { prectiCviceni, textZadani } from './odkaz.mjs';
import { vytvorPrehravani } from './prehravani.mjs';
import { jazyk, jmenoBarvy, nastavJazyk, t } from './texty.mjs';
import { PRACOVNI } from './sceny.mjs';
import { prelozWasm, procNejde } from './stahovani.mjs';

const $ = (id) => document.getElementById(id);
const css = (c) => `#${c.toString(16).padStart(6, '0')}`;

// The explanation module as an instance of its own, so that the exercise's replay
// and the explanations beside the program's pictures do not share a state.
async function nactiModul() {
  const [js, kod] = await Promise.all([
    import('./kreslostroj-vyklad.js').catch(async () => { throw await procNejde('kreslostroj-vyklad.js'); }),
    prelozWasm('kreslostroj-vyklad.wasm'),
  ]);
  return js.default({
    instantiateWasm: (importy, prijmi) => {
      WebAssembly.instantiate(kod, importy).then((instance) => prijmi(instance, kod));
      return {};
    },
  });
}

// An answer's value (the key's form) in words.
function popisOdpovedi(v) {
  if (v === null) return t('cvOdpovedChybi');
  if (v === 'none') return t('cvOdpovedZadne');
  if (v === 'split') return t('cvOdpovedSplit');
  if (Array.isArray(v)) return `${v[0]}–${v[1]}`;
  if (typeof v === 'object') return t('cvOdpovedPrace', v.algorithm, v.factor);
  return String(v);
}

// A number as typed: a decimal comma taken as a point. null for no number.
function cislo(text) {
  const s = text.trim().replace(',', '.');
  return /^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/i.test(s) ? Number(s) : null;
}

// stav: the page's state the tests read (window.kreslostroj); konzole(): gives the
// program's console the focus when the exercise is closed. The exercise's sample
// scenes come through ukazky(fs), the program's file system before the user's files
// are written into it. The address's exercise is opened at once; one opened later in
// the same tab comes through odkaz(fragment).
export function zacniCviceni(stav, konzole) {
  let dejUkazky = null;
  const ukazky = new Promise((hotovo) => { dejUkazky = hotovo; });

  const sekce = $('cviceni'), platno = $('cv-platno'), znacky = $('cv-znacky');
  const odpovedPole = $('cv-odpoved'), formular = $('cv-formular');
  let m = null, list = null, dodatky = null, paleta = null;
  let modul = null;             // the module's promise, loaded at the first exercise
  let generace = 0;             // the exercise opened last: what an older one's awaits check
  let otevrene = null;          // its link's parts as a key, while it is open
  let adresaOtevreneho = '';    // the address it came with
  let jazykPotom = jazyk;       // the page's language when it closes
  let i = 0;                    // the question shown
  let otazka = null;            // its controls: { hodnota(): the value's JSON or { chyba }, prvni }
  const odpovedi = new Map();   // question id -> the value's JSON
  // What the tests read: the sheet (the lab's JSON), the verdicts, the code.
  let vysledky = null;

  const prehravani = vytvorPrehravani({
    osa: $('cv-osa'), zpet: $('cv-osa-zpet'), vpred: $('cv-osa-vpred'), predchozi: $('cv-osa-predchozi'),
    dalsi: $('cv-osa-dalsi'), hraj: $('cv-osa-hraj'), rychlost: $('cv-osa-rychlost'), posuvnik: $('cv-osa-posuvnik'),
    cislo: $('cv-osa-cislo'), rozhodujici: $('cv-osa-rozhodujici'), odkaz: $('cv-osa-odkaz'), stav: $('cv-stav'),
    slovy: $('cv-stav-slovy'), zprava: $('cv-osa-zprava'), platno,
  }, async () => m, () => paleta, () => $('ctecka').checked, () => {});

  function chyba(text) {
    vysledky.chyba = text;
    $('cv-chyba').textContent = t('cvNejde', text);
    $('cv-chyba').hidden = false;
    formular.hidden = true;
    $('cv-obraz').hidden = true;
    $('cv-zavrit').focus();
  }

  // ---------------------------------------------------------- the picture ----

  // As large as the screen leaves it beside the panel (under it, upright), its
  // pixels square.
  function meritko() {
    if (sekce.hidden || !list) return;
    const naVysku = getComputedStyle(sekce).flexDirection === 'column';
    const w = naVysku ? sekce.clientWidth - 16 : $('cv-obraz').clientWidth - 16;
    const h = naVysku ? innerHeight * 0.45 : sekce.clientHeight - 16;
    const f = Math.max(0.1, Math.min(w / platno.width, h / platno.height));
    platno.style.width = `${Math.floor(platno.width * f)}px`;
    platno.style.height = `${Math.floor(platno.height * f)}px`;
    const predloha = $('cv-predloha').querySelector('svg');
    if (predloha) {
      predloha.style.width = platno.style.width;
      predloha.style.height = platno.style.height;
    }
  }

  // Before the answer the question's picture as the printed sheet has it (where the
  // drawing would give the answer away, the polygons' outlines alone); after it the
  // drawing and its replay.
  function ukazPredlohu(ano) {
    $('cv-predloha').hidden = !ano;
    $('cv-ramecek').hidden = ano;
  }
  addEventListener('resize', meritko);

  // The question's marks over the picture, in its pixels.
  function oznac(q) {
    const [w, h] = q.size;
    znacky.setAttribute('viewBox', `0 0 ${w} ${h}`);
    const r = Math.max(3, w / 50);
    const cara = 'fill="none" vector-effect="non-scaling-stroke"';
    if (q.pixel) {
      const [x, y] = [q.pixel[0] + 0.5, q.pixel[1] + 0.5];
      znacky.innerHTML = `<circle cx="${x}" cy="${y}" r="${r}" stroke="#000" stroke-width="4" ${cara}/>` +
        `<circle cx="${x}" cy="${y}" r="${r}" stroke="#fff" stroke-width="2" ${cara}/>`;
    } else if (q.row !== undefined) {
      znacky.innerHTML = `<rect x="0" y="${q.row - 0.5}" width="${w}" height="2" stroke="#000" stroke-width="3" ${cara}/>` +
        `<rect x="0" y="${q.row - 0.5}" width="${w}" height="2" stroke="#fff" stroke-width="1" ${cara}/>`;
    } else {
      znacky.innerHTML = '';
    }
  }

  // ----------------------------------------------------------- answering ----

  const prvek = (znacka, vlastnosti = {}, ...deti) => {
    const e = Object.assign(document.createElement(znacka), vlastnosti);
    e.append(...deti);
    return e;
  };
  const vzorek = (barva) => prvek('span', { className: 'cv-barva', style: `background:${css(paleta[barva])}` });

  // A list of choices, one picked (arrows move in it, as in any radio group): each
  // [value's JSON, label, colour or null].
  function volby(legenda, jmeno, polozky) {
    const sada = prvek('fieldset', {}, prvek('legend', { textContent: legenda }));
    sada.setAttribute('aria-describedby', 'cv-nadpis cv-otazka');
    for (const [hodnota, text, barva] of polozky) {
      const r = prvek('input', { type: 'radio', name: jmeno, value: hodnota });
      sada.append(prvek('label', {}, r, ...(barva === null ? [] : [vzorek(barva)]), text));
    }
    return sada;
  }
  const vybrano = (jmeno) => odpovedPole.querySelector(`input[name="${jmeno}"]:checked`)?.value ?? null;

  // A field a number is typed into, with its label.
  function pole(id, popis, mod) {
    const p = prvek('input', { type: 'text', id, inputMode: mod, autocomplete: 'off' });
    p.setAttribute('aria-describedby', 'cv-nadpis cv-otazka');
    return [prvek('label', { htmlFor: id }, popis, p), p];
  }
  function precteneCislo(p, cele) {
    if (!p.value.trim()) return { chyba: t('cvChybiOdpoved') };
    const c = cislo(p.value);
    if (c === null || (cele && !Number.isInteger(c))) return { chyba: t('cvNeniCislo', p.value.trim()) };
    return { cislo: c };
  }

  const barvaPolygonu = (d, n) => d.polygons.find((p) => p.number === n)?.colour ?? 0;

  // The row of a span question: the picture's row along a strip as wide as the panel.
  // Where its cells are narrower than NEJMENSI_BUNKA CSS pixels (a row of 640 cells on
  // a phone has cells of half a pixel), a tap or click on the strip cannot hit the
  // cell meant: it moves a magnified window of the row (under the strip, its cells at
  // least NEJMENSI_BUNKA wide, its range outlined on the strip) to that place, and a
  // tap on a cell of the window picks it. Where the cells are wide enough, the strip
  // itself picks and no window is shown. A pick is the first cell, the next the last
  // (a third starts again). The arrows move a cursor along the row (by ten with
  // Shift), the window following it, and Enter or Space picks the cell under it. The
  // picks go into the two fields, which can be typed into as well, and each is said
  // in a live region.
  const NEJMENSI_BUNKA = 12;
  function radek(q) {
    const w = q.size[0], y = q.row;
    const pas = prvek('div', { id: 'cv-radek', tabIndex: 0 });
    pas.setAttribute('role', 'slider');
    pas.setAttribute('aria-label', t('cvRadek', y));
    pas.setAttribute('aria-describedby', 'cv-nadpis cv-otazka');
    pas.setAttribute('aria-valuemin', '0');
    pas.setAttribute('aria-valuemax', String(w - 1));
    // The cells in greys of their own, darker every tenth and fiftieth cell so that
    // they can be counted: not the drawing's row, which shows a polygon in front
    // exactly where its span is (the printed sheet shows the outlines for the same
    // reason).
    const bunky = new ImageData(w, 1);
    for (let j = 0; j < w; j++) {
      const sed = j % 50 === 0 ? 90 : j % 10 === 0 ? 150 : 205;
      bunky.data.set([sed, sed, sed, 255], 4 * j);
    }
    const c = prvek('canvas', { width: w, height: 1 });
    c.getContext('2d').putImageData(bunky, 0, 0);
    const znacka = (trida) => prvek('div', { className: `cv-bunka ${trida}` });
    const [zPrvni, zPosledni, zKurzor] = [znacka('cv-prvni'), znacka('cv-posledni'), znacka('cv-kurzor')];
    const zOkno = prvek('div', { className: 'cv-okno' });
    pas.append(c, zOkno, zPrvni, zPosledni, zKurzor);
    // The magnified window: its cells drawn at the screen's own pixels, the same marks.
    const lupa = prvek('div', { id: 'cv-lupa' });
    lupa.setAttribute('aria-hidden', 'true');   // the strip's slider says all it shows
    const cl = prvek('canvas');
    const [lPrvni, lPosledni, lKurzor] = [znacka('cv-prvni'), znacka('cv-posledni'), znacka('cv-kurzor')];
    lupa.append(cl, lPrvni, lPosledni, lKurzor);
    const popisLupy = prvek('p', { id: 'cv-lupa-popis' });
    popisLupy.setAttribute('aria-hidden', 'true');
    const hlaseni = prvek('p', { id: 'cv-radek-hlaseni', className: 'skryte' });
    hlaseni.setAttribute('aria-live', 'polite');
    const [stitekPrvni, prvni] = pole('cv-prvni', t('cvPrvni'), 'numeric');
    const [stitekPosledni, posledni] = pole('cv-posledni', t('cvPosledni'), 'numeric');
    const bez = prvek('input', { type: 'checkbox', id: 'cv-bez' });
    const lBez = prvek('label', { htmlFor: 'cv-bez' }, bez, t('cvBezRozpeti'));
    let kurzor = Math.floor(w / 2);
    let od = 0, n = w;     // the window's first cell and its cells (n === w: no window)
    const bunka = (text) => (/^\d+$/.test(text.trim()) ? Number(text) : null);
    // The window's size for the strip's width; placed so that cell j is in it,
    // centred on it when it must move.
    function okno(j, vystred) {
      const sirka = pas.clientWidth;
      n = sirka && sirka / w < NEJMENSI_BUNKA ? Math.max(1, Math.floor(sirka / NEJMENSI_BUNKA)) : w;
      if (vystred || j < od || j >= od + n) od = j - Math.floor(n / 2);
      od = Math.max(0, Math.min(w - n, od));
    }
    function kresliLupu() {
      lupa.hidden = popisLupy.hidden = n >= w;
      zOkno.hidden = n >= w;
      if (n >= w) return;
      zOkno.style.left = `${100 * od / w}%`;
      zOkno.style.width = `${100 * n / w}%`;
      const dpr = devicePixelRatio || 1, sirka = pas.clientWidth;
      cl.width = Math.round(sirka * dpr);
      cl.height = Math.round(cl.clientHeight * dpr) || 1;
      const g = cl.getContext('2d');
      for (let k = 0; k < n; k++) {
        const o = 4 * (od + k), x0 = Math.round(k * cl.width / n), x1 = Math.round((k + 1) * cl.width / n);
        g.fillStyle = `rgb(${bunky.data[o]},${bunky.data[o + 1]},${bunky.data[o + 2]})`;
        g.fillRect(x0, 0, x1 - x0, cl.height);
        // A dark seam between cells, so that cells of one colour are counted apart.
        g.fillStyle = '#444';
        g.fillRect(x0, 0, Math.max(1, Math.round(dpr)), cl.height);
      }
      popisLupy.textContent = t('cvLupa', od, od + n - 1);
    }
    function ukaz() {
      const marky = [[bunka(prvni.value), zPrvni, lPrvni], [bunka(posledni.value), zPosledni, lPosledni],
                     [kurzor, zKurzor, lKurzor]];
      for (const [j, z, l] of marky) {
        z.hidden = j === null || j >= w;
        z.style.left = `${100 * j / w}%`;
        z.style.width = `${100 / w}%`;
        l.hidden = n >= w || j === null || j < od || j >= od + n;
        l.style.left = `${100 * (j - od) / n}%`;
        l.style.width = `${100 / n}%`;
      }
      kresliLupu();
      pas.setAttribute('aria-valuenow', String(kurzor));
      pas.setAttribute('aria-valuetext', t('cvRadekHodnota', kurzor, bunka(prvni.value), bunka(posledni.value)));
    }
    function vyber(j) {
      bez.checked = false;
      const a = bunka(prvni.value);
      if (a === null || bunka(posledni.value) !== null) {
        prvni.value = String(j);
        posledni.value = '';
        hlaseni.textContent = t('cvVybranaPrvni', j);
      } else {
        prvni.value = String(Math.min(a, j));
        posledni.value = String(Math.max(a, j));
        hlaseni.textContent = t('cvVybranaPosledni', Number(prvni.value), Number(posledni.value));
      }
      kurzor = j;
      okno(j, false);
      ukaz();
    }
    const vBunce = (ev, prvekPod, bunek) => {
      const r = prvekPod.getBoundingClientRect();
      return Math.max(0, Math.min(bunek - 1, Math.floor((ev.clientX - r.left) * bunek / r.width)));
    };
    // A checked answer stays as it was given.
    pas.addEventListener('click', (ev) => {
      if (prvni.disabled) return;
      const j = vBunce(ev, pas, w);
      okno(j, true);
      if (n >= w) { vyber(j); return; }
      // Too narrow to hit: the window comes to the place tapped, the cursor with it.
      kurzor = j;
      ukaz();
    });
    lupa.addEventListener('click', (ev) => {
      if (prvni.disabled) return;
      vyber(od + vBunce(ev, lupa, n));
      pas.focus({ preventScroll: true });
    });
    pas.addEventListener('keydown', (ev) => {
      if (prvni.disabled || ev.ctrlKey || ev.altKey || ev.metaKey) return;
      const o = { ArrowLeft: -1, ArrowRight: 1, ArrowDown: -1, ArrowUp: 1 }[ev.key];
      if (o) kurzor = Math.max(0, Math.min(w - 1, kurzor + o * (ev.shiftKey ? 10 : 1)));
      else if (ev.key === 'Home') kurzor = 0;
      else if (ev.key === 'End') kurzor = w - 1;
      else if (ev.key === 'Enter' || ev.key === ' ') { vyber(kurzor); ev.preventDefault(); return; }
      else return;
      ev.preventDefault();
      okno(kurzor, false);
      ukaz();
    });
    for (const p of [prvni, posledni]) p.addEventListener('input', ukaz);
    bez.addEventListener('change', () => { if (bez.checked) { prvni.value = ''; posledni.value = ''; ukaz(); } });
    // The strip's width changes with the screen (a phone turned): the window with it.
    new ResizeObserver(() => { if (pas.isConnected) { okno(kurzor, false); ukaz(); } }).observe(pas);
    odpovedPole.append(pas, lupa, popisLupy, hlaseni, stitekPrvni, stitekPosledni, lBez);
    okno(kurzor, true);
    ukaz();
    return {
      prvni: pas,
      hodnota() {
        if (bez.checked) return '"none"';
        const a = precteneCislo(prvni, true), b = precteneCislo(posledni, true);
        if (a.chyba || b.chyba) return a.chyba ? a : b;
        return `[${a.cislo}, ${b.cislo}]`;
      },
    };
  }

  // The controls of question q (d: what the module adds to it).
  function ovladace(q, d) {
    odpovedPole.replaceChildren();
    if (q.type === 'visible') {
      odpovedPole.append(volby(t('cvMnohouhelniky'), 'cv-polygon', [['0', t('cvZadny'), null],
        ...d.polygons.map((p) => [String(p.number), t('cvMnohouhelnik', p.number, jmenoBarvy(paleta[p.colour])), p.colour])]));
      return { prvni: odpovedPole.querySelector('input'), hodnota: () => vybrano('cv-polygon') ?? { chyba: t('cvChybiOdpoved') } };
    }
    if (q.type === 'order') {
      odpovedPole.append(volby(t('cvMnohouhelniky'), 'cv-polygon', [
        ...q.polygons.map((n) => [String(n), t('cvMnohouhelnik', n, jmenoBarvy(paleta[barvaPolygonu(d, n)])), barvaPolygonu(d, n)]),
        ['"split"', t('cvRozdelit'), null]]));
      return { prvni: odpovedPole.querySelector('input'), hodnota: () => vybrano('cv-polygon') ?? { chyba: t('cvChybiOdpoved') } };
    }
    if (q.type === 'less-work') {
      odpovedPole.append(volby(t('cvAlgoritmus'), 'cv-algoritmus',
                               [q.algorithm, q.versus].map((a) => [a, a, null])));
      const [l, p] = pole('cv-cislo', t('cvFaktor'), 'decimal');
      odpovedPole.append(l);
      return {
        prvni: odpovedPole.querySelector('input'),
        hodnota() {
          const a = vybrano('cv-algoritmus'), f = precteneCislo(p, false);
          if (a === null) return { chyba: t('cvChybiOdpoved') };
          return f.chyba ? f : `{"algorithm": ${JSON.stringify(a)}, "factor": ${f.cislo}}`;
        },
      };
    }
    if (q.type === 'span') return radek(q);
    const [l, p] = pole('cv-cislo', t(q.type === 'depth' ? 'cvHloubka' : 'cvPocet'), q.type === 'depth' ? 'decimal' : 'numeric');
    odpovedPole.append(l);
    return { prvni: p, hodnota: () => { const c = precteneCislo(p, q.type !== 'depth'); return c.chyba ? c : String(c.cislo); } };
  }

  // ------------------------------------------------------------ questions ----

  async function ukazOtazku(k) {
    const g = generace;
    i = k;
    vysledky.otazka = k;
    const q = list.questions[k], d = dodatky[k];
    $('cv-nadpis').textContent = t('cvNadpis', k + 1, list.questions.length);
    const znacka = q.pixel ? t('cvPixel', ...q.pixel) : q.row !== undefined ? t('cvRadekOznacen', q.row) : '';
    $('cv-otazka').textContent = `${t('cvOtazka')[q.type](q)} ${t('cvScena', q.scene, q.size[0], q.size[1], q.algorithm)}`;
    $('cv-verdikt').textContent = '';
    $('cv-verdikt').className = '';
    $('cv-zpetna').textContent = '';
    $('cv-prehravani').hidden = true;
    $('cv-dalsi').hidden = true;
    // Nothing to check until the question's own controls are there.
    otazka = null;
    odpovedPole.replaceChildren();
    formular.hidden = false;
    $('cv-zkontroluj').disabled = true;
    platno.width = q.size[0];
    platno.height = q.size[1];
    meritko();
    oznac(q);
    // The picture the question is about: the drawing, at its end, of the algorithm
    // whose replay the feedback's step is of, else of the question's own.
    const alg = d.replay ?? q.algorithm;
    platno.setAttribute('aria-label', `${t('platno', q.scene, alg)}${znacka ? `; ${znacka}` : ''}`);
    await prehravani.pripravit({ algoritmus: alg, forma: 'lecture', sirka: q.size[0], vyska: q.size[1] }, d.file, alg);
    if (i !== k || g !== generace) return;
    const svg = m.ccall('cviceni_obrazek', 'string', ['number', 'string'], [k, jazyk]);
    if (svg.startsWith('error: ')) { chyba(svg.slice(7)); return; }
    // The lab's own SVG, every text from a file in it escaped.
    $('cv-predloha').innerHTML = svg;
    ukazPredlohu(true);
    meritko();
    prehravani.pixel(q.pixel && d.replay ? q.pixel : null);
    otazka = ovladace(q, d);
    formular.dataset.typ = q.type;
    $('cv-zkontroluj').disabled = false;
    otazka.prvni.focus();
  }

  formular.addEventListener('submit', (ev) => {
    ev.preventDefault();
    if (!otazka || $('cv-zkontroluj').disabled) return;
    const q = list.questions[i];
    const hodnota = otazka.hodnota();
    if (typeof hodnota !== 'string') {
      $('cv-verdikt').className = '';
      $('cv-verdikt').textContent = hodnota.chyba;
      return;
    }
    const text = m.ccall('cviceni_zkontroluj', 'string', ['number', 'string', 'string'], [i, hodnota, jazyk]);
    if (text.startsWith('error: ')) {
      $('cv-verdikt').className = '';
      $('cv-verdikt').textContent = text.slice(7);
      return;
    }
    const v = JSON.parse(text);
    odpovedi.set(q.id, hodnota);
    vysledky.verdikty.push(v);
    for (const e of odpovedPole.querySelectorAll('input')) e.disabled = true;
    odpovedPole.querySelector('#cv-radek')?.removeAttribute('tabindex');
    $('cv-zkontroluj').disabled = true;
    // The replay at the step that decided it, where the feedback names one.
    ukazPredlohu(false);
    $('cv-prehravani').hidden = false;
    let krok = '';
    if (v.step !== null && !prehravani.jdiNa(String(v.step))) krok = ` ${t('cvKrok', v.step)}`;
    $('cv-verdikt').className = v.right ? 'spravne' : 'spatne';
    $('cv-verdikt').textContent = (v.right ? t('cvSpravne', popisOdpovedi(v.answer))
      : t('cvSpatne', popisOdpovedi(v.answer), popisOdpovedi(v.expected))) + krok;
    $('cv-zpetna').textContent = v.feedback;
    const dalsi = $('cv-dalsi');
    dalsi.textContent = t(i + 1 < list.questions.length ? 'cvDalsi' : 'cvVysledek');
    dalsi.hidden = false;
    dalsi.setAttribute('aria-describedby', 'cv-zpetna');
    dalsi.focus();
  });

  $('cv-dalsi').addEventListener('click', () => {
    if (i + 1 < list.questions.length) ukazOtazku(i + 1);
    else konec();
  });

  // The score and the result code of every answer given.
  function konec() {
    const hodnoty = [...odpovedi].map(([id, v]) => `{"id": ${id}, "value": ${v}}`).join(', ');
    const text = m.ccall('cviceni_vysledek', 'string', ['string', 'string'], [`{"answers": [${hodnoty}]}`, jazyk]);
    if (text.startsWith('error: ')) { chyba(text.slice(7)); return; }
    const { score: spravne, code: kod } = JSON.parse(text);
    vysledky.kod = kod;
    vysledky.skore = spravne;
    prehravani.zavren();
    $('cv-obraz').hidden = true;
    formular.hidden = true;
    $('cv-prehravani').hidden = true;
    $('cv-dalsi').hidden = true;
    $('cv-verdikt').textContent = '';
    $('cv-zpetna').textContent = '';
    $('cv-nadpis').textContent = t('cvNadpisKonec');
    $('cv-skore').textContent = t('cvSkore', spravne, list.questions.length);
    $('cv-kod').textContent = kod;
    $('cv-list').href = URL.createObjectURL(new Blob([vysledky.list], { type: 'application/json' }));
    $('cv-konec').hidden = false;
    $('cv-verdikt').textContent = `${t('cvSkore', spravne, list.questions.length)} ${t('cvKod')}: ${kod}`;
    $('cv-kopirovat').focus();
  }

  // The state panel fitted to the panel, or (a tap) at the width where its smallest
  // text is 12 CSS pixels: its data-pismo is that text's size in the plot's units.
  const NEJMENSI_PISMO = 12;
  function velikostStavu() {
    const img = $('cv-stav'), velky = $('cv-zvetsit').getAttribute('aria-expanded') === 'true';
    img.style.width = velky && img.naturalWidth
      ? `${Math.ceil(img.naturalWidth * NEJMENSI_PISMO / Number(img.dataset.pismo))}px` : '';
  }
  $('cv-zvetsit').addEventListener('click', () => {
    const b = $('cv-zvetsit');
    b.setAttribute('aria-expanded', String(b.getAttribute('aria-expanded') !== 'true'));
    velikostStavu();
  });
  $('cv-stav').addEventListener('load', velikostStavu);

  $('cv-kopirovat').addEventListener('click', async () => {
    try {
      await navigator.clipboard.writeText(vysledky.kod);
      $('cv-verdikt').textContent = t('cvZkopirovano');
    } catch {
      $('cv-verdikt').textContent = t('cvNezkopirovano');
    }
  });

  // Closed, the exercise is done with: an older one's awaits find nothing to do, the
  // page's texts return to the language the program runs in.
  function zavri() {
    generace++;
    otevrene = null;
    prehravani.zavren();
    sekce.hidden = true;
    if (jazyk !== jazykPotom) nastavJazyk(jazykPotom, false);
  }

  // Closed by its button, the address keeps no exercise, so that a reload does not
  // open it again and the same link followed again opens it afresh.
  $('cv-zavrit').addEventListener('click', () => {
    zavri();
    if (prectiCviceni(location.hash)) history.replaceState(history.state, '', `${location.pathname}${location.search}`);
    konzole();
  });

  // Whether the exercise open may give way to another link: at once where no answer
  // would be lost, else when the student says so (answers given, the result code
  // shown or not: it stands for them).
  function smiOdejit() {
    if (sekce.hidden || !vysledky || odpovedi.size === 0) return Promise.resolve(true);
    const d = document.createElement('dialog');
    d.className = 'dotaz';
    const otazkaOdchodu = prvek('p', { id: 'cv-odejit-otazka', textContent: t('cvOdejit', odpovedi.size, vysledky.kod) });
    d.setAttribute('aria-labelledby', otazkaOdchodu.id);
    d.append(otazkaOdchodu);
    for (const [odpoved, text] of [['ano', t('cvOdejitAno')], ['', t('zrusit')]]) {
      const b = prvek('button', { type: 'button', textContent: text });
      b.dataset.odpoved = odpoved;
      b.addEventListener('click', () => d.close(odpoved));
      d.append(b);
    }
    // Inside the exercise, which keeps the focus while it is open.
    sekce.append(d);
    return new Promise((hotovo) => {
      d.addEventListener('close', () => {
        d.remove();
        hotovo(d.returnValue === 'ano');
      });
      d.showModal();
    });
  }

  // While it is open the exercise keeps the focus: the program's console under it
  // takes none of the keys meant for it.
  document.addEventListener('focusin', (ev) => {
    if (!sekce.hidden && !sekce.contains(ev.target)) (otazka?.prvni?.isConnected ? otazka.prvni : $('cv-zavrit')).focus();
  });

  // ------------------------------------------------------------- opening ----

  const klicOdkazu = (c) => JSON.stringify([c.zadani, c.seed, c.spatnySeed ?? null, c.jazyk]);
  let ukazkyZapsany = false;

  // Opens the exercise of a link, in place of one open: its language for the
  // exercise (the language the program runs in comes back when it closes).
  async function otevri(odkaz) {
    const g = ++generace;
    otevrene = klicOdkazu(odkaz);
    adresaOtevreneho = location.href;
    if (sekce.hidden) jazykPotom = jazyk;
    if (odkaz.jazyk) nastavJazyk(odkaz.jazyk, false);
    prehravani.zavren();
    list = null;
    dodatky = null;
    otazka = null;
    i = 0;
    odpovedi.clear();
    vysledky = { list: null, verdikty: [], kod: null, skore: null, chyba: null, otazka: 0 };
    stav.cviceni = vysledky;
    for (const id of ['cv-chyba', 'cv-konec', 'cv-prehravani', 'cv-dalsi', 'cv-predloha', 'cv-ramecek']) $(id).hidden = true;
    for (const id of ['cv-verdikt', 'cv-zpetna', 'cv-otazka']) $(id).textContent = '';
    $('cv-verdikt').className = '';
    $('cv-obraz').hidden = false;
    odpovedPole.replaceChildren();
    sekce.hidden = false;
    $('cv-nadpis').textContent = t('cvNacitam');
    formular.hidden = true;
    $('cv-nadpis').focus();

    try {
      if (!modul) {
        modul = nactiModul();
        modul.catch(() => { modul = null; });   // tried again at the next link
      }
      m = await modul;
    } catch (e) {
      if (g === generace) chyba(e.soubor ? `${e.soubor}: ${self.kreslostrojProc(e)}` : String(e));
      return;
    }
    if (g !== generace) return;
    const p = m._cviceni_paleta() >> 2;
    paleta = [...m.HEAPU32.subarray(p, p + 16)];
    if (!ukazkyZapsany) {
      try { m.FS.mkdir('/ukazky'); } catch { /* there already */ }
      for (const [jmeno, data] of await ukazky) m.FS.writeFile(`/ukazky/${jmeno}`, data);
      ukazkyZapsany = true;
      if (g !== generace) return;
    }
    if (odkaz.spatnySeed !== undefined) { chyba(t('cvSpatnySeed', odkaz.spatnySeed)); return; }
    let text;
    try {
      text = await textZadani(odkaz);
    } catch (e) {
      if (g === generace) chyba(String(e.message || e));
      return;
    }
    if (g !== generace) return;
    const json = m.ccall('cviceni_list', 'string', ['string', 'string', 'number', 'number', 'string'],
                         [t('cvZadaniJmeno'), text, odkaz.seed ?? 0, odkaz.seed === null ? 0 : 1, jazyk]);
    if (json.startsWith('error: ')) { chyba(json.slice(7)); return; }
    const pridane = m.ccall('cviceni_otazky', 'string', ['string'], [jazyk]);
    if (pridane.startsWith('error: ')) { chyba(pridane.slice(7)); return; }
    vysledky.list = json;
    list = JSON.parse(json);
    dodatky = JSON.parse(pridane);
    ukazOtazku(0);
  }

  const naZacatku = prectiCviceni(location.hash);
  if (naZacatku) otevri(naZacatku);

  return {
    // The address's fragment changed in a tab that shows the page already (a link
    // followed, Back or Forward). An exercise's link opens that exercise: the one
    // open gives way to it, after asking where answers would be lost; the same link
    // again leaves it as it is. Any other fragment closes an open exercise (asking so
    // too) and is the page's to open (true); kept, the address goes back to the
    // exercise's, so that it says what is shown (false).
    async odkaz(fragment) {
      const c = prectiCviceni(fragment);
      if (c && otevrene === klicOdkazu(c)) return false;
      if (!await smiOdejit()) {
        history.replaceState(history.state, '', adresaOtevreneho);
        return false;
      }
      if (c) {
        otevri(c);
        return false;
      }
      if (!sekce.hidden) {
        zavri();
        konzole();
      }
      return true;
    },
    // The sample scenes, read once from the program's working folder as it was packed.
    ukazky(fs) {
      if (!dejUkazky) return;
      const u = new Map();
      for (const j of fs.readdir(PRACOVNI)) if (j.endsWith('.txt')) u.set(j, fs.readFile(`${PRACOVNI}/${j}`));
      dejUkazky(u);
      dejUkazky = null;
    },
  };
}
