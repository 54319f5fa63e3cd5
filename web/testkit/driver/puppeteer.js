// puppeteer.js: Chromium and Firefox ESR driven headless through puppeteer-core, Chromium over the DevTools protocol and Firefox over WebDriver BiDi; each engine's own file says what it does its own way.
import puppeteer from 'puppeteer-core';
import { keyboard, Page } from './page.js';

// engine: { name, viewport(options), touch(page) }: the viewport a session's
// options ask for, and a tab's finger.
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

  close() {
    return this.#page.close();
  }

  isClosed() {
    return this.#page.isClosed();
  }

  screenshot() {
    return this.#page.screenshot();
  }

  setViewport(width, height, ratio = 1) {
    return this.#page.setViewport(this.session.viewport({ width, height, ratio }));
  }
}

// A browser context of its own: a profile that shares nothing with another session's.
class PuppeteerSession {
  #context;
  #engine;
  #closed = null;

  constructor(engine, context, options) {
    this.engine = engine.name;
    this.#engine = engine;
    this.#context = context;
    this.options = options;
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
    return new PuppeteerPage(this, page);
  }

  // The tab that action makes the page open.
  async waitForPage(action) {
    const known = new Set(this.#context.targets());
    const [target] = await Promise.all([this.#context.waitForTarget((t) => t.type() === 'page' && !known.has(t)), action()]);
    const page = new PuppeteerPage(this, await target.page());
    await page.opened();
    return page;
  }

  async pageCount() {
    return (await this.#context.pages()).length;
  }

  close() {
    this.#closed ??= this.#context.close();
    return this.#closed;
  }
}

// The browser, launched with puppeteer's options for it.
export async function launchWith(engine, options) {
  const browser = await puppeteer.launch({ headless: true, ...options });
  return {
    engine: engine.name,
    // options: { width, height, ratio, touch, mobile }
    async newSession(options) {
      return new PuppeteerSession(engine, await browser.createBrowserContext(), options);
    },
    close: () => browser.close(),
  };
}
