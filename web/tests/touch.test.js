// A finger on the field herds and does nothing else: the page neither scrolls nor zooms under it, on a phone-sized screen too.
import assert from 'node:assert/strict';
import { openGame, pageTests, test } from '../testkit/game.js';
import { play } from '../testkit/player.js';

pageTests((env) => {
  const phone = { width: 360, height: 640, touch: true, mobile: !env.cannot({ mobile: true }) };
  test('dragging a finger over a field larger than the screen moves neither the page nor its zoom', { skip: env.cannot(phone) }, async () => {
    const game = await openGame(env, phone);
    const { page } = game;
    // The grip by keys: a field of 598 by 800 (from 358, the screen less the
    // window's border), larger than the screen both ways.
    await page.evaluate(() => document.getElementById('SizeGrip').focus());
    for (let i = 0; i < 24; i++) await page.keyboard.press('Shift+ArrowRight');
    for (let i = 0; i < 45; i++) await page.keyboard.press('Shift+ArrowDown');
    const size = await page.box('#Field');
    assert.deepEqual([size.width, size.height], [598, 800]);
    const view = () => page.evaluate(() => [scrollX, scrollY, visualViewport.scale]);
    await page.evaluate(() => scrollTo(0, 0));
    assert.deepEqual(await view(), [0, 0, 1]);
    // Moves in field coordinates: down, up, across and out past the top.
    await play(page, 'mouse 40 60\nmouse 40 560\nmouse 300 80\nmouse 340 300\nmouse 200 -10\n', { touch: true });
    assert.deepEqual(await view(), [0, 0, 1]);
  });
});
