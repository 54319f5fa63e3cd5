// precompress.mjs: the last step of the site's build: beside each file a server would compress, its gzip and brotli forms, made once, at the most each can do.
//
//   node precompress.mjs SITE_DIR
//
// Whatever files the site holds: every file of a compressible type gets
// NAME.gz, and NAME.br where this node has brotli, each kept only where it
// is smaller than the file itself; a .gz or .br whose file is gone, or that
// is no longer smaller, is removed.
import { readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

// Text, and wasm, which compresses as well; pictures are compressed already.
export const Compressible = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.json', '.webmanifest', '.svg']);

// Each encoding's file suffix and its compressor at its best.
export const Encodings = [
  [
    'br',
    '.br',
    zlib.brotliCompressSync &&
      ((bytes) =>
        zlib.brotliCompressSync(bytes, {
          params: {
            [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
            [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
          },
        })),
  ],
  ['gzip', '.gz', (bytes) => zlib.gzipSync(bytes, { level: zlib.constants.Z_BEST_COMPRESSION })],
].filter(([, , compress]) => compress);

const suffixes = ['.gz', '.br'];

// Whether a file of the site is the compressed form of another, there for
// the server alone.
export function isCompressedForm(name) {
  return suffixes.includes(extname(name));
}

// Makes and removes the compressed files of dir; resolves to what it kept,
// as { name, encoding, size, of } for each.
export function precompress(dir) {
  const names = readdirSync(dir).filter((name) => statSync(join(dir, name)).isFile());
  const kept = [];
  for (const name of names) {
    if (isCompressedForm(name)) {
      const original = name.slice(0, -extname(name).length);
      if (!names.includes(original) || !Compressible.has(extname(original))) rmSync(join(dir, name));
      continue;
    }
    if (!Compressible.has(extname(name))) continue;
    const bytes = readFileSync(join(dir, name));
    for (const [encoding, suffix, compress] of Encodings) {
      const packed = compress(bytes);
      const path = join(dir, name + suffix);
      if (packed.length < bytes.length) {
        writeFileSync(path, packed);
        kept.push({ name: name + suffix, encoding, size: packed.length, of: bytes.length });
      } else {
        rmSync(path, { force: true });
      }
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
