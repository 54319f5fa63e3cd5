// page.js: a tab as every test drives it, whatever the engine: built on the few things each engine's driver does its own way.
//
// An engine's Page implements:
//   _evaluate(fn, arg)            fn's source run in the page with arg (JSON), its result back
//   _navigate(url) / _reload()    and wait for the load
//   _pointer(type, x, y)          type 'move', 'down' or 'up'; the left button, in CSS pixels of the viewport
//   _doubleClick(x, y)            the left button twice, as the system counts a double click
//   _rightClick(x, y)             the right button, which opens a context menu
//   _hide() / _show()             the tab hidden from the player (another in front of it, or its window
//                                 minimised) and shown again
//   _key(type, key)               type 'down' or 'up'; key a KeyboardEvent.key name: 'a', 'Alt', 'ArrowDown', 'F10', ...
//   _touch(type, x, y)            type 'start', 'move' or 'end': one finger
//   _front(), _close(), _url(), _title()
//   _setViewport(width, height, ratio)
//   _screenshot()                 the viewport as a PNG
//   _isClosed()                   whether the tab is gone, closed by the test or by the page itself

// 'Alt+o' as ['Alt', 'o'], 'Shift+ArrowRight' as ['Shift', 'ArrowRight'], '+' as ['+'].
function keysOf(combo) {
  return combo.length > 1 ? combo.split('+') : [combo];
}

export class Page {
  #problems = [];
  #at = { x: 0, y: 0 };

  constructor(session) {
    this.session = session;
    this.engine = session.engine;
    this.mouse = {
      move: (x, y) => {
        this.#at = { x, y };
        return this._pointer('move', x, y);
      },
      down: () => this._pointer('down', this.#at.x, this.#at.y),
      up: () => this._pointer('up', this.#at.x, this.#at.y),
      click: async (x, y) => {
        await this.mouse.move(x, y);
        await this.mouse.down();
        await this.mouse.up();
      },
      dblclick: (x, y) => {
        this.#at = { x, y };
        return this._doubleClick(x, y);
      },
      rightClick: (x, y) => {
        this.#at = { x, y };
        return this._rightClick(x, y);
      },
    };
    this.keyboard = {
      down: (key) => this._key('down', key),
      up: (key) => this._key('up', key),
      // Holds the modifiers, presses the last key, lets them go again.
      press: async (combo) => {
        const keys = keysOf(combo);
        for (const key of keys) await this._key('down', key);
        for (const key of keys.reverse()) await this._key('up', key);
      },
    };
    this.touch = {
      start: (x, y) => this._touch('start', x, y),
      move: (x, y) => this._touch('move', x, y),
      end: () => this._touch('end', 0, 0),
    };
  }

  evaluate(fn, arg) {
    return this._evaluate(fn, arg);
  }

  // Resolves once fn(arg) in the page gives something truthy, which it
  // resolves to.
  async waitForFunction(fn, arg, { timeout = 10000, what = String(fn) } = {}) {
    for (const end = Date.now() + timeout; ; ) {
      const value = await this._evaluate(fn, arg).catch((e) => {
        // A page between two documents answers nothing for a moment.
        if (Date.now() > end) throw e;
        return null;
      });
      if (value) return value;
      if (Date.now() > end) throw new Error(`${this.engine}: waited ${timeout} ms in vain for ${what}`);
      await new Promise((resolve) => setTimeout(resolve, 25));
    }
  }

  // What went wrong in the page so far, this document and those before it
  // in this tab, as the page's problem record (lib/inpage/test_entry.js) kept it.
  async problems() {
    return [...this.#problems, ...(await this.#recorded())];
  }

  async #recorded() {
    return (await this._evaluate(() => globalThis.brellwinProblems ?? []).catch(() => [])) ?? [];
  }

  async goto(url) {
    this.#problems.push(...(await this.#recorded()));
    await this._navigate(url);
  }

  async reload() {
    this.#problems.push(...(await this.#recorded()));
    await this._reload();
  }

  url() {
    return this._url();
  }

  title() {
    return this._title();
  }

  bringToFront() {
    return this._front();
  }

  close() {
    return this._close();
  }

  screenshot() {
    return this._screenshot();
  }

  isClosed() {
    return this._isClosed();
  }

  // Resolve once the page knows itself hidden, or shown again.
  async hide() {
    await this._hide();
    await this.waitForFunction(() => document.visibilityState === 'hidden', undefined, { what: 'the page hidden' });
  }

  async show() {
    await this._show();
    await this.waitForFunction(() => document.visibilityState === 'visible', undefined, { what: 'the page shown' });
  }

  setViewport(width, height, ratio = 1) {
    return this._setViewport(width, height, ratio);
  }

  // The element's box in CSS pixels of the viewport, or null where there is none.
  box(selector) {
    return this._evaluate((s) => {
      const element = document.querySelector(s);
      if (!element) return null;
      const r = element.getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    }, selector);
  }

  // As a player would, the element is scrolled into view first.
  async #centreOf(selector) {
    await this._evaluate((s) => document.querySelector(s)?.scrollIntoView({ block: 'nearest', inline: 'nearest' }), selector);
    const b = await this.box(selector);
    if (!b || b.width === 0 || b.height === 0) throw new Error(`${this.engine}: ${selector} is not shown`);
    return { x: Math.round(b.x + b.width / 2), y: Math.round(b.y + b.height / 2) };
  }

  async click(selector) {
    const { x, y } = await this.#centreOf(selector);
    await this.mouse.click(x, y);
  }

  async hover(selector) {
    const { x, y } = await this.#centreOf(selector);
    await this.mouse.move(x, y);
  }
}

// A tab whose driver gives a page object of the shape Playwright and
// Puppeteer share (evaluate, goto, reload, mouse, keyboard, ...): all but
// touch and the viewport, which each does its own way.
export class DriverPage extends Page {
  constructor(session, page) {
    super(session);
    this.driverPage = page;
  }

  _evaluate(fn, arg) {
    return this.driverPage.evaluate(fn, arg);
  }

  async _navigate(url) {
    await this.driverPage.goto(url);
  }

  async _reload() {
    await this.driverPage.reload();
  }

  _pointer(type, x, y) {
    if (type === 'move') return this.driverPage.mouse.move(x, y);
    return type === 'down' ? this.driverPage.mouse.down() : this.driverPage.mouse.up();
  }

  _key(type, key) {
    return type === 'down' ? this.driverPage.keyboard.down(key) : this.driverPage.keyboard.up(key);
  }

  // Playwright counts the clicks of a double click itself; Puppeteer is told.
  _doubleClick(x, y) {
    const { mouse } = this.driverPage;
    return mouse.dblclick ? mouse.dblclick(x, y) : mouse.click(x, y, { count: 2 });
  }

  _rightClick(x, y) {
    return this.driverPage.mouse.click(x, y, { button: 'right' });
  }

  _screenshot() {
    return this.driverPage.screenshot();
  }

  _front() {
    return this.driverPage.bringToFront();
  }

  _close() {
    return this.driverPage.close();
  }

  _url() {
    return this.driverPage.url();
  }

  _title() {
    return this.driverPage.title();
  }

  _isClosed() {
    return this.driverPage.isClosed();
  }
}
