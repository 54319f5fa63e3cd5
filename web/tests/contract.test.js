// The page is the game's window: played through the same events as a replay script, its field shows exactly the picture that the transcript's fills and pixels make, and its status and dialog the texts.
import assert from 'node:assert/strict';
import { openGame, pageTests, test } from '../testkit/game.js';
import { play } from '../testkit/player.js';
import { expectTranscript } from '../testkit/transcript.js';

pageTests((env) => {
  async function checkAgainstTranscript(script, seed, options = {}) {
    const game = await openGame(env, { seed, ...options });
    await play(game.page, script, options);
    await expectTranscript(game.page, script, seed);
    assert.deepEqual(await game.problems(), []);
  }

  test('a game herded by the mouse shows what the transcript shows', async () => {
    await checkAgainstTranscript('create\nmouse 100 100\ntick 30\nmouse 230 180\ntick 25\nmouse 300 120\ntick 40\n', 7);
  });

  // Within the page's viewport, which is all a driver's pointer reaches.
  test("a drag past the field's edge goes on herding from outside it, negative places included", async () => {
    await checkAgainstTranscript(
      `create
mouse 40 170
tick 10
mouse -60 170
tick 30
mouse 200 -15
tick 30
mouse 520 400
tick 20
`,
      11,
    );
  });

  test('a finger herds as the mouse does, past the edge too', { skip: env.cannot({ touch: true }) }, async () => {
    const script = `create
mouse 60 60
tick 15
mouse 380 290
tick 20
mouse 470 -10
tick 20
`;
    await checkAgainstTranscript(script, 12, { touch: true });
  });

  test('the options, the size grip, About and its OK give what they give on the desktop', async () => {
    await checkAgainstTranscript(
      `create
mouse 120 90
tick 12
sheep 100
tick 8
speed 15
tick 10
client 320 260
tick 10
client 150 120
tick 6
client 500 410
tick 6
about
tick 15
ok
time 1159
new
tick 9
sheep 20
tick 5
`,
      3,
    );
  });

  test('a game runs out behind About: the open dialog reports the score, and OK starts the next game', async () => {
    await checkAgainstTranscript(
      `create
time 1159
new
mouse 225 175
tick 1150
about
tick 20
ok
tick 3
`,
      5,
    );
  });
});
