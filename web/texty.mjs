// The page's own texts in both languages of the program, and the choice between them:
// Czech unless the browser remembers English. The program itself gets the choice as
// its --lang argument; its screens come from its own tables.
const TEXTY = {
  cs: {
    otevrit: 'Otevřít soubor se scénou',
    jazyk: 'Jazyk',
    klavesy: 'Klávesy na obrazovce',
    ctecka: 'Režim pro čtečku',
    preskocit: 'Přeskočit konzoli',
    sceny: 'Scény',
    ukazky: 'Ukázkové scény',
    nahrane: 'Tvoje soubory',
    zadne: 'Zatím žádné. Otevři soubor nebo ho přetáhni na stránku.',
    limit: (kb) => `Soubor nejvýš ${kb} kB; zůstane v tomto prohlížeči.`,
    odebrat: 'Odebrat',
    odebratJmeno: (j) => `Odebrat ${j}`,
    nactiJmeno: (j) => `Načíst ${j}`,
    nacitam: 'Načítám program…',
    zpet: 'Zpět do nabídky',
    obrazek: 'Obrázek',
    hloubka: 'Mapa hloubky',
    prace: 'Mapa práce',
    radek: 'Řádek z-bufferu',
    zvetsitGraf: 'Zvětšit graf řádku',
    zvetsitLegendu: 'Zvětšit legendu mapy',
    zavrit: 'Zavřít',
    grafRadku: (i) => `Graf řádku ${i} z-bufferu`,
    legendaMapy: (mapa) => `Legenda: ${mapa}`,
    zvetseniPosun: 'Zvětšený obsah; šipky jím posunou',
    vykladNapoveda: 'Klepni na bod obrázku (z klávesnice F6, šipky a Enter): co u něj udělal zbuf a vid2.',
    vykladNapovedaAlg: (alg) => `Klepni na bod obrázku (z klávesnice F6, šipky a Enter): co u něj udělal ${alg}.`,
    platnoKlavesy: 'Šipky posunou značku o bod, se Shiftem o deset; Enter vyloží bod pod ní.',
    vykladNacitam: 'Počítám…',
    vykladNejde: (soubor, proc) => `Výklad teď není k dispozici: soubor ${soubor} se nenahrál (${proc}). ` +
      'Obrázek zůstává; další klepnutí to zkusí znovu.',
    platno: (scena, alg) => `Obrázek scény ${scena}, algoritmus ${alg}`,
    platnoBez: (alg) => `Obrázek, algoritmus ${alg}`,
    // [[polygon, colour's name, share], ...] largest first, the background's share.
    podily: (mnohouhelniky, pozadi) => (mnohouhelniky.length
      ? `Podíl obrazovky: ${mnohouhelniky.map(([n, barva, p]) => `mnohoúhelník ${n}, ${barva}, ${p} %`).join('; ')}; pozadí ${pozadi} %.`
      : `Žádný mnohoúhelník není vidět; pozadí ${pozadi} %.`),
    podilMaly: 'pod 0,1',
    konec: 'Konec programu',
    znovu: 'Spustit znovu',
    skoncil: (kod) => `Program skončil (kód ${kod}).`,
    spadl: (co) => `Program spadl: ${co}`,
    nelzeSpustit: (e) => `Program nelze spustit: ${e}`,
    hrubyCas: 'časy zaokrouhlené na 0,1 ms na tomto serveru; viz web/README.md',
    velky: (j, kb) => `Soubor ${j} je větší než ${kb} kB: scéna má nejvýš 15 mnohoúhelníků, toto scéna není.`,
    prejmenovano: (j, n) => `Ukázka ${j} už existuje: tvůj soubor je uložen jako ${n}.`,
    prejmenovanoVada: (j, n, proc) => `Jméno „${j}“ v programu napsat nejde (${proc}): soubor je uložen jako ${n}.`,
    vadaHvezdicka: 'znak * na výzvě znamená zpět',
    vadaZnaky: 'má znaky, které se napsat nedají',
    vadaZadne: 'nepojmenuje žádný soubor',
    vadaDlouhe: 'je delší než 511 bajtů',
    dotazNahradit: (j) => `Soubor ${j} už máš uložený. Nahradit ho novým, nebo nový uložit pod jiným jménem?`,
    nahradit: 'Nahradit',
    ulozitJako: (n) => `Uložit jako ${n}`,
    zrusit: 'Zrušit',
    odkazCeka: 'Odkaz se otevře, až program ukáže nabídku.',
    nenahrano: (j) => `Nový soubor ${j} se neuložil; uložený zůstává, jak byl.`,
    ulozenJako: (j, n) => `Soubor ${j} už máš: nový je uložen jako ${n}.`,
    ulozeno: (j) => `Soubor ${j} je uložen.`,
    neulozeno: (j) => `Soubor ${j} je načten, ale prohlížeč ho neuloží na příště.`,
    vNabidce: (j) => `Soubor ${j} je v pracovní složce: v nabídce stiskni S a napiš ${j} (Tab jméno doplní).`,
    naVysku: 'Otoč telefon na šířku: konzole bude čitelnější.',
    f6: 'Konzole programu. Klávesa F6 přejde na ovládání stránky; první je Režim pro čtečku.',
    konzole: 'Konzole programu',
    klEscape: 'Escape',
    klBackspace: 'Backspace',
    klHvezdicka: 'Hvězdička',
    klVlevo: 'Šipka vlevo',
    klVpravo: 'Šipka vpravo',
    klNahoru: 'Šipka nahoru',
    klDolu: 'Šipka dolů',
    casovaOsa: 'Časová osa kresby',
    krokZpet: 'O krok zpět',
    krokVpred: 'O krok dál',
    predchoziRadek: 'Předchozí řádek',
    dalsiRadek: 'Další řádek',
    predchoziPixel: 'Předchozí pixel',
    dalsiPixel: 'Další pixel',
    prehrat: 'Přehrát',
    pozastavit: 'Pozastavit',
    rychlost: 'Rychlost přehrávání',
    zaSekundu: (n) => `${n.toLocaleString('cs-CZ')} kroků/s`,
    prubeh: 'Průběh kresby',
    krokZ: (k, n) => `krok ${k} z ${n}`,
    rozhodujici: 'Skočit na rozhodující krok vyloženého bodu',
    rozhodujiciKratce: 'Rozhodující krok',
    kopirovatOdkaz: 'Kopírovat odkaz na tento stav',
    odkazKratce: 'Odkaz',
    zvetsitStav: 'Zvětšit panel stavu',
    panelStavu: (k) => `Stav kresby v kroku ${k}`,
    klavesyOsy: 'Časová osa: ← → krok, Page Up a Page Down řádek nebo pixel, Home a End začátek a konec.',
    nerozhodnuto: (x, y) => `Bod ${x}, ${y} nerozhodl žádný mnohoúhelník: zůstal pozadím.`,
    rozhodujiciKrok: (x, y) => `Rozhodující krok bodu ${x}, ${y}.`,
    odkazZkopirovan: (u) => `Odkaz je ve schránce: ${u}`,
    odkazNezkopirovan: (u) => `Odkaz (schránka nedostupná): ${u}`,
    odkazChyba: (co) => `Odkaz nelze otevřít: ${co}`,
    zadnyBeh: 'kresbu nelze přehrát',
    // The algorithm the explanations show (vyklad.mjs), named by the lab's name and
    // what it is.
    algoritmus: 'Algoritmus',
    'alg:zbuf': 'zbuf, řádkový z-buffer',
    'alg:vid2': 'vid2, test viditelnosti v každém bodě',
    'alg:zfull': 'zfull, úplný z-buffer',
    'alg:scanline': 'scanline, řádkový algoritmus s aktivními hranami',
    'alg:painter': 'painter, malířův algoritmus',
    'alg:warnock': 'warnock, dělení plochy',
    'alg:bsp': 'bsp, strom BSP',
    okna: 'Okna stromu',
    obrazNejde: (alg, proc) => `Obrázek algoritmu ${alg} nelze nakreslit: ${proc}`,
    behNejde: (alg, proc) => `Kresbu algoritmu ${alg} nelze přehrát: ${proc}`,
    stavSlovy: (s) => stavSlovy('cs', s),
  },
  en: {
    otevrit: 'Open a scene file',
    jazyk: 'Language',
    klavesy: 'On-screen keys',
    ctecka: 'Screen reader mode',
    preskocit: 'Skip the console',
    sceny: 'Scenes',
    ukazky: 'Sample scenes',
    nahrane: 'Your files',
    zadne: 'None yet. Open a file or drop it onto the page.',
    limit: (kb) => `A file of at most ${kb} kB; it stays in this browser.`,
    odebrat: 'Remove',
    odebratJmeno: (j) => `Remove ${j}`,
    nactiJmeno: (j) => `Load ${j}`,
    nacitam: 'Loading the program…',
    zpet: 'Back to the menu',
    obrazek: 'Picture',
    hloubka: 'Depth map',
    prace: 'Work map',
    radek: 'Z-buffer row',
    zvetsitGraf: 'Enlarge the row plot',
    zvetsitLegendu: 'Enlarge the map legend',
    zavrit: 'Close',
    grafRadku: (i) => `Plot of the z-buffer row ${i}`,
    legendaMapy: (mapa) => `Legend: ${mapa}`,
    zvetseniPosun: 'Enlarged view; the arrows scroll it',
    vykladNapoveda: 'Tap a point of the picture (by keyboard: F6, the arrows and Enter): what zbuf and vid2 did there.',
    vykladNapovedaAlg: (alg) => `Tap a point of the picture (by keyboard: F6, the arrows and Enter): what ${alg} did there.`,
    platnoKlavesy: 'The arrows move the mark by a pixel, by ten with Shift; Enter explains the pixel under it.',
    vykladNacitam: 'Computing…',
    vykladNejde: (soubor, proc) => `The explanations are not available now: the file ${soubor} did not load (${proc}). ` +
      'The picture stays; the next tap tries again.',
    platno: (scena, alg) => `Picture of the scene ${scena}, algorithm ${alg}`,
    platnoBez: (alg) => `Picture, algorithm ${alg}`,
    podily: (mnohouhelniky, pozadi) => (mnohouhelniky.length
      ? `Share of the screen: ${mnohouhelniky.map(([n, barva, p]) => `polygon ${n}, ${barva}, ${p}%`).join('; ')}; background ${pozadi}%.`
      : `No polygon is seen; background ${pozadi}%.`),
    podilMaly: 'under 0.1',
    konec: 'End of the program',
    znovu: 'Start again',
    skoncil: (kod) => `The program has ended (code ${kod}).`,
    spadl: (co) => `The program crashed: ${co}`,
    nelzeSpustit: (e) => `The program cannot start: ${e}`,
    hrubyCas: 'times rounded to 0.1 ms on this host; see web/README.md',
    velky: (j, kb) => `The file ${j} is larger than ${kb} kB: a scene has at most 15 polygons, this is no scene.`,
    prejmenovano: (j, n) => `A sample ${j} exists already: your file is stored as ${n}.`,
    prejmenovanoVada: (j, n, proc) => `The name "${j}" cannot be typed in the program (${proc}): the file is stored as ${n}.`,
    vadaHvezdicka: 'a * at the prompt means back',
    vadaZnaky: 'it has characters that cannot be typed',
    vadaZadne: 'it names no file',
    vadaDlouhe: 'it is longer than 511 bytes',
    dotazNahradit: (j) => `You have a file ${j} stored already. Replace it with the new one, or store the new one under another name?`,
    nahradit: 'Replace',
    ulozitJako: (n) => `Store as ${n}`,
    zrusit: 'Cancel',
    odkazCeka: 'The link opens when the program shows its menu.',
    nenahrano: (j) => `The new file ${j} was not stored; the one kept stays as it was.`,
    ulozenJako: (j, n) => `You have a file ${j} already: the new one is stored as ${n}.`,
    ulozeno: (j) => `The file ${j} is stored.`,
    neulozeno: (j) => `The file ${j} is loaded, but the browser will not keep it for next time.`,
    vNabidce: (j) => `The file ${j} is in the working folder: in the menu press S and type ${j} (Tab completes it).`,
    naVysku: 'Turn the phone sideways: the console is easier to read.',
    f6: 'The program\'s console. F6 moves to the page\'s controls; the first is Screen reader mode.',
    konzole: 'The program\'s console',
    klEscape: 'Escape',
    klBackspace: 'Backspace',
    klHvezdicka: 'Asterisk',
    klVlevo: 'Left arrow',
    klVpravo: 'Right arrow',
    klNahoru: 'Up arrow',
    klDolu: 'Down arrow',
    casovaOsa: 'Timeline of the drawing',
    krokZpet: 'One step back',
    krokVpred: 'One step on',
    predchoziRadek: 'Previous row',
    dalsiRadek: 'Next row',
    predchoziPixel: 'Previous pixel',
    dalsiPixel: 'Next pixel',
    prehrat: 'Play',
    pozastavit: 'Pause',
    rychlost: 'Playing speed',
    zaSekundu: (n) => `${n.toLocaleString('en-GB')} steps/s`,
    prubeh: 'Progress of the drawing',
    krokZ: (k, n) => `step ${k} of ${n}`,
    rozhodujici: 'Jump to the decisive step of the explained pixel',
    rozhodujiciKratce: 'Decisive step',
    kopirovatOdkaz: 'Copy the link to this state',
    odkazKratce: 'Link',
    zvetsitStav: 'Enlarge the state panel',
    panelStavu: (k) => `The drawing's state at step ${k}`,
    klavesyOsy: 'Timeline: ← → a step, Page Up and Page Down a row or pixel, Home and End the start and the end.',
    nerozhodnuto: (x, y) => `No polygon decided pixel ${x}, ${y}: it stayed background.`,
    rozhodujiciKrok: (x, y) => `The decisive step of pixel ${x}, ${y}.`,
    odkazZkopirovan: (u) => `The link is on the clipboard: ${u}`,
    odkazNezkopirovan: (u) => `The link (no clipboard): ${u}`,
    odkazChyba: (co) => `The link cannot be opened: ${co}`,
    zadnyBeh: 'the drawing cannot be replayed',
    algoritmus: 'Algorithm',
    'alg:zbuf': 'zbuf, the row z-buffer',
    'alg:vid2': 'vid2, a visibility test at every pixel',
    'alg:zfull': 'zfull, the full z-buffer',
    'alg:scanline': 'scanline, the scan-line algorithm with active edges',
    'alg:painter': 'painter, the painter\'s algorithm',
    'alg:warnock': 'warnock, area subdivision',
    'alg:bsp': 'bsp, a BSP tree',
    okna: 'Windows of the quadtree',
    obrazNejde: (alg, proc) => `The picture of ${alg} cannot be drawn: ${proc}`,
    behNejde: (alg, proc) => `The drawing of ${alg} cannot be replayed: ${proc}`,
    stavSlovy: (s) => stavSlovy('en', s),
  },
};

