// The exercise mode in headless Chromium, by real taps and keys: a link the lab makes
// opens it, every question is answered (some right, some wrong) by tapping the
// polygon in its list, the cells of the row or the fields and typing, the verdict and
// the feedback come with the replay at the step the feedback names, and the result
// code read off the page decodes in the lab (exercise result, with the sheet exercise
// make writes for the same assignment and seed) to the same answers and score. Once
// by keyboard alone, in Czech; the page's sheet byte for byte the lab's; a link that
// cannot be opened says why; the mode fits the screens the page is used on.
//
// Environment: KRESLO_SITE (the assembled site), KRESLO_LAB (the native lab tool),
// KRESLO_SCENY (the sample scenes), KRESLO_CHROMIUM (the browser; else chromium on
// PATH). KRESLO_SCREENSHOTS=1 writes docs/web-cviceni.png (a wrong answer's feedback).
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { deflateRawSync } from 'node:zlib';
import { dokud, koren, LAB, sadaSeStrankou, SCENY, SITE } from './prohlizec.mjs';

const docasna = mkdtempSync(path.join(tmpdir(), 'kreslo-cviceni-'));
const SNIMKY = process.env.KRESLO_SCREENSHOTS === '1' ? path.join(koren, 'docs') : null;

let prohlizec, adresa;
let snimek = false;   // the screenshot taken

const lab = (...argumenty) => execFileSync(LAB, argumenty, {
  encoding: 'utf8', env: { ...process.env, KRESLOSTROJ_SCENES: SCENY },
});

// Every question type once, on a sample and a generated scene; its language left to
// the link.
const KRATKE = path.join(docasna, 'kratke.txt');
writeFileSync(KRATKE, '# Every question type once\nscene: prekryv.txt\n' +
  'scene: generate polygons=4 vertices=4 seed=3 overlap=stack\n' +
  'questions: visible, depth, covering, span, overwritten, less-work, order\n' +
  'algorithms: zbuf, vid2\nsize: 160x120\nseed: 11\n');

// The lab's link, sheet and key for an assignment (jazyk: the run's --lang).
function odLabu(zadani, jazyk, seed) {
  const s = seed === undefined ? [] : ['--seed', String(seed)];
  const list = path.join(docasna, 'sheet.json'), klic = path.join(docasna, 'key.json');
  const odkaz = lab('--lang', jazyk, 'exercise', 'link', zadani, '--page', adresa, ...s).trim();
  lab('--lang', jazyk, 'exercise', 'make', zadani, ...s, '-o', list, '--key', klic);
  return { odkaz, list, listText: readFileSync(list, 'utf8'), klic: JSON.parse(readFileSync(klic, 'utf8')).answers };
}

async function otevri(odkaz, { dotyk = false, viewport = { width: 1366, height: 768 }, dpr = 1 } = {}) {
  const kontext = await prohlizec.newContext({ viewport, deviceScaleFactor: dpr, hasTouch: dotyk, isMobile: dotyk });
  const stranka = await kontext.newPage();
  const chyby = [];
  stranka.on('pageerror', (e) => chyby.push(String(e)));
  stranka.chyby = chyby;
  await stranka.goto(odkaz);
  await dokud(stranka, () => window.kreslostroj.cviceni && (window.kreslostroj.cviceni.chyba ||
    (document.querySelector('#cv-odpoved input, #cv-radek') && !document.getElementById('cv-formular').hidden)),
  undefined, 'the first question', 30000);
  return stranka;
}

const sheet = async (stranka) => JSON.parse(await stranka.evaluate(() => window.kreslostroj.cviceni.list));
const otazkaNaStrance = (stranka) => stranka.evaluate(() => window.kreslostroj.cviceni.otazka);

// A wrong answer of the key's form: another polygon, another count or depth, another
// span, the other algorithm, the other order.
function spatne(q, v) {
  switch (q.type) {
  case 'visible': return v === 0 ? 1 : 0;
  case 'depth': return v + 10;
  case 'covering': case 'overwritten': return v + 1;
  case 'span': return v === 'none' ? [2, 9] : [v[0], v[1] === v[0] ? v[1] + 2 : v[1] - 1];
  case 'less-work': return { algorithm: v.algorithm === q.algorithm ? q.versus : q.algorithm, factor: v.factor };
  case 'order': return v === 'split' ? q.polygons[0] : 'split';
  default: throw new Error(q.type);
  }
}

