// The web page in headless Chromium, driven as a user does: keys into the terminal
// widget, a file through the page's file input, pixels read off the canvas. What the
// page shows is compared with what the native program shows (web/tests/vypis).
//
// Environment: KRESLO_SITE (the assembled site), KRESLO_VYPIS (the native dumper),
// KRESLO_SCENY (the sample scenes), KRESLO_CHROMIUM (the browser; else chromium on
// PATH). The page's screenshot is written only when asked for, as its pixels depend
// on the fonts of the machine: KRESLO_SCREENSHOTS=1 writes docs/web.png, the README's
// picture; KRESLO_SNIMEK=FILE writes it to FILE instead.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import * as prohlizecTestu from './prohlizec.mjs';

const { koren, SITE, SCENY } = prohlizecTestu;
const VYPIS = process.env.KRESLO_VYPIS || path.join(koren, 'build-web', 'nativni', 'web', 'tests', 'vypis');
const SNIMEK = process.env.KRESLO_SNIMEK ||
  (process.env.KRESLO_SCREENSHOTS === '1' ? path.join(koren, 'docs', 'web.png') : null);
const SIRKA = 640, VYSKA = 480;

// ------------------------------------------------------------ native side ----

function vypis(args, binarni = false) {
  return execFileSync(VYPIS, args, { cwd: SCENY, encoding: binarni ? 'buffer' : 'utf8',
                                     maxBuffer: 1 << 24 });
}
// The native screen as 25 rows, trailing blanks dropped.
function nativniObrazovka(klavesy) {
  const radky = vypis(['obrazovka', klavesy]).split('\n');
  while (radky.length < 25) radky.push('');
  return radky.slice(0, 25).map((r) => r.trimEnd());
}
const paleta = () => vypis(['paleta']).trim().split('\n').map((h) => parseInt(h, 16));
// The native picture as RGBA, the palette applied.
function nativniObraz(klavesa, scena, barvy) {
  const ind = vypis(['obraz', klavesa, scena], true);
  assert.equal(ind.length, SIRKA * VYSKA);
  const rgba = Buffer.alloc(SIRKA * VYSKA * 4);
  for (let i = 0; i < ind.length; i++) {
    const c = barvy[ind[i]];
    rgba[4 * i] = c >> 16; rgba[4 * i + 1] = (c >> 8) & 255; rgba[4 * i + 2] = c & 255;
    rgba[4 * i + 3] = 255;
  }
  return { rgba, barev: new Set(ind).size };
}
// The two times of a timing report's text, in seconds.
function casyZeZpravy(text) {
  const z = text.match(/z-buffer: +(\d+\.\d{6}) s/);
  const v = text.match(/pixelech: +(\d+\.\d{6}) s/);
  assert.ok(z && v, `no two times in the %8.6f form in:\n${text}`);
  return [Number(z[1]), Number(v[1])];
}

// ------------------------------------------------------------- the page ----

let prohlizec, stranka, adresa;

// The shared reads and waits (prohlizec.mjs), on the page the test is at: the
// terminal widget's 25 rows, a true value of fn run in the page, text on the screen.
const obrazovka = () => prohlizecTestu.obrazovka(stranka);
const dokud = (fn, arg, popis, ms) => prohlizecTestu.dokud(stranka, fn, arg, popis, ms);
const cekejNaText = (text) => prohlizecTestu.cekejNaText(stranka, text);
const kurzor = () => stranka.evaluate(() => {
  const b = window.kreslostroj.term.buffer.active;
  return [b.cursorX, b.cursorY];
});
// Waits until the screen is exactly the native one.
async function cekejNaObrazovku(ocekavana, popis) {
  const deadline = Date.now() + 15000;
  let posledni;
  while (Date.now() < deadline) {
    posledni = await obrazovka();
    if (JSON.stringify(posledni) === JSON.stringify(ocekavana)) return;
    await new Promise((r) => setTimeout(r, 20));
  }
  assert.deepEqual(posledni, ocekavana, popis);
}