// The replay's steps and work counts in words (the lab's names in its JSON).
const KROKY = {
  cs: { row: 'začátek řádku', offer: 'nabídka řádku mnohoúhelníku', span: 'rozpětí na řádku',
        no_span: 'žádné rozpětí', cell: 'hloubka nabídnutá buňce', left_of_buffer: 'krok vlevo mimo buffer',
        pair: 'návštěva mnohoúhelníku v bodě', bound_y: 'test mezí y', bound_x: 'test mezí x',
        halfplane: 'test poloroviny hrany', depth: 'hloubka v bodě', pixel: 'položení bodu',
        pixel_depth: 'hloubka porovnaná v bodě', run: 'úsek převzatý bez vlastního testu', work: 'započtená práce',
        window: 'rozhodnuté okno' },
  en: { row: 'a row begins', offer: 'the row offered to a polygon', span: 'a span on the row',
        no_span: 'no span', cell: 'a depth offered to a cell', left_of_buffer: 'a step left of the buffer',
        pair: 'a polygon visited at the pixel', bound_y: 'the y bounds tested', bound_x: 'the x bounds tested',
        halfplane: 'an edge\'s half-plane tested', depth: 'the depth at the pixel', pixel: 'the pixel put',
        pixel_depth: 'a depth compared at the pixel', run: 'a run taken with no test of its own', work: 'work counted',
        window: 'a window decided' },
};
const PRACE = {
  cs: { rows: 'řádků', spans: 'rozpětí', cells_walked: 'buněk prošlých', depth_divisions: 'dělení hloubky',
        cells_written: 'buněk zapsaných', pixels: 'bodů', pairs_tested: 'dvojic', halfplane_tests: 'testů polorovin',
        depth_computations: 'výpočtů hloubky', edges: 'hran', edge_crossings: 'průsečíků hran',
        sort_comparisons: 'porovnání při třídění', segments: 'úseků', intersections: 'průniků',
        newell_z_extents: 'Newell: rozsahů z', newell_x_extents: 'Newell: rozsahů x', newell_y_extents: 'Newell: rozsahů y',
        newell_plane_tests: 'Newell: testů rovin', newell_projections: 'Newell: průmětů',
        newell_swapped_plane_tests: 'Newell: testů rovin obráceně', moves: 'přesunů na začátek', splits: 'dělení',
        windows: 'oken', windows_empty: 'oken prázdných', windows_surrounded: 'oken obklopených',
        windows_pixel: 'oken o jednom bodu', windows_cut: 'oken rozdělených na čtyři', placements: 'umístění',
        depth_comparisons: 'porovnání hloubek', nodes: 'uzlů stromu', operations: 'operací' },
  en: { rows: 'rows', spans: 'spans', cells_walked: 'cells walked', depth_divisions: 'depth divisions',
        cells_written: 'cells written', pixels: 'pixels', pairs_tested: 'pairs tested', halfplane_tests: 'half-plane tests',
        depth_computations: 'depth computations', edges: 'edges', edge_crossings: 'edge crossings',
        sort_comparisons: 'sort comparisons', segments: 'segments', intersections: 'intersections',
        newell_z_extents: 'Newell: z extents', newell_x_extents: 'Newell: x extents', newell_y_extents: 'Newell: y extents',
        newell_plane_tests: 'Newell: plane tests', newell_projections: 'Newell: projections',
        newell_swapped_plane_tests: 'Newell: plane tests swapped', moves: 'moves to the front', splits: 'splits',
        windows: 'windows', windows_empty: 'windows empty', windows_surrounded: 'windows surrounded',
        windows_pixel: 'windows of one pixel', windows_cut: 'windows cut in four', placements: 'placements',
        depth_comparisons: 'depth comparisons', nodes: 'tree nodes', operations: 'operations' },
};
const ANO = { cs: ['ne', 'ano'], en: ['no', 'yes'] };

