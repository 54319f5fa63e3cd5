// firefox.js: the page's tests in Debian's Firefox ESR, with nothing that reaches for the network.
import { findProgram } from './programs.js';
import { launchWith } from './puppeteer.js';

export const limits = {
  mobile: () => 'Firefox has no phone emulation',
  zoom: () => "no command of WebDriver BiDi sets Firefox's zoom of a tab",
  staticRoutes: () => "Firefox's service workers have no static routes (InstallEvent.addRoutes)",
};

const engine = {
  name: 'firefox',
  // Its touch actions need no touch emulation, and it has no phone's.
  viewport: ({ width, height, ratio }) => ({ width, height, deviceScaleFactor: ratio }),
  touch: (page) => ({
    start: (x, y) => page.touchscreen.touchStart(x, y),
    move: (x, y) => page.touchscreen.touchMove(x, y),
    end: () => page.touchscreen.touchEnd(),
  }),
};

// What a session may ask that Firefox sets for the whole browser alone: a
// browser of its own is started for it, the first time it is asked.
const settings = {
  // "Override the colours of the page: always", which forced-colors follows.
  forcedColors: { 'browser.display.document_color_use': 2 },
  // The primary pointer, and every pointer, coarse and without hover.
  coarse: { 'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1 },
};

// What keeps Firefox from the network of its own accord: no updates, safe
// browsing lists, portal or connectivity checks, or reports.
export const QuietPrefs = {
  'app.update.enabled': false,
  'browser.safebrowsing.update.enabled': false,
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'toolkit.telemetry.enabled': false,
};

function start(prefs) {
  return launchWith(engine, {
    browser: 'firefox',
    executablePath: findProgram('BRELLWIN_FIREFOX', ['firefox-esr', 'firefox'], 'firefox-esr'),
    extraPrefsFirefox: { ...QuietPrefs, ...prefs },
  });
}

export async function launch() {
  const browsers = new Map([['', start({})]]);
  const browserFor = (options) => {
    const asked = Object.keys(settings).filter((name) => options[name]);
    const key = asked.join(',');
    if (!browsers.has(key)) browsers.set(key, start(Object.assign({}, ...asked.map((name) => settings[name]))));
    return browsers.get(key);
  };
  await browsers.get('');
  return {
    engine: 'firefox',
    newSession: async (options) => (await browserFor(options)).newSession(options),
    close: async () => {
      const started = await Promise.allSettled(browsers.values());
      await Promise.allSettled(started.filter((s) => s.status === 'fulfilled').map((s) => s.value.close()));
    },
  };
}
