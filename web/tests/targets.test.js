// Targets a finger can hit: every menu item, the size grip and the help page's links at least 24 by 24 CSS pixels under a mouse, 44 by 44 under a coarse pointer; under a mouse the grip's drawing keeps its 14 by 14 in the corner.
import assert from 'node:assert/strict';
import { newSession, openGame, pageTests, test } from '../testkit/game.js';
import { pixelsIn, screen } from '../testkit/screen.js';

// The box of the element of this id, in CSS pixels of the viewport.
const box = (page, id) => page.box(`#${id}`);

// Every menu item of the bar and of its menus, each menu shown, and the
// grip: the boxes of those smaller than size by size, by id.
function smallTargets(page, size) {
  return page.evaluate((least) => {
    for (const menu of document.querySelectorAll('#MainMenu1 [role="menu"]')) menu.hidden = false;
    const targets = [...document.querySelectorAll('#MainMenu1 .menuitem'), document.getElementById('SizeGrip')];
    const small = targets
      .map((e) => [e.id, e.getBoundingClientRect()])
      .filter(([, r]) => r.width < least || r.height < least)
      .map(([id, r]) => `${id} ${r.width}x${r.height}`);
    for (const menu of document.querySelectorAll('#MainMenu1 [role="menu"]')) menu.hidden = true;
    return [targets.length, small];
  }, size);
}

function smallLinks(page, size) {
  return page.evaluate((least) => {
    const links = [...document.querySelectorAll('a[href]')];
    return [
      links.length,
      links
        .map((a) => [a.textContent, a.getBoundingClientRect()])
        .filter(([, r]) => r.width < least || r.height < least)
        .map(([t, r]) => `${t} ${r.width}x${r.height}`),
    ];
  }, size);
}

pageTests((env) => {
  for (const [pointer, size, needs] of [
    ['a mouse', 24, {}],
    ['a coarse pointer', 44, { coarse: true }],
  ]) {
    test(`under ${pointer} every menu item and the grip are at least ${size} by ${size}`, { skip: env.cannot(needs) }, async () => {
      const game = await openGame(env, needs);
      const { page } = game;
      assert.equal(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), needs.coarse === true, 'the pointer the page sees');
      const [count, small] = await smallTargets(page, size);
      assert.equal(count, 23, 'the 22 menu items and the grip');
      assert.deepEqual(small, []);
      await game.close();
    });

    test(`under ${pointer} the help page's links are at least ${size} by ${size}`, { skip: env.cannot(needs) }, async () => {
      const session = await newSession(env, needs);
      const help = await session.newPage();
      await help.goto(`${env.url}help.html`);
      const [count, small] = await smallLinks(help, size);
      assert.ok(count >= 3, "the contents' links at least");
      assert.deepEqual(small, []);
      await session.close();
    });
  }

  // The dialog and the error box each have one button, OK: under a mouse
  // the dialog's is its designed 58 by 23; under a finger both are at least
  // as large as the menus' rows.
  for (const [pointer, needs, least] of [
    ['a mouse', {}, (ok, error) => assert.ok(ok[0] === 58 && ok[1] === 23 && error[0] >= 75 && error[1] >= 23, `OK ${ok}, the error box's ${error}`)],
    ['a coarse pointer', { coarse: true }, (ok, error) => assert.ok(Math.min(...ok, ...error) >= 44, `OK ${ok}, the error box's ${error}`)],
  ]) {
    test(
      `under ${pointer} the dialog's OK and the error box's are ${needs.coarse ? 'at least 44 by 44' : 'their designed size'}`,
      { skip: env.cannot(needs) },
      async () => {
        const game = await openGame(env, needs);
        const { page } = game;
        const size = async (id) => {
          const b = await box(page, id);
          return [b.width, b.height];
        };
        await page.evaluate(() => document.getElementById('AboutBox').showModal());
        const ok = await size('OKButton');
        await page.evaluate(() => document.getElementById('OKButton').click());
        await page.evaluate(() =>
          globalThis.brellwinTest.run(() => {
            throw new Error('The help could not be opened: the browser refused a new tab');
          }),
        );
        least(ok, await size('ErrorOK'));
        await game.close();
      },
    );
  }

  test('under a mouse the grip is drawn as it was, in the 14 by 14 pixels of its bottom-right corner', async () => {
    const game = await openGame(env);
    const { page } = game;
    const grip = await box(page, 'SizeGrip');
    const image = await screen(page);
    const rows = pixelsIn(image, grip);
    const ground = rows[0][0];
    const ink = [];
    rows.forEach((row, y) => row.forEach((c, x) => c !== ground && ink.push([x, y])));
    assert.ok(ink.length > 0, 'the grip is drawn');
    const [w, h] = [rows[0].length, rows.length];
    const xs = ink.map(([x]) => x);
    const ys = ink.map(([, y]) => y);
    // The three lines of the 14 by 14 drawing cover its last 13 pixels each way.
    assert.deepEqual(
      [Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys)],
      [w - 13, h - 13, w - 1, h - 1],
      `the drawing in a grip of ${w} by ${h}`,
    );
    await game.close();
  });
});
