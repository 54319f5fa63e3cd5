// page.js: what a tab does alike in every engine, on top of what each engine's driver does its own way: evaluate, goto, the mouse and the keys.
import { eventually, pollUntil } from '../poll.js';

// 'Alt+o' as ['Alt', 'o'], 'Shift+ArrowRight' as ['Shift', 'ArrowRight'], '+' as ['+'].
function keysOf(combo) {
  return combo.length > 1 ? combo.split('+') : [combo];
}

// A tab's keyboard from the engine's key down and up (KeyboardEvent.key
// names: 'a', 'Alt', 'ArrowDown', 'F10', ...); press holds the modifiers,
// presses the last key and lets them go again.
export function keyboard({ down, up }) {
  return {
    down,
    up,
    async press(combo) {
      const keys = keysOf(combo);
      for (const key of keys) await down(key);
      for (const key of keys.reverse()) await up(key);
    },
  };
}

// An engine's tab sets mouse { move(x, y), down(), up(), click(x, y,
// { count, button }) } in CSS pixels of the viewport (count 2 a double
// click, button 'left' or 'right'), keyboard, touch { start(x, y), move(x, y),
// end() }, and has evaluate(fn, arg), goto(url), reload(), url(), title(),
// bringToFront(), close(), isClosed(), screenshot() (a PNG of the viewport),
// setViewport(width, height, ratio), setZoom(factor) where the session was
// asked with zoom (the browser's own zoom of the tab), and hideTab() and showTab(), which hide
// the tab from the player (another in front of it, its window minimised) and
// show it again; goto and reload first call leaving(), which keeps the
// problems of the document being left.
export class Page {
  #problems = [];

  constructor(session) {
    this.session = session;
    this.engine = session.engine;
  }

  // Resolves once fn(arg) in the page gives something truthy, which it
  // resolves to.
  waitForFunction(fn, arg, { timeout = 10000, what = String(fn) } = {}) {
    const end = Date.now() + timeout;
    // A page between two documents answers nothing for a moment.
    const asked = () =>
      this.evaluate(fn, arg).catch((e) => {
        if (Date.now() > end) throw e;
        return null;
      });
    return pollUntil(asked, { timeout, what: `${this.engine}: ${what}` });
  }

  // The assertion that holds in the end, over fn(arg) in the page: see
  // poll.js's eventually. A page between two documents gives no reading,
  // and is asked again.
  eventually(fn, arg, check, { timeout = 10000, what = String(fn) } = {}) {
    return eventually(() => this.evaluate(fn, arg), check, { timeout, what: `${this.engine}: ${what}` });
  }

  // The tab hidden from the player, and shown again: each resolves once the
  // page knows.
  async hide() {
    await this.hideTab();
    await this.waitForFunction(() => document.visibilityState === 'hidden', undefined, { what: 'the page hidden' });
  }

  async show() {
    await this.showTab();
    await this.waitForFunction(() => document.visibilityState === 'visible', undefined, { what: 'the page shown' });
  }

  // The browser's zoom of the tab set to factor (1.25 for 125%), as Ctrl
  // and + sets it; resolves once the page's ratio of device pixels follows.
  async zoom(factor) {
    await this.setZoom(factor);
    const ratio = factor * (this.session.options.ratio ?? 1);
    await this.waitForFunction((r) => Math.abs(devicePixelRatio - r) < 1e-6, ratio, { what: `the page zoomed to ${factor}` });
  }

  // Resolves once a tab the page opened has loaded its document, not the
  // blank one a new tab starts with.
  opened() {
    return this.waitForFunction(() => location.href !== 'about:blank' && document.readyState === 'complete', undefined, { what: 'the tab loaded' });
  }

  // What went wrong in the page so far, this document and those before it
  // in this tab, as the page's problem record (test_entry.js) kept it.
  async problems() {
    return [...this.#problems, ...(await this.#recorded())];
  }

  async #recorded() {
    return (await this.evaluate(() => globalThis.brellwinProblems ?? []).catch(() => [])) ?? [];
  }

  async leaving() {
    this.#problems.push(...(await this.#recorded()));
  }

  // The element's box in CSS pixels of the viewport, as { x, y, width,
  // height, left, top, right, bottom }, or null where there is none.
  box(selector) {
    return this.evaluate((s) => {
      const element = document.querySelector(s);
      if (!element) return null;
      const { x, y, width, height, left, top, right, bottom } = element.getBoundingClientRect();
      return { x, y, width, height, left, top, right, bottom };
    }, selector);
  }

  // The middle of the element on whole CSS pixels of the viewport, where a
  // player would point at it; as a player would, it is scrolled into view first.
  async centre(selector) {
    await this.evaluate((s) => document.querySelector(s)?.scrollIntoView({ block: 'nearest', inline: 'nearest' }), selector);
    const b = await this.box(selector);
    if (!b || b.width === 0 || b.height === 0) throw new Error(`${this.engine}: ${selector} is not shown`);
    return { x: Math.round(b.x + b.width / 2), y: Math.round(b.y + b.height / 2) };
  }

  // Clicks the middle of the element, as the mouse does: { count } clicks in
  // a row (2, a double click), of { button } ('left', 'middle' or 'right').
  async click(selector, { count = 1, button = 'left' } = {}) {
    const { x, y } = await this.centre(selector);
    await this.mouse.click(x, y, { count, button });
  }

  async hover(selector) {
    const { x, y } = await this.centre(selector);
    await this.mouse.move(x, y);
  }
}
