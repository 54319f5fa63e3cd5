// axe.js: axe-core run in the page as it stands, and what it finds there.
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';

const axeFile = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
let source = null;

// The page's policy lets no script in but the site's own: axe is given to
// the page by its source, as the driver evaluates it, which no policy
// stops. This is the one place that knows how.
async function injectAxe(page) {
  source ??= await readFile(axeFile, 'utf8');
  if (await page.evaluate(() => typeof globalThis.axe === 'object')) return;
  await page.evaluate(source);
}

// Every rule axe-core runs by default (WCAG 2.2 A and AA, and its best
// practices) over the whole page; each violation as "rule: target (message)".
export async function accessibilityViolations(page) {
  await injectAxe(page);
  const run = page.evaluate(async () => {
    const result = await globalThis.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.target.join(' ')} (${n.failureSummary.replace(/\s+/g, ' ')})`));
  });
  // axe goes from rule to rule by timeouts, which a paused clock holds back:
  // the clock moves on a millisecond at a time until axe is done (a whole
  // run takes one, as a rule, short of the game's next tick).
  let done = false;
  run.then(() => (done = true), () => (done = true));
  while (!done) {
    await page.clock.runFor(1).catch(() => {});
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
  return run;
}

// The accessible name of the element of this id, as axe-core computes it.
export async function accessibleName(page, id) {
  await injectAxe(page);
  return page.evaluate((name) => {
    globalThis.axe.setup(document);
    try {
      return globalThis.axe.commons.text.accessibleText(document.getElementById(name));
    } finally {
      globalThis.axe.teardown();
    }
  }, id);
}
