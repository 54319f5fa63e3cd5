// Filling the page with the window and going back, as the grip's keys and the page's size leave it: back from filling it takes what the page has room for, keeps the left edge it had, and the grip's Enter, held, and Space fill the page once each.
import assert from 'node:assert/strict';
import { eventually, openGame, pageTests, test } from '../testkit/game.js';
import { dragGrip } from '../testkit/player.js';

// The window's box and the page's room, less any scroll bars.
function place(page) {
  return page.evaluate(() => {
    const box = (id) => {
      const { left, top, right, bottom, width, height } = document.getElementById(id).getBoundingClientRect();
      return { left, top, right, bottom, width, height };
    };
    const d = document.documentElement;
    return { window: box('Form1'), bar: box('MainMenu1'), field: box('Field'), grip: box('SizeGrip'), page: [d.clientWidth, d.clientHeight] };
  });
}

const fillsThePage = (p) => assert.deepEqual([p.window.left, p.window.top, p.window.right, p.window.bottom], [0, 0, ...p.page], 'the window is the page');

async function focusGrip(page) {
  await page.evaluate(() => document.getElementById('SizeGrip').focus());
}

pageTests((env) => {
  test(
    'back from filling a page made smaller meanwhile, the window takes its size as far as the page has room for it, wholly in view',
    { skip: env.cannot({ width: 448 }) },
    async () => {
      const { page } = await openGame(env);
      const start = await place(page);
      // The menu bar's row and the grip's strip.
      const besides = start.window.height - start.field.height;
      await focusGrip(page);
      await page.keyboard.press('Enter');
      await eventually(() => place(page), fillsThePage, { what: 'the window filling the page' });
      await page.setViewport(448, 300);
      await eventually(
        () => place(page),
        (p) => {
          assert.deepEqual(p.page, [448, 300], 'the page made smaller');
          fillsThePage(p);
        },
        { what: 'the window filling the smaller page' },
      );
      await page.keyboard.press('Enter');
      // A small page keeps 1 px of margin round the window, for its border.
      const back = await eventually(
        () => place(page),
        (p) => assert.deepEqual([p.field.width, p.field.height], [446, 300 - 2 - besides]),
        { what: 'the designed size, as far as 448 by 300 has room for it' },
      );
      const { window: w, grip: g } = back;
      assert.deepEqual([w.left, w.top, w.right, w.bottom], [1, 1, 447, 299], 'the window and its border in the page');
      assert.ok(g.right <= 448 && g.bottom <= 300, `the grip in view: ${JSON.stringify(g)}`);
    },
  );

  test('after filling the page and going back, a drag of the grip keeps the left edge and the menu bar where they are', async () => {
    const { page } = await openGame(env);
    const start = await place(page);
    assert.deepEqual([start.window.left, start.window.top], [175, 8], 'centred');
    await focusGrip(page);
    await page.keyboard.press('Enter');
    await eventually(() => place(page), fillsThePage, { what: 'the window filling the page' });
    await page.keyboard.press('Enter');
    await eventually(
      () => place(page),
      (p) => assert.deepEqual([p.window.left, p.window.top, p.field.width, p.field.height], [175, 8, 450, 350]),
      { what: 'the window back where it was' },
    );
    await dragGrip(page, 550, 400);
    const dragged = await place(page);
    assert.deepEqual([dragged.field.width, dragged.field.height], [550, 400]);
    assert.deepEqual([dragged.window.left, dragged.window.top, dragged.bar.left], [175, 8, start.bar.left], 'the window grows from its top left corner');
  });

  // The grip is a button: Enter fills the page once however long it is
  // held (the first press and three repeats here), and so does Space.
  for (const [what, key, presses, needs] of [
    ['Enter held', 'Enter', 4, { keyRepeat: true }],
    ['Space', ' ', 1, {}],
  ]) {
    test(`${what} on the grip fills the page once, and the next press gives the size back`, { skip: env.cannot(needs) }, async () => {
      const { page } = await openGame(env);
      await focusGrip(page);
      for (let i = 0; i < presses; i++) await page.keyboard.down(key);
      await page.keyboard.up(key);
      await eventually(() => place(page), fillsThePage, { what: `the window filling the page after ${what}` });
      await page.keyboard.press(key);
      await eventually(
        () => place(page),
        (p) => assert.deepEqual([p.window.left, p.field.width, p.field.height], [175, 450, 350]),
        { what: 'the window back at its size' },
      );
    });
  }
});