// The state of the lab's replay JSON in words: the step, where the algorithm is, the
// step about to happen and the work so far.
function stavSlovy(j, s) {
  const cs = j === 'cs';
  const casti = [cs ? `Krok ${s.step} z ${s.steps}` : `Step ${s.step} of ${s.steps}`];
  if (!s.event) {
    casti.push(cs ? 'kresba je hotová' : 'the drawing is finished');
  } else {
    casti.push(`${cs ? 'řádek' : 'row'} ${s.row}`);
    if (s.pixel) casti.push(`${cs ? 'bod' : 'pixel'} ${s.pixel[0]}, ${s.pixel[1]}`);
    if (s.polygon) casti.push(`${cs ? 'mnohoúhelník' : 'polygon'} ${s.polygon}`);
    const druh = s.event.kind;
    if (s.cell !== null && s.cell !== undefined && s.cell >= 0) casti.push(`${cs ? 'buňka' : 'cell'} ${s.cell}`);
    // Each kind's yes or no under its own name in the JSON.
    const ano = ['within_y_bounds', 'written', 'within', 'inside', 'nearer'].map((k) => s.event[k]).find((v) => v !== undefined);
    let krok = KROKY[j][druh] ?? String(druh);
    if (druh === 'work' && s.event.counter) krok += ` (${PRACE[j][s.event.counter] ?? s.event.counter} +${s.event.n})`;
    if (typeof ano === 'boolean' && druh !== 'row' && druh !== 'pixel') krok += ` (${ANO[j][Number(ano)]})`;
    casti.push(`${cs ? 'teď' : 'now'}: ${krok}`);
  }
  const prace = Object.entries(s.work || {}).map(([k, n]) => `${PRACE[j][k] ?? k} ${n}`);
  return `${casti.join(', ')}. ${cs ? 'Práce' : 'Work'}: ${prace.join(', ')}.`;
}

