// The timeline under the picture in headless Chromium, by real pointer, touch and key
// events: steps, rows and pixels forward and back, play and pause, the slider dragged
// by the mouse and by a finger, the jump to a pixel's decisive step, links that open
// the page at a state (the picture pixel-equal to kreslostroj-lab replay --at) and the
// copied link opened again, the controls named in both languages, the state said in
// words in the screen-reader mode.
//
// Environment: KRESLO_SITE (the assembled site), KRESLO_LAB (the native lab tool),
// KRESLO_SCENY (the sample scenes), KRESLO_CHROMIUM (the browser; else chromium on PATH).
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { cekejNaText, dokud, indexyPng, koren, LAB, MENU, otevriStranku, sadaSeStrankou, SCENY, SITE } from './prohlizec.mjs';

const docasna = mkdtempSync(path.join(tmpdir(), 'kreslo-prehravani-'));

let prohlizec, adresa;

// The lab's replay at a position: its picture's indices and its state's JSON.
function labReplay(scena, alg, poloha) {
  const png = path.join(docasna, 'x.png');
  const json = execFileSync(LAB, ['replay', scena, '-a', alg, '--at', poloha, '--json', '-o', png],
                            { cwd: SCENY, encoding: 'utf8' });
  return { ...indexyPng(png), stav: JSON.parse(json) };
}

// The picture on the page's canvas as palette indices of the program's palette.
const indexyPlatna = (stranka) => stranka.evaluate(() => {
  const p = document.getElementById('platno');
  const index = new Map(window.kreslostroj.obrazovka.paleta.map((c, k) => [c, k]));
  const d = p.getContext('2d').getImageData(0, 0, p.width, p.height).data;
  const ind = [];
  for (let k = 0; k < d.length; k += 4) ind.push(index.get((d[k] << 16) | (d[k + 1] << 8) | d[k + 2]) ?? -1);
  return ind;
});

async function stejnyObrazJakoLab(stranka, scena, alg, poloha, popis) {
  const lab = labReplay(scena, alg, poloha);
  const web = await indexyPlatna(stranka);
  assert.equal(web.length, lab.ind.length);
  let ruzne = 0;
  for (let k = 0; k < web.length; k++) if (web[k] !== lab.ind[k]) ruzne++;
  assert.equal(ruzne, 0, `${popis}: ${ruzne} pixels differ from replay --at ${poloha}`);
  return lab.stav;
}

const krok = (stranka) => stranka.locator('#osa').getAttribute('data-krok').then(Number);
const pripraveno = (stranka) =>
  dokud(stranka, () => document.getElementById('vyklad').dataset.prehravani === 'ano', undefined, 'the timeline ready', 30000);

const novaStranka = (volby = {}, fragment = '') => otevriStranku(prohlizec, adresa + fragment, volby);

// Loads a sample and draws it with key k, waiting for the timeline.
async function nakresli(stranka, scena, k) {
  await cekejNaText(stranka, MENU);
  await stranka.keyboard.type(`s${scena}\r`);
  await dokud(stranka, () => window.kreslostroj.udalost === 'menu' && window.kreslostroj.vKlidu(), undefined, 'the menu');
  await stranka.keyboard.type(k);
  await pripraveno(stranka);
}

// The slider's thumb at step v of n: Chromium puts the thumb's centre half a thumb in
// from each end (the thumb is about as wide as the input is high).
async function mistoPosuvniku(stranka, podil) {
  const r = await stranka.locator('#osa-posuvnik').boundingBox();
  const palec = 16;
  return { x: r.x + palec / 2 + (r.width - palec) * podil, y: r.y + r.height / 2 };
}

