// tick.mjs: the cost of one tick with the largest flock through the page's core, to set beside BM_Tick100SheepPortable.
//
//   node bench/wasm_tick.mjs [--json] SITE_DIR [RUNS]
//
// The game as the benchmark sets it (seed 1, 100 sheep, Veryfast, the pointer
// in the middle of the field), in a 300-second game so that every tick of a
// run of 5000 is an ordinary one; each run starts a new game. The time
// includes copying each batch out of wasm memory, as the page does. --json
// prints the microseconds of every run and their median, for bench/wasm-vs-native.
import { resolve } from 'node:path';
import { loadCore } from '../web/testkit/site.mjs';

const args = process.argv.slice(2);
const json = args[0] === '--json';
const [siteArg, runsArg = '10'] = json ? args.slice(1) : args;
const runs = Number(runsArg);
if (!siteArg || !Number.isInteger(runs) || runs < 1) {
  console.error('usage: node bench/wasm_tick.mjs [--json] SITE_DIR [RUNS]');
  process.exit(2);
}
const core = await loadCore(resolve(siteArg));

const ticksPerRun = 5000;
// Each option group by its submenu's name.
const group = (name) => core.design.options.groups.findIndex((g) => g.name === name);
core.create(1, 450, 350);
core.option(group('Timer2'), 5719);
core.option(group('Sheep1'), 100);
core.option(group('Speed1'), 15);
core.pointer(225, 175);
const times = [];
for (let r = 0; r < runs; ++r) {
  core.newGame();
  const start = process.hrtime.bigint();
  for (let i = 0; i < ticksPerRun; ++i) core.tick();
  times.push(Number(process.hrtime.bigint() - start) / ticksPerRun / 1000);
}
const sorted = [...times].sort((a, b) => a - b);
const median = sorted[Math.floor(runs / 2)];
if (json) {
  console.log(JSON.stringify({ node: process.version, runs: times, median }));
} else {
  console.log(
    `one tick, 100 sheep, wasm under node ${process.version}: median ${median.toFixed(1)} us of ${runs} runs ` +
      `(${sorted[0].toFixed(1)} to ${sorted.at(-1).toFixed(1)})`,
  );
}
