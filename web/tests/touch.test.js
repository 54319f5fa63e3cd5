// A finger on the field herds and does nothing else: the page neither scrolls nor zooms under it, on a phone-sized screen too.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openGame, startBrowser } from './lib/game.js';
import { play } from './lib/player.js';

let env;
before(async () => {
  env = await startBrowser();
});
after(() => env?.close());

test('dragging a finger over a field larger than the screen moves neither the page nor its zoom', async () => {
  const { page, context } = await openGame(env, { viewport: { width: 360, height: 640 }, isMobile: true, hasTouch: true });
  // The grip by keys: a field of 600 by 800, larger than the screen both ways.
  await page.focus('#SizeGrip');
  for (let i = 0; i < 24; i++) await page.keyboard.press('Shift+ArrowRight');
  for (let i = 0; i < 45; i++) await page.keyboard.press('Shift+ArrowDown');
  const size = await page.locator('#Field').boundingBox();
  assert.deepEqual([size.width, size.height], [600, 800]);
  const view = () => page.evaluate(() => [scrollX, scrollY, visualViewport.scale]);
  await page.evaluate(() => scrollTo(0, 0));
  assert.deepEqual(await view(), [0, 0, 1]);
  // Moves in field coordinates: down, up, across and out past the top.
  await play(page, 'mouse 40 60\nmouse 40 560\nmouse 300 80\nmouse 340 300\nmouse 200 -30\n', { touch: true });
  assert.deepEqual(await view(), [0, 0, 1]);
  await context.close();
});
