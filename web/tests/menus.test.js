// The menus by mouse and by keys, after the WAI-ARIA menubar pattern, and each option taking effect in the game.
import assert from 'node:assert/strict';
import { openGame, pageTests, readField, runFor, status, test, ticks } from '../testkit/game.js';
import { expectFocus, openMenus } from '../testkit/dom.js';
import { squares } from '../testkit/pixels.js';
import { choose } from '../testkit/player.js';
import { expectTranscript } from '../testkit/transcript.js';

// A seed whose flock of 30, of 100 and of 20 stands apart after the first tick.
const ApartSeed = 6;

const shown = (page, id) => page.evaluate((i) => !document.getElementById(i).nextElementSibling.hidden, id);
const checked = (page, names) => page.evaluate((ns) => ns.map((n) => document.getElementById(n).getAttribute('aria-checked')), names);

// The items of the menu of this name, by role, as their texts.
const itemsOf = (page, menu, role) =>
  page.evaluate(
    ([name, r]) => {
      const list = [...document.querySelectorAll('[role="menu"]')].find((m) => m.getAttribute('aria-label') === name);
      return [...list.children]
        .map((li) => (li.getAttribute('role') === 'none' ? li.firstElementChild : li))
        .filter((e) => e.getAttribute('role') === r)
        .map((e) => e.textContent);
    },
    [menu, role],
  );

