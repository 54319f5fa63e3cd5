// serve.mjs: the static server of the built site, on this machine alone, for players and tests alike: the types a browser insists on, the page's policy as headers, the files' compressed forms to a browser that takes them, and a copy the browser keeps confirmed with no body sent again.
//
//   node web/tools/serve.mjs SITE_DIR [PORT]   (PORT 8000 when absent)
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { PolicyHeaders } from './policy.mjs';
import { Encodings } from './precompress.mjs';

// A module script must come as JavaScript, and compileStreaming takes only
// application/wasm: given here, whatever this machine's own type lists say.
export const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};

// Whether a request's Accept-Encoding takes this encoding: named, or by
// "*", with a weight above 0.
export function accepts(header, encoding) {
  let weight = null;
  let any = null;
  for (const part of (header ?? '').split(',')) {
    const [name, ...params] = part
      .toLowerCase()
      .split(';')
      .map((p) => p.trim());
    const q = params.find((p) => p.startsWith('q='));
    const value = q === undefined ? 1 : Number(q.slice(2));
    if (name === encoding) weight = value;
    else if (name === '*') any = value;
  }
  return (weight ?? any ?? 0) > 0;
}

// The file to send for a request and how it is encoded: its best compressed
// form the browser takes, or the file itself. varies: whether a
// compressed form exists at all, so that the answer depends on the request.
async function chooseForm(file, acceptEncoding) {
  let varies = false;
  for (const { name: encoding, suffix } of Encodings) {
    const form = await stat(file + suffix).then(
      (s) => s.isFile(),
      () => false,
    );
    varies ||= form;
    if (form && accepts(acceptEncoding, encoding)) return { path: file + suffix, encoding, varies };
  }
  return { path: file, encoding: null, varies };
}

// The entity tag of the bytes sent: a hash of them, so that each form of a
// file has its own, and a build that leaves a file as it was leaves its tag.
function entityTag(body) {
  return `"${createHash('sha256').update(body).digest('base64url')}"`;
}

// Whether an If-None-Match header names the tag, as HTTP compares them for
// it: "*", or a tag of its list, a weak one ("W/") as well as a strong one.
export function matches(header, tag) {
  if (header === undefined) return false;
  if (header.trim() === '*') return true;
  return header.split(',').some((listed) => listed.trim().replace(/^W\//, '') === tag);
}

function refuse(res, status, text) {
  res.writeHead(status, { ...PolicyHeaders, 'Content-Type': 'text/plain; charset=utf-8' }).end(`${text}\n`);
}

// The file under root that a request's path names, or null for a path that
// is no name of a file there.
function fileOf(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
  return file.startsWith(root + sep) ? file : null;
}

// Answers GET and HEAD with the files under root. Every answer may be kept
// by the browser but must be checked with the server first, so that a new
// build is seen at once (cacheControl says otherwise where it is given):
// a check that names the tag of the bytes the server would send is
// answered 304, with no body. onRequest(req, res), when given, hears of
// every request first, and may answer it itself by returning true.
export function siteHandler(root, { onRequest = null, cacheControl = 'no-cache' } = {}) {
  const base = resolve(root);
  return async (req, res) => {
    if (onRequest?.(req, res)) return;
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.setHeader('Allow', 'GET, HEAD');
      refuse(res, 405, 'only GET and HEAD');
      return;
    }
    const file = fileOf(base, req.url);
    if (file === null) {
      refuse(res, 404, 'not found');
      return;
    }
    let body;
    let form;
    try {
      if (!(await stat(file)).isFile()) throw new Error('not a file');
      form = await chooseForm(file, req.headers['accept-encoding']);
      body = await readFile(form.path);
    } catch {
      refuse(res, 404, 'not found');
      return;
    }
    // A cache keeps each form apart by the request's Accept-Encoding, and
    // tells the server which of them it holds by its tag.
    const kept = {
      ...PolicyHeaders,
      'Cache-Control': cacheControl,
      ETag: entityTag(body),
      ...(form.varies ? { Vary: 'Accept-Encoding' } : {}),
    };
    if (matches(req.headers['if-none-match'], kept.ETag)) {
      res.writeHead(304, kept).end();
      return;
    }
    // The type is the file's own, whichever form is sent.
    res.writeHead(200, {
      ...kept,
      'Content-Type': Types[extname(file)] ?? 'application/octet-stream',
      'Content-Length': body.length,
      ...(form.encoding ? { 'Content-Encoding': form.encoding } : {}),
    });
    res.end(req.method === 'HEAD' ? undefined : body);
  };
}

// Serves root on 127.0.0.1; port 0 takes a free one. Resolves to
// { url, server, close() }.
export async function serve(root, { port = 0, ...options } = {}) {
  const server = createServer(siteHandler(root, options));
  await new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', done);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    server,
    close: () =>
      new Promise((done) => {
        server.close(done);
        server.closeAllConnections();
      }),
  };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, portText = '8000', ...rest] = process.argv.slice(2);
  const port = Number(portText);
  if (!site || rest.length > 0 || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  try {
    if (!(await stat(site)).isDirectory()) throw new Error('not a folder');
  } catch (e) {
    console.error(`serve.mjs: ${site}: ${e.code === 'ENOENT' ? 'no such folder' : e.message}`);
    process.exit(1);
  }
  try {
    const { url } = await serve(site, { port });
    console.log(`Brellwin is served on ${url} (Ctrl+C stops it)`);
  } catch (e) {
    console.error(`serve.mjs: cannot serve on 127.0.0.1:${port}: ${e.message}`);
    process.exit(1);
  }
}
