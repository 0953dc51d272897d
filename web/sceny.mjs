// The scene panel: the sample scenes with the first comment line of each, and the
// user's own files, each loaded by one tap. The user's files are kept in the
// browser (IndexedDB), so they are there again after a reload; a file never takes
// the name of a sample, never replaces a kept one unasked, gets a name the program's
// prompt can take, and one larger than any scene can be is refused.
import { popisUkazky, t } from './texty.mjs';

// The program's working directory: the sample scenes are packed into it and the
// user's files are written next to them, so every scene loads by its bare name.
export const PRACOVNI = '/sceny';
// A scene has at most 15 polygons; even with hundreds of vertices each, its file is
// a few tens of kilobytes. Anything over this limit is refused, not held in memory.
export const LIMIT_KB = 1024;

const DB = 'kreslostroj', SKLAD = 'soubory';

function otevriDb() {
  return new Promise((hotovo, chyba) => {
    if (!self.indexedDB) { chyba(new Error('no IndexedDB')); return; }
    const r = indexedDB.open(DB, 1);
    r.onupgradeneeded = () => r.result.createObjectStore(SKLAD);
    r.onsuccess = () => hotovo(r.result);
    r.onerror = () => chyba(r.error);
  });
}

async function vDb(co, ...argumenty) {
  const db = await otevriDb();
  try {
    return await new Promise((hotovo, chyba) => {
      const tx = db.transaction(SKLAD, co === 'vsechny' ? 'readonly' : 'readwrite');
      const sklad = tx.objectStore(SKLAD);
      if (co === 'vsechny') {
        const vysledek = new Map();
        const r = sklad.openCursor();
        r.onsuccess = () => {
          const k = r.result;
          if (!k) return;
          vysledek.set(String(k.key), new Uint8Array(k.value));
          k.continue();
        };
        tx.oncomplete = () => hotovo(vysledek);
      } else {
        if (co === 'uloz') sklad.put(argumenty[1], argumenty[0]);
        else sklad.delete(argumenty[0]);
        tx.oncomplete = () => hotovo(true);
      }
      tx.onerror = () => chyba(tx.error);
      tx.onabort = () => chyba(tx.error);
    });
  } finally {
    db.close();
  }
}

// The first line of the file's text that the reader skips (no digit in it): the
// scene files describe themselves there.
export function popisSceny(text) {
  const radek = text.split('\n', 1)[0].trim();
  return /\d/.test(radek) ? '' : radek;
}

// The prompt takes a name of at most this many bytes (UTF-8) on its line.
const JMENO_MAX = 511;
const kodovac = new TextEncoder();

// Why the program's prompt could not load a file of this name as the page types it,
// as a key of the page's texts; null when it can. A '*' anywhere ends the prompt
// (back to the menu), a control character is no character of its line, a half of a
// UTF-16 pair has no bytes the name could be typed with, and the line has its
// length; '/' would climb out of the working directory, and '.', '..' and nothing
// name no file.
function vadaJmena(jmeno) {
  if (jmeno.includes('*')) return 'vadaHvezdicka';
  if (/[\0-\x1f\x7f/]/.test(jmeno) || /[\ud800-\udfff]/u.test(jmeno)) return 'vadaZnaky';
  if (jmeno === '' || jmeno === '.' || jmeno === '..') return 'vadaZadne';
  if (kodovac.encode(jmeno).length > JMENO_MAX) return 'vadaDlouhe';
  return null;
}

// The name with what the prompt could not take replaced by '_', cut (before its
// extension) to the prompt's length.
function opravJmeno(jmeno) {
  let j = jmeno.replace(/[*\0-\x1f\x7f/]/g, '_').replace(/[\ud800-\udfff]/gu, '_');
  if (j === '' || j === '.' || j === '..') j = 'scena.txt';
  const tecka = j.lastIndexOf('.');
  const pripona = tecka > 0 && j.length - tecka <= 16 ? j.slice(tecka) : '';
  let zaklad = [...j.slice(0, j.length - pripona.length)];
  // Room for "-N" too, so that a free name found for it still fits.
  while (zaklad.length && kodovac.encode(zaklad.join('') + pripona).length > JMENO_MAX - 4) zaklad.pop();
  return zaklad.length ? zaklad.join('') + pripona : j;
}

