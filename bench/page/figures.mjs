// figures.mjs: the page's figures, printed: its weight gzipped, its first frame after the start of navigation beside that of a page that does no more than wait for the same lock, and the CPU a 100-sheep game costs beside a bare page.
// Usage: node bench/page/figures.mjs [SITE_DIR]
import { readFile, readdir } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launch } from '../../web/tests/lib/chromium.js';
import { windowShown } from '../../web/tests/lib/game.js';
import { serve } from '../../web/tests/lib/server.js';
import { browserCpu, children, cpuBetween } from './browser_cpu.js';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] ?? process.env.BRELLWIN_SITE ?? join(here, '../../build-web/site'));

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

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

// The first frame, in ms after the start of navigation, and beside it when
// the last file it needed had come (what the network and the server took)
// and when the browser answered for the lock that keeps the game to one tab,
// which the game waits for before it is drawn.
function frameTimes(page) {
  return page.evaluate(async () => {
    while (performance.getEntriesByName('brellwin-first-frame').length === 0) await new Promise((r) => setTimeout(r, 5));
    const frame = performance.getEntriesByName('brellwin-first-frame')[0].startTime;
    const ends = [performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')].map((r) => r.responseEnd);
    const lock = performance.getEntriesByName('brellwin-lock-answered')[0]?.startTime ?? NaN;
    return { frame, files: Math.max(...ends.filter((end) => end <= frame)), lock };
  });
}

// On a first visit, in a new browser context each time; then again in one
// context, in new tabs and on reloads of one tab (whose renderer is already
// up), with the site kept by its service worker where it has one.
async function firstFrames(browser, url, { kept, times = 7 }) {
  const visits = { first: [], newTab: [], reload: [] };
  for (let i = 0; i < times; i++) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    visits.first.push(await frameTimes(page));
    await context.close();
  }
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  if (kept) await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  for (let i = 0; i < times; i++) {
    await page.reload();
    visits.reload.push(await frameTimes(page));
  }
  // One tab at a time: the second is refused, and the first shows its game.
  await page.close();
  for (let i = 0; i < times; i++) {
    const tab = await context.newPage();
    await tab.goto(url);
    visits.newTab.push(await frameTimes(tab));
    await tab.close();
  }
  await context.close();
  return visits;
}

function saidOf(runs) {
  const of = (key) => median(runs.map((r) => r[key])).toFixed(1);
  return `${of('frame')} ms (its files in by ${of('files')} ms, the lock answered by ${of('lock')} ms)`;
}

// The game's page, and beside it floor.html: what the browser takes here to
// show any page that waits for the same lock, the least the goal can be met in.
async function firstFrame(browser, url, floorUrl, times = 7) {
  const game = await firstFrames(browser, url, { kept: true, times });
  const floor = await firstFrames(browser, floorUrl, { kept: false, times });
  console.log(
    `first frame after the start of navigation, medians of ${times}: a first visit, in a new tab ${saidOf(game.first)}; ` +
      `the site kept, in a new tab ${saidOf(game.newTab)}; the site kept, on a reload ${saidOf(game.reload)} (goal: at most 50 ms)`,
  );
  console.log(
    `first frame of floor.html, a page of one script that waits for a lock: a first visit, in a new tab ${saidOf(floor.first)}; ` +
      `again, in a new tab ${saidOf(floor.newTab)}; on a reload ${saidOf(floor.reload)}`,
  );
}

// The CPU a page costs, as the whole browser's CPU time a second: every
// process the browser starts, read from /proc, not the renderer's main thread
// alone. Much of a frame's cost lies off that thread (the compositor thread,
// the display compositor in the GPU process), the bare page's main thread
// does next to nothing, and a page can move work from one thread to another
// without costing less: the whole is the figure a player's battery sees, and
// the one the yardstick of the goal was taken in. The main thread's busy
// time is printed beside it.

// A page in a browser of its own, started afresh, so that neither side
// pays for the other's processes; once it is set up, reading() tells what
// its browser has used so far.
async function openSide(url, setUp) {
  const had = new Set(children());
  const browser = await launch();
  const root = children().find((pid) => !had.has(pid));
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await setUp(page);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const mainThread = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value * 1000;
  return {
    close: () => browser.close(),
    reading: async () => ({ processes: browserCpu(root), main: await mainThread(), at: performance.now() }),
  };
}

// ms a second, of the whole browser and of the main thread, between two readings.
function usage(before, after) {
  const elapsed = (after.at - before.at) / 1000;
  return { whole: cpuBetween(before.processes, after.processes) / elapsed, main: (after.main - before.main) / elapsed };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function playHundredSheep(page) {
  await windowShown(page);
  await page.click('#Options1');
  await page.hover('#Sheep1');
  await page.click('#N100sheep1');
  await page.mouse.move(0, 0);
}

// Side by side in one run: the two sides take turns, the first of a round
// alternating, so that a machine busy with other work weighs on both alike.
async function cpuFigures(gameUrl, bareUrl, { rounds = 5, seconds = 6 } = {}) {
  const game = [];
  const bare = [];
  const kinds = [
    { url: gameUrl, setUp: playHundredSheep, results: game },
    { url: bareUrl, setUp: async () => {}, results: bare },
  ];
  for (let round = 0; round < rounds; round++) {
    for (const kind of round % 2 ? [...kinds].reverse() : kinds) {
      const side = await openSide(kind.url, kind.setUp);
      // The game's start-up is over: its code compiled and optimised, which
      // costs a few seconds of CPU once, not the game as it goes on.
      await sleep(5000);
      const before = await side.reading();
      await sleep(seconds * 1000);
      kind.results.push(usage(before, await side.reading()));
      await side.close();
    }
  }
  for (const [what, key] of [['the whole browser (all its processes)', 'whole'], ["the renderer's main thread alone", 'main']]) {
    const g = median(game.map((m) => m[key]));
    const b = median(bare.map((m) => m[key]));
    const ratios = game.map((m, i) => m[key] / bare[i][key]);
    const ratio = median(ratios);
    console.log(
      `CPU of ${what}: a 100-sheep game ${g.toFixed(1)} ms a second, the bare page ${b.toFixed(1)} ms a second: ` +
        `${ratio.toFixed(2)}x (rounds ${Math.min(...ratios).toFixed(2)} to ${Math.max(...ratios).toFixed(2)}), median of ${rounds} rounds of ${seconds} s` +
        `${key === 'whole' ? ' (goal: at most 1.25x)' : ''}`,
    );
  }
}

const server = await serve(site);
const bare = await serve(here);
const browser = await launch();
try {
  await weight();
  await firstFrame(browser, server.url, `${bare.url}floor.html`);
} finally {
  await browser.close();
}
try {
  await cpuFigures(server.url, `${bare.url}bare.html`);
} finally {
  await server.close();
  await bare.close();
}
