// One game at a time: a second tab shows a one-line notice and starts nothing until the game is free, then offers it; Game/Exit stops the game, frees it for another tab and offers to start again.
import assert from 'node:assert/strict';
import { expectFocus } from '../testkit/dom.js';
import { isVisible, liveIntervals, openGame, pageTests, status, test, textOf, ticks, windowShown } from '../testkit/game.js';
import { choose } from '../testkit/player.js';

// A tab of the same site that the game may refuse.
async function secondTab(session, url) {
  const page = await session.newPage();
  await page.goto(url);
  await page.waitForFunction(() => !document.getElementById('Notice').hidden || !document.getElementById('Form1').hidden);
  return page;
}

// Once the game is free, the refused tab says so and offers it: resolves
// when the offer is there, the Play button focused.
async function offered(page) {
  await page.waitForFunction(() => !document.getElementById('Free').hidden, undefined, { what: 'the offer to play' });
  return page.evaluate(() => [document.getElementById('Notice').textContent, document.activeElement.id]);
}

// The refused tab's window is built behind its notice, with the game loaded:
// had the page gone on to start the game, or to offer it, it would have by now.
const built = (page) => page.waitForFunction(() => document.getElementById('New1') !== null, undefined, { what: 'the window built' });

const refused = (page) => page.evaluate(() => [document.getElementById('Form1').hidden, document.getElementById('Notice').textContent]);

pageTests((env) => {
  test('a second tab is refused while one plays, and plays after a reload once the first is closed', async () => {
    const first = await openGame(env, { paused: false });
    const second = await secondTab(first.session, env.url);
    assert.deepEqual(await refused(second), [true, 'Brellwin is already running in another tab of this browser.']);
    assert.equal(await second.evaluate(() => document.getElementById('Notice').getAttribute('role')), 'status');
    // No game was made there: the field was never given a size, let alone drawn.
    await built(second);
    assert.deepEqual(await second.evaluate(() => [document.getElementById('Field').width, document.getElementById('Field').height]), [300, 150]);
    await first.page.close();
    await second.reload();
    await windowShown(second);
    await second.waitForFunction(() => /T:120$/.test(document.getElementById('Score1').textContent));
  });

  test('Game, Exit stops the game and frees it: the page says so, another tab plays, and Play again reloads', async () => {
    const first = await openGame(env);
    const { page } = first;
    await ticks(page, 3);
    assert.equal(await liveIntervals(page), 1, "the game's timer");
    await choose(page, 'Game1', 'Exit1');
    assert.equal(await isVisible(page, '#Form1'), false);
    assert.equal(await textOf(page, '#Ended p'), 'The game has ended.');
    assert.equal(await isVisible(page, '#Ended'), true);
    await expectFocus(page, 'PlayAgain', 'Enter plays again');
    assert.equal(await liveIntervals(page), 0, 'the timer has stopped: the tab wakes no more');
    const caption = await status(page);
    await ticks(page, 40);
    assert.equal(await status(page), caption);
    const second = await secondTab(first.session, env.url);
    assert.equal(await isVisible(second, '#Form1'), true, 'the lock was given up');
    const problems = await page.problems();
    // Play again: the first tab reloads, and is now the second copy.
    await page.bringToFront();
    await page.click('#PlayAgain');
    await page.waitForFunction(
      () => document.readyState === 'complete' && (!document.getElementById('Notice').hidden || !document.getElementById('Form1').hidden),
    );
    assert.equal((await refused(page))[0], true);
    assert.deepEqual(problems, []);
  });

  test('a refused tab waits for the game: once the tab that played it is closed, it offers to play, without a reload', async () => {
    const first = await openGame(env, { paused: false });
    const second = await secondTab(first.session, env.url);
    await second.evaluate(() => (globalThis.sameLoad = true));
    await built(second);
    assert.equal(await second.evaluate(() => document.getElementById('Free').hidden), true, 'nothing offered while the game plays elsewhere');
    await first.page.close();
    assert.deepEqual(await offered(second), ['Brellwin is free now: it can play in this tab.', 'PlayHere']);
    await second.click('#PlayHere');
    await windowShown(second);
    await second.waitForFunction(() => /T:120$/.test(document.getElementById('Score1').textContent));
    assert.deepEqual(await second.evaluate(() => [globalThis.sameLoad, document.getElementById('Notice').hidden]), [true, true]);
  });

  test('Play again while another tab plays says the game runs there, and waits for it likewise', async () => {
    const first = await openGame(env, { paused: false });
    const { page } = first;
    await choose(page, 'Game1', 'Exit1');
    const second = await secondTab(first.session, env.url);
    await page.bringToFront();
    await page.click('#PlayAgain');
    await page.waitForFunction(() => document.readyState === 'complete' && !document.getElementById('Notice').hidden);
    assert.deepEqual(await refused(page), [true, 'Brellwin is already running in another tab of this browser.']);
    // The second tab exits its game: the first is offered it, and plays.
    await second.bringToFront();
    await choose(second, 'Game1', 'Exit1');
    await page.bringToFront();
    await offered(page);
    await page.keyboard.press('Enter');
    await windowShown(page);
    assert.deepEqual(await page.problems(), []);
  });
});