// ------------------------------------------------------ by taps or clicks ----

const klepniNa = (stranka, dotyk, x, y) => (dotyk ? stranka.touchscreen.tap(x, y) : stranka.mouse.click(x, y));

// The answer v given by taps (a touch screen) or clicks, and numbers typed.
async function odpovezKlepnutim(stranka, q, v, dotyk, chybaPrstu = 0) {
  const klepni = (l) => (dotyk ? l.tap() : l.click());
  const napis = async (sel, text) => { await klepni(stranka.locator(sel)); await stranka.keyboard.type(text); };
  const volba = (hodnota) => klepni(stranka.locator(`#cv-odpoved label:has(input[value='${hodnota}'])`));
  if (q.type === 'visible') await volba(String(v));
  else if (q.type === 'order') await volba(v === 'split' ? '"split"' : String(v));
  else if (q.type === 'less-work') {
    await volba(v.algorithm);
    await napis('#cv-cislo', String(v.factor));
  } else if (q.type === 'span') {
    // The strip does not copy the drawing's row, which would show the span of a
    // polygon in front: its cells are greys alone.
    assert.ok(await stranka.evaluate(() => {
      const c = document.querySelector('#cv-radek canvas');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      for (let o = 0; o < d.length; o += 4) if (d[o] !== d[o + 1] || d[o] !== d[o + 2]) return false;
      return true;
    }), `question ${q.id}: the row strip in greys`);
    if (v === 'none') await klepni(stranka.locator("label[for='cv-bez']"));
    else {
      // Each cell tapped where the strip shows it, missed by chybaPrstu CSS pixels (a
      // finger's error); where the strip's cells are too narrow for that, the tap
      // brings the magnified window there, and the cell is tapped in the window, found
      // by the range its caption reads.
      const w = q.size[0];
      for (const j of v) {
        const pas = await stranka.locator('#cv-radek').boundingBox();
        const x = Math.min(pas.x + pas.width - 1, pas.x + (j + 0.5) * pas.width / w + chybaPrstu);
        await klepniNa(stranka, dotyk, x, pas.y + pas.height / 2);
        if (!await stranka.locator('#cv-lupa').isVisible()) continue;
        const [od, po] = (await stranka.locator('#cv-lupa-popis').textContent()).match(/(\d+)–(\d+)/).slice(1).map(Number);
        assert.ok(od <= j && j <= po, `cell ${j} in the window ${od}–${po}`);
        const lupa = await stranka.locator('#cv-lupa').boundingBox();
        const sirka = lupa.width / (po - od + 1);
        assert.ok(sirka >= 12, `the window's cells ${sirka} CSS pixels wide`);
        await klepniNa(stranka, dotyk, lupa.x + (j - od + 0.5) * sirka, lupa.y + lupa.height / 2);
      }
      assert.deepEqual(await stranka.evaluate(() => [document.getElementById('cv-prvni').value,
                                                      document.getElementById('cv-posledni').value]),
                       v.map(String), 'the cells tapped');
      assert.match(await stranka.locator('#cv-radek-hlaseni').textContent(), new RegExp(`${v[0]}\\D+${v[1]}`),
                   'the cells picked said');
    }
  } else {
    await napis('#cv-cislo', String(v));
  }
  // Until the answer the picture is the printed sheet's: for the questions a drawing
  // would answer, the outlines alone (no drawing in it); the drawing comes after.
  const predloha = await stranka.evaluate(() => ({
    videt: !document.getElementById('cv-predloha').hidden && document.getElementById('cv-ramecek').hidden,
    kresba: document.querySelectorAll('#cv-predloha svg image').length,
  }));
  assert.ok(predloha.videt, `question ${q.id}: the sheet's picture shown, not the drawing`);
  assert.equal(predloha.kresba, ['visible', 'order', 'span'].includes(q.type) ? 0 : 1, `question ${q.id} (${q.type}): drawings`);
  await klepni(stranka.locator('#cv-zkontroluj'));
  await dokud(stranka, () => !document.getElementById('cv-ramecek').hidden, undefined, 'the drawing after the answer');
}