// The names of the program's colours, by their RGB value, as a polygon's colour (in
// Czech agreeing with "mnohoúhelník").
const BARVY = {
  cs: { 0x000000: 'černý', 0x0000aa: 'modrý', 0x00aa00: 'zelený', 0x00aaaa: 'tyrkysový', 0xaa0000: 'červený',
        0xaa00aa: 'fialový', 0xaa5500: 'hnědý', 0xaaaaaa: 'světle šedý', 0x555555: 'tmavě šedý',
        0x5555ff: 'světle modrý', 0x55ff55: 'světle zelený', 0x55ffff: 'světle tyrkysový',
        0xff5555: 'světle červený', 0xff55ff: 'světle fialový', 0xffff55: 'žlutý', 0xffffff: 'bílý' },
  en: { 0x000000: 'black', 0x0000aa: 'blue', 0x00aa00: 'green', 0x00aaaa: 'cyan', 0xaa0000: 'red',
        0xaa00aa: 'magenta', 0xaa5500: 'brown', 0xaaaaaa: 'light grey', 0x555555: 'dark grey',
        0x5555ff: 'light blue', 0x55ff55: 'light green', 0x55ffff: 'light cyan',
        0xff5555: 'light red', 0xff55ff: 'light magenta', 0xffff55: 'yellow', 0xffffff: 'white' },
};
const CISLA = { cs: 'cs-CZ', en: 'en-GB' };

