// tick.mjs: the cost of one tick with the largest flock through the page's core, to set beside BM_Tick100SheepPortable.
//
//   node web/bench/tick.mjs build-web/site [RUNS]
//
// The game as the benchmark sets it (seed 1, 100 sheep, Veryfast, the pointer
// in the middle of the field), in a 300-second game so that every tick of a
// run of 5000 is an ordinary one; each run starts a new game. The time
// includes copying each batch out of wasm memory, as the page does.
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [siteArg, runsArg = '10'] = process.argv.slice(2);
const runs = Number(runsArg);
if (!siteArg || !Number.isInteger(runs) || runs < 1) {
  console.error('usage: node web/bench/tick.mjs SITE_DIR [RUNS]');
  process.exit(2);
}
const site = resolve(siteArg);
const { GameCore } = await import(pathToFileURL(join(site, 'core.js')).href);
const core = await GameCore.load({ wasmBinary: readFileSync(join(site, 'brellwin.wasm')) });

const ticksPerRun = 5000;
core.create(1, 450, 350);
core.option('Time', 5719);
core.option('Sheep', 100);
core.option('Speed', 15);
core.pointer(225, 175);
const times = [];
for (let r = 0; r < runs; ++r) {
  core.newGame();
  const start = process.hrtime.bigint();
  for (let i = 0; i < ticksPerRun; ++i) core.tick();
  times.push(Number(process.hrtime.bigint() - start) / ticksPerRun / 1000);
}
times.sort((a, b) => a - b);
const median = times[Math.floor(runs / 2)];
console.log(`one tick, 100 sheep, wasm under node ${process.version}: median ${median.toFixed(1)} us of ${runs} runs ` +
  `(${times[0].toFixed(1)} to ${times.at(-1).toFixed(1)})`);
