// webkit.js: the page's tests in Debian's WebKitGTK (its MiniBrowser), through selenium-webdriver and WebKitWebDriver, in a display of their own under Xvfb.
import { spawn } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { createServer } from 'node:net';
import { Builder, Button, Key, Origin } from 'selenium-webdriver';
import { pollUntil } from '../poll.js';
import { keyboard, Page } from './page.js';
import { findProgram } from './programs.js';

// MiniBrowser makes no window narrower than this.
const WindowMinWidth = 447;

export const limits = {
  width: (w) => (w < WindowMinWidth ? `WebKitGTK's MiniBrowser window is at least ${WindowMinWidth} px wide` : null),
  ratio: (r) => (Number.isInteger(r) ? null : 'GDK_SCALE gives WebKitGTK whole ratios of device pixels only'),
  ratioChange: () => "WebKitGTK's ratio of device pixels is fixed when its browser starts",
  touch: () => 'WebKitWebDriver delivers a touch action as mouse events',
  keyRepeat: () => 'WebKitWebDriver sends no repeat of a key held down',
  mobile: () => 'WebKitGTK has no phone emulation',
  staticRoutes: () => "WebKit's service workers have no static routes (InstallEvent.addRoutes)",
  forcedColors: () => 'WebKitGTK has no forced colours mode',
  coarse: () => "WebKitGTK's pointer under Xvfb is a mouse, and nothing makes it coarse",
};

// The mouse's buttons by the names the tests give them.
const buttons = { left: Button.LEFT, middle: Button.MIDDLE, right: Button.RIGHT };

export function miniBrowser() {
  if (process.env.BRELLWIN_MINIBROWSER) return process.env.BRELLWIN_MINIBROWSER;
  const libs = [
    '/usr/lib',
    ...readdirSync('/usr/lib')
      .filter((d) => d.endsWith('-linux-gnu'))
      .map((d) => `/usr/lib/${d}`),
  ];
  for (const lib of libs) {
    for (const version of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
      if (existsSync(`${lib}/${version}/MiniBrowser`)) return `${lib}/${version}/MiniBrowser`;
    }
  }
  throw new Error("No WebKitGTK MiniBrowser found: install Debian's webkit2gtk-driver package or set BRELLWIN_MINIBROWSER");
}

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

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// A display of its own, so that the tests' windows neither need nor touch
// the desktop's; the number is Xvfb's to choose.
export function startDisplay() {
  const xvfb = findProgram('BRELLWIN_XVFB', ['Xvfb'], 'xvfb');
  const server = spawn(xvfb, ['-displayfd', '3', '-screen', '0', '3200x2400x24', '-nolisten', 'tcp'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let said = '';
  server.stderr.on('data', (d) => (said += d));
  return new Promise((resolve, reject) => {
    let number = '';
    server.stdio[3].on('data', (d) => {
      number += d;
      if (number.includes('\n')) resolve({ display: `:${number.trim()}`, stop: () => server.kill() });
    });
    server.once('exit', (code) => reject(new Error(`Xvfb ended (${code}) before it gave a display: ${said.trim()}`)));
  });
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
    if (ratio !== this.session.options.ratio) throw new Error('webkit: the ratio of device pixels is fixed when the browser starts');
    return this.#run((d) => this.session.fitWindow(d, width, height));
  }
}

// One driver and one browser window a session: WebKitWebDriver takes no
// second session. Its commands go to one window at a time, so each is
// queued behind the last and made in the window of its page.
class WebKitSession {
  engine = 'webkit';
  #driver;
  #process;
  #current;
  #queue = Promise.resolve();
  #open;
  #closed = null;

  // open: the browser's sessions, which this one leaves when it closes.
  constructor(driver, process, handle, options, open) {
    this.#driver = driver;
    this.#process = process;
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
  // the window by the height of its bar, some 38 px.
  async fitWindow(driver, width, height) {
    if (width < WindowMinWidth) throw new Error(`webkit: a window is at least ${WindowMinWidth} px wide`);
    let rect = { width, height: height + 38 };
    for (let i = 0; i < 3; i++) {
      await driver.manage().window().setRect(rect);
      const [w, h] = await driver.executeScript('return [innerWidth, innerHeight]');
      if (w === width && h === height) return;
      rect = { width: rect.width + width - w, height: rect.height + height - h };
    }
    throw new Error(`webkit: the window gives no viewport of ${width} by ${height}`);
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
      try {
        await this.#driver.quit();
      } finally {
        this.#process.kill();
      }
    })();
    return this.#closed;
  }
}

// A WebKitWebDriver of its own on the display given, listening: its url and process.
export async function startDriver(program, display, ratio) {
  const port = await freePort();
  const env = { ...process.env, DISPLAY: display, GDK_SCALE: String(ratio), GDK_BACKEND: 'x11' };
  const driver = spawn(program, [`--port=${port}`], { env, stdio: 'ignore' });
  const url = `http://127.0.0.1:${port}`;
  const listening = async () => {
    if (driver.exitCode !== null) throw new Error(`WebKitWebDriver ended (${driver.exitCode}) before it listened on port ${port}`);
    return (await fetch(`${url}/status`).catch(() => null))?.ok;
  };
  try {
    await pollUntil(listening, { every: 50, what: `WebKitWebDriver on port ${port}` });
  } catch (e) {
    driver.kill();
    throw e;
  }
  return { url, process: driver };
}

export async function launch() {
  const program = findProgram('BRELLWIN_WEBKITWEBDRIVER', ['WebKitWebDriver'], 'webkit2gtk-driver');
  const binary = miniBrowser();
  const screen = await startDisplay();
  const sessions = new Set();
  return {
    engine: 'webkit',
    async newSession(options) {
      if (!Number.isInteger(options.ratio)) throw new Error('webkit: GDK_SCALE gives whole ratios of device pixels only');
      const { url, process: driverProcess } = await startDriver(program, screen.display, options.ratio);
      let driver;
      try {
        driver = await new Builder()
          .usingServer(url)
          .withCapabilities({ browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary, args: ['--automation'] } })
          .build();
      } catch (e) {
        driverProcess.kill();
        throw e;
      }
      // A test moves the page's clock on by a whole game in one script.
      await driver.manage().setTimeouts({ script: 300000 });
      const session = new WebKitSession(driver, driverProcess, await driver.getWindowHandle(), options, sessions);
      await session.fitWindow(driver, options.width, options.height);
      return session;
    },
    async close() {
      await Promise.allSettled([...sessions].map((s) => s.close()));
      screen.stop();
    },
  };
}
