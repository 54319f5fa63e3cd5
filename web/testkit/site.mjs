// site.mjs: where every test of the page and of its core finds the built site, and the core loaded from it as node can.
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

// BRELLWIN_SITE names it; otherwise it is where scripts/web builds it.
export const site = resolve(process.env.BRELLWIN_SITE ?? join(root, 'build-web/site'));

// node's fetch takes no file path: the core is given the wasm's bytes.
export async function loadCore(dir = site) {
  const { GameCore } = await import(pathToFileURL(join(dir, 'core.js')).href);
  return GameCore.load({ wasmBinary: readFileSync(join(dir, 'brellwin.wasm')) });
}
