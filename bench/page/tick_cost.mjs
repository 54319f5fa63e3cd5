// tick_cost.mjs: the time of a 100-sheep tick through the page, painting included, beside the game's own tick, timed inside the page by any engine.
//
// The page must have been handed globalThis.brellwinTest before it loaded
// (main.js then offers brellwinTest.run(handler), which runs a handler of
// the game and applies its batch as the timer's tick does; the test
// server's entry sets it for an address such as ?test&seed=1). The function
// is evaluated in the page as it stands and closes over nothing, so that
// every engine's driver can hand it over as text:
//
//   const cost = await page.evaluate(tickCost);
//
// It resolves to { page, game, draws, ratio }: the median ms of a tick
// through the page (the game's tick, the batch applied, the field painted)
// and of the game's tick alone, the fills a tick makes, and the page's
// devicePixelRatio. The game goes on afterwards from a new game, of 100
// sheep and 300 seconds (the menus' check marks are not told).

// Some clocks tell whole milliseconds only (Firefox's, WebKit's): a round of
// 50 ticks is timed whole, to a fiftieth of a millisecond a tick.
export async function tickCost({ rounds = 11, ticksPerRound = 50 } = {}) {
  const test = globalThis.brellwinTest;
  if (typeof test?.run !== 'function') throw new Error('the page was not handed brellwinTest before it loaded');
  const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  let draws = 0;
  // The longest game, so that no dialog stops it, with the largest flock,
  // which starts it: the two menu items, as the menus name them.
  let groups = null;
  test.run((core) => {
    groups = core.design.options.groups;
    return null;
  });
  for (const name of ['N300sec1', 'N100sheep1']) {
    const group = groups.findIndex((g) => g.items.some((it) => it.name === name));
    if (group < 0) throw new Error(`the Options menu has no item ${name}`);
    const { tag } = groups[group].items.find((it) => it.name === name);
    test.run((core) => core.option(group, tag));
  }
  const page = () => test.run((core) => core.tick());
  const game = () =>
    test.run((core) => {
      draws = core.tick().draws.length / core.numbersPerDraw;
      return null;
    });
  // A few rounds first, for the engine to compile and optimise the code.
  const times = { page: [], game: [] };
  for (let round = 0; round < rounds + 3; round++) {
    // The two by turns, a frame between rounds as between the timer's ticks.
    for (const [name, tick] of round % 2
      ? [
          ['game', game],
          ['page', page],
        ]
      : [
          ['page', page],
          ['game', game],
        ]) {
      await frame();
      const start = performance.now();
      for (let i = 0; i < ticksPerRound; i++) tick();
      if (round >= 3) times[name].push((performance.now() - start) / ticksPerRound);
    }
  }
  // The game-only ticks left sheep on the field that the page never erased.
  test.run((core) => core.newGame());
  return { page: median(times.page), game: median(times.game), draws, ratio: devicePixelRatio };
}
