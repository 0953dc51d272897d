// A link that opens the page at a state of a drawing: the address's fragment holds
// the scene (a sample's name, or the scene's text compressed with deflate and written
// in base64url), the algorithm explained (any of the lab's; the program draws one
// that is not its own with zbuf), the renderer form, what is shown (the picture or a
// map), the explained pixel, the row of the row plot, the replay's position (as the
// lab reads it: a step number, row:R, pixel:X,Y or end) and the language, e.g.
// #scene=prekryv.txt&alg=zbuf&at=row:200.

// The scene's text as it travels in a link.
async function zabal(bajty) {
  const proud = new Blob([bajty]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  const z = new Uint8Array(await new Response(proud).arrayBuffer());
  let s = '';
  for (const b of z) s += String.fromCharCode(b);
  return btoa(s).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

async function rozbal(text) {
  const s = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  const z = Uint8Array.from(s, (c) => c.charCodeAt(0));
  const proud = new Blob([z]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
  return new Uint8Array(await new Response(proud).arrayBuffer());
}

// The lab's algorithms by its names, in its table's order (render/algoritmy.h): the
// program draws the first two, the explanations any.
export const ALGORITMY = ['zbuf', 'vid2', 'zfull', 'scanline', 'painter', 'warnock', 'bsp'];
const FORMY = ['lecture', 'fast'];
const POHLEDY = { picture: 'obraz', depth: 'hloubka', work: 'prace', windows: 'okna' };
const cela = (t) => (/^\d+$/.test(t) ? Number(t) : null);

// The fragment's state, each part checked for its form (a part of another form is
// left out): { scena: { jmeno } or { text: base64url }, alg, forma, pohled ('obraz',
// 'hloubka', 'prace', 'okna'), pixel: [x, y], radek, poloha (text), jazyk }. null when the
// fragment names no scene.
export function prectiOdkaz(fragment) {
  const p = new URLSearchParams(fragment.replace(/^#/, ''));
  const scena = p.get('scene');
  const o = {};
  if (p.get('lang') === 'cs' || p.get('lang') === 'en') o.jazyk = p.get('lang');
  if (FORMY.includes(p.get('form'))) o.forma = p.get('form');
  if (!scena) return Object.keys(o).length ? { ...o, scena: null } : null;
  // A sample's name is a file name; anything else of the base64url alphabet is a text.
  o.scena = /\.txt$/i.test(scena) ? { jmeno: scena } : { text: scena };
  o.alg = ALGORITMY.includes(p.get('alg')) ? p.get('alg') : 'zbuf';
  if (POHLEDY[p.get('view')]) o.pohled = POHLEDY[p.get('view')];
  const pixel = (p.get('pixel') || '').split(',').map(cela);
  if (pixel.length === 2 && pixel.every((c) => c !== null)) o.pixel = pixel;
  if (cela(p.get('row') || '') !== null) o.radek = cela(p.get('row'));
  if (p.get('at')) o.poloha = p.get('at');
  return o;
}

// The scene's bytes from the fragment's text.
export const textSceny = (scena) => rozbal(scena.text);

// The link of a state: s as prectiOdkaz gives it, the scene as { jmeno } of a sample
// or { data } of any other file's bytes; the address of the page with that fragment.
export async function vytvorOdkaz(s) {
  const p = new URLSearchParams();
  p.set('scene', s.scena.jmeno ?? await zabal(s.scena.data));
  p.set('alg', s.alg);
  p.set('form', s.forma);
  p.set('view', Object.keys(POHLEDY).find((k) => POHLEDY[k] === s.pohled) || 'picture');
  if (s.pixel) p.set('pixel', s.pixel.join(','));
  if (s.radek !== undefined && s.radek !== null) p.set('row', String(s.radek));
  p.set('at', s.poloha);
  p.set('lang', s.jazyk);
  // The commas and colons of the positions read better as they are.
  const fragment = p.toString().replace(/%2C/g, ',').replace(/%3A/g, ':');
  return `${location.origin}${location.pathname}${location.search}#${fragment}`;
}

// ------------------------------------------------------------ exercise ----

// An exercise's link (kreslostroj-lab exercise link): #exercise= the assignment's text
// packed as a scene's is, &seed=N (the assignment's own when absent), &lang=cs|en.
// { zadani: base64url, seed: number or null, jazyk } or null when the fragment holds
// no exercise; a seed that is no number 0..4294967295 is kept as spatnySeed (its
// text), since another seed would ask other questions than the link's.
export function prectiCviceni(fragment) {
  const p = new URLSearchParams(fragment.replace(/^#/, ''));
  const zadani = p.get('exercise');
  if (!zadani) return null;
  const c = { zadani, seed: null, jazyk: ['cs', 'en'].includes(p.get('lang')) ? p.get('lang') : null };
  if (p.has('seed')) {
    const s = p.get('seed');
    if (/^\d{1,10}$/.test(s) && Number(s) <= 0xffffffff) c.seed = Number(s);
    else c.spatnySeed = s;
  }
  return c;
}

// The assignment's text from the link.
export const textZadani = async (c) => new TextDecoder().decode(await rozbal(c.zadani));