const grafikaVidet = () => stranka.evaluate(() => !document.getElementById('grafika').hidden);
const napis = async (text) => { await stranka.keyboard.type(text); };
const stiskni = async (klavesa) => { await stranka.keyboard.press(klavesa); };

// The canvas as RGBA bytes.
async function platno() {
  const b64 = await stranka.evaluate(() => {
    const p = document.getElementById('platno');
    const d = p.getContext('2d').getImageData(0, 0, p.width, p.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return btoa(s);
  });
  return Buffer.from(b64, 'base64');
}

function prvniRozdil(a, b) {
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2] || a[i + 3] !== b[i + 3]) {
      const p = i / 4;
      return `first difference at x=${p % SIRKA}, y=${Math.floor(p / SIRKA)}: page ` +
             `${[...a.subarray(i, i + 4)]}, native ${[...b.subarray(i, i + 4)]}`;
    }
  }
  return null;
}

// Loads a scene through the prompt, as typed.
async function nactiScenu(jmeno) {
  await napis('S');
  await cekejNaText('Zadej jmeno souboru');
  await napis(jmeno);
  await stiskni('Enter');
  await cekejNaText('<K> - konec programu');
}

// Draws with key Z or V; the canvas then must be the native picture of the scene.
async function kresliAPorovnej(klavesa, scena, barvy) {
  const pred = await stranka.evaluate(() => window.kreslostroj.kreseb);
  await napis(klavesa);
  await dokud((n) => window.kreslostroj.kreseb > n, pred, `a picture after ${klavesa}`);
  assert.ok(await grafikaVidet(), 'the graphics screen is shown');
  const { rgba, barev } = nativniObraz(klavesa, scena, barvy);
  assert.ok(barev > 1, 'the native picture has more than the background');
  const nase = await platno();
  assert.equal(nase.length, rgba.length, 'the canvas is 640x480');
  const rozdil = prvniRozdil(nase, rgba);
  assert.equal(rozdil, null, rozdil);
}

