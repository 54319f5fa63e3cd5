// game.js: the game's page opened in the browser for a test, and what the test reads back from it.
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { site } from '../../testkit/site.mjs';
import { launch } from './chromium.js';
import { serve } from './server.js';

export { site };

export const TickInterval = 50;

// The name of the cache a build of the site keeps its files in, as its
// files.js gives it (null where it gives none).
export async function siteCache(dir = site) {
  return /self\.siteCache = "([^"]+)";/.exec(await readFile(join(dir, 'files.js'), 'utf8'))?.[1] ?? null;
}

// Resolves once the page shows the game's window.
export function windowShown(page) {
  return page.waitForFunction(() => !document.getElementById('Form1').hidden);
}

// One server and one browser for the tests of a file.
export async function startBrowser() {
  const server = await serve(site);
  const browser = await launch();
  return {
    server,
    browser,
    url: server.url,
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

// Opens the page in a new context. With the clock paused (the default),
// time stands still until the test moves it on: runFor(50) is one tick.
// The paused clock reads `clock` ms at the install, and a second more when
// the page starts. seed: the game's seed, or null to leave it to the page.
// Each page's uncaught errors and console errors are kept in .problems.
export async function openGame(env, { seed = 1, paused = true, clock = 0, context = null, ...contextOptions } = {}) {
  const ctx = context ?? (await env.browser.newContext({ viewport: { width: 800, height: 600 }, ...contextOptions }));
  const page = await ctx.newPage();
  const game = { context: ctx, page, problems: [] };
  page.on('pageerror', (e) => game.problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error') game.problems.push(`console: ${m.text()}`);
  });
  await page.addInitScript((s) => {
    globalThis.brellwinTest = s === null ? {} : { seed: s };
    document.addEventListener('securitypolicyviolation', (e) => console.error(`CSP refused ${e.blockedURI} (${e.violatedDirective})`));
  }, seed === null ? null : String(seed));
  if (paused) {
    // Paused a second on, before the page has any timer: the fake time runs
    // from the install, and a pause must not lie in its past.
    await page.clock.install({ time: clock });
    await page.clock.pauseAt(clock + 1000);
  }
  // The page's intervals still running, counted over whichever clock it has.
  await page.addInitScript(() => {
    const running = new Set();
    const [start, stop] = [globalThis.setInterval, globalThis.clearInterval];
    globalThis.setInterval = (...args) => {
      const id = start(...args);
      running.add(id);
      return id;
    };
    globalThis.clearInterval = (id) => {
      running.delete(id);
      stop(id);
    };
    globalThis.brellwinIntervals = running;
  });
  await page.goto(env.url);
  await windowShown(page);
  if (paused) await page.clock.runFor(20);
  return game;
}

// How many intervals the page has running.
export function liveIntervals(page) {
  return page.evaluate(() => globalThis.brellwinIntervals.size);
}

// The tab that action() makes the page open, once it has loaded.
export async function newTab(context, action) {
  const [tab] = await Promise.all([context.waitForEvent('page'), action()]);
  await tab.waitForLoadState();
  return tab;
}

// Resolves once the tab has closed; rejects if it is still open after ms.
export async function tabClosed(tab, ms = 3000) {
  for (const end = Date.now() + ms; !tab.isClosed(); ) {
    if (Date.now() > end) throw new Error('the tab is still open');
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

export function ticks(page, n) {
  return page.clock.runFor(n * TickInterval);
}

export async function status(page) {
  return page.evaluate(() => document.getElementById('Score1').textContent);
}

// The field's canvas as it stands: its CSS size, its ratio of device pixels
// and every device pixel as 0x00BBGGRR.
export async function readField(page) {
  const { width, height, cssWidth, cssHeight, data } = await page.evaluate(() => {
    const canvas = document.getElementById('Field');
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    const bytes = new Uint8Array(image.data.buffer);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    const box = canvas.getBoundingClientRect();
    return { width: canvas.width, height: canvas.height, cssWidth: box.width, cssHeight: box.height, data: btoa(text) };
  });
  const bytes = Buffer.from(data, 'base64');
  const pixels = new Uint32Array(width * height);
  for (let i = 0; i < pixels.length; i++) pixels[i] = bytes[4 * i] | (bytes[4 * i + 1] << 8) | (bytes[4 * i + 2] << 16);
  return { width, height, cssWidth, cssHeight, pixels, at: (x, y) => pixels[y * width + x] };
}
