// first_frame.mjs: the page's first frame in ms after the start of navigation, on a first visit, in a new tab and on a reload, beside that of floor.html, which waits for the same lock and paints: the least a page takes to its first frame here.
import { inTurn, median, spread } from './rounds.mjs';
import { launch } from '../../web/testkit/driver/index.js';

// The goal, against the floor page, on a first visit.
const goal = 1.3;

// The frame, and beside it when the last file it needed had come (what the
// network and the server took) and when the browser answered for the lock
// that keeps the game to one tab, which the game waits for before it is
// drawn.
async function frameTimes(page) {
  await page.waitForFunction(() => performance.getEntriesByName('brellwin-first-frame').length > 0, undefined, { what: 'the first frame' });
  return page.evaluate(() => {
    const frame = performance.getEntriesByName('brellwin-first-frame')[0].startTime;
    const ends = [performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')].map((r) => r.responseEnd);
    const lock = performance.getEntriesByName('brellwin-lock-answered')[0]?.startTime ?? NaN;
    return { frame, files: Math.max(...ends.filter((end) => end <= frame)), lock };
  });
}

// On a first visit, in a new session each time; then again in one session,
// in new tabs and on reloads of one tab (whose renderer is already up), with
// the site kept by its service worker where it has one.
async function visits(browser, url, { kept, times, size }) {
  const got = { first: [], newTab: [], reload: [] };
  for (let i = 0; i < times; i++) {
    const session = await browser.newSession(size);
    const page = await session.newPage();
    await page.goto(url);
    got.first.push(await frameTimes(page));
    await session.close();
  }
  const session = await browser.newSession(size);
  try {
    const page = await session.newPage();
    await page.goto(url);
    if (kept) await page.waitForFunction(() => navigator.serviceWorker.controller !== null, undefined, { what: 'the service worker in control' });
    for (let i = 0; i < times; i++) {
      await page.reload();
      got.reload.push(await frameTimes(page));
    }
    // One tab at a time: the session is kept open by a blank tab while the
    // game's tab is closed, and each new tab then plays.
    await session.newPage();
    await page.close();
    for (let i = 0; i < times; i++) {
      const tab = await session.newPage();
      await tab.goto(url);
      got.newTab.push(await frameTimes(tab));
      await tab.close();
    }
  } finally {
    await session.close();
  }
  return got;
}

const kinds = [
  ['first', 'a first visit'],
  ['newTab', 'the site kept, in a new tab'],
  ['reload', 'the site kept, on a reload'],
];

// Each kind of visit, in rounds: the sides (the game's page, the floor page
// named 'floor' and perhaps another build's) by turns in one browser; each
// side's median of the round, and the game's against the floor's round by
// round. plan: { rounds, visits }; size: the sessions'.
export async function firstFrame(engine, sides, { plan, size }) {
  const browser = await launch(engine);
  const rounds = [];
  try {
    for (let round = 0; round < plan.rounds; round++) {
      const got = {};
      for (const side of inTurn(sides, round)) got[side.name] = await visits(browser, side.url, { kept: side.kept, times: plan.visits, size });
      rounds.push(got);
    }
  } finally {
    await browser.close();
  }
  const of = (name, kind, key) => rounds.map((r) => median(r[name][kind].map((v) => v[key])));
  for (const [kind, what] of kinds) {
    const floor = of('floor', kind, 'frame');
    const said = sides
      .filter((side) => side.name !== 'floor')
      .map((side) => {
        const frames = of(side.name, kind, 'frame');
        const ratios = frames.map((f, i) => f / floor[i]);
        return `${side.label} ${spread(frames)} ms (its files in by ${median(of(side.name, kind, 'files')).toFixed(1)}, the lock answered by ${median(of(side.name, kind, 'lock')).toFixed(1)}): ${spread(ratios, 2)}x`;
      });
    const target = kind === 'first' ? ` (goal: at most ${goal}x the floor page's)` : '';
    console.log(
      `${engine}: first frame, ${what}, ms after the start of navigation: ${said.join('; ')}; ` +
        `floor.html ${spread(floor)} ms (the lock answered by ${median(of('floor', kind, 'lock')).toFixed(1)}); ` +
        `medians of ${plan.rounds} rounds of ${plan.visits}${target}`,
    );
  }
}