// The name of a colour of the palette; one it does not know by its value.
export function jmenoBarvy(rgb) {
  return BARVY[jazyk][rgb] ?? `#${rgb.toString(16).padStart(6, '0')}`;
}

// A share of the screen in percent as the page's language writes it: whole above
// 10, one decimal below, and one too small for that said so.
export function procenta(p) {
  if (p > 0 && p < 0.05) return t('podilMaly');
  return new Intl.NumberFormat(CISLA[jazyk], { maximumFractionDigits: p < 10 ? 1 : 0 }).format(p);
}

// The sample scenes' descriptions in English; in Czech each file's own first line is
// its description (sceny.mjs reads it).
const POPISY_UKAZEK_EN = {
  'chyby.txt': 'Every report the reader gives when it reads a file.',
  'cyklus.txt': 'Three strips overlapping in a cycle: each lies above one neighbour and below the other, ' +
    'so no order of painting draws them.',
  'jednotky.txt': 'A scene in the range zero to one: the bounds are cut to whole numbers.',
  'mnohouhelnik.txt': 'A regular polygon of many vertices in a slanted plane, and a triangle through it.',
  'patnact.txt': 'Fifteen polygons, each in its own colour.',
  'prekryv.txt': 'Polygons overlapping at different depths.',
  'protnuti.txt': 'A square and a triangle cutting through each other: each is in front only on one side ' +
    'of their line of intersection.',
  'pruniky.txt': 'Polygons cutting through each other.',
  'schody.txt': 'A staircase from above: the treads face the viewer, the risers stand edge-on and the reader ' +
    'leaves them out without a report.',
  'vejir.txt': 'A fan of thin triangles with a common vertex: near it they are narrower than a pixel, and each ' +
    'algorithm samples them differently.',
};