// A name that is not taken: "name-2.txt", "name-3.txt", ...
function volneJmeno(jmeno, obsazeno) {
  if (!obsazeno(jmeno)) return jmeno;
  const tecka = jmeno.lastIndexOf('.');
  const zaklad = tecka > 0 ? jmeno.slice(0, tecka) : jmeno, pripona = tecka > 0 ? jmeno.slice(tecka) : '';
  for (let n = 2; ; n++) if (!obsazeno(`${zaklad}-${n}${pripona}`)) return `${zaklad}-${n}${pripona}`;
}

// panel: { ukazky, nahrane } lists; program: { fs(), posli(text), naMenu(): the
// program says it shows the menu }; zprava(text) shows a message.
export function vytvorSceny(panel, program, zprava) {
  const soubory = new Map();   // the user's files, written into every new instance too
  const docasne = new Map();   // scenes of links: written into every instance, not kept
  let ukazky = null;           // [{ jmeno, popis }] once the program's folder was read
  const cekajiciNaUkazky = [];

  function polozka(jmeno, popis, odebrat) {
    const li = document.createElement('li');
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'scena';
    b.dataset.scena = jmeno;
    b.setAttribute('aria-label', t('nactiJmeno', jmeno) + (popis ? `: ${popis}` : ''));
    if (popis) b.title = popis;
    const j = document.createElement('b');
    j.textContent = jmeno;
    b.append(j);
    if (popis) {
      const p = document.createElement('span');
      p.textContent = popis;
      b.append(p);
    }
    b.addEventListener('mousedown', (e) => e.preventDefault());
    b.addEventListener('click', () => nactiVProgramu(jmeno));
    li.append(b);
    if (odebrat) {
      const x = document.createElement('button');
      x.type = 'button';
      x.className = 'odebrat';
      x.textContent = '×';
      x.title = t('odebrat');
      x.setAttribute('aria-label', t('odebratJmeno', jmeno));
      x.addEventListener('click', () => odeber(jmeno));
      li.append(x);
    }
    return li;
  }

  // A sample's description is in the page's language; the user's own files describe
  // themselves as they are.
  function vykresli() {
    panel.ukazky.replaceChildren(...(ukazky || []).map((u) => polozka(u.jmeno, popisUkazky(u.jmeno) || u.popis, false)));
    const vlastni = [...soubory.keys()].sort();
    panel.nahrane.replaceChildren(...vlastni.map((j) => polozka(j, popisSceny(dekoduj(soubory.get(j))), true)));
    if (!vlastni.length) {
      const li = document.createElement('li');
      li.className = 'prazdne';
      li.textContent = t('zadne');
      panel.nahrane.append(li);
    }
  }

  const dekoduj = (data) => new TextDecoder().decode(data.subarray(0, 400));

  // Types S, the name and Enter into the program: the load screen comes as usual.
  // Only at the menu: elsewhere the letters would be keys of another screen.
  function nactiVProgramu(jmeno) {
    if (program.naMenu()) {
      program.posli(`s${jmeno}\r`);
      zprava('');
    } else {
      zprava(t('vNabidce', jmeno));
    }
  }

  function zapis(fs, jmeno, data) {
    try { fs.writeFile(`${PRACOVNI}/${jmeno}`, data); } catch (e) { console.warn(e); }
  }

  async function odeber(jmeno) {
    soubory.delete(jmeno);
    const fs = program.fs();
    if (fs) try { fs.unlink(`${PRACOVNI}/${jmeno}`); } catch { /* already gone */ }
    try { await vDb('smaz', jmeno); } catch (e) { console.warn(e); }
    vykresli();
  }

  // Asks whether a file kept as jmeno is to be replaced by a new one of that name:
  // 'nahradit', 'oba' (the new one as jinak), or null (neither: Escape or Cancel).
  function zeptejSe(jmeno, jinak) {
    const d = document.createElement('dialog');
    d.className = 'dotaz';
    const otazka = document.createElement('p');
    otazka.id = 'dotaz-otazka';
    otazka.textContent = t('dotazNahradit', jmeno);
    // Named by its question, so that a screen reader says it when the dialog opens.
    d.setAttribute('aria-labelledby', otazka.id);
    d.append(otazka);
    for (const [odpoved, text] of [['nahradit', t('nahradit')], ['oba', t('ulozitJako', jinak)], ['', t('zrusit')]]) {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = text;
      b.dataset.odpoved = odpoved;
      b.addEventListener('click', () => d.close(odpoved));
      d.append(b);
    }
    document.body.append(d);
    return new Promise((hotovo) => {
      d.addEventListener('close', () => {
        d.remove();
        hotovo(d.returnValue || null);
      });
      d.showModal();
    });
  }

  async function vloz(soubor) {
    if (!ukazky) {
      // The samples' names are known once the program has started; until then an
      // upload waits, so that it cannot take a sample's name.
      await new Promise((hotovo) => cekajiciNaUkazky.push(hotovo));
    }
    const puvodni = soubor.name;
    if (soubor.size > LIMIT_KB * 1024) {
      zprava(t('velky', puvodni, LIMIT_KB));
      return;
    }
    const data = new Uint8Array(await soubor.arrayBuffer());
    const ukazka = (j) => ukazky.some((u) => u.jmeno === j);
    const obsazeno = (j) => ukazka(j) || soubory.has(j);
    // A name the prompt cannot take, or a sample's, becomes one of its own, free of
    // every file; a name of a kept file replaces it only when the user says so.
    const vada = vadaJmena(puvodni);
    let jmeno = vada ? opravJmeno(puvodni) : puvodni, hlaseni = null;
    if (vada || ukazka(jmeno)) {
      jmeno = volneJmeno(jmeno, obsazeno);
      hlaseni = vada ? t('prejmenovanoVada', puvodni, jmeno, t(vada)) : t('prejmenovano', puvodni, jmeno);
    } else if (soubory.has(jmeno) && !stejne(soubory.get(jmeno), data)) {
      const jinak = volneJmeno(jmeno, obsazeno);
      const odpoved = await zeptejSe(jmeno, jinak);
      if (!odpoved) {
        zprava(t('nenahrano', jmeno));
        return;
      }
      if (odpoved === 'oba') {
        jmeno = jinak;
        hlaseni = t('ulozenJako', puvodni, jmeno);
      }
    }
    soubory.set(jmeno, data);
    const fs = program.fs();
    if (fs) zapis(fs, jmeno, data);
    vykresli();
    let ulozeno = true;
    try { await vDb('uloz', jmeno, data); } catch (e) { console.warn(e); ulozeno = false; }
    if (program.naMenu()) {
      program.posli(`s${jmeno}\r`);
      zprava(hlaseni || t(ulozeno ? 'ulozeno' : 'neulozeno', jmeno));
    } else {
      zprava(hlaseni || t('vNabidce', jmeno));
    }
  }

  const stejne = (a, b) => a.length === b.length && a.every((x, k) => x === b[k]);

  // The files kept from earlier visits.
  vDb('vsechny').then((ulozene) => {
    for (const [j, d] of ulozene) {
      soubory.set(j, d);
      const fs = program.fs();
      if (fs) zapis(fs, j, d);
    }
    vykresli();
  }, (e) => console.warn('the stored files cannot be read:', e));
  vykresli();

  return {
    vloz,
    vykresli,
    // A new instance: the user's files into its working directory.
    zapisDo(fs) { for (const [j, d] of [...soubory, ...docasne]) zapis(fs, j, d); },
    // A link's scene: in the working folder for this visit, neither listed nor kept.
    docasny(jmeno, data, fs) {
      docasne.set(jmeno, data);
      zapis(fs, jmeno, data);
    },
    // The name is a sample's (not the user's file, nor a link's).
    jeUkazka: (jmeno) => !!ukazky && ukazky.some((u) => u.jmeno === jmeno) && !soubory.has(jmeno) && !docasne.has(jmeno),
    // The program is running: the samples are what its folder holds besides the user's files.
    precti(fs) {
      if (ukazky) return;
      ukazky = fs.readdir(PRACOVNI)
        .filter((j) => j !== '.' && j !== '..' && !soubory.has(j) && fs.isFile(fs.stat(`${PRACOVNI}/${j}`).mode))
        .sort()
        .map((j) => ({ jmeno: j, popis: popisSceny(dekoduj(fs.readFile(`${PRACOVNI}/${j}`))) }));
      vykresli();
      for (const hotovo of cekajiciNaUkazky.splice(0)) hotovo();
    },
  };
}
