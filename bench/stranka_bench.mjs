// The web page's timings in headless Chromium against the native program's: the
// renderers' warm-up before the menu, the time from a key to the finished canvas, and
// the medians of five timing reports per scene for both forms (the engineered one
// through ?fast) beside the native timing report (web/tests/vypis), and how long the
// timeline under the picture takes to redraw a step (the replay's state, the screen
// and the state panel) at 640x480, by steps, rows or pixels, and dragged. Printed only;
// nothing is asserted, and the browser tests do not run it: a timing is a
// measurement, not a test. Run by scripts/web.sh --bench.
//
// Environment as for the browser tests: KRESLO_SITE (the assembled site),
// KRESLO_VYPIS (the native dumper), KRESLO_SCENY (the sample scenes),
// KRESLO_CHROMIUM (the browser; else chromium on PATH).
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { cekejNaText, dokud, obrazovka, spustProhlizec, spustServer, zastavServery } from '../web/tests/prohlizec.mjs';

const zde = path.dirname(fileURLToPath(import.meta.url));
const koren = path.resolve(zde, '..');
const SITE = process.env.KRESLO_SITE || path.join(koren, 'build-web', 'site');
const VYPIS = process.env.KRESLO_VYPIS || path.join(koren, 'build-web', 'nativni', 'web', 'tests', 'vypis');
const SCENY = process.env.KRESLO_SCENY || path.join(koren, 'scenes');
const MENU = '<K> - konec programu';

// The two times of a timing report's text, in seconds.
function casyZeZpravy(text) {
  const z = text.match(/z-buffer: +(\d+\.\d{6}) s/);
  const v = text.match(/pixelech: +(\d+\.\d{6}) s/);
  if (!z || !v) throw new Error(`no two times in the %8.6f form in:\n${text}`);
  return [Number(z[1]), Number(v[1])];
}
const nativniCasy = (scena, forma) =>
  casyZeZpravy(execFileSync(VYPIS, ['casy', scena, ...forma], { cwd: SCENY, encoding: 'utf8' }));
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Waits for the program's notice of event co (its last one).
const cekejNaUdalost = (stranka, co) =>
  dokud(stranka, (c) => window.kreslostroj.udalost === c && window.kreslostroj.vKlidu(), co, `the notice "${co}"`);

async function nactiScenu(stranka, jmeno) {
  await stranka.keyboard.type('S');
  await cekejNaText(stranka, 'Zadej jmeno souboru');
  await stranka.keyboard.type(jmeno);
  await stranka.keyboard.press('Enter');
  await cekejNaUdalost(stranka, 'menu');
}

// Draws with key k and returns to the menu: ms from the key to the finished canvas.
async function nakresli(stranka, k) {
  const pred = await stranka.evaluate(() => window.kreslostroj.kreseb);
  await stranka.keyboard.type(k);
  await dokud(stranka, (n) => window.kreslostroj.kreseb > n, pred, `the picture of ${k}`);
  const ms = await stranka.evaluate(() => window.kreslostroj.odVstupu);
  await stranka.keyboard.type('x');
  await cekejNaUdalost(stranka, 'menu');
  return ms;
}

// Five timing reports on the loaded scene, each after a drawing with Z and one with
// V: [zbuf, vid2] in seconds, in order.
async function petZprav(stranka) {
  const casy = [];
  for (let i = 0; i < 5; i++) {
    for (const k of ['Z', 'V']) await nakresli(stranka, k);
    await stranka.keyboard.type('C');
    await cekejNaUdalost(stranka, 'casy');
    casy.push(casyZeZpravy((await obrazovka(stranka)).join('\n')));
    await stranka.keyboard.type('x');
    await cekejNaUdalost(stranka, 'menu');
  }
  return casy;
}

const adresa = await spustServer([path.join(koren, 'web', 'server.py'), SITE, '--port', '0', '--tise'],
                                 /^(http:\/\/127\.0\.0\.1:\d+\/)$/m);
