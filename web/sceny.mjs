// The scene panel: the sample scenes with the first comment line of each, and the
// user's own files, each loaded by one tap. The user's files are kept in the
// browser (IndexedDB), so they are there again after a reload; a file never takes
// the name of a sample, and one larger than any scene can be is refused.
import { t } from './texty.mjs';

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

// A name that does not clash with a sample: "name-2.txt", "name-3.txt", ...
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

  function vykresli() {
    panel.ukazky.replaceChildren(...(ukazky || []).map((u) => polozka(u.jmeno, u.popis, false)));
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

  async function vloz(soubor) {
    if (!ukazky) {
      // The samples' names are known once the program has started; until then an
      // upload waits, so that it cannot take a sample's name.
      await new Promise((hotovo) => cekajiciNaUkazky.push(hotovo));
    }
    const puvodni = soubor.name;
    // A bare file name: the browser gives no path, but a name must not climb out of
    // the working directory or be empty.
    if (!puvodni || puvodni === '.' || puvodni === '..' || /[/\0]/.test(puvodni)) {
      zprava(t('spatneJmeno', puvodni));
      return;
    }
    if (soubor.size > LIMIT_KB * 1024) {
      zprava(t('velky', puvodni, LIMIT_KB));
      return;
    }
    const jmeno = volneJmeno(puvodni, (j) => ukazky.some((u) => u.jmeno === j));
    const data = new Uint8Array(await soubor.arrayBuffer());
    soubory.set(jmeno, data);
    const fs = program.fs();
    if (fs) zapis(fs, jmeno, data);
    vykresli();
    let ulozeno = true;
    try { await vDb('uloz', jmeno, data); } catch (e) { console.warn(e); ulozeno = false; }
    if (program.naMenu()) {
      program.posli(`s${jmeno}\r`);
      zprava(jmeno !== puvodni ? t('prejmenovano', puvodni, jmeno) : t(ulozeno ? 'ulozeno' : 'neulozeno', jmeno));
    } else {
      zprava(jmeno !== puvodni ? t('prejmenovano', puvodni, jmeno) : t('vNabidce', jmeno));
    }
  }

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
