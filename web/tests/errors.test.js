// An error in a handler gets the desktop's box: caption "Brellwin", the message, OK; further errors while it is shown go to the console, and the game goes on.
import assert from 'node:assert/strict';
import { isVisible, openGame, pageTests, status, test, textOf, ticks } from '../testkit/game.js';
import { choose } from '../testkit/player.js';

const errorBox = (page) =>
  page.evaluate(() => {
    const d = document.getElementById('ErrorBox');
    return {
      open: d.open,
      modal: d.matches(':modal'),
      role: d.getAttribute('role'),
      name: document.getElementById(d.getAttribute('aria-labelledby')).textContent,
    };
  });

pageTests((env) => {
  test('About again while the dialog is open is refused, in one box; the game goes on', async () => {
    const game = await openGame(env);
    const { page } = game;
    await choose(page, 'Help1', 'About1');
    // The page offers no About under its modal dialog; the test entry reaches the handler all the same.
    await page.evaluate(() => globalThis.brellwinTest.run((core) => core.about()));
    assert.deepEqual(await errorBox(page), { open: true, modal: true, role: 'alertdialog', name: 'Brellwin' });
    assert.equal(await textOf(page, '#ErrorText'), 'Cannot make a visible window modal\u3002');
    await page.evaluate(() => globalThis.brellwinTest.run((core) => core.about()));
    assert.equal(await page.evaluate(() => document.querySelectorAll('dialog.error-box[open]').length), 1);
    assert.deepEqual(await game.problems(), ['console: Brellwin: Cannot make a visible window modal\u3002']);
    const before = await status(page);
    await ticks(page, 40);
    assert.notEqual(await status(page), before, 'the timer keeps firing');
    await page.click('#ErrorOK');
    assert.equal(await isVisible(page, '#ErrorBox'), false);
    assert.equal(await isVisible(page, '#AboutBox'), true, 'the dialog stays');
    await page.click('#OKButton');
    assert.equal(await isVisible(page, '#AboutBox'), false);
  });

  test("an error of the page's own in a handler is reported the same way, and the next tick runs", async () => {
    const game = await openGame(env);
    const { page } = game;
    await page.evaluate(() =>
      globalThis.brellwinTest.run(() => {
        throw new TypeError('the handler failed');
      }),
    );
    assert.equal(await textOf(page, '#ErrorText'), 'the handler failed\u3002');
    const before = await status(page);
    await ticks(page, 40);
    assert.notEqual(await status(page), before);
    await page.keyboard.press('Enter');
    assert.equal(await isVisible(page, '#ErrorBox'), false);
  });
});
