// The page without a mouse and without sight, in headless Chromium: every control
// reached by F6 and Tab from the console (an enlarged plot's dialog keeping them
// while it is open), the pixel explained by the arrows and Enter, every control
// named in the accessibility tree, a picture announced with what it shows (compared
// with the native program's own picture), and the page's messages shown whole.
//
// Environment: KRESLO_SITE (the assembled site), KRESLO_LAB (the native lab tool),
// KRESLO_VYPIS (the native dumper), KRESLO_SCENY (the sample scenes), KRESLO_CHROMIUM
// (the browser; else chromium on PATH).
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { cekejNaText, dokud, koren, LAB, MENU, obrazovka, otevriStranku, sadaSeStrankou, SCENY, SITE, stromPristupnosti } from './prohlizec.mjs';

const VYPIS = process.env.KRESLO_VYPIS || path.join(koren, 'build-web', 'nativni', 'web', 'tests', 'vypis');

let prohlizec, adresa;

async function novaStranka(volby = {}) {
  const stranka = await otevriStranku(prohlizec, adresa, volby);
  await cekejNaText(stranka, MENU);
  return stranka;
}

const uKlidu = (stranka) => dokud(stranka, () => window.kreslostroj.vKlidu(), undefined, 'every key read');
const grafika = (stranka) => stranka.evaluate(() => !document.getElementById('grafika').hidden);

// Types keys into the console and waits for the picture they draw, and for the
// explanations to know its scene.
async function nakresli(stranka, klavesy) {
  const pred = await stranka.evaluate(() => window.kreslostroj.kreseb);
  await stranka.keyboard.type(klavesy);
  await dokud(stranka, (n) => window.kreslostroj.kreseb > n, pred, 'a picture');
  await dokud(stranka, () => document.getElementById('vyklad').dataset.scena, undefined, 'the scene named');
}

// What has the focus, named as the tests name it: the console, a scene, a key of the
// bar, a toggle of the picture, else the element's id. With it, whether it is seen:
// the point in the middle of its box shows it, not something over it.
const fokus = (stranka) => stranka.evaluate(() => {
  const e = document.activeElement;
  if (!e || e === document.body) return { co: 'nic', videt: false };
  const r = e.getBoundingClientRect();
  const bod = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
  const videt = r.width > 0 && r.height > 0 && !!bod && (bod === e || e.contains(bod));
  const co = e === window.kreslostroj.term.textarea ? 'konzole'
    : e.dataset.scena ? `scena:${e.dataset.scena}` : e.dataset.klavesa ? `klavesa:${e.dataset.klavesa}`
      : e.dataset.co ? `co:${e.dataset.co}` : e.id;
  return { co, videt };
});

// Presses klavesa until the focus is on the console again (at most 60 times); the
// controls it went through, each of which must be seen.
async function obejdi(stranka, klavesa) {
  const cesta = [];
  for (let i = 0; i < 60; i++) {
    await stranka.keyboard.press(klavesa);
    const f = await fokus(stranka);
    if (f.co === 'konzole') return cesta;
    assert.ok(f.videt, `${f.co}, reached by ${klavesa} after ${cesta.join(' ')}, is not seen`);
    cesta.push(f.co);
  }
  throw new Error(`${klavesa} never came back to the console: ${cesta.join(' ')}`);
}

// The native program's picture of key Z or V for a scene: pixels per palette index
// (polygon N is drawn with colour N, 0 is the background).
function nativniPodily(klavesa, scena) {
  const ind = execFileSync(VYPIS, ['obraz', klavesa, scena], { cwd: SCENY, maxBuffer: 1 << 24 });
  const pocty = new Map();
  for (const c of ind) pocty.set(c, (pocty.get(c) || 0) + 1);
  return { pocty, celkem: ind.length };
}

