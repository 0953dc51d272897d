// The page's controls by keyboard. The console keeps Tab and Shift+Tab for the
// program (its prompt completes names with Tab), so it cannot be left by Tab; F6,
// the browsers' key for the next part of a window, leaves it. Outside the console
// Tab walks every control the user can see, part by part in reading order, and the
// console comes last: one more Tab from the last control, or Shift+Tab from the
// first, returns to it. F6 goes to the first control of the next part, Shift+F6 of
// the one before, the console counting as the last part. A part under another (the
// header and the scene panel while the picture covers them) is skipped. A modal
// dialog seen (aria-modal: the enlarged plot over the page; or a <dialog> opened
// modal, wherever it is: the question before a kept file is replaced) is the only
// part while it is open: Tab and F6 go round its own controls, and the console
// under it is not reached until it closes.

const OVLADACE = 'a[href], button, input, select, textarea, [tabindex]';

// A group of radio buttons (the explanations' algorithms, the exercise's lists of
// polygons) is one stop, as a browser's own Tab makes it: its checked button, or its
// first while none is checked; the arrows move within it.
function zastavkaSkupiny(e) {
  if (e.type !== 'radio' || !e.name) return true;
  const skupina = [...(e.form || document).querySelectorAll('input[type=radio]')]
    .filter((r) => r.name === e.name && r.form === e.form && !r.disabled);
  return e === (skupina.find((r) => r.checked) || skupina[0]);
}

// casti: the page's parts in reading order; konzole: the console's input element
// (the widget's), zamerKonzoli(): gives it the focus.
export function vytvorOvladani(casti, konzole, zamerKonzoli) {
  // The exercise mode (cviceni.mjs) is one more part: modal, the only one while open.
  const cviceni = document.getElementById('cviceni');
  if (cviceni && !casti.includes(cviceni)) casti = [...casti, cviceni];
  // A part is seen when the middle of what of it lies on the screen shows the part
  // itself, not something over it.
  function videt(cast) {
    if (cast.closest('[hidden], [inert]') || !cast.getClientRects().length) return false;
    const r = cast.getBoundingClientRect();
    const x = (Math.max(r.left, 0) + Math.min(r.right, innerWidth)) / 2;
    const y = (Math.max(r.top, 0) + Math.min(r.bottom, innerHeight)) / 2;
    const bod = document.elementFromPoint(x, y);
    return !!bod && cast.contains(bod);
  }
  // Its controls a keyboard can use, in document order; a control shown only when it
  // has the focus (the link past the console) among them. A group of radio buttons
  // is one stop (zastavkaSkupiny).
  const ovladace = (cast) => [...cast.querySelectorAll(OVLADACE)].filter((e) =>
    e !== konzole && e.tabIndex >= 0 && !e.disabled && !e.closest('[hidden], [inert]') && e.getClientRects().length > 0 &&
    zastavkaSkupiny(e));

  // The parts seen with their controls, those without any dropped; a modal dialog
  // alone.
  function viditelne() {
    const otevreny = [...document.querySelectorAll('dialog[open]')].find((d) => d.matches(':modal'));
    if (otevreny) {
      const prvky = ovladace(otevreny);
      if (prvky.length) return { casti: [{ cast: otevreny, prvky }], modalni: true };
    }
    const videne = casti.filter(videt).map((c) => ({ cast: c, prvky: ovladace(c) })).filter((c) => c.prvky.length);
    const dialog = videne.find((c) => c.cast.getAttribute('aria-modal') === 'true');
    return dialog ? { casti: [dialog], modalni: true } : { casti: videne, modalni: false };
  }

  function tab(zpet) {
    const { casti: videne, modalni } = viditelne();
    const vsechny = videne.flatMap((c) => c.prvky);
    if (!vsechny.length) { zamerKonzoli(); return; }
    const ted = document.activeElement;
    let k = vsechny.indexOf(ted);
    if (k < 0) {
      // Not one of them (the body, a control just hidden): the first one after it.
      k = vsechny.findIndex((e) => ted && (ted.compareDocumentPosition(e) & Node.DOCUMENT_POSITION_FOLLOWING));
      if (k < 0) k = vsechny.length;
      k = zpet ? k : k - 1;
    }
    const dalsi = k + (zpet ? -1 : 1);
    if (modalni) vsechny[(dalsi + vsechny.length) % vsechny.length].focus();
    else if (dalsi < 0 || dalsi >= vsechny.length) zamerKonzoli();
    else vsechny[dalsi].focus();
  }

  function f6(zpet) {
    const { casti: viditelneCasti, modalni } = viditelne();
    const ted = document.activeElement;
    if (modalni) { viditelneCasti[0].prvky[0].focus(); return; }
    // The console is the part after the last one.
    let k = ted === konzole ? viditelneCasti.length : viditelneCasti.findIndex((c) => c.cast.contains(ted));
    if (k < 0) k = viditelneCasti.length;
    const dalsi = (k + (zpet ? -1 : 1) + viditelneCasti.length + 1) % (viditelneCasti.length + 1);
    if (dalsi === viditelneCasti.length) zamerKonzoli();
    else viditelneCasti[dalsi].prvky[0].focus();
  }

  // Before the console's widget sees the key: F6 is no key of the program.
  addEventListener('keydown', (e) => {
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    if (e.key === 'F6') f6(e.shiftKey);
    else if (e.key === 'Tab' && document.activeElement !== konzole) tab(e.shiftKey);
    else return;
    e.preventDefault();
    e.stopPropagation();
  }, true);
}
