// The page around the program in headless Chromium: the key bar on a touch tablet,
// the scene panel and the stored uploads, the explanations on the picture compared
// with the lab's own, the accessibility tree, the language switch, and the page
// served without the isolation headers, under a sub-path and opened as a file.
//
// Environment: KRESLO_SITE (the assembled site), KRESLO_LAB (the native lab tool),
// KRESLO_SCENY (the sample scenes), KRESLO_CHROMIUM (the browser; else chromium on
// PATH). KRESLO_SCREENSHOTS=1 writes docs/web-tablet.png and docs/web-vyklad.png,
// the README's pictures of the tablet view and of an explained pixel.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { cekejNaText, dokud, koren, LAB, MENU, obrazovka, otevriStranku, sadaSeStrankou, SCENY, SITE, spustServer } from './prohlizec.mjs';

const SNIMKY = process.env.KRESLO_SCREENSHOTS === '1' ? path.join(koren, 'docs') : null;

let prohlizec, adresa;

// A page in a new browser context (its own storage unless given one).
const novaStranka = (volby = {}, url = adresa) => otevriStranku(prohlizec, url, volby);

const uKlidu = (stranka) => dokud(stranka, () => window.kreslostroj.vKlidu(), undefined, 'every key read');
const kreseb = (stranka) => stranka.evaluate(() => window.kreslostroj.kreseb);
const grafika = (stranka) => stranka.evaluate(() => !document.getElementById('grafika').hidden);

// Loads a sample by a tap on its name in the panel; back at the menu after it.
async function nactiZPanelu(stranka, jmeno, klepni = (l) => l.click()) {
  await klepni(stranka.locator(`#panel button.scena[data-scena="${jmeno}"]`));
  await uKlidu(stranka);
  await cekejNaText(stranka, MENU);
}

// Draws with Z and waits for the picture and for the explanations to know its scene.
async function nakresli(stranka, posli) {
  const pred = await kreseb(stranka);
  await posli();
  await dokud(stranka, (n) => window.kreslostroj.kreseb > n, pred, 'a picture');
  await dokud(stranka, () => document.getElementById('vyklad').dataset.scena, undefined, 'the scene named');
}

// Clicks a canvas (the picture's unless given another) at its pixel j, i (the
// canvas is scaled).
async function klikniNaPixel(stranka, j, i, platno = '#platno') {
  const l = stranka.locator(platno);
  const r = await l.boundingBox();
  const [w, h] = await l.evaluate((p) => [p.width, p.height]);
  await stranka.mouse.click(r.x + (j + 0.5) * r.width / w, r.y + (i + 0.5) * r.height / h);
}

