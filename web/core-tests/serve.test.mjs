// serve.test.mjs: the site's server gives the files under its folder and nothing beside it, answers HEAD as GET without the body, tells the browser how long it may keep a file, and confirms a kept copy without sending it again.
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import zlib from 'node:zlib';

import { PolicyHeaders } from '../tools/policy.mjs';
import { serve } from '../tools/serve.mjs';

// A site, and a folder beside it whose name begins with the site's.
let dir;
let site;
before(async () => {
  dir = await mkdtemp(join(tmpdir(), 'brellwin-serve-'));
  site = join(dir, 'site');
  await mkdir(site);
  await mkdir(join(dir, 'site-other'));
  await writeFile(join(site, 'index.html'), '<p>the page</p>');
  await writeFile(join(dir, 'site-other', 'secret.txt'), 'not for the web');
});
after(() => rm(dir, { recursive: true, force: true }));

// The path sent as it is written, with no client's tidying of it between.
function ask(url, path, method = 'GET', headers = {}) {
  return new Promise((resolve, reject) => {
    const req = request(new URL(url), { method, path, headers }, (res) => {
      let body = '';
      res.setEncoding('utf8');
      res.on('data', (d) => (body += d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body }));
    });
    req.on('error', reject);
    req.end();
  });
}

async function withServer(options, use) {
  const server = await serve(site, options);
  try {
    await use(server.url);
  } finally {
    await server.close();
  }
}

test('nothing outside the site is served, a folder beside it whose name begins with its own included', { timeout: 10000 }, async () => {
  await withServer({}, async (url) => {
    assert.equal((await ask(url, '/index.html')).status, 200);
    for (const path of ['/..%2Fsite-other/secret.txt', '/%2e%2e/site-other/secret.txt', '/..%2F..%2Fsite-other%2Fsecret.txt', '/../site-other/secret.txt']) {
      const answer = await ask(url, path);
      assert.equal(answer.status, 404, path);
      assert.doesNotMatch(answer.body, /not for the web/, path);
    }
  });
});

test('HEAD is answered as GET is, with no body', { timeout: 10000 }, async () => {
  await withServer({}, async (url) => {
    const [get, head] = [await ask(url, '/index.html'), await ask(url, '/index.html', 'HEAD')];
    assert.equal(head.status, 200);
    assert.equal(head.body, '');
    for (const name of ['content-type', 'content-length', 'cache-control', 'content-security-policy'])
      assert.equal(head.headers[name], get.headers[name], name);
    assert.equal((await ask(url, '/index.html', 'POST')).headers.allow, 'GET, HEAD');
  });
});

test('every file is to be checked with the server before it is used again, unless the server is told otherwise', { timeout: 10000 }, async () => {
  for (const [options, expected] of [
    [{}, 'no-cache'],
    [{ cacheControl: 'max-age=3600' }, 'max-age=3600'],
  ]) {
    await withServer(options, async (url) => {
      assert.equal((await ask(url, '/index.html')).headers['cache-control'], expected, JSON.stringify(options));
    });
  }
});

test(
  'a second visit: a copy whose tag the browser names is confirmed with 304 and no body; a changed file, or another form of it, is sent whole',
  { timeout: 10000 },
  async () => {
    const script = 'let sheep = 30;\n'.repeat(50);
    await writeFile(join(site, 'a.js'), script);
    await writeFile(join(site, 'a.js.gz'), zlib.gzipSync(script));
    try {
      await withServer({}, async (url) => {
        const first = await ask(url, '/a.js');
        assert.equal(first.status, 200);
        const tag = first.headers.etag;
        assert.match(tag, /^"[\w-]+"$/);
        const gzip = await ask(url, '/a.js', 'GET', { 'Accept-Encoding': 'gzip' });
        assert.equal(gzip.headers['content-encoding'], 'gzip');
        assert.notEqual(gzip.headers.etag, tag, 'each form has a tag of its own');

        for (const [what, method, headers] of [
          ['its tag', 'GET', { 'If-None-Match': tag }],
          ['HEAD, its tag', 'HEAD', { 'If-None-Match': tag }],
          ['its tag, weak', 'GET', { 'If-None-Match': `W/${tag}` }],
          ['its tag among others', 'GET', { 'If-None-Match': `"other", ${tag}` }],
          ['any tag', 'GET', { 'If-None-Match': '*' }],
          ['the gzip form, its tag', 'GET', { 'If-None-Match': gzip.headers.etag, 'Accept-Encoding': 'gzip' }],
        ]) {
          const again = await ask(url, '/a.js', method, headers);
          assert.equal(again.status, 304, what);
          assert.equal(again.body, '', what);
          assert.equal(again.headers.etag, headers['Accept-Encoding'] ? gzip.headers.etag : tag, what);
          assert.equal(again.headers['cache-control'], 'no-cache', what);
          assert.equal(again.headers.vary, 'Accept-Encoding', what);
          for (const [name, value] of Object.entries(PolicyHeaders)) assert.equal(again.headers[name.toLowerCase()], value, `${what}: ${name}`);
        }
        for (const [what, headers] of [
          ['another tag', { 'If-None-Match': '"other"' }],
          ["the file's tag, asking for the gzip form", { 'If-None-Match': tag, 'Accept-Encoding': 'gzip' }],
        ]) {
          const whole = await ask(url, '/a.js', 'GET', headers);
          assert.equal(whole.status, 200, what);
          assert.ok(whole.body.length > 0, what);
        }

        // The same bytes written again keep their tag; a change gets a new one.
        await writeFile(join(site, 'a.js'), script);
        assert.equal((await ask(url, '/a.js', 'GET', { 'If-None-Match': tag })).status, 304);
        await writeFile(join(site, 'a.js'), 'let sheep = 100;\n');
        const changed = await ask(url, '/a.js', 'GET', { 'If-None-Match': tag });
        assert.equal(changed.status, 200);
        assert.equal(changed.body, 'let sheep = 100;\n');
        assert.notEqual(changed.headers.etag, tag);
      });
    } finally {
      await rm(join(site, 'a.js'));
      await rm(join(site, 'a.js.gz'));
    }
  },
);
