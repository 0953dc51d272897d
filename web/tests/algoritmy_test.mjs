// The algorithm the explanations show, in headless Chromium by real pointer, touch
// and key events: any of the lab's seven picked by the mouse, a finger or the keys,
// its picture and its maps pixel-equal to kreslostroj-lab render -a (--show), warnock's
// windows, a link that opens the page on a pick, and the picks named in both
// languages.
//
// Environment: KRESLO_SITE (the assembled site), KRESLO_LAB (the native lab tool),
// KRESLO_SCENY (the sample scenes), KRESLO_CHROMIUM (the browser; else chromium on PATH).
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { cekejNaText, dokud, indexyPng, koren, LAB, MENU, otevriStranku, sadaSeStrankou, SCENY, SITE, stromPristupnosti } from './prohlizec.mjs';

const docasna = mkdtempSync(path.join(tmpdir(), 'kreslo-algoritmy-'));

let prohlizec, adresa;

// The lab's render -a alg of a scene at the program's screen size (with co, a map:
// depth, work or windows): its PNG's indices and palette.
function labRender(scena, alg, co = null) {
  const png = path.join(docasna, `${alg}-${co || 'obraz'}.png`);
  execFileSync(LAB, ['render', scena, '-a', alg, '-s', '640x480', '-o', png, ...(co ? ['--show', co] : [])],
               { cwd: SCENY });
  return indexyPng(png);
}

// The RGB of a canvas's pixels (0xRRGGBB).
const barvyPlatna = (stranka, id) => stranka.evaluate((id) => {
  const p = document.getElementById(id);
  const d = p.getContext('2d').getImageData(0, 0, p.width, p.height).data;
  const c = [];
  for (let k = 0; k < d.length; k += 4) c.push((d[k] << 16) | (d[k + 1] << 8) | d[k + 2]);
  return c;
}, id);

// The picture on the page's canvas against the lab's render of the same algorithm:
// the canvas in the program's palette as indices, the lab's PNG as its indices.
async function obrazJakoLab(stranka, scena, alg) {
  const lab = labRender(scena, alg);
  const paleta = await stranka.evaluate(() => window.kreslostroj.obrazovka.paleta);
  const index = new Map(paleta.map((c, k) => [c, k]));
  const web = (await barvyPlatna(stranka, 'platno')).map((c) => index.get(c) ?? -1);
  assert.equal(web.length, lab.ind.length);
  let ruzne = 0;
  for (let k = 0; k < web.length; k++) if (web[k] !== lab.ind[k]) ruzne++;
  assert.equal(ruzne, 0, `${alg} on ${scena}: ${ruzne} pixels differ from render -a ${alg}`);
}

// The lab's replay -a alg at a position: its screen's indices and its state's JSON.
function labReplay(scena, alg, poloha) {
  const png = path.join(docasna, `replay-${alg}.png`);
  const json = execFileSync(LAB, ['replay', scena, '-a', alg, '-s', '640x480', '--at', poloha, '--json', '-o', png],
                            { cwd: SCENY, encoding: 'utf8' });
  return { ...indexyPng(png), stav: JSON.parse(json) };
}

// The canvas against the lab's replay at a position; the lab's state there.
async function obrazJakoReplay(stranka, scena, alg, poloha) {
  const lab = labReplay(scena, alg, poloha);
  const paleta = await stranka.evaluate(() => window.kreslostroj.obrazovka.paleta);
  const index = new Map(paleta.map((c, k) => [c, k]));
  const web = (await barvyPlatna(stranka, 'platno')).map((c) => index.get(c) ?? -1);
  let ruzne = 0;
  for (let k = 0; k < web.length; k++) if (web[k] !== lab.ind[k]) ruzne++;
  assert.equal(ruzne, 0, `${alg} on ${scena}: ${ruzne} pixels differ from replay --at ${poloha}`);
  return lab.stav;
}

// A map in the picture's place against the lab's render --show: the map's rows (the
// legend under them in the lab's PNG is the panel's) in the lab's colours. Its colours.
async function mapaJakoLab(stranka, scena, alg, co) {
  const lab = labRender(scena, alg, co);
  const web = await barvyPlatna(stranka, 'mapa');
  assert.equal(web.length, 640 * 480);
  let ruzne = 0;
  for (let k = 0; k < web.length; k++) if (web[k] !== lab.paleta[lab.ind[k]]) ruzne++;
  assert.equal(ruzne, 0, `the ${co} map of ${alg} on ${scena}: ${ruzne} pixels differ from render --show ${co}`);
  return web;
}

// Waits until the panel shows alg with everything of it done (picture, map, replay).
const ukazuje = (stranka, alg) => dokud(stranka, (a) => {
  const v = document.getElementById('vyklad');
  return v.dataset.algoritmus === a && v.dataset.prehravani === 'ano';
}, alg, `the panel on ${alg}`, 30000);

