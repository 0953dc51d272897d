// The browser the page's tests drive: KRESLO_CHROMIUM, else the first Chromium on PATH.
import { execFileSync } from 'node:child_process';

export function najdiChromium() {
  if (process.env.KRESLO_CHROMIUM) return process.env.KRESLO_CHROMIUM;
  for (const jmeno of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${jmeno}`], { encoding: 'utf8' }).trim();
    } catch { /* not this one */ }
  }
  throw new Error('no chromium on PATH (set KRESLO_CHROMIUM)');
}
