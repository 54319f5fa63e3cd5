// replay-tool.test.mjs: the replay tool built for node answers bad input, and output it cannot write, as the native tool does.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { accessSync, constants, mkdtempSync, rmSync, writeFileSync, openSync, closeSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

const native = process.env.BRELLWIN_NATIVE_REPLAY;
const wasm = process.env.BRELLWIN_WASM_REPLAY;
if (!wasm) throw new Error('BRELLWIN_WASM_REPLAY names no brellwin-replay.js to check');
const skip = native ? false : 'BRELLWIN_NATIVE_REPLAY names no native brellwin-replay to compare with';

const work = mkdtempSync(join(tmpdir(), 'brellwin-replay-'));
process.on('exit', () => rmSync(work, { recursive: true, force: true }));

function junk(n, seed) {
  let s = '';
  for (let i = 0; i < n; ++i) {
    seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
    s += String.fromCharCode((seed >>> 16) & 0xff);
  }
  return s;
}

// Both tools, run alike: exit code, standard output and error.
function runBoth(args, input = '', outDevice = null) {
  return [[native], [process.execPath, wasm]].map(([tool, ...pre]) => {
    const out = outDevice ? openSync(outDevice, 'w') : 'pipe';
    const r = spawnSync(tool, [...pre, ...args], { input: Buffer.from(input, 'latin1'), stdio: ['pipe', out, 'pipe'], maxBuffer: 1 << 28 });
    if (outDevice) closeSync(out);
    return { status: r.status, out: r.stdout ? r.stdout.toString('latin1') : '', err: r.stderr.toString('latin1') };
  });
}

function scriptFile(name, text) {
  const path = join(work, name);
  writeFileSync(path, Buffer.from(text, 'latin1'));
  return path;
}

// Same answer from both, and it is a refusal: that exit code, one line on standard error, nothing on standard output.
function expectSameRefusal(what, [n, w], status, start = 'brellwin-replay: ') {
  assert.deepEqual(w, n, what);
  assert.equal(n.status, status, `${what}: ${n.err}`);
  assert.equal(n.out, '', what);
  assert.equal(n.err.indexOf('\n'), n.err.length - 1, `${what}: one line: ${n.err}`);
  assert.ok(n.err.startsWith(start), `${what}: ${n.err}`);
}

test("a bad script gets the native tool's line and exit code 2", { skip }, () => {
  const cases = [
    ['an empty file', ''],
    ['only comments and blank lines', '# nothing\n\n   \n\t\n'],
    ['an unknown word', 'create\njump 3\n'],
    ['a missing number', 'create\nmouse 5\n'],
    ['a client width beyond 32767', 'client 32768 200\ncreate\n'],
    ['a pointer below -32768', 'create\nmouse -32769 0\n'],
    ['too many ticks', 'create\ntick 1000001\n'],
    ['a number of thirty digits', 'create\ntick 123456789012345678901234567890\n'],
    ['a speed that is no item', 'create\nspeed 5\n'],
    ['a command before create', 'client 300 300\ntick\ncreate\n'],
    ['create twice', 'create\ntick\ncreate\n'],
    ['a NUL inside a word', 'create\ncre\0ate\n'],
    ['binary junk', 'create\n' + junk(4096, 1)],
    ['a line of a megabyte', 'create\ntick ' + '7'.repeat(1 << 20) + '\n'],
    ['a bad line after many good ones', 'create\n' + 'tick 0\n'.repeat(20000) + 'tick x\n'],
  ];
  cases.forEach(([what, script], i) => {
    expectSameRefusal(what, runBoth([scriptFile(`bad-${i}.txt`, script)]), 2);
    expectSameRefusal(`${what}, from standard input`, runBoth(['-'], script), 2);
  });
});

test("bad arguments, a missing file and a directory get the native tool's line and exit code 2", { skip }, () => {
  const cases = [
    ['--seed'],
    ['--seed', 'x'],
    ['--seed', '-1'],
    ['--seed=18446744073709551616'],
    ['--seed='],
    ['--frobnicate'],
    ['a', 'b'],
    ['/nonexistent/brellwin/script'],
  ];
  for (const args of cases) expectSameRefusal(args.join(' '), runBoth(args, 'create\n'), 2);
  expectSameRefusal(
    'a missing file',
    runBoth([join(work, 'missing.txt')]),
    2,
    `brellwin-replay: cannot open ${join(work, 'missing.txt')}: No such file or directory`,
  );
  expectSameRefusal('a directory', runBoth([work]), 2, `brellwin-replay: cannot read ${work}`);
});

test("output that cannot be written gets the native tool's line and exit code 1", { skip }, () => {
  try {
    accessSync('/dev/full', constants.W_OK);
  } catch {
    return;
  }
  const cases = [
    ['a short transcript, written at the end', [], 'create\ntick 2\n'],
    ['a long transcript, written as it goes', [], 'create\ntick 3000\ndump\n'],
    ['the usage', ['--help'], ''],
  ];
  for (const [what, args, script] of cases)
    expectSameRefusal(what, runBoth(args, script, '/dev/full'), 1, 'brellwin-replay: cannot write to standard output: No space left on device');
});

test('good input gets the same transcript and exit code 0', { skip }, () => {
  const untidy = '# \xff\xfe junk in a comment\r\n\tcreate  \r\n  tick\t3\n\nmouse -32768 32767\r\ndump';
  for (const [args, input] of [
    [['--help'], ''],
    [['--seed=5', '-'], untidy],
    [['--seed', '18446744073709551615'], 'create\ntick 40\n'],
  ]) {
    const [n, w] = runBoth(args, input);
    assert.deepEqual(w, n, args.join(' '));
    assert.equal(n.status, 0);
    assert.ok(n.out.length > 0);
  }
});