// ---------------------------------------------------------- by keyboard ----

// The answer v given by keys alone: the focus is on the question's first control.
async function odpovezKlavesami(stranka, q, v) {
  const k = stranka.keyboard;
  const zamereno = () => stranka.evaluate(() => document.activeElement.id || document.activeElement.value);
  // In a radio group the arrows move the choice; Enter sends the form.
  const volba = async (hodnota) => {
    const hodnoty = await stranka.evaluate(() => [...document.querySelectorAll('#cv-odpoved input[type=radio]')].map((r) => r.value));
    const cil = hodnoty.indexOf(hodnota);
    assert.ok(cil >= 0, `${hodnota} among ${hodnoty}`);
    await k.press('Space');
    for (let n = 0; n < cil; n++) await k.press('ArrowDown');
  };
  if (q.type === 'visible') await volba(String(v));
  else if (q.type === 'order') await volba(v === 'split' ? '"split"' : String(v));
  else if (q.type === 'less-work') {
    await volba(v.algorithm);
    await k.press('Tab');
    assert.equal(await zamereno(), 'cv-cislo');
    await k.type(String(v.factor));
  } else if (q.type === 'span') {
    assert.equal(await zamereno(), 'cv-radek');
    if (v === 'none') {
      for (let n = 0; n < 3; n++) await k.press('Tab');
      assert.equal(await zamereno(), 'cv-bez');
      await k.press('Space');
    } else {
      // The cursor starts in the middle: Home, then the arrows (by ten with Shift).
      let kurzor = 0;
      await k.press('Home');
      for (const j of v) {
        while (j - kurzor >= 10) { await k.press('Shift+ArrowRight'); kurzor += 10; }
        while (j > kurzor) { await k.press('ArrowRight'); kurzor++; }
        while (j < kurzor) { await k.press('ArrowLeft'); kurzor--; }
        await k.press('Enter');
      }
    }
    // On to the check: past the fields and the box.
    while (await zamereno() !== 'cv-zkontroluj') await k.press('Tab');
    await k.press('Enter');
    return;
  } else {
    assert.equal(await zamereno(), 'cv-cislo');
    await k.type(String(v).replace('.', ','));   // a decimal comma, as Czech writes it
  }
  await k.press('Enter');
}

// ------------------------------------------------------------- the run ----

