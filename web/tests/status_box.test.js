// The status keeps one box whatever its caption, so that a new caption moves nothing round it, and the box follows the text's size when the fonts change after the page has loaded: its text always lies whole in it.
import assert from 'node:assert/strict';
import { eventually, openGame, pageTests, status, test, ticks } from '../testkit/game.js';

// The status's box and that of its text, in CSS pixels of the page.
function boxes(page) {
  return page.evaluate(() => {
    const score = document.getElementById('Score1');
    const range = document.createRange();
    range.selectNodeContents(score);
    const [s, t] = [score.getBoundingClientRect(), range.getBoundingClientRect()];
    return { box: [s.left, s.top, s.width, s.height], text: [t.left, t.top, t.right, t.bottom], right: s.right, bottom: s.bottom };
  });
}

function textInside({ box: [left, top], text, right, bottom }) {
  const [l, t, r, b] = text;
  assert.ok(l >= left - 0.5 && t >= top - 0.5 && r <= right + 0.5 && b <= bottom + 0.5, `the text at ${text} in the box ${[left, top, right, bottom]}`);
}

pageTests((env) => {
  test('the status keeps its place and size as its caption changes, its text whole in it', async () => {
    const { page } = await openGame(env, { seed: 4 });
    const first = await boxes(page);
    const captions = new Set([await status(page)]);
    // Every caption the first seconds of a game show: the score and the
    // seconds change, the widths of their digits with them.
    for (let i = 0; i < 50; i++) {
      await ticks(page, 1);
      captions.add(await status(page));
      const now = await boxes(page);
      assert.deepEqual(now.box, first.box, `with the caption ${await status(page)}`);
      textInside(now);
    }
    assert.ok(captions.size > 3, `the caption changed: ${[...captions]}`);
  });

  test('with the text alone made twice as large after the page loaded, the status grows with it and its text stays whole', async () => {
    const { page } = await openGame(env, { seed: 4 });
    const before = await boxes(page);
    // As a browser's text zoom does it: every font twice its size.
    await page.evaluate(() => {
      const elements = [...document.querySelectorAll('*')];
      const fonts = elements.map((e) => parseFloat(getComputedStyle(e).fontSize));
      elements.forEach((e, i) => e.style.setProperty('font-size', `${fonts[i] * 2}px`));
    });
    // The status's width follows once the browser has laid the new fonts out.
    await eventually(
      () => boxes(page),
      (now) => {
        assert.ok(now.box[2] > before.box[2] * 1.8 && now.box[3] > before.box[3] * 1.3, `the status's box ${now.box}, against ${before.box} before`);
        textInside(now);
      },
      { what: 'the status grown with its text' },
    );
    // And so it stays as the captions change.
    await ticks(page, 10);
    textInside(await boxes(page));
  });
});