const novaStranka = (volby = {}, fragment = '') => otevriStranku(prohlizec, adresa + fragment, volby);

// Loads a sample and draws it with key k, waiting for the panel.
async function nakresli(stranka, scena, k, menu = MENU) {
  await cekejNaText(stranka, menu);
  await stranka.keyboard.type(`s${scena}\r`);
  await dokud(stranka, () => window.kreslostroj.udalost === 'menu' && window.kreslostroj.vKlidu(), undefined, 'the menu');
  await stranka.keyboard.type(k);
  await ukazuje(stranka, k === 'v' ? 'vid2' : 'zbuf');
}

const stitek = (stranka, alg) => stranka.locator(`#algoritmy label:has(#alg-${alg})`);
const stred = async (l) => {
  const r = await l.boundingBox();
  return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
};

describe('the algorithm the explanations show', () => {
  sadaSeStrankou(koren, SITE, (a, p) => { adresa = a; prohlizec = p; });

  it('picks an algorithm by the mouse, a finger and the keys, its picture the lab\'s render', async () => {
    const stranka = await novaStranka({ hasTouch: true });
    await nakresli(stranka, 'cyklus.txt', 'z');
    assert.equal(await stranka.locator('#alg-zbuf').isChecked(), true, 'the program\'s algorithm picked at first');
    const program = await barvyPlatna(stranka, 'platno');
    const velikost = await stranka.locator('#platno').boundingBox();

    // The mouse: the painter, whom no order draws cyclic strips for without splits.
    const mys = await stred(stitek(stranka, 'painter'));
    await stranka.mouse.click(mys.x, mys.y);
    await ukazuje(stranka, 'painter');
    assert.equal(await stranka.locator('#alg-painter').isChecked(), true);
    await obrazJakoLab(stranka, 'cyklus.txt', 'painter');
    assert.match(await stranka.locator('#platno').getAttribute('aria-label'), /algoritmus painter$/);
    assert.deepEqual(await stranka.locator('#platno').boundingBox(), velikost, 'the picture keeps its size');

    // A pixel explained is the painter's, as the lab's explain -a gives it.
    await stranka.mouse.click(velikost.x + 200.5 * velikost.width / 640, velikost.y + 400.5 * velikost.height / 480);
    const pixel = await dokud(stranka, () => document.getElementById('vyklad').dataset.pixel, undefined, 'the pixel explained');
    const vyklad = (alg) => execFileSync(LAB, ['explain', 'cyklus.txt', '-a', alg, '--pixel', pixel, '--lang', 'cs'],
                                         { cwd: SCENY, encoding: 'utf8' });
    await dokud(stranka, (t) => document.getElementById('vyklad-text').textContent === t, vyklad('painter'),
                'the painter\'s explanation');

    // A finger: warnock, the pixel explained again for it.
    const prst = await stred(stitek(stranka, 'warnock'));
    await stranka.touchscreen.tap(prst.x, prst.y);
    await ukazuje(stranka, 'warnock');
    await obrazJakoLab(stranka, 'cyklus.txt', 'warnock');
    assert.equal(await stranka.locator('#vyklad-text').textContent(), vyklad('warnock'));

    // The keys: F6 to the picture, Tab to the group's one stop (the one picked), the
    // arrows on through the table (past its end to its start) with Tab's order kept.
    // (The tap left the focus on the pick: F6 goes round the parts to the picture.)
    for (let i = 0; i < 4 && (await stranka.evaluate(() => document.activeElement.id)) !== 'platno'; i++) {
      await stranka.keyboard.press('F6');
    }
    for (let i = 0; i < 20 && !(await stranka.evaluate(() => document.activeElement.name === 'algoritmus')); i++) {
      await stranka.keyboard.press('Tab');
    }
    assert.equal(await stranka.evaluate(() => document.activeElement.id), 'alg-warnock', 'Tab reaches the one picked');
    await stranka.keyboard.press('ArrowRight');
    await ukazuje(stranka, 'bsp');
    await obrazJakoLab(stranka, 'cyklus.txt', 'bsp');
    await stranka.keyboard.press('ArrowRight');
    await ukazuje(stranka, 'zbuf');
    assert.deepEqual(await barvyPlatna(stranka, 'platno'), program, 'zbuf again: the program\'s own picture');
    await stranka.keyboard.press('Tab');
    assert.equal(await stranka.evaluate(() => document.activeElement.dataset.co), 'obraz', 'one stop for the group');
    await stranka.keyboard.press('Shift+Tab');
    await stranka.keyboard.press('ArrowLeft');
    await ukazuje(stranka, 'bsp');
    assert.ok(await stranka.evaluate(() => !document.getElementById('grafika').hidden), 'the picture stays');

    // A letter still returns to the menu; the next picture starts on the program's.
    await stranka.keyboard.type('x');
    await dokud(stranka, () => document.getElementById('grafika').hidden, undefined, 'the menu again');
    await stranka.keyboard.type('v');
    await ukazuje(stranka, 'vid2');
    assert.equal(await stranka.locator('#alg-vid2').isChecked(), true);
    await stranka.context().close();
  });

  it('shows the depth and work maps of the algorithm picked, and warnock\'s windows', async () => {
    const stranka = await novaStranka();
    await nakresli(stranka, 'prekryv.txt', 'z');
    const okna = stranka.locator('#vyklad [data-co="okna"]');
    assert.ok(await okna.isHidden(), 'no windows for zbuf');
    await stranka.locator('#vyklad [data-co="prace"]').click();
    await dokud(stranka, () => !document.getElementById('mapa').hidden, undefined, 'the work map');
    const zbuf = await mapaJakoLab(stranka, 'prekryv.txt', 'zbuf', 'work');
    // A pick with the map shown: the map of the one picked.
    const prace = {};
    for (const alg of ['scanline', 'warnock']) {
      await stitek(stranka, alg).click();
      await ukazuje(stranka, alg);
      assert.ok(await stranka.locator('#mapa').isVisible(), `the work map stays shown for ${alg}`);
      prace[alg] = await mapaJakoLab(stranka, 'prekryv.txt', alg, 'work');
      assert.notDeepEqual(prace[alg], zbuf, `${alg}'s work is not zbuf's`);
      assert.equal(await stranka.locator('#mapa').getAttribute('aria-label'), `Mapa práce: prekryv.txt, ${alg}`);
    }
    await stranka.locator('#vyklad [data-co="hloubka"]').click();
    await dokud(stranka, () => document.querySelector('#vyklad [data-co="hloubka"]').getAttribute('aria-pressed') === 'true',
                undefined, 'the depth map');
    await mapaJakoLab(stranka, 'prekryv.txt', 'warnock', 'depth');
    // The windows: a view of warnock's alone.
    assert.ok(await okna.isVisible(), 'the windows for warnock');
    await okna.click();
    await dokud(stranka, () => document.querySelector('#vyklad [data-co="okna"]').getAttribute('aria-pressed') === 'true',
                undefined, 'the windows');
    await mapaJakoLab(stranka, 'prekryv.txt', 'warnock', 'windows');
    assert.equal(await stranka.locator('#mapa').getAttribute('aria-label'), 'Okna stromu: prekryv.txt, warnock');
    // Another pick has none: the picture again, of the one picked.
    await stitek(stranka, 'zfull').click();
    await ukazuje(stranka, 'zfull');
    assert.ok(await okna.isHidden(), 'no windows for zfull');
    assert.ok(await stranka.locator('#platno').isVisible(), 'the picture in the windows\' place');
    assert.equal(await stranka.locator('#vyklad [data-co="obraz"]').getAttribute('aria-pressed'), 'true');
    await obrazJakoLab(stranka, 'prekryv.txt', 'zfull');
    await stranka.context().close();
  });

  it('opens a link on its pick and its map, and a copied link keeps the pick', async () => {
    const stranka = await novaStranka({}, '#scene=cyklus.txt&alg=bsp&view=work&at=1000&lang=en');
    await ukazuje(stranka, 'bsp');
    assert.equal(await stranka.locator('#alg-bsp').isChecked(), true, 'bsp picked');
    assert.ok(await stranka.locator('#mapa').isVisible(), 'its work map shown');
    await mapaJakoLab(stranka, 'cyklus.txt', 'bsp', 'work');
    // Its replay at the link's step.
    assert.equal(await stranka.locator('#osa').getAttribute('data-krok'), '1000');
    await obrazJakoReplay(stranka, 'cyklus.txt', 'bsp', '1000');
    // At its end, the picture is bsp's whole picture.
    await stranka.locator('#vyklad [data-co="obraz"]').click();
    await stranka.locator('#osa-posuvnik').focus();
    await stranka.keyboard.press('End');
    await obrazJakoLab(stranka, 'cyklus.txt', 'bsp');
    await stranka.context().close();

    // The windows of warnock, by a copied link.
    const kontext = await prohlizec.newContext({ viewport: { width: 1366, height: 768 } });
    await kontext.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(adresa).origin });
    const moje = await kontext.newPage();
    await moje.goto(adresa);
    await nakresli(moje, 'prekryv.txt', 'v');
    await stitek(moje, 'warnock').click();
    await ukazuje(moje, 'warnock');
    await moje.locator('#vyklad [data-co="okna"]').click();
    await dokud(moje, () => !document.getElementById('mapa').hidden, undefined, 'the windows');
    await moje.locator('#osa-odkaz').click();
    await dokud(moje, () => /schránce/.test(document.getElementById('zprava').textContent), undefined, 'the link copied');
    const odkaz = await moje.evaluate(() => navigator.clipboard.readText());
    assert.match(odkaz, /#scene=prekryv\.txt&alg=warnock&form=lecture&view=windows&/, odkaz);
    await kontext.close();
    const znovu = await novaStranka({}, odkaz.slice(adresa.length));
    await ukazuje(znovu, 'warnock');
    await dokud(znovu, () => !document.getElementById('mapa').hidden, undefined, 'the windows again');
    await mapaJakoLab(znovu, 'prekryv.txt', 'warnock', 'windows');
    await znovu.context().close();
  });

  it('replays the algorithm picked, step by step, its screen the lab\'s replay -a at each position', async () => {
    const stranka = await novaStranka();
    await stranka.locator('#ctecka').check();
    await stranka.locator('#konzole').click();
    await nakresli(stranka, 'cyklus.txt', 'z');
    const krok = () => stranka.locator('#osa').getAttribute('data-krok').then(Number);
    for (const alg of ['painter', 'warnock']) {
      await stitek(stranka, alg).click();
      await ukazuje(stranka, alg);
      assert.ok(await stranka.locator('#osa-zprava').isHidden(), `${alg}'s run prepared`);
      const konec = labReplay('cyklus.txt', alg, 'end');
      assert.equal(await krok(stranka), konec.stav.steps, `${alg}: at its end at first`);
      await obrazJakoReplay(stranka, 'cyklus.txt', alg, 'end');
      // A row back (Page Up's button), a step back, the start: each the lab's state.
      await stranka.locator('#osa-predchozi').click();
      const radek = await krok(stranka);
      assert.ok(radek > 0 && radek < konec.stav.steps, `${alg}: a row back, at ${radek}`);
      await obrazJakoReplay(stranka, 'cyklus.txt', alg, String(radek));
      await stranka.locator('#osa-zpet').click();
      assert.equal(await krok(stranka), radek - 1);
      const stav = await obrazJakoReplay(stranka, 'cyklus.txt', alg, String(radek - 1));
      assert.equal(await stranka.locator('#osa-cislo').textContent(), `krok ${radek - 1} z ${stav.steps}`);
      assert.match(await stranka.locator('#stav-slovy').textContent(), new RegExp(`^Krok ${radek - 1} z ${stav.steps}, `));
      await stranka.locator('#osa-zpet').focus();
      await stranka.keyboard.press('Home');
      assert.equal(await krok(stranka), 0);
      await obrazJakoReplay(stranka, 'cyklus.txt', alg, '0');
    }
    await stranka.context().close();
  });

  it('names the algorithms in both languages in the accessibility tree', async () => {
    const stranka = await novaStranka();
    const NAZVY = {
      cs: ['Algoritmus', ['zbuf, řádkový z-buffer', 'vid2, test viditelnosti v každém bodě', 'zfull, úplný z-buffer',
                          'scanline, řádkový algoritmus s aktivními hranami', 'painter, malířův algoritmus',
                          'warnock, dělení plochy', 'bsp, strom BSP']],
      en: ['Algorithm', ['zbuf, the row z-buffer', 'vid2, a visibility test at every pixel', 'zfull, the full z-buffer',
                         'scanline, the scan-line algorithm with active edges', 'painter, the painter\'s algorithm',
                         'warnock, area subdivision', 'bsp, a BSP tree']],
    };
    for (const jazyk of ['cs', 'en']) {
      if (jazyk === 'en') {
        await stranka.keyboard.press('Escape');
        await dokud(stranka, () => document.getElementById('grafika').hidden, undefined, 'the menu again');
        await stranka.locator('#jazyk').selectOption('en');
        await stranka.locator('#konzole').click();
        await nakresli(stranka, 'prekryv.txt', 'z', '<K> - end the program');
      } else {
        await nakresli(stranka, 'prekryv.txt', 'z');
      }
      const [skupina, volby] = NAZVY[jazyk];
      const strom = await stromPristupnosti(stranka);
      assert.ok(strom.some((n) => n.role === 'group' && n.jmeno === skupina), `the group "${skupina}"`);
      assert.deepEqual(strom.filter((n) => n.role === 'radio').map((n) => n.jmeno), volby, `the picks in ${jazyk}`);
      assert.equal(await stranka.getByRole('radio', { name: volby[0], exact: true }).isChecked(), true);
      // A pick's tooltip says it too.
      assert.equal(await stitek(stranka, 'painter').getAttribute('title'), volby[4]);
    }
    await stranka.context().close();
  });
});