// Answers every question (wrong where spatneI(i)), checking each verdict and its
// feedback and the replay's jump; then the next question by a tap, a click or Enter.
// The answers given, in the key's form.
async function projdi(stranka, klic, { spatneI, zpusob, jazyk }) {
  const l = await sheet(stranka);
  const dane = [];
  for (let i = 0; i < l.questions.length; i++) {
    const q = l.questions[i];
    assert.equal(await otazkaNaStrance(stranka), i);
    assert.equal(await stranka.locator('#cv-nadpis').textContent(),
                 jazyk === 'cs' ? `Cvičení: otázka ${i + 1} z ${l.questions.length}` : `Exercise: question ${i + 1} of ${l.questions.length}`);
    const v = spatneI(i) ? spatne(q, klic[i].value) : klic[i].value;
    dane.push(v);
    if (zpusob === 'klavesy') await odpovezKlavesami(stranka, q, v);
    else await odpovezKlepnutim(stranka, q, v, zpusob === 'dotyk');
    await dokud(stranka, (n) => window.kreslostroj.cviceni.verdikty.length === n, i + 1, `the verdict on question ${i + 1}`);
    const verdikt = await stranka.evaluate(() => window.kreslostroj.cviceni.verdikty.at(-1));
    const text = await stranka.locator('#cv-verdikt').textContent();
    assert.equal(verdikt.right, !spatneI(i), `question ${i + 1} (${q.type}): ${text} ${verdikt.feedback}`);
    assert.match(text, verdikt.right ? (jazyk === 'cs' ? /^Správně/ : /^Right/) : (jazyk === 'cs' ? /^Špatně/ : /^Wrong/));
    assert.equal(await stranka.locator('#cv-verdikt').getAttribute('role'), 'status');
    if (!verdikt.right) {
      // The feedback names a polygon or a cell, and (where it has one) the step.
      const zpetna = await stranka.locator('#cv-zpetna').textContent();
      assert.equal(zpetna, verdikt.feedback);
      assert.match(zpetna, jazyk === 'cs' ? /polygon|bunk|mnohouheln/ : /polygon|cell/);
      if (verdikt.step !== null) {
        assert.match(zpetna, new RegExp(`${verdikt.step}\\)`));
        await dokud(stranka, (k) => document.getElementById('cv-osa-posuvnik').value === String(k), verdikt.step,
                    'the replay at the decisive step');
        assert.ok(await stranka.locator('#cv-osa').isVisible(), 'the replay shown');
        assert.match(await stranka.locator('#cv-osa-cislo').textContent(), new RegExp(`^(krok|step) ${verdikt.step} `));
        assert.match(text, new RegExp(`${verdikt.step}`));
        if (SNIMKY && !snimek) {
          snimek = true;
          await stranka.screenshot({ path: path.join(SNIMKY, 'web-cviceni.png') });
        }
      }
    }
    // The answer stays as it was given: its controls are done with.
    assert.ok(await stranka.locator('#cv-zkontroluj').isDisabled());
    assert.equal(await stranka.evaluate(() => document.activeElement.id), 'cv-dalsi');
    if (zpusob === 'klavesy') await stranka.keyboard.press('Enter');
    else if (zpusob === 'dotyk') await stranka.locator('#cv-dalsi').tap();
    else await stranka.locator('#cv-dalsi').click();
    if (i + 1 < l.questions.length) {
      await dokud(stranka, (n) => window.kreslostroj.cviceni.otazka === n &&
        document.getElementById('cv-odpoved').contains(document.activeElement), i + 1, `question ${i + 2}`);
    }
  }
  await dokud(stranka, () => window.kreslostroj.cviceni.kod, undefined, 'the result code');
  return dane;
}

// What exercise result prints for the code: each answer (the key's form) with its
// verdict, and the score.
function vysledekLabu(list, kod, jazyk) {
  const text = lab('--lang', jazyk, 'exercise', 'result', list, kod);
  const radky = text.trim().split('\n');
  const skore = radky.pop().match(/(\d+) (of|z) (\d+)/);
  const odpovedi = radky.map((r) => {
    const m = r.match(/: (.*) \((right|wrong|spravne|spatne)\)$/);
    return { hodnota: JSON.parse(m[1]), spravne: m[2] === 'right' || m[2] === 'spravne' };
  });
  return { odpovedi, skore: Number(skore[1]), z: Number(skore[3]) };
}

// Values of the key's form equal, numbers within rounding.
function stejne(a, b) {
  if (typeof a === 'number' && typeof b === 'number') return Math.abs(a - b) <= 1e-6 * Math.max(1, Math.abs(a));
  if (Array.isArray(a) && Array.isArray(b)) return a.length === b.length && a.every((x, k) => stejne(x, b[k]));
  if (a && b && typeof a === 'object' && typeof b === 'object') {
    return stejne(a.algorithm, b.algorithm) && stejne(a.factor, b.factor);
  }
  return a === b;
}

async function overKod(stranka, od, dane, spatneI, jazyk) {
  const kod = (await stranka.locator('#cv-kod').textContent()).trim();
  assert.match(kod, /^[0-9A-Z]{4}(-[0-9A-Z]{1,4})+$/);
  const skore = await stranka.locator('#cv-skore').textContent();
  const r = vysledekLabu(od.list, kod, jazyk);
  assert.equal(r.z, dane.length);
  assert.equal(r.skore, dane.filter((_, i) => !spatneI(i)).length);
  assert.ok(skore.includes(`${r.skore} `), skore);
  for (const [i, o] of r.odpovedi.entries()) {
    assert.ok(stejne(o.hodnota, dane[i]), `answer ${i + 1}: the lab reads ${JSON.stringify(o.hodnota)}, given ${JSON.stringify(dane[i])}`);
    assert.equal(o.spravne, !spatneI(i), `answer ${i + 1}`);
  }
  return kod;
}

