// webkit.js: the page's tests in Debian's WebKitGTK (its MiniBrowser), through selenium-webdriver and WebKitWebDriver (webkit_driver.js), in a display of their own under Xvfb (xvfb.js): the WebDriver adaptor, a tab and a session as the tests use them.
import { Button, Key, Origin } from 'selenium-webdriver';
import { eventually, pollUntil } from '../poll.js';
import { keyboard, Page } from './page.js';
import { openMiniBrowser } from './webkit_driver.js';
import { startDisplay } from './xvfb.js';

// MiniBrowser makes no window narrower than this.
const WindowMinWidth = 447;

// GDK_SCALE, which sets WebKitGTK's ratio of device pixels, takes whole numbers only.
const wholeRatio = (r) => (Number.isInteger(r) ? null : 'GDK_SCALE gives WebKitGTK whole ratios of device pixels only');

export const limits = {
  width: (w) => (w < WindowMinWidth ? `WebKitGTK's MiniBrowser window is at least ${WindowMinWidth} px wide` : null),
  ratio: wholeRatio,
  ratioChange: () => "WebKitGTK's ratio of device pixels is fixed when its browser starts",
  touch: () => 'WebKitWebDriver delivers a touch action as mouse events',
  keyRepeat: () => 'WebKitWebDriver sends no repeat of a key held down',
  mobile: () => 'WebKitGTK has no phone emulation',
  zoom: () => "no command of WebKitWebDriver sets WebKitGTK's zoom of a page",
  staticRoutes: () => "WebKit's service workers have no static routes (InstallEvent.addRoutes)",
  forcedColors: () => 'WebKitGTK has no forced colours mode',
  coarse: () => "WebKitGTK's pointer under Xvfb is a mouse, and nothing makes it coarse",
};

// The mouse's buttons by the names the tests give them.
const buttons = { left: Button.LEFT, middle: Button.MIDDLE, right: Button.RIGHT };

// KeyboardEvent.key names as WebDriver's keys.
const keys = {
  Alt: Key.ALT,
  Shift: Key.SHIFT,
  Control: Key.CONTROL,
  Meta: Key.META,
  ArrowDown: Key.ARROW_DOWN,
  ArrowUp: Key.ARROW_UP,
  ArrowLeft: Key.ARROW_LEFT,
  ArrowRight: Key.ARROW_RIGHT,
  Enter: Key.ENTER,
  Escape: Key.ESCAPE,
  Tab: Key.TAB,
  Home: Key.HOME,
  End: Key.END,
  PageUp: Key.PAGE_UP,
  PageDown: Key.PAGE_DOWN,
  Space: Key.SPACE,
  ' ': Key.SPACE,
  F10: Key.F10,
  Backspace: Key.BACK_SPACE,
  Delete: Key.DELETE,
};

function keyOf(name) {
  if (keys[name]) return keys[name];
  if ([...name].length === 1) return name;
  throw new Error(`webkit: no WebDriver key for ${name}`);
}

class WebKitPage extends Page {
  #handle;
  #at = { x: 0, y: 0 };