// A sample's description in the page's language; null where the file's own is it.
export const popisUkazky = (jmeno) => (jazyk === 'en' && POPISY_UKAZEK_EN[jmeno]) || null;

// ------------------------------------------------------------ exercise ----

// The exercise mode's texts (cviceni.mjs). A question's sentence gets the question
// as the sheet writes it (q.pixel, q.row, q.polygon, q.polygons, q.algorithm,
// q.versus).
const TEXTY_CVICENI = {
  cs: {
    cvNadpis: (n, z) => `Cvičení: otázka ${n} z ${z}`,
    cvNadpisKonec: 'Cvičení: výsledek',
    cvNacitam: 'Připravuji cvičení…',
    cvNejde: (co) => `Cvičení z odkazu nejde otevřít: ${co}`,
    cvScena: (scena, w, h, alg) => `Scéna ${scena}, obrazovka ${w}×${h}, algoritmus ${alg}.`,
    cvOtazka: {
      visible: (q) => `Který mnohoúhelník je vidět v pixelu ${q.pixel.join(',')}? Vyber ho v seznamu.`,
      depth: (q) => `Jaká je hloubka mnohoúhelníku viděného v pixelu ${q.pixel.join(',')}?`,
      covering: (q) => `Kolik mnohoúhelníků pokrývá pixel ${q.pixel.join(',')} (test vnitřku vid2)?`,
      span: (q) => `Kde začíná a končí rozpětí mnohoúhelníku ${q.polygon} na řádku ${q.row}? ` +
        'Klepni na první a poslední buňku řádku, nebo zvol, že rozpětí nemá.',
      overwritten: (q) => `Kolik buněk řádku ${q.row} mnohoúhelník ${q.polygon} přepíše?`,
      'less-work': (q) => `Který z algoritmů ${q.algorithm} a ${q.versus} na scéně méně pracuje (operací) a kolikrát ` +
        '(větší počet dělený menším)?',
      order: (q) => `Kde se mnohoúhelníky ${q.polygons[0]} a ${q.polygons[1]} přemalují, který z nich malíř maluje ` +
        'dřív? Nebo je třeba jeden rozdělit?',
    },
    cvPixel: (x, y) => `pixel ${x},${y} je označen kroužkem`,
    cvRadekOznacen: (y) => `řádek ${y} je označen`,
    cvMnohouhelniky: 'Mnohoúhelník',
    cvZadny: 'žádný (0)',
    cvMnohouhelnik: (n, barva) => `mnohoúhelník ${n}, ${barva}`,
    cvRozdelit: 'je třeba jeden rozdělit',
    cvCislo: 'Odpověď (číslo)',
    cvHloubka: 'Hloubka',
    cvPocet: 'Počet',
    cvAlgoritmus: 'Méně pracuje',
    cvFaktor: 'Kolikrát méně',
    cvRadek: (y) => `Řádek ${y}: vyber první a pak poslední buňku; klepnutí na řádek ukáže jeho buňky zvětšené pod ním (šipky posunou, Enter vybere)`,
    cvLupa: (od, po) => `Zvětšeno: buňky ${od}–${po}. Klepni na buňku.`,
    cvVybranaPrvni: (j) => `První buňka ${j}.`,
    cvVybranaPosledni: (a, b) => `Buňky ${a} až ${b}.`,
    cvRadekHodnota: (j, prvni, posledni) => `buňka ${j}; první ${prvni ?? 'nevybrána'}, poslední ${posledni ?? 'nevybrána'}`,
    cvPrvni: 'První buňka',
    cvPosledni: 'Poslední buňka',
    cvBezRozpeti: 'Mnohoúhelník tu rozpětí nemá',
    cvZkontrolovat: 'Zkontrolovat',
    cvChybiOdpoved: 'Nejdřív odpověz.',
    cvNeniCislo: (t) => `„${t}“ není číslo.`,
    cvSpravne: (o) => `Správně: ${o}.`,
    cvSpatne: (o, s) => `Špatně: ${o}; správná odpověď je ${s}.`,
    cvKrok: (k) => `Přehrávání ukazuje krok ${k}, který o tom rozhodl.`,
    cvOdpovedZadne: 'žádné rozpětí',
    cvOdpovedSplit: 'rozdělit',
    cvOdpovedChybi: 'bez odpovědi',
    cvOdpovedPrace: (a, f) => `${a}, ${f}krát`,
    cvDalsi: 'Další otázka',
    cvVysledek: 'Výsledek',
    cvSkore: (n, z) => `Skóre: ${n} z ${z}.`,
    cvKod: 'Kód výsledku',
    cvKopirovat: 'Kopírovat kód',
    cvZkopirovano: 'Kód je ve schránce.',
    cvNezkopirovano: 'Kód se do schránky nedostal: opiš ho nebo označ a zkopíruj.',
    cvList: 'Uložit list otázek (sheet.json)',
    cvZavrit: 'Zavřít cvičení',
    cvZadaniJmeno: 'zadání z odkazu',
    cvSpatnySeed: (s) => `seed „${s}“ není číslo 0 až 4294967295`,
    cvOdejit: (n, kod) => `Opustit toto cvičení kvůli novému odkazu? Jeho odpovědi (${n}) se ztratí${kod ? `; jejich kód výsledku je ${kod}` : ''}.`,
    cvOdejitAno: 'Opustit',
  },
  en: {
    cvNadpis: (n, z) => `Exercise: question ${n} of ${z}`,
    cvNadpisKonec: 'Exercise: the result',
    cvNacitam: 'Preparing the exercise…',
    cvNejde: (co) => `The exercise of the link cannot be opened: ${co}`,
    cvScena: (scena, w, h, alg) => `Scene ${scena}, screen ${w}×${h}, algorithm ${alg}.`,
    cvOtazka: {
      visible: (q) => `Which polygon is seen at pixel ${q.pixel.join(',')}? Pick it in the list.`,
      depth: (q) => `What is the depth of the polygon seen at pixel ${q.pixel.join(',')}?`,
      covering: (q) => `How many polygons cover pixel ${q.pixel.join(',')} (vid2's inside test)?`,
      span: (q) => `Where does polygon ${q.polygon}'s span on row ${q.row} begin and end? ` +
        'Tap the first and the last cell of the row, or choose that it has none.',
      overwritten: (q) => `How many cells of row ${q.row} does polygon ${q.polygon} overwrite?`,
      'less-work': (q) => `Which of ${q.algorithm} and ${q.versus} does less work (operations) on the scene, and ` +
        'by what factor (the larger count over the smaller)?',
      order: (q) => `Where polygons ${q.polygons[0]} and ${q.polygons[1]} are painted over one another, which does ` +
        'the painter paint first? Or must one be split?',
    },
    cvPixel: (x, y) => `pixel ${x},${y} is ringed`,
    cvRadekOznacen: (y) => `row ${y} is marked`,
    cvMnohouhelniky: 'Polygon',
    cvZadny: 'none (0)',
    cvMnohouhelnik: (n, barva) => `polygon ${n}, ${barva}`,
    cvRozdelit: 'one must be split',
    cvCislo: 'Answer (a number)',
    cvHloubka: 'Depth',
    cvPocet: 'Count',
    cvAlgoritmus: 'Does less work',
    cvFaktor: 'How many times less',
    cvRadek: (y) => `Row ${y}: pick the first, then the last cell; a tap on the row shows its cells magnified under it (the arrows move, Enter picks)`,
    cvLupa: (od, po) => `Magnified: cells ${od}–${po}. Tap a cell.`,
    cvVybranaPrvni: (j) => `First cell ${j}.`,
    cvVybranaPosledni: (a, b) => `Cells ${a} to ${b}.`,
    cvRadekHodnota: (j, prvni, posledni) => `cell ${j}; first ${prvni ?? 'not picked'}, last ${posledni ?? 'not picked'}`,
    cvPrvni: 'First cell',
    cvPosledni: 'Last cell',
    cvBezRozpeti: 'The polygon has no span here',
    cvZkontrolovat: 'Check',
    cvChybiOdpoved: 'Answer first.',
    cvNeniCislo: (t) => `"${t}" is no number.`,
    cvSpravne: (o) => `Right: ${o}.`,
    cvSpatne: (o, s) => `Wrong: ${o}; the right answer is ${s}.`,
    cvKrok: (k) => `The replay shows step ${k}, which decided it.`,
    cvOdpovedZadne: 'no span',
    cvOdpovedSplit: 'split',
    cvOdpovedChybi: 'no answer',
    cvOdpovedPrace: (a, f) => `${a}, ${f} times`,
    cvDalsi: 'Next question',
    cvVysledek: 'Result',
    cvSkore: (n, z) => `Score: ${n} of ${z}.`,
    cvKod: 'Result code',
    cvKopirovat: 'Copy the code',
    cvZkopirovano: 'The code is on the clipboard.',
    cvNezkopirovano: 'The code did not reach the clipboard: write it down, or select and copy it.',
    cvList: 'Save the sheet of questions (sheet.json)',
    cvZavrit: 'Close the exercise',
    cvZadaniJmeno: 'the link\'s assignment',
    cvSpatnySeed: (s) => `the seed "${s}" is no number 0 to 4294967295`,
    cvOdejit: (n, kod) => `Leave this exercise for the new link? The ${n} answers given here are lost${kod ? `; their result code is ${kod}` : ''}.`,
    cvOdejitAno: 'Leave it',
  },
};
Object.assign(TEXTY.cs, TEXTY_CVICENI.cs);
Object.assign(TEXTY.en, TEXTY_CVICENI.en);

