// poll.js: waiting for a state that follows an action by a frame, a timer or an event: asked again until it holds or its deadline passes, then a failure that says what was seen last.

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A value as a failure shows it.
function shown(value) {
  try {
    return JSON.stringify(value) ?? String(value);
  } catch {
    return String(value);
  }
}

// Resolves to the first truthy value condition() gives; rejects, naming what
// was waited for and the last value it gave, once timeout ms have gone by
// without one. An error condition() throws is let through at once.
export async function pollUntil(condition, { timeout = 10000, every = 25, what = String(condition) } = {}) {
  for (const end = Date.now() + timeout; ;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > end) throw new Error(`waited ${timeout} ms in vain for ${what}; last seen: ${shown(value)}`);
    await pause(every);
  }
}

// The assertion that holds in the end: probe() is read again and again, and
// check(value) (an assertion of node:assert, or any function that throws)
// asked of each reading, until it passes; resolves to that reading. A
// reading that throws is taken again too. Once timeout ms have gone by,
// rejects with check's last failure, which names the value seen and the
// value wanted, after what.
//   await eventually(() => page.box('#Form1'), (b) => assert.equal(b.left, 0), { what: 'the window at the left edge' });
export async function eventually(probe, check, { timeout = 10000, every = 25, what = 'the state asked for' } = {}) {
  let failure;
  for (const end = Date.now() + timeout; ;) {
    try {
      const value = await probe();
      await check(value);
      return value;
    } catch (e) {
      failure = e;
    }
    if (Date.now() > end) {
      const error = new Error(`${what}: not so after ${timeout} ms: ${failure.message}`, { cause: failure });
      if ('actual' in failure || 'expected' in failure) Object.assign(error, { actual: failure.actual, expected: failure.expected });
      throw error;
    }
    await pause(every);
  }
}