sadaSeStrankou(koren, SITE, (a, p) => { adresa = a; prohlizec = p; });

describe('exercise mode', () => {
  it('a link the lab makes for exercises/mixed.txt, answered by taps, decodes in the lab to the same answers', async () => {
    const od = odLabu(path.join(koren, 'exercises', 'mixed.txt'), 'en');
    assert.match(od.odkaz, /#exercise=[\w-]+&seed=7&lang=en$/);
    const stranka = await otevri(od.odkaz, { dotyk: true, viewport: { width: 1024, height: 768 }, dpr: 2 });
    // The sheet the page asks is the one exercise make writes.
    assert.equal(await stranka.evaluate(() => window.kreslostroj.cviceni.list), od.listText);
    assert.equal(await stranka.evaluate(() => document.documentElement.lang), 'en');
    // Named for a screen reader: the picture with what it marks, the polygons by their
    // colours, the question read with its controls.
    const q = (await sheet(stranka)).questions[0];
    assert.equal(q.type, 'visible');
    // Until the answer the picture is the printed sheet's, named by its caption.
    assert.ok(await stranka.getByRole('img', { name: `The polygons' outlines at ${q.size.join('x')}, numbered, in their ` +
                                                    'colours. (Not the drawing: its colours would give the answer away.) ' +
                                                    `Pixel ${q.pixel.join(',')} is marked by the cross.` }).isVisible());
    assert.ok(await stranka.getByRole('radio', { name: 'polygon 1, blue' }).isVisible());
    assert.ok(await stranka.getByRole('radio', { name: 'none (0)' }).isVisible());
    assert.match(await stranka.getByRole('group', { name: 'Polygon' }).getAttribute('aria-describedby'), /cv-otazka/);
    const spatneI = (i) => i % 3 === 1;
    const dane = await projdi(stranka, od.klic, { spatneI, zpusob: 'dotyk', jazyk: 'en' });
    await overKod(stranka, od, dane, spatneI, 'en');
    assert.deepEqual(stranka.chyby, []);
    await stranka.context().close();
  });

  it('by keyboard alone, in Czech, every question type, its Tab kept in the exercise', async () => {
    const od = odLabu(KRATKE, 'cs');
    assert.match(od.odkaz, /&seed=11&lang=cs$/);
    const stranka = await otevri(od.odkaz);
    assert.equal(await stranka.evaluate(() => window.kreslostroj.cviceni.list), od.listText);
    assert.equal(await stranka.evaluate(() => document.documentElement.lang), 'cs');
    // Tab goes round the exercise's own controls, never to the page under it.
    for (let n = 0; n < 12; n++) {
      await stranka.keyboard.press('Tab');
      assert.ok(await stranka.evaluate(() => document.getElementById('cviceni').contains(document.activeElement)),
                `Tab ${n + 1} stays in the exercise`);
    }
    // F6 too: the exercise is the only part while it is open.
    await stranka.keyboard.press('F6');
    assert.ok(await stranka.evaluate(() => document.getElementById('cviceni').contains(document.activeElement)), 'F6');
    while (!await stranka.evaluate(() => document.getElementById('cv-odpoved').contains(document.activeElement))) {
      await stranka.keyboard.press('Tab');
    }
    const spatneI = (i) => i % 2 === 0;
    const dane = await projdi(stranka, od.klic, { spatneI, zpusob: 'klavesy', jazyk: 'cs' });
    assert.equal(await stranka.locator('#cv-nadpis').textContent(), 'Cvičení: výsledek');
    await overKod(stranka, od, dane, spatneI, 'cs');
    // Closed, the program's console has the keys again.
    assert.equal(await stranka.evaluate(() => document.activeElement.id), 'cv-kopirovat');
    await stranka.keyboard.press('Tab');
    await stranka.keyboard.press('Tab');
    assert.equal(await stranka.evaluate(() => document.activeElement.id), 'cv-zavrit');
    await stranka.keyboard.press('Enter');
    assert.ok(await stranka.locator('#cviceni').isHidden());
    assert.ok(await stranka.evaluate(() => document.activeElement === window.kreslostroj.term.textarea));
    assert.deepEqual(stranka.chyby, []);
    await stranka.context().close();
  });

  it('another seed, answered by the mouse, all right', async () => {
    const od = odLabu(KRATKE, 'en', 4);
    const stranka = await otevri(od.odkaz);
    assert.equal(await stranka.evaluate(() => window.kreslostroj.cviceni.list), od.listText);
    const zadne = () => false;
    const dane = await projdi(stranka, od.klic, { spatneI: zadne, zpusob: 'mys', jazyk: 'en' });
    await overKod(stranka, od, dane, zadne, 'en');
    await stranka.context().close();
  });

  // A row of 640 cells on a phone: half a CSS pixel a cell on the strip, which no
  // finger hits; the magnified window makes each tap land on the cell meant.
  it('on a phone either way, the cells of a span tapped through the magnified row are the cells meant', async () => {
    const zadani = path.join(docasna, 'rozpeti.txt');
    writeFileSync(zadani, 'scenes: prekryv.txt pruniky.txt\nquestions: span 3\nsize: 640x480\nseed: 5\n');
    const od = odLabu(zadani, 'en');
    assert.ok(od.klic.some((k) => Array.isArray(k.value)), 'some span to tap');
    for (const viewport of [{ width: 390, height: 844 }, { width: 844, height: 390 }]) {
      const stranka = await otevri(od.odkaz, { dotyk: true, viewport, dpr: 3 });
      const l = await sheet(stranka);
      for (const [i, q] of l.questions.entries()) {
        const pas = await stranka.locator('#cv-radek').boundingBox();
        assert.ok(pas.width / q.size[0] < 1, `${viewport.width}x${viewport.height}: ${pas.width} CSS pixels for the row`);
        await odpovezKlepnutim(stranka, q, od.klic[i].value, true, 5);
        await dokud(stranka, (n) => window.kreslostroj.cviceni.verdikty.length === n, i + 1, `the verdict on question ${i + 1}`);
        const v = await stranka.evaluate(() => window.kreslostroj.cviceni.verdikty.at(-1));
        assert.ok(v.right, `${viewport.width}x${viewport.height}, question ${i + 1}: ${JSON.stringify(v.answer)}, ${v.feedback}`);
        await stranka.locator('#cv-dalsi').tap();
        if (i + 1 < l.questions.length) {
          await dokud(stranka, (n) => window.kreslostroj.cviceni.otazka === n && document.getElementById('cv-radek'),
                      i + 1, `question ${i + 2}`);
        }
      }
      await dokud(stranka, () => window.kreslostroj.cviceni.kod, undefined, 'the result code');
      assert.deepEqual(stranka.chyby, []);
      await stranka.context().close();
    }
  });

  it('a link followed in the tab that shows the page opens there, the program not started again', async () => {
    const od = odLabu(KRATKE, 'en'), jiny = odLabu(KRATKE, 'en', 4);
    const kontext = await prohlizec.newContext({ viewport: { width: 1366, height: 768 } });
    const stranka = await kontext.newPage();
    const chyby = [];
    stranka.on('pageerror', (e) => chyby.push(String(e)));
    await stranka.goto(`${adresa}#lang=en`);
    await dokud(stranka, () => window.kreslostroj.udalost === 'menu' && window.kreslostroj.vKlidu(), undefined, 'the menu');
    // A mark of this document and this run of the program: a reload would lose it.
    await stranka.evaluate(() => { window.tentyzBeh = window.kreslostroj.term; });
    const tentyz = () => stranka.evaluate(() => window.tentyzBeh === window.kreslostroj.term && window.kreslostroj.bezi);
    const otazka = (sheetText) => dokud(stranka, (t) => window.kreslostroj.cviceni?.list === t &&
      document.getElementById('cv-odpoved').contains(document.activeElement), sheetText, 'the first question');

    await stranka.goto(od.odkaz);
    await otazka(od.listText);
    const q = JSON.parse(od.listText).questions[0];
    await odpovezKlepnutim(stranka, q, od.klic[0].value, false);
    await dokud(stranka, () => window.kreslostroj.cviceni.verdikty.length === 1, undefined, 'the verdict');

    // Another exercise's link with an answer given: asked first. Cancelled, the
    // exercise and its answer stay, and so does its address.
    const dotaz = stranka.locator('#cviceni dialog');
    await stranka.goto(jiny.odkaz);
    await dotaz.waitFor();
    assert.match(await dotaz.textContent(), /The 1 answers given here are lost/);
    await dotaz.getByRole('button', { name: 'Cancel' }).click();
    await dokud(stranka, (a) => location.href === a, od.odkaz, 'the address of the exercise shown');
    assert.equal(await stranka.evaluate(() => window.kreslostroj.cviceni.verdikty.length), 1);
    // Left: the other exercise's sheet, as the lab makes it for its seed.
    await stranka.goto(jiny.odkaz);
    await dotaz.getByRole('button', { name: 'Leave it' }).click();
    await otazka(jiny.listText);
    // No answer given there: the next link is opened without a question.
    await stranka.goto(od.odkaz);
    await otazka(od.listText);
    assert.equal(await dotaz.count(), 0);

    // Closed, the address keeps no exercise; the same link followed again opens it.
    await stranka.locator('#cv-zavrit').click();
    assert.equal(await stranka.evaluate(() => location.hash), '');
    await stranka.goto(od.odkaz);
    await otazka(od.listText);

    // A state's link closes the exercise and opens the state in the program running;
    // another one while that picture is shown leaves it for the menu and opens its own.
    await stranka.goto(`${adresa}#scene=prekryv.txt&alg=zbuf`);
    await dokud(stranka, () => document.getElementById('cviceni').hidden && window.kreslostroj.udalost === 'kresba' &&
      /prekryv\.txt/.test(document.getElementById('hlaseni-obrazu').textContent), undefined, 'the first state');
    await stranka.goto(`${adresa}#scene=pruniky.txt&alg=vid2`);
    await dokud(stranka, () => window.kreslostroj.udalost === 'kresba' &&
      /pruniky\.txt/.test(document.getElementById('hlaseni-obrazu').textContent), undefined, 'the second state');
    assert.ok(await tentyz(), 'the same document and run of the program throughout');
    assert.deepEqual(chyby, []);
    await kontext.close();
  });

  it('a link that cannot be opened says why', async () => {
    const zadani = (text) => `${adresa}#exercise=${Buffer.from(text).toString('base64url')}&lang=en`;
    const pripady = [
      // Not deflated: the page cannot read it.
      [zadani('scene: prekryv.txt\nquestions: visible\n'), /cannot be opened/],
      // A mistake of the assignment: the lab's message naming its line.
      [odLabuText('scene: prekryv.txt\nquestions: colour 3\n'), /assignment:2: no question type 'colour'/],
      // A seed the lab never writes.
      [`${odLabuText('scene: prekryv.txt\nquestions: visible\n')}&seed=-3`, /the seed "-3" is no number/],
      // A scene the page does not have.
      [odLabuText('scene: nikde.txt\nquestions: visible\n'), /no scene file nikde\.txt/],
    ];
    for (const [odkaz, vzor] of pripady) {
      const stranka = await otevri(odkaz);
      assert.match(await stranka.locator('#cv-chyba').textContent(), vzor);
      assert.ok(await stranka.locator('#cv-chyba').isVisible());
      assert.equal(await stranka.evaluate(() => document.activeElement.id), 'cv-zavrit');
      await stranka.context().close();
    }
  });

  it('fits the screens the page is used on, its text at least 12 CSS pixels', async () => {
    const od = odLabu(path.join(koren, 'exercises', 'mixed.txt'), 'en');
    const ZARIZENI = [
      { width: 1366, height: 768, dpr: 1, dotyk: false },
      { width: 1024, height: 768, dpr: 2, dotyk: true },
      { width: 768, height: 1024, dpr: 2, dotyk: true },
      { width: 390, height: 844, dpr: 3, dotyk: true },
      { width: 844, height: 390, dpr: 3, dotyk: true },
    ];
    for (const z of ZARIZENI) {
      const stranka = await otevri(od.odkaz, { dotyk: z.dotyk, viewport: { width: z.width, height: z.height }, dpr: z.dpr });
      const jmeno = `${z.width}x${z.height}`;
      // Until the answer the sheet's picture, after it the drawing: the same size, on
      // the screen, nothing wider than it.
      const obrys = () => stranka.evaluate(() => {
        const p = document.querySelector('#cv-predloha:not([hidden]) svg, #cv-ramecek:not([hidden]) canvas');
        const r = p.getBoundingClientRect();
        return { co: p.tagName, r: [r.left, r.top, r.right, r.bottom], sirka: document.getElementById('cviceni').scrollWidth };
      });
      const predloha = await obrys();
      assert.equal(predloha.co, 'svg');
      assert.ok(predloha.r[0] >= 0 && predloha.r[1] >= 0 && predloha.r[2] <= z.width && predloha.sirka <= z.width,
                `${jmeno}: the sheet's picture at ${predloha.r}, the exercise ${predloha.sirka} wide`);
      // A wrong answer, so that the feedback and the replay are shown too.
      const l = await sheet(stranka);
      await odpovezKlepnutim(stranka, l.questions[0], spatne(l.questions[0], od.klic[0].value), z.dotyk);
      await dokud(stranka, () => window.kreslostroj.cviceni.verdikty.length === 1, undefined, 'the verdict');
      const mira = await stranka.evaluate(() => {
        const sekce = document.getElementById('cviceni');
        let nejmensi = Infinity;
        for (const e of sekce.querySelectorAll('*')) {
          if (!e.getClientRects().length || e.closest('[hidden], .skryte')) continue;
          if ([...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim())) {
            nejmensi = Math.min(nejmensi, parseFloat(getComputedStyle(e).fontSize));
          }
        }
        const p = document.getElementById('cv-platno').getBoundingClientRect();
        return { nejmensi, sirka: sekce.scrollWidth, platno: [p.left, p.right, p.width, p.height] };
      });
      const kresba = await obrys();
      assert.equal(kresba.co, 'CANVAS');
      // (the panel may have scrolled it up since: its left, right and height compared)
      const [a, b] = [kresba.r, predloha.r];
      assert.ok(Math.abs(a[0] - b[0]) <= 1 && Math.abs(a[2] - b[2]) <= 1 && Math.abs((a[3] - a[1]) - (b[3] - b[1])) <= 1,
                `${jmeno}: the drawing at ${a}, the sheet's picture at ${b}`);
      assert.ok(mira.nejmensi >= 12, `${jmeno}: text of ${mira.nejmensi} px`);
      assert.ok(mira.sirka <= z.width, `${jmeno}: ${mira.sirka} px wide`);
      assert.ok(mira.platno[0] >= 0 && mira.platno[1] <= z.width && mira.platno[2] >= 0.5 * Math.min(z.width, 320),
                `${jmeno}: the picture at ${mira.platno}`);
      // The state panel, tapped, shows its smallest text at 12 CSS pixels or more.
      const zvetsit = stranka.locator('#cv-zvetsit');
      await (z.dotyk ? zvetsit.tap() : zvetsit.click());
      const pismo = await stranka.evaluate(() => {
        const img = document.getElementById('cv-stav');
        return Number(img.dataset.pismo) * img.getBoundingClientRect().width / img.naturalWidth;
      });
      assert.ok(pismo >= 12 - 1e-6, `${jmeno}: the state panel's text at ${pismo} px`);
      for (const sel of ['#cv-dalsi', '#cv-zavrit']) assert.ok(await stranka.locator(sel).isVisible(), `${jmeno}: ${sel}`);
      await stranka.context().close();
    }
  });
});

// A link to an assignment the lab would not link (a mistake, a scene it lacks),
// packed as the lab packs one: what the page itself says of it is what is tested.
const odLabuText = (text) => `${adresa}#exercise=${deflateRawSync(Buffer.from(text)).toString('base64url')}&lang=en`;
