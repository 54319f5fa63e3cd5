// The menus under the mouse's buttons, as on the desktop: a press dragged onto an item and let go there chooses it; a press let go elsewhere, or another button, leaves nothing open or highlighted; a path into an open submenu keeps it open.
import assert from 'node:assert/strict';
import { expectFocus, openMenus } from '../testkit/dom.js';
import { openGame, pageTests, runFor, test } from '../testkit/game.js';
import { AimRest } from '../page/menu_aim.js';

// The box of the element of this id, in CSS pixels of the viewport.
const box = (page, id) => page.box(`#${id}`);

const checked = (page, names) => page.evaluate((ns) => ns.map((n) => document.getElementById(n).getAttribute('aria-checked')), names);
const dialogOpen = (page) => page.evaluate(() => document.querySelector('dialog:modal')?.id ?? null);
// Whatever in the bar shows the highlight: the focus, or an open menu.
const highlighted = (page) =>
  page.evaluate(() => [...document.querySelectorAll('#MainMenu1 .menuitem')].filter((e) => e.matches(':focus, [aria-expanded="true"]')).map((e) => e.id));

// The pointer moved from a to b in `steps` even moves, each point on the way
// in order.
function path(a, b, steps) {
  return Array.from({ length: steps }, (_, i) => ({
    x: Math.round(a.x + ((b.x - a.x) * (i + 1)) / steps),
    y: Math.round(a.y + ((b.y - a.y) * (i + 1)) / steps),
  }));
}

const inside = (p, r) => p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;

pageTests((env) => {
  test('a press on a title, dragged down onto an item and let go there, chooses it, in a menu and in a submenu', async () => {
    const game = await openGame(env);
    const { page } = game;
    // Each drag: the title pressed, then each item passed over, the last
    // let go on; what the choice did.
    const cases = [
      [
        ['Options1', 'Speed1', 'Slow1', 'Veryfast1'],
        async () => assert.deepEqual(await checked(page, ['Slow1', 'Mid1', 'Fast1', 'Veryfast1']), ['false', 'false', 'false', 'true']),
      ],
      [
        ['Options1', 'Sheep1', 'N20sheep1', 'N50sheep1'],
        async () => assert.deepEqual(await checked(page, ['N20sheep1', 'N30sheep1', 'N50sheep1', 'N100sheep1']), ['false', 'false', 'true', 'false']),
      ],
      [['Help1', 'Index1', 'About1'], async () => assert.equal(await dialogOpen(page), 'AboutBox')],
    ];
    for (const [names, check] of cases) {
      const what = names.join(' > ');
      const start = await page.centre(`#${names[0]}`);
      await page.mouse.move(start.x, start.y);
      await page.mouse.down();
      assert.deepEqual(await openMenus(page), [names[0]], `${what}: the press opens the menu`);
      for (const name of names.slice(1)) {
        // Level with the item first, then onto it: along the menu's items,
        // or straight across into a submenu.
        const at = await page.centre(`#${name}`);
        await page.mouse.move(at.x, at.y);
      }
      await page.mouse.up();
      assert.deepEqual(await openMenus(page), [], `${what}: the menus close`);
      await check();
    }
    await game.close();
  });

  test('a press on a title let go on the field, and a right or a middle click on a title, leave no menu open and nothing highlighted', async () => {
    // A game for each title: the browser's own menu that a right click
    // opens (WebKit's) may keep the pointer until it closes, so the right
    // click comes last.
    for (const title of ['Game1', 'Options1']) {
      const game = await openGame(env);
      const { page } = game;
      const field = await box(page, 'Field');
      const cases = [
        ['a left press let go on the field', 'left', { x: field.left + 100, y: field.top + 100 }],
        ['a middle click', 'middle', null],
        ['a right click', 'right', null],
      ];
      for (const [what, button, releaseAt] of cases) {
        const at = await page.centre(`#${title}`);
        await page.mouse.move(at.x, at.y);
        await page.mouse.down({ button });
        if (releaseAt) await page.mouse.move(releaseAt.x, releaseAt.y);
        await page.mouse.up({ button });
        assert.deepEqual(await openMenus(page), [], `${title}, ${what}: no menu open`);
        assert.deepEqual(await highlighted(page), [], `${title}, ${what}: nothing highlighted`);
        // Nothing had the focus before, so it is the field's, as after Escape.
        await expectFocus(page, 'Field', `${title}, ${what}: the focus not in the bar`);
      }
      await game.close();
    }
  });

  test('the pointer moved straight from Speed to Veryfast keeps the Speed submenu open over Sheep and Timer, and the click chooses Veryfast', async () => {
    const game = await openGame(env);
    const { page } = game;
    await page.click('#Options1');
    await page.hover('#Speed1');
    assert.deepEqual(await openMenus(page), ['Options1', 'Speed1']);
    const [from, to] = [await page.centre('#Speed1'), await page.centre('#Veryfast1')];
    const crossed = await box(page, 'Sheep1');
    const steps = path(from, to, 16);
    assert.ok(
      steps.some((p) => inside(p, crossed)),
      'the path crosses Sheep',
    );
    for (const p of steps) {
      await page.mouse.move(p.x, p.y);
      assert.deepEqual(await openMenus(page), ['Options1', 'Speed1'], `at ${p.x}, ${p.y}`);
    }
    await page.mouse.down();
    await page.mouse.up();
    assert.deepEqual(await checked(page, ['Slow1', 'Mid1', 'Fast1', 'Veryfast1']), ['false', 'false', 'false', 'true']);
    assert.deepEqual(await checked(page, ['N60sec1', 'N120sec1', 'N180sec1', 'N300sec1']), ['false', 'true', 'false', 'false'], 'Timer unchanged');
    await game.close();
  });

  test("on the way into a submenu, the pointer come to rest over another item opens that item's submenu after a moment; turning away, at once", async () => {
    const game = await openGame(env);
    const { page } = game;
    await page.click('#Options1');
    await page.hover('#Speed1');
    const [from, to] = [await page.centre('#Speed1'), await page.centre('#Veryfast1')];
    const crossed = await box(page, 'Sheep1');
    // Along the path as far as its first point over Sheep, and no further.
    const steps = path(from, to, 16);
    for (const p of steps.slice(0, steps.findIndex((q) => inside(q, crossed)) + 1)) await page.mouse.move(p.x, p.y);
    assert.deepEqual(await openMenus(page), ['Options1', 'Speed1'], 'on its way');
    await runFor(page, AimRest - 1);
    assert.deepEqual(await openMenus(page), ['Options1', 'Speed1'], 'a moment less 1 ms');
    await runFor(page, 1);
    assert.deepEqual(await openMenus(page), ['Options1', 'Sheep1'], 'come to rest');
    await expectFocus(page, 'Sheep1');
    // From Sheep straight down onto Timer, away from Sheep's submenu.
    const [sheep, timer] = [await page.centre('#Sheep1'), await page.centre('#Timer2')];
    await page.mouse.move(sheep.x, timer.y);
    assert.deepEqual(await openMenus(page), ['Options1', 'Timer2'], 'turned away');
    await game.close();
  });
});
