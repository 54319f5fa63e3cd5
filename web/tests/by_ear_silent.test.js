// Playing by ear with no sound server to play into: N turns the sound on, and the page, finding that nothing plays it, says so in the live region, turns it off again and closes its audio; the game plays on, with no error to dismiss, and the next N tries again.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { openGame, pageTests, runFor, test, ticks } from '../testkit/game.js';
import { expectTranscript } from '../testkit/transcript.js';
import { design } from '../testkit/design.js';
import { hearing } from './sound/hearing.js';
import { soundKey } from './sound/keys.js';

// The browsers launched after this find no server: the one named is a
// socket that is not there, the runtime folder where PipeWire's would be
// holds none, and none is started for them.
const nowhere = mkdtempSync(join(tmpdir(), 'brellwin-silent-'));
writeFileSync(join(nowhere, 'client.conf'), 'autospawn = no\n');
Object.assign(process.env, { PULSE_SERVER: `unix:${join(nowhere, 'none')}`, PULSE_CLIENTCONFIG: join(nowhere, 'client.conf'), XDG_RUNTIME_DIR: nowhere });
process.on('exit', () => rmSync(nowhere, { recursive: true, force: true }));

// The error box's message, or null while none is shown.
const errorShown = (page) => page.evaluate(() => (document.getElementById('ErrorBox').open ? document.getElementById('ErrorText').textContent : null));

const words = (page) => page.evaluate(() => document.getElementById('SoundWords').textContent);

// The page's wait for its audio to start, in ms, and in ticks.
const Wait = 3000;
const Bound = Wait / design.tickInterval;

const unseen = (env) =>
  env.engine === 'webkit' && 'WebKitGTK plays into a sink of no sound when no server answers, running as if heard, and tells the page nothing of it';

pageTests((env) => {
  test(
    'with no sound server, N is answered "Sound is not available", each time it is pressed; no audio runs, no error is shown, the game goes on',
    { skip: unseen(env) },
    async () => {
      const game = await openGame(env, { seed: 9 });
      const { page } = game;
      // Every answer the live region is given, in turn, repeats and all.
      await page.evaluate(() => {
        const words = document.getElementById('SoundWords');
        globalThis.saidByEar = [];
        new MutationObserver(() => globalThis.saidByEar.push(words.textContent)).observe(words, { childList: true, characterData: true, subtree: true });
        document.getElementById('Field').focus();
      });
      const said = [];
      for (let round = 1; round <= 2; round++) {
        await page.keyboard.press(soundKey('sound'));
        await ticks(page, Bound);
        said.push('Sound on', 'Sound is not available');
        await page.eventually(
          () => globalThis.saidByEar,
          undefined,
          (now) => assert.deepEqual(now, said),
          { what: `N pressed ${round === 1 ? 'once' : 'again'}, the answers` },
        );
        const now = await hearing(page);
        assert.equal(now.context, null, `press ${round}: no audio context is left`);
        assert.equal(now.on, false, `press ${round}: the sound is off again`);
        assert.equal(await errorShown(page), null, `press ${round}: no error box`);
      }
      await ticks(page, 10);
      // Every tick played, as in a game with no key pressed.
      await expectTranscript(page, `create\ntick ${2 * Bound + 10}\n`, 9);
      assert.deepEqual(await game.problems(), []);
    },
  );

  test(
    'hidden before its audio starts, the page waits to be shown; shown again, its audio is given the whole wait anew',
    { skip: unseen(env) || env.cannot({ hidden: true }) },
    async () => {
      const game = await openGame(env, { seed: 10 });
      const { page } = game;
      await page.evaluate(() => document.getElementById('Field').focus());
      await page.keyboard.press(soundKey('sound'));
      await runFor(page, Wait - 1000);
      await page.hide();
      await runFor(page, 3 * Wait);
      assert.equal(await words(page), 'Sound on', 'hidden, nothing more is said');
      assert.equal((await hearing(page)).on, true, 'hidden, the sound stays on');
      await page.show();
      await runFor(page, Wait - 1000);
      assert.equal(await words(page), 'Sound on', 'shown again, the wait starts over');
      await runFor(page, 1000);
      await page.eventually(
        () => document.getElementById('SoundWords').textContent,
        undefined,
        (text) => assert.equal(text, 'Sound is not available'),
        { what: 'the wait over' },
      );
      assert.equal((await hearing(page)).context, null);
      assert.equal(await errorShown(page), null);
      assert.deepEqual(await game.problems(), []);
    },
  );
});
