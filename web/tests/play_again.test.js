// A tab that only offers to play holds nothing: Play again in the tab that exited plays, and the tab that offered takes its offer back and waits again.
import assert from 'node:assert/strict';
import { openGame, pageTests, test, windowShown } from '../testkit/game.js';
import { choose } from '../testkit/player.js';

const notice = (page) =>
  page.evaluate(() => [
    document.getElementById('Notice').hidden ? null : document.getElementById('Notice').textContent,
    !document.getElementById('Free').hidden,
    !document.getElementById('Form1').hidden,
  ]);

const offered = (page) => page.waitForFunction(() => !document.getElementById('Free').hidden, undefined, { what: 'the offer to play' });

pageTests((env) => {
  test('with another tab offering to play, Play again after Exit plays; the other takes its offer back and waits its turn', async () => {
    const first = await openGame(env, { paused: false });
    const { page } = first;
    const second = await first.session.newPage();
    await second.goto(env.url);
    await second.waitForFunction(() => !document.getElementById('Notice').hidden);
    await page.bringToFront();
    await choose(page, 'Game1', 'Exit1');
    await offered(second);
    // Play again: the first tab plays, though the second offers to.
    await page.click('#PlayAgain');
    await page.waitForFunction(
      () => document.readyState === 'complete' && (!document.getElementById('Notice').hidden || !document.getElementById('Form1').hidden),
    );
    assert.deepEqual(await notice(page), [null, false, true], 'the first tab plays');
    await page.waitForFunction(() => /T:\d+$/.test(document.getElementById('Score1').textContent));
    // The second tab takes its offer back, and waits again.
    await second.waitForFunction(() => document.getElementById('Free').hidden, undefined, { what: 'the offer taken back' });
    assert.deepEqual(await notice(second), ['Brellwin is already running in another tab of this browser.', false, false]);
    // Once the first exits, the second is offered the game again, and plays it.
    await page.bringToFront();
    await choose(page, 'Game1', 'Exit1');
    await second.bringToFront();
    await offered(second);
    assert.deepEqual(await notice(second), ['Brellwin is free now: it can play in this tab.', true, false]);
    await second.click('#PlayHere');
    await windowShown(second);
    assert.deepEqual(await notice(second), [null, false, true]);
    assert.deepEqual([...(await page.problems()), ...(await second.problems())], []);
  });
});
