// puppeteer.js: Chromium and Firefox ESR driven headless through puppeteer-core, Chromium over the DevTools protocol and Firefox over WebDriver BiDi; each engine's own file says what it does its own way.
import puppeteer from 'puppeteer-core';
import { keyboard, Page } from './page.js';

// engine: { name, viewport(options), touch(page), prepare(page, options) }:
// the viewport a session's options ask for, a tab's finger, and what else
// a new tab of the session is given before it is used (where given).
class PuppeteerPage extends Page {
  #page;

  constructor(session, page) {
    super(session);
    this.#page = page;
    this.mouse = page.mouse;
    this.keyboard = keyboard({ down: (key) => page.keyboard.down(key), up: (key) => page.keyboard.up(key) });
    this.touch = session.touchOf(page);
  }

  evaluate(fn, arg) {
    return this.#page.evaluate(fn, arg);
  }

  async goto(url) {
    await this.leaving();
    await this.#page.goto(url);
  }

  async reload() {
    await this.leaving();
    await this.#page.reload();
  }

  url() {
    return this.#page.url();
  }

  title() {
    return this.#page.title();
  }

  bringToFront() {
    return this.#page.bringToFront();
  }

  // A tab opened in front of this one hides it, where the engine hides a
  // tab at all (Firefox does, headless Chromium not).
  #cover = null;

  async hideTab() {
    this.#cover = await this.#page.browserContext().newPage();
  }

  async showTab() {
    await this.#cover?.close();
    this.#cover = null;
    await this.#page.bringToFront();
  }

  close() {
    return this.#page.close();
  }

  isClosed() {
    return this.#page.isClosed();
  }

  screenshot() {
    return this.#page.screenshot();
  }

  setZoom(factor) {
    return this.session.setZoom(this.#page, factor);
  }

  setViewport(width, height, ratio = 1) {
    return this.#page.setViewport(this.session.viewport({ width, height, ratio }));
  }
}

// A browser context of its own: a profile that shares nothing with another
// session's; or a browser of its own, closed by close().
class PuppeteerSession {
  #context;
  #engine;
  #close;
  #closed = null;

  constructor(engine, context, options, close = () => context.close()) {
    this.engine = engine.name;
    this.#engine = engine;
    this.#context = context;
    this.options = options;
    this.#close = close;
  }

  // The browser's zoom of the page's tab, where the engine can set it
  // (engine.setZoom(page, factor)).
  setZoom(page, factor) {
    if (!this.#engine.setZoom) throw new Error(`${this.engine}: this session cannot zoom its tabs`);
    return this.#engine.setZoom(page, factor);
  }

  viewport(size) {
    return this.#engine.viewport({ ...this.options, ...size });
  }

  touchOf(page) {
    return this.#engine.touch(page);
  }

  async newPage() {
    const page = await this.#context.newPage();
    await page.setViewport(this.viewport({}));
    await this.#engine.prepare?.(page, this.options);
    return new PuppeteerPage(this, page);
  }

  // The tab that action makes the page open.
  async waitForPage(action) {
    const known = new Set(this.#context.targets());
    const [target] = await Promise.all([this.#context.waitForTarget((t) => t.type() === 'page' && !known.has(t)), action()]);
    const opened = await target.page();
    await this.#engine.prepare?.(opened, this.options);
    const page = new PuppeteerPage(this, opened);
    await page.opened();
    return page;
  }

  async pageCount() {
    return (await this.#context.pages()).length;
  }

  close() {
    this.#closed ??= this.#close();
    return this.#closed;
  }
}

// A session in a browser of its own, in its default context, launched with
// puppeteer's options; prepare(browser) resolves to the engine it is to be
// driven as.
export async function ownBrowserSession(engine, launchOptions, options, prepare) {
  const browser = await puppeteer.launch({ headless: true, ...launchOptions });
  try {
    return new PuppeteerSession(await prepare(browser), browser.defaultBrowserContext(), options, () => browser.close());
  } catch (e) {
    await browser.close();
    throw e;
  }
}

// The browser, launched with puppeteer's options for it.
export async function launchWith(engine, options) {
  const browser = await puppeteer.launch({ headless: true, ...options });
  return {
    engine: engine.name,
    // options: { width, height, ratio, touch, mobile, forcedColors, coarse, zoom }
    async newSession(options) {
      return new PuppeteerSession(engine, await browser.createBrowserContext(), options);
    },
    close: () => browser.close(),
  };
}
