// page_host.mjs: the page in a real, windowed browser on the display and buses this process is given,
// for a screen reader to read, with the test entry's paused clock moved on from outside.
// Usage: node page_host.mjs firefox|webkit SITE_DIR. It prints {"ready": true, "design": {...}} once the
// page is up (the design: the window as the game designs it, as the page reads it), then answers each
// line read, a JSON command, with one line: {"ok": value} or {"error": message}.
//   {"run": ms}          moves the page's clock on by ms
//   {"eval": "expr"}     the value of a JavaScript expression in the page
import { createInterface } from 'node:readline';
import puppeteer from 'puppeteer-core';
import { QuietPrefs } from '../../testkit/driver/firefox.js';
import { findProgram } from '../../testkit/driver/programs.js';
import { openMiniBrowser } from '../../testkit/driver/webkit_driver.js';
import { pollUntil } from '../../testkit/poll.js';
import { serve } from '../../testkit/server.js';
import { loadCore } from '../../testkit/site.mjs';

const [engine, site] = process.argv.slice(2);
const [width, height] = [1000, 760];

async function firefox(url) {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: findProgram('BRELLWIN_FIREFOX', ['firefox-esr', 'firefox'], 'firefox-esr'),
    headless: false,
    args: [`--width=${width}`, `--height=${height}`],
    extraPrefsFirefox: {
      // Firefox keeps its accessibility off under automation unless told.
      'accessibility.force_disabled': -1,
      ...QuietPrefs,
    },
  });
  const [page] = await browser.pages();
  await page.goto(url);
  return {
    evaluate: (expr) => page.evaluate(expr),
    close: () => browser.close(),
  };
}

async function webkit(url) {
  const { driver, stop } = await openMiniBrowser({ display: process.env.DISPLAY });
  await driver.manage().window().setRect({ width, height });
  await driver.get(url);
  return {
    evaluate: (expr) => driver.executeScript(`return (${expr});`),
    close: stop,
  };
}

const served = await serve(site);
const { design } = await loadCore(site);
// Seed 1, the clock paused until the walk moves it on.
const browser = await (engine === 'firefox' ? firefox : webkit)(`${served.url}?test&seed=1&clock=1000`);
await pollUntil(() => browser.evaluate("!document.getElementById('Form1').hidden"), { timeout: 60000, every: 50, what: "the page's window" });
console.log(JSON.stringify({ ready: true, design }));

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
