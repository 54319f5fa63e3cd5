// hearing.js: what the page's sound is doing, as its test entry tells (by_ear.js's state()).
import assert from 'node:assert/strict';

export const hearing = (page) => page.evaluate(() => globalThis.brellwinTest.hearing());

// Resolves once the page's audio context is in that state ('running',
// 'suspended'), or has none (null).
export function audioBecomes(page, state) {
  return page.eventually(
    () => globalThis.brellwinTest.hearing().context,
    undefined,
    (now) => assert.equal(now, state),
    { what: `the audio context ${state ?? 'gone'}` },
  );
}
