// The window fits the page it is in: a double click on the grip (or Enter) fills the page with it and gives it back its size; a drag takes all of the page; a page that changes size (zoom, a phone turned) refits it, wholly in view, never under 200 by 200; and the dialog's OK stays in view.
import assert from 'node:assert/strict';
import { eventually, openGame, pageTests, readField, test, ticks } from '../testkit/game.js';
import { squares } from '../testkit/pixels.js';
import { choose, dragGrip } from '../testkit/player.js';
import { expectTranscript } from '../testkit/transcript.js';

// The page's own size, less any scroll bars.
const pageSize = (page) => page.evaluate(() => [document.documentElement.clientWidth, document.documentElement.clientHeight]);

const fieldSize = async (page) => {
  const field = await page.box('#Field');
  return [field.width, field.height];
};

// The page refits the window with the frame after it hears of its new
// size: each resolves once the field, or the window's box, is as asked,
// and fails saying what it is.
const fieldBecomes = (page, width, height, what) =>
  eventually(
    () => fieldSize(page),
    (size) => assert.deepEqual(size, [width, height]),
    { what },
  );
const windowBecomes = (page, check, what) => eventually(() => windowBox(page), check, { what });

// The window's box in the page, and whether the bar is as wide as the field.
async function windowBox(page) {
  const form = await page.box('#Form1');
  const bar = await page.box('#MainMenu1');
  const rows = await page.box('.menu-rows');
  return { box: [form.left, form.top, form.right, form.bottom], barLeft: bar.left, barWidth: rows.width };
}

