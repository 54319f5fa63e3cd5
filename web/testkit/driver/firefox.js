// firefox.js: the page's tests in Debian's Firefox ESR, with nothing that reaches for the network.
import { findProgram } from './programs.js';
import { launchWith } from './puppeteer.js';

export const limits = {
  mobile: () => 'Firefox has no phone emulation',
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

export function launch() {
  return launchWith(engine, {
    browser: 'firefox',
    executablePath: findProgram('BRELLWIN_FIREFOX', ['firefox-esr', 'firefox'], 'firefox-esr'),
    extraPrefsFirefox: {
      'app.update.enabled': false,
      'browser.safebrowsing.update.enabled': false,
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
      'datareporting.policy.dataSubmissionEnabled': false,
      'toolkit.telemetry.enabled': false,
    },
  });
}
