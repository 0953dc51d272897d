// The key bar: the keys the program reads, as buttons, for a tablet or a phone that
// has no Tab, Escape or arrows on its soft keyboard. Each button sends exactly the
// bytes the terminal widget sends for its key, through the same path as typing.
import { t, ulozene, uloz } from './texty.mjs';

// [label, bytes or a function of the terminal giving them, the key's name (else the
// label), the page's text of its accessible name (else the label)]
const KLAVESY = [
  ['S', 's'], ['Z', 'z'], ['V', 'v'], ['C', 'c'], ['N', 'n'], ['K', 'k'],
  ['Enter', '\r'], ['Esc', '\x1b', 'Escape', 'klEscape'], ['Tab', '\t'], ['⌫', '\x7f', 'Backspace', 'klBackspace'],
  ['*', '*', null, 'klHvezdicka'],
  // The arrows as the widget sends them: in the cursor-key mode the program chose.
  ['←', (term) => sipka(term, 'D'), 'Left', 'klVlevo'], ['→', (term) => sipka(term, 'C'), 'Right', 'klVpravo'],
  ['↑', (term) => sipka(term, 'A'), 'Up', 'klNahoru'], ['↓', (term) => sipka(term, 'B'), 'Down', 'klDolu'],
];

function sipka(term, pismeno) {
  return (term.modes.applicationCursorKeysMode ? '\x1bO' : '\x1b[') + pismeno;
}

const KLIC = 'kreslostroj.klavesy';

// lista: the bar's element; prepinac: the button that shows and hides it where a
// keyboard is likely; posli(text): types text into the program.
export function vytvorKlavesnici(lista, prepinac, term, posli) {
  for (const [popis, bajty, jmeno, nazev] of KLAVESY) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = popis;
    b.dataset.klavesa = jmeno || popis;
    if (nazev) {
      b.dataset.tLabel = nazev;   // the language switch names it anew (prelozStranku)
      b.setAttribute('aria-label', t(nazev));
    }
    // A tap must not take the focus from the console: a keyboard, when there is one,
    // goes on typing into the program. Keyboard users still reach the buttons by Tab.
    b.addEventListener('mousedown', (e) => e.preventDefault());
    b.addEventListener('click', () => posli(typeof bajty === 'function' ? bajty(term) : bajty));
    lista.append(b);
  }
  // Always shown on a touch screen; elsewhere as the user last chose (hidden at first).
  const dotyk = matchMedia('(pointer: coarse)').matches;
  // The picture covers the page above the bar, which stays usable under it.
  const vyska = () => document.documentElement.style.setProperty('--lista', `${lista.hidden ? 0 : lista.offsetHeight}px`);
  new ResizeObserver(vyska).observe(lista);
  const ukaz = (ano) => {
    lista.hidden = !ano;
    vyska();
    prepinac.setAttribute('aria-pressed', String(ano));
    dispatchEvent(new Event('resize'));
  };
  prepinac.hidden = dotyk;
  ukaz(dotyk || ulozene(KLIC) === '1');
  prepinac.addEventListener('click', () => {
    const ano = lista.hidden;
    uloz(KLIC, ano ? '1' : '0');
    ukaz(ano);
  });
  prepinac.title = t('klavesy');
}
