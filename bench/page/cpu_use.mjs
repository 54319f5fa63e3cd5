// cpu_use.mjs: the CPU a 100-sheep game costs beside bare.html, a page that repaints one small square every 50 ms: each in a browser of its own, by turns, shown and then with its tab hidden.
import { browserCpu, children, commandLine, cpuBetween, hasSchedstat, threadCpu, threadSchedMs, threadsSchedMs } from './browser_cpu.mjs';
import { inTurn, sleep, spread } from './rounds.mjs';
import { cannot, launch } from '../../web/testkit/driver/index.js';

// The CPU a page costs is taken as the whole browser's CPU time a second:
// every process the browser starts, read from /proc, not the page's main
// thread alone. Much of a frame's cost lies off that thread (the compositor,
// the GPU process, and for WebKitGTK the X server its windows draw into),
// and a page can move work from one thread to another without costing less:
// the whole is the figure a player's battery sees. Mesa's software
// rasterizer (llvmpipe, WebKitGTK's compositing under Xvfb) is told apart:
// it draws the window's every frame, some 300 ms a second for either page,
// and would hide the page's own cost in the whole. The main thread's time is
// printed beside it: that of the process that shows the page, the busiest of
// its content processes.
const contentProcess = {
  chromium: (line) => line.includes('--type=renderer'),
  firefox: (line) => line.includes('-isForBrowser') || / tab$/.test(line.trim()),
  webkit: (line) => line.includes('WebKitWebProcess'),
};
const isRasterizer = (name) => name.startsWith('llvmpipe');

// The goals, against the bare page: the game may cost a tenth more than a
// page that paints at its rate in all, and a quarter more on its main thread.
const goals = { whole: 1.1, main: 1.25 };

// A page in a browser of its own, started afresh by start(engine) (the
// kit's, by default), so that neither side pays for the other's processes;
// once it is set up, reading() tells what its browser has used so far.
export async function openSide(engine, url, setUp, size, start = launch) {
  const had = new Set(children());
  const browser = await start(engine);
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
    page,
    close: () => browser.close(),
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

// ms a second between two readings: of the whole browser but the
// rasterizer's threads, of those threads, and of the busiest content
// process's main thread. By schedstat where the system has it, else from
// /proc's clock ticks, which cannot tell the rasterizer apart.
export function usage(before, after) {
  const elapsed = (after.at - before.at) / 1000;
  let main = 0;
  for (const [pid, ms] of after.mains) if (before.mains.has(pid)) main = Math.max(main, ms - before.mains.get(pid));
  let whole = 0;
  let rasterizer = 0;
  if (after.threads) {
    for (const [tid, { ms, name }] of after.threads) {
      const used = ms - (before.threads.get(tid)?.ms ?? 0);
      if (isRasterizer(name)) rasterizer += used;
      else whole += used;
    }
  } else whole = cpuBetween(before.processes, after.processes);
  return { whole: whole / elapsed, rasterizer: rasterizer / elapsed, main: main / elapsed };
}

// In rounds, each side by turns in a browser of its own: the CPU of the
// page shown, then with its tab hidden, where the engine can hide one. The
// sides are the game's page, the bare page named 'bare' and perhaps another
// build's; side.setUp(page) starts its game. plan: { rounds, settle, shown,
// hidden } (seconds); size: the sessions'.
export async function cpuUse(engine, sides, { plan, size }) {
  const unhidden = cannot(engine, { hidden: true });
  const got = Object.fromEntries(sides.map((side) => [side.name, { shown: [], hidden: [] }]));
  for (let round = 0; round < plan.rounds; round++) {
    for (const side of inTurn(sides, round)) {
      const open = await openSide(engine, side.url, side.setUp, size);
      try {
        // The game's start-up is over: its code compiled and optimised, which
        // costs a few seconds of CPU once, not the game as it goes on.
        await sleep(plan.settle * 1000);
        let before = open.reading();
        await sleep(plan.shown * 1000);
        got[side.name].shown.push(usage(before, open.reading()));
        if (unhidden) continue;
        // Then hidden, from a second after the tab went out of sight.
        await open.page.hide();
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
  const rasterized = hasSchedstat && sides.some((side) => got[side.name].shown.some((m) => m.rasterizer > 0));
  const figures = [
    ['shown', 'whole', `the whole browser (all its processes${rasterized ? ", Mesa's llvmpipe threads apart" : ''})`, plan.shown],
    ['shown', 'main', "the page's main thread alone", plan.shown],
    ...(rasterized ? [['shown', 'rasterizer', "Mesa's llvmpipe threads, which composite the window", plan.shown]] : []),
    ['hidden', 'whole', 'the whole browser, the tab hidden', plan.hidden],
    ['hidden', 'main', "the page's main thread, the tab hidden", plan.hidden],
  ];
  for (const [state, key, what, seconds] of figures) {
    if (state === 'hidden' && unhidden) {
      console.log(`${engine}: CPU of ${what}: not measured: ${unhidden}`);
      continue;
    }
    const bare = got.bare[state].map((m) => m[key]);
    const said = sides
      .filter((side) => side.name !== 'bare')
      .map((side) => {
        const values = got[side.name][state].map((m) => m[key]);
        const ratios = values.map((v, i) => v / bare[i]);
        return `${side.label} ${spread(values)} ms a second: ${spread(ratios, 2)}x`;
      });
    const goal = state === 'shown' && goals[key] ? ` (goal: at most ${goals[key]}x the bare page's)` : '';
    console.log(
      `${engine}: CPU of ${what}: ${said.join('; ')}; the bare page ${spread(bare)} ms a second; medians of ${plan.rounds} rounds of ${seconds} s, ${how}${goal}`,
    );
  }
}