describe('the page as a lesson', () => {
  sadaSeStrankou(koren, SITE, (a, p) => { adresa = a; prohlizec = p; });

  it('runs the whole program from the key bar alone on a touch tablet', async () => {
    const stranka = await novaStranka({ viewport: { width: 768, height: 1024 }, hasTouch: true, isMobile: true });
    let klaves = 0;
    await stranka.exposeFunction('klavesaStisknuta', () => { klaves++; });
    await stranka.evaluate(() => addEventListener('keydown', () => window.klavesaStisknuta(), true));
    const tap = (k) => stranka.locator(`#klavesy button[data-klavesa="${k}"]`).tap();
    await cekejNaText(stranka, MENU);
    assert.ok(await stranka.locator('#klavesy').isVisible(), 'the key bar is shown on a touch screen');
    assert.ok(!(await stranka.locator('#prepni-klavesy').isVisible()), 'no toggle where it is always shown');

    await tap('N');
    await cekejNaText(stranka, '<M>');
    for (let i = 0; i < 3 && !(await obrazovka(stranka)).some((r) => r.startsWith('<K> - ')); i++) {
      await tap('Enter');
      await stranka.waitForTimeout(100);
    }
    await cekejNaText(stranka, MENU);

    // The prompt: Tab Tab lists the names, Backspace edits, * goes back.
    await tap('S');
    await cekejNaText(stranka, 'Zadej jmeno souboru');
    await tap('Tab');
    await tap('Tab');
    await cekejNaText(stranka, 'prekryv.txt');
    await tap('*');
    await tap('Enter');
    await uKlidu(stranka);
    await cekejNaText(stranka, MENU);

    await nactiZPanelu(stranka, 'prekryv.txt', (l) => l.tap());
    if (SNIMKY) await stranka.screenshot({ path: path.join(SNIMKY, 'web-tablet.png') });
    await nakresli(stranka, () => tap('Z'));
    assert.ok(await grafika(stranka));
    assert.ok(await stranka.locator('#klavesy').isVisible(), 'the key bar stays over the picture');
    await tap('Escape');
    await dokud(stranka, () => document.getElementById('grafika').hidden, undefined, 'the picture closed');
    await cekejNaText(stranka, MENU);

    await tap('C');
    await cekejNaText(stranka, 'Stiskni cokoliv');
    await tap('Enter');
    await cekejNaText(stranka, MENU);
    await tap('K');
    await dokud(stranka, () => !document.getElementById('konec').hidden, undefined, 'the end notice');
    assert.equal(await stranka.evaluate(() => window.kreslostroj.kod), 0);
    assert.equal(klaves, 0, 'no keyboard event was needed');
    await stranka.context().close();
  });

  it('loads a sample from the panel and keeps an upload over a reload', async () => {
    const stranka = await novaStranka();
    await cekejNaText(stranka, MENU);
    const ukazky = await stranka.locator('#ukazky button.scena').evaluateAll((b) => b.map((x) => x.dataset.scena));
    assert.ok(ukazky.includes('prekryv.txt') && ukazky.includes('pruniky.txt'), `the samples: ${ukazky}`);
    assert.match(await stranka.locator('[data-scena="prekryv.txt"]').textContent(), /Prekryvajici se mnohouhelniky/);
    await nactiZPanelu(stranka, 'pruniky.txt');

    // A file named as a sample gets a name of its own, and is loaded at once.
    const obsah = 'Jeden trojuhelnik.\n3\n0 0 0\n100 0 0\n0 80 0\n';
    await stranka.setInputFiles('#soubor', { name: 'prekryv.txt', mimeType: 'text/plain', buffer: Buffer.from(obsah) });
    await dokud(stranka, () => document.getElementById('zprava').textContent.includes('prekryv-2.txt'),
                undefined, 'the new name');
    await uKlidu(stranka);
    await cekejNaText(stranka, MENU);
    // Far too large for a scene: refused with a message.
    await stranka.setInputFiles('#soubor', { name: 'velky.txt', mimeType: 'text/plain',
                                             buffer: Buffer.alloc(2 << 20, 0x20) });
    await dokud(stranka, () => /1024 kB/.test(document.getElementById('zprava').textContent),
                undefined, 'the size refused');

    await stranka.reload();
    await cekejNaText(stranka, MENU);
    await dokud(stranka, () => document.querySelector('#nahrane [data-scena="prekryv-2.txt"]'),
                undefined, 'the upload listed after the reload');
    assert.equal(await stranka.locator('#nahrane [data-scena="velky.txt"]').count(), 0);
    await nactiZPanelu(stranka, 'prekryv-2.txt');
    await nakresli(stranka, () => stranka.keyboard.type('z'));
    assert.equal(await stranka.locator('#vyklad').getAttribute('data-scena'), 'prekryv-2.txt');
    await stranka.keyboard.type('x');
    await cekejNaText(stranka, MENU);

    await stranka.locator('#nahrane button.odebrat').click();
    await dokud(stranka, () => !document.querySelector('#nahrane [data-scena]'), undefined, 'the list emptied');
    await stranka.reload();
    await cekejNaText(stranka, MENU);
    assert.equal(await stranka.locator('#nahrane [data-scena]').count(), 0, 'removed for good');
    await stranka.context().close();
  });

  it('explains a clicked pixel as the lab explains it, and shows the row and the maps', async () => {
    const stranka = await novaStranka();
    await cekejNaText(stranka, MENU);
    await nactiZPanelu(stranka, 'pruniky.txt');
    // The one file the program opened, handed over once; the page's own reads of
    // the samples for the panel not at all.
    assert.equal(await stranka.evaluate(() => window.kreslostroj.predanoVykladu), 1);
    await nakresli(stranka, () => stranka.keyboard.type('z'));
    assert.equal(await stranka.locator('#platno').getAttribute('aria-label'),
                 'Obrázek scény pruniky.txt, algoritmus zbuf');
    for (const [j, i] of [[320, 240], [100, 60]]) {
      await klikniNaPixel(stranka, j, i);
      await dokud(stranka, (p) => document.getElementById('vyklad').dataset.pixel === p, `${j},${i}`, 'the pixel explained');
      const lab = execFileSync(LAB, ['explain', 'pruniky.txt', '--pixel', `${j},${i}`, '--lang', 'cs'],
                               { cwd: SCENY, encoding: 'utf8' });
      assert.equal(await stranka.locator('#vyklad-text').textContent(), lab);
      const z = await stranka.locator('#znacka').boundingBox(), r = await stranka.locator('#platno').boundingBox();
      assert.deepEqual([Math.floor((z.x + z.width / 2 - r.x) * 640 / r.width),
                        Math.floor((z.y + z.height / 2 - r.y) * 480 / r.height)], [j, i], 'the pixel marked');
    }
    assert.ok(await grafika(stranka), 'the picture stays');
    if (SNIMKY) await stranka.screenshot({ path: path.join(SNIMKY, 'web-vyklad.png') });

    // Row 120 by the keyboard on the slider the mouse focused: from the first row,
    // 120 steps on.
    await stranka.locator('#radek').click();
    await stranka.keyboard.press('Home');
    for (let k = 0; k < 120; k++) await stranka.keyboard.press('ArrowRight');
    assert.equal(await stranka.locator('#radek').inputValue(), '120');
    await dokud(stranka, () => !document.getElementById('vyklad-radek').hidden &&
                decodeURIComponent(document.getElementById('vyklad-radek').src).includes('radek 120 ('),
                undefined, 'the row plot');
    const svg = decodeURIComponent((await stranka.locator('#vyklad-radek').getAttribute('src')).split(',')[1]);
    const labSvg = path.join(mkdtempSync(path.join(tmpdir(), 'kreslo-lekce-')), 'radek.svg');
    execFileSync(LAB, ['explain', 'pruniky.txt', '--row', '120', '-o', labSvg, '--lang', 'cs'], { cwd: SCENY });
    // The same plot; its small embedded pictures are encoded differently (the page's
    // build has no libpng), so they are left out of the comparison.
    const bezObrazku = (t) => t.replace(/data:image\/png;base64,[A-Za-z0-9+/=]+/g, 'PNG');
    assert.equal(bezObrazku(svg), bezObrazku(readFileSync(labSvg, 'utf8')));

    const obrazek = await stranka.locator('#platno').boundingBox();
    for (const [co, j, i] of [['hloubka', 200, 300], ['prace', 410, 350]]) {
      await stranka.locator(`#vyklad [data-co="${co}"]`).click();
      await dokud(stranka, () => !document.getElementById('mapa').hidden &&
                  !document.getElementById('legenda').hidden, undefined, `the ${co} map`);
      assert.ok(!(await stranka.locator('#platno').isVisible()), 'the map in place of the picture');
      assert.deepEqual(await stranka.locator('#mapa').boundingBox(), obrazek, 'at the picture\'s place and size');
      // A click on the map explains the pixel under it; one on its legend in the
      // panel enlarges the legend and explains nothing.
      await klikniNaPixel(stranka, j, i, '#mapa');
      await dokud(stranka, (p) => document.getElementById('vyklad').dataset.pixel === p, `${j},${i}`,
                  `the pixel clicked on the ${co} map explained`);
      await stranka.locator('#legenda').click();
      await dokud(stranka, () => !document.getElementById('zvetseni').hidden, undefined, 'the legend enlarged');
      await stranka.keyboard.press('Escape');
      await dokud(stranka, () => document.getElementById('zvetseni').hidden, undefined, 'the legend closed');
      assert.ok(await grafika(stranka), 'Escape closed the legend, not the picture');
      assert.equal(await stranka.locator('#vyklad').getAttribute('data-pixel'), `${j},${i}`,
                   'the legend explains nothing');
    }
    await stranka.locator('#vyklad [data-co="obraz"]').click();
    assert.ok(await stranka.locator('#platno').isVisible());
    await stranka.keyboard.type('x');
    await dokud(stranka, () => document.getElementById('grafika').hidden, undefined, 'any key returning');
    await stranka.context().close();
  });

  it('acts on what the program says: the menu for a tap, the scene kept, the form of the picture', async () => {
    // A tap on a scene while the help is shown types nothing: the page says where
    // the file is instead.
    const stranka = await novaStranka();
    await cekejNaText(stranka, MENU);
    await stranka.keyboard.type('n');
    await cekejNaText(stranka, '<ENTER> - konec napovedy');
    await uKlidu(stranka);
    await stranka.locator('#panel button.scena[data-scena="prekryv.txt"]').click();
    await dokud(stranka, () => document.getElementById('zprava').textContent.includes('v nabídce stiskni S'),
                undefined, 'the message to load it from the menu');
    assert.ok((await obrazovka(stranka)).some((r) => r.startsWith('<ENTER> - konec napovedy')), 'still the help');
    await stranka.keyboard.press('Enter');
    await nactiZPanelu(stranka, 'pruniky.txt');

    // A file without a usable polygon: the program keeps the scene it had, and so do
    // the explanations.
    await stranka.setInputFiles('#soubor', { name: 'zadny.txt', mimeType: 'text/plain',
                                             buffer: Buffer.from('Nic.\n2\n0 0 0\n10 10 0\n') });
    await cekejNaText(stranka, 'neni zadny spravne zadany');
    await stranka.keyboard.type('x');
    await cekejNaText(stranka, MENU);
    await nakresli(stranka, () => stranka.keyboard.type('z'));
    assert.equal(await stranka.locator('#vyklad').getAttribute('data-scena'), 'pruniky.txt');
    assert.equal(await stranka.evaluate(() => window.kreslostroj.predanoVykladu), 1, 'one scene kept');
    assert.equal(await stranka.locator('#vyklad').getAttribute('data-forma'), 'lecture');
    assert.equal(await stranka.locator('#radek').getAttribute('max'), '479', 'the slider spans the rows drawn');
    await stranka.keyboard.type('x');
    await cekejNaText(stranka, MENU);
    await stranka.context().close();

    // With ?fast the picture is the engineered form's, and named so.
    const rychla = await novaStranka({}, `${adresa}?fast`);
    await cekejNaText(rychla, MENU);
    await nactiZPanelu(rychla, 'prekryv.txt');
    await nakresli(rychla, () => rychla.keyboard.type('v'));
    assert.equal(await rychla.locator('#vyklad').getAttribute('data-forma'), 'fast');
    assert.equal(await rychla.locator('#platno').getAttribute('aria-label'), 'Obrázek scény prekryv.txt, algoritmus vid2');
    await rychla.context().close();
  });

  it('names its switches, the picture and the end dialog in the accessibility tree', async () => {
    const stranka = await novaStranka();
    await cekejNaText(stranka, MENU);
    const vStromu = async (role, jmeno) =>
      assert.equal(await stranka.getByRole(role, { name: jmeno, exact: true }).count(), 1,
                   `${role} "${jmeno}" in:\n${await stranka.locator('body').ariaSnapshot()}`);
    for (const [role, jmeno] of [['checkbox', 'Režim pro čtečku'], ['link', 'Přeskočit konzoli'],
                                 ['combobox', 'Jazyk'], ['button', 'Klávesy na obrazovce'],
                                 ['button', 'Otevřít soubor se scénou'], ['button', 'Načíst prekryv.txt: ' +
                                 'Prekryvajici se mnohouhelniky v ruznych hloubkach.']]) {
      await vStromu(role, jmeno);
    }
    await stranka.locator('#ctecka').check();
    assert.equal(await stranka.evaluate(() => window.kreslostroj.term.options.screenReaderMode), true);
    await nactiZPanelu(stranka, 'prekryv.txt');
    await nakresli(stranka, () => stranka.keyboard.type('v'));
    await vStromu('img', 'Obrázek scény prekryv.txt, algoritmus vid2');
    const strom = await stranka.locator('body').ariaSnapshot();
    assert.ok(!strom.includes('konec programu'), `no menu under the picture in:\n${strom}`);
    await stranka.keyboard.type('x');
    await cekejNaText(stranka, MENU);
    await dokud(stranka, () => document.getElementById('grafika').hidden, undefined, 'the picture closed');
    // The widget refreshes its tree for a screen reader a moment after it draws.
    await dokud(stranka, () => {
      const s = document.querySelector('.xterm-accessibility-tree');
      return s && !s.closest('[aria-hidden]') && s.textContent.includes('konec programu');
    }, undefined, "the menu in the widget's accessibility tree");
    assert.ok((await stranka.locator('body').ariaSnapshot()).includes('konec programu'), 'the menu read again');
    await stranka.keyboard.type('k');
    await dokud(stranka, () => !document.getElementById('konec').hidden, undefined, 'the end notice');
    await vStromu('alertdialog', 'Konec programu');
    await stranka.context().close();
  });

  it('switches to English and remembers it; the page\'s texts too', async () => {
    const stranka = await novaStranka();
    await cekejNaText(stranka, MENU);
    await stranka.locator('#jazyk').selectOption('en');
    await cekejNaText(stranka, '<K> - end the program');
    assert.equal(await stranka.locator('#otevrit').textContent(), 'Open a scene file');
    await stranka.reload();
    await cekejNaText(stranka, '<K> - end the program');
    assert.equal(await stranka.evaluate(() => document.documentElement.lang), 'en');
    await stranka.locator('#jazyk').selectOption('cs');
    await cekejNaText(stranka, MENU);
    await stranka.context().close();
  });

  it('runs from a plain static server under a sub-path, and says what the clock is', async () => {
    const koren2 = mkdtempSync(path.join(tmpdir(), 'kreslo-staticky-'));
    mkdirSync(path.join(koren2, 'kurz'));
    symlinkSync(SITE, path.join(koren2, 'kurz', 'kreslostroj'));
    const zaklad = await spustServer(['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', koren2],
                                     /port (\d+)/);
    const stranka = await novaStranka({}, `http://127.0.0.1:${zaklad}/kurz/kreslostroj/`);
    await cekejNaText(stranka, MENU);
    assert.equal(await stranka.evaluate(() => self.crossOriginIsolated), false);
    assert.match(await stranka.locator('#casy').textContent(), /0,1 ms.*web\/README\.md/);
    await nactiZPanelu(stranka, 'prekryv.txt');
    await nakresli(stranka, () => stranka.keyboard.type('z'));
    await stranka.context().close();
  });

  it('runs in an iframe of a page on another origin', async () => {
    // The course page: on a server of its own, another port, so another origin.
    const kurz = mkdtempSync(path.join(tmpdir(), 'kreslo-kurz-'));
    writeFileSync(path.join(kurz, 'index.html'),
                  `<!doctype html><title>Kurz</title><iframe src="${adresa}" width="1024" height="700" ` +
                  'style="border: 0" allow="cross-origin-isolated" title="Kreslostroj"></iframe>');
    const port = await spustServer(['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', kurz],
                                   /port (\d+)/);
    const stranka = await novaStranka({}, `http://127.0.0.1:${port}/`);
    const ramec = await (await stranka.waitForSelector('iframe')).contentFrame();
    await dokud(ramec, () => window.kreslostroj && window.kreslostroj.vKlidu(), undefined, 'the menu in the frame');
    await cekejNaText(ramec, MENU);
    assert.equal(await ramec.evaluate(() => self.crossOriginIsolated), false);
    assert.match(await ramec.locator('#casy').textContent(), /0,1 ms/);
    await ramec.locator('#panel button.scena[data-scena="prekryv.txt"]').click();
    await nakresli(ramec, async () => {
      await uKlidu(ramec);
      await ramec.locator('#platno').evaluate(() => window.kreslostroj.term.focus());
      await stranka.keyboard.type('z');
    });
    await stranka.context().close();
  });

  it('shows that it loads, and keeps the keys typed meanwhile', async () => {
    const kontext = await prohlizec.newContext({ viewport: { width: 1366, height: 768 } });
    const stranka = await kontext.newPage();
    // A slow link: the program's code comes a second late.
    await stranka.route('**/kreslostroj.wasm', async (r) => {
      await new Promise((h) => setTimeout(h, 1000));
      await r.continue();
    });
    await stranka.goto(adresa);
    assert.ok(await stranka.locator('#nacitani').isVisible(), 'the loading sign');
    await stranka.keyboard.type('n');
    await cekejNaText(stranka, '<M>');
    assert.equal(await stranka.locator('#nacitani').isVisible(), false);
    await kontext.close();
  });

  it('drops the repeats of a held key while the program draws', async () => {
    const stranka = await novaStranka();
    await cekejNaText(stranka, MENU);
    await nactiZPanelu(stranka, 'patnact.txt');
    const pred = await kreseb(stranka);
    await stranka.keyboard.down('v');
    for (let i = 0; i < 8; i++) await stranka.keyboard.down('v');   // the auto-repeats of a hold
    await stranka.keyboard.up('v');
    await dokud(stranka, (n) => window.kreslostroj.kreseb > n, pred, 'the picture');
    await stranka.keyboard.type('x');
    await dokud(stranka, () => window.kreslostroj.vKlidu() && document.getElementById('grafika').hidden,
                undefined, 'the menu again');
    await stranka.waitForTimeout(300);
    assert.equal(await kreseb(stranka), pred + 1, 'one picture');
    assert.equal(await grafika(stranka), false);
    await stranka.context().close();
  });

  it('wraps the message of a long name, the console still on the phone; the picture fits a phone', async () => {
    const stranka = await novaStranka({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
    await cekejNaText(stranka, MENU);
    const jmeno = `${'dlouhe-jmeno-souboru-'.repeat(9)}.txt`;
    await stranka.setInputFiles('#soubor', { name: jmeno, mimeType: 'text/plain',
                                             buffer: Buffer.from('3\n0 0 0\n100 0 0\n0 80 0\n') });
    await dokud(stranka, (j) => document.getElementById('zprava').textContent.includes(j), jmeno, 'the message');
    const z = await stranka.locator('#zprava').evaluate((e) => [e.scrollWidth <= e.clientWidth + 1, e.getBoundingClientRect().right]);
    assert.ok(z[0] && z[1] <= 391, `the message wrapped within the phone: ${z}`);
    const k = await stranka.locator('#konzole .xterm-screen').boundingBox();
    assert.ok(k.y + k.height <= 844 && k.height > 0, `the console below it on the phone: ${JSON.stringify(k)}`);
    await uKlidu(stranka);
    await nakresli(stranka, () => stranka.locator('#klavesy button[data-klavesa="Z"]').tap());
    const r = await stranka.locator('#platno').boundingBox();
    assert.ok(r.x >= 0 && r.x + r.width <= 390 && r.width > 300, `the canvas within the phone: ${JSON.stringify(r)}`);
    assert.ok(await stranka.locator('#na-sirku').isVisible(), 'the hint to turn the phone');
    await stranka.context().close();
  });

  it('says what the host must do when it sends the module with a wrong type', async () => {
    const kontext = await prohlizec.newContext();
    const stranka = await kontext.newPage();
    await stranka.route('**/stranka.mjs', async (r) => {
      const odpoved = await r.fetch();
      await r.fulfill({ response: odpoved, headers: { ...odpoved.headers(), 'content-type': 'application/octet-stream' } });
    });
    await stranka.goto(adresa);
    await dokud(stranka, () => !document.getElementById('chyba-stranky').hidden, undefined, 'the message');
    assert.match(await stranka.locator('#chyba-stranky').textContent(), /text\/javascript/);
    await kontext.close();
  });

  it('opened as a file, says how to open it instead', async () => {
    const stranka = await novaStranka({}, pathToFileURL(path.join(SITE, 'index.html')).href);
    await dokud(stranka, () => !document.getElementById('chyba-stranky').hidden, undefined, 'the message');
    assert.match(await stranka.locator('#chyba-stranky').textContent(), /scripts\/web\.sh/);
    assert.equal(await stranka.locator('#nacitani').isVisible(), false);
    await stranka.context().close();
  });
});