const KLIC = 'kreslostroj.jazyk';

// Storage may be refused (a third-party iframe, a private window): the page then
// forgets the choice and goes on.
export function ulozene(klic) {
  try { return localStorage.getItem(klic); } catch { return null; }
}
export function uloz(klic, hodnota) {
  try { localStorage.setItem(klic, hodnota); } catch { /* not remembered */ }
}

export let jazyk = ulozene(KLIC) === 'en' ? 'en' : 'cs';

// zapamatuj false: for this visit only (a link's language).
export function nastavJazyk(kod, zapamatuj = true) {
  jazyk = kod === 'en' ? 'en' : 'cs';
  if (zapamatuj) uloz(KLIC, jazyk);
  prelozStranku();
}

// A text of the page; a function text gets the arguments.
export function t(klic, ...argumenty) {
  const x = TEXTY[jazyk][klic];
  return typeof x === 'function' ? x(...argumenty) : x;
}

// Elements name their texts: data-t (the content), data-t-title, data-t-label.
export function prelozStranku() {
  document.documentElement.lang = jazyk;
  for (const e of document.querySelectorAll('[data-t]')) e.textContent = t(e.dataset.t);
  for (const e of document.querySelectorAll('[data-t-title]')) e.title = t(e.dataset.tTitle);
  for (const e of document.querySelectorAll('[data-t-label]')) e.setAttribute('aria-label', t(e.dataset.tLabel));
}
