// firefox.js: the page's tests in Debian's Firefox ESR, headless, through puppeteer-core over WebDriver BiDi.
import puppeteer from 'puppeteer-core';
import { DriverPage } from './page.js';
import { findProgram } from './programs.js';

class FirefoxPage extends DriverPage {
  #cover = null;

  // A tab opened in front of this one hides it, as in a player's browser.
  async _hide() {
    this.#cover = await this.session.newPage();
  }

  async _show() {
    await this.#cover?.close();
    this.#cover = null;
    await this.driverPage.bringToFront();
  }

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

export async function launch() {
  const browser = await puppeteer.launch({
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
    },
  });
  return {
    engine: 'firefox',
    async newSession(options) {
      return new FirefoxSession(await browser.createBrowserContext(), options);
    },
    close: () => browser.close(),
  };
}