pageTests((env) => {
  // The two gestures a desktop player knows for a window that fills the
  // screen and goes back: a double click, or Enter on the focused grip.
  const gestures = {
    'a double click on the grip': (page) => page.click('#SizeGrip', { count: 2 }),
    'Enter on the grip': async (page) => {
      await page.evaluate(() => document.getElementById('SizeGrip').focus());
      await page.keyboard.press('Enter');
    },
  };
  for (const [gesture, toggle] of Object.entries(gestures)) {
    test(`${gesture} fills the page with the window, its menu bar kept, and the next gives it back its size and place`, async () => {
      const game = await openGame(env, { seed: 8 });
      const { page } = game;
      await dragGrip(page, 300, 250);
      const before = await windowBox(page);
      const [width, height] = await pageSize(page);
      await toggle(page);
      await windowBecomes(
        page,
        (filled) => {
          assert.deepEqual(filled.box, [0, 0, width, height], 'the window is the page');
          assert.deepEqual([filled.barLeft, filled.barWidth], [0, width], 'the menu bar kept, as wide as the field');
        },
        'the window filling the page',
      );
      const [w, h] = await fieldSize(page);
      await ticks(page, 4);
      const field = await readField(page);
      for (const s of squares(field)) assert.ok(s.right <= w - 19 && s.bottom <= h - 19, 'the flock spread over the larger field');
      // While it fills the page, the page's new size is filled too.
      await page.setViewport(600, 500);
      await eventually(
        async () => ({ window: (await windowBox(page)).box, page: await pageSize(page) }),
        (now) => assert.deepEqual(now.window, [0, 0, 600, ...now.page.slice(1)]),
        { what: 'the window filling the smaller page' },
      );
      const [w2, h2] = await fieldSize(page);
      await page.setViewport(width, height);
      await fieldBecomes(page, w, h, 'filling the page of before');
      await toggle(page);
      await fieldBecomes(page, 300, 250, 'the size before');
      assert.deepEqual(await windowBox(page), before, 'and the place before');
      await ticks(page, 4);
      // The game was told each size in turn.
      await expectTranscript(page, `create\nclient 300 250\nclient ${w} ${h}\ntick 4\nclient ${w2} ${h2}\nclient ${w} ${h}\nclient 300 250\ntick 4\n`, 8);
    });
  }

  test('from a window that fills the page, a drag of the grip takes it to any size in the page, the window where it stands', async () => {
    const game = await openGame(env);
    const { page } = game;
    const [width, height] = await pageSize(page);
    await page.evaluate(() => document.getElementById('SizeGrip').focus());
    await page.keyboard.press('Enter');
    await windowBecomes(page, (b) => assert.deepEqual(b.box, [0, 0, width, height]), 'the window filling the page');
    const full = await fieldSize(page);
    // The grip at the page's far corner, dragged in and out again.
    const { x, y } = await page.centre('#SizeGrip');
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x - 400, y - 300);
    assert.deepEqual(await fieldSize(page), [full[0] - 400, full[1] - 300]);
    await page.mouse.move(x - 1, y - 2);
    await page.mouse.up();
    assert.deepEqual(await fieldSize(page), [full[0] - 1, full[1] - 2]);
    assert.deepEqual((await windowBox(page)).box, [0, 0, width - 1, height - 2], 'the window stays at the top left corner');
  });

  test("a window grown by the grip past the page's right edge moves left as far as it must, so that it can take the whole width", async () => {
    const game = await openGame(env);
    const { page } = game;
    const [width] = await pageSize(page);
    await dragGrip(page, 300, 300);
    const left = (await page.box('#Form1')).left;
    assert.equal(left, (width - 450) / 2, 'where it stood, centred at 450');
    await page.evaluate(() => document.getElementById('SizeGrip').focus());
    for (let w = 310; w <= width; w += 10) {
      await page.keyboard.press('Shift+ArrowRight');
      const form = await page.box('#Form1');
      // Its border kept in the page while the page has room for it.
      assert.deepEqual([form.left, form.width], [Math.max(Math.min(left, width - 1 - w), 0), w], `at ${w}`);
    }
  });

  // A page made smaller after load (the browser's zoom: 1280 by 800 at 400%
  // is 320 by 200; a phone turned upright) and larger again.
  for (const [width, height, field] of [
    [500, 300, null],
    [448, 500, null],
    [360, 640, [358, 350]],
    // Lower than the least field: the page scrolls, less its scroll bar.
    [320, 200, ['page', 200]],
    [180, 150, [200, 200]],
  ]) {
    test(
      `a page that becomes ${width} by ${height} refits the window wholly in view, grip and all, and gives it back its size in a larger page`,
      { skip: env.cannot({ width }) },
      async () => {
        const game = await openGame(env, { seed: 9, width: 800, height: 600 });
        const { page } = game;
        // The bar's row and the grip's strip; a small page gives up the
        // window's margins but for its border of 1 px.
        const besides = (await page.box('#Form1')).height - 350;
        const margins = width <= 480 || height <= 420 ? 2 : 16;
        await page.setViewport(width, height);
        const [asked, h] = field ?? [Math.min(width - 2, 450), Math.min(350, height - margins - besides)];
        let w = asked;
        if (w === 'page') {
          await eventually(
            () => fieldSize(page),
            ([, fieldHeight]) => assert.equal(fieldHeight, 200),
            { what: `the field 200 high in ${width} by ${height}` },
          );
          w = (await pageSize(page))[0] - 2;
        }
        await fieldBecomes(page, w, h, `in ${width} by ${height}`);
        const [pageWidth, pageHeight] = await pageSize(page);
        const form = await page.box('#Form1');
        if (w > 200 && h > 200) {
          assert.ok(form.left >= 0 && form.top >= 0 && form.right <= pageWidth && form.bottom <= pageHeight, `the window in view: ${JSON.stringify(form)}`);
        } else {
          // The least size kept, the page scrolls, and the grip comes into view.
          await page.evaluate(() => scrollTo(10000, 10000));
          const grip = await page.box('#SizeGrip');
          assert.ok(grip.left >= 0 && grip.top >= 0 && grip.right <= pageWidth && grip.bottom <= pageHeight, `the grip reachable: ${JSON.stringify(grip)}`);
          await page.evaluate(() => scrollTo(0, 0));
        }
        assert.equal((await windowBox(page)).barWidth, w, 'the bar as wide as the field');
        await page.setViewport(800, 600);
        await fieldBecomes(page, 450, 350, 'back in 800 by 600');
        assert.equal((await page.box('#Form1')).left, 175, 'centred again');
      },
    );
  }

  test(
    'a phone turned from landscape to upright shows the refitted page at a scale of 1, nothing beside it',
    { skip: env.cannot({ mobile: true }) },
    async () => {
      const phone = { width: 740, height: 360, touch: true, mobile: true };
      const game = await openGame(env, phone);
      const { page } = game;
      await page.setViewport(360, 740);
      await fieldBecomes(page, 358, 350, 'upright');
      const view = await page.evaluate(() => [visualViewport.scale, document.documentElement.scrollWidth, innerWidth]);
      assert.deepEqual(view, [1, 360, 360]);
    },
  );

  // The dialog, and the error box, as the page shrinks under them.
  for (const [width, height] of [
    [180, 100],
    [447, 110],
  ]) {
    for (const box of ['AboutBox', 'ErrorBox']) {
      test(`in a page made ${width} by ${height} with ${box} open, its OK stays in view`, { skip: env.cannot({ width }) }, async () => {
        const game = await openGame(env);
        const { page } = game;
        if (box === 'AboutBox') await choose(page, 'Help1', 'About1');
        else
          await page.evaluate(() =>
            globalThis.brellwinTest.run(() => {
              throw new Error(
                'a message long enough to take a few lines of the box, however wide the page: the box is at most 420 px wide, and its OK button comes under all of them',
              );
            }),
          );
        const ok = box === 'AboutBox' ? '#OKButton' : '#ErrorOK';
        await page.setViewport(width, height);
        // Its box and the page's, once the page has refitted it.
        await page.eventually(
          (s) => {
            const { left, top, right, bottom, width } = document.querySelector(s).getBoundingClientRect();
            return { left, top, right, bottom, width, page: [document.documentElement.clientWidth, document.documentElement.clientHeight] };
          },
          ok,
          (r) => assert.ok(r.width > 0 && r.left >= 0 && r.top >= 0 && r.right <= r.page[0] && r.bottom <= r.page[1], `${ok} in view: ${JSON.stringify(r)}`),
          { what: `${ok} in a page of ${width} by ${height}` },
        );
        // And it is pressed where it is seen.
        await page.click(ok);
        assert.equal(await page.evaluate((id) => document.getElementById(id).open, box), false);
      });
    }
  }
});