  constructor(session, handle) {
    super(session);
    this.#handle = handle;
    const perform = (action) => this.#run((d) => action(d.actions({ async: true })).perform());
    this.mouse = {
      // WebDriver's pointer stands on whole pixels.
      move: (x, y) => {
        this.#at = { x: Math.round(x), y: Math.round(y) };
        return perform((a) => a.move({ ...this.#at, duration: 0, origin: Origin.VIEWPORT }));
      },
      // { button }: 'left' (the default), 'middle' or 'right'.
      down: ({ button = 'left' } = {}) => perform((a) => a.press(buttons[button])),
      up: ({ button = 'left' } = {}) => perform((a) => a.release(buttons[button])),
      // As Puppeteer's: count clicks in a row (2, a double click, as the
      // system counts one), of the button asked.
      click: async (x, y, { count = 1, button = 'left' } = {}) => {
        await this.mouse.move(x, y);
        if (count === 1) {
          await this.mouse.down({ button });
          await this.mouse.up({ button });
          return;
        }
        await perform((a) => {
          for (let i = 0; i < count; i++) a.press(buttons[button]).release(buttons[button]);
          return a;
        });
      },
    };
    this.keyboard = keyboard({
      down: (key) => perform((a) => a.keyDown(keyOf(key))),
      up: (key) => perform((a) => a.keyUp(keyOf(key))),
    });
    const noTouch = () => {
      throw new Error('webkit: WebKitWebDriver gives no touch input');
    };
    this.touch = { start: noTouch, move: noTouch, end: noTouch };
  }

  #run(command) {
    return this.session.run(this.#handle, command);
  }

  evaluate(fn, arg) {
    const call = `return (${fn}).apply(null, arguments);`;
    return this.#run((d) => (arg === undefined ? d.executeScript(call) : d.executeScript(call, arg)));
  }

  async goto(url) {
    await this.leaving();
    await this.#run((d) => d.get(url));
  }

  async reload() {
    await this.leaving();
    await this.#run((d) => d.navigate().refresh());
  }

  url() {
    return this.#run((d) => d.getCurrentUrl());
  }

  title() {
    return this.#run((d) => d.getTitle());
  }

  // Each command is made in the page's own window already.
  bringToFront() {
    return this.#run(() => undefined);
  }

  close() {
    return this.session.closeWindow(this.#handle);
  }

  async isClosed() {
    return !(await this.session.handles()).includes(this.#handle);
  }

  async screenshot() {
    return Buffer.from(await this.#run((d) => d.takeScreenshot()), 'base64');
  }

  // MiniBrowser opens a new window in front but leaves the page under it
  // shown: the window is minimised, and then given its size back.
  #shown = null;

  async hideTab() {
    this.#shown = await this.evaluate(() => [innerWidth, innerHeight]);
    await this.#run((d) => d.manage().window().minimize());
  }

  showTab() {
    const [width, height] = this.#shown ?? [this.session.options.width, this.session.options.height];
    return this.#run((d) => this.session.fitWindow(d, width, height));
  }

  setViewport(width, height, ratio = 1) {
    if (ratio !== this.session.options.ratio) throw new Error(`webkit: ${limits.ratioChange()}`);
    return this.#run((d) => this.session.fitWindow(d, width, height));
  }
}

// The viewport after a change of the window's size, which the window takes
// a moment after the command and the page after that (later still on a busy
// machine): read until it is width by height, or has held still at another
// size for a second, which the next try then corrects.
async function settledViewport(driver, width, height) {
  const read = () => driver.executeScript('return [innerWidth, innerHeight]');
  let last = await read();
  let since = Date.now();
  const settled = (now) => {
    if (now[0] !== last[0] || now[1] !== last[1]) [last, since] = [now, Date.now()];
    if ((now[0] !== width || now[1] !== height) && Date.now() - since < 1000) throw new Error(`${now.join(' by ')}, not yet ${width} by ${height}`);
  };
  await eventually(read, settled, { every: 50, what: 'webkit: the viewport after a new size of the window' });
  return last;
}

// One driver and one browser window a session: WebKitWebDriver takes no
// second session. Its commands go to one window at a time, so each is
// queued behind the last and made in the window of its page.
class WebKitSession {
  engine = 'webkit';
  #driver;
  #browser;
  #current;
  #queue = Promise.resolve();
  #open;
  #closed = null;

  // browser: the MiniBrowser and its driver (openMiniBrowser); open: the
  // browser's sessions, which this one leaves when it closes.
  constructor(browser, handle, options, open) {
    this.#driver = browser.driver;
    this.#browser = browser;
    this.#current = handle;
    this.options = options;
    this.#open = open;
    open.add(this);
  }

  run(handle, command) {
    const next = this.#queue.then(async () => {
      if (handle !== this.#current) {
        await this.#driver.switchTo().window(handle);
        this.#current = handle;
      }
      return command(this.#driver);
    });
    this.#queue = next.catch(() => {});
    return next;
  }

  // The window sized so that its viewport is width by height: lower than
  // the window by the height of its bar, some 38 px, which each try corrects.
  async fitWindow(driver, width, height) {
    if (width < WindowMinWidth) throw new Error(`webkit: a window is at least ${WindowMinWidth} px wide`);
    let rect = { width, height: height + 38 };
    let seen = null;
    for (let i = 0; i < 3; i++) {
      await driver.manage().window().setRect(rect);
      seen = await settledViewport(driver, width, height);
      if (seen[0] === width && seen[1] === height) return;
      rect = { width: rect.width + width - seen[0], height: rect.height + height - seen[1] };
    }
    throw new Error(`webkit: the window gives no viewport of ${width} by ${height}, but ${seen?.join(' by ')}`);
  }

  // The first window, then more windows of the same browser.
  #firstPage = true;

  async newPage() {
    if (this.#firstPage) {
      this.#firstPage = false;
      return new WebKitPage(this, this.#current);
    }
    // A window rather than a tab: MiniBrowser leaves a new tab in the
    // background, where the page is hidden and draws no frame.
    const handle = await this.run(this.#current, async (d) => {
      await d.switchTo().newWindow('window');
      await this.fitWindow(d, this.options.width, this.options.height);
      return d.getWindowHandle();
    });
    this.#current = handle;
    return new WebKitPage(this, handle);
  }

  // The tab that action makes the page open.
  async waitForPage(action) {
    const before = new Set(await this.run(this.#current, (d) => d.getAllWindowHandles()));
    await action();
    const opened = await pollUntil(async () => (await this.run(this.#current, (d) => d.getAllWindowHandles())).find((h) => !before.has(h)), {
      every: 50,
      what: 'webkit: a tab opened by the page',
    });
    const page = new WebKitPage(this, opened);
    await page.opened();
    return page;
  }

  handles() {
    return this.#queue.then(() => this.#driver.getAllWindowHandles());
  }

  async pageCount() {
    return (await this.handles()).length;
  }

  closeWindow(handle) {
    return this.run(handle, async (d) => {
      await d.close();
      const rest = await d.getAllWindowHandles();
      if (rest.length > 0) {
        await d.switchTo().window(rest[0]);
        this.#current = rest[0];
      }
    });
  }

  close() {
    this.#closed ??= (async () => {
      this.#open.delete(this);
      await this.#browser.stop();
    })();
    return this.#closed;
  }
}

export async function launch() {
  const screen = await startDisplay();
  const sessions = new Set();
  return {
    engine: 'webkit',
    async newSession(options) {
      const why = limits.ratio(options.ratio);
      if (why) throw new Error(`webkit: ${why}`);
      const browser = await openMiniBrowser({ display: screen.display, ratio: options.ratio });
      let session = null;
      try {
        session = new WebKitSession(browser, await browser.driver.getWindowHandle(), options, sessions);
        await session.fitWindow(browser.driver, options.width, options.height);
        return session;
      } catch (e) {
        await (session ? session.close() : browser.stop());
        throw e;
      }
    },
    async close() {
      await Promise.allSettled([...sessions].map((s) => s.close()));
      screen.stop();
    },
  };
}
