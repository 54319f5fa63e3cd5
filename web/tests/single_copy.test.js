// One game at a time: a second tab shows a one-line notice and starts nothing until the game is free, then offers it; Game/Exit stops the game, frees it for another tab and offers to start again.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { liveIntervals, openGame, startBrowser, status, ticks, windowShown } from './lib/game.js';
import { clickOn, focused } from './lib/dom.js';
import { choose } from './lib/player.js';

let env;
before(async () => {
  env = await startBrowser();
});
after(() => env?.close());

// A tab of the same site that the game may refuse.
async function secondTab(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => !document.getElementById('Notice').hidden || !document.getElementById('Form1').hidden);
  return page;
}

const refused = (page) => page.evaluate(() => [document.getElementById('Form1').hidden, document.getElementById('Notice').textContent]);

test('a second tab is refused while one plays, and plays after a reload once the first is closed', async () => {
  const first = await openGame(env, { paused: false });
  const second = await secondTab(first.context, env.url);
  assert.deepEqual(await refused(second), [true, 'Brellwin is already running in another tab of this browser.']);
  assert.equal(await second.getByRole('status').filter({ hasText: 'already running' }).count(), 1);
  // No game was made there: the field was never given a size, let alone drawn.
  await second.waitForTimeout(300);
  assert.deepEqual(await second.evaluate(() => [document.getElementById('Field').width, document.getElementById('Field').height]), [300, 150]);
  await first.page.close();
  await second.reload();
  await windowShown(second);
  await second.waitForFunction(() => /T:120$/.test(document.getElementById('Score1').textContent));
  await first.context.close();
});

test('Game, Exit stops the game and frees it: the page says so, another tab plays, and Play again reloads', async () => {
  const first = await openGame(env);
  await ticks(first.page, 3);
  assert.equal(await liveIntervals(first.page), 1, 'the game\'s timer');
  await choose(first.page, 'Game1', 'Exit1');
  assert.equal(await first.page.locator('#Form1').isVisible(), false);
  assert.equal(await first.page.getByText('The game has ended.').isVisible(), true);
  assert.equal(await focused(first.page), 'PlayAgain', 'Enter plays again');
  assert.equal(await liveIntervals(first.page), 0, 'the timer has stopped: the tab wakes no more');
  const caption = await status(first.page);
  await ticks(first.page, 40);
  assert.equal(await status(first.page), caption);
  const second = await secondTab(first.context, env.url);
  assert.equal(await second.locator('#Form1').isVisible(), true, 'the lock was given up');
  // Play again: the first tab reloads, and is now the second copy.
  await Promise.all([first.page.waitForNavigation(), first.page.getByRole('button', { name: 'Play again' }).click()]);
  await first.page.waitForFunction(() => !document.getElementById('Notice').hidden || !document.getElementById('Form1').hidden);
  assert.deepEqual((await refused(first.page))[0], true);
  assert.deepEqual(first.problems, []);
  await first.context.close();
});

// Once the game is free, the refused tab says so and offers it: resolves
// when the offer is there, the Play button focused.
async function offered(page) {
  await page.waitForFunction(() => !document.getElementById('Free').hidden, null, { timeout: 5000 });
  return page.evaluate(() => [document.getElementById('Notice').textContent, document.activeElement.id]);
}

test('a refused tab waits for the game: once the tab that played it is closed, it offers to play, without a reload', async () => {
  const first = await openGame(env, { paused: false });
  const second = await secondTab(first.context, env.url);
  await second.evaluate(() => (globalThis.sameLoad = true));
  await second.waitForTimeout(200);
  assert.equal(await second.evaluate(() => document.getElementById('Free').hidden), true, 'nothing offered while the game plays elsewhere');
  await first.page.close();
  assert.deepEqual(await offered(second), ['Brellwin is free now: it can play in this tab.', 'PlayHere']);
  await clickOn(second, 'PlayHere');
  await windowShown(second);
  await second.waitForFunction(() => /T:120$/.test(document.getElementById('Score1').textContent));
  assert.deepEqual(await second.evaluate(() => [globalThis.sameLoad, document.getElementById('Notice').hidden]), [true, true]);
  await first.context.close();
});

test('Play again while another tab plays says the game runs there, and waits for it likewise', async () => {
  const first = await openGame(env, { paused: false });
  await choose(first.page, 'Game1', 'Exit1');
  const second = await secondTab(first.context, env.url);
  await Promise.all([first.page.waitForNavigation(), clickOn(first.page, 'PlayAgain')]);
  await first.page.waitForFunction(() => !document.getElementById('Notice').hidden);
  assert.deepEqual(await refused(first.page), [true, 'Brellwin is already running in another tab of this browser.']);
  // The second tab exits its game: the first is offered it, and plays.
  await choose(second, 'Game1', 'Exit1');
  await offered(first.page);
  await first.page.keyboard.press('Enter');
  await windowShown(first.page);
  assert.deepEqual(first.problems, []);
  await first.context.close();
});
