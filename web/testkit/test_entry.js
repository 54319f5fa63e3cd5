// test_entry.js: put into the game's page by the test server ahead of the page's own scripts: the test's seed, a clock that stands still until the test moves it on, and a record of every problem the page meets.
//
// Its address carries what the test asked for: seed=N hands the page its
// seed; clock=T stops the page's clock at T ms, to be moved on by
// brellwinClock.runFor(ms). brellwinIntervals holds the intervals running. A script of the site's own, it runs under the
// page's policy like the rest.
(() => {
  const asked = new URL(document.currentScript.src).searchParams;

  // ---- problems, as a test reads them with brellwinProblems
  const problems = [];
  globalThis.brellwinProblems = problems;
  addEventListener(
    'error',
    (e) => {
      if (e instanceof ErrorEvent) problems.push(`page error: ${e.message}`);
      else if (e.target instanceof Element) problems.push(`not loaded: ${e.target.src || e.target.href || e.target.tagName}`);
    },
    true,
  );
  addEventListener('unhandledrejection', (e) => problems.push(`page error: ${e.reason?.message ?? e.reason}`));
  document.addEventListener('securitypolicyviolation', (e) => problems.push(`CSP refused ${e.blockedURI} (${e.violatedDirective})`));
  const consoleError = console.error.bind(console);
  console.error = (...args) => {
    problems.push(`console: ${args.join(' ')}`);
    consoleError(...args);
  };

  // ---- the seed, through the entry main.js offers a test
  if (asked.has('seed')) globalThis.brellwinTest = { seed: asked.get('seed') };

  // ---- the intervals still running, whichever clock runs them
  const intervals = new Set();
  let [startInterval, stopInterval] = [globalThis.setInterval, globalThis.clearInterval];
  globalThis.setInterval = (...args) => {
    const id = startInterval(...args);
    intervals.add(id);
    return id;
  };
  globalThis.clearInterval = (id) => {
    intervals.delete(id);
    stopInterval(id);
  };
  globalThis.brellwinIntervals = intervals;

  // ---- the clock
  if (!asked.has('clock')) return;
  let now = Number(asked.get('clock'));
  let nextId = 1;
  const timers = new Map();
  const add = (callback, delay, args, repeat) => {
    const wait = Math.max(Number(delay) || 0, 0);
    const id = nextId++;
    timers.set(id, { id, callback, args, at: now + wait, every: repeat ? Math.max(wait, 1) : 0 });
    return id;
  };
  const realTimeouts = [globalThis.setTimeout, globalThis.clearTimeout];
  globalThis.setTimeout = (callback, delay, ...args) => add(callback, delay, args, false);
  globalThis.clearTimeout = (id) => timers.delete(id);
  const fakeInterval = (callback, delay, ...args) => add(callback, delay, args, true);
  const clearFake = (id) => timers.delete(id);
  [startInterval, stopInterval] = [fakeInterval, clearFake];
  Date.now = () => now;

  // The timer due first, the one set first among those due at once.
  const due = (end) => {
    let first = null;
    for (const t of timers.values()) if (t.at <= end && (first === null || t.at < first.at || (t.at === first.at && t.id < first.id))) first = t;
    return first;
  };

  globalThis.brellwinClock = {
    now: () => now,
    // The browser's own timeouts for what a test runs in the page that
    // needs them (axe-core goes from rule to rule by timeouts), while the
    // game's clock stands still.
    realTimeouts,
    // Moves the clock on by ms, firing every timer that falls due on the
    // way, in order, each as a task of its own: what it queued runs before
    // the next.
    async runFor(ms) {
      const end = now + ms;
      for (let t = due(end); t !== null; t = due(end)) {
        now = t.at;
        if (t.every) t.at += t.every;
        else timers.delete(t.id);
        try {
          t.callback(...t.args);
        } catch (e) {
          reportError(e);
        }
        await null;
      }
      now = end;
    },
  };
})();