describe('the web page', () => {
  let barvy, menu;

  before(async () => {
    barvy = paleta();
    menu = nativniObrazovka('');
    adresa = await prohlizecTestu.spustServer([path.join(koren, 'web', 'server.py'), SITE, '--port', '0', '--tise'],
                                              /^(http:\/\/127\.0\.0\.1:\d+\/)$/m);
    prohlizec = await prohlizecTestu.spustProhlizec();
    stranka = await prohlizec.newPage({ viewport: { width: 1280, height: 800 } });
    stranka.on('pageerror', (e) => console.error('page error:', e));
    await stranka.goto(adresa);
  });

  after(async () => {
    if (prohlizec) await prohlizec.close();
    prohlizecTestu.zastavServery();
  });

  it('is cross-origin isolated, so its clock is fine', async () => {
    assert.equal(await stranka.evaluate(() => self.crossOriginIsolated), true);
  });

  it('shows the native menu screen, the cursor at the start of the tenth row', async () => {
    await cekejNaObrazovku(menu, 'the menu');
    assert.deepEqual(await kurzor(), [0, 9]);
    if (SNIMEK) await stranka.screenshot({ path: SNIMEK });
  });

  it('keeps the console at 80x25 and rescales it with the window', async () => {
    const velikost = () => stranka.evaluate(() => {
      const t = window.kreslostroj.term;
      const r = t.element.querySelector('.xterm-screen').getBoundingClientRect();
      return { cols: t.cols, rows: t.rows, pismo: t.options.fontSize, right: r.right, bottom: r.bottom };
    });
    const puvodni = await velikost();
    for (const [w, h] of [[700, 500], [1280, 800]]) {
      await stranka.setViewportSize({ width: w, height: h });
      const v = await dokud(([w0, h0]) => {
        const t = window.kreslostroj.term;
        const r = t.element.querySelector('.xterm-screen').getBoundingClientRect();
        return r.right <= w0 && r.bottom <= h0 && r.width > w0 * 0.8 && { pismo: t.options.fontSize };
      }, [w, h], `the console fitting ${w}x${h}`);
      assert.deepEqual([(await velikost()).cols, (await velikost()).rows], [80, 25]);
      if (w === 700) assert.ok(v.pismo < puvodni.pismo, 'a smaller font in a smaller window');
      else assert.equal(v.pismo, puvodni.pismo, 'the first size again');
    }
    await cekejNaObrazovku(menu, 'the menu, unchanged');
  });

  it('shows the help pages as the native program; Escape stays, Enter leaves', async () => {
    // Each step: the keys typed so far, and the native screen after the same keys.
    for (const [klavesa, skript] of [['N', 'N'], ['A', 'NA'], ['M', 'NAM'], ['Escape', 'NAM\x1b'],
                                     ['N', 'NAM\x1bN']]) {
      if (klavesa.length === 1) await napis(klavesa); else await stiskni(klavesa);
      // An Escape is a key of its own only when nothing follows it within the
      // decoder's 50 ms (else it starts Alt with the next key, as in a terminal).
      if (klavesa === 'Escape') await stranka.waitForTimeout(200);
      await cekejNaObrazovku(nativniObrazovka(skript), `the screen after ${skript}`);
    }
    await stiskni('Enter');
    await cekejNaObrazovku(menu, 'the menu after Enter');
  });

  it('echoes and edits the typed name at the prompt; * goes back', async () => {
    await napis('S');
    await cekejNaText('Zadej jmeno souboru');
    await napis('prekryv.tx');
    await cekejNaText('prekryv.tx');
    for (let i = 0; i < 3; i++) await stiskni('Backspace');
    await dokud(() => {
      const b = window.kreslostroj.term.buffer.active;
      return b.getLine(b.viewportY + 1).translateToString(true).trimEnd() === 'prekryv';
    }, undefined, 'the name less three characters');
    await stiskni('Control+U');
    await napis('*');
    await stiskni('Enter');
    await cekejNaObrazovku(menu, 'the menu after *');
  });

  it('edits the line with the cursor keys and completes names with Tab, as in a terminal', async () => {
    // The row the cursor is on must read `text`, the cursor in column `sloupec`.
    const radekJe = (text, sloupec, popis) => dokud(([t, s]) => {
      const b = window.kreslostroj.term.buffer.active;
      const radek = b.getLine(b.viewportY + b.cursorY).translateToString(true).trimEnd();
      return radek === t && b.cursorX === s;
    }, [text, sloupec], popis);
    await napis('S');
    await cekejNaText('Zadej jmeno souboru');
    await napis('rekryvX.txt');
    await radekJe('rekryvX.txt', 11, 'the typed text');
    await stiskni('Home');
    await napis('p');
    await radekJe('prekryvX.txt', 1, 'a letter put in at the start after Home');
    await stiskni('End');
    await radekJe('prekryvX.txt', 12, 'the cursor at the end after End');
    for (let i = 0; i < 5; i++) await stiskni('ArrowLeft');
    await stiskni('Delete');
    await radekJe('prekryv.txt', 7, 'the letter under the cursor deleted');
    for (let i = 0; i < 2; i++) await stiskni('ArrowRight');
    await radekJe('prekryv.txt', 9, 'the cursor two to the right');

    // Tab: the one name that starts so is completed. (Ctrl-U deletes what is before
    // the cursor: from the end, the whole line.)
    await stiskni('End');
    await stiskni('Control+U');
    await napis('prek');
    await stiskni('Tab');
    await radekJe('prekryv.txt', 11, 'prek completed by Tab');
    // Several names: the second Tab lists them under the line, which is drawn again
    // below the list.
    await stiskni('Control+U');
    await napis('pr');
    await stiskni('Tab');
    await stiskni('Tab');
    await radekJe('pr', 2, 'the line below the list');
    const obr = await obrazovka();
    const seznam = obr.find((r) => r.includes('prekryv.txt'));
    assert.ok(seznam, `a list of names:\n${obr.join('\n')}`);
    for (const jmeno of ['prekryv.txt', 'protnuti.txt', 'pruniky.txt']) {
      assert.ok(seznam.includes(jmeno), `${jmeno} in the list: ${seznam}`);
    }
    assert.ok(obr.indexOf(seznam) < (await kurzor())[1], 'the list is above the line');
    await napis('u');
    await stiskni('Tab');
    await radekJe('pruniky.txt', 11, 'pru completed by Tab');
    // The completed name loads.
    await stiskni('Enter');
    await cekejNaObrazovku(menu, 'the menu after loading the completed name');
  });

  it('draws prekryv.txt with Z and V as the native program, and a key returns', async () => {
    await nactiScenu('prekryv.txt');
    for (const klavesa of ['Z', 'V']) {
      await kresliAPorovnej(klavesa, 'prekryv.txt', barvy);
      await napis('x');
      await cekejNaObrazovku(menu, `the menu after the picture of ${klavesa}`);
      assert.equal(await grafikaVidet(), false);
    }
  });

  it('a click beside the picture returns too', async () => {
    await kresliAPorovnej('Z', 'prekryv.txt', barvy);
    await stranka.mouse.click(5, 5);
    await cekejNaObrazovku(menu, 'the menu after a click');
  });

  // How fast the page draws against the native program is measured by
  // bench/stranka_bench.mjs (scripts/web.sh --bench), not here.
  it('reports two times in the %8.6f form, both above 0', async () => {
    for (const scena of ['prekryv.txt', 'patnact.txt']) {
      await nactiScenu(scena);
      for (const k of ['Z', 'V']) {
        const pred = await stranka.evaluate(() => window.kreslostroj.kreseb);
        await napis(k);
        await dokud((n) => window.kreslostroj.kreseb > n, pred, `the picture of ${k}`);
        await napis('x');
        await cekejNaText('<K> - konec programu');
      }
      await napis('C');
      await cekejNaText('Stiskni cokoliv pro navrat do menu.');
      const casy = casyZeZpravy((await obrazovka()).join('\n'));
      assert.ok(casy[0] > 0 && casy[1] > 0, `both times above 0: ${casy}`);
      await napis('x');
      await cekejNaText('<K> - konec programu');
    }
  });

  it('warms the renderers of its form up before the menu, for 4 to 12 rounds', async () => {
    for (const adresaFormy of ['', '?fast']) {
      const jina = await prohlizec.newPage({ viewport: { width: 1280, height: 800 } });
      jina.on('pageerror', (e) => console.error('page error:', e));
      await jina.goto(adresa + adresaFormy);
      await prohlizecTestu.cekejNaText(jina, '<K> - konec programu');
      const [zahrati, kol] = await jina.evaluate(() => [window.kreslostroj.zahrati, window.kreslostroj.kolZahrati]);
      assert.ok(zahrati !== null && kol >= 4 && kol <= 12, `the warm-up of "${adresaFormy}": ${kol} rounds`);
      await jina.close();
    }
  });

  it('loads a file given through the page by its name', async () => {
    const slozka = mkdtempSync(path.join(tmpdir(), 'kreslo-web-'));
    const jmeno = 'vlastni.txt';
    const obsah = 'Trojuhelnik a ctverec.\n3\n0 0 0\n100 0 0\n0 80 0\n4\n20 20 5\n90 20 5\n90 70 5\n20 70 5\n';
    writeFileSync(path.join(slozka, jmeno), obsah);
    await stranka.setInputFiles('#soubor', { name: jmeno, mimeType: 'text/plain', buffer: Buffer.from(obsah) });
    await dokud((j) => document.getElementById('zprava').textContent.includes(j), jmeno, 'the page naming the file');
    await nactiScenu(jmeno);
    await kresliAPorovnej('Z', path.join(slozka, jmeno), barvy);
    await napis('x');
    await cekejNaObrazovku(menu, 'the menu');
  });

  it('ends on K, says so and starts again with the user\'s files', async () => {
    await napis('K');
    await dokud(() => !document.getElementById('konec').hidden, undefined, 'the end notice');
    assert.equal(await stranka.evaluate(() => window.kreslostroj.kod), 0);
    assert.match(await stranka.textContent('#konec-text'), /skončil/);
    await stranka.click('#znovu');
    await cekejNaObrazovku(menu, 'the menu after a restart');
    await nactiScenu('vlastni.txt');
    await cekejNaObrazovku(menu, 'the menu after loading the file given before the restart');
  });
});
