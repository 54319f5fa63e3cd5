// The page loads only its own files: the exact Content-Security-Policy from the server, with what only a header can say, and no violation while it plays.
import assert from 'node:assert/strict';
import { openGame, pageTests, test, ticks } from '../testkit/game.js';
import { choose } from '../testkit/player.js';

const Policy =
  "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; connect-src 'self'; " +
  "worker-src 'self'; manifest-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'";

pageTests((env) => {
  test("the server sends the policy with frame-ancestors 'none' and nosniff, with every file, and no page may frame the game", async () => {
    for (const path of ['', 'index.html', 'help.html', 'main.js', 'brellwin.wasm', 'style.css', 'no-such-file']) {
      const response = await fetch(`${env.url}${path}`);
      assert.equal(response.headers.get('content-security-policy'), `${Policy}; frame-ancestors 'none'`, path);
      assert.equal(response.headers.get('x-content-type-options'), 'nosniff', path);
    }
    // The page framing itself, which its own policy would allow: the header
    // keeps the game out of the frame all the same.
    const game = await openGame(env, { entry: false });
    const framed = await game.page.evaluate(async (url) => {
      const frame = document.createElement('iframe');
      frame.src = url;
      // A frame the header refuses loads all the same, with nothing of the game in it.
      const loaded = new Promise((resolve) => frame.addEventListener('load', resolve, { once: true }));
      document.body.append(frame);
      await loaded;
      try {
        return Boolean(frame.contentDocument?.getElementById('Form1'));
      } catch {
        return false;
      }
    }, env.url);
    assert.equal(framed, false, 'the game shows in a frame');
  });

  test('playing, menus, dialog and help included, breaks no rule of the policy', async () => {
    const game = await openGame(env);
    const { page, session } = game;
    await ticks(page, 10);
    await choose(page, 'Help1', 'About1');
    await ticks(page, 5);
    await page.keyboard.press('Enter');
    const help = await session.waitForPage(() => choose(page, 'Help1', 'Index1'));
    // help.css reached the help: a column of 40em of 15 px type.
    assert.equal(await help.evaluate(() => getComputedStyle(document.body).maxWidth), '600px');
    assert.deepEqual(await game.problems(), []);
  });
});
