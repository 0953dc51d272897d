// The page's own downloads of the WebAssembly and the sample scenes, instead of the
// runtime's: a file the host does not send is named with the host's answer (the
// runtime would wait for ever for a missing data file, and say a missing .wasm in
// its own internal terms), and what arrives is counted for the loading sign.

// A file that could not be loaded: soubor its name in the site, stav the HTTP status
// (0 when the connection failed or broke off), text the status text; typ the type it
// came with when it came but could not be used. index.html says it in words
// (kreslostrojProc), as it must for the files before any module runs.
export class NenahranySoubor extends Error {
  constructor(soubor, stav, text, typ = '') {
    super(`${soubor}: ${stav ? `${stav} ${text} ${typ}` : 'no connection'}`);
    this.soubor = soubor;
    this.stav = stav;
    this.text = text;
    this.typ = typ;
  }
}

// Bytes of a file arrived so far, for the loading sign (index.html); the address is
// the file's full one.
const hlasPrislo = (adresa, bajtu) => { if (self.kreslostrojPrislo) self.kreslostrojPrislo(adresa, bajtu); };

// The file soubor (relative to the page's modules) as a response whose body counts
// what arrives; typ, when given, is the type it is handed on with.
export async function stahni(soubor, typ) {
  const adresa = new URL(soubor, import.meta.url).href;
  let odpoved;
  try {
    odpoved = await fetch(adresa, { credentials: 'same-origin' });
  } catch {
    throw new NenahranySoubor(soubor, 0, '');
  }
  if (!odpoved.ok) throw new NenahranySoubor(soubor, odpoved.status, odpoved.statusText);
  let prislo = 0;
  const pocitej = new TransformStream({
    transform(kus, dal) {
      prislo += kus.byteLength;
      hlasPrislo(adresa, prislo);
      dal.enqueue(kus);
    },
  });
  const hlavicky = new Headers(odpoved.headers);
  if (typ) hlavicky.set('Content-Type', typ);
  return new Response(odpoved.body.pipeThrough(pocitej), { headers: hlavicky });
}

// A body that broke off while it came is the file's fault too, not the caller's.
async function cele(soubor, prace) {
  try {
    return await prace();
  } catch (e) {
    if (e instanceof NenahranySoubor || e instanceof WebAssembly.CompileError) throw e;
    throw new NenahranySoubor(soubor, 0, '');
  }
}

// The WebAssembly module of file soubor, compiled while it arrives (whatever type
// the host gives it). A browser that cannot compile it (no SIMD) throws CompileError.
export const prelozWasm = (soubor) => cele(soubor, async () =>
  WebAssembly.compileStreaming(await stahni(soubor, 'application/wasm')));

// The whole file soubor as an ArrayBuffer.
export const stahniCely = (soubor) => cele(soubor, async () => (await stahni(soubor)).arrayBuffer());

// Why a module that import() refused did not load: the host's answer for it, asked
// again (a failed import says nothing of it).
export async function procNejde(soubor) {
  try {
    const r = await fetch(new URL(soubor, import.meta.url), { method: 'HEAD', cache: 'no-store' });
    return new NenahranySoubor(soubor, r.status, r.statusText, r.ok ? r.headers.get('Content-Type') || '?' : '');
  } catch {
    return new NenahranySoubor(soubor, 0, '');
  }
}