describe('the page by keyboard and screen reader', () => {
  sadaSeStrankou(koren, SITE, (a, p) => { adresa = a; prohlizec = p; });

  it('walks every control by Tab and F6 from the console, console last, and explains by the arrows', async () => {
    const stranka = await novaStranka();
    assert.equal((await fokus(stranka)).co, 'konzole', 'the console has the focus at first');
    const pisano = () => stranka.evaluate(() => window.kreslostroj.casVstupu);
    const pred = await pisano();
    const sceny = await stranka.locator('#ukazky button.scena').evaluateAll((b) => b.map((x) => `scena:${x.dataset.scena}`));
    const hlavicka = ['ctecka', 'preskocit', 'otevrit', 'prepni-klavesy', 'jazyk'];

    // F6 lands on the first control of the page; Tab walks on from there.
    await stranka.keyboard.press('F6');
    assert.equal((await fokus(stranka)).co, hlavicka[0]);
    assert.deepEqual(await obejdi(stranka, 'Tab'), [...hlavicka.slice(1), ...sceny]);

    // The key bar shown by the keyboard joins the walk, and F6 goes by parts.
    await stranka.keyboard.press('F6');
    const prepinac = hlavicka.indexOf('prepni-klavesy');
    for (let i = 0; i < prepinac; i++) await stranka.keyboard.press('Tab');
    assert.equal((await fokus(stranka)).co, 'prepni-klavesy');
    await stranka.keyboard.press('Space');
    assert.ok(await stranka.locator('#klavesy').isVisible(), 'the key bar shown');
    const klavesy = await stranka.locator('#klavesy button').evaluateAll((b) => b.map((x) => `klavesa:${x.dataset.klavesa}`));
    assert.deepEqual(await obejdi(stranka, 'Tab'), [...hlavicka.slice(prepinac + 1), ...sceny, ...klavesy]);
    assert.deepEqual(await obejdi(stranka, 'F6'), [hlavicka[0], sceny[0], klavesy[0]]);
    // Backwards: Shift+Tab from the first control reaches the console as well, and
    // the walk from the last key backwards is the same walk reversed.
    await stranka.keyboard.press('F6');
    await stranka.keyboard.press('Shift+Tab');
    assert.equal((await fokus(stranka)).co, 'konzole');
    await stranka.keyboard.press('F6');
    await stranka.keyboard.press('Shift+F6');
    assert.equal((await fokus(stranka)).co, 'konzole', 'Shift+F6 goes back by parts');
    assert.equal(await pisano(), pred, 'no key reached the program');
    assert.ok((await obrazovka(stranka)).some((r) => r === MENU), 'still the menu');

    // A picture: F6 goes to it, not to the header under it, and Tab walks its
    // controls and the key bar without closing it.
    await stranka.keyboard.type('sprekryv.txt\r');
    await uKlidu(stranka);
    await cekejNaText(stranka, MENU);
    await nakresli(stranka, 'z');
    // The explanations' module comes after the picture: the walk below is of the
    // timeline once its run is prepared.
    await dokud(stranka, () => document.getElementById('vyklad').dataset.prehravani === 'ano',
                undefined, 'the timeline ready', 30000);
    const pisanoObraz = await pisano();
    await stranka.keyboard.press('F6');
    assert.deepEqual(await fokus(stranka), { co: 'platno', videt: true });
    // The timeline under the picture first: at the end of the drawing, with no pixel
    // explained, what can act of it (steps back, play, its speed and slider, the link).
    // The algorithms are one stop, the one picked.
    assert.deepEqual(await obejdi(stranka, 'Tab'),
                     ['osa-predchozi', 'osa-zpet', 'osa-hraj', 'osa-rychlost', 'osa-posuvnik', 'osa-odkaz',
                      'alg-zbuf', 'co:obraz', 'co:hloubka', 'co:prace', 'zpet', 'zvetsit-stav', 'radek', ...klavesy]);
    assert.deepEqual(await obejdi(stranka, 'F6'), ['platno', klavesy[0]]);
    assert.ok(await grafika(stranka), 'the picture stays');
    assert.equal(await pisano(), pisanoObraz, 'no key reached the program');

    // The arrows move the marked pixel from the one clicked, Shift by ten; Enter
    // explains it as the lab does.
    const klikni = async (j, i) => {
      const r = await stranka.locator('#platno').boundingBox();
      await stranka.mouse.click(r.x + (j + 0.5) * r.width / 640, r.y + (i + 0.5) * r.height / 480);
    };
    const znacka = async () => {
      const z = await stranka.locator('#znacka').boundingBox(), r = await stranka.locator('#platno').boundingBox();
      return [Math.floor((z.x + z.width / 2 - r.x) * 640 / r.width), Math.floor((z.y + z.height / 2 - r.y) * 480 / r.height)];
    };
    await klikni(100, 60);
    await dokud(stranka, () => document.getElementById('vyklad').dataset.pixel === '100,60', undefined, 'the click explained');
    await stranka.keyboard.press('F6');
    for (const [klavesa, kam] of [['ArrowRight', [101, 60]], ['ArrowRight', [102, 60]], ['ArrowDown', [102, 61]],
                                  ['Shift+ArrowDown', [102, 71]], ['Shift+ArrowLeft', [92, 71]], ['ArrowUp', [92, 70]]]) {
      await stranka.keyboard.press(klavesa);
      assert.deepEqual(await znacka(), kam, `the mark after ${klavesa}`);
    }
    assert.equal(await stranka.locator('#vyklad').getAttribute('data-pixel'), '100,60', 'not explained before Enter');
    await stranka.keyboard.press('Enter');
    await dokud(stranka, () => document.getElementById('vyklad').dataset.pixel === '92,70', undefined, 'Enter explaining');
    const lab = execFileSync(LAB, ['explain', 'prekryv.txt', '--pixel', '92,70', '--lang', 'cs'], { cwd: SCENY, encoding: 'utf8' });
    assert.equal(await stranka.locator('#vyklad-text').textContent(), lab);
    // At the edge the mark stays on the screen.
    for (let i = 0; i < 12; i++) await stranka.keyboard.press('Shift+ArrowLeft');
    assert.deepEqual(await znacka(), [0, 70]);
    assert.ok(await grafika(stranka), 'the picture stays');

    // The row plot by the slider, enlarged from the keyboard: a modal dialog whose two
    // stops Tab, Shift+Tab and F6 go round, never to the console under it. Escape
    // closes it and the focus is back on the plot.
    for (let i = 0; i < 20 && (await fokus(stranka)).co !== 'radek'; i++) await stranka.keyboard.press('Tab');
    assert.equal((await fokus(stranka)).co, 'radek');
    await stranka.keyboard.press('ArrowUp');
    await dokud(stranka, () => !document.getElementById('vyklad-radek').hidden, undefined, 'the row plot');
    await stranka.keyboard.press('Tab');
    assert.equal((await fokus(stranka)).co, 'zvetsit-radek');
    await stranka.keyboard.press('Enter');
    assert.ok(await stranka.locator('#zvetseni').isVisible(), 'the plot enlarged');
    const vDialogu = [];
    for (const klavesa of ['Tab', 'Tab', 'Tab', 'Shift+Tab', 'Shift+Tab', 'F6', 'Shift+F6']) {
      await stranka.keyboard.press(klavesa);
      const f = await fokus(stranka);
      assert.ok(f.videt, `${f.co} after ${klavesa} is not seen`);
      vDialogu.push(f.co);
    }
    assert.deepEqual(vDialogu, ['zvetseni-obsah', 'zvetseni-zavrit', 'zvetseni-obsah', 'zvetseni-zavrit',
                                'zvetseni-obsah', 'zvetseni-zavrit', 'zvetseni-zavrit']);
    await stranka.keyboard.press('Escape');
    assert.ok(await stranka.locator('#zvetseni').isHidden(), 'Escape closed the enlarged plot');
    assert.equal((await fokus(stranka)).co, 'zvetsit-radek');
    assert.ok(await grafika(stranka), 'the picture stays');
    assert.equal(await pisano(), pisanoObraz, 'no key reached the program');

    // Any other key returns from the picture, and the console has the focus again.
    await stranka.keyboard.press('Escape');
    await dokud(stranka, () => document.getElementById('grafika').hidden, undefined, 'the picture closed');
    await cekejNaText(stranka, MENU);
    assert.equal((await fokus(stranka)).co, 'konzole');
    await stranka.context().close();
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
    await dokud(stranka, () => !document.getElementById('mapa').hidden && !document.getElementById('legenda').hidden,
                undefined, 'the work map');
    strom = await bezJmena('with a map');
    assert.ok(strom.some((n) => n.role === 'image' && n.jmeno === 'Mapa práce: pruniky.txt, vid2'), 'the map named');
    // Its legend enlarged over the page: the dialog, its scrolled box and the copy
    // named too.
    await stranka.locator('#zvetsit-legendu').click();
    await dokud(stranka, () => !document.getElementById('zvetseni').hidden, undefined, 'the legend enlarged');
    strom = await bezJmena('with the legend enlarged');
    assert.ok(strom.some((n) => n.role === 'dialog' && n.jmeno === 'Legenda: Mapa práce'), 'the dialog named');
    assert.ok(strom.some((n) => n.role === 'image' && n.jmeno === 'Legenda: Mapa práce'), 'the copy named');
    await stranka.keyboard.press('Escape');
    await dokud(stranka, () => document.getElementById('zvetseni').hidden, undefined, 'the legend closed');
    await stranka.context().close();
  });

  it('puts the reader mode first and announces a picture with its polygons and their shares', async () => {
    const stranka = await novaStranka();
    // The first thing in reading order, and named by the console a screen reader
    // starts in.
    const prvni = (await stranka.locator('body').ariaSnapshot()).split('\n').find((r) => !/^\s*- (banner|main|navigation):?$/.test(r));
    assert.match(prvni, /^\s*- checkbox "Režim pro čtečku"/, 'the first thing read');
    const konzole = (await stromPristupnosti(stranka)).find((n) => n.role === 'textbox');
    assert.match(konzole.popis, /F6.*Režim pro čtečku/, `the console's description: ${konzole.popis}`);

    const BARVY = {
      cs: ['', 'modrý', 'zelený', 'tyrkysový', 'červený', 'fialový'],
      en: ['', 'blue', 'green', 'cyan', 'red', 'magenta'],
    };
    for (const [jazyk, klavesa, algoritmus] of [['cs', 'z', 'zbuf'], ['en', 'v', 'vid2']]) {
      if (jazyk === 'en') {
        await stranka.locator('#jazyk').selectOption('en');
        await cekejNaText(stranka, '<K> - end the program');
        await stranka.locator('#konzole').click();
      }
      await stranka.keyboard.type('sprekryv.txt\r');
      await uKlidu(stranka);
      await nakresli(stranka, klavesa);
      const text = await dokud(stranka, () => {
        const h = document.getElementById('hlaseni-obrazu');
        return h && /prekryv\.txt/.test(h.textContent) && h.textContent;
      }, undefined, 'the announcement of the picture').catch(async (chyba) => {
        // What the page was at: whether the picture is still shown, the program's
        // last notice and the announcement as it stands.
        const kde = await stranka.evaluate(() => ({
          grafika: !document.getElementById('grafika').hidden, udalost: window.kreslostroj.udalost,
          kreseb: window.kreslostroj.kreseb, hlaseni: document.getElementById('hlaseni-obrazu').textContent,
        }));
        throw new Error(`${chyba.message}\nthe page: ${JSON.stringify(kde)}`);
      });
      const strom = await stromPristupnosti(stranka);
      assert.ok(strom.some((n) => n.zive === 'polite' && n.jmeno === text) ||
                (await stranka.locator('#hlaseni-obrazu').getAttribute('role')) === 'status', 'a live region');
      assert.ok(!(await stranka.locator('#hlaseni-obrazu').evaluate((e) => !!e.closest('[aria-hidden], [inert], [hidden]'))),
                'the announcement is not hidden from a screen reader');
      assert.ok(text.includes(algoritmus), `the algorithm in: ${text}`);

      // The polygons seen, largest first, each with its colour and its share of
      // the screen as the native program draws it.
      const { pocty, celkem } = nativniPodily(klavesa.toUpperCase(), 'prekryv.txt');
      const slovo = jazyk === 'cs' ? 'mnohoúhelník' : 'polygon';
      const rozeber = (t) => [...t.matchAll(new RegExp(`${slovo} (\\d+), ([^,]+), (\\d+(?:[.,]\\d)?) ?%`, 'g'))]
        .map((m) => ({ n: Number(m[1]), barva: m[2], podil: Number(m[3].replace(',', '.')) }));
      const uvedene = rozeber(text);
      const obraz = strom.find((n) => n.role === 'image');
      assert.ok(text.startsWith(obraz.jmeno), `the picture's name first in: ${text}`);
      assert.deepEqual(rozeber(obraz.popis), uvedene, 'the picture described so as well');
      const videne = [...pocty.keys()].filter((c) => c > 0).sort((a, b) => pocty.get(b) - pocty.get(a));
      assert.deepEqual(uvedene.map((u) => u.n), videne, `the polygons seen, largest first, in: ${text}`);
      for (const u of uvedene) {
        assert.equal(u.barva, BARVY[jazyk][u.n], `the colour of polygon ${u.n}`);
        assert.ok(Math.abs(u.podil - 100 * pocty.get(u.n) / celkem) <= 0.5, `the share of polygon ${u.n}: ${u.podil}`);
      }
      const pozadi = text.match(jazyk === 'cs' ? /pozadí (\d+(?:,\d)?) %/ : /background (\d+(?:\.\d)?)%/);
      assert.ok(pozadi && Math.abs(Number(pozadi[1].replace(',', '.')) - 100 * pocty.get(0) / celkem) <= 0.5,
                `the background's share in: ${text}`);
      await stranka.keyboard.press('Escape');
      await cekejNaText(stranka, jazyk === 'cs' ? MENU : '<K> - end the program');
    }
    await stranka.locator('#jazyk').selectOption('cs');
    await cekejNaText(stranka, MENU);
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
