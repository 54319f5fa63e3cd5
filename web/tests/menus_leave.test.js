// The keyboard leaves the menu bar as it entered: Escape from a title, F10 or Alt alone again, and any command chosen, take the focus back where it was and leave no title highlighted; Alt and a letter read the letter the key types.
import assert from 'node:assert/strict';
import { expectFocus, openMenus } from '../testkit/dom.js';
import { openGame, pageTests, readField, test, ticks } from '../testkit/game.js';
import { squares } from '../testkit/pixels.js';

const highlighted = (page) => page.evaluate(() => [...document.querySelectorAll('.menuitem:focus, .menuitem[aria-expanded="true"]')].map((item) => item.id));

// The focus on the size grip, as a player may have left it.
const focusGrip = (page) => page.evaluate(() => document.getElementById('SizeGrip').focus());

pageTests((env) => {
  test('Escape from a title, F10 and Alt alone leave the bar for where the focus was', async () => {
    const game = await openGame(env);
    const { page } = game;
    for (const [enter, inBar, leave] of [
      [['F10'], 'Game1', ['Escape']],
      [['F10'], 'Game1', ['F10']],
      [['F10'], 'Game1', ['Alt']],
      [['Alt'], 'Game1', ['Alt']],
      [['Alt'], 'Game1', ['ArrowRight', 'Escape']],
      [['Alt+o'], 'Speed1', ['Escape', 'Escape']],
      [['Alt+h'], 'Index1', ['F10']],
      [['Alt+g'], 'New1', ['Alt']],
    ]) {
      const what = `${enter.join(' ')}, then ${leave.join(' ')}`;
      await focusGrip(page);
      for (const key of enter) await page.keyboard.press(key);
      await expectFocus(page, inBar, what);
      for (const key of leave) await page.keyboard.press(key);
      await expectFocus(page, 'SizeGrip', what);
      assert.deepEqual(await highlighted(page), [], what);
    }
    // From the page itself, the focus goes to the field: a page with
    // nothing focused is one a screen reader has lost, in WebKit.
    await page.evaluate(() => document.activeElement.blur());
    await page.keyboard.press('F10');
    await page.keyboard.press('Escape');
    await expectFocus(page, 'Field');
  });

  test('a command chosen by keys or by mouse leaves the bar, no title highlighted', async () => {
    const game = await openGame(env, { seed: 6 });
    const { page } = game;
    for (const choose of [
      async () => {
        await page.keyboard.press('Alt+o');
        await page.keyboard.press('s');
        await page.keyboard.press('5');
      },
      async () => {
        await page.click('#Game1');
        await page.click('#New1');
      },
      async () => {
        await page.keyboard.press('F10');
        await page.keyboard.press('Enter');
        await page.keyboard.press('Enter');
      },
    ]) {
      await focusGrip(page);
      await choose();
      await expectFocus(page, 'SizeGrip');
      assert.deepEqual(await highlighted(page), []);
      assert.deepEqual(await openMenus(page), []);
    }
    await ticks(page, 1);
    assert.equal(squares(await readField(page)).length, 50, 'the commands were carried out');
  });

  test("Alt and a letter open the menu of the letter the key types, on any layout; the key's place counts only where it types no letter", async () => {
    const game = await openGame(env);
    const { page } = game;
    for (const [key, code, opened] of [
      ['o', 'KeyS', ['Options1']],
      ['H', 'KeyH', ['Help1']],
      ['\u00a9', 'KeyG', ['Game1']],
      ['\u02d9', 'KeyH', ['Help1']],
      ['i', 'KeyG', []],
      ['\u0444', 'KeyA', []],
      ['5', 'Digit5', []],
    ]) {
      await page.evaluate(
        ([k, c]) => document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key: k, code: c, altKey: true, bubbles: true, cancelable: true })),
        [key, code],
      );
      assert.deepEqual(await openMenus(page), opened, `Alt with ${code} typing ${key}`);
      await page.keyboard.press('Escape');
      await page.keyboard.press('Escape');
    }
  });
});
