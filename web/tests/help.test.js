// The help page in the browser: Escape closes the tab the game opened, as on the desktop; a tab it cannot close says what does; its contents lists every topic, and the desktop's topics are its fragments.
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

  test('the contents lists every topic of the page, in its order, and each is a fragment of the page: its heading, scrolled into view', async () => {
    const session = await newSession(env);
    const help = await session.newPage();
    await help.goto(`${env.url}help.html`);
    const [lines, topics] = await help.evaluate(() => {
      const contents = [...document.querySelectorAll('h2')].find((h) => h.textContent === 'Contents').nextElementSibling;
      return [
        [...contents.querySelectorAll('a')].map((a) => [a.getAttribute('href'), a.textContent]),
        [...document.querySelectorAll('main h2[id]')].map((h) => [`#${h.id}`, h.textContent]),
      ];
    });
    assert.deepEqual(lines, topics);
    assert.deepEqual(lines[0], ['#HID_N0001', 'How to play']);
    for (const [fragment, heading] of lines) {
      await help.goto(`${env.url}help.html${fragment}`);
      // The browser scrolls to a fragment once the page is laid out; to a
      // whole pixel, so that the heading may begin a fraction above it.
      await help.eventually(
        () => {
          const t = document.querySelector(':target');
          const r = t?.getBoundingClientRect();
          return [t?.tagName, t?.textContent, r !== undefined && r.top > -1 && r.bottom <= innerHeight];
        },
        undefined,
        (seen) => assert.deepEqual(seen, ['H2', heading, true]),
        { what: `the topic ${fragment} in view` },
      );
    }
  });

  // What a search engine's phone check reads: no text too small to read and
  // no page wider than the screen.
  const phone = { width: 360, height: 640, mobile: true };
  test('on a phone the help fits the screen, and all its words are at least 12 px', { skip: env.cannot(phone) }, async () => {
    const session = await newSession(env, phone);
    const help = await session.newPage();
    await help.goto(`${env.url}help.html`);
    const seen = await help.evaluate(() => {
      const sizes = new Set();
      const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode())
        if (node.textContent.trim() !== '') sizes.add(parseFloat(getComputedStyle(node.parentElement).fontSize));
      return { least: Math.min(...sizes), wider: document.documentElement.scrollWidth > innerWidth, width: innerWidth };
    });
    assert.ok(seen.least >= 12, `the smallest words are ${seen.least} px`);
    assert.deepEqual([seen.wider, seen.width], [false, 360]);
  });
});
