// The help page in the browser: Escape closes the tab the game opened, as on the desktop; a tab it cannot close says what does; the desktop's topics are its fragments.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { newTab, openGame, startBrowser, tabClosed } from './lib/game.js';
import { choose } from './lib/player.js';

let env;
before(async () => {
  env = await startBrowser();
});
after(() => env?.close());

test('Escape closes the help tab that Help, Index opened', async () => {
  const { page, context } = await openGame(env, { paused: false });
  const help = await newTab(context, () => choose(page, 'Help1', 'Index1'));
  // The tab may be gone before the key press is acknowledged.
  await Promise.allSettled([help.keyboard.press('Escape')]);
  await tabClosed(help);
  await context.close();
});

test('a help tab the browser will not let it close says that Ctrl+W closes it', async () => {
  const context = await env.browser.newContext();
  const help = await context.newPage();
  // Opened by hand, after another page in the same tab.
  await help.goto(`${env.url}help.html?first`);
  await help.goto(`${env.url}help.html`);
  await help.keyboard.press('Escape');
  await help.waitForFunction(() => document.getElementById('CannotClose') !== null, null, { timeout: 3000 });
  const note = await help.evaluate(() => {
    const p = document.getElementById('CannotClose');
    return [p.textContent, p.getAttribute('role'), p.closest('main') !== null];
  });
  assert.deepEqual(note, ['The browser keeps this tab open: Ctrl+W closes it.', 'status', true]);
  await context.close();
});

test('each topic the desktop links to is a fragment of the page: its heading, scrolled into view', async () => {
  const context = await env.browser.newContext();
  const help = await context.newPage();
  for (const [topic, heading] of [['HID_N0001', 'How to play'], ['HID_N0002', 'The menus'], ['HID_N0003', 'The window and the keyboard']]) {
    await help.goto(`${env.url}help.html#${topic}`);
    const target = await help.evaluate(() => {
      const t = document.querySelector(':target');
      const { top, bottom } = t?.getBoundingClientRect() ?? {};
      return [t?.tagName, t?.textContent, top >= 0 && bottom <= innerHeight];
    });
    assert.deepEqual(target, ['H2', heading, true], topic);
  }
  await context.close();
});
