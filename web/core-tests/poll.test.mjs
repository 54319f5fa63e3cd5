// poll.test.mjs: the kit's waits hold out for a state that comes late, and a state that never comes fails them by their deadline, saying what was seen last.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { eventually, pollUntil } from '../testkit/poll.js';

// A reading that is n - 1 times wrong before it is right: 1, 2, 3, ...
function counter() {
  let n = 0;
  return () => ++n;
}

test('eventually passes once its assertion holds of a later reading, and gives that reading', { timeout: 10000 }, async () => {
  const read = counter();
  assert.equal(await eventually(read, (n) => assert.equal(n, 4), { every: 1 }), 4);
  // A reading that throws is read again, like one that is wrong.
  let calls = 0;
  const flaky = () => {
    if (++calls < 3) throw new Error('between two documents');
    return 'in';
  };
  assert.equal(await eventually(flaky, (v) => assert.equal(v, 'in'), { every: 1 }), 'in');
});

test('eventually fails at its deadline with what it waited for, the last value seen and the value wanted', { timeout: 10000 }, async () => {
  const read = counter();
  const started = Date.now();
  await assert.rejects(
    eventually(read, (n) => assert.equal(n, 0), { timeout: 200, every: 10, what: 'the count back at zero' }),
    (e) => {
      assert.match(e.message, /^the count back at zero: not so after 200 ms: /);
      assert.ok(e.actual > 1, `the last reading (${e.actual}) is a later one`);
      assert.match(e.message, new RegExp(`${e.actual} !== 0`));
      assert.equal(e.expected, 0);
      return true;
    },
  );
  assert.ok(Date.now() - started >= 200, 'not before its deadline');
});

test('pollUntil gives the first truthy value, and fails at its deadline naming the last value seen', { timeout: 10000 }, async () => {
  const read = counter();
  assert.equal(await pollUntil(() => (read() >= 3 ? 'three' : null), { every: 1 }), 'three');
  let last = 0;
  await assert.rejects(
    pollUntil(() => ++last > 1e9 && 'never', { timeout: 100, every: 10, what: 'a count past a billion' }),
    /^Error: waited 100 ms in vain for a count past a billion; last seen: false$/,
  );
});
