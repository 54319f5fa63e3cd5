// The menus by mouse and by keys, after the WAI-ARIA menubar pattern, and each option taking effect in the game.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openGame, readField, startBrowser, status, ticks } from './lib/game.js';
import { squares } from './lib/pixels.js';
import { openMenus } from './lib/dom.js';
import { choose } from './lib/player.js';
import { expectTranscript } from './lib/replay.js';

// A seed whose flock of 30, of 100 and of 20 stands apart after the first tick.
const ApartSeed = 6;

let env;
before(async () => {
  env = await startBrowser();
});
after(() => env?.close());

const focused = (page) => page.evaluate(() => document.activeElement.id);
const shown = (page, id) => page.locator(`#${id}`).locator('xpath=following-sibling::ul').isVisible();
const checked = (page, names) => Promise.all(names.map((n) => page.locator(`#${n}`).getAttribute('aria-checked')));

test('the menus hold the desktop\'s items, with roles and names, and one check mark per option group', async () => {
  const { page, context } = await openGame(env);
  await page.click('#Options1');
  const options = page.getByRole('menu', { name: 'Options' });
  assert.deepEqual(await options.locator(':scope > li > [role="menuitem"]').allTextContents(), ['Speed', 'Sheep', 'Timer']);
  await page.hover('#Sheep1');
  const sheep = page.getByRole('menu', { name: 'Sheep' });
  assert.deepEqual(await sheep.getByRole('menuitemradio').allTextContents(), ['20 sheep', '30 sheep', '50 sheep', '100 sheep']);
  assert.deepEqual(await checked(page, ['Slow1', 'Mid1', 'Fast1', 'Veryfast1']), ['false', 'true', 'false', 'false']);
  assert.deepEqual(await checked(page, ['N20sheep1', 'N30sheep1', 'N50sheep1', 'N100sheep1']), ['false', 'true', 'false', 'false']);
  assert.deepEqual(await checked(page, ['N60sec1', 'N120sec1', 'N180sec1', 'N300sec1']), ['false', 'true', 'false', 'false']);
  assert.equal(await page.getByRole('menuitemradio', { name: '100 sheep' }).locator('u').textContent(), '0');
  await page.click('#Game1');
  const game = page.getByRole('menu', { name: 'Game' });
  assert.deepEqual(await game.getByRole('menuitem').allTextContents(), ['New', 'Exit']);
  assert.equal(await game.getByRole('separator').count(), 1);
  await page.click('#Help1');
  assert.deepEqual(await page.getByRole('menu', { name: 'Help' }).getByRole('menuitem').allTextContents(), ['Index', 'About']);
  await context.close();
});

test('by mouse: Options, Sheep, 100 sheep starts a game of 100, and the mark moves', async () => {
  const { page, context } = await openGame(env, { seed: ApartSeed });
  await choose(page, 'Options1', 'Sheep1', 'N100sheep1');
  assert.equal(await page.locator('.menu:visible').count(), 0, 'the menus close');
  await ticks(page, 1);
  assert.equal(squares(await readField(page)).length, 100);
  assert.deepEqual(await checked(page, ['N20sheep1', 'N30sheep1', 'N50sheep1', 'N100sheep1']), ['false', 'false', 'false', 'true']);
  await context.close();
});

test('by keys: Alt+O, the arrows, End, Home and Enter choose 20 sheep', async () => {
  const { page, context } = await openGame(env, { seed: ApartSeed });
  await page.keyboard.press('Alt+o');
  assert.equal(await focused(page), 'Speed1');
  await page.keyboard.press('ArrowDown');
  assert.equal(await focused(page), 'Sheep1');
  await page.keyboard.press('ArrowRight');
  assert.equal(await focused(page), 'N20sheep1');
  await page.keyboard.press('End');
  assert.equal(await focused(page), 'N100sheep1');
  await page.keyboard.press('ArrowDown');
  assert.equal(await focused(page), 'N20sheep1', 'Down wraps round');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Home');
  assert.equal(await focused(page), 'N20sheep1');
  await page.keyboard.press('Enter');
  assert.equal(await page.locator('.menu:visible').count(), 0);
  assert.equal(await page.evaluate(() => document.activeElement === document.body), true, 'the bar is left: the focus goes back where it was');
  await ticks(page, 1);
  assert.equal(squares(await readField(page)).length, 20);
  await context.close();
});

