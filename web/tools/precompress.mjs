// precompress.mjs: the last step of the site's build: beside each file a server would compress, its gzip and brotli forms, made once, at the most each can do.
//
//   node precompress.mjs SITE_DIR
//
// Whatever files the site holds: every compressed form there is removed,
// and every file of a compressible type gets NAME.br and NAME.gz again,
// each only where it is smaller than the file itself. So no form outlives
// its file, nor a change that made the file smaller than the form.
import { readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

// Text, and wasm, which compresses as well; pictures are compressed already.
export const Compressible = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.json', '.webmanifest', '.svg']);

// The compressed forms of a file, best first, as a server offers them
// (tools/serve.mjs): the Content-Encoding of each, the suffix its file
// takes, and its compressor at its best.
export const Encodings = [
  {
    name: 'br',
    suffix: '.br',
    compress: (bytes) =>
      zlib.brotliCompressSync(bytes, {
        params: {
          [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
          [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
        },
      }),
  },
  { name: 'gzip', suffix: '.gz', compress: (bytes) => zlib.gzipSync(bytes, { level: zlib.constants.Z_BEST_COMPRESSION }) },
];

// Whether a file of the site is the compressed form of another, there for
// the server alone.
export function isCompressedForm(name) {
  return Encodings.some(({ suffix }) => name.endsWith(suffix));
}

// Makes the compressed files of dir anew; returns what it kept, as
// { name, encoding, size, of } for each.
export function precompress(dir) {
  const names = readdirSync(dir).filter((name) => statSync(join(dir, name)).isFile());
  for (const name of names.filter(isCompressedForm)) rmSync(join(dir, name));
  const kept = [];
  for (const name of names.filter((n) => !isCompressedForm(n) && Compressible.has(extname(n)))) {
    const bytes = readFileSync(join(dir, name));
    for (const { name: encoding, suffix, compress } of Encodings) {
      const packed = compress(bytes);
      if (packed.length >= bytes.length) continue;
      writeFileSync(join(dir, name + suffix), packed);
      kept.push({ name: name + suffix, encoding, size: packed.length, of: bytes.length });
    }
  }
  return kept;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [dir, ...rest] = process.argv.slice(2);
  if (!dir || rest.length > 0) {
    console.error('usage: node precompress.mjs SITE_DIR');
    process.exit(2);
  }
  try {
    precompress(dir);
  } catch (e) {
    console.error(`precompress: ${e.message}`);
    process.exit(1);
  }
}
