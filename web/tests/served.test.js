// The site served as a site is served: each engine takes the page's files compressed from the players' server, and the page describes itself.
import assert from 'node:assert/strict';
import { openGame, pageTests, test, windowShown } from '../testkit/game.js';

pageTests((env) => {
  test("the browser takes the page's files compressed from the players' server and plays; the page has a description", async () => {
    // The page at its own address, as a player opens it.
    const game = await openGame(env, { entry: false });
    const { page } = game;
    await windowShown(page);
    const sent = await page.evaluate(() =>
      performance
        .getEntriesByType('resource')
        .concat(performance.getEntriesByType('navigation'))
        .filter((e) => /\/(brellwin\.wasm|page\.js|style\.css)?$/.test(new URL(e.name).pathname))
        .map((e) => [new URL(e.name).pathname, e.encodedBodySize, e.decodedBodySize]),
    );
    assert.ok(sent.length >= 4, `the page, its wasm, its scripts and its style: ${JSON.stringify(sent)}`);
    for (const [path, encoded, whole] of sent) assert.ok(encoded > 0 && encoded < whole, `${path}: ${encoded} bytes sent for ${whole}`);
    const description = await page.evaluate(() => document.querySelector('meta[name="description"]')?.content ?? '');
    assert.match(description, /^Brellwin: herd a flock of sheep/);
    await game.close();
  });
});
