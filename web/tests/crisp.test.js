// At any devicePixelRatio the field stays crisp: one canvas pixel per device pixel, every sheep the same sharp square of device pixels wherever it stands, no colour but the game's.
import assert from 'node:assert/strict';
import { design } from '../testkit/design.js';
import { openGame, pageTests, readField, test, ticks } from '../testkit/game.js';
import { colourCounts, squares } from '../testkit/pixels.js';
import { play } from '../testkit/player.js';
import { expectTranscript } from '../testkit/transcript.js';

// Places that are whole device pixels at a ratio of 1.5 too (the field
// stands at whole device pixels there), so that the pointer lands where it is put.
const script = 'create\nmouse 149 119\ntick 25\nmouse 301 201\ntick 25\n';

const gameColours = ['008000', '00ffff', 'ffffff', '0000ff'];
const { clientWidth: W, clientHeight: H } = design;

pageTests((env) => {
  test("at a ratio of 2 a sheep is 8 by 8 device pixels and the field is the transcript's, pixel for pixel", async () => {
    const game = await openGame(env, { seed: 6, ratio: 2 });
    await play(game.page, 'create\ntick\n');
    const field = await readField(game.page);
    assert.deepEqual([field.cssWidth, field.cssHeight, field.width, field.height], [W, H, 2 * W, 2 * H]);
    assert.equal(squares(field, 8).length, 30);
    assert.deepEqual(Object.keys(colourCounts(field)).sort(), ['008000', '00ffff', 'ffffff']);
    await expectTranscript(game.page, 'create\ntick\n', 6, { ratio: 2 });
  });

  for (const ratio of [2, 1.5]) {
    test(
      `at a ratio of ${ratio} every device pixel shows one pixel of the game's picture, with no colour in between`,
      { skip: env.cannot({ ratio }) },
      async () => {
        const game = await openGame(env, { seed: 8, ratio });
        await play(game.page, script);
        const field = await readField(game.page);
        assert.deepEqual([field.width, field.height], [Math.round(W * ratio), Math.round(H * ratio)]);
        assert.deepEqual(
          Object.keys(colourCounts(field)).filter((c) => !gameColours.includes(c)),
          [],
        );
        // Read back at one pixel per CSS pixel, it is the desktop's picture.
        await expectTranscript(game.page, script, 8, { ratio });
      },
    );
  }

  test(
    "when the ratio changes during a game (a zoom, another screen), the canvas follows and stays the game's picture",
    { skip: env.cannot({ ratioChange: true }) },
    async () => {
      const game = await openGame(env, { seed: 8 });
      const { page } = game;
      await play(page, 'create\nmouse 149 119\ntick 25\n');
      await page.setViewport(800, 600, 2);
      await page.waitForFunction(() => devicePixelRatio === 2);
      // 25 more ticks (the last 20 ms of the first part count towards the first).
      await ticks(page, 25);
      const field = await readField(page);
      assert.deepEqual([field.width, field.height], [2 * W, 2 * H]);
      await expectTranscript(page, 'create\nmouse 149 119\ntick 50\n', 8, { ratio: 2 });
    },
  );

  // At 1.5, or at 2 where the engine has whole ratios only.
  const resizeRatio = env.cannot({ ratio: 1.5 }) ? 2 : 1.5;
  test(`at a ratio of ${resizeRatio} the field stays the game's picture through the grip's resizes, larger and smaller`, async () => {
    const resized = 'create\ntick 8\nclient 320 260\ntick 8\nclient 500 410\ntick 8\n';
    const game = await openGame(env, { seed: 9, ratio: resizeRatio });
    await play(game.page, resized);
    await expectTranscript(game.page, resized, 9, { ratio: resizeRatio });
  });

  // A sheep is 4 CSS pixels: at these ratios, 3, 5 and 7 device pixels,
  // wherever it stands; the centre point 1, 1 and 2.
  for (const [ratio, side] of [
    [0.8, 3],
    [1.25, 5],
    [1.75, 7],
  ]) {
    test(
      `at a ratio of ${ratio} every sheep is a square of ${side} by ${side} device pixels, and the field is the transcript's at that ratio`,
      { skip: env.cannot({ ratio }) },
      async () => {
        const played = 'create\ntick\nmouse 225 175\ntick 30\n';
        const game = await openGame(env, { seed: 6, ratio });
        await play(game.page, played);
        const field = await readField(game.page);
        assert.deepEqual([field.width, field.height], [Math.round(W * ratio), Math.round(H * ratio)]);
        const sheep = squares(field, side);
        assert.equal(sheep.length, 30, `the flock as squares of ${side}: ${sheep.length}`);
        await expectTranscript(game.page, played, 6, { ratio });
      },
    );
  }
});
