// The page's layout on the screens it is used on, in headless Chromium with each
// device's own pixel ratio and, where it has one, its touch screen: the picture as
// large as the screen allows beside or under the explanations, every text of a plot
// or a legend readable, the console readable on a phone held sideways with its cut
// messages reachable whole, and the row slider moved by the mouse.
//
// Environment: KRESLO_SITE (the assembled site), KRESLO_CHROMIUM (the browser; else
// chromium on PATH).
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { cekejNaText, dokud, koren, MENU, sadaSeStrankou, SITE } from './prohlizec.mjs';

// The screens: a desktop, a tablet either way, a phone either way.
const ZARIZENI = [
  { jmeno: 'desktop', width: 1366, height: 768, dpr: 1, dotyk: false },
  { jmeno: 'tablet sideways', width: 1024, height: 768, dpr: 2, dotyk: true },
  { jmeno: 'tablet upright', width: 768, height: 1024, dpr: 2, dotyk: true },
  { jmeno: 'phone upright', width: 390, height: 844, dpr: 3, dotyk: true },
  { jmeno: 'phone sideways', width: 844, height: 390, dpr: 3, dotyk: true },
];
// What the explanations need beside the picture (their width) or under it (their
// height), so that their buttons, the slider and a line of text fit.
const VYKLAD_VEDLE = 300, VYKLAD_POD = 180;
const NEJMENSI_PISMO = 12;

let prohlizec, adresa;

async function naZarizeni(z) {
  const kontext = await prohlizec.newContext({ viewport: { width: z.width, height: z.height },
                                               deviceScaleFactor: z.dpr, hasTouch: z.dotyk, isMobile: z.dotyk });
  const stranka = await kontext.newPage();
  stranka.on('pageerror', (e) => console.error('page error:', e));
  await stranka.goto(adresa);
  await cekejNaText(stranka, MENU);
  return stranka;
}

// A tap on a touch screen, a click elsewhere.
const stiskni = (z, l) => (z.dotyk ? l.tap() : l.click());
const box = (stranka, co) => stranka.locator(co).boundingBox();

// Loads pruniky.txt from the panel and draws it with Z (the key bar's on a touch
// screen), waiting until the explanations know the picture.
async function nakresli(stranka, z) {
  await stiskni(z, stranka.locator('#panel button.scena[data-scena="pruniky.txt"]'));
  await dokud(stranka, () => window.kreslostroj.vKlidu() && window.kreslostroj.udalost === 'menu',
              undefined, 'the menu after the load');
  const pred = await stranka.evaluate(() => window.kreslostroj.kreseb);
  if (z.dotyk) await stranka.locator('#klavesy button[data-klavesa="Z"]').tap();
  else await stranka.keyboard.type('z');
  await dokud(stranka, (n) => window.kreslostroj.kreseb > n, pred, 'a picture');
  await dokud(stranka, () => document.getElementById('vyklad').dataset.scena, undefined, 'the scene named');
}

// The slider's thumb at value v: Chromium's range input puts the thumb's centre
// half a thumb in from each end.
async function mistoPosuvniku(stranka, v) {
  const r = await box(stranka, '#radek');
  const max = Number(await stranka.locator('#radek').getAttribute('max'));
  const palec = r.height;   // the thumb is as wide as the input is high
  return { x: r.x + palec / 2 + (r.width - palec) * v / max, y: r.y + r.height / 2 };
}

// The size as shown of the smallest text of what a preview or the enlarged copy
// shows (an <img> of an SVG plot or a <canvas> of a legend), in CSS pixels. A plot:
// its smallest font-size times its scale; a legend in its pixel font: its letters'
// height (the first run of rows holding black) times its scale.
const pismoNaObrazovce = (l) => l.evaluate((e) => {
  const r = e.getBoundingClientRect();
  if (e instanceof HTMLImageElement) {
    const svg = decodeURIComponent(e.src.slice(e.src.indexOf(',') + 1));
    const velikosti = [...svg.matchAll(/font-size="([\d.]+)"/g)].map((m) => Number(m[1]));
    return Math.min(...velikosti) * r.width / e.naturalWidth;
  }
  const d = e.getContext('2d').getImageData(0, 0, e.width, e.height).data;
  const cerna = (y) => {
    for (let x = 0; x < e.width; x++) if (!d[4 * (y * e.width + x)] && !d[4 * (y * e.width + x) + 1] && !d[4 * (y * e.width + x) + 2]) return true;
    return false;
  };
  let y = 0;
  while (y < e.height && !cerna(y)) y++;
  const od = y;
  while (y < e.height && cerna(y)) y++;
  return (y - od) * r.height / e.height;
});

