// How the page comes to the user and what it does when a part of it does not: a host
// that leaves out a file, a slow link (what has arrived, and web/server.py's
// compression), the explanations' module missing, the user's files named so that the
// program's prompt could not load them or like a file already kept (the question
// then asked, by mouse and by keyboard), and the sample scenes described in the
// page's language.
//
// Environment: KRESLO_SITE (the assembled site), KRESLO_LAB (the native lab tool),
// KRESLO_SCENY (the sample scenes), KRESLO_CHROMIUM (the browser; else chromium on
// PATH).
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { gunzipSync } from 'node:zlib';
import { cekejNaText, dokud, koren, LAB, MENU, sadaSeStrankou, SCENY, SITE } from './prohlizec.mjs';


let prohlizec, adresa;

async function novaStranka(volby = {}) {
  const kontext = await prohlizec.newContext({ viewport: { width: 1366, height: 768 }, ...volby });
  const stranka = await kontext.newPage();
  stranka.on('pageerror', (e) => console.error('page error:', e));
  return stranka;
}

const uKlidu = (stranka) => dokud(stranka, () => window.kreslostroj.vKlidu(), undefined, 'every key read');
const zprava = (stranka) => stranka.locator('#zprava').textContent();

async function nactiZPanelu(stranka, jmeno) {
  await stranka.locator(`#panel button.scena[data-scena="${jmeno}"]`).click();
  await uKlidu(stranka);
  await cekejNaText(stranka, MENU);
}

// Draws with Z and waits for the picture and for the explanations to know its scene.
async function nakresli(stranka) {
  const pred = await stranka.evaluate(() => window.kreslostroj.kreseb);
  await stranka.keyboard.type('z');
  await dokud(stranka, (n) => window.kreslostroj.kreseb > n, pred, 'a picture');
  await dokud(stranka, () => document.getElementById('vyklad').dataset.scena, undefined, 'the scene named');
}

async function klikniNaPixel(stranka, j, i) {
  const r = await stranka.locator('#platno').boundingBox();
  await stranka.mouse.click(r.x + (j + 0.5) * r.width / 640, r.y + (i + 0.5) * r.height / 480);
}

// The page in English: chosen by its switch, as a user does, and remembered.
async function anglicky(stranka) {
  await stranka.goto(adresa);
  await cekejNaText(stranka, MENU);
  await stranka.locator('#jazyk').selectOption('en');
  await cekejNaText(stranka, '<K> - end the program');
}

// Picks files in the page's file dialog, opened by a click on its button.
async function otevri(stranka, ...soubory) {
  const [dialog] = await Promise.all([stranka.waitForEvent('filechooser'), stranka.locator('#otevrit').click()]);
  await dialog.setFiles(soubory.map(([name, text]) => ({ name, mimeType: 'text/plain', buffer: Buffer.from(text) })));
}

// A GET of the site's file cesta with the request headers hlavicky: status, headers, body.
const ziskej = (cesta, hlavicky) => new Promise((hotovo, chyba) => {
  http.get(new URL(cesta, adresa), { headers: hlavicky }, (r) => {
    const kusy = [];
    r.on('data', (k) => kusy.push(k));
    r.on('end', () => hotovo({ stav: r.statusCode, hlavicky: r.headers, telo: Buffer.concat(kusy) }));
  }).on('error', chyba);
});

