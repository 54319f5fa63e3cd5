// A right click on the field opens no context menu, as the desktop's field has none; everywhere else the page keeps the browser's.
import assert from 'node:assert/strict';
import { openGame, pageTests, test } from '../testkit/game.js';

pageTests((env) => {
  test("the browser's context menu is refused over the field alone", async () => {
    const game = await openGame(env);
    const { page } = game;
    // Whether the browser was let open its menu: the page's answer to each
    // right click, as the window hears it last.
    await page.evaluate(() => {
      globalThis.menusRefused = [];
      addEventListener('contextmenu', (e) => globalThis.menusRefused.push([e.target.id || e.target.tagName, e.defaultPrevented]));
    });
    const [field, form, score] = [await page.box('#Field'), await page.box('#Form1'), await page.centre('#Score1')];
    const places = [
      ['Field', field.left + 5, field.top + 5],
      ['Field', field.right - 2, field.bottom - 2],
      ['HTML', Math.round(form.left / 2), Math.round(form.bottom + 4)],
      ['Score1', score.x, score.y],
    ];
    for (const [, x, y] of places) await page.mouse.click(Math.round(x), Math.round(y), { button: 'right' });
    await page.eventually(
      () => globalThis.menusRefused,
      undefined,
      (refused) =>
        assert.deepEqual(refused, [
          ['Field', true],
          ['Field', true],
          ['HTML', false],
          ['Score1', false],
        ]),
      { what: 'the four right clicks heard' },
    );
  });
});
