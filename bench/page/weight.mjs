// weight.mjs: the page's weight, as a first visit fetches it (the service worker's own copy aside), whole, gzipped and as the build's brotli forms.
import { readFile, readdir } from 'node:fs/promises';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { isCompressedForm } from '../../web/tools/precompress.mjs';

// The compressed forms the build made are the same files again; the brotli
// ones weigh what a browser that takes brotli is sent.
export async function weight(site) {
  let raw = 0;
  let packed = 0;
  let brotli = 0;
  const names = await readdir(site);
  for (const name of names.filter((n) => !isCompressedForm(n))) {
    const bytes = await readFile(join(site, name));
    raw += bytes.length;
    packed += gzipSync(bytes, { level: 9 }).length;
    brotli += names.includes(`${name}.br`) ? (await readFile(join(site, `${name}.br`))).length : bytes.length;
  }
  const kb = (bytes) => (bytes / 1024).toFixed(1);
  console.log(`weight: ${kb(raw)} KB, ${kb(packed)} KB gzipped, ${kb(brotli)} KB as the build's brotli forms`);
}
