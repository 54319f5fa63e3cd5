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
  return page.evaluate(async () => {
    const result = await globalThis.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.target.join(' ')} (${n.failureSummary.replace(/\s+/g, ' ')})`));
  });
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
