// The size grip resizes the field as the desktop window's frame does; the game keeps its minimum of 200 by 200, the page scrolls when it is smaller, and the status stays whole at every width.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openGame, readField, startBrowser, ticks } from './lib/game.js';
import { green, squares } from './lib/pixels.js';
import { dragGrip } from './lib/player.js';

let env;
before(async () => {
  env = await startBrowser();
});
after(() => env?.close());

// The status item lies whole inside the bar: nothing of it clipped or hidden.
async function statusWhole(page) {
  return page.evaluate(() => {
    const score = document.getElementById('Score1');
    const s = score.getBoundingClientRect();
    const f = document.getElementById('Form1').getBoundingClientRect();
    return s.left >= f.left && s.right <= f.right && s.width > 0 && score.scrollWidth <= score.clientWidth;
  });
}

test('the grip makes the field larger and smaller, and the game keeps it at least 200 by 200', async () => {
  const { page, context } = await openGame(env, { seed: 3 });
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
    const bar = await page.locator('.menu-rows').boundingBox();
    assert.equal(bar.width, kept[0], 'the bar as wide as the field');
    assert.equal(await statusWhole(page), true);
    // The flock rescaled into the field: every sheep inside its margins.
    for (const s of squares(field)) assert.ok(s.left >= 19 && s.right <= kept[0] - 19 && s.top >= 19 && s.bottom <= kept[1] - 19);
    assert.ok(squares(field).length > 20);
  }
  await context.close();
});

test('from 200 px up the status is whole: beside the menus when they fit, on a row of its own when not', async () => {
  const { page, context } = await openGame(env);
  const rowsAt = {};
  for (const width of [200, 215, 240, 260, 280, 300, 350, 450]) {
    await dragGrip(page, width, 300);
    await page.clock.runFor(20);
    assert.equal(await statusWhole(page), true, `at ${width}`);
    const score = await page.locator('#Score1').boundingBox();
    const help = await page.locator('#Help1').boundingBox();
    rowsAt[width] = score.y > help.y ? 2 : 1;
  }
  assert.equal(rowsAt[200], 2);
  assert.equal(rowsAt[450], 1);
  await context.close();
});

test('a page narrower than 200 px still holds a field of 200, and scrolls to show it', async () => {
  const { page, context } = await openGame(env, { viewport: { width: 150, height: 300 } });
  const field = await readField(page);
  assert.deepEqual([field.cssWidth, field.width], [200, 200]);
  const scroll = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
  assert.ok(scroll[0] > scroll[1], 'the page scrolls sideways');
  await page.evaluate(() => scrollTo(1000, 0));
  const grip = await page.locator('#SizeGrip').boundingBox();
  assert.ok(grip.x + grip.width <= 150, 'scrolled, the grip comes into view');
  assert.equal(field.at(199, 0), green);
  await context.close();
});