describe('the page as it loads', () => {
  sadaSeStrankou(koren, SITE, (a, p) => { adresa = a; prohlizec = p; });

  it('names the file a host does not send, in the page\'s language', async () => {
    // [the file, the page's language, how it fails: an HTTP status or a broken connection]
    for (const [soubor, jazyk, jak] of [
      ['kreslostroj.data', 'cs', 404], ['kreslostroj.wasm', 'cs', 404], ['xterm/xterm.mjs', 'cs', 404],
      ['kreslostroj.js', 'cs', 403], ['kreslostroj.data', 'en', 'spojeni'], ['kreslostroj.wasm', 'en', 404],
      ['xterm/xterm.mjs', 'en', 'spojeni'],
    ]) {
      const stranka = await novaStranka();
      if (jazyk === 'en') await anglicky(stranka);
      await stranka.route(`**/${soubor}`, (r) => (jak === 'spojeni' ? r.abort('connectionreset')
        : r.fulfill({ status: jak, contentType: 'text/plain', body: 'no' })));
      const popis = `${soubor} (${jazyk}, ${jak})`;
      if (jazyk === 'en') await stranka.reload();
      else await stranka.goto(adresa);
      await dokud(stranka, () => !document.getElementById('chyba-stranky').hidden, undefined, `the message for ${popis}`);
      const text = await stranka.locator('#chyba-stranky').textContent();
      assert.ok(text.includes(soubor), `${popis} named in: ${text}`);
      assert.match(text, jazyk === 'en' ? /did not load/ : /se nenahrál/, popis);
      assert.match(text, jak === 'spojeni' ? (jazyk === 'en' ? /connection/ : /spojení/) : new RegExp(String(jak)), popis);
      assert.doesNotMatch(text, /Aborted|both async|MIME|text\/javascript/, `${popis}: ${text}`);
      assert.equal(await stranka.locator('#nacitani').isVisible(), false, `${popis}: no loading sign left`);
      await stranka.context().close();
    }
  });

  it('shows how much has arrived on a slow link, which the page\'s server compresses', async () => {
    const stranka = await novaStranka();
    const cdp = await stranka.context().newCDPSession(stranka);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
                   { offline: false, latency: 40, downloadThroughput: 120 * 1024, uploadThroughput: 120 * 1024 });
    await stranka.goto(adresa, { waitUntil: 'commit' });
    const videno = [];
    let pojmenovano = false;
    for (;;) {
      // Until the document has come that far, no sign yet.
      const [ukazan, text, proCtecku] = await stranka.evaluate(() => {
        const [e, n] = [document.getElementById('nacitani'), document.getElementById('nacitano')];
        return e && n ? [!e.hidden, n.textContent, n.getAttribute('aria-valuetext')] : [true, '', null];
      });
      if (!ukazan) break;
      if (text) assert.equal(proCtecku, text, 'a screen reader reads the count as shown');
      // The count is a progress bar named by the sign.
      if (text && !pojmenovano) {
        pojmenovano = await stranka.getByRole('progressbar', { name: 'Načítám program…', exact: true }).count() > 0;
      }
      if (text && videno[videno.length - 1] !== text) videno.push(text);
      await stranka.waitForTimeout(40);
    }
    assert.ok(pojmenovano, 'the count named in the accessibility tree');
    await cekejNaText(stranka, MENU);
    // What the page loads before its menu, as the site holds it.
    const soubory = [...readdirSync(SITE).filter((s) => s.endsWith('.mjs')),
                     'kreslostroj.js', 'kreslostroj.wasm', 'kreslostroj.data', 'xterm/xterm.mjs', 'xterm/xterm.css'];
    const celkem = soubory.reduce((n, s) => n + statSync(path.join(SITE, s)).size, 0);
    const cisla = videno.map((v) => {
      const m = v.match(/^([\d\s]+) z ([\d\s]+) kB$/);
      assert.ok(m, `"${v}" read as N z M kB`);
      return [Number(m[1].replace(/\s/g, '')), Number(m[2].replace(/\s/g, ''))];
    });
    assert.ok(cisla.every(([, z]) => z === Math.round(celkem / 1024)), `the whole is ${celkem} B: ${videno}`);
    assert.ok(cisla.length >= 4 && cisla.every(([n], k) => k === 0 || n > cisla[k - 1][0]), `growing: ${videno}`);
    const uprostred = cisla.filter(([n, z]) => n > 0.2 * z && n < 0.8 * z);
    assert.ok(uprostred.length >= 2, `seen while the program's code came: ${videno}`);

    // Compressed on the way: about a third of it came over the link.
    const prislo = await stranka.evaluate((jmena) => performance.getEntriesByType('resource')
      .filter((e) => jmena.some((j) => e.name.endsWith(`/${j}`)))
      .map((e) => [e.name, e.encodedBodySize, e.decodedBodySize]), soubory);
    assert.equal(prislo.length, soubory.length, JSON.stringify(prislo));
    const [zabalene, rozbalene] = prislo.reduce(([a, b], [, z, r]) => [a + z, b + r], [0, 0]);
    assert.equal(rozbalene, celkem);
    assert.ok(zabalene < 0.4 * celkem, `${zabalene} of ${celkem} B over the link`);
    await stranka.context().close();
  });

  it('sends a file compressed exactly when the request admits gzip', async () => {
    for (const [cesta, soubor] of [['kreslostroj.wasm', 'kreslostroj.wasm'], ['', 'index.html'],
                                   ['xterm/xterm.mjs', 'xterm/xterm.mjs']]) {
      const obsah = readFileSync(path.join(SITE, soubor));
      for (const [prijme, gzip] of [['gzip, deflate, br', true], ['*', true], ['deflate, gzip;q=0.5', true],
                                    [undefined, false], ['identity', false], ['gzip;q=0, deflate', false],
                                    ['br, *;q=0', false]]) {
        const r = await ziskej(cesta, prijme === undefined ? {} : { 'Accept-Encoding': prijme });
        const popis = `${soubor} for "${prijme}"`;
        assert.equal(r.stav, 200, popis);
        assert.equal(r.hlavicky['content-encoding'], gzip ? 'gzip' : undefined, popis);
        assert.equal(Number(r.hlavicky['content-length']), r.telo.length, popis);
        assert.match(r.hlavicky.vary || '', /Accept-Encoding/, popis);
        assert.ok((gzip ? gunzipSync(r.telo) : r.telo).equals(obsah), popis);
        assert.equal(r.hlavicky['cross-origin-embedder-policy'], 'require-corp', popis);
      }
      // Asked again with the date it was given: not modified, no body.
      const prvni = await ziskej(cesta, { 'Accept-Encoding': 'gzip' });
      const znovu = await ziskej(cesta, { 'Accept-Encoding': 'gzip', 'If-Modified-Since': prvni.hlavicky['last-modified'] });
      assert.equal(znovu.stav, 304, soubor);
      assert.equal(znovu.telo.length, 0);
    }
  });

  it('says why the explanations are missing, keeps the picture, and tries again', async () => {
    for (const soubor of ['kreslostroj-vyklad.wasm', 'kreslostroj-vyklad.js']) {
      const stranka = await novaStranka();
      let chybi = true;
      await stranka.route(`**/${soubor}*`, (r) => (chybi ? r.fulfill({ status: 404, body: 'no' }) : r.continue()));
      await stranka.goto(adresa);
      await cekejNaText(stranka, MENU);
      await nactiZPanelu(stranka, 'pruniky.txt');
      await nakresli(stranka);
      await klikniNaPixel(stranka, 320, 240);
      await dokud(stranka, (s) => document.getElementById('vyklad-text').textContent.includes(s), soubor,
                  `the panel naming ${soubor}`);
      assert.match(await stranka.locator('#vyklad-text').textContent(), /není k dispozici.*404/, soubor);
      // The timeline has no run to show: no blank place is left for its state panel,
      // and none of its steps can be taken.
      await dokud(stranka, () => document.getElementById('vyklad').dataset.prehravani === 'ano', undefined,
                  'the timeline given up');
      assert.equal(await stranka.locator('#zvetsit-stav').boundingBox(), null, `${soubor}: no state panel's place`);
      for (const b of ['#osa-zpet', '#osa-vpred', '#osa-posuvnik', '#osa-rozhodujici']) {
        assert.ok(await stranka.locator(b).isDisabled(), `${soubor}: ${b} disabled`);
      }

      // A map asked for: the picture stays, and the panel says why.
      await stranka.locator('#vyklad [data-co="hloubka"]').click();
      await stranka.waitForTimeout(300);
      assert.ok(await stranka.locator('#platno').isVisible(), `${soubor}: the picture kept`);
      assert.equal(await stranka.locator('#mapa').isVisible(), false);
      assert.equal(await stranka.locator('#vyklad [data-co="obraz"]').getAttribute('aria-pressed'), 'true');
      assert.match(await stranka.locator('#vyklad-text').textContent(), /není k dispozici.*404/, soubor);
      const sum = await stranka.locator('#platno').evaluate((p) => {
        const d = p.getContext('2d').getImageData(0, 0, p.width, p.height).data;
        let n = 0;
        for (let k = 0; k < d.length; k += 4) if (d[k] || d[k + 1] || d[k + 2]) n++;
        return n;
      });
      assert.ok(sum > 1000, `${soubor}: the picture is drawn (${sum} coloured pixels)`);

      // The host sends it now: the next tap explains.
      chybi = false;
      await klikniNaPixel(stranka, 320, 240);
      await dokud(stranka, () => document.getElementById('vyklad').dataset.pixel === '320,240', undefined,
                  'the pixel explained');
      const lab = execFileSync(LAB, ['explain', 'pruniky.txt', '--pixel', '320,240', '--lang', 'cs'],
                               { cwd: SCENY, encoding: 'utf8' });
      assert.equal(await stranka.locator('#vyklad-text').textContent(), lab);
      await stranka.locator('#vyklad [data-co="hloubka"]').click();
      await dokud(stranka, () => !document.getElementById('mapa').hidden, undefined, 'the depth map');
      assert.ok(await stranka.locator('#legenda').isVisible(), `${soubor}: the map's legend in the panel`);
      assert.equal(await stranka.locator('#platno').isVisible(), false, `${soubor}: the map in the picture's place`);
      await stranka.context().close();
    }
  });

  it('gives an upload a name the prompt can load, and never replaces a file unasked', async () => {
    const stranka = await novaStranka();
    await stranka.goto(adresa);
    await cekejNaText(stranka, MENU);
    const dlouhe = 'x'.repeat(600);
    // [the name uploaded, its first line, the name stored, the message's words]
    for (const [jmeno, radek, ulozeno, slova] of [
      ['*hvezda.txt', 'Prvni hvezda.', '_hvezda.txt', /znak \* na výzvě znamená zpět/],
      ['a*b.txt', 'Uprostred.', 'a_b.txt', /\*/],
      ['tab\tu.txt', 'Tabulator.', 'tab_u.txt', /napsat nejde/],
      [`${dlouhe}.txt`, 'Dlouhe.', `${'x'.repeat(503)}.txt`, /511 bajtů/],
      ['*hvezda.txt', 'Druha hvezda.', '_hvezda-2.txt', /_hvezda-2\.txt/],
      ['prekryv.txt', 'Prvni kopie.', 'prekryv-2.txt', /Ukázka prekryv\.txt už existuje/],
      ['prekryv.txt', 'Druha kopie.', 'prekryv-3.txt', /prekryv-3\.txt/],
    ]) {
      await otevri(stranka, [jmeno, `${radek}\n3\n0 0 0\n100 0 0\n0 80 0\n`]);
      await dokud(stranka, (j) => document.getElementById('zprava').textContent.includes(j), ulozeno,
                  `the new name ${ulozeno} in the message`);
      assert.match(await zprava(stranka), slova, jmeno);
      // Shown whole, wrapped, however long the name.
      assert.ok(await stranka.locator('#zprava').evaluate((z) => z.scrollWidth <= z.clientWidth), `${jmeno}: not cut`);
      await uKlidu(stranka);
      await cekejNaText(stranka, MENU);
      // The program loaded it by that name: the picture is of it.
      await nakresli(stranka);
      assert.equal(await stranka.locator('#vyklad').getAttribute('data-scena'), ulozeno, jmeno);
      await stranka.keyboard.type('x');
      await cekejNaText(stranka, MENU);
    }
    const popisy = async () => Object.fromEntries(await stranka.locator('#nahrane button.scena').evaluateAll(
      (b) => b.map((x) => [x.dataset.scena, x.querySelector('span') ? x.querySelector('span').textContent : ''])));
    const pred = await popisy();
    for (const [j, radek] of [['_hvezda.txt', 'Prvni hvezda.'], ['_hvezda-2.txt', 'Druha hvezda.'],
                              ['prekryv-2.txt', 'Prvni kopie.'], ['prekryv-3.txt', 'Druha kopie.']]) {
      assert.equal(pred[j], radek, `${j} kept as it was: ${JSON.stringify(pred)}`);
    }

    // A name of a kept file: the same bytes are no clash; other bytes ask first.
    const moje = (radek) => ['moje.txt', `${radek}\n3\n0 0 0\n100 0 0\n0 80 0\n`];
    const dotaz = stranka.locator('dialog.dotaz');
    await otevri(stranka, moje('Verze A.'));
    await dokud(stranka, () => document.getElementById('zprava').textContent.includes('moje.txt'), undefined, 'stored');
    await uKlidu(stranka);
    await otevri(stranka, moje('Verze A.'));
    await stranka.waitForTimeout(300);
    assert.equal(await dotaz.count(), 0, 'no question for the same bytes');
    await uKlidu(stranka);
    await cekejNaText(stranka, MENU);
    // [the answer, by a click or a key, the files kept after it]
    for (const [radek, odpoved, po] of [
      ['Verze B.', (d) => d.getByRole('button', { name: 'Uložit jako moje-2.txt' }).click(),
       { 'moje.txt': 'Verze A.', 'moje-2.txt': 'Verze B.' }],
      ['Verze C.', () => stranka.keyboard.press('Escape'), { 'moje.txt': 'Verze A.', 'moje-2.txt': 'Verze B.' }],
      ['Verze D.', (d) => d.getByRole('button', { name: 'Zrušit' }).click(), { 'moje.txt': 'Verze A.', 'moje-2.txt': 'Verze B.' }],
      // By keyboard: the question is the only part while it is open, Tab and F6 go
      // round its buttons.
      ['Verze D2.', async () => {
        const ma = async (nazev, po) => {
          if (po) await stranka.keyboard.press(po);
          assert.equal(await stranka.evaluate(() => {
            const a = document.activeElement;
            return a.closest('dialog.dotaz') ? a.textContent : `outside: ${a.tagName}#${a.id}`;
          }), nazev, `after ${po || 'opening'}`);
        };
        await ma('Nahradit');
        await ma('Uložit jako moje-3.txt', 'Tab');
        await ma('Zrušit', 'Tab');
        await ma('Nahradit', 'Tab');
        await ma('Zrušit', 'Shift+Tab');
        await ma('Nahradit', 'F6');
        await ma('Zrušit', 'Shift+Tab');
        await stranka.keyboard.press('Enter');
      }, { 'moje.txt': 'Verze A.', 'moje-2.txt': 'Verze B.' }],
      ['Verze E.', (d) => d.getByRole('button', { name: 'Nahradit' }).click(), { 'moje.txt': 'Verze E.', 'moje-2.txt': 'Verze B.' }],
    ]) {
      await otevri(stranka, moje(radek));
      await dotaz.waitFor();
      assert.match(await dotaz.textContent(), /Soubor moje\.txt už máš uložený/);
      assert.equal(await stranka.getByRole('dialog', { name: /^Soubor moje\.txt už máš uložený/ }).count(), 1,
                   'the question names its dialog');
      await odpoved(dotaz);
      await dokud(stranka, () => !document.querySelector('dialog.dotaz'), undefined, 'the question answered');
      await uKlidu(stranka);
      await cekejNaText(stranka, MENU);
      const ted = await popisy();
      for (const [j, r] of Object.entries(po)) assert.equal(ted[j], r, `${radek}: ${JSON.stringify(ted)}`);
      assert.equal(ted['moje-3.txt'], undefined, radek);
    }
    // Kept so over a reload.
    await stranka.reload();
    await cekejNaText(stranka, MENU);
    await dokud(stranka, () => document.querySelector('#nahrane [data-scena="moje-2.txt"]'), undefined, 'the files listed');
    const poNacteni = await popisy();
    assert.equal(poNacteni['moje.txt'], 'Verze E.');
    assert.equal(poNacteni['prekryv-2.txt'], 'Prvni kopie.');
    await stranka.context().close();
  });

  it('describes the sample scenes in the page\'s language', async () => {
    const stranka = await novaStranka();
    const popisy = () => stranka.locator('#ukazky button.scena').evaluateAll(
      (b) => b.map((x) => [x.dataset.scena, x.querySelector('span').textContent, x.getAttribute('aria-label')]));
    const cesky = (jmeno) => readFileSync(path.join(SCENY, jmeno), 'utf8').split('\n', 1)[0].trim();
    await anglicky(stranka);
    const en = await popisy();
    assert.equal(en.length, readdirSync(SCENY).filter((s) => s.endsWith('.txt')).length, 'every sample listed');
    for (const [jmeno, popis, nazev] of en) {
      assert.ok(popis && popis !== cesky(jmeno), `${jmeno} in English: "${popis}"`);
      assert.equal(nazev, `Load ${jmeno}: ${popis}`);
    }
    assert.ok(en.some(([j, p]) => j === 'prekryv.txt' && /overlapping/i.test(p)), JSON.stringify(en));
    await stranka.locator('#jazyk').selectOption('cs');
    await cekejNaText(stranka, MENU);
    for (const [jmeno, popis] of await popisy()) assert.equal(popis, cesky(jmeno), jmeno);
    await stranka.context().close();
  });
});
