// An error in a handler gets the desktop's box: caption "Brellwin", the message, OK; further errors while it is shown go to the console, and the game goes on.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openGame, startBrowser, status, ticks } from './lib/game.js';
import { choose } from './lib/player.js';

let env;
before(async () => {
  env = await startBrowser();
});
after(() => env?.close());

test('About again while the dialog is open is the class library\'s refusal, in one box; the game goes on', async () => {
  const game = await openGame(env);
  const { page } = game;
  await choose(page, 'Help1', 'About1');
  // The page offers no About under its modal dialog; the test entry reaches the handler all the same.
  await page.evaluate(() => globalThis.brellwinTest.run((core) => core.about()));
  const box = page.getByRole('alertdialog', { name: 'Brellwin' });
  assert.equal(await box.isVisible(), true);
  assert.equal(await page.locator('#ErrorText').textContent(), 'Cannot make a visible window modal\u3002');
  assert.equal(await box.evaluate((d) => d.matches(':modal')), true);
  await page.evaluate(() => globalThis.brellwinTest.run((core) => core.about()));
  assert.equal(await page.locator('dialog.error-box[open]').count(), 1);
  assert.deepEqual(game.problems, ['console: Brellwin: Cannot make a visible window modal\u3002']);
  const before = await status(page);
  await ticks(page, 40);
  assert.notEqual(await status(page), before, 'the timer keeps firing');
  await box.getByRole('button', { name: 'OK' }).click();
  assert.equal(await box.isVisible(), false);
  assert.equal(await page.locator('#AboutBox').isVisible(), true, 'the dialog stays');
  await page.getByRole('button', { name: 'OK' }).click();
  assert.equal(await page.locator('#AboutBox').isVisible(), false);
  await game.context.close();
});

test('an error of the page\'s own in a handler is reported the same way, and the next tick runs', async () => {
  const game = await openGame(env);
  const { page } = game;
  await page.evaluate(() => globalThis.brellwinTest.run(() => {
    throw new TypeError('the handler failed');
  }));
  assert.equal(await page.locator('#ErrorText').textContent(), 'the handler failed\u3002');
  const before = await status(page);
  await ticks(page, 40);
  assert.notEqual(await status(page), before);
  await page.keyboard.press('Enter');
  assert.equal(await page.locator('#ErrorBox').isVisible(), false);
  await game.context.close();
});
