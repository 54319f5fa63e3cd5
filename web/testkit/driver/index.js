// index.js: the three engines the page's tests run in, and every test of a file run once in each, with a timeout, and the sessions it opened closed after it.
import { after, afterEach, before, beforeEach, describe, test as nodeTest } from 'node:test';
import * as chromium from './chromium.js';
import * as firefox from './firefox.js';
import * as webkit from './webkit.js';

const drivers = { chromium, firefox, webkit };
export const Engines = Object.keys(drivers);

// BRELLWIN_ENGINES narrows the run: "firefox", "chromium,webkit", ...
export function enginesToRun() {
  const asked = (process.env.BRELLWIN_ENGINES ?? Engines.join(','))
    .split(',')
    .map((e) => e.trim())
    .filter(Boolean);
  for (const engine of asked) if (!Engines.includes(engine)) throw new Error(`BRELLWIN_ENGINES: no engine "${engine}" (${Engines.join(', ')})`);
  return asked;
}

export function launch(engine) {
  return drivers[engine].launch();
}

// false when the engine can give all of needs ({ width: 150, touch: true,
// ratio: 1.5, ... }), else why it cannot, from the limits its driver names:
// a skip reason for node:test.
export function cannot(engine, needs = {}) {
  for (const [need, value] of Object.entries(needs)) {
    if (value === false || value === undefined) continue;
    const why = drivers[engine].limits[need]?.(value);
    if (why) return `${engine}: ${why}`;
  }
  return false;
}

// The longest a page test or a hook may take: some four times the longest
// a test takes on a busy machine, so that one that hangs fails soon, by its name.
export const TestTimeout = 60000;

// node:test's test, with that timeout unless the test gives its own.
export function test(name, options, fn) {
  if (typeof options === 'function') [options, fn] = [{}, options];
  return nodeTest(name, { timeout: TestTimeout, ...options }, fn);
}

// define(env) declares a file's tests once; they are run in each engine, in
// a suite named after it, with env.browser launched for them; start(env)
// and stop(env) set up and take down what else they share. A session that
// env.browser opens in a test is closed when the test ends, pass or fail;
// one opened in a before hook when the suite ends.
//   env.engine, env.cannot(needs), env.browser (after the suite's start)
export function forEachEngine(define, { start = null, stop = null } = {}) {
  for (const engine of enginesToRun()) {
    describe(engine, () => {
      const env = { engine, cannot: (needs) => cannot(engine, needs), browser: null };
      const open = { suite: new Set(), test: null };
      const closeAll = (sessions) => Promise.all([...sessions].map((s) => s.close()));
      before(
        async () => {
          const browser = await launch(engine);
          env.browser = {
            ...browser,
            async newSession(options) {
              const session = await browser.newSession(options);
              (open.test ?? open.suite).add(session);
              return session;
            },
          };
          if (start) await start(env);
        },
        { timeout: TestTimeout },
      );
      beforeEach(() => {
        open.test = new Set();
      });
      afterEach(
        async () => {
          const sessions = open.test;
          open.test = null;
          await closeAll(sessions);
        },
        { timeout: TestTimeout },
      );
      define(env);
      // After the file's own hooks, which may still use the browser.
      after(
        async () => {
          await closeAll(open.suite);
          await env.browser?.close();
          if (stop) await stop(env);
        },
        { timeout: TestTimeout },
      );
    });
  }
}
