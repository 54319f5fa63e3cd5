// At start the page is the desktop window: its title and icon, the menu bar with the status last, the green field of the designed size with its centre point and a flock of 30.
import assert from 'node:assert/strict';
import { before } from 'node:test';
import { design } from '../testkit/design.js';
import { openGame, pageTests, readField, status, test, TestTimeout, ticks } from '../testkit/game.js';
import { colourCounts, green, squares, white, yellow } from '../testkit/pixels.js';

// A seed whose flock of 30 (and of 100, and of 20) stands apart after the first tick.
const ApartSeed = 6;
const { clientWidth: W, clientHeight: H } = design;

pageTests((env) => {
  let game;
  before(
    async () => {
      game = await openGame(env, { seed: ApartSeed });
    },
    { timeout: TestTimeout },
  );

  test("the title is the window's caption and the icon the ram's head", async () => {
    const { page } = game;
    assert.equal(await page.title(), 'Brellwin 1.1a');
    const icon = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="icon"]');
      const image = new Image();
      image.src = link.href;
      await image.decode();
      return { href: link.getAttribute('href'), width: image.naturalWidth, height: image.naturalHeight };
    });
    assert.deepEqual(icon, { href: 'icon-32.png', width: 32, height: 32 });
    const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel="manifest"]').href)).json());
    assert.equal(manifest.name, 'Brellwin');
    assert.deepEqual(
      manifest.icons.map((i) => i.sizes),
      ['32x32', '192x192', '512x512'],
    );
  });

  test('the menu bar holds Game, Options and Help, then the status, all as wide as the field', async () => {
    const { page } = game;
    const tops = await page.evaluate(() =>
      [...document.querySelectorAll('#MainMenu1 > li > [role="menuitem"]')].map((i) => [i.textContent, i.querySelector('u').textContent]),
    );
    assert.deepEqual(tops, [
      ['Game', 'G'],
      ['Options', 'O'],
      ['Help', 'H'],
    ]);
    const form = await page.box('#Form1');
    const field = await page.box('#Field');
    const rows = await page.box('.menu-rows');
    const score = await page.box('#Score1');
    assert.equal(rows.width, field.width);
    assert.equal(form.width, field.width);
    const help = await page.box('#Help1');
    assert.ok(score.x >= help.x + help.width, 'the status comes after Help');
    assert.ok(score.x + score.width <= field.x + field.width);
  });

  test('the field is green, of the designed size, with the white centre point and 30 sheep, half white and half yellow', async () => {
    const { page } = game;
    await ticks(page, 1);
    const field = await readField(page);
    assert.deepEqual(
      await page.evaluate(() => [document.getElementById('Field').getAttribute('role'), document.getElementById('Field').getAttribute('aria-label')]),
      ['toolbar', 'The field'],
    );
    assert.deepEqual([field.cssWidth, field.cssHeight, field.width, field.height], [W, H, W, H]);
    // The centre point: (width div 2 - 1, height div 2 - 1).
    assert.equal(field.at((W >> 1) - 1, (H >> 1) - 1), white);
    const sheep = squares(field);
    assert.equal(sheep.length, 30);
    assert.equal(sheep.filter((s) => s.colours.has(white)).length, 15);
    assert.equal(sheep.filter((s) => s.colours.has(yellow)).length, 15);
    const counts = colourCounts(field);
    assert.equal(counts[green.toString(16).padStart(6, '0')], W * H - 30 * 16 - 1);
    assert.deepEqual(await game.problems(), []);
  });

  test('the status reads score/best T:seconds, 120 seconds at the start', async () => {
    const { page } = game;
    assert.match(await status(page), /^-?\d+\/-?\d+ T:120$/);
    // 2299 ticks a game: 2258 left after 41, shown as 2258 div 19.
    await ticks(page, 40);
    assert.match(await status(page), /^-?\d+\/-?\d+ T:118$/);
  });

  for (const [viewport, size] of [
    // Less the window's border of 1 px each side.
    [{ width: 360, height: 640 }, [358, H]],
    // 300 less the menu bar's 24, the grip's 24 under the field and the border.
    [{ width: 640, height: 300 }, [W, 250]],
  ]) {
    test(
      `on a screen of ${viewport.width} by ${viewport.height} the field starts as large as there is room for, its grip in view`,
      { skip: env.cannot(viewport) },
      async () => {
        const small = await openGame(env, { seed: ApartSeed, ...viewport });
        const field = await readField(small.page);
        assert.deepEqual([field.cssWidth, field.cssHeight], size);
        const page = await small.page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
        assert.deepEqual(page, [viewport.width, viewport.height], 'nothing to scroll');
        const grip = await small.page.box('#SizeGrip');
        assert.ok(grip.x + grip.width <= viewport.width && grip.y + grip.height <= viewport.height);
      },
    );
  }

  test('each visit seeds its flock from the clock: visits at two times start two flocks, at one time the same one', async () => {
    const flockAt = async (clock) => {
      const visit = await openGame(env, { seed: null, clock });
      await ticks(visit.page, 1);
      const field = await readField(visit.page);
      await visit.close();
      return field.pixels;
    };
    const [first, again, later] = [await flockAt(5_000_000), await flockAt(5_000_000), await flockAt(9_000_037)];
    assert.deepEqual(again, first);
    assert.notDeepEqual(later, first);
  });
});
