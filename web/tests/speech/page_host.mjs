// page_host.mjs: the page in a real, windowed browser on the display and buses this process is given,
// for a screen reader to read, with the test entry's paused clock moved on from outside.
// Usage: node page_host.mjs firefox|webkit SITE_DIR. It prints {"ready": true} once the page is up,
// then answers each line read, a JSON command, with one line: {"ok": value} or {"error": message}.
//   {"run": ms}          moves the page's clock on by ms
//   {"eval": "expr"}     the value of a JavaScript expression in the page
import { spawn } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { createServer } from 'node:net';
import { createInterface } from 'node:readline';
import puppeteer from 'puppeteer-core';
import { Builder } from 'selenium-webdriver';
import { findProgram } from '../../testkit/driver/programs.js';
import { serve } from '../../testkit/server.js';

const [engine, site] = process.argv.slice(2);

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function firefox(url) {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: findProgram('BRELLWIN_FIREFOX', ['firefox-esr', 'firefox'], 'firefox-esr'),
    headless: false,
    args: ['--width=1000', '--height=760'],
    extraPrefsFirefox: {
      // Firefox keeps its accessibility off under automation unless told.
      'accessibility.force_disabled': -1,
      'app.update.enabled': false,
      'browser.safebrowsing.update.enabled': false,
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
      'datareporting.policy.dataSubmissionEnabled': false,
      'toolkit.telemetry.enabled': false,
    },
  });
  const [page] = await browser.pages();
  await page.goto(url);
  return {
    evaluate: (expr) => page.evaluate(expr),
    close: () => browser.close(),
  };
}

function miniBrowser() {
  const libs = [
    '/usr/lib',
    ...readdirSync('/usr/lib')
      .filter((d) => d.endsWith('-linux-gnu'))
      .map((d) => `/usr/lib/${d}`),
  ];
  for (const lib of libs) {
    for (const version of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
      if (existsSync(`${lib}/${version}/MiniBrowser`)) return `${lib}/${version}/MiniBrowser`;
    }
  }
  throw new Error("No WebKitGTK MiniBrowser found: install Debian's webkit2gtk-driver package");
}

async function webkit(url) {
  const program = findProgram('BRELLWIN_WEBKITDRIVER', ['WebKitWebDriver'], 'webkit2gtk-driver');
  const port = await freePort();
  const driverProcess = spawn(program, [`--port=${port}`], { env: { ...process.env, GDK_BACKEND: 'x11' }, stdio: 'ignore' });
  const server = `http://127.0.0.1:${port}`;
  for (const end = Date.now() + 10000; ;) {
    try {
      if ((await fetch(`${server}/status`)).ok) break;
    } catch {
      // not listening yet
    }
    if (driverProcess.exitCode !== null || Date.now() > end) throw new Error(`WebKitWebDriver did not start on port ${port}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  const driver = await new Builder()
    .usingServer(server)
    .withCapabilities({ browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary: miniBrowser(), args: ['--automation'] } })
    .build();
  await driver.manage().setTimeouts({ script: 300000 });
  await driver.manage().window().setRect({ width: 1000, height: 760 });
  await driver.get(url);
  return {
    evaluate: (expr) => driver.executeScript(`return (${expr});`),
    async close() {
      try {
        await driver.quit();
      } finally {
        driverProcess.kill();
      }
    },
  };
}

const served = await serve(site);
// Seed 1, the clock paused until the walk moves it on.
const browser = await (engine === 'firefox' ? firefox : webkit)(`${served.url}?test&seed=1&clock=1000`);
for (const end = Date.now() + 15000; !(await browser.evaluate("!document.getElementById('Form1').hidden"));) {
  if (Date.now() > end) throw new Error('the page did not show its window');
  await new Promise((resolve) => setTimeout(resolve, 50));
}
console.log(JSON.stringify({ ready: true }));

const lines = createInterface({ input: process.stdin });
for await (const line of lines) {
  const asked = JSON.parse(line);
  try {
    let value = null;
    if (asked.run !== undefined) await browser.evaluate(`globalThis.brellwinClock.runFor(${Number(asked.run)})`);
    else if (asked.eval !== undefined) value = await browser.evaluate(asked.eval);
    console.log(JSON.stringify({ ok: value ?? null }));
  } catch (e) {
    console.log(JSON.stringify({ error: e.message }));
  }
}
await browser.close();
await served.close();