pageTests((env) => {
  test("the menus hold the desktop's items, with roles and names, and one check mark per option group", async () => {
    const game = await openGame(env);
    const { page } = game;
    await page.click('#Options1');
    assert.deepEqual(await itemsOf(page, 'Options', 'menuitem'), ['Speed', 'Sheep', 'Timer']);
    await page.hover('#Sheep1');
    assert.deepEqual(await itemsOf(page, 'Sheep', 'menuitemradio'), ['20 sheep', '30 sheep', '50 sheep', '100 sheep']);
    assert.deepEqual(await checked(page, ['Slow1', 'Mid1', 'Fast1', 'Veryfast1']), ['false', 'true', 'false', 'false']);
    assert.deepEqual(await checked(page, ['N20sheep1', 'N30sheep1', 'N50sheep1', 'N100sheep1']), ['false', 'true', 'false', 'false']);
    assert.deepEqual(await checked(page, ['N60sec1', 'N120sec1', 'N180sec1', 'N300sec1']), ['false', 'true', 'false', 'false']);
    assert.equal(await page.evaluate(() => document.querySelector('#N100sheep1 u').textContent), '0');
    await page.click('#Game1');
    assert.deepEqual(await itemsOf(page, 'Game', 'menuitem'), ['New', 'Exit']);
    assert.deepEqual(await itemsOf(page, 'Game', 'separator'), ['']);
    await page.click('#Help1');
    assert.deepEqual(await itemsOf(page, 'Help', 'menuitem'), ['Index', 'About']);
  });

  test('by mouse: Options, Sheep, 100 sheep starts a game of 100, and the mark moves', async () => {
    const game = await openGame(env, { seed: ApartSeed });
    const { page } = game;
    await choose(page, 'Options1', 'Sheep1', 'N100sheep1');
    assert.deepEqual(await openMenus(page), [], 'the menus close');
    await ticks(page, 1);
    assert.equal(squares(await readField(page)).length, 100);
    assert.deepEqual(await checked(page, ['N20sheep1', 'N30sheep1', 'N50sheep1', 'N100sheep1']), ['false', 'false', 'false', 'true']);
  });

  test('by keys: Alt+O, the arrows, End, Home and Enter choose 20 sheep', async () => {
    const game = await openGame(env, { seed: ApartSeed });
    const { page } = game;
    await page.keyboard.press('Alt+o');
    await expectFocus(page, 'Speed1');
    await page.keyboard.press('ArrowDown');
    await expectFocus(page, 'Sheep1');
    await page.keyboard.press('ArrowRight');
    await expectFocus(page, 'N20sheep1');
    await page.keyboard.press('End');
    await expectFocus(page, 'N100sheep1');
    await page.keyboard.press('ArrowDown');
    await expectFocus(page, 'N20sheep1', 'Down wraps round');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Home');
    await expectFocus(page, 'N20sheep1');
    await page.keyboard.press('Enter');
    assert.deepEqual(await openMenus(page), []);
    await expectFocus(page, 'Field', 'the bar is left: the focus goes back to the field, as it came from nowhere');
    await ticks(page, 1);
    assert.equal(squares(await readField(page)).length, 20);
  });

  test('by keys: Left and Right go from menu to menu, Escape closes one level, F10 enters the bar', async () => {
    const game = await openGame(env);
    const { page } = game;
    await page.keyboard.press('F10');
    await expectFocus(page, 'Game1');
    await page.keyboard.press('ArrowRight');
    await expectFocus(page, 'Options1');
    assert.equal(await shown(page, 'Options1'), false, 'moving along the closed bar opens nothing');
    await page.keyboard.press('End');
    await expectFocus(page, 'Help1');
    await page.keyboard.press('ArrowDown');
    await expectFocus(page, 'Index1');
    await page.keyboard.press('ArrowRight');
    await expectFocus(page, 'New1');
    assert.equal(await shown(page, 'Game1'), true, 'Right past Help wraps round to Game');
    await page.keyboard.press('ArrowLeft');
    await expectFocus(page, 'Index1');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowDown');
    await expectFocus(page, 'Sheep1');
    await page.keyboard.press('ArrowRight');
    await expectFocus(page, 'N20sheep1');
    await page.keyboard.press('Escape');
    await expectFocus(page, 'Sheep1');
    assert.equal(await shown(page, 'Sheep1'), false);
    await page.keyboard.press('ArrowLeft');
    await expectFocus(page, 'New1', 'Left in a first-level menu goes to the menu before');
    await page.keyboard.press('Escape');
    await expectFocus(page, 'Game1');
    assert.equal(await shown(page, 'Game1'), false);
  });

  test('the underlined letters: Alt+G then N starts a new game; in Options, P, then V chooses Veryfast', async () => {
    const script = 'create\ntick 30\nspeed 15\ntick 20\nnew\ntick 5\n';
    const game = await openGame(env, { seed: 9 });
    const { page } = game;
    await ticks(page, 30);
    await page.keyboard.press('Alt+o');
    await page.keyboard.press('p');
    await expectFocus(page, 'Slow1');
    await page.keyboard.press('v');
    await ticks(page, 20);
    await page.keyboard.press('Alt+g');
    await page.keyboard.press('n');
    await ticks(page, 5);
    await runFor(page, 20);
    assert.deepEqual(await checked(page, ['Slow1', 'Mid1', 'Fast1', 'Veryfast1']), ['false', 'false', 'false', 'true']);
    await expectTranscript(page, script, 9);
  });

  test('Timer, 60 sec holds from the next game: the running clock goes on, a new game shows T:60', async () => {
    const game = await openGame(env);
    const { page } = game;
    await ticks(page, 1);
    await choose(page, 'Options1', 'Timer2', 'N60sec1');
    await ticks(page, 1);
    assert.match(await status(page), / T:120$/);
    await choose(page, 'Game1', 'New1');
    await ticks(page, 1);
    assert.match(await status(page), / T:60$/);
  });

  test('choosing in one option group leaves the marks of the other groups as they are', async () => {
    const game = await openGame(env);
    const { page } = game;
    const marks = async () => ({
      speed: await checked(page, ['Slow1', 'Mid1', 'Fast1', 'Veryfast1']),
      sheep: await checked(page, ['N20sheep1', 'N30sheep1', 'N50sheep1', 'N100sheep1']),
      timer: await checked(page, ['N60sec1', 'N120sec1', 'N180sec1', 'N300sec1']),
    });
    const [no, yes] = ['false', 'true'];
    for (const [path, expected] of [
      [['Speed1', 'Fast1'], { speed: [no, no, yes, no], sheep: [no, yes, no, no], timer: [no, yes, no, no] }],
      [['Timer2', 'N300sec1'], { speed: [no, no, yes, no], sheep: [no, yes, no, no], timer: [no, no, no, yes] }],
      [['Sheep1', 'N50sheep1'], { speed: [no, no, yes, no], sheep: [no, no, yes, no], timer: [no, no, no, yes] }],
    ]) {
      await choose(page, 'Options1', ...path);
      assert.deepEqual(await marks(), expected, path.join('/'));
    }
  });

  test('by keys: Up on a title opens its menu on the last item; Left in a submenu closes it, and its menu stays open', async () => {
    const game = await openGame(env);
    const { page } = game;
    await page.keyboard.press('F10');
    await page.keyboard.press('ArrowUp');
    await expectFocus(page, 'Exit1');
    await page.keyboard.press('Escape');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowUp');
    await expectFocus(page, 'Timer2');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowRight');
    await expectFocus(page, 'N20sheep1');
    await page.keyboard.press('ArrowLeft');
    await expectFocus(page, 'Sheep1');
    assert.deepEqual(await openMenus(page), ['Options1']);
  });

  test('with the focus in a menu, the title of the open menu and the item whose submenu is open stay highlighted, white on the highlight', async () => {
    const { page } = await openGame(env);
    const colours = (ids) =>
      page.evaluate(
        (names) =>
          names.map((n) => {
            const s = getComputedStyle(document.getElementById(n));
            return `${s.backgroundColor} ${s.color}`;
          }),
        ids,
      );
    await page.keyboard.press('Alt+o');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowRight');
    await expectFocus(page, 'N20sheep1');
    // The page's highlight, white on its colour.
    const hex = await page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--highlight').trim());
    const [r, g, b] = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
    const highlight = `rgb(${r}, ${g}, ${b}) rgb(255, 255, 255)`;
    const [plain] = await colours(['Game1']);
    assert.notEqual(plain, highlight);
    assert.deepEqual(await colours(['Options1', 'Sheep1', 'Speed1']), [highlight, highlight, plain]);
  });
});
