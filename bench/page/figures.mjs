// figures.mjs: the page's figures, printed for each engine: its weight gzipped, its first frame after the start of navigation beside that of a page that does no more than wait for the same lock, the time of a 100-sheep tick through the page, the CPU a 100-sheep game costs beside a bare page, shown and hidden, and the wasm tick beside the native one.
// Usage: node bench/page/figures.mjs [--full] [--against OTHER_SITE_DIR] [--only weight,first,tick,cpu,wasm] [--ratio R] [--rounds N] [SITE_DIR]
//   (BRELLWIN_ENGINES narrows the engines)
// Each figure is the median and the range of rounds that take turns with
// their yardstick (and with OTHER_SITE_DIR's page, another build to set
// beside this one): 2 short rounds by default, quick enough for scripts/test;
// --full makes them 6 rounds, with 30 s hidden.
import { readFile, readdir } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { enginesToRun, launch } from '../../web/testkit/driver/index.js';
import { windowShown } from '../../web/testkit/game.js';
import { choose } from '../../web/testkit/player.js';
import { serve } from '../../web/testkit/server.js';
import { site as builtSite } from '../../web/testkit/site.mjs';
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { browserCpu, children, commandLine, cpuBetween, hasSchedstat, loadAverage, threadCpu, threadSchedMs, threadsSchedMs } from './browser_cpu.mjs';
import { tickCost } from './tick_cost.mjs';
import { isCompressedForm } from '../../web/tools/precompress.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');

