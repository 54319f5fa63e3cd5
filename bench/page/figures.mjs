// figures.mjs: the page's figures, printed for each engine: its weight gzipped, its first frame after the start of navigation beside that of a page that does no more than wait for the same lock, the time of a 100-sheep tick through the page, and the CPU a 100-sheep game costs beside a bare page.
// Usage: node bench/page/figures.mjs [SITE_DIR]   (BRELLWIN_ENGINES narrows the engines)
import { readFile, readdir } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { enginesToRun, launch } from '../../web/testkit/driver/index.js';
import { windowShown } from '../../web/testkit/game.js';
import { choose } from '../../web/testkit/player.js';
import { serve } from '../../web/testkit/server.js';
import { site as builtSite } from '../../web/testkit/site.mjs';
import { browserCpu, children, commandLine, cpuBetween, threadCpu } from './browser_cpu.js';
import { tickCost } from './tick_cost.js';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] ?? builtSite);
const size = { width: 800, height: 600, ratio: 1, touch: false, mobile: false };

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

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

// ---- the first frame

// In ms after the start of navigation, and beside it when the last file it
// needed had come (what the network and the server took) and when the
// browser answered for the lock that keeps the game to one tab, which the
// game waits for before it is drawn.
function frameTimes(page) {
  return page.evaluate(async () => {
    while (performance.getEntriesByName('brellwin-first-frame').length === 0) await new Promise((r) => setTimeout(r, 5));
    const frame = performance.getEntriesByName('brellwin-first-frame')[0].startTime;
    const ends = [performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')].map((r) => r.responseEnd);
    const lock = performance.getEntriesByName('brellwin-lock-answered')[0]?.startTime ?? NaN;
    return { frame, files: Math.max(...ends.filter((end) => end <= frame)), lock };
  });
}

// On a first visit, in a new session each time; then again in one session,
// in new tabs and on reloads of one tab (whose renderer is already up), with
// the site kept by its service worker where it has one.
async function firstFrames(browser, url, { kept, times = 7 }) {
  const visits = { first: [], newTab: [], reload: [] };
  for (let i = 0; i < times; i++) {
    const session = await browser.newSession(size);
    const page = await session.newPage();
    await page.goto(url);
    visits.first.push(await frameTimes(page));
    await session.close();
  }
  const session = await browser.newSession(size);
  const page = await session.newPage();
  await page.goto(url);
  if (kept) await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  for (let i = 0; i < times; i++) {
    await page.reload();
    visits.reload.push(await frameTimes(page));
  }
  // One tab at a time: the second is refused, and the first shows its game.
  const blank = await session.newPage();
  await page.close();
  for (let i = 0; i < times; i++) {
    const tab = await session.newPage();
    await tab.goto(url);
    visits.newTab.push(await frameTimes(tab));
    await tab.close();
  }
  await blank.close().catch(() => {});
  await session.close();
  return visits;
}

function saidOf(runs) {
  const of = (key) => median(runs.map((r) => r[key])).toFixed(1);
  return `${of('frame')} ms (its files in by ${of('files')} ms, the lock answered by ${of('lock')} ms)`;
}

// The game's page, and beside it floor.html: what the browser takes here to
// show any page that waits for the same lock, the least the goal can be met in.
async function firstFrame(engine, url, floorUrl, times = 7) {
  const browser = await launch(engine);
  try {
    const game = await firstFrames(browser, url, { kept: true, times });
    const floor = await firstFrames(browser, floorUrl, { kept: false, times });
    console.log(
      `${engine}: first frame after the start of navigation, medians of ${times}: a first visit ${saidOf(game.first)}; ` +
        `the site kept, in a new tab ${saidOf(game.newTab)}; the site kept, on a reload ${saidOf(game.reload)} (goal: at most 50 ms)`,
    );
    console.log(
      `${engine}: first frame of floor.html, a page of one script that waits for a lock: a first visit ${saidOf(floor.first)}; ` +
        `again, in a new tab ${saidOf(floor.newTab)}; on a reload ${saidOf(floor.reload)}`,
    );
  } finally {
    await browser.close();
  }
}

// ---- a tick through the page

const tickRatios = [1, 2];

// A 100-sheep tick through the page, painting included, at one device pixel
// per CSS pixel and at two, timed in the page itself (tick_cost.js), with
// the game's own tick beside it. Resolves to the page's ms by ratio.
async function tickFigures(engine, url) {
  const browser = await launch(engine);
  const costs = {};
  try {
    for (const ratio of tickRatios) {
      const session = await browser.newSession({ ...size, ratio });
      const page = await session.newPage();
      await page.goto(`${url}?test&seed=1`);
      await page.waitForFunction(() => typeof globalThis.brellwinTest?.run === 'function', undefined, { what: "the test entry's run" });
      const cost = await page.evaluate(tickCost);
      costs[ratio] = cost.page;
      console.log(
        `${engine}: a 100-sheep tick through the page at a ratio of ${cost.ratio} device pixels a CSS pixel: ${cost.page.toFixed(3)} ms, ` +
          `painting included; the game's own tick ${cost.game.toFixed(3)} ms (${cost.draws} fills)`,
      );
      await session.close();
    }
  } finally {
    await browser.close();
  }
  return costs;
}

// The slowest engine's tick against the fastest's, at each ratio.
function tickSpread(costs) {
  for (const ratio of tickRatios) {
    const times = Object.entries(costs).map(([engine, byRatio]) => [engine, byRatio[ratio]]);
    const [fastest, slowest] = [times.reduce((a, b) => (b[1] < a[1] ? b : a)), times.reduce((a, b) => (b[1] > a[1] ? b : a))];
    console.log(
      `a tick through the page at a ratio of ${ratio}: ${slowest[0]}'s ${(slowest[1] / fastest[1]).toFixed(2)} times ${fastest[0]}'s ` +
        `(goal: every engine at most 3 times the fastest's)`,
    );
  }
}

// ---- the CPU

// The CPU a page costs, as the whole browser's CPU time a second: every
// process the browser starts, read from /proc, not the page's main thread
// alone. Much of a frame's cost lies off that thread (the compositor, the
// GPU process, and for WebKitGTK the X server its windows draw into), the
// bare page's main thread does next to nothing, and a page can move work
// from one thread to another without costing less: the whole is the figure
// a player's battery sees. The main thread's time is printed beside it: that
// of the process that shows the page, the busiest of its content processes.
const contentProcess = {
  chromium: (line) => line.includes('--type=renderer'),
  firefox: (line) => line.includes('-isForBrowser') || / tab$/.test(line.trim()),
  webkit: (line) => line.includes('WebKitWebProcess'),
};

// A page in a browser of its own, started afresh, so that neither side
// pays for the other's processes; once it is set up, reading() tells what
// its browser has used so far.
async function openSide(engine, url, setUp) {
  const had = new Set(children());
  const browser = await launch(engine);
  const session = await browser.newSession(size);
  const roots = children().filter((pid) => !had.has(pid));
  const page = await session.newPage();
  await page.goto(url);
  await setUp(page);
  const tree = () => {
    const all = new Map();
    for (const root of roots) for (const [pid, ms] of browserCpu(root)) all.set(pid, ms);
    return all;
  };
  return {
    close: () => browser.close(),
    reading: () => {
      const processes = tree();
      const mains = new Map();
      for (const pid of processes.keys()) if (contentProcess[engine](commandLine(pid))) mains.set(pid, threadCpu(pid) ?? 0);
      return { processes, mains, at: performance.now() };
    },
  };
}

// ms a second, of the whole browser and of the busiest content process's main thread, between two readings.
function usage(before, after) {
  const elapsed = (after.at - before.at) / 1000;
  let main = 0;
  for (const [pid, ms] of after.mains) if (before.mains.has(pid)) main = Math.max(main, ms - before.mains.get(pid));
  return { whole: cpuBetween(before.processes, after.processes) / elapsed, main: main / elapsed };
}

async function playHundredSheep(page) {
  await windowShown(page);
  await choose(page, 'Options1', 'Sheep1', 'N100sheep1');
  await page.mouse.move(0, 0);
}

// Side by side in one run: the two sides take turns, the first of a round
// alternating, so that a machine busy with other work weighs on both alike.
async function cpuFigures(engine, gameUrl, bareUrl, { rounds = 3, seconds = 5 } = {}) {
  const game = [];
  const bare = [];
  const kinds = [
    { url: gameUrl, setUp: playHundredSheep, results: game },
    { url: bareUrl, setUp: async () => {}, results: bare },
  ];
  for (let round = 0; round < rounds; round++) {
    for (const kind of round % 2 ? [...kinds].reverse() : kinds) {
      const side = await openSide(engine, kind.url, kind.setUp);
      // The game's start-up is over: its code compiled and optimised, which
      // costs a few seconds of CPU once, not the game as it goes on.
      await sleep(4000);
      const before = side.reading();
      await sleep(seconds * 1000);
      kind.results.push(usage(before, side.reading()));
      await side.close();
    }
  }
  for (const [what, key, goal] of [['the whole browser (all its processes)', 'whole', 1.1], ["the page's main thread alone", 'main', 1.25]]) {
    const g = median(game.map((m) => m[key]));
    const b = median(bare.map((m) => m[key]));
    const ratios = game.map((m, i) => m[key] / bare[i][key]);
    console.log(
      `${engine}: CPU of ${what}: a 100-sheep game ${g.toFixed(1)} ms a second, the bare page ${b.toFixed(1)} ms a second: ` +
        `${median(ratios).toFixed(2)}x (rounds ${Math.min(...ratios).toFixed(2)} to ${Math.max(...ratios).toFixed(2)}), ` +
        `median of ${rounds} rounds of ${seconds} s (goal: at most ${goal}x)`,
    );
  }
}

const server = await serve(site);
const bare = await serve(here);
try {
  await weight();
  const ticks = {};
  for (const engine of enginesToRun()) {
    await firstFrame(engine, server.url, `${bare.url}floor.html`);
    ticks[engine] = await tickFigures(engine, server.url);
    await cpuFigures(engine, server.url, `${bare.url}bare.html`);
  }
  tickSpread(ticks);
} finally {
  await server.close();
  await bare.close();
}
