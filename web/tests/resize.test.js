// The size grip resizes the field as the desktop window's frame does; the game keeps its minimum of 200 by 200, the page scrolls when it is smaller, and the status stays whole at every width.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openGame, pageTests, readField, runFor, ticks } from './lib/game.js';
import { green, squares } from './lib/pixels.js';
import { dragGrip } from './lib/player.js';

// The status item lies whole inside the bar: nothing of it clipped or hidden.
function statusWhole(page) {
  return page.evaluate(() => {
    const score = document.getElementById('Score1');
    const s = score.getBoundingClientRect();
    const f = document.getElementById('Form1').getBoundingClientRect();
    return s.left >= f.left && s.right <= f.right && s.width > 0 && score.scrollWidth <= score.clientWidth;
  });
}

pageTests((env) => {
  test('the grip makes the field larger and smaller, and the game keeps it at least 200 by 200', async () => {
    const game = await openGame(env, { seed: 3 });
    const { page } = game;
    for (const [width, height, kept] of [
      [620, 480, [620, 480]],
      [300, 250, [300, 250]],
      [120, 90, [200, 200]],
      [150, 260, [200, 260]],
      [260, 40, [260, 200]],
    ]) {
      await dragGrip(page, width, height);
      await ticks(page, 2);
      const field = await readField(page);
      assert.deepEqual([field.cssWidth, field.cssHeight, field.width, field.height], [...kept, ...kept], `dragged to ${width}x${height}`);
      const bar = await page.box('.menu-rows');
      assert.equal(bar.width, kept[0], 'the bar as wide as the field');
      assert.equal(await statusWhole(page), true);
      // The flock rescaled into the field: every sheep inside its margins.
      for (const s of squares(field)) assert.ok(s.left >= 19 && s.right <= kept[0] - 19 && s.top >= 19 && s.bottom <= kept[1] - 19);
      assert.ok(squares(field).length > 20);
    }
    await game.close();
  });

  test('from 200 px up the status is whole: beside the menus when they fit, on a row of its own when not', async () => {
    const game = await openGame(env);
    const { page } = game;
    const rowsAt = {};
    for (const width of [200, 215, 240, 260, 280, 300, 350, 450]) {
      await dragGrip(page, width, 300);
      await runFor(page, 20);
      assert.equal(await statusWhole(page), true, `at ${width}`);
      const score = await page.box('#Score1');
      const help = await page.box('#Help1');
      rowsAt[width] = score.y > help.y ? 2 : 1;
    }
    assert.equal(rowsAt[200], 2);
    assert.equal(rowsAt[450], 1);
    await game.close();
  });

  test('a page narrower than 200 px still holds a field of 200, and scrolls to show it', { skip: env.cannot({ width: 150 }) }, async () => {
    const game = await openGame(env, { width: 150, height: 300 });
    const { page } = game;
    const field = await readField(page);
    assert.deepEqual([field.cssWidth, field.width], [200, 200]);
    const scroll = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
    assert.ok(scroll[0] > scroll[1], 'the page scrolls sideways');
    await page.evaluate(() => scrollTo(1000, 0));
    const grip = await page.box('#SizeGrip');
    assert.ok(grip.x + grip.width <= 150, 'scrolled, the grip comes into view');
    assert.equal(field.at(199, 0), green);
    await game.close();
  });
});
