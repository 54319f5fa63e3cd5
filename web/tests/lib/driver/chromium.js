// chromium.js: the page's tests in Debian's Chromium, headless, through Playwright, with nothing that reaches for the network.
import { chromium } from 'playwright-core';
import { DriverPage } from './page.js';
import { asRoot, findProgram } from './programs.js';

class ChromiumPage extends DriverPage {
  #cdp = null;

  async #devtools() {
    this.#cdp ??= await this.driverPage.context().newCDPSession(this.driverPage);
    return this.#cdp;
  }

  // A finger's moves reach the page with the next real frame, not with the
  // command: this waits until the page has seen the event.
  async _touch(type, x, y) {
    const cdp = await this.#devtools();
    const eventName = { start: 'pointerdown', move: 'pointermove', end: 'pointerup' }[type];
    const seen = this.driverPage.evaluate(
      (name) => new Promise((resolve) => addEventListener(name, () => resolve(true), { once: true, capture: true })),
      eventName,
    );
    const touchType = { start: 'touchStart', move: 'touchMove', end: 'touchEnd' }[type];
    await cdp.send('Input.dispatchTouchEvent', { type: touchType, touchPoints: type === 'end' ? [] : [{ x, y }] });
    let timer;
    const late = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`the page saw no ${eventName} for a ${touchType}: the browser kept the finger`)), 3000);
    });
    try {
      await Promise.race([seen, late]);
    } finally {
      clearTimeout(timer);
    }
  }

  async _setViewport(width, height, ratio) {
    const cdp = await this.#devtools();
    await cdp.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile: this.session.options.mobile });
  }
}

class ChromiumSession {
  engine = 'chromium';
  #context;

  constructor(context, options) {
    this.#context = context;
    this.options = options;
  }

  async newPage() {
    return new ChromiumPage(this, await this.#context.newPage());
  }

  // The tab that action makes the page open.
  async waitForPage(action) {
    const [page] = await Promise.all([this.#context.waitForEvent('page'), action()]);
    await page.waitForLoadState();
    return new ChromiumPage(this, page);
  }

  pageCount() {
    return this.#context.pages().length;
  }

  close() {
    return this.#context.close();
  }
}

export async function launch() {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'];
  if (asRoot) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: findProgram('BRELLWIN_CHROMIUM', ['chromium', 'chromium-browser'], 'chromium'), headless: true, args });
  return {
    engine: 'chromium',
    // options: { width, height, ratio, touch, mobile, forcedColors, coarse };
    // a touch screen is what makes the pointer coarse.
    async newSession(options) {
      const context = await browser.newContext({
        viewport: { width: options.width, height: options.height },
        deviceScaleFactor: options.ratio,
        hasTouch: options.touch || options.coarse,
        isMobile: options.mobile,
        forcedColors: options.forcedColors ? 'active' : 'none',
      });
      return new ChromiumSession(context, options);
    },
    close: () => browser.close(),
  };
}
