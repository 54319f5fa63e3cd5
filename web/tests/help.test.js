// The help page in the browser: Escape closes the tab the game opened, as on the desktop; a tab it cannot close says what does; the desktop's topics are its fragments.
import assert from 'node:assert/strict';
import { newSession, openGame, pageTests, tabClosed, test } from '../testkit/game.js';
import { choose } from '../testkit/player.js';

pageTests((env) => {
  test('Escape closes the help tab that Help, Index opened', async () => {
    const game = await openGame(env, { paused: false });
    const { page } = game;
    const help = await game.session.waitForPage(() => choose(page, 'Help1', 'Index1'));
    // The tab may be gone before the key press is acknowledged: what
    // counts is that it closes, and where it does not, how the press went.
    const pressed = await help.keyboard.press('Escape').then(
      () => 'the key pressed',
      (e) => `the key press failed: ${e.message}`,
    );
    await tabClosed(help).catch((e) => {
      throw new Error(`${e.message} (${pressed})`, { cause: e });
    });
  });

  test('a help tab the browser will not let it close says that Ctrl+W closes it', async () => {
    const session = await newSession(env);
    const help = await session.newPage();
    // Opened by hand, after another page in the same tab.
    await help.goto(`${env.url}help.html?first`);
    await help.goto(`${env.url}help.html`);
    await help.keyboard.press('Escape');
    await help.waitForFunction(() => document.getElementById('CannotClose') !== null, undefined, { what: 'the note' });
    const note = await help.evaluate(() => {
      const p = document.getElementById('CannotClose');
      return [p.textContent, p.getAttribute('role'), p.closest('main') !== null];
    });
    assert.deepEqual(note, ['The browser keeps this tab open: Ctrl+W closes it.', 'status', true]);
  });

  test('each topic the desktop links to is a fragment of the page: its heading, scrolled into view', async () => {
    const session = await newSession(env);
    const help = await session.newPage();
    for (const [topic, heading] of [
      ['HID_N0001', 'How to play'],
      ['HID_N0002', 'The menus'],
      ['HID_N0003', 'The window and the keyboard'],
    ]) {
      await help.goto(`${env.url}help.html#${topic}`);
      // The browser scrolls to a fragment once the page is laid out.
      await help.eventually(
        () => {
          const t = document.querySelector(':target');
          const { top, bottom } = t?.getBoundingClientRect() ?? {};
          // Scrolled to a whole pixel: the heading may begin a fraction above it.
          return [t?.tagName, t?.textContent, top > -1 && bottom <= innerHeight];
        },
        undefined,
        (target) => assert.deepEqual(target, ['H2', heading, true]),
        { what: `${topic}: its heading in view` },
      );
    }
  });
});
