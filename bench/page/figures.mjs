// figures.mjs: the page's figures, printed for each engine: its weight, its first frame beside the floor page's, a 100-sheep tick through the page, the CPU a 100-sheep game costs beside the bare page's, shown and hidden, and the wasm tick beside the native one.
// Usage: node bench/page/figures.mjs [--full] [--against OTHER_SITE_DIR] [--only weight,first,tick,cpu,wasm] [--ratio R] [--rounds N] [SITE_DIR]
//   (BRELLWIN_ENGINES narrows the engines)
// Each figure is the median and the range of rounds that take turns with
// their yardstick (and with OTHER_SITE_DIR's page, another build to set
// beside this one): 2 short rounds by default, quick enough for scripts/test;
// --full makes them 6 rounds, with 30 s hidden.
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { loadAverage } from './browser_cpu.mjs';
import { cpuUse } from './cpu_use.mjs';
import { firstFrame } from './first_frame.mjs';
import { pageTick, tickSpread } from './page_tick.mjs';
import { wasmAgainstNative } from './wasm_native.mjs';
import { weight } from './weight.mjs';
import { enginesToRun } from '../../web/testkit/driver/index.js';
import { windowShown } from '../../web/testkit/game.js';
import { choose } from '../../web/testkit/player.js';
import { serve } from '../../web/testkit/server.js';
import { site as builtSite } from '../../web/testkit/site.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const usage = 'usage: node bench/page/figures.mjs [--full] [--against OTHER_SITE_DIR] [--only weight,first,tick,cpu,wasm] [--ratio R] [--rounds N] [SITE_DIR]';

let args;
try {
  args = parseArgs({
    allowPositionals: true,
    options: {
      full: { type: 'boolean', default: false },
      against: { type: 'string' },
      only: { type: 'string' },
      ratio: { type: 'string', default: '1' },
      rounds: { type: 'string' },
    },
  });
} catch (e) {
  console.error(`${e.message}\n${usage}`);
  process.exit(2);
}
const { values: options, positionals } = args;
const kinds = ['weight', 'first', 'tick', 'cpu', 'wasm'];
const only = options.only?.split(',') ?? kinds;
const ratio = Number(options.ratio);
const rounds = options.rounds === undefined ? null : Number(options.rounds);
if (positionals.length > 1 || only.some((kind) => !kinds.includes(kind)) || !(ratio > 0) || (rounds !== null && !(Number.isInteger(rounds) && rounds > 0))) {
  console.error(usage);
  process.exit(2);
}
const site = resolve(positionals[0] ?? builtSite);
// rounds: of each figure, interleaved; visits: first frames of each kind a
// round; settle, shown and hidden: seconds of a CPU round.
const plan = options.full ? { rounds: 6, visits: 5, settle: 4, shown: 5, hidden: 30 } : { rounds: 2, visits: 3, settle: 3, shown: 3, hidden: 5 };
if (rounds) plan.rounds = rounds;
const size = { width: 800, height: 600, ratio, touch: false, mobile: false };
const wanted = (kind) => only.includes(kind);

async function playHundredSheep(page) {
  await windowShown(page);
  await choose(page, 'Options1', 'Sheep1', 'N100sheep1');
  await page.mouse.move(0, 0);
}

const server = await serve(site);
const other = options.against ? await serve(resolve(options.against)) : null;
const yardsticks = await serve(here);
try {
  console.log(`load average at the start: ${loadAverage()}`);
  if (wanted('weight')) await weight(site);
  const game = { name: 'game', label: 'the page', kept: true, url: server.url, setUp: playHundredSheep };
  const pages = [game, ...(other ? [{ name: 'other', label: 'the other build', kept: true, url: other.url, setUp: playHundredSheep }] : [])];
  const floor = { name: 'floor', kept: false, url: `${yardsticks.url}floor.html` };
  const bare = { name: 'bare', url: `${yardsticks.url}bare.html`, setUp: async () => {} };
  const ticks = {};
  for (const engine of enginesToRun()) {
    console.log(`${engine}: load average ${loadAverage()}`);
    if (wanted('first')) await firstFrame(engine, [...pages, floor], { plan, size });
    if (wanted('tick')) ticks[engine] = await pageTick(engine, pages, { plan, size });
    if (wanted('cpu')) await cpuUse(engine, [...pages, bare], { plan, size });
  }
  if (wanted('tick')) tickSpread(ticks);
  if (wanted('wasm')) wasmAgainstNative({ root, site, rounds: options.full ? 10 : 3 });
  console.log(`load average at the end: ${loadAverage()}`);
} finally {
  await server.close();
  await other?.close();
  await yardsticks.close();
}