const prohlizec = await spustProhlizec();
const radky = [];
const tabulka = [['scene', 'form', 'renderer', 'page ms', 'native ms', 'page/native', 'target']];
try {
  for (const [forma, adresaFormy, vypisFormy, cil] of [['lecture', '', [], 1.5], ['fast', '?fast', ['fast'], 1.3]]) {
    // Each form in a page of its own, so that its first report is the first drawing
    // of the page: the warm-up before the menu must have made it as fair as the
    // later ones (the ratio of its two times within 25 % of the fifth report's).
    const stranka = await prohlizec.newPage({ viewport: { width: 1280, height: 800 } });
    stranka.on('pageerror', (e) => console.error('page error:', e));
    await stranka.goto(adresa + adresaFormy);
    await cekejNaText(stranka, MENU);
    const [zahrati, kol] = await stranka.evaluate(() => [window.kreslostroj.zahrati, window.kreslostroj.kolZahrati]);
    radky.push(`${forma}: the renderers' warm-up before the menu took ${zahrati.toFixed(1)} ms in ${kol} rounds`);
    await nactiScenu(stranka, 'prekryv.txt');
    let web = await petZprav(stranka);
    const prvni = web[0][1] / web[0][0], paty = web[4][1] / web[4][0];
    radky.push(`${forma}: vid2/zbuf of the first report in a fresh page ${prvni.toFixed(2)} against the fifth's ` +
               `${paty.toFixed(2)}, ${Math.abs(prvni / paty - 1) <= 0.25 ? 'within' : 'NOT within'} 25 % ` +
               `(zbuf/vid2 ms ${web.map((c) => c.map((t) => (t * 1e3).toFixed(3)).join('/')).join(', ')})`);
    for (const k of ['Z', 'V']) {
      radky.push(`${forma}: prekryv.txt, key ${k} to the finished canvas: ${(await nakresli(stranka, k)).toFixed(1)} ms`);
    }
    for (const scena of ['prekryv.txt', 'patnact.txt', 'mnohouhelnik.txt']) {
      if (scena !== 'prekryv.txt') {
        await nactiScenu(stranka, scena);
        web = await petZprav(stranka);
      }
      const nativ = [];
      for (let i = 0; i < 5; i++) nativ.push(nativniCasy(scena, vypisFormy));
      for (const [i, jmeno] of [[0, 'zbuf'], [1, 'vid2']]) {
        const w = median(web.map((c) => c[i])), n = median(nativ.map((c) => c[i]));
        tabulka.push([scena, forma, jmeno, (w * 1e3).toFixed(3), (n * 1e3).toFixed(3), (w / n).toFixed(2),
                      `<= ${cil} ${w / n <= cil ? 'met' : 'missed'}`]);
      }
    }
    await stranka.close();
  }
} finally {
  await prohlizec.close();
  zastavServery();
}
// The timeline: keys pressed on its buttons as a user presses them, each redraw's
// time as the page measured it (window.kreslostroj.prehravani).
const KROK_CIL = 16;
const osa = [['scene', 'algorithm', 'what', 'redraws', 'median ms', 'max ms', 'target']];
const prohlizec2 = await spustProhlizec();
const adresa2 = await spustServer([path.join(koren, 'web', 'server.py'), SITE, '--port', '0', '--tise'],
                                  /^(http:\/\/127\.0\.0\.1:\d+\/)$/m);
try {
  const stranka = await prohlizec2.newPage({ viewport: { width: 1280, height: 800 } });
  stranka.on('pageerror', (e) => console.error('page error:', e));
  await stranka.goto(adresa2);
  await cekejNaText(stranka, MENU);
  const casy = () => stranka.evaluate(() => window.kreslostroj.prehravani.casy.splice(0));
  for (const scena of ['prekryv.txt', 'patnact.txt']) {
    await nactiScenu(stranka, scena);
    for (const [k, alg] of [['Z', 'zbuf'], ['V', 'vid2']]) {
      await stranka.keyboard.type(k);
      await dokud(stranka, () => document.getElementById('vyklad').dataset.prehravani === 'ano', undefined, 'the timeline');
      const radek = async (co, klavesa, kolik, nejdrive) => {
        await stranka.locator(nejdrive).focus();
        await casy();
        for (let i = 0; i < kolik; i++) {
          await stranka.keyboard.press(klavesa);
          // As a user steps: the page is idle between two presses.
          await stranka.waitForTimeout(30);
        }
        const c = await casy();
        osa.push([scena, alg, co, String(c.length), median(c).toFixed(2), Math.max(...c).toFixed(2),
                  `<= ${KROK_CIL} ${median(c) <= KROK_CIL ? 'met' : 'missed'}`]);
      };
      await stranka.locator('#osa-predchozi').focus();
      for (let i = 0; i < 240; i++) await stranka.keyboard.press('PageUp');
      await radek('step on', 'ArrowRight', 300, '#osa-vpred');
      await radek('step back', 'ArrowLeft', 300, '#osa-zpet');
      await radek(alg === 'zbuf' ? 'next row' : 'next pixel', 'PageDown', 40, '#osa-dalsi');
      await stranka.keyboard.press('Escape');
      await cekejNaUdalost(stranka, 'menu');
    }
  }
  await stranka.close();
} finally {
  await prohlizec2.close();
  zastavServery();
}
const sirkyOsy = osa[0].map((_, j) => Math.max(...osa.map((r) => r[j].length)));
const sirky = tabulka[0].map((_, j) => Math.max(...tabulka.map((r) => r[j].length)));
console.log([...radky, 'Renderer times, median of 5 reports (native: the same menu, warm, 640x480):',
             ...tabulka.map((r) => r.map((b, j) => b.padEnd(sirky[j])).join('  ')),
             'The timeline under the picture (640x480, a redraw per key, idle 30 ms between keys):',
             ...osa.map((r) => r.map((b, j) => b.padEnd(sirkyOsy[j])).join('  '))].join('\n'));
