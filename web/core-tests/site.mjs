// site.mjs: where the tests find the built site, and the page's core loaded from it as node can.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

export const site = process.env.BRELLWIN_SITE;
if (!site) throw new Error('BRELLWIN_SITE names no built site (build-web/site)');

// node's fetch takes no file path: the core is given the wasm's bytes.
export async function loadCore() {
  const { GameCore } = await import(pathToFileURL(join(site, 'core.js')).href);
  return GameCore.load({ wasmBinary: readFileSync(join(site, 'brellwin.wasm')) });
}