describe('the page on a desktop, tablets and phones', () => {
  sadaSeStrankou(koren, SITE, (a, p) => { adresa = a; prohlizec = p; });

  it('moves and focuses the row slider with the mouse', async () => {
    const z = ZARIZENI[0];
    const stranka = await naZarizeni(z);
    await nakresli(stranka, z);
    // Aimed at as soon as the picture is shown: the timeline's state panel above the
    // slider may come only later, and must not move the slider when it does.
    const pred = await box(stranka, '#radek');
    const od = await mistoPosuvniku(stranka, 240), kam = await mistoPosuvniku(stranka, 120);
    await stranka.mouse.move(od.x, od.y);
    await stranka.mouse.down();
    await stranka.mouse.move(kam.x, kam.y, { steps: 8 });
    await stranka.mouse.up();
    assert.equal(await stranka.evaluate(() => document.activeElement.id), 'radek', 'the slider has the focus');
    const v = Number(await stranka.locator('#radek').inputValue());
    assert.ok(Math.abs(v - 120) <= 3, `the slider moved to about 120: ${v}`);
    assert.equal(await stranka.locator('#radek-cislo').textContent(), String(v));
    await dokud(stranka, (r) => {
      const img = document.getElementById('vyklad-radek');
      return !img.hidden && decodeURIComponent(img.src).includes(`zbuf: radek ${r} (`);
    }, v, `the plot of row ${v}`);
    await dokud(stranka, () => document.getElementById('vyklad').dataset.prehravani === 'ano',
                undefined, 'the timeline ready', 30000);
    assert.deepEqual(await box(stranka, '#radek'), pred, 'the slider stays where it was when the state panel comes');
    // The arrow keys go on from there, and a letter still returns to the menu.
    await stranka.keyboard.press('ArrowRight');
    assert.equal(await stranka.locator('#radek').inputValue(), String(v + 1));
    await stranka.keyboard.type('x');
    await dokud(stranka, () => document.getElementById('grafika').hidden, undefined, 'the menu again');
    await stranka.context().close();
  });

  it('gives the picture the largest size the screen allows, beside or under the explanations', async () => {
    for (const z of ZARIZENI) {
      const stranka = await naZarizeni(z);
      await nakresli(stranka, z);
      const g = await box(stranka, '#grafika'), v = await box(stranka, '#vyklad');
      // The best scale with the explanations at their least, beside or under.
      const nejlepsi = Math.max(Math.min((g.width - VYKLAD_VEDLE) / 640, g.height / 480),
                                Math.min(g.width / 640, (g.height - VYKLAD_POD) / 480));
      for (const co of ['obraz', 'hloubka', 'prace']) {
        await stiskni(z, stranka.locator(`#vyklad [data-co="${co}"]`));
        const platno = co === 'obraz' ? '#platno' : '#mapa';
        if (co !== 'obraz') await dokud(stranka, () => !document.getElementById('legenda').hidden, undefined, `the ${co} map`);
        const p = await box(stranka, platno);
        const popis = `${z.jmeno} ${co}: picture ${JSON.stringify(p)} in ${JSON.stringify(g)}, explanations ` +
                      `${JSON.stringify(v)}, best scale ${nejlepsi.toFixed(3)}`;
        assert.ok(p.width / 640 >= 0.9 * nejlepsi, popis);
        assert.ok(Math.abs(p.width / p.height - 4 / 3) < 0.01, `square pixels: ${popis}`);
        assert.ok(p.x >= g.x - 0.5 && p.y >= g.y - 0.5 && p.x + p.width <= g.x + g.width + 0.5 &&
                  p.y + p.height <= g.y + g.height + 0.5, `within the screen: ${popis}`);
        const vedle = p.x + p.width <= v.x + 0.5, pod = p.y + p.height <= v.y + 0.5;
        assert.ok(vedle || pod, `the explanations beside or under it, not over it: ${popis}`);
        assert.ok(vedle ? v.width >= VYKLAD_VEDLE : v.height >= VYKLAD_POD, `room for the explanations: ${popis}`);
        assert.equal(await stranka.locator(platno).evaluate((c) => c.style.imageRendering), 'pixelated',
                     `sharp pixels: ${popis}`);
        console.log(`# ${popis}`);
      }
      await stranka.context().close();
    }
  });

  it('fits the algorithms in the panel, their names at 12 CSS pixels or more, the picture as large with any picked', async () => {
    for (const z of ZARIZENI) {
      const stranka = await naZarizeni(z);
      await nakresli(stranka, z);
      await dokud(stranka, () => document.getElementById('vyklad').dataset.prehravani === 'ano',
                  undefined, 'the panel ready', 30000);
      const pred = await box(stranka, '#platno');
      // Every name readable, every pick within the panel's width (none cut, no
      // scrolling sideways), large enough for a finger on a touch screen.
      const mista = await stranka.locator('#algoritmy label').evaluateAll((stitky) => stitky.map((l) => {
        const r = l.getBoundingClientRect(), p = document.getElementById('vyklad').getBoundingClientRect();
        return { jmeno: l.textContent, pismo: parseFloat(getComputedStyle(l).fontSize), vyska: r.height,
                 uvnitr: r.left >= p.left - 0.5 && r.right <= p.right + 0.5 };
      }));
      const vyklad = await stranka.locator('#vyklad').evaluate((e) => [e.scrollWidth, e.clientWidth]);
      const popis = `${z.jmeno}: ${JSON.stringify(mista)}, the panel ${vyklad[0]} wide in ${vyklad[1]}`;
      assert.equal(mista.length, 7, popis);
      assert.ok(mista.every((m) => m.pismo >= NEJMENSI_PISMO && m.uvnitr && m.vyska >= 24), popis);
      assert.ok(vyklad[0] <= vyklad[1], `no sideways scrolling: ${popis}`);
      // warnock picked: its picture and its windows in the picture's own place.
      const warnock = stranka.locator('#algoritmy label:has(#alg-warnock)');
      await warnock.scrollIntoViewIfNeeded();
      await stiskni(z, warnock);
      await dokud(stranka, () => document.getElementById('vyklad').dataset.algoritmus === 'warnock' &&
                  document.getElementById('vyklad').dataset.prehravani === 'ano', undefined, 'warnock', 30000);
      assert.deepEqual(await box(stranka, '#platno'), pred, `${z.jmeno}: the picture keeps its place and size`);
      const okna = stranka.locator('#vyklad [data-co="okna"]');
      await okna.scrollIntoViewIfNeeded();
      await stiskni(z, okna);
      await dokud(stranka, () => !document.getElementById('mapa').hidden, undefined, 'the windows');
      assert.deepEqual(await box(stranka, '#mapa'), pred, `${z.jmeno}: the windows in the picture's place`);
      console.log(`# ${popis}`);
      await stranka.context().close();
    }
  });

  it('shows every text of the row plot and of the map legends at 12 CSS pixels or more', async () => {
    for (const z of ZARIZENI) {
      const stranka = await naZarizeni(z);
      await nakresli(stranka, z);
      // The row plot: a tap or a click on the slider's track, a quarter along.
      const kam = await mistoPosuvniku(stranka, 120);
      if (z.dotyk) await stranka.touchscreen.tap(kam.x, kam.y);
      else await stranka.mouse.click(kam.x, kam.y);
      await dokud(stranka, () => !document.getElementById('vyklad-radek').hidden, undefined, 'the row plot');
      await stranka.locator('#vyklad-radek').evaluate((i) => i.decode());
      const ukazky = [['#vyklad-radek', 'the row plot']];
      for (const co of ['hloubka', 'prace']) ukazky.push([co, `the ${co} map's legend`]);
      for (const [co, popis] of ukazky) {
        if (co !== '#vyklad-radek') {
          await stiskni(z, stranka.locator(`#vyklad [data-co="${co}"]`));
          await dokud(stranka, () => !document.getElementById('legenda').hidden, undefined, popis);
        }
        const nahled = co === '#vyklad-radek' ? '#vyklad-radek' : '#legenda';
        let pismo = await pismoNaObrazovce(stranka.locator(nahled));
        let kde = 'in the panel';
        if (pismo < NEJMENSI_PISMO) {
          // Too small in the panel: a tap shows it over the whole page.
          await stiskni(z, stranka.locator(nahled));
          const kopie = stranka.locator('#zvetseni-obsah > *');
          await dokud(stranka, () => {
            const k = document.querySelector('#zvetseni-obsah > *');
            return k && k.getBoundingClientRect().width > 0;
          }, undefined, `${popis} enlarged`);
          const o = await box(stranka, '#zvetseni');
          assert.deepEqual([o.x, o.y, o.width, o.height], [0, 0, z.width, z.height], 'over the whole page');
          pismo = await pismoNaObrazovce(kopie);
          kde = 'enlarged';
          // Reachable: scrolled to its far corner, it is there.
          const obsah = await stranka.locator('#zvetseni-obsah').evaluate((e) => {
            e.scrollTo(e.scrollWidth, e.scrollHeight);
            const r = e.getBoundingClientRect(), k = e.firstElementChild.getBoundingClientRect();
            return k.right <= r.right + 1 && k.bottom <= r.bottom + 1;
          });
          assert.ok(obsah, `${popis} can be scrolled to its end`);
          await stiskni(z, stranka.locator('#zvetseni-zavrit'));
          await dokud(stranka, () => document.getElementById('zvetseni').hidden, undefined, 'the enlarged copy closed');
        }
        console.log(`# ${z.jmeno}: ${popis}, smallest text ${pismo.toFixed(1)} px ${kde}`);
        assert.ok(pismo >= NEJMENSI_PISMO, `${z.jmeno}: ${popis}'s smallest text is ${pismo.toFixed(1)} px ${kde}`);
      }
      assert.ok(!(await stranka.locator('#grafika').isHidden()), 'the picture stays');
      await stranka.context().close();
    }
  });

  it('keeps the console readable on a phone held sideways, its messages reachable whole, and asks to turn one held upright', async () => {
    const [naVysku, naSirku] = [ZARIZENI[3], ZARIZENI[4]];
    const stranka = await naZarizeni(naSirku);
    const r = await box(stranka, '.xterm-screen');
    console.log(`# ${naSirku.jmeno}: console ${JSON.stringify(r)}, rows ${(r.height / 25).toFixed(1)} px`);
    assert.ok(r.height / 25 >= 11, `rows of ${(r.height / 25).toFixed(1)} px`);
    assert.ok(r.x >= 0 && r.y >= 0 && r.x + r.width <= naSirku.width && r.y + r.height <= naSirku.height,
              'the whole console on the screen');
    const lista = await box(stranka, '#klavesy');
    assert.ok(r.y + r.height <= lista.y, 'the key bar under it');
    assert.ok(!(await stranka.locator('#na-sirku').isVisible()), 'no hint held sideways');

    // A message longer than the header's line is cut there, the console keeping its
    // rows; a tap, or Tab from F6, shows it whole and a screen reader reads it whole.
    // Escape gives the focus back to the console, the message cut again.
    const jmeno = 'schodiste-s-podstupnicemi-a-zabradlim-pro-hodinu-geometrie.txt';
    await stranka.setInputFiles('#soubor', { name: jmeno, mimeType: 'text/plain',
                                             buffer: Buffer.from('3\n0 0 0\n100 0 0\n0 80 0\n') });
    await dokud(stranka, (j) => document.getElementById('zprava').textContent.includes(j), jmeno, 'the message');
    const zprava = stranka.locator('#zprava');
    const text = await zprava.textContent();
    const zobrazeni = () => zprava.evaluate((z) => {
      const r = z.getBoundingClientRect();
      return { cela: z.scrollWidth <= z.clientWidth + 1 && z.scrollHeight <= z.clientHeight + 1 &&
                     r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight,
               fokus: document.activeElement === z };
    });
    assert.deepEqual(await zobrazeni(), { cela: false, fokus: false }, 'the message cut in the header\'s line');
    assert.deepEqual(await box(stranka, '.xterm-screen'), r, 'the console as before');
    await zprava.tap();
    assert.deepEqual(await zobrazeni(), { cela: true, fokus: true }, 'the whole message after a tap');
    await stranka.keyboard.press('Escape');
    assert.deepEqual(await zobrazeni(), { cela: false, fokus: false }, 'cut again after Escape');
    assert.equal(await stranka.evaluate(() => document.activeElement === window.kreslostroj.term.textarea), true,
                 'the console has the focus');
    await stranka.keyboard.press('F6');
    let tabu = 0;
    while (!(await zobrazeni()).fokus && tabu++ < 10) await stranka.keyboard.press('Tab');
    assert.deepEqual(await zobrazeni(), { cela: true, fokus: true }, 'the whole message reached by Tab');
    const cdp = await stranka.context().newCDPSession(stranka);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    await cdp.detach();
    assert.ok(nodes.some((n) => !n.ignored && n.role?.value === 'status' && n.name?.value === text),
              'a screen reader reads the whole message');
    await stranka.keyboard.press('Escape');
    assert.deepEqual(await box(stranka, '.xterm-screen'), r, 'the console as before');
    // The picture takes the screen in turn, and gives it back.
    await nakresli(stranka, naSirku);
    await stranka.locator('#klavesy button[data-klavesa="Escape"]').tap();
    await dokud(stranka, () => document.getElementById('grafika').hidden, undefined, 'the picture closed');
    assert.deepEqual(await box(stranka, '.xterm-screen'), r, 'the console as before');
    await stranka.context().close();

    const upright = await naZarizeni(naVysku);
    assert.ok(await upright.locator('#na-sirku').isVisible(), 'the hint to turn the phone');
    await upright.context().close();
  });
});
