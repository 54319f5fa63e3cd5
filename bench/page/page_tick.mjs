// page_tick.mjs: a 100-sheep tick through the page, painting included, at one and at two device pixels a CSS pixel, beside the game's own tick, timed in the page itself (tick_cost.mjs); and the slowest engine's beside the fastest's.
import { inTurn, median, spread } from './rounds.mjs';
import { tickCost } from './tick_cost.mjs';
import { launch } from '../../web/testkit/driver/index.js';

const ratios = [1, 2];

// In rounds, with the other sides (another build's page) by turns. Resolves
// to the game's median ms by ratio. plan: { rounds }; size: the sessions'.
export async function pageTick(engine, sides, { plan, size }) {
  const browser = await launch(engine);
  const got = {};
  try {
    for (let round = 0; round < plan.rounds; round++) {
      for (const side of inTurn(sides, round)) {
        for (const ratio of ratios) {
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
  for (const ratio of ratios) {
    const said = sides.map((side) => {
      const costs = got[side.name][ratio];
      const page = spread(
        costs.map((c) => c.page),
        3,
      );
      return `${side.label} ${page} ms, the game's own tick ${median(costs.map((c) => c.game)).toFixed(3)} ms`;
    });
    console.log(
      `${engine}: a 100-sheep tick through the page, painting included, at a ratio of ${ratio} device pixels a CSS pixel: ` +
        `${said.join('; ')} (${got.game[ratio][0].draws} fills; medians of ${plan.rounds} rounds)`,
    );
  }
  return Object.fromEntries(ratios.map((ratio) => [ratio, median(got.game[ratio].map((c) => c.page))]));
}

// The slowest engine's tick beside the fastest's, at each ratio; costs: the
// game's median ms by ratio, by engine.
export function tickSpread(costs) {
  for (const ratio of ratios) {
    const times = Object.entries(costs).map(([engine, byRatio]) => [engine, byRatio[ratio]]);
    const fastest = times.reduce((a, b) => (b[1] < a[1] ? b : a));
    const slowest = times.reduce((a, b) => (b[1] > a[1] ? b : a));
    console.log(`a tick through the page at a ratio of ${ratio}: ${slowest[0]}'s ${(slowest[1] / fastest[1]).toFixed(2)} times ${fastest[0]}'s`);
  }
}
