// The page loads only its own files: the exact Content-Security-Policy, no inline script or style, and no violation while it plays.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { openGame, site, startBrowser, ticks } from './lib/game.js';
import { choose } from './lib/player.js';

const Policy =
  "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; connect-src 'self'; " +
  "worker-src 'self'; manifest-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'";

let env;
before(async () => {
  env = await startBrowser();
});
after(() => env?.close());

test('the page and the help carry the policy, and their HTML holds no inline script, style or handler', async () => {
  for (const name of ['index.html', 'help.html']) {
    const html = await readFile(join(site, name), 'utf8');
    const policies = [...html.matchAll(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/g)].map((m) => m[1]);
    assert.deepEqual(policies, [Policy], name);
    assert.doesNotMatch(html, /\sstyle=/i, `${name}: a style attribute`);
    assert.doesNotMatch(html, /<style/i, `${name}: a style element`);
    assert.doesNotMatch(html, /\son[a-z]+=/i, `${name}: an inline handler`);
    for (const m of html.matchAll(/<script([^>]*)>([\s\S]*?)<\/script>/gi)) {
      assert.match(m[1], /\ssrc="[^":]+"/, `${name}: a script from a file of the site`);
      assert.equal(m[2].trim(), '', `${name}: an inline script`);
    }
  }
});

test('playing, menus, dialog and help included, breaks no rule of the policy', async () => {
  const game = await openGame(env);
  const { page, context } = game;
  await ticks(page, 10);
  await choose(page, 'Help1', 'About1');
  await ticks(page, 5);
  await page.keyboard.press('Enter');
  const [help] = await Promise.all([context.waitForEvent('page'), choose(page, 'Help1', 'Index1')]);
  const helpProblems = [];
  help.on('console', (m) => m.type() === 'error' && helpProblems.push(m.text()));
  await help.waitForLoadState();
  // help.css reached the help: a column of 40em of 15 px type.
  assert.equal(await help.evaluate(() => getComputedStyle(document.body).maxWidth), '600px');
  assert.deepEqual([...game.problems, ...helpProblems], []);
  await context.close();
});
