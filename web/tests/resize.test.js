// The size grip resizes the field as the desktop window's frame does; the game keeps its minimum of 200 by 200, the page scrolls when it is smaller, and the status stays whole at every width.
import assert from 'node:assert/strict';
import { eventually, openGame, pageTests, readField, runFor, test, ticks } from '../testkit/game.js';
import { green, squares } from '../testkit/pixels.js';
import { dragGrip, play } from '../testkit/player.js';
import { expectTranscript } from '../testkit/transcript.js';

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
  });

  test('the grip lies outside the field, so that every pixel of the field herds, its bottom-right corner too', async () => {
    const script = 'create\nmouse 449 349\ntick 30\nmouse 0 349\ntick 10\nmouse 449 0\ntick 10\n';
    const game = await openGame(env, { seed: 4 });
    const { page } = game;
    const [field, grip] = [await page.box('#Field'), await page.box('#SizeGrip')];
    assert.ok(grip.top >= field.bottom, `the grip at ${grip.top} under the field's bottom at ${field.bottom}`);
    assert.ok(grip.right >= field.right - 1 && grip.right <= field.right + 14, "the grip at the field's right end");
    await play(page, script);
    await expectTranscript(page, script, 4);
  });

  test('during a drag the grip stays under the pointer and the window keeps its left edge, the menu bar with it', async () => {
    const game = await openGame(env);
    const { page } = game;
    const [grip, window, menus] = [await page.box('#SizeGrip'), await page.box('#Form1'), await page.box('#MainMenu1')];
    const { x, y } = await page.centre('#SizeGrip');
    await page.mouse.move(x, y);
    await page.mouse.down();
    // Each move from the press: the field is 450 by 350 plus the move (and
    // never so narrow that the status takes a row of its own).
    for (const [dx, dy] of [
      [40, 30],
      [150, 90],
      [-100, -60],
      [10, 200],
      [-130, 0],
      [1, -149],
    ]) {
      await page.mouse.move(x + dx, y + dy);
      const [now, form, bar, field] = [await page.box('#SizeGrip'), await page.box('#Form1'), await page.box('#MainMenu1'), await page.box('#Field')];
      assert.deepEqual([field.width, field.height], [450 + dx, 350 + dy]);
      assert.deepEqual([now.left - grip.left, now.top - grip.top], [dx, dy], `moved by ${dx}, ${dy}`);
      assert.deepEqual([form.left, bar.left], [window.left, menus.left], 'the window and its bar stay put');
    }
    await page.mouse.up();
  });

  test('the grip by keys: an arrow moves the corner a pixel its way, ten with Shift; Up makes the field lower', async () => {
    const game = await openGame(env);
    const { page } = game;
    await page.evaluate(() => document.getElementById('SizeGrip').focus());
    const left = (await page.box('#Form1')).left;
    let size = [450, 350];
    for (const [key, dx, dy] of [
      ['ArrowUp', 0, -1],
      ['ArrowDown', 0, 1],
      ['ArrowLeft', -1, 0],
      ['ArrowRight', 1, 0],
      ['Shift+ArrowUp', 0, -10],
      ['Shift+ArrowLeft', -10, 0],
      ['Shift+ArrowDown', 0, 10],
      ['Shift+ArrowRight', 10, 0],
      ['ArrowUp', 0, -1],
    ]) {
      await page.keyboard.press(key);
      size = [size[0] + dx, size[1] + dy];
      const field = await page.box('#Field');
      assert.deepEqual([field.width, field.height], size, key);
      assert.equal((await page.box('#Form1')).left, left, `${key}: the window keeps its left edge`);
    }
  });

  test('a window the grip moved stays put until the page is too narrow for it there, and goes back after', { skip: env.cannot({ width: 250 }) }, async () => {
    const game = await openGame(env);
    const { page } = game;
    await dragGrip(page, 300, 300);
    assert.equal((await page.box('#Form1')).left, 175);
    for (const [width, left] of [
      [700, 175],
      [420, 119],
      [800, 175],
      [250, 1],
    ]) {
      await page.setViewport(width, 600);
      // The page hears of its new size with its next frame.
      await eventually(
        () => page.box('#Form1'),
        (form) => assert.equal(form.left, left),
        { what: `the window's left edge in a page of ${width}` },
      );
    }
  });
});
