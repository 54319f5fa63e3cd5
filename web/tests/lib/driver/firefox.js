// firefox.js: the page's tests in Debian's Firefox ESR, headless, through puppeteer-core over WebDriver BiDi.
import puppeteer from 'puppeteer-core';
import { DriverPage } from './page.js';
import { findProgram } from './programs.js';

class FirefoxPage extends DriverPage {
  _touch(type, x, y) {
    if (type === 'start') return this.driverPage.touchscreen.touchStart(x, y);
    if (type === 'move') return this.driverPage.touchscreen.touchMove(x, y);
    return this.driverPage.touchscreen.touchEnd();
  }

  _setViewport(width, height, ratio) {
    return this.driverPage.setViewport({ width, height, deviceScaleFactor: ratio });
  }
}

class FirefoxSession {
  engine = 'firefox';
  #context;

  constructor(context, options) {
    this.#context = context;
    this.options = options;
  }

  async #wrap(page) {
    const { width, height, ratio } = this.options;
    await page.setViewport({ width, height, deviceScaleFactor: ratio });
    return new FirefoxPage(this, page);
  }

  async newPage() {
    return this.#wrap(await this.#context.newPage());
  }

  // The tab that action makes the page open.
  async waitForPage(action) {
    const known = new Set(this.#context.targets());
    const [target] = await Promise.all([this.#context.waitForTarget((t) => t.type() === 'page' && !known.has(t)), action()]);
    const page = await target.page();
    await page.waitForFunction(() => document.readyState === 'complete');
    return new FirefoxPage(this, page);
  }

  async pageCount() {
    return (await this.#context.pages()).length;
  }

  close() {
    return this.#context.close();
  }
}

// What a session may ask that Firefox sets for the whole browser alone: a
// browser of its own is started for it, the first time it is asked.
const settings = {
  // "Override the colours of the page: always", which forced-colors follows.
  forcedColors: { 'browser.display.document_color_use': 2 },
  // The primary pointer, and every pointer, coarse and without hover.
  coarse: { 'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1 },
};

function start(prefs) {
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: findProgram('BRELLWIN_FIREFOX', ['firefox-esr', 'firefox'], 'firefox-esr'),
    headless: true,
    extraPrefsFirefox: {
      // Nothing that reaches for the network on its own.
      'app.update.enabled': false,
      'browser.safebrowsing.update.enabled': false,
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
      'datareporting.policy.dataSubmissionEnabled': false,
      'toolkit.telemetry.enabled': false,
      ...prefs,
    },
  });
}

export async function launch() {
  const browsers = new Map([['', start({})]]);
  const browserFor = (options) => {
    const asked = Object.keys(settings).filter((name) => options[name]);
    const key = asked.join(',');
    if (!browsers.has(key)) browsers.set(key, start(Object.assign({}, ...asked.map((name) => settings[name]))));
    return browsers.get(key);
  };
  await browsers.get('');
  return {
    engine: 'firefox',
    async newSession(options) {
      const browser = await browserFor(options);
      return new FirefoxSession(await browser.createBrowserContext(), options);
    },
    close: async () => {
      const started = await Promise.allSettled(browsers.values());
      await Promise.allSettled(started.filter((s) => s.status === 'fulfilled').map((s) => s.value.close()));
    },
  };
}
