// figures.mjs: the page's figures, printed: its weight gzipped, its first frame after the start of navigation, and the CPU a 100-sheep game costs beside a bare page.
// Usage: node web/tests/bench/figures.mjs [SITE_DIR]
import { readFile, readdir } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launch } from '../lib/chromium.js';
import { serve } from '../lib/server.js';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] ?? process.env.BRELLWIN_SITE ?? join(here, '../../../build-web/site'));

// The whole page as a first visit fetches it (the service worker's own copy aside).
async function weight() {
  let raw = 0;
  let packed = 0;
  for (const name of await readdir(site)) {
    const bytes = await readFile(join(site, name));
    raw += bytes.length;
    packed += gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`weight: ${(raw / 1024).toFixed(1)} KB, ${(packed / 1024).toFixed(1)} KB gzipped (goal: at most 80 KB gzipped)`);
}

// In a new tab each time, and again on reloads of one tab (whose renderer
// is already up).
async function firstFrame(browser, url) {
  const frame = (page) => page.evaluate(async () => {
    while (performance.getEntriesByName('brellwin-first-frame').length === 0) await new Promise((r) => setTimeout(r, 5));
    return performance.getEntriesByName('brellwin-first-frame')[0].startTime;
  });
  const median = (times) => times.sort((a, b) => a - b)[times.length >> 1];
  const fresh = [];
  for (let i = 0; i < 7; i++) {
    const context = await browser.newContext({ serviceWorkers: 'block' });
    const page = await context.newPage();
    await page.goto(url);
    fresh.push(await frame(page));
    await context.close();
  }
  const context = await browser.newContext({ serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(url);
  const reloaded = [];
  for (let i = 0; i < 7; i++) {
    await page.reload();
    reloaded.push(await frame(page));
  }
  await context.close();
  console.log(`first frame: ${median(fresh).toFixed(1)} ms after the start of navigation in a new tab, ${median(reloaded).toFixed(1)} ms on a reload, medians of 7 (goal: at most 50 ms)`);
}

// The renderer's busy time over a while, from Chromium's own counters.
async function cpu(browser, url, setUp, seconds) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await setUp(page);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const start = await busy();
  await page.waitForTimeout(seconds * 1000);
  const used = (await busy()) - start;
  await context.close();
  return used / seconds;
}

const server = await serve(site);
const bare = await serve(here);
const browser = await launch();
try {
  await weight();
  await firstFrame(browser, server.url);
  const seconds = 10;
  const game = await cpu(browser, server.url, async (page) => {
    await page.waitForFunction(() => !document.getElementById('Form1').hidden);
    await page.click('#Options1');
    await page.hover('#Sheep1');
    await page.click('#N100sheep1');
    await page.mouse.move(0, 0);
  }, seconds);
  const yardstick = await cpu(browser, `${bare.url}bare.html`, async () => {}, seconds);
  console.log(`CPU: a 100-sheep game ${(game * 1000).toFixed(1)} ms a second, the bare page ${(yardstick * 1000).toFixed(1)} ms a second: ${(game / yardstick).toFixed(2)}x (goal: at most 1.25x)`);
} finally {
  await browser.close();
  await server.close();
  await bare.close();
}
