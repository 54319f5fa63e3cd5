// axe-core, by the tags of WCAG 2.2 A and AA and its best practices, in the states a player reaches beside the game's own: the error box, the ended game, a refused tab and its offer to play, forced colours, a coarse pointer, and the help's note.
import assert from 'node:assert/strict';
import { accessibilityViolations } from '../testkit/axe.js';
import { isVisible, newSession, openGame, pageTests, test } from '../testkit/game.js';
import { choose } from '../testkit/player.js';

pageTests((env) => {
  test('axe finds nothing with the error box open, nor once Game, Exit has ended the game', async () => {
    const game = await openGame(env);
    const { page } = game;
    await page.evaluate(() =>
      globalThis.brellwinTest.run(() => {
        throw new TypeError('the handler failed');
      }),
    );
    assert.equal(await isVisible(page, '#ErrorBox'), true);
    assert.deepEqual(await accessibilityViolations(page), [], 'the error box');
    await page.keyboard.press('Enter');
    await choose(page, 'Game1', 'Exit1');
    assert.equal(await isVisible(page, '#Ended'), true);
    assert.deepEqual(await accessibilityViolations(page), [], 'the game ended');
    await game.close();
  });

  test('axe finds nothing in a tab refused while another plays, nor once it offers to play', async () => {
    const first = await openGame(env, { paused: false });
    const second = await first.session.newPage();
    await second.goto(env.url);
    await second.waitForFunction(() => !document.getElementById('Notice').hidden, undefined, { what: 'the notice' });
    assert.deepEqual(await accessibilityViolations(second), [], 'refused');
    await first.page.close();
    await second.waitForFunction(() => !document.getElementById('Free').hidden, undefined, { what: 'the offer to play' });
    assert.deepEqual(await accessibilityViolations(second), [], 'offered');
    await first.close();
  });

  // In forced colours every colour is the system's, the player's choice,
  // and so is their contrast (Firefox's headless system puts white on
  // #3399ff): that rule alone is not the page's there.
  const systemsOwn = (violations) => violations.filter((v) => !v.startsWith('color-contrast:'));
  for (const [what, needs, judged] of [
    ['in forced colours', { forcedColors: true }, systemsOwn],
    ['under a coarse pointer', { coarse: true }, (v) => v],
  ]) {
    test(`axe finds nothing ${what}, at the start and with a submenu open`, { skip: env.cannot(needs) }, async () => {
      const game = await openGame(env, needs);
      const { page } = game;
      assert.deepEqual(judged(await accessibilityViolations(page)), [], 'at the start');
      await page.keyboard.press('Alt+o');
      await page.keyboard.press('ArrowRight');
      assert.deepEqual(judged(await accessibilityViolations(page)), [], 'Options, Speed open');
      await game.close();
    });
  }

  test('axe finds nothing on the help page once it has said that Ctrl+W closes it', async () => {
    const session = await newSession(env);
    const help = await session.newPage();
    await help.goto(`${env.url}help.html?first`);
    await help.goto(`${env.url}help.html#HID_N0002`);
    await help.keyboard.press('Escape');
    await help.waitForFunction(() => document.getElementById('CannotClose') !== null, undefined, { what: 'the note' });
    assert.deepEqual(await accessibilityViolations(help), []);
    await session.close();
  });
});
