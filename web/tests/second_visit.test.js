// A second visit: the copies the browser keeps of the site's files are checked with the server, which confirms them and sends no file again.
import assert from 'node:assert/strict';
import { eventually, kept, openGame, pageTests, site, test, windowShown } from '../testkit/game.js';
import { serve } from '../tools/serve.mjs';

pageTests((env) => {
  test(
    'the server sends each file once; at the next visit it confirms the copies the browser checks, and sends nothing',
    { skip: env.engine === 'webkit' && "webkit: WebKitWebDriver's sessions keep no HTTP cache, and ask for every file whole each time" },
    async () => {
      // Each answer of the server, as the path asked and the status sent.
      const answers = [];
      const server = await serve(site, {
        onRequest(req, res) {
          res.on('finish', () => answers.push(`${new URL(req.url, 'http://site').pathname} ${res.statusCode}`));
          return false;
        },
      });
      try {
        const { page } = await openGame(env, { entry: false, url: server.url });
        await kept(page);
        // The worker keeps every file from the server: those the page had
        // loaded already come confirmed, not whole again.
        const first = answers.slice();
        const whole = first.filter((answer) => answer.endsWith(' 200'));
        assert.deepEqual(whole, [...new Set(whole)], `a file sent whole twice: ${first}`);
        assert.ok(first.includes('/page.js 304') && first.includes('/brellwin.wasm 304'), `${first}`);
        // The next visit is the worker's, which checks its own two files.
        await page.reload();
        await windowShown(page);
        await eventually(
          () => answers.slice(first.length).sort(),
          (since) => assert.deepEqual(since, ['/files.js 304', '/sw.js 304']),
          { what: "the worker's files checked and confirmed" },
        );
      } finally {
        await server.close();
      }
    },
  );
});
