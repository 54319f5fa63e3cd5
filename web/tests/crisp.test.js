// At any devicePixelRatio the field stays crisp: one canvas pixel per device pixel, a sheep a sharp square of 4 by 4 CSS pixels, no colour but the game's.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openGame, readField, startBrowser, ticks } from './lib/game.js';
import { colourCounts, squares } from './lib/pixels.js';
import { play } from './lib/player.js';
import { expectTranscript, rebuild, replay } from './lib/replay.js';

let env;
before(async () => {
  env = await startBrowser();
});
after(() => env?.close());

// Places that are whole device pixels at a ratio of 1.5 too (the field
// stands at 175, 27 on the page), so that the pointer lands where it is put.
const script = 'create\nmouse 149 119\ntick 25\nmouse 301 201\ntick 25\n';

test('at deviceScaleFactor 2 a sheep is 8 by 8 device pixels and the field is the transcript\'s, pixel for pixel', async () => {
  const { page, context } = await openGame(env, { seed: 6, deviceScaleFactor: 2 });
  await play(page, 'create\ntick\n');
  const field = await readField(page);
  assert.deepEqual([field.cssWidth, field.cssHeight, field.width, field.height], [450, 350, 900, 700]);
  assert.equal(squares(field, 8).length, 30);
  assert.deepEqual(Object.keys(colourCounts(field)).sort(), ['008000', '00ffff', 'ffffff']);
  await context.close();
});

test('at ratios 2 and 1.5 every device pixel shows one pixel of the game\'s picture, with no colour in between', async () => {
  for (const ratio of [2, 1.5]) {
    const { page, context } = await openGame(env, { seed: 8, deviceScaleFactor: ratio });
    await play(page, script);
    const field = await readField(page);
    assert.deepEqual([field.width, field.height], [Math.round(450 * ratio), Math.round(350 * ratio)]);
    assert.deepEqual(Object.keys(colourCounts(field)).filter((c) => !['008000', '00ffff', 'ffffff', '0000ff'].includes(c)), []);
    // Read back at one pixel per CSS pixel, it is the desktop's picture.
    await expectTranscript(page, script, 8, { ratio });
    await context.close();
  }
});

test('when the ratio changes during a game (a zoom, another screen), the canvas follows and stays the game\'s picture', async () => {
  const { page, context } = await openGame(env, { seed: 8 });
  await play(page, 'create\nmouse 149 119\ntick 25\n');
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setDeviceMetricsOverride', { width: 800, height: 600, deviceScaleFactor: 2, mobile: false });
  assert.equal(await page.evaluate(() => devicePixelRatio), 2);
  // 25 more ticks (the last 20 ms of the first part count towards the first).
  await ticks(page, 25);
  const field = await readField(page);
  assert.deepEqual([field.width, field.height], [900, 700]);
  await expectTranscript(page, 'create\nmouse 149 119\ntick 50\n', 8, { ratio: 2 });
  await context.close();
});

test('at a ratio such as 1.25, where the canvas is a fraction of a pixel wider and higher than the field, every device pixel shows the game\'s pixel under its centre, up to the last row and column', async () => {
  const ratio = 1.25;
  const played = 'create\ntick 30\n';
  const { page, context } = await openGame(env, { seed: 4, deviceScaleFactor: ratio });
  await play(page, played);
  const field = await readField(page);
  // 562.5 by 437.5 device pixels, rounded up: the centre of the last column
  // and of the last row lies on the field's edge, and they show its last pixels.
  assert.deepEqual([field.width, field.height], [563, 438]);
  const expected = rebuild(replay(played, 4));
  const under = (d, size) => Math.min(Math.floor((d + 0.5) / ratio), size - 1);
  const wrong = [];
  for (let y = 0; y < field.height; y++) {
    for (let x = 0; x < field.width; x++) {
      const want = expected.at(under(x, expected.width), under(y, expected.height));
      if (field.at(x, y) !== want) wrong.push(`(${x},${y}) ${field.at(x, y).toString(16)} not ${want.toString(16)}`);
    }
  }
  assert.equal(wrong.length, 0, `${wrong.length} device pixels differ: ${wrong.slice(0, 5).join(', ')}`);
  await context.close();
});
