// game.js: the game's page opened for a test in each engine, and what the test reads back from it.
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { design } from './design.js';
import { forEachEngine, launch } from './driver/index.js';
import { eventually, pollUntil } from './poll.js';
import { serve } from './server.js';
import { site } from './site.mjs';

export { test, TestTimeout } from './driver/index.js';
export { eventually, pollUntil, site };

// The name of the cache a build of the site keeps its files in, as its
// files.js gives it (null where it gives none).
export async function siteCache(dir = site) {
  return /self\.siteCache = "([^"]+)";/.exec(await readFile(join(dir, 'files.js'), 'utf8'))?.[1] ?? null;
}

// Resolves once the page shows the game's window.
export function windowShown(page) {
  return page.waitForFunction(() => !document.getElementById('Form1').hidden, undefined, { what: "the game's window" });
}

async function serveSite(env) {
  env.server = await serve(site);
  env.url = env.server.url;
}

// Declares a file's tests once, to run in each engine against one server of
// the built site: env.browser, env.server, env.url, env.engine, env.cannot(needs).
// The sessions a test opens are closed when it ends; each test is to be
// declared with this kit's test, which gives it a timeout.
export function pageTests(define) {
  forEachEngine(define, { start: serveSite, stop: (env) => env.server?.close() });
}

// The same outside a test, for a script: one engine and the site served,
// until close().
export async function startEngine(engine) {
  const env = { engine, browser: await launch(engine) };
  await serveSite(env);
  env.close = async () => {
    await env.browser.close();
    await env.server.close();
  };
  return env;
}

// A new session (a browser context, or a browser of its own) of the size asked.
// forcedColors: the system's forced colours (high contrast); coarse: a
// finger as the pointer that the page's media queries see; zoom: tabs whose
// zoom the test sets (page.zoom(factor)).
export function newSession(
  env,
  { width = 800, height = 600, ratio = 1, touch = false, mobile = false, forcedColors = false, coarse = false, zoom = false } = {},
) {
  return env.browser.newSession({ width, height, ratio, touch, mobile, forcedColors, coarse, zoom });
}

// The game's page in a new session (or the one given), with the test entry
// that hands the page its seed. With the clock paused (the default), the
// page's time stands still until the test moves it on: ticks(page, 1) is
// one tick; the paused clock reads `clock` ms and a second more when the
// page starts. seed: the game's seed, or null to leave it to the page.
// game.problems() tells what went wrong in the page; game.close() closes the
// session before the test ends, where it must. With entry false the
// page is opened at its own address, as a player opens it, with no seed,
// clock or record of problems.
export async function openGame(env, { seed = 1, paused = true, clock = 0, entry = true, session = null, url = env.url, ...size } = {}) {
  const s = session ?? (await newSession(env, size));
  const page = await s.newPage();
  const asked = `${seed === null ? '' : `&seed=${seed}`}${paused ? `&clock=${clock + 1000}` : ''}`;
  await page.goto(entry ? `${url}?test${asked}` : url);
  await windowShown(page);
  if (entry && paused) await runFor(page, 20);
  return { session: s, page, problems: () => page.problems(), close: () => s.close() };
}

// How many intervals the page has running.
export function liveIntervals(page) {
  return page.evaluate(() => globalThis.brellwinIntervals.size);
}

// Resolves once the tab has closed; rejects if it is still open after ms.
export function tabClosed(tab, ms = 10000) {
  return pollUntil(() => tab.isClosed(), { timeout: ms, every: 50, what: 'the tab to close' });
}

// Resolves once the site's service worker has taken charge of the page.
export function kept(page) {
  return page.waitForFunction(() => navigator.serviceWorker.controller !== null, undefined, { what: 'the service worker' });
}

// Moves the page's paused clock on by ms.
export function runFor(page, ms) {
  return page.evaluate((t) => globalThis.brellwinClock.runFor(t), ms);
}

export function ticks(page, n) {
  return runFor(page, n * design.tickInterval);
}

export function status(page) {
  return page.evaluate(() => document.getElementById('Score1').textContent);
}

export function textOf(page, selector) {
  return page.evaluate((s) => document.querySelector(s)?.textContent ?? null, selector);
}

// Whether the element is shown: in the page, not hidden, with a box.
export function isVisible(page, selector) {
  return page.evaluate((s) => {
    const e = document.querySelector(s);
    return e !== null && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
  }, selector);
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
