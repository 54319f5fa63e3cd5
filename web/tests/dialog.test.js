// The dialog "Brellwin Dialog": the desktop's texts and layout, modal, Escape leaves it open, Enter presses OK; the game goes on behind About and waits behind the end-of-game dialog; the help works beside it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openGame, readField, startBrowser, status, ticks } from './lib/game.js';
import { choose, playAGameOut } from './lib/player.js';
import { rebuild, replay } from './lib/replay.js';

let env;
before(async () => {
  env = await startBrowser();
});
after(() => env?.close());

const box = async (page, selector) => {
  const b = await page.locator(selector).boundingBox();
  return [b.x, b.y, b.width, b.height];
};

test('About shows the desktop\'s dialog: caption, lines, layout and the OK button with its tick, OK focused', async () => {
  const { page, context } = await openGame(env);
  await choose(page, 'Help1', 'About1');
  const dialog = page.getByRole('dialog', { name: 'Brellwin Dialog' });
  assert.equal(await dialog.evaluate((d) => d.matches(':modal')), true);
  assert.equal(await page.locator('#ProductName').textContent(), 'Brellwin v1.1a by Wemlock');
  assert.match(await page.locator('#Version').textContent(), /^\(.+\)$/);
  assert.equal(await page.locator('#Comment').textContent(), '');
  const ok = dialog.getByRole('button', { name: 'OK' });
  assert.equal(await ok.evaluate((b) => b === document.activeElement), true);
  const glyph = await ok.locator('img').evaluate((img) => [img.complete, img.naturalWidth, img.width, img.currentSrc.split('/').pop()]);
  assert.deepEqual(glyph, [true, 16, 16, 'ok.png']);
  // The designed client area, 232 by 111, and its controls' places in it.
  const [cx, cy, cw, ch] = await box(page, '.about-box .client');
  assert.deepEqual([cw, ch], [232, 111]);
  const [px, py, pw, ph] = await box(page, '#Panel1');
  assert.deepEqual([px - cx, py - cy, pw, ph], [8, 8, 217, 65]);
  const [ox, oy, ow, oh] = await box(page, '#OKButton');
  assert.deepEqual([ox - cx, oy - cy, ow, oh], [87, 80, 58, 23]);
  const fonts = await page.evaluate(() => ['ProductName', 'Comment', 'OKButton'].map((id) => {
    const s = getComputedStyle(document.getElementById(id));
    return `${s.fontWeight} ${s.fontSize} ${s.fontFamily.split(',')[0]}`;
  }));
  assert.deepEqual(fonts, ['700 15px "Times New Roman"', '700 16px Arial', '400 15px Arial']);
  await context.close();
});

test('behind About the game goes on, the bar and the field take nothing, Escape leaves it open and Enter presses OK', async () => {
  const { page, context } = await openGame(env, { seed: 4 });
  await ticks(page, 5);
  await choose(page, 'Help1', 'About1');
  const before = await status(page);
  const image = await readField(page);
  await ticks(page, 40);
  assert.notEqual(await status(page), before, 'the clock and score go on');
  assert.notDeepEqual((await readField(page)).pixels, image.pixels, 'the flock goes on moving');
  // The dialog is modal: a click on the bar opens no menu.
  const game = await page.locator('#Game1').boundingBox();
  await page.mouse.click(game.x + 5, game.y + 5);
  assert.equal(await page.locator('.menu:visible').count(), 0);
  await page.keyboard.press('Alt+g');
  assert.equal(await page.locator('.menu:visible').count(), 0);
  for (let i = 0; i < 3; i++) await page.keyboard.press('Escape');
  await page.clock.runFor(100);
  assert.equal(await page.locator('#AboutBox').isVisible(), true, 'Escape leaves it open');
  await page.keyboard.press('Enter');
  assert.equal(await page.locator('#AboutBox').isVisible(), false);
  await context.close();
});

test('at the end of a game the dialog reports the best score and the game waits; OK starts the next one', async () => {
  // The shepherd in the middle: the score changes at the last tick, from
  // the one before it (-68 to -69).
  const { page, context } = await openGame(env, { seed: 2 });
  const expected = rebuild(replay(await playAGameOut(page, [225, 175]), 2));
  await page.clock.runFor(20);
  assert.equal(await page.locator('#AboutBox').isVisible(), true);
  assert.match(expected.comment, /^Your score is -?\d+$/);
  assert.equal(await page.locator('#Comment').textContent(), expected.comment);
  assert.equal(await status(page), expected.caption, 'the status of the last tick');
  const waiting = await readField(page);
  await ticks(page, 20);
  assert.deepEqual((await readField(page)).pixels, waiting.pixels, 'no tick while it waits');
  await page.getByRole('button', { name: 'OK' }).click();
  assert.equal(await page.locator('#Comment').textContent(), '');
  await ticks(page, 1);
  assert.match(await status(page), /^-?\d+\/-?\d+ T:60$/);
  await context.close();
});

test('Help, Index opens the help in a tab of its own at How to play, and it stays usable beside the dialog', async () => {
  const { page, context } = await openGame(env, { paused: false });
  const [help] = await Promise.all([context.waitForEvent('page'), choose(page, 'Help1', 'Index1')]);
  await help.waitForLoadState();
  assert.match(help.url(), /\/help\.html#HID_N0001$/);
  assert.equal(await help.title(), 'Brellwin Help');
  assert.equal(await help.evaluate(() => document.getElementById('HID_N0001').textContent), 'How to play');
  await page.bringToFront();
  await choose(page, 'Help1', 'About1');
  assert.equal(await page.locator('#AboutBox').isVisible(), true);
  await help.bringToFront();
  await help.getByRole('link', { name: 'The menus' }).first().click();
  assert.match(help.url(), /#HID_N0002$/);
  assert.equal(await help.evaluate(() => document.querySelector(':target')?.textContent), 'The menus');
  // Index again opens the same tab, not another.
  await page.bringToFront();
  await page.getByRole('button', { name: 'OK' }).click();
  await choose(page, 'Help1', 'Index1');
  await help.waitForURL(/#HID_N0001$/);
  assert.equal(context.pages().length, 2);
  await context.close();
});

test('a dialog the browser closes by itself comes back at once, OK focused', async () => {
  const { page, context } = await openGame(env);
  await choose(page, 'Help1', 'About1');
  const after = await page.evaluate(async () => {
    const dialog = document.getElementById('AboutBox');
    const closed = new Promise((resolve) => dialog.addEventListener('close', resolve, { once: true }));
    dialog.close();
    await closed;
    return [dialog.open, dialog.matches(':modal'), document.activeElement.id];
  });
  assert.deepEqual(after, [true, true, 'OKButton']);
  await context.close();
});
