// site-files.test.mjs: the service worker's list of files is the site itself, made when it is built: no file left out, none that is not there, and a cache name that follows their contents.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';
import { test } from 'node:test';
import { site } from '../testkit/site.mjs';
import { isCompressedForm } from '../tools/precompress.mjs';

const tool = resolve(dirname(fileURLToPath(import.meta.url)), '../tools/site-files.mjs');

// What a files.js gives the worker, run as the worker runs it.
function workerSees(script) {
  const self = {};
  vm.runInNewContext(script, { self });
  return { files: [...self.siteFiles], cache: self.siteCache };
}

// Runs the tool as the build does; its exit status and what it said.
function run(args) {
  try {
    execFileSync(process.execPath, [tool, ...args], { stdio: 'pipe' });
    return { status: 0, stderr: '' };
  } catch (e) {
    return { status: e.status, stderr: e.stderr.toString() };
  }
}

test("the built site's files.js lists every file of the site and its address, and nothing else; sw.js is the browser's to keep, the compressed forms the server's", async () => {
  const { files, cache } = workerSees(await readFile(join(site, 'files.js'), 'utf8'));
  const onSite = (await readdir(site)).filter((name) => name !== 'sw.js' && !isCompressedForm(name));
  assert.deepEqual(files.sort(), ['./', ...onSite].sort());
  assert.match(cache, /^brellwin-[0-9a-f]{16}$/);
});

test("the cache's name changes with any byte and any name of the files, and with nothing else", async () => {
  const dir = await mkdtemp(join(tmpdir(), 'brellwin-files-'));
  try {
    const make = async (files) => {
      for (const [name, text] of Object.entries(files)) await writeFile(join(dir, name), text);
      const paths = Object.keys(files).map((name) => join(dir, name));
      assert.equal(run([join(dir, 'files.js'), ...paths]).status, 0);
      const seen = workerSees(await readFile(join(dir, 'files.js'), 'utf8'));
      for (const name of Object.keys(files)) await rm(join(dir, name));
      return seen;
    };
    const build = { 'index.html': '<p>a</p>', 'sw.js': 'w', 'a.js': 'x' };
    assert.deepEqual((await make(build)).files, ['./', 'a.js', 'files.js', 'index.html']);
    const cases = [
      ['the same files given in another order', build, { 'a.js': 'x', 'sw.js': 'w', 'index.html': '<p>a</p>' }, true],
      ['one byte of a page changed', build, { 'index.html': '<p>b</p>', 'sw.js': 'w', 'a.js': 'x' }, false],
      ['the worker changed', build, { 'index.html': '<p>a</p>', 'sw.js': 'W', 'a.js': 'x' }, false],
      ['a file renamed', build, { 'index.html': '<p>a</p>', 'sw.js': 'w', 'b.js': 'x' }, false],
      ['two files, and one holding both names and contents', { 'a.js': 'x', 'b.js': 'y' }, { 'a.js': 'xb.jsy' }, false],
    ];
    for (const [what, one, other, same] of cases) {
      const [a, b] = [(await make(one)).cache, (await make(other)).cache];
      if (same) assert.equal(a, b, what);
      else assert.notEqual(a, b, what);
    }
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
});

test('a list that cannot be made is refused with a clear message', async () => {
  const dir = await mkdtemp(join(tmpdir(), 'brellwin-files-'));
  try {
    await writeFile(join(dir, 'a.js'), 'x');
    const out = join(dir, 'files.js');
    const cases = [
      ['no files', [out], 2, /^usage: node site-files\.mjs files\.js FILE\.\.\./],
      ['one name twice', [out, join(dir, 'a.js'), join(dir, 'a.js')], 2, /a\.js is named twice/],
      ['files.js among the files', [out, join(dir, 'a.js'), out], 2, /files\.js is named twice/],
      ['a file that is not there', [out, join(dir, 'missing.js')], 1, /^site-files: .*missing\.js/],
    ];
    for (const [what, args, status, message] of cases) {
      const result = run(args);
      assert.equal(result.status, status, what);
      assert.match(result.stderr, message, what);
    }
    assert.deepEqual(await readdir(dir), ['a.js'], 'no files.js is left behind');
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
});
