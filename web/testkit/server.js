// server.js: the site served for a test by the players' own server, with what a test needs beside: each request counted, the network taken away, and the test's entry put into the page.
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve as serveSite, Types } from '../tools/serve.mjs';
import { PolicyHeaders } from '../tools/policy.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(import.meta.url);

// The test's own files, under one path the site has no file of.
export const TestPath = '/__brellwin_test__/';
const testFiles = {
  'test_entry.js': join(here, 'test_entry.js'),
  'axe.min.js': require.resolve('axe-core/axe.min.js'),
};

// The page with the test entry's script first, right under the policy.
async function pageWithEntry(root, search) {
  const html = await readFile(join(root, 'index.html'), 'utf8');
  const policy = /<meta http-equiv="Content-Security-Policy"[^>]*>/.exec(html);
  if (!policy) throw new Error('index.html has no policy to put the test entry under');
  const entry = `\n<script src="${TestPath}test_entry.js${search}"></script>`;
  const at = policy.index + policy[0].length;
  return html.slice(0, at) + entry + html.slice(at);
}

function answer(res, type, body) {
  res.writeHead(200, { ...PolicyHeaders, 'Content-Type': type, 'Cache-Control': 'no-store' }).end(body);
}

function fail(res, error) {
  res.writeHead(500, { 'Content-Type': 'text/plain; charset=utf-8' }).end(`${error.message}\n`);
}

// Resolves to { url, requests, offline, close() }: requests counts what was
// asked for, path by path; while offline is true every request is counted
// and its connection cut, as a browser finds it with no network. The page
// opened at an address whose query has `test` gets the test entry, which
// takes the rest of the query (seed, clock). cacheControl: what the server
// lets the browser keep.
export async function serve(root, { cacheControl } = {}) {
  const requests = new Map();
  const state = { requests, offline: false };
  const served = await serveSite(root, {
    cacheControl,
    onRequest(req, res) {
      const url = new URL(req.url, 'http://127.0.0.1');
      const path = decodeURIComponent(url.pathname);
      requests.set(path, (requests.get(path) ?? 0) + 1);
      if (state.offline) {
        req.socket.destroy();
        return true;
      }
      if (path.startsWith(TestPath)) {
        const file = testFiles[path.slice(TestPath.length)];
        if (!file) return false;
        readFile(file).then(
          (body) => answer(res, Types['.js'], body),
          (e) => fail(res, e),
        );
        return true;
      }
      if ((path === '/' || path === '/index.html') && url.searchParams.has('test')) {
        pageWithEntry(root, url.search).then(
          (html) => answer(res, Types['.html'], html),
          (e) => fail(res, e),
        );
        return true;
      }
      return false;
    },
  });
  return Object.assign(state, served);
}
