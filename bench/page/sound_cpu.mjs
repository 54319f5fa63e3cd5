// sound_cpu.mjs: the CPU a 100-sheep game costs with its sound off and with it on, beside bare.html, in each engine: each side in a browser of its own, by turns, playing into a sound server of its own.
// Usage: node bench/page/sound_cpu.mjs [--rounds N] [--seconds S] [--against OTHER_SITE_DIR] [SITE_DIR]
//   (BRELLWIN_ENGINES narrows the engines; --against adds another build's page, its sound off, to every
//   round: the page before the sound was built in, to hold the sound off to costing nothing)
//
// The whole browser's CPU time a second (every process it starts, its audio
// service among them, but the threads of Mesa's rasterizer that composite
// its window) and its page's main thread's, as bench/page/figures.mjs takes
// them, from /proc (cpu_use.mjs). Chromium plays into no sound server headless: all
// three sides run in it with a window, on a display of its own, its sound
// not muted. The sound server's own CPU (PulseAudio, mixing into a null
// sink) is printed apart: a player's desktop has its own.
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { enginesToRun, launch } from '../../web/testkit/driver/index.js';
import { windowShown } from '../../web/testkit/game.js';
import { choose } from '../../web/testkit/player.js';
import { serve } from '../../web/testkit/server.js';
import { site as builtSite } from '../../web/testkit/site.mjs';
import { audibleChromium } from '../../web/tests/sound/audible.js';
import { soundKey } from '../../web/tests/sound/keys.js';
import { startSink } from '../../web/tests/sound/sink.js';
import { browserCpu, hasSchedstat, loadAverage } from './browser_cpu.mjs';
import { openSide, usage } from './cpu_use.mjs';
import { inTurn, sleep, spread } from './rounds.mjs';

const here = dirname(fileURLToPath(import.meta.url));

function parseArgs(args) {
  const options = { rounds: 3, seconds: 6, site: null, against: null };
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--rounds' && i + 1 < args.length) options.rounds = Number(args[++i]);
    else if (args[i] === '--seconds' && i + 1 < args.length) options.seconds = Number(args[++i]);
    else if (args[i] === '--against' && i + 1 < args.length) options.against = resolve(args[++i]);
    else if (!args[i].startsWith('--') && options.site === null) options.site = resolve(args[i]);
    else {
      console.error('usage: node bench/page/sound_cpu.mjs [--rounds N] [--seconds S] [--against OTHER_SITE_DIR] [SITE_DIR]');
      process.exit(2);
    }
  }
  return options;
}
const options = parseArgs(process.argv.slice(2));
const site = options.site ?? resolve(builtSite);
// Seconds for the page's code to be compiled and optimised before a round measures.
const settle = 3;
const size = { width: 800, height: 600, ratio: 1, touch: false, mobile: false };

// Chromium's with a window and its sound.
const start = (engine) => (engine === 'chromium' ? audibleChromium() : launch(engine));

// A hundred sheep, the field holding the keys; with the sound on, once its
// audio runs and the worklet has played some of it.
async function game(page, sound) {
  await windowShown(page);
  await choose(page, 'Options1', 'Sheep1', 'N100sheep1');
  await page.mouse.move(0, 0);
  await page.evaluate(() => document.getElementById('Field').focus());
  if (!sound) return;
  await page.keyboard.press(soundKey('sound'));
  await page.waitForFunction(() => globalThis.brellwinTest.hearing().report.played > 48000, undefined, { what: 'a second of sound played' });
}

// The sound server's CPU time so far, in ms.
const serverCpu = (pid) => [...browserCpu(pid).values()].reduce((a, b) => a + b, 0);

async function soundCpu(engine, sides, sink) {
  const got = Object.fromEntries(sides.map((side) => [side.name, { browser: [], server: [] }]));
  for (let round = 0; round < options.rounds; round++) {
    for (const side of inTurn(sides, round)) {
      const open = await openSide(engine, side.url, side.setUp, size, start);
      try {
        await sleep(settle * 1000);
        const [before, server] = [open.reading(), serverCpu(sink.pid)];
        await sleep(options.seconds * 1000);
        got[side.name].browser.push(usage(before, open.reading()));
        got[side.name].server.push((serverCpu(sink.pid) - server) / options.seconds);
      } finally {
        await open.close();
      }
    }
  }
  const bare = got.bare.browser;
  for (const [key, what] of [
    ['whole', "the whole browser (Mesa's llvmpipe threads apart)"],
    ['main', "the page's main thread"],
  ]) {
    const said = sides
      .filter((side) => side.name !== 'bare')
      .map((side) => {
        const values = got[side.name].browser.map((m) => m[key]);
        return `${side.label} ${spread(values)} ms a second, ${spread(
          values.map((v, i) => v / bare[i][key]),
          2,
        )}x`;
      });
    console.log(`${engine}: CPU of ${what}: ${said.join('; ')}; the bare page ${spread(bare.map((m) => m[key]))} ms a second`);
  }
  console.log(`${engine}: CPU of the sound server: ${sides.map((side) => `${side.label} ${spread(got[side.name].server)}`).join('; ')} ms a second`);
}

const sink = await startSink();
const server = await serve(site);
const other = options.against ? await serve(options.against) : null;
const bareServer = await serve(here);
try {
  const how = hasSchedstat ? 'by schedstat, in ns' : "from /proc's clock ticks";
  console.log(`medians and ranges of ${options.rounds} rounds of ${options.seconds} s, each side by turns in a browser of its own, ${how}`);
  const url = `${server.url}?test&seed=1`;
  const sides = [
    { name: 'bare', label: 'the bare page', url: `${bareServer.url}bare.html`, setUp: async () => {} },
    { name: 'off', label: 'the sound off', url, setUp: (page) => game(page, false) },
    { name: 'on', label: 'the sound on', url, setUp: (page) => game(page, true) },
    ...(other ? [{ name: 'other', label: 'the other build', url: `${other.url}?test&seed=1`, setUp: (page) => game(page, false) }] : []),
  ];
  for (const engine of enginesToRun()) {
    console.log(`${engine}: load average ${loadAverage()}`);
    await soundCpu(engine, sides, sink);
  }
  console.log(`load average at the end: ${loadAverage()}`);
} finally {
  await server.close();
  await other?.close();
  await bareServer.close();
  sink.stop();
}