function parseArgs(args) {
  const options = { full: false, against: null, site: null, only: null, ratio: 1, rounds: null };
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--full') options.full = true;
    else if (args[i] === '--only' && i + 1 < args.length) options.only = new Set(args[++i].split(','));
    else if (args[i] === '--ratio' && i + 1 < args.length) options.ratio = Number(args[++i]);
    else if (args[i] === '--rounds' && i + 1 < args.length) options.rounds = Number(args[++i]);
    else if (args[i] === '--against' && i + 1 < args.length) options.against = resolve(args[++i]);
    else if (!args[i].startsWith('--') && options.site === null) options.site = resolve(args[i]);
    else {
      console.error(
        'usage: node bench/page/figures.mjs [--full] [--against OTHER_SITE_DIR] [--only weight,first,tick,cpu,wasm] [--ratio R] [--rounds N] [SITE_DIR]',
      );
      process.exit(2);
    }
  }
  return options;
}
const options = parseArgs(process.argv.slice(2));
const site = options.site ?? resolve(builtSite);
// Whether this kind of figure is to be printed (--only names some).
const wanted = (kind) => options.only === null || options.only.has(kind);
// rounds: of each figure, interleaved; visits: first frames of each kind a
// round; settle, shown and hidden: seconds of a CPU round.
const plan = options.full ? { rounds: 6, visits: 5, settle: 4, shown: 5, hidden: 30 } : { rounds: 2, visits: 3, settle: 3, shown: 3, hidden: 5 };
if (options.rounds) plan.rounds = options.rounds;
const size = { width: 800, height: 600, ratio: options.ratio, touch: false, mobile: false };

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const half = sorted.length >> 1;
  return sorted.length % 2 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
};
// "median (least-most)" of numbers, to so many places.
const spread = (values, places = 1) => `${median(values).toFixed(places)} (${Math.min(...values).toFixed(places)}-${Math.max(...values).toFixed(places)})`;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The whole page as a first visit fetches it (the service worker's own copy
// aside); the compressed forms the build made are the same files again, and
// the brotli ones weigh what a browser that takes brotli is sent.
async function weight() {
  let raw = 0;
  let packed = 0;
  let brotli = 0;
  const names = await readdir(site);
  for (const name of names.filter((n) => !isCompressedForm(n))) {
    const bytes = await readFile(join(site, name));
    raw += bytes.length;
    packed += gzipSync(bytes, { level: 9 }).length;
    brotli += names.includes(`${name}.br`) ? (await readFile(join(site, `${name}.br`))).length : bytes.length;
  }
  console.log(
    `weight: ${(raw / 1024).toFixed(1)} KB, ${(packed / 1024).toFixed(1)} KB gzipped (goal: at most 80 KB gzipped), ${(brotli / 1024).toFixed(1)} KB as the build's brotli forms`,
  );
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

// The sides of a comparison, the first of a round turning with the round,
// so that a machine busy with other work weighs on each alike.
const inTurn = (sides, round) => sides.map((_, i) => sides[(i + round) % sides.length]);

const visitKinds = [
  ['first', 'a first visit'],
  ['newTab', 'the site kept, in a new tab'],
  ['reload', 'the site kept, on a reload'],
];

// Each kind of visit, in rounds: the game's page, floor.html and (if given)
// the other build's page, by turns in one browser; each side's median of the
// round, and the game's against the floor's round by round.
async function firstFrame(engine, sides) {
  const browser = await launch(engine);
  const rounds = [];
  try {
    for (let round = 0; round < plan.rounds; round++) {
      const got = {};
      for (const side of inTurn(sides, round)) got[side.name] = await firstFrames(browser, side.url, { kept: side.kept, times: plan.visits });
      rounds.push(got);
    }
  } finally {
    await browser.close();
  }
  const of = (name, kind, key) => rounds.map((r) => median(r[name][kind].map((v) => v[key])));
  for (const [kind, what] of visitKinds) {
    const floor = of('floor', kind, 'frame');
    const said = sides
      .filter((side) => side.name !== 'floor')
      .map((side) => {
        const frames = of(side.name, kind, 'frame');
        const ratios = frames.map((f, i) => f / floor[i]);
        return `${side.label} ${spread(frames)} ms (its files in by ${median(of(side.name, kind, 'files')).toFixed(1)}, the lock answered by ${median(of(side.name, kind, 'lock')).toFixed(1)}): ${spread(ratios, 2)}x`;
      });
    console.log(
      `${engine}: first frame, ${what}, ms after the start of navigation: ${said.join('; ')}; ` +
        `floor.html ${spread(floor)} ms (the lock answered by ${median(of('floor', kind, 'lock')).toFixed(1)}); ` +
        `medians of ${plan.rounds} rounds of ${plan.visits} (goal: at most 1.15x the floor's)`,
    );
  }
}

// ---- a tick through the page

const tickRatios = [1, 2];

// A 100-sheep tick through the page, painting included, at one device pixel
// per CSS pixel and at two, timed in the page itself (tick_cost.mjs), with
// the game's own tick beside it; in rounds, with the other build's page (if
// given) by turns. Resolves to this page's median ms by ratio.
async function tickFigures(engine, sides) {
  const browser = await launch(engine);
  const got = {};
  try {
    for (let round = 0; round < plan.rounds; round++) {
      for (const side of inTurn(sides, round)) {
        for (const ratio of tickRatios) {
          const session = await browser.newSession({ ...size, ratio });
          try {
            const page = await session.newPage();
            await page.goto(`${side.url}?test&seed=1`);
            await page.waitForFunction(() => typeof globalThis.brellwinTest?.run === 'function', undefined, { what: "the test entry's run" });
            ((got[side.name] ??= {})[ratio] ??= []).push(await page.evaluate(tickCost));
          } finally {
            await session.close();
          }
        }
      }
    }
  } finally {
    await browser.close();
  }
  for (const ratio of tickRatios) {
    const said = sides.map((side) => {
      const costs = got[side.name][ratio];
      return `${side.label} ${spread(
        costs.map((c) => c.page),
        3,
      )} ms, the game's own tick ${median(costs.map((c) => c.game)).toFixed(3)} ms`;
    });
    console.log(
      `${engine}: a 100-sheep tick through the page, painting included, at a ratio of ${ratio} device pixels a CSS pixel: ` +
        `${said.join('; ')} (${got.game[ratio][0].draws} fills; medians of ${plan.rounds} rounds)`,
    );
  }
  return Object.fromEntries(tickRatios.map((ratio) => [ratio, median(got.game[ratio].map((c) => c.page))]));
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

// A tab hidden as a player hides it, behind another tab or with its window
// minimised, by what each engine's driver can do.
const behindAnother = async (session) => {
  const other = await session.newPage();
  await other.bringToFront();
};
const hide = {
  chromium: behindAnother,
  firefox: behindAnother,
  // MiniBrowser keeps each page in a window of its own.
  webkit: async (session) => {
    const [window] = await session.handles();
    await session.run(window, (driver) => driver.manage().window().minimize());
  },
};

// A page in a browser of its own, started afresh, so that neither side
// pays for the other's processes; once it is set up, reading() tells what
// its browser has used so far, and hide() hides its tab.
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
    hide: async () => {
      await hide[engine](session);
      await page.waitForFunction(() => document.visibilityState === 'hidden', undefined, { what: 'the tab hidden' });
    },
    reading: () => {
      const processes = tree();
      const mains = new Map();
      for (const pid of processes.keys()) {
        if (contentProcess[engine](commandLine(pid))) mains.set(pid, (hasSchedstat ? threadSchedMs(pid) : threadCpu(pid)) ?? 0);
      }
      const threads = hasSchedstat ? threadsSchedMs(processes.keys()) : null;
      return { processes, threads, mains, at: performance.now() };
    },
  };
}

// ms a second, of the whole browser and of the busiest content process's
// main thread, between two readings: by schedstat where the system has it.
function usage(before, after) {
  const elapsed = (after.at - before.at) / 1000;
  let main = 0;
  for (const [pid, ms] of after.mains) if (before.mains.has(pid)) main = Math.max(main, ms - before.mains.get(pid));
  let whole = 0;
  if (after.threads) for (const [tid, ms] of after.threads) whole += ms - (before.threads.get(tid) ?? 0);
  else whole = cpuBetween(before.processes, after.processes);
  return { whole: whole / elapsed, main: main / elapsed };
}

async function playHundredSheep(page) {
  await windowShown(page);
  await choose(page, 'Options1', 'Sheep1', 'N100sheep1');
  await page.mouse.move(0, 0);
}

// In rounds, each side by turns in a browser of its own: the CPU of the
// page shown, then with its tab hidden.
async function cpuFigures(engine, sides) {
  const got = Object.fromEntries(sides.map((side) => [side.name, { shown: [], hidden: [] }]));
  for (let round = 0; round < plan.rounds; round++) {
    for (const side of inTurn(sides, round)) {
      const open = await openSide(engine, side.url, side.setUp);
      try {
        // The game's start-up is over: its code compiled and optimised, which
        // costs a few seconds of CPU once, not the game as it goes on.
        await sleep(plan.settle * 1000);
        let before = open.reading();
        await sleep(plan.shown * 1000);
        got[side.name].shown.push(usage(before, open.reading()));
        // Then hidden, from a second after the tab went out of sight.
        await open.hide();
        await sleep(1000);
        before = open.reading();
        await sleep(plan.hidden * 1000);
        got[side.name].hidden.push(usage(before, open.reading()));
      } finally {
        await open.close();
      }
    }
  }
  const how = hasSchedstat ? 'by schedstat, in ns' : "from /proc's clock ticks";
  const figures = [
    ['shown', 'whole', 'the whole browser (all its processes)', 1.1, plan.shown],
    ['shown', 'main', "the page's main thread alone", 1.25, plan.shown],
    ['hidden', 'whole', 'the whole browser, the tab hidden', null, plan.hidden],
    ['hidden', 'main', "the page's main thread, the tab hidden", null, plan.hidden],
  ];
  for (const [state, key, what, goal, seconds] of figures) {
    const bare = got.bare[state].map((m) => m[key]);
    const said = sides
      .filter((side) => side.name !== 'bare')
      .map((side) => {
        const values = got[side.name][state].map((m) => m[key]);
        const ratios = values.map((v, i) => v / bare[i]);
        return `${side.label} ${spread(values)} ms a second: ${spread(ratios, 2)}x`;
      });
    console.log(
      `${engine}: CPU of ${what}: ${said.join('; ')}; the bare page ${spread(bare)} ms a second; ` +
        `medians of ${plan.rounds} rounds of ${seconds} s, ${how}${goal ? ` (goal: at most ${goal}x)` : ''}`,
    );
  }
}

// The wasm tick beside the native integer build's, where the native
// benchmark is built.
function wasmAgainstNative() {
  const native = join(root, 'build/bench/brellwin_bench');
  if (!existsSync(native)) {
    console.log(`the wasm tick against the native: not measured: no ${native} (cmake --build build --target brellwin_bench)`);
    return;
  }
  const run = spawnSync(join(root, 'bench/wasm-vs-native'), ['--rounds', options.full ? '10' : '3', '--native', native, '--site', site], {
    encoding: 'utf8',
  });
  process.stdout.write(run.status === 0 ? run.stdout : `the wasm tick against the native: bench/wasm-vs-native failed: ${run.stderr}`);
}

const server = await serve(site);
const other = options.against ? await serve(options.against) : null;
const bare = await serve(here);
try {
  console.log(`load average at the start: ${loadAverage()}`);
  if (wanted('weight')) await weight();
  const ticks = {};
  const game = { name: 'game', label: 'the page', kept: true, url: server.url, setUp: playHundredSheep };
  const before = other && { name: 'other', label: 'the other build', kept: true, url: other.url, setUp: playHundredSheep };
  for (const engine of enginesToRun()) {
    console.log(`${engine}: load average ${loadAverage()}`);
    if (wanted('first')) await firstFrame(engine, [game, ...(before ? [before] : []), { name: 'floor', kept: false, url: `${bare.url}floor.html` }]);
    if (wanted('tick')) ticks[engine] = await tickFigures(engine, [game, ...(before ? [before] : [])]);
    if (wanted('cpu')) await cpuFigures(engine, [game, ...(before ? [before] : []), { name: 'bare', url: `${bare.url}bare.html`, setUp: async () => {} }]);
  }
  if (wanted('tick')) tickSpread(ticks);
  if (wanted('wasm')) wasmAgainstNative();
  console.log(`load average at the end: ${loadAverage()}`);
} finally {
  await server.close();
  await other?.close();
  await bare.close();
}
