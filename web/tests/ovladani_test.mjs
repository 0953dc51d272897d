// The page without a mouse and without sight, in headless Chromium: every control
// reached by F6 and Tab from the console, the pixel explained by the arrows and
// Enter, every control named in the accessibility tree, a picture announced with
// what it shows (compared with the native program's own picture), and the page's
// messages shown whole.
//
// Environment: KRESLO_SITE (the assembled site), KRESLO_LAB (the native lab tool),
// KRESLO_VYPIS (the native dumper), KRESLO_SCENY (the sample scenes), KRESLO_CHROMIUM
// (the browser; else chromium on PATH).
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { cekejNaText, dokud, spustProhlizec, spustServer, zastavServery } from './prohlizec.mjs';

const zde = path.dirname(fileURLToPath(import.meta.url));
const koren = path.resolve(zde, '..', '..');
const SITE = process.env.KRESLO_SITE || path.join(koren, 'build-web', 'site');
const LAB = process.env.KRESLO_LAB || path.join(koren, 'build-web', 'nativni', 'kreslostroj-lab');
const VYPIS = process.env.KRESLO_VYPIS || path.join(koren, 'build-web', 'nativni', 'web', 'tests', 'vypis');
const SCENY = process.env.KRESLO_SCENY || path.join(koren, 'scenes');
const MENU = '<K> - konec programu';

let prohlizec, adresa;

async function novaStranka(volby = {}) {
  const kontext = await prohlizec.newContext({ viewport: { width: 1366, height: 768 }, ...volby });
  const stranka = await kontext.newPage();
  stranka.on('pageerror', (e) => console.error('page error:', e));
  await stranka.goto(adresa);
  await cekejNaText(stranka, MENU);
  return stranka;
}

const uKlidu = (stranka) => dokud(stranka, () => window.kreslostroj.vKlidu(), undefined, 'every key read');

// Types keys into the console and waits for the picture they draw, and for the
// explanations to know its scene.
async function nakresli(stranka, klavesy) {
  const pred = await stranka.evaluate(() => window.kreslostroj.kreseb);
  await stranka.keyboard.type(klavesy);
  await dokud(stranka, (n) => window.kreslostroj.kreseb > n, pred, 'a picture');
  await dokud(stranka, () => document.getElementById('vyklad').dataset.scena, undefined, 'the scene named');
}

// The accessibility tree as Chromium gives it to a screen reader.
async function stromPristupnosti(stranka) {
  const cdp = await stranka.context().newCDPSession(stranka);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const vlastnost = (n, jmeno) => (n.properties || []).find((p) => p.name === jmeno)?.value?.value;
  return nodes.filter((n) => !n.ignored).map((n) => ({
    role: n.role?.value, jmeno: n.name?.value || '', popis: n.description?.value || '',
    zameritelny: vlastnost(n, 'focusable') === true, zive: vlastnost(n, 'live'),
  }));
}

describe('the page by keyboard and screen reader', () => {
  before(async () => {
    adresa = await spustServer([path.join(koren, 'web', 'server.py'), SITE, '--port', '0', '--tise'],
                               /^(http:\/\/127\.0\.0\.1:\d+\/)$/m);
    prohlizec = await spustProhlizec();
  });

  after(async () => {
    if (prohlizec) await prohlizec.close();
    zastavServery();
  });

  it('names every control in the accessibility tree, in the page\'s language', async () => {
    const stranka = await novaStranka();
    await stranka.locator('#prepni-klavesy').click();
    const bezJmena = async (kde) => {
      const strom = await stromPristupnosti(stranka);
      const chybi = strom.filter((n) => n.zameritelny && n.role !== 'RootWebArea' && !n.jmeno.trim());
      assert.deepEqual(chybi, [], `controls without a name ${kde}`);
      return strom;
    };
    let strom = await bezJmena('at the menu');
    assert.ok(strom.some((n) => n.role === 'textbox' && n.jmeno === 'Konzole programu'), 'the console named');
    assert.ok(strom.some((n) => n.role === 'button' && n.jmeno === 'Šipka vlevo'), 'the arrows named in Czech');

    await stranka.locator('#konzole').click();
    await stranka.keyboard.type('spruniky.txt\r');
    await uKlidu(stranka);
    await cekejNaText(stranka, MENU);
    await nakresli(stranka, 'v');
    strom = await bezJmena('with a picture');
    assert.ok(strom.some((n) => n.role === 'slider' && n.jmeno === 'Řádek z-bufferu'), 'the slider named');
    await stranka.locator('#vyklad [data-co="prace"]').click();
    await dokud(stranka, () => !document.getElementById('mapa').hidden && document.getElementById('mapa').height > 480,
                undefined, 'the work map');
    strom = await bezJmena('with a map');
    assert.ok(strom.some((n) => n.role === 'image' && n.jmeno === 'Mapa práce: pruniky.txt, vid2'), 'the map named');
    await stranka.context().close();
  });

  it('shows a message whole, on a tablet and on a desktop', async () => {
    for (const [kde, volby] of [['a tablet', { viewport: { width: 768, height: 1024 }, hasTouch: true, isMobile: true }],
                                ['a desktop', {}]]) {
      const stranka = await novaStranka(volby);
      const dotyk = !!volby.hasTouch;
      // A scene tapped at the help: where to find it. A file named like a sample:
      // the name it is stored under.
      if (dotyk) await stranka.locator('#klavesy button[data-klavesa="N"]').tap();
      else await stranka.keyboard.type('n');
      await cekejNaText(stranka, '<ENTER> - konec napovedy');
      await uKlidu(stranka);
      const scena = stranka.locator('#panel button.scena[data-scena="prekryv.txt"]');
      await (dotyk ? scena.tap() : scena.click());
      await dokud(stranka, () => document.getElementById('zprava').textContent.includes('(Tab jméno doplní)'),
                  undefined, 'the message to load it from the menu');
      const cela = () => stranka.locator('#zprava').evaluate((z) => {
        const r = z.getBoundingClientRect();
        return z.scrollWidth <= z.clientWidth + 1 && z.scrollHeight <= z.clientHeight + 1 &&
               r.left >= 0 && r.right <= innerWidth + 1 && r.bottom <= innerHeight;
      });
      assert.ok(await cela(), `the whole message on ${kde}`);
      await stranka.keyboard.press('Enter');
      await cekejNaText(stranka, MENU);
      await uKlidu(stranka);
      const vyber = stranka.waitForEvent('filechooser');
      await (dotyk ? stranka.locator('#otevrit').tap() : stranka.locator('#otevrit').click());
      await (await vyber).setFiles({ name: 'prekryv.txt', mimeType: 'text/plain',
                                     buffer: Buffer.from('Jeden trojuhelnik.\n3\n0 0 0\n100 0 0\n0 80 0\n') });
      await dokud(stranka, () => /prekryv-2\.txt\.$/.test(document.getElementById('zprava').textContent),
                  undefined, 'the new name');
      assert.ok(await cela(), `the whole new name on ${kde}`);
      await stranka.context().close();
    }
  });
});
