// axe.js: axe-core run in the page as it stands, and what it finds there.
import { TestPath } from './server.js';

// The page's policy lets no script in but the site's own: the test server
// serves axe from the page's own origin, and the page is given a script
// element for it. This is the one place that knows how.
async function injectAxe(page) {
  const loaded = await page.evaluate(async (src) => {
    if (typeof globalThis.axe === 'object') return true;
    const script = document.createElement('script');
    script.src = src;
    const done = new Promise((resolve) => {
      script.onload = () => resolve(true);
      script.onerror = () => resolve(false);
    });
    document.head.append(script);
    return done;
  }, `${TestPath}axe.min.js`);
  if (!loaded) throw new Error('axe-core could not be loaded into the page');
}

// Every rule axe-core runs by default (WCAG 2.2 A and AA, and its best
// practices) over the whole page; each violation as "rule: target (message)".
// axe goes from rule to rule by timeouts, which a paused clock would hold
// back: it runs on the browser's own, and the game's clock stands still.
export async function accessibilityViolations(page) {
  await injectAxe(page);
  return page.evaluate(async () => {
    const clock = globalThis.brellwinClock;
    const fake = [globalThis.setTimeout, globalThis.clearTimeout];
    if (clock) [globalThis.setTimeout, globalThis.clearTimeout] = clock.realTimeouts;
    try {
      const result = await globalThis.axe.run(document, { resultTypes: ['violations'] });
      return result.violations.flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.target.join(' ')} (${n.failureSummary.replace(/\s+/g, ' ')})`));
    } finally {
      [globalThis.setTimeout, globalThis.clearTimeout] = fake;
    }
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

// The element's role, name and description as axe-core computes them (the
// description from aria-describedby, each element's text in turn), and
// whether it is a live region: what a screen reader is given of it.
export async function accessibleFacts(page, id) {
  await injectAxe(page);
  return page.evaluate((name) => {
    globalThis.axe.setup(document);
    try {
      const element = document.getElementById(name);
      const described = (element.getAttribute('aria-describedby') ?? '').split(/\s+/).filter(Boolean);
      return {
        role: globalThis.axe.commons.aria.getRole(element),
        name: globalThis.axe.commons.text.accessibleText(element),
        description: described.map((d) => document.getElementById(d).textContent.trim()).join(' '),
        live: element.closest('[aria-live]')?.getAttribute('aria-live') ?? null,
      };
    } finally {
      globalThis.axe.teardown();
    }
  }, id);
}
