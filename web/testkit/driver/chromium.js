// chromium.js: the page's tests in Debian's Chromium, with nothing that reaches for the network; it can do all that a test asks but hide a tab.
import { asRoot, findProgram } from './programs.js';
import { launchWith } from './puppeteer.js';

export const limits = {
  hidden: () => 'headless Chromium shows every tab: neither a tab in front nor a minimised window hides a page',
};

// A finger's moves reach the page with the next real frame, not with the
// command: each waits until the page has seen its event.
function touch(page) {
  const move = async (eventName, send) => {
    const seen = page.evaluate((name) => new Promise((resolve) => addEventListener(name, () => resolve(true), { once: true, capture: true })), eventName);
    await send();
    let timer;
    const late = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`chromium: the page saw no ${eventName}: the browser kept the finger`)), 3000);
    });
    try {
      await Promise.race([seen, late]);
    } finally {
      clearTimeout(timer);
    }
  };
  return {
    start: (x, y) => move('pointerdown', () => page.touchscreen.touchStart(x, y)),
    move: (x, y) => move('pointermove', () => page.touchscreen.touchMove(x, y)),
    end: () => move('pointerup', () => page.touchscreen.touchEnd()),
  };
}

// A touch screen is what makes the pointer coarse; forced colours are
// emulated by the media feature, which the browser then paints by.
const engine = {
  name: 'chromium',
  viewport: ({ width, height, ratio, touch: hasTouch, mobile, coarse }) => ({
    width,
    height,
    deviceScaleFactor: ratio,
    hasTouch: hasTouch || coarse,
    isMobile: mobile,
  }),
  touch,
  prepare: async (page, { forcedColors }) => {
    if (forcedColors) await page.emulateMediaFeatures([{ name: 'forced-colors', value: 'active' }]);
  },
};

export function launch() {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'];
  if (asRoot) args.push('--no-sandbox');
  return launchWith(engine, { browser: 'chrome', executablePath: findProgram('BRELLWIN_CHROMIUM', ['chromium', 'chromium-browser'], 'chromium'), args });
}
