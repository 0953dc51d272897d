// What the page's test files share: the browser they drive (KRESLO_CHROMIUM,
// else the first Chromium on PATH), the servers they start, the waits and reads of
// the terminal widget, each given the page or the frame that holds the program, and
// the reads of the lab's pictures and of the page's accessibility tree.
import { execFileSync, spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';

// Where the tests find the page, the native lab and the scenes: KRESLO_SITE,
// KRESLO_LAB and KRESLO_SCENY, else the trees scripts/web.sh builds.
export const koren = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const SITE = process.env.KRESLO_SITE || path.join(koren, 'build-web', 'site');
export const LAB = process.env.KRESLO_LAB || path.join(koren, 'build-web', 'nativni', 'kreslostroj-lab');
export const SCENY = process.env.KRESLO_SCENY || path.join(koren, 'scenes');
// The program's menu's last line: the menu is on the screen.
export const MENU = '<K> - konec programu';

export function najdiChromium() {
  if (process.env.KRESLO_CHROMIUM) return process.env.KRESLO_CHROMIUM;
  for (const jmeno of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${jmeno}`], { encoding: 'utf8' }).trim();
    } catch { /* not this one */ }
  }
  throw new Error('no chromium on PATH (set KRESLO_CHROMIUM)');
}

// Headless, with nothing of its own reaching the network.
export function spustProhlizec() {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  return chromium.launch({ executablePath: najdiChromium(), headless: true, args });
}

// A server started by python3 with the arguments prikaz, on a free port: the page's
// own (web/server.py, with the isolation headers) or Python's plain one (none). The
// first group of vzor in what it prints (the address or the port). zastavServery()
// ends every one started.
const servery = [];
export function spustServer(prikaz, vzor) {
  return new Promise((hotovo, chyba) => {
    const s = spawn('python3', prikaz, { stdio: ['ignore', 'pipe', 'pipe'] });
    servery.push(s);
    let vystup = '';
    const cti = (d) => {
      vystup += d;
      const m = vystup.match(vzor);
      if (m) hotovo(m[1]);
    };
    s.stdout.on('data', cti);
    s.stderr.on('data', cti);
    s.on('exit', (kod) => chyba(new Error(`${prikaz.join(' ')} ended (${kod}):\n${vystup}`)));
  });
}
export function zastavServery() {
  for (const s of servery.splice(0)) { s.removeAllListeners('exit'); s.kill(); }
}

// A suite's page server (web/server.py over the site, on a free port) and browser,
// started before its tests and stopped after them; dej(adresa, prohlizec) hands
// both to the suite once they are up.
export function sadaSeStrankou(koren, site, dej) {
  let prohlizec = null;
  before(async () => {
    const adresa = await spustServer([path.join(koren, 'web', 'server.py'), site, '--port', '0', '--tise'],
                                     /^(http:\/\/127\.0\.0\.1:\d+\/)$/m);
    prohlizec = await spustProhlizec();
    dej(adresa, prohlizec);
  });
  after(async () => {
    if (prohlizec) await prohlizec.close();
    zastavServery();
  });
}

// The terminal widget's 25 rows in the page or frame kde, trailing blanks dropped.
// A page of its own (a new browser context) at adresa, 1366x768 unless volby say
// otherwise, its script errors printed.
export async function otevriStranku(prohlizec, adresa, volby = {}) {
  const kontext = await prohlizec.newContext({ viewport: { width: 1366, height: 768 }, ...volby });
  const stranka = await kontext.newPage();
  stranka.on('pageerror', (e) => console.error('page error:', e));
  await stranka.goto(adresa);
  return stranka;
}

export const obrazovka = (kde) => kde.evaluate(() => {
  const b = window.kreslostroj.term.buffer.active;
  const radky = [];
  for (let i = 0; i < 25; i++) radky.push(b.getLine(b.viewportY + i).translateToString(true).trimEnd());
  return radky;
});

// Waits until fn (run in kde) gives a true value; that value. On a timeout the
// error names what was awaited and shows the screen.
export async function dokud(kde, fn, arg, popis, ms = 15000) {
  try {
    const h = await kde.waitForFunction(fn, arg, { timeout: ms, polling: 20 });
    return await h.jsonValue();
  } catch (e) {
    throw new Error(`timed out waiting for ${popis}:\n${(await obrazovka(kde)).join('\n')}`);
  }
}

// Waits until a row of the screen holds text.
export const cekejNaText = (kde, text) => dokud(kde, (t) => {
  const b = window.kreslostroj.term.buffer.active;
  for (let i = 0; i < 25; i++) if (b.getLine(b.viewportY + i).translateToString(true).includes(t)) return true;
  return false;
}, text, `"${text}" on the screen`);

// An indexed PNG's palette indices, row by row, and its palette (0xRRGGBB by index;
// the lab writes 4 or 8 bits a pixel, not interlaced).
export function indexyPng(soubor) {
  const d = readFileSync(soubor);
  let k = 8, w = 0, h = 0, bitu = 0;
  const data = [], paleta = [];
  while (k < d.length) {
    const delka = d.readUInt32BE(k), typ = d.toString('latin1', k + 4, k + 8), obsah = d.subarray(k + 8, k + 8 + delka);
    if (typ === 'IHDR') {
      [w, h, bitu] = [obsah.readUInt32BE(0), obsah.readUInt32BE(4), obsah[8]];
      if (obsah[9] !== 3) throw new Error(`${soubor}: not an indexed PNG`);
    }
    if (typ === 'PLTE') for (let i = 0; i + 2 < delka; i += 3) paleta.push((obsah[i] << 16) | (obsah[i + 1] << 8) | obsah[i + 2]);
    if (typ === 'IDAT') data.push(obsah);
    k += 12 + delka;
  }
  const surove = inflateSync(Buffer.concat(data)), radek = Math.ceil(w * bitu / 8);
  const ind = new Uint8Array(w * h);
  let pred = new Uint8Array(radek);
  for (let y = 0; y < h; y++) {
    const filtr = surove[y * (radek + 1)], r = Uint8Array.from(surove.subarray(y * (radek + 1) + 1, (y + 1) * (radek + 1)));
    for (let x = 0; x < radek; x++) {
      const a = x > 0 ? r[x - 1] : 0, b = pred[x], c = x > 0 ? pred[x - 1] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      r[x] = (r[x] + [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filtr]) & 255;
    }
    for (let x = 0; x < w; x++) {
      ind[y * w + x] = bitu === 8 ? r[x] : (r[(x * bitu) >> 3] >> (8 - bitu - ((x * bitu) & 7))) & ((1 << bitu) - 1);
    }
    pred = r;
  }
  return { w, h, ind, paleta };
}

// The accessibility tree as Chromium gives it to a screen reader.
export async function stromPristupnosti(stranka) {
  const cdp = await stranka.context().newCDPSession(stranka);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const vlastnost = (n, jmeno) => (n.properties || []).find((p) => p.name === jmeno)?.value?.value;
  return nodes.filter((n) => !n.ignored).map((n) => ({
    role: n.role?.value, jmeno: n.name?.value || '', popis: n.description?.value || '',
    zameritelny: vlastnost(n, 'focusable') === true, zive: vlastnost(n, 'live'),
  }));
}
