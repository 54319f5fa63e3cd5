// poll.js: waiting on a condition no event tells of, asked again until it holds or the time is up.

// Resolves to the first truthy value condition() gives; rejects, naming what
// was waited for, once timeout ms have gone by without one.
export async function pollUntil(condition, { timeout = 10000, every = 25, what = String(condition) } = {}) {
  for (const end = Date.now() + timeout; ;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > end) throw new Error(`waited ${timeout} ms in vain for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, every));
  }
}
