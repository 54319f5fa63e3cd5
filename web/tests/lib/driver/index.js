// index.js: the three engines the page's tests run in, what each driver cannot do and why, and every test of a file run once in each.
import { after, before, describe } from 'node:test';

export const Engines = ['chromium', 'firefox', 'webkit'];

// BRELLWIN_ENGINES narrows the run: "firefox", "chromium,webkit", ...
export function enginesToRun() {
  const asked = (process.env.BRELLWIN_ENGINES ?? Engines.join(',')).split(',').map((e) => e.trim()).filter(Boolean);
  for (const engine of asked) if (!Engines.includes(engine)) throw new Error(`BRELLWIN_ENGINES: no engine "${engine}" (${Engines.join(', ')})`);
  return asked;
}

export async function launch(engine) {
  const { launch: start } = await import(`./${engine}.js`);
  return start();
}

// WebKitGTK's MiniBrowser makes no window narrower than this.
export const WebKitWindowMinWidth = 447;

// What a test may need that not every driver gives, each a function of what
// was asked that says why not, or gives null.
const limits = {
  chromium: {
    hidden: () => 'headless Chromium shows every tab: neither a tab in front nor a minimised window hides a page',
  },
  firefox: {
    mobile: () => 'Firefox has no phone emulation',
    staticRoutes: () => "Firefox's service workers have no static routes (InstallEvent.addRoutes)",
    outside: () => "WebDriver BiDi moves no pointer outside the page's viewport",
  },
  webkit: {
    width: (w) => (w < WebKitWindowMinWidth ? `WebKitGTK's MiniBrowser window is at least ${WebKitWindowMinWidth} px wide` : null),
    ratio: (r) => (Number.isInteger(r) ? null : 'GDK_SCALE gives WebKitGTK whole ratios of device pixels only'),
    ratioChange: () => "WebKitGTK's ratio of device pixels is fixed when its browser starts",
    touch: () => 'WebKitWebDriver delivers a touch action as mouse events',
    mobile: () => 'WebKitGTK has no phone emulation',
    outside: () => "WebDriver moves no pointer outside the page's viewport",
    staticRoutes: () => "WebKit's service workers have no static routes (InstallEvent.addRoutes)",
  },
};

// false when the engine can give all of needs ({ width: 150, touch: true,
// ratio: 1.5, ... }), else why it cannot: a skip reason for node:test.
export function cannot(engine, needs = {}) {
  for (const [need, value] of Object.entries(needs)) {
    if (value === false || value === undefined) continue;
    const why = limits[engine][need]?.(value);
    if (why) return `${engine}: ${why}`;
  }
  return false;
}

// define(env) declares a file's tests once; they are run in each engine, in
// a suite named after it, with env.browser launched for them; start(env)
// and stop(env) set up and take down what else they share.
//   env.engine, env.cannot(needs), env.browser (after the suite's start)
export function forEachEngine(define, { start = null, stop = null } = {}) {
  for (const engine of enginesToRun()) {
    describe(engine, () => {
      const env = { engine, cannot: (needs) => cannot(engine, needs), browser: null };
      before(async () => {
        env.browser = await launch(engine);
        if (start) await start(env);
      });
      define(env);
      // After the file's own hooks, which may still use the browser.
      after(async () => {
        await env.browser?.close();
        if (stop) await stop(env);
      });
    });
  }
}
