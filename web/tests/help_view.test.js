// What the help page says in answer to a key is said where the player looks: in view, on top, wherever the page is scrolled.
import assert from 'node:assert/strict';
import { newSession, pageTests, test } from '../testkit/game.js';

pageTests((env) => {
  test('opened at a topic far down and given Escape, a help tab the browser keeps open says so in view', async () => {
    const session = await newSession(env, { width: 800, height: 400 });
    const help = await session.newPage();
    // Opened by hand, after another page in the same tab: the browser keeps it.
    await help.goto(`${env.url}help.html?first`);
    await help.goto(`${env.url}help.html#HID_N0003`);
    await help.waitForFunction(() => scrollY > 0, undefined, { what: 'the page scrolled to its topic' });
    await help.keyboard.press('Escape');
    await help.waitForFunction(() => document.getElementById('CannotClose') !== null, undefined, { what: 'the note' });
    const seen = await help.evaluate(() => {
      const note = document.getElementById('CannotClose');
      const r = note.getBoundingClientRect();
      const inView = r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth && r.height > 0;
      const onTop = note.contains(document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2));
      return [note.textContent, inView, onTop, scrollY > 0];
    });
    assert.deepEqual(seen, ['The browser keeps this tab open: Ctrl+W closes it.', true, true, true]);
    await session.close();
  });
});
