// audible.js: Chromium as a player hears it: headless Chromium plays into no sound server, so this one has a window, on a display of its own, and its sound is not muted.
import { asRoot, findProgram } from '../../testkit/driver/programs.js';
import { launchWith } from '../../testkit/driver/puppeteer.js';
import { startDisplay } from '../../testkit/driver/xvfb.js';

const engine = {
  name: 'chromium',
  viewport: ({ width, height, ratio }) => ({ width, height, deviceScaleFactor: ratio }),
  touch: () => null,
};

// A browser like the kit's Chromium ({ newSession(options), close() }), with
// a window and its sound, playing into the sound server that PULSE_SERVER names.
export async function audibleChromium() {
  const screen = await startDisplay();
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'];
  if (asRoot) args.push('--no-sandbox');
  try {
    const browser = await launchWith(engine, {
      browser: 'chrome',
      executablePath: findProgram('BRELLWIN_CHROMIUM', ['chromium', 'chromium-browser'], 'chromium'),
      headless: false,
      ignoreDefaultArgs: ['--mute-audio'],
      args,
      env: { ...process.env, DISPLAY: screen.display },
    });
    return {
      ...browser,
      close: async () => {
        await browser.close();
        screen.stop();
      },
    };
  } catch (e) {
    screen.stop();
    throw e;
  }
}
