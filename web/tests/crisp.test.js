// At any devicePixelRatio the field stays crisp: one canvas pixel per device pixel, a sheep a sharp square of 4 by 4 CSS pixels, no colour but the game's.
import assert from 'node:assert/strict';
import { design } from '../testkit/design.js';
import { openGame, pageTests, readField, test, ticks } from '../testkit/game.js';
import { colourCounts, squares } from '../testkit/pixels.js';
import { play } from '../testkit/player.js';
import { transcript } from '../testkit/replay.mjs';
import { expectTranscript, rebuild } from '../testkit/transcript.js';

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

  test(
    "at a ratio such as 1.25, where the canvas is a fraction of a pixel wider and higher than the field, every device pixel shows the game's pixel under its centre, up to the last row and column",
    { skip: env.cannot({ ratio: 1.25 }) },
    async () => {
      const ratio = 1.25;
      const played = 'create\ntick 30\n';
      const game = await openGame(env, { seed: 4, ratio });
      await play(game.page, played);
      const field = await readField(game.page);
      // 562.5 by 437.5 device pixels, rounded up: the centre of the last column
      // and of the last row lies on the field's edge, and they show its last pixels.
      assert.deepEqual([field.width, field.height], [Math.round(W * ratio), Math.round(H * ratio)]);
      const expected = rebuild(transcript(played, 4));
      const under = (d, size) => Math.min(Math.floor((d + 0.5) / ratio), size - 1);
      const wrong = [];
      for (let y = 0; y < field.height; y++) {
        for (let x = 0; x < field.width; x++) {
          const want = expected.at(under(x, expected.width), under(y, expected.height));
          if (field.at(x, y) !== want) wrong.push(`(${x},${y}) ${field.at(x, y).toString(16)} not ${want.toString(16)}`);
        }
      }
      assert.equal(wrong.length, 0, `${wrong.length} device pixels differ: ${wrong.slice(0, 5).join(', ')}`);
    },
  );
});
