// The C side of the page's drivers: functions that platform/konz_web.cpp,
// platform/graf_web.cpp and platform/oznameni_web.cpp call, each handing over to
// Module.kreslo, the object the page passes in when it starts the program (see
// stranka.mjs). web_cekej is the one place where the program yields
// to the browser: Asyncify unwinds the stack, and a typed byte or the timeout winds
// it up again, so a program waiting for a key uses no processor time.
mergeInto(LibraryManager.library, {
  // n bytes of console output at p.
  web_pis: function (p, n) {
    Module['kreslo']['pis'](HEAPU8.slice(p, p + n));
  },

  // n bytes of the error stream at p: on the console too, where the user sees them.
  web_chyba: function (p, n) {
    var bajty = HEAPU8.slice(p, p + n);
    console.warn(new TextDecoder().decode(bajty));
    Module['kreslo']['pis'](bajty);
  },

  // The next typed byte, -1 when none is waiting.
  web_bajt: function () {
    var k = Module['kreslo'];
    return k['vstup'].length ? k['vstup'].shift() : -1;
  },

  // Waits until a byte is typed (1) or ms milliseconds have passed (0); ms < 0
  // waits for ever.
  web_cekej__deps: ['$callUserCallback'],
  web_cekej: function (ms) {
    var k = Module['kreslo'];
    // When the stack is wound up again after the wait, this call is made once more
    // and must go to handleSleep, which gives the wait's result.
    if (Asyncify.state === Asyncify.State.Normal) {
      if (k['vstup'].length) return 1;
      if (ms === 0) return 0;
    }
    return Asyncify.handleSleep(function (probud) {
      var hotovo = false, casovac = null;
      function konec(vysledek) {
        if (hotovo) return;
        hotovo = true;
        k['cekatel'] = null;
        k['spi'] = false;
        if (casovac !== null) clearTimeout(casovac);
        // The program runs on from here; its exit() unwinds as an exception that
        // callUserCallback takes, so it does not reach the page's key handler.
        callUserCallback(function () { probud(vysledek); });
      }
      k['cekatel'] = function () { konec(1); };
      // While the stack is unwound main() returns to the runtime, which reports an
      // exit; the page knows from this that the program has not ended.
      k['spi'] = true;
      if (ms > 0) casovac = setTimeout(function () { konec(0); }, ms);
    });
  },

  // The graphics screen's size, its palette (barev entries of 0xRRGGBB at p) and the
  // console's text attribute (foreground in the low 4 bits, background in the high).
  web_obrazovka: function (sirka, vyska, p, barev, barva) {
    Module['kreslo']['obrazovka']({
      'sirka': sirka, 'vyska': vyska, 'paleta': Array.from(HEAPU32.subarray(p >> 2, (p >> 2) + barev)),
      'popredi': barva & 15, 'pozadi': barva >> 4,
    });
  },

  web_graf_otevri: function () {
    Module['kreslo']['grafOtevri']();
  },

  // A whole frame of sirka x vyska pixels, 4 bytes each (RGBA), at p.
  web_graf_zobraz: function (p, sirka, vyska) {
    Module['kreslo']['grafZobraz'](HEAPU8.subarray(p, p + sirka * vyska * 4), sirka, vyska);
  },

  web_graf_zavri: function () {
    Module['kreslo']['grafZavri']();
  },

  // A notice of platform/oznameni.h: co is the event's name; soubor, algoritmus and
  // forma are strings, 0 where the event has none (null for the page).
  web_oznam: function (co, soubor, polygonu, algoritmus, forma, sirka, vyska) {
    function text(p) { return p ? UTF8ToString(p) : null; }
    Module['kreslo']['oznam']({
      'co': text(co), 'soubor': text(soubor), 'polygonu': polygonu,
      'algoritmus': text(algoritmus), 'forma': text(forma), 'sirka': sirka, 'vyska': vyska,
    });
  },
});
