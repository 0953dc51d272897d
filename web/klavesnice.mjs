// The key bar: the keys the program reads, as buttons, for a tablet or a phone that
// has no Tab, Escape or arrows on its soft keyboard. Each button sends exactly the
// bytes the terminal widget sends for its key, through the same path as typing.
import { t, ulozene, uloz } from './texty.mjs';

// [label, bytes or a function of the terminal giving them, accessible name]
const KLAVESY = [
  ['S', 's'], ['Z', 'z'], ['V', 'v'], ['C', 'c'], ['N', 'n'], ['K', 'k'],
  ['Enter', '\r'], ['Esc', '\x1b', 'Escape'], ['Tab', '\t'], ['⌫', '\x7f', 'Backspace'], ['*', '*'],
  // The arrows as the widget sends them: in the cursor-key mode the program chose.
  ['←', (term) => sipka(term, 'D'), 'Left'], ['→', (term) => sipka(term, 'C'), 'Right'],
  ['↑', (term) => sipka(term, 'A'), 'Up'], ['↓', (term) => sipka(term, 'B'), 'Down'],
];

function sipka(term, pismeno) {
  return (term.modes.applicationCursorKeysMode ? '\x1bO' : '\x1b[') + pismeno;
}

const KLIC = 'kreslostroj.klavesy';

// lista: the bar's element; prepinac: the button that shows and hides it where a
// keyboard is likely; posli(text): types text into the program.
export function vytvorKlavesnici(lista, prepinac, term, posli) {
  for (const [popis, bajty, jmeno] of KLAVESY) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = popis;
    b.dataset.klavesa = jmeno || popis;
    if (jmeno) b.setAttribute('aria-label', jmeno);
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
