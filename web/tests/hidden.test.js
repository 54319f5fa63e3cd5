// A game nobody can see stands still: while the page is hidden no tick runs and nothing on it changes; shown again, the game goes on from where it stood, neither skipping nor making up ticks.
import assert from 'node:assert/strict';
import { liveIntervals, openGame, pageTests, runFor, status, test, ticks } from '../testkit/game.js';
import { play } from '../testkit/player.js';
import { expectTranscript } from '../testkit/transcript.js';

pageTests((env) => {
  test('hidden for 30 s the game runs no tick; shown again it goes on where it stood', { skip: env.cannot({ hidden: true }) }, async () => {
    const game = await openGame(env, { seed: 6 });
    const { page } = game;
    await play(page, 'mouse 120 90\ntick 40\n');
    const shown = await status(page);
    await page.hide();
    assert.equal(await liveIntervals(page), 0, 'no timer runs while hidden');
    await runFor(page, 30000);
    assert.equal(await status(page), shown, 'the status, the best score with it, as it was');
    await page.show();
    assert.equal(await liveIntervals(page), 1, 'the timer runs again');
    await ticks(page, 25);
    // The same game as one never hidden: 40 ticks, then 25.
    await expectTranscript(page, 'create\nmouse 120 90\ntick 65\n', 6);
    assert.deepEqual(await game.problems(), []);
  });

  test('hidden behind the About dialog and shown again, the game still goes on behind it', { skip: env.cannot({ hidden: true }) }, async () => {
    const game = await openGame(env, { seed: 7 });
    const { page } = game;
    await play(page, 'tick 10\nabout\ntick 10\n');
    await page.hide();
    await runFor(page, 5000);
    await page.show();
    await ticks(page, 10);
    assert.equal(await page.evaluate(() => document.getElementById('AboutBox').open), true);
    await play(page, 'ok\n');
    await expectTranscript(page, 'create\ntick 10\nabout\ntick 20\nok\n', 7);
  });
});
