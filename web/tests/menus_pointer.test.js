// The menus under the mouse, as on the desktop: passing over the bar opens nothing until a menu is open, then the menu under the pointer; a click on a title opened so keeps it open.
import assert from 'node:assert/strict';
import { expectFocus, openMenus } from '../testkit/dom.js';
import { openGame, pageTests, test } from '../testkit/game.js';

pageTests((env) => {
  test('passing over the bar with no menu open opens none', async () => {
    const game = await openGame(env);
    const { page } = game;
    for (const title of ['Game1', 'Options1', 'Help1', 'Game1']) {
      await page.hover(`#${title}`);
      assert.deepEqual(await openMenus(page), [], `over ${title}`);
    }
    await expectFocus(page, '');
  });

  test('with a menu open, the pointer moving to another title opens that one in its place, and over an item opens its submenu', async () => {
    const game = await openGame(env);
    const { page } = game;
    await page.click('#Game1');
    assert.deepEqual(await openMenus(page), ['Game1']);
    for (const [title, expected] of [
      ['Options1', ['Options1']],
      ['Help1', ['Help1']],
      ['Options1', ['Options1']],
    ]) {
      await page.hover(`#${title}`);
      assert.deepEqual(await openMenus(page), expected, `over ${title}`);
      await expectFocus(page, title);
    }
    await page.hover('#Sheep1');
    assert.deepEqual(await openMenus(page), ['Options1', 'Sheep1']);
    await page.hover('#Speed1');
    assert.deepEqual(await openMenus(page), ['Options1', 'Speed1']);
  });

  test('a click on a title the pointer opened keeps its menu open; a second click closes it and leaves the bar', async () => {
    const game = await openGame(env);
    const { page } = game;
    await page.click('#Game1');
    await page.hover('#Options1');
    await page.click('#Options1');
    assert.deepEqual(await openMenus(page), ['Options1']);
    await page.click('#Options1');
    assert.deepEqual(await openMenus(page), []);
    await expectFocus(page, 'Field', 'no title keeps the highlight: the focus is back on the field, as it came from nowhere');
  });

  test('a submenu opens on the right of the item that opened it, its first item level with that item', async () => {
    const { page } = await openGame(env);
    await page.click('#Options1');
    for (const name of ['Speed1', 'Sheep1', 'Timer2']) {
      await page.hover(`#${name}`);
      const [item, first] = [await page.box(`#${name}`), await page.box(`#${name} + .menu .menuitem`)];
      assert.ok(first.left >= item.right, `${name}: its submenu at ${first.left}, right of ${item.right}`);
      assert.equal(first.top, item.top, name);
    }
  });
});
