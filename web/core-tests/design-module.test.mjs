// design-module.test.mjs: the design the page builds its window from, before its game has loaded, is the one the game's wasm hands over.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { site } from '../testkit/site.mjs';

test("the page's design.json, bundled into page.js, says what the wasm's design says, the batch's layout included", async () => {
  const { default: createBrellwin } = await import(pathToFileURL(join(site, 'brellwin.js')).href);
  const module = await createBrellwin({ wasmBinary: readFileSync(join(site, 'brellwin.wasm')) });
  const address = module._brellwin_design();
  const carried = JSON.parse(new TextDecoder().decode(module.HEAPU8.subarray(address, module.HEAPU8.indexOf(0, address))));
  // The build puts the page's modules beside the site, to bundle them.
  const design = JSON.parse(readFileSync(join(site, '..', 'page-modules', 'design.json'), 'utf8'));
  assert.deepEqual(design, carried);
  assert.ok(design.batch.numbersPerDraw > 0 && design.status.widest.length > 0, 'what the window is built from is there');
});
