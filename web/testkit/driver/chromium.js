// chromium.js: the page's tests in Debian's Chromium, with nothing that reaches for the network; it can do all that a test asks but hide a tab.
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { asRoot, findProgram } from './programs.js';
import { launchWith, ownBrowserSession } from './puppeteer.js';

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

function launchOptions() {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'];
  if (asRoot) args.push('--no-sandbox');
  return { browser: 'chrome', executablePath: findProgram('BRELLWIN_CHROMIUM', ['chromium', 'chromium-browser'], 'chromium'), args };
}

const ZoomExtension = join(dirname(fileURLToPath(import.meta.url)), 'zoom-extension');

// A session whose tabs the browser's own zoom can be set on (zoom: true),
// as Ctrl and + sets it: the DevTools protocol has no command for it, and
// its device metrics keep the page a whole number of CSS pixels, where a
// zoom of 175% makes 1366 device pixels 780.57. Each is a browser of its
// own, with the kit's extension that sets a tab's zoom (zoom-extension/),
// and with its scroll bars shown, as a player sees them.
function zoomableSession(options) {
  const launching = { ...launchOptions(), pipe: true, enableExtensions: true, ignoreDefaultArgs: ['--hide-scrollbars'] };
  return ownBrowserSession(engine, launching, options, async (browser) => {
    const id = await browser.installExtension(ZoomExtension);
    const target = await browser.waitForTarget((t) => t.type() === 'service_worker' && t.url().startsWith(`chrome-extension://${id}/`));
    const worker = await target.worker();
    return { ...engine, setZoom: (page, factor) => worker.evaluate((url, f) => globalThis.zoomTab(url, f), page.url(), factor) };
  });
}

export async function launch() {
  const browser = await launchWith(engine, launchOptions());
  return { ...browser, newSession: (options) => (options.zoom ? zoomableSession(options) : browser.newSession(options)) };
}
