// served.test.mjs: the site served as a site is served: its files built compressed, gzip and brotli, and sent so to a client that takes them, with Vary: Accept-Encoding and every header the page needs.
import assert from 'node:assert/strict';
import { mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import zlib from 'node:zlib';
import { test } from 'node:test';
import { site } from '../testkit/site.mjs';
import { PolicyHeaders } from '../tools/policy.mjs';
import { precompress } from '../tools/precompress.mjs';
import { accepts, serve } from '../tools/serve.mjs';

// A request to the server as a client makes it: its status, headers and
// body as sent.
function get(url, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = request(url, { method, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

const decoded = { br: (b) => zlib.brotliDecompressSync(b), gzip: (b) => zlib.gunzipSync(b) };

test('Accept-Encoding is read as HTTP reads it: names, weights, and "*"', () => {
  const cases = [
    [undefined, 'gzip', false],
    ['', 'br', false],
    ['gzip, deflate, br', 'br', true],
    ['gzip, deflate', 'br', false],
    ['GZIP', 'gzip', true],
    ['br;q=0, gzip', 'br', false],
    ['br;q=0, gzip', 'gzip', true],
    ['br ; q=0.5', 'br', true],
    ['*', 'br', true],
    ['*;q=0', 'gzip', false],
    ['*, gzip;q=0', 'gzip', false],
    ['identity', 'gzip', false],
  ];
  for (const [header, encoding, expected] of cases) assert.equal(accepts(header, encoding), expected, `${header} takes ${encoding}`);
});

test("the built site holds a gzip and a brotli form of each text file and of the wasm, each the file's own bytes, and none of the pictures", async () => {
  const names = await readdir(site);
  const compressible = names.filter((n) => /\.(html|js|css|wasm|webmanifest)$/.test(n));
  assert.ok(compressible.includes('brellwin.wasm') && compressible.includes('index.html'));
  for (const name of compressible) {
    const bytes = await readFile(join(site, name));
    for (const [suffix, decode] of [
      ['.br', decoded.br],
      ['.gz', decoded.gzip],
    ]) {
      assert.ok(names.includes(name + suffix), `${name}${suffix}`);
      const packed = await readFile(join(site, name + suffix));
      assert.ok(packed.length < bytes.length, `${name}${suffix} is smaller`);
      assert.ok(decode(packed).equals(bytes), `${name}${suffix} holds ${name}`);
    }
  }
  assert.deepEqual(
    names.filter((n) => /\.png\.(gz|br)$/.test(n)),
    [],
  );
});

test("the build's step compresses whatever files the folder holds, and takes away the forms of files gone or no longer smaller", async () => {
  const dir = await mkdtemp(join(tmpdir(), 'brellwin-compress-'));
  try {
    const text = 'let sheep = 30;\n'.repeat(200);
    await writeFile(join(dir, 'bundle.js'), text);
    await writeFile(join(dir, 'tiny.css'), 'a{}');
    await writeFile(join(dir, 'icon.png'), Buffer.alloc(400));
    await writeFile(join(dir, 'gone.js.gz'), 'old');
    await writeFile(join(dir, 'gone.js.br'), 'old');
    precompress(dir);
    // tiny.css would only grow: it is sent as it is.
    assert.deepEqual((await readdir(dir)).sort(), ['bundle.js', 'bundle.js.br', 'bundle.js.gz', 'icon.png', 'tiny.css']);
    assert.equal(zlib.gunzipSync(await readFile(join(dir, 'bundle.js.gz'))).toString(), text);
    // Run again over a changed file: its forms follow it.
    await writeFile(join(dir, 'bundle.js'), 'let sheep = 100;\n'.repeat(200));
    precompress(dir);
    assert.equal(zlib.brotliDecompressSync(await readFile(join(dir, 'bundle.js.br'))).toString(), 'let sheep = 100;\n'.repeat(200));
    // A file that shrinks until no form of it is smaller: its old forms go,
    // lest the server send them in its place.
    await writeFile(join(dir, 'bundle.js'), 'a');
    precompress(dir);
    assert.deepEqual((await readdir(dir)).sort(), ['bundle.js', 'icon.png', 'tiny.css']);
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
});

test("the server sends the best form the request takes, with the file's type, Vary and every header; a file with no form goes as it is", async () => {
  const server = await serve(site);
  try {
    const wasm = await readFile(join(site, 'brellwin.wasm'));
    const cases = [
      ['brellwin.wasm', 'gzip, deflate, br', 'br', 'application/wasm'],
      ['brellwin.wasm', 'gzip', 'gzip', 'application/wasm'],
      ['brellwin.wasm', 'br;q=0, gzip', 'gzip', 'application/wasm'],
      ['brellwin.wasm', '', null, 'application/wasm'],
      ['index.html', 'br', 'br', 'text/html; charset=utf-8'],
      ['', 'gzip', 'gzip', 'text/html; charset=utf-8'],
    ];
    for (const [path, acceptEncoding, encoding, type] of cases) {
      const what = `/${path} for "${acceptEncoding}"`;
      const res = await get(`${server.url}${path}`, { 'Accept-Encoding': acceptEncoding });
      assert.equal(res.status, 200, what);
      assert.equal(res.headers['content-encoding'], encoding ?? undefined, what);
      assert.equal(res.headers['content-type'], type, what);
      assert.equal(res.headers.vary, 'Accept-Encoding', what);
      assert.equal(res.headers['cache-control'], 'no-cache', what);
      for (const [name, value] of Object.entries(PolicyHeaders)) assert.equal(res.headers[name.toLowerCase()], value, `${what}: ${name}`);
      assert.equal(Number(res.headers['content-length']), res.body.length, what);
      const body = encoding ? decoded[encoding](res.body) : res.body;
      if (path === 'brellwin.wasm') assert.ok(body.equals(wasm), what);
    }
    // A picture has no compressed form: it goes as it is, and varies with nothing.
    const png = await get(`${server.url}icon-32.png`, { 'Accept-Encoding': 'gzip, br' });
    assert.deepEqual([png.headers['content-encoding'], png.headers.vary, png.headers['content-type']], [undefined, undefined, 'image/png']);
    // HEAD: the same headers, and no body.
    const head = await get(`${server.url}brellwin.wasm`, { 'Accept-Encoding': 'br' }, 'HEAD');
    assert.deepEqual([head.headers['content-encoding'], head.body.length], ['br', 0]);
    assert.equal(Number(head.headers['content-length']), (await readFile(join(site, 'brellwin.wasm.br'))).length);
  } finally {
    await server.close();
  }
});