test('by keys: Left and Right go from menu to menu, Escape closes one level, F10 enters the bar', async () => {
  const { page, context } = await openGame(env);
  await page.keyboard.press('F10');
  assert.equal(await focused(page), 'Game1');
  await page.keyboard.press('ArrowRight');
  assert.equal(await focused(page), 'Options1');
  assert.equal(await shown(page, 'Options1'), false, 'moving along the closed bar opens nothing');
  await page.keyboard.press('End');
  assert.equal(await focused(page), 'Help1');
  await page.keyboard.press('ArrowDown');
  assert.equal(await focused(page), 'Index1');
  await page.keyboard.press('ArrowRight');
  assert.equal(await focused(page), 'New1');
  assert.equal(await shown(page, 'Game1'), true, 'Right past Help wraps round to Game');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await focused(page), 'Index1');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowDown');
  assert.equal(await focused(page), 'Sheep1');
  await page.keyboard.press('ArrowRight');
  assert.equal(await focused(page), 'N20sheep1');
  await page.keyboard.press('Escape');
  assert.equal(await focused(page), 'Sheep1');
  assert.equal(await shown(page, 'Sheep1'), false);
  await page.keyboard.press('ArrowLeft');
  assert.equal(await focused(page), 'New1', 'Left in a first-level menu goes to the menu before');
  await page.keyboard.press('Escape');
  assert.equal(await focused(page), 'Game1');
  assert.equal(await shown(page, 'Game1'), false);
  await context.close();
});

test('the underlined letters: Alt+G then N starts a new game; in Options, P, then V chooses Veryfast', async () => {
  const script = 'create\ntick 30\nspeed 15\ntick 20\nnew\ntick 5\n';
  const { page, context } = await openGame(env, { seed: 9 });
  await ticks(page, 30);
  await page.keyboard.press('Alt+o');
  await page.keyboard.press('p');
  assert.equal(await focused(page), 'Slow1');
  await page.keyboard.press('v');
  await ticks(page, 20);
  await page.keyboard.press('Alt+g');
  await page.keyboard.press('n');
  await ticks(page, 5);
  await page.clock.runFor(20);
  assert.deepEqual(await checked(page, ['Slow1', 'Mid1', 'Fast1', 'Veryfast1']), ['false', 'false', 'false', 'true']);
  await expectTranscript(page, script, 9);
  await context.close();
});

test('Timer, 60 sec holds from the next game: the running clock goes on, a new game shows T:60', async () => {
  const { page, context } = await openGame(env);
  await ticks(page, 1);
  await choose(page, 'Options1', 'Timer2', 'N60sec1');
  await ticks(page, 1);
  assert.match(await status(page), / T:120$/);
  await choose(page, 'Game1', 'New1');
  await ticks(page, 1);
  assert.match(await status(page), / T:60$/);
  await context.close();
});

test('choosing in one option group leaves the marks of the other groups as they are', async () => {
  const { page, context } = await openGame(env);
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
  await context.close();
});

test('by keys: Up on a title opens its menu on the last item; Left in a submenu closes it, and its menu stays open', async () => {
  const { page, context } = await openGame(env);
  await page.keyboard.press('F10');
  await page.keyboard.press('ArrowUp');
  assert.equal(await focused(page), 'Exit1');
  await page.keyboard.press('Escape');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowUp');
  assert.equal(await focused(page), 'Timer2');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowRight');
  assert.equal(await focused(page), 'N20sheep1');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await focused(page), 'Sheep1');
  assert.deepEqual(await openMenus(page), ['Options1']);
  await context.close();
});
