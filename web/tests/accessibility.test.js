// The page to WCAG 2.2 AA and axe-core's best practices in every state a player reaches, and what a screen reader hears of the end-of-game dialog.
import assert from 'node:assert/strict';
import { accessibilityViolations } from '../testkit/axe.js';
import { openGame, pageTests, test } from '../testkit/game.js';
import { choose, playAGameOut } from '../testkit/player.js';
import { rebuild } from '../testkit/transcript.js';
import { transcript } from '../testkit/replay.mjs';

pageTests((env) => {
  test('axe finds nothing at the start, with each menu and submenu open, and in About', async () => {
    const game = await openGame(env);
    const { page } = game;
    assert.deepEqual(await accessibilityViolations(page), [], 'at the start');
    for (const path of [['Game1'], ['Options1'], ['Options1', 'Speed1'], ['Options1', 'Sheep1'], ['Options1', 'Timer2'], ['Help1']]) {
      await page.click(`#${path[0]}`);
      for (const name of path.slice(1)) await page.hover(`#${name}`);
      assert.deepEqual(await accessibilityViolations(page), [], path.join('/'));
      await page.keyboard.press('Escape');
      await page.keyboard.press('Escape');
    }
    await choose(page, 'Help1', 'About1');
    assert.deepEqual(await accessibilityViolations(page), [], 'About');
  });

  test("axe finds nothing on a phone's screen of 360 by 640, with a menu open or not", { skip: env.cannot({ width: 360 }) }, async () => {
    const game = await openGame(env, { width: 360, height: 640, mobile: !env.cannot({ mobile: true }), touch: true });
    const { page } = game;
    assert.deepEqual(await accessibilityViolations(page), []);
    await page.keyboard.press('Alt+o');
    assert.deepEqual(await accessibilityViolations(page), [], 'Options open');
  });

  test('the end-of-game dialog is described by its score line, and axe finds nothing there', async () => {
    const game = await openGame(env, { seed: 2 });
    const { page } = game;
    const expected = rebuild(transcript(await playAGameOut(page), 2));
    const description = await page.evaluate(() => {
      const dialog = document.querySelector('dialog:modal');
      return dialog
        .getAttribute('aria-describedby')
        .split(' ')
        .map((id) => document.getElementById(id).textContent)
        .join(' ');
    });
    assert.equal(description, expected.comment);
    assert.deepEqual(await accessibilityViolations(page), []);
  });

  test('axe finds nothing on the help page', async () => {
    const game = await openGame(env, { paused: false });
    const { page } = game;
    const help = await game.session.waitForPage(() => choose(page, 'Help1', 'Index1'));
    assert.deepEqual(await accessibilityViolations(help), []);
  });
});