describe('the timeline of a drawing', () => {
  sadaSeStrankou(koren, SITE, (a, p) => { adresa = a; prohlizec = p; });

  it('steps by steps and rows (zbuf) or pixels (vid2), plays and pauses, by the mouse and the keys', async () => {
    const stranka = await novaStranka();
    await nakresli(stranka, 'prekryv.txt', 'z');
    const konec = labReplay('prekryv.txt', 'zbuf', 'end').stav.step;
    assert.equal(await krok(stranka), konec, 'at the end at first');
    assert.ok(await stranka.locator('#osa-vpred').isDisabled(), 'nothing after the end');
    // Two rows back: just before row 477 begins.
    await stranka.locator('#osa-predchozi').click();
    await stranka.locator('#osa-predchozi').click();
    assert.equal(await krok(stranka), labReplay('prekryv.txt', 'zbuf', 'row:477').stav.step);
    await stejnyObrazJakoLab(stranka, 'prekryv.txt', 'zbuf', 'row:477', 'two rows back');
    const r477 = await krok(stranka);
    await stranka.locator('#osa-vpred').click();
    await stranka.locator('#osa-vpred').click();
    assert.equal(await krok(stranka), r477 + 2);
    await stranka.locator('#osa-zpet').click();
    assert.equal(await krok(stranka), r477 + 1);
    await stranka.locator('#osa-dalsi').click();
    assert.equal(await krok(stranka), labReplay('prekryv.txt', 'zbuf', 'row:478').stav.step, 'the next row');
    // The same by the keys, the focus on the timeline.
    await stranka.locator('#osa-zpet').focus();
    await stranka.keyboard.press('ArrowLeft');
    assert.equal(await krok(stranka), labReplay('prekryv.txt', 'zbuf', 'row:478').stav.step - 1);
    await stranka.keyboard.press('PageUp');
    assert.equal(await krok(stranka), r477);
    await stranka.keyboard.press('ArrowRight');
    assert.equal(await krok(stranka), r477 + 1);
    await stranka.keyboard.press('Home');
    assert.equal(await krok(stranka), 0);
    await stejnyObrazJakoLab(stranka, 'prekryv.txt', 'zbuf', '0', 'the start');
    assert.ok(await stranka.evaluate(() => !document.getElementById('grafika').hidden), 'the picture stays');

    // Play, then pause: it went on, and stands still once paused.
    await stranka.locator('#osa-hraj').click();
    assert.equal(await stranka.locator('#osa-hraj').getAttribute('aria-pressed'), 'true');
    await dokud(stranka, () => Number(document.getElementById('osa').dataset.krok) > 100, undefined, 'playing on');
    await stranka.locator('#osa-hraj').click();
    assert.equal(await stranka.locator('#osa-hraj').getAttribute('aria-pressed'), 'false');
    const stoji = await krok(stranka);
    await stranka.waitForTimeout(300);
    assert.equal(await krok(stranka), stoji, 'paused');
    // Enter on the play button plays again, and End stops it at the end.
    await stranka.locator('#osa-hraj').focus();
    await stranka.keyboard.press('Enter');
    await dokud(stranka, (k) => Number(document.getElementById('osa').dataset.krok) > k, stoji, 'playing again');
    await stranka.keyboard.press('End');
    assert.equal(await krok(stranka), konec);
    assert.equal(await stranka.locator('#osa-hraj').getAttribute('aria-pressed'), 'false', 'a key stops the play');
    await stranka.keyboard.press('Escape');
    await dokud(stranka, () => document.getElementById('grafika').hidden, undefined, 'the picture closed');

    // vid2 by pixels: the last pixel put, then the one before it.
    await stranka.keyboard.type('v');
    await pripraveno(stranka);
    await stranka.locator('#osa-predchozi').click();
    assert.equal(await krok(stranka), labReplay('prekryv.txt', 'vid2', 'pixel:638,478').stav.step);
    await stranka.locator('#osa-predchozi').click();
    assert.equal(await krok(stranka), labReplay('prekryv.txt', 'vid2', 'pixel:637,478').stav.step);
    await stejnyObrazJakoLab(stranka, 'prekryv.txt', 'vid2', 'pixel:637,478', 'two pixels back');
    await stranka.locator('#osa-zpet').click();
    await stranka.locator('#osa-dalsi').click();
    assert.equal(await krok(stranka), labReplay('prekryv.txt', 'vid2', 'pixel:637,478').stav.step, 'the next pixel');
    await stranka.context().close();
  });

  it('takes the slider by a mouse drag and by a finger, the picture as the lab\'s at that step', async () => {
    const stranka = await novaStranka({ hasTouch: true });
    await nakresli(stranka, 'pruniky.txt', 'z');
    const n = await krok(stranka);
    const od = await mistoPosuvniku(stranka, 1), kam = await mistoPosuvniku(stranka, 0.5);
    await stranka.mouse.move(od.x, od.y);
    await stranka.mouse.down();
    await stranka.mouse.move(kam.x, kam.y, { steps: 10 });
    await stranka.mouse.up();
    await dokud(stranka, () => Number(document.getElementById('osa').dataset.krok) ===
                Number(document.getElementById('osa-posuvnik').value), undefined, 'the state of the slider shown');
    let k = await krok(stranka);
    assert.ok(Math.abs(k / n - 0.5) < 0.03, `about half way: ${k} of ${n}`);
    const stav = await stejnyObrazJakoLab(stranka, 'pruniky.txt', 'zbuf', String(k), 'dragged by the mouse');
    assert.equal(await stranka.locator('#osa-cislo').textContent(), `krok ${stav.step} z ${stav.steps}`);

    // A finger: touch events through the browser's input, as a touch screen sends them.
    const cdp = await stranka.context().newCDPSession(stranka);
    const dotek = (type, b) => cdp.send('Input.dispatchTouchEvent',
                                        { type, touchPoints: type === 'touchEnd' ? [] : [{ x: b.x, y: b.y }] });
    const prst = await mistoPosuvniku(stranka, k / n), ctvrt = await mistoPosuvniku(stranka, 0.25);
    await dotek('touchStart', prst);
    for (let i = 1; i <= 10; i++) await dotek('touchMove', { x: prst.x + (ctvrt.x - prst.x) * i / 10, y: prst.y });
    await dotek('touchEnd', ctvrt);
    await cdp.detach();
    await dokud(stranka, (a) => Number(document.getElementById('osa').dataset.krok) !== a &&
                Number(document.getElementById('osa').dataset.krok) === Number(document.getElementById('osa-posuvnik').value),
                k, 'the state of the slider moved by a finger');
    k = await krok(stranka);
    assert.ok(Math.abs(k / n - 0.25) < 0.03, `about a quarter: ${k} of ${n}`);
    await stejnyObrazJakoLab(stranka, 'pruniky.txt', 'zbuf', String(k), 'dragged by a finger');
    await stranka.context().close();
  });

  it('jumps to the step that decided the explained pixel, in zbuf and vid2, and says a state in words', async () => {
    const stranka = await novaStranka();
    await stranka.locator('#ctecka').check();
    await stranka.locator('#konzole').click();
    for (const [k, alg] of [['z', 'zbuf'], ['v', 'vid2']]) {
      await nakresli(stranka, 'prekryv.txt', k);
      const r = await stranka.locator('#platno').boundingBox();
      for (const [x, y] of [[320, 240], [100, 60]]) {
        // The pixel under the click, as the page explained it (the click lands on a
        // whole CSS pixel of the scaled picture).
        const pred = await stranka.locator('#vyklad').getAttribute('data-pixel');
        await stranka.mouse.click(r.x + (x + 0.5) * r.width / 640, r.y + (y + 0.5) * r.height / 480);
        const [j, i] = (await dokud(stranka, (p) => document.getElementById('vyklad').dataset.pixel !== p &&
                                    document.getElementById('vyklad').dataset.pixel, pred, `the pixel ${x},${y} explained`))
          .split(',').map(Number);
        assert.ok(Math.abs(j - x) <= 1 && Math.abs(i - y) <= 1, `${j},${i} clicked`);
        await stranka.locator('#osa-rozhodujici').click();
        const s = await krok(stranka);
        // The lab's state at that step: the step about to happen is the decisive one.
        const { stav } = labReplay('prekryv.txt', alg, String(s));
        if (alg === 'zbuf') {
          assert.deepEqual([stav.event.kind, stav.event.written, stav.event.cell, stav.row], ['cell', true, j, i],
                           `zbuf's last overwrite of cell ${j} in row ${i}`);
        } else {
          assert.deepEqual([stav.event.kind, stav.event.nearer, stav.pixel], ['depth', true, [j, i]],
                           `vid2's depth test that took pixel ${j},${i}`);
        }
        // ... and the last one: after it, that cell or pixel is never taken again.
        const pixel = labReplay('prekryv.txt', alg, `pixel:${j},${i}`).stav;
        assert.ok(pixel.step > s, 'before the pixel is put');
        const slova = await stranka.locator('#stav-slovy').textContent();
        assert.match(slova, new RegExp(`^Rozhodující krok bodu ${j}, ${i}\\. Krok ${s} z `), slova);
      }
      // A step by hand is said too.
      await stranka.locator('#osa-vpred').click();
      assert.match(await stranka.locator('#stav-slovy').textContent(), new RegExp(`^Krok ${(await krok(stranka))} z \\d+, řádek`));
      await stranka.keyboard.press('Escape');
      await dokud(stranka, () => document.getElementById('grafika').hidden, undefined, 'the picture closed');
    }
    // The background: no polygon decided it, and the page says so.
    await nakresli(stranka, 'prekryv.txt', 'z');
    const r = await stranka.locator('#platno').boundingBox();
    await stranka.mouse.click(r.x + 2.5 * r.width / 640, r.y + 470.5 * r.height / 480);
    await dokud(stranka, () => document.getElementById('vyklad').dataset.pixel, undefined, 'the pixel explained');
    const pred = await krok(stranka);
    await stranka.locator('#osa-rozhodujici').click();
    assert.equal(await krok(stranka), pred, 'no jump');
    assert.match(await stranka.locator('#stav-slovy').textContent(), /nerozhodl žádný mnohoúhelník/);
    await stranka.context().close();
  });

  it('opens a link at its state, pixel-equal to the lab, and a copied link opens again where it was', async () => {
    const stranka = await novaStranka({}, '#scene=prekryv.txt&alg=zbuf&at=row:200');
    await pripraveno(stranka);
    assert.equal(await krok(stranka), labReplay('prekryv.txt', 'zbuf', 'row:200').stav.step);
    await stejnyObrazJakoLab(stranka, 'prekryv.txt', 'zbuf', 'row:200', 'the link');
    await stranka.context().close();

    // A position the run has not: the picture at its end, and the lab's message with
    // the range in the header.
    const mimo = await novaStranka({}, '#scene=prekryv.txt&alg=zbuf&at=row:999');
    await pripraveno(mimo);
    await dokud(mimo, () => /row:999/.test(document.getElementById('zprava').textContent), undefined, 'the message');
    assert.match(await mimo.locator('#zprava').textContent(), /^Odkaz nelze otevřít: .*row:999.*row:0\.\.478/);
    assert.equal(await krok(mimo), labReplay('prekryv.txt', 'zbuf', 'end').stav.step);
    await mimo.context().close();

    // Every part: English, vid2, the work map, a pixel explained, a row plotted.
    const en = await novaStranka({}, '#scene=pruniky.txt&alg=vid2&view=work&pixel=100,60&row=120&at=pixel:300,200&lang=en');
    await pripraveno(en);
    assert.equal(await en.evaluate(() => document.documentElement.lang), 'en');
    assert.equal(await krok(en), labReplay('pruniky.txt', 'vid2', 'pixel:300,200').stav.step);
    await stejnyObrazJakoLab(en, 'pruniky.txt', 'vid2', 'pixel:300,200', 'the English link');
    assert.ok(await en.locator('#mapa').isVisible(), 'the work map shown');
    assert.equal(await en.locator('#vyklad').getAttribute('data-pixel'), '100,60');
    await dokud(en, () => document.getElementById('vyklad-radek').dataset.radek === '120', undefined, 'the row plotted');
    assert.equal(await en.locator('#osa-cislo').textContent(), `step ${await krok(en)} of ${labReplay('pruniky.txt', 'vid2', 'end').stav.step}`);
    await en.context().close();

    // A scene of the user's own, stepped a few rows in: its link carries its text.
    const kontext = await prohlizec.newContext({ viewport: { width: 1366, height: 768 } });
    await kontext.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(adresa).origin });
    const moje = await kontext.newPage();
    await moje.goto(adresa);
    await cekejNaText(moje, MENU);
    const text = readFileSync(path.join(SCENY, 'patnact.txt'));
    await moje.setInputFiles('#soubor', { name: 'moje.txt', mimeType: 'text/plain', buffer: text });
    // The upload is stored first (IndexedDB) and only then typed into the program, with
    // its message: until that message the menu seen is the one from before the upload.
    await dokud(moje, () => document.getElementById('zprava').textContent.includes('moje.txt'), undefined,
                'the upload named');
    await dokud(moje, () => window.kreslostroj.udalost === 'menu' && window.kreslostroj.vKlidu(), undefined, 'the menu');
    await moje.keyboard.type('v');
    await pripraveno(moje);
    for (let i = 0; i < 3; i++) await moje.locator('#osa-predchozi').click();
    await moje.locator('#osa-zpet').click();
    await moje.locator('#vyklad [data-co="hloubka"]').click();
    await moje.locator('#osa-odkaz').click();
    await dokud(moje, () => /schránce/.test(document.getElementById('zprava').textContent), undefined, 'the link copied');
    const odkaz = await moje.evaluate(() => navigator.clipboard.readText());
    assert.match(odkaz, /#scene=[A-Za-z0-9_-]+&alg=vid2&form=lecture&view=depth&at=\d+&lang=cs$/, odkaz);
    const tam = await krok(moje);
    const obraz = await moje.evaluate(() => {
      const p = document.getElementById('platno');
      return Array.from(p.getContext('2d').getImageData(0, 0, p.width, p.height).data.filter((_, k) => k % 4 === 0));
    });
    await kontext.close();

    assert.ok(odkaz.startsWith(adresa), odkaz);
    const znovu = await novaStranka({}, odkaz.slice(adresa.length));
    await pripraveno(znovu);
    assert.equal(await krok(znovu), tam, 'the same step');
    assert.ok(await znovu.locator('#mapa').isVisible(), 'the depth map again');
    const obraz2 = await znovu.evaluate(() => {
      const p = document.getElementById('platno');
      return Array.from(p.getContext('2d').getImageData(0, 0, p.width, p.height).data.filter((_, k) => k % 4 === 0));
    });
    assert.deepEqual(obraz2, obraz, 'the same picture');
    assert.equal(await znovu.locator('#vyklad').getAttribute('data-scena'), 'odkaz.txt');
    assert.equal(await znovu.locator('#nahrane [data-scena]').count(), 0, 'a link\'s scene is not kept as an upload');
    await znovu.context().close();
  });

  it('names its controls in both languages and reaches them by Tab', async () => {
    const stranka = await novaStranka();
    const NAZVY = {
      cs: ['Předchozí řádek', 'O krok zpět', 'Přehrát', 'O krok dál', 'Další řádek', 'Rychlost přehrávání',
           'Průběh kresby', 'Skočit na rozhodující krok vyloženého bodu', 'Kopírovat odkaz na tento stav'],
      en: ['Previous row', 'One step back', 'Play', 'One step on', 'Next row', 'Playing speed',
           'Progress of the drawing', 'Jump to the decisive step of the explained pixel', 'Copy the link to this state'],
    };
    for (const jazyk of ['cs', 'en']) {
      if (jazyk === 'en') {
        await stranka.locator('#jazyk').selectOption('en');
        await cekejNaText(stranka, '<K> - end the program');
        await stranka.locator('#konzole').click();
        await stranka.keyboard.type('sprekryv.txt\r');
        await dokud(stranka, () => window.kreslostroj.udalost === 'menu' && window.kreslostroj.vKlidu(), undefined, 'the menu');
        await stranka.keyboard.type('z');
        await pripraveno(stranka);
      } else {
        await nakresli(stranka, 'prekryv.txt', 'z');
      }
      const skupina = stranka.getByRole('group', { name: jazyk === 'cs' ? 'Časová osa kresby' : 'Timeline of the drawing' });
      for (const jmeno of NAZVY[jazyk]) {
        assert.equal(await skupina.getByRole(/Rychlost|speed/.test(jmeno) ? 'combobox' : /Průběh|Progress/.test(jmeno) ? 'slider' : 'button',
                                             { name: jmeno, exact: true }).count(), 1, `"${jmeno}" in the timeline`);
      }
    }
    // By keyboard: F6 to the picture, Tab on to the timeline's controls (those that can
    // act: at the end nothing follows, no pixel is explained yet).
    await stranka.keyboard.press('F6');
    const cesta = [];
    for (let i = 0; i < 6; i++) {
      await stranka.keyboard.press('Tab');
      cesta.push(await stranka.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(cesta, ['osa-predchozi', 'osa-zpet', 'osa-hraj', 'osa-rychlost', 'osa-posuvnik', 'osa-odkaz']);
    await stranka.keyboard.press('Shift+Tab');
    await stranka.keyboard.press('PageUp');
    assert.equal(await krok(stranka), labReplay('prekryv.txt', 'zbuf', 'row:478').stav.step, 'Page Up on the slider: a row');
    await stranka.context().close();
  });
});
