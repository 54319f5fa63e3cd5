// serve.test.mjs: the site's server gives the files under its folder and nothing beside it, answers HEAD as GET without the body, and tells the browser how long it may keep a file.
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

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
function ask(url, path, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = request(new URL(url), { method, path }, (res) => {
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
