// screenshot.mjs: docs/images/page.png, a game in progress on the page in headless Chromium, after a walk round the flock.
// Run by hand: node web/tools/screenshot.mjs [SITE_DIR]
import { writeFile } from 'node:fs/promises';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
if (process.argv[2]) process.env.BRELLWIN_SITE = resolve(process.argv[2]);
const { openGame, startEngine } = await import('../testkit/game.js');
const { play } = await import('../testkit/player.js');

const env = await startEngine('chromium');
try {
  const { page } = await openGame(env, { seed: 21, width: 466, height: 399 });
  await play(page, 'mouse 60 60\ntick 200\nmouse 390 60\ntick 200\nmouse 390 290\ntick 200\nmouse 60 290\ntick 200\nmouse 225 20\ntick 100\n');
  await page.mouse.move(0, 0);
  await writeFile(resolve(here, '../../docs/images/page.png'), await page.screenshot());
} finally {
  await env.close();
}
